/*
 * Finds or masks unwanted words in UTF-8 chat text and squeezes its line breaks. Words are turned
 * into lower-cased keys and searched in a lower-cased copy of the text, while the replacement is
 * made in the text itself, so untouched parts keep their case. ForEachWord drives both masking and
 * detection. The buffer versions copy the text out, run the string versions and write the result
 * back.
 */
#include "lobby/social/ChatTextFilter.h"

#include <algorithm>
#include <cstring>

#include "engine/files/Files.h"
#include "framework/TKFileTools.h"

namespace {
constexpr const char* kWordFile = "chat_sensitive.txt";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kMask = "**";

// Case and classes of the POSIX locale: ASCII only.
char lowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), lowerChar);
    return text;
}

// Three bytes E4 B8 80 .. E9 BF BF at `i`: a code point from U+4E00 to U+9FFF.
bool isHanAt(const std::string& text, std::size_t i)
{
    // Both following bytes must lie inside the text, so a sequence cut off at the end counts as no
    // ideograph.
    if (i + 2 >= text.size())
        return false;
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (lead < 0xE4 || lead > 0xE9 || (second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return false;
    const unsigned code = ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
    // The lead byte alone is too coarse: E4 B7 BF passes the tests above but decodes to U+4DFF,
    // just below the range.
    return code >= 0x4E00 && code <= 0x9FFF;
}

bool hasHan(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isHanAt(text, i))
            return true;
    return false;
}

// Every ideograph becomes "**"; all other bytes, decodable or not, stay.
std::string maskHan(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHanAt(text, i)) {
            out += kMask;
            // With the loop's own step this skips all three bytes of the ideograph.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "Bad Word" gives the key "bad word", or "badword" when separators are ignored.
std::string keyOf(const std::string& word, bool ignoreSeparators)
{
    std::string key = lowerCase(word);
    if (ignoreSeparators)
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    return key;
}

// Where the key occurs in the lower-cased text; with ignoreSeparators only the letters and
// digits count from the first place the key's first character occurs.
std::size_t findKey(const std::string& text, const std::string& key, bool ignoreSeparators)
{
    // A word made only of spaces can leave an empty key, which must match nothing;
    // std::string::find would report it at 0.
    if (key.empty())
        return std::string::npos;
    std::string lower = lowerCase(text);
    if (ignoreSeparators) {
        // The part before the first possible start is not stripped, so places up to there stay the
        // same as in the original text: for the key "bad", "xx b-a-d" becomes "xx bad" and the
        // result is 3.
        const std::size_t first = lower.find(key[0]);
        if (first == std::string::npos)
            return std::string::npos;
        const auto tail = std::remove_if(lower.begin() + static_cast<std::ptrdiff_t>(first), lower.end(),
                                         [](char c) { return !isAsciiAlnum(c); });
        lower.erase(tail, lower.end());
    }
    if (key.size() > lower.size())
        return std::string::npos;
    return lower.find(key);
}

// Characters of the text from `pos` up to the last one matched by the key.
std::size_t spanLength(const std::string& text, std::size_t pos, const std::string& key)
{
    // Characters that do not match are stepped over but counted, so the separators inside a word
    // are masked with it: "b-a-d!" with the key "bad" gives 5 and ends up as "**!".
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < key.size() && pos + i < text.size()) {
        if (lowerChar(text[pos + i]) == key[j])
            ++j;
        ++i;
    }
    return i;
}

void maskWord(std::string& text, const std::string& word, bool ignoreSeparators)
{
    const std::string key = keyOf(word, ignoreSeparators);
    std::size_t pos = findKey(text, key, ignoreSeparators);
    while (pos != std::string::npos) {
        const std::size_t length = spanLength(text, pos, key);
        // A span of one or two asterisks would only be masked again.
        if (length <= 2 && text.compare(pos, length, std::string(length, '*')) == 0)
            return;
        text.replace(pos, length, kMask);
        // The search starts again on the changed text until nothing is found: "x bad bad" becomes
        // "x ** bad", then "x ** **".
        pos = findKey(text, key, ignoreSeparators);
    }
}

void copyBack(char* text, int size, const std::string& result)
{
    // Clearing the whole buffer supplies the terminator and removes the rest of a longer text. The
    // callers rule out sizes below 1, for which size - 1 would wrap.
    std::memset(text, 0, static_cast<std::size_t>(size));
    std::memcpy(text, result.data(), std::min(result.size(), static_cast<std::size_t>(size) - 1));
}
} // namespace

void ChatTextFilter::LoadLocalSensitiveText()
{
    m_vcSensitiveWords.clear();
    eng::Files* files = eng::Files::getInstance();
    const std::string stored = files->getWritablePath() + kWordFile;
    TKFileTools reader(nullptr, false);
    if (files->isFileExist(stored))
        reader.OpenFileExternal(stored.c_str());
    else
        reader.OpenFile(kWordFile);
    std::string line;
    // Empty lines are dropped, and so is a line holding just the byte order mark as long as no
    // word has been kept.
    while (reader.GetLine(line))
        if (!line.empty() && !(m_vcSensitiveWords.empty() && line == kByteOrderMark))
            m_vcSensitiveWords.push_back(line);
}

// A visitor that returns true ends the walk. Masking returns false to get through both lists,
// detection stops at the first hit.
template <typename Visit>
bool ChatTextFilter::ForEachWord(Visit visit) const
{
    for (const std::string& word : m_vcSensitiveWords)
        if (visit(word))
            return true;
    if (m_pBlockWords)
        for (const auto& entry : *m_pBlockWords)
            if (visit(entry.first))
                return true;
    return false;
}

std::string ChatTextFilter::ReplaceSensitiveText(const std::string& text, bool ignoreSeparators) const
{
    // Ideographs go first, so a listed word that contains one finds nothing left to match here.
    std::string result = maskHan(text);
    ForEachWord([&](const std::string& word) {
        maskWord(result, word, ignoreSeparators);
        return false;
    });
    return result;
}

void ChatTextFilter::ReplaceSensitiveText(char* text, int size, bool ignoreSeparators) const
{
    if (!text || size <= 0)
        return;
    // strnlen stops at the capacity, so a buffer without a terminator is not read past its end.
    const std::string source(text, strnlen(text, static_cast<std::size_t>(size)));
    copyBack(text, size, ReplaceSensitiveText(source, ignoreSeparators));
}

bool ChatTextFilter::IsTextSensitive(const char* text, bool ignoreSeparators) const
{
    if (!text)
        return false;
    const std::string source(text);
    // One ideograph settles the answer without walking the lists.
    if (hasHan(source))
        return true;
    return ForEachWord([&](const std::string& word) {
        return findKey(source, keyOf(word, ignoreSeparators), ignoreSeparators) != std::string::npos;
    });
}

std::string ChatTextFilter::ReplaceMoreNewline(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return text;
    std::string unified = text;
    // With one kind of break, "\r\n" merely yields an empty piece, which the loop below drops:
    // "a\r\n\r\nb" comes out as "a\nb".
    std::replace(unified.begin(), unified.end(), '\r', '\n');
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = unified.find('\n'); end != std::string::npos; end = unified.find('\n', start)) {
        pieces.push_back(unified.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(unified.substr(start));

    constexpr int kMaxBreaks = 4;
    std::string rebuilt;
    int breaks = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        rebuilt += pieces[i];
        if (pieces[i].empty() || i + 1 == pieces.size())
            continue;
        // Four breaks are already written when the fifth non-empty piece has been added, so the
        // text ends there and a sixth line is lost.
        if (breaks == kMaxBreaks)
            break;
        rebuilt += '\n';
        ++breaks;
    }
    return rebuilt;
}

void ChatTextFilter::ReplaceMoreNewline(char* text, int size)
{
    if (!text || size <= 0)
        return;
    const std::string source(text, strnlen(text, static_cast<std::size_t>(size)));
    if (source.find_first_of("\r\n") == std::string::npos)
        return;
    copyBack(text, size, ReplaceMoreNewline(source));
}
