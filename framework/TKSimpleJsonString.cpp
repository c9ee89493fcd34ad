#include "framework/TKSimpleJsonString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string formatValues(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return std::string();
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

void trimBlanks(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void dropQuotes(std::string& text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
}

} // namespace

void TKSimpleJsonString::AddMember(const char* name, const char* format, ...)
{
    if (m_text.empty())
        m_text += "{";
    if (m_hasMember)
        m_text += ",";
    m_text += "\"";
    m_text += name ? name : "";
    m_text += "\" : ";
    if (format) {
        va_list args;
        va_start(args, format);
        m_text += formatValues(format, args);
        va_end(args);
    }
    m_hasMember = true;
}

std::string TKSimpleJsonString::GetJsonString()
{
    if (m_hasMember)
        m_text += "}";
    return m_text;
}

void TKSimpleJsonString::ParseSimpleJsonString(const std::string& text, std::map<std::string, std::string>& out)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(text.substr(start, comma - start));
    pieces.push_back(text.substr(start));

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = piece.substr(0, colon);
        std::string value = piece.substr(colon + 1);
        if (!key.empty() && key.front() == '{')
            key.erase(0, 1);
        if (i + 1 == pieces.size() && !value.empty() && value.back() == '}')
            value.pop_back();
        trimBlanks(key);
        trimBlanks(value);
        dropQuotes(key);
        dropQuotes(value);
        out[key] = value;
    }
}
