#pragma once

#include <cstdint>
#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng

// One queued download of the single-file queue.
struct VexaDownloadFileParam {
    static constexpr uint8_t kModeAlways = 1;   // download even when the file exists
    static constexpr uint8_t kModeRefuse = 255; // report a failure without downloading

    std::string m_strFileUrl;
    char m_szFileName[256] = {0};
    char m_szLocalDir[256] = {0}; // ending with "/"; empty: the engine's writable path
    uint8_t m_cDownMode = 0;      // other values: use the file when it exists, else download
    TKGameLayer* m_pCallbackLayer = nullptr;
};

// Downloads single files by HTTP GET, one after another in queue order, and tells each
// record's layer of the end through CallBackDownloadFileDone or CallBackDownloadError.
// Never shown; the queue is class-wide and exists without the instance.
class VexaDownloadFile : public TKGameLayer {
public:
    static constexpr int kConnectTimeout = 4;

    static VexaDownloadFile* shareDownloadFile();
    // Drops the instance and every queued record without reports (for tests).
    static void destroyInstance();
    // Takes over the record, queues it and starts the head.
    static void AddDownload(VexaDownloadFileParam* param);
    // Whether a queued record has the same file name, address and folder.
    static bool IfRepeatFile(VexaDownloadFileParam* param);
    // Clears the layer in every queued record.
    static void AsyncTKGameLayerDestory(TKGameLayer* layer);
    // Fills the picture cache's access to this queue.
    static void InstallNetServices();

    void StartDownload();
    void DownloadNext();
    // -1 when either argument is missing, else 0 after sending the request.
    int doHttpRequest(char* url, char* path);
    void onHttpRequestImageCompleted(eng::HttpClient* sender, eng::HttpResponse* data);

    const char* GetLogClassName() const override { return "VexaDownloadFile"; }

    bool m_bDownloading = false;

    static std::vector<VexaDownloadFileParam*> vc_DownloadFileParams;

private:
    VexaDownloadFile() = default;

    // Handles the head without a request; false when the head needs one.
    bool SettleHeadWithoutRequest(VexaDownloadFileParam* head);
    void SendHead(VexaDownloadFileParam* head);
    void FinishHead(VexaDownloadFileParam* head, bool ok);
    static void PopHead();
    static std::string LocalPathOf(const VexaDownloadFileParam* param);

    bool m_bDetached = false;     // destroyed as the shared instance: late answers are ignored
    bool m_bInStart = false;      // StartDownload is handling heads
    VexaDownloadFileParam* m_pRequestHead = nullptr; // the record the request in flight is for

    static VexaDownloadFile* s_pInstance;
};
