// The lobby screen's exchange page, its guides and the return strings of web pages.

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "engine/ui/WebView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyGuideGW.h"
#include "lobby/shell/LobbyGuideGWExchange.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
constexpr int kExchangePage = 3;
constexpr std::size_t kAddressSize = 512;
constexpr std::size_t kStateLength = 63;
constexpr std::size_t kLogTextLength = 11;
constexpr const char* kVipGiftRecharge = "9015";

using Items = std::vector<std::pair<std::string, std::string>>;

int deviceSeconds() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

// Query-component encoding: everything but the unreserved characters becomes %XX.
std::string encoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool isHttps(const std::string& url)
{
    if (url.size() < 8 || WebViewMgr::HostOfUrl(url).empty())
        return false;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

// A whole decimal number (optional sign, digits only) within [low, high]; false otherwise.
bool decimal(const std::string& text, long long low, long long high, long long& out)
{
    if (text.empty())
        return false;
    const std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (digits == text.size())
        return false;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool decimal32(const std::string& text, int32_t& out)
{
    long long value = 0;
    if (!decimal(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), value))
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool decimal64(const std::string& text, int64_t& out)
{
    long long value = 0;
    if (!decimal(text, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), value))
        return false;
    out = value;
    return true;
}

// The items of the text after the first "?", split at "&" and then at "=".
Items splitItems(const std::string& params)
{
    Items items;
    std::size_t start = 0;
    while (start <= params.size()) {
        std::size_t end = params.find('&', start);
        if (end == std::string::npos)
            end = params.size();
        const std::string item = params.substr(start, end - start);
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            items.emplace_back(item, std::string());
        else
            items.emplace_back(item.substr(0, eq), item.substr(eq + 1, item.find('=', eq + 1) - eq - 1));
        start = end + 1;
    }
    return items;
}

// Log mode: one behaviour record from the items, defaults for the keys not given.
void sendPageBehaviourLog(const Items& items)
{
    std::string state, textC, textD, textE;
    int32_t type = 0, gameId = 999, tempA = 0, tempB = 0;
    for (const auto& item : items) {
        const std::string& key = item.first;
        const std::string& value = item.second;
        if (key == "state")
            state = value.substr(0, kStateLength);
        else if (key == "type")
            decimal32(value, type);
        else if (key == "gameID")
            decimal32(value, gameId);
        else if (key == "tempA")
            decimal32(value, tempA);
        else if (key == "tempB")
            decimal32(value, tempB);
        else if (key == "tempC")
            textC = value.substr(0, kLogTextLength);
        else if (key == "tempD")
            textD = value.substr(0, kLogTextLength);
        else if (key == "tempE")
            textE = value.substr(0, kLogTextLength);
    }
    HttpMgr::getInstance()->SendBehaviourLog(state.c_str(), type, gameId, tempA, tempB, textC.c_str(), textD.c_str(),
                                             textE.c_str(), "", "", true);
}

// "update_gold", "update_lottery", "update_info": the balances the page names, then the refresh.
void updateBalances(const Items& items, const char* coinKey, const char* lotteryKey)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    for (const auto& item : items) {
        if (coinKey && item.first == coinKey)
            decimal64(item.second, user->m_lCoins);
        else if (lotteryKey && item.first == lotteryKey)
            decimal32(item.second, user->m_iVoucher);
    }
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}
} // namespace

// ---------------------------------------------------------------- exchange page

std::string LobbyLayer::ExchangePageUrl()
{
    const std::string& base = GameConfModel::getInstance()->m_strExchangeUrl;
    if (!isHttps(base))
        return std::string();
    UserInfoModel* user = UserInfoModel::getInstance();
    BaseFunc* func = BaseFunc::getInstance();
    QZOsApiBase* bridge = QZOsApiBase::current();
    const char* mac = bridge->GetMacAddr();
    std::string address = base;
    address += "?userId=" + std::to_string(user->m_iUserID);
    address += "&userToken=" + encoded(std::string(user->m_szToken, strnlen(user->m_szToken, sizeof user->m_szToken)));
    address += "&platform=" + std::to_string(func->getPlatform());
    address += "&versionNum=" + encoded(BaseFunc::getVersion());
    address += "&mac=" + encoded(mac ? mac : "");
    address += "&agentId=" + std::to_string(bridge->GetAgentIDInner());
    address += "&countryId=" + std::to_string(func->getCountryID());
    // A cut address would lose the player's parameters: refused instead.
    return address.size() < kAddressSize ? address : std::string();
}

void OpenExchangePage(IWebView* delegate)
{
    const std::string address = LobbyLayer::ExchangePageUrl();
    if (address.empty()) {
        LobbyFormatLog("views", "LobbyLayer", "exchange page not opened: its address is not a valid https address");
        return;
    }
    WebViewMgr* pages = WebViewMgr::getInstance();
    pages->m_pDelegate = delegate;
    pages->showWebView(address.c_str(), kExchangePage);
}

void LobbyLayer::ShowGWGuide()
{
    LobbyLogic* logic = LobbyLogic::getInstance();
    GameConfModel* conf = GameConfModel::getInstance();
    const int now = deviceSeconds();
    const int last = logic->GetUserLocalDefaultInfoInt("GW_GUIDE_CD_TIME", 0);
    if (!BaseFunc::IsSameDay(last, now) && conf->GetGameConfFlag(6) &&
        UserInfoModel::getInstance()->m_iVoucher >= conf->m_iVoucherThreshold) {
        logic->SetUserLocalDefaultInfoInt("GW_GUIDE_CD_TIME", now);
        LobbyLogic::BehaviourLog("guide_start", 28, 0, 0);
        auto* guide = new LobbyGWGuideLayer();
        addChild(guide);
        guide->release();
        return;
    }
    FormatLog("ShowGWGuide onClickExchange ");
    onClickExchange(nullptr);
}

void LobbyLayer::onClickExchange(eng::Ref*)
{
    FormatLog("onClickExchange");
    AudioMgr::getInstance()->playButton(1);
    LobbyLogic::BehaviourLog("exchange_pop", 25, 1, 0);
    OpenExchangePage(this);
}

void LobbyLayer::onRecvLobbyGWGuide(eng::EventCustom* event)
{
    const auto* kind = event ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
    if (!kind)
        return;
    if (*kind == 0) {
        LobbyLogic::BehaviourLog("guide_psw", 28, 0, 0);
        LobbyLogic::getInstance()->showLobbyAccSetPwdLayer(true);
    } else if (*kind == 1) {
        auto* guide = new LobbyGWDownloadLayer();
        addChild(guide, kGuideZOrder);
        guide->release();
    } else if (*kind == 2) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("SHOW_EXCHANGE_GUIDE", 1);
        auto* guide = new LobbyGWExchangeGuideLayer();
        addChild(guide, kGuideZOrder);
        guide->release();
        guide->m_pWebViewDelegate = this;
        guide->SetExchangeNodePos(GetExchangeButtonWorldPos());
    }
}

// ---------------------------------------------------------------- return strings

bool LobbyLayer::IsExchangePageShowing() const
{
    const WebViewMgr* pages = WebViewMgr::m_sharedWebViewMgr;
    if (!pages || !pages->m_pWebView || pages->m_iType != kExchangePage || pages->m_pDelegate != this)
        return false;
    const std::string host = WebViewMgr::HostOfUrl(GameConfModel::getInstance()->m_strExchangeUrl);
    return !host.empty() && WebViewMgr::HostOfUrl(pages->m_pWebView->getLoadedURL()) == host;
}

void LobbyLayer::CallbackWebReturnParam(const char* text)
{
    if (!isRunning())
        return;
    const std::string whole(text ? text : "");
    FormatLog("------------ " + whole);
    if (whole.empty())
        return;
    // Only the exchange page may change what the screen shows or start a match.
    if (!IsExchangePageShowing()) {
        FormatLog("CallbackWebReturnParam dropped: not from the exchange page");
        return;
    }
    const std::size_t mark = whole.find('?');
    const std::string params = mark == std::string::npos ? std::string() : whole.substr(mark + 1);
    FormatLog("CallbackWebReturnParam  strParam = " + (mark == std::string::npos ? whole : params));
    const Items items = mark == std::string::npos ? Items() : splitItems(params);
    const auto has = [&whole](const char* word) { return whole.find(word) != std::string::npos; };

    if (has("behaviour_log")) {
        sendPageBehaviourLog(items);
    } else if (has("quick_start")) {
        WebViewMgr::getInstance()->CloseWebView();
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("LastGameSelectNew", 100);
        onClickQuickStartGame(nullptr);
    } else if (has("update_gold")) {
        if (!items.empty())
            updateBalances(items, "num", nullptr);
    } else if (has("update_lottery")) {
        if (!items.empty())
            updateBalances(items, nullptr, "num");
    } else if (has("update_info")) {
        updateBalances(items, "gold", "lottery");
    } else if (has("open_recharge")) {
        for (const auto& item : items) {
            if (item.first != "rechargeId" || item.second != kVipGiftRecharge)
                continue;
            WebViewMgr::getInstance()->CloseWebView();
            LobbyLogic::BehaviourLog("gift_pop", 5, 9, 9016);
            if (LobbyServices::Get().openVipGift)
                LobbyServices::Get().openVipGift(this, 2);
        }
    }
}

void LobbyLayer::ClearWebViewDelegates()
{
    // The bridge installed for the platform, and the app's own one when it differs.
    for (QZOsApiBase* bridge :
         {dynamic_cast<QZOsApiBase*>(OsApiCommon::shareOsApiCommon(nullptr)), QZOsApiBase::peekOsApi()})
        if (bridge && bridge->GetWebViewDeleget() == this)
            bridge->SetWebViewDeleget(nullptr);
    if (WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pDelegate == this)
        WebViewMgr::m_sharedWebViewMgr->m_pDelegate = nullptr;
    for (eng::Node* node : getChildren())
        if (auto* guide = dynamic_cast<LobbyGWExchangeGuideLayer*>(node))
            if (guide->m_pWebViewDelegate == this)
                guide->m_pWebViewDelegate = nullptr;
}
