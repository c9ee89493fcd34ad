#include "login/VexaNetTestLayer.h"

#include <algorithm>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/TKByteReader.h"
#include "framework/TKTextHelpers.h"
#include "login/LoginCredentials.h"
#include "login/LoginLayer.h"
#include "login/LoginRecords.h"
#include "net/TKWebClient.h"

namespace {
const eng::Size kRowSize(425, 40);
constexpr int kRowFontSize = 20;
constexpr int kHealthOk = 0;

template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void setText(eng::ui::Text* text, const std::string& value)
{
    if (text)
        text->setString(value);
}

template <std::size_t N>
void copyText(char (&field)[N], const std::string& value)
{
    std::memset(field, 0, N);
    std::memcpy(field, value.data(), std::min(value.size(), N - 1));
}

int elapsedMillis(int64_t since, int64_t now)
{
    const int64_t ms = (now - since) / 1000;
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(ms, 0x7fffffff)));
}
} // namespace

VexaNetTestLayer::VexaNetTestLayer() : BaseView(false)
{
    init();
    setName("VexaNetTestLayer");
    loadCsb(kLayout);
    ClearStatistics();
}

VexaNetTestLayer::~VexaNetTestLayer() = default;

void VexaNetTestLayer::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "LOGIN", "views", "VexaNetTestLayer", text.c_str());
}

int64_t VexaNetTestLayer::NowMicros() { return eng::Clock::getInstance().nowMicroseconds(); }

void VexaNetTestLayer::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
    TKWebClient::shareWebClient(); // the blocking checks go through it
    eng::Node* group = m_pImgCenter;
    m_pTxtType = childOf<eng::ui::Text>(group, "txtType");
    m_pTxtMin = childOf<eng::ui::Text>(group, "txtMin");
    m_pTxtMax = childOf<eng::ui::Text>(group, "txtMax");
    m_pTxtAverage = childOf<eng::ui::Text>(group, "txtAverage");
    m_pTxtSend = childOf<eng::ui::Text>(group, "txtSend");
    m_pTxtReceived = childOf<eng::ui::Text>(group, "txtReceived");
    m_pList = childOf<eng::ui::ListView>(group, "lvAws");
    if (auto* health = childOf<eng::ui::Button>(group, "btnAws"))
        health->addClickEventListener([this](eng::Ref*) { StartMode(kModeHealth); });
    if (auto* web = childOf<eng::ui::Button>(group, "btnAL")) {
        web->addClickEventListener([this](eng::Ref*) { StartMode(kModeWeb); });
        web->setVisible(false);
    }
}

void VexaNetTestLayer::onExit()
{
    FormatLog("onExit");
    BaseView::onExit();
}

void VexaNetTestLayer::ClearStatistics()
{
    m_iSent = 0;
    m_iMin = kNoMinimum;
    m_iMax = 0;
    m_lTotal = 0;
    m_vcSamples.clear();
}

void VexaNetTestLayer::Reset()
{
    KillTimer(kTestTimer);
    if (TKWebClient::hasInstance())
        TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(this);
    ClearStatistics();
    if (m_pList)
        m_pList->removeAllItems();
}

void VexaNetTestLayer::TestLogin()
{
    KillTimer(kTestTimer);
    SetTimer(kTestTimer, kTestInterval, -1);
}

void VexaNetTestLayer::StartMode(int mode)
{
    Reset();
    m_iMode = mode;
    const bool web = mode == kModeWeb;
    setText(m_pTxtType, web ? "Type:AL" : "Type:AWS");
    AddRow(web ? "Start request al..." : "Start request aws...", false);
    m_strHealthUrl = HealthUrl();
    TestLogin();
}

void VexaNetTestLayer::AddRow(const std::string& text, bool response)
{
    if (!m_pList)
        return;
    auto* row = eng::ui::Layout::create();
    row->setContentSize(kRowSize);
    auto* label = eng::Label::createWithSystemFont(text, "Arial", kRowFontSize);
    label->setName("txtRow");
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(eng::Vec2(0, response ? 15 : 0));
    row->addChild(label);
    m_pList->pushBackCustomItem(row);
}

std::string VexaNetTestLayer::HealthUrl() const
{
    char base[HttpMgr::kUrlSize] = {};
    HttpMgr::GetUrl(base, sizeof base, kHealthUrlKey, "server.conf");
    std::string url = base[0] ? base : HttpMgr::s_szHttpUrl;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url + kHealthPath;
}

void VexaNetTestLayer::OnTimer(int id)
{
    BaseView::OnTimer(id);
    if (id != kTestTimer)
        return;
    if (m_strHealthUrl.empty())
        m_strHealthUrl = HealthUrl();
    std::vector<char> url(m_strHealthUrl.begin(), m_strHealthUrl.end());
    url.push_back(0);
    const int64_t start = NowMicros();
    const int code = BlockGetWebsiteContent(url.data());
    const int elapsed = elapsedMillis(start, NowMicros());
    if (code == kHealthOk) {
        CountResponse(elapsed, tktext::formatText("Receive response success  time[%d]", elapsed));
        return;
    }
    // A failed check is counted as sent but never as a response time.
    if (m_iSent >= 1)
        AddRow(tktext::formatText("Receive response failed  code[%d]", code), true);
    ++m_iSent;
    RefreshTexts();
}

void VexaNetTestLayer::CountResponse(int milliseconds, const std::string& row)
{
    if (m_iSent >= 1) {
        AddRow(row, true);
        m_vcSamples.push_back(milliseconds);
        m_lTotal += milliseconds;
        m_iMin = std::min(m_iMin, milliseconds);
        m_iMax = std::max(m_iMax, milliseconds);
    }
    ++m_iSent;
    RefreshTexts();
}

void VexaNetTestLayer::RefreshTexts()
{
    setText(m_pTxtSend, tktext::formatText("Send:%d", m_iSent));
    setText(m_pTxtMin, tktext::formatText("Min:%dms", m_iMin));
    setText(m_pTxtMax, tktext::formatText("Max:%dms", m_iMax));
    if (!m_vcSamples.empty()) {
        const long long count = static_cast<long long>(m_vcSamples.size());
        setText(m_pTxtReceived, tktext::formatText("Received:%lld", count));
        setText(m_pTxtAverage, tktext::formatText("Average:%lldms", static_cast<long long>(m_lTotal / count)));
    }
    if (m_pList) {
        m_pList->doLayout();
        m_pList->jumpToBottom();
    }
}

void VexaNetTestLayer::SendTimedRequest(int msgId)
{
    m_lStartTime = NowMicros();
    std::vector<char> record(kHeadSize, 0);
    HttpMgr::getInstance()->SendAsyncRequest(msgId, record.data(), kHeadSize, this, true, 0);
}

void VexaNetTestLayer::CallBackAsyncHttpRes(char* reply, int length, char*, int msgId, int code)
{
    if (code != 0)
        return;
    const int elapsed = elapsedMillis(m_lStartTime, NowMicros());
    CountResponse(elapsed, tktext::formatText("Receive response success [0x%03x] time[%d]", msgId, elapsed));
    switch (msgId) {
    case kMsgRealLogin:
        TestLogin();
        break;
    case kMsgGuestLogin:
        HandleGuestLogin(reply, length);
        break;
    case kMsgGameConf:
        SendTimedRequest(kMsgGameConf);
        break;
    default:
        break;
    }
}

void VexaNetTestLayer::HandleGuestLogin(char* reply, int length)
{
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    LoginReply guest;
    if (!LoginRecords::ReadLogin(reader, LoginRecords::Kind::Guest, guest)) {
        FormatLog("Guest Login reply too short, dropped");
        return;
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    FormatLog(tktext::formatText("Guest Login Success uid=%d", guest.userId));
    const bool hadCode = user->m_szAccessCode[0] != 0;
    user->m_iUserID = guest.userId;
    copyText(user->m_szToken, guest.token);
    copyText(user->m_szAccessCode, guest.accessCode);
    user->m_iLoginType = 0;
    HttpMgr::getInstance()->SendBehaviourLog("yk_login", 1, 999, hadCode ? 20 : -1, 0, "", "", "", "", "");
    LoginCredentials::Write(LoginLayer::AccessCodeKey(0),
                            tktext::formatText("%d||%s||%d", 0, user->m_szAccessCode, guest.userId));
    eng::Settings::getInstance()->setStringForKey(LoginLayer::kLastLoginType, "0");
    SendTimedRequest(kMsgRealLogin);
}
