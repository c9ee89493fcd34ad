#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "games/betting_frame/QZB_RoomInfo.h"

namespace ns_crash_game {

// One bet panel's state.
struct CrashBetSlot {
    int64_t llAmount = 0;
    int32_t iIndex = 0;
    int32_t iAutoRatio = 0; // hundredths
    bool bAutoCashOut = false;
    bool bAutoBet = false;
    bool bCashed = false;
    bool bPlaced = false;
    bool bQueued = false;
    bool bSettled = false; // this round's win was credited
};

// The crash game's room model: bet list, automatic cash-out steps, the two bet slots, the
// multipliers (hundredths), the history and the stored bet choice.
class CrashGameRoomInfo : public ns_bgame_qz_game::QZB_RoomInfo {
public:
    static constexpr const char* kBetInfoKey = "CRASH_GAME_BET_INFO";
    static constexpr int32_t kDefaultAutoRatio = 1000;
    static constexpr int32_t kMinAutoRatio = 101;
    static constexpr int32_t kMaxAutoRatio = 500000;
    static constexpr int kSlotCount = 2;

    CrashGameRoomInfo();
    ~CrashGameRoomInfo() override;

    // The one room model, created on first use and installed as the frame's.
    static CrashGameRoomInfo* shareCGRoomInfo();
    static void Destroy_RoomInfo();

    void Reset() override;
    void OneGameReset() override;
    // The frame's copy of the own player and the values at +40, +48 and +56.
    void AddPlayerNodeToTable(const char* msg, int len, bool own) override;

    void SetBetConfig(const std::string& betListText, const std::string& stepText);
    void SetRecommendBet();
    void SaveBetInfoToLocal();
    // The highest index of the bet list whose amount the coins cover (0 when none does).
    int AffordableIndex(int64_t coins) const;

    std::vector<int64_t> m_vcBetList;
    std::map<int32_t, int32_t> m_mapRatioStep;
    std::vector<CrashBetSlot> m_vcSlots;
    float m_fShownRatio = 100.0f;
    int32_t m_iTargetRatio = 0;
    int32_t m_iCountdown = 0;
    std::vector<int32_t> m_vcHistory;
    int32_t m_iHighRatio1 = 0;
    int32_t m_iHighRatio2 = 0;
    int32_t m_iFlightTime = 0;
    int64_t m_llWaitingMoney = 0;

private:
    void ApplyStoredSlot(CrashBetSlot& slot, int index, int ratio);
};

extern CrashGameRoomInfo* g_pBandarTableInfo;

} // namespace ns_crash_game
