/*
 * Tests the Lua bindings from both sides: C++ pushes engine objects into globals, a script works
 * on them, and C++ reads globals, the node tree or the log to see what happened. Scripts keep as
 * globals whatever C++ must read back, since their locals end with the chunk. Object lifetime runs
 * through many of the tests: create() leaves a reference with the autorelease pool, host.step()
 * drops it, and a Lua value does not keep its object alive. A failed script shows as a non-zero
 * result of executeString plus a logged message.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <tolua++.h>

#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/StringObject.h"
#include "engine/files/Files.h"
#include "engine/lua/LuaBindingSupport.h"
#include "engine/lua/LuaTypes.h"
#include "LuaFixture.h"
#include "support/TempDir.h"

namespace eng::test {
namespace {

using LuaBinding = LuaFixture;

TEST_F(LuaBinding, ScriptBuildsATreeThatCppReadsBack)
{
    setGlobalObject("scene", host.scene(), "eng.Scene");
    run(R"(
        local root = eng.Node:create()
        root:setName("root")
        local child = eng.Node:create()
        child:setName("child")
        child:setTag(7)
        root:addChild(child)
        root:setPosition(10, 20)
        scene:addChild(root, 3)
        found = scene:getChildByName("root"):getChildByName("child")
        sameChild = (found == child) and (found:getParent() == root)
        childName = found:getName()
        rootX = root:getPositionX()
    )");
    Node* child = find(host.scene(), "root/child");
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(7, child->getTag());
    EXPECT_EQ(Vec2(10, 20), child->getParent()->getPosition());
    // The 3 is the second argument of addChild in the script.
    EXPECT_EQ(3, child->getParent()->getLocalZOrder());
    EXPECT_EQ("child", globalString("childName"));
    EXPECT_EQ(10.0, globalNumber("rootX"));
    run("assert(sameChild)");
    // Lua does not own the nodes: the tree keeps them alive past the frame.
    host.step();
    // The one reference left is the parent's: the pool has dropped its own, and the userdata in
    // "found" counts for none.
    run("assert(found:getName() == 'child' and found:getReferenceCount() == 1)");
}

TEST_F(LuaBinding, ObjectsGetTheMetatableOfTheirDynamicType)
{
    // Has no Lua type of its own, so the lookup falls back to eng.Ref.
    struct Plain : Ref {};
    struct Case {
        Ref* object;
        // Type name given at the push. It may be a base of the real type, or null, and the dynamic
        // type still decides the metatable.
        const char* pushedAs;
        const char* expected;
    };
    // Made with new and not put in the pool, so the test owns this reference and releases it at
    // the end.
    Plain* plain = new Plain();
    const Case cases[] = {
        {Sprite::create(), "eng.Node", "eng.Sprite"},
        {Layer::create(), "eng.Ref", "eng.Layer"},
        {LayerColor::create(), "eng.Node", "eng.Layer"},   // unregistered: nearest registered base
        {Scene::create(), nullptr, "eng.Scene"},
        {StringObject::create("x"), "eng.Ref", "eng.StringObject"},
        {plain, "eng.Ref", "eng.Ref"},
    };
    for (const Case& c : cases) {
        setGlobalObject("object", c.object, c.pushedAs);
        run("objectType = tolua.type(object)");
        EXPECT_EQ(c.expected, globalString("objectType")) << c.expected;
    }
    plain->release();
}

TEST_F(LuaBinding, AppTypesNameEngineBasesAndAreFoundByDynamicType)
{
    struct GameLayer : Layer {
        bool init() override { return Layer::init(); }
    };
    lua_State* state = L();
    // Two registrations are needed. This one ties the C++ type to its Lua name, for the lookup by
    // dynamic type; the tolua++ calls below create the metatable and link it to that of eng.Layer.
    // tolua_usertype comes before tolua_cclass, which expects the metatable to exist.
    LuaTypes::add<GameLayer>("GameLayer", "GameLayer", "eng.Layer");
    tolua_usertype(state, "GameLayer");
    beginBindingModule(state, "app");
    tolua_cclass(state, "GameLayer", "GameLayer", "eng.Layer", nullptr);
    endBindingModule(state);
    EXPECT_EQ("GameLayer", LuaTypes::luaTypeForClass("GameLayer"));

    GameLayer* layer = createAutoreleased<GameLayer>();
    layer->setName("game");
    // Pushed as a plain node, yet the script must see a GameLayer, with getName inherited through
    // eng.Layer and its bases.
    setGlobalObject("layer", layer, "eng.Node");
    run("layerType = tolua.type(layer); layerName = layer:getName()");
    EXPECT_EQ("GameLayer", globalString("layerType"));
    EXPECT_EQ("game", globalString("layerName"));
}

TEST_F(LuaBinding, CastsAreCheckedAgainstTheRealType)
{
    lua_State* state = L();
    // Known to tolua++ alone: there is no LuaTypes::add for it, so a cast to it has no C++ type to
    // check against.
    tolua_usertype(state, "ToluaOnlyLayer");
    beginBindingModule(state, "app");
    tolua_cclass(state, "ToluaOnlyLayer", "ToluaOnlyLayer", "eng.Layer", nullptr);
    endBindingModule(state);
    Node* dead = Node::create();
    dead->retain();
    setGlobalObject("dead", dead, "eng.Node");
    dead->release();
    // The pool held the last reference, so the node dies here while the global "dead" still refers
    // to it. The step must come before the next two objects are created, as they too are held by
    // the pool alone and would die with it.
    host.step();
    setGlobalObject("node", Node::create(), "eng.Node");
    setGlobalObject("layer", Layer::create(), "eng.Layer");
    run(R"(
        assert(tolua.cast(node, "eng.Sprite") == nil)
        assert(tolua.cast(node, "eng.Ref") == node and tolua.type(node) == "eng.Node")
        -- a type only tolua++ knows is taken on trust
        assert(tolua.type(tolua.cast(layer, "ToluaOnlyLayer")) == "ToluaOnlyLayer")
        assert(tolua.cast(dead, "eng.Node") == nil)
        assert(tolua.isnull(dead) and tolua.isnull(nil) and not tolua.isnull(node))
    )");
}

// A binding takes an object as a type only when the object really is one, whatever metatable
// its userdata was given; tolua++ is never asked to free an engine object.
TEST_F(LuaBinding, AnObjectIsOnlyTakenAsATypeItReallyHas)
{
    lua_register(L(), "spriteName", [](lua_State* state) {
        // checkObject raises a Lua error on a mismatch and does not return then, so getName is
        // called on a real Sprite.
        lua_pushstring(state, checkObject<Sprite>(state, 1, "eng.Sprite", "spriteName")->getName().c_str());
        return 1;
    });
    Node* node = Node::create();
    node->setName("plain");
    // The wrong type name is deliberate: the push must ignore it and use eng.Node.
    setGlobalObject("node", node, "eng.Sprite");
    setGlobalObject("sprite", Sprite::create(), "eng.Sprite");
    run("assert(tolua.type(node) == 'eng.Node', tolua.type(node))");
    run("assert(spriteName(sprite) == '')");
    // Gives the node the metatable of a sprite, so the metatable now lies. The call below must be
    // refused by looking at the object itself, and the message names its real type.
    run("debug.setmetatable(node, debug.getmetatable(sprite))");
    logs.clear();
    EXPECT_NE(0, engine()->executeString("return spriteName(node)"));
    EXPECT_TRUE(logs.contains("'spriteName': argument #1 is a eng.Node, expected eng.Sprite"));
    // Both calls answer false: ownership cannot be moved to Lua, whose garbage collector would
    // otherwise delete an object that is reference counted.
    run("assert(tolua.takeownership(sprite) == false and tolua.releaseownership(sprite) == false)");
    // A userdata that is no engine object gives nil instead of being read as one.
    run("assert(tolua.cast(io.stdout, 'eng.Node') == nil)");
}

TEST_F(LuaBinding, PushingAgainGivesTheSameUserdataAndCanOnlyNarrowItsType)
{
    Sprite* sprite = Sprite::create();
    setGlobalObject("first", sprite, "eng.Ref");
    // The same object through another pointer type. The script finds one userdata under both
    // names, so a field set through "first" is seen through "second", and the weaker type names do
    // not widen eng.Sprite.
    setGlobalObject("second", static_cast<Node*>(sprite), "eng.Node");
    run("assert(rawequal(first, second)); first.score = 5; assert(second.score == 5)");
    run("assert(tolua.type(second) == 'eng.Sprite')");
}

TEST_F(LuaBinding, CallingAMethodOnADeadObjectRaisesALuaError)
{
    Node* node = Node::create();
    node->retain();
    setGlobalObject("node", node, "eng.Node");
    run("node:setName('alive'); assert(node:isAlive())");
    // The count goes from 2 to 1 here and to 0 in the step below.
    node->release();
    host.step(); // the pool's reference goes too: the node dies
    EXPECT_NE(0, engine()->executeString("return node:getName()"));
    EXPECT_TRUE(logs.contains("invalid 'self' in function 'Node:getName'"));
    EXPECT_TRUE(logs.contains("destroyed"));
    run("assert(node:isAlive() == false)");

    // A node created by a script and never added anywhere dies with the frame.
    run("orphan = eng.Node:create()");
    host.step();
    logs.clear();
    EXPECT_NE(0, engine()->executeString("orphan:addChild(eng.Node:create())"));
    EXPECT_TRUE(logs.contains("destroyed"));
}

TEST_F(LuaBinding, WrongArgumentsRaiseLuaErrors)
{
    // Each script breaks a different rule: an argument that is no object, the class table as self,
    // text that is no number, a node added to itself, a child that already has a parent, nil for a
    // name, and a self of an unrelated type.
    const char* scripts[] = {
        "eng.Node:create():addChild('not a node')",
        "eng.Node.getName(eng.Node)",
        "eng.Node:create():setTag('seven')",
        "local n = eng.Node:create(); n:addChild(n)",
        "local p = eng.Node:create(); local c = eng.Node:create(); p:addChild(c); eng.Node:create():addChild(c)",
        "eng.Sprite:create():getChildByName(nil)",
        "eng.StringObject.getCString(eng.Node:create())",
    };
    for (const char* script : scripts) {
        // Without this, the message of an earlier script would satisfy the check for this one.
        logs.clear();
        EXPECT_NE(0, engine()->executeString(script)) << script;
        EXPECT_TRUE(logs.contains("[LUA ERROR]")) << script;
    }
}

TEST_F(LuaBinding, ReleaseOfAnObjectOnlyThePoolHoldsIsRefused)
{
    // The count is 1 and belongs to the pool. Releasing it would destroy the node and leave the
    // pool with a dangling pointer, so the call raises an error.
    EXPECT_NE(0, engine()->executeString("pooled = eng.Node:create(); pooled:release()"));
    EXPECT_TRUE(logs.contains("only held by the autorelease pool"));
    // With retain the count is 2, and 1 after the step. That one belongs to the script, so its
    // release is accepted and destroys the node at once.
    run("assert(pooled:isAlive()); pooled:retain()");
    host.step();
    run("assert(pooled:getReferenceCount() == 1); pooled:release(); assert(not pooled:isAlive())");
}

TEST_F(LuaBinding, SpritesScenesLayersAndStringsAreCreatedFromScripts)
{
    // An image that cannot be found gives nil, not an error. Layer.create is called with a dot, so
    // both call styles must work. intValue reads the leading digits of "42 apples", while length
    // counts its 9 characters.
    run(R"(
        local sprite = eng.Sprite:create()
        spriteType = tolua.type(sprite)
        missing = eng.Sprite:create("no-such-image.png")
        sceneType = tolua.type(eng.Scene:create())
        layerType = tolua.type(eng.Layer.create())
        local s = eng.StringObject:create("42 apples")
        text, length, number = s:getCString(), s:length(), s:intValue()
    )");
    EXPECT_EQ("eng.Sprite", globalString("spriteType"));
    EXPECT_TRUE(globalIsNil("missing"));
    EXPECT_EQ("eng.Scene", globalString("sceneType"));
    EXPECT_EQ("eng.Layer", globalString("layerType"));
    EXPECT_EQ("42 apples", globalString("text"));
    EXPECT_EQ(9.0, globalNumber("length"));
    EXPECT_EQ(42.0, globalNumber("number"));
}

TEST_F(LuaBinding, StringObjectsFromCppAreReadable)
{
    StringObject* text = StringObject::create("hello");
    setGlobalObject("text", text, "eng.StringObject");
    run("text:setString(text:getCString() .. ' world')");
    // The script changed the C++ object itself, not a copy. The pointer is still good because no
    // frame has been stepped since create().
    EXPECT_EQ("hello world", text->getString());
}

TEST_F(LuaBinding, ScriptsQueryAddAndRemoveSearchPaths)
{
    TempDir dir;
    lua_pushstring(L(), dir.path().c_str());
    lua_setglobal(L(), "dir");
    run(R"(
        local before = #eng.getSearchPaths()
        eng.addSearchPath(dir, true)
        local paths = eng.getSearchPaths()
        first = paths[1]
        grown = #paths - before
        eng.removeSearchPath(dir)
        shrunk = before - #eng.getSearchPaths()
    )");
    // Passing true put the new path in front of the existing ones.
    EXPECT_EQ(dir.path(), globalString("first"));
    EXPECT_EQ(1.0, globalNumber("grown"));
    // Measured against the count before the path was added, so 0 means that the list is back to
    // its old length.
    EXPECT_EQ(0.0, globalNumber("shrunk"));
    std::vector<std::string> paths = Files::getInstance()->getSearchPaths();
    EXPECT_EQ(paths.end(), std::find(paths.begin(), paths.end(), dir.path()));
}

TEST_F(LuaBinding, PrintGoesToTheEngineLog)
{
    run("print('score', 12, true, nil)");
    EXPECT_TRUE(logs.contains("score\t12\ttrue\tnil"));
}

} // namespace
} // namespace eng::test
