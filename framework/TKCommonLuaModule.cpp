#include "framework/TKCommonLuaModule.h"

#include <algorithm>
#include <vector>

#include <tolua++.h>

#include "engine/lua/LuaBindingSupport.h"
#include "framework/TKCommonLuaParts.h"

namespace {

std::vector<TKCommonLuaExtension>& Extensions()
{
    static std::vector<TKCommonLuaExtension> extensions;
    return extensions;
}

} // namespace

void AddTKCommonLuaExtension(TKCommonLuaExtension extension)
{
    auto& extensions = Extensions();
    if (extension && std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
        extensions.push_back(extension);
}

void ResetTKCommonLuaExtensions() { Extensions().clear(); }

int register_all_tkcommon(lua_State* L)
{
    tolua_open(L);
    eng::beginBindingModule(L, "tkcommon");
    RegisterTKCommonFunctions(L);
    RegisterTKCommonLayers(L);
    RegisterTKCommonData(L);
    RegisterTKCommonFiles(L);
    for (TKCommonLuaExtension extension : Extensions())
        extension(L);
    eng::endBindingModule(L);
    return 1;
}
