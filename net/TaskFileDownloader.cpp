#include "net/TaskFileDownloader.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/network/Downloader.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKLayerServices.h"
#include "net/DownloadCommon.h"
#include "net/TKFileDowndloader.h"

namespace {

const char kClassName[] = "TaskFileDownloader";
const char kDrainKey[] = "TaskFileDownloader::OnEngineSchedulerTimer";
DownloadProgressClock g_progressClock;

} // namespace

TaskFileDownloader* TaskFileDownloader::g_pFileDowndloader = nullptr;
std::atomic<DownloadReqInfo*> TaskFileDownloader::m_pNowDownloadInfo{nullptr};
std::atomic<bool> TaskFileDownloader::m_bNowDownloadFiles{false};
std::vector<CallBackInfo> TaskFileDownloader::m_vcCallBackInfo;
TKMutexLock TaskFileDownloader::m_AsyncCallBackLock;

TaskFileDownloader* TaskFileDownloader::shareFileDownloader()
{
    if (!g_pFileDowndloader) {
        g_pFileDowndloader = new TaskFileDownloader();
        if (g_pFileDowndloader->Start() != 0)
            g_pFileDowndloader->m_bRunEntered.store(true); // no worker to wait for
    }
    TKLayerServices::Get().downloaderLayerDestroyed = &DetachLayerFromDownloaders;
    return g_pFileDowndloader;
}

void TaskFileDownloader::destroyInstance()
{
    if (!g_pFileDowndloader)
        return;
    TaskFileDownloader* instance = g_pFileDowndloader;
    instance->StopWorker();
    instance->release();
}

void TaskFileDownloader::DetachLayerIfAlive(TKGameLayer* layer)
{
    if (g_pFileDowndloader)
        g_pFileDowndloader->AsyncTKGameLayerDestory(layer);
}

TaskFileDownloader::TaskFileDownloader() : m_pDownloader(new eng::Downloader())
{
    m_pDownloader->onTaskError = [this](const eng::DownloadTask& task, int code, int internal,
                                        const std::string& text) { OnTaskError(task, code, internal, text); };
    m_pDownloader->onTaskProgress = [this](const eng::DownloadTask& task, int64_t received, int64_t total,
                                           int64_t expected) { OnTaskProgress(task, received, total, expected); };
    m_pDownloader->onFileTaskSuccess = [this](const eng::DownloadTask& task) { OnFileTaskSuccess(task); };
    m_pScheduler = eng::Director::getInstance()->getScheduler();
    m_pScheduler->schedule([this](float dt) { OnEngineSchedulerTimer(dt); }, this, 0.0f, false, kDrainKey);
    m_pScheduler->pauseTarget(this);
    m_bDrainPaused = true;
}

TaskFileDownloader::~TaskFileDownloader()
{
    m_pDownloader.reset(); // cancels its transfers; no callback follows
    m_pScheduler->unschedule(kDrainKey, this);
    if (g_pFileDowndloader == this)
        g_pFileDowndloader = nullptr;
    m_pNowDownloadInfo.store(nullptr);
    m_bNowDownloadFiles.store(false);
    for (DownloadReqInfo* req : m_vcDownloadReq)
        delete req;
    std::lock_guard<TKMutexLock> lock(m_AsyncCallBackLock);
    m_vcCallBackInfo.clear();
}

void TaskFileDownloader::StopWorker()
{
    m_bQuit.store(true);
    while (!m_bRunEntered.load() || IsRunning())
        ::usleep(1000);
}

bool TaskFileDownloader::SingleFileDownload(char* address, char* localFolder, TKGameLayer* layer, bool followRedirect,
                                            bool unzip, char* unzipFolder, char* localName)
{
    return QueueRequest(NewDownloadReqInfo(DownloadReqInfo::SingleFile, address, localFolder, layer, followRedirect,
                                           unzip, unzipFolder, localName));
}

bool TaskFileDownloader::ResourceUpdate(char* address, char* localFolder, TKGameLayer* layer, bool unzip,
                                        char* unzipFolder, bool followRedirect)
{
    return QueueRequest(NewDownloadReqInfo(DownloadReqInfo::ResourceUpdate, address, localFolder, layer,
                                           followRedirect, unzip, unzipFolder, nullptr));
}

bool TaskFileDownloader::QueueRequest(DownloadReqInfo* req)
{
    m_bCancelAll.store(false);
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        m_vcDownloadReq.push_back(req);
    }
    if (m_bDrainPaused) {
        m_bDrainPaused = false;
        m_pScheduler->resumeTarget(this);
    }
    return true;
}

void TaskFileDownloader::StopFileDownload()
{
    m_bCancelAll.store(true);
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    CleanLocked(true);
}

void TaskFileDownloader::AsyncTKGameLayerDestory(TKGameLayer* layer)
{
    if (!layer)
        return;
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        for (DownloadReqInfo* req : m_vcDownloadReq) {
            if (req->layer != layer)
                continue;
            if (req == m_pNowDownloadInfo.load())
                m_bCancelAll.store(true);
            req->layer = nullptr;
        }
    }
    std::lock_guard<TKMutexLock> lock(m_AsyncCallBackLock);
    ClearReportLayer(m_vcCallBackInfo, layer);
}

void TaskFileDownloader::CleanDownloadInfo()
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    CleanLocked(false);
}

// With the request lock held. A stop also reports the current request as stopped.
void TaskFileDownloader::CleanLocked(bool reportCurrent)
{
    DownloadReqInfo* current = m_pNowDownloadInfo.exchange(nullptr);
    m_strTaskId.clear();
    if (reportCurrent && current && current->layer) {
        const std::string name = current->currentFile ? current->currentFile->name : current->address;
        QueueReport(current->layer, CallBackInfo::Error, name, DownloadError::Stopped, 0, 0, 0);
    }
    if (m_bCancelAll.load()) {
        std::vector<CallBackInfo> stops;
        DropQueuedRequests(m_vcDownloadReq, current, stops);
        std::lock_guard<TKMutexLock> reportLock(m_AsyncCallBackLock);
        m_vcCallBackInfo.insert(m_vcCallBackInfo.end(), stops.begin(), stops.end());
        return;
    }
    if (!m_vcDownloadReq.empty()) {
        delete m_vcDownloadReq.front();
        m_vcDownloadReq.erase(m_vcDownloadReq.begin());
    }
}

std::size_t TaskFileDownloader::GetQueuedRequestCount()
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    return m_vcDownloadReq.size();
}

std::size_t TaskFileDownloader::GetQueuedReportCount()
{
    std::lock_guard<TKMutexLock> lock(m_AsyncCallBackLock);
    return m_vcCallBackInfo.size();
}

void TaskFileDownloader::Run()
{
    m_bRunEntered.store(true);
    while (!m_bQuit.load()) {
        if (!m_pNowDownloadInfo.load())
            StartNextRequest();
        eng::Clock::getInstance().sleep(1);
    }
}

void TaskFileDownloader::StartNextRequest()
{
    bool refused = false;
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        while (!m_vcDownloadReq.empty() && !m_vcDownloadReq.front()->layer) {
            delete m_vcDownloadReq.front();
            m_vcDownloadReq.erase(m_vcDownloadReq.begin());
        }
        if (m_vcDownloadReq.empty())
            return;
        DownloadReqInfo* req = m_vcDownloadReq.front();
        m_pNowDownloadInfo.store(req);
        if (!ParseDownloadReqInfo(req)) {
            refused = true;
            QueueReport(req->layer, CallBackInfo::Error, req->address, DownloadError::ListFile, 0, 0, 0);
        } else {
            m_bNowDownloadFiles.store(req->kind == DownloadReqInfo::ResourceUpdate);
            DownloadFileInner(req->currentFile->address, req->currentFile->name, "");
        }
    }
    if (refused)
        CleanDownloadInfo();
}

bool TaskFileDownloader::ParseDownloadReqInfo(DownloadReqInfo* req) { return PrepareDownloadReqInfo(req, kClassName); }

bool TaskFileDownloader::ParseVerFileInfo(std::string path)
{
    ReplaceStringGap(path);
    return ParseVersionFile(m_pNowDownloadInfo.load(), path, &IsRawMD5Current);
}

void TaskFileDownloader::AddCallBackInfo(int kind, const char* text, int a, int b, int c, int d)
{
    DownloadReqInfo* req = m_pNowDownloadInfo.load();
    if (req && req->layer)
        QueueReport(req->layer, kind, text ? text : "", a, b, c, d);
}

void TaskFileDownloader::QueueReport(TKGameLayer* layer, int kind, const std::string& text, int a, int b, int c,
                                     int d)
{
    CallBackInfo info = MakeCallBackInfo(layer, kind, text, a, b, c, d);
    std::lock_guard<TKMutexLock> lock(m_AsyncCallBackLock);
    m_vcCallBackInfo.push_back(std::move(info));
}

// Called with the request lock held (worker) or on the main thread from a callback.
void TaskFileDownloader::DownloadFileInner(std::string address, std::string name, std::string taskText)
{
    DownloadReqInfo* req = m_pNowDownloadInfo.load();
    const std::string localPath = LocalPathOf(*req, name);
    std::remove(localPath.c_str());
    ReplaceStringGap(address);
    m_strTaskId = "task-" + std::to_string(++m_uTaskSerial);
    m_pDownloader->createDownloadFileTask(address, localPath, m_strTaskId, taskText);
}

bool TaskFileDownloader::IsCurrentTask(const eng::DownloadTask& task)
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    return m_pNowDownloadInfo.load() && !m_strTaskId.empty() && task.identifier == m_strTaskId;
}

void TaskFileDownloader::OnTaskError(const eng::DownloadTask& task, int errorCode, int errorCodeInternal,
                                     const std::string& text)
{
    (void)errorCode;
    (void)errorCodeInternal;
    (void)text;
    if (!IsCurrentTask(task))
        return;
    DownloadReqInfo* req = m_pNowDownloadInfo.load();
    AddCallBackInfo(CallBackInfo::Error, req->currentFile->name.c_str(), DownloadError::EngineTransfer, 0, 0, 0);
    CleanDownloadInfo();
}

void TaskFileDownloader::OnTaskProgress(const eng::DownloadTask& task, int64_t received, int64_t totalReceived,
                                        int64_t totalExpected)
{
    (void)received;
    if (!IsCurrentTask(task))
        return;
    DownloadReqInfo* req = m_pNowDownloadInfo.load();
    SingleDownInfo* file = req->currentFile;
    if (TakeTaskProgress(req, g_progressClock, totalReceived, totalExpected))
        AddCallBackInfo(CallBackInfo::Progress, file->name.c_str(), file->received, file->expected, req->doneCount,
                        req->totalCount);
}

void TaskFileDownloader::OnFileTaskSuccess(const eng::DownloadTask& task)
{
    if (!IsCurrentTask(task))
        return;
    DownloadReqInfo* req = m_pNowDownloadInfo.load();
    const DownloadReportFn report = [](int kind, const std::string& text, int a, int b, int c, int d) {
        AddCallBackInfo(kind, text.c_str(), a, b, c, d);
    };
    const std::string name = req->currentFile->name;
    CompleteStoredFile(req, name, report);
    if (req->kind == DownloadReqInfo::SingleFile) {
        CleanDownloadInfo();
        return;
    }
    if (m_bNowDownloadFiles.load()) {
        AddCallBackInfo(CallBackInfo::VerFileDone, "OK", 0, 0, 0, 0);
        if (!ParseVerFileInfo(req->localFolder + name)) {
            AddCallBackInfo(CallBackInfo::Error, name.c_str(), DownloadError::ListFile, 0, 0, 0);
            CleanDownloadInfo();
            return;
        }
    }
    ContinueResourceUpdate(req);
}

void TaskFileDownloader::ContinueResourceUpdate(DownloadReqInfo* req)
{
    if (req->doneCount == req->totalCount) {
        AddCallBackInfo(CallBackInfo::VerAllDownOK, req->address.c_str(), 0, 0, 0, 0);
        CleanDownloadInfo();
        return;
    }
    if (req->doneCount < 0 || req->doneCount >= static_cast<int>(req->fileList.size())) {
        CleanDownloadInfo();
        return;
    }
    req->currentFile = &req->fileList[static_cast<std::size_t>(req->doneCount)];
    StartCurrentFile(req);
}

void TaskFileDownloader::StartCurrentFile(DownloadReqInfo* req)
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    m_bNowDownloadFiles.store(false);
    DownloadFileInner(req->currentFile->address, req->currentFile->name, "");
}

void TaskFileDownloader::OnEngineSchedulerTimer(float dt)
{
    (void)dt;
    CallBackInfo info;
    bool taken = false;
    {
        std::lock_guard<TKMutexLock> lock(m_AsyncCallBackLock);
        taken = PopFrontReport(m_vcCallBackInfo, info);
    }
    if (taken)
        DeliverDownloadReport(info);
    if (GetQueuedRequestCount() == 0 && GetQueuedReportCount() == 0) {
        m_bDrainPaused = true;
        m_pScheduler->pauseTarget(this);
    }
}
