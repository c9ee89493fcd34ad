#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "games/betting_frame/QZB_RoomInfo.h"

namespace ns_lucky_football {

// The goal size: 0 Standard (large), 1 Challenge (medium), 2 Hard (small).
enum LuckyFootBallDoorMode : int32_t { kDoorStandard = 0, kDoorChallenge = 1, kDoorHard = 2 };

constexpr int kModeCount = 3;
constexpr int kMaxStep = 5;
constexpr std::size_t kModeTableSize = 768;
constexpr std::size_t kTableTextSize = 256;

// True for 0, 1 and 2.
bool IsValidMode(int mode);
// The mode itself when valid, else 0 (logged with `where`).
int CheckedMode(int mode, const char* where);

// The auto bet's settings, written whole when it starts.
struct LFAutoBetInfo {
    int32_t m_iTimes = 0;
    int32_t m_iRounds = 0;
    int32_t m_iDoorMode = 0;
    int64_t m_iBetMoney = 0;
};

// The lucky-football room model: mode, stake, reached step, spot, winnings, the three mode
// tables from the server and the stake look-ups on the current mode's lists.
class LuckyFootballRoomInfo : public ns_bgame_qz_game::QZB_RoomInfo {
public:
    LuckyFootballRoomInfo();
    ~LuckyFootballRoomInfo() override;

    // The one room model, created on first use and installed as the frame's.
    static LuckyFootballRoomInfo* shareLFRoomInfo();
    static void Destroy_RoomInfo();

    void Reset() override;
    void OneGameReset() override;
    // The frame's copy of the own player and the values at +40, +48 and +56.
    void AddPlayerNodeToTable(const char* msg, int len, bool own) override;

    // Copies the three tables (2,304 bytes, less when fewer are given: the rest is zero).
    void SetTableBetInfo(const char* tables, std::size_t size);
    void HandleTableBetInfo();
    void HandleTableBetLimitInfo();

    void SetBetIndex(int direction);
    bool IsMaxBetIndex() const;
    void SetBetMoneyByIndex(int index);
    void SetBetMoneyMax();
    void SetBetIndexByMoney(int64_t value);
    bool IsRealMax() const;
    bool CheckTotalMoney(int64_t value);
    void UpdatePlayerTotalBet();
    int64_t ResultMoneyByMag(int64_t stake) const;
    void ClearBetInfo();

    // The current mode's lists (empty ones for a mode outside 0 to 2).
    const std::vector<int64_t>& BetLimit() const;
    const std::vector<int32_t>& BetMag() const;
    const std::map<int64_t, int64_t>& TotalRecommend() const;
    // The position before the first unaffordable stake (-1 for an empty list).
    int AffordableTop() const;
    int64_t Coins() const { return m_stSelf.m_llMoney; }
    // A table text of a mode, read within its 256 bytes.
    std::string TableText(int mode, std::size_t offset) const;

    bool m_bShootGoal = false;
    int32_t m_iDoorMode = 0;
    int32_t m_iProgressIndex = 0;
    int32_t m_iShootIndex = 0;
    bool m_bAutoBet = false;
    int64_t m_iBetMoney = 0;
    int64_t m_iWinMoney = 0;
    int32_t m_iBetIndex = 0;
    char m_szTableBetInfo[kModeCount][kModeTableSize] = {};
    std::vector<int32_t> m_vcBetMag[kModeCount];
    std::vector<int64_t> m_vcBetLimit[kModeCount];
    std::map<int64_t, int64_t> m_mapTotalRecommend[kModeCount];
    LFAutoBetInfo m_AutoBetInfo;
    std::vector<int32_t> m_vcShootPlan;
    bool m_bAutoMax = false;
};

extern LuckyFootballRoomInfo* g_pBandarTableInfo;

} // namespace ns_lucky_football
