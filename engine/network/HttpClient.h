#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace eng {

class CurlRunner;

// HTTP client over libcurl. send() runs requests one at a time on a worker thread (FIFO) and
// delivers the callbacks on the main thread; sendImmediate() runs one on a new thread and calls
// back there; perform() blocks the calling thread. HTTPS always verifies peer and host.
class HttpClient {
public:
    // Answers a request without network when it returns true.
    using TransportHook = std::function<bool(HttpRequest* request, HttpResponse* response)>;

    static HttpClient* getInstance();
    // Stops the worker and running transfers; no callback arrives afterwards.
    static void destroyInstance();

    // Seconds. A request keeps the values in effect when it was handed over.
    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }
    int getTimeoutForRead() const { return m_readTimeout; }

    // CA bundle for HTTPS peers; empty = the process default (see SslTrust.h), else the system one.
    void setSslCaFile(const std::string& path);
    std::string getSslCaFile() const;

    void setTransportHook(TransportHook hook);

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);
    // Fills the response; the request callback is not called. Returns response->isSucceed().
    bool perform(HttpRequest* request, HttpResponse* response);

    // Requests waiting for the worker (not counting the running one).
    std::size_t getPendingCount() const;

private:
    struct Job {
        RefPtr<HttpRequest> request;
        int connectTimeout = 0;
        int readTimeout = 0;
        std::string caFile;
    };
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Job makeJob(HttpRequest* request) const;
    void workerLoop();
    void execute(const Job& job, HttpResponse* response, CurlRunner* runner);
    void postToMainThread(const Job& job, HttpResponse* response);
    void addRunner(CurlRunner* runner);
    void removeRunner(CurlRunner* runner);
    void shutdown();
    void reapImmediateThreads();

    std::atomic<int> m_connectTimeout{30};
    std::atomic<int> m_readTimeout{60};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::string m_caFile;
    TransportHook m_hook;
    bool m_stopping = false;
    std::vector<CurlRunner*> m_runners;       // transfers to cancel on destruction
    std::shared_ptr<std::atomic<bool>> m_alive; // read by queued main-thread callbacks
    std::thread m_worker;

    struct ImmediateThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<ImmediateThread> m_immediate;
};

} // namespace eng
