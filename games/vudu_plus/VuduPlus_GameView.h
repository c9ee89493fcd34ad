#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "games/vudu_common/VuduMatchView.h"
#include "games/vudu_plus/VuduPlus_Messages.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace eng {
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

namespace ns_vudu_plus {

class VuduPlus_CardRecordLayer;
class VuduPlus_EffectLayer;
class VuduPlus_NewbieGuideLayer;
class VuduPlus_PlayerInfo;
class VuduPlus_SelfHandCard;
class VuduPlus_TableCardLayer;
class VuduPlus_TaskLayer;

// Animation reports of the Vudu plus layers (CallBackGameAni ids).
enum VUDUP_GAME_ANI : int {
    VUDUP_GAME_ANI_DEAL_CARD = 0,
    VUDUP_GAME_ANI_DEAL_END = 1,
    VUDUP_GAME_ANI_BASE_CARD_END = 2,
    VUDUP_GAME_ANI_GET_CARD = 3,
    VUDUP_GAME_ANI_OTHER_GET_CARD = 4,
    VUDUP_GAME_ANI_SEND_CARD = 5,
    VUDUP_GAME_ANI_EFFECT_1 = 6,
    VUDUP_GAME_ANI_EFFECT_2 = 7,
    VUDUP_GAME_ANI_EFFECT_7 = 8,
    VUDUP_GAME_ANI_EFFECT_14 = 9,
    VUDUP_GAME_ANI_EFFECT_BOMB = 10,
    VUDUP_GAME_ANI_BOMB_BLOW = 11,
    VUDUP_GAME_ANI_EFFECT_VUDU = 12,
    VUDUP_GAME_ANI_COUNT_POINT = 13,
    VUDUP_GAME_ANI_SHOW_NO_CARDS = 14,
    VUDUP_GAME_ANI_SHOW_CARDS = 15,
    VUDUP_GAME_ANI_TASK_SHOW = 16,
    VUDUP_GAME_ANI_TASK_COMPLETE = 17,
    VUDUP_GAME_ANI_TASK_REWARD = 18,
    VUDUP_GAME_ANI_ALL_CLEAR = 19,
    VUDUP_GAME_ANI_GOLD_CARD = 20,
};

// The screen of a Vudu plus match (game 101): the table frame's seating and chat, the match
// messages of the game server, the turns, and the animation chain that holds the server's
// messages back until the table has settled.
class VuduPlus_GameView
    : public ns_vudu_common::VuduMatchView<VuduPlus_PlayerInfo, VuduPlus_SelfHandCard, VuduPlus_TableCardLayer,
                                           VuduPlus_EffectLayer, VuduPlus_CardRecordLayer, VuduPlus_TaskLayer> {
    using MatchView = ns_vudu_common::VuduMatchView<VuduPlus_PlayerInfo, VuduPlus_SelfHandCard,
                                                    VuduPlus_TableCardLayer, VuduPlus_EffectLayer,
                                                    VuduPlus_CardRecordLayer, VuduPlus_TaskLayer>;

public:
    static constexpr int kGameId = 101;
    static constexpr uint8_t kGameVersion = 5;
    static constexpr const char* kLayout = "csb/VuduC_Gameview.csb";
    static constexpr const char* kResultLayerName = "VuduPlus_ResultLayer";
    static constexpr const char* kSelectName = "SelectColorLayer";
    static constexpr const char* kDirectionName = "Direction";
    static constexpr int kGuideEndTimer = 100;
    static constexpr int kResetTimer = 101;
    static constexpr int kGuideTimer = 102;
    static constexpr int kGuideDrawTimer = 214;
    static constexpr int kGuideFinishTimer = 213;
    static constexpr const char* kSkipName = "btnSkip";

    // Z-orders in the view.
    enum : int {
        kTaskZ = 3,
        kDirectionZ = 3,
        kSeatZ = 4,
        kTableZ = 5,
        kHandZ = 10,
        kFlyingTableZ = 10,
        kRecordZ = 15,
        kEffectZ = 20,
        kPlayerDetailZ = 22,
        kGuideMaskZ = 100,
        kGuideLayerZ = 110,
        kTaskRaisedZ = 119,
        kSelectZ = 120,
        kSettingZ = 130,
        kAutoLayerZ = 140,
        kResultZ = 150,
        kRatePromptZ = 151,
        kTaskRewardZ = 200,
    };

    // Makes the scene's factory create this view for game 101.
    static void RegisterGameView();

    // Screens of the next steps of the game (result screen, rate prompt): made by these creators
    // when set; without one the view logs and goes on.
    static std::function<eng::Node*(VuduPlus_GameView*)> s_createResultLayer;
    static std::function<eng::Node*()> s_createRatePrompt;

    VuduPlus_GameView(GameSceneBase* scene, TKLoadingBase* loading);
    ~VuduPlus_GameView() override;

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "VuduPlus_GameView"; }

    // Frame overrides.
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    void CallBackHandleAllSocketNetMsg(char* message, int length) override;
    void CallBackQuitGame() override;
    void CallBackGetAward(int kind, long long amount) override { QZA_GameView::CallBackGetAward(kind, amount); }
    void CallbackClickChat() override;
    void AddPlayerToTable(int seat) override;
    void SubPlayerToTable(int seat) override;
    void PlayerTuoGuan(int seat, char on) override;
    bool IsAgainLoginPartValid(char* record, int length) override;
    void PlayerAgainLoginRes(char* record, int length) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void InitGameElement() override;
    void AddGameElement() override;
    void PlayFaceAni(int prop, int fromSeat, int toSeat) override;
    void ShowPlayerChatText(const char* text, int seat) override;
    void CloseShowLayer() override;
    void HandleOneTaskMsg(char* msg, int length) override;
    void CallbackGetNewDailyTask(int taskId) override;
    void StartNewbieGuide() override;
    void OnTimer(int id) override;

    // Own operations, reached by the layers through the callback interface.
    virtual void OneStartResetGameInfo() {}
    virtual void EndNewbieGuide();
    void CallBackGameAni(int id, int state) override;
    void CallBackSendCard(char card, char shape, char) override;
    void CallBackSendCardEnd(int) override {}
    void CallBackAutoSendCard() override;
    void CallBackGameStart() override;
    void CallBackGetSendCard() override {}
    void CallBackShowPlayerDetails(int seat) override;
    void CallBackMoCard(char) override;
    void CallBackContinue() override;

    // Match messages (each checks its length first).
    void HandleDealCard(char* msg, int length);
    void HandleGetCardNotice(char* msg, int length);
    void HandleGetCardInfo(const VuduPlusGameGetCardNotice& notice);
    void HandleSendCardNotice(char* msg, int length);
    void HandleGameResultNotice(char* msg, int length);
    void HandleShowTestCards(char* msg, int length);
    // Asks for everybody's cards (debug tables only, never in the release environment).
    void GetTestCard();

    // Turns and the end of a match.
    void TurnToCurrentPlayer(bool afterRelogin);
    void SetTableOrderEffect(int direction);
    void RemoveDirectorAni();
    void ShowGameResult();
    void ShowResultLayer();
    void ShowTaskResult();
    void ShowTaskReward();
    // The own gold VUDU: every card of the shape leaves the hand; whether any did.
    bool GoldVuduSendCard(int shape);
    // The guide's next step (a match of its own; nothing here outside the guide).
    virtual void DoNewbieGuide();
    // The skip button: straight to the guide's last panel.
    void SkipNewbieGuide(eng::Ref* sender);

    eng::Node* GetDirectionHolder() const { return m_pDirectionHolder; }
    eng::ui::Button* GetGuideMask() const { return m_pGuideMask; }
    VuduPlus_NewbieGuideLayer* GetNewbieGuideLayer() const { return m_pNewbieGuideLayer; }
    eng::ui::Text* GetBasePointText() const { return m_pBasePointText; }
    const std::vector<signed char>& GetGoldCards() const { return m_vcGoldCards; }
    const VuduPlusGameGetCardNotice& GetPendingDraw() const { return m_PendingDraw; }
    bool IsVuduPending() const { return m_bVuduPending; }
    // Whether the result screen may count down to the next game by itself.
    bool GetResultCountdown() const { return m_bResultCountdown; }

protected:
    static VuduPlus_TableInfo* Vudu() { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }
    bool IsGuide() const;
    int ClientSeatOf(uint32_t serverSeat) const;
    VUDUP_PLAYER_DIRECTION Side(int seat) const;
    eng::Vec2 PilePosition() const;
    eng::Vec2 CardBackPosition(int seat) const;
    const char* ResultLayerName() const override { return kResultLayerName; }
    // The match logs carry no text.
    std::string GameLogText() const override { return ""; }
    DevaDariviz_SettingLayer* CreateSettingLayer() const override;
    ns_vudu_common::VuduSeatWidget* SeatWidget(int seat) const override;
    void ReleaseLock();
    void SetupTestButtons();
    void SetupGuideMask();

    // The guide's script.
    void SeatGuidePlayers();
    void AddSkipButton();
    // The guide's timers 202 to 215; false for other ids.
    bool OnGuideTimer(int id);
    // The bubble with game texts a and b.
    void GuideBubble(int a, int b);
    void ShowGuideMask(bool show);
    void PutGuideLayer(eng::Node* layer, int zOrder);
    void GuideHandMask(bool on, int zOrder);
    // A robot's play of the script fed as the server's notice.
    void FeedGuidePlay(uint32_t seat, uint32_t next, signed char card, uint8_t shape, int pickTwo, int direction);
    // The player's one draw of the script (step 9).
    void FeedGuideOwnDraw();

    // Steps of the chain.
    void ApplyCardEffect();
    void PlayVuduEffect();
    void HandOutGeneralMarket();
    void HandOutBombDraws();
    // One step of a hand-out walk from the last seat: `seat` moves on (logged); the seat's widget,
    // null for a seat without one. `stop` is set back at the last seat or when nobody is next.
    VuduPlus_PlayerInfo* NextDrawSeat(int& seat, bool& stop);
    // The own seat takes every received card from the pile (report state 1); whether any flew.
    bool ReceiveOwnCards(VuduPlus_PlayerInfo* widget);
    // The end of a round of market or bomb draws: `left` cards in the pile.
    void FinishDraws(int left, bool ownSeatReached, bool received);
    // The effect layer shows the requested shape (report 12, -1).
    void ShowRequestedShape();
    void OnShapeReport(int state);
    void OnGoldReport(int state);
    void ShowOthersCards();
    void OpenShapeChooser();
    // The in-match task counters of an own play or draw, shown on the task bar.
    void CountTaskOnPlay(signed char card);
    void CountTaskOnDraw();
    // A run of own plays ends: the best run is kept, the bar greys while it is short.
    void EndTaskRun();
    void PayTaskAward(int kind, long long amount);
    // The ticks of a completed task on the bars; whether one of them will report its end.
    bool TickCompletedTask(int event);
    // The card record forgets a card that was seen (played, or drawn into the own hand).
    void MarkCardSeen(signed char card);

    bool m_bVuduPending = false;
    eng::Node* m_pDirectionHolder = nullptr;
    VuduPlusGameGetCardNotice m_PendingDraw;
    std::vector<signed char> m_vcGoldCards;
    eng::ui::Button* m_pGuideMask = nullptr;
    VuduPlus_NewbieGuideLayer* m_pNewbieGuideLayer = nullptr;
    bool m_bResultCountdown = false;
};

} // namespace ns_vudu_plus
