#pragma once

#include <string>
#include <vector>

#include "framework/TKGameLayer.h"
#include "net/ICommonImgDownInterface.h"

// Keyed cache of remote pictures: "<folder><key>_img.dat" holds the picture, and
// "<folder><key>_url.dat" the encoded address it came from. One download at a time, highest
// priority first, through the single-file download queue. Never shown.
class VexaGameImgDownLoadLogic : public TKGameLayer {
public:
    enum Answer { Started = 0, Cached = 1, Queued = 2 };
    static constexpr std::size_t kMinUrlLength = 5;
    static constexpr std::size_t kMaxUrlFileRead = 511;
    static constexpr std::size_t kPathBufferSize = 256;

    static VexaGameImgDownLoadLogic* shareGameImgDownLoadLogic();
    // Drops the instance and its pending records without telling anyone (for tests).
    static void destroyInstance();

    // 1: answered from the cache; 2: joined a pending download or queued behind the one in
    // progress; 0: download started now, or failed at once.
    int GetGameImgDownLoadInfo(std::string key, std::string url, ICommonImgDownInterface* listener,
                               std::string folder, int priority);
    // Withdraws every entry of the listener from every record, so nothing reaches it afterwards.
    void RemoveInterface(ICommonImgDownInterface* listener);

    void StartDownloadImage();
    void DownloadImageInner();

    void CallBackDownloadFileDone(char* name, int doneNum, int totalNum) override;
    void CallBackDownloadError(char* name, int errorType) override;
    const char* GetLogClassName() const override { return "VexaGameImgDownLoadLogic"; }

    // The texts of the cache files.
    static std::string PicturePath(const std::string& folder, const std::string& key);
    static std::string UrlPath(const std::string& folder, const std::string& key);
    static std::string EncodeUrl(const std::string& url);
    static std::string DecodeUrl(const std::string& text);

    // Read access for tools and tests.
    const CommonImgDownLoad* GetCurDownload() const { return m_pCurDownload; }
    const std::vector<CommonImgDownLoad*>& GetDownloadList() const { return m_vcDownloadList; }
    const char* GetDefaultDir() const { return m_szDefaultDir; }

private:
    VexaGameImgDownLoadLogic();
    ~VexaGameImgDownLoadLogic() override;

    CommonImgDownLoad* FindPending(const std::string& key, const std::string& url) const;
    static std::string ReadUrlFile(const std::string& path);
    static bool WriteUrlFile(const std::string& path, const std::string& url);
    static bool PictureExists(const std::string& path);
    void DropRecord(CommonImgDownLoad* record);
    void FailCurrentAtOnce();

    CommonImgDownLoad* m_pCurDownload = nullptr;
    std::vector<CommonImgDownLoad*> m_vcDownloadList;
    char m_szDefaultDir[kPathBufferSize] = {0};

    static VexaGameImgDownLoadLogic* s_pInstance;
};
