#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "framework/TKGameLayer.h"
#include "lobby/shell/SilentTaskReport.h"

class DownloadNode;
class LocalJsonData;

// One background download: a resource update ("files.dat" and the changed files it lists) or
// one zip file that is unpacked afterwards.
struct SilentTask {
    std::string strName;        // key in "slient.dat" and in the queue look-ups
    std::string strFolder;      // sub-folder of the writable path the files go into
    std::string strBaseUrl;     // server address the path is appended to
    std::string strPath;        // path of the task on the server
    std::string strText;        // handed to listeners in every report of the task
    std::string strUnzipFolder; // where a single zip file is unpacked
    bool bSingleFile = false;
    int iMode = 0;
    int iVersion = 0; // above 0: a finished task is stored in "slient.dat"
    bool bFlag1 = false;
    bool bFlag2 = false;
    std::map<std::string, int> mapKey;
    int iTotalCount = 0; // files to fetch, from the latest file report
    int iDoneCount = 0;  // files done, from the latest file report
    int iSpare = 0;
    int iSeq = 0;
    std::string strUrl; // the composed address of the request

    // Empties the texts (the unzip folder excepted), the flags and numbers; mode 1.
    void Clear();
};

// The versions of the finished background tasks, kept in "temp/slient.dat" of the writable path.
class SilentLocalData {
public:
    static constexpr const char* kFolder = "temp/";
    static constexpr const char* kFile = "slient.dat";

    static SilentLocalData* GetInstance();
    static void destroyInstance();
    virtual ~SilentLocalData();

    int GetUserIntForKey(std::string key, int defaultValue);
    // In memory; Flush writes the file.
    void SetUserIntForKey(std::string key, int value);
    void Flush();

    static SilentLocalData* m_instance;

private:
    SilentLocalData();

    bool m_bRead = false;
    std::unique_ptr<LocalJsonData> m_pData;
};

// The background download: a process-wide queue of tasks worked off one at a time by one
// download node, each step announced with "EVENT_SILENT_DOWNLOAD_FILE". It transfers only while
// it is on the running scene. Main thread only.
class SilentGetResource : public TKGameLayer {
public:
    static constexpr const char* kEventName = "EVENT_SILENT_DOWNLOAD_FILE";
    static constexpr const char* kReplayKey = "SilentGetResource";
    static constexpr float kReplayInterval = 0.1f;

    static SilentGetResource* GetInstance();
    static bool hasInstance() { return m_pInstance != nullptr; }
    static void destroyInstance();
    ~SilentGetResource() override;

    void onEnter() override;
    void onExit() override;

    // False without a node, for a folder that leaves the writable path, or when a queued task
    // has the same path and folder.
    bool AddTransferTask(const SilentTask& task);
    void CleanAllTask();
    bool TaskInList(std::string name);
    bool IsCurTask(std::string name);
    void RemoveTask(std::string name);
    void SetResourceUpdateVer(bool on, std::string text);
    void SetResourceUpdateExtraUrlPathMode(bool on, std::string text);
    SilentTask GetLobbyTask(std::string name, int version, std::string sub, bool keepSub);
    SilentTask GetLobbyZipTask(std::string name, std::string folder, int version, std::string unzipFolder);
    // True when the folder's files match the list file ("<writable>/<folder>/<listFile>").
    bool CheckTransfer(std::string folder, std::string listFile, bool bare);
    bool CheckTransferWithVer(std::string name, int version, std::string listFile, bool bare);

    virtual void StartTransfer(eng::Ref* sender);
    virtual void doAddSearchPath(std::string folder);
    void DispatchGameEvent(const SilentTask& task, int kind, std::string file, int code);

    void CallBackDownloadVerFileDone() override;
    void CallBackDownloadFileDone(char* name, int done, int needed) override;
    void CallBackDownloadProcessSize(char* name, int bytes, int total, int done, int needed) override;
    void CallBackDownloadError(char* name, int code) override;
    void CallBackDownloadUnZipBegin(char* name) override;
    void CallBackDownloadUnZipOK(char* name) override;
    void CallBackVerAllDownOK(char* name) override;

    const char* GetLogClassName() const override { return "SilentGetResource"; }
    // "[LOGIN][logics][SilentGetResource] <text>".
    void FormatLog(const char* text) override;
    void FormatLog(const std::string& text) { FormatLog(text.c_str()); }

    // Read access for tools and tests.
    DownloadNode* GetDownloadNode() const { return m_pNode; }
    const std::deque<SilentTask>& GetQueue() const { return m_dqTask; }
    const std::deque<SilentTask>& GetSideList() const { return m_dqSideTask; }
    const SilentTask& GetCurrentTask() const { return m_curTask; }
    bool IsTransferring() const { return m_bTransferring; }
    bool IsReplayPaused() const;

    static int m_iTotalTransferSeq;
    static SilentGetResource* m_pInstance;

private:
    SilentGetResource();
    void NewNode();
    // Detaches the node (no report of it arrives any more) and drops it.
    void DropNode();
    void ApplyVersion();
    void ReplaySideList();
    // The front task is done: the next one starts, or the queue is idle and the store written.
    void NextTask(bool addPaths);
    void* ReplayTarget() { return &m_replayTarget; }

    DownloadNode* m_pNode = nullptr;
    SilentTaskReport m_report{};
    SilentTask m_curTask;
    std::deque<SilentTask> m_dqTask;
    std::deque<SilentTask> m_dqSideTask;
    bool m_bTransferring = false;
    bool m_bUseVer = false;
    std::string m_strVer;
    bool m_bDispatching = false;
    char m_replayTarget = 0; // the scheduler target of the replay function
};
