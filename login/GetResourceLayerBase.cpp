#include "login/GetResourceLayerBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "net/DownloadCommon.h"
#include "net/DownloadNode.h"
#include "scene/GameSceneBase.h"

int g_iUseLuaSrcType = 0;

int GetResourceLayerBase::s_iConfResourceVersion = 0;

namespace {

constexpr int kMaxConfKeys = 99;
const char kNoExText[] = "123";

bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, std::strlen(prefix), prefix) == 0; }

// Empty, or a folder that stays under its root.
bool IsSafeFolder(const std::string& folder) { return folder.empty() || IsSafeRelativePath(folder); }

int ClampPercent(int percent) { return percent < 1 ? 0 : std::min(percent, 100); }

void AddOnce(std::vector<std::string>& list, std::string path)
{
    if (std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(std::move(path));
}

std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

GetResourceLayerBase::GetResourceLayerBase() = default;

bool GetResourceLayerBase::IsDescendant(const eng::Node* node) const
{
    for (const eng::Node* at = node; at; at = at->getParent())
        if (at == this)
            return true;
    return false;
}

GetResourceLayerBase::~GetResourceLayerBase() = default;

void GetResourceLayerBase::FormatLog(const char* text)
{
    eng::log("[%s][%s][%s] %s", "LOGIN", "views", GetLogClassName(), text ? text : "");
}

void GetResourceLayerBase::onEnter()
{
    TKGameLayer::onEnter();
    m_pNode = DownloadNode::Create();
    addChild(m_pNode);
    const int version = GetConfResourceVersion();
    if (version >= 1) {
        m_pNode->m_bUseFileVer = true;
        m_pNode->m_strFileVer = std::to_string(version);
    }
}

void GetResourceLayerBase::onExit()
{
    // The node leaves with the layer; its stop reports are not for a layer that is going.
    if (m_pNode)
        m_pNode->AsyncTKGameLayerDestory(this);
    m_pNode = nullptr;
    m_bBusy = false;
    m_bPassQueued = false;
    // Bound parts that are children of the layer go with it.
    if (IsDescendant(m_pProcessLabel))
        m_pProcessLabel = nullptr;
    if (IsDescendant(m_pProgressBar))
        m_pProgressBar = nullptr;
    TKGameLayer::onExit();
}

// ---------------------------------------------------------------- settings

void GetResourceLayerBase::setGetingInfo(std::string resourceAddress, std::string gameFolder, bool flag, int version,
                                         std::string secondFolder, int gameId)
{
    m_strResAddress = std::move(resourceAddress);
    m_strGameFolder = std::move(gameFolder);
    m_bInfoFlag = flag;
    m_iVersion = version;
    m_strSecondFolder = std::move(secondFolder);
    m_iGameId = gameId;
}

void GetResourceLayerBase::setExMode(bool on, std::string text)
{
    m_bExMode = on;
    m_strExText = std::move(text);
}

void GetResourceLayerBase::setAddResSearchPath(bool on, int depth)
{
    m_bAddResPath = on;
    m_iResFolderDepth = depth;
    if (!on)
        m_vcResPaths.clear();
}

void GetResourceLayerBase::setAddResSearchPath(std::string path) { AddOnce(m_vcResPaths, std::move(path)); }

void GetResourceLayerBase::setAddLuaSearchPath(bool on, int value)
{
    m_bAddLuaPath = on;
    m_iLuaValue = value;
    if (!on)
        m_vcLuaPaths.clear();
}

void GetResourceLayerBase::setAddLuaSearchPath(std::string path) { AddOnce(m_vcLuaPaths, std::move(path)); }

void GetResourceLayerBase::setCallBackTarget(ICallBackGetResource* callback, TKGameLayer* layer)
{
    m_pCallBack = callback;
    // Never forwarded to itself.
    m_pCallBackLayer = layer == this ? nullptr : layer;
}

void GetResourceLayerBase::setProcessLabel(eng::Label* label, std::string format)
{
    m_pProcessLabel = label;
    m_strProcessFormat = format.empty() ? kDefaultFormat : std::move(format);
    if (label && !label->getParent())
        addChild(label);
}

void GetResourceLayerBase::setProgressBar(eng::ProgressTimer* ring)
{
    if (m_pProgressBar && m_pProgressBar != ring && m_pProgressBar->getParent() == this)
        m_pProgressBar->removeFromParent();
    m_pProgressBar = ring;
    if (ring && !ring->getParent())
        addChild(ring);
}

void GetResourceLayerBase::setIOSPackage(bool on)
{
    if (!isRunning())
        m_bPackage = on;
}

void GetResourceLayerBase::resetSettings(bool info, bool ex, bool resPaths, bool scriptPaths, bool callbacks,
                                         bool label, bool)
{
    if (info)
        setGetingInfo("", "", false, 0, "", 0);
    if (ex)
        setExMode(false, kDefaultExText);
    if (resPaths)
        setAddResSearchPath(false, 0);
    if (scriptPaths)
        setAddLuaSearchPath(false, 0);
    if (callbacks)
        setCallBackTarget(nullptr, nullptr);
    if (label) {
        m_pProcessLabel = nullptr;
        m_strProcessFormat = kDefaultFormat;
    }
}

// ---------------------------------------------------------------- passes

void GetResourceLayerBase::BeginGetting()
{
    if (m_bBusy || m_bPassQueued)
        return;
    m_bPassQueued = true;
    if (m_pProgressBar)
        m_pProgressBar->setPercentage(0);
    AddNextFrmaeToDoNew(
        [this](eng::Ref*) {
            m_bPassQueued = false;
            RunPass();
        },
        this);
}

std::string GetResourceLayerBase::CallBack_SetTransferPath() { return std::string(); }

void GetResourceLayerBase::RunPass()
{
    if (m_bBusy)
        return;
    m_bBusy = true;
    std::string game = m_strGameFolder;
    std::string second = m_strSecondFolder;
    if (!IsSafeFolder(game) || !IsSafeFolder(second)) {
        FormatLog("refused folder [" + game + "] [" + second + "]");
        std::string name = second.empty() ? game : second;
        CallBackDownloadError(&name[0], DownloadError::ListFile);
        return;
    }
    std::string address = CallBack_SetTransferPath();
    if (address.empty()) {
        address = m_strResAddress;
        std::string local = m_strLocalRoot.empty() ? eng::Files::getInstance()->getWritablePath() : m_strLocalRoot;
        if (!second.empty())
            local = JoinPath(local, second);
        else if (!game.empty())
            local = JoinPath(local, game);
        m_strLocalFolder = local;
        // The version folder is on the server only.
        if (m_iVersion >= 1) {
            const std::string folder = "/version_" + std::to_string(m_iVersion);
            game += folder;
            if (!second.empty())
                second += folder;
        }
        if (!second.empty())
            address += "/" + second;
        else if (!game.empty())
            address += "/" + game;
    }
    m_strLocalFolderCopy = m_strLocalFolder;
    address += "/";
    address += kFilesList;
    if (m_bPackage) {
        char empty[1] = {0};
        CallBackVerAllDownOK(empty);
        return;
    }
    if (!m_pNode) {
        m_bBusy = false;
        return;
    }
    const bool retry = m_bExMode && m_bRetried;
    m_pNode->m_bExtraUrlPath = retry;
    m_pNode->m_strExtraUrlPath = retry && !m_strExText.empty() ? m_strExText : kNoExText;
    std::vector<char> url(address.begin(), address.end());
    url.push_back('\0');
    std::vector<char> folder(m_strLocalFolder.begin(), m_strLocalFolder.end());
    folder.push_back('\0');
    m_pNode->ResourceUpdate(url.data(), folder.data(), this, false, nullptr, retry, false, {});
}

// ---------------------------------------------------------------- node reports

void GetResourceLayerBase::CallBackDownloadFileDone(char* name, int done, int needed)
{
    if (name && std::strcmp(name, kFilesList) != 0)
        CallBackDownloadProcess(needed >= 1 ? static_cast<int>(done * 100.0 / needed) : 0);
    if (m_pCallBackLayer)
        m_pCallBackLayer->CallBackDownloadFileDone(name, done, needed);
}

void GetResourceLayerBase::CallBackDownloadProcessSize(char* name, int bytes, int total, int done, int needed)
{
    FormatLog(std::string("CallBackDownloadProcessSize   [") + (name ? name : "") + "]");
    if (name && std::strcmp(name, kFilesList) != 0)
        setUpdateFirstNeedFileProcess(bytes, total, done, needed);
    if (m_pCallBackLayer)
        m_pCallBackLayer->CallBackDownloadProcessSize(name, bytes, total, done, needed);
}

void GetResourceLayerBase::setUpdateFirstNeedFileProcess(int bytes, int total, int done, int needed)
{
    double fraction = total < 1 ? 0.0 : static_cast<double>(bytes) / total;
    fraction = std::min(1.0, std::max(0.0, fraction));
    CallBackDownloadProcess(needed >= 1 ? static_cast<int>((fraction + done) * 100.0 / needed) : 0);
}

void GetResourceLayerBase::CallBackDownloadProcess(int percent)
{
    percent = ClampPercent(percent);
    eng::log("test process : %d", percent);
    if (m_pProcessLabel) {
        char text[64] = {0};
        std::snprintf(text, sizeof text, m_strProcessFormat.c_str(), percent);
        m_pProcessLabel->setString(text);
        m_pProcessLabel->setVisible(true);
    }
    if (m_pProgressBar)
        m_pProgressBar->setPercentage(static_cast<float>(percent));
    ReportState(ICBGR_PROCESS, percent, nullptr);
}

void GetResourceLayerBase::CallBackDownloadError(char* name, int code)
{
    m_bBusy = false;
    if (m_bExMode && !m_bRetried) {
        m_bRetried = true;
        BeginGetting();
        return;
    }
    m_bRetried = false;
    if (m_pCallBackLayer)
        m_pCallBackLayer->CallBackDownloadError(name, code);
    ReportState(ICBGR_ERROR, code, name);
}

void GetResourceLayerBase::CallBackVerAllDownOK(char* name)
{
    if (!m_strSecondFolder.empty()) {
        m_strSecondFolder.clear();
        m_bBusy = false;
        BeginGetting();
        return;
    }
    m_bRetried = false;
    m_bBusy = false;
    doAddSearchPath();
    if (m_pCallBackLayer)
        m_pCallBackLayer->CallBackVerAllDownOK(name);
    ReportState(ICBGR_DONE, 0, name);
}

void GetResourceLayerBase::ReportState(ICBGR_Type type, int value, const char* name)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGetResourceState(type, value, name);
}

// ---------------------------------------------------------------- search paths

void GetResourceLayerBase::doAddSearchPath()
{
    const std::string& local = m_strLocalFolder;
    if (local.empty())
        return;
    FormatLog("doAddSearchPath");
    if (!m_bAddResPath)
        return;
    const int language = GameSceneBase::m_GlobalGameInfo.iLanguage;
    const std::string word = "word" + std::to_string(language);
    const std::string sound = "sound" + std::to_string(language);
    std::vector<std::string> list;
    if (g_iUseLuaSrcType != 1 && g_iUseLuaSrcType != 2) {
        list.push_back(JoinPath(local, "res"));
        std::vector<std::string> folders;
        GetFolderAllFilesWithSub(local, folders, m_iResFolderDepth);
        for (const std::string& path : folders) {
            const std::string last = LastComponent(path);
            if (last.empty())
                continue;
            if (StartsWith(last, "word")) {
                if (last == word)
                    list.push_back(path);
            } else if (StartsWith(last, "sound")) {
                if (last == sound)
                    list.push_back(path);
            } else {
                list.push_back(path);
            }
        }
        for (const std::string& extra : m_vcResPaths)
            list.push_back(JoinPath(local, extra));
    }
    if (!m_strGameFolder.empty()) {
        const std::string res = "luaSrc/" + m_strGameFolder + "/res";
        list.push_back(res);
        list.push_back(res + "/" + word);
        list.push_back(res + "/comm_sound");
        list.push_back(res + "/" + sound);
    }
    InsertSearchPaths(list);
}

void GetResourceLayerBase::GetFolderAllFilesWithSub(std::string folder, std::vector<std::string>& out, int depth)
{
    if (depth <= 0)
        return;
    for (const std::string& entry : eng::Files::getInstance()->listFiles(folder)) {
        if (entry.empty() || entry.back() != '/')
            continue;
        const std::string path = entry.substr(0, entry.size() - 1);
        out.push_back(path);
        GetFolderAllFilesWithSub(path, out, depth - 1);
    }
}

void GetResourceLayerBase::addResByConfFile(std::string folder, std::string file, int language,
                                            std::vector<std::string>& list)
{
    const std::string path = JoinPath(folder, file);
    if (!eng::Files::getInstance()->isFileExist(path))
        return;
    // A downloaded list replaces the one read before.
    ClearConfInfo(path.c_str());
    const std::string sections[] = {"com_dir", "word_" + std::to_string(language) + "_dir"};
    for (const std::string& section : sections) {
        for (int key = 1; key <= kMaxConfKeys; ++key) {
            std::string value;
            const std::string name = "rf_" + std::to_string(key);
            if (GetConfValue(value, name.c_str(), path.c_str(), section.c_str(), nullptr) != CONF_OK)
                break;
            if (!IsSafeRelativePath(value)) {
                eng::log("[%s]:%s", "GetResourceLayerBase", ("search path refused: " + path + " " + value).c_str());
                continue;
            }
            list.push_back(JoinPath(folder, value));
        }
    }
}

void GetResourceLayerBase::InsertSearchPaths(const std::vector<std::string>& list)
{
    if (list.empty())
        return;
    eng::Files* files = eng::Files::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin() + (paths.empty() ? 0 : 1), list.begin(), list.end());
    files->setSearchPaths(paths);
    // The engine spells every path in full; duplicates show after that.
    std::vector<std::string> unique;
    for (const std::string& path : files->getSearchPaths())
        if (std::find(unique.begin(), unique.end(), path) == unique.end())
            unique.push_back(path);
    files->setSearchPaths(unique);
}

std::string GetResourceLayerBase::JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
