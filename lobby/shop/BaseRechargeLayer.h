#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/OsApiDelegates.h"
#include "scene/BasePopView.h"

struct ShopItemConf;

// A shop item of "lobby_shop_%d.conf" as a selling window buys it.
struct LobbyShopItemInfo {
    int32_t item_id = 0;
    char charge_id[52] = {};
    int32_t price = 0;
    int32_t now_price = 0;
    char get_coin[50] = {};
    char first_charge_get_coin[50] = {};
    int32_t tips_icon = 0;
    int32_t price_usd = 0;
    int32_t vip_exp = 0;
};

// One credited entry of the order state: kind (1 = coins) and the amount as decimal text.
struct RefreshInfullEntry {
    int32_t iPropType = 0;
    char num[20] = {};
};

// The order state (reply to web message 18), read within the reply.
struct RefreshInfullRes {
    int32_t iVipExp = 0;
    int32_t iLoginFlag = 0;
    // The entries that the reply holds (the sent count cut to them).
    int32_t iQueryOrderSize = 0;
    std::vector<RefreshInfullEntry> entries;
    uint32_t iDoubleRechargeFlag = 0;
};

// Base of every window that sells for real money: holds the one purchase attempt of the window
// and drives it from the tap on a price (Google Play or a payment page) through the order polls
// to the credit. Events of the platform, the page and the back end count only while the attempt
// waits for them.
class BaseRechargeLayer : public BasePopView, public IVacView, public IWebView {
public:
    // A shop item of the configuration as the windows sell it; zeros for an id not configured.
    static LobbyShopItemInfo ItemInfoOf(const ShopItemConf& conf);
    static LobbyShopItemInfo ShopItemOf(int itemId);

    static constexpr int kGoogleAgent = 10000019;
    static constexpr int kOrderMsg = 15;
    static constexpr int kFailReportMsg = 17;
    static constexpr int kOrderStateMsg = 18;
    static constexpr int kHeadSize = 148;
    static constexpr int kOrderSize = 244;
    static constexpr int kFailReportSize = 340;
    // Result code, order id, page address and the data block's length.
    static constexpr int kOrderReplyFixed = 328;
    // Result code, VIP experience, bought-item bits and the entry count.
    static constexpr int kOrderStateFixed = 16;
    static constexpr int kEntrySize = 24;
    static constexpr float kPollSeconds = 5.0f;
    static constexpr float kPollDelay = 0.2f;
    static constexpr float kGoogleBlockSeconds = 120.0f;
    static constexpr float kOrderBlockSeconds = 100.0f;

    enum class Stage { Idle, GooglePurchase, ChoosingChannel, Ordering, PaymentPage, PollDelay, Polling };

    BaseRechargeLayer();
    ~BaseRechargeLayer() override;

    void CallbackVacRt(int iResult, const char* pSDKOrder, const char* pFailReason, int iReturnCode) override;
    virtual void StartRefreshVacInfo(float);
    virtual bool CallbackRechargeSuccess(RefreshInfullRes* res, bool totalChanged) = 0;
    void CallbackCloseWebView() override;
    virtual void SetCloseCallback(std::function<void(bool)> callback);
    virtual void RefreshUserKeyInfo(eng::Ref* sender);
    virtual void FinishRecharge(int code);

    void StartRecharge();
    void StartThirdPay();
    // The purchase check gave the Google purchase up: the attempt ends without a box or a result.
    void GooglePurchaseGivenUp();

    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    void onExit() override;

    Stage GetStage() const { return m_eStage; }
    // The order state of a reply 18 of result 0; false for a reply shorter than its fixed part.
    static bool ReadOrderState(const char* reply, int length, RefreshInfullRes& res);

    int32_t m_iMaxJudgeNum = 20;
    int32_t m_iRewardAniIndex = 1;
    LobbyShopItemInfo m_stRechargeItem;
    std::function<void(bool)> m_closeCallback;
    bool m_bRecharging = false;
    int32_t m_iRefreshReqCount = 0;
    char m_szThirdOrderID[64] = {};
    int32_t m_iThirdPayType = 2;

private:
    void StartGooglePay();
    void OpenPayPicker();
    void OnPayPickerClosed();
    void OnPollTick(float);
    void OnOrderReply(const char* reply, int length, int code);
    void OpenPaymentPage(const std::string& orderId, const std::string& address);
    void OnOrderStateReply(const char* reply, int length, int code);
    void ApplyOrderState(RefreshInfullRes& res);
    void UpdateVipLevel(int vipExp);
    void SendFailReport(const char* order, const char* reason);
    void QueueWebMessage(int msgType, std::vector<char>& record);
    // Ends an attempt that stopped before its order was credited or refused: nothing is reset.
    void AbandonAttempt(const char* why);
    // True when `what` counts now; else it is logged as dropped.
    bool Expect(Stage stage, const char* what);
    void ShowTipBox(const std::string& text);
    void ShowPaymentFailureBox(const std::string& text, const char* serviceEvent);
    void TrackPurchase(const char* eventName);

    Stage m_eStage = Stage::Idle;
};
