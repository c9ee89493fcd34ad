/*
 * Runs the chat text filter over tables of input and expected output, through the string overloads
 * and the in-place buffer overloads, so both have to agree. Further checks place texts at the very
 * edge of a buffer, with 'Z' bytes behind it to show a write past the end. The last group writes
 * word lists to disk and loads them; loading replaces the list the filter held.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "lobby/social/ChatTextFilter.h"
#include "support/HostFixture.h"
#include "support/TempDir.h"

namespace {

// Both ends of the ideograph range, three bytes each, so a range check that is off by one at
// either end fails.
const std::string kHan2 = "\xE4\xB8\x80\xE9\xBF\xBF"; // U+4E00 U+9FFF

// The sensitive flag cannot be derived from comparing the two texts: the word "*" leaves "a*b" as
// it is, yet the text counts as sensitive.
struct FilterCase {
    std::vector<std::string> words;
    std::string text;
    bool ignoreSeparators;
    std::string masked;
    bool sensitive;
};

TEST(ChatTextFilterTest, MasksIdeographsAndListedWords)
{
    // A hit becomes two stars whatever its length, and so does an ideograph: "badbad" has two hits
    // and gives four stars, "aaa" with the word "a" gives six. With separators ignored, a space
    // inside a listed word is ignored as well, while the word "x-ray" does not even hit its own
    // text.
    const std::vector<FilterCase> cases = {
        {{}, "a" + kHan2 + "b", true, "a****b", true},
        {{"bad"}, kHan2, true, "****", true},
        {{"bad"}, "so BAD", true, "so **", true},
        {{"bad"}, "b.a.d!", true, "**!", true},
        {{"bad"}, "b a d", true, "**", true},
        {{"bad"}, "badbad", true, "****", true},
        {{"bad"}, "a bad day", true, "a ** day", true},
        {{"bad"}, "xb-bad", true, "xb**", true},   // the dropped separator is masked too
        {{"bad"}, "b a d", false, "b a d", false}, // separators count
        {{"bad"}, "so BAD", false, "so **", true},
        {{"bad"}, "clean", true, "clean", false},
        {{"bad word"}, "badword", true, "**", true},
        {{"bad word"}, "bad-word", true, "**", true},
        {{"x-ray"}, "x-ray", true, "x-ray", false},
        {{"it's"}, "it's", true, "it's", false},
        {{"caf\xC3\xA9"}, "caf\xC3\xA9", true, "caf\xC3\xA9", false},
        {{"\xE4\xB8\x80"}, "a\xE4\xB8\x80", true, "a**", true}, // masked by the ideograph rule only
        {{"   "}, "a   b", true, "a   b", false},
        {{"a"}, "aaa", true, "******", true},
        {{"bad", "day"}, "bad day", true, "** **", true},
        {{"*"}, "a*b", false, "a*b", true},  // a mask never masks itself again
        {{"**"}, "**", false, "**", true},
        {{"bad"}, "\xFF" "bad\xE4\xB8", true, "\xFF**\xE4\xB8", true}, // undecodable bytes stay
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.text + " / " + (c.words.empty() ? "" : c.words[0]));
        ChatTextFilter filter;
        filter.SetSensitiveWords(c.words);
        EXPECT_EQ(c.masked, filter.ReplaceSensitiveText(c.text, c.ignoreSeparators));
        EXPECT_EQ(c.sensitive, filter.IsTextSensitive(c.text.c_str(), c.ignoreSeparators));

        // The fill is not zero, so a zero in the last byte can only come from the filter.
        std::vector<char> buffer(1024, 'Z');
        std::memcpy(buffer.data(), c.text.c_str(), c.text.size() + 1);
        filter.ReplaceSensitiveText(buffer.data(), 1024, c.ignoreSeparators);
        EXPECT_EQ(c.masked, std::string(buffer.data()));
        EXPECT_EQ('\0', buffer.back()); // cleared over its whole size
    }
}

TEST(ChatTextFilterTest, BlockWordsApplyAfterTheList)
{
    ChatTextFilter filter;
    filter.SetSensitiveWords({"bad"});
    const ChatTextFilter::BlockWordSet blockWords = {{"zap", 1}};
    // Both lists are in force at once: "bad" comes from the first, "ZAP" from the second. Passing
    // null takes the block words away again.
    filter.SetBlockWords(&blockWords);
    EXPECT_EQ("** and **", filter.ReplaceSensitiveText("bad and ZAP", true));
    EXPECT_TRUE(filter.IsTextSensitive("z a p", true));
    filter.SetBlockWords(nullptr);
    EXPECT_FALSE(filter.IsTextSensitive("z a p", true));
}

TEST(ChatTextFilterTest, ACutCharacterAndAGrownTextStayInsideTheBuffer)
{
    ChatTextFilter filter;
    // An ideograph cut after its second byte at 1023 bytes: kept as it is.
    std::vector<char> cut(1030, 'Z');
    // 1021 + 2 bytes and the terminator fill 1024 bytes exactly, so index 1024 is the first one to
    // stay untouched.
    const std::string cutText = std::string(1021, 'k') + "\xE4\xB8";
    std::memcpy(cut.data(), cutText.c_str(), cutText.size() + 1);
    filter.ReplaceSensitiveText(cut.data(), 1024, true);
    EXPECT_EQ(cutText, std::string(cut.data()));
    EXPECT_FALSE(filter.IsTextSensitive(cut.data(), true));
    EXPECT_EQ('Z', cut[1024]);

    // A one-character word doubles the text: cut to size - 1 bytes, beyond the buffer untouched.
    filter.SetSensitiveWords({"a"});
    std::vector<char> grown(1030, 'Z');
    // 1023 hits ask for 2046 stars; 1023 of them and the terminator fit.
    std::memset(grown.data(), 'a', 1023);
    grown[1023] = '\0';
    filter.ReplaceSensitiveText(grown.data(), 1024, true);
    EXPECT_EQ(std::string(1023, '*'), std::string(grown.data()));
    EXPECT_EQ('\0', grown[1023]);
    EXPECT_EQ('Z', grown[1024]);

    // Ideographs grow the text too (3 bytes become 2 characters, then "**" per hit of "a").
    std::vector<char> small(12, 'Z');
    // The result fits to the byte: two stars for "a", two for the ideograph and the terminator
    // make the 5 bytes passed as the size. Index 5 is the guard, and a second text starts at index
    // 6.
    std::strcpy(small.data(), "a\xE4\xB8\x80");
    small[6] = 'a';
    small[7] = '\0';
    filter.ReplaceSensitiveText(small.data(), 5, true);
    EXPECT_EQ("****", std::string(small.data()));
    EXPECT_EQ('Z', small[5]);
    filter.ReplaceSensitiveText(small.data() + 6, 2, true); // "a" in two bytes: "*"
    EXPECT_STREQ("*", small.data() + 6);

    // An unterminated buffer is read only up to its size.
    char full[4] = {'b', 'a', 'd', 'x'};
    filter.SetSensitiveWords({"bad"});
    filter.ReplaceSensitiveText(full, 4, true);
    // "bad" shrinks to two stars, which frees the fourth byte for the terminator this comparison
    // needs.
    EXPECT_STREQ("**x", full);
    filter.ReplaceSensitiveText(nullptr, 16, true);
    filter.ReplaceSensitiveText(full, 0, true);
    EXPECT_FALSE(filter.IsTextSensitive(nullptr, true));
}

// Carriage returns go, a run of breaks becomes one, and breaks before the first text are dropped,
// so "\r\r\n" ends up empty. One break may remain at the end, as in "last\n", but not after a
// fifth line: the text is cut right before the fifth break.
TEST(ChatTextFilterTest, ReplaceMoreNewlineCollapsesBreaksAndKeepsFiveLines)
{
    struct Case {
        std::string text;
        std::string cleaned;
    };
    const std::vector<Case> cases = {
        {"no breaks", "no breaks"},
        {"one\r\ntwo", "one\ntwo"},
        {"\n\r\nfirst", "first"},
        {"last\n\n", "last\n"},
        {"a\n\n\nb", "a\nb"},
        {"a\nb\nc\nd\ne\nf", "a\nb\nc\nd\ne"},
        {"a\nb\nc\nd\ne\n", "a\nb\nc\nd\ne"},
        {"a\nb\nc\nd\ne", "a\nb\nc\nd\ne"},
        {"\r\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.cleaned, ChatTextFilter::ReplaceMoreNewline(c.text));
        std::vector<char> buffer(64, 'Z');
        std::memcpy(buffer.data(), c.text.c_str(), c.text.size() + 1);
        ChatTextFilter::ReplaceMoreNewline(buffer.data(), 32);
        EXPECT_EQ(c.cleaned, std::string(buffer.data()));
        EXPECT_EQ('Z', buffer[32]);
    }
}

class ChatWordFileTest : public eng::test::HostFixture {
protected:
    void writeStored(const std::string& text)
    {
        eng::Files::getInstance()->writeStringToFile(text, host.writableFile("chat_sensitive.txt"));
    }
    eng::test::TempDir packaged;
};

TEST_F(ChatWordFileTest, ReadsLinesWithoutMarkBreaksOrBlankLines)
{
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and "bad" consists of them.
    writeStored("\xEF\xBB\xBF" "bad\r\n\r\n  two words \n\nlast");
    ChatTextFilter filter;
    // This word must be gone after loading, which replaces the list.
    filter.SetSensitiveWords({"old"});
    filter.LoadLocalSensitiveText();
    EXPECT_EQ((std::vector<std::string>{"bad", "  two words ", "last"}), filter.GetSensitiveWords());
    EXPECT_EQ("** and **", filter.ReplaceSensitiveText("BAD and TWO-WORDS", true));

    writeStored("\xEF\xBB\xBF\r\nonly\n");
    filter.LoadLocalSensitiveText();
    EXPECT_EQ(std::vector<std::string>{"only"}, filter.GetSensitiveWords());
}

TEST_F(ChatWordFileTest, TheWritableCopyComesBeforeThePackagedOne)
{
    eng::Files* files = eng::Files::getInstance();
    files->writeStringToFile("packaged\n", packaged.file("chat_sensitive.txt"));
    files->setSearchPaths({packaged.path()}); // the only packaged copy

    ChatTextFilter filter;
    filter.LoadLocalSensitiveText();
    EXPECT_EQ(std::vector<std::string>{"packaged"}, filter.GetSensitiveWords());

    writeStored("stored\n");
    filter.LoadLocalSensitiveText();
    EXPECT_EQ(std::vector<std::string>{"stored"}, filter.GetSensitiveWords());

    writeStored(""); // an empty stored copy still wins
    filter.LoadLocalSensitiveText();
    EXPECT_TRUE(filter.GetSensitiveWords().empty());

    files->removeFile(host.writableFile("chat_sensitive.txt"));
    files->removeFile(packaged.file("chat_sensitive.txt"));
    files->purgeCachedEntries();
    // With both copies gone, loading has to empty this list as well. Ideographs are masked even
    // without words.
    filter.SetSensitiveWords({"old"});
    filter.LoadLocalSensitiveText();
    EXPECT_TRUE(filter.GetSensitiveWords().empty());
    EXPECT_EQ("****", filter.ReplaceSensitiveText(kHan2, true));
}

// The app ships a list of its own: without a stored copy the filter has words.
TEST_F(ChatWordFileTest, TheShippedListIsReadWithoutAStoredCopy)
{
    ChatTextFilter filter;
    filter.LoadLocalSensitiveText();
    ASSERT_FALSE(filter.GetSensitiveWords().empty());
    // The first shipped word has to hit its own text with separators ignored, which a word like
    // "x-ray" would not.
    EXPECT_EQ("** here", filter.ReplaceSensitiveText(filter.GetSensitiveWords().front() + " here", true));
}

} // namespace
