#pragma once

struct lua_State;
struct UserLoginData;

// The pieces of register_all_gamebase, each run inside the open table "gamebase".
void RegisterGameBaseAnimations(lua_State* L);
void RegisterGameBaseGlobal(lua_State* L);
void RegisterGameBaseRecords(lua_State* L);
void RegisterGameBaseView(lua_State* L);

// The "gamebase.UserLoginDataDef" record at `index`; raises a Lua error for anything else.
UserLoginData* CheckUserLoginData(lua_State* L, int index, const char* function);
