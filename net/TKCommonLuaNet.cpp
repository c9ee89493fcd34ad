#include "net/TKCommonLuaNet.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/lua/LuaObjects.h"
#include "engine/lua/LuaTypes.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKCommonLuaSupport.h"
#include "framework/TKGameLayer.h"
#include "net/TKFileDowndloader.h"
#include "net/TKHttpClient.h"
#include "net/TKUnZip.h"
#include "net/TKWebClient.h"

using namespace tklua;
using namespace TKCommonLuaType;

namespace {

#define TK_DOWN "tkcommon.TKFileDowndloader:"
#define TK_WEB "tkcommon.TKWebClient:"

// ---------------------------------------------------------------- TKFileDowndloader

TKFileDowndloader* Downloader(lua_State* L, const char* function)
{
    return eng::checkObject<TKFileDowndloader>(L, 1, kFileDownloader, function);
}

int DownShare(lua_State* L)
{
    const char* function = TK_DOWN "shareFileDownloader";
    CheckArgCount(L, function, 1);
    CheckClassTable(L, kFileDownloader, function);
    eng::LuaObjects::push(L, TKFileDowndloader::shareFileDownloader(), kFileDownloader);
    return 1;
}

int DownExtraPath(lua_State* L)
{
    const char* function = TK_DOWN "SetResourceUpdateExtraUrlPathMode";
    CheckArgCount(L, function, 2);
    TKFileDowndloader* downloader = Downloader(L, function);
    downloader->SetResourceUpdateExtraUrlPathMode(CheckBool(L, 2, "on", function));
    return 0;
}

// The local folder is an absolute folder inside the app's folders; an empty unzip folder
// means the local folder.
std::vector<char> LocalFolder(lua_State* L, int index, const char* name, bool emptyAllowed, const char* function)
{
    const std::string folder = CheckString(L, index, name, function);
    if (!(emptyAllowed && folder.empty()))
        CheckScriptPath(L, folder, PathUse::Absolute, function);
    return WritableChars(folder);
}

// ResourceUpdate(address, localFolder, layer, unzip, unzipFolder, followRedirect)
int DownResourceUpdate(lua_State* L)
{
    const char* function = TK_DOWN "ResourceUpdate";
    CheckArgCount(L, function, 7);
    TKFileDowndloader* downloader = Downloader(L, function);
    std::vector<char> address = WritableChars(CheckString(L, 2, "address", function));
    std::vector<char> folder = LocalFolder(L, 3, "localFolder", false, function);
    TKGameLayer* layer = eng::optObject<TKGameLayer>(L, 4, kGameLayer, function);
    const bool unzip = CheckBool(L, 5, "unzip", function);
    std::vector<char> unzipFolder = LocalFolder(L, 6, "unzipFolder", true, function);
    const bool redirect = CheckBool(L, 7, "followRedirect", function);
    lua_pushboolean(L, downloader->ResourceUpdate(address.data(), folder.data(), layer, unzip, unzipFolder.data(),
                                                  redirect));
    return 1;
}

// SingleFileDownload(address, localFolder, layer, followRedirect, unzip, unzipFolder, localName)
int DownSingleFile(lua_State* L)
{
    const char* function = TK_DOWN "SingleFileDownload";
    CheckArgCount(L, function, 8);
    TKFileDowndloader* downloader = Downloader(L, function);
    std::vector<char> address = WritableChars(CheckString(L, 2, "address", function));
    std::vector<char> folder = LocalFolder(L, 3, "localFolder", false, function);
    TKGameLayer* layer = eng::optObject<TKGameLayer>(L, 4, kGameLayer, function);
    const bool redirect = CheckBool(L, 5, "followRedirect", function);
    const bool unzip = CheckBool(L, 6, "unzip", function);
    std::vector<char> unzipFolder = LocalFolder(L, 7, "unzipFolder", true, function);
    const std::string name = CheckString(L, 8, "localName", function);
    // A name below the local folder.
    if (!name.empty() && (name[0] == '/' || !IsScriptPathAllowed(name, PathUse::Name)))
        tklua::Raise(L, "'%s': the path \"%s\" is outside the app's folders", function, name.c_str());
    std::vector<char> localName = WritableChars(name);
    lua_pushboolean(L, downloader->SingleFileDownload(address.data(), folder.data(), layer, redirect, unzip,
                                                      unzipFolder.data(), localName.data()));
    return 1;
}

int DownLayerGone(lua_State* L)
{
    const char* function = TK_DOWN "AsyncTKGameLayerDestory";
    CheckArgCount(L, function, 2);
    TKFileDowndloader* downloader = Downloader(L, function);
    downloader->AsyncTKGameLayerDestory(eng::checkObject<TKGameLayer>(L, 2, kGameLayer, function));
    return 0;
}

int DownStop(lua_State* L)
{
    CheckArgCount(L, TK_DOWN "StopFileDownload", 1);
    Downloader(L, TK_DOWN "StopFileDownload")->StopFileDownload();
    return 0;
}

int DownSetProxy(lua_State* L)
{
    const char* function = TK_DOWN "SetProxyUrl";
    CheckArgCount(L, function, 2);
    TKFileDowndloader* downloader = Downloader(L, function);
    downloader->SetProxyUrl(CheckString(L, 2, "url", function));
    return 0;
}

int DownClearProxy(lua_State* L)
{
    CheckArgCount(L, TK_DOWN "ClearProxyUrl", 1);
    Downloader(L, TK_DOWN "ClearProxyUrl")->ClearProxyUrl();
    return 0;
}

const Method kDownloaderMethods[] = {
    {"shareFileDownloader", DownShare},
    {"SetResourceUpdateExtraUrlPathMode", DownExtraPath},
    {"ResourceUpdate", DownResourceUpdate},
    {"SingleFileDownload", DownSingleFile},
    {"AsyncTKGameLayerDestory", DownLayerGone},
    {"StopFileDownload", DownStop},
    {"SetProxyUrl", DownSetProxy},
    {"ClearProxyUrl", DownClearProxy},
};

// ---------------------------------------------------------------- TKWebClient

TKWebClient* Web(lua_State* L, const char* function)
{
    return eng::checkObject<TKWebClient>(L, 1, kWebClient, function);
}

int WebShare(lua_State* L)
{
    const char* function = TK_WEB "shareWebClient";
    CheckArgCount(L, function, 1);
    CheckClassTable(L, kWebClient, function);
    eng::LuaObjects::push(L, TKWebClient::shareWebClient(), kWebClient);
    return 1;
}

int WebIniGameID(lua_State* L)
{
    const char* function = TK_WEB "IniGameID";
    CheckArgCount(L, function, 2);
    TKWebClient* web = Web(L, function);
    web->IniGameID(CheckInt(L, 2, "id", function));
    return 0;
}

int WebAddUrlUseHex(lua_State* L)
{
    const char* function = TK_WEB "AddUrlUseHex";
    CheckArgCount(L, function, 2);
    TKWebClient* web = Web(L, function);
    web->AddUrlUseHex(CheckString(L, 2, "url", function));
    return 0;
}

int WebSetUrlUseSSL(lua_State* L)
{
    const char* function = TK_WEB "setUrlUseSSL";
    CheckArgCount(L, function, 3);
    TKWebClient* web = Web(L, function);
    const std::string url = CheckString(L, 2, "url", function);
    web->setUrlUseSSL(url, CheckBool(L, 3, "on", function));
    return 0;
}

int WebIsUrlUseSSL(lua_State* L)
{
    const char* function = TK_WEB "isUrlUseSSL";
    CheckArgCount(L, function, 2);
    TKWebClient* web = Web(L, function);
    lua_pushboolean(L, web->isUrlUseSSL(CheckString(L, 2, "url", function)));
    return 1;
}

int WebSetBlockTimeOut(lua_State* L)
{
    const char* function = TK_WEB "SetBlockTimeOut";
    CheckArgCount(L, function, 2);
    TKWebClient* web = Web(L, function);
    web->SetBlockTimeOut(CheckInt(L, 2, "seconds", function));
    return 0;
}

const Method kWebMethods[] = {
    {"shareWebClient", WebShare},
    {"IniGameID", WebIniGameID},
    {"AddUrlUseHex", WebAddUrlUseHex},
    {"setUrlUseSSL", WebSetUrlUseSSL},
    {"isUrlUseSSL", WebIsUrlUseSSL},
    {"SetBlockTimeOut", WebSetBlockTimeOut},
};

// ---------------------------------------------------------------- free functions

// A host name of letters, digits, '-' and '.'.
bool IsHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (unsigned char c : host) {
        if (!std::isalnum(c) && c != '-' && c != '.')
            return false;
    }
    return true;
}

// TKHttpClient_AddDNSInfo(host, address): only a host name and a dotted IPv4 address.
int AddDNSInfo(lua_State* L)
{
    const char* function = "TKHttpClient_AddDNSInfo";
    if (lua_gettop(L) != 2)
        return 0;
    const std::string host = CheckString(L, 1, "host", function);
    const std::string address = CheckString(L, 2, "address", function);
    if (!IsHostName(host))
        tklua::Raise(L, "'%s': \"%s\" is not a host name", function, host.c_str());
    if (!TKHttpClient::IsDottedIPv4(address))
        tklua::Raise(L, "'%s': \"%s\" is not an IPv4 address", function, address.c_str());
    TKHttpClient::AddDNSInfo(host.c_str(), address.c_str());
    return 0;
}

int SetDPlus(lua_State* L)
{
    if (lua_gettop(L) == 1)
        TKHttpClient::SetDPlus(CheckInt(L, 1, "state", "TKHttpClient_SetDPlus"));
    return 0;
}

// TKUnZip_UnZip(zip path [, folder]): both inside the app's folders.
int UnZip(lua_State* L)
{
    const char* function = "TKUnZip_UnZip";
    const int count = lua_gettop(L);
    if (count != 1 && count != 2)
        return 0;
    const std::string zip = CheckString(L, 1, "zip", function);
    CheckScriptPath(L, zip, PathUse::Absolute, function);
    std::string folder;
    if (count == 2 && !lua_isnil(L, 2)) {
        folder = CheckString(L, 2, "folder", function);
        if (!folder.empty())
            CheckScriptPath(L, folder, PathUse::Absolute, function);
    }
    std::vector<char> zipChars = WritableChars(zip);
    std::vector<char> folderChars = WritableChars(folder);
    lua_pushinteger(L, TKUnZip::UnZip(zipChars.data(), folder.empty() ? nullptr : folderChars.data()));
    return 1;
}

} // namespace

void RegisterTKCommonNet(lua_State* L)
{
    eng::LuaTypes::add<TKFileDowndloader>(kFileDownloader, "TKFileDowndloader");
    eng::LuaTypes::add<TKWebClient>(kWebClient, "TKWebClient");
    tolua_usertype(L, kFileDownloader);
    tolua_usertype(L, kWebClient);
    RegisterClass(L, "TKFileDowndloader", kFileDownloader, "", kDownloaderMethods);
    RegisterClass(L, "TKWebClient", kWebClient, "", kWebMethods);
    tolua_function(L, "TKHttpClient_AddDNSInfo", AddDNSInfo);
    tolua_function(L, "TKHttpClient_SetDPlus", SetDPlus);
    tolua_function(L, "TKUnZip_UnZip", UnZip);
}

void InstallTKCommonNetLua()
{
    AddTKCommonLuaExtension(&RegisterTKCommonNet);
}
