#pragma once

#include <cstdint>
#include <vector>

#include "games/snakes/SnakeMessages.h"
#include "games/table_frame/QZA_TableInfo.h"

namespace ns_snake_chess {

// The table of a snakes-and-ladders match (two seats): one instance per process.
class Snake_TableInfo : public QZA_TableInfo {
public:
    static constexpr int kSeats = 2;
    static constexpr int kOwnSeat = 1;
    // Index of a player's biggest win among its 64-bit values.
    static constexpr int kBiggestWinValue = 0;

    // The instance, made on the first call; every call makes it the frame's current table.
    static Snake_TableInfo* GetInstance();

    Snake_TableInfo();
    ~Snake_TableInfo() override;

    void Reset() override;
    void OneGameReset() override;

    void SetCurTablePlayer(int seat) { m_iCurTablePlayer = seat; }
    int GetCurTablePlayer() const { return m_iCurTablePlayer; }
    // Seat 0 or 1 and square -1 to 99 only.
    void SetPlayerPos(int seat, int square);
    int GetPlayerCurPoint(int seat) const;
    void AddPlayerProp(int seat, int prop);
    void SubPlayerProp(int seat, int prop);
    std::vector<int32_t> GetPlayerProp(int seat) const;
    void SetCrazyGame(bool crazy) { m_bCrazyGame = crazy; }
    bool IsCrazyGame() const { return m_bCrazyGame; }
    void SetAgainBack(bool back) { m_bAgainBack = back; }
    bool GetAgainBack() const { return m_bAgainBack; }
    // Keeps the result copy (zero-filled past a short message) and counts the match.
    void SetLocalGameResult(const char* message, int length);
    // The table's base score (message 0xE001 at offset 16) and the second charge beside it.
    int32_t GetBaseScore() const { return m_iRuleValue1; }
    int32_t GetSecondCharge() const { return m_iRuleValue2; }
    // Twice the base score, in 64 bits.
    int64_t GetPot() const { return PotOf(GetBaseScore()); }

    static bool IsSeat(int seat) { return static_cast<unsigned>(seat) < static_cast<unsigned>(kSeats); }

    char m_szLocalGameResult[kResultCopySize] = {};
    bool m_bStandUpAfterGame = false;
    bool m_bAgainBack = false;
    int32_t m_iCurTablePlayer = -1;
    int32_t m_iPlayerPos[kSeats] = {kStartSpot, kStartSpot};
    std::vector<int32_t> m_vcPlayerProp[kSeats];
    bool m_bCrazyGame = false;
    int32_t m_iSeZiNum = 0;
    int32_t m_iMaxPropNum = 0;
    int32_t m_iIntiveGame = 0;

private:
    void CountResult(QZA_PlayerNode* player, bool won);
    static Snake_TableInfo* __instance;
};

} // namespace ns_snake_chess
