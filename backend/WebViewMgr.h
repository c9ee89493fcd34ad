#pragma once

#include <memory>
#include <set>
#include <string>

#include "backend/OsApiDelegates.h"

namespace eng {
class Layer;
class Ref;
namespace ui {
class WebView;
}
} // namespace eng

// Opens an address outside the app (the device's browser).
class WebView_android {
public:
    void openUrl(const char* url);
};

// In-app pages (privacy policy, terms, proxy help, the exchange page and payment pages) shown
// full-screen over the current scene, with their title frame and buttons. Pages load only from
// addresses that pass IsSafeExternalUrl; messages from a page ("cbnative") reach the delegate only while the page is on a
// host that the app opened itself (or one added to the allow-list).
class WebViewMgr {
public:
    static WebViewMgr* getInstance();
    static void destroyInstance();

    virtual void onEnter();
    virtual void onExit();
    virtual void FormatLog(const std::string& text);
    virtual ~WebViewMgr() = default;

    void initBaseInfo();
    // type: 1 lobby pages, 2 terms and proxy help, 3 the exchange page, 4 payment pages.
    void showWebView(const char* url, int type);
    void CloseWebView();
    void OnClickBack(eng::Ref* sender);
    void OnClickService(eng::Ref* sender);
    // An address opened outside the app when it passes IsSafeExternalUrl.
    void openUrl(const char* url);

    // Hosts whose pages may send messages, besides the hosts of the pages opened.
    void AddAllowedHost(const std::string& host);
    // The host of the payment provider's test system (from the keys file by default).
    void SetRefusedHost(const std::string& host) { m_strRefusedHost = host; }
    const std::string& GetRefusedHost() const { return m_strRefusedHost; }

    // The lower-case host of an http or https address, empty for anything else.
    static std::string HostOfUrl(const std::string& url);
    // The one rule for every address handed to the phone (browser, store, mail, messaging, wallet
    // apps, the in-app page): refused only without a scheme, or with one that reads or runs
    // something on the phone itself (file:, content:, javascript:, data:). Case-insensitive, after
    // leading blanks and control characters.
    static bool IsSafeExternalUrl(const std::string& url);

    eng::ui::WebView* m_pWebView = nullptr;
    std::unique_ptr<WebView_android> m_pWebViewAndroid;
    IWebView* m_pDelegate = nullptr;
    eng::Layer* m_pLayer = nullptr;
    int m_iType = 0;

    static WebViewMgr* m_sharedWebViewMgr;

private:
    WebViewMgr() = default;
    bool ShouldLoad(const std::string& url) const;
    void OnPageMessage(const std::string& message);
    void RemovePage();
    // The button sound, the delegate told, the page removed; the exchange page's log on request.
    void ClosePage(bool logExchange);

    std::set<std::string> m_setAllowedHosts;
    std::string m_strRefusedHost;
};
