#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/TKGameLayer.h"

class HttpReplyReader;
struct InvitationActTaskClient;
struct VexaDailyTaskInfo;

// The web API client: fills and signs the head of every request record and sends it to the
// web API, blocking or through the web client's queue. A layer so that queued replies without
// a layer of their own come back to it.
class HttpMgr : public TKGameLayer {
public:
    static constexpr int kUrlSize = 256;
    // Timer that ends the coin-gift history's hold.
    static constexpr int kHistoryTimer = 1;
    static constexpr float kHistoryHoldSeconds = 600;
    static constexpr int kAsyncTimeOutSeconds = 5;
    static constexpr int kMessageBoxZOrder = 10086;
    static constexpr int kResultSessionLost = 107;
    // Transport code of a queued request that could not be signed (never sent).
    static constexpr int kCodeNotSigned = -2;
    // Timer that sends the room and server lists again after a failure.
    static constexpr int kGameListRetryTimer = 2;
    static constexpr int kGameListMaxRetries = 3;
    // Seconds that a stored coin or VIP rank list stays fresh.
    static constexpr int kRankHoldSeconds = 1800;
    static constexpr int kRecentPartnersMax = 20;

    static HttpMgr* getInstance();
    static void destroyInstance();
    static bool hasInstance() { return m_sharedHttpMgr != nullptr; }

    // Reads the game id and the three addresses and registers the addresses with the web client.
    static void initBaseInfo();
    // Reads one more address of the environment's section into dst (dstSize bytes) and
    // registers it like the others.
    static void GetUrl(char* dst, int dstSize, const char* key, const char* confFile);
    // The "release" or "test" section by the environment.
    static const char* SectionName();
    // The survey redeem code of the environment (keys file, with the built-in defaults).
    static std::string GetSurveyCode(int env);

    void SetRequestTimeOut(int seconds);
    void FillPreWebMsgHead(int msgType, char* record, int userId);
    // Writes the signature; false (logged, nothing written) for a record outside 148 ..
    // 4,110 bytes or without a signing constant.
    bool Signature(char* record, int len);

    // -1 no network, -2 transport failure (also a reply longer than replyCapacity or a record
    // that cannot be signed), else the reply's result code.
    int SendSyncRequest(int msgType, char* record, int len, char* reply, int replyCapacity, bool showError = true,
                        int userId = 0);
    // -1 when refused for want of network (only with showError) or when the record cannot be
    // signed, else 0. Without network and showError false the layer gets transport code 3 on a
    // later tick; a record that cannot be signed is never sent and its layer gets kCodeNotSigned.
    int SendAsyncRequest(int msgType, char* record, int len, TKGameLayer* layer, bool showError = true,
                         int userId = 0);
    void CancelAllAsyncRequest(TKGameLayer* layer);

    // Requests of the catalogue (the record is built here; the reply comes back to HttpMgr).
    // Message 18: queued to the web API whatever the network state.
    void RefreshClientUserInfo();
    // Message 101: the daily tasks on the server side.
    int SendRefreshServerDailyTask();
    int SendGetReliefReq(TKGameLayer* layer = nullptr);
    int GetSurveyReward();
    int GetThirdBindInfo();
    int GetRollNotice();
    int SendGetMail(long long mailId, int flag);
    int GetMailReward(const char* mailId);
    // Nothing (0) while feature flag 1 is off or the coin or VIP list of the type is fresh.
    int GetRankInfo(int type);
    int SendGetGameListReq();
    int SendFirebaseToken(const char* token);
    int SearchUserInfoById(int userId, int findType);
    int SendGetBuyProductInfo(TKGameLayer* layer = nullptr);
    int SendCollectWeekCard(int card, TKGameLayer* layer = nullptr);
    int GetUserBingoInfo();
    int GetThirdInfullType();
    int GetGoldGiftInfo();
    int SendMoneyRq(int userId, long long money);
    // Posts "EVENT_SEND_HISTORY_FINISH" at once while the last history is held.
    int GetHistoryInfo();
    int GetInvitationActInfo(TKGameLayer* layer = nullptr);
    int GetPropInfo(int kind);
    // The caller's 184-byte record, sent as it stands.
    int SendBuyProp(char* record, TKGameLayer* layer = nullptr);
    int SendUseProp(int action, int propId, TKGameLayer* layer = nullptr);
    int SendGetTimeSaleGift(int giftId);
    int GetSigninTurntableInfo(TKGameLayer* layer = nullptr);
    int GetRechargeTurnTableInfo();
    int SendBindSpreaderID(const char* code, TKGameLayer* layer = nullptr);
    int SendGetDailyTask();
    int SendGetDailyTaskReward(int taskId, TKGameLayer* layer = nullptr);
    int SendGetUserGameInfo(int userId, int gameId);
    int SendGetDobleRechargeInfo(TKGameLayer* layer = nullptr);

    // Replies that fill the models (each reads the result first; counts past the end are cut).
    void HandleVIPRankInfo(const char* res, int len);
    void HandleGetInvitationActInfo(const char* res, int len);
    void HandleGetPropInfo(const char* res, int len);
    void HandleUseProp(const char* res, int len);
    void HandleGetTimeSaleGift(const char* res, int len);
    void HandleBuyProductInfo(const char* res, int len);
    void HandleCollectWeekCard(const char*, int) {}
    void HandleGetSigninZpConfigs(const char* res, int len);
    void HandleGetRechargeZpConfigs(const char* res, int len);
    void HandleBindSpreaderID(const char* res, int len);
    void HandleGetDailyTask(const char* res, int len);
    // One daily task in its 300-byte wire form at `at` (the reply must hold it whole).
    static constexpr int kDailyTaskSize = 300;
    static VexaDailyTaskInfo ReadDailyTask(HttpReplyReader& reply, std::size_t at);
    // One invite task in its 320-byte wire form at `at` (web messages 72 and 81; the reply must
    // hold it whole); a number text that is not a number reads 0 with a log line.
    static constexpr int kInviteTaskSize = 320;
    static InvitationActTaskClient ReadInviteTask(HttpReplyReader& reply, std::size_t at);
    // The invite rows' order: reward ready, then running, then the rest; equal ones by order key.
    static void SortInviteTasks(std::vector<InvitationActTaskClient>& tasks);
    // A decimal number text as a signed 64-bit number (its leading digits); a text without any
    // reads 0 and is logged under `what`.
    static long long ReadNumberText(const std::string& text, const char* what);
    void HandleGetDailyTaskReward(const char*, int) {}
    void HandleGetUserGameInfo(const char* res, int len);
    void HandleGetDobleRechargeInfo(const char* res, int len);

    // Behaviour log (web message 18) and device report (web message 136) to the tracking address.
    void SendBehaviourLog(const char* eventName, int eventType, int gameId, int value1, int value2,
                          const char* text1, const char* text2, const char* text3, const char* text4,
                          const char* text5, bool queued = true);
    void ReportDeviceInfo();

    void CallBackAsyncHttpRes(char* res, int len, char* url, int msgType, int code) override;
    void OnTimer(int id) override;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "HttpMgr"; }
    void FormatLog(const std::string& text);
    using TKGameLayer::FormatLog;

    // Fills the registration points of the scene, the framework helpers and the web
    // transport that the web API client and the models answer.
    static void RegisterSceneServices();

    // Custom events of the replies (main thread).
    static void PostEvent(const char* name, void* payload = nullptr);
    // "Event_Show_Redpoint" or "Event_Hide_Redpoint" with the red-dot id.
    static void PostRedPoint(int redPointId, bool show);

    bool m_bHistoryRequested = false;
    // The signing constant of the last record signed, kept with its room.
    std::string m_secret;
    // Repeats of message 53 after consecutive failures.
    int m_iGameListRetries = 0;

    static HttpMgr* m_sharedHttpMgr;
    static char s_szHttpUrl[kUrlSize];
    static char s_szHttpDadianUrl[kUrlSize];
    static char s_szHttpResUrl[kUrlSize];

private:
    struct PendingFailure {
        eng::RefPtr<TKGameLayer> layer;
        int msgType = 0;
        int code = 0;
    };

    HttpMgr() = default;
    // The layer hears the failure code on the next tick.
    void AnswerLater(TKGameLayer* layer, int msgType, int code);
    void DeliverFailures();
    // The message box of this client's failures (button action may be empty).
    static void ShowFailureBox(const std::string& text, bool backToLogin);
    static void RegisterUrl(const char* url);
    // A zero-filled record of `size` bytes with the i32 body fields, queued with no layer.
    int SendSimple(int msgType, int size, std::initializer_list<int32_t> body, TKGameLayer* layer = nullptr);
    // Replies without a layer of their own, by message id.
    void DispatchReply(const char* res, int len, int msgType, int code);
    void HandleReliefReply(const char* res, int len, int code);
    void HandleCoinRefresh(const char* res, int len);
    void HandleCoinRewards(const char* res, int len, bool survey);
    void HandleRollNotice(const char* res, int len);
    void HandleRankReply(const char* res, int len);
    void HandleGameListReply(const char* res, int len, int code);
    void HandleUserLookup(const char* res, int len);
    void HandleBingoReply(const char* res, int len);
    void HandleRecentPartners(const char* res, int len);
    void HandleGiftHistory(const char* res, int len);
    void HandleSendMoney(const char* res, int len);
    // The held history is fetched again on the next ask.
    void ForgetGiftHistory();
    void ScheduleGameListRetry();

    // Queued requests never sent (not signed), answered on the next tick.
    std::vector<PendingFailure> m_vcPendingFailures;
};
