#pragma once

struct lua_State;

// Adds the net layer's part of the script module "tkcommon" (the classes "TKFileDowndloader"
// and "TKWebClient" and the functions "TKHttpClient_AddDNSInfo", "TKHttpClient_SetDPlus" and
// "TKUnZip_UnZip") to what register_all_tkcommon installs. The host's registration calls it; a
// further call changes nothing.
void InstallTKCommonNetLua();

// The registration itself, run inside the open table "tkcommon".
void RegisterTKCommonNet(lua_State* L);
