/*
 * Binds Node, Layer, Scene and Sprite to Lua as thin wrappers around their C++ methods. A call
 * checks argument 1 through self, reads the rest with number or checkString, and pushes any
 * results through LuaObjects or the Lua API. Bad arguments raise a Lua error that names the
 * method. The methods are registered once on Node; the three subclasses add only their create
 * functions and inherit the rest through their base type.
 */
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/lua/LuaBindingSupport.h"
#include "engine/lua/LuaBindings.h"
#include "engine/lua/LuaTypes.h"

namespace eng {

namespace {

// Has to match the name registerBaseBindings uses, because the base class is looked up by this
// text.
const char* const kRef = "eng.Ref";
const char* const kNode = "eng.Node";
const char* const kLayer = "eng.Layer";
const char* const kScene = "eng.Scene";
const char* const kSprite = "eng.Sprite";

// Gives the node a method was called on. Calling with a dot instead of a colon puts another value
// in slot 1, which is then checked as the node.
Node* self(lua_State* L, const char* function)
{
    return checkObject<Node>(L, 1, kNode, function);
}

float number(lua_State* L, int index, const char* function)
{
    // Tests the exact type, so a numeric string such as "12" is refused, while lua_isnumber would
    // accept it.
    if (lua_type(L, index) != LUA_TNUMBER)
        luaL_error(L, "'%s': argument #%d is a %s, expected a number", function, index, luaL_typename(L, index));
    return static_cast<float>(lua_tonumber(L, index));
}

int nodeCreate(lua_State* L)
{
    // Arguments are ignored, so Node.create() and Node:create() do the same.
    LuaObjects::push(L, Node::create(), kNode);
    return 1;
}

int nodeGetName(lua_State* L)
{
    const std::string& name = self(L, "Node:getName")->getName();
    // Lua copies the bytes, so the script's string stays as it is when the node is renamed later.
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int nodeSetName(lua_State* L)
{
    // The node is checked in its own statement before argument 2 is read, so a wrong self is
    // reported first.
    Node* node = self(L, "Node:setName");
    node->setName(checkString(L, 2, "Node:setName"));
    return 0;
}

int nodeGetTag(lua_State* L)
{
    lua_pushinteger(L, self(L, "Node:getTag")->getTag());
    return 1;
}

int nodeSetTag(lua_State* L)
{
    Node* node = self(L, "Node:setTag");
    node->setTag(static_cast<int>(number(L, 2, "Node:setTag")));
    return 0;
}

// addChild(child), addChild(child, z), addChild(child, z, tag), addChild(child, z, name)
int nodeAddChild(lua_State* L)
{
    Node* node = self(L, "Node:addChild");
    Node* child = checkObject<Node>(L, 2, kNode, "Node:addChild");
    // Raises a Lua error before the tree is touched. To move a node, a script has to remove it
    // from its old parent first.
    if (child == node || child->getParent())
        return luaL_error(L, "'Node:addChild': the child already has a parent or is the node itself");
    // Goes by the number of arguments, self included. addChild(child) has two, while
    // addChild(child, nil) has three and fails below because nil is not a number.
    if (lua_gettop(L) < 3) {
        node->addChild(child);
        return 0;
    }
    // The cast cuts toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
    int z = static_cast<int>(number(L, 3, "Node:addChild"));
    // The exact type picks the overload: "7" is a name and 7 is a tag. A fourth argument of
    // another type, nil included, is ignored.
    if (lua_type(L, 4) == LUA_TSTRING)
        node->addChild(child, z, checkString(L, 4, "Node:addChild"));
    else if (lua_type(L, 4) == LUA_TNUMBER)
        node->addChild(child, z, static_cast<int>(lua_tointeger(L, 4)));
    else
        node->addChild(child, z);
    return 0;
}

int nodeRemoveChild(lua_State* L)
{
    Node* node = self(L, "Node:removeChild");
    Node* child = checkObject<Node>(L, 2, kNode, "Node:removeChild");
    // The flag defaults to true when it is missing or nil, so only an explicit false turns it off.
    // In Lua 0 is true as well.
    node->removeChild(child, lua_isnoneornil(L, 3) || lua_toboolean(L, 3));
    return 0;
}

int nodeRemoveFromParent(lua_State* L)
{
    self(L, "Node:removeFromParent")->removeFromParent();
    return 0;
}

int nodeRemoveAllChildren(lua_State* L)
{
    self(L, "Node:removeAllChildren")->removeAllChildren();
    return 0;
}

int nodeGetChildByName(lua_State* L)
{
    Node* node = self(L, "Node:getChildByName");
    // The child is pushed through LuaObjects rather than as a raw pointer, so the script gets a
    // value that the checks here can recognise.
    LuaObjects::push(L, node->getChildByName(checkString(L, 2, "Node:getChildByName")), kNode);
    return 1;
}

int nodeGetChildByTag(lua_State* L)
{
    Node* node = self(L, "Node:getChildByTag");
    LuaObjects::push(L, node->getChildByTag(static_cast<int>(number(L, 2, "Node:getChildByTag"))), kNode);
    return 1;
}

int nodeGetChildren(lua_State* L)
{
    Node* node = self(L, "Node:getChildren");
    const Vector<Node*>& children = node->getChildren();
    // Fills a new table on each call. Scripts may change it freely, and children added or removed
    // later do not show up in it.
    lua_createtable(L, static_cast<int>(children.size()), 0);
    int index = 1;
    for (Node* child : children) {
        LuaObjects::push(L, child, kNode);
        // Stores the child just pushed and pops it, so the table is back on top for the next
        // round.
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

int nodeGetChildrenCount(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(self(L, "Node:getChildrenCount")->getChildrenCount()));
    return 1;
}

int nodeGetParent(lua_State* L)
{
    LuaObjects::push(L, self(L, "Node:getParent")->getParent(), kNode);
    return 1;
}

int nodeSetPosition(lua_State* L)
{
    Node* node = self(L, "Node:setPosition");
    // C++ does not fix the order in which the two numbers are read, so with both wrong either may
    // be the one reported.
    node->setPosition(number(L, 2, "Node:setPosition"), number(L, 3, "Node:setPosition"));
    return 0;
}

int nodeGetPosition(lua_State* L)
{
    const Vec2& position = self(L, "Node:getPosition")->getPosition();
    // Gives two results rather than a table, as in local x, y = node:getPosition().
    lua_pushnumber(L, position.x);
    lua_pushnumber(L, position.y);
    return 2;
}

int nodeSetPositionX(lua_State* L)
{
    Node* node = self(L, "Node:setPositionX");
    node->setPositionX(number(L, 2, "Node:setPositionX"));
    return 0;
}

int nodeSetPositionY(lua_State* L)
{
    Node* node = self(L, "Node:setPositionY");
    node->setPositionY(number(L, 2, "Node:setPositionY"));
    return 0;
}

int nodeGetPositionX(lua_State* L)
{
    lua_pushnumber(L, self(L, "Node:getPositionX")->getPositionX());
    return 1;
}

int nodeGetPositionY(lua_State* L)
{
    lua_pushnumber(L, self(L, "Node:getPositionY")->getPositionY());
    return 1;
}

int nodeSetVisible(lua_State* L)
{
    // Follows Lua truth: a missing argument or nil hides the node, and 0 shows it.
    self(L, "Node:setVisible")->setVisible(lua_toboolean(L, 2) != 0);
    return 0;
}

int nodeIsVisible(lua_State* L)
{
    lua_pushboolean(L, self(L, "Node:isVisible")->isVisible());
    return 1;
}

int nodeSetLocalZOrder(lua_State* L)
{
    Node* node = self(L, "Node:setLocalZOrder");
    node->setLocalZOrder(static_cast<int>(number(L, 2, "Node:setLocalZOrder")));
    return 0;
}

int nodeGetLocalZOrder(lua_State* L)
{
    lua_pushinteger(L, self(L, "Node:getLocalZOrder")->getLocalZOrder());
    return 1;
}

int nodeSetScale(lua_State* L)
{
    Node* node = self(L, "Node:setScale");
    // Reads one factor; a second argument is ignored.
    node->setScale(number(L, 2, "Node:setScale"));
    return 0;
}

int nodeGetScale(lua_State* L)
{
    lua_pushnumber(L, self(L, "Node:getScale")->getScale());
    return 1;
}

int nodeIsRunning(lua_State* L)
{
    lua_pushboolean(L, self(L, "Node:isRunning")->isRunning());
    return 1;
}

int layerCreate(lua_State* L)
{
    LuaObjects::push(L, Layer::create(), kLayer);
    return 1;
}

int sceneCreate(lua_State* L)
{
    LuaObjects::push(L, Scene::create(), kScene);
    return 1;
}

// Sprite:create() or Sprite:create(file); nil when the image is missing.
int spriteCreate(lua_State* L)
{
    // For Sprite:create() this is 2 and for Sprite.create() it is 1. Either way the slot is empty,
    // and the overload without a file is chosen.
    int first = firstArgument(L);
    Sprite* sprite = lua_isnoneornil(L, first) ? Sprite::create()
                                               : Sprite::create(checkString(L, first, "Sprite:create"));
    LuaObjects::push(L, sprite, kSprite);
    return 1;
}

int spriteCreateWithSpriteFrameName(lua_State* L)
{
    // The name is required here: a missing argument raises an error instead of giving an empty
    // sprite.
    std::string name = checkString(L, firstArgument(L), "Sprite:createWithSpriteFrameName");
    LuaObjects::push(L, Sprite::createWithSpriteFrameName(name), kSprite);
    return 1;
}

void registerNode(lua_State* L)
{
    static const luaL_Reg methods[] = {
        {"create", nodeCreate},
        {"getName", nodeGetName},
        {"setName", nodeSetName},
        {"getTag", nodeGetTag},
        {"setTag", nodeSetTag},
        {"addChild", nodeAddChild},
        {"removeChild", nodeRemoveChild},
        {"removeFromParent", nodeRemoveFromParent},
        {"removeAllChildren", nodeRemoveAllChildren},
        {"getChildByName", nodeGetChildByName},
        {"getChildByTag", nodeGetChildByTag},
        {"getChildren", nodeGetChildren},
        {"getChildrenCount", nodeGetChildrenCount},
        {"getParent", nodeGetParent},
        {"setPosition", nodeSetPosition},
        {"getPosition", nodeGetPosition},
        {"setPositionX", nodeSetPositionX},
        {"setPositionY", nodeSetPositionY},
        {"getPositionX", nodeGetPositionX},
        {"getPositionY", nodeGetPositionY},
        {"setVisible", nodeSetVisible},
        {"isVisible", nodeIsVisible},
        {"setLocalZOrder", nodeSetLocalZOrder},
        {"getLocalZOrder", nodeGetLocalZOrder},
        {"setScale", nodeSetScale},
        {"getScale", nodeGetScale},
        {"isRunning", nodeIsRunning},
    };
    // With the null collector, tolua++ has no delete function to run on a node when Lua collects
    // its value.
    tolua_cclass(L, "Node", kNode, kRef, nullptr);
    tolua_beginmodule(L, "Node");
    // Runs between tolua_beginmodule and tolua_endmodule, because tolua_function adds to the table
    // on top of the stack.
    for (const luaL_Reg& method : methods)
        tolua_function(L, method.name, method.func);
    tolua_endmodule(L);
}

// Each subclass needs its own create. Without one, the lookup would go on to the base, and
// Layer.create() would make a plain Node.
void registerSubclasses(lua_State* L)
{
    tolua_cclass(L, "Layer", kLayer, kNode, nullptr);
    tolua_beginmodule(L, "Layer");
    tolua_function(L, "create", layerCreate);
    tolua_endmodule(L);

    tolua_cclass(L, "Scene", kScene, kNode, nullptr);
    tolua_beginmodule(L, "Scene");
    tolua_function(L, "create", sceneCreate);
    tolua_endmodule(L);

    tolua_cclass(L, "Sprite", kSprite, kNode, nullptr);
    tolua_beginmodule(L, "Sprite");
    tolua_function(L, "create", spriteCreate);
    tolua_function(L, "createWithSpriteFrameName", spriteCreateWithSpriteFrameName);
    tolua_endmodule(L);
}

} // namespace

void registerNodeBindings(lua_State* L)
{
    // The base type eng.Ref comes from registerBaseBindings, which therefore has to run first.
    // Within this list Node precedes the three types that name it as their base.
    LuaTypes::add<Node>(kNode, "Node", kRef);
    LuaTypes::add<Layer>(kLayer, "Layer", kNode);
    LuaTypes::add<Scene>(kScene, "Scene", kNode);
    LuaTypes::add<Sprite>(kSprite, "Sprite", kNode);
    // These metatables have to exist before tolua_cclass links each class to its base.
    tolua_usertype(L, kNode);
    tolua_usertype(L, kLayer);
    tolua_usertype(L, kScene);
    tolua_usertype(L, kSprite);
    // tolua_module reuses an existing table, so these classes join the ones already in eng.
    beginBindingModule(L, "eng");
    registerNode(L);
    registerSubclasses(L);
    endBindingModule(L);
}

} // namespace eng
