#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace eng::ui {

// Headless web view: keeps the page address and reports loads and page messages through its
// callbacks. loadURL (and an allowed navigation) loads the page; it finishes in the next frame
// while the view is on screen. A navigation to an address of the JavaScript interface scheme
// goes to the JS callback instead of loading.
class WebView : public Widget {
public:
    using ShouldStartLoadingCallback = std::function<bool(WebView*, const std::string&)>;
    using UrlCallback = std::function<void(WebView*, const std::string&)>;

    WebView();
    ~WebView() override;
    static WebView* create();
    bool init() override;
    std::string getDescription() const override { return "WebView"; }

    // Addresses starting with "<scheme>:" are page messages (e.g. "cbnative").
    void setJavascriptInterfaceScheme(const std::string& scheme) { m_jsScheme = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return m_jsScheme; }

    // The filter decides on each navigation; without one every page may load.
    void setOnShouldStartLoading(const ShouldStartLoadingCallback& callback) { m_shouldStart = callback; }
    void setOnShouldStartLoading(const std::function<bool(const std::string&)>& callback);
    void setOnShouldStartLoading(std::nullptr_t) { m_shouldStart = nullptr; }
    void setOnJSCallback(const UrlCallback& callback) { m_onJS = callback; }
    void setOnJSCallback(const std::function<void(const std::string&)>& callback);
    void setOnJSCallback(std::nullptr_t) { m_onJS = nullptr; }
    void setOnDidFinishLoading(const UrlCallback& callback) { m_onFinish = callback; }
    void setOnDidFinishLoading(const std::function<void(const std::string&)>& callback);
    void setOnDidFinishLoading(std::nullptr_t) { m_onFinish = nullptr; }
    void setOnDidFailLoading(const UrlCallback& callback) { m_onFail = callback; }
    void setOnDidFailLoading(const std::function<void(const std::string&)>& callback);
    void setOnDidFailLoading(std::nullptr_t) { m_onFail = nullptr; }

    void loadURL(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseUrl = "");
    void reload();
    void stopLoading();
    const std::string& getLoadedURL() const { return m_loadedURL; }
    bool isLoading() const { return !m_pendingURL.empty(); }
    // Every address loaded (loadURL, reload, allowed navigations), oldest first.
    const std::vector<std::string>& getLoadHistory() const { return m_history; }

    void evaluateJS(const std::string& js);
    const std::vector<std::string>& getEvaluatedScripts() const { return m_scripts; }
    void setScalesPageToFit(bool scales) { m_scalesPageToFit = scales; }
    bool getScalesPageToFit() const { return m_scalesPageToFit; }

    // --- test entry points ---
    // The page navigates to url: JS-scheme addresses go to the JS callback; otherwise the
    // filter decides. True when the page starts loading.
    bool simulateNavigation(const std::string& url);
    // The page sends a message (delivered to the JS callback as it is).
    void simulatePageMessage(const std::string& url);
    // The pending (or current) load fails: the fail callback gets the address.
    void simulateLoadFailure();
    // Completes a pending load now instead of in the next frame.
    void simulateLoadFinished();

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    bool isJavascriptUrl(const std::string& url) const;
    void startLoad(const std::string& url);
    void finishPendingLoad();

    std::string m_jsScheme;
    std::string m_loadedURL;
    std::string m_pendingURL;
    std::vector<std::string> m_history;
    std::vector<std::string> m_scripts;
    bool m_scalesPageToFit = false;
    ShouldStartLoadingCallback m_shouldStart;
    UrlCallback m_onJS;
    UrlCallback m_onFinish;
    UrlCallback m_onFail;
};

} // namespace eng::ui
