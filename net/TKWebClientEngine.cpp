// Engine path of TKWebClient (the engine's HTTP client with host failover) and the
// failover registries.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "framework/TKCipher.h"
#include "net/HostInfo.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "net/TKWebClient.h"

#include <atomic>
#include "net/UrlInfo.h"

namespace {

constexpr double kCompletionLimitSec = 60;

std::atomic<int> s_methodType{0};
std::atomic<int> s_requestNumber{0};

std::mutex s_releaseMutex;
std::vector<eng::Ref*> s_refWaitRelease;
std::atomic<std::size_t> s_refsWaiting{0}; // s_refWaitRelease's size, written under its lock

std::mutex s_registryMutex;
// Never destroyed, so what they hold stays reachable (and usable by a late worker) through exit.
std::vector<UrlInfo*>& s_allUrlInfo = *new std::vector<UrlInfo*>();
std::vector<HostInfo*>& s_allHostInfo = *new std::vector<HostInfo*>();

// Completion of one immediate send; shared with the engine thread's callback.
struct Completion {
    std::mutex mutex;
    std::string tag;
    bool done = false;
    bool abandoned = false; // the waiter gave up: a late answer is not kept
    eng::HttpResponse* response = nullptr;
};

// Waits for the engine's answer. Gives up when the client shuts down: the engine cancels its
// sends without answering them when it stops, and the main thread then waits for this worker.
eng::HttpResponse* waitForCompletion(eng::HttpRequest* request, const std::atomic<bool>& quit)
{
    auto completion = std::make_shared<Completion>();
    completion->tag = "tkweb_hs_" + std::to_string(++s_requestNumber);
    request->setTag(completion->tag);
    request->setResponseCallback([completion](eng::HttpClient*, eng::HttpResponse* response) {
        if (!response || !response->getHttpRequest() || completion->tag != response->getHttpRequest()->getTag())
            return;
        std::lock_guard<std::mutex> lock(completion->mutex);
        if (completion->abandoned)
            return;
        response->retain();
        completion->response = response;
        completion->done = true;
    });
    eng::HttpClient::getInstance()->sendImmediate(request);
    const double start = eng::Clock::getInstance().nowSeconds();
    while (true) {
        const bool giveUp = quit || std::floor(eng::Clock::getInstance().nowSeconds() - start) > kCompletionLimitSec;
        {
            std::lock_guard<std::mutex> lock(completion->mutex);
            if (completion->done) {
                eng::HttpResponse* response = completion->response;
                completion->response = nullptr;
                return response;
            }
            if (giveUp) {
                completion->abandoned = true;
                return nullptr;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void queueRelease(eng::Ref* object)
{
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(s_releaseMutex);
    s_refWaitRelease.push_back(object);
    s_refsWaiting.store(s_refWaitRelease.size());
    TKWebClient::WakePump();
}

// Copies (or hex-decodes) an engine answer into `out`; -997 when it is empty or too long.
int takeAnswer(const std::vector<char>& bytes, bool hex, char* out, int outSize, int& outLen)
{
    const int allowed = hex ? TKWebClient::kEngineMaxHexAnswer : TKWebClient::kEngineMaxAnswer;
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(allowed) + 1));
    outLen = 0;
    if (outSize > 0)
        out[0] = 0;
    if (size < 1 || size > allowed)
        return TKWebClient::CODE_ENGINE_SIZE;
    if (hex) {
        if (size / 2 > outSize - 1)
            return TKWebClient::CODE_ENGINE_SIZE;
        std::string text(bytes.data(), static_cast<std::size_t>(size));
        if (!HexStringToCharArray(text.c_str(), out, &outLen, size)) {
            outLen = 0;
            out[0] = 0;
            return TKWebClient::CODE_ENGINE_SIZE;
        }
    } else {
        if (size > outSize - 1)
            return TKWebClient::CODE_ENGINE_SIZE;
        std::memcpy(out, bytes.data(), static_cast<std::size_t>(size));
        outLen = size;
    }
    out[outLen] = 0;
    return 0;
}

} // namespace

void TKWebClient::SetHttpsBlockMethodType(int type)
{
    s_methodType = type == 1 ? 1 : 0;
}

int TKWebClient::GetHttpsBlockMethodType()
{
    return s_methodType;
}

bool TKWebClient::HasRefsToRelease() { return s_refsWaiting.load() > 0; }

void TKWebClient::ReleaseRef()
{
    // Called every frame: with nothing waiting it takes no lock.
    if (s_refsWaiting.load() == 0)
        return;
    std::vector<eng::Ref*> objects;
    {
        std::lock_guard<std::mutex> lock(s_releaseMutex);
        objects.swap(s_refWaitRelease);
        s_refsWaiting.store(0);
    }
    for (eng::Ref* object : objects)
        object->release();
}

int TKWebClient::NewGetWebsiteContent(char* url, char* out, int outSize, int& outLen, char* data, int dataLen,
                                      int connectTimeOut, bool async)
{
    outLen = 0;
    if (!url || !out || outSize < 1)
        return CODE_ENGINE_SIZE;
    return engineAttempt(url, out, outSize, outLen, data, dataLen, connectTimeOut, async, 1);
}

int TKWebClient::engineAttempt(const std::string& url, char* out, int outSize, int& outLen, const char* data,
                               int dataLen, int connectTimeOut, bool async, int attempt)
{
    outLen = 0;
    out[0] = 0; // a failed request leaves the answer empty
    const bool hex = isUrlUseHex(url);
    const std::size_t mark = url.find('?');
    const std::string query = mark == std::string::npos || mark == 0 ? std::string() : url.substr(mark);
    UrlInfo* info = GetUrlInfo(url);
    std::string sendUrl = info ? info->GetSendMsgUrl() : UrlInfo::CutQuery(url);
    if (hex)
        sendUrl += "?v=" + CharArrayToHexString(data, dataLen > 0 ? dataLen : 0);
    else if (!query.empty())
        sendUrl += query;
    else if (dataLen == TKHttpClient::kQueryMode && data)
        sendUrl += std::string("?") + data;

    eng::HttpClient* http = eng::HttpClient::getInstance();
    http->setTimeoutForConnect(connectTimeOut);
    auto* request = new eng::HttpRequest();
    request->setUrl(sendUrl);
    request->setRequestType(eng::HttpRequest::Type::GET);
    if (!hex && dataLen > 0 && data)
        request->setRequestData(data, static_cast<std::size_t>(dataLen));
    request->setHeaders({"Host:" + (info ? info->m_strHost : std::string()), "Cache-Control:no-cache"});

    eng::HttpResponse* response = nullptr;
    if (s_methodType == 1) {
        response = waitForCompletion(request, m_bQuit);
    } else {
        response = new eng::HttpResponse(request);
        http->perform(request, response);
    }

    int code;
    if (!response) {
        code = CODE_ENGINE_NO_COMPLETION;
    } else if (response->isSucceed()) {
        code = takeAnswer(*response->getResponseData(), hex, out, outSize, outLen);
        if (!async && NetWebServices::NetStatusID() == 0) {
            code = CODE_ENGINE_NETWORK_LOST;
            outLen = 0;
            out[0] = 0;
        }
    } else {
        code = response->getResponseCode() != 0 ? static_cast<int>(response->getResponseCode()) : CODE_ENGINE_FAILED;
    }
    if (async) {
        queueRelease(request);
        queueRelease(response);
    } else {
        request->release();
        if (response)
            response->release();
    }

    if (code == 0 || code == CODE_ENGINE_NETWORK_LOST || !info)
        return code;
    eng::log("TKWebClient: %s failed (%d), attempt %d", TKHttpClient::UrlForLog(sendUrl).c_str(), code, attempt);
    info->SetCurUsingError();
    if (attempt >= kMaxEngineAttempts || !info->IsHaveBackupUrl())
        return code;
    info->UseNextBackupUrl();
    return engineAttempt(url, out, outSize, outLen, data, dataLen, connectTimeOut, async, attempt + 1);
}

// ---- failover registries ----

UrlInfo* TKWebClient::GetUrlInfo(const char* url)
{
    return url ? GetUrlInfo(std::string(url)) : nullptr;
}

UrlInfo* TKWebClient::GetUrlInfo(const std::string& url)
{
    if (url.empty())
        return nullptr;
    std::string host;
    {
        std::lock_guard<std::mutex> lock(s_registryMutex);
        for (UrlInfo* info : s_allUrlInfo) {
            if (info->IsEqualUrl(url))
                return info;
        }
    }
    auto* info = new UrlInfo(url);
    info->m_pHostInfo = GetMainHostInfo(info->m_strHost);
    std::lock_guard<std::mutex> lock(s_registryMutex);
    for (UrlInfo* known : s_allUrlInfo) {
        if (known->IsEqualUrl(url)) {
            delete info;
            return known;
        }
    }
    s_allUrlInfo.push_back(info);
    return info;
}

HostInfo* TKWebClient::GetMainHostInfo(const char* host)
{
    return host ? GetMainHostInfo(std::string(host)) : nullptr;
}

HostInfo* TKWebClient::GetMainHostInfo(const std::string& host)
{
    if (host.empty())
        return nullptr;
    std::lock_guard<std::mutex> lock(s_registryMutex);
    for (HostInfo* info : s_allHostInfo) {
        if (info->IsEqualHost(host))
            return info;
    }
    auto* info = new HostInfo(host);
    s_allHostInfo.push_back(info);
    return info;
}

void TKWebClient::AddMainDNSInfo(const char* host, const char* ip)
{
    if (!host || !ip || !*host || !*ip)
        return;
    GetMainHostInfo(host)->AddMainHostDnsIp(ip);
}

void TKWebClient::AddBackUpHostAndDNSInfo(const char* mainHost, const char* backupHost, const char* ip)
{
    if (!mainHost || !backupHost || !*mainHost || !*backupHost)
        return;
    GetMainHostInfo(mainHost)->AddBakHostAndDnsIp(backupHost, ip ? ip : "");
}

void TKWebClient::ResetFailover()
{
    std::lock_guard<std::mutex> lock(s_registryMutex);
    for (UrlInfo* info : s_allUrlInfo)
        delete info;
    for (HostInfo* info : s_allHostInfo)
        delete info;
    s_allUrlInfo.clear();
    s_allHostInfo.clear();
}
