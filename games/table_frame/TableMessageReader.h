#pragma once

#include <cstddef>
#include <cstdint>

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

// True when `count` entries of `size` bytes, `stride` bytes apart from `offset` on, all lie inside
// the message (a count of 0 always fits; a negative count or a stride below the entry does not).
inline bool EntriesFit(const TKByteReader& reader, std::size_t offset, int count, int stride, std::size_t size)
{
    if (count < 0 || (count > 0 && stride < static_cast<int>(size)))
        return false;
    if (count == 0)
        return true;
    // Both below 2^31: the product cannot wrap.
    const uint64_t last = static_cast<uint64_t>(count - 1) * static_cast<uint64_t>(stride);
    return last <= reader.size() && reader.has(offset + static_cast<std::size_t>(last), size);
}

} // namespace tablemsg
