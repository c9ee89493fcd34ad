#include "scene/GameBaseLuaModule.h"

#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaTypes.h"
#include "engine/lua/ScriptHandlerMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/TKCommonLuaModule.h"
#include "scene/AniBase.h"
#include "scene/AniManage.h"
#include "scene/GameBaseLuaParts.h"
#include "scene/GameBaseLuaSupport.h"
#include "scene/GameSceneBase.h"

using namespace gblua;
using namespace GameBaseLuaType;
using tklua::CheckBool;
using tklua::CheckFloat;
using tklua::CheckInt;
using tklua::CheckString;

namespace {

// ---------------------------------------------------------------- AniBase

AniBase* Ani(lua_State* L) { return eng::checkObject<AniBase>(L, 1, kAniBase, Name(L)); }

int AniCreate(lua_State* L)
{
    CheckMethodArgs(L, 1);
    auto* ani = new AniBase();
    if (!ani->init()) {
        delete ani;
        return tklua::Raise(L, "%s create error\n ", Name(L));
    }
    ani->autorelease();
    eng::LuaObjects::push(L, ani, kAniBase);
    return 1;
}

int AniNew(lua_State* L)
{
    CheckMethodArgs(L, 1);
    auto* ani = new AniBase();
    ani->autorelease();
    eng::LuaObjects::push(L, ani, kAniBase);
    return 1;
}

int AniSetDelegate(lua_State* L)
{
    CheckMethodArgs(L, 2);
    AniBase* ani = Ani(L);
    const int handler = tklua::CheckFunction(L, 2, "func", Name(L));
    eng::ScriptHandlerMgr::getInstance()->addObjectHandler(ani, handler, AniBase::kLuaHandlerType);
    lua_settop(L, 1);
    return 1;
}

int AniStart(lua_State* L)
{
    CheckMethodArgs(L, 1);
    Ani(L)->CallBackAniStart();
    lua_settop(L, 1);
    return 1;
}

int AniEnd(lua_State* L)
{
    CheckMethodArgs(L, 1);
    Ani(L)->CallBackAniEnd();
    lua_settop(L, 1);
    return 1;
}

int AniUpdateFrame(lua_State* L)
{
    CheckMethodArgs(L, 2);
    AniBase* ani = Ani(L);
    lua_pushboolean(L, ani->UpdateFrame(CheckFloat(L, 2, "dt", Name(L))));
    return 1;
}

const Binding kAniMethods[] = {
    {"create", AniCreate},
    {"new", AniNew},
    {"setDelegate", AniSetDelegate},
    {"CallBackAniStart", AniStart},
    {"CallBackAniEnd", AniEnd},
    {"UpdateFrame", AniUpdateFrame},
};

const FieldBinding kAniFields[] = {
    {"m_bLockMsg", &Field<AniBase, Ani, bool, &AniBase::bLockMsg>::Get, &Field<AniBase, Ani, bool, &AniBase::bLockMsg>::Set},
    {"m_iAniFrameIndex", &Field<AniBase, Ani, int, &AniBase::iAniFrameIndex>::Get,
     &Field<AniBase, Ani, int, &AniBase::iAniFrameIndex>::Set},
};

// ---------------------------------------------------------------- AniManage

AniManage* Queue(lua_State* L) { return eng::checkObject<AniManage>(L, 1, kAniManage, Name(L)); }

// The script holds the new queue's one reference until it drops, releases or destroys it.
int QueueNew(lua_State* L)
{
    CheckMethodArgs(L, 1);
    eng::LuaObjects::pushOwned(L, new AniManage(), kAniManage);
    return 1;
}

// ShowAni(animation [, lock = false [, mustPlay = true]])
int QueueShowAni(lua_State* L)
{
    CheckMethodArgs(L, 2, 4);
    AniManage* queue = Queue(L);
    AniBase* ani = eng::checkObject<AniBase>(L, 2, kAniBase, Name(L));
    const bool lock = lua_gettop(L) >= 3 && CheckBool(L, 3, "bLockMsg", Name(L));
    const bool mustPlay = lua_gettop(L) >= 4 ? CheckBool(L, 4, "bMustPlay", Name(L)) : true;
    queue->ShowAni(ani, lock, mustPlay);
    lua_settop(L, 1);
    return 1;
}

int QueueClear(lua_State* L)
{
    CheckMethodArgs(L, 1);
    Queue(L)->Clear();
    lua_settop(L, 1);
    return 1;
}

// Only the reference a script got from `new` can be let go, once: a view's queue is the view's.
void TakeScriptReference(lua_State* L)
{
    if (!eng::LuaObjects::releaseOwned(L, 1))
        tklua::Raise(L, "'%s': the script holds no reference of this queue", Name(L));
}

// Like every method without a result, both leave the object (now without its queue) as the result.
int QueueRelease(lua_State* L)
{
    CheckMethodArgs(L, 1);
    Queue(L);
    TakeScriptReference(L);
    lua_settop(L, 1);
    return 1;
}

// Destroys a queue that nothing but the script holds; one still held elsewhere is refused.
int QueueDestroy(lua_State* L)
{
    CheckMethodArgs(L, 1);
    AniManage* queue = Queue(L);
    if (queue->getReferenceCount() != 1 || queue->getParent())
        return tklua::Raise(L, "'%s': the queue is still held elsewhere", Name(L));
    TakeScriptReference(L);
    lua_settop(L, 1);
    return 1;
}

const Binding kQueueMethods[] = {
    {"new", QueueNew},
    {"ShowAni", QueueShowAni},
    {"Clear", QueueClear},
    {"release", QueueRelease},
    {"destroy", QueueDestroy},
};

// ---------------------------------------------------------------- BaseGlobal

// Called on the class table: the arguments start at 2.
void CheckStatic(lua_State* L, int arguments)
{
    CheckMethodArgs(L, arguments + 1);
    tklua::CheckClassTable(L, kBaseGlobal, Name(L));
}

void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

int GlobalIsSameDay(lua_State* L)
{
    CheckStatic(L, 2);
    const int one = CheckInt(L, 2, "iTimeOne", Name(L));
    lua_pushboolean(L, BaseGlobal::IsSameDay(one, CheckInt(L, 3, "iTimeTwo", Name(L))));
    return 1;
}

int GlobalGetJSON(lua_State* L)
{
    CheckStatic(L, 2);
    const std::string key = CheckString(L, 2, "key", Name(L));
    PushText(L, BaseGlobal::GetJSON(key.c_str(), CheckString(L, 3, "json", Name(L)).c_str()));
    return 1;
}

int GlobalGetXML(lua_State* L)
{
    CheckStatic(L, 2);
    const std::string tag = CheckString(L, 2, "tag", Name(L));
    PushText(L, BaseGlobal::GetXML(tag.c_str(), CheckString(L, 3, "xml", Name(L)).c_str()));
    return 1;
}

int GlobalGetOtherCount(lua_State* L)
{
    CheckStatic(L, 3);
    const std::string begin = CheckString(L, 2, "begin", Name(L));
    const std::string end = CheckString(L, 3, "end", Name(L));
    PushText(L, BaseGlobal::GetOtherCount(begin.c_str(), end.c_str(), CheckString(L, 4, "text", Name(L)).c_str()));
    return 1;
}

int GlobalCutTTFWidth(lua_State* L)
{
    CheckStatic(L, 2);
    auto* label = dynamic_cast<eng::Label*>(eng::checkObject<eng::Node>(L, 2, "eng.Node", Name(L)));
    if (!label)
        tklua::ArgError(L, "label", Name(L));
    label->retain();
    const float width = CheckFloat(L, 3, "fWidth", Name(L));
    BaseGlobal::CutTTFWidth(label, width);
    label->release();
    return 0;
}

int GlobalGetUTF8TextNum(lua_State* L)
{
    CheckStatic(L, 1);
    lua_pushinteger(L, BaseGlobal::GetUTF8TextNum(CheckString(L, 2, "text", Name(L)).c_str()));
    return 1;
}

int GlobalCutUTF8TextNum(lua_State* L)
{
    CheckStatic(L, 2);
    const std::string text = CheckString(L, 2, "text", Name(L));
    PushText(L, BaseGlobal::CutUTF8TextNum(text.c_str(), CheckInt(L, 3, "iCutTextNum", Name(L))));
    return 1;
}

using ListCall = void (*)(const char*, std::vector<std::string>&, bool);

int GlobalList(lua_State* L, ListCall call)
{
    CheckStatic(L, 2);
    const std::string path = CheckString(L, 2, "path", Name(L));
    const bool absolute = CheckBool(L, 3, "bAP", Name(L));
    tklua::CheckScriptPath(L, path, absolute ? tklua::PathUse::Absolute : tklua::PathUse::Name, Name(L));
    std::vector<std::string> entries;
    call(path.c_str(), entries, absolute);
    lua_createtable(L, static_cast<int>(entries.size()), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PushText(L, entries[i]);
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    return 1;
}

int GlobalGetDirAllFolder(lua_State* L) { return GlobalList(L, &BaseGlobal::GetDirAllFolder); }
int GlobalGetDirAllFiles(lua_State* L) { return GlobalList(L, &BaseGlobal::GetDirAllFiles); }

// Only below the app's folders, never one of the folders themselves.
int GlobalRemoveDir(lua_State* L)
{
    CheckStatic(L, 2);
    const std::string path = CheckString(L, 2, "path", Name(L));
    const bool absolute = CheckBool(L, 3, "bAP", Name(L));
    if (absolute != (!path.empty() && path[0] == '/'))
        tklua::Raise(L, "'%s': the path \"%s\" is outside the app's folders", Name(L), path.c_str());
    tklua::CheckScriptPath(L, path, tklua::PathUse::Removable, Name(L));
    lua_pushinteger(L, BaseGlobal::removeDir(path.c_str(), absolute));
    return 1;
}

int GlobalGetDistance(lua_State* L)
{
    CheckStatic(L, 4);
    const double latA = tklua::CheckNumber(L, 2, "fLatA", Name(L));
    const double lngA = tklua::CheckNumber(L, 3, "fLngA", Name(L));
    const double latB = tklua::CheckNumber(L, 4, "fLatB", Name(L));
    const double lngB = tklua::CheckNumber(L, 5, "fLngB", Name(L));
    lua_pushnumber(L, BaseGlobal::GetDistance(lngA, latA, lngB, latB));
    return 1;
}

const Binding kGlobalMethods[] = {
    {"IsSameDay", GlobalIsSameDay},
    {"GetJSON", GlobalGetJSON},
    {"GetXML", GlobalGetXML},
    {"GetOtherCount", GlobalGetOtherCount},
    {"CutTTFWidth", GlobalCutTTFWidth},
    {"GetUTF8TextNum", GlobalGetUTF8TextNum},
    {"CutUTF8TextNum", GlobalCutUTF8TextNum},
    {"GetDirAllFolder", GlobalGetDirAllFolder},
    {"GetDirAllFiles", GlobalGetDirAllFiles},
    {"removeDir", GlobalRemoveDir},
    {"GetDistance", GlobalGetDistance},
};

} // namespace

void RegisterGameBaseAnimations(lua_State* L)
{
    eng::LuaTypes::add<AniManage>(kAniManage, "AniManage", TKCommonLuaType::kGameLayer);
    eng::LuaTypes::add<AniBase>(kAniBase, "AniBase", TKCommonLuaType::kGameLayer);
    tolua_usertype(L, kAniManage);
    tolua_usertype(L, kAniBase);
    RegisterClass(L, "AniManage", kAniManage, TKCommonLuaType::kGameLayer, kQueueMethods);
    RegisterClass(L, "AniBase", kAniBase, TKCommonLuaType::kGameLayer, kAniMethods, std::size(kAniMethods), kAniFields,
                  std::size(kAniFields));
}

void RegisterGameBaseGlobal(lua_State* L)
{
    tolua_usertype(L, kBaseGlobal);
    RegisterClass(L, "BaseGlobal", kBaseGlobal, "", kGlobalMethods);
}

int register_all_gamebase(lua_State* L)
{
    tolua_open(L);
    eng::beginBindingModule(L, "gamebase");
    RegisterGameBaseAnimations(L);
    RegisterGameBaseGlobal(L);
    RegisterGameBaseRecords(L);
    RegisterGameBaseView(L);
    eng::LuaTypes::add<GameSceneBase>(kGameSceneBase, "GameSceneBase", "eng.Scene");
    tolua_usertype(L, kGameSceneBase);
    tolua_cclass(L, "GameSceneBase", kGameSceneBase, "eng.Scene", nullptr);
    eng::endBindingModule(L);
    return 1;
}
