// "tkcommon.TKConf", "tkcommon.TKFileTools", "tkcommon.TKLocalData" and "tkcommon.SoundManage".
#include <string>
#include <vector>

#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaTypes.h"
#include "framework/SoundManage.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKCommonLuaParts.h"
#include "framework/TKCommonLuaSupport.h"
#include "framework/TKConf.h"
#include "framework/TKFileTools.h"
#include "framework/TKLocalData.h"

using namespace tklua;
using namespace TKCommonLuaType;

namespace {

// Prefixes joined with a method name at compile time, for the names in error messages.
#define TK_CONF "tkcommon.TKConf:"
#define TK_FILE "tkcommon.TKFileTools:"
#define TK_LOCAL "tkcommon.TKLocalData:"
#define TK_SOUND "tkcommon.SoundManage:"

// ---------------------------------------------------------------- TKConf

int ConfSetFileAndSection(lua_State* L)
{
    // Selects the file and section that later GetTKConfInfo... calls read. TKConf is used through
    // static calls, so the choice isn't tied to a script object. The path is checked before TKConf
    // sees it. A fourth argument is tolerated and not read.
    const char* function = TK_CONF "SetFileAndSection";
    CheckArgCount(L, function, 3, 4);
    CheckClassTable(L, kConf, function);
    const std::string file = CheckString(L, 2, "file", function);
    CheckScriptPath(L, file, PathUse::Name, function);
    const std::string section = CheckString(L, 3, "section", function);
    TKConf::SetFileAndSection(file.c_str(), section.c_str());
    return 0;
}

int ConfSetFileClose(lua_State* L)
{
    CheckArgCount(L, TK_CONF "SetFileClose", 1);
    CheckClassTable(L, kConf, TK_CONF "SetFileClose");
    TKConf::SetFileClose();
    return 0;
}

// Leaves one new table on the stack. Each lua_setfield pops the value it stores, so the table is
// on top again and index -2 is right for the next pair.
void PushPair(lua_State* L, const char* first, float a, const char* second, float b)
{
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, a);
    lua_setfield(L, -2, first);
    lua_pushnumber(L, b);
    lua_setfield(L, -2, second);
}

// ConfList picks one of these overloads by its element type. Each must leave exactly one value on
// the stack, since the lua_rawseti that follows pops one.
void PushItem(lua_State* L, int value) { lua_pushinteger(L, value); }
void PushItem(lua_State* L, float value) { lua_pushnumber(L, value); }
void PushItem(lua_State* L, const eng::Vec2& value) { PushPair(L, "x", value.x, "y", value.y); }
void PushItem(lua_State* L, const eng::Size& value) { PushPair(L, "width", value.width, "height", value.height); }

// GetTKConfInfo...(key): the list of the selected file and section, then the read's code.
template <typename T>
int ConfList(lua_State* L, const char* function)
{
    CheckArgCount(L, function, 2);
    CheckClassTable(L, kConf, function);
    const std::string key = CheckString(L, 2, "key", function);
    std::vector<T> values;
    // T selects the overload of GetTKConfInfo. A failed read raises no error here: the script gets
    // whatever list was filled, possibly an empty one, together with the code.
    const int code = TKConf::GetTKConfInfo(values, key.c_str());
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        PushItem(L, values[i]);
        // Lua lists start at 1, so values[0] goes to index 1.
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    lua_pushinteger(L, code);
    return 2;
}

int ConfPoint(lua_State* L) { return ConfList<eng::Vec2>(L, TK_CONF "GetTKConfInfoPoint"); }
int ConfSize(lua_State* L) { return ConfList<eng::Size>(L, TK_CONF "GetTKConfInfoSize"); }
int ConfInt(lua_State* L) { return ConfList<int>(L, TK_CONF "GetTKConfInfoInt"); }
int ConfFloat(lua_State* L) { return ConfList<float>(L, TK_CONF "GetTKConfInfoFloat"); }

const Method kConfMethods[] = {
    {"SetFileAndSection", ConfSetFileAndSection},
    {"SetFileClose", ConfSetFileClose},
    {"GetTKConfInfoPoint", ConfPoint},
    {"GetTKConfInfoSize", ConfSize},
    {"GetTKConfInfoInt", ConfInt},
    {"GetTKConfInfoFloat", ConfFloat},
};

// ---------------------------------------------------------------- TKFileTools

TKFileTools* File(lua_State* L, const char* function)
{
    return CheckUserAs<TKFileTools>(L, 1, kFileTools, "self", function);
}

// new(path [, external]): an external path is a plain path inside the app's folders.
int FileNew(lua_State* L)
{
    const char* function = TK_FILE "new";
    CheckArgCount(L, function, 2, 3);
    CheckClassTable(L, kFileTools, function);
    const std::string path = CheckString(L, 2, "path", function);
    const bool external = lua_gettop(L) >= 3 && CheckBool(L, 3, "external", function);
    // Refuses the path before the object exists, so an error leaves nothing to free. The same flag
    // picks the kind of check and is handed to TKFileTools; the two must agree.
    CheckScriptPath(L, path, external ? PathUse::Absolute : PathUse::Name, function);
    // Lua owns the object from here on, and FileCollect or destroy deletes it. Whether the file
    // opened isn't checked, so the script has to ask IsFileOpen.
    PushOwned(L, new TKFileTools(path.c_str(), external), kFileTools);
    return 1;
}

// Garbage-collection hook for the objects made by FileNew; it takes effect through
// RegisterTKCommonFiles, which registers it with the class.
int FileCollect(lua_State* L) { return CollectOwned<TKFileTools>(L, kFileTools); }

// Frees the object at once instead of waiting for the collector.
int FileDestroy(lua_State* L)
{
    const char* function = TK_FILE "destroy";
    CheckArgCount(L, function, 1);
    // Called for its check alone, so that a wrong object raises an error under this method's name
    // before anything is taken.
    File(L, function);
    // TakeOwned has to end Lua's ownership before the delete, or FileCollect would delete the
    // object again later.
    delete TakeOwned<TKFileTools>(L, 1, kFileTools);
    return 0;
}

int FileIsOpen(lua_State* L)
{
    CheckArgCount(L, TK_FILE "IsFileOpen", 1);
    lua_pushboolean(L, File(L, TK_FILE "IsFileOpen")->IsFileOpen());
    return 1;
}

int FileGetSize(lua_State* L)
{
    CheckArgCount(L, TK_FILE "GetFileSize", 1);
    lua_pushnumber(L, static_cast<lua_Number>(File(L, TK_FILE "GetFileSize")->GetSize()));
    return 1;
}

int FileGetBuffer(lua_State* L)
{
    CheckArgCount(L, TK_FILE "GetFileBuffer", 1);
    TKFileTools* file = File(L, TK_FILE "GetFileBuffer");
    // Without content the script gets an empty string, not nil. With content the size is passed
    // along, so binary data with zero bytes arrives whole.
    if (file->GetContent())
        lua_pushlstring(L, file->GetContent(), static_cast<std::size_t>(file->GetSize()));
    else
        lua_pushstring(L, "");
    return 1;
}

// {rt = bool, str = the line}
int FileGetLine(lua_State* L)
{
    CheckArgCount(L, TK_FILE "GetLine", 1);
    TKFileTools* file = File(L, TK_FILE "GetLine");
    std::string line;
    const bool read = file->GetLine(line);
    lua_createtable(L, 0, 2);
    // `rt` carries GetLine's own answer, because an empty `str` alone could also be a blank line;
    // both fields are set in either case.
    lua_pushboolean(L, read);
    lua_setfield(L, -2, "rt");
    lua_pushlstring(L, line.data(), line.size());
    lua_setfield(L, -2, "str");
    return 1;
}

const Method kFileMethods[] = {
    {"new", FileNew},
    {"destroy", FileDestroy},
    {"IsFileOpen", FileIsOpen},
    {"GetFileSize", FileGetSize},
    {"GetFileBuffer", FileGetBuffer},
    {"GetLine", FileGetLine},
};

// ---------------------------------------------------------------- TKLocalData

// The store is process-wide: a method works on the current one, whatever object it is called on.
TKLocalData* Store(lua_State* L, const char* function)
{
    // Checks only that a store object was passed. Its pointer isn't used, so an object kept from
    // an earlier sharedLocalData call leads to the current store as well.
    CheckUser(L, 1, kLocalData, "self", function);
    return TKLocalData::sharedLocalData();
}

int LocalShared(lua_State* L)
{
    const char* function = TK_LOCAL "sharedLocalData";
    CheckArgCount(L, function, 1, 2);
    CheckClassTable(L, kLocalData, function);
    std::string name;
    // A nil name counts as left out and reaches the store as a null pointer, with no path check; a
    // given name, even an empty one, is checked first.
    const bool named = lua_gettop(L) >= 2 && !lua_isnil(L, 2);
    if (named) {
        name = CheckString(L, 2, "name", function);
        CheckScriptPath(L, name, PathUse::Name, function);
    }
    // Pushed without ownership: the class has no collector, so dropping the Lua object leaves the
    // store alone.
    PushUser(L, TKLocalData::sharedLocalData(named ? name.c_str() : nullptr), kLocalData);
    return 1;
}

int LocalGetBool(lua_State* L)
{
    const char* function = TK_LOCAL "getBoolForKey";
    CheckArgCount(L, function, 2, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    // The fallback is false without a third argument. Its presence is judged by the argument
    // count, so an explicit nil goes through CheckBool instead of counting as left out.
    const bool fallback = lua_gettop(L) >= 3 && CheckBool(L, 3, "default", function);
    lua_pushboolean(L, store->getBoolForKey(key.c_str(), fallback));
    return 1;
}

int LocalGetInt(lua_State* L)
{
    const char* function = TK_LOCAL "getIntegerForKey";
    CheckArgCount(L, function, 2, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    // Without a third argument the fallback is 0.
    const int fallback = lua_gettop(L) >= 3 ? CheckInt(L, 3, "default", function) : 0;
    lua_pushinteger(L, store->getIntegerForKey(key.c_str(), fallback));
    return 1;
}

int LocalGetFloat(lua_State* L)
{
    const char* function = TK_LOCAL "getFloatForKey";
    CheckArgCount(L, function, 2, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    const double fallback = lua_gettop(L) >= 3 ? CheckFloat(L, 3, "default", function) : 0.0;
    lua_pushnumber(L, store->getFloatForKey(key.c_str(), fallback));
    return 1;
}

int LocalGetString(lua_State* L)
{
    const char* function = TK_LOCAL "getStringForKey";
    CheckArgCount(L, function, 2, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    // Without a third argument the fallback is an empty string, not nil.
    const std::string fallback = lua_gettop(L) >= 3 ? CheckString(L, 3, "default", function) : std::string();
    const std::string value = store->getStringForKey(key.c_str(), fallback);
    // Pushed by length, so a value holding zero bytes isn't cut.
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

int LocalSetBool(lua_State* L)
{
    const char* function = TK_LOCAL "setBoolForKey";
    CheckArgCount(L, function, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    // The value is checked while the call's arguments are evaluated, so a wrong one raises before
    // the store is changed. The integer, float and string setters below work the same way.
    store->setBoolForKey(key.c_str(), CheckBool(L, 3, "value", function));
    return 0;
}

int LocalSetInt(lua_State* L)
{
    const char* function = TK_LOCAL "setIntegerForKey";
    CheckArgCount(L, function, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    store->setIntegerForKey(key.c_str(), CheckInt(L, 3, "value", function));
    return 0;
}

int LocalSetFloat(lua_State* L)
{
    const char* function = TK_LOCAL "setFloatForKey";
    CheckArgCount(L, function, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    store->setFloatForKey(key.c_str(), CheckFloat(L, 3, "value", function));
    return 0;
}

int LocalSetString(lua_State* L)
{
    const char* function = TK_LOCAL "setStringForKey";
    CheckArgCount(L, function, 3);
    TKLocalData* store = Store(L, function);
    const std::string key = CheckString(L, 2, "key", function);
    store->setStringForKey(key.c_str(), CheckString(L, 3, "value", function));
    return 0;
}

int LocalFlush(lua_State* L)
{
    CheckArgCount(L, TK_LOCAL "flush", 1);
    // Returns the store's answer as a boolean; the setters and reset return nothing to the script.
    lua_pushboolean(L, Store(L, TK_LOCAL "flush")->flush());
    return 1;
}

int LocalReset(lua_State* L)
{
    CheckArgCount(L, TK_LOCAL "reset", 1);
    Store(L, TK_LOCAL "reset")->reset();
    return 0;
}

const Method kLocalMethods[] = {
    {"sharedLocalData", LocalShared},
    {"getBoolForKey", LocalGetBool},
    {"getIntegerForKey", LocalGetInt},
    {"getFloatForKey", LocalGetFloat},
    {"getStringForKey", LocalGetString},
    {"setBoolForKey", LocalSetBool},
    {"setIntegerForKey", LocalSetInt},
    {"setFloatForKey", LocalSetFloat},
    {"setStringForKey", LocalSetString},
    {"flush", LocalFlush},
    {"reset", LocalReset},
};

// ---------------------------------------------------------------- SoundManage

SoundManage* Sound(lua_State* L, const char* function)
{
    // SoundManage goes through the engine's object support instead of CheckUserAs, matching the
    // LuaObjects::push in SoundShare and the LuaTypes entry made at registration. Whoever changes
    // one of the three has to change the others.
    return eng::checkObject<SoundManage>(L, 1, kSoundManage, function);
}

int SoundShare(lua_State* L)
{
    const char* function = TK_SOUND "shareSoundManage";
    CheckArgCount(L, function, 1);
    CheckClassTable(L, kSoundManage, function);
    // Scripts share this one manager; the class offers them neither a "new" nor a "destroy".
    eng::LuaObjects::push(L, SoundManage::shareSoundManage(), kSoundManage);
    return 1;
}

// Volumes come first, then the switches, with music before effects in both pairs. All four are
// checked before the manager is called, so a bad one changes nothing.
int SoundSetAll(lua_State* L)
{
    const char* function = TK_SOUND "SetAllAttribute";
    CheckArgCount(L, function, 5);
    SoundManage* sound = Sound(L, function);
    const float music = CheckFloat(L, 2, "fMusicVol", function);
    const float effects = CheckFloat(L, 3, "fSoundVol", function);
    const bool musicOn = CheckBool(L, 4, "bOpenMusic", function);
    sound->SetAllAttribute(music, effects, musicOn, CheckBool(L, 5, "bOpenSound", function));
    return 0;
}

// Returns one table whose keys are the argument names of SetAllAttribute, so a script can read the
// settings, alter a field and pass the four values back in that order.
int SoundGetAll(lua_State* L)
{
    CheckArgCount(L, TK_SOUND "GetAllAttribute", 1);
    SoundManage* sound = Sound(L, TK_SOUND "GetAllAttribute");
    float music = 0, effects = 0;
    bool musicOn = false, soundOn = false;
    sound->GetAllAttribute(music, effects, musicOn, soundOn);
    lua_createtable(L, 0, 4);
    lua_pushnumber(L, music);
    lua_setfield(L, -2, "fMusicVol");
    lua_pushnumber(L, effects);
    lua_setfield(L, -2, "fSoundVol");
    lua_pushboolean(L, musicOn);
    lua_setfield(L, -2, "bOpenMusic");
    lua_pushboolean(L, soundOn);
    lua_setfield(L, -2, "bOpenSound");
    return 1;
}

// Takes both volumes together; to change just one, a script first reads the other from
// GetAllAttribute.
int SoundSetVolume(lua_State* L)
{
    const char* function = TK_SOUND "SetVolumeInfo";
    CheckArgCount(L, function, 3);
    SoundManage* sound = Sound(L, function);
    const float music = CheckFloat(L, 2, "fMusicVol", function);
    sound->SetVolumeInfo(music, CheckFloat(L, 3, "fSoundVol", function));
    return 0;
}

int SoundPlaySound(lua_State* L)
{
    const char* function = TK_SOUND "PlaySoundByFile";
    CheckArgCount(L, function, 2);
    SoundManage* sound = Sound(L, function);
    const std::string file = CheckString(L, 2, "file", function);
    // The name comes from a script, so it has to pass the path check before the manager gets it.
    CheckScriptPath(L, file, PathUse::Name, function);
    sound->PlaySoundByFile(file.c_str());
    return 0;
}

int SoundPlayMusic(lua_State* L)
{
    const char* function = TK_SOUND "PlayMusicByFile";
    // Three arguments counting the manager itself, so `loop` can't be left out.
    CheckArgCount(L, function, 3);
    SoundManage* sound = Sound(L, function);
    const std::string file = CheckString(L, 2, "file", function);
    CheckScriptPath(L, file, PathUse::Name, function);
    sound->PlayMusicByFile(file.c_str(), CheckBool(L, 3, "loop", function));
    return 0;
}

using SoundCall = void (SoundManage::*)();

// Shared body for calls with neither arguments nor a result. The member pointer lets a further one
// be bound in a single line that gives its method and its full name.
int SoundPlain(lua_State* L, SoundCall call, const char* function)
{
    CheckArgCount(L, function, 1);
    (Sound(L, function)->*call)();
    return 0;
}

int SoundStopMusic(lua_State* L) { return SoundPlain(L, &SoundManage::StopBackgroundMusic, TK_SOUND "StopBackgroundMusic"); }
int SoundStopAll(lua_State* L) { return SoundPlain(L, &SoundManage::StopAllSound, TK_SOUND "StopAllSound"); }

using SoundSwitch = void (SoundManage::*)(bool);

// Same pattern for the on/off switches: the flag is checked first, then handed to the given member
// function.
int SoundOpen(lua_State* L, SoundSwitch call, const char* function)
{
    CheckArgCount(L, function, 2);
    SoundManage* sound = Sound(L, function);
    (sound->*call)(CheckBool(L, 2, "open", function));
    return 0;
}

int SoundMusicOpen(lua_State* L)
{
    return SoundOpen(L, &SoundManage::SetBackgroundMusicOpen, TK_SOUND "SetBackgroundMusicOpen");
}
int SoundSoundOpen(lua_State* L) { return SoundOpen(L, &SoundManage::SetSoundOpen, TK_SOUND "SetSoundOpen"); }

const Method kSoundMethods[] = {
    {"shareSoundManage", SoundShare},
    {"SetAllAttribute", SoundSetAll},
    {"GetAllAttribute", SoundGetAll},
    {"SetVolumeInfo", SoundSetVolume},
    {"PlaySoundByFile", SoundPlaySound},
    {"PlayMusicByFile", SoundPlayMusic},
    {"StopBackgroundMusic", SoundStopMusic},
    {"StopAllSound", SoundStopAll},
    {"SetBackgroundMusicOpen", SoundMusicOpen},
    {"SetSoundOpen", SoundSoundOpen},
};

} // namespace

void RegisterTKCommonFiles(lua_State* L)
{
    // Makes the SoundManage type known to the engine's object support, which the pushes and checks
    // of that class go through.
    eng::LuaTypes::add<SoundManage>(kSoundManage, "SoundManage");
    tolua_usertype(L, kConf);
    tolua_usertype(L, kFileTools);
    tolua_usertype(L, kLocalData);
    tolua_usertype(L, kSoundManage);
    RegisterClass(L, "TKConf", kConf, "", kConfMethods);
    // Of the four classes only this one gets a collector, as only its objects are created by
    // scripts through "new".
    RegisterClass(L, "TKFileTools", kFileTools, "", kFileMethods, FileCollect);
    RegisterClass(L, "TKLocalData", kLocalData, "", kLocalMethods);
    RegisterClass(L, "SoundManage", kSoundManage, "", kSoundMethods);
}
