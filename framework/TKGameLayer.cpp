#include "framework/TKGameLayer.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/events/TouchManager.h"
#include "framework/TKDataForLua.h"
#include "framework/TKLayerServices.h"
#include "framework/TKLoadingBase.h"
#include "framework/TKResourceManage.h"
#include "framework/TKSimpleJsonString.h"

TKDataForLua TKGameLayer::m_stTKDataAsyRes;
TKDataForLua TKGameLayer::m_stTKDataBlockRes;
TKDataForLua TKGameLayer::m_stTKDataHttpSend;

namespace {

// Wall-clock milliseconds, kept modulo 2^32.
uint32_t NowMilliseconds()
{
    return static_cast<uint32_t>(eng::Clock::getInstance().nowMilliseconds());
}

// The text of a file event starts with the file's name.
TKSimpleJsonString FileEventJson(const char* fileName)
{
    TKSimpleJsonString json;
    json.AddMember("fileName", "%s", fileName ? fileName : "");
    return json;
}

std::string DecimalText(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

} // namespace

TKGameLayer::TKGameLayer(TKLoadingBase* loading) : m_pLoading(loading) {}

TKGameLayer::~TKGameLayer()
{
    TKLayerServices& services = TKLayerServices::Get();
    if (m_bWaitAsyncHttpRes && services.webClientLayerDestroyed)
        services.webClientLayerDestroyed(this);
    if (m_bWaitDownloadRes && services.downloaderLayerDestroyed)
        services.downloaderLayerDestroyed(this);
    DestroyLoading();
    // Counts taken by a layer that never left the screen (or never entered it).
    ReleaseResources();
}

TKGameLayer* TKGameLayer::create()
{
    return eng::createAutoreleased<TKGameLayer>();
}

// ---------------------------------------------------------------- life

void TKGameLayer::onEnter()
{
    // Before the children enter, so that they stay touchable.
    if (m_bNeedDisableOtherTouch && !m_bOtherTouchDisabled) {
        eng::TouchManager::getInstance()->disableAllOthers(this);
        m_bOtherTouchDisabled = true;
    }
    eng::Layer::onEnter();
    if (m_pLoading)
        StartLoading();
}

void TKGameLayer::onExit()
{
    eng::Layer::onExit();
    if (m_bOtherTouchDisabled) {
        m_bOtherTouchDisabled = false;
        if (eng::TouchManager* manager = eng::TouchManager::peekInstance())
            manager->restore(this);
    }
    removeAllChildrenWithCleanup(true);
    unscheduleAllCallbacks();
    m_vecTimers.clear();
    m_fTimerClock = 0;
    setTouchEnabled(false);
    DestroyLoading();
    ReleaseResources();
    m_vecNextFrameToDo.clear();
    m_luaHttpAsyRes.Release();
    m_luaFileDownLoad.Release();
}

// ---------------------------------------------------------------- default slots

void TKGameLayer::OnTimer(int) {}

void TKGameLayer::CallBackLoadingEnd() {}

int TKGameLayer::CallBackLoadResource(int) { return 0; }

void TKGameLayer::CallBackParseFilesEnd(int, int) {}

void TKGameLayer::FormatLog(const char* text)
{
    eng::log("[%s][%s] %s", "framework", GetLogClassName(), text ? text : "");
}

// ---------------------------------------------------------------- timers

TKGameLayer::TimerElement* TKGameLayer::FindTimer(int id, bool lua)
{
    for (TimerElement& timer : m_vecTimers) {
        if (timer.id == id && (lua ? !timer.lua.IsNull() : timer.lua.IsNull()))
            return &timer;
    }
    return nullptr;
}

void TKGameLayer::AppendTimer(int id, float interval, int repeat, unsigned handler)
{
    TimerElement timer;
    timer.id = id;
    timer.start = m_fTimerClock;
    timer.interval = interval;
    timer.repeat = repeat;
    timer.lua = TKLuaFunction(handler);
    m_vecTimers.push_back(std::move(timer));
    if (m_vecTimers.size() == 1)
        schedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnTimerElement));
}

void TKGameLayer::SetTimer(int id, float interval, int repeat)
{
    for (TimerElement& timer : m_vecTimers) {
        if (timer.id != id)
            continue;
        timer.start = m_fTimerClock;
        timer.interval = interval;
        timer.repeat = repeat;
        timer.done = false;
        ++timer.restarts;
        return;
    }
    AppendTimer(id, interval, repeat, 0);
}

void TKGameLayer::SetLuaTimer(unsigned handler, int id, float interval, int repeat)
{
    if (handler == 0) {
        FormatLog("SetLuaTimer without a Lua function refused");
        return;
    }
    if (TimerElement* timer = FindTimer(id, true)) {
        if (timer->lua.GetHandler() != handler)
            timer->lua = TKLuaFunction(handler);
        timer->start = m_fTimerClock;
        timer->interval = interval;
        timer->repeat = repeat;
        timer->done = false;
        ++timer->restarts;
        return;
    }
    AppendTimer(id, interval, repeat, handler);
}

void TKGameLayer::KillTimer(int id)
{
    if (TimerElement* timer = FindTimer(id, false))
        timer->done = true;
}

void TKGameLayer::KillLuaTimer(int id)
{
    if (TimerElement* timer = FindTimer(id, true))
        timer->done = true;
}

void TKGameLayer::KillAllTimer()
{
    for (TimerElement& timer : m_vecTimers)
        timer.done = true;
}

bool TKGameLayer::AnyTimerToStep() const
{
    for (const TimerElement& timer : m_vecTimers) {
        if (timer.done || !(m_fTimerClock - timer.start < timer.interval))
            return true;
    }
    return m_vecTimers.empty();
}

void TKGameLayer::OnTimerElement(float dt)
{
    m_fTimerClock += dt;
    if (!AnyTimerToStep())
        return; // none due, none to drop: no callback runs
    eng::RefPtr<TKGameLayer> self(this); // callbacks may take the layer off the screen
    std::size_t i = 0;
    while (i < m_vecTimers.size()) {
        if (m_vecTimers[i].done) {
            m_vecTimers.erase(m_vecTimers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_fTimerClock - m_vecTimers[i].start < m_vecTimers[i].interval) {
            ++i;
            continue;
        }
        int id = m_vecTimers[i].id;
        const unsigned restarts = m_vecTimers[i].restarts;
        OnTimer(id);
        // The callbacks may have started, restarted or killed timers.
        if (i < m_vecTimers.size() && !m_vecTimers[i].lua.IsNull()) {
            TKLuaFunction lua = m_vecTimers[i].lua;
            lua.Call(DecimalText(id));
        }
        if (i < m_vecTimers.size() && m_vecTimers[i].restarts == restarts) {
            TimerElement& timer = m_vecTimers[i];
            timer.start += timer.interval;
            if (timer.repeat > 0 && --timer.repeat == 0)
                timer.done = true;
        }
        ++i;
    }
    if (m_vecTimers.empty()) {
        unschedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnTimerElement));
        m_fTimerClock = 0;
    }
}

// ---------------------------------------------------------------- next-frame tasks

void TKGameLayer::QueueTask(NextFrameToDoInfo task)
{
    m_vecNextFrameToDo.push_back(std::move(task));
    if (m_vecNextFrameToDo.size() == 1)
        schedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnDoNextFrameTimer), kNextFrameInterval);
}

void TKGameLayer::AddNextFrmaeToDoNew(const NextFrameCall& fn, eng::Ref* arg)
{
    if (!fn) {
        FormatLog("AddNextFrmaeToDoNew: a task without a callable is refused");
        return;
    }
    NextFrameToDoInfo task;
    task.call = fn;
    task.arg = arg;
    if (arg != nullptr && arg != this)
        task.argHold = eng::RefPtr<eng::Ref>(arg);
    QueueTask(std::move(task));
}

void TKGameLayer::AddNextFrameToDo(NextFrameMember fn, eng::Ref* target)
{
    if (fn == nullptr) {
        FormatLog("AddNextFrameToDo: a task without a member function is refused");
        return;
    }
    eng::Ref* object = target ? target : this;
    NextFrameToDoInfo task;
    task.call = [fn, object](eng::Ref* layer) { (object->*fn)(layer); };
    if (object != this)
        task.argHold = eng::RefPtr<eng::Ref>(object);
    QueueTask(std::move(task));
}

int TKGameLayer::AddLuaNextFrameToDo(unsigned handler)
{
    if (handler == 0) {
        FormatLog("AddLuaNextFrameToDo without a Lua function refused");
        return 0;
    }
    NextFrameToDoInfo task;
    task.lua = TKLuaFunction(handler);
    int entry = static_cast<int>(task.lua.GetHandler());
    QueueTask(std::move(task));
    return entry;
}

void TKGameLayer::OnDoNextFrameTimer(float)
{
    if (m_vecNextFrameToDo.empty())
        return;
    eng::RefPtr<TKGameLayer> self(this);
    NextFrameToDoInfo task = std::move(m_vecNextFrameToDo.front());
    m_vecNextFrameToDo.erase(m_vecNextFrameToDo.begin());
    if (m_vecNextFrameToDo.empty())
        unschedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnDoNextFrameTimer));
    RunTask(task);
}

void TKGameLayer::RunTask(NextFrameToDoInfo& task)
{
    if (!task.lua.IsNull()) {
        task.lua.Call();
        task.lua.Release();
        return;
    }
    if (task.call)
        task.call(task.arg ? task.arg : this);
}

// ---------------------------------------------------------------- staged loading

void TKGameLayer::StartLoading()
{
    if (m_pLoading->getParent() != this)
        addChild(m_pLoading, kLoadingZOrder);
    schedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnLoadingTimer), m_pLoading->GetLoadTimeGap());
    m_uLoadingStart = NowMilliseconds();
}

void TKGameLayer::OnLoadingTimer(float)
{
    if (!m_pLoading) {
        unschedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnLoadingTimer));
        return;
    }
    eng::RefPtr<TKGameLayer> self(this);
    int progress = m_pLoading->GetProNum();
    if (progress != 100) {
        int next = CallBackLoadResource(progress);
        if (m_pLoading) // the step may have taken the layer off the screen
            m_pLoading->SetProNum(next);
        return;
    }
    // Elapsed time as an unsigned difference, so that the 2^32 wrap does not end it early.
    uint32_t elapsed = NowMilliseconds() - m_uLoadingStart;
    int limit = m_pLoading->GetLimitTime();
    if (elapsed >= static_cast<uint32_t>(limit < 0 ? 0 : limit))
        FinishLoading();
}

void TKGameLayer::FinishLoading()
{
    removeChild(m_pLoading, true);
    DestroyLoading();
    CallBackLoadingEnd();
    unschedule(ENG_SCHEDULE_SELECTOR(TKGameLayer::OnLoadingTimer));
}

void TKGameLayer::DestroyLoading()
{
    if (!m_pLoading)
        return;
    TKLoadingBase* loading = m_pLoading;
    m_pLoading = nullptr;
    if (loading->getParent() == this)
        removeChild(loading, true);
    loading->release();
}

void TKGameLayer::LoadAllResource()
{
    int progress = 0;
    while (progress != 100) {
        int next = CallBackLoadResource(progress);
        // Every step must move forward; anything else would loop for ever.
        if (next <= progress || next > 100) {
            char text[96];
            std::snprintf(text, sizeof(text), "LoadAllResource stopped: step after %d gave %d", progress, next);
            FormatLog(text);
            return;
        }
        progress = next;
    }
    CallBackLoadingEnd();
}

// ---------------------------------------------------------------- sprite sheets and textures

void TKGameLayer::AddPlist(const char* name) { CountName(m_vecPlist, name, &TKResourceManage::AddPlist); }

void TKGameLayer::RemovePlist(const char* name) { UncountName(m_vecPlist, name, &TKResourceManage::RemovePlist); }

void TKGameLayer::AddTextureNoLoad(const char* name)
{
    CountName(m_vecTexture, name, &TKResourceManage::AddTextureNoLoad);
}

void TKGameLayer::RemoveTextureNoLoad(const char* name)
{
    UncountName(m_vecTexture, name, &TKResourceManage::RemoveTextureNoLoad);
}

void TKGameLayer::CountName(std::vector<std::string>& list, const char* name, ResourceCall add)
{
    if (!name)
        return;
    list.emplace_back(name);
    (TKResourceManage::sharedResourceManage()->*add)(name);
}

void TKGameLayer::UncountName(std::vector<std::string>& list, const char* name, ResourceCall remove)
{
    if (!name)
        return;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == name) {
            (TKResourceManage::sharedResourceManage()->*remove)(name);
            list.erase(it);
            return;
        }
    }
}

void TKGameLayer::ReleaseResources()
{
    if (m_vecPlist.empty() && m_vecTexture.empty())
        return;
    TKResourceManage* manage = TKResourceManage::sharedResourceManage();
    for (const std::string& name : m_vecPlist)
        manage->RemovePlist(name.c_str());
    for (const std::string& name : m_vecTexture)
        manage->RemoveTextureNoLoad(name.c_str());
    m_vecPlist.clear();
    m_vecTexture.clear();
}

// ---------------------------------------------------------------- Lua and web

void TKGameLayer::SetLuaHttpAsyResHandle(unsigned handler) { m_luaHttpAsyRes = TKLuaFunction(handler); }

void TKGameLayer::SetLuaFileDownLoadHandle(unsigned handler) { m_luaFileDownLoad = TKLuaFunction(handler); }

TKDataForLua* TKGameLayer::GetTKDataForLua(TKDataForLuaType type) { return GetTKDataForLua(static_cast<int>(type)); }

TKDataForLua* TKGameLayer::GetTKDataForLua(int type)
{
    switch (type) {
    case TK_DATA_ASY_RES:
        return &m_stTKDataAsyRes;
    case TK_DATA_BLOCK_RES:
        return &m_stTKDataBlockRes;
    case TK_DATA_HTTP_SEND:
        return &m_stTKDataHttpSend;
    default:
        return nullptr;
    }
}

int TKGameLayer::BlockGetWebsiteContent(char* url)
{
    auto& slot = TKLayerServices::Get().blockGetWebsiteContent;
    if (!slot) {
        FormatLog("BlockGetWebsiteContent: no web client");
        return -1;
    }
    int received = 0;
    int capacity = m_stTKDataBlockRes.GetBufferCapacity();
    int code = slot(url, m_stTKDataBlockRes.GetBuffer(), capacity, received, m_stTKDataHttpSend.GetBuffer(),
                    m_stTKDataHttpSend.GetBufferLen());
    if (received < 0 || received > capacity)
        received = received < 0 ? 0 : capacity;
    m_stTKDataBlockRes.SetBufferLen(received);
    return code;
}

int TKGameLayer::AsyncGetWebsiteContent(char* url, TKGameLayer* layer, int key)
{
    auto& slot = TKLayerServices::Get().asyncGetWebsiteContent;
    if (!slot) {
        FormatLog("AsyncGetWebsiteContent: no web client");
        return -1;
    }
    return slot(url, layer, key, m_stTKDataHttpSend.GetBuffer(), m_stTKDataHttpSend.GetBufferLen());
}

void TKGameLayer::CallBackAsyncHttpRes(char* result, int resultLen, char*, int msgType, int transportCode)
{
    if (m_luaHttpAsyRes.IsNull())
        return;
    if (resultLen < 0 || result == nullptr)
        resultLen = 0;
    if (resultLen > INT_MAX - 8) {
        FormatLog("CallBackAsyncHttpRes: answer too large for the Lua buffer, dropped");
        return;
    }
    TKDataForLua& data = m_stTKDataAsyRes;
    // A large answer enlarges the buffer so that it is handed over whole.
    if (8 + resultLen > data.GetBufferCapacity())
        data.ResetBufferLen(8 + resultLen);
    data.Reset(true);
    data.SetIntValue(transportCode);
    data.SetIntValue(resultLen);
    if (resultLen > 0)
        data.SetString(result, resultLen);
    TKLuaFunction lua = m_luaHttpAsyRes;
    lua.Call(DecimalText(msgType));
}

void TKGameLayer::SendDownloadEvent(const std::string& name, const std::string& json)
{
    if (m_luaFileDownLoad.IsNull())
        return;
    TKLuaFunction lua = m_luaFileDownLoad;
    if (json.empty()) {
        lua.Call(name);
        return;
    }
    eng::RefPtr<eng::StringObject> text(eng::StringObject::create(json));
    lua.Call(name, text.get(), "eng.StringObject");
}

void TKGameLayer::CallBackDownloadVerFileDone() { SendDownloadEvent("TK_DownloadVerFileDone", std::string()); }

void TKGameLayer::CallBackDownloadFileDone(char* fileName, int doneNum, int totalNum)
{
    if (m_luaFileDownLoad.IsNull())
        return;
    TKSimpleJsonString json = FileEventJson(fileName);
    json.AddMember("iHaveDoneNum", "%d", doneNum);
    json.AddMember("iTotalFileNum", "%d", totalNum);
    SendDownloadEvent("TK_DownloadVerFileDone", json.GetJsonString());
}

void TKGameLayer::CallBackDownloadProcessSize(char* fileName, int doneSize, int totalSize, int doneNum, int totalNum)
{
    if (m_luaFileDownLoad.IsNull())
        return;
    TKSimpleJsonString json = FileEventJson(fileName);
    json.AddMember("iHaveDoneSize", "%d", doneSize);
    json.AddMember("iTotalSize", "%d", totalSize);
    json.AddMember("iHaveDoneNum", "%d", doneNum);
    json.AddMember("iTotalFileNum", "%d", totalNum);
    SendDownloadEvent("TK_DownloadProcessSize", json.GetJsonString());
}

void TKGameLayer::CallBackDownloadError(char* fileName, int errorType)
{
    if (m_luaFileDownLoad.IsNull())
        return;
    TKSimpleJsonString json = FileEventJson(fileName);
    json.AddMember("iErrorType", "%d", errorType);
    SendDownloadEvent("TK_DownloadError", json.GetJsonString());
}

void TKGameLayer::CallBackDownloadUnZipBegin(char* name)
{
    SendDownloadEvent(std::string("TK_UnZipBegin_") + (name ? name : ""), std::string());
}

void TKGameLayer::CallBackDownloadUnZipOK(char* name)
{
    SendDownloadEvent(std::string("TK_UnZipOK_") + (name ? name : ""), std::string());
}

void TKGameLayer::CallBackVerAllDownOK(char*) { SendDownloadEvent("TK_VerAllDownOK", std::string()); }

// ---------------------------------------------------------------- layout

void TKGameLayer::SetAllElementPosMove(int dx, int dy)
{
    eng::Vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
    for (eng::Node* child : getChildren())
        child->setPosition(child->getPosition() + delta);
}
