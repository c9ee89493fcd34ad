/*
 * Shows one full-screen web page at a time over the current scene and sends other addresses out of
 * the app. showWebView builds the layer, title frame, buttons and web view, and both its first
 * address and later navigations go through ShouldLoad. Opening an address also puts its host on
 * the allow-list that OnPageMessage consults before passing a page's message to m_pDelegate. The
 * back button and CloseWebView meet in ClosePage, which tells the delegate first and then drops
 * the page and the delegate. Addresses leaving the app through openUrl or the service button pass
 * IsSafeExternalUrl first.
 */
#include "backend/WebViewMgr.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseLogic.h"
#include "framework/TKKeys.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSignature.h"
#include "scene/GameSceneBase.h"

WebViewMgr* WebViewMgr::m_sharedWebViewMgr = nullptr;

namespace {

constexpr int kPageZOrder = 2000;
// These two page types get the wide title frame with the service button; the exchange page is also
// the one whose back button sends a behaviour log.
constexpr int kExchangePage = 3;
constexpr int kPaymentPage = 4;

// The scene that pages open over.
eng::Node* currentScene()
{
    // A running game scene takes precedence over whatever scene the director reports.
    if (GameSceneBase::m_pGameScene)
        return GameSceneBase::m_pGameScene;
    return eng::Director::getInstance()->getRunningScene();
}

std::string lower(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 0x7f can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void WebView_android::openUrl(const char* url)
{
    if (!platform::JavaBridge::getInstance()->callStaticVoid(platform::kCommonSdkClass, "openUrl",
                                                             platform::sig::kStringToVoid, {std::string(url)}))
        eng::log("CallJavaOneStringParam %s error", "openUrl");
}

WebViewMgr* WebViewMgr::getInstance()
{
    if (!m_sharedWebViewMgr) {
        m_sharedWebViewMgr = new WebViewMgr();
        // The pointer is already set here, so a getInstance call made during onEnter gets this
        // same object instead of creating a second one.
        m_sharedWebViewMgr->onEnter();
    }
    return m_sharedWebViewMgr;
}

void WebViewMgr::destroyInstance()
{
    if (!m_sharedWebViewMgr)
        return;
    // The page's widgets call back into the manager.
    m_sharedWebViewMgr->RemovePage();
    m_sharedWebViewMgr->onExit();
    delete m_sharedWebViewMgr;
    m_sharedWebViewMgr = nullptr;
}

void WebViewMgr::onEnter()
{
    FormatLog("onEnter");
    initBaseInfo();
}

void WebViewMgr::onExit() { FormatLog("onExit"); }

void WebViewMgr::initBaseInfo()
{
    FormatLog("initBaseInfo");
    std::string host;
    // Stored in lower case because ShouldLoad searches for it in a lowered address; without the
    // key the host stays empty and that check is skipped.
    if (TKKeys::getInstance()->getText("web_view", "refused_host", host))
        m_strRefusedHost = lower(host);
}

void WebViewMgr::FormatLog(const std::string& text)
{
    eng::log("[%s][%s] %s", "framework", "WebViewMgr", text.c_str());
}

std::string WebViewMgr::HostOfUrl(const std::string& url)
{
    const std::string text = lower(url);
    std::size_t start = 0;
    if (text.compare(0, 7, "http://") == 0)
        start = 7;
    else if (text.compare(0, 8, "https://") == 0)
        start = 8;
    else
        return std::string();
    // The authority ends at the first slash, question mark or hash, or at the end of the text when
    // there is none.
    std::size_t end = text.find_first_of("/?#", start);
    std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The user part goes before the port is cut, since a password may follow a colon of its own:
    // "me:pw@host:8443" becomes "host:8443" and then "host". Cutting at the colon first would
    // leave "me".
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    const std::size_t colon = authority.find(':');
    if (colon != std::string::npos)
        authority.erase(colon);
    return authority;
}

bool WebViewMgr::IsSafeExternalUrl(const std::string& url)
{
    std::size_t start = 0;
    while (start < url.size() && (static_cast<unsigned char>(url[start]) <= 0x20 || url[start] == 0x7f))
        ++start;
    // A text of nothing but blanks leaves start at the end, so no colon is found and the test
    // returns before url[start] is read.
    const std::size_t colon = url.find(':', start);
    if (colon == std::string::npos || colon == start || !std::isalpha(static_cast<unsigned char>(url[start])))
        return false;
    std::string scheme;
    // Only characters allowed in a scheme get through, so a tab or blank inside the name refuses
    // the address. With two leading blanks, "  File:x" gives start 2 and colon 6, the scheme
    // becomes "file", and the list below refuses it.
    for (std::size_t i = start; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
        scheme += static_cast<char>(std::tolower(c));
    }
    static const char* const kRefused[] = {"file", "content", "javascript", "data"};
    return std::none_of(std::begin(kRefused), std::end(kRefused), [&](const char* s) { return scheme == s; });
}

void WebViewMgr::AddAllowedHost(const std::string& host)
{
    if (!host.empty())
        m_setAllowedHosts.insert(lower(host));
}

bool WebViewMgr::ShouldLoad(const std::string& url) const
{
    if (!IsSafeExternalUrl(url)) {
        eng::log("[framework][WebViewMgr] refused a page whose address may not leave the app");
        return false;
    }
    // The refused host is matched anywhere in the address, path and query included, not just in
    // its host part.
    if (!m_strRefusedHost.empty() && lower(url).find(m_strRefusedHost) != std::string::npos)
        return false;
    return true;
}

void WebViewMgr::OnPageMessage(const std::string& message)
{
    // The host is taken from the address loaded at the time of the message, so a page that has
    // moved on to an unlisted host loses its voice. Without a web view the host is empty and the
    // message is dropped.
    const std::string host = m_pWebView ? HostOfUrl(m_pWebView->getLoadedURL()) : std::string();
    if (host.empty() || m_setAllowedHosts.count(host) == 0) {
        FormatLog("page message dropped: page host not allowed");
        return;
    }
    if (m_pDelegate)
        m_pDelegate->CallbackWebReturnParam(message.c_str());
}

void WebViewMgr::showWebView(const char* url, int type)
{
    m_iType = type;
    const std::string address = url ? url : "";
    if (address.empty()) {
        eng::log("url is None=%s", address.c_str());
        return;
    }
    // Only the newest page is kept.
    RemovePage();

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::LayerColor* layer = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), win.width, win.height);
    layer->setName("webViewBg");
    layer->setTouchEnabled(true);
    layer->setPosition(eng::Vec2(0, 0));
    if (eng::Node* scene = currentScene())
        scene->addChild(layer, kPageZOrder);
    m_pLayer = layer;

    const bool wide = type == kExchangePage || type == kPaymentPage;
    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName(wide ? "vexa_web_dk_2.png" : "vexa_web_dk.png");
    // A missing frame image still needs a node here, because the buttons hang on the frame and the
    // layout reads its size.
    if (!frame)
        frame = eng::Sprite::create();
    frame->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    frame->setPosition(eng::Vec2(win.width / 2, win.height));
    frame->setName("webFrame");
    layer->addChild(frame);
    const eng::Size frameSize = frame->getContentSize();

    using eng::ui::Widget;
    if (wide) {
        eng::ui::Button* service =
            eng::ui::Button::create("vexa_web_service.png", "", "", Widget::TextureResType::PLIST);
        service->setName("serviceButton");
        // Positions are in the frame's own space, and the frame is centred on the window. With a
        // window 1280 wide and a frame 1000 wide, x is 500 + 640 - 80 = 1060, which is 1200 in the
        // window, 80 from its right edge.
        service->setPosition(eng::Vec2(frameSize.width / 2 + win.width / 2 - 80, frameSize.height / 2 + 8));
        service->addClickEventListener([this](eng::Ref* sender) { OnClickService(sender); });
        frame->addChild(service);
    }
    // The title image is chosen by page type, "vexa_web_tip_3.png" for type 3; a type without an
    // image simply has no title.
    eng::Sprite* tip = eng::Sprite::createWithSpriteFrameName("vexa_web_tip_" + std::to_string(type) + ".png");
    if (tip) {
        tip->setName("pageTip");
        tip->setPosition(eng::Vec2(frameSize.width / 2, frameSize.height / 2 + 8));
        frame->addChild(tip);
    }
    eng::ui::Button* back = eng::ui::Button::create(wide ? "vexa_web_back_2.png" : "vexa_web_back_1.png", "", "",
                                                    Widget::TextureResType::PLIST);
    back->setName("backButton");
    back->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    // The same conversion from the left edge: 500 - 640 + 50 = -90 in the frame is 50 in the
    // window.
    back->setPosition(eng::Vec2(frameSize.width / 2 - win.width / 2 + 50, frameSize.height / 2 + 8));
    back->addClickEventListener([this](eng::Ref* sender) { OnClickBack(sender); });
    frame->addChild(back);

    eng::ui::WebView* web = eng::ui::WebView::create();
    // The page reaches 15 units above the frame's lower edge: in a window 720 high with a frame of
    // 100, it is 635 high while the frame ends at 620.
    web->setContentSize(eng::Size(win.width, win.height - frameSize.height + 15));
    web->setJavascriptInterfaceScheme("cbnative");
    web->setOnShouldStartLoading([this](eng::ui::WebView*, const std::string& next) { return ShouldLoad(next); });
    web->setOnJSCallback([this](eng::ui::WebView*, const std::string& message) { OnPageMessage(message); });
    web->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    web->setPosition(eng::Vec2(web->getContentSize().width / 2, 0));
    // The loading filter holds for the first address too: a refused one leaves the page empty.
    if (ShouldLoad(address)) {
        // Listed before loading so that the page's first message already finds its host. Closing
        // the page doesn't remove the entry.
        AddAllowedHost(HostOfUrl(address));
        web->loadURL(address);
    } else {
        FormatLog("showWebView: address refused");
    }
    web->setName("m_WebView");
    layer->addChild(web);
    m_pWebView = web;
}

// Leaves m_pDelegate alone, since showWebView also calls this and a delegate set before opening
// the new page must survive it. Both pointers are cleared because the web view goes with its
// layer.
void WebViewMgr::RemovePage()
{
    if (m_pLayer)
        m_pLayer->removeFromParent();
    m_pLayer = nullptr;
    m_pWebView = nullptr;
}

void WebViewMgr::ClosePage(bool logExchange)
{
    AudioMgr::getInstance()->playButton(0);
    if (logExchange && m_iType == kExchangePage)
        HttpMgr::getInstance()->SendBehaviourLog("exchange_pop", 25, 999, 0, 0, "", "", "", "", "", true);
    if (m_pDelegate)
        m_pDelegate->CallbackCloseWebView();
    RemovePage();
    // Cleared so that a later page doesn't report to the delegate of this one.
    m_pDelegate = nullptr;
}

void WebViewMgr::CloseWebView() { ClosePage(false); }

void WebViewMgr::OnClickBack(eng::Ref*) { ClosePage(true); }

void WebViewMgr::OnClickService(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string service = GameConfModel::getInstance()->m_strServiceUrl;
    if (service.empty()) {
        BaseLogic::getInstance()->ShowToast("Network error");
        return;
    }
    if (!IsSafeExternalUrl(service)) {
        FormatLog("OnClickService: address refused");
        return;
    }
    QZOsApiBase::current()->OpenUrl(service.c_str());
}

void WebViewMgr::openUrl(const char* url)
{
    const std::string address = url ? url : "";
    if (address.empty()) {
        eng::log("url is None=%s", address.c_str());
        return;
    }
    if (!IsSafeExternalUrl(address)) {
        FormatLog("openUrl: address refused");
        return;
    }
    if (!m_pWebViewAndroid)
        m_pWebViewAndroid = std::make_unique<WebView_android>();
    m_pWebViewAndroid->openUrl(address.c_str());
}
