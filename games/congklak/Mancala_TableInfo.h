#pragma once

#include <cstdint>

#include "games/table_frame/QZA_TableInfo.h"

namespace ns_mancala {

// One row of the board: byte 2 * pit + colour counts the seeds of that colour in that pit
// (pits 0-6, 7 the store).
struct CongklakBoardCounts {
    static constexpr int kPits = 8;
    int8_t counts[kPits][2] = {};

    bool operator==(const CongklakBoardCounts& o) const;
    bool operator!=(const CongklakBoardCounts& o) const { return !(*this == o); }
};
static_assert(sizeof(CongklakBoardCounts) == 16, "board record is 16 bytes");

// The table of a Congklak match (two seats): one instance per process.
class Mancala_TableInfo : public QZA_TableInfo {
public:
    static constexpr int kSeats = 2;
    static constexpr int kResultSize = 28;
    static constexpr int kResultCountdown = 23;
    static constexpr int kResultOutcome = 16;

    // The instance, made on the first call; every call makes it the frame's current table.
    static Mancala_TableInfo* sharedMancalaTableInfo();

    Mancala_TableInfo();
    ~Mancala_TableInfo() override;

    void Reset() override;
    void OneGameReset() override;

    // Keeps the first 28 bytes of a result message (a shorter one is dropped, logged) and counts
    // the game in the players' records; false when dropped.
    bool SetLocalGameResult(const char* msg, int length);

    void SetAgainBack(bool value) { m_bAgainBack = value; }
    bool GetAgainBack() const { return m_bAgainBack; }

    int32_t m_iFirstMover = -1; // client seat, -1 none
    int32_t m_iRepeatTurn = 0;
    uint8_t m_szLocalResult[kResultSize] = {};
    bool m_bAgainBack = false;
    bool m_bEndActionPending = false;
    bool m_bResultShowing = false;
    bool m_bTurnBanner = false;

    // The stake per player and the table fee of 0xE001.
    int64_t Stake() const { return m_iRuleValue1; }
    int64_t TableFee() const { return m_iRuleValue2; }

private:
    void InitData();
};

extern Mancala_TableInfo* g_pMancalaTableInfo;

} // namespace ns_mancala
