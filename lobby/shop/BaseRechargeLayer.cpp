/*
 * Drives one purchase at a time through a chain of stages, from the buy click to the credit.
 * Google purchases go through the platform's pay flow; other agents pick a channel, place an order
 * and open a payment page. Both paths meet in PollDelay and Polling, where the order state is
 * asked for until a derived class accepts it, an error comes or the tries run out. Asynchronous
 * callbacks first pass Expect, which drops those that no longer fit the stage. FinishRecharge,
 * AbandonAttempt and onExit lead back to Idle.
 */
#include "lobby/shop/BaseRechargeLayer.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/LobbyThirdPayLayer.h"
#include "lobby/shop/QZGooglePay.h"
#include "lobby/shop/RechargeTimeText.h"
#include "net/TKWebClient.h"

namespace {
// The timers are named so that FinishRecharge and AbandonAttempt can cancel them by key.
const char* const kPollKey = "BaseRechargeLayer::OnPollTick";
const char* const kPollDelayKey = "BaseRechargeLayer::StartRefreshVacInfo";
const char* const kFailureText = " If you have any problem,\n please contact our custom service.";
const char* const kPageRefusedText = "The payment page cannot be opened.";
constexpr int kRequestTimeOutSeconds = 5;
constexpr int kFirstVipProps[] = {301, 501};

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    char text[512];
    va_list args;
    va_start(args, pattern);
    // Longer texts are cut to 511 bytes plus the ending zero.
    std::vsnprintf(text, sizeof(text), pattern, args);
    va_end(args);
    return text;
}

void putI32(std::vector<char>& record, std::size_t offset, int value)
{
    // Copied bytewise, since the offset need not be aligned for an int. The caller keeps offset +
    // 4 within the record.
    std::memcpy(record.data() + offset, &value, sizeof(value));
}

// The text at `offset` up to its zero or the end of the reply.
std::string textOf(TKByteReader& reader, std::size_t offset, std::size_t width)
{
    // An offset past the end must stop here, or the unsigned subtraction below would wrap to a
    // huge length.
    if (!reader.has(offset, 0))
        return std::string();
    return reader.text(offset, std::min(width, reader.size() - offset));
}

bool isHttps(const std::string& address)
{
    static const char kScheme[] = "https://";
    if (address.size() < sizeof(kScheme) - 1)
        return false;
    // Compares the 8 characters of the scheme without regard to case. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    for (std::size_t i = 0; i + 1 < sizeof(kScheme); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i])
            return false;
    return true;
}

// The daily relief count of a VIP level's record (the number after its threshold).
int reliefOf(int level) { return GameConfModel::getInstance()->GetVipConf(level).iReserved; }

// The bridge that may hold this window, without making one.
QZOsApiBase* existingBridge()
{
    if (auto* installed = dynamic_cast<QZOsApiBase*>(OsApiCommon::shareOsApiCommon(nullptr)))
        return installed;
    return QZOsApiBase::peekOsApi();
}

void openServiceLink(const char* eventName)
{
    // The click is logged even when the link is refused below.
    HttpMgr::getInstance()->SendBehaviourLog(eventName, 1, 999, 2, 0, "", "", "", "", "", true);
    const std::string service = GameConfModel::getInstance()->m_strServiceUrl;
    if (!WebViewMgr::IsSafeExternalUrl(service)) {
        eng::log("BaseRechargeLayer: customer-service link refused");
        return;
    }
    QZOsApiBase::current()->OpenUrl(service.c_str());
}
} // namespace

BaseRechargeLayer::BaseRechargeLayer() : BasePopView(true)
{
    m_bAnimated = false;
    SetShowErrorToast(false);
}

BaseRechargeLayer::~BaseRechargeLayer()
{
    // Reads the shared pointer directly, so that destroying a window never creates the manager. A
    // delegate left behind would point to freed memory.
    if (WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pDelegate == this)
        WebViewMgr::m_sharedWebViewMgr->m_pDelegate = nullptr;
}

void BaseRechargeLayer::FormatLog(const std::string& text)
{
    eng::log("[%s][%s] %s", "framework", "BaseRechargeLayer", text.c_str());
}

bool BaseRechargeLayer::Expect(Stage stage, const char* what)
{
    // A mismatch changes nothing, so a late or repeated callback cannot disturb a newer stage.
    // Callers return at once on false.
    if (m_eStage == stage)
        return true;
    FormatLog(format("%s: no attempt waits for it, dropped", what));
    return false;
}

void BaseRechargeLayer::StartRecharge()
{
    // A second click during an attempt is dropped, so the item and the stage of the running one
    // stay untouched.
    if (m_eStage != Stage::Idle) {
        FormatLog(format("StartRecharge ItemID[%d]: an attempt is under way, dropped", m_stRechargeItem.item_id));
        return;
    }
    HttpMgr::getInstance()->SendBehaviourLog("store_buy", 5, 999, m_stRechargeItem.item_id, 0, "", "", "", "", "",
                                             true);
    m_bRecharging = true;
    if (BaseLogic::getInstance()->GetAgentType() == kGoogleAgent)
        StartGooglePay();
    else
        OpenPayPicker();
}

void BaseRechargeLayer::StartGooglePay()
{
    BaseFunc::getInstance()->BlockUI(kGoogleBlockSeconds);
    FormatLog(format("onItemClick ItemID[%d]", m_stRechargeItem.item_id));
    // Set before the launch, so a result that comes back during the call already passes Expect.
    m_eStage = Stage::GooglePurchase;
    const std::string price = std::to_string(m_stRechargeItem.now_price);
    if (!QZGooglePay::shareGooglePay()->StartRecharge(m_stRechargeItem.item_id, m_stRechargeItem.charge_id,
                                                      price.c_str(), this))
        AbandonAttempt("the Google Play purchase was not launched");
}

void BaseRechargeLayer::GooglePurchaseGivenUp()
{
    if (Expect(Stage::GooglePurchase, "Google purchase given up"))
        AbandonAttempt("the purchase check gave the Google purchase up");
}

void BaseRechargeLayer::OpenPayPicker()
{
    m_eStage = Stage::ChoosingChannel;
    auto* picker = new LobbyThirdPayLayer();
    picker->m_iPayAmount = m_stRechargeItem.now_price;
    picker->m_payTypeCallback = [this](int channelId) {
        // The choice moves the stage on to Ordering, so when the picker then reports its closing,
        // OnPayPickerClosed drops it and the order goes on.
        if (!Expect(Stage::ChoosingChannel, "pay channel"))
            return;
        m_iThirdPayType = channelId;
        StartThirdPay();
    };
    picker->m_closeCallback = [this] { OnPayPickerClosed(); };
    addChild(picker);
    // As a child of this window the picker is now owned by it, so the callbacks that capture this
    // do not need a reference of their own.
    picker->release();
}

void BaseRechargeLayer::OnPayPickerClosed()
{
    if (Expect(Stage::ChoosingChannel, "pay picker close"))
        AbandonAttempt("the pay picker was closed");
}

void BaseRechargeLayer::StartThirdPay()
{
    // The zeroed record leaves room for the message head, followed by the item id, the channel and
    // 999 at head offsets 0, 4 and 8. The time starts at byte 160 of the whole record, at most 19
    // bytes of it, so the zero after it remains.
    std::vector<char> record(kOrderSize, 0);
    putI32(record, kHeadSize, m_stRechargeItem.item_id);
    putI32(record, kHeadSize + 4, m_iThirdPayType);
    putI32(record, kHeadSize + 8, 999);
    const std::string time = RechargeTimeTextNow();
    std::memcpy(record.data() + 160, time.c_str(), std::min<std::size_t>(time.size(), 19));
    FormatLog(format("BaseRechargeLayer::StartPay  time = [%s]", time.c_str()));
    m_bRecharging = true;
    // Stage and block are in place before the request goes out; a failed send undoes both through
    // AbandonAttempt.
    m_eStage = Stage::Ordering;
    BaseFunc::getInstance()->BlockUI(kOrderBlockSeconds);
    if (HttpMgr::getInstance()->SendAsyncRequest(kOrderMsg, record.data(), kOrderSize, this, true, 0) != 0)
        AbandonAttempt("the order was not sent");
}

void BaseRechargeLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // A null reply or a negative length becomes size 0, so the casts to size_t in the handlers
    // cannot turn it into a huge number.
    const int size = reply && length > 0 ? length : 0;
    if (msgType == kOrderMsg)
        OnOrderReply(reply, size, code);
    else if (msgType == kOrderStateMsg)
        OnOrderStateReply(reply, size, code);
}

void BaseRechargeLayer::OnOrderReply(const char* reply, int length, int code)
{
    FormatLog(format("LobbyShopLayer CallBackAsyncHttpRes iErrorCode[%d] ", code));
    if (!Expect(Stage::Ordering, "order reply"))
        return;
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    // A transport error or a reply too short for its result code ends the attempt without a box.
    if (code != 0 || !reader.has(0, 4)) {
        if (code == 0)
            FormatLog(format("order reply of %d bytes without its result", length));
        FinishRecharge(3);
        return;
    }
    if (reader.i32(0) != 0) {
        // Refusals carry the server's text right behind the result code. It is copied out first,
        // then the attempt ends and unblocks the screen, and the box comes last.
        const std::string text = textOf(reader, 4, 64);
        FinishRecharge(1);
        ShowTipBox(text);
        return;
    }
    // The full length is checked only for a success, since a refusal may be shorter than the fixed
    // reply.
    if (!reader.has(0, kOrderReplyFixed)) {
        FormatLog(format("order reply of %d bytes, shorter than its %d", length, kOrderReplyFixed));
        FinishRecharge(3);
        return;
    }
    // The order id takes up to 63 characters from byte 4, the page address up to 255 from byte 68.
    OpenPaymentPage(reader.text(4, 63), reader.text(68, 255));
}

void BaseRechargeLayer::OpenPaymentPage(const std::string& orderId, const std::string& address)
{
    std::snprintf(m_szThirdOrderID, sizeof(m_szThirdOrderID), "%s", orderId.c_str());
    // Logs the host alone, which keeps the rest of the payment address out of the log.
    FormatLog(format("thrid url = [%s]", WebViewMgr::HostOfUrl(address).c_str()));
    WebViewMgr* pages = WebViewMgr::getInstance();
    if (isHttps(address) && !WebViewMgr::HostOfUrl(address).empty()) {
        m_eStage = Stage::PaymentPage;
        pages->showWebView(address.c_str(), 4);
        // The page counts as open only if the manager now has a layer. Otherwise no close callback
        // would ever come, so the code falls through to the refusal, as for an address that is not
        // https or has no host.
        if (pages->m_pLayer) {
            pages->m_pDelegate = this;
            return;
        }
    }
    FormatLog("the payment page is not an https page, refused");
    FinishRecharge(1);
    ShowTipBox(kPageRefusedText);
}

void BaseRechargeLayer::CallbackCloseWebView()
{
    if (!Expect(Stage::PaymentPage, "payment page close"))
        return;
    BaseFunc* func = BaseFunc::getInstance();
    // Ends the running block first, so that the new one lasts its full time.
    func->unBlockUI();
    func->BlockUI(kOrderBlockSeconds);
    // Closing the page says nothing about whether the player paid, so the order state decides
    // after a short delay.
    m_eStage = Stage::PollDelay;
    scheduleOnce([this](float dt) { StartRefreshVacInfo(dt); }, kPollDelay, kPollDelayKey);
}

void BaseRechargeLayer::CallbackVacRt(int iResult, const char* pSDKOrder, const char* pFailReason, int iReturnCode)
{
    FormatLog(format("LobbyCommonVac:CallbackVacRt[%d],pSDKOrder[%s],pFailReason[%s],iReturnCode[%d]", iResult,
                     pSDKOrder ? pSDKOrder : "null", pFailReason ? pFailReason : "null", iReturnCode));
    if (!Expect(Stage::GooglePurchase, "platform result"))
        return;
    if (iResult == 1) {
        // A platform success is not yet a credit: the server's order state still has to confirm
        // it, on the same path as a closed payment page.
        m_eStage = Stage::PollDelay;
        scheduleOnce([this](float dt) { StartRefreshVacInfo(dt); }, kPollDelay, kPollDelayKey);
        return;
    }
    QZGooglePay::shareGooglePay()->EndAttempt();
    HttpMgr::getInstance()->SendBehaviourLog("buy_fail", 5, 999, m_stRechargeItem.item_id, 51, "", "", "", "", "",
                                             true);
    // Ends the attempt before a box appears but keeps the item, so another click on buy can try it
    // again.
    AbandonAttempt("the platform purchase failed");
    // Return code 1 shows the platform's own reason; other codes show the general text with the
    // customer-service button.
    if (iReturnCode == 1)
        ShowTipBox(pFailReason ? pFailReason : "");
    else
        ShowPaymentFailureBox(kFailureText, "service_click");
    SendFailReport(pSDKOrder, pFailReason);
}

void BaseRechargeLayer::StartRefreshVacInfo(float)
{
    if (!Expect(Stage::PollDelay, "order polling"))
        return;
    FormatLog("LobbyShopLayer StartRefreshVacInfo");
    // Each polling run gets the full number of tries, whatever an earlier attempt used up.
    m_iRefreshReqCount = 0;
    m_eStage = Stage::Polling;
    schedule([this](float dt) { OnPollTick(dt); }, kPollSeconds, kPollKey);
}

void BaseRechargeLayer::OnPollTick(float)
{
    ++m_iRefreshReqCount;
    FormatLog(format("LobbyShopLayer m_iRefreshReqCount[%d] ", m_iRefreshReqCount));
    // The last tick gives up instead of asking: with a limit of 10, ticks 1 to 9 send a query and
    // tick 10 finishes with code 2.
    if (m_iRefreshReqCount < m_iMaxJudgeNum) {
        RefreshUserKeyInfo(nullptr);
        return;
    }
    FormatLog(format("LobbyShopLayer m_iRefreshReqCount[%d] >= m_iMaxJudgeNum[%d] ", m_iRefreshReqCount,
                     m_iMaxJudgeNum));
    FinishRecharge(2);
}

void BaseRechargeLayer::RefreshUserKeyInfo(eng::Ref*)
{
    FormatLog("LobbyShopLayer RefreshUserKeyInfo ");
    // The query is a bare head, which QueueWebMessage fills in and signs.
    std::vector<char> record(kHeadSize, 0);
    QueueWebMessage(kOrderStateMsg, record);
}

void BaseRechargeLayer::QueueWebMessage(int msgType, std::vector<char>& record)
{
    HttpMgr* http = HttpMgr::getInstance();
    // The head must be written before signing, as the signature is made over the record as it
    // stands. The record needs at least kHeadSize bytes.
    http->FillPreWebMsgHead(msgType, record.data(), 0);
    if (!http->Signature(record.data(), static_cast<int>(record.size()))) {
        // An unsigned poll query is merely skipped, and the next tick tries again.
        FormatLog(format("web message %d cannot be signed, not sent", msgType));
        return;
    }
    TKWebClient::shareWebClient()->AsyncGetWebsiteContent(HttpMgr::s_szHttpUrl, this, msgType, record.data(),
                                                         static_cast<int>(record.size()));
}

void BaseRechargeLayer::SendFailReport(const char* order, const char* reason)
{
    std::vector<char> record(kFailReportSize, 0);
    // The order takes 64 bytes after the head and the reason the next 128, each cut to fit and
    // ended with a zero. A missing order is sent as the word null.
    std::snprintf(record.data() + kHeadSize, 64, "%s", order ? order : "null");
    std::snprintf(record.data() + kHeadSize + 64, 128, "%s", reason ? reason : "");
    QueueWebMessage(kFailReportMsg, record);
}

bool BaseRechargeLayer::ReadOrderState(const char* reply, int length, RefreshInfullRes& res)
{
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    // Also guarantees that the subtraction for the entry room below cannot wrap.
    if (!reader.has(0, kOrderStateFixed))
        return false;
    res = RefreshInfullRes();
    res.iVipExp = reader.i32(4);
    res.iLoginFlag = reader.i32(8);
    const int sent = reader.i32(12);
    const std::size_t room = (reader.size() - kOrderStateFixed) / kEntrySize;
    // The count in the reply is not relied on: 5 announced entries with bytes for 2 give 2, and a
    // negative count gives none.
    const std::size_t count = sent > 0 ? std::min(static_cast<std::size_t>(sent), room) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kOrderStateFixed + i * kEntrySize;
        RefreshInfullEntry entry;
        entry.iPropType = reader.i32(at);
        const std::string num = reader.text(at + 4, sizeof(entry.num) - 1);
        std::memcpy(entry.num, num.data(), num.size());
        res.entries.push_back(entry);
    }
    // Holds the number of entries read, not the number announced.
    res.iQueryOrderSize = static_cast<int32_t>(count);
    const std::size_t flagAt = kOrderStateFixed + count * kEntrySize;
    // The double-recharge flag follows the last entry and is optional; a reply that ends before it
    // keeps the default.
    if (reader.has(flagAt, 4))
        res.iDoubleRechargeFlag = reader.u32(flagAt);
    return true;
}

void BaseRechargeLayer::OnOrderStateReply(const char* reply, int length, int code)
{
    // Queries can overlap with the end of an attempt; a reply that arrives after it is dropped
    // here and credits nothing.
    if (!Expect(Stage::Polling, "order state"))
        return;
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    // Errors end the polling at once, unlike a valid state without new coins, which lets the next
    // tick ask again.
    if (code != 0 || !reader.has(0, 4)) {
        if (code == 0)
            FormatLog(format("order state of %d bytes without its result", length));
        FinishRecharge(3);
        return;
    }
    if (reader.i32(0) != 0) {
        const std::string text = textOf(reader, 4, reader.size());
        FinishRecharge(1);
        ShowTipBox(text);
        return;
    }
    RefreshInfullRes res;
    if (!ReadOrderState(reply, length, res)) {
        FormatLog(format("order state of %d bytes, shorter than its %d", length, kOrderStateFixed));
        FinishRecharge(3);
        return;
    }
    ApplyOrderState(res);
}

void BaseRechargeLayer::ApplyOrderState(RefreshInfullRes& res)
{
    FormatLog(format("LobbyShopLayer CallBackAsyncHttpRes VIP[%d]   pRes->iQueryOrderSize[%d] ", res.iVipExp,
                     res.iQueryOrderSize));
    UserInfoModel* user = UserInfoModel::getInstance();
    // Compared before the stored value is overwritten. Once the new total is stored, later replies
    // no longer see 0, so the event is not repeated.
    if (user->m_iVipExp == 0 && res.iVipExp >= 1)
        TrackPurchase("first_recharge");
    const int oldTotal = user->m_iVipExp;
    user->m_iVipExp = res.iVipExp;
    UpdateVipLevel(res.iVipExp);
    LobbyServices& services = LobbyServices::Get();
    // The chat slots may be empty, so both are tested before use, and the refresh goes out only
    // over a connected main socket.
    if (services.sendChatRefreshUserInfo && services.isChatMainSocketConnect && services.isChatMainSocketConnect())
        services.sendChatRefreshUserInfo(2);
    // The derived window may close itself on the credit.
    retain();
    const bool accepted = CallbackRechargeSuccess(&res, oldTotal != res.iVipExp);
    if (accepted) {
        // Must come before FinishRecharge, which clears the item whose price and charge id are
        // reported.
        TrackPurchase("game_recharge");
        // If the credit made the window leave, onExit has already set Idle and ended the attempt,
        // so it is not finished twice.
        if (m_eStage == Stage::Polling)
            FinishRecharge(0);
    }
    release();
}

void BaseRechargeLayer::UpdateVipLevel(int vipExp)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const int oldLevel = user->m_iVipLevel;
    const int newLevel = GameConfModel::getInstance()->GetVip(vipExp);
    user->m_iLastVipLevel = oldLevel;
    user->m_iVipLevel = newLevel;
    // The two starter props are granted only on the step from level 0 to a higher one.
    if (oldLevel == 0 && newLevel >= 1)
        for (int prop : kFirstVipProps)
            user->AddProp(prop, 1);
    if (newLevel != oldLevel) {
        // Moves both counters by the difference, so reliefs already used stay used. If the old
        // level allows 3 and the new one 5, a player with 1 left then has 3 left.
        const int delta = reliefOf(newLevel) - reliefOf(oldLevel);
        user->m_iReliefLeft += delta;
        user->m_iReliefAllowed += delta;
    }
}

void BaseRechargeLayer::TrackPurchase(const char* eventName)
{
    const std::string userId = std::to_string(UserInfoModel::getInstance()->m_iUserID);
    // The configured price is in hundredths: 499 is reported as 4.99.
    const std::string price = format("%.2f", m_stRechargeItem.price_usd / 100.0);
    QZOsApiBase::current()->AFTrackEvent(eventName, userId.c_str(), m_stRechargeItem.charge_id, price.c_str(), "");
}

namespace {
template <std::size_t N, std::size_t M>
void copyText(char (&to)[N], const char (&from)[M])
{
    // A target smaller than its source fails to compile instead of cutting the text at run time.
    static_assert(N >= M, "the target holds the source");
    std::memcpy(to, from, M);
    to[N - 1] = '\0';
}
} // namespace

LobbyShopItemInfo BaseRechargeLayer::ItemInfoOf(const ShopItemConf& conf)
{
    LobbyShopItemInfo item;
    item.item_id = conf.iItemID;
    copyText(item.charge_id, conf.szChargeID);
    item.price = conf.iPrice;
    item.now_price = conf.iNowPrice;
    copyText(item.get_coin, conf.szGetCoin);
    copyText(item.first_charge_get_coin, conf.szFirstChargeGetCoin);
    item.tips_icon = conf.iTipsIcon;
    item.price_usd = conf.iPriceUSD;
    item.vip_exp = conf.iVipExp;
    return item;
}

LobbyShopItemInfo BaseRechargeLayer::ShopItemOf(int itemId)
{
    return ItemInfoOf(GameConfModel::getInstance()->GetShopItem(itemId));
}

// The gift windows call it with true after a credited purchase and with false from the close
// button.
void BaseRechargeLayer::SetCloseCallback(std::function<void(bool)> callback) { m_closeCallback = std::move(callback); }

// Ends an attempt that reached an order or the polling. Codes 0, 1 and 3 are handled alike: they
// unblock the screen and clear the item. Code 2, polling without a result, shows the failure box
// instead and returns early.
void BaseRechargeLayer::FinishRecharge(int code)
{
    m_bRecharging = false;
    m_eStage = Stage::Idle;
    // Both timers are cancelled, since the attempt may end during the delay as well as during the
    // polling.
    unschedule(kPollKey);
    unschedule(kPollDelayKey);
    if (code == 2) {
        // The block runs out by itself; the item stays for the player's enquiry.
        ShowPaymentFailureBox(format("%sCode[%d]", kFailureText, code), " service_click");
        return;
    }
    BaseFunc::getInstance()->unBlockUI();
    m_iRewardAniIndex = 1;
    m_stRechargeItem = LobbyShopItemInfo();
}

// Unlike FinishRecharge it leaves the item and the reward index alone, so the window can start the
// same purchase again.
void BaseRechargeLayer::AbandonAttempt(const char* why)
{
    FormatLog(format("the attempt ends: %s", why));
    m_bRecharging = false;
    m_eStage = Stage::Idle;
    unschedule(kPollKey);
    unschedule(kPollDelayKey);
    BaseFunc::getInstance()->unBlockUI();
}

void BaseRechargeLayer::ShowTipBox(const std::string& text)
{
    // The one-button layout shows only the right button, labelled Confirm, so the cancel and wide
    // texts stay hidden. The empty confirm function leaves the box with nothing to do but close.
    QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_ONE_BUTTON, text, this, [](eng::Ref*) {},
                                             QZMessageBox::Callback(), "TIP", "Cancel", "Confirm",
                                             QZMessageBox::kZOrder, QZMessageBox::Callback(), "Custom Service");
}

void BaseRechargeLayer::ShowPaymentFailureBox(const std::string& text, const char* serviceEvent)
{
    // Copied into a string because the click comes later, when the caller's pointer may no longer
    // be valid.
    const std::string eventName = serviceEvent;
    QZMessageBox::getInstance()->showMessage(
        MESSAGE_TYPE_WIDE, text, this, [eventName](eng::Ref*) { openServiceLink(eventName.c_str()); },
        QZMessageBox::Callback(), "PAYMENT FAILURE", "Custom Service", "Confirm", QZMessageBox::kZOrder,
        QZMessageBox::Callback(), "Custom Service");
}

void BaseRechargeLayer::onExit()
{
    // Read before the base class runs its own exit, so the answer reflects the state in which the
    // window left.
    const bool underWay = m_eStage != Stage::Idle || m_bRecharging;
    BasePopView::onExit();
    if (underWay) {
        FormatLog("the window left during an attempt");
        m_bRecharging = false;
        m_eStage = Stage::Idle;
        // Takes the shared pointer instead of getInstance, so that leaving during shutdown does
        // not create the object anew.
        if (BaseFunc::m_sharedBaseFunc)
            BaseFunc::m_sharedBaseFunc->unBlockUI();
    }
    // The page must not report its closing to a window that has left. The comparison with this
    // protects a delegate that another window has set since.
    if (WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pDelegate == this)
        WebViewMgr::m_sharedWebViewMgr->m_pDelegate = nullptr;
    QZOsApiBase* os = existingBridge();
    // The bridge's two references to this window are dropped under the same condition, each only
    // if it still points here.
    if (os && os->GetVacView() == this)
        os->SetVacView(nullptr);
    if (HttpMgr::hasInstance()) {
        // Cancelled so that no reply is delivered to a window that is gone; the time-out then goes
        // to 5 seconds.
        HttpMgr::getInstance()->CancelAllAsyncRequest(this);
        HttpMgr::getInstance()->SetRequestTimeOut(kRequestTimeOutSeconds);
    }
    if (os && os->GetWebViewDeleget() == this)
        os->SetWebViewDeleget(nullptr);
}
