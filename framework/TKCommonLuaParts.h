#pragma once

struct lua_State;

// The pieces of register_all_tkcommon, each run inside the open table "tkcommon".
void RegisterTKCommonFunctions(lua_State* L);
void RegisterTKCommonLayers(lua_State* L);
void RegisterTKCommonData(lua_State* L);
void RegisterTKCommonFiles(lua_State* L);
