/*
 * Performs HTTP requests for the game, either blocking on the caller's thread or queued for one
 * worker thread, over plain or SSL connections. AsyncGetWebsiteContent signs and queues a request,
 * Run sends it, finishRequest moves the answer to the result queue, and a per-frame timer on the
 * main thread hands one result to its layer. The timer is paused while idle and woken by new work.
 * Layers are held as bare pointers, so a layer that goes away has to be cleared from both queues.
 * Where both queue locks are needed, the request lock is taken first.
 */
#include "net/TKWebClient.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "framework/TKGameLayer.h"
#include "framework/TKLayerServices.h"
#include "net/DownloadCommonMD5.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"

namespace {

TKWebClient* s_instance = nullptr;
std::mutex s_instanceMutex;
const char* const kScheduleKey = "TKWebClient::OnEngineSchedulerTimer";
// Shared by the worker and the main thread; whoever exchanges it from true to false has taken on
// the duty of resuming the pump.
std::atomic<bool> s_pumpAsleep{false};

} // namespace

struct TKWebClient::PooledClient {
    std::string host;
    int port = 0;
    TKHttpClient* client = nullptr;
    bool busy = false;
};

TKWebClient* TKWebClient::shareWebClient()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    // The constructor runs with s_instanceMutex held and the mutex is not recursive, so nothing in
    // it may call shareWebClient or hasInstance.
    if (!s_instance) {
        s_instance = new TKWebClient();
        if (s_instance->Start() != 0) {
            eng::log("TKWebClient: worker thread not started");
            // Without a worker nobody else would set this flag, and destroyInstance would wait
            // forever.
            s_instance->m_bWorkerExited = true;
        }
    }
    return s_instance;
}

bool TKWebClient::hasInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    return s_instance != nullptr;
}

void TKWebClient::destroyInstance()
{
    TKWebClient* client;
    {
        // The pointer is taken out under the lock but the wait happens outside it, so other
        // threads asking for the instance are not held up meanwhile.
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        client = s_instance;
        s_instance = nullptr;
    }
    if (!client)
        return;
    client->m_bQuit = true;
    // The worker looks at m_bQuit only between requests, so this can take as long as the request
    // in progress. Deleting earlier would pull the queues and buffers from under it.
    while (!client->m_bWorkerExited || client->IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ReleaseRef();
    client->release();
}

TKWebClient::TKWebClient() : m_szAsyncResBuf(kAsyncBufSize)
{
    std::memset(m_szTcpServer, 0, sizeof(m_szTcpServer));
    int gameId = 0;
    if (GetValueInt(&gameId, "game_id", "agent.txt", "agent_info", nullptr) == CONF_OK)
        m_iGameID = gameId;
    // The flag is static and may still be set from an earlier instance, while the new timer starts
    // out running.
    s_pumpAsleep.store(false);
    if (eng::Director* director = eng::Director::peekInstance()) {
        director->getScheduler()->schedule([this](float dt) { OnEngineSchedulerTimer(dt); }, this, 0.0f, false,
                                           kScheduleKey);
    }
    installLayerServices();
}

TKWebClient::~TKWebClient()
{
    // The timer's callback holds a bare `this`, so it has to go before the object does.
    if (eng::Director* director = eng::Director::peekInstance())
        director->getScheduler()->unschedule(kScheduleKey, this);
    TKLayerServices services = TKLayerServices::Get();
    services.blockGetWebsiteContent = nullptr;
    services.asyncGetWebsiteContent = nullptr;
    services.webClientLayerDestroyed = nullptr;
    TKLayerServices::Set(services);
    for (PooledClient& pooled : m_vcBlockClient)
        delete pooled.client;
    for (TKHttpClient* client : m_vcAsyncClient)
        delete client;
}

void TKWebClient::installLayerServices()
{
    // Starts from the current set, so that the slots filled by others survive.
    TKLayerServices services = TKLayerServices::Get();
    services.blockGetWebsiteContent = [](const char* url, char* out, int outCapacity, int& outLen, char* data,
                                         int dataLen) {
        return shareWebClient()->BlockGetWebsiteContent(const_cast<char*>(url), out, outCapacity, outLen, data, dataLen);
    };
    services.asyncGetWebsiteContent = [](const char* url, TKGameLayer* layer, int key, char* data, int dataLen) {
        return shareWebClient()->AsyncGetWebsiteContent(const_cast<char*>(url), layer, key, data, dataLen);
    };
    services.webClientLayerDestroyed = [](TKGameLayer* layer) {
        // A layer going away must not create a client just to be forgotten by it.
        if (hasInstance())
            shareWebClient()->AsyncTKGameLayerDestory(layer);
    };
    TKLayerServices::Set(services);
}

// ---- lists and settings ----

void TKWebClient::AddUrlUseHex(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_ListLock);
    // Full URLs are compared here, query included, unlike the SSL list, which ignores the query.
    for (const std::string& known : m_vcUrlUseHex) {
        if (known == url)
            return;
    }
    m_vcUrlUseHex.push_back(url);
}

bool TKWebClient::isUrlUseHex(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_ListLock);
    for (const std::string& known : m_vcUrlUseHex) {
        if (known == url)
            return true;
    }
    return false;
}

void TKWebClient::setUrlUseSSL(const std::string& url, bool on)
{
    const std::string cut = url.substr(0, url.find('?') == 0 ? std::string::npos : url.find('?'));
    std::lock_guard<std::mutex> lock(m_ListLock);
    for (auto it = m_vcUrlUseSSL.begin(); it != m_vcUrlUseSSL.end(); ++it) {
        if (*it == cut) {
            if (!on)
                m_vcUrlUseSSL.erase(it);
            // The erase has invalidated the iterator, and the list holds no duplicates, so the
            // search ends here.
            return;
        }
    }
    if (on)
        m_vcUrlUseSSL.push_back(cut);
}

bool TKWebClient::isUrlUseSSL(const std::string& url)
{
    const std::string cut = url.substr(0, url.find('?') == 0 ? std::string::npos : url.find('?'));
    std::lock_guard<std::mutex> lock(m_ListLock);
    for (const std::string& known : m_vcUrlUseSSL) {
        if (known == cut)
            return true;
    }
    return false;
}

void TKWebClient::SetBlockConnectionKeepAlive(int seconds)
{
    std::lock_guard<std::mutex> lock(m_BlockPoolLock);
    for (PooledClient& pooled : m_vcBlockClient) {
        // A busy client is in use by another thread, which does not hold this lock during its
        // request; it keeps its old setting.
        if (!pooled.busy)
            pooled.client->SetConnectiongKeepAlive(seconds);
    }
}

std::string TKWebClient::GetLastBlockConnectIP()
{
    // Read once into a local, since another thread's request may reset the member between test and
    // use. The client itself stays valid, as pooled clients are deleted only in the destructor.
    TKHttpClient* client = m_pLastBlockClient;
    return client ? client->GetConnectIP() : "";
}

std::string TKWebClient::GetLastBlockHttpResHead()
{
    TKHttpClient* client = m_pLastBlockClient;
    return client ? client->GetResHead() : "";
}

void TKWebClient::IniTcpServerInfo(const char* address, int port)
{
    std::snprintf(m_szTcpServer, sizeof(m_szTcpServer), "%s", address ? address : "");
    m_iTcpPort = port;
}

void TKWebClient::IniGameID(int id)
{
    // Ids below 1 are ignored, so the value read from the configuration stays in force.
    if (id >= 1)
        m_iGameID = id;
}

// ---- signing ----

char* TKWebClient::GetHttpMD5Packet(char* data, int len, int& outLen)
{
    std::vector<char> signedRecord;
    outLen = SignRecord(data, len, signedRecord);
    if (outLen == 0)
        return nullptr;
    // The caller owns the array and frees it with delete[]. It is zero-filled and 32 bytes longer
    // than the signed record, so the text is terminated: 100 bytes in give outLen 132 in an array
    // of 164.
    char* signedBody = new char[static_cast<std::size_t>(len) + 64]();
    std::memcpy(signedBody, signedRecord.data(), static_cast<std::size_t>(outLen));
    return signedBody;
}

int TKWebClient::SignRecord(char* data, int len, std::vector<char>& out)
{
    // The game id goes into the first four bytes, so a shorter record cannot be signed. The result
    // 0 means nothing was written to `out`.
    if (!data || len < 4)
        return 0;
    if (m_iGameID > 0) {
        const auto* bytes = reinterpret_cast<unsigned char*>(data);
        uint32_t word = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
        // Only a first word with an empty upper half takes the id, and it is written into the
        // caller's own buffer: 05 00 00 00 with id 2 becomes 05 00 02 00. A record signed before
        // therefore keeps its id the second time, at the price of a log line.
        if (word <= 0xFFFF) {
            word |= static_cast<uint32_t>(m_iGameID) << 16;
            for (int i = 0; i < 4; ++i)
                data[i] = static_cast<char>((word >> (8 * i)) & 0xFF);
        } else {
            eng::log("TKWebClient::GetHttpMD5Packet  gameid %d  reqMsg firstInt  %x  error", m_iGameID, word);
        }
    }
    // The constant's text is kept between calls: a steady request copies nothing into new memory.
    thread_local std::string constant;
    NetWebKeys::Text("web_client", "sign_constant", constant);
    DownloadMD5 md5;
    // The digest covers the record with the id already in place, followed by the constant, so the
    // id has to be inserted first.
    md5.Update(data, static_cast<std::size_t>(len));
    md5.Update(constant.data(), constant.size());
    char digest[33];
    md5.HexDigest(digest);
    out.resize(static_cast<std::size_t>(len) + 33);
    std::memcpy(out.data(), data, static_cast<std::size_t>(len));
    std::memcpy(out.data() + len, digest, 33);
    // The 32 hex digits count towards the length, the zero behind them does not.
    return len + 32;
}

// ---- pools ----

TKHttpClient* TKWebClient::acquireBlockClient(const char* url)
{
    std::string host, path;
    int port = 80;
    TKHttpClient::ParseURL(url, host, path, port);
    std::lock_guard<std::mutex> lock(m_BlockPoolLock);
    // Only an idle client for the same host and port is reused; two simultaneous calls to one host
    // get two clients. The result is marked busy, and each call has to be matched by
    // releaseBlockClient.
    for (PooledClient& pooled : m_vcBlockClient) {
        if (!pooled.busy && pooled.host == host && pooled.port == port) {
            pooled.busy = true;
            return pooled.client;
        }
    }
    PooledClient added;
    added.host = host;
    added.port = port;
    added.client = new TKHttpClient();
    added.busy = true;
    m_vcBlockClient.push_back(added);
    return added.client;
}

void TKWebClient::releaseBlockClient(TKHttpClient* client)
{
    std::lock_guard<std::mutex> lock(m_BlockPoolLock);
    for (PooledClient& pooled : m_vcBlockClient) {
        if (pooled.client == client)
            pooled.busy = false;
    }
}

TKHttpClient* TKWebClient::workerClient(const char* url)
{
    std::string host, path;
    int port = 80;
    TKHttpClient::ParseURL(url, host, path, port);
    // Pool entries keep their host and port in the client's own fields.
    for (TKHttpClient* client : m_vcAsyncClient) {
        std::string knownHost, knownPath;
        int knownPort = 80;
        TKHttpClient::ParseURL(client->m_strUrl, knownHost, knownPath, knownPort);
        if (knownHost == host && knownPort == port)
            return client;
    }
    auto* client = new TKHttpClient();
    client->m_strUrl = url;
    m_vcAsyncClient.push_back(client);
    return client;
}

// ---- raw path ----

int TKWebClient::GetWebsiteContent(char* url, char* out, int outSize, int& outLen, char* data, int dataLen,
                                   TKHttpClient* client)
{
    outLen = 0;
    if (!client || !out || outSize < 1)
        return TKHttpClient::RES_TOO_LARGE;
    if (isUrlUseHex(url))
        client->SetUseHexMode(true);
    // One byte of the buffer is held back, so the zero written at out[outLen] always has room.
    int code = client->GetWebsiteContent(url, out, outSize - 1, outLen, data, dataLen);
    // An empty answer to a request with a binary body is tried once more in hex mode. A client
    // already in that mode is not asked again, as the request would be the same.
    if (code == TKHttpClient::RES_EMPTY && dataLen > 0 && !client->IsUseHexMode()) {
        client->SetUseHexMode(true);
        code = client->GetWebsiteContent(url, out, outSize - 1, outLen, data, dataLen);
    }
    if (code == TKHttpClient::RES_OK)
        out[outLen] = 0;
    else
        eng::log("TKWebClient: %s failed (%d)", TKHttpClient::UrlForLog(url).c_str(), code);
    return code;
}

// ---- blocking ----

int TKWebClient::BlockGetWebsiteContent(char* url, char* out, int outSize, int& outLen, char* data, int dataLen)
{
    outLen = 0;
    // Cleared first, so that after an early exit or an SSL request the two getters give an empty
    // text instead of the details of an older request.
    m_pLastBlockClient = nullptr;
    if (NetWebServices::NetStatusID() == 0)
        return CODE_NO_NETWORK;
    if (!url || !std::strstr(url, "http"))
        return CODE_NO_HTTP;
    if (!out || outSize < 1)
        return TKHttpClient::RES_TOO_LARGE;
    std::vector<char> body;
    int bodyLen = 0;
    // A negative length marks `data` as zero-terminated text: it is sent unsigned, and the
    // negative value is passed on. Otherwise the record is signed, which writes the game id into
    // the caller's buffer; one below four bytes ends up as no body at all.
    if (dataLen < 0) {
        if (data)
            body.assign(data, data + std::strlen(data) + 1);
        bodyLen = dataLen;
    } else {
        bodyLen = SignRecord(data, dataLen, body);
    }
    char* bodyPtr = body.empty() ? nullptr : body.data();
    if (isUrlUseSSL(url))
        return NewGetWebsiteContent(url, out, outSize, outLen, bodyPtr, bodyLen, m_iBlockTimeOut, false);
    // This client is ours alone until releaseBlockClient, which is why its timeout can be set
    // without a lock.
    TKHttpClient* client = acquireBlockClient(url);
    client->m_iRecTimeOutSec = m_iBlockTimeOut;
    m_pLastBlockClient = client;
    const int code = GetWebsiteContent(url, out, outSize, outLen, bodyPtr, bodyLen, client);
    releaseBlockClient(client);
    m_pLastBlockClient = client; // a nested lookup may have replaced it meanwhile
    return code;
}

// ---- asynchronous ----

int TKWebClient::AsyncGetWebsiteContent(char* url, TKGameLayer* layer, int msgType, char* data, int dataLen)
{
    if (eng::Director* director = eng::Director::peekInstance())
        m_iSendFrame = director->getTotalFrames();
    if (NetWebServices::NetStatusID() == 0) {
        // Answered from the result queue on a later frame, never inside the send; a layer that
        // goes away before then drops it like any other answer.
        if (layer) {
            layer->SetWaitAsyncHttpRes(true);
            AsyncHttpRes failure;
            failure.url = url ? url : "";
            // The lone zero makes the data a valid empty text for the layer.
            failure.data.push_back(0);
            failure.code = CODE_NO_NETWORK;
            failure.layer = layer;
            failure.msgType = msgType;
            std::lock_guard<TKMutexLock> lock(m_AsyncResLock);
            m_vcAsyncHttpRes.push_back(std::move(failure));
            m_iAsyncResQueued.store(m_vcAsyncHttpRes.size());
            WakePump();
        }
        return 0;
    }
    // Returns 0 like an accepted request, but nothing is queued and the layer's wait flag is left
    // alone, so no answer follows.
    if (!url || !std::strstr(url, "http"))
        return 0;
    if (layer)
        layer->SetWaitAsyncHttpRes(true);
    std::lock_guard<TKMutexLock> lock(m_AsyncReqLock);
    AsyncHttpReq request = takeSpareRequest();
    // A spare still holds the values of its last request, so each field is set anew. Assigning and
    // clearing keep the memory already allocated.
    request.url.assign(url);
    request.data.clear();
    request.dataLen = data && dataLen >= 4 ? SignRecord(data, dataLen, request.data) : 0;
    request.layer = layer;
    request.msgType = msgType;
    m_vcAsyncHttpReq.push_back(std::move(request));
    return 0;
}

void TKWebClient::AsyncTKGameLayerDestory(TKGameLayer* layer)
{
    if (!layer)
        return;
    // Same lock order as the worker (requests, then results), so that an answer being moved
    // from one queue to the other cannot slip past.
    std::lock_guard<TKMutexLock> requests(m_AsyncReqLock);
    // Entries are blanked, not erased: the front one may be the request the worker is sending, and
    // finishRequest expects to find it there.
    for (AsyncHttpReq& request : m_vcAsyncHttpReq) {
        if (request.layer == layer)
            request.layer = nullptr;
    }
    std::lock_guard<TKMutexLock> results(m_AsyncResLock);
    for (AsyncHttpRes& result : m_vcAsyncHttpRes) {
        if (result.layer == layer)
            result.layer = nullptr;
    }
}

bool TKWebClient::AsyncStopReq(TKGameLayer* layer, int msgType)
{
    bool found = false;
    std::lock_guard<TKMutexLock> requests(m_AsyncReqLock);
    for (AsyncHttpReq& request : m_vcAsyncHttpReq) {
        // All matching entries are cleared, not just the first. A request already being sent runs
        // to its end, but its answer is dropped.
        if (request.layer && request.layer == layer && request.msgType == msgType) {
            request.layer = nullptr;
            found = true;
        }
    }
    std::lock_guard<TKMutexLock> results(m_AsyncResLock);
    for (AsyncHttpRes& result : m_vcAsyncHttpRes) {
        if (result.layer && result.layer == layer && result.msgType == msgType) {
            result.layer = nullptr;
            found = true;
        }
    }
    return found;
}

bool TKWebClient::takeNextRequest(AsyncHttpReq& job)
{
    std::lock_guard<TKMutexLock> lock(m_AsyncReqLock);
    // A request without a layer has nobody to answer and is dropped unsent.
    while (!m_vcAsyncHttpReq.empty() && !m_vcAsyncHttpReq.front().layer)
        m_vcAsyncHttpReq.erase(m_vcAsyncHttpReq.begin());
    if (m_vcAsyncHttpReq.empty())
        return false;
    // The job is a copy and the original stays at the front, so that AsyncStopReq and
    // AsyncTKGameLayerDestory can still clear its layer during the transfer. New requests join at
    // the back and only the worker removes any, so the front remains this one.
    const AsyncHttpReq& front = m_vcAsyncHttpReq.front();
    job.url = front.url;
    job.data = front.data;
    job.dataLen = front.dataLen;
    m_bWorkerBusy = true;
    return true;
}

void TKWebClient::finishRequest(const char* answer, int length, int code)
{
    std::lock_guard<TKMutexLock> lock(m_AsyncReqLock);
    if (m_vcAsyncHttpReq.empty()) {
        m_bWorkerBusy = false;
        return;
    }
    AsyncHttpReq front = std::move(m_vcAsyncHttpReq.front());
    m_vcAsyncHttpReq.erase(m_vcAsyncHttpReq.begin());
    // Read only now, after the transfer, so a layer cleared meanwhile gets no answer.
    if (front.layer) {
        AsyncHttpRes result;
        result.url = front.url;
        result.data.reserve(static_cast<std::size_t>(length) + 1);
        result.data.assign(answer, answer + length);
        // The added zero lets the layer read the data as text; dataLen does not count it.
        result.data.push_back(0);
        result.dataLen = length;
        result.code = code;
        result.layer = front.layer;
        result.msgType = front.msgType;
        std::lock_guard<TKMutexLock> results(m_AsyncResLock);
        m_vcAsyncHttpRes.push_back(std::move(result));
        // Mirrors the queue's size, so the pump can check for work without taking the lock. It has
        // to be stored before WakePump, as sleepPumpIfIdle relies on that order.
        m_iAsyncResQueued.store(m_vcAsyncHttpRes.size());
        WakePump();
    }
    keepSpareRequest(std::move(front));
    m_bWorkerBusy = false;
}

// A finished request's buffers serve a later one: a steady round of requests allocates nothing
// on the sending thread. Both run under m_AsyncReqLock.
AsyncHttpReq TKWebClient::takeSpareRequest()
{
    if (m_vcSpareReq.empty())
        return AsyncHttpReq();
    AsyncHttpReq spare = std::move(m_vcSpareReq.back());
    m_vcSpareReq.pop_back();
    return spare;
}

void TKWebClient::keepSpareRequest(AsyncHttpReq&& request)
{
    // The cap keeps a burst of requests from holding on to its memory for good.
    if (m_vcSpareReq.size() < kSpareRequests)
        m_vcSpareReq.push_back(std::move(request));
}

void TKWebClient::Run()
{
    while (!m_bQuit) {
        AsyncHttpReq job;
        if (takeNextRequest(job)) {
            // Body and URL point into `job`, which lives until the end of this round.
            char* body = job.data.empty() ? nullptr : job.data.data();
            char* url = job.url.data();
            int length = 0;
            int code;
            if (isUrlUseSSL(job.url)) {
                code = NewGetWebsiteContent(url, m_szAsyncResBuf.data(), kAsyncBufSize, length, body,
                                            job.dataLen, m_iAsyncTimeOut, true);
            } else {
                TKHttpClient* client = workerClient(url);
                client->m_iRecTimeOutSec = m_iAsyncTimeOut;
                code = GetWebsiteContent(url, m_szAsyncResBuf.data(), kAsyncBufSize, length, body, job.dataLen,
                                         client);
            }
            // finishRequest copies this many bytes out of the shared buffer, so the length must be
            // neither negative nor larger than the buffer.
            length = std::max(0, std::min(length, kAsyncBufSize));
            finishRequest(m_szAsyncResBuf.data(), length, code);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Set last, since destroyInstance takes it as the sign that the worker is done with the
    // object.
    m_bWorkerExited = true;
}

std::size_t TKWebClient::GetAsyncRequestCount()
{
    std::lock_guard<TKMutexLock> lock(m_AsyncReqLock);
    // Includes the request being sent and stopped ones the worker has not dropped yet.
    return m_vcAsyncHttpReq.size();
}

std::size_t TKWebClient::GetAsyncResultCount()
{
    std::lock_guard<TKMutexLock> lock(m_AsyncResLock);
    return m_vcAsyncHttpRes.size();
}

void TKWebClient::OnEngineSchedulerTimer(float)
{
    if (eng::Director* director = eng::Director::peekInstance())
        m_iPumpFrame = director->getTotalFrames();
    // Looks at the counter alone, so an idle frame takes no lock. A result arriving just after
    // this look is seen by sleepPumpIfIdle, which then leaves the pump running.
    if (m_iAsyncResQueued.load(std::memory_order_acquire) > 0)
        deliverNextResult();
    ReleaseRef();
    sleepPumpIfIdle();
}

// The default, sequentially consistent load matters: the sender stores the count and then reads
// the flag, while the pump stores the flag and then reads the count. With weaker ordering both
// could miss each other and the result would lie there.
bool TKWebClient::pumpHasWork() const { return m_iAsyncResQueued.load() > 0 || HasRefsToRelease(); }

// Sleeps the pump while nothing is queued. A wake racing the sleep either finds the flag set or
// leaves its work for the look after it.
void TKWebClient::sleepPumpIfIdle()
{
    eng::Director* director = eng::Director::peekInstance();
    if (!director || pumpHasWork())
        return;
    // Paused before the flag is raised; the other way round, a wake could resume the pump first
    // and this pause would then stop it with work waiting.
    director->getScheduler()->pauseTarget(this);
    s_pumpAsleep.store(true);
    // If a result came in before the flag was up, its sender saw false and did nothing, so it is
    // found here. The exchange leaves the resuming to one side only.
    if (pumpHasWork() && s_pumpAsleep.exchange(false))
        director->getScheduler()->resumeTarget(this);
}

void TKWebClient::WakePump()
{
    if (!s_pumpAsleep.exchange(false))
        return;
    // The function captures no client, because the instance may be gone by the time it runs;
    // onPumpWoken looks it up afresh.
    if (eng::Director* director = eng::Director::peekInstance())
        director->getScheduler()->performFunctionInCocosThread([] { onPumpWoken(); });
}

// Main thread, at a frame's end: the pump runs again, at once unless it ran in this frame (it
// hands over one result a frame) or a request went out in it (never answered in its own frame).
void TKWebClient::onPumpWoken()
{
    TKWebClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        client = s_instance;
    }
    eng::Director* director = eng::Director::peekInstance();
    if (!client || !director) {
        // Without a client no timer will run, so waiting references are released here.
        ReleaseRef();
        return;
    }
    director->getScheduler()->resumeTarget(client);
    const uint64_t frame = director->getTotalFrames();
    // A result queued in frame 100 is handed over at once if the pump last ran in 98 and no
    // request was sent in 100; otherwise the resumed timer takes it on a later frame.
    if (client->m_iPumpFrame != frame && client->m_iSendFrame != frame)
        client->OnEngineSchedulerTimer(0);
}

void TKWebClient::deliverNextResult()
{
    AsyncHttpRes result;
    {
        std::lock_guard<TKMutexLock> lock(m_AsyncResLock);
        if (m_vcAsyncHttpRes.empty()) {
            m_iAsyncResQueued.store(0);
            return;
        }
        // Moved out so that the layer is called without the lock: its callback may then send or
        // stop requests, and the worker is not held up.
        result = std::move(m_vcAsyncHttpRes.front());
        m_vcAsyncHttpRes.erase(m_vcAsyncHttpRes.begin());
        m_iAsyncResQueued.store(m_vcAsyncHttpRes.size());
    }
    // A cancelled result still uses up this turn, so the next one waits for the following run of
    // the pump.
    if (!result.layer)
        return;
    // The buffers belong to the local result and vanish after this call, so a layer has to copy
    // whatever it wants to keep.
    result.layer->CallBackAsyncHttpRes(result.data.data(), result.dataLen, result.url.data(), result.msgType,
                                       result.code);
}
