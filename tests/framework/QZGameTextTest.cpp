/*
 * Checks two text tables against conf files written by the tests: one keyed by game id and line
 * number, and one static list of lines shared by all games. Files go into a temporary directory
 * that is added to the search path, then a read call loads a table and the lookups are compared.
 * Both tables outlive a test, so they are dropped before and after each one. A file has to be put
 * before the first read that should see it, because a table that was read once is not read again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/files/Files.h"
#include "framework/QZGameBaseText.h"
#include "framework/QZGameText.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

class QZGameTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZGameText::DestoryInstance();
        QZGameBaseText::Clear();
        eng::Files::getInstance()->addSearchPath(m_dir.path(), true);
    }

    void TearDown() override
    {
        QZGameText::DestoryInstance();
        QZGameBaseText::Clear();
    }

    void put(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(m_dir.file(name), std::ios::binary);
        out << bytes;
        // Forgets earlier lookups, so a name that was missing before is found now. The stream
        // closes on return, which puts the bytes on disk before the caller can read them.
        eng::Files::getInstance()->purgeCachedEntries();
    }

    // Declared first, so the host exists before the directory is made and outlives it.
    eng::test::Host m_host;
    eng::test::TempDir m_dir;
};

TEST_F(QZGameTextTest, LinesAreNumberedFromOneSkippingEmptyLines)
{
    put("game_text_900_0.conf", "\xEF\xBB\xBF" "A\r\n\r\nB\n   \n");
    QZGameText* texts = QZGameText::getInstance();
    texts->ReadGameText(900, 0);
    EXPECT_EQ(texts->GetTextString(900, 0), "");
    EXPECT_EQ(texts->GetTextString(900, 1), "A");
    EXPECT_EQ(texts->GetTextString(900, 2), "B");
    EXPECT_EQ(texts->GetTextString(900, 3), "   ");
    EXPECT_EQ(texts->GetTextString(900, 4), "");
    EXPECT_EQ(texts->GetTextString(900, -1), "");
    EXPECT_EQ(texts->GetTextString(901, 1), "");
    EXPECT_STREQ(texts->GetTextConstChar(900, 2), "B");
    EXPECT_STREQ(texts->GetTextConstChar(900, 99), "");
    EXPECT_STREQ(texts->GetTextChar(901, 1), "");
}

TEST_F(QZGameTextTest, ScratchTextIsClearedByEveryLookup)
{
    put("game_text_900_0.conf", "first\nsecond\n");
    QZGameText* texts = QZGameText::getInstance();
    texts->ReadGameText(900, 0);
    const char* scratch = texts->GetTextChar(900, 1);
    EXPECT_STREQ(scratch, "first");
    // The result is ignored on purpose: the lookup alone empties the buffer that scratch points
    // to.
    texts->GetTextString(900, 2);
    EXPECT_STREQ(scratch, "");
    // This pointer leads to the stored line, so later lookups leave it intact.
    const char* stored = texts->GetTextConstChar(900, 2);
    texts->GetTextChar(900, 1);
    EXPECT_STREQ(stored, "second");
}

TEST_F(QZGameTextTest, ScratchCopyIsCutAt1023Characters)
{
    put("game_text_900_0.conf", std::string(1500, 'x') + "\n");
    QZGameText* texts = QZGameText::getInstance();
    texts->ReadGameText(900, 0);
    // 1023 characters and the terminator make 1024 bytes. Only the scratch copy is cut; the table
    // keeps all 1500.
    EXPECT_EQ(std::strlen(texts->GetTextChar(900, 1)), 1023u);
    EXPECT_EQ(texts->GetTextString(900, 1).size(), 1500u);
}

TEST_F(QZGameTextTest, AGameKeepsTheLanguageFirstReadUntilCleared)
{
    put("game_text_900_0.conf", "zero\n");
    put("game_text_900_1.conf", "one\n");
    QZGameText* texts = QZGameText::getInstance();
    texts->ReadGameText(900, 0);
    texts->ReadGameText(900, 1);
    EXPECT_EQ(texts->GetTextString(900, 1), "zero");
    texts->ClearTextByGameID(900);
    texts->ReadGameText(900, 1);
    EXPECT_EQ(texts->GetTextString(900, 1), "one");
}

TEST_F(QZGameTextTest, MissingFileLeavesAnEmptyTableThatIsNotReadAgain)
{
    QZGameText* texts = QZGameText::getInstance();
    texts->ReadGameText(902, 0);
    // The failed read still creates a table, which is why the file written below is not picked up.
    EXPECT_TRUE(texts->HasTable(902));
    EXPECT_EQ(texts->GetTextString(902, 1), "");
    put("game_text_902_0.conf", "late\n");
    texts->ReadGameText(902, 0);
    EXPECT_EQ(texts->GetTextString(902, 1), "");
}

TEST_F(QZGameTextTest, DestroyStartsEmpty)
{
    put("game_text_900_0.conf", "x\n");
    QZGameText::getInstance()->ReadGameText(900, 0);
    QZGameText::DestoryInstance();
    EXPECT_FALSE(QZGameText::getInstance()->HasTable(900));
}

TEST_F(QZGameTextTest, HexModeTextFilesAreDecoded)
{
    put("game_text_903_0.conf", "HEXMODE|4869210a4279");  // "Hi!\nBy"
    QZGameText* texts = QZGameText::getInstance();
    texts->ReadGameText(903, 0);
    // Lines are split after decoding: the byte 0a becomes the line break between the two texts.
    EXPECT_EQ(texts->GetTextString(903, 1), "Hi!");
    EXPECT_EQ(texts->GetTextString(903, 2), "By");
}

TEST_F(QZGameTextTest, PackagedGameTextsAreFound)
{
    QZGameText* texts = QZGameText::getInstance();
    for (int gameId : {100, 101, 102, 103, 104, 105, 107, 108, 1000, 1001, 1002}) {
        texts->ReadGameText(gameId, 0);
        EXPECT_FALSE(texts->GetTextString(gameId, 1).empty()) << gameId;
    }
}

TEST_F(QZGameTextTest, SharedTableIsReadOnce)
{
    put("game_text_7.conf", "alpha\n\nbeta\n");
    put("game_text_8.conf", "other\n");
    QZGameBaseText::ReadGameBaseText(7);
    QZGameBaseText::ReadGameBaseText(8);
    // Three entries are the empty one at index 0 plus two lines; the blank line is skipped and the
    // second read adds nothing. It is an ASSERT because the indexing below would run past a
    // shorter table.
    ASSERT_EQ(QZGameBaseText::g_szGameText.size(), 3u);
    EXPECT_STREQ(QZGameBaseText::g_szGameText[0], "");
    EXPECT_STREQ(QZGameBaseText::g_szGameText[1], "alpha");
    EXPECT_STREQ(QZGameBaseText::g_szGameText[2], "beta");
    EXPECT_STREQ(QZGameBaseText::GetText(3), "");
    EXPECT_STREQ(QZGameBaseText::GetText(-1), "");
}

TEST_F(QZGameTextTest, SharedTableStaysEmptyWhenTheFirstReadFindsNoFile)
{
    QZGameBaseText::ReadGameBaseText(77);
    put("game_text_78.conf", "x\n");
    QZGameBaseText::ReadGameBaseText(78);
    // Even a failed read leaves the entry at index 0, and that is enough to turn the next read
    // away.
    ASSERT_EQ(QZGameBaseText::g_szGameText.size(), 1u);
    EXPECT_STREQ(QZGameBaseText::GetText(1), "");
}

TEST_F(QZGameTextTest, PackagedSharedTableHoldsTheLobbyLines)
{
    QZGameBaseText::ReadGameBaseText(0);
    EXPECT_GT(QZGameBaseText::g_szGameText.size(), 601u);
    EXPECT_NE(std::string(QZGameBaseText::GetText(595)).find("%d"), std::string::npos);
    EXPECT_STRNE(QZGameBaseText::GetText(596), "");
}

} // namespace
