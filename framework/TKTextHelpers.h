#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

// Text helpers shared by the framework's own sources (BaseGlobal, BaseFunc, the free helpers)
// and the layers above them.
namespace tktext {

// Byte length of the UTF-8 character whose first byte is `lead` (1 to 6); 0 for a byte that
// starts none (0x80 to 0xBF, 0xFE, 0xFF), which is stepped over and not counted.
std::size_t utf8CharLength(unsigned char lead);

// Calls fn(offset, length) for every character of the `size` bytes at `text` until fn answers
// false. A character cut short by the end of the text ends there.
template <typename Fn>
void forEachUtf8Char(const char* text, std::size_t size, Fn&& fn)
{
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(text[offset]));
        if (length == 0) {
            ++offset;
            continue;
        }
        const std::size_t kept = length < size - offset ? length : size - offset;
        if (!fn(offset, kept))
            return;
        offset += kept;
    }
}

int utf8CharCount(const char* text, std::size_t size);
// Bytes up to the end of the `count`-th character (stepped-over bytes inside included); all
// `size` bytes when the text has fewer characters, 0 when `count` is 0 or less.
std::size_t utf8PrefixLength(const char* text, std::size_t size, int count);

// Whether a "/"-separated part of the path is "..", which would climb out of its folder.
bool hasParentSegment(const std::string& path);

// Removes spaces (0x20 only) at both ends; a text of spaces only becomes empty.
void trimSpaces(std::string& text);

// Appends the pieces between occurrences of the whole delimiter, then the rest after the last
// one (an empty text gives one empty piece). A null or empty delimiter appends the text whole.
void cutAtText(std::vector<std::string>& out, const std::string& text, const char* delimiter);
// The runs between any of the separator characters, empty runs left out.
std::vector<std::string> tokensBetween(const std::string& text, const std::string& separators);

// Replaces `search` by `replacement` from left to right and answers the count; an empty search
// text replaces nothing. The next search starts at the place of the last replacement, except
// when the replacement holds the search text (searching it again would never end): then right
// after it.
int replaceAll(std::string& text, const std::string& search, const std::string& replacement);

std::string formatText(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* pattern, va_list args);

// Decimal text of a value of 0 or more, at least two digits.
std::string twoDigits(long long value);
// `separator` between groups of three digits counted from the right.
std::string groupDigits(const std::string& digits, const std::string& separator);
// Coin text: kinds 0 and 2 short forms ("1.23K", "1K"), 1 grouped with ",", 4 grouped with
// `separator` (plain digits for 0), others plain digits; "-" for negative, else "+" with `plus`.
std::string moneyText(long long amount, int kind, bool plus, char separator);

} // namespace tktext
