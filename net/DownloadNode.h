#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/network/Downloader.h"
#include "net/DownloadReqInfo.h"

class TKGameLayer;

// Downloads single files and resource updates ("files.dat" lists) on the engine's file
// downloader, one request and one file at a time, driven from the node's per-frame update.
// Reports reach the requests' layers one per frame. Main thread only.
class DownloadNode : public eng::Node {
public:
    static DownloadNode* Create();
    DownloadNode();
    ~DownloadNode() override;

    bool SingleFileDownload(char* address, char* localFolder, TKGameLayer* layer, bool followRedirect, bool unzip,
                            char* unzipFolder, char* localName);
    bool ResourceUpdate(char* address, char* localFolder, TKGameLayer* layer, bool unzip, char* unzipFolder,
                        bool followRedirect, bool folderFilter, const std::map<std::string, int>& folderMap);
    // Starts the next listed file of the current resource update, or ends the request when
    // every file is there (false). Does nothing (false) at any other time.
    bool StartRealDownload();
    // Clears the layer in every queued request and report.
    void AsyncTKGameLayerDestory(TKGameLayer* layer);

    void onExit() override;
    void update(float dt) override;

    bool ParseDownloadReqInfo(DownloadReqInfo* req);
    void SetDownloadFileVer(std::string& address);
    bool ParseVerFileInfo(std::string path);
    bool CheckFileNeedDownload(const std::string& path, int& group);
    void AddCallBackInfo(int kind, const char* text, int a, int b, int c, int d);
    void DownloadFileInner(std::string address, std::string name, std::string taskText);
    void CleanDownloadInfo();
    void OnTaskError(const eng::DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& text);
    void OnTaskProgress(const eng::DownloadTask& task, int64_t received, int64_t totalReceived,
                        int64_t totalExpected);
    void OnFileTaskSuccess(const eng::DownloadTask& task);

    // Read access for tools and tests.
    std::size_t GetRequestCount() const { return m_vcDownloadReq.size(); }
    std::size_t GetReportCount() const { return m_vcCallBackInfo.size(); }
    const DownloadReqInfo* GetCurrentRequest() const { return m_pNowDownloadInfo; }
    bool IsTransferInFlight() const { return m_pCurTask != nullptr; }
    // Forgets the shared progress clock (for tests).
    static void ResetProgressClock();

    bool m_bExtraUrlPath = false;
    std::string m_strExtraUrlPath;
    bool m_bUseFileVer = false;
    std::string m_strFileVer;
    bool m_bAutoRealDownload = true;

private:
    void QueueRequest(DownloadReqInfo* req);
    void StartNextRequest();
    void StartCurrentFile();
    void DeliverNextReport();
    bool IsCurrentTask(const eng::DownloadTask& task) const;
    void BindDownloader();

    std::unique_ptr<eng::Downloader> m_pDownloader;
    std::vector<DownloadReqInfo*> m_vcDownloadReq;
    DownloadReqInfo* m_pNowDownloadInfo = nullptr;
    bool m_bNowDownloadVerFile = false;
    std::vector<CallBackInfo> m_vcCallBackInfo;
    std::shared_ptr<const eng::DownloadTask> m_pCurTask; // the transfer in flight
};
