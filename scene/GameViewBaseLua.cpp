// The game callbacks' base bodies: each hands its event to the Lua function registered for
// its kind, with the message and the number it carries in the shared data buffers.
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/lua/LuaEngine.h"
#include "framework/TKDataForLua.h"
#include "scene/GameViewBase.h"

bool GameViewBase::m_bNeedSendPushMsg = false;
// The three buffers are static, so all views share them and the next event overwrites what the
// last one left. A script has to read its data during the call.
TKDataForLua GameViewBase::m_stGCDataSocketSendMsg;
TKDataForLua GameViewBase::m_stGCDataSocketRecMsg;
TKDataForLua GameViewBase::m_stGCDataInteractive;

TKDataForLua* GameViewBase::GetGameGCDataWithType(GameGCDataForLuaType type)
{
    switch (type) {
    case GC_DATA_SEND_MSG:
        return &m_stGCDataSocketSendMsg;
    case GC_DATA_REC_MSG:
        return &m_stGCDataSocketRecMsg;
    case GC_DATA_INTERACTIVE:
        return &m_stGCDataInteractive;
    }
    return nullptr;
}

// Takes any number a script passes: the enum is based on int, so a value such as 7 survives the
// cast, matches no case and yields null.
TKDataForLua* GameViewBase::GetGameGCDataWithType(int type)
{
    return GetGameGCDataWithType(static_cast<GameGCDataForLuaType>(type));
}

// Fills only the buffers the event uses, then calls the function. A buffer the event does not use
// keeps its former content, so a script must know which of them belong to its kind of event.
int GameViewBase::CallLuaHandler(GameViewBaseHandlerType type, const LuaEvent& event)
{
    const TKLuaFunction* registered = FindHandler(type);
    if (!registered)
        return 0;
    // Both buffers are rewound so that a script reads from the start.
    if (event.hasInteractive) {
        m_stGCDataInteractive.Reset(true);
        m_stGCDataInteractive.SetIntValue(event.interactive);
        m_stGCDataInteractive.Reset(false);
    }
    if (event.message) {
        m_stGCDataSocketRecMsg.Reset(true);
        m_stGCDataSocketRecMsg.SetBuffer(event.message, event.length);
    }
    // The function may unregister itself while it runs.
    const TKLuaFunction function = *registered;
    const int result = function.Call();
    // Cleaned only after the result has been taken, and skipped when there is no engine. No member
    // of the view is used after the call.
    if (eng::LuaEngine* engine = eng::LuaEngine::peekInstance())
        engine->getLuaStack()->clean();
    return result;
}

// For events whose result does not matter: only the message buffer is filled, and the function's
// return value is dropped.
void GameViewBase::ForwardMessage(GameViewBaseHandlerType type, const char* message, int length)
{
    LuaEvent event;
    event.message = message;
    event.length = length;
    CallLuaHandler(type, event);
}

void GameViewBase::ShowMaskLayer(bool show)
{
    LuaEvent event;
    event.hasInteractive = true;
    event.interactive = show ? 1 : 0;
    CallLuaHandler(GVB_SHOW_MASK_LAYER, event);
}

void GameViewBase::CallBackQuitGameLog() { CallLuaHandler(GVB_QUIT_GAME_LOG, LuaEvent()); }

void GameViewBase::CallBackNoMoneyKick() { CallLuaHandler(GVB_NO_MONEY_KICK, LuaEvent()); }

void GameViewBase::CallBackNetDelayTime() { CallLuaHandler(GVB_NET_DELAY_TIME, LuaEvent()); }

void GameViewBase::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    ForwardMessage(GVB_MAIN_SOCKET_MSG, message, length);
}

// Any non-zero result of the function counts as true. With no function registered the result is 0,
// so the answer is false.
bool GameViewBase::CallBackFirstHandleMainSocketNetMsg(char* message, int length)
{
    LuaEvent event;
    event.message = message;
    event.length = length;
    return CallLuaHandler(GVB_FIRST_MAIN_SOCKET_MSG, event) != 0;
}

void GameViewBase::CallBackHandleAllSocketNetMsg(char* message, int length)
{
    ForwardMessage(GVB_ALL_SOCKET_MSG, message, length);
}

// HandleAuthenRes passes 1 when the server answered -1 and 0 for every other accepted result.
void GameViewBase::CallBackAuthenResOK(int again)
{
    LuaEvent event;
    event.hasInteractive = true;
    event.interactive = again;
    CallLuaHandler(GVB_AUTHEN_RES_OK, event);
}

void GameViewBase::CallBackKickOutServerNotice(int code, const char* record)
{
    // Checked here as well as in CallLuaHandler, so that the shared receive buffer is not cleared
    // when nobody listens.
    if (!FindHandler(GVB_KICK_OUT_SERVER_NOTICE))
        return;
    // Without a message the script sees an empty buffer, not the previous message.
    if (!record)
        m_stGCDataSocketRecMsg.Reset(true);
    LuaEvent event;
    event.hasInteractive = true;
    event.interactive = code;
    event.message = record;
    // A record must hold at least 528 bytes, because that many are handed over whatever its text
    // length. The connection errors come with a null record and only their code, such as 1001.
    event.length = record ? kKickOutSize : 0;
    CallLuaHandler(GVB_KICK_OUT_SERVER_NOTICE, event);
}

void GameViewBase::CallBackShowBullInfo(char* message, int length)
{
    ForwardMessage(GVB_SHOW_BULL_INFO, message, length);
}

void GameViewBase::CallBackUpdate(unsigned now)
{
    if (!FindHandler(GVB_UPDATE))
        return;
    LuaEvent event;
    event.hasInteractive = true;
    // The buffer carries a signed number: a clock value above 2,147,483,647 reaches the script as
    // negative, 4,294,967,295 as -1.
    event.interactive = static_cast<int>(now);
    CallLuaHandler(GVB_UPDATE, event);
}

void GameViewBase::CallBackHandleActiveMoney(char* message, int length)
{
    ForwardMessage(GVB_ACTIVE_MONEY, message, length);
}

void GameViewBase::CallBackHandleActGameBaseTaskInfo(char* message, int length)
{
    ForwardMessage(GVB_TASK_INFO, message, length);
}

void GameViewBase::CallBackHandleActGameBaseTaskTips(char* message, int length)
{
    ForwardMessage(GVB_TASK_TIPS, message, length);
}

void GameViewBase::CallBackHandleActGameGetLiBao(char* message, int length)
{
    ForwardMessage(GVB_GET_LIBAO, message, length);
}

void GameViewBase::CallBackHandleNetWorkTestNotice(char* message, int length, int own)
{
    LuaEvent event;
    event.hasInteractive = true;
    // The only forwarded network message that also carries a number, so both buffers are filled
    // before the one call.
    event.interactive = own;
    event.message = message;
    event.length = length;
    CallLuaHandler(GVB_NET_WORK_TEST_NOTICE, event);
}

void GameViewBase::CallBackHandleUserPropInfoRes(char* message, int length)
{
    ForwardMessage(GVB_USER_PROP_INFO_RES, message, length);
}

void GameViewBase::onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event*)
{
    LuaEvent event;
    event.hasInteractive = true;
    // The script gets the numeric value of the engine's key code, not a character.
    event.interactive = static_cast<int>(keyCode);
    CallLuaHandler(GVB_KEY_PRESS, event);
}

// The axes are scaled independently, so the picture is stretched when the proportions differ: 960
// x 640 in a window of 1920 x 1080 gives 2.0 and 1.6875. A size of zero or less leaves the scale
// as it is, which also avoids the division by zero.
void GameViewBase::ScalelScreen(float width, float height)
{
    if (width <= 0 || height <= 0)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSizeInPixels();
    setScaleX(window.width / width);
    setScaleY(window.height / height);
}

// Does nothing unless the debug switch in m_GlobalInfo is on. The label is made at the first text
// and reused for later ones, each replacing the last; onEnter removes it again.
void GameViewBase::DebugMessageBox(const char* text)
{
    if (!m_GlobalInfo.m_bDebugLableShow || !text)
        return;
    if (!m_pDebugLabel) {
        const float scale = eng::Director::getInstance()->getContentScaleFactor();
        // Dividing by the content scale keeps the text about the same size on screen: 24 becomes
        // 12 at a scale of 2. A scale that is not positive counts as 1.
        m_pDebugLabel = eng::Label::createWithSystemFont("", "Arial", 24.0f / (scale > 0 ? scale : 1.0f));
        m_pDebugLabel->setPosition(eng::Vec2(600, 300));
        addChild(m_pDebugLabel, 10000);
    }
    m_pDebugLabel->setString(text);
}
