#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// One file transfer; shared between the caller and the downloader.
struct DownloadTask {
    static constexpr int ERROR_NO_ERROR = 0;
    static constexpr int ERROR_INVALID_PARAMS = -1;
    static constexpr int ERROR_FILE_OP_FAILED = -2;
    // Transfer failure: the internal code is the curl code, or the HTTP status when >= 400.
    static constexpr int ERROR_IMPL_INTERNAL = -3;

    std::string identifier;
    std::string requestURL;
    std::string storagePath;
    std::string extraText;
};

// Downloads files over libcurl on one worker thread (up to maxParallel at a time). Data goes to
// storagePath + tempSuffix and is renamed over storagePath on success. Callbacks arrive on the
// main thread; destroying the downloader cancels its tasks and no callback follows (inside a
// callback the teardown waits until the callback returns).
class Downloader {
public:
    using ErrorCallback = std::function<void(const DownloadTask& task, int errorCode,
                                             int errorCodeInternal, const std::string& errorText)>;
    using ProgressCallback = std::function<void(const DownloadTask& task, int64_t bytesReceived,
                                                int64_t totalBytesReceived, int64_t totalBytesExpected)>;
    using SuccessCallback = std::function<void(const DownloadTask& task)>;

    Downloader();
    Downloader(int maxParallel, int timeoutSeconds, const std::string& tempSuffix);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Callable from any thread. Problems with the parameters arrive through onTaskError.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url,
                                                               const std::string& storagePath,
                                                               const std::string& identifier = "",
                                                               const std::string& extraText = "");

    // CA bundle for HTTPS ("" = the process default); applies to tasks started afterwards.
    void setSslCaFile(const std::string& path);

    // Tasks queued or running.
    std::size_t getTaskCount() const;

    // Main thread. bytesReceived: since the previous report; totalBytesExpected: -1 when unknown.
    ErrorCallback onTaskError;
    ProgressCallback onTaskProgress;
    SuccessCallback onFileTaskSuccess;

    class Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace eng
