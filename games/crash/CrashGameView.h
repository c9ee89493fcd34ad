/*
 * Declares the screen class whose work is split in two: one part builds the elements and answers
 * the frame, the other handles round messages, bets and wins. The Handle methods write to the
 * shared room model and the sub-layers, while the CallBack methods take requests and the ends of
 * animations. The child pointers hold no reference; the scene tree owns the nodes, so the pointers
 * are good only between AddGameElement and the next reset or exit.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "games/betting_frame/QZB_GameView.h"

namespace eng {
struct BezierConfig;
namespace ui {
class Text;
}
} // namespace eng

class VexaUserIcon;

namespace ns_crash_game {

class CrashGameLogic;
class CrashGameHistory;
class CrashGameEffect;
class CrashGameBetWin;
class CrashGameBGAni;
class CrashGameRankWin;
class CrashGameMenu;
class CrashGameRoomInfo;

// The crash screen (game 1002): runs the round from the crash messages, sends bets and
// cash-outs with their local guards, keeps the coins on screen and drives its sub-layers.
class CrashGameView : public ns_bgame_qz_game::QZB_GameView {
public:
    static constexpr int kGameId = 1002;
    static constexpr int kCoinTimer = 10;
    // A win is split into this many steps; at 30 ticks a second the count takes about two thirds
    // of a second.
    static constexpr int kCoinTicks = 20;
    // Text numbers for ShowText within this game's own text table.
    static constexpr int kTextLiveBet = 2, kTextBetRefused = 3, kTextBankrupt = 4, kTextTips = 6;
    static constexpr const char* kMusic = "sounds/Crash_game_BGM.mp3";
    static constexpr const char* kCollectSparks = "spine/lizi_task.plist";
    static constexpr float kAvatarSide = 80;

    CrashGameView();
    ~CrashGameView() override;
    const char* GetLogClassName() const override { return "CrashGameView"; }
    // Fills the betting views' creator for game 1002.
    static void RegisterGameView();

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    ns_bgame_qz_game::QZB_GameLogic* createGameLogicAndRoomInfo() override;

    // Frame hooks.
    void CallBackQuitGame() override;
    void CallBackShowRule() override;
    void CallBackShowChargeLayer() override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void InitGameElement() override;
    void AddGameElement() override;
    void RefreshMoney(int) override;
    void ShowMyDelayTime(int) override;
    void PlayBKMusic() override;
    void SelfBankrupt() override;
    void CallBackGameAni(int kind, int slot) override;
    void CallBackBetReq(int slot, long long amount) override;
    void CallBackCollect(int slot) override;
    void CallbackShowSet() override;
    void CallBackChangeMusicState() override;
    void CallBackBankruptr() override { SelfBankrupt(); }
    void OnClickShop(eng::Ref* sender);

    // Crash messages (each checks its length first).
    void HandleStartBetNotice(char* msg, int len);
    void HandleStopBetNotice(char* msg, int len);
    void HandleGameResultNotice(char* msg, int len);
    void HandleBetRes(char* msg, int len);
    void HandleTableInfoNotice(char* msg, int len);
    void HandleResultNotice(char* msg, int len);
    void HandleGameState(char* msg, int len);
    void HandleHistoryRatioInfo(char* msg, int len);
    void HandleBetRankInfo(char* msg, int len);
    void HandleRefreshUserInfo(char* msg, int len) override;

    void UpdateSelfInfo();
    void CheckBetMoney();
    void PlayCollectCoinAni(eng::Vec2 start, eng::Vec2 end, int slot);

    // Read access for tools and tests.
    CrashGameBetWin* GetBetWin(int slot) const;
    CrashGameEffect* GetEffect() const { return m_pEffect; }
    CrashGameHistory* GetHistory() const { return m_pHistory; }
    CrashGameRankWin* GetRankWin() const { return m_pRankWin; }
    CrashGameBGAni* GetBackground() const { return m_pBGAni; }
    CrashGameMenu* GetMenu() const { return m_pMenu; }
    eng::ui::Text* GetCoinsLabel() const { return m_pCoinsLabel; }
    // Zero when no count-up is running.
    int64_t GetTargetCoins() const { return m_llTargetCoins; }
    int64_t GetCoinStep() const { return m_llCoinStep; }
    VexaUserIcon* GetAvatar() const { return m_pAvatar; }

private:
    static CrashGameRoomInfo* Crash();
    bool LiveBet() const;
    void StartBetForSlot(int slot);
    // Returns true if it ran SelfBankrupt; pass that on as bankruptDone for the next slot so the
    // notice shows once. counted turns true for a placed bet and is never set back.
    bool RoundEndForSlot(int slot, bool bankruptDone, bool& counted);
    // Knows two cases: state 1 is betting, and any other value is treated as flight.
    void ApplyTableSlot(int slot, int state, const char* msg);
    void FinishCoinCount();
    void ShowText(int n);
    void BuildHead();
    void PlayCollectSparks(eng::Vec2 from, const eng::BezierConfig& curve);
    // at is the byte offset of the first history value in msg.
    void SetHistoryFrom(const char* msg, int at);

    CrashGameLogic* m_pCrashLogic = nullptr;
    CrashGameHistory* m_pHistory = nullptr;
    CrashGameEffect* m_pEffect = nullptr;
    // The position in the list is the slot number.
    std::vector<CrashGameBetWin*> m_vcBetWin;
    CrashGameBGAni* m_pBGAni = nullptr;
    CrashGameRankWin* m_pRankWin = nullptr;
    CrashGameMenu* m_pMenu = nullptr;
    eng::ui::Text* m_pCoinsLabel = nullptr;
    VexaUserIcon* m_pAvatar = nullptr;
    int64_t m_llTargetCoins = 0;
    // Coins added per tick, at least 1 once a win has come in, so a small win still moves.
    int64_t m_llCoinStep = 0;
};

} // namespace ns_crash_game
