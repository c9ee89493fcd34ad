#include "engine/lua/LuaTypes.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace eng {

namespace {

struct TypeEntry {
    std::string luaType;
    std::string className;
    int depth = 0;
    LuaTypes::IsA isA = nullptr;
};

struct TypeTables {
    // Node-based maps: entry addresses stay valid while entries are only added.
    std::unordered_map<std::string, TypeEntry> byNative;
    std::unordered_map<std::string, std::string> byClass;
    std::unordered_map<std::string, const TypeEntry*> byLuaType;
    // Dynamic type name -> nearest registered entry (null: none).
    std::unordered_map<std::string, const TypeEntry*> resolved;
};

TypeTables& tables()
{
    static TypeTables t;
    return t;
}

const TypeEntry* nearestRegistered(const Ref* object)
{
    const TypeEntry* best = nullptr;
    for (const auto& item : tables().byNative) {
        const TypeEntry& entry = item.second;
        if ((!best || entry.depth > best->depth) && entry.isA(object))
            best = &entry;
    }
    return best;
}

} // namespace

void LuaTypes::addType(const std::string& nativeName, const std::string& luaType, const std::string& className,
                       const std::string& baseLuaType, IsA isA)
{
    TypeTables& t = tables();
    TypeEntry& entry = t.byNative[nativeName];
    entry.luaType = luaType;
    entry.className = className;
    entry.isA = isA;
    auto base = t.byLuaType.find(baseLuaType);
    entry.depth = base == t.byLuaType.end() ? 0 : base->second->depth + 1;
    t.byClass[className] = luaType;
    t.byLuaType[luaType] = &entry;
    t.resolved.clear();
}

std::string LuaTypes::luaTypeForNative(const std::string& nativeName)
{
    auto it = tables().byNative.find(nativeName);
    return it == tables().byNative.end() ? std::string() : it->second.luaType;
}

std::string LuaTypes::luaTypeForClass(const std::string& className)
{
    auto it = tables().byClass.find(className);
    return it == tables().byClass.end() ? std::string() : it->second;
}

const char* LuaTypes::luaTypeForObject(const Ref* object)
{
    if (!object)
        return nullptr;
    TypeTables& t = tables();
    const char* dynamicName = typeid(*object).name();
    auto cached = t.resolved.find(dynamicName);
    if (cached == t.resolved.end()) {
        auto exact = t.byNative.find(dynamicName);
        const TypeEntry* entry = exact != t.byNative.end() ? &exact->second : nearestRegistered(object);
        cached = t.resolved.emplace(dynamicName, entry).first;
    }
    return cached->second ? cached->second->luaType.c_str() : nullptr;
}

bool LuaTypes::isRegistered(const std::string& luaType)
{
    return tables().byLuaType.count(luaType) != 0;
}

bool LuaTypes::isInstanceOf(const Ref* object, const std::string& luaType)
{
    auto it = tables().byLuaType.find(luaType);
    return object && it != tables().byLuaType.end() && it->second->isA(object);
}

} // namespace eng
