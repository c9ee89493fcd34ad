#include <cctype>
#include <climits>
#include <cstdlib>

#include "framework/BaseFunc.h"
#include "framework/TKTextHelpers.h"

namespace {

// Reads an optionally signed decimal integer at the start of `text` (after blanks), clamped to
// 32 bits. False when the text does not begin with a number.
bool readLeadingInt(const std::string& text, int& out)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    out = static_cast<int>(value);
    return true;
}

template <typename Range>
std::string joinInts(const Range& values, const std::string& separator)
{
    std::string out;
    bool first = true;
    for (int value : values) {
        if (!first)
            out += separator;
        out += std::to_string(value);
        first = false;
    }
    return out;
}

} // namespace

std::vector<std::string> BaseFunc::stringSplit(const std::string& text, const char* delimiter)
{
    const char mark = delimiter ? delimiter[0] : '\0';
    return tktext::tokensBetween(text, mark != '\0' ? std::string(1, mark) : std::string());
}

void BaseFunc::CutString(std::vector<std::string>& out, const std::string& text, const char* delimiter)
{
    if (!text.empty())
        tktext::cutAtText(out, text, delimiter);
}

int BaseFunc::ReplaceStr(std::string& text, const std::string& search, const std::string& replacement)
{
    return tktext::replaceAll(text, search, replacement);
}

bool BaseFunc::Startswith(const std::string& text, const std::string& prefix)
{
    return !prefix.empty() && prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool BaseFunc::Endswith(const std::string& text, const std::string& suffix)
{
    return !suffix.empty() && suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int BaseFunc::StringToIntSet(const char* text, std::set<int>& out, const char* delimiters)
{
    out.clear();
    if (!text)
        return 0;
    for (const std::string& piece : tktext::tokensBetween(text, delimiters ? delimiters : "")) {
        int value = 0;
        if (!readLeadingInt(piece, value))
            value = 0;
        out.insert(value);
    }
    return static_cast<int>(out.size());
}

std::string BaseFunc::JoinIntArray(const std::vector<int>& values, const std::string& separator)
{
    return joinInts(values, separator);
}

std::string BaseFunc::JoinIntArray(const std::set<int>& values, const std::string& separator)
{
    return joinInts(values, separator);
}

std::vector<int> BaseFunc::ConvertStringToVecInt(const std::string& text, const char* delimiter)
{
    std::vector<int> out;
    for (const std::string& piece : stringSplit(text, delimiter)) {
        int value = 0;
        if (readLeadingInt(piece, value))
            out.push_back(value);
    }
    return out;
}

std::vector<QZPropInfo> BaseFunc::ConvertRewardStringToVec(const std::string& text, const char* itemDelimiter,
                                                           const char* fieldDelimiter)
{
    std::vector<QZPropInfo> out;
    for (const std::string& piece : stringSplit(text, itemDelimiter)) {
        const std::vector<std::string> fields = stringSplit(piece, fieldDelimiter);
        int id = 0;
        int amount = 0;
        if (fields.size() < 2 || !readLeadingInt(fields[0], id) || !readLeadingInt(fields[1], amount))
            continue;
        QZPropInfo item;
        item.m_iPropId = id;
        item.m_lPropNum = amount;
        out.push_back(item);
    }
    return out;
}

std::string BaseFunc::remove_non_alpha_num(const std::string& text, int keep)
{
    const std::size_t head = keep > 0 ? static_cast<std::size_t>(keep) : 0;
    if (text.size() <= head)
        return text;
    std::string out = text.substr(0, head);
    for (std::size_t i = head; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += c;
    }
    return out;
}

std::string BaseFunc::remove_all_space(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ')
            out += c;
    }
    return out;
}
