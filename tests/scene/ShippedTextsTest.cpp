// The text files that ship in res/, read through the app's own readers: every line the code
// shows is worded, carries exactly the format specifiers its caller fills, and no line is a
// numbered placeholder.
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "framework/QZGameBaseText.h"
#include "framework/QZGameText.h"
#include "framework/TKFileTools.h"
#include "scene/GameSceneBase.h"
#include "support/Host.h"

namespace {

// Negative, so that neither constant can equal one of the game ids listed below, which start at
// 100.
constexpr int kSharedTable = -1; // QZGameBaseText, "game_text_0.conf"
constexpr int kSceneTable = -2;  // GameSceneBase, "base_text_0.conf"
// What a line nobody reads holds: the readers skip empty lines, so an empty one would renumber the rest.
const char* const kUnusedLine = "-";

// Numbers from..to, both included.
std::vector<int> Lines(std::initializer_list<std::pair<int, int>> spans)
{
    // {{2, 3}, {7, 9}} gives 2, 3, 7, 8, 9. A single line is written as a span with equal ends,
    // such as {182, 182}.
    std::vector<int> out;
    for (const auto& span : spans)
        for (int n = span.first; n <= span.second; ++n)
            out.push_back(n);
    return out;
}

// A line named in `filled` must also be in `lines`: the test walks `lines` and only looks up its
// specifiers in `filled`, so an entry on its own would go unchecked.
struct ShownTexts {
    int table; // a game id, kSharedTable or kSceneTable
    std::vector<int> lines;
    std::vector<std::pair<int, std::string>> filled; // lines whose callers fill specifiers
};

// The lines the code shows, by table.
const std::vector<ShownTexts>& Shown()
{
    // A line missing from `filled` is expected to carry no specifier at all. When code starts to
    // show another line, or fills one differently, this table has to follow.
    static const std::vector<ShownTexts> s_shown = {
        {kSharedTable,
         Lines({{4, 6}, {11, 14}, {182, 182}, {194, 194}, {197, 197}, {377, 377}, {578, 601}, {603, 607}, {609, 609}}),
         {{197, "%d"}, {595, "%d"}}},
        {kSceneTable, Lines({{2, 3}, {7, 11}, {13, 17}, {28, 30}, {49, 51}}), {}},
        {100, Lines({{2, 10}}), {}},
        {101, Lines({{2, 11}, {15, 21}, {23, 24}}), {}},
        {102, Lines({{6, 10}, {13, 14}, {18, 20}, {23, 24}, {28, 55}, {59, 65}, {68, 70}}), {}},
        {103, Lines({{7, 13}, {19, 23}, {25, 25}, {27, 27}, {29, 33}, {36, 38}}), {}},
        {104, Lines({{15, 15}, {39, 52}}), {}},
        {105, Lines({{8, 14}}), {}},
        {1000, Lines({{2, 4}, {9, 22}}), {}},
        {1001, Lines({{2, 5}}), {}},
        {1002, Lines({{2, 4}, {6, 6}}), {}},
    };
    return s_shown;
}

std::string Specifiers(const std::string& text)
{
    // Joins the specifiers in the order they stand, so "%d of %s" gives "%d%s" and a change of
    // order shows. An escaped "%%" counts as well. A space is a valid flag, so the plain text "50%
    // off" yields "% o" and fails for a line that should have none.
    static const std::regex s_spec("%[-+ #0]*[0-9]*(\\.[0-9]+)?(l|ll|h)?[a-zA-Z%]");
    std::string out;
    for (std::sregex_iterator it(text.begin(), text.end(), s_spec), end; it != end; ++it)
        out += it->str();
    return out;
}

class ShippedTextsTest : public ::testing::Test {
protected:
    // The readers keep their texts in statics that outlive a test. Clearing at both ends keeps out
    // texts read earlier and leaves none behind. m_host is a member, so it exists during both
    // calls.
    ShippedTextsTest() { Forget(); }
    ~ShippedTextsTest() override { Forget(); }

    static void Forget()
    {
        QZGameBaseText::Clear();
        QZGameText::DestoryInstance();
        GameSceneBase::g_szBaseText.clear();
    }

    static std::string Text(int table, int line)
    {
        // Loads the table right before the lookup, so callers need no set-up. Each of the three
        // kinds of table has its own reader, chosen here by the table number.
        if (table == kSharedTable) {
            QZGameBaseText::ReadGameBaseText(0);
            return QZGameBaseText::GetText(line);
        }
        if (table == kSceneTable) {
            GameSceneBase::ReadBaseText("base_text_0.conf");
            return GameSceneBase::GetBaseText(static_cast<std::size_t>(line));
        }
        QZGameText::getInstance()->ReadGameText(table, 0);
        return QZGameText::getInstance()->GetTextString(table, line);
    }

    eng::test::Host m_host;
};

TEST_F(ShippedTextsTest, SceneTextsAreShipped)
{
    EXPECT_FALSE(eng::Files::getInstance()->fullPathForFilename("base_text_0.conf").empty());
    GameSceneBase::ReadBaseText("base_text_0.conf");
    EXPECT_GE(GameSceneBase::g_szBaseText.size(), 52u) << "entry 0 and lines 1 to 51";
}

TEST_F(ShippedTextsTest, EveryShownLineIsWordedWithTheSpecifiersItsCallerFills)
{
    for (const ShownTexts& table : Shown()) {
        for (int line : table.lines) {
            const std::string text = Text(table.table, line);
            // Stays empty when the line isn't in `filled`, so an unexpected specifier fails just
            // as a missing one does.
            std::string wanted;
            for (const auto& filled : table.filled)
                if (filled.first == line)
                    wanted = filled.second;
            const std::string where = "table " + std::to_string(table.table) + " line " + std::to_string(line);
            // EXPECT rather than ASSERT lets the loop go on, so one run reports all the bad lines
            // with their table and number.
            EXPECT_FALSE(text.empty() || text == kUnusedLine) << where << ": \"" << text << "\"";
            EXPECT_EQ(wanted, Specifiers(text)) << where << ": " << text;
        }
    }
}

TEST_F(ShippedTextsTest, NoShippedLineIsANumberedPlaceholder)
{
    // regex_match wants the whole line to fit: "Lobby text 12" is a placeholder, "Lobby text 12 is
    // open" is not.
    const std::regex placeholder("[A-Za-z][A-Za-z ]* text [0-9]+");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(eng::test::Host::resDir())) {
        const std::string name = entry.path().filename().string();
        // Only files directly in the folder are visited, and only those with "text" in the name
        // and the extension ".conf".
        if (name.find("text") == std::string::npos || entry.path().extension() != ".conf")
            continue;
        ++files;
        TKFileTools reader(entry.path().string().c_str(), true);
        std::string line;
        while (reader.GetLine(line))
            EXPECT_FALSE(std::regex_match(line, placeholder)) << name << ": " << line;
    }
    // Guards the loop itself: with a wrong folder or a changed naming scheme no file would be
    // read, and the test would pass without checking anything.
    EXPECT_GE(files, 15);
}

} // namespace
