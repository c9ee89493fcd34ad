/*
 * Each kind of stored data is a row in one table: a function that writes a numbered version, one
 * that reads it back, and one that gives the text a good read must return. The text follows from
 * the version number alone, so a writer process and a separate reader agree without sharing
 * anything but the folder. useWritableFolder() has to run before any write or read, since several
 * stores are given only a bare file name or none. A write function returns only after its flush,
 * save or download call, because the caller reports the version as complete right after it.
 */
#include "tools/StoredDataKinds.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "backend/LocalJsonData.h"
#include "backend/UserInfoModel.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "framework/TKGameLayer.h"
#include "framework/TKLocalData.h"
#include "framework/TKUtilSeams.h"
#include "login/LoginCredentials.h"
#include "login/SilentGetResource.h"
#include "net/TKFileDowndloader.h"
#include "support/HttpTestServer.h"

namespace storedkinds {

namespace {

const char kKey[] = "kill_test_value";
const char kConfFile[] = "kill_test.conf";
const char kConfSection[] = "KILL_TEST";
const char kJsonFile[] = "kill_test.dat";
const char kImageFile[] = "img_cache/kill_test_img.dat";
const char kDownloadFolder[] = "downloads/";
const char kDownloadName[] = "kill_test.bin";
const char kPasswordKey[] = "LOGIN_ID_INFO_PWD";
const char kSilentTask[] = "kill_test_task";
constexpr int kMailUser = 7;
constexpr int kMailSendTime = 2000000000; // ahead of any clock: never settled

// Long enough that a cut write cannot pass for a whole one.
std::string payload(int version)
{
    // The result has 244 characters for every version: filled to 240, then ":end". The letters
    // start at version * 7 modulo 26, so version 1 gives "v1:hij..." and version 2 "v2:opq...".
    // Versions 26 apart share their starting letter, and the number in front still tells them
    // apart.
    std::string text = "v" + std::to_string(version) + ":";
    for (int i = 0; text.size() < 240; ++i)
        text += static_cast<char>('a' + (version * 7 + i) % 26);
    return text + ":end";
}

std::string versionText(int version) { return std::to_string(version); }

// The cut at 200 drops the ":end" mark, so a shortened mail shows by its length instead. The table
// uses this same function as the expected text.
std::string mailContent(int version) { return payload(version).substr(0, 200); }

std::string externalFolder(const std::string& root) { return root + "external/"; }

void useExternalFolder(const std::string& root)
{
    const std::string folder = externalFolder(root);
    eng::Files::getInstance()->createDirectory(folder);
    // The folder is captured by copy because the function stays installed after this one returns.
    // forgetStores() resets the seams, so both the writer and the reader of the local data install
    // it again.
    GetTKUtilSeams().getSDResPath = [folder](std::string& out) {
        out = folder;
        return true;
    };
}

// ---- stored settings and what lives in them ----

void writeSettings(const std::string&, int version) { eng::Settings::getInstance()->setStringForKey(kKey, payload(version)); }

std::string readSettings(const std::string&) { return eng::Settings::getInstance()->getStringForKey(kKey, "<missing>"); }

void writeCredentials(const std::string&, int version) { LoginCredentials::Write(kPasswordKey, payload(version)); }

std::string readCredentials(const std::string&) { return LoginCredentials::Read(kPasswordKey); }

// ---- configuration files ----

void writeLocalData(const std::string& root, int version)
{
    useExternalFolder(root);
    TKLocalData* store = TKLocalData::sharedLocalData();
    store->setStringForKey(kKey, payload(version));
    store->flush();
}

std::string readLocalData(const std::string& root)
{
    useExternalFolder(root);
    TKLocalData* store = TKLocalData::sharedLocalData();
    const std::string value = store->getStringForKey(kKey, "<missing>");
    // The value was copied into its own string above, so the result does not depend on what the
    // store holds after the reset.
    store->reset();
    return value;
}

void writeConf(const std::string&, int version)
{
    SetConfValue(payload(version).c_str(), kKey, kConfFile, kConfSection);
    FlushConf(kConfFile);
}

std::string readConf(const std::string&)
{
    // Clearing comes before the lookup so that the answer comes from the file and not from values
    // kept by an earlier access.
    ClearConfInfo(kConfFile);
    std::string value;
    GetConfValue(value, kKey, kConfFile, kConfSection, "<missing>");
    return value;
}

// ---- JSON stores ----

void writeJson(const std::string&, int version)
{
    // The bare name here and root + name in readJson() must lead to the same file, which relies on
    // the writable path being root.
    LocalJsonData store(kJsonFile);
    store.setStringForKey(kKey, payload(version));
    // A fraction that changes with the version, such as 0.333... for 1 and 1.0 for 3, is stored
    // beside the text. readJson() compares only the text.
    store.setDoubleForKey("ratio", version / 3.0);
    store.flush();
}

std::string readJson(const std::string& root)
{
    return LocalJsonData(root + kJsonFile).getStringForKey(kKey, "<missing>");
}

void writeSilent(const std::string&, int version)
{
    SilentLocalData* store = SilentLocalData::GetInstance();
    store->SetUserIntForKey(kSilentTask, version);
    store->Flush();
}

std::string readSilent(const std::string& root)
{
    // The file is opened through a fresh LocalJsonData, not the shared instance, which
    // forgetStores() does not drop. A missing key gives "-1", which no version counted from zero
    // up can equal.
    const std::string path = root + SilentLocalData::kFolder + SilentLocalData::kFile;
    return std::to_string(LocalJsonData(path).getIntegerForKey(kSilentTask, -1));
}

// ---- mail and cache files ----

void writeMail(const std::string&, int version)
{
    // Every version is saved under the same user and mail id, and readMail() accepts exactly one
    // mail, so a second entry left behind counts as a failed read.
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iUserID = kMailUser;
    LobbyMailInfo mail;
    std::strcpy(mail.szMailID, "1");
    std::strcpy(mail.szTitle, "kill test");
    std::strcpy(mail.szContent, mailContent(version).c_str());
    mail.iSendTime = kMailSendTime;
    user->SaveMailInfoToLocal(mail);
}

// The mails the lobby would load: exactly the one mail.
std::string readMail(const std::string&)
{
    // A new model starts without the mails of an earlier read. The user id must be set before
    // loading, and must be the one writeMail() used.
    UserInfoModel::destroyInstance();
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iUserID = kMailUser;
    user->ReadAllMailInfo();
    // No mail gives "<0 mails>", which cannot match an expected text because those start with "v".
    if (user->m_vcMails.size() != 1)
        return "<" + std::to_string(user->m_vcMails.size()) + " mails>";
    return user->m_vcMails[0].szContent;
}

void writeImage(const std::string& root, int version)
{
    const std::string bytes = payload(version);
    eng::Files::getInstance()->createDirectory(root + "img_cache");
    eng::Files::getInstance()->writeBytesToFile(bytes.data(), bytes.size(), root + kImageFile);
}

std::string readImage(const std::string& root) { return eng::Files::getInstance()->getStringFromFile(root + kImageFile); }

// ---- downloaded files ----

// Larger than the other kinds, so that a kill also lands in the transfer.
std::string downloadBytes(int version)
{
    // Whole payloads are appended until 65536 bytes are reached: 269 copies of 244 bytes, 65636 in
    // all. The length is the same for every version, so only the content tells them apart.
    std::string bytes;
    while (bytes.size() < 64 * 1024)
        bytes += payload(version);
    return bytes;
}

// The loopback server of the writer process, answering the version being written.
struct DownloadSource {
    DownloadSource()
    {
        // The responder keeps a pointer to this object and reads the version on a server thread,
        // hence the atomic and an object that is never moved or deleted.
        server.setResponder([this](const eng::test::HttpRecordedRequest&, eng::test::HttpReply& reply) {
            reply = eng::test::HttpReply::text(200, downloadBytes(version.load()));
            return true;
        });
    }
    eng::test::HttpTestServer server;
    std::atomic<int> version{0};
    TKGameLayer* layer = TKGameLayer::create();
};

void writeDownload(const std::string& root, int version)
{
    // One server and one layer serve all versions of the process. The version is stored before the
    // request starts, so the reply already carries the new bytes.
    static DownloadSource* source = new DownloadSource();
    source->version.store(version);
    std::string address = source->server.url(std::string("/p/") + kDownloadName);
    std::string folder = root + kDownloadFolder;
    TKFileDowndloader* downloader = TKFileDowndloader::shareFileDownloader();
    downloader->SingleFileDownload(&address[0], &folder[0], source->layer, false, false, nullptr, nullptr);
    // The download runs elsewhere, so this waits for the queue to empty; address and folder stay
    // alive meanwhile. An empty queue does not prove success, which is why the file is compared
    // afterwards and a mismatch ends the process before the version is reported.
    while (downloader->GetQueuedRequestCount() > 0)
        std::this_thread::yield();
    // Only a stored version may be told of.
    if (eng::Files::getInstance()->getStringFromFile(folder + kDownloadName) != downloadBytes(version))
        std::exit(1);
}

std::string readDownload(const std::string& root)
{
    return eng::Files::getInstance()->getStringFromFile(root + kDownloadFolder + kDownloadName);
}

} // namespace

const std::vector<Kind>& kinds()
{
    // Built once on first use and never changed, so pointers handed out by findKind() stay valid.
    // The last function of a row must match what its writer stores: silent_record holds just the
    // number, mail the shortened text.
    static const std::vector<Kind> all = {
        {"settings", &writeSettings, &readSettings, &payload},
        {"credentials", &writeCredentials, &readCredentials, &payload},
        {"local_data", &writeLocalData, &readLocalData, &payload},
        {"conf", &writeConf, &readConf, &payload},
        {"json_store", &writeJson, &readJson, &payload},
        {"silent_record", &writeSilent, &readSilent, &versionText},
        {"mail", &writeMail, &readMail, &mailContent},
        {"image_cache", &writeImage, &readImage, &payload},
        {"downloaded_file", &writeDownload, &readDownload, &downloadBytes},
    };
    return all;
}

const Kind* findKind(const std::string& name)
{
    for (const Kind& kind : kinds()) {
        if (name == kind.name)
            return &kind;
    }
    // An unknown name gives null, which the caller must check before using the kind.
    return nullptr;
}

void forgetStores()
{
    TKLocalData::destroyInstance();
    ResetConfState();
    ResetExternalResourcePath();
    ResetTKUtilSeams();
    UserInfoModel::destroyInstance();
}

void useWritableFolder(const std::string& root)
{
    // Stores are dropped before the path changes, so none carries values from the former folder
    // into the new one. The settings reload comes last because it needs the new path and the
    // in-memory mode switched off.
    forgetStores();
    eng::Files::getInstance()->setWritablePath(root);
    eng::Files::getInstance()->purgeCachedEntries();
    eng::Settings* settings = eng::Settings::getInstance();
    settings->setInMemory(false);
    settings->reload();
}

} // namespace storedkinds
