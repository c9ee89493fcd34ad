#pragma once

#include <atomic>
#include <string>

#include <curl/curl.h>

#include "engine/network/SslTrust.h"

namespace eng {

namespace curl {

// curl_global_init once per process.
void ensureGlobalInit();

// "scheme://host[:port]/path" of an address: no query, fragment or user info. Used for log lines.
std::string describeUrl(const std::string& url);
// Removes every occurrence of the address's query from a text (error texts that quote it).
std::string scrubQuery(const std::string& text, const std::string& url);

// Connection pin for a numeric-address URL whose "Host:" header names another host: the URL to
// use (host replaced by the name) and the CURLOPT_CONNECT_TO entry. Empty when not applicable.
struct HostPin {
    std::string url;
    std::string connectTo;
};
HostPin pinNamedHost(const std::string& url, const std::string& hostHeader);

// Options shared by every transfer: http/https only, redirects, peer and host verification.
void applySecureDefaults(CURL* easy, const std::string& caFile);

} // namespace curl

// Runs one easy handle to completion on the calling thread; cancel() from any thread ends it
// promptly with CURLE_ABORTED_BY_CALLBACK.
class CurlRunner {
public:
    CurlRunner();
    ~CurlRunner();
    CurlRunner(const CurlRunner&) = delete;
    CurlRunner& operator=(const CurlRunner&) = delete;

    CURLcode run(CURL* easy);
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

private:
    CURLM* m_multi = nullptr;
    std::atomic<bool> m_cancelled{false};
};

} // namespace eng
