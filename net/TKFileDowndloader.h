#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKMutexLock.h"
#include "framework/TKThread.h"
#include "net/DownloadCommon.h"
#include "net/DownloadReqInfo.h"
#include "net/IFileDownloader.h"

class TKGameLayer;
class TKHttpClient;

namespace eng {
class Scheduler;
}

// Detaches a dying layer from the shared downloaders that exist (the layer services slot).
void DetachLayerFromDownloaders(TKGameLayer* layer);

// The shared resource downloader: single files and resource updates against a version file,
// fetched one after another on its own worker thread through ".bak" files, unpacked when
// asked, and reported to the requesting layer on the main thread, one report per frame. A
// ".bak" file is continued only with the validator its first answer gave (If-Range), and a
// finished one is renamed over the local file.
class TKFileDowndloader : public eng::Ref, public TKThread, public IFileDownloader {
public:
    static TKFileDowndloader* shareFileDownloader();
    // Stops the shared instance's worker and frees it (tests); the next call builds a new one.
    static void destroyInstance();

    static TKFileDowndloader* CreateNotSharedDownloader();
    static bool IsNotSharedDownloaderAlive(TKFileDowndloader* downloader);

    ~TKFileDowndloader() override;

    void SetBakFileUsefullMaxTime(int seconds) { m_iBakMaxAge = seconds; }
    void SetCheckMd5WithDecryptHex(bool rawOnly) { m_bRawMd5Only = rawOnly; }
    int GetBakFileUsefullMaxTime() const { return m_iBakMaxAge; }
    bool GetCheckMd5WithDecryptHex() const { return m_bRawMd5Only; }
    void SetResourceUpdateExtraUrlPathMode(bool on);
    void SetProxyUrl(const std::string& proxy);
    void ClearProxyUrl();

    // Queue a request; always true. Main thread.
    bool SingleFileDownload(char* address, char* localFolder, TKGameLayer* layer, bool followRedirect, bool unzip,
                            char* unzipFolder, char* localName);
    bool ResourceUpdate(char* address, char* localFolder, TKGameLayer* layer, bool unzip, char* unzipFolder,
                        bool followRedirect);

    // Stops the transfer in progress; it and every request queued before the stop are reported as
    // stopped (a request queued after it runs).
    void StopFileDownload();
    // Nothing more reaches this layer: its queued requests and reports lose it.
    void AsyncTKGameLayerDestory(TKGameLayer* layer);

    // Receiver of the HTTP client (worker thread).
    void CallBackFileSize(int64_t total) override;
    void CallBackFileData(char* data, int length) override;

    // Main-thread report drain, once per frame.
    void OnEngineSchedulerTimer(float dt);

    // Points of a transfer on the worker thread: the client is about to begin it, and the last
    // bytes of a body of known length have been written to the ".bak" file.
    enum class TransferPoint { Starting, LastBytes };
    using TransferProbe = std::function<void(TransferPoint point, const std::string& file)>;
    // Called at each point of every transfer with the file's name (tests); set while idle.
    void SetTransferProbe(TransferProbe probe) { m_transferProbe = std::move(probe); }

    // Read access for tools and tests.
    std::size_t GetQueuedRequestCount();
    std::size_t GetQueuedReportCount();
    bool IsDrainPaused() const;

protected:
    void Run() override;

    bool ParseDownloadReqInfo(DownloadReqInfo* req);
    bool ParseVerFileInfo(std::string path);
    void AddCallBackInfo(int kind, const char* text, int a, int b, int c, int d);
    int DownloadFileInner(std::string address, std::string name);
    bool CheckLocalBakFile(std::string bakPath);

private:
    explicit TKFileDowndloader(bool privateInstance);

    bool QueueRequest(DownloadReqInfo* req);
    DownloadReqInfo* TakeNextRequest();
    void RunRequest(DownloadReqInfo* req);
    void RunResourceUpdate(DownloadReqInfo* req);
    void FinishRequest();
    void StopCurrentRequest();
    void QueueStopReports(const std::vector<CallBackInfo>& stops);
    void QueueReport(TKGameLayer* layer, int kind, const std::string& text, int a, int b, int c, int d);
    int TransferOnce(const std::string& address, const std::string& bakPath, int64_t& start);
    int PrepareBakFile(const std::string& bakPath, int64_t& start);
    int OpenBakFile(const std::string& bakPath, int64_t& start);
    int FetchIntoBak(const std::string& address, const std::string& name);
    int ReportTransferError(const std::string& name, int code);
    int StoreFetchedFile(SingleDownInfo& file, bool validatorKept);
    int StoreBakFile(const std::string& bakPath, const std::string& localPath, bool validatorKept);
    // The validator of the answer in progress ("" when it gave none that can be used).
    std::string AnswerValidator() const;
    // True when a 206 answer continues the ".bak" file: the same validator, from its end.
    bool ContinuesBakFile(const std::string& validator) const;
    // How an existing local file is compared with its listed MD5.
    DownloadCurrentTest CurrentTest() const;
    std::string WithExtraText(const std::string& address) const;
    void ResumeDrain();
    void WaitForRequest();
    void WakeWorker();
    void StopWorker();
    void UpdateNoLayers();

    std::unique_ptr<TKHttpClient> m_pHttpClient;
    std::vector<DownloadReqInfo*> m_vcDownloadReq;
    // Requests queued behind the current one when it was stopped; reported stopped when it ends.
    std::vector<DownloadReqInfo*> m_vcStoppedReq;
    TKMutexLock m_reqLock;
    DownloadReqInfo* m_pNowDownloadInfo = nullptr;
    FILE* m_pBakFile = nullptr;
    std::vector<CallBackInfo> m_vcCallBackInfo;
    TKMutexLock m_callBackLock;
    std::atomic<std::size_t> m_iReportsQueued{0}; // the report queue's size, written under its lock
    std::string m_strProxyUrl;
    bool m_bExtraUrlPath = false;
    std::string m_strExtraUrlPath;
    std::atomic<bool> m_bRawMd5Only{true};
    bool m_bPrivateInstance = false;
    bool m_bNoLayers = false;
    std::vector<TKGameLayer*> m_vcLayers;
    std::atomic<int> m_iBakMaxAge{3600};

    eng::Scheduler* m_pScheduler = nullptr;
    bool m_bDrainPaused = false;
    bool m_bBakWriteFailed = false;
    // The ".bak" file of the transfer and the validator its bytes were begun with.
    std::string m_strBakPath;
    std::string m_strBakValidator;
    // The transfer's ".bak" file may be continued later (maximum age above 0), and a validator
    // may lie beside it.
    bool m_bContinuable = false;
    bool m_bValidatorKept = false;
    bool m_bResumeRefused = false;
    int64_t m_iRangeStartNow = 0;
    // Files stored of the current request, as the progress reports give it.
    std::atomic<int> m_iDoneCount{0};
    // A stop for the current request, set and cleared under the request lock. It is the client's
    // stop source, so it ends every transfer of the request, also one that has not begun yet.
    std::atomic<bool> m_bStopAsked{false};
    TransferProbe m_transferProbe;
    std::atomic<bool> m_bQuit{false};
    std::atomic<bool> m_bRunEntered{false};
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_bWakeAsked = false; // under the wake lock
};
