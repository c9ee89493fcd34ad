#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/Downloader.h"

// Fetches a batch of files side by side on a file downloader of its own: one progress figure
// for the whole batch, one call when every file has arrived, or one call at the first failure,
// after which the batch stops.
class TKMulDownTask : public eng::Ref {
public:
    struct InnerSingleDownConf {
        std::string address;
        std::string storagePath;
        std::string extraText;
        std::string identifier;
        int64_t weight = 1000000;
        int64_t progress = 0;
        int64_t expected = 0;
        bool done = false;
    };

    using SuccessFunc = std::function<void(const eng::DownloadTask& task)>;
    using ProgressFunc = std::function<void(const eng::DownloadTask& task, int64_t bytesReceived,
                                            int64_t totalReceived, int64_t totalExpected)>;
    using ErrorFunc = std::function<void(const eng::DownloadTask& task, int errorCode, int errorCodeInternal,
                                         const std::string& errorText)>;

    static constexpr int kFirstBatch = 20;
    static constexpr int kRefillBatch = 10;
    static constexpr int64_t kWeight = 1000000;

    TKMulDownTask() = default;
    ~TKMulDownTask() override;
    TKMulDownTask(const TKMulDownTask&) = delete;
    TKMulDownTask& operator=(const TKMulDownTask&) = delete;

    void AddDownInfo(std::string address, std::string storagePath, std::string fourthText);
    void ClearDownInfo();
    void Start();
    void CreateToTask(int n);
    // The next value of the class-wide task counter (the first one of the process is 1).
    int GetTaskID();
    InnerSingleDownConf* GetSingleDownConf(const eng::DownloadTask& task);
    static std::string GetStringSize(long long bytes);
    void TryReleaseDownloader();

    void OnTaskError(const eng::DownloadTask& task, int errorCode, int errorCodeInternal,
                     const std::string& errorText);
    void OnTaskProgress(const eng::DownloadTask& task, int64_t bytesReceived, int64_t totalReceived,
                        int64_t totalExpected);
    void OnFileTaskSuccess(const eng::DownloadTask& task);

    // Read access for tools and tests.
    int GetTotal() const { return m_iTotal; }
    int GetDone() const { return m_iDone; }
    int GetCreated() const { return m_iCreated; }
    bool IsStopped() const { return m_bStopped; }
    bool IsStarted() const { return m_bStarted; }
    bool HasDownloader() const { return m_pDownloader != nullptr; }
    const std::vector<InnerSingleDownConf>& GetDownConfs() const { return m_vcDownConf; }

    SuccessFunc m_funcSuccess;
    ProgressFunc m_funcProgress;
    ErrorFunc m_funcError;

private:
    void BindDownloader();

    std::shared_ptr<eng::Downloader> m_pDownloader;
    std::vector<InnerSingleDownConf> m_vcDownConf;
    std::string m_strUnused;
    int m_iTotal = 0;
    int m_iDone = 0;
    int m_iCreated = 0;
    bool m_bStopped = false;
    bool m_bStarted = false;

    static int s_iTaskCounter;
};
