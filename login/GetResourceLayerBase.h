#pragma once

#include <string>
#include <vector>

#include "framework/TKGameLayer.h"

class DownloadNode;

namespace eng {
class Label;
class ProgressTimer;
} // namespace eng

// Script-source mode of the script games: 1 or 2 keep the resource folders of a download out of
// the search paths. 0 unless a script sets it.
extern int g_iUseLuaSrcType;

// State reports of a download layer.
enum ICBGR_Type {
    ICBGR_ERROR = -1,  // value: the node's error code, name: the file that failed
    ICBGR_DONE = 0,    // name: the address of the version list (empty in package mode)
    ICBGR_PROCESS = 1, // value: percentage 0 to 100
};

class ICallBackGetResource {
public:
    virtual ~ICallBackGetResource() = default;
    virtual void CallBackGetResourceState(ICBGR_Type, int, const char*) {}
};

// Notifications of a resource update; the download layers inherit them and never call them.
class ILogicLayerInterface {
public:
    virtual ~ILogicLayerInterface() = default;
    virtual void CallBackBeginResourceUpdate() {}
    virtual void CallBackResourceUpdateError(char*, int) {}
    virtual void CallBackResourceUpdateOK() {}
    virtual void CallBackUpdateInstallResult(int, int) {}
    virtual void CallBackUpdateInstallStatus(int, int, int) {}
};

// Download of a game folder of the resource server ("files.dat" and the files it lists) into a
// local mirror, in one pass or two (an optional second folder first), with a percentage, one
// retry in the extra-address mode when configured, and the downloaded folders added to the
// search paths at the end.
class GetResourceLayerBase : public TKGameLayer, public ILogicLayerInterface {
public:
    static constexpr const char* kFilesList = "files.dat";
    static constexpr const char* kDefaultExText = "aq602";
    static constexpr const char* kDefaultFormat = "%d%%";

    GetResourceLayerBase();
    ~GetResourceLayerBase() override;

    void onEnter() override;
    void onExit() override;
    void CallBackDownloadFileDone(char* name, int done, int needed) override;
    void CallBackDownloadProcessSize(char* name, int bytes, int total, int done, int needed) override;
    void CallBackDownloadError(char* name, int code) override;
    void CallBackVerAllDownOK(char* name) override;

    // Starts a pass on the next frame; nothing while one runs.
    virtual void BeginGetting();
    // Server address of a pass; empty: the resource address and the folders.
    virtual std::string CallBack_SetTransferPath();
    // Adds the downloaded folders to the search paths.
    virtual void doAddSearchPath();

    void setGetingInfo(std::string resourceAddress, std::string gameFolder, bool flag, int version,
                       std::string secondFolder, int gameId);
    void setExMode(bool on, std::string text);
    void setAddResSearchPath(bool on, int depth);
    void setAddResSearchPath(std::string path);
    void setAddLuaSearchPath(bool on, int value);
    void setAddLuaSearchPath(std::string path);
    void setCallBackTarget(ICallBackGetResource* callback, TKGameLayer* layer);
    void setProcessLabel(eng::Label* label, std::string format);
    void setProgressBar(eng::ProgressTimer* ring);
    void setIOSPackage(bool on);
    // Empty: the writable path.
    void setLocalRoot(std::string root) { m_strLocalRoot = std::move(root); }
    void resetSettings(bool info, bool ex, bool resPaths, bool scriptPaths, bool callbacks, bool label, bool);
    void setUpdateFirstNeedFileProcess(int bytes, int total, int done, int needed);
    // Every sub-folder down to `depth`, each followed by its own sub-folders.
    static void GetFolderAllFilesWithSub(std::string folder, std::vector<std::string>& out, int depth);

    // Search paths of a conf file: folder + "/" + value for the keys "rf_1".. of its sections
    // "com_dir" and "word_<language>_dir". Values that climb out of the folder are refused.
    static void addResByConfFile(std::string folder, std::string file, int language, std::vector<std::string>& list);
    // Inserts the list after the first search path; later duplicates are dropped.
    static void InsertSearchPaths(const std::vector<std::string>& list);
    // "a/b" without a doubled slash.
    static std::string JoinPath(const std::string& folder, const std::string& name);

    // Resource version of the game configuration (web message 1); 1 or more adds it to every
    // address the node fetches.
    static void SetConfResourceVersion(int version) { s_iConfResourceVersion = version; }
    static int GetConfResourceVersion() { return s_iConfResourceVersion; }

    const char* GetLogClassName() const override { return "GetResourceLayerBase"; }
    // "[LOGIN][views][<class>] <text>".
    void FormatLog(const char* text) override;
    void FormatLog(const std::string& text) { FormatLog(text.c_str()); }

    // Read access for tools and tests.
    DownloadNode* GetDownloadNode() const { return m_pNode; }
    bool IsBusy() const { return m_bBusy; }
    bool IsRetried() const { return m_bRetried; }
    const std::string& GetLocalFolder() const { return m_strLocalFolder; }
    const std::string& GetLocalFolderCopy() const { return m_strLocalFolderCopy; }
    const std::string& GetSecondFolder() const { return m_strSecondFolder; }
    eng::ProgressTimer* GetProgressBar() const { return m_pProgressBar; }

protected:
    void CallBackDownloadProcess(int percent);
    // The pass queued by BeginGetting.
    void RunPass();

    std::string m_strResAddress;
    std::string m_strGameFolder;
    std::string m_strSecondFolder;
    bool m_bInfoFlag = false;
    bool m_bExMode = true;
    std::string m_strExText = kDefaultExText;
    TKGameLayer* m_pCallBackLayer = nullptr;
    ICallBackGetResource* m_pCallBack = nullptr;
    eng::Label* m_pProcessLabel = nullptr;
    std::string m_strProcessFormat = kDefaultFormat;
    eng::ProgressTimer* m_pProgressBar = nullptr;
    bool m_bAddResPath = false;
    int m_iResFolderDepth = 0;
    std::vector<std::string> m_vcResPaths;
    bool m_bAddLuaPath = false;
    int m_iLuaValue = 0;
    std::vector<std::string> m_vcLuaPaths;
    bool m_bRetried = false;
    bool m_bBusy = false;
    bool m_bPassQueued = false; // a pass waits for the next frame
    std::string m_strLocalFolder;
    std::string m_strLocalRoot;
    std::string m_strLocalFolderCopy;
    int m_iVersion = 0;
    bool m_bPackage = false;
    int m_iGameId = 0;
    DownloadNode* m_pNode = nullptr;

private:
    bool IsDescendant(const eng::Node* node) const;
    void ReportState(ICBGR_Type type, int value, const char* name);
    static int s_iConfResourceVersion;
};
