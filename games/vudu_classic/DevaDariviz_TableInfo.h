#pragma once

#include <cstdint>
#include <vector>

#include "games/table_frame/QZA_TableInfo.h"

namespace ns_vudu_classic {

// Screen side of a client seat.
enum VUDUC_PLAYER_DIRECTION : int { VUDUC_LEFT = 0, VUDUC_BOTTOM = 1, VUDUC_RIGHT = 2, VUDUC_TOP = 3 };

// One entry of the result notice 0xA007 (68 bytes).
struct VuduResultItem {
    static constexpr int kSize = 68;
    static constexpr int kCardBytes = 40;
    uint32_t uSeat = 0; // server seat
    int32_t iScore = 0;
    int32_t iRank = 0;
    int64_t lWinCoins = 0;
    int64_t lCoins = 0;
    signed char cCards[kCardBytes] = {};
};

// The table of a classic Vudu match, online and offline: one instance per process.
class DevaDariviz_TableInfo : public QZA_TableInfo {
public:
    static constexpr int kTaskResultSize = 384;
    static constexpr int kMaxResultEntries = 4;

    // The instance, made on the first call; every call makes it the frame's current table.
    static DevaDariviz_TableInfo* sharedVuduCTableInfo();

    DevaDariviz_TableInfo();
    ~DevaDariviz_TableInfo() override;

    void Reset() override;
    void OneGameReset() override;

    // Appends the cards up to the first negative byte (at most `length`), then sorts the
    // hand by byte, largest first.
    void SetSelfCards(const signed char* cards, int length);
    // The client seat that moves after `seat`; -1 on an empty table.
    int GetNextPos(int seat);
    int GetDirection(int seat);
    // Stores the entries of a result notice (none for a count of 0); false, and the list kept,
    // when they do not fit.
    bool SetLocalGameResult(const char* notice, int length);
    void SetLocalTaskResult(const char* record);

    bool m_bTestCard = false;
    bool m_bTestResult = false;
    bool m_bSelfAutoAtEnd = false;
    signed char m_cNowCard = -1;
    signed char m_cNowColor = -1;
    bool m_bPickTwo = false;
    bool m_bExchangeGuide = false;
    int32_t m_iPlayerNum = 4;
    int32_t m_iLeftCardNum = 0;
    int32_t m_iNowPos = -1;
    int32_t m_iLastPos = -1;
    int32_t m_iGuideStep = 0;
    // 1 dealt, 2 draw handled, 3 own shape choice, 4 own card sent, 5 own turn, 6 another's
    // turn, 7 match over.
    int32_t m_iGameStage = 0;
    std::vector<signed char> m_vcSelfCards;
    std::vector<signed char> m_vcSendCards;
    std::vector<signed char> m_vcGetCards;
    std::vector<VuduResultItem> m_vcResult;
    char m_TaskResult[kTaskResultSize] = {};
    int32_t m_iSinglePlayerNum = 0; // offline: 2 or 4 players
    int32_t m_iSingleMode = 0;      // offline: robots 1 easy, 2 normal, 3 hard
    std::vector<int32_t> m_vcPresetCards;
    int32_t m_iPresetOn = 0;
    int32_t m_iPresetOnly = 0;
    bool m_bSingleOver = false;
    bool m_bResultShown = false;
};

extern DevaDariviz_TableInfo* g_VuduCTableInfo;

} // namespace ns_vudu_classic
