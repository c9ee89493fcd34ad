#pragma once

#include <map>
#include <string>
#include <vector>

// Per-game text tables from "game_text_<game>_<language>.conf": text n of a game is the n-th
// non-empty line of its file, text 0 is empty. A game keeps the language it was first read in
// until its table is cleared.
class QZGameText {
public:
    static constexpr int kScratchSize = 1024;

    static QZGameText* getInstance();
    static void DestoryInstance();

    void ReadGameText(int gameId, int language);
    // Nothing when the game already has a table; a missing file leaves only text 0.
    void ReadText(const char* file, int gameId);
    void ClearTextByGameID(int gameId);

    // Every lookup clears the scratch first. Missing texts give "".
    std::string GetTextString(int gameId, int n);
    // The stored text (valid while the table exists), or the empty scratch.
    const char* GetTextConstChar(int gameId, int n);
    // Text n copied into the scratch (at most 1023 characters).
    const char* GetTextChar(int gameId, int n);
    void ResetDefault();

    bool HasTable(int gameId) const { return m_mapTexts.count(gameId) != 0; }

    virtual ~QZGameText() = default;

    static QZGameText* m_pGameTextBase;

private:
    QZGameText();
    const std::string* Find(int gameId, int n) const;

    std::map<int, std::vector<std::string>> m_mapTexts;
    char m_szScratch[kScratchSize];
};
