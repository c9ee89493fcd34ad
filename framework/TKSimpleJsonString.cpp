/*
 * Builds a one-level object text member by member and splits such a text back into a name-to-value
 * map. AddMember grows the shared text and GetJsonString closes it, so members belong before that
 * call.
 */
#include "framework/TKSimpleJsonString.h"

#include <cstdarg>
#include <vector>

#include "framework/TKTextHelpers.h"

namespace {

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
        m_text += tktext::formatTextV(format, args);
        va_end(args);
    }
    m_hasMember = true;
}

std::string TKSimpleJsonString::GetJsonString()
{
    // Without members the text is still empty and comes back without braces.
    if (m_hasMember)
        m_text += "}";
    return m_text;
}

void TKSimpleJsonString::ParseSimpleJsonString(const std::string& text, std::map<std::string, std::string>& out)
{
    std::vector<std::string> pieces;
    tktext::cutAtText(pieces, text, ",");

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        // The first colon splits, so later ones stay in the value: "url":"a:b" gives url and a:b.
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = piece.substr(0, colon);
        std::string value = piece.substr(colon + 1);
        if (!key.empty() && key.front() == '{')
            key.erase(0, 1);
        if (i + 1 == pieces.size() && !value.empty() && value.back() == '}')
            value.pop_back();
        // Spaces go first, since dropQuotes looks only at the outermost characters; a repeated key
        // keeps its last value.
        tktext::trimSpaces(key);
        tktext::trimSpaces(value);
        dropQuotes(key);
        dropQuotes(value);
        out[key] = value;
    }
}
