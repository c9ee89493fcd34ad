#pragma once

struct lua_State;

// The script module "gamebase": the animation queue and its animations, the class-wide helpers
// of BaseGlobal, the login and global game records, the game-view base and the scene base as
// Lua classes of the table "gamebase". Needs the module "tkcommon" installed first (three
// classes derive from its TKGameLayer). The app's own start-up installs neither. Returns 1.
int register_all_gamebase(lua_State* L);

namespace GameBaseLuaType {
constexpr const char* kAniManage = "gamebase.AniManage";
constexpr const char* kAniBase = "gamebase.AniBase";
constexpr const char* kBaseGlobal = "gamebase.BaseGlobal";
constexpr const char* kUserLoginData = "gamebase.UserLoginDataDef";
constexpr const char* kGlobalInfo = "gamebase.GlobalInfoDef";
constexpr const char* kGameViewBase = "gamebase.GameViewBase";
constexpr const char* kGameSceneBase = "gamebase.GameSceneBase";
} // namespace GameBaseLuaType
