/*
 * Runs a list of downloads through one downloader and folds their reports into batch callbacks.
 * Entries go in first, Start freezes the list and creates the first tasks, and from then on the
 * downloader's callbacks drive the work: a finished file may create more tasks, and the last one
 * fires the success callback. Reports are matched to entries by an identifier drawn from a
 * process-wide counter. The first error stops the object for good, since neither the started nor
 * the stopped flag is cleared again.
 */
#include "net/TKMulDownTask.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"

int TKMulDownTask::s_iTaskCounter = 0;

TKMulDownTask::~TKMulDownTask() { TryReleaseDownloader(); }

void TKMulDownTask::AddDownInfo(std::string address, std::string storagePath, std::string fourthText)
{
    // The list must not change after Start: m_iTotal, the creation index and the pointers from
    // GetSingleDownConf all depend on it.
    if (m_bStarted)
        return;
    InnerSingleDownConf conf;
    conf.address = std::move(address);
    conf.storagePath = std::move(storagePath);
    conf.extraText = std::move(fourthText);
    conf.weight = kWeight;
    m_vcDownConf.push_back(std::move(conf));
}

void TKMulDownTask::ClearDownInfo()
{
    if (m_bStarted)
        return;
    m_vcDownConf.clear();
}

void TKMulDownTask::Start()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    if (!m_pDownloader) {
        m_pDownloader = std::make_shared<eng::Downloader>();
        BindDownloader();
    }
    m_iTotal = static_cast<int>(m_vcDownConf.size());
    CreateToTask(kFirstBatch);
}

void TKMulDownTask::BindDownloader()
{
    // The callbacks hold a bare `this`, so TryReleaseDownloader has to clear them before the
    // object goes away; the destructor sees to that.
    m_pDownloader->onTaskError = [this](const eng::DownloadTask& task, int code, int internal,
                                        const std::string& text) { OnTaskError(task, code, internal, text); };
    m_pDownloader->onTaskProgress = [this](const eng::DownloadTask& task, int64_t now, int64_t total,
                                           int64_t expected) { OnTaskProgress(task, now, total, expected); };
    m_pDownloader->onFileTaskSuccess = [this](const eng::DownloadTask& task) { OnFileTaskSuccess(task); };
}

void TKMulDownTask::CreateToTask(int n)
{
    for (int i = 0; i < n && m_iCreated < m_iTotal; ++i) {
        if (m_bStopped || !m_pDownloader)
            return;
        InnerSingleDownConf& conf = m_vcDownConf[static_cast<std::size_t>(m_iCreated)];
        char id[16];
        std::snprintf(id, sizeof(id), "%d", GetTaskID());
        // Stored before the task is created, because a report can only be matched through this
        // identifier.
        conf.identifier = id;
        ++m_iCreated;
        m_pDownloader->createDownloadFileTask(conf.address, conf.storagePath, conf.identifier, conf.extraText);
    }
}

int TKMulDownTask::GetTaskID() { return ++s_iTaskCounter; }

TKMulDownTask::InnerSingleDownConf* TKMulDownTask::GetSingleDownConf(const eng::DownloadTask& task)
{
    // Entries not yet created have an empty identifier too, so an empty one would match the wrong
    // entry.
    if (task.identifier.empty())
        return nullptr;
    for (InnerSingleDownConf& conf : m_vcDownConf)
        if (conf.identifier == task.identifier)
            return &conf;
    return nullptr;
}

std::string TKMulDownTask::GetStringSize(long long bytes)
{
    const long long kb = 1024, mb = kb * 1024, gb = mb * 1024;
    char text[64];
    // The digits after the point count the next smaller unit, 0 to 1023: 1536 bytes gives "
    // 1.512 KB".
    if (bytes >= gb)
        std::snprintf(text, sizeof(text), "%4lld.%03lld GB", bytes / gb, (bytes / mb) % 1024);
    else if (bytes >= mb)
        std::snprintf(text, sizeof(text), "%4lld.%03lld MB", (bytes / mb) % 4096, (bytes / kb) % 1024);
    else if (bytes >= kb)
        std::snprintf(text, sizeof(text), "%4lld.%03lld KB", bytes / kb, bytes % 1024);
    else
        std::snprintf(text, sizeof(text), "%3lld B", bytes);
    return text;
}

void TKMulDownTask::TryReleaseDownloader()
{
    if (!m_pDownloader)
        return;
    std::shared_ptr<eng::Downloader> downloader = std::move(m_pDownloader);
    m_pDownloader.reset();
    downloader->onTaskError = nullptr;
    downloader->onTaskProgress = nullptr;
    downloader->onFileTaskSuccess = nullptr;
    // Never deleted inside its own callback: the main-thread queue drops it later.
    eng::Director* director = eng::Director::peekInstance();
    if (director && director->getScheduler())
        director->getScheduler()->performInMainThread([downloader]() mutable { downloader.reset(); });
}

void TKMulDownTask::OnTaskProgress(const eng::DownloadTask& task, int64_t bytesReceived, int64_t totalReceived,
                                   int64_t totalExpected)
{
    (void)bytesReceived;
    if (m_bStopped || !m_pDownloader)
        return;
    if (InnerSingleDownConf* conf = GetSingleDownConf(task)) {
        int64_t progress = 0;
        // An unknown or zero total leaves the entry at 0 and avoids a division by zero. 512 of
        // 2048 bytes gives 250000 of the weight 1000000.
        if (totalExpected > 0 && totalReceived > 0)
            progress = std::min(conf->weight, conf->weight * totalReceived / totalExpected);
        conf->progress = progress;
        conf->expected = totalExpected;
    }
    // Every entry weighs the same whatever its size: with three files, one done and one half done,
    // the callback gets 1500000 of 3000000.
    int64_t sumWeight = 0, sumProgress = 0;
    for (const InnerSingleDownConf& conf : m_vcDownConf) {
        sumWeight += conf.weight;
        sumProgress += conf.progress;
    }
    ProgressFunc progress = m_funcProgress;
    if (progress)
        progress(task, 0, sumProgress, sumWeight);
}

void TKMulDownTask::OnFileTaskSuccess(const eng::DownloadTask& task)
{
    if (m_bStopped || !m_pDownloader)
        return;
    InnerSingleDownConf* conf = GetSingleDownConf(task);
    // A file counts once, however often the engine reports it.
    if (!conf || conf->done)
        return;
    conf->done = true;
    conf->progress = conf->weight;
    ++m_iDone;
    // Refills once fewer than ten created files are unfinished: with 20 created, the 11th success
    // makes 20 < 21 true and raises the count to 30.
    if (m_iCreated < m_iTotal && m_iCreated < m_iDone + kRefillBatch)
        CreateToTask(kRefillBatch);
    if (!m_bStopped && m_iDone == m_iTotal) {
        SuccessFunc success = m_funcSuccess;
        if (success)
            success(task);
    }
}

void TKMulDownTask::OnTaskError(const eng::DownloadTask& task, int errorCode, int errorCodeInternal,
                                const std::string& errorText)
{
    if (m_bStopped)
        return;
    // Set before the release and the callback, so that later reports are ignored and CreateToTask
    // creates nothing more.
    m_bStopped = true;
    if (!m_pDownloader)
        return;
    TryReleaseDownloader();
    // Called through a copy, so the callback may replace m_funcError while it runs.
    ErrorFunc error = m_funcError;
    if (error)
        error(task, errorCode, errorCodeInternal, errorText);
}
