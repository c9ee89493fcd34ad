#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>

#include "framework/SaturatingNumbers.h"
#include "framework/TKByteReader.h"

// Bounded reader of one web reply with the helpers of the reply handlers: texts cut to what
// the reply holds and entry counts cut to the entries that are there whole.
class HttpReplyReader {
public:
    HttpReplyReader(const char* res, int len) : m_reader(res, res && len > 0 ? static_cast<std::size_t>(len) : 0) {}

    std::size_t size() const { return m_reader.size(); }
    bool has(std::size_t offset, std::size_t length) const { return m_reader.has(offset, length); }
    int32_t i32(std::size_t offset) { return m_reader.i32(offset); }
    int64_t i64(std::size_t offset) { return m_reader.i64(offset); }
    TKByteReader& raw() { return m_reader; }

    // The text of a field of `width` bytes up to its zero; a field past the end is cut.
    std::string textAt(std::size_t offset, std::size_t width)
    {
        if (offset >= size())
            return std::string();
        return m_reader.text(offset, std::min(width, size() - offset));
    }
    // The text from `offset` to its zero or the end of the reply.
    std::string tailText(std::size_t offset) { return textAt(offset, size()); }

    // How many of `count` entries of `entrySize` bytes from `first` are there whole.
    int fitCount(int count, std::size_t first, std::size_t entrySize) const
    {
        if (count <= 0 || entrySize == 0 || first > size())
            return 0;
        const std::size_t room = (size() - first) / entrySize;
        return static_cast<int>(std::min(static_cast<std::size_t>(count), room));
    }

private:
    TKByteReader m_reader;
};

