#include "net/DownloadNode.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKGameLayer.h"
#include "net/DownloadCommon.h"

namespace {

// Progress throttle shared by every node.
DownloadProgressClock g_progressClock;

const char kClassName[] = "DownloadNode";
const char kFilesListText[] = "OK";

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

} // namespace

DownloadNode* DownloadNode::Create()
{
    auto* node = new DownloadNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DownloadNode::DownloadNode()
{
    eng::log("DownloadNode::DownloadNode()   %p", static_cast<void*>(this));
    m_pDownloader = std::make_unique<eng::Downloader>();
    BindDownloader();
}

DownloadNode::~DownloadNode()
{
    m_pDownloader.reset();
    if (!m_vcDownloadReq.empty())
        eng::log("DownloadNode: %d requests dropped with the node", static_cast<int>(m_vcDownloadReq.size()));
    for (DownloadReqInfo* req : m_vcDownloadReq)
        delete req;
}

void DownloadNode::ResetProgressClock() { g_progressClock.Reset(); }

void DownloadNode::BindDownloader()
{
    m_pDownloader->onTaskError = [this](const eng::DownloadTask& task, int code, int internal,
                                        const std::string& text) { OnTaskError(task, code, internal, text); };
    m_pDownloader->onTaskProgress = [this](const eng::DownloadTask& task, int64_t now, int64_t total,
                                           int64_t expected) { OnTaskProgress(task, now, total, expected); };
    m_pDownloader->onFileTaskSuccess = [this](const eng::DownloadTask& task) { OnFileTaskSuccess(task); };
}

bool DownloadNode::SingleFileDownload(char* address, char* localFolder, TKGameLayer* layer, bool followRedirect,
                                      bool unzip, char* unzipFolder, char* localName)
{
    QueueRequest(NewDownloadReqInfo(DownloadReqInfo::SingleFile, address, localFolder, layer, followRedirect, unzip,
                                    unzipFolder, localName));
    return true;
}

bool DownloadNode::ResourceUpdate(char* address, char* localFolder, TKGameLayer* layer, bool unzip, char* unzipFolder,
                                  bool followRedirect, bool folderFilter, const std::map<std::string, int>& folderMap)
{
    DownloadReqInfo* req = NewDownloadReqInfo(DownloadReqInfo::ResourceUpdate, address, localFolder, layer,
                                              followRedirect, unzip, unzipFolder, nullptr);
    req->folderFilter = folderFilter;
    req->folderMap = folderMap;
    QueueRequest(req);
    return true;
}

void DownloadNode::QueueRequest(DownloadReqInfo* req)
{
    m_vcDownloadReq.push_back(req);
    scheduleUpdate();
}

void DownloadNode::update(float dt)
{
    (void)dt;
    // A layer's callback may remove this node from its parent.
    eng::RefPtr<DownloadNode> hold(this);
    if (!m_pNowDownloadInfo && !m_vcDownloadReq.empty())
        StartNextRequest();
    if (!m_vcCallBackInfo.empty())
        DeliverNextReport();
    if (m_vcDownloadReq.empty() && m_vcCallBackInfo.empty())
        unscheduleUpdate();
}

void DownloadNode::StartNextRequest()
{
    DownloadReqInfo* req = m_vcDownloadReq.front();
    if (!req->layer) {
        delete req;
        m_vcDownloadReq.erase(m_vcDownloadReq.begin());
        return;
    }
    m_pNowDownloadInfo = req;
    if (!ParseDownloadReqInfo(req)) {
        AddCallBackInfo(CallBackInfo::Error, req->address.c_str(), DownloadError::ListFile, 0, 0, 0);
        CleanDownloadInfo();
        return;
    }
    std::string address = req->currentFile->address;
    if (req->kind == DownloadReqInfo::ResourceUpdate)
        AppendExtraText(address, m_bExtraUrlPath, m_strExtraUrlPath);
    m_bNowDownloadVerFile = req->kind == DownloadReqInfo::ResourceUpdate;
    DownloadFileInner(address, req->currentFile->name, "");
}

void DownloadNode::DeliverNextReport()
{
    CallBackInfo info;
    if (PopFrontReport(m_vcCallBackInfo, info))
        DeliverDownloadReport(info);
}

bool DownloadNode::ParseDownloadReqInfo(DownloadReqInfo* req) { return PrepareDownloadReqInfo(req, kClassName); }

void DownloadNode::SetDownloadFileVer(std::string& address)
{
    if (m_bUseFileVer)
        AddVersionSuffix(address, m_strFileVer);
}

bool DownloadNode::ParseVerFileInfo(std::string path)
{
    ReplaceStringGap(path);
    int toFetch = 0, considered = 0;
    if (!m_pNowDownloadInfo || !ParseFilesList(m_pNowDownloadInfo, path, toFetch, considered))
        return false;
    AddCallBackInfo(CallBackInfo::ParseFilesEnd, kFilesListText, toFetch, considered, 0, 0);
    return true;
}

bool DownloadNode::CheckFileNeedDownload(const std::string& path, int& group)
{
    group = 0;
    return m_pNowDownloadInfo && ::CheckFileNeedDownload(*m_pNowDownloadInfo, path, group);
}

void DownloadNode::AddCallBackInfo(int kind, const char* text, int a, int b, int c, int d)
{
    if (!m_pNowDownloadInfo || !m_pNowDownloadInfo->layer)
        return;
    m_vcCallBackInfo.push_back(MakeCallBackInfo(m_pNowDownloadInfo->layer, kind, Text(text), a, b, c, d));
}

void DownloadNode::DownloadFileInner(std::string address, std::string name, std::string taskText)
{
    const std::string local = LocalPathOf(*m_pNowDownloadInfo, name);
    std::remove(local.c_str());
    ReplaceStringGap(address);
    SetDownloadFileVer(address);
    m_pCurTask = m_pDownloader->createDownloadFileTask(address, local, "", taskText);
}

bool DownloadNode::IsCurrentTask(const eng::DownloadTask& task) const
{
    return m_pNowDownloadInfo && m_pCurTask && &task == m_pCurTask.get();
}

void DownloadNode::CleanDownloadInfo()
{
    if (!m_pNowDownloadInfo)
        return;
    if (!m_vcDownloadReq.empty() && m_vcDownloadReq.front() == m_pNowDownloadInfo)
        m_vcDownloadReq.erase(m_vcDownloadReq.begin());
    delete m_pNowDownloadInfo;
    m_pNowDownloadInfo = nullptr;
    m_bNowDownloadVerFile = false;
    m_pCurTask.reset();
}

bool DownloadNode::StartRealDownload()
{
    DownloadReqInfo* req = m_pNowDownloadInfo;
    // Only a resource update whose list has been read and that has no transfer in flight.
    if (!req || req->kind != DownloadReqInfo::ResourceUpdate || m_bNowDownloadVerFile || m_pCurTask)
        return false;
    if (req->doneCount == req->totalCount || req->totalCount == 0) {
        AddCallBackInfo(CallBackInfo::VerAllDownOK, req->address.c_str(), 1, 0, 0, 0);
        CleanDownloadInfo();
        return false;
    }
    if (req->doneCount < 0 || req->doneCount >= static_cast<int>(req->fileList.size())) {
        CleanDownloadInfo();
        return false;
    }
    req->currentFile = &req->fileList[static_cast<std::size_t>(req->doneCount)];
    StartCurrentFile();
    return true;
}

void DownloadNode::StartCurrentFile()
{
    std::string address = m_pNowDownloadInfo->currentFile->address;
    AppendExtraText(address, m_bExtraUrlPath, m_strExtraUrlPath);
    m_bNowDownloadVerFile = false;
    DownloadFileInner(address, m_pNowDownloadInfo->currentFile->name, "");
}

void DownloadNode::OnTaskError(const eng::DownloadTask& task, int errorCode, int errorCodeInternal,
                               const std::string& text)
{
    (void)errorCode;
    (void)errorCodeInternal;
    (void)text;
    if (!IsCurrentTask(task))
        return;
    m_pCurTask.reset();
    AddCallBackInfo(CallBackInfo::Error, m_pNowDownloadInfo->currentFile->name.c_str(), DownloadError::EngineTransfer,
                    0, 0, 0);
    CleanDownloadInfo();
}

void DownloadNode::OnTaskProgress(const eng::DownloadTask& task, int64_t received, int64_t totalReceived,
                                  int64_t totalExpected)
{
    (void)received;
    if (!IsCurrentTask(task))
        return;
    DownloadReqInfo* req = m_pNowDownloadInfo;
    SingleDownInfo* file = req->currentFile;
    if (TakeTaskProgress(req, g_progressClock, totalReceived, totalExpected))
        AddCallBackInfo(CallBackInfo::Progress, file->name.c_str(), file->received, file->expected, req->doneCount,
                        req->totalCount);
}

void DownloadNode::OnFileTaskSuccess(const eng::DownloadTask& task)
{
    if (!IsCurrentTask(task))
        return;
    m_pCurTask.reset();
    DownloadReqInfo* req = m_pNowDownloadInfo;
    const DownloadReportFn report = [this](int kind, const std::string& text, int a, int b, int c, int d) {
        AddCallBackInfo(kind, text.c_str(), a, b, c, d);
    };
    const std::string name = req->currentFile->name;
    CompleteStoredFile(req, name, report);
    if (req->kind == DownloadReqInfo::SingleFile) {
        CleanDownloadInfo();
        return;
    }
    if (m_bNowDownloadVerFile) {
        m_bNowDownloadVerFile = false;
        AddCallBackInfo(CallBackInfo::VerFileDone, kFilesListText, 0, 0, 0, 0);
        if (!ParseVerFileInfo(LocalPathOf(*req, name))) {
            AddCallBackInfo(CallBackInfo::Error, name.c_str(), DownloadError::ListFile, 0, 0, 0);
            CleanDownloadInfo();
            return;
        }
    }
    if (m_bAutoRealDownload)
        StartRealDownload();
}

void DownloadNode::AsyncTKGameLayerDestory(TKGameLayer* layer)
{
    if (!layer)
        return;
    for (DownloadReqInfo* req : m_vcDownloadReq)
        if (req->layer == layer)
            req->layer = nullptr;
    ClearReportLayer(m_vcCallBackInfo, layer);
    // A resource update waiting for its owner's go-ahead would wait for good.
    if (m_pNowDownloadInfo && !m_pNowDownloadInfo->layer && !m_pCurTask)
        CleanDownloadInfo();
}

void DownloadNode::onExit()
{
    eng::log("DownloadNode::onExit()");
    unscheduleUpdate();
    eng::Node::onExit();
}
