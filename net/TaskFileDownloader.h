#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/TKMutexLock.h"
#include "framework/TKThread.h"
#include "net/DownloadReqInfo.h"

class TKGameLayer;

namespace eng {
class Downloader;
class Scheduler;
struct DownloadTask;
} // namespace eng

// Resource downloader in front of the engine's file downloader: its worker only starts each
// request, the engine's callbacks (main thread) continue it file by file and end it. Reports
// go through one class-wide queue drained on the main thread one per frame.
class TaskFileDownloader : public TKThread, public eng::Ref {
public:
    static TaskFileDownloader* shareFileDownloader();
    // Stops the worker, cancels the engine's transfers and frees the instance (tests).
    static void destroyInstance();
    // AsyncTKGameLayerDestory on the shared instance when it exists.
    static void DetachLayerIfAlive(TKGameLayer* layer);

    ~TaskFileDownloader() override;

    // Queue a request; always true. The follow-redirect flag has no effect here.
    bool SingleFileDownload(char* address, char* localFolder, TKGameLayer* layer, bool followRedirect, bool unzip,
                            char* unzipFolder, char* localName);
    bool ResourceUpdate(char* address, char* localFolder, TKGameLayer* layer, bool unzip, char* unzipFolder,
                        bool followRedirect);

    // Ends the current request at once and drops the queue; each dropped request with a layer
    // is reported as stopped.
    void StopFileDownload();
    void AsyncTKGameLayerDestory(TKGameLayer* layer);
    void CleanDownloadInfo();

    // Engine downloader callbacks (main thread).
    void OnTaskError(const eng::DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& text);
    void OnTaskProgress(const eng::DownloadTask& task, int64_t received, int64_t totalReceived,
                        int64_t totalExpected);
    void OnFileTaskSuccess(const eng::DownloadTask& task);

    // Main-thread report drain.
    void OnEngineSchedulerTimer(float dt);

    std::size_t GetQueuedRequestCount();
    static std::size_t GetQueuedReportCount();
    bool IsDrainPaused() const { return m_bDrainPaused; }

protected:
    void Run() override;

    bool ParseDownloadReqInfo(DownloadReqInfo* req);
    bool ParseVerFileInfo(std::string path);
    static void AddCallBackInfo(int kind, const char* text, int a, int b, int c, int d);
    void DownloadFileInner(std::string address, std::string name, std::string taskText);

private:
    TaskFileDownloader();

    void StartNextRequest();
    void CleanLocked(bool reportCurrent);
    bool IsCurrentTask(const eng::DownloadTask& task);
    void ContinueResourceUpdate(DownloadReqInfo* req);
    void StartCurrentFile(DownloadReqInfo* req);
    bool QueueRequest(DownloadReqInfo* req);
    static void QueueReport(TKGameLayer* layer, int kind, const std::string& text, int a, int b, int c, int d);
    void StopWorker();

    std::unique_ptr<eng::Downloader> m_pDownloader;
    std::vector<DownloadReqInfo*> m_vcDownloadReq;
    TKMutexLock m_reqLock;
    std::atomic<bool> m_bCancelAll{false};

    eng::Scheduler* m_pScheduler = nullptr;
    bool m_bDrainPaused = false;
    std::string m_strTaskId; // identifier of the transfer in flight (guarded by the request lock)
    uint64_t m_uTaskSerial = 0;
    std::atomic<bool> m_bQuit{false};
    std::atomic<bool> m_bRunEntered{false};

    static TaskFileDownloader* g_pFileDowndloader;
    static std::atomic<DownloadReqInfo*> m_pNowDownloadInfo;
    static std::atomic<bool> m_bNowDownloadFiles;
    static std::vector<CallBackInfo> m_vcCallBackInfo;
    static TKMutexLock m_AsyncCallBackLock;
};
