/*
 * Converts between UTF-8, UTF-16 and UTF-32 and counts or cuts UTF-8 text by code point. Decoding
 * goes through the bounded decode, which checks each sequence and reports a malformed one as
 * REPLACEMENT with a length of one byte. Encoding goes through append, which also swaps in
 * REPLACEMENT for values that are not valid code points.
 */
#include "engine/base/Utf8.h"

namespace eng::utf8 {

namespace {

CodePoint bad()
{
    // Consuming a single byte guarantees progress and lets decoding pick up again at the very next
    // byte.
    return CodePoint{REPLACEMENT, 1, false};
}

// Sequence length announced by a lead byte; 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    // The ranges are deliberately wide: leads such as 0xC0 or 0xF5 pass here and are turned away
    // by the value checks in decode.
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    return 0;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

char32_t leadBits(unsigned char lead, std::size_t length)
{
    // Indexed by sequence length, so slot 0 is only a filler.
    static const unsigned char masks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    return lead & masks[length];
}

} // namespace

CodePoint decode(const char* text, std::size_t size, std::size_t offset)
{
    if (text == nullptr || offset >= size) return CodePoint{};
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text) + offset;
    std::size_t available = size - offset;
    std::size_t length = sequenceLength(bytes[0]);
    // A sequence cut off by the end of the text is malformed; checking this first keeps the loop
    // below inside the buffer.
    if (length == 0 || length > available) return bad();
    char32_t cp = leadBits(bytes[0], length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i])) return bad();
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (bytes[i] & 0x3F);
    }
    // Smallest value that needs each length. It rejects overlong forms: C0 80 decodes to 0, below
    // 0x80.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || isSurrogate(cp) || cp > 0x10FFFF) return bad();
    return CodePoint{cp, length, true};
}

CodePoint Iterator::next()
{
    CodePoint cp = decode(m_text, m_offset);
    m_offset += cp.length;
    return cp;
}

std::size_t length(const std::string& text)
{
    std::size_t count = 0;
    forEach(text, [&count](const CodePoint&, std::size_t) { ++count; });
    return count;
}

bool isValid(const std::string& text)
{
    bool valid = true;
    forEach(text, [&valid](const CodePoint& cp, std::size_t) { valid = valid && cp.valid; });
    return valid;
}

std::size_t byteOffsetOfIndex(const std::string& text, std::size_t index)
{
    std::size_t offset = 0;
    // An index past the end stops at the end of the text instead of failing.
    for (std::size_t i = 0; i < index && offset < text.size(); ++i) offset += decode(text, offset).length;
    return offset;
}

std::string prefix(const std::string& text, std::size_t count)
{
    // The cut falls where a decoded unit ends, so a well-formed sequence is not split.
    return text.substr(0, byteOffsetOfIndex(text, count));
}

void append(std::string& out, char32_t cp)
{
    if (isSurrogate(cp) || cp > 0x10FFFF) cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string toUtf32(const std::string& text)
{
    std::u32string out;
    // Enough room for any input, since each code point takes at least one byte.
    out.reserve(text.size());
    forEach(text, [&out](const CodePoint& cp, std::size_t) { out.push_back(cp.value); });
    return out;
}

std::u16string toUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    forEach(text, [&out](const CodePoint& cp, std::size_t) {
        if (cp.value < 0x10000) {
            out.push_back(static_cast<char16_t>(cp.value));
            return;
        }
        // Values above 0xFFFF become a surrogate pair of ten bits each: 0x1F600 leaves 0xF600,
        // giving D83D and DE00.
        char32_t v = cp.value - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    });
    return out;
}

std::string fromUtf32(const std::u32string& text)
{
    std::string out;
    // Only a starting size: non-ASCII text needs more bytes than this and the string grows.
    out.reserve(text.size());
    for (char32_t cp : text) append(out, cp);
    return out;
}

std::string fromUtf16(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bounds test comes first, so a high surrogate at the very end counts as lone.
        bool lowNext = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (high && lowNext) {
            append(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half is already used; without this step it would be added again as a lone
            // surrogate.
            ++i;
        } else {
            append(out, unit); // lone surrogates become REPLACEMENT
        }
    }
    return out;
}

} // namespace eng::utf8
