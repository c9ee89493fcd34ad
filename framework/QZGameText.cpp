/*
 * Holds a text table per game in a lazily made singleton and hands texts out as a copy, as a
 * pointer into the table or through one shared scratch buffer. ReadGameText builds the file name,
 * ReadText fills the table, and Find does the bounds check for the three lookups. Each lookup
 * zeroes the scratch, so text returned earlier by GetTextChar is gone after the next one.
 */
#include "framework/QZGameText.h"

#include <cstdio>
#include <cstring>

#include "framework/TKFileTools.h"

QZGameText* QZGameText::m_pGameTextBase = nullptr;

QZGameText::QZGameText()
{
    ResetDefault();
}

QZGameText* QZGameText::getInstance()
{
    if (!m_pGameTextBase)
        m_pGameTextBase = new QZGameText();
    return m_pGameTextBase;
}

void QZGameText::DestoryInstance()
{
    delete m_pGameTextBase;
    m_pGameTextBase = nullptr;
}

void QZGameText::ReadGameText(int gameId, int language)
{
    char file[64];
    std::snprintf(file, sizeof file, "game_text_%d_%d.conf", gameId, language);
    ReadText(file, gameId);
}

void QZGameText::ReadText(const char* file, int gameId)
{
    if (HasTable(gameId))
        return;
    // This creates the table, so HasTable is true from here on even when the file yields nothing.
    std::vector<std::string>& table = m_mapTexts[gameId];
    table.emplace_back();
    TKFileTools reader(file, false);
    std::string line;
    while (reader.GetLine(line))
        table.push_back(line);
}

void QZGameText::ClearTextByGameID(int gameId)
{
    m_mapTexts.erase(gameId);
}

const std::string* QZGameText::Find(int gameId, int n) const
{
    const auto it = m_mapTexts.find(gameId);
    if (it == m_mapTexts.end() || n < 0 || static_cast<std::size_t>(n) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<std::size_t>(n)];
}

std::string QZGameText::GetTextString(int gameId, int n)
{
    ResetDefault();
    const std::string* text = Find(gameId, n);
    return text ? *text : std::string();
}

const char* QZGameText::GetTextConstChar(int gameId, int n)
{
    ResetDefault();
    const std::string* text = Find(gameId, n);
    return text ? text->c_str() : m_szScratch;
}

const char* QZGameText::GetTextChar(int gameId, int n)
{
    ResetDefault();
    if (const std::string* text = Find(gameId, n)) {
        // Leaves room for the terminator: a text of 2000 characters is cut to 1023, with the zero
        // at index 1023.
        const std::size_t length = text->size() < kScratchSize - 1 ? text->size() : kScratchSize - 1;
        std::memcpy(m_szScratch, text->data(), length);
        m_szScratch[length] = '\0';
    }
    return m_szScratch;
}

void QZGameText::ResetDefault()
{
    std::memset(m_szScratch, 0, sizeof m_szScratch);
}
