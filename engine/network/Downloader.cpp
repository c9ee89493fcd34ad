#include "engine/network/Downloader.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/network/CurlSupport.h"

namespace eng {

namespace {
bool isHttpUrl(const std::string& url)
{
    auto starts = [&url](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        if (url.size() <= n)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}
} // namespace

class Downloader::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(Downloader* owner, int maxParallel, int timeoutSeconds, const std::string& tempSuffix);
    ~Impl();

    void start();
    std::shared_ptr<const DownloadTask> create(const std::string& url, const std::string& storagePath,
                                               const std::string& identifier, const std::string& extraText);
    void setCaFile(const std::string& path);
    std::size_t taskCount() const;
    // Main thread: the owner is going away.
    void detachOwner();

private:
    struct Progress {
        int64_t sinceReport = 0;
        int64_t total = 0;
        int64_t expected = -1;
        bool posted = false;
        uint64_t lastFrame = UINT64_MAX;
    };
    struct Transfer {
        Impl* impl = nullptr;
        std::shared_ptr<DownloadTask> task;
        std::shared_ptr<Progress> progress;
        std::string tempPath;
        CURL* easy = nullptr;
        std::FILE* file = nullptr;
        bool fileError = false;
        bool sizeKnown = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    static std::size_t writeData(char* data, std::size_t size, std::size_t count, void* user);

    void run();
    void begin(const std::shared_ptr<DownloadTask>& task);
    void collectFinished();
    void complete(CURL* easy, CURLcode result);
    void finishTransfer(Transfer& transfer);
    void abortAll();
    void noteProgress(Transfer& transfer, std::size_t bytes);
    void shutdownNow();

    void post(std::function<void(Impl&)> fn);
    void deliver(const std::function<void(Impl&)>& fn);
    void postError(const std::shared_ptr<DownloadTask>& task, int code, int internal, const std::string& text);
    void postSuccess(const std::shared_ptr<DownloadTask>& task);
    void postProgress(const std::shared_ptr<DownloadTask>& task, const std::shared_ptr<Progress>& progress);
    void reportProgress(const DownloadTask& task, Progress& progress);

    Downloader* m_owner;
    const int m_maxParallel;
    const int m_timeout;
    const std::string m_suffix;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<DownloadTask>> m_pending;
    std::set<std::string> m_paths; // storage paths of queued and running tasks
    std::string m_caFile;
    bool m_stop = false;
    std::size_t m_running = 0;

    CURLM* m_multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> m_active; // worker thread only
    std::thread m_worker;

    // Main thread only.
    std::atomic<bool> m_cancelled{false};
    int m_inCallback = 0;
    bool m_shutdownRequested = false;
};

Downloader::Impl::Impl(Downloader* owner, int maxParallel, int timeoutSeconds, const std::string& tempSuffix)
    : m_owner(owner), m_maxParallel(maxParallel > 0 ? maxParallel : 1),
      m_timeout(timeoutSeconds > 0 ? timeoutSeconds : 0), m_suffix(tempSuffix.empty() ? ".tmp" : tempSuffix)
{
    curl::ensureGlobalInit();
    m_multi = curl_multi_init();
}

Downloader::Impl::~Impl()
{
    shutdownNow();
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

void Downloader::Impl::start()
{
    m_worker = std::thread(&Impl::run, this);
}

void Downloader::Impl::setCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_caFile = path;
}

std::size_t Downloader::Impl::taskCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size() + m_running;
}

std::shared_ptr<const DownloadTask> Downloader::Impl::create(const std::string& url,
                                                             const std::string& storagePath,
                                                             const std::string& identifier,
                                                             const std::string& extraText)
{
    auto task = std::make_shared<DownloadTask>();
    task->requestURL = url;
    task->storagePath = storagePath;
    task->identifier = identifier;
    task->extraText = extraText;

    std::string problem;
    if (!isHttpUrl(url))
        problem = "invalid address";
    else if (storagePath.empty() || storagePath.back() == '/')
        problem = "invalid storage path";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return task;
        if (problem.empty() && m_paths.count(storagePath))
            problem = "a task for this storage path is already running";
        if (problem.empty()) {
            m_paths.insert(storagePath);
            m_pending.push_back(task);
            m_wake.notify_all();
        }
    }
    if (!problem.empty()) {
        log("Downloader: %s rejected: %s", curl::describeUrl(url).c_str(), problem.c_str());
        postError(task, DownloadTask::ERROR_INVALID_PARAMS, 0, problem);
    } else if (m_multi) {
        curl_multi_wakeup(m_multi);
    }
    return task;
}

void Downloader::Impl::detachOwner()
{
    m_owner = nullptr;
    m_cancelled.store(true);
    if (m_inCallback > 0)
        m_shutdownRequested = true;
    else
        shutdownNow();
}

void Downloader::Impl::shutdownNow()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }
    if (m_multi)
        curl_multi_wakeup(m_multi);
    if (!m_worker.joinable())
        return;
    if (m_worker.get_id() == std::this_thread::get_id())
        m_worker.detach();
    else
        m_worker.join();
}

void Downloader::Impl::run()
{
    while (true) {
        std::vector<std::shared_ptr<DownloadTask>> starting;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_active.empty())
                m_wake.wait(lock, [this] { return m_stop || !m_pending.empty(); });
            if (m_stop)
                break;
            while (!m_pending.empty() && m_running < static_cast<std::size_t>(m_maxParallel)) {
                starting.push_back(std::move(m_pending.front()));
                m_pending.pop_front();
                ++m_running;
            }
        }
        for (const auto& task : starting)
            begin(task);
        int running = 0;
        curl_multi_perform(m_multi, &running);
        collectFinished();
        if (!m_active.empty())
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    abortAll();
}

void Downloader::Impl::begin(const std::shared_ptr<DownloadTask>& task)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->impl = this;
    transfer->task = task;
    transfer->progress = std::make_shared<Progress>();
    transfer->tempPath = task->storagePath + m_suffix;

    std::error_code ec;
    const auto folder = std::filesystem::path(task->storagePath).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    transfer->file = std::fopen(transfer->tempPath.c_str(), "wb");
    if (!transfer->file) {
        const int error = errno;
        finishTransfer(*transfer);
        log("Downloader: cannot write %s: %s", transfer->tempPath.c_str(), std::strerror(error));
        postError(task, DownloadTask::ERROR_FILE_OP_FAILED, error, "cannot write " + transfer->tempPath);
        return;
    }
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    std::string caFile;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        caFile = m_caFile;
    }
    curl::applySecureDefaults(easy, caFile);
    curl_easy_setopt(easy, CURLOPT_URL, task->requestURL.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::writeData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (m_timeout > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_timeout));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_timeout));
    }
    curl_multi_add_handle(m_multi, easy);
    m_active[easy] = std::move(transfer);
}

std::size_t Downloader::Impl::writeData(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        transfer->fileError = true;
        return 0;
    }
    transfer->impl->noteProgress(*transfer, bytes);
    return bytes;
}

void Downloader::Impl::noteProgress(Transfer& transfer, std::size_t bytes)
{
    if (!transfer.sizeKnown) {
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        std::lock_guard<std::mutex> lock(m_mutex);
        transfer.progress->expected = length >= 0 ? static_cast<int64_t>(length) : -1;
        transfer.sizeKnown = true;
    }
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Progress& progress = *transfer.progress;
        progress.sinceReport += static_cast<int64_t>(bytes);
        progress.total += static_cast<int64_t>(bytes);
        post = !progress.posted;
        progress.posted = true;
    }
    if (post)
        postProgress(transfer.task, transfer.progress);
}

void Downloader::Impl::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            complete(message->easy_handle, message->data.result);
    }
}

void Downloader::Impl::complete(CURL* easy, CURLcode result)
{
    auto it = m_active.find(easy);
    if (it == m_active.end())
        return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    m_active.erase(it);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (std::fclose(transfer->file) != 0)
        transfer->fileError = true;
    transfer->file = nullptr;
    const auto task = transfer->task;
    const std::string where = curl::describeUrl(task->requestURL);

    std::error_code ec;
    if (result == CURLE_OK && status >= 200 && status <= 299 && !transfer->fileError) {
        std::filesystem::rename(transfer->tempPath, task->storagePath, ec);
        if (!ec) {
            finishTransfer(*transfer);
            postSuccess(task);
            return;
        }
    }
    std::filesystem::remove(transfer->tempPath, ec);
    int code = DownloadTask::ERROR_IMPL_INTERNAL;
    int internal = 0;
    std::string text;
    if (transfer->fileError || (result == CURLE_OK && status >= 200 && status <= 299)) {
        code = DownloadTask::ERROR_FILE_OP_FAILED;
        text = "cannot write " + task->storagePath;
    } else if (result == CURLE_HTTP_RETURNED_ERROR || result == CURLE_OK) {
        internal = static_cast<int>(status);
        text = "HTTP status " + std::to_string(status);
    } else {
        internal = static_cast<int>(result);
        text = curl::scrubQuery(transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result),
                                task->requestURL);
    }
    finishTransfer(*transfer);
    log("Downloader: %s failed: %s", where.c_str(), text.c_str());
    postError(task, code, internal, text);
}

// Releases the transfer's handle and its claim on the storage path.
void Downloader::Impl::finishTransfer(Transfer& transfer)
{
    if (transfer.easy) {
        curl_multi_remove_handle(m_multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.file) {
        std::fclose(transfer.file);
        transfer.file = nullptr;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paths.erase(transfer.task->storagePath);
    if (m_running > 0)
        --m_running;
}

void Downloader::Impl::abortAll()
{
    for (auto& entry : m_active) {
        Transfer& transfer = *entry.second;
        finishTransfer(transfer);
        std::error_code ec;
        std::filesystem::remove(transfer.tempPath, ec);
    }
    m_active.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
    m_paths.clear();
}

void Downloader::Impl::post(std::function<void(Impl&)> fn)
{
    Director* director = Director::peekInstance();
    if (!director || !director->getScheduler())
        return;
    auto self = shared_from_this();
    director->getScheduler()->performInMainThread([self, fn] { self->deliver(fn); });
}

void Downloader::Impl::deliver(const std::function<void(Impl&)>& fn)
{
    if (m_cancelled.load() || !m_owner)
        return;
    ++m_inCallback;
    fn(*this);
    --m_inCallback;
    if (m_inCallback == 0 && m_shutdownRequested) {
        m_shutdownRequested = false;
        shutdownNow();
    }
}

void Downloader::Impl::postError(const std::shared_ptr<DownloadTask>& task, int code, int internal,
                                 const std::string& text)
{
    post([task, code, internal, text](Impl& impl) {
        const ErrorCallback callback = impl.m_owner->onTaskError;
        if (callback)
            callback(*task, code, internal, text);
    });
}

void Downloader::Impl::postSuccess(const std::shared_ptr<DownloadTask>& task)
{
    post([task](Impl& impl) {
        const SuccessCallback callback = impl.m_owner->onFileTaskSuccess;
        if (callback)
            callback(*task);
    });
}

void Downloader::Impl::postProgress(const std::shared_ptr<DownloadTask>& task,
                                    const std::shared_ptr<Progress>& progress)
{
    post([task, progress](Impl& impl) { impl.reportProgress(*task, *progress); });
}

// Main thread; at most one report per frame and task.
void Downloader::Impl::reportProgress(const DownloadTask& task, Progress& progress)
{
    const uint64_t frame = Director::getInstance()->getTotalFrames();
    int64_t since = 0, total = 0, expected = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        progress.posted = false;
        if (progress.lastFrame == frame)
            return;
        progress.lastFrame = frame;
        since = progress.sinceReport;
        total = progress.total;
        expected = progress.expected;
        progress.sinceReport = 0;
    }
    const ProgressCallback callback = m_owner->onTaskProgress;
    if (callback)
        callback(task, since, total, expected);
}

Downloader::Downloader() : Downloader(6, 45, ".tmp") {}

Downloader::Downloader(int maxParallel, int timeoutSeconds, const std::string& tempSuffix)
    : m_impl(std::make_shared<Impl>(this, maxParallel, timeoutSeconds, tempSuffix))
{
    m_impl->start();
}

Downloader::~Downloader()
{
    m_impl->detachOwner();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier,
                                                                       const std::string& extraText)
{
    return m_impl->create(url, storagePath, identifier, extraText);
}

void Downloader::setSslCaFile(const std::string& path)
{
    m_impl->setCaFile(path);
}

std::size_t Downloader::getTaskCount() const
{
    return m_impl->taskCount();
}

} // namespace eng
