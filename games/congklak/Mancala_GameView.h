#pragma once

#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_Messages.h"
#include "games/table_frame/QZA_GameView.h"

namespace eng {
class Label;
class Sprite;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class Button;
}
} // namespace eng

namespace ns_mancala {

class Mancala_CatchLayer;
class Mancala_GameInfoLayer;
class Mancala_GameTopLayer;
class Mancala_OtherCard;
class Mancala_PlayerInfo;
class Mancala_RuleLayer;
class Mancala_SelfCard;
class Mancala_TableLayer;
class Mancala_TableInfo;
class MancalaSpriteCardManage;

// The game view of Congklak (game 104): sets up the board from the server's messages, lets the
// own player pick a pit, checks every step's board against the server's and hands it to the
// sowing layer; the message lock holds the next message until the animation has ended.
class Mancala_GameView : public QZA_GameView, public Mancala_GameCallBack {
public:
    static constexpr int kGameId = 104;
    static constexpr const char* kPositionFile = "congklak_chess_pos.conf";
    static constexpr const char* kTurnBannerName = "TurnBanner";
    static constexpr const char* kResultBannerName = "ResultBanner";
    static constexpr const char* kBagName = "qiandai";
    static constexpr const char* kBagLoopName = "animation_loop";
    static constexpr const char* kStandUpName = "zhanqi";
    static constexpr const char* kBackground = "CKK_match_bg2.jpg";
    static constexpr const char* kTurnMarkerSpine = "Ckk_eff_spine_bsq_zq";
    static constexpr int kSeatZOrder = 11;

    // Makes the scene's factory create the view for game 104.
    static void RegisterGameView();

    Mancala_GameView(GameSceneBase* scene, TKLoadingBase* loading);
    ~Mancala_GameView() override;

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Mancala_GameView"; }

    // Frame.
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    void CallBackGameEnterBackGround() override;
    void CallBackQuitGame() override;
    void CallBackChangeTable(int kind) override;
    void CallBackStandUp() override;
    void CallBackContinue() override;
    void CallBackAutoSendCard() override;
    void MySelfAgainBack() override;
    bool IsAgainLoginPartValid(char* part, int length) override;
    void PlayerAgainLoginRes(char* part, int length) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void InitGameElement() override;
    void AddGameElement() override;
    void PlayBKMusic() override;
    void CallBackAuthenResOK(int again) override;
    bool CallBackSendFaceAni(int prop, int clientSeat) override;
    void CallBackShowPlayerDetails(int clientSeat) override;
    void AddPlayerToTable(int clientSeat) override;
    void SubPlayerToTable(int clientSeat) override;
    void OtherPlayerAgainBack(int clientSeat) override;
    void PlayerTuoGuan(int clientSeat, char on) override;
    void SetGameEndAuto(int action) override;
    void PlayFaceAni(int prop, int fromSeat, int toSeat) override;
    void ShowPlayerMyFace(int face, int clientSeat) override;
    void RefreshMoney(int clientSeat) override;
    void ShowPlayerChatText(const char* text, int clientSeat) override;
    void ShowMyDelayTime(int ms) override;
    void CallBackSitDown(int kind, int clientSeat) override;
    void CallBackShowRule() override;
    void CallBackShowSetLayer() override;
    void CallBackGetAward(int kind, long long amount) override;
    void PlayerSitDownOK(char result) override;
    // The frame's, and a guide on screen goes for good.
    void HandleGameInfoRes(char* msg, int length) override;
    // The prize label shows twice the stake.
    void GetGameInfoOK(char* msg, int length) override;

    // Congklak layers.
    void CallBackParentPtrToNull(int) override {}
    void CallBackMatchSuccessful() override;
    void CallBackGameStart() override;
    void CallBackLeaveGame() override;
    void CallBackNewPlayerGuideEnd() override;
    void CallBackHideHead() override;
    void CallBackHeadMoveEnd() override {}
    void CallBackCatchCard(int pit) override;
    void CallBackForceEndGame() override;
    void CallBackPlayerNewStep() override;
    void CallBackSendStepReq() override;
    void CallBackGameAniError() override;
    void CallBackKickout() override;
    void CallBackRfreshCardNum(char row, char pit) override;
    void CallBackRfFlyCardNum(char row, char count) override;
    void CallBackAddToCatchLayer(int row, char pit) override;
    void CallBackAddChessToCatchLayer(int row, char pit, char colour0Count, char colour1Count) override;

    // The bag button toggles its tip; "zhanqi" stands up and drops the matching screen.
    void onTouchBtn(eng::Ref* sender);
    // The marker of a client seat loops, the other one stops.
    void ShowPlayTurnSk(int clientSeat);
    void HidePlayTurnSk();
    // "+count" rises over the store of a row after a capture, then the store's count is shown.
    void RfreshFlyCardNum(char row, char count);

    Mancala_SelfCard* GetSelfCard() const { return m_pSelfCard; }
    Mancala_OtherCard* GetOtherCard() const { return m_pOtherCard; }
    Mancala_CatchLayer* GetCatchLayer() const { return m_pCatchLayer; }
    Mancala_TableLayer* GetTableLayer() const { return m_pTableLayer; }
    Mancala_GameTopLayer* GetGameTopLayer() const { return m_pGameTopLayer; }
    Mancala_GameInfoLayer* GetGameInfoLayer() const { return m_pGameInfoLayer; }
    Mancala_RuleLayer* GetRuleLayer() const { return m_pRuleLayer; }
    eng::ui::Button* GetBagButton() const { return m_pBagButton; }
    eng::Label* GetPrizeLabel() const { return m_pPrizeLabel; }
    eng::Node* GetTipsNode() const { return m_pTipsNode; }
    eng::Sprite* GetBackground() const { return m_pBackground; }
    // Client seat 1 is the own row.
    eng::Label* GetFlyCountLabel(int clientSeat) const;
    eng::spine::SkeletonAnimation* GetTurnMarker(int clientSeat) const;
    // The seat panel of a client seat (0 or 1), or null.
    Mancala_PlayerInfo* GetPlayerInfo(int clientSeat) const;

private:
    static Mancala_TableInfo* Mancala();
    // The server row (0 or 1) of the own player.
    static int OwnServerRow();
    MancalaSpriteCardManage* RowLayer(int row) const;

    void HandleGameStart(char* msg, int length);
    void HandleDealCards(char* msg, int length);
    void HandleSendCards(char* msg, int length);
    // Whose turn it is, for 1 s; the next message waits until it has gone.
    void ShowTurnBanner(int seat);
    void OwnTurnReady();
    void HandlePickNotice(char* msg, int length);
    void HandlePlayerStepNotice(char* msg, int length);
    void HandleGameResult(char* msg, int length);
    void ShowResultBanner(int outcome);
    void OnTimeDelayShowResult();

    void OneStartResetGameInfo();
    void LoadPositions();
    void PlaceSeeds(int row, int pit, int colour, int count);
    void PlaceBoard(const CongklakBoardCounts& own, const CongklakBoardCounts& other);
    bool BoardMatches(const CongklakStepNotice& step) const;
    void SetPitButtons(bool enabled);
    void SendHeadOnly(uint16_t id, int length);
    void StartTurnTime(int clientSeat, int seconds);
    void StopTurnTimes();
    void RemovePlayerInfos();
    // The seat panel of a seated player, made when missing and filled from its record; null
    // for an empty seat.
    Mancala_PlayerInfo* FillPlayerInfo(int clientSeat);
    void FillPlayerInfos();
    // Sit-down buttons on empty seats while watching; badges where no seat panel stands.
    void ResetShowSeatIcon();
    void AddSearchPlayer();
    void RemoveSearchPlayer();
    // The own player is back in a running match: no matching screen covers it.
    void BackInRunningMatch();
    // The bag button, the prize label and the bag's tip, once per view.
    void AddBag();
    void AddBackground();
    void AddFlyCountLabels();
    void AddTurnMarkers();
    void ShowBagTip();
    void HideTip(float = 0);
    void AddBagLoop();
    void ShowPlayerInfos(bool show);
    template <class T>
    void RemoveLayer(T*& layer);

    Mancala_SelfCard* m_pSelfCard = nullptr;
    Mancala_OtherCard* m_pOtherCard = nullptr;
    Mancala_CatchLayer* m_pCatchLayer = nullptr;
    Mancala_TableLayer* m_pTableLayer = nullptr;
    Mancala_PlayerInfo* m_pPlayerInfo[2] = {};
    Mancala_GameTopLayer* m_pGameTopLayer = nullptr;
    Mancala_GameInfoLayer* m_pGameInfoLayer = nullptr;
    Mancala_RuleLayer* m_pRuleLayer = nullptr;
    eng::ui::Button* m_pBagButton = nullptr;
    eng::Label* m_pPrizeLabel = nullptr;
    eng::Node* m_pTipsNode = nullptr;
    eng::Sprite* m_pBackground = nullptr;
    eng::Label* m_pFlyCount[2] = {};
    eng::spine::SkeletonAnimation* m_pTurnSk[2] = {};
};

} // namespace ns_mancala
