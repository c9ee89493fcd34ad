#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/base/Ref.h"
#include "framework/TKLuaFunction.h"

class TKDataForLua;
class TKLoadingBase;
class TKResourceManage;

// Base layer of the app's views: numbered timers, next-frame tasks, staged loading behind a
// loading layer, counted sprite sheets and textures, and the callback slots of web answers
// and downloads (forwarded to Lua handlers when a script registered them).
class TKGameLayer : public eng::Layer {
public:
    struct TimerElement {
        int id = 0;
        float start = 0;
        float interval = 0;
        int repeat = 0; // firings still to come; 0 or less: endless
        bool done = false;
        TKLuaFunction lua;
        unsigned restarts = 0; // a callback that restarted its own timer keeps the new start
    };

    using NextFrameCall = std::function<void(eng::Ref*)>;
    using NextFrameMember = void (eng::Ref::*)(eng::Ref*);

    struct NextFrameToDoInfo {
        NextFrameCall call; // empty for a Lua task
        eng::Ref* arg = nullptr; // null: the layer itself
        eng::RefPtr<eng::Ref> argHold; // keeps a foreign argument alive until the task ran
        TKLuaFunction lua;
    };

    enum TKDataForLuaType : int { TK_DATA_ASY_RES = 0, TK_DATA_BLOCK_RES = 1, TK_DATA_HTTP_SEND = 2 };

    static constexpr int kLoadingZOrder = 1000000;
    static constexpr float kNextFrameInterval = 0.05f;

    // Takes over one reference of `loading` (may be null).
    explicit TKGameLayer(TKLoadingBase* loading = nullptr);
    ~TKGameLayer() override;
    static TKGameLayer* create();

    void onEnter() override;
    void onExit() override;

    // Download slots; the defaults hand the event to the Lua download handler.
    virtual void CallBackDownloadVerFileDone();
    virtual void CallBackDownloadFileDone(char* fileName, int doneNum, int totalNum);
    virtual void CallBackDownloadProcessSize(char* fileName, int doneSize, int totalSize, int doneNum, int totalNum);
    virtual void CallBackDownloadError(char* fileName, int errorType);
    virtual void CallBackDownloadUnZipBegin(char* name);
    virtual void CallBackDownloadUnZipOK(char* name);
    virtual void CallBackVerAllDownOK(char* text);
    virtual void CallBackParseFilesEnd(int toFetch, int considered);
    // Web answer of a request sent with `msgType`; transportCode 0 is success. `result` may be
    // null with resultLen 0. The default hands it to the Lua web-answer handler.
    virtual void CallBackAsyncHttpRes(char* result, int resultLen, char* url, int msgType, int transportCode);
    virtual void OnTimer(int id);
    virtual void CallBackLoadingEnd();
    // Performs the loading step after `progress`; returns the new progress (100 ends).
    virtual int CallBackLoadResource(int progress);

    // Writes "[framework][<class>] <text>".
    virtual void FormatLog(const char* text);
    virtual const char* GetLogClassName() const { return "TKGameLayer"; }

    // Timers.
    void SetTimer(int id, float interval, int repeat);
    void SetLuaTimer(unsigned handler, int id, float interval, int repeat);
    void KillTimer(int id);
    void KillLuaTimer(int id);
    void KillAllTimer();

    // Next-frame tasks, one per 0.05 s tick, oldest first.
    void AddNextFrmaeToDoNew(const NextFrameCall& fn, eng::Ref* arg);
    void AddNextFrameToDo(NextFrameMember fn, eng::Ref* target);
    // Returns the entry number of the held function, 0 when refused.
    int AddLuaNextFrameToDo(unsigned handler);

    // Runs every loading step at once.
    void LoadAllResource();

    // Counted sprite sheets and textures, released when the layer leaves the screen.
    void AddPlist(const char* name);
    void RemovePlist(const char* name);
    void AddTextureNoLoad(const char* name);
    void RemoveTextureNoLoad(const char* name);

    // Lua handlers and shared buffers.
    void SetLuaHttpAsyResHandle(unsigned handler);
    void SetLuaFileDownLoadHandle(unsigned handler);
    // The shared buffer of a type (the same three for every layer); null outside 0..2.
    TKDataForLua* GetTKDataForLua(TKDataForLuaType type);
    TKDataForLua* GetTKDataForLua(int type);
    int BlockGetWebsiteContent(char* url);
    int AsyncGetWebsiteContent(char* url, TKGameLayer* layer, int key);

    void SetWaitAsyncHttpRes(bool wait) { m_bWaitAsyncHttpRes = wait; }
    void SetWaitDownloadRes(bool wait) { m_bWaitDownloadRes = wait; }
    void SetNeedDiableOtherTouch(bool disable) { m_bNeedDisableOtherTouch = disable; }
    bool GetWaitAsyncHttpRes() const { return m_bWaitAsyncHttpRes; }
    bool GetWaitDownloadRes() const { return m_bWaitDownloadRes; }
    bool GetNeedDiableOtherTouch() const { return m_bNeedDisableOtherTouch; }

    void SetAllElementPosMove(int dx, int dy);

    // Read access for tools and tests.
    TKLoadingBase* GetLoadingLayer() const { return m_pLoading; }
    const std::vector<TimerElement>& GetTimers() const { return m_vecTimers; }
    float GetTimerClock() const { return m_fTimerClock; }
    std::size_t GetNextFrameToDoCount() const { return m_vecNextFrameToDo.size(); }
    const std::vector<std::string>& GetPlistList() const { return m_vecPlist; }
    const std::vector<std::string>& GetTextureList() const { return m_vecTexture; }

    static TKDataForLua m_stTKDataAsyRes;
    static TKDataForLua m_stTKDataBlockRes;
    static TKDataForLua m_stTKDataHttpSend;

protected:
    void OnTimerElement(float dt);
    void OnDoNextFrameTimer(float dt);
    void OnLoadingTimer(float dt);

private:
    TimerElement* FindTimer(int id, bool lua);
    bool AnyTimerToStep() const; // a timer due or to drop, or none left
    void AppendTimer(int id, float interval, int repeat, unsigned handler);
    void QueueTask(NextFrameToDoInfo task);
    void RunTask(NextFrameToDoInfo& task);
    void StartLoading();
    void FinishLoading();
    void DestroyLoading();
    using ResourceCall = void (TKResourceManage::*)(const char*);
    static void CountName(std::vector<std::string>& list, const char* name, ResourceCall add);
    static void UncountName(std::vector<std::string>& list, const char* name, ResourceCall remove);
    void ReleaseResources();
    void SendDownloadEvent(const std::string& name, const std::string& json);

    TKLoadingBase* m_pLoading = nullptr;
    uint32_t m_uLoadingStart = 0;
    std::vector<std::string> m_vecPlist;
    std::vector<std::string> m_vecTexture;
    bool m_bWaitAsyncHttpRes = false;
    bool m_bWaitDownloadRes = false;
    std::vector<NextFrameToDoInfo> m_vecNextFrameToDo;
    bool m_bNeedDisableOtherTouch = false;
    bool m_bOtherTouchDisabled = false; // a touch-manager frame of this layer is open
    float m_fTimerClock = 0;
    std::vector<TimerElement> m_vecTimers;
    TKLuaFunction m_luaHttpAsyRes;
    TKLuaFunction m_luaFileDownLoad;
};
