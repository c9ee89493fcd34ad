/*
 * Works through a shared queue of file records from the front, one request at a time. AddDownload
 * appends a record and wakes StartDownload, which either settles the front record at once or sends
 * a request for it. The answer arrives in onHttpRequestImageCompleted, which writes the file,
 * reports to the record's layer and moves on through DownloadNext. A record stays at the front
 * until its report is done, and PopHead then frees it. m_bDownloading marks a request in flight
 * and m_bInStart a running loop; both keep nested calls from starting a second one.
 */
#include "scene/VexaDownloadFile.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/SingleFileQueueServices.h"

// Owns its records: they come from new and are deleted in PopHead or destroyInstance. The front
// entry is the one being handled.
std::vector<VexaDownloadFileParam*> VexaDownloadFile::vc_DownloadFileParams;
VexaDownloadFile* VexaDownloadFile::s_pInstance = nullptr;

namespace {

// Copies a text into a fixed buffer; false when it had to be cut.
bool CopyText(char* out, std::size_t size, const std::string& text)
{
    // snprintf ends the text within size, so with 256 bytes a text of 255 characters fits whole
    // and one of 256 loses its last character.
    std::snprintf(out, size, "%s", text.c_str());
    return text.size() < size;
}

VexaDownloadFileParam* NewParam(const SingleFileQueueItem& item)
{
    auto* param = new VexaDownloadFileParam();
    param->m_strFileUrl = item.url;
    if (!CopyText(param->m_szFileName, sizeof(param->m_szFileName), item.fileName) ||
        !CopyText(param->m_szLocalDir, sizeof(param->m_szLocalDir), item.localDir))
        eng::log("VexaDownloadFile: name or folder cut to 255 characters");
    param->m_cDownMode = item.mode;
    param->m_pCallbackLayer = item.layer;
    return param;
}

} // namespace

// Creates the instance on first use. The queue may already hold records by then, since AddDownload
// appends before it calls this.
VexaDownloadFile* VexaDownloadFile::shareDownloadFile()
{
    if (!s_pInstance) {
        s_pInstance = new VexaDownloadFile();
        s_pInstance->init();
        s_pInstance->m_bDownloading = false;
    }
    return s_pInstance;
}

void VexaDownloadFile::destroyInstance()
{
    for (VexaDownloadFileParam* param : vc_DownloadFileParams)
        delete param;
    vc_DownloadFileParams.clear();
    if (!s_pInstance)
        return;
    VexaDownloadFile* instance = s_pInstance;
    s_pInstance = nullptr;
    // The request's callback holds its own reference, so the object can outlive this release. The
    // flag makes that late answer return before it touches the emptied queue.
    instance->m_bDetached = true;
    instance->m_pRequestHead = nullptr;
    instance->release();
}

void VexaDownloadFile::AddDownload(VexaDownloadFileParam* param)
{
    // A null record would block the head of the queue for good.
    if (!param)
        return;
    // The folder is filled in before the record is queued, because LocalPathOf joins folder and
    // name without looking for an empty one.
    if (param->m_szLocalDir[0] == '\0')
        CopyText(param->m_szLocalDir, sizeof(param->m_szLocalDir), eng::Files::getInstance()->getWritablePath());
    vc_DownloadFileParams.push_back(param);
    shareDownloadFile()->StartDownload();
}

// Compares file name, address and folder; mode and layer don't count. A file being downloaded
// still matches, because its record leaves the queue only after the report.
bool VexaDownloadFile::IfRepeatFile(VexaDownloadFileParam* param)
{
    if (!param)
        return false;
    for (const VexaDownloadFileParam* queued : vc_DownloadFileParams) {
        if (queued && std::strcmp(queued->m_szFileName, param->m_szFileName) == 0 &&
            queued->m_strFileUrl == param->m_strFileUrl && std::strcmp(queued->m_szLocalDir, param->m_szLocalDir) == 0)
            return true;
    }
    return false;
}

// The records stay queued and their files are still fetched. Just the report is dropped, as each
// place that reports checks the layer for null first.
void VexaDownloadFile::AsyncTKGameLayerDestory(TKGameLayer* layer)
{
    if (!layer)
        return;
    for (VexaDownloadFileParam* param : vc_DownloadFileParams)
        if (param && param->m_pCallbackLayer == layer)
            param->m_pCallbackLayer = nullptr;
}

void VexaDownloadFile::InstallNetServices()
{
    SingleFileQueueServices services;
    services.isRepeatFile = [](const SingleFileQueueItem& item) {
        // A temporary record lets the check share IfRepeatFile's comparison. It never enters the
        // queue, so it is deleted here, while the one made for addDownload passes to the queue.
        VexaDownloadFileParam* param = NewParam(item);
        bool repeat = IfRepeatFile(param);
        delete param;
        return repeat;
    };
    services.addDownload = [](const SingleFileQueueItem& item) { AddDownload(NewParam(item)); };
    services.layerDestroyed = [](TKGameLayer* layer) { AsyncTKGameLayerDestory(layer); };
    SingleFileQueueServices::Set(services);
}

// Joins the two texts as they are: "/data/" and "a.png" give "/data/a.png", but "/data" would give
// "/dataa.png".
std::string VexaDownloadFile::LocalPathOf(const VexaDownloadFileParam* param)
{
    return std::string(param->m_szLocalDir) + param->m_szFileName;
}

// Frees the front record, so pointers to it are invalid afterwards. Reports that pass its file
// name must come first.
void VexaDownloadFile::PopHead()
{
    if (vc_DownloadFileParams.empty())
        return;
    delete vc_DownloadFileParams.front();
    vc_DownloadFileParams.erase(vc_DownloadFileParams.begin());
}

void VexaDownloadFile::StartDownload()
{
    // A layer that queues a file from inside its callback finds the loop below running.
    if (m_bDownloading || m_bInStart)
        return;
    m_bInStart = true;
    // Goes on past records that end without a request and stops once one is in flight. Three files
    // that already exist are thus reported and removed in a single call.
    while (!m_bDownloading && !vc_DownloadFileParams.empty()) {
        VexaDownloadFileParam* head = vc_DownloadFileParams.front();
        if (!head)
            break;
        if (!SettleHeadWithoutRequest(head)) {
            SendHead(head);
            continue;
        }
        PopHead();
    }
    m_bInStart = false;
}

// Always-mode skips the file check, refuse-mode reports an error, and other modes report success
// if the file is already there. The record is left in the queue for StartDownload to remove.
bool VexaDownloadFile::SettleHeadWithoutRequest(VexaDownloadFileParam* head)
{
    if (head->m_cDownMode == VexaDownloadFileParam::kModeAlways)
        return false;
    if (head->m_cDownMode == VexaDownloadFileParam::kModeRefuse) {
        if (head->m_pCallbackLayer)
            head->m_pCallbackLayer->CallBackDownloadError(head->m_szFileName, 0);
        return true;
    }
    if (!eng::Files::getInstance()->isFileExist(LocalPathOf(head)))
        return false;
    if (head->m_pCallbackLayer)
        head->m_pCallbackLayer->CallBackDownloadFileDone(head->m_szFileName, 1, 1);
    return true;
}

void VexaDownloadFile::SendHead(VexaDownloadFileParam* head)
{
    std::string path = LocalPathOf(head);
    std::string url = head->m_strFileUrl;
    // An empty address is passed as null, which doHttpRequest answers with -1 before it sets
    // m_bDownloading. The loop in StartDownload can then carry on with the next record.
    if (doHttpRequest(url.empty() ? nullptr : &url[0], &path[0]) != 0) {
        // Without a request the head would wait for good: it ends as a failure.
        if (head->m_pCallbackLayer)
            head->m_pCallbackLayer->CallBackDownloadError(head->m_szFileName, 0);
        PopHead();
        return;
    }
    m_pRequestHead = head;
    eng::log("debug not find file3. %s", path.c_str());
}

int VexaDownloadFile::doHttpRequest(char* url, char* path)
{
    if (!url || !path || url[0] == '\0' || path[0] == '\0')
        return -1;
    // Set before sending, so that StartDownload calls made from here on return early until the
    // answer is handled.
    m_bDownloading = true;
    eng::HttpClient* client = eng::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeout);
    auto* request = new eng::HttpRequest();
    request->setUrl(url);
    request->setRequestType(eng::HttpRequest::Type::GET);
    // The target path travels with the request as its tag, and the completion handler reads it
    // back to know where to write.
    request->setTag(path);
    eng::RefPtr<VexaDownloadFile> self(this);
    request->setResponseCallback([self](eng::HttpClient* sender, eng::HttpResponse* response) {
        if (!self->m_bDetached)
            self->onHttpRequestImageCompleted(sender, response);
    });
    client->send(request);
    request->release();
    return 0;
}

void VexaDownloadFile::onHttpRequestImageCompleted(eng::HttpClient* sender, eng::HttpResponse* data)
{
    (void)sender;
    m_pRequestHead = nullptr;
    if (vc_DownloadFileParams.empty()) {
        m_bDownloading = false;
        return;
    }
    VexaDownloadFileParam* head = vc_DownloadFileParams.front();
    if (!head) {
        DownloadNext();
        return;
    }
    bool ok = false;
    // Only status 200 leads to a write; a missing response, another status such as 404 or a failed
    // write ends as an error report.
    if (data && data->getResponseCode() == 200 && data->getHttpRequest()) {
        const std::vector<char>& body = *data->getResponseData();
        ok = eng::Files::getInstance()->writeBytesToFile(body.data(), body.size(), data->getHttpRequest()->getTag());
    }
    FinishHead(head, ok);
    DownloadNext();
}

// Runs while the record is still queued and m_bDownloading is still set, so a file added from
// inside the callback just waits for DownloadNext.
void VexaDownloadFile::FinishHead(VexaDownloadFileParam* head, bool ok)
{
    TKGameLayer* layer = head->m_pCallbackLayer;
    if (!layer)
        return;
    if (ok)
        layer->CallBackDownloadFileDone(head->m_szFileName, 1, 1);
    else
        layer->CallBackDownloadError(head->m_szFileName, 0);
}

// Drops the front record without a report, so FinishHead has to come first. The flag is cleared
// before StartDownload, which would otherwise return at once.
void VexaDownloadFile::DownloadNext()
{
    m_bDownloading = false;
    PopHead();
    if (!vc_DownloadFileParams.empty())
        StartDownload();
}
