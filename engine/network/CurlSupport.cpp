#include "engine/network/CurlSupport.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace eng {

namespace {
bool isNumericHost(const std::string& host)
{
    unsigned char buffer[16];
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), buffer) == 1;
    return inet_pton(AF_INET, host.c_str(), buffer) == 1;
}

bool isPlainHostName(const std::string& name)
{
    if (name.empty() || name.size() > 253)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Host name of a "Host:" header value, without port; "" when it is no plain name.
std::string hostNameOf(const std::string& value)
{
    std::string name = value;
    auto start = name.find_first_not_of(" \t");
    auto end = name.find_last_not_of(" \t\r\n");
    if (start == std::string::npos)
        return "";
    name = name.substr(start, end - start + 1);
    auto colon = name.find(':');
    if (colon != std::string::npos)
        name = name.substr(0, colon);
    return isPlainHostName(name) && !isNumericHost(name) ? name : "";
}

std::string urlPart(CURLU* handle, CURLUPart part, unsigned int flags = 0)
{
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || !value)
        return "";
    std::string text = value;
    curl_free(value);
    return text;
}
} // namespace

namespace curl {

void ensureGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string describeUrl(const std::string& url)
{
    std::string text = url.substr(0, url.find_first_of("?#"));
    auto authority = text.find("://");
    std::size_t hostStart = authority == std::string::npos ? 0 : authority + 3;
    auto pathStart = text.find('/', hostStart);
    auto at = text.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at != std::string::npos && at >= hostStart)
        text.erase(hostStart, at + 1 - hostStart);
    return text;
}

std::string scrubQuery(const std::string& text, const std::string& url)
{
    auto mark = url.find('?');
    if (mark == std::string::npos)
        return text;
    std::string query = url.substr(mark + 1, url.find('#', mark) - mark - 1);
    if (query.empty())
        return text;
    std::string result = text;
    for (auto pos = result.find(query); pos != std::string::npos; pos = result.find(query, pos))
        result.erase(pos, query.size());
    return result;
}

HostPin pinNamedHost(const std::string& url, const std::string& hostHeader)
{
    HostPin pin;
    std::string name = hostNameOf(hostHeader);
    if (name.empty())
        return pin;
    CURLU* handle = curl_url();
    if (!handle)
        return pin;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        std::string scheme = lower(urlPart(handle, CURLUPART_SCHEME));
        std::string host = urlPart(handle, CURLUPART_HOST);
        std::string port = urlPart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme == "https" && isNumericHost(host) && !port.empty()
            && curl_url_set(handle, CURLUPART_HOST, name.c_str(), 0) == CURLUE_OK) {
            pin.url = urlPart(handle, CURLUPART_URL);
            pin.connectTo = name + ":" + port + ":" + host + ":" + port;
        }
    }
    curl_url_cleanup(handle);
    if (pin.url.empty())
        pin.connectTo.clear();
    return pin;
}

void applySecureDefaults(CURL* easy, const std::string& caFile)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string bundle = caFile.empty() ? getDefaultSslCaFile() : caFile;
    if (!bundle.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, bundle.c_str());
}

} // namespace curl

CurlRunner::CurlRunner()
{
    curl::ensureGlobalInit();
    m_multi = curl_multi_init();
}

CurlRunner::~CurlRunner()
{
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

CURLcode CurlRunner::run(CURL* easy)
{
    if (!m_multi || curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        if (m_cancelled.load()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                finished = true;
            }
        }
        if (!finished && running == 0) {
            result = CURLE_GOT_NOTHING;
            break;
        }
        if (!finished)
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(m_multi, easy);
    return result;
}

void CurlRunner::cancel()
{
    m_cancelled.store(true);
    if (m_multi)
        curl_multi_wakeup(m_multi);
}

} // namespace eng
