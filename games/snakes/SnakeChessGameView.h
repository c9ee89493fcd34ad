/*
 * Runs one two-seat match between the frame, the board layer and the player screens. Server
 * messages enter through CallBackHandleMainSocketNetMsg, which passes match messages to private
 * handlers; these update the table info and drive the board, and the board answers through the
 * host methods, which send requests back. Two pieces of state cross these paths: the frame's
 * message lock, held over animations, and the pending turn, held while a bubble covers the own
 * piece. Seats in messages are server seats and must be turned into client seats, 0 or 1, before
 * panels or pieces are touched.
 */
#pragma once

#include <functional>
#include <string>

#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_BoardHost.h"
#include "games/snakes/Snake_GameCallBack.h"
#include "games/snakes/Snake_ScreenHost.h"
#include "games/table_frame/QZA_GameView.h"

namespace eng {
class Label;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class ImageView;
}
} // namespace eng

namespace ns_snake_chess {

class Snake_GameResult;
class Snake_GameTopLayer;
class Snake_MapLayer;
class Snake_PlayerNode;
class Snake_SearchPlayer;
class Snake_TableInfo;

// The snakes-and-ladders screen (game 102): the frame's table view with the board, the
// decorations, the rules picture and the match flow driven by the game server's messages.
class SnakeChessGameView : public QZA_GameView,
                           public Snake_GameCallBack,
                           public Snake_BoardHost,
                           public Snake_ScreenHost {
public:
    static constexpr int kGameId = 102;
    static constexpr const char* kMusic = "sal_bgm.mp3";
    static constexpr int kFlowerTimer = 2001;
    // Started when both players agree to continue and killed by HandleGameStart, so a match that
    // begins first cancels it.
    static constexpr int kContinueTimer = 20002;
    static constexpr int kRuleCloseTag = 111;
    static constexpr int kTopLayerZ = 14;
    static constexpr int kWordTipsZ = 1000;
    static constexpr int kDetailsZ = 15;
    static constexpr const char* kLayout = "csb/GameViewLayer_new.csb";
    // The result screen is found again by this name: HandleGameResult uses it to drop an earlier
    // screen, ClearMap to remove the last one. No other child may carry it.
    static constexpr const char* kResultName = "pGameResult";
    // Shared by the flying coupon sprites, so ClearMap can remove by name until none is left.
    static constexpr const char* kCouponName = "rp_node";
    static constexpr const char* kDiceSchedule = "runsezi";
    // FlushPendingTurn asks whether this key is scheduled to learn if a turn is waiting, so no
    // other callback may use it.
    static constexpr const char* kTurnSchedule = "snake_turn";
    static constexpr const char* kChessSkinKey = "snk_select_chess_id";
    static constexpr int kSettingZ = 150;

    static void RegisterGameView();

    SnakeChessGameView(GameSceneBase* scene, TKLoadingBase* loading);
    ~SnakeChessGameView() override;

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "SnakeChessGameView"; }

    // Frame hooks.
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    void GetGameInfoOK(char* message, int length) override;
    void AddPlayerToTable(int seat) override;
    void SubPlayerToTable(int seat) override;
    void PlayerTuoGuan(int seat, char state) override;
    void PlayerReadyOK(int seat) override;
    void PlayBKMusic() override;
    void PlayerSitDownOK(char result) override;
    void MySelfAgainBack() override;
    void OtherPlayerAgainBack(int seat) override;
    void OtherPlayerDisconnect(int seat) override;
    void SetGameEndAuto(int action) override;
    void RefreshMoney(int seat) override;
    void ShowPlayerMyFace(int face, int seat) override;
    void ShowPlayerChatText(const char* text, int seat) override;
    bool IsAgainLoginPartValid(char* part, int length) override;
    void PlayerAgainLoginRes(char* part, int length) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void AddGameElement() override;
    void PlayFaceAni(int face, int from, int to) override;
    void CallBackGameEnterBackGround() override;
    void CallBackAuthenResOK(int again) override;
    bool IfResetAllGameInfo() override { return false; }
    // Face props are not thrown from this game.
    bool CallBackSendFaceAni(int, int) override { return false; }
    void CallBackGetAward(int kind, long long amount) override;

    // The frame's callback interface.
    void CallBackChangeTable(int kind) override;
    void CallBackStandUp() override;
    void CallBackShowRule() override;
    void CallBackShowPlayerDetails(int seat) override;
    void CallBackClosePlayerDetails() override;
    void CallBackAutoSendCard() override;
    void CallBackSitDown(int table, int seat) override;
    void CallBackSendChatText(const char* text) override;
    void CallBackQuitGame() override;
    void CallBackSetTuoGuan(char on) override;
    void CallBackShowSetLayer() override;

    // The game's callback interface.
    void CallBackMatchSuccessful() override;
    void CallBackGameStart() override;
    void CallBackLeaveGame() override;
    void CallBackHideHead() override;

    // What the board asks.
    eng::Node* GetHostNode() override { return this; }
    void SendBoardMsg(const std::string& record, unsigned short id) override;
    void SendRandSezi() override;
    // Carries the value to throw in the request; the plain form sends none and animates the number
    // the turn message brought.
    void SendRandSezi(int value) override;
    eng::Vec2 GetPlayerPosition(int seat) override;
    eng::Vec2 GetRPPosition() override;
    // `done` runs when the last coin has landed and is dropped if ClearMap removes the coins
    // first. An empty function is allowed.
    void FlyRpAction(const SnakeMapEvent& e, const eng::Vec2& from, const std::function<void()>& done) override;
    void ShowPropTips(const eng::Vec2& world, const std::string& text) override;
    void ClosePropTips() override;
    void Test() override;

    // What the screens reach.
    Snake_PlayerNode* GetPlayerNode(int seat) override;
    void SendContinue() override;

    // Where an activity's award flies to, and its scale.
    virtual void SetGameActInfo(eng::Vec2& point, float& scale);
    void CallBackGameAni(int, int) override {}
    void CallBackContinue() override {}
    virtual void ShowPlayerWord(const char*, int, float) {}
    // The next match from the kept result's countdowns.
    void OnBtnContinue(eng::Ref* sender);
    // A board item from a map-event record.
    void AddOneStarToMap(void* message, int length);
    void HideGameTips();

    // Replaces the board rather than wiping it, so a map layer pointer taken before the call must
    // not be used after it.
    void ClearMap();
    // Must run before a new match's events are added, or they would go away with the old board.
    void OneStartResetGameInfo();
    void ResetShowSeatIcon();
    void UpdateBg();
    void RunEyeAction();
    void ShowHereNode();
    void CloseRule();
    void onTouchAni(eng::Ref* sender);

    Snake_TableInfo* GetTable() const;
    Snake_MapLayer* GetMapLayer() const { return m_pMapLayer; }
    Snake_SearchPlayer* GetSearchPlayer() const { return m_pSearchPlayer; }
    Snake_GameTopLayer* GetSnakeTop() const { return m_pSnakeTop; }
    // Callers test this for null: a continue notice can arrive with no result screen up.
    Snake_GameResult* GetResultScreen() const;
    eng::Node* GetRootNode() const { return m_pRootNode; }
    eng::ui::ImageView* GetRuleImage() const { return m_pRuleImage; }
    // Indexes 0 to 3 read the array; -1 or 4 gives null instead of reading outside it.
    eng::spine::SkeletonAnimation* GetDecoAni(int i) const { return i >= 0 && i < 4 ? m_pDecoAni[i] : nullptr; }
    eng::Node* GetCoinTips() const { return m_pCoinTips; }
    eng::Node* GetHereTips() const { return m_pHereTips; }
    eng::Node* GetMoneyLabel() const { return m_pMoneyLabel; }
    int GetTouchCount() const { return m_iTouchCount; }
    // The prop the test picker chose, -1 for none.
    static int GetChosenProp() { return s_iChosenProp; }

private:
    void initView();
    void InitDecorations();
    void InitRule();
    void InitBubbles();
    void InitPropPicker();
    void OnPickProp(eng::Node* panel, eng::Node* picked);
    eng::Node* RootChild(const char* name) const;
    eng::Vec2 RootWorld(const char* name) const;
    void NewMapLayer();
    // Callers test the result for null before they bind a player to it.
    Snake_PlayerNode* EnsurePanel(int seat);
    void AddSearch();
    void RemoveSearch();
    void ShowWordTips(const std::string& text, int type, float seconds);
    // Raises the lock; with `why` also the handler's own line.
    void LockMsg(const char* why);
    void UnlockMsg();
    // Keeps or gives back a lock the caller has already raised; it raises none itself.
    void KeepStartLock(bool sequence);
    void ReleaseStartLock();

    void HandleGameStart(char* message, int length);
    void HandleGameRandShaiZi(char* message, int length);
    void HandleGameShaiZiNumNotice(char* message, int length);
    void OnPlayerAgainGame(char* message, int length);
    void HandleMapEvent(char* message, int length);
    void CreazyGame(char* message, int length);
    void HandleGameResult(char* message, int length);
    void OnTimeDelayShowResult(float dt);
    void ShowResultBanner(int result);
    void ChargeEntry(int64_t charge);
    void StartTurn(int seat, int canRun);
    // Starts a turn still waiting behind the bubble over the own piece at once.
    void FlushPendingTurn();

    // Changes whenever ClearMap builds a new layer, so read it again after a reset.
    Snake_MapLayer* m_pMapLayer = nullptr;
    Snake_SearchPlayer* m_pSearchPlayer = nullptr;
    // Indexed by client seat: 1 is the own side, 0 the other. An entry can be null, so each use
    // tests it.
    Snake_PlayerNode* m_pPlayerNode[2] = {};
    eng::Node* m_pRootNode = nullptr;
    Snake_GameTopLayer* m_pSnakeTop = nullptr;
    eng::ui::ImageView* m_pRuleImage = nullptr;
    eng::Node* m_pCoinTips = nullptr;
    eng::Node* m_pHereTips = nullptr;
    eng::spine::SkeletonAnimation* m_pDecoAni[4] = {};
    eng::spine::SkeletonAnimation* m_pBaoDianAni = nullptr;
    int m_iTouchCount = 0;
    eng::Vec2 m_ptRulePos;
    eng::Node* m_pMoneyLabel = nullptr;
    float m_fSideMargin = 0;
    // Seat and run flag of the waiting turn, valid only while kTurnSchedule is scheduled. The
    // delayed callback reads them when it fires, not when it is set up.
    int32_t m_iPendingSeat = -1;
    int32_t m_iPendingCanRun = 0;
    bool m_bStartLocked = false; // the start's lock, let go when the search screen's sequence ends
    // Static, so the choice outlasts a single view and is shared by the views of this class.
    static int s_iChosenProp;
};

} // namespace ns_snake_chess
