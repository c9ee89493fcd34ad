#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/battle_ship/Chip_GameCallBack.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/table_frame/QZA_GameView.h"

namespace eng {
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

class Chip_GameTopLayer;
class Chip_MatchLayer;
class Chip_PlayerInfo;
class Chip_TableInfo;

// The battle-ship table (game 103, portrait, two seats): the frame's view with the game's
// layers, its message handlers paced by the animation lock, and the layers' callbacks.
class Chip_GameView : public QZA_GameView, public Chip_GameCallBack, public Chip_GameMapCallBack {
public:
    static constexpr int kGameId = 103;
    static constexpr int kTimerSetting = 123;
    static constexpr int kPanelZOrder = 13;
    static constexpr int kMapZOrder = 9; // the boards as the view puts them up
    static constexpr const char* kTipsNode = "tips_node";
    static constexpr const char* kTipsNodeTime = "tips_node_time";
    // The sprite sheets the view counts as used while it is up.
    static constexpr const char* kSheets[] = {
        "battle_game_ui.plist",       "battle_game_ui2.plist",   "battle_chip.plist",
        "battle_game_match.plist",    "battlechip_word.plist",   "battle_game_setting.plist",
        "battle_game_playinfo.plist", "battle_game_guide.plist", "battle_game_result.plist"};
    static constexpr int kTestStartTag = 10012;
    static constexpr int kTextGuide = 31;

    static void RegisterGameView();

    Chip_GameView(GameSceneBase* scene, TKLoadingBase* loading);
    ~Chip_GameView() override;
    const char* GetLogClassName() const override { return "Chip_GameView"; }

    void onEnter() override;
    void onExit() override;

    // Frame operations.
    void OnTimer(int id) override;
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    void CallBackGameEnterBackGround() override;
    void CallBackQuitGame() override;
    void CallBackChangeTable(int kind) override;
    void CallBackStandUp() override;
    void CallBackGetAward(int kind, long long amount) override;
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendMyFace(int face) override;
    void CallBackShowRule() override;
    void CallBackGameEndAuto(int action) override;
    bool CallBackSendFaceAni(int prop, int seat) override;
    void AddPlayerToTable(int seat) override;
    void SubPlayerToTable(int seat) override;
    void MySelfAgainBack() override;
    void OtherPlayerAgainBack(int seat) override;
    void OtherPlayerDisconnect(int seat) override;
    void PlayerReadyOK(int) override {}
    void PlayerSitDownOK(char result) override;
    void PlayerTuoGuan(int seat, char state) override;
    bool IsAgainLoginPartValid(char* part, int length) override;
    void PlayerAgainLoginRes(char* part, int length) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void InitGameElement() override;
    void AddGameElement() override;
    void HandleGameInfoRes(char* message, int length) override;
    void GetGameInfoOK(char* message, int length) override;
    void SetGameEndAuto(int action) override;
    void PlayFaceAni(int prop, int fromSeat, int toSeat) override;
    void PlayBKMusic() override;
    void RefreshMoney(int seat) override;
    void ShowPlayerMyFace(int face, int seat) override;
    int ReceivedFaceCount() const override;
    void ShowPlayerChatText(const char* text, int seat) override;
    void ShowMyDelayTime(int ms) override;
    void CloseShowLayer() override;
    bool IfResetAllGameInfo() override { return true; }
    void HandleOneTaskMsg(char*, int) override {}

    // Callbacks of the layers (both tables).
    void CallBackAutoSendCard() override;
    void CallBackGameStart() override;
    void CallBackSitDown(int table, int seat) override;
    void CallBackShowPlayerDetails(int seat) override;
    void CallBackSetTuoGuan(int on) override;
    void CallBackSetTuoGuan(char on) override { QZA_GameView::CallBackSetTuoGuan(on); }
    void CallBackLeaveGame() override;
    void CallBackHideHead() override;
    void CallBackMatchSuccessful() override;
    void CallBackGameResult() override;

    // The boards' requests and services.
    void SendBoomChip(int cell, int weapon) override;
    void SendMoveChip(int id, int cell, int rotation) override;
    void SendAllChip() override;
    float ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float delay) override;
    void SetTimer(int id, float seconds, int repeat) override { TKGameLayer::SetTimer(id, seconds, repeat); }
    void KillTimer(int id) override { TKGameLayer::KillTimer(id); }
    void KillAllTimer() override { TKGameLayer::KillAllTimer(); }
    eng::Vec2 GetSeatPosition(int seat) override;
    void ActionHead(int seat) override;
    void onTouchBtn(eng::Ref* sender) override;
    eng::Node* CreateBoardTip(int line, int kind, int weapon) override;

    // The match.
    void ShowMoveSelfChip(bool on);
    void BaginSettingChip(unsigned int seconds);
    void ShowSendCardLastTime(int seat, int seconds, bool noPulse);
    void OnClickReady(eng::Ref* sender);
    void OnClickRandom(eng::Ref* sender);
    void HideTip(float dt);
    void CloseAllGuide() override;
    void ShowGuide(int kind, const eng::Vec2& point, int);
    void OnBtnContinue(eng::Ref* sender);
    void GameStartTest();
    // The turn seat's panel place for a red packet, (0, 0) without one.
    eng::Vec2 GetRPPosition();
    void UnDelayLock(float);
    void ShowRpNum(int, int, const eng::Vec2&, float);
    void AddLock();
    void SubLock();
    Chip_TableInfo* GetTable() const;

    Chip_GameMap* GetMap() const { return m_pGameMap; }
    // While set, the view's resets leave the boards up where they stand, for a caller that puts
    // them back as built in place (Chip_GameMap::ResetBoards), as a game start does.
    void KeepBoardsUp(bool keep) { m_bKeepBoardsUp = keep; }
    // A view that is done gives its boards to the next view of the table (before that one goes
    // up): its own spare when it has none, put back as built when they go up.
    void HandBoardsTo(Chip_GameView* next);
    Chip_MatchLayer* GetMatchLayer() const { return m_pMatchLayer; }
    Chip_GameTopLayer* GetGameTopLayer() const { return m_pGameTopLayer; }
    Chip_PlayerInfo* GetPlayerInfo(int seat) const { return seat == 0 || seat == 1 ? m_pPlayerInfo[seat] : nullptr; }
    eng::ui::Button* GetReadyButton() const { return m_pBtnReady; }
    eng::ui::Button* GetRandomButton() const { return m_pBtnRandom; }
    eng::Node* GetPurseTip() const { return m_pPurseTip; }
    int GetSettingCountdown() const { return m_iSettingTime; }

private:
    // Message handlers.
    void HandleGameStart(char* message, int length);
    void HandleSendCards(char* message, int length);
    void HandleWalkNotice(char* message, int length, bool);
    static void LogAttack(const ShipAttackNotice& notice);
    void HandlePlayMoveReady(char* message, int length);
    void HandleResetChip(char* message, int length);
    void HandlePlayShowOtherChip(char* message, int length);
    void HandleGameResult(char* message, int length);
    void ShowResultGuochang(float);
    void OnTimeDelayShowResult(float);
    void CloseResult();
    uint8_t LocalWin() const;
    void RestoreBoards(const struct ShipRejoinRecord& record);

    void OneStartResetGameInfo();
    void RunTestStart();
    void HideTopBarItems();
    void ShowEnemyFleet(const std::vector<ChipInfo>& fleet);
    void RemoveTopTips(bool all);
    void ClosePlayerDetails();
    void EnsurePanel(int seat, int mode);
    void RemoveMap();
    Chip_GameMap* SpareMap();
    void ParkMap();
    // The spare boards are parked on this view (hidden among its children).
    bool SpareParkedHere() const;
    // The boards to put up: the ones last taken off or parked, back as built, or new ones.
    Chip_GameMap* TakeMap();
    // TakeMap's boards up on the view at `zOrder`.
    Chip_GameMap* PutUpMap(int zOrder);
    void RemoveMatchLayer();
    void ResetShowSeatIcon();
    void ShowPlacementDone();
    void ShowStrip(const char* name, int text, float seconds, bool showTime, const eng::Vec2& offset);
    void SlideStrip(int text, float stay);
    void RemoveStrips(bool withTime);
    eng::Node* StripHolder();
    void UnlockAfter(float seconds);
    void ShowPurseTip();
    void ApplyStake();
    std::string PotText() const;
    void SendRequest(char* message, uint16_t id, int length);

    Chip_PlayerInfo* m_pPlayerInfo[2] = {};
    Chip_MatchLayer* m_pMatchLayer = nullptr;
    Chip_GameTopLayer* m_pGameTopLayer = nullptr;
    Chip_GameMap* m_pGameMap = nullptr;
    // The boards last taken off the view or parked on it, kept (retained) for the next ones put up.
    Chip_GameMap* m_pSpareMap = nullptr;
    eng::Node* m_pPurseTip = nullptr;
    eng::ui::Button* m_pBtnReady = nullptr;
    eng::ui::Button* m_pBtnRandom = nullptr;
    int32_t m_iSettingTime = 0;
    eng::Vec2 m_ptMid;
    bool m_bLeaving = false;
    bool m_bKeepBoardsUp = false;
};

} // namespace ns_battle_ship
