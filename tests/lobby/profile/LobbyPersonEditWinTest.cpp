/*
 * Drives the nickname and status windows through one fixture, since both are a LobbyPersonEditWin
 * with an edit box, a Save and a Close button. A bool picks the window in open(), and msgType()
 * later works out from the open window which message to expect. Text typed by save() is trimmed,
 * checked for length and prohibited words, then sent, and the tests follow it into the record, the
 * model, the toast and the behaviour logs. Answers are queued after open(), because msgType()
 * needs the window, and before save(), which waits for the web traffic.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "lobby/profile/LobbyPersonNameWin.h"
#include "lobby/profile/LobbyPersonStateWin.h"
#include "support/Recorders.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

using eng::test::WebApiBackEnd;

// Names for the bool that open() and the case tables take, so that a row shows which window it
// uses.
constexpr bool kName = true;
constexpr bool kStatus = false;

// Lowest byte first: 9 becomes 09 00 00 00 in hex. Used for the result code at the front of a
// reply.
std::string i32(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}
std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
// One letter but two bytes in UTF-8, which lets a text's byte length differ from its letter count.
const std::string kTwoByte = "\xC3\xA9"; // é

// The nickname and status windows on the lobby screen as the profile tab opens them.
class LobbyPersonEditWinTest : public profiletest::ProfileFixture {
protected:
    LobbyPersonEditWin* open(bool name)
    {
        // The casts give both branches the common base type; the conditional operator can't
        // combine two different derived pointers by itself.
        window = name ? static_cast<LobbyPersonEditWin*>(LobbyPersonNameWin::create())
                      : static_cast<LobbyPersonEditWin*>(LobbyPersonStateWin::create());
        window->m_refreshCallback = [this] { ++refreshes; };
        screen->addChild(window.get(), 300);
        host.step(30);
        return window.get();
    }
    int msgType() const
    {
        // Judges by the window's real type, so it needs an earlier open(). It still works after
        // the window has closed, because the member keeps the object alive.
        return dynamic_cast<LobbyPersonNameWin*>(window.get()) ? LobbyPersonNameWin::kNameMsg
                                                                : LobbyPersonStateWin::kStatusMsg;
    }
    bool press(const char* name)
    {
        return host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(window.get(), name)));
    }
    // Types the text and presses Save; the answer, when one is queued, is handled.
    void save(const std::string& text)
    {
        window->GetEditBox()->setText(text);
        ASSERT_TRUE(press("btnSave"));
        settleWeb();
    }

    // The behaviour logs after the first `seen`, once `count` more arrived.
    std::vector<std::string> logsAfter(std::size_t seen, std::size_t count)
    {
        const std::vector<std::string> logs = behaviourLogs(seen + count);
        // The min() keeps the start inside the list when fewer lines arrived than hoped. With 3
        // seen and 2 wanted, five lines yield the last two, while a list of two yields an empty
        // result and a failed comparison instead of a range past the end.
        return std::vector<std::string>(logs.begin() + static_cast<long>(std::min(seen, logs.size())), logs.end());
    }

    eng::RefPtr<LobbyPersonEditWin> window;
    int refreshes = 0;
};

TEST_F(LobbyPersonEditWinTest, TrimmedTextsAreCheckedByTheirLengthInBytes)
{
    struct Case {
        const char* name;
        bool nameWindow;
        std::string typed;
        std::string sent; // empty: refused by the length check
    };
    const std::string nine = "abcdefghi";
    // The limits are 6 to 30 bytes for a name and 20 to 100 for a status, both inclusive and
    // counted after trimming. Eleven two-byte letters plus nine x make 20 letters but 22 + 9 = 31
    // bytes, so that name is refused; 99 + 2 = 101 bytes refuses a status of 100 letters. Twelve
    // spaces would fit a name untrimmed but shrink to nothing. A line break inside the text
    // survives, whereas one at the edge is trimmed.
    const std::vector<Case> cases = {
        {"name trimmed", kName, "  " + nine + "  ", nine},
        {"name of 3", kName, "abc", ""},
        {"name of 5", kName, "abcde", ""},
        {"name of 6", kName, "abcdef", "abcdef"},
        {"name of 30", kName, repeat("n", 30), repeat("n", 30)},
        {"name of 31 bytes in 20 letters", kName, repeat(kTwoByte, 11) + repeat("x", 9), ""},
        {"name of 11 two-byte letters", kName, repeat(kTwoByte, 11), repeat(kTwoByte, 11)},
        {"name of spaces", kName, repeat(" ", 12), ""},
        {"status of 19", kStatus, repeat("s", 19), ""},
        {"status of 20", kStatus, repeat("s", 20), repeat("s", 20)},
        {"status trimmed to 20", kStatus, "\n " + repeat("s", 20) + " \t", repeat("s", 20)},
        {"status of 100", kStatus, repeat("s", 100), repeat("s", 100)},
        {"status of 101 bytes", kStatus, repeat("s", 99) + kTwoByte, ""},
        {"status with a line break", kStatus, repeat("s", 10) + "\n" + repeat("t", 10), repeat("s", 10) + "\n" + repeat("t", 10)},
        {"status of spaces", kStatus, repeat(" ", 40), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyToast::destroyInstance();
        ASSERT_NE(nullptr, open(c.nameWindow));
        // Rows share one back end, so the count is compared with its value before this save. It is
        // read after open() because msgType() depends on the window.
        const std::size_t before = requestsOf(msgType());
        if (c.sent.empty()) {
            save(c.typed);
            EXPECT_EQ(before, requestsOf(msgType()));
            EXPECT_EQ(c.nameWindow ? "Name length must be 6-30 letters. Please resubmit."
                                   : "length must be 20-100 letters. Please resubmit.",
                      lastToast());
            EXPECT_TRUE(onScreen(window.get()));
            window->removeFromParent();
            continue;
        }
        backEnd.queueResult(msgType(), 0);
        save(c.typed);
        const std::vector<WebApiBackEnd::Request> sent = requestsOfType(msgType());
        ASSERT_EQ(before + 1, sent.size());
        const std::string& record = sent.back().record;
        const std::size_t width = c.nameWindow ? 32 : 128;
        // Sizes add up as 148 bytes before the text, the text field, and 32 zero bytes after it:
        // 148 + 32 + 32 = 212 for a name and 148 + 128 + 32 = 308 for a status.
        EXPECT_EQ(static_cast<std::size_t>(c.nameWindow ? 212 : 308), record.size());
        EXPECT_EQ(padded(c.sent, width), field(record, 148, width));
        EXPECT_EQ(std::string(32, '\0'), field(record, 148 + width, 32));
        EXPECT_EQ(c.sent, c.nameWindow ? UserInfoModel::getInstance()->m_szNickName
                                       : UserInfoModel::getInstance()->m_szStatus);
        EXPECT_TRUE(closes(window.get()));
    }
}

TEST_F(LobbyPersonEditWinTest, ProhibitedTextIsNotSent)
{
    // The list has to be on disk before the slot below reads it.
    eng::Files::getInstance()->writeStringToFile("Cheat\n", host.writableFile("chat_sensitive.txt"));
    // The lobby loading reads the chat's word list.
    CallSlot(SceneServices::Get().loadChatSensitiveText);
    struct Case {
        bool nameWindow;
        std::string typed;
    };
    // Each text fits its window's length limits (16, 11 and 30 bytes), so the toast comes from the
    // content check. The rows show that spaces between letters and upper or lower case don't hide
    // a listed word, and that a name with two three-byte characters is refused although it holds
    // no listed word.
    const std::vector<Case> cases = {
        {kName, "the c h e a t er"},
        {kName, "name \xE4\xBD\xA0\xE5\xA5\xBD"},
        {kStatus, "my status says CHEAT somewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NE(nullptr, open(c.nameWindow));
        save(c.typed);
        EXPECT_EQ("Your input contains prohibited content. Please resubmit.", lastToast());
        EXPECT_TRUE(onScreen(window.get()));
        window->removeFromParent();
    }
    EXPECT_EQ(0u, requestsOf(LobbyPersonNameWin::kNameMsg) + requestsOf(LobbyPersonStateWin::kStatusMsg));
}

TEST_F(LobbyPersonEditWinTest, ASavedNicknameReachesTheModelTheLobbyAndTheTab)
{
    // The recorder is set up before the save so that it catches the event the save sends.
    eng::test::CustomEventRecorder events({"onLayerToLogicFixUserInfo"});
    ASSERT_NE(nullptr, open(kName));
    backEnd.queueResult(LobbyPersonNameWin::kNameMsg, 0);
    save(" RavenKing ");
    EXPECT_STREQ("RavenKing", UserInfoModel::getInstance()->m_szNickName);
    EXPECT_EQ(1, events.count("onLayerToLogicFixUserInfo"));
    EXPECT_EQ(1, refreshes);
    EXPECT_EQ("Update Successful", lastToast());
    EXPECT_TRUE(closes(window.get()));
    // The line with 1 is also expected when the window is closed unsaved or the request fails; the
    // line with 2 needs a reply that carries a result, whether accepted or refused.
    EXPECT_EQ((std::vector<std::string>{"name_change 10 999 1 0", "name_change 10 999 2 0"}), behaviourLogs(2));
}

TEST_F(LobbyPersonEditWinTest, ASavedStatusRedrawsOnlyTheTab)
{
    eng::test::CustomEventRecorder events({"onLayerToLogicFixUserInfo"});
    ASSERT_NE(nullptr, open(kStatus));
    backEnd.queueResult(LobbyPersonStateWin::kStatusMsg, 0);
    save("Out fishing until the weekend");
    EXPECT_STREQ("Out fishing until the weekend", UserInfoModel::getInstance()->m_szStatus);
    // Unlike a nickname, a new status sends no event to the lobby; the refresh callback alone
    // redraws.
    EXPECT_EQ(0, events.count("onLayerToLogicFixUserInfo"));
    EXPECT_EQ(1, refreshes);
    EXPECT_TRUE(closes(window.get()));
    EXPECT_EQ(std::vector<std::string>{"status_change 10 999 1 0"}, behaviourLogs(1));
}

// A refusal keeps the window open; a failed transport or a reply without its result closes it.
TEST_F(LobbyPersonEditWinTest, RefusedRepliesKeepTheWindowAndFailedOnesCloseIt)
{
    struct Case {
        const char* name;
        bool nameWindow;
        bool transportFailure;
        std::string reply;
        std::string toast;
        bool closes;
        std::vector<std::string> logs;
    };
    // The status log goes with the closing of the window, with 1 after a successful save and 0
    // otherwise, so the refused row, whose window stays open, expects no line. The three-byte
    // reply is built with an explicit length because a plain literal would end at its first zero.
    const std::vector<Case> cases = {
        {"name refused", kName, false, i32(9) + "taken" + '\0', "taken Code[9]", false,
         {"name_change 10 999 1 0", "name_change 10 999 2 0"}},
        {"name transport", kName, true, "", "Network error code[", true, {"name_change 10 999 1 0"}},
        {"name short", kName, false, "ab", "Network error code[-1]", true, {"name_change 10 999 1 0"}},
        {"status refused", kStatus, false, i32(4) + "no" + '\0', "no Code[4]", false, {}},
        {"status transport", kStatus, true, "", "Network error code[", true, {"status_change 10 999 0 0"}},
        {"status short", kStatus, false, std::string("\0\0\0", 3), "Network error code[-1]", true, {"status_change 10 999 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t seen = trackedLogs(false).size();
        ASSERT_NE(nullptr, open(c.nameWindow));
        if (c.transportFailure)
            backEnd.queueFailure(msgType());
        else
            backEnd.queueAnswer(msgType(), c.reply);
        // 24 bytes satisfy both length ranges, so every row gets as far as sending.
        save(repeat("q", 24));
        // Position 0 makes this a prefix check; the transport rows leave the code after the
        // bracket open.
        EXPECT_EQ(0u, lastToast().find(c.toast)) << lastToast();
        EXPECT_EQ("", std::string(UserInfoModel::getInstance()->m_szStatus));
        EXPECT_STREQ(kNickName, UserInfoModel::getInstance()->m_szNickName);
        EXPECT_EQ(0, refreshes);
        EXPECT_EQ(c.closes, closes(window.get()));
        EXPECT_EQ(c.logs, logsAfter(seen, c.logs.size()));
        window->removeFromParent();
    }
}

TEST_F(LobbyPersonEditWinTest, TheCloseButtonClosesWithoutSending)
{
    for (bool name : {kName, kStatus}) {
        SCOPED_TRACE(name ? "name" : "status");
        const std::size_t seen = trackedLogs(false).size();
        ASSERT_NE(nullptr, open(name));
        // At 27 bytes the text would pass either length check, so the missing request is down to
        // the Close button.
        window->GetEditBox()->setText("A long enough text for both");
        ASSERT_TRUE(press("btnClose"));
        EXPECT_TRUE(closes(window.get()));
        const std::vector<std::string> expected = name ? std::vector<std::string>{"name_change 10 999 1 0"}
                                                       : std::vector<std::string>{"status_change 10 999 0 0"};
        EXPECT_EQ(expected, logsAfter(seen, 1));
    }
    EXPECT_EQ(0u, requestsOf(LobbyPersonNameWin::kNameMsg) + requestsOf(LobbyPersonStateWin::kStatusMsg));
}

} // namespace
