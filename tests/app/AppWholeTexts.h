#pragma once

// What is wrong with a text a player sees, and which lines of the packaged game text files came
// on screen during a run.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace appwhole {

// "" when the text may be shown, else what is wrong with it: empty, the unused-line mark "-", a
// layout's numbered stand-in ("Label text 3"), a format the code never filled in ("%d", "%s",
// "%@", "%.2f", "{0}"), or a key that was never looked up ("LOBBY_SHOP_TITLE", "lobby.shop.title").
inline std::string TextFault(const std::string& text)
{
    static const std::regex numbered("^\\s*[A-Za-z]+ text [0-9]+\\s*$");
    static const std::regex format("%(-?[0-9]*(\\.[0-9]+)?(ll|l|h|z)?[dsfuxXc@]|%)|\\{[A-Za-z0-9_]*\\}");
    static const std::regex key("^\\s*([A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+|[a-z][a-z0-9]*(\\.[a-z][a-z0-9_]*)+)\\s*$");
    if (text.empty())
        return "empty";
    if (text == "-")
        return "the unused-line mark";
    if (std::regex_match(text, numbered))
        return "a layout's stand-in";
    if (std::regex_search(text, format))
        return "a format not filled in";
    if (std::regex_match(text, key))
        return "a text key";
    return "";
}

// The lines of the game text files (the shared one and each game's), each as the pieces of it
// that show whatever a format (or the "xxxxx" mark of a date) inserts or however the line is
// broken: a line is on screen when every piece is inside a text seen.
class GameTextLines {
public:
    explicit GameTextLines(const std::string& resDir)
    {
        std::vector<std::string> files = {"game_text_0.conf"};
        for (int game : {100, 101, 102, 103, 104, 105, 107, 108, 1000, 1001, 1002})
            files.push_back("game_text_" + std::to_string(game) + "_0.conf");
        for (const std::string& file : files)
            read(resDir, file);
    }
    std::size_t size() const { return m_lines.size(); }
    // The lines on screen, as "file:number".
    std::set<std::string> shown(const std::set<std::string>& texts) const
    {
        std::vector<std::string> seen;
        for (const std::string& text : texts)
            seen.push_back(Normal(text));
        std::set<std::string> out;
        for (const Line& line : m_lines) {
            const bool all = std::all_of(line.pieces.begin(), line.pieces.end(), [&](const std::string& piece) {
                return std::any_of(seen.begin(), seen.end(),
                                   [&](const std::string& text) { return text.find(piece) != std::string::npos; });
            });
            if (all)
                out.insert(line.where);
        }
        return out;
    }

private:
    struct Line {
        std::string where;
        std::vector<std::string> pieces;
    };
    // Spaces and line breaks as one space, none at the ends.
    static std::string Normal(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (space && (out.empty() || out.back() == ' '))
                continue;
            out += space ? ' ' : c;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    }
    void read(const std::string& resDir, const std::string& file)
    {
        static const std::regex cut("%-?[0-9]*(\\.[0-9]+)?(ll|l|h)?[dsfuxXc@]|%%|!?@|\\\\n|xxxxx");
        std::ifstream in(resDir + file);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (text.empty())
                continue;
            ++number;
            if (text == "-")
                continue;
            Line line{file + ":" + std::to_string(number), {}};
            std::sregex_token_iterator piece(text.begin(), text.end(), cut, -1), end;
            for (; piece != end; ++piece) {
                const std::string normal = Normal(*piece);
                if (normal.size() >= 3)
                    line.pieces.push_back(normal);
            }
            if (!line.pieces.empty())
                m_lines.push_back(line);
        }
    }

    std::vector<Line> m_lines;
};

} // namespace appwhole
