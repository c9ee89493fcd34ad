#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/TKMutexLock.h"
#include "framework/TKThread.h"

class HostInfo;
class TKGameLayer;
class TKHttpClient;
class UrlInfo;

// One queued asynchronous request.
struct AsyncHttpReq {
    std::string url;
    std::vector<char> data; // signed body, empty when none
    int dataLen = 0;
    TKGameLayer* layer = nullptr; // null: cancelled
    int msgType = 0;
};

// One finished request waiting for delivery on the main thread.
struct AsyncHttpRes {
    std::string url;
    std::vector<char> data; // answer plus a terminating zero
    int dataLen = 0;
    int code = 0;
    TKGameLayer* layer = nullptr; // null: cancelled
    int msgType = 0;
};

// The process-wide web client: blocking requests on the caller's thread, asynchronous ones
// on one worker delivered one per frame to the layer's CallBackAsyncHttpRes. Addresses on
// the HTTPS list go through the engine's HTTP client with host failover, all others through
// pooled raw-socket clients.
class TKWebClient : public TKThread, public eng::Ref {
public:
    static constexpr int kAsyncBufSize = 102400;
    static constexpr int kEngineMaxAnswer = 409600;
    static constexpr int kEngineMaxHexAnswer = 819200;
    static constexpr int kMaxEngineAttempts = 10;
    enum {
        CODE_NO_HTTP = 1,
        CODE_NO_NETWORK = 3,
        CODE_ENGINE_SIZE = -997,
        CODE_ENGINE_NETWORK_LOST = -998,
        CODE_ENGINE_NO_COMPLETION = 99999998,
        CODE_ENGINE_FAILED = 99999999,
    };

    static TKWebClient* shareWebClient();
    // Stops the worker (after its current request), drops the queues, the pools and the
    // failover records (tests).
    static void destroyInstance();
    static bool hasInstance();

    // `out` holds `outSize` bytes (the answer and a terminating zero).
    int BlockGetWebsiteContent(char* url, char* out, int outSize, int& outLen, char* data, int dataLen);
    int AsyncGetWebsiteContent(char* url, TKGameLayer* layer, int msgType, char* data, int dataLen);
    void AsyncTKGameLayerDestory(TKGameLayer* layer);
    bool AsyncStopReq(TKGameLayer* layer, int msgType);

    void AddUrlUseHex(const std::string& url);
    void setUrlUseSSL(const std::string& url, bool on);
    bool isUrlUseSSL(const std::string& url);
    static void SetHttpsBlockMethodType(int type);
    static int GetHttpsBlockMethodType();
    void SetBlockConnectionKeepAlive(int seconds);
    std::string GetLastBlockConnectIP();
    std::string GetLastBlockHttpResHead();
    void IniTcpServerInfo(const char* address, int port);
    void IniGameID(int id);
    int GetGameID() const { return m_iGameID; }
    void SetBlockTimeOut(int seconds) { m_iBlockTimeOut = seconds; }
    void SetAsyncTimeOut(int seconds) { m_iAsyncTimeOut = seconds; }

    // Signs a body of at least 4 bytes: a new array (delete[]) of len + 64 bytes holding the
    // body and 32 hex characters of MD5; null (outLen 0) for a shorter or null body.
    char* GetHttpMD5Packet(char* data, int len, int& outLen);
    // Signs a record into `out` (the record, its 32-digit signature, a closing zero); answers the
    // signed length, 0 when there is no record.
    int SignRecord(char* data, int len, std::vector<char>& out);
    int GetWebsiteContent(char* url, char* out, int outSize, int& outLen, char* data, int dataLen, TKHttpClient* client);
    int NewGetWebsiteContent(char* url, char* out, int outSize, int& outLen, char* data, int dataLen, int connectTimeOut,
                             bool async);

    void OnEngineSchedulerTimer(float dt);
    static void ReleaseRef();
    // Any thread, under the lock of the queue it just added to (so what finds the addition finds
    // the wake queued too): the frame's pump, asleep while nothing waits for it, runs again from
    // this frame's end.
    static void WakePump();

    // Failover registries.
    static UrlInfo* GetUrlInfo(const std::string& url);
    static UrlInfo* GetUrlInfo(const char* url);
    static HostInfo* GetMainHostInfo(const std::string& host);
    static HostInfo* GetMainHostInfo(const char* host);
    static void AddMainDNSInfo(const char* host, const char* ip);
    static void AddBackUpHostAndDNSInfo(const char* mainHost, const char* backupHost, const char* ip);
    // Frees every record (tests; no request may be running).
    static void ResetFailover();

    // Diagnostics and tests.
    std::size_t GetAsyncRequestCount();
    std::size_t GetAsyncResultCount();
    bool IsWorkerBusy() const { return m_bWorkerBusy.load(); }

protected:
    void Run() override;

private:
    struct PooledClient;

    TKWebClient();
    ~TKWebClient() override;

    TKHttpClient* acquireBlockClient(const char* url);
    void releaseBlockClient(TKHttpClient* client);
    TKHttpClient* workerClient(const char* url);
    bool isUrlUseHex(const std::string& url);
    bool takeNextRequest(AsyncHttpReq& job);
    AsyncHttpReq takeSpareRequest();
    void keepSpareRequest(AsyncHttpReq&& request);
    void finishRequest(const char* answer, int length, int code);
    // Hands the oldest queued result to its layer (main thread).
    void deliverNextResult();
    static bool HasRefsToRelease();
    bool pumpHasWork() const;
    void sleepPumpIfIdle();
    static void onPumpWoken();
    int engineAttempt(const std::string& url, char* out, int outSize, int& outLen, const char* data, int dataLen,
                      int connectTimeOut, bool async, int attempt);
    void installLayerServices();

    int m_iGameID = 0;
    std::atomic<TKHttpClient*> m_pLastBlockClient{nullptr};
    char m_szTcpServer[256];
    int m_iTcpPort = 0;
    std::vector<char> m_szAsyncResBuf;
    std::mutex m_BlockPoolLock;
    std::vector<PooledClient> m_vcBlockClient;
    std::vector<TKHttpClient*> m_vcAsyncClient; // worker only
    std::mutex m_ListLock;
    std::vector<std::string> m_vcUrlUseHex;
    std::vector<std::string> m_vcUrlUseSSL;
    std::atomic<int> m_iBlockTimeOut{6};
    std::atomic<int> m_iAsyncTimeOut{15};
    std::atomic<bool> m_bQuit{false};
    std::atomic<bool> m_bWorkerExited{false};
    std::atomic<bool> m_bWorkerBusy{false};

    TKMutexLock m_AsyncReqLock;
    std::vector<AsyncHttpReq> m_vcAsyncHttpReq;
    static constexpr std::size_t kSpareRequests = 4;
    std::vector<AsyncHttpReq> m_vcSpareReq; // finished requests kept for their buffers
    TKMutexLock m_AsyncResLock;
    std::vector<AsyncHttpRes> m_vcAsyncHttpRes;
    std::atomic<std::size_t> m_iAsyncResQueued{0}; // the result queue's size, written under its lock
    uint64_t m_iPumpFrame = ~uint64_t{0}; // the frame the pump last ran in (main thread)
    uint64_t m_iSendFrame = ~uint64_t{0}; // the frame the last request went out in (main thread)
};
