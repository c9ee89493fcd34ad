#pragma once

struct lua_State;

namespace eng {

// Registrations of the engine classes in module "eng" (Lua type names "eng.Ref",
// "eng.Node", "eng.Layer", "eng.Scene", "eng.Sprite", "eng.StringObject"). The base part
// also routes print() to the engine log, makes tolua.cast refuse engine objects a type they
// do not have, and adds tolua.isnull(value) (true for nil and dead engine objects).
void registerBaseBindings(lua_State* L);
void registerNodeBindings(lua_State* L);
// eng.getSearchPaths(), eng.setSearchPaths(t), eng.addSearchPath(p, front),
// eng.removeSearchPath(p), eng.fullPathForFilename(name), eng.isFileExist(name).
void registerFilesBindings(lua_State* L);

} // namespace eng
