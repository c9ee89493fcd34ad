#pragma once

#include <cstddef>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"

// Reading a game server's message: a bounded reader of its bytes, and the length check each
// handler makes against its layout before it reads a field.
namespace tablemsg {

inline TKByteReader Reader(const char* msg, int length)
{
    return TKByteReader(msg, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// False (logged) when the message is shorter than `size`.
inline bool Fits(TKByteReader& reader, std::size_t size, const char* handler)
{
    if (reader.has(0, size))
        return true;
    eng::log("%s: message of %zu bytes is shorter than %zu, dropped", handler, reader.size(), size);
    return false;
}

} // namespace tablemsg
