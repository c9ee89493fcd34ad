#pragma once

struct lua_State;
class TKDataForLua;

// The script module "tkcommon": the framework's layers, buffers, files, configuration, local
// store, sound and helpers as Lua classes and functions of the table "tkcommon". A host that
// runs scripts installs it once on the engine's Lua state (after the engine's own bindings);
// the app's own start-up installs no module. Returns 1.
int register_all_tkcommon(lua_State* L);

// Bindings of the layers above the framework (downloads, web client, name resolution and
// unzip), run by register_all_tkcommon inside the open module table. Each is added once; the
// host's registration adds the net layer's.
using TKCommonLuaExtension = void (*)(lua_State* L);
void AddTKCommonLuaExtension(TKCommonLuaExtension extension);
// Forgets every added extension (a test starts from an empty registration).
void ResetTKCommonLuaExtensions();

// Lua type names of the module's classes.
namespace TKCommonLuaType {
constexpr const char* kGameLayer = "tkcommon.TKGameLayer";
constexpr const char* kLoadingBase = "tkcommon.TKLoadingBase";
constexpr const char* kDataForLua = "tkcommon.TKDataForLua";
constexpr const char* kFileDownloader = "tkcommon.TKFileDowndloader";
constexpr const char* kCodeConvert = "tkcommon.TKCodeConvert";
constexpr const char* kConf = "tkcommon.TKConf";
constexpr const char* kFileTools = "tkcommon.TKFileTools";
constexpr const char* kImageSprite = "tkcommon.TKImageSprite";
constexpr const char* kLocalData = "tkcommon.TKLocalData";
constexpr const char* kRemoveChildManage = "tkcommon.TKRemoveChildManage";
constexpr const char* kWebClient = "tkcommon.TKWebClient";
constexpr const char* kSoundManage = "tkcommon.SoundManage";
} // namespace TKCommonLuaType

// Pushes a native buffer as "tkcommon.TKDataForLua" (not owned by Lua); nil for null.
void PushTKCommonDataForLua(lua_State* L, TKDataForLua* data);
