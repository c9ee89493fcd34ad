/*
 * Runs the UTF-8 decoder and converters over hand-built byte strings, good and broken. A table
 * puts each input through length, decode, isValid and a forEach walk, so those four have to agree
 * on where characters start and which are bad. The later tests cover size limits,
 * character-to-byte offsets and conversion to and from UTF-16 and UTF-32. They share one rule: a
 * bad byte is a character of its own, one byte long, that reads as REPLACEMENT, and decoding
 * resumes at the very next byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"

using namespace eng;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::size_t length;       // characters
    std::size_t badCount;     // how many of them are bad bytes
    char32_t first;           // value of the first character
};

// Besides counting, checks the shape of each character on the way, so the result is only
// meaningful together with these expectations.
std::size_t countBad(const std::string& text)
{
    std::size_t bad = 0;
    utf8::forEach(text, [&bad](const utf8::CodePoint& cp, std::size_t) {
        // Length 0 is what decode gives at the end of the input, so a visited character must cover
        // at least one byte.
        EXPECT_GE(cp.length, 1u);
        if (!cp.valid) {
            EXPECT_EQ(cp.length, 1u);
            EXPECT_EQ(cp.value, utf8::REPLACEMENT);
            ++bad;
        }
    });
    return bad;
}

} // namespace

TEST(Utf8Decode, WellFormedAndBadSequences)
{
    // Take E4 B8 before "A": E4 announces three bytes, "A" is no continuation, so E4 and B8 are
    // one bad character each and "A" still decodes, giving length 3 with 2 bad. Literals such as
    // "\x80" "A" are split because a hex escape would otherwise take the A as another digit.
    const std::vector<DecodeCase> cases = {
        {"ascii", "A", 1, 0, U'A'},
        {"two bytes", "\xC3\xA9", 1, 0, 0xE9},
        {"three bytes", "\xE4\xB8\xAD", 1, 0, 0x4E2D},
        {"four bytes", "\xF0\x9F\x98\x80", 1, 0, 0x1F600},
        {"highest", "\xF4\x8F\xBF\xBF", 1, 0, 0x10FFFF},
        {"invalid lead FF", "\xFF", 1, 1, utf8::REPLACEMENT},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 5, 5, utf8::REPLACEMENT},
        {"stray continuation", "\x80" "A", 2, 1, utf8::REPLACEMENT},
        {"overlong two", "\xC0\xAF", 2, 2, utf8::REPLACEMENT},
        {"overlong three", "\xE0\x80\xAF", 3, 3, utf8::REPLACEMENT},
        {"overlong four", "\xF0\x80\x80\xAF", 4, 4, utf8::REPLACEMENT},
        {"surrogate", "\xED\xA0\x80", 3, 3, utf8::REPLACEMENT},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, 4, utf8::REPLACEMENT},
        {"truncated at end", "A\xE4\xB8", 3, 2, U'A'},
        {"truncated four at end", "\xF0\x9F\x98", 3, 3, utf8::REPLACEMENT},
        {"truncated before ascii", "\xE4\xB8" "A", 3, 2, utf8::REPLACEMENT},
        {"continuation missing", "\xC3" "A", 2, 1, utf8::REPLACEMENT},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::length(c.bytes), c.length);
        EXPECT_EQ(countBad(c.bytes), c.badCount);
        EXPECT_EQ(utf8::decode(c.bytes, 0).value, c.first);
        EXPECT_EQ(utf8::isValid(c.bytes), c.badCount == 0);
    }
}

TEST(Utf8Decode, NeverReadsPastTheGivenSize)
{
    const std::string full = "\xE4\xB8\xAD";
    // The buffer holds a whole sequence but the size stops inside it.
    utf8::CodePoint cp = utf8::decode(full.data(), 2, 0);
    EXPECT_FALSE(cp.valid);
    EXPECT_EQ(cp.length, 1u);
    // Length 0 marks that nothing could be read: the offset equals the size here, and the buffer
    // is null in the next check even though a size of 3 is claimed.
    EXPECT_EQ(utf8::decode(full.data(), 3, 3).length, 0u);
    EXPECT_EQ(utf8::decode(nullptr, 3, 0).length, 0u);

    utf8::Iterator it(full);
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.next().value, 0x4E2Du);
    EXPECT_FALSE(it.hasNext());
}

TEST(Utf8Decode, PrefixAndOffsetsCountBadBytesAsCharacters)
{
    const std::string text = "a\xE4\xB8\xAD\xFF" "b";
    // The characters start at bytes 0, 1, 4 and 5, so index 2, the bad FF, is at byte 4.
    EXPECT_EQ(utf8::byteOffsetOfIndex(text, 2), 4u);
    EXPECT_EQ(utf8::prefix(text, 2), "a\xE4\xB8\xAD");
    // The prefix keeps the raw FF byte; it is counted as a character but not rewritten as a
    // replacement.
    EXPECT_EQ(utf8::prefix(text, 3), "a\xE4\xB8\xAD\xFF");
    EXPECT_EQ(utf8::prefix(text, 99), text);
    EXPECT_EQ(utf8::prefix(text, 0), "");
}

TEST(Utf8Convert, Utf16AndUtf32RoundTrip)
{
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    std::u16string u16 = utf8::toUtf16(text);
    // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(u16, (std::u16string{u'A', 0xE9, 0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(utf8::fromUtf16(u16), text);

    std::u32string u32 = utf8::toUtf32(text);
    EXPECT_EQ(u32, (std::u32string{U'A', 0xE9, 0x4E2D, 0x1F600}));
    EXPECT_EQ(utf8::fromUtf32(u32), text);
}

TEST(Utf8Convert, BadInputBecomesReplacementCharacters)
{
    // Each bad byte is one unit.
    EXPECT_EQ(utf8::toUtf16("\xE4\xB8" "A"), (std::u16string{0xFFFD, 0xFFFD, u'A'}));
    // These bytes would spell the surrogate U+D800, which UTF-8 does not allow, so the three bytes
    // fail one by one.
    EXPECT_EQ(utf8::toUtf32("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    // Lone surrogates on the UTF-16 side, in the middle and at the end.
    EXPECT_EQ(utf8::fromUtf16(std::u16string{0xDC00, u'x', 0xD83D}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    // The first value is one past the highest code point and the second is a surrogate; each turns
    // into a single U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(utf8::fromUtf32(std::u32string{0x110000, 0xD800, U'y'}), "\xEF\xBF\xBD\xEF\xBF\xBDy");
}
