// "gamebase.GameViewBase": the game view's sockets, message locks, data buffers and Lua handlers.
#include <string>

#include "engine/base/Log.h"
#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaTypes.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKDataForLua.h"
#include "framework/TKLoadingBase.h"
#include "scene/AniManage.h"
#include "scene/GameBaseLuaModule.h"
#include "scene/GameBaseLuaParts.h"
#include "scene/GameBaseLuaSupport.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"

using namespace gblua;
using namespace GameBaseLuaType;
using tklua::CheckBool;
using tklua::CheckFloat;
using tklua::CheckInt;

namespace {

// Argument 1 must be a GameViewBase. Bindings that touch nothing but static members call this too
// and drop the result, so a call on a wrong object fails in the same way everywhere.
GameViewBase* View(lua_State* L) { return eng::checkObject<GameViewBase>(L, 1, kGameViewBase, Name(L)); }

// Leaves the view as the single result.
int Self(lua_State* L)
{
    // Cutting the stack to one slot drops the other arguments and leaves the view on top, which
    // lets a script chain calls on it.
    lua_settop(L, 1);
    return 1;
}

// create(scene, loading layer)
int ViewCreate(lua_State* L)
{
    // The count of 3 includes the class table at index 1, so the scene is argument 2 and the
    // loading layer argument 3.
    CheckMethodArgs(L, 3);
    tklua::CheckClassTable(L, kGameViewBase, Name(L));
    GameSceneBase* scene = eng::optObject<GameSceneBase>(L, 2, kGameSceneBase, Name(L));
    TKLoadingBase* loading = eng::optObject<TKLoadingBase>(L, 3, TKCommonLuaType::kLoadingBase, Name(L));
    if (loading)
        loading->retain(); // the view takes over one reference
    auto* view = new GameViewBase(scene, loading);
    // init runs before autorelease, so a failed view has no pending release and can be deleted
    // directly. After autorelease the pool would release it a second time.
    if (!view->init()) {
        delete view;
        return tklua::Raise(L, "%s create error\n ", Name(L));
    }
    view->autorelease();
    eng::LuaObjects::push(L, view, kGameViewBase);
    return 1;
}

// Methods without arguments.
template <void (GameViewBase::*Call)()>
int Plain(lua_State* L)
{
    // The member pointer is a template argument, so each table entry gets its own plain
    // lua_CFunction and needs no lookup at run time.
    CheckMethodArgs(L, 1);
    (View(L)->*Call)();
    return Self(L);
}

// For static members: Call takes no object, and View serves purely as the check of argument 1.
template <void (*Call)()>
int PlainStatic(lua_State* L)
{
    CheckMethodArgs(L, 1);
    View(L);
    Call();
    return Self(L);
}

// Passes null for the eng::Ref* parameter, so the script's method takes nothing besides the view.
template <void (GameViewBase::*Call)(eng::Ref*)>
int Leave(lua_State* L)
{
    CheckMethodArgs(L, 1);
    (View(L)->*Call)(nullptr);
    return Self(L);
}

// The view is checked before the value, so a call with both wrong reports the view first.
// WithSeconds and WithFlag keep the same order.
template <void (GameViewBase::*Call)(int)>
int WithInt(lua_State* L)
{
    CheckMethodArgs(L, 2);
    GameViewBase* view = View(L);
    (view->*Call)(CheckInt(L, 2, "value", Name(L)));
    return Self(L);
}

// The seconds are passed on as a float without a range check here; "dt" is just the name shown
// when the argument is not accepted.
template <void (GameViewBase::*Call)(float)>
int WithSeconds(lua_State* L)
{
    CheckMethodArgs(L, 2);
    GameViewBase* view = View(L);
    (view->*Call)(CheckFloat(L, 2, "dt", Name(L)));
    return Self(L);
}

template <void (GameViewBase::*Call)(bool)>
int WithFlag(lua_State* L)
{
    CheckMethodArgs(L, 2);
    GameViewBase* view = View(L);
    (view->*Call)(CheckBool(L, 2, "flag", Name(L)));
    return Self(L);
}

// IniParaInfo is static, so the view is merely checked. The record at index 2 is passed by pointer
// and its ownership does not change here.
int ViewIniParaInfo(lua_State* L)
{
    CheckMethodArgs(L, 2);
    View(L);
    GameViewBase::IniParaInfo(CheckUserLoginData(L, 2, Name(L)));
    return Self(L);
}

int ViewDebugMessageBox(lua_State* L)
{
    CheckMethodArgs(L, 2);
    GameViewBase* view = View(L);
    // The pointer from c_str() is good for the length of this call and no longer, since the string
    // ends with the statement.
    view->DebugMessageBox(tklua::CheckString(L, 2, "text", Name(L)).c_str());
    return Self(L);
}

// The message type of a send: an unsigned 16-bit id.
unsigned short MessageType(lua_State* L)
{
    // Clamps to one step beyond each end of the valid ids, so an outside value stays recognisable:
    // 70000 becomes 65536 and is refused below. Clamping to 0 .. 65535 would quietly turn it into
    // the valid id 65535.
    const double id = CheckRange(L, 2, -1, 65536);
    if (id < 0 || id > 65535)
        tklua::ArgError(L, "iMsgType", Name(L));
    return static_cast<unsigned short>(id);
}

using SendCall = void (GameViewBase::*)(void*, unsigned short, int);

// Sends the contents of the send buffer (kind 0).
template <SendCall Call>
int Send(lua_State* L)
{
    // The script first fills the GC_DATA_SEND_MSG buffer, then calls this with the message type
    // alone; address and length are taken from that class-wide buffer.
    CheckMethodArgs(L, 2);
    GameViewBase* view = View(L);
    const unsigned short id = MessageType(L);
    TKDataForLua* data = GameViewBase::GetGameGCDataWithType(GC_DATA_SEND_MSG);
    const int length = data->GetBufferLen();
    // Both limits are inclusive: a message of exactly kHeadSize or exactly kMsgBufferSize bytes is
    // sent. The check stands before the call, so a refused message reaches no socket.
    if (length < GameViewBase::kHeadSize || length > GameViewBase::kMsgBufferSize)
        tklua::Raise(L, "'%s': a message of %d bytes is outside %d .. %d", Name(L), length, GameViewBase::kHeadSize,
                     GameViewBase::kMsgBufferSize);
    (view->*Call)(data->GetBuffer(), id, length);
    return Self(L);
}

// Feeds the buffer that Send transmits into the view's own read callback instead, so a script can
// play the server's part. No message type is passed, unlike in Send.
int ViewSingleServerRead(lua_State* L)
{
    CheckMethodArgs(L, 1);
    GameViewBase* view = View(L);
    TKDataForLua* data = GameViewBase::GetGameGCDataWithType(GC_DATA_SEND_MSG);
    view->SingleServerCallbackTCPReadData(data->GetBuffer(), data->GetBufferLen());
    return Self(L);
}

int ViewLockMainMsg(lua_State* L)
{
    CheckMethodArgs(L, 1);
    View(L);
    // A static counter, not a flag, shared by all views: two calls raise it by 2.
    ++GameViewBase::m_iLockMainMsgCount;
    eng::log("m_iLockMainMsgCount++ = %d", GameViewBase::m_iLockMainMsgCount);
    return Self(L);
}

int ViewLockMainMsgTimer(lua_State* L)
{
    CheckMethodArgs(L, 2);
    View(L);
    // Stores the number as given, negative values included; nothing is started here.
    GameViewBase::m_iLockMainMsgTime = CheckInt(L, 2, "ms", Name(L));
    return Self(L);
}

int ViewIsMainSocketConnect(lua_State* L)
{
    CheckMethodArgs(L, 1);
    // Queries return their value in place of the view, so they end a chain of calls. Lua takes the
    // top stack slot as the result, and the arguments below it need no clearing.
    lua_pushboolean(L, View(L)->IsMainSocketConnect());
    return 1;
}

int ViewGetNetExpLevel(lua_State* L)
{
    CheckMethodArgs(L, 2);
    View(L);
    lua_pushinteger(L, GameViewBase::GetNetExpLevel(CheckInt(L, 2, "value", Name(L))));
    return 1;
}

int ViewAddAllWinNum(lua_State* L)
{
    CheckMethodArgs(L, 2);
    View(L);
    GameViewBase::AddAllWinNum(CheckInt(L, 2, "iWinNum", Name(L)));
    return Self(L);
}

int ViewSetLobbyPropTips(lua_State* L)
{
    CheckMethodArgs(L, 3);
    View(L);
    // Read in a statement of its own because C++ does not fix the order in which call arguments
    // are evaluated; this way argument 2 is checked before argument 3.
    const int user = CheckInt(L, 2, "iUserID", Name(L));
    GameViewBase::SetLobbyPropTips(user, CheckInt(L, 3, "iPropID", Name(L)));
    return Self(L);
}

int ViewFirstVacResult(lua_State* L)
{
    CheckMethodArgs(L, 3);
    GameViewBase* view = View(L);
    // Taken out first for the same reason as in ViewSetLobbyPropTips: a wrong iType is reported
    // before a wrong iShowType.
    const int type = CheckInt(L, 2, "iType", Name(L));
    view->CallBackFirstVacResult(type, CheckInt(L, 3, "iShowType", Name(L)));
    return Self(L);
}

int ViewGetAniManage(lua_State* L)
{
    CheckMethodArgs(L, 1);
    // The object is pushed under kAniManage, so the script gets that class's methods and not those
    // of the view.
    eng::LuaObjects::push(L, View(L)->GetAniManage(), kAniManage);
    return 1;
}

int ViewRegisterHandler(lua_State* L)
{
    tklua::CheckArgCount(L, Name(L), 3, 3, " \n");
    GameViewBase* view = View(L);
    // The kind is read before the function becomes a handler id, so a kind that is not a number
    // fails before any id exists.
    const int kind = CheckInt(L, 2, "type", Name(L));
    const int handler = tklua::CheckFunction(L, 3, "handler", Name(L));
    view->RegisterLuaHandlerBase(static_cast<GameViewBaseHandlerType>(kind), handler);
    return Self(L);
}

// The kind alone selects what is removed, so a script need not keep the function it registered.
int ViewUnregisterHandler(lua_State* L)
{
    CheckMethodArgs(L, 2);
    GameViewBase* view = View(L);
    view->UnregisterLuaHandlerBase(static_cast<GameViewBaseHandlerType>(CheckInt(L, 2, "type", Name(L))));
    return Self(L);
}

// The type picks one of the class-wide buffers. With GC_DATA_SEND_MSG the script receives the very
// buffer that the two send methods read, which is how it composes a message.
int ViewGetData(lua_State* L)
{
    CheckMethodArgs(L, 2);
    View(L);
    PushTKCommonDataForLua(L, GameViewBase::GetGameGCDataWithType(CheckInt(L, 2, "type", Name(L))));
    return 1;
}

// The Lua names are independent of the C++ ones: "UpdateNetMsgByScene" runs GameUpdate, and
// "GameEnterBackGround" runs CallBackGameEnterBackGround. A template entry must match the member's
// signature or it does not compile.
const Binding kViewMethods[] = {
    {"create", ViewCreate},
    {"QuitGame", Leave<&GameViewBase::QuitGame>},
    {"QuitGameToLobby", Leave<&GameViewBase::QuitGameToLobby>},
    {"IniParaInfo", ViewIniParaInfo},
    {"ReadLocalSetting", PlainStatic<&GameViewBase::ReadLocalSetting>},
    {"WriteSettingInfo", PlainStatic<&GameViewBase::WriteSettingInfo>},
    {"DebugMessageBox", ViewDebugMessageBox},
    {"UpdateNetMsgByScene", WithSeconds<&GameViewBase::GameUpdate>},
    {"GameEnterBackGround", Plain<&GameViewBase::CallBackGameEnterBackGround>},
    {"GameEnterForeGround", Plain<&GameViewBase::CallBackGameEnterForeGround>},
    {"IniMainSocketAuthen", Plain<&GameViewBase::IniMainSocketAuthen>},
    {"CloseAllSocketConnect", WithFlag<&GameViewBase::CloseAllSocketConnect>},
    {"DelayCloseAllSocketConnect", WithSeconds<&GameViewBase::DelayCloseAllSocketConnect>},
    {"SendMsgToMainSocket", Send<&GameViewBase::SendMsgToMainSocket>},
    {"SendMsgToAllSocket", Send<&GameViewBase::SendMsgToAllSocket>},
    {"SingleServerCallbackTCPReadData", ViewSingleServerRead},
    {"LockMainMsg", ViewLockMainMsg},
    {"UnLockMainMsg", PlainStatic<&GameViewBase::UnLockMainMsg>},
    {"ClearMainMsgLock", PlainStatic<&GameViewBase::ClearMainMsgLock>},
    {"LockMainMsgTimer", ViewLockMainMsgTimer},
    {"IsMainSocketConnect", ViewIsMainSocketConnect},
    {"ShowMaskLayer", WithFlag<&GameViewBase::ShowMaskLayer>},
    {"ClearDataBeforeEnter", Plain<&GameViewBase::ClearDataBeforeEnter>},
    {"GetNetExpLevel", ViewGetNetExpLevel},
    {"AddAllWinNum", ViewAddAllWinNum},
    {"SetLobbyPropTips", ViewSetLobbyPropTips},
    {"SetLobbyShowGamePavilion", PlainStatic<&GameViewBase::SetLobbyShowGamePavilion>},
    {"SendAuthenReq", WithInt<&GameViewBase::SendAuthenReq>},
    {"SendTestNetReq", WithSeconds<&GameViewBase::SendTestNetReq>},
    {"AuthenResultOtherError", WithInt<&GameViewBase::AuthenResultOtherError>},
    {"CallBackQuitGameLog", Plain<&GameViewBase::CallBackQuitGameLog>},
    {"CallBackNoMoneyKick", Plain<&GameViewBase::CallBackNoMoneyKick>},
    {"CallBackFirstVacResult", ViewFirstVacResult},
    {"GetAniManage", ViewGetAniManage},
    {"RegisterLuaHandlerBase", ViewRegisterHandler},
    {"UnregisterLuaHandlerBase", ViewUnregisterHandler},
    {"GetGameGCDataWithType", ViewGetData},
};

int GetLoginType(lua_State* L)
{
    // Read as a signed byte, so the upper half comes back negative: a script that writes 200 reads
    // -56, while -1 reads back as -1.
    lua_pushinteger(L, static_cast<int8_t>(View(L)->GetLoginType()));
    return 1;
}

// Stored as a byte: -128 .. 255.
int SetLoginType(lua_State* L)
{
    CheckSetterArgs(L, 2);
    GameViewBase* view = View(L);
    // Goes through int because converting a negative double straight to uint8_t is undefined. From
    // int the value wraps modulo 256, so -1 is stored as 255.
    view->SetLoginType(static_cast<uint8_t>(static_cast<int>(CheckRange(L, 2, -128, 255))));
    return 0;
}

// Class-wide values read and written through any view.
template <typename T, T* Value>
struct StaticField {
    // Value is the address of the static, so each read sees its current content. The PushField
    // overload follows from T.
    static int Get(lua_State* L)
    {
        View(L);
        PushField(L, *Value);
        return 1;
    }
    // ReadField fills a local first, so a value it refuses leaves the static as it was.
    static int Set(lua_State* L)
    {
        CheckSetterArgs(L, 2);
        View(L);
        T value{};
        ReadField(L, 2, value);
        *Value = value;
        return 0;
    }
};

using DuiHuanBox = StaticField<int, &GameViewBase::m_iRoomShowDuiHuanBox>;
using PushMsg = StaticField<bool, &GameViewBase::m_bNeedSendPushMsg>;

// m_cLoginType has functions of its own because it is reached through the view's getter and
// setter; the other two are statics and use StaticField.
const FieldBinding kViewFields[] = {
    {"m_cLoginType", GetLoginType, SetLoginType},
    {"m_iRoomShowDuiHuanBox", &DuiHuanBox::Get, &DuiHuanBox::Set},
    {"m_bNeedSendPushMsg", &PushMsg::Get, &PushMsg::Set},
};

} // namespace

// Names kGameLayer as the base both for the engine's type list and for tolua, so the two agree on
// the parent. No collector is passed, as views are reference-counted and not owned by Lua.
void RegisterGameBaseView(lua_State* L)
{
    eng::LuaTypes::add<GameViewBase>(kGameViewBase, "GameViewBase", TKCommonLuaType::kGameLayer);
    tolua_usertype(L, kGameViewBase);
    RegisterClass(L, "GameViewBase", kGameViewBase, TKCommonLuaType::kGameLayer, kViewMethods, std::size(kViewMethods),
                  kViewFields, std::size(kViewFields));
}
