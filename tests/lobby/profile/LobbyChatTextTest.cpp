/*
 * Checks how the lobby decides whether a text is prohibited: by a word list read from a file, by
 * the presence of Han characters, or by a service slot that a caller fills. Each test writes its
 * own list to the writable folder before asking. The services are shared by the whole process, so
 * the fixture resets them after every test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyChatText.h"
#include "support/HostFixture.h"

namespace {

class LobbyChatTextTest : public eng::test::HostFixture {
protected:
    // The second test fills the slots with lambdas that hold references to its locals; left in
    // place they would dangle once the test returns.
    ~LobbyChatTextTest() override { LobbyServices::Reset(); }
    void writeWords(const std::string& text)
    {
        eng::Files::getInstance()->writeStringToFile(text, host.writableFile("chat_sensitive.txt"));
    }
};

TEST_F(LobbyChatTextTest, TheStoredListAndHanCharactersMakeATextProhibited)
{
    // The carriage returns and the blank line must vanish on loading, while the space inside "foo
    // bar" and the capitals of "BadWord" stay.
    writeWords("BadWord\r\n\r\nfoo bar\n");
    EXPECT_EQ((std::vector<std::string>{"BadWord", "foo bar"}), LobbyChatText::LoadSensitiveWords());

    struct Case {
        const char* text;
        bool strict;
        bool prohibited;
    };
    // Matching ignores case and finds a word inside a longer run. The strict flag also sees
    // through single spaces between letters, so the same spaced text appears with both flags. The
    // two spaces in "foo  bar" break the match with the stored single space.
    const std::vector<Case> cases = {
        {"a clean status text", false, false},
        {"my BADWORD here", false, true},
        {"my b a d w o r d here", true, true},
        {"my b a d w o r d here", false, false},
        {"xxFOO BARxx", false, true},
        {"foo  bar", false, false},
        {"\xE4\xB8\x80", false, true},          // U+4E00
        {"abc\xE9\xBF\xBF", false, true},       // U+9FFF
        {"\xE4\xB7\xBF", false, false},         // U+4DFF
        {"\xEA\x80\x80", false, false},         // U+A000
        {"caf\xC3\xA9 \xC3\xBC", false, false}, // two-byte letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.prohibited, LobbyChatText::CheckTextSensitive(c.text, c.strict));
    }
}

TEST_F(LobbyChatTextTest, TheChatSlotsAnswerWhenFilled)
{
    writeWords("bad\n");
    std::vector<std::string> asked;
    LobbyServices::Get().isTextSensitive = [&](const std::string& text, bool strict) {
        asked.push_back(text + (strict ? " strict" : ""));
        return false;
    };
    // The stored list holds "bad", yet the result is false: a filled slot answers in place of the
    // list, and it receives the strict flag too.
    EXPECT_FALSE(LobbyChatText::CheckTextSensitive("bad", true));
    EXPECT_EQ(std::vector<std::string>{"bad strict"}, asked);

    LobbyChatText::SendToChatUpdateUser(); // empty slot: nothing
    int updates = 0;
    LobbyServices::Get().sendToChatUpdateUser = [&] { ++updates; };
    LobbyChatText::SendToChatUpdateUser();
    EXPECT_EQ(1, updates);
}

} // namespace
