// "tkcommon.TKGameLayer", "tkcommon.TKLoadingBase", "tkcommon.TKImageSprite" and
// "tkcommon.TKRemoveChildManage".
#include <string>
#include <vector>

#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaTypes.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKCommonLuaParts.h"
#include "framework/TKCommonLuaSupport.h"
#include "framework/TKImageSprite.h"
#include "framework/TKLoadingBase.h"
#include "framework/TKRemoveChildManage.h"

using namespace tklua;
using namespace TKCommonLuaType;

namespace {

// These prefixes join with the literal after them at compile time: TK_LAYER "new" is
// "tkcommon.TKGameLayer:new". They work only next to a string literal, not next to a variable.
#define TK_LAYER "tkcommon.TKGameLayer:"
#define TK_LOADING "tkcommon.TKLoadingBase:"

// Reads self from index 1, so the arguments a script writes after the colon start at index 2 and
// the counts given to CheckArgCount are one higher than the script's own.
TKGameLayer* Layer(lua_State* L, const char* function)
{
    return eng::checkObject<TKGameLayer>(L, 1, kGameLayer, function);
}

TKLoadingBase* Loading(lua_State* L, const char* function)
{
    return eng::checkObject<TKLoadingBase>(L, 1, kLoadingBase, function);
}

// Index 1 is what stands before the colon and is not read; the optional loading object is at index
// 2.
int LayerNew(lua_State* L)
{
    const char* function = TK_LAYER "new";
    CheckArgCount(L, function, 1, 2);
    TKLoadingBase* loading = eng::optObject<TKLoadingBase>(L, 2, kLoadingBase, function);
    // Without this extra reference the layer would hold one that belongs to somebody else, and
    // giving it up would unbalance the count. With no loading object there is nothing to retain.
    if (loading)
        loading->retain(); // the layer takes over one reference
    auto* layer = new TKGameLayer(loading);
    // The reference that came with new goes to the autorelease pool, so this function must not
    // release the layer itself.
    layer->autorelease();
    eng::LuaObjects::push(L, layer, kGameLayer);
    return 1;
}

int LayerCreate(lua_State* L)
{
    CheckArgCount(L, TK_LAYER "create", 1);
    // No autorelease here, unlike in LayerNew: the object comes from create and not from a bare
    // new.
    eng::LuaObjects::push(L, TKGameLayer::create(), kGameLayer);
    return 1;
}

int LayerAddNextFrameToDo(lua_State* L)
{
    const char* function = TK_LAYER "AddNextFrameToDo";
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    // The function becomes an integer handler only after self has been checked, so a call on a
    // wrong object ends before a handler is made. The number returned to the script is the one
    // AddLuaNextFrameToDo gives.
    const int handler = CheckFunction(L, 2, "func", function);
    lua_pushinteger(L, layer->AddLuaNextFrameToDo(static_cast<unsigned>(handler)));
    return 1;
}

using NameCall = void (TKGameLayer::*)(const char*);

// Names that are loaded (`load`) stay inside the app's folders.
int LayerName(lua_State* L, NameCall call, bool load, const char* function)
{
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    const std::string name = CheckString(L, 2, "name", function);
    if (load)
        CheckScriptPath(L, name, PathUse::Name, function);
    (layer->*call)(name.c_str());
    return 0;
}

int LayerAddPlist(lua_State* L) { return LayerName(L, &TKGameLayer::AddPlist, true, TK_LAYER "AddPlist"); }
// Removing passes false, so the name skips the path check that adding applies.
int LayerRemovePlist(lua_State* L) { return LayerName(L, &TKGameLayer::RemovePlist, false, TK_LAYER "RemovePlist"); }
int LayerAddTexture(lua_State* L)
{
    return LayerName(L, &TKGameLayer::AddTextureNoLoad, true, TK_LAYER "AddTextureNoLoad");
}
int LayerRemoveTexture(lua_State* L)
{
    return LayerName(L, &TKGameLayer::RemoveTextureNoLoad, false, TK_LAYER "RemoveTextureNoLoad");
}

using FlagCall = void (TKGameLayer::*)(bool);

// Shared body of the three switches, which differ only in the member function and in the name used
// for errors.
int LayerFlag(lua_State* L, FlagCall call, const char* function)
{
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    (layer->*call)(CheckBool(L, 2, "flag", function));
    return 0;
}

int LayerSetWaitAsync(lua_State* L)
{
    return LayerFlag(L, &TKGameLayer::SetWaitAsyncHttpRes, TK_LAYER "SetWaitAsyncHttpRes");
}
int LayerSetWaitDownload(lua_State* L)
{
    return LayerFlag(L, &TKGameLayer::SetWaitDownloadRes, TK_LAYER "SetWaitDownloadRes");
}
int LayerSetDisableTouch(lua_State* L)
{
    return LayerFlag(L, &TKGameLayer::SetNeedDiableOtherTouch, TK_LAYER "SetNeedDiableOtherTouch");
}

int LayerSetAllElementPosMove(lua_State* L)
{
    const char* function = TK_LAYER "SetAllElementPosMove";
    CheckArgCount(L, function, 3);
    TKGameLayer* layer = Layer(L, function);
    // C++ does not fix the order in which the two arguments are evaluated, so when both are wrong
    // either dx or dy may be the one reported.
    layer->SetAllElementPosMove(CheckInt(L, 2, "dx", function), CheckInt(L, 3, "dy", function));
    return 0;
}

// SetTimer(func, id, interval [, repeat = -1])
int LayerSetTimer(lua_State* L)
{
    const char* function = TK_LAYER "SetTimer";
    CheckArgCount(L, function, 4, 5);
    TKGameLayer* layer = Layer(L, function);
    // Tests the type first without making a handler, so that a wrong func is reported before a
    // wrong id or interval. The handler itself is made in the last step.
    if (!lua_isfunction(L, 2))
        ArgError(L, "func", function);
    const int id = CheckInt(L, 3, "id", function);
    const float interval = CheckFloat(L, 4, "interval", function);
    // Tests the argument count, not the value: a left-out repeat gives -1, but an explicit nil
    // counts as a fifth argument and goes to CheckInt.
    const int repeat = lua_gettop(L) >= 5 ? CheckInt(L, 5, "repeat", function) : -1;
    // CheckFunction runs after id, interval and repeat have passed, so none of their errors can
    // leave a handler behind that no timer owns. Keep it last when adding arguments.
    layer->SetLuaTimer(static_cast<unsigned>(CheckFunction(L, 2, "func", function)), id, interval, repeat);
    return 0;
}

int LayerKillTimer(lua_State* L)
{
    const char* function = TK_LAYER "KillTimer";
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    layer->KillLuaTimer(CheckInt(L, 2, "id", function));
    return 0;
}

int LayerKillAllTimer(lua_State* L)
{
    CheckArgCount(L, TK_LAYER "KillAllTimer", 1);
    Layer(L, TK_LAYER "KillAllTimer")->KillAllTimer();
    return 0;
}

int LayerGetData(lua_State* L)
{
    const char* function = TK_LAYER "GetTKDataForLua";
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    // The layer's data goes straight to PushTKCommonDataForLua, which has to leave exactly one
    // value on the stack to match the return count.
    PushTKCommonDataForLua(L, layer->GetTKDataForLua(CheckInt(L, 2, "type", function)));
    return 1;
}

int LayerBlockGet(lua_State* L)
{
    const char* function = TK_LAYER "BlockGetWebsiteContent";
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    // The text is copied into a local character buffer because the layer method takes data() of a
    // vector and not the constant text of a string.
    std::vector<char> url = WritableChars(CheckString(L, 2, "url", function));
    lua_pushinteger(L, layer->BlockGetWebsiteContent(url.data()));
    return 1;
}

int LayerAsyncGet(lua_State* L)
{
    const char* function = TK_LAYER "AsyncGetWebsiteContent";
    CheckArgCount(L, function, 4);
    TKGameLayer* layer = Layer(L, function);
    // The buffer is destroyed when this function returns, so the pointer is good only during the
    // call, even though the request may finish later.
    std::vector<char> url = WritableChars(CheckString(L, 2, "url", function));
    // The target is a required argument of its own and is checked like self; a script that wants
    // the answer on the same layer passes that layer again.
    TKGameLayer* target = eng::checkObject<TKGameLayer>(L, 3, kGameLayer, function);
    const int key = CheckInt(L, 4, "key", function);
    lua_pushinteger(L, layer->AsyncGetWebsiteContent(url.data(), target, key));
    return 1;
}

using HandlerCall = void (TKGameLayer::*)(unsigned);

// Shared body of the two handler setters. Self is checked before the function is turned into a
// handler, as in LayerAddNextFrameToDo.
int LayerHandler(lua_State* L, HandlerCall call, const char* function)
{
    CheckArgCount(L, function, 2);
    TKGameLayer* layer = Layer(L, function);
    (layer->*call)(static_cast<unsigned>(CheckFunction(L, 2, "func", function)));
    return 0;
}

int LayerSetHttpHandler(lua_State* L)
{
    return LayerHandler(L, &TKGameLayer::SetLuaHttpAsyResHandle, TK_LAYER "SetLuaHttpAsyResHandle");
}
int LayerSetDownloadHandler(lua_State* L)
{
    return LayerHandler(L, &TKGameLayer::SetLuaFileDownLoadHandle, TK_LAYER "SetLuaFileDownLoadHandle");
}

// RegisterTKCommonLayers hands this table to RegisterClass. The C++ names differ from the script
// names in places, for example LayerGetData is GetTKDataForLua, so search by the string.
const Method kLayerMethods[] = {
    {"new", LayerNew},
    {"create", LayerCreate},
    {"AddNextFrameToDo", LayerAddNextFrameToDo},
    {"AddPlist", LayerAddPlist},
    {"RemovePlist", LayerRemovePlist},
    {"AddTextureNoLoad", LayerAddTexture},
    {"RemoveTextureNoLoad", LayerRemoveTexture},
    {"SetWaitAsyncHttpRes", LayerSetWaitAsync},
    {"SetWaitDownloadRes", LayerSetWaitDownload},
    {"SetNeedDiableOtherTouch", LayerSetDisableTouch},
    {"SetAllElementPosMove", LayerSetAllElementPosMove},
    {"SetTimer", LayerSetTimer},
    {"KillTimer", LayerKillTimer},
    {"KillAllTimer", LayerKillAllTimer},
    {"GetTKDataForLua", LayerGetData},
    {"BlockGetWebsiteContent", LayerBlockGet},
    {"AsyncGetWebsiteContent", LayerAsyncGet},
    {"SetLuaHttpAsyResHandle", LayerSetHttpHandler},
    {"SetLuaFileDownLoadHandle", LayerSetDownloadHandler},
};

// Works like LayerNew, but takes no argument after the colon, and the object is pushed under its
// own type name so that Loading accepts it later.
int LoadingNew(lua_State* L)
{
    CheckArgCount(L, TK_LOADING "new", 1);
    auto* loading = new TKLoadingBase();
    loading->autorelease();
    eng::LuaObjects::push(L, loading, kLoadingBase);
    return 1;
}

int LoadingCreate(lua_State* L)
{
    CheckArgCount(L, TK_LOADING "create", 1);
    eng::LuaObjects::push(L, TKLoadingBase::create(), kLoadingBase);
    return 1;
}

int LoadingSetProNum(lua_State* L)
{
    const char* function = TK_LOADING "SetProNum";
    CheckArgCount(L, function, 2);
    TKLoadingBase* loading = Loading(L, function);
    // The number is passed on as given; no range is applied here.
    loading->SetProNum(CheckInt(L, 2, "progress", function));
    return 0;
}

int LoadingGetProNum(lua_State* L)
{
    CheckArgCount(L, TK_LOADING "GetProNum", 1);
    lua_pushinteger(L, Loading(L, TK_LOADING "GetProNum")->GetProNum());
    return 1;
}

int LoadingSetTimeGap(lua_State* L)
{
    const char* function = TK_LOADING "SetLoadTimeGap";
    CheckArgCount(L, function, 2);
    TKLoadingBase* loading = Loading(L, function);
    // A fractional number that the error text calls seconds, while SetLimitTime below takes a
    // whole number called milliseconds. Half a second is 0.5 here and 500 there.
    loading->SetLoadTimeGap(CheckFloat(L, 2, "seconds", function));
    return 0;
}

int LoadingGetTimeGap(lua_State* L)
{
    CheckArgCount(L, TK_LOADING "GetLoadTimeGap", 1);
    lua_pushnumber(L, Loading(L, TK_LOADING "GetLoadTimeGap")->GetLoadTimeGap());
    return 1;
}

int LoadingSetLimitTime(lua_State* L)
{
    const char* function = TK_LOADING "SetLimitTime";
    CheckArgCount(L, function, 2);
    TKLoadingBase* loading = Loading(L, function);
    loading->SetLimitTime(CheckInt(L, 2, "milliseconds", function));
    return 0;
}

int LoadingGetLimitTime(lua_State* L)
{
    CheckArgCount(L, TK_LOADING "GetLimitTime", 1);
    lua_pushinteger(L, Loading(L, TK_LOADING "GetLimitTime")->GetLimitTime());
    return 1;
}

// The class has TKGameLayer as its base but lists its own new and create, since the layer's
// versions would build a plain TKGameLayer.
const Method kLoadingMethods[] = {
    {"new", LoadingNew},
    {"create", LoadingCreate},
    {"SetProNum", LoadingSetProNum},
    {"GetProNum", LoadingGetProNum},
    {"SetLoadTimeGap", LoadingSetTimeGap},
    {"GetLoadTimeGap", LoadingGetTimeGap},
    {"SetLimitTime", LoadingSetLimitTime},
    {"GetLimitTime", LoadingGetLimitTime},
};

// spriteWithFile(file, layer): the sprite or nil.
int SpriteWithFile(lua_State* L)
{
    const char* function = "tkcommon.TKImageSprite:spriteWithFile";
    // The count is exact, so a script without a layer must still write the nil:
    // spriteWithFile(file, nil) has three arguments including the class, spriteWithFile(file) has
    // two and is refused.
    CheckArgCount(L, function, 3);
    // Called on the class and not on an object, so index 1 is checked as the class table.
    CheckClassTable(L, kImageSprite, function);
    const std::string file = CheckString(L, 2, "file", function);
    // The path is checked before the sprite is created, so a refused name never reaches
    // spriteWithFile.
    CheckScriptPath(L, file, PathUse::Name, function);
    TKGameLayer* layer = eng::optObject<TKGameLayer>(L, 3, kGameLayer, function);
    eng::LuaObjects::push(L, TKImageSprite::spriteWithFile(file.c_str(), layer), kImageSprite);
    return 1;
}

const Method kSpriteMethods[] = {
    {"spriteWithFile", SpriteWithFile},
};

// The queue is process-wide: a method works on the current one, whatever object it is called on.
int RemoveShared(lua_State* L)
{
    const char* function = "tkcommon.TKRemoveChildManage:sharedRemoveChildManage";
    CheckArgCount(L, function, 1);
    CheckClassTable(L, kRemoveChildManage, function);
    // Pushed with PushUser and read back with CheckUser, not through LuaObjects like the layers
    // and sprites; the type has no LuaTypes entry either.
    PushUser(L, TKRemoveChildManage::sharedRemoveChildManage(), kRemoveChildManage);
    return 1;
}

int RemoveChild(lua_State* L)
{
    const char* function = "tkcommon.TKRemoveChildManage:RemoveChild";
    CheckArgCount(L, function, 2, 3);
    // Checks only the type of self. The object found there is not used, as the call below fetches
    // the shared one again.
    CheckUser(L, 1, kRemoveChildManage, "self", function);
    eng::Node* node = eng::checkObject<eng::Node>(L, 2, "eng.Node", function);
    // The parent may be left out, which is why two or three arguments are allowed; the node itself
    // is required.
    eng::Node* parent = eng::optObject<eng::Node>(L, 3, "eng.Node", function);
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(node, parent);
    return 0;
}

int RemoveAllChild(lua_State* L)
{
    const char* function = "tkcommon.TKRemoveChildManage:RemoveAllChild";
    CheckArgCount(L, function, 1);
    CheckUser(L, 1, kRemoveChildManage, "self", function);
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
    return 0;
}

const Method kRemoveMethods[] = {
    {"sharedRemoveChildManage", RemoveShared},
    {"RemoveChild", RemoveChild},
    {"RemoveAllChild", RemoveAllChild},
};

} // namespace

// Works in three passes: the C++ types, then the tolua type names, then the classes with their
// methods. A new class needs its entry in each pass that applies to it, and a base belongs before
// the classes derived from it.
void RegisterTKCommonLayers(lua_State* L)
{
    eng::LuaTypes::add<TKGameLayer>(kGameLayer, "TKGameLayer", "eng.Layer");
    // TKGameLayer is the base, so it is added in the line before. The eng.Layer and eng.Sprite
    // bases are only named here, not registered by this function.
    eng::LuaTypes::add<TKLoadingBase>(kLoadingBase, "TKLoadingBase", kGameLayer);
    eng::LuaTypes::add<TKImageSprite>(kImageSprite, "TKImageSprite", "eng.Sprite");
    // tolua_usertype creates the metatable for a type name, so the names are made known before
    // RegisterClass attaches methods to them.
    tolua_usertype(L, kGameLayer);
    tolua_usertype(L, kLoadingBase);
    tolua_usertype(L, kImageSprite);
    tolua_usertype(L, kRemoveChildManage);
    RegisterClass(L, "TKGameLayer", kGameLayer, "eng.Layer", kLayerMethods);
    RegisterClass(L, "TKLoadingBase", kLoadingBase, kGameLayer, kLoadingMethods);
    RegisterClass(L, "TKImageSprite", kImageSprite, "eng.Sprite", kSpriteMethods);
    RegisterClass(L, "TKRemoveChildManage", kRemoveChildManage, "", kRemoveMethods);
}
