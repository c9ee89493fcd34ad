/*
 * Tests the Lua engine in two areas: running and requiring scripts, and the lifetime of Lua
 * functions that C++ holds as handlers. Script tests write files into a temporary directory on the
 * search path and check results through globals and the log. Handler tests pin a function with
 * refChunk, which gives an integer id, pass that id to a LuaHandler or to ScriptHandlerMgr, and
 * check that the pin goes when the holder or the object does. Ids belong to one Lua state and
 * start again at 1 in the next, so L() is fetched anew after destroyInstance().
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/files/Files.h"
#include "engine/lua/LuaHandler.h"
#include "engine/lua/LuaRefs.h"
#include "engine/lua/ScriptHandlerMgr.h"
#include "LuaFixture.h"
#include "support/TempDir.h"

namespace eng::test {
namespace {

using LuaEngineScripts = LuaFixture;
using LuaEngineHandlers = LuaFixture;

// A key for one kind of handler; the tests need it only to differ from the 7 and 1 used beside it.
const int kHandlerType = 10005;

// Binary mode keeps newlines and other bytes as given. The temporary stream closes at the end of
// the statement, so the file is complete on return. Directories are not created: the one in the
// path must exist.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Puts a temporary directory on the search path, with game and game/ui ready for the files that
// tests write.
class LuaEngineRequire : public LuaFixture {
protected:
    void SetUp() override
    {
        files()->addSearchPath(dir.path());
        files()->createDirectory(dir.file("game/ui"));
    }
    void TearDown() override
    {
        // Files is a shared instance that outlives the test, so the path is taken out while the
        // directory still exists.
        files()->removeSearchPath(dir.path());
        LuaFixture::TearDown();
    }
    Files* files() { return Files::getInstance(); }
    void write(const std::string& relative, const std::string& text) { writeFile(dir.file(relative), text); }

    // As a member it is made before SetUp and destroyed after TearDown, so the path is valid for
    // as long as it is registered.
    TempDir dir;
};

// Tells whether the id still leads to a function. The lookup pushes one value whatever it finds,
// and the pop restores the stack, which other tests expect to be empty.
bool isPinned(lua_State* L, int id)
{
    getFunctionByRef(L, id);
    bool pinned = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return pinned;
}

TEST_F(LuaEngineScripts, ExecuteStringReportsLoadAndRuntimeErrors)
{
    EXPECT_EQ(0, engine()->executeString("answer = 6 * 7"));
    EXPECT_EQ(42.0, globalNumber("answer"));

    EXPECT_NE(0, engine()->executeString("answer = = 1"));
    EXPECT_TRUE(logs.contains("[LUA ERROR]"));
    // A chunk that does not compile runs no part of itself, so the earlier value stays.
    EXPECT_EQ(42.0, globalNumber("answer"));

    logs.clear();
    EXPECT_NE(0, engine()->executeString("local t = nil; answer = t.field"));
    EXPECT_TRUE(logs.contains("attempt to index"));
    EXPECT_TRUE(logs.contains("stack traceback:"));
    // The error message and the traceback must not be left on the stack after a failure.
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaEngineRequire, ScriptFilesRunThroughTheSearchPaths)
{
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before the text
    // is compiled. The hex escape ends at the m, which is no hex digit; a script starting with a
    // to f would be swallowed by it.
    write("game/main.lua", "\xEF\xBB\xBFmainRan = (mainRan or 0) + 1");
    EXPECT_EQ(0, engine()->executeScriptFile("game/main.lua"));
    // A full path works too. Running a file is not cached as require is, so the count reaches 2.
    EXPECT_EQ(0, engine()->executeScriptFile(dir.file("game/main.lua")));
    EXPECT_EQ(2.0, globalNumber("mainRan"));

    EXPECT_NE(0, engine()->executeScriptFile("game/missing.lua"));
    EXPECT_TRUE(logs.contains("script not found: game/missing.lua"));

    write("game/broken.lua", "local x = \n error('in file')");
    EXPECT_NE(0, engine()->executeScriptFile("game/broken.lua"));
    EXPECT_TRUE(logs.contains("game/broken.lua:2: in file"));
}

TEST_F(LuaEngineRequire, RequireMapsDottedNamesToFilesAndCachesModules)
{
    write("game/ui/shop.lua", "loads = (loads or 0) + 1\nreturn { title = 'Shop', helper = require('game.util') }");
    write("game/util.lua", "return { twice = function(n) return n * 2 end }");
    // The second require returns the same table without running the file again, so loads stays 1.
    // A name with .lua at its end leads to the same cached module as the name without it.
    run(R"(
        local shop = require("game.ui.shop")
        local again = require("game.ui.shop")
        assert(shop == again)
        title = shop.title
        doubled = shop.helper.twice(21)
        sameUtil = require("game.util.lua") == shop.helper
    )");
    EXPECT_EQ("Shop", globalString("title"));
    EXPECT_EQ(42.0, globalNumber("doubled"));
    EXPECT_EQ(1.0, globalNumber("loads"));
}

TEST_F(LuaEngineRequire, RequireErrorsNameTheFile)
{
    // An unclosed table makes the module fail to compile, which is reported differently from the
    // missing file below.
    write("game/bad.lua", "return {");
    EXPECT_NE(0, engine()->executeString("require('game.bad')"));
    EXPECT_TRUE(logs.contains("error loading module 'game.bad' from file 'game/bad.lua'"));

    logs.clear();
    EXPECT_NE(0, engine()->executeString("require('game.nothing')"));
    EXPECT_TRUE(logs.contains("no file 'game/nothing.lua' in the engine search paths"));
}

TEST_F(LuaEngineRequire, SearchPathsAddedFromScriptsServeRequire)
{
    TempDir other;
    writeFile(other.file("extra.lua"), "return 'extra module'");
    lua_pushstring(L(), other.path().c_str());
    lua_setglobal(L(), "other");
    run("eng.addSearchPath(other); value = require('extra'); eng.removeSearchPath(other)");
    EXPECT_EQ("extra module", globalString("value"));
}

TEST_F(LuaEngineRequire, EngineSearchPathFeedsPackagePath)
{
    TempDir plain;
    writeFile(plain.file("plainmod.lua"), "return 'from package.path'");
    // The directory is given to the engine and not to files(), as the other tests do.
    engine()->addSearchPath(plain.path());
    run("value = require('plainmod')");
    EXPECT_EQ("from package.path", globalString("value"));
}

TEST_F(LuaEngineScripts, DestroyInstanceGivesAFreshState)
{
    run("leftover = 1");
    EXPECT_EQ(1, refChunk(L(), "return function() end"));
    EXPECT_EQ(2, refChunk(L(), "return function() end"));
    LuaEngine::destroyInstance();
    // peekInstance does not create an engine, so null proves that the old one is gone. The L() in
    // the next line starts a new one.
    EXPECT_EQ(nullptr, LuaEngine::peekInstance());
    EXPECT_TRUE(globalIsNil("leftover"));
    EXPECT_EQ(1, refChunk(L(), "return function() end"));
}

TEST_F(LuaEngineHandlers, HandlerIsUnpinnedWithItsLastHolder)
{
    int id = refChunk(L(), "return function() return 9 end");
    RefPtr<LuaHandler> first(LuaHandler::create(id));
    RefPtr<LuaHandler> second = first;
    // From here on, first and second are the two holders that keep the handler alive.
    host.step(); // the pool lets go of its reference
    first.reset();
    EXPECT_TRUE(isPinned(L(), id));
    EXPECT_EQ(9, stack()->executeFunctionByHandler(second->getHandler(), 0));
    second.reset();
    EXPECT_FALSE(isPinned(L(), id));
    EXPECT_EQ(0, getFunctionRefCount(L()));
}

TEST_F(LuaEngineHandlers, HandlerFromAnEarlierStateLeavesTheNewOneAlone)
{
    ASSERT_EQ(0, luaL_loadstring(L(), "return 1"));
    // Pins the function found at the given stack index and leaves it on the stack, hence the pop
    // that follows.
    RefPtr<LuaHandler> stale(LuaHandler::createWithFunction(L(), -1));
    lua_pop(L(), 1);
    ASSERT_TRUE(stale);
    EXPECT_EQ(1, stale->getHandler());
    LuaEngine::destroyInstance();
    int fresh = refChunk(L(), "return function() return 2 end");
    // The test depends on this clash: the old handler and the new function both carry id 1, in
    // different states. Dropping the old handler must not unpin the new function.
    ASSERT_EQ(1, fresh);
    host.step();
    stale.reset();
    EXPECT_TRUE(isPinned(L(), fresh));
}

TEST_F(LuaEngineHandlers, ObjectHandlersAreReplacedRemovedAndQueried)
{
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    Node* node = Node::create();
    host.add(node);
    int first = refChunk(L(), "return function() return 1 end");
    int second = refChunk(L(), "return function() return 2 end");
    int other = refChunk(L(), "return function() return 3 end");
    mgr->addObjectHandler(node, first, kHandlerType);
    mgr->addObjectHandler(node, other, 7);
    EXPECT_EQ(first, mgr->getObjectHandler(node, kHandlerType));
    // Same object and type as the first handler, so it takes its place and the first function is
    // unpinned. The one under type 7 is not touched.
    mgr->addObjectHandler(node, second, kHandlerType);
    EXPECT_EQ(second, mgr->getObjectHandler(node, kHandlerType));
    EXPECT_FALSE(isPinned(L(), first));
    EXPECT_EQ(2, stack()->executeFunctionByHandler(mgr->getObjectHandler(node, kHandlerType), 0));

    mgr->removeObjectHandler(node, kHandlerType);
    // 0 stands for no handler; function ids start at 1.
    EXPECT_EQ(0, mgr->getObjectHandler(node, kHandlerType));
    EXPECT_FALSE(isPinned(L(), second));
    EXPECT_EQ(other, mgr->getObjectHandler(node, 7));
    EXPECT_EQ(0, mgr->getObjectHandler(host.scene(), 7));
}

TEST_F(LuaEngineHandlers, HandlersGoWhenTheirObjectDies)
{
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    Node* node = Node::create();
    host.add(node);
    int handler = refChunk(L(), "return function() return 1 end");
    int other = refChunk(L(), "return function() return 2 end");
    mgr->addObjectHandler(node, handler, kHandlerType);
    mgr->addObjectHandler(node, other, 1);
    // Drops the reference of the tree; the step then drops that of the pool, and the node dies
    // with both of its handlers.
    node->removeFromParent();
    host.step();
    EXPECT_EQ(0u, mgr->getObjectCount());
    EXPECT_FALSE(isPinned(L(), handler));
    EXPECT_FALSE(isPinned(L(), other));
}

TEST_F(LuaEngineHandlers, AHandlerMayDestroyItsOwnObject)
{
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    Node* node = Node::create();
    host.add(node);
    setGlobalObject("node", node, "eng.Node");
    int handler = refChunk(L(), "return function() node:removeFromParent(); return node:isAlive() and 1 or 5 end");
    mgr->addObjectHandler(node, handler, kHandlerType);
    // Clears the pool's reference, so that removeFromParent inside the handler drops the last one.
    host.step();
    // The node dies during the call, and its handler is unpinned while still running. Lua keeps a
    // running function alive, so it can finish and return 5, the value for a dead node.
    EXPECT_EQ(5, stack()->executeFunctionByHandler(handler, 0));
    EXPECT_EQ(0u, mgr->getObjectCount());
    EXPECT_FALSE(isPinned(L(), handler));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaEngineHandlers, DestroyingTheEngineDropsTheManager)
{
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    Node* node = Node::create();
    host.add(node);
    mgr->addObjectHandler(node, refChunk(L(), "return function() end"), kHandlerType);
    LuaEngine::destroyInstance();
    EXPECT_EQ(nullptr, ScriptHandlerMgr::peekInstance());
    // getInstance makes a new manager, which knows nothing of the node although the node is still
    // alive.
    EXPECT_EQ(0, ScriptHandlerMgr::getInstance()->getObjectHandler(node, kHandlerType));
    // Removes the manager that the line above created.
    ScriptHandlerMgr::destroyInstance();
}

} // namespace
} // namespace eng::test
