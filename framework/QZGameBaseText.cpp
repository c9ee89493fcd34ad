/*
 * Loads one language's texts into a shared table of heap blocks and serves them by index.
 * ReadGameBaseText fills the table once, GetText lends pointers into it, and Clear frees the
 * blocks, after which those pointers are invalid.
 */
#include "framework/QZGameBaseText.h"

#include <cstdio>
#include <cstring>

#include "framework/TKCommonFunc.h"
#include "framework/TKFileTools.h"

std::vector<char*> QZGameBaseText::g_szGameText;
bool QZGameBaseText::s_bRead = false;

namespace {

char* copyText(const std::string& text)
{
    char* block = NewCharArray(static_cast<int>(text.size()));
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    return block;
}

} // namespace

void QZGameBaseText::ReadGameBaseText(int language)
{
    if (s_bRead)
        return;
    // Set before reading, so a missing file is not tried again; another language needs Clear
    // first.
    s_bRead = true;
    char file[64];
    std::snprintf(file, sizeof file, "game_text_%d.conf", language);
    ReadString(file, g_szGameText);
}

void QZGameBaseText::ReadString(const char* file, std::vector<char*>& out)
{
    // In an empty table this takes index 0, so the first line read becomes text 1.
    out.push_back(copyText(""));
    TKFileTools reader(file, false);
    std::string line;
    while (reader.GetLine(line))
        out.push_back(copyText(line));
}

const char* QZGameBaseText::GetText(int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= g_szGameText.size())
        return "";
    return g_szGameText[static_cast<std::size_t>(n)];
}

void QZGameBaseText::Clear()
{
    for (char* text : g_szGameText)
        delete[] text;
    g_szGameText.clear();
    s_bRead = false;
}
