#pragma once

namespace eng {
class Ref;
}

// An event for the Lua function registered for an object under a script-handler type: the
// function is called with the object, the event number and, when set, a number.
struct osapiBaseData {
    eng::Ref* object = nullptr;
    const char* luaType = nullptr; // the Lua type the object is handed as
    int event = 0;
    bool hasValue = false;
    float value = 0.0f;

    // The function's number result; 0 when the object has no function of that type.
    int Call(int handlerType) const;
};
