#pragma once

#include <string>
#include <vector>

// The shared table of game texts from "game_text_%d.conf": entry n is the n-th non-empty
// line of the file, entry 0 an empty placeholder.
class QZGameBaseText {
public:
    // The first call of the process reads "game_text_<language>.conf"; later calls do nothing.
    static void ReadGameBaseText(int language);
    // Appends the placeholder, then every non-empty line of the file as a new text block.
    static void ReadString(const char* file, std::vector<char*>& out);
    // Text n, or "" when n is outside the table.
    static const char* GetText(int n);
    // Frees the table and forgets that it was read.
    static void Clear();

    // Owned blocks (delete[]).
    static std::vector<char*> g_szGameText;

private:
    static bool s_bRead;
};
