#pragma once

#include <cstddef>
#include <string>

namespace eng::utf8 {

// Stands in for every byte that does not start a well-formed sequence.
constexpr char32_t REPLACEMENT = 0xFFFD;

// One decoded character. A bad byte (invalid lead, stray continuation, overlong,
// surrogate, beyond U+10FFFF or cut short) has length 1, valid false, value REPLACEMENT.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
    bool valid = false;
};

// Decodes the character starting at offset; length 0 when offset is at or past the end.
CodePoint decode(const char* text, std::size_t size, std::size_t offset);
inline CodePoint decode(const std::string& text, std::size_t offset)
{
    return decode(text.data(), text.size(), offset);
}

// Walks a byte string character by character (bad bytes one at a time).
class Iterator {
public:
    explicit Iterator(const std::string& text) : m_text(text) {}
    bool hasNext() const { return m_offset < m_text.size(); }
    // Byte offset of the character next() returns.
    std::size_t offset() const { return m_offset; }
    CodePoint next();

private:
    const std::string& m_text;
    std::size_t m_offset = 0;
};

// Calls fn(const CodePoint&, std::size_t byteOffset) for every character.
template <typename Fn>
void forEach(const std::string& text, Fn&& fn)
{
    std::size_t offset = 0;
    while (offset < text.size()) {
        CodePoint cp = decode(text, offset);
        fn(cp, offset);
        offset += cp.length;
    }
}

// Number of characters; every bad byte counts as one.
std::size_t length(const std::string& text);
// True when the whole text is well-formed.
bool isValid(const std::string& text);
// Byte offset of the character with the given index (text size when past the end).
std::size_t byteOffsetOfIndex(const std::string& text, std::size_t index);
// The first count characters (bytes kept as they are).
std::string prefix(const std::string& text, std::size_t count);

// Appends the encoding of a code point; surrogates and values past U+10FFFF become REPLACEMENT.
void append(std::string& out, char32_t codePoint);

// Bad bytes become REPLACEMENT (one unit each).
std::u32string toUtf32(const std::string& text);
std::u16string toUtf16(const std::string& text);
// Invalid code points and unpaired surrogates become REPLACEMENT.
std::string fromUtf32(const std::u32string& text);
std::string fromUtf16(const std::u16string& text);

} // namespace eng::utf8
