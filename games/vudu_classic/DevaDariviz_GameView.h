#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/vudu_common/VuduMatchView.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
namespace ui {
class Text;
}
} // namespace eng

namespace ns_vudu_classic {

class DevaDariviz_CardRecordLayer;
class DevaDariviz_EffectLayer;
class DevaDariviz_PlayerInfo;
class DevaDariviz_SelfHandCard;
class DevaDariviz_TableCardLayer;
class DevaDariviz_TaskLayer;

// Animation reports of the Vudu layers (CallBackGameAni ids).
enum VUDUC_GAME_ANI : int {
    VUDUC_GAME_ANI_DEAL_CARD = 0,
    VUDUC_GAME_ANI_DEAL_END = 1,
    VUDUC_GAME_ANI_BASE_CARD_END = 2,
    VUDUC_GAME_ANI_GET_CARD = 3,
    VUDUC_GAME_ANI_OTHER_GET_CARD = 4,
    VUDUC_GAME_ANI_SEND_CARD = 5,
    VUDUC_GAME_ANI_EFFECT_1 = 6,
    VUDUC_GAME_ANI_EFFECT_2 = 7,
    VUDUC_GAME_ANI_EFFECT_8 = 8,
    VUDUC_GAME_ANI_EFFECT_14 = 9,
    VUDUC_GAME_ANI_EFFECT_VUDU = 10,
    VUDUC_GAME_ANI_COUNT_POINT = 11,
    VUDUC_GAME_ANI_SHOW_CARDS = 12,
    VUDUC_GAME_ANI_SHOW_CARDS_END = 13,
    VUDUC_GAME_ANI_TASK_SHOW = 14,
    VUDUC_GAME_ANI_TASK_COMPLETE = 15,
    VUDUC_GAME_ANI_TASK_REWARD = 16,
    VUDUC_GAME_ANI_TASK_GUIDE = 17,
};

// The screen of Vudu classic (game 100): the match messages of the game server, the turns, the
// plays and the animation reports that release the message lock.
class DevaDariviz_GameView
    : public ns_vudu_common::VuduMatchView<DevaDariviz_PlayerInfo, DevaDariviz_SelfHandCard, DevaDariviz_TableCardLayer,
                                           DevaDariviz_EffectLayer, DevaDariviz_CardRecordLayer, DevaDariviz_TaskLayer> {
    using MatchView = ns_vudu_common::VuduMatchView<DevaDariviz_PlayerInfo, DevaDariviz_SelfHandCard,
                                                    DevaDariviz_TableCardLayer, DevaDariviz_EffectLayer,
                                                    DevaDariviz_CardRecordLayer, DevaDariviz_TaskLayer>;

public:
    static constexpr int kGameId = 100;
    enum : uint16_t {
        kDealCardNotice = 0xA002,
        kGetCardReq = 0xA003,
        kGetCardNotice = 0xA004,
        kSendCardReq = 0xA005,
        kSendCardNotice = 0xA006,
        kResultNotice = 0xA007,
        kTestCardReq = 0xA099,
        kTestCardNotice = 0xA0A0,
    };
    static constexpr int kRobotTimer = 10;
    static constexpr int kGuideEndTimer = 100;
    static constexpr int kGuideResetTimer = 101;
    static constexpr const char* kLayout = "csb/VuduC_Gameview.csb";
    static constexpr const char* kResultLayerName = "DevaDariviz_ResultLayer";

    // Makes the scene's factory create this view for game 100.
    static void RegisterGameView();

    DevaDariviz_GameView(GameSceneBase* scene, TKLoadingBase* loading);
    ~DevaDariviz_GameView() override;

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_GameView"; }

    // Frame overrides.
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    void CallBackHandleAllSocketNetMsg(char* message, int length) override;
    void CallBackQuitGame() override;
    void CallBackGetAward(int kind, long long amount) override { QZA_GameView::CallBackGetAward(kind, amount); }
    void CallbackClickChat() override;
    void AddPlayerToTable(int seat) override;
    void SubPlayerToTable(int seat) override;
    void PlayerTuoGuan(int seat, char on) override;
    bool IsAgainLoginPartValid(char* part, int length) override;
    void PlayerAgainLoginRes(char* part, int length) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void InitGameElement() override;
    void AddGameElement() override;
    void PlayFaceAni(int prop, int fromSeat, int toSeat) override;
    void ShowPlayerChatText(const char* text, int seat) override;
    void CloseShowLayer() override;

    // Interface operations of the match.
    void CallBackGameAni(int id, int state) override;
    void CallBackSendCard(char card, char color, char) override;
    void CallBackAutoSendCard() override;
    void CallBackGameStart() override;
    void CallBackMoCard(char) override;
    void CallBackContinue() override;
    void CallBackShowPlayerDetails(int seat) override;
    void CallbackGetNewDailyTask(int taskId) override;
    void HandleOneTaskMsg(char* msg, int length) override;

    // Match messages (each checks its length first).
    void HandleDealCard(char* msg, int length);
    void HandleGetCardNotice(char* msg, int length);
    void HandleSendCardNotice(char* msg, int length);
    void HandleGameResultNotice(char* msg, int length);
    void HandleShowTestCards(char* msg, int length);
    void GetTestCard();
    // Offline, with the debug setting on: every robot's hand face up.
    void ShowSingleTestCards();

    // Turns.
    void TurnToCurrentPlayer(bool resuming);

    // End of a match: the points, the others' cards, then the result screen; a task completed
    // in the match shows its reward first.
    void ShowGameResult();
    virtual void ShowResultLayer();
    void ShowTaskResult();
    void ShowTaskReward();
    // The lobby's rate-the-game prompt, offered on the result of a won match; empty: none.
    static std::function<eng::Node*()> s_createRatePrompt;

    // Offline play: the device deals and plays the robots; its notices are queued in the
    // server's layout and released one per frame under the same lock as online messages.
    struct VuduSingleMsg {
        std::vector<char> body; // the message in the server's layout
        std::string name;
    };
    void StartSingleGame();
    void HandleSingleGameEvent(eng::EventCustom* event);
    void SetSingleMsg(const VuduSingleMsg& msg) { m_vcSingleMsg.push_back(msg); }
    void HandleSingleMsg(VuduSingleMsg& msg);
    void CallBackUpdate(unsigned now) override;
    virtual bool CheckSingleGameResult();
    void ShowModeSelectLayer();
    void OnTimer(int id) override;
    std::size_t GetSingleMsgCount() const { return m_vcSingleMsg.size(); }
    // The newbie guide: a scripted match against one robot, then a real online table.
    void StartNewbieGuide() override;
    virtual void DoNewbieGuide();
    void SkipNewbieGuide(eng::Ref* sender);
    void EndNewbieGuide();

protected:
    static DevaDariviz_TableInfo* Vudu() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }
    bool IsOffline() const;
    bool IsGuide() const;
    const char* ResultLayerName() const override { return kResultLayerName; }
    ns_vudu_common::VuduSeatWidget* SeatWidget(int seat) const override;
    int ClientSeatOf(uint32_t serverSeat) const;
    VUDUC_PLAYER_DIRECTION Side(int seat) const;
    void ApplyCardEffect();
    void HandOutGeneralMarket();
    void OpenShapeChooser();
    void QueueSingleSendNotice(signed char card, signed char color);
    void QueueSingleResult();
    void onAddEventListener(const std::string& name);
    // A player message 0xE002 of a table without server (offline match, guide).
    static std::vector<char> LocalPlayerRecord(int userId, int seat, int headType, const std::string& nickname,
                                               const std::string& head, int vip, const std::string& props);
    // The own player's record from the user model.
    static std::vector<char> OwnPlayerRecord(int vip, const std::string& props);
    void LogGuideEvent(const char* event, int value);
    void ShowGuideTexts(int title, int text);
    void GuideRobotPlays(signed char card, int shape);
    void FinishNewbieGuide();
    // The guide's step after the player's card; false for a card the script does not know.
    bool GuideOwnCard(signed char card);
    // The guide's one draw (at its draw step); other taps on the pile do nothing.
    bool GuideOwnDraw();
    void onRemoveEventListener(const std::string& name);
    void ShowOthersCards();
    // The reports of the task panel and the reward fly-in (14 to 17).
    void HandleTaskReport(int id);
    // The in-match task counters on an own play or draw.
    void CountTaskOnPlay(signed char card);
    void CountTaskOnDraw();
    void PayTaskAward(int kind, long long amount, int coinKind, int voucherKind);
    void PlayTaskRewardFlyIn();
    bool OfferRatePrompt(const VuduResultItem* own);
    // The exchange half of the guide.
    void HandleGuideTaskReport(int id);
    void ShowGuideReward(int step);
    void ShowGuideTaskComplete();

    std::map<std::string, eng::EventListenerCustom*> m_mapListeners;
    bool m_bCanRemoveTask = true;
    std::vector<VuduSingleMsg> m_vcSingleMsg;
};

// Offline result entries: the lower score first; on a tie the own seat (1) before lower seats.
bool SortByScore(const VuduResultItem& a, const VuduResultItem& b);

} // namespace ns_vudu_classic
