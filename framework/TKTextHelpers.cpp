/*
 * Works on text as bytes: UTF-8 counting, cutting, replacing, printf-style formatting and the
 * display of coin amounts. moneyText splits off the sign and hands the magnitude to shortForm or
 * groupDigits, while the UTF-8 counters share forEachUtf8Char for stepping. The functions keep no
 * state between calls.
 */
#include "framework/TKTextHelpers.h"

#include <algorithm>
#include <cstdio>

namespace tktext {

namespace {

// Indexed by the number of divisions by 1000; a 64-bit value needs at most six, which is the last
// entry.
const char* const kSuffixes[] = {"", "K", "M", "B", "T", "MB", "BB"};

// Short form of an absolute value: leading group, suffix and (kind 0) up to two decimals, cut.
std::string shortForm(unsigned long long value, int kind)
{
    if (value < 1000)
        return std::to_string(value);
    unsigned long long lead = 0;
    unsigned long long rest = 0;
    int step = 0;
    // Each pass drops three digits until the lead is below 1000, and only the last group dropped
    // supplies decimals: 1234567 becomes 1234, then lead 1, rest 234 and step 2, giving 1.23M.
    for (;;) {
        lead = value / 1000;
        ++step;
        if (value <= 999999ULL) {
            rest = value % 1000;
            break;
        }
        value = lead;
    }
    const char* suffix = kSuffixes[step < 6 ? step : 6];
    const std::string head = std::to_string(lead);
    if (kind == 2 || rest == 0)
        return head + suffix;
    // Cut, not rounded: rest 239 gives 23. A zero second decimal is left off, so 1200 reads 1.2K,
    // and twoDigits keeps the leading zero of 1050 as 1.05K.
    const unsigned long long tens = rest / 10;
    if (tens % 10 == 0)
        return head + "." + std::to_string(rest / 100) + suffix;
    return head + "." + twoDigits(static_cast<long long>(tens)) + suffix;
}

} // namespace

std::size_t utf8CharLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    if (lead < 0xFE)
        return 6;
    return 0;
}

int utf8CharCount(const char* text, std::size_t size)
{
    int count = 0;
    forEachUtf8Char(text, size, [&](std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::size_t utf8PrefixLength(const char* text, std::size_t size, int count)
{
    if (count <= 0)
        return 0;
    std::size_t end = size;
    int seen = 0;
    forEachUtf8Char(text, size, [&](std::size_t offset, std::size_t length) {
        if (++seen < count)
            return true;
        end = offset + length;
        return false;
    });
    return end;
}

void trimSpaces(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Without this exit substr would get npos as its start and throw.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void cutAtText(std::vector<std::string>& out, const std::string& text, const char* delimiter)
{
    const std::string gap = delimiter ? delimiter : "";
    if (gap.empty()) {
        // An empty delimiter would never move on: the text stays whole.
        out.push_back(text);
        return;
    }
    std::size_t start = 0;
    std::size_t found;
    while ((found = text.find(gap, start)) != std::string::npos) {
        out.push_back(text.substr(start, found - start));
        start = found + gap.size();
    }
    // Runs even when the text ends in a delimiter: "a,b," gives a, b and an empty piece.
    out.push_back(text.substr(start));
}

std::vector<std::string> tokensBetween(const std::string& text, const std::string& separators)
{
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t begin = text.find_first_not_of(separators, position);
        if (begin == std::string::npos)
            break;
        std::size_t end = text.find_first_of(separators, begin);
        if (end == std::string::npos)
            end = text.size();
        tokens.push_back(text.substr(begin, end - begin));
        position = end;
    }
    return tokens;
}

bool hasParentSegment(const std::string& path)
{
    std::size_t start = 0;
    // With no slash left, end is clamped to the size, so start moves to size + 1 and the loop
    // ends. Whole segments are compared, so "a..b" does not match.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

int replaceAll(std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty())
        return 0;
    // Rescanning from the same place lets matches formed by a replacement count too: "aaaa" with
    // "aa" to "a" ends as "a" after 3 replacements.
    const bool rescanReplacement = replacement.find(search) == std::string::npos;
    int count = 0;
    std::size_t position = 0;
    while ((position = text.find(search, position)) != std::string::npos) {
        text.replace(position, search.size(), replacement);
        ++count;
        if (!rescanReplacement)
            position += replacement.size();
    }
    return count;
}

std::string formatText(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    std::string text = formatTextV(pattern, args);
    va_end(args);
    return text;
}

std::string formatTextV(const char* pattern, va_list args)
{
    char small[128];
    va_list copy;
    // The first vsnprintf uses up its list, so it gets the copy and args stays fresh for a second
    // pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, pattern, copy);
    va_end(copy);
    std::string text;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(length));
    } else if (length > 0) {
        // The first call returned the full length without the terminator, which the second writes
        // into the string's own closing byte, hence size + 1. A negative length, an encoding
        // error, leaves the text empty.
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(&text[0], text.size() + 1, pattern, args);
    }
    return text;
}

std::string twoDigits(long long value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string groupDigits(const std::string& digits, const std::string& separator)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    const std::size_t size = digits.size();
    for (std::size_t i = 0; i < size; ++i) {
        // 1234567 has 7 digits, so separators go before index 1 and 4, where 6 and 3 digits
        // remain.
        if (i > 0 && (size - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

std::string moneyText(long long amount, int kind, bool plus, char separator)
{
    const bool negative = amount < 0;
    // Negating as unsigned also covers the smallest long long, whose magnitude does not fit the
    // signed type.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string body;
    switch (kind) {
    case 0:
    case 2:
        body = shortForm(magnitude, kind);
        break;
    case 1:
        body = groupDigits(digits, ",");
        break;
    case 4:
        body = separator ? groupDigits(digits, std::string(1, separator)) : digits;
        break;
    default:
        body = digits;
        break;
    }
    if (negative)
        return "-" + body;
    return plus ? "+" + body : body;
}

} // namespace tktext
