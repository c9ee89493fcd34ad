/*
 * Downloads resources in the background, one queued task at a time, through a DownloadNode.
 * AddTransferTask fills the queue, StartTransfer copies the front task to m_curTask and hands it
 * to the node, and the node's reports come back as callbacks that send a game event and move on to
 * the next task. Tasks added while an event is being delivered wait in a side list that a
 * scheduler timer replays. Leaving the scene replaces the node but keeps the queue, so the front
 * task starts over on the next entry. Versions of finished tasks go to SilentLocalData, where
 * CheckTransferWithVer reads them.
 */
#include "login/SilentGetResource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/LocalJsonData.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"
#include "login/GetResourceLayerBase.h"
#include "net/DownloadCommon.h"
#include "net/DownloadNode.h"
#include "scene/GameSceneBase.h"

SilentGetResource* SilentGetResource::m_pInstance = nullptr;
int SilentGetResource::m_iTotalTransferSeq = 0;
SilentLocalData* SilentLocalData::m_instance = nullptr;

namespace {

// Appended to the address of folder tasks, and compared with reported names to tell the list from
// the files in it.
const char kFilesList[] = "files.dat";

std::string Writable() { return eng::Files::getInstance()->getWritablePath(); }

// The node's calls take writable char pointers. These copies end with the caller's scope, so the
// pointers hold only during the call.
std::vector<char> Chars(const std::string& text)
{
    std::vector<char> out(text.begin(), text.end());
    out.push_back('\0');
    return out;
}

// Cuts the text to size - 1 bytes and closes it with a zero.
void CopyField(char* field, std::size_t size, const std::string& text)
{
    std::snprintf(field, size, "%s", text.c_str());
}

std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string::npos)
            end = line.size();
        parts.push_back(line.substr(start, end - start));
        at = end;
    }
    return parts;
}

void RemoveAll(std::string& text, const char* characters)
{
    // strchr also matches the closing zero of its string, so zero bytes are excluded first;
    // otherwise they would be removed as well.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [characters](char c) { return c != '\0' && std::strchr(characters, c) != nullptr; }),
               text.end());
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so it ends even when the new text contains the
    // old one.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Matches ".zip" anywhere in the name, not only at its end.
bool HasZipName(const char* name) { return name && std::strstr(name, ".zip") != nullptr; }

} // namespace

void SilentTask::Clear()
{
    // The unzip folder outlives the reset; the other fields return to their defaults before iMode
    // is set.
    const std::string unzip = strUnzipFolder;
    *this = SilentTask();
    strUnzipFolder = unzip;
    iMode = 1;
}

// ---------------------------------------------------------------- SilentLocalData

SilentLocalData* SilentLocalData::GetInstance()
{
    if (!m_instance)
        m_instance = new SilentLocalData();
    return m_instance;
}

void SilentLocalData::destroyInstance()
{
    delete m_instance;
    m_instance = nullptr;
}

SilentLocalData::SilentLocalData()
{
    // The folder has to exist before the store is opened on a file inside it.
    eng::Files* files = eng::Files::getInstance();
    const std::string folder = files->getWritablePath() + kFolder;
    if (!files->isDirectoryExist(folder))
        files->createDirectory(folder);
    m_pData = std::make_unique<LocalJsonData>(folder + kFile);
    m_bRead = true;
}

// Writes out what was set since the last flush, so destroyInstance loses no stored version.
SilentLocalData::~SilentLocalData() { Flush(); }

int SilentLocalData::GetUserIntForKey(std::string key, int defaultValue)
{
    return m_bRead && m_pData ? m_pData->getIntegerForKey(key.c_str(), defaultValue) : defaultValue;
}

void SilentLocalData::SetUserIntForKey(std::string key, int value)
{
    if (m_pData)
        m_pData->setIntegerForKey(key.c_str(), value);
}

void SilentLocalData::Flush()
{
    if (m_pData)
        m_pData->flush();
}

// ---------------------------------------------------------------- life

SilentGetResource* SilentGetResource::GetInstance()
{
    if (!m_pInstance) {
        m_pInstance = new SilentGetResource();
        m_pInstance->init();
    }
    return m_pInstance;
}

void SilentGetResource::destroyInstance()
{
    SilentGetResource* instance = m_pInstance;
    if (!instance)
        return;
    // Cleared before the node leaves its parent, so the destructor's own check finds nothing to
    // reset. The release gives back the reference from new; the scene's reference goes with
    // removeFromParent.
    m_pInstance = nullptr;
    if (instance->getParent())
        instance->removeFromParent();
    instance->release();
}

SilentGetResource::SilentGetResource()
{
    m_curTask.Clear();
    NewNode();
    m_dqSideTask.clear();
    m_bTransferring = false;
    m_bDispatching = false;
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    scheduler->schedule([this](float) { ReplaySideList(); }, ReplayTarget(), kReplayInterval, false, kReplayKey);
    // The replay timer starts paused and runs only while the side list has work: AddTransferTask
    // resumes it and ReplaySideList pauses it again.
    scheduler->pauseTarget(ReplayTarget());
}

SilentGetResource::~SilentGetResource()
{
    // The timer's function holds a bare pointer to this object, so it must be unscheduled before
    // the object goes. The director may already be gone at shutdown, hence the null check.
    if (eng::Director* director = eng::Director::peekInstance())
        director->getScheduler()->unschedule(kReplayKey, ReplayTarget());
    if (m_pNode) {
        m_pNode->AsyncTKGameLayerDestory(this);
        m_pNode->release();
    }
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

void SilentGetResource::FormatLog(const char* text)
{
    eng::log("[%s][%s][%s] %s", "LOGIN", "logics", GetLogClassName(), text ? text : "");
}

void SilentGetResource::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pNode && !m_pNode->getParent())
        addChild(m_pNode);
    // Back on a scene after a transfer was cut off: the front task starts again.
    if (!m_bTransferring && !m_dqTask.empty()) {
        m_bTransferring = true;
        StartTransfer(nullptr);
    }
}

void SilentGetResource::onExit()
{
    // The layer's exit drops its children: the node's transfer ends without reports to us and a
    // fresh node waits for the next scene.
    DropNode();
    TKGameLayer::onExit();
    // Created after the base exit so that the exit does not drop it too. With m_bTransferring
    // cleared below, onEnter sees a waiting queue and restarts its front task.
    NewNode();
    m_bTransferring = false;
}

void SilentGetResource::NewNode()
{
    m_pNode = DownloadNode::Create();
    // Our own reference, besides the one addChild takes; DropNode and the destructor give it back.
    // The version settings are applied again because a fresh node does not have them.
    m_pNode->retain();
    ApplyVersion();
    addChild(m_pNode);
}

void SilentGetResource::DropNode()
{
    DownloadNode* node = m_pNode;
    // The field is emptied first, so a call that comes in during the removal finds no node and
    // returns early.
    m_pNode = nullptr;
    if (!node)
        return;
    node->AsyncTKGameLayerDestory(this);
    if (node->getParent())
        node->removeFromParent();
    node->release();
}

void SilentGetResource::ApplyVersion()
{
    if (!m_pNode)
        return;
    // Switched on with an empty version text counts as off.
    m_pNode->m_bUseFileVer = m_bUseVer && !m_strVer.empty();
    m_pNode->m_strFileVer = m_strVer;
}

bool SilentGetResource::IsReplayPaused() const
{
    return eng::Director::getInstance()->getScheduler()->isTargetPaused(&m_replayTarget);
}

// ---------------------------------------------------------------- queue

bool SilentGetResource::AddTransferTask(const SilentTask& task)
{
    if (!m_pNode)
        return false;
    // An empty folder stands for the writable folder itself. Others are checked here, before
    // StartTransfer joins them to the writable path.
    if (!task.strFolder.empty() && !IsSafeRelativePath(task.strFolder)) {
        FormatLog("AddTransferTask: folder refused [" + task.strFolder + "]");
        return false;
    }
    SilentTask copy = task;
    // Base "res" and path "lobby/1/2" give "res/lobby/1/2/files.dat" for a folder task; a single
    // file's address ends with its path.
    copy.strUrl = copy.strBaseUrl + "/" + copy.strPath;
    if (!copy.bSingleFile)
        copy.strUrl += std::string("/") + kFilesList;
    if (m_bDispatching) {
        // The queue does not change while an event about its front task is delivered.
        copy.iSeq = m_iTotalTransferSeq++;
        m_dqSideTask.push_back(copy);
        // True here means set aside, not queued: the replay calls this method again and may still
        // refuse the task as a duplicate.
        eng::Director::getInstance()->getScheduler()->resumeTarget(ReplayTarget());
        return true;
    }
    // Path and folder together identify a task; name, version and base address are not compared.
    // The running task is still at the front, so it counts too.
    for (const SilentTask& queued : m_dqTask)
        if (queued.strPath == copy.strPath && queued.strFolder == copy.strFolder)
            return false;
    copy.iSeq = m_iTotalTransferSeq;
    if (m_iTotalTransferSeq == 0)
        m_iTotalTransferSeq = 1;
    m_dqTask.push_back(copy);
    // An idle queue starts at once; otherwise the task waits until the ones before it have ended.
    if (!m_bTransferring) {
        m_bTransferring = true;
        StartTransfer(nullptr);
    }
    return true;
}

void SilentGetResource::ReplaySideList()
{
    // During a delivery the timer stays active and tries again at its next interval.
    if (m_bDispatching || m_dqSideTask.empty())
        return;
    std::deque<SilentTask> tasks;
    // The list is moved out first, because AddTransferTask may push to the side list while this
    // loop runs.
    tasks.swap(m_dqSideTask);
    for (const SilentTask& task : tasks)
        AddTransferTask(task);
    eng::Director::getInstance()->getScheduler()->pauseTarget(ReplayTarget());
}

// Does not stop the running transfer. If the queue is still empty when that transfer ends,
// NextTask stores the versions and goes idle.
void SilentGetResource::CleanAllTask() { m_dqTask.clear(); }

// Finds the running task as well, since it leaves the queue only after its end, but not tasks in
// the side list.
bool SilentGetResource::TaskInList(std::string name)
{
    return std::any_of(m_dqTask.begin(), m_dqTask.end(), [&](const SilentTask& task) { return task.strName == name; });
}

// m_curTask keeps the last started task after it has ended, so a match does not prove that a
// transfer is running.
bool SilentGetResource::IsCurTask(std::string name) { return m_curTask.strName == name; }

void SilentGetResource::RemoveTask(std::string name)
{
    // A task that is not the current one is simply taken out of the queue, the first of that name.
    // Removing the current one needs a new node, because dropping the old node is what ends its
    // transfer.
    if (name != m_curTask.strName) {
        auto it = std::find_if(m_dqTask.begin(), m_dqTask.end(),
                               [&](const SilentTask& task) { return task.strName == name; });
        if (it != m_dqTask.end())
            m_dqTask.erase(it);
        return;
    }
    DropNode();
    m_curTask.Clear();
    NewNode();
    if (!m_dqTask.empty() && m_dqTask.front().strName == name)
        m_dqTask.pop_front();
    // Set ahead of the call; StartTransfer clears it again if nothing is left to do.
    m_bTransferring = true;
    StartTransfer(nullptr);
}

void SilentGetResource::SetResourceUpdateVer(bool on, std::string text)
{
    m_bUseVer = on;
    m_strVer = std::move(text);
    ApplyVersion();
}

void SilentGetResource::SetResourceUpdateExtraUrlPathMode(bool on, std::string text)
{
    if (!m_pNode)
        return;
    m_pNode->m_bExtraUrlPath = on;
    m_pNode->m_strExtraUrlPath = text.empty() ? "123" : std::move(text);
}

void SilentGetResource::StartTransfer(eng::Ref*)
{
    if (!m_pNode)
        return;
    if (m_dqTask.empty()) {
        m_bTransferring = false;
        SilentLocalData::GetInstance()->Flush();
        return;
    }
    // A new task never shares the node with what is left of an earlier one (a request that
    // went on after its error, or a transfer whose task was cleaned away).
    if (m_pNode->GetRequestCount() > 0 || m_pNode->GetReportCount() > 0) {
        DropNode();
        NewNode();
    }
    // The front task stays queued while it runs, and m_curTask is a copy, so the counts written
    // there do not reach the queue.
    m_curTask = m_dqTask.front();
    const std::string local = GetResourceLayerBase::JoinPath(Writable(), m_curTask.strFolder);
    std::vector<char> address = Chars(m_curTask.strUrl);
    std::vector<char> folder = Chars(local);
    if (m_curTask.bSingleFile) {
        std::vector<char> unzip = Chars(m_curTask.strUnzipFolder);
        m_pNode->SingleFileDownload(address.data(), folder.data(), this, false, true,
                                    m_curTask.strUnzipFolder.empty() ? nullptr : unzip.data(), nullptr);
    } else {
        // A folder task unpacks into the writable folder's root, while a single file uses its own
        // unzip folder or passes null for none.
        std::vector<char> unzip = Chars(Writable());
        m_pNode->ResourceUpdate(address.data(), folder.data(), this, true, unzip.data(), false, false, {});
    }
}

void SilentGetResource::NextTask(bool addPaths)
{
    // A listener of the event just sent may have emptied the queue through CleanAllTask.
    if (m_dqTask.empty()) {
        m_bTransferring = false;
        SilentLocalData::GetInstance()->Flush();
        return;
    }
    // Needs the folder of the finished task, so it comes before the pop.
    if (addPaths && m_dqTask.front().bSingleFile)
        doAddSearchPath(m_dqTask.front().strFolder);
    m_dqTask.pop_front();
    StartTransfer(nullptr);
}

// ---------------------------------------------------------------- node reports

void SilentGetResource::CallBackDownloadVerFileDone() {}

void SilentGetResource::CallBackDownloadProcessSize(char*, int, int, int, int) {}

void SilentGetResource::CallBackDownloadUnZipBegin(char*) {}

void SilentGetResource::CallBackDownloadFileDone(char* name, int done, int needed)
{
    const std::string file = name ? name : "";
    if (file == kFilesList) {
        // Counts that make no sense are dropped without an event: 3 of 10 is reported, 12 of 10 or
        // 0 of 0 is not.
        if (needed <= 0 || needed < done)
            return;
        m_curTask.iTotalCount = needed;
        m_curTask.iDoneCount = done;
        DispatchGameEvent(m_curTask, SilentTaskReport::ListStored, file, 0);
        return;
    }
    m_curTask.iTotalCount = needed;
    m_curTask.iDoneCount = done;
    // A listener may call destroyInstance during the event; this reference keeps the object alive
    // until the method returns.
    eng::RefPtr<SilentGetResource> hold(this);
    DispatchGameEvent(m_curTask, SilentTaskReport::FileStored, file, 0);
    // A single file that is no zip is not unpacked, so no later report ends its task.
    if (m_curTask.bSingleFile && !HasZipName(name)) {
        DispatchGameEvent(m_curTask, SilentTaskReport::TaskFinished, "", 0);
        NextTask(false);
    }
}

void SilentGetResource::CallBackDownloadError(char* name, int code)
{
    eng::RefPtr<SilentGetResource> hold(this);
    // A failed task is reported once and dropped without a retry. Its version is not stored, since
    // that happens only for TaskFinished.
    DispatchGameEvent(m_curTask, SilentTaskReport::TaskFailed, name ? name : "", code);
    if (m_dqTask.empty()) {
        m_bTransferring = false;
        return;
    }
    m_dqTask.pop_front();
    StartTransfer(nullptr);
}

void SilentGetResource::CallBackVerAllDownOK(char*)
{
    eng::RefPtr<SilentGetResource> hold(this);
    DispatchGameEvent(m_curTask, SilentTaskReport::TaskFinished, "", 0);
    NextTask(true);
}

void SilentGetResource::CallBackDownloadUnZipOK(char*)
{
    // In a folder task one unpacked zip is not the end; CallBackVerAllDownOK ends those tasks.
    if (!m_curTask.bSingleFile)
        return;
    eng::RefPtr<SilentGetResource> hold(this);
    DispatchGameEvent(m_curTask, SilentTaskReport::TaskFinished, "", 0);
    NextTask(false);
}

void SilentGetResource::DispatchGameEvent(const SilentTask& task, int kind, std::string file, int code)
{
    // Stored ahead of the event, so a listener that asks CheckTransferWithVer already meets the
    // new version. A version of 0 or less is not recorded.
    if (kind == SilentTaskReport::TaskFinished && task.iVersion > 0)
        SilentLocalData::GetInstance()->SetUserIntForKey(task.strName, task.iVersion);
    m_bDispatching = true;
    // One report object serves all events and the next event overwrites it, so a listener has to
    // copy what it wants to keep.
    m_report = SilentTaskReport{};
    CopyField(m_report.szFileName, sizeof m_report.szFileName, file);
    CopyField(m_report.szTaskName, sizeof m_report.szTaskName, task.strName);
    m_report.iKind = kind;
    m_report.iDoneCount = task.iDoneCount;
    m_report.iTotalCount = task.iTotalCount;
    m_report.iErrorCode = code;
    CopyField(m_report.szText, sizeof m_report.szText, task.strText);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventName, &m_report);
    m_bDispatching = false;
}

// ---------------------------------------------------------------- search paths and checks

void SilentGetResource::doAddSearchPath(std::string folder)
{
    if (folder.empty())
        return;
    const std::string dir = GetResourceLayerBase::JoinPath(Writable(), folder);
    // The task's folder goes in first; addResByConfFile is then given the list together with the
    // configuration file's name and the language.
    std::vector<std::string> list{dir};
    GetResourceLayerBase::addResByConfFile(dir, "res_dir.conf", GameSceneBase::m_GlobalGameInfo.iLanguage, list);
    GetResourceLayerBase::InsertSearchPaths(list);
    DispatchGameEvent(m_curTask, SilentTaskReport::PathsAdded, "", 0);
}

SilentTask SilentGetResource::GetLobbyTask(std::string name, int version, std::string sub, bool keepSub)
{
    SilentTask task;
    task.Clear();
    // The blank task has no name, which is how a caller can tell that nothing was built.
    if (name.empty())
        return task;
    task.strName = name;
    task.strBaseUrl = std::string(HttpMgr::s_szHttpResUrl) + "/" +
                      std::to_string(GameSceneBase::m_GlobalGameInfo.iLanguage) + "/";
    // For name "g1" and sub "games" the path is "/games/g1", and the folder is "games/g1" with
    // keepSub or "g1" without it. With no sub the path is "/g1".
    task.strPath = sub.empty() ? "/" + name : "/" + sub + "/" + name;
    task.strFolder = keepSub ? sub + "/" + name : name;
    task.iVersion = version;
    return task;
}

SilentTask SilentGetResource::GetLobbyZipTask(std::string name, std::string folder, int version,
                                              std::string unzipFolder)
{
    SilentTask task;
    task.Clear();
    if (folder.empty() || name.empty())
        return task;
    // The name is both the file to fetch and the key under which its version is stored.
    task.strName = name;
    task.strBaseUrl = std::string(HttpMgr::s_szHttpResUrl) + "/" +
                      std::to_string(GameSceneBase::m_GlobalGameInfo.iLanguage) + "/";
    task.strPath = "/" + name;
    task.strFolder = folder;
    task.iVersion = version;
    task.bSingleFile = true;
    task.strUnzipFolder = unzipFolder;
    return task;
}

bool SilentGetResource::CheckTransfer(std::string folder, std::string listFile, bool bare)
{
    const std::string dir = GetResourceLayerBase::JoinPath(Writable(), folder) + "/";
    std::ifstream in(dir + listFile, std::ios::binary);
    if (!in)
        return false;
    std::map<std::string, std::string> listed;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> parts = SplitAtBlanks(line);
        // One malformed line fails the whole check, and that includes an empty line (no parts) or
        // a file name with a blank in it (three parts).
        if (parts.size() != 2) {
            FormatLog("md5 file error = " + line);
            return false;
        }
        if (!IsSafeRelativePath(parts[0])) {
            FormatLog("md5 file error = " + line);
            return false;
        }
        std::string md5 = parts[1];
        // Lists with CRLF line ends leave a carriage return on the sum, which would spoil the
        // comparison.
        RemoveAll(md5, "\r\n");
        // If a path is listed twice, the later line counts.
        listed[parts[0]] = md5;
    }
    if (listed.empty())
        return false;
    for (const auto& entry : listed) {
        // With bare set, the listed names are used as paths by themselves; only the list file is
        // looked up in the folder.
        std::string path = bare ? entry.first : dir + entry.first;
        ReplaceAll(path, "//", "/");
        ReplaceAll(path, "\\\\", "/");
        std::string md5;
        // The sum is computed only for a file that exists, and the first file that is absent,
        // unreadable or different ends the check.
        if (!LocalFileExists(path) || !MakeFileMD5(path, md5) || !EqualsIgnoreCase(md5, entry.second))
            return false;
    }
    return true;
}

bool SilentGetResource::CheckTransferWithVer(std::string name, int version, std::string listFile, bool bare)
{
    // A name without a stored version counts as 0. Stored 4 against a wanted 5 fails here, before
    // a single file is hashed; stored 5 goes on to the file check, where the name also serves as
    // the folder.
    if (SilentLocalData::GetInstance()->GetUserIntForKey(name, 0) < version)
        return false;
    return CheckTransfer(name, listFile, bare);
}
