#pragma once

#include <string>
#include <vector>

#include "framework/TKGameLayer.h"
#include "net/ICommonImgDownInterface.h"

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng

// Downloads files by address into the writable path followed by a folder and a file name (the
// last part of the address unless one is given); every new file is requested at once. Pictures
// ending in ".jpg" or ".png" that do not load are deleted. Never shown.
class QZImgDownLoader : public TKGameLayer {
public:
    enum Answer { NoName = -1, Requested = 0, Present = 1, Joined = 2 };
    static constexpr std::size_t kMinUrlLength = 5;

    static QZImgDownLoader* sharedInstance();
    // Drops the instance and its pending records without telling anyone (for tests).
    static void destroyInstance();

    // -1: no file name could be formed (or it would leave the folder); 0: download requested, or
    // failed at once; 1: file already there; 2: joined a pending download.
    int AddFileDownLoad(std::string url, std::string folder, ICommonImgDownInterface* listener, std::string name);
    // The text after the last "/" of the address; empty without "/" or when it ends with one.
    std::string GetUrlFileName(std::string url);
    bool IsFileDownloadFinish(std::string url, std::string folder, std::string name);
    std::string GetDownloadPath(std::string folder);
    // Withdraws every entry of the listener from every pending record; downloads go on.
    void RemoveInterface(ICommonImgDownInterface* listener);
    void postHttpRequest(std::string url);

    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void CallBackDownloadFileDone(eng::HttpResponse* response);
    void CallBackDownloadError(eng::HttpResponse* response);
    using TKGameLayer::CallBackDownloadError;
    using TKGameLayer::CallBackDownloadFileDone;
    const char* GetLogClassName() const override { return "QZImgDownLoader"; }

    // A file name that stays inside its folder (no separators climbing out, not absolute).
    static bool IsSafeFileName(const std::string& name);

    const std::vector<CommonImgDownLoad>& GetPending() const { return m_vcDownLoad; }

private:
    QZImgDownLoader();

    static std::string RecordPath(const CommonImgDownLoad& record);
    static bool IsPictureName(const std::string& path);
    static void CheckPicture(const std::string& path);
    void TellAndRemove(const std::string& url, bool checkFile);

    char m_szWritablePath[256] = {0};
    std::vector<CommonImgDownLoad> m_vcDownLoad;
    bool m_bDetached = false;

    static QZImgDownLoader* s_pInstance;
};
