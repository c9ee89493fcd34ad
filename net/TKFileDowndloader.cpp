#include "net/TKFileDowndloader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKLayerServices.h"
#include "net/DownloadCommon.h"
#include "net/DownloadResume.h"
#include "net/TKHttpClient.h"
#include "net/TaskFileDownloader.h"

namespace {

const char kClassName[] = "TKFileDowndloader";
const char kDrainKey[] = "TKFileDowndloader::OnEngineSchedulerTimer";
const char kPartialStatus[] = "206 Partial Content";
// TransferOnce: the server continued a ".bak" file of another version of its file.
constexpr int kResumeRefused = -2;

TKFileDowndloader* g_FileDowndloader = nullptr;
std::vector<TKFileDowndloader*> g_vcAllNotSharedDownloader;

// Progress throttle shared by every instance; used by worker threads only.
DownloadProgressClock g_progressClock;

void pauseWorker() { eng::Clock::getInstance().sleep(1); }

// Deletes a ".bak" file and the validator kept beside it; false when the ".bak" stays.
bool removeBakFile(const std::string& bakPath)
{
    const bool removed = std::remove(bakPath.c_str()) == 0 || errno == ENOENT;
    KeepResumeValidator(bakPath, std::string());
    return removed;
}

// A file that did not exist, created empty for writing; null when there was one (also a link)
// or it could not be created.
FILE* createNewFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        std::remove(path.c_str());
    }
    return file;
}

// Opens the file; only when its folder is missing are the folders made (CheckLocalDir) and the
// open tried once more. `folderFailed` tells that the folders could not be made.
FILE* openMakingFolders(const std::string& path, const std::function<FILE*(const std::string&)>& open,
                        bool& folderFailed)
{
    folderFailed = false;
    FILE* file = open(path);
    if (file || errno != ENOENT)
        return file;
    if (!CheckLocalDir(path)) {
        folderFailed = true;
        return nullptr;
    }
    return open(path);
}

FILE* openForAppending(const std::string& path) { return std::fopen(path.c_str(), "ab+"); }

} // namespace

void DetachLayerFromDownloaders(TKGameLayer* layer)
{
    if (g_FileDowndloader)
        g_FileDowndloader->AsyncTKGameLayerDestory(layer);
    TaskFileDownloader::DetachLayerIfAlive(layer);
}

TKFileDowndloader* TKFileDowndloader::shareFileDownloader()
{
    if (!g_FileDowndloader) {
        g_FileDowndloader = new TKFileDowndloader(false);
        if (g_FileDowndloader->Start() != 0)
            g_FileDowndloader->m_bRunEntered.store(true); // no worker to wait for
    }
    TKLayerServices::Get().downloaderLayerDestroyed = &DetachLayerFromDownloaders;
    return g_FileDowndloader;
}

void TKFileDowndloader::destroyInstance()
{
    if (!g_FileDowndloader)
        return;
    TKFileDowndloader* instance = g_FileDowndloader;
    instance->StopWorker();
    instance->release();
}

TKFileDowndloader* TKFileDowndloader::CreateNotSharedDownloader()
{
    TKFileDowndloader* instance = new TKFileDowndloader(true);
    g_vcAllNotSharedDownloader.push_back(instance);
    if (instance->Start() != 0)
        instance->m_bRunEntered.store(true);
    return instance;
}

bool TKFileDowndloader::IsNotSharedDownloaderAlive(TKFileDowndloader* downloader)
{
    return std::find(g_vcAllNotSharedDownloader.begin(), g_vcAllNotSharedDownloader.end(), downloader) !=
           g_vcAllNotSharedDownloader.end();
}

TKFileDowndloader::TKFileDowndloader(bool privateInstance)
    : m_pHttpClient(new TKHttpClient()), m_bPrivateInstance(privateInstance)
{
    m_pHttpClient->SetStopSource(&m_bStopAsked);
    m_pScheduler = eng::Director::getInstance()->getScheduler();
    m_pScheduler->schedule([this](float dt) { OnEngineSchedulerTimer(dt); }, this, 0.0f, false, kDrainKey);
    // The shared one drains only while it has requests (a private one ends with its last).
    if (!m_bPrivateInstance) {
        m_bDrainPaused = true;
        m_pScheduler->pauseTarget(this);
    }
}

TKFileDowndloader::~TKFileDowndloader()
{
    m_pScheduler->unschedule(kDrainKey, this);
    if (g_FileDowndloader == this)
        g_FileDowndloader = nullptr;
    g_vcAllNotSharedDownloader.erase(
        std::remove(g_vcAllNotSharedDownloader.begin(), g_vcAllNotSharedDownloader.end(), this),
        g_vcAllNotSharedDownloader.end());
    for (DownloadReqInfo* req : m_vcDownloadReq)
        delete req;
    for (DownloadReqInfo* req : m_vcStoppedReq)
        delete req;
    if (m_pBakFile)
        std::fclose(m_pBakFile);
}

void TKFileDowndloader::StopWorker()
{
    m_bQuit.store(true);
    WakeWorker();
    while (!m_bRunEntered.load() || IsRunning()) {
        m_pHttpClient->m_bStop.store(true);
        ::usleep(1000);
    }
}

void TKFileDowndloader::SetResourceUpdateExtraUrlPathMode(bool on)
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    m_bExtraUrlPath = on;
    m_strExtraUrlPath = "123";
}

void TKFileDowndloader::SetProxyUrl(const std::string& proxy)
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    m_strProxyUrl = proxy;
}

void TKFileDowndloader::ClearProxyUrl() { SetProxyUrl(std::string()); }

bool TKFileDowndloader::SingleFileDownload(char* address, char* localFolder, TKGameLayer* layer, bool followRedirect,
                                           bool unzip, char* unzipFolder, char* localName)
{
    return QueueRequest(NewDownloadReqInfo(DownloadReqInfo::SingleFile, address, localFolder, layer, followRedirect,
                                           unzip, unzipFolder, localName));
}

bool TKFileDowndloader::ResourceUpdate(char* address, char* localFolder, TKGameLayer* layer, bool unzip,
                                       char* unzipFolder, bool followRedirect)
{
    return QueueRequest(NewDownloadReqInfo(DownloadReqInfo::ResourceUpdate, address, localFolder, layer,
                                           followRedirect, unzip, unzipFolder, nullptr));
}

bool TKFileDowndloader::QueueRequest(DownloadReqInfo* req)
{
    if (req->layer && std::find(m_vcLayers.begin(), m_vcLayers.end(), req->layer) == m_vcLayers.end())
        m_vcLayers.push_back(req->layer);
    m_bNoLayers = m_vcLayers.empty();
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        m_vcDownloadReq.push_back(req);
    }
    WakeWorker();
    ResumeDrain();
    return true;
}

// An idle worker looks at the queue every millisecond, or at once when woken.
void TKFileDowndloader::WaitForRequest()
{
    std::unique_lock<std::mutex> lock(m_wakeLock);
    m_wake.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_bWakeAsked; });
    m_bWakeAsked = false;
}

void TKFileDowndloader::WakeWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_bWakeAsked = true;
    }
    m_wake.notify_one();
}

void TKFileDowndloader::ResumeDrain()
{
    if (m_bDrainPaused) {
        m_bDrainPaused = false;
        m_pScheduler->resumeTarget(this);
    }
}

bool TKFileDowndloader::IsDrainPaused() const { return m_bDrainPaused; }

// The worker takes and ends its requests under the request lock, so a stop finds either the
// request in progress or none taken yet.
void TKFileDowndloader::StopFileDownload()
{
    std::vector<CallBackInfo> stops;
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        if (m_pNowDownloadInfo) {
            StopCurrentRequest();
            return;
        }
        // Nothing taken yet: every queued request is dropped at once.
        DropQueuedRequests(m_vcDownloadReq, nullptr, stops);
        QueueStopReports(stops);
    }
    if (!stops.empty())
        ResumeDrain();
}

// The current request ends stopped; the requests queued behind it are reported stopped after it
// (FinishRequest). Requests queued later are not touched. Request lock held.
void TKFileDowndloader::StopCurrentRequest()
{
    m_bStopAsked.store(true);
    for (DownloadReqInfo* req : m_vcDownloadReq) {
        if (req != m_pNowDownloadInfo)
            m_vcStoppedReq.push_back(req);
    }
    m_vcDownloadReq.assign(1, m_pNowDownloadInfo);
}

void TKFileDowndloader::QueueStopReports(const std::vector<CallBackInfo>& stops)
{
    if (stops.empty())
        return;
    std::lock_guard<TKMutexLock> reportLock(m_callBackLock);
    m_vcCallBackInfo.insert(m_vcCallBackInfo.end(), stops.begin(), stops.end());
    m_iReportsQueued.store(m_vcCallBackInfo.size());
}

void TKFileDowndloader::AsyncTKGameLayerDestory(TKGameLayer* layer)
{
    if (!layer)
        return;
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        const bool current = m_pNowDownloadInfo && m_pNowDownloadInfo->layer == layer;
        for (DownloadReqInfo* req : m_vcDownloadReq) {
            if (req->layer == layer)
                req->layer = nullptr;
        }
        for (DownloadReqInfo* req : m_vcStoppedReq) {
            if (req->layer == layer)
                req->layer = nullptr;
        }
        if (current)
            StopCurrentRequest();
    }
    {
        std::lock_guard<TKMutexLock> lock(m_callBackLock);
        ClearReportLayer(m_vcCallBackInfo, layer);
    }
    if (m_bPrivateInstance) {
        m_vcLayers.erase(std::remove(m_vcLayers.begin(), m_vcLayers.end(), layer), m_vcLayers.end());
        m_bNoLayers = m_vcLayers.empty();
    }
}

std::size_t TKFileDowndloader::GetQueuedRequestCount()
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    return m_vcDownloadReq.size();
}

std::size_t TKFileDowndloader::GetQueuedReportCount()
{
    std::lock_guard<TKMutexLock> lock(m_callBackLock);
    return m_vcCallBackInfo.size();
}

void TKFileDowndloader::Run()
{
    m_bRunEntered.store(true);
    while (!m_bQuit.load()) {
        DownloadReqInfo* req = TakeNextRequest();
        if (!req) {
            WaitForRequest();
            continue;
        }
        RunRequest(req);
        FinishRequest();
        pauseWorker();
    }
}

DownloadReqInfo* TKFileDowndloader::TakeNextRequest()
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    while (!m_vcDownloadReq.empty()) {
        DownloadReqInfo* front = m_vcDownloadReq.front();
        if (front->layer) {
            m_pNowDownloadInfo = front;
            return front;
        }
        delete front;
        m_vcDownloadReq.erase(m_vcDownloadReq.begin());
    }
    return nullptr;
}

void TKFileDowndloader::RunRequest(DownloadReqInfo* req)
{
    m_iDoneCount.store(0);
    if (!ParseDownloadReqInfo(req)) {
        AddCallBackInfo(CallBackInfo::Error, req->address.c_str(), DownloadError::ListFile, 0, 0, 0);
        return;
    }
    if (req->kind == DownloadReqInfo::SingleFile) {
        DownloadFileInner(req->currentFile->address, req->currentFile->name);
        return;
    }
    RunResourceUpdate(req);
}

// The listed files are fetched and stored one after another; a failure ends the update at
// that file.
void TKFileDowndloader::RunResourceUpdate(DownloadReqInfo* req)
{
    const std::string listName = req->currentFile->name;
    if (DownloadFileInner(WithExtraText(req->currentFile->address), listName) != 0)
        return;
    AddCallBackInfo(CallBackInfo::VerFileDone, "OK", 0, 0, 0, 0);
    if (!ParseVerFileInfo(req->localFolder + listName)) {
        AddCallBackInfo(CallBackInfo::Error, listName.c_str(), DownloadError::ListFile, 0, 0, 0);
        return;
    }
    m_iDoneCount.store(0);
    for (std::size_t i = 0; i < req->fileList.size() && !m_bQuit.load(); ++i) {
        SingleDownInfo* file = &req->fileList[i];
        req->currentFile = file;
        if (DownloadFileInner(WithExtraText(file->address), file->name) != 0)
            return;
    }
    if (!m_bQuit.load())
        AddCallBackInfo(CallBackInfo::VerAllDownOK, req->address.c_str(), 0, 0, 0, 0);
}

std::string TKFileDowndloader::WithExtraText(const std::string& address) const
{
    std::lock_guard<TKMutexLock> lock(const_cast<TKMutexLock&>(m_reqLock));
    std::string out = address;
    AppendExtraText(out, m_bExtraUrlPath, m_strExtraUrlPath);
    return out;
}

// Ends the current request; a stop asked during it ends here, reporting the requests it dropped.
void TKFileDowndloader::FinishRequest()
{
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    DownloadReqInfo* current = m_pNowDownloadInfo;
    m_pNowDownloadInfo = nullptr;
    m_bStopAsked.store(false);
    auto found = std::find(m_vcDownloadReq.begin(), m_vcDownloadReq.end(), current);
    if (found != m_vcDownloadReq.end()) {
        delete current;
        m_vcDownloadReq.erase(found);
    }
    std::vector<CallBackInfo> stops;
    DropQueuedRequests(m_vcStoppedReq, nullptr, stops);
    QueueStopReports(stops);
}

bool TKFileDowndloader::ParseDownloadReqInfo(DownloadReqInfo* req) { return PrepareDownloadReqInfo(req, kClassName); }

bool TKFileDowndloader::ParseVerFileInfo(std::string path)
{
    ReplaceStringGap(path);
    return ParseVersionFile(m_pNowDownloadInfo, path, CurrentTest());
}

DownloadCurrentTest TKFileDowndloader::CurrentTest() const
{
    return m_bRawMd5Only.load() ? &IsRawMD5Current : &IsDecodedMD5Current;
}

void TKFileDowndloader::AddCallBackInfo(int kind, const char* text, int a, int b, int c, int d)
{
    // The request lock is held while the report is queued, so a layer that is being detached
    // cannot receive a report read before it was detached.
    std::lock_guard<TKMutexLock> lock(m_reqLock);
    if (m_pNowDownloadInfo && m_pNowDownloadInfo->layer)
        QueueReport(m_pNowDownloadInfo->layer, kind, text ? text : "", a, b, c, d);
}

void TKFileDowndloader::QueueReport(TKGameLayer* layer, int kind, const std::string& text, int a, int b, int c,
                                    int d)
{
    CallBackInfo info = MakeCallBackInfo(layer, kind, text, a, b, c, d);
    std::lock_guard<TKMutexLock> lock(m_callBackLock);
    m_vcCallBackInfo.push_back(std::move(info));
    m_iReportsQueued.store(m_vcCallBackInfo.size());
}

bool TKFileDowndloader::CheckLocalBakFile(std::string bakPath)
{
    // The link itself, not what it names: a dangling one is not written through.
    struct stat info;
    if (::lstat(bakPath.c_str(), &info) != 0)
        return true;
    const int maxAge = m_iBakMaxAge.load();
    if (maxAge > 0) {
        const double age = eng::Clock::getInstance().nowSeconds() - static_cast<double>(info.st_mtime);
        if (age <= maxAge)
            return true;
    }
    return removeBakFile(bakPath);
}

int TKFileDowndloader::DownloadFileInner(std::string address, std::string name)
{
    ReplaceStringGap(address);
    const int code = FetchIntoBak(address, name);
    if (code != 0)
        return ReportTransferError(name, code);
    return StoreFetchedFile(*m_pNowDownloadInfo->currentFile, m_bValidatorKept);
}

// Fetches the address into the name's ".bak" file, once more from byte 0 when the server refused
// to continue it. Returns 0, or the client's result or the downloader's own error code, not yet
// reported.
int TKFileDowndloader::FetchIntoBak(const std::string& address, const std::string& name)
{
    const std::string bakPath = LocalPathOf(*m_pNowDownloadInfo, name) + ".bak";
    int result = 0;
    for (;;) {
        int64_t start = 0;
        result = TransferOnce(address, bakPath, start);
        const bool refused = result == kResumeRefused || result == TKHttpClient::RES_STATUS;
        if (!refused || start <= 0)
            break;
        // The server refused to continue the ".bak" file: start again from byte 0.
        if (!removeBakFile(bakPath)) {
            result = DownloadError::BakDelete;
            break;
        }
    }
    return result;
}

int TKFileDowndloader::ReportTransferError(const std::string& name, int code)
{
    AddCallBackInfo(CallBackInfo::Error, name.c_str(), code, 0, 0, 0);
    return code;
}

// Renames the file's finished ".bak" over the local file (so a kill never leaves neither of them),
// then done count, kind 2 and unpacking. Returns 0 or an error code (reported). Worker or store
// thread.
int TKFileDowndloader::StoreFetchedFile(SingleDownInfo& file, bool validatorKept)
{
    DownloadReqInfo* req = m_pNowDownloadInfo;
    const std::string localPath = LocalPathOf(*req, file.name);
    int code = StoreBakFile(localPath + ".bak", localPath, validatorKept);
    if (code != 0) {
        AddCallBackInfo(CallBackInfo::Error, file.name.c_str(), code, 0, 0, 0);
        return code;
    }
    code = CompleteStoredFile(req, file.name, [this](int kind, const std::string& text, int a, int b, int c, int d) {
        AddCallBackInfo(kind, text.c_str(), a, b, c, d);
    });
    m_iDoneCount.store(req->doneCount);
    return code;
}

// One transfer into the ".bak" file; `start` receives the continuation offset. Returns the
// client's result, or the downloader's own error code.
int TKFileDowndloader::TransferOnce(const std::string& address, const std::string& bakPath, int64_t& start)
{
    const int opened = PrepareBakFile(bakPath, start);
    if (opened != 0)
        return opened;
    m_bBakWriteFailed = false;
    m_bResumeRefused = false;
    std::string proxy;
    bool followRedirect = false;
    {
        std::lock_guard<TKMutexLock> lock(m_reqLock);
        proxy = m_strProxyUrl;
        followRedirect = m_pNowDownloadInfo->followRedirect;
    }
    const char* proxyArg = proxy.empty() ? nullptr : proxy.c_str();
    m_pNowDownloadInfo->currentFile->received = 0;
    m_iRangeStartNow = start;
    m_pHttpClient->m_strIfRange = m_strBakValidator;
    if (m_transferProbe)
        m_transferProbe(TransferPoint::Starting, m_pNowDownloadInfo->currentFile->name);
    // The client looks at the request's stop itself: one asked before now ends it at once.
    int result = m_pHttpClient->GetDownloadFile(address.c_str(), this, start, proxyArg);
    if (result == TKHttpClient::RES_REDIRECT && followRedirect) {
        const std::string moved = m_pHttpClient->m_szMoveUrl;
        m_pHttpClient->m_strIfRange = m_strBakValidator;
        result = m_pHttpClient->GetDownloadFile(moved.c_str(), this, start, proxyArg);
    }
    m_pHttpClient->m_strIfRange.clear();
    std::fclose(m_pBakFile);
    m_pBakFile = nullptr;
    // Also when the last read completed the body after the stop was asked.
    if (m_bStopAsked.load())
        return DownloadError::Stopped;
    if (m_bBakWriteFailed)
        return DownloadError::BakOpen;
    if (m_bResumeRefused)
        return kResumeRefused;
    return result;
}

// The ".bak" file opened for the transfer, its folders made when missing. With a maximum age of
// 0 or less no ".bak" file is ever continued: when none is there it is created in one open (a
// stray validator goes); an old one is deleted first as below. Returns 0 or an error code.
int TKFileDowndloader::PrepareBakFile(const std::string& bakPath, int64_t& start)
{
    start = 0;
    m_strBakPath = bakPath;
    m_strBakValidator.clear();
    m_bContinuable = m_iBakMaxAge.load() > 0;
    m_bValidatorKept = m_bContinuable;
    if (!m_bContinuable) {
        bool folderFailed = false;
        m_pBakFile = openMakingFolders(bakPath, &createNewFile, folderFailed);
        if (m_pBakFile) {
            KeepResumeValidator(bakPath, std::string());
            return 0;
        }
        if (folderFailed)
            return DownloadError::BakFolder;
        // An old ".bak" is in the way (or the create failed): the steps below delete it or say why.
    }
    if (!CheckLocalBakFile(bakPath))
        return DownloadError::BakDelete;
    return OpenBakFile(bakPath, start);
}

// Opens the ".bak" file for appending; `start` is its size, or 0 when no validator tells which
// version of the file its bytes belong to (they are dropped). Returns 0 or an error code.
int TKFileDowndloader::OpenBakFile(const std::string& bakPath, int64_t& start)
{
    start = 0;
    bool folderFailed = false;
    m_pBakFile = openMakingFolders(bakPath, &openForAppending, folderFailed);
    if (folderFailed)
        return DownloadError::BakFolder;
    if (!m_pBakFile)
        return DownloadError::BakOpen;
    std::fseek(m_pBakFile, 0, SEEK_END);
    const int64_t size = static_cast<int64_t>(std::ftell(m_pBakFile));
    m_strBakValidator = size > 0 ? ReadResumeValidator(bakPath) : std::string();
    if (size <= 0 || !m_strBakValidator.empty()) {
        start = size > 0 ? size : 0;
        return 0;
    }
    eng::log("TKFileDowndloader: no validator kept for [%s], fetched from the first byte", bakPath.c_str());
    if (::ftruncate(::fileno(m_pBakFile), 0) == 0)
        return 0;
    std::fclose(m_pBakFile);
    m_pBakFile = nullptr;
    return DownloadError::BakDelete;
}

// Renamed over the old file, so a kill never leaves neither of them.
int TKFileDowndloader::StoreBakFile(const std::string& bakPath, const std::string& localPath, bool validatorKept)
{
    if (std::rename(bakPath.c_str(), localPath.c_str()) != 0)
        return DownloadError::BakRename;
    if (validatorKept)
        KeepResumeValidator(bakPath, std::string());
    return 0;
}

void TKFileDowndloader::CallBackFileSize(int64_t total)
{
    if (!m_pNowDownloadInfo || !m_pNowDownloadInfo->currentFile)
        return;
    m_pNowDownloadInfo->currentFile->expected = ClampDownloadBytes(total);
    if (!m_pBakFile)
        return;
    const std::string validator = AnswerValidator();
    if (m_iRangeStartNow > 0 && std::strstr(m_pHttpClient->GetResHead(), kPartialStatus)) {
        if (!ContinuesBakFile(validator)) {
            eng::log("TKFileDowndloader: [%s] not continued where it ends, fetched again", m_strBakPath.c_str());
            m_bResumeRefused = true;
            m_pHttpClient->m_bStop.store(true);
        }
        return;
    }
    if (m_iRangeStartNow > 0) {
        // A whole answer to a range request: the ".bak" bytes must not stay in front of it.
        std::fflush(m_pBakFile);
        if (::ftruncate(::fileno(m_pBakFile), 0) != 0) {
            m_bBakWriteFailed = true;
            m_pHttpClient->m_bStop.store(true);
        }
        m_iRangeStartNow = 0;
    }
    // Kept before the first byte arrives; an old one must not outlive a failed write. A ".bak"
    // that is never continued needs none (the old one went when it was opened).
    if (!m_bContinuable)
        return;
    m_bValidatorKept = !validator.empty() && KeepResumeValidator(m_strBakPath, validator);
    if (!m_bValidatorKept)
        KeepResumeValidator(m_strBakPath, std::string());
}

// A server that ignores If-Range still names the version it continues, and the range it sends.
bool TKFileDowndloader::ContinuesBakFile(const std::string& validator) const
{
    if (!validator.empty() && validator != m_strBakValidator)
        return false;
    std::string range;
    int64_t first = 0;
    if (!m_pHttpClient->GetResHeadField("Content-Range", range))
        return true;
    return ContentRangeStart(range, first) && first == m_iRangeStartNow;
}

std::string TKFileDowndloader::AnswerValidator() const
{
    std::string etag, lastModified;
    m_pHttpClient->GetResHeadField("ETag", etag);
    m_pHttpClient->GetResHeadField("Last-Modified", lastModified);
    return ChooseResumeValidator(etag, lastModified);
}

void TKFileDowndloader::CallBackFileData(char* data, int length)
{
    if (!m_pNowDownloadInfo || !m_pNowDownloadInfo->currentFile || length <= 0)
        return;
    if (m_pBakFile && !m_bBakWriteFailed && !m_bResumeRefused) {
        if (std::fwrite(data, 1, static_cast<std::size_t>(length), m_pBakFile) != static_cast<std::size_t>(length) ||
            std::fflush(m_pBakFile) != 0) {
            m_bBakWriteFailed = true;
            m_pHttpClient->m_bStop.store(true);
        }
    }
    SingleDownInfo* file = m_pNowDownloadInfo->currentFile;
    file->received = ClampDownloadBytes(static_cast<int64_t>(file->received) + length);
    if (m_transferProbe && file->expected > 0 && file->received >= file->expected)
        m_transferProbe(TransferPoint::LastBytes, file->name);
    if (g_progressClock.Due(GetTime())) {
        AddCallBackInfo(CallBackInfo::Progress, file->name.c_str(), file->received, file->expected,
                        m_iDoneCount.load(), m_pNowDownloadInfo->totalCount);
    }
}

void TKFileDowndloader::OnEngineSchedulerTimer(float dt)
{
    (void)dt;
    // A frame with nothing queued is this one load (and a look at a flag of the main thread's).
    if (m_iReportsQueued.load(std::memory_order_acquire) == 0) {
        if (m_bPrivateInstance && m_bNoLayers && GetQueuedRequestCount() == 0) {
            StopWorker();
            release();
        }
        return;
    }
    CallBackInfo info;
    {
        std::lock_guard<TKMutexLock> lock(m_callBackLock);
        const bool taken = PopFrontReport(m_vcCallBackInfo, info);
        m_iReportsQueued.store(m_vcCallBackInfo.size());
        if (!taken)
            return;
    }
    DeliverDownloadReport(info);
    if (!m_bPrivateInstance && GetQueuedRequestCount() == 0 && GetQueuedReportCount() == 0) {
        m_bDrainPaused = true;
        m_pScheduler->pauseTarget(this);
    }
}
