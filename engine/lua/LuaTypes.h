#pragma once

#include <string>
#include <typeinfo>

namespace eng {

class Ref;

// Type tables of the Lua glue: native (typeid) names and class names mapped to Lua type
// names (the tolua++ usertype names). Filled by the binding registrations; main thread only.
class LuaTypes {
public:
    using IsA = bool (*)(const Ref* object);

    // Registers T under `luaType`; `baseLuaType` names its registered base ("" for a root).
    template <typename T>
    static void add(const std::string& luaType, const std::string& className,
                    const std::string& baseLuaType = std::string())
    {
        addType(typeid(T).name(), luaType, className, baseLuaType,
                [](const Ref* object) { return dynamic_cast<const T*>(object) != nullptr; });
    }

    static void addType(const std::string& nativeName, const std::string& luaType, const std::string& className,
                        const std::string& baseLuaType, IsA isA);

    // "" when unknown.
    static std::string luaTypeForNative(const std::string& nativeName);
    static std::string luaTypeForClass(const std::string& className);
    // The registered type of the object's dynamic type, or of its nearest registered base;
    // null when none matches. The text stays valid until the next registration.
    static const char* luaTypeForObject(const Ref* object);
    static bool isRegistered(const std::string& luaType);
    // True when the object is of the registered type `luaType` (or derived from it).
    static bool isInstanceOf(const Ref* object, const std::string& luaType);
};

} // namespace eng
