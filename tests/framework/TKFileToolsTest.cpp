#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "framework/TKFileTools.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> allLines(TKFileTools& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.GetLine(line))
        lines.push_back(line);
    return lines;
}

class TKFileToolsTest : public ::testing::Test {
protected:
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir.file(name);
        writeBytes(path, bytes);
        return path;
    }

    std::vector<std::string> linesOf(const std::string& bytes, bool trim = false)
    {
        TKFileTools reader(put("lines.txt", bytes).c_str(), true);
        reader.SetTrimSpaces(trim);
        return allLines(reader);
    }

    std::string contentOf(const std::string& bytes)
    {
        TKFileTools reader(put("content.txt", bytes).c_str(), true);
        return std::string(reader.GetContent() ? reader.GetContent() : "", static_cast<std::size_t>(reader.GetSize()));
    }

    eng::test::Host m_host;
    eng::test::TempDir m_dir;
};

struct LineCase {
    const char* label;
    std::string bytes;
    bool trim;
    std::vector<std::string> lines;
};

TEST_F(TKFileToolsTest, LinesFollowTheLineRules)
{
    const std::vector<LineCase> cases = {
        {"CR LF pairs and empty lines", "a\r\n\r\nb", false, {"a", "b"}},
        {"lone CR and LF", "a\rb\nc", false, {"a", "b", "c"}},
        {"no final line end", "one\ntwo", false, {"one", "two"}},
        {"only line ends and spaces, trimmed", "  \r\n \n\n   ", true, {}},
        {"spaces kept without trim", " x \n", false, {" x "}},
        {"spaces trimmed at both ends", "  key = v  \n", true, {"key = v"}},
        {"byte-order mark dropped", "\xEF\xBB\xBFtext\nnext", false, {"text", "next"}},
        {"byte-order mark alone kept", "\xEF\xBB\xBF\nnext", false, {"\xEF\xBB\xBF", "next"}},
        {"byte-order mark on the second line kept", "first\n\xEF\xBB\xBFsecond", false, {"first", "\xEF\xBB\xBFsecond"}},
        {"cut at a zero byte", std::string("ab\0cd\nef", 8), false, {"ab", "ef"}},
        {"a line of only a zero byte is skipped", std::string("\0\nz", 3), false, {"z"}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(linesOf(c.bytes, c.trim), c.lines) << c.label;
}

struct HexCase {
    const char* label;
    std::string bytes;
    std::string content;
};

TEST_F(TKFileToolsTest, HexModeFilesAreDecodedOrKeptAsRead)
{
    const std::vector<HexCase> cases = {
        {"lower case digits", "HEXMODE|48656c6c6f", "Hello"},
        {"upper case digits", "HEXMODE|48656C6C6F", "Hello"},
        {"odd number of digits", "HEXMODE|48656c6c6", "HEXMODE|48656c6c6"},
        {"a G among the digits", "HEXMODE|48656G6c6f", "HEXMODE|48656G6c6f"},
        {"shorter than the marker", "HEXMODE", "HEXMODE"},
        {"marker not at the start", " HEXMODE|4865", " HEXMODE|4865"},
        {"plain text", "plain", "plain"},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(contentOf(c.bytes), c.content) << c.label;
}

TEST_F(TKFileToolsTest, HexModeMarkerAloneCountsAsNotOpened)
{
    TKFileTools reader(put("empty.txt", "HEXMODE|").c_str(), true);
    EXPECT_FALSE(reader.IsFileOpen());
    EXPECT_EQ(reader.GetSize(), 0);
    std::string line;
    EXPECT_FALSE(reader.GetLine(line));
}

TEST_F(TKFileToolsTest, HexModeContentIsReadLineByLine)
{
    // "a\r\nb" wrapped in hex.
    TKFileTools reader(put("wrapped.txt", "HEXMODE|610d0a62").c_str(), true);
    EXPECT_EQ(allLines(reader), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TKFileToolsTest, OpenFileUsesTheEngineSearchPaths)
{
    put("found.txt", "from the search path\n");
    eng::Files::getInstance()->addSearchPath(m_dir.path(), true);
    TKFileTools reader("found.txt", false);
    ASSERT_TRUE(reader.IsFileOpen());
    EXPECT_EQ(allLines(reader), (std::vector<std::string>{"from the search path"}));

    // The external form does no lookup.
    TKFileTools external("found.txt", true);
    EXPECT_FALSE(external.IsFileOpen());
}

TEST_F(TKFileToolsTest, MissingFilesFoldersAndNullNamesLeaveTheReaderEmpty)
{
    std::string line;
    TKFileTools missing("no_such_file.txt", false);
    EXPECT_FALSE(missing.IsFileOpen());
    EXPECT_FALSE(missing.GetLine(line));

    TKFileTools folder(m_dir.path().c_str(), true);
    EXPECT_FALSE(folder.IsFileOpen());
    EXPECT_FALSE(folder.GetLine(line));

    TKFileTools none(nullptr, false);
    EXPECT_FALSE(none.IsFileOpen());
    EXPECT_EQ(none.GetContent(), nullptr);

    TKFileTools empty(put("zero.txt", "").c_str(), true);
    EXPECT_FALSE(empty.IsFileOpen());
}

TEST_F(TKFileToolsTest, ReopeningReplacesTheContentAndRestartsTheLines)
{
    TKFileTools reader(put("first.txt", "\xEF\xBB\xBF" "one\ntwo").c_str(), true);
    std::string line;
    ASSERT_TRUE(reader.GetLine(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(reader.OpenFileExternal(put("second.txt", "\xEF\xBB\xBF" "three").c_str()));
    ASSERT_TRUE(reader.GetLine(line));
    EXPECT_EQ(line, "three");
    EXPECT_FALSE(reader.GetLine(line));
}

} // namespace
