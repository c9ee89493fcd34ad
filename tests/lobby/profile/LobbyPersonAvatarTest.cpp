/*
 * Exercises the lobby's avatar picker against a scripted web back end: which button is marked on
 * opening, which bytes a save sends, and what happens to the model, chat, logs and window
 * afterwards. Every test goes through open(), which fills the shared UserInfoModel before the
 * window is created, and then clicks buttons by name. An answer has to be queued before save(),
 * because save() presses the button and also lets the web traffic finish.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "lobby/profile/LobbyPersonAvatar.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

using eng::test::WebApiBackEnd;

constexpr const char* kFacebookPicture = "https://pictures.example/own.jpg";

// Lowest byte first, as the record and the replies hold integers. The cast to unsigned keeps the
// shift well defined for negatives: 102 gives the hex bytes 66 00 00 00 and -1 gives four FF.
std::string i32(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// The avatar window on the lobby view for a player with a head index, a head address and maybe a
// Facebook binding.
class LobbyPersonAvatarTest : public profiletest::ProfileFixture {
protected:
    // The returned pointer is borrowed; the window member holds the reference, so a test can still
    // look at the window after it has closed. Calling this again replaces that reference.
    LobbyPersonAvatar* open(int head, const char* address, bool bound, const char* facebookPicture = "")
    {
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iHeadIndex = head;
        std::snprintf(user->m_szHeadUrl, sizeof user->m_szHeadUrl, "%s", address);
        std::snprintf(user->m_szOwnPhotoUrl, sizeof user->m_szOwnPhotoUrl, "%s", facebookPicture);
        user->SetFlagBind(1, bound);
        window = LobbyPersonAvatar::create();
        window->m_savedCallback = [this] { ++saved; };
        screen->addChild(window.get(), 300);
        host.step(30);
        return window.get();
    }
    eng::ui::Widget* button(const std::string& name) const
    {
        return dynamic_cast<eng::ui::Widget*>(eng::test::findOne(window.get(), name));
    }
    bool marked(const std::string& name) const
    {
        return eng::test::find(button(name), "imgAvatarSelect")->isVisible();
    }
    // Pass false when no request is expected, as there is then no answer to settle. A failed
    // ASSERT leaves just this helper, and the calling test runs on.
    void save(bool answered = true)
    {
        ASSERT_TRUE(host.click(button("btnSave")));
        if (answered)
            settleWeb();
    }
    std::string sentRecord() const
    {
        const std::vector<WebApiBackEnd::Request> sent = requestsOfType(LobbyPersonAvatar::kProfileMsg);
        // The last request belongs to the latest save, which matters in tests that save several
        // times.
        return sent.empty() ? std::string() : sent.back().record;
    }

    eng::RefPtr<LobbyPersonAvatar> window;
    int saved = 0;
};

TEST_F(LobbyPersonAvatarTest, SavingTheMarkedAvatarChangesNothingButConfirms)
{
    ASSERT_NE(nullptr, open(102, "fb_null", false));
    EXPECT_TRUE(marked("btnAvatar102"));
    EXPECT_EQ(102, window->GetSelectIcon());
    // Without a binding the Facebook button keeps the first cell.
    EXPECT_EQ(eng::Vec2(271, 189), button("btnAvatar100")->getPosition());
    // Columns are 123 apart starting at x 148, so 517 = 148 + 3 * 123 is the fourth column.
    EXPECT_EQ(eng::Vec2(517, 80), button("btnAvatar203")->getPosition());
    backEnd.queueResult(LobbyPersonAvatar::kProfileMsg, 0);
    save();
    const std::string record = sentRecord();
    ASSERT_EQ(320u, record.size());
    // The compared part runs from byte 148 to the end of the record, 148 + 172 = 320: three
    // integers at 148, 152 and 156, the nickname in 32 bytes from 160, then 128 zero bytes. The
    // head index is the integer at 156, which the later tests read alone.
    EXPECT_EQ(i32(-1) + i32(0) + i32(102) + padded(kNickName, 32) + std::string(128, '\0'), field(record, 148, 172));
    EXPECT_EQ(102, UserInfoModel::getInstance()->m_iHeadIndex);
    EXPECT_STREQ("fb_null", UserInfoModel::getInstance()->m_szHeadUrl);
    EXPECT_EQ(1, chatUpdates);
    EXPECT_EQ("Saved successfully!", boxText());
    EXPECT_EQ(1, saved);
    EXPECT_TRUE(closes(window.get()));
    EXPECT_EQ(1, logCount("avatar_change 10 999 102 0", 1));
    // The two log names differ by the space after the underscore. The one with the space is
    // expected for a changed avatar, so it must not appear here.
    EXPECT_EQ(0, logCount("avatar_ change 10 999 102 0", 0));
}

TEST_F(LobbyPersonAvatarTest, AChosenAvatarReplacesTheHeadAndItsAddress)
{
    struct Case {
        const char* name;
        int head;
        const char* address;
        const char* marked; // the button marked on opening
        int chosen;
        int headAfter;
        const char* addressAfter;
    };
    // A picture address outranks the head index for the mark: head 101 with a picture opens on
    // btnAvatarFB, and choosing 101 then leaves the index as it was but resets the address to
    // fb_null. A chosen value of -1 stands for the Facebook button.
    const std::vector<Case> cases = {
        {"facebook to built-in", -1, kFacebookPicture, "btnAvatarFB", 100, 100, "fb_null"},
        {"same id shown as facebook", 101, kFacebookPicture, "btnAvatarFB", 101, 101, "fb_null"},
        {"built-in to facebook", 200, "fb_null", "btnAvatar200", -1, -1, kFacebookPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance(); // the last save's box
        ASSERT_NE(nullptr, open(c.head, c.address, true, kFacebookPicture));
        EXPECT_TRUE(marked(c.marked));
        const std::string target = c.chosen == -1 ? "btnAvatarFB" : "btnAvatar" + std::to_string(c.chosen);
        ASSERT_TRUE(host.click(button(target)));
        EXPECT_TRUE(marked(target));
        if (target != c.marked) {
            EXPECT_FALSE(marked(c.marked));
        }
        backEnd.queueResult(LobbyPersonAvatar::kProfileMsg, 0);
        save();
        EXPECT_EQ(i32(c.chosen), field(sentRecord(), 156, 4));
        EXPECT_EQ(c.headAfter, UserInfoModel::getInstance()->m_iHeadIndex);
        EXPECT_STREQ(c.addressAfter, UserInfoModel::getInstance()->m_szHeadUrl);
        // The chosen ids differ from row to row (100, 101, -1), so each row looks for a line of
        // its own.
        EXPECT_EQ(1, logCount("avatar_ change 10 999 " + std::to_string(c.chosen) + " 0", 1));
        EXPECT_TRUE(closes(window.get()));
    }
}

TEST_F(LobbyPersonAvatarTest, AnUnknownHeadSelectsNothingAndSavingWaitsForAChoice)
{
    ASSERT_NE(nullptr, open(7, "fb_null", true));
    // Bound without a picture: the built-in avatars start in the first cell.
    EXPECT_EQ(eng::Vec2(148, 189), button("btnAvatar100")->getPosition());
    for (eng::ui::Button* icon : window->GetIconButtons())
        EXPECT_FALSE(eng::test::find(icon, "imgAvatarSelect")->isVisible()) << icon->getName();
    // Head 7 has no button, so there is no selection to send; the few steps that follow give a
    // wrongly sent request time to show up.
    save(false);
    host.step(5);
    EXPECT_EQ(0u, requestsOf(LobbyPersonAvatar::kProfileMsg));
    EXPECT_TRUE(onScreen(window.get()));

    ASSERT_TRUE(host.click(button("btnAvatar201")));
    backEnd.queueResult(LobbyPersonAvatar::kProfileMsg, 0);
    save();
    EXPECT_EQ(i32(201), field(sentRecord(), 156, 4));
    EXPECT_EQ(201, UserInfoModel::getInstance()->m_iHeadIndex);
}

TEST_F(LobbyPersonAvatarTest, FailedSavesKeepTheWindowAndTheModel)
{
    struct Case {
        const char* name;
        bool transportFailure;
        std::string reply;
        std::string box;
        std::string toast;
    };
    // A reply is a four-byte result followed by zero-terminated text. "ab" is too short to hold
    // the result and is reported as code -1.
    const std::vector<Case> cases = {
        {"transport failure", true, "", "Network error, please try again.Code[", ""},
        {"short", false, "ab", "Network error, please try again.Code[-1]", ""},
        {"refused", false, i32(3) + "later" + '\0', "", "later Code[3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance();
        LobbyToast::destroyInstance();
        ASSERT_NE(nullptr, open(102, "fb_null", false));
        ASSERT_TRUE(host.click(button("btnAvatar103")));
        if (c.transportFailure)
            backEnd.queueFailure(LobbyPersonAvatar::kProfileMsg);
        else
            backEnd.queueAnswer(LobbyPersonAvatar::kProfileMsg, c.reply);
        save();
        // Finding the text at position 0 makes this a prefix check, so the transport row can leave
        // its code open after "Code[". An empty expected box matches whatever is shown.
        EXPECT_EQ(0u, boxText().find(c.box)) << boxText();
        EXPECT_EQ(c.toast, c.toast.empty() ? std::string() : lastToast());
        host.step(30);
        EXPECT_TRUE(onScreen(window.get()));
        EXPECT_EQ(102, UserInfoModel::getInstance()->m_iHeadIndex);
        EXPECT_EQ(0, chatUpdates);
        EXPECT_EQ(0, saved);
        // The failed save left the window on screen, so it is taken off by hand before the next
        // row opens another.
        window->removeFromParent();
    }
}

} // namespace
