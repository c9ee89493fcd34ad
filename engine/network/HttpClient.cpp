#include "engine/network/HttpClient.h"

#include <cctype>
#include <cstring>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/network/CurlSupport.h"

namespace eng {

namespace {
std::mutex g_instanceMutex;
HttpClient* g_instance = nullptr;

const char* methodName(HttpRequest::Type type)
{
    switch (type) {
    case HttpRequest::Type::POST: return "POST";
    case HttpRequest::Type::PUT: return "PUT";
    case HttpRequest::Type::DELETE: return "DELETE";
    default: return "GET";
    }
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* target = static_cast<std::vector<char>*>(user);
    target->insert(target->end(), data, data + size * count);
    return size * count;
}

// Keeps the header block of the last answer only (redirects and 100 Continue come first).
std::size_t appendHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* target = static_cast<std::vector<char>*>(user);
    std::size_t length = size * count;
    if (length >= 5 && std::strncmp(data, "HTTP/", 5) == 0)
        target->clear();
    target->insert(target->end(), data, data + length);
    return length;
}

// Value of the first header line with this name (case-insensitive), "" when absent.
std::string headerValue(const std::vector<std::string>& lines, const std::string& name)
{
    for (const auto& line : lines) {
        if (line.size() <= name.size() || line[name.size()] != ':')
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(line[i]))
                   == std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return line.substr(name.size() + 1);
    }
    return "";
}

void setMethodAndBody(CURL* easy, HttpRequest* request)
{
    HttpRequest::Type type = request->getRequestType();
    if (type != HttpRequest::Type::POST && type != HttpRequest::Type::PUT
        && type != HttpRequest::Type::DELETE)
        return;
    if (type != HttpRequest::Type::POST)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(type));
    if (type == HttpRequest::Type::DELETE && request->getRequestDataSize() == 0)
        return;
    const char* data = request->getRequestData();
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request->getRequestDataSize()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, data ? data : "");
}

void logResult(HttpRequest* request, HttpResponse* response)
{
    const std::string url = request->getUrl();
    const std::string where = curl::describeUrl(url);
    const char* error = response->getErrorBuffer();
    if (error[0] == 0) {
        log("HttpClient: %s %s -> %ld", methodName(request->getRequestType()), where.c_str(),
            response->getResponseCode());
        return;
    }
    const std::string text = curl::scrubQuery(error, url);
    log("HttpClient: %s %s failed (%ld): %s", methodName(request->getRequestType()), where.c_str(),
        response->getResponseCode(), text.c_str());
}
} // namespace

HttpClient* HttpClient::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new HttpClient();
    return g_instance;
}

void HttpClient::destroyInstance()
{
    HttpClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        client = g_instance;
        g_instance = nullptr;
    }
    if (!client)
        return;
    client->shutdown();
    delete client;
}

HttpClient::HttpClient() : m_alive(std::make_shared<std::atomic<bool>>(true))
{
    curl::ensureGlobalInit();
    m_worker = std::thread(&HttpClient::workerLoop, this);
}

HttpClient::~HttpClient() = default;

void HttpClient::shutdown()
{
    m_alive->store(false);
    std::deque<Job> dropped;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
        for (CurlRunner* runner : m_runners)
            runner->cancel();
        m_wake.notify_all();
        m_wake.wait(lock, [this] { return m_runners.empty(); });
    }
    const auto self = std::this_thread::get_id();
    if (m_worker.joinable())
        m_worker.join();
    std::vector<ImmediateThread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_immediate);
    }
    for (auto& entry : threads) {
        if (entry.thread.get_id() == self)
            entry.thread.detach(); // destroyed from its own callback; it touches nothing afterwards
        else
            entry.thread.join();
    }
}

void HttpClient::setSslCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_caFile = path;
}

std::string HttpClient::getSslCaFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_caFile;
}

void HttpClient::setTransportHook(TransportHook hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
}

std::size_t HttpClient::getPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

HttpClient::Job HttpClient::makeJob(HttpRequest* request) const
{
    Job job;
    job.request = request;
    job.connectTimeout = m_connectTimeout.load();
    job.readTimeout = m_readTimeout.load();
    std::lock_guard<std::mutex> lock(m_mutex);
    job.caFile = m_caFile;
    return job;
}

void HttpClient::send(HttpRequest* request)
{
    if (!request)
        return;
    Job job = makeJob(request);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        return;
    m_queue.push_back(std::move(job));
    m_wake.notify_all();
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    if (!request)
        return;
    reapImmediateThreads();
    Job job = makeJob(request);
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        return;
    auto alive = m_alive;
    std::thread thread([this, job, done, alive] {
        CurlRunner runner;
        addRunner(&runner);
        auto* response = new HttpResponse(job.request.get());
        execute(job, response, &runner);
        removeRunner(&runner);
        if (alive->load() && !runner.isCancelled()) {
            const HttpRequestCallback callback = job.request->getCallback();
            if (callback)
                callback(this, response);
        }
        response->release();
        done->store(true);
    });
    m_immediate.push_back({std::move(thread), done});
}

bool HttpClient::perform(HttpRequest* request, HttpResponse* response)
{
    if (!request || !response)
        return false;
    Job job = makeJob(request);
    CurlRunner runner;
    addRunner(&runner);
    execute(job, response, &runner);
    removeRunner(&runner);
    return response->isSucceed();
}

void HttpClient::reapImmediateThreads()
{
    std::vector<ImmediateThread> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_immediate.begin(); it != m_immediate.end();) {
            if (it->done->load()) {
                finished.push_back(std::move(*it));
                it = m_immediate.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& entry : finished)
        entry.thread.join();
}

void HttpClient::addRunner(CurlRunner* runner)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        runner->cancel();
    m_runners.push_back(runner);
}

void HttpClient::removeRunner(CurlRunner* runner)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_runners.begin(); it != m_runners.end(); ++it) {
        if (*it == runner) {
            m_runners.erase(it);
            break;
        }
    }
    m_wake.notify_all();
}

void HttpClient::workerLoop()
{
    CurlRunner runner;
    addRunner(&runner);
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        auto* response = new HttpResponse(job.request.get());
        execute(job, response, &runner);
        if (!runner.isCancelled())
            postToMainThread(job, response);
        response->release();
    }
    removeRunner(&runner);
}

void HttpClient::postToMainThread(const Job& job, HttpResponse* response)
{
    Director* director = Director::peekInstance();
    if (!director || !director->getScheduler()) {
        log("HttpClient: no director, answer of %s dropped",
            curl::describeUrl(job.request->getUrl()).c_str());
        return;
    }
    RefPtr<HttpRequest> request = job.request;
    RefPtr<HttpResponse> answer(response);
    auto alive = m_alive;
    HttpClient* client = this;
    director->getScheduler()->performInMainThread([alive, client, request, answer] {
        if (!alive->load())
            return;
        const HttpRequestCallback callback = request->getCallback();
        if (callback)
            callback(client, answer.get());
    });
}

void HttpClient::execute(const Job& job, HttpResponse* response, CurlRunner* runner)
{
    HttpRequest* request = job.request.get();
    TransportHook hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hook = m_hook;
    }
    if (hook && hook(request, response)) {
        logResult(request, response);
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        response->setErrorBuffer("curl_easy_init failed");
        logResult(request, response);
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl::applySecureDefaults(easy, job.caFile);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);

    const std::string url = request->getUrl();
    const curl::HostPin pin = curl::pinNamedHost(url, headerValue(request->getHeaders(), "Host"));
    curl_slist* connectTo = nullptr;
    if (!pin.url.empty()) {
        connectTo = curl_slist_append(nullptr, pin.connectTo.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo);
    }
    curl_easy_setopt(easy, CURLOPT_URL, pin.url.empty() ? url.c_str() : pin.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
    if (job.readTimeout > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));

    curl_slist* headers = nullptr;
    for (const auto& line : request->getHeaders())
        headers = curl_slist_append(headers, line.c_str());
    if (headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    setMethodAndBody(easy, request);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, response->getResponseData());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, response->getResponseHeader());

    const CURLcode code = runner ? runner->run(easy) : curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response->setResponseCode(status);
    if (code != CURLE_OK)
        response->setErrorBuffer(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));

    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    curl_slist_free_all(connectTo);
    logResult(request, response);
}

} // namespace eng
