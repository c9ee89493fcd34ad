#include "net/VexaGameImgDownLoadLogic.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKKeys.h"
#include "net/SingleFileQueueServices.h"

VexaGameImgDownLoadLogic* VexaGameImgDownLoadLogic::s_pInstance = nullptr;

namespace {

const char* const kKeySection = "picture_cache";
const char* const kKeyName = "key";

std::string PictureCacheKey()
{
    std::string key;
    TKKeys::getInstance()->getText(kKeySection, kKeyName, key);
    return key;
}

void Tell(ICommonImgDownInterface* listener, int result, const std::string& key, const std::string& path)
{
    if (!listener)
        return;
    std::string text = path;
    listener->CallBackCommonImgDown(result, key, &text[0]);
}

} // namespace

VexaGameImgDownLoadLogic::VexaGameImgDownLoadLogic()
{
    std::snprintf(m_szDefaultDir, sizeof(m_szDefaultDir), "%s", eng::Files::getInstance()->getWritablePath().c_str());
}

VexaGameImgDownLoadLogic::~VexaGameImgDownLoadLogic()
{
    for (CommonImgDownLoad* record : m_vcDownloadList)
        delete record;
    m_vcDownloadList.clear();
    m_pCurDownload = nullptr;
}

VexaGameImgDownLoadLogic* VexaGameImgDownLoadLogic::shareGameImgDownLoadLogic()
{
    if (!s_pInstance) {
        s_pInstance = new VexaGameImgDownLoadLogic();
        s_pInstance->init();
    }
    return s_pInstance;
}

void VexaGameImgDownLoadLogic::destroyInstance()
{
    if (!s_pInstance)
        return;
    VexaGameImgDownLoadLogic* instance = s_pInstance;
    s_pInstance = nullptr;
    const auto& detach = SingleFileQueueServices::Get().layerDestroyed;
    if (detach)
        detach(instance);
    instance->release();
}

std::string VexaGameImgDownLoadLogic::PicturePath(const std::string& folder, const std::string& key)
{
    return folder + key + "_img.dat";
}

std::string VexaGameImgDownLoadLogic::UrlPath(const std::string& folder, const std::string& key)
{
    return folder + key + "_url.dat";
}

std::string VexaGameImgDownLoadLogic::EncodeUrl(const std::string& url)
{
    return BaseFunc::GetAesEncHexStr(url, PictureCacheKey());
}

std::string VexaGameImgDownLoadLogic::DecodeUrl(const std::string& text)
{
    return BaseFunc::GetAesDecByHex(text, PictureCacheKey());
}

bool VexaGameImgDownLoadLogic::PictureExists(const std::string& path)
{
    return eng::Files::getInstance()->isFileExist(path);
}

std::string VexaGameImgDownLoadLogic::ReadUrlFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::string text;
    char c = 0;
    while (text.size() < kMaxUrlFileRead && in.get(c) && c != '\n' && c != '\r')
        text += c;
    return text;
}

bool VexaGameImgDownLoadLogic::WriteUrlFile(const std::string& path, const std::string& url)
{
    std::string encoded = EncodeUrl(url);
    return eng::Files::getInstance()->writeBytesToFile(encoded.data(), encoded.size(), path);
}

CommonImgDownLoad* VexaGameImgDownLoadLogic::FindPending(const std::string& key, const std::string& url) const
{
    for (CommonImgDownLoad* record : m_vcDownloadList)
        if (record->m_strKey == key && record->m_strUrl == url)
            return record;
    return nullptr;
}

int VexaGameImgDownLoadLogic::GetGameImgDownLoadInfo(std::string key, std::string url,
                                                     ICommonImgDownInterface* listener, std::string folder,
                                                     int priority)
{
    if (folder.empty())
        folder = m_szDefaultDir;
    const std::string picture = PicturePath(folder, key);
    if (picture.size() >= kPathBufferSize || UrlPath(folder, key).size() >= kPathBufferSize) {
        eng::log("VexaGameImgDownLoadLogic: path of key %s longer than 255 characters", key.c_str());
        Tell(listener, 0, key, picture);
        return Started;
    }
    if (PictureExists(picture)) {
        // A cached picture shows before the address is checked.
        Tell(listener, 1, key, picture);
        const std::string stored = DecodeUrl(ReadUrlFile(UrlPath(folder, key)));
        if (!(url.size() >= kMinUrlLength && url != stored)) {
            Tell(listener, 1, key, picture);
            return Cached;
        }
    } else if (url.size() < kMinUrlLength) {
        Tell(listener, 0, key, picture);
        return Started;
    }
    if (CommonImgDownLoad* pending = FindPending(key, url)) {
        if (listener)
            pending->m_vcInterface.push_back(listener);
        return Queued;
    }
    auto* record = new CommonImgDownLoad();
    record->m_strKey = key;
    record->m_strUrl = url;
    record->m_strLocalDir = folder;
    record->m_strFileName = key + "_img.dat";
    record->m_iPriority = priority;
    if (listener)
        record->m_vcInterface.push_back(listener);
    m_vcDownloadList.push_back(record);
    if (m_pCurDownload)
        return Queued;
    StartDownloadImage();
    return Started;
}

void VexaGameImgDownLoadLogic::DropRecord(CommonImgDownLoad* record)
{
    auto found = std::find(m_vcDownloadList.begin(), m_vcDownloadList.end(), record);
    if (found != m_vcDownloadList.end())
        m_vcDownloadList.erase(found);
    if (m_pCurDownload == record)
        m_pCurDownload = nullptr;
    delete record;
}

void VexaGameImgDownLoadLogic::StartDownloadImage()
{
    if (m_pCurDownload)
        DropRecord(m_pCurDownload);
    if (m_vcDownloadList.empty())
        return;
    CommonImgDownLoad* best = m_vcDownloadList.front();
    int32_t bestPriority = 0;
    for (CommonImgDownLoad* record : m_vcDownloadList) {
        if (record->m_iPriority > bestPriority) {
            best = record;
            bestPriority = record->m_iPriority;
        }
    }
    m_pCurDownload = best;
    DownloadImageInner();
}

void VexaGameImgDownLoadLogic::DownloadImageInner()
{
    if (!m_pCurDownload)
        return;
    SingleFileQueueItem item;
    item.url = m_pCurDownload->m_strUrl;
    item.fileName = m_pCurDownload->m_strFileName;
    item.localDir = m_pCurDownload->m_strLocalDir;
    item.mode = 1;
    item.layer = this;
    const SingleFileQueueServices& queue = SingleFileQueueServices::Get();
    if (!queue.addDownload) {
        FailCurrentAtOnce();
        return;
    }
    // An identical queued file reports to this object as well.
    if (queue.isRepeatFile && queue.isRepeatFile(item))
        return;
    queue.addDownload(item);
}

void VexaGameImgDownLoadLogic::FailCurrentAtOnce()
{
    eng::log("VexaGameImgDownLoadLogic: no download queue for %s", m_pCurDownload->m_strFileName.c_str());
    CallBackDownloadError(nullptr, 0);
}

void VexaGameImgDownLoadLogic::CallBackDownloadFileDone(char* name, int doneNum, int totalNum)
{
    (void)name;
    (void)doneNum;
    (void)totalNum;
    CommonImgDownLoad* record = m_pCurDownload;
    if (!record)
        return;
    const std::string url = UrlPath(record->m_strLocalDir, record->m_strKey);
    if (!WriteUrlFile(url, record->m_strUrl))
        eng::log("VexaGameImgDownLoadLogic: cannot write %s", url.c_str());
    record->TellListeners(1, record->m_strKey, PicturePath(record->m_strLocalDir, record->m_strKey));
    StartDownloadImage();
}

void VexaGameImgDownLoadLogic::CallBackDownloadError(char* name, int errorType)
{
    (void)name;
    (void)errorType;
    CommonImgDownLoad* record = m_pCurDownload;
    if (!record)
        return;
    const std::string picture = PicturePath(record->m_strLocalDir, record->m_strKey);
    record->TellListeners(PictureExists(picture) ? 1 : 0, record->m_strKey, picture);
    StartDownloadImage();
}

void VexaGameImgDownLoadLogic::RemoveInterface(ICommonImgDownInterface* listener)
{
    if (!listener)
        return;
    for (CommonImgDownLoad* record : m_vcDownloadList)
        record->RemoveListener(listener);
    for (CommonImgDownLoad* record : m_vcDownloadList) {
        if (record != m_pCurDownload && record->m_vcInterface.empty()) {
            DropRecord(record);
            return;
        }
    }
}
