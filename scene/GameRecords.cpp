/*
 * Copies text into fixed-size record fields, reading no further than the given source size and
 * clearing the field first, so no old bytes remain behind a shorter text.
 */
#include "scene/GameRecords.h"

#include <cstring>

namespace {
std::size_t boundedLength(const char* text, std::size_t size)
{
    if (!text)
        return 0;
    const void* zero = std::memchr(text, 0, size);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
}
} // namespace

void CopyTextField(char* field, std::size_t fieldSize, const char* source, std::size_t sourceSize)
{
    if (!field || fieldSize == 0)
        return;
    std::size_t length = boundedLength(source, sourceSize);
    if (length > fieldSize - 1)
        length = fieldSize - 1;
    // Wipes the field before the copy, so the source must not lie inside it.
    std::memset(field, 0, fieldSize);
    if (length > 0)
        std::memcpy(field, source, length);
}

void CopyTokenField(char* field, std::size_t fieldSize, const char* token, std::size_t tokenSize)
{
    if (!field || fieldSize == 0)
        return;
    std::size_t length = boundedLength(token, tokenSize);
    // Keeps no byte back for a zero: a 20-character token fills a 20-byte field, where
    // CopyTextField() would keep 19.
    if (length > fieldSize)
        length = fieldSize;
    std::memset(field, 0, fieldSize);
    if (length > 0)
        std::memcpy(field, token, length);
}
