#include "net/QZImgDownLoader.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "framework/TKCommonFunc.h"
#include "net/DownloadCommon.h"

QZImgDownLoader* QZImgDownLoader::s_pInstance = nullptr;

namespace {

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

QZImgDownLoader::QZImgDownLoader()
{
    std::snprintf(m_szWritablePath, sizeof(m_szWritablePath), "%s",
                  eng::Files::getInstance()->getWritablePath().c_str());
}

QZImgDownLoader* QZImgDownLoader::sharedInstance()
{
    if (!s_pInstance) {
        s_pInstance = new QZImgDownLoader();
        s_pInstance->init();
    }
    return s_pInstance;
}

void QZImgDownLoader::destroyInstance()
{
    if (!s_pInstance)
        return;
    QZImgDownLoader* instance = s_pInstance;
    s_pInstance = nullptr;
    instance->m_bDetached = true;
    instance->m_vcDownLoad.clear();
    instance->release();
}

bool QZImgDownLoader::IsSafeFileName(const std::string& name)
{
    return IsSafeRelativePath(name);
}

std::string QZImgDownLoader::GetUrlFileName(std::string url)
{
    const std::size_t slash = url.rfind('/');
    if (slash == std::string::npos || slash + 1 >= url.size())
        return std::string();
    return url.substr(slash + 1);
}

std::string QZImgDownLoader::GetDownloadPath(std::string folder)
{
    return std::string(m_szWritablePath) + folder;
}

bool QZImgDownLoader::IsFileDownloadFinish(std::string url, std::string folder, std::string name)
{
    if (name.empty())
        name = GetUrlFileName(url);
    const std::string path = GetDownloadPath(folder) + name;
    if (path.empty() || path.back() == '/')
        return false;
    return eng::Files::getInstance()->isFileExist(path);
}

int QZImgDownLoader::AddFileDownLoad(std::string url, std::string folder, ICommonImgDownInterface* listener,
                                     std::string name)
{
    if (name.empty())
        name = GetUrlFileName(url);
    if (name.empty())
        return NoName;
    if (!IsSafeFileName(name)) {
        eng::log("QZImgDownLoader: refused file name [%s]", name.c_str());
        return NoName;
    }
    const std::string folderPath = GetDownloadPath(folder);
    if (!folder.empty())
        CheckLocalDir(folderPath);
    std::string path = folderPath + name;
    if (eng::Files::getInstance()->isFileExist(path)) {
        if (listener)
            listener->CallBackCommonImgDown(Present, name, &path[0]);
        return Present;
    }
    if (url.size() < kMinUrlLength) {
        if (listener)
            listener->CallBackCommonImgDown(0, name, &path[0]);
        return Requested;
    }
    for (CommonImgDownLoad& record : m_vcDownLoad) {
        if (record.m_strKey == name && record.m_strUrl == url) {
            auto& listeners = record.m_vcInterface;
            if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
                listeners.push_back(listener);
            return Joined;
        }
    }
    CommonImgDownLoad record;
    record.m_strKey = name;
    record.m_strUrl = url;
    record.m_strLocalDir = folderPath;
    if (listener)
        record.m_vcInterface.push_back(listener);
    m_vcDownLoad.push_back(record);
    postHttpRequest(url);
    return Requested;
}

void QZImgDownLoader::RemoveInterface(ICommonImgDownInterface* listener)
{
    for (CommonImgDownLoad& record : m_vcDownLoad)
        record.RemoveListener(listener);
}

void QZImgDownLoader::postHttpRequest(std::string url)
{
    auto* request = new eng::HttpRequest();
    request->setUrl(url);
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(url);
    eng::RefPtr<QZImgDownLoader> self(this);
    request->setResponseCallback([self](eng::HttpClient* client, eng::HttpResponse* response) {
        if (!self->m_bDetached)
            self->onHttpRequestCompleted(client, response);
    });
    eng::HttpClient::getInstance()->send(request);
    request->release();
}

void QZImgDownLoader::onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response)
{
    (void)client;
    if (!response)
        return;
    eng::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (response->isSucceed()) {
        eng::log("response success");
        CallBackDownloadFileDone(response);
    } else {
        eng::log("response failed");
        CallBackDownloadError(response);
    }
}

std::string QZImgDownLoader::RecordPath(const CommonImgDownLoad& record)
{
    std::string path = record.m_strLocalDir;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + record.m_strKey;
}

bool QZImgDownLoader::IsPictureName(const std::string& path)
{
    return EndsWith(path, ".jpg") || EndsWith(path, ".png");
}

void QZImgDownLoader::CheckPicture(const std::string& path)
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // A texture of an older file under this path would hide the new bytes.
    cache->removeTextureForKey(path);
    if (!cache->addImage(path)) {
        eng::log("QZImgDownLoader: %s is not a picture, deleted", path.c_str());
        eng::Files::getInstance()->removeFile(path);
    }
}

void QZImgDownLoader::CallBackDownloadFileDone(eng::HttpResponse* response)
{
    if (!response || !response->getHttpRequest())
        return;
    const std::string url = response->getHttpRequest()->getTag();
    const std::vector<char>& body = *response->getResponseData();
    eng::Files* files = eng::Files::getInstance();
    for (const CommonImgDownLoad& record : m_vcDownLoad) {
        if (record.m_strUrl != url)
            continue;
        const std::string path = RecordPath(record);
        if (!files->writeBytesToFile(body.data(), body.size(), path))
            continue;
        if (files->isFileExist(path) && IsPictureName(path))
            CheckPicture(path);
    }
    TellAndRemove(url, true);
}

void QZImgDownLoader::CallBackDownloadError(eng::HttpResponse* response)
{
    if (!response || !response->getHttpRequest())
        return;
    TellAndRemove(response->getHttpRequest()->getTag(), false);
}

void QZImgDownLoader::TellAndRemove(const std::string& url, bool checkFile)
{
    // Records queued by a listener meanwhile are appended behind these and wait for their own answer.
    const std::size_t count = m_vcDownLoad.size();
    for (std::size_t i = 0; i < count && i < m_vcDownLoad.size(); ++i) {
        while (m_vcDownLoad[i].m_strUrl == url && !m_vcDownLoad[i].m_vcInterface.empty()) {
            CommonImgDownLoad& record = m_vcDownLoad[i];
            ICommonImgDownInterface* listener = record.m_vcInterface.front();
            record.m_vcInterface.erase(record.m_vcInterface.begin());
            std::string name = record.m_strKey;
            std::string path = RecordPath(record);
            const int result = checkFile && eng::Files::getInstance()->isFileExist(path) ? 1 : 0;
            if (listener)
                listener->CallBackCommonImgDown(result, name, &path[0]);
        }
    }
    std::vector<CommonImgDownLoad> kept;
    for (std::size_t i = 0; i < m_vcDownLoad.size(); ++i)
        if (i >= count || m_vcDownLoad[i].m_strUrl != url)
            kept.push_back(m_vcDownLoad[i]);
    m_vcDownLoad.swap(kept);
}
