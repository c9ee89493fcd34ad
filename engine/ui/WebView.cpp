/*
 * Runs the loading sequence of a web view as state and callbacks. startLoad records an address and
 * schedules a zero-delay call, and finishPendingLoad then reports it to the finish listener. The
 * simulate methods drive the same state by hand, for navigation, page messages, failure and early
 * completion. Methods that call listeners hold a reference to the view, since a listener may
 * release it.
 */
#include "engine/ui/WebView.h"

#include <cctype>

#include "engine/base/Ref.h"

namespace eng::ui {

namespace {
const char* kLoadKey = "WebView.load";

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The casts matter: tolower is undefined for negative values, which a plain char above 127
        // can have.
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}
} // namespace

WebView::WebView() = default;
WebView::~WebView() = default;

WebView* WebView::create() { return createAutoreleased<WebView>(); }

bool WebView::init() { return Widget::init(); }

void WebView::setOnShouldStartLoading(const std::function<bool(const std::string&)>& callback)
{
    // An empty function is stored as null; wrapped in the lambda it would pass the later check and
    // throw when called.
    if (!callback) {
        m_shouldStart = nullptr;
        return;
    }
    m_shouldStart = [callback](WebView*, const std::string& url) { return callback(url); };
}

namespace {
WebView::UrlCallback adapt(const std::function<void(const std::string&)>& callback)
{
    if (!callback)
        return nullptr;
    return [callback](WebView*, const std::string& url) { callback(url); };
}
} // namespace

void WebView::setOnJSCallback(const std::function<void(const std::string&)>& callback) { m_onJS = adapt(callback); }
void WebView::setOnDidFinishLoading(const std::function<void(const std::string&)>& callback)
{
    m_onFinish = adapt(callback);
}
void WebView::setOnDidFailLoading(const std::function<void(const std::string&)>& callback)
{
    m_onFail = adapt(callback);
}

void WebView::loadURL(const std::string& url) { startLoad(url); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl)
{
    (void)html;
    startLoad(baseUrl.empty() ? "about:blank" : baseUrl);
}

void WebView::reload()
{
    if (!m_loadedURL.empty())
        startLoad(m_loadedURL);
}

void WebView::stopLoading()
{
    // m_loadedURL stays, so reload still works after a stop.
    m_pendingURL.clear();
    unschedule(kLoadKey);
}

void WebView::evaluateJS(const std::string& js) { m_scripts.push_back(js); }

bool WebView::isJavascriptUrl(const std::string& url) const
{
    // The colon is part of the match: scheme "app" accepts "APP:go" but not "apple:go". An empty
    // scheme matches nothing.
    return !m_jsScheme.empty() && startsWithNoCase(url, m_jsScheme + ":");
}

void WebView::startLoad(const std::string& url)
{
    m_loadedURL = url;
    m_pendingURL = url;
    m_history.push_back(url);
    // Replaces a call still waiting: two loads in a row leave two history entries but one finish
    // report, for the second address.
    unschedule(kLoadKey);
    scheduleOnce([this](float) { finishPendingLoad(); }, 0.0f, kLoadKey);
}

void WebView::finishPendingLoad()
{
    if (m_pendingURL.empty())
        return;
    RefPtr<WebView> keep(this);
    std::string url = m_pendingURL;
    // Cleared before the listener runs, so a load started inside it keeps its own pending address.
    m_pendingURL.clear();
    // Needed when simulateLoadFinished gets here ahead of the scheduled call.
    unschedule(kLoadKey);
    if (m_onFinish)
        m_onFinish(this, url);
}

bool WebView::simulateNavigation(const std::string& url)
{
    RefPtr<WebView> keep(this);
    // Checked first: such an address goes to the script listener, never asks the should-start
    // listener and leaves the history alone.
    if (isJavascriptUrl(url)) {
        if (m_onJS)
            m_onJS(this, url);
        return false;
    }
    // Without a listener navigation is allowed.
    if (m_shouldStart && !m_shouldStart(this, url))
        return false;
    startLoad(url);
    return true;
}

void WebView::simulatePageMessage(const std::string& url)
{
    RefPtr<WebView> keep(this);
    if (m_onJS)
        m_onJS(this, url);
}

void WebView::simulateLoadFailure()
{
    RefPtr<WebView> keep(this);
    // Copied before stopLoading clears the pending address; with nothing pending, the last loaded
    // one is reported.
    std::string url = m_pendingURL.empty() ? m_loadedURL : m_pendingURL;
    stopLoading();
    if (m_onFail)
        m_onFail(this, url);
}

void WebView::simulateLoadFinished() { finishPendingLoad(); }

Widget* WebView::createCloneInstance() { return WebView::create(); }

void WebView::copySpecialProperties(Widget* model)
{
    auto* other = dynamic_cast<WebView*>(model);
    if (!other)
        return;
    // Settings and listeners are copied, but not the address, history or scripts, so a clone
    // starts with nothing loaded.
    m_jsScheme = other->m_jsScheme;
    m_scalesPageToFit = other->m_scalesPageToFit;
    m_shouldStart = other->m_shouldStart;
    m_onJS = other->m_onJS;
    m_onFinish = other->m_onFinish;
    m_onFail = other->m_onFail;
}

} // namespace eng::ui
