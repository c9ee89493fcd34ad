/*
 * Checks the confirmation that saves a gender, opened through the lobby controller as in the
 * running lobby. open() hands the window the pending choice and confirm() presses the button and
 * waits for the answer, which the test must have queued beforehand. The model is expected to keep
 * its old gender until a successful reply, so the tests compare it after success, failure, Close
 * and Cancel.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "support/Recorders.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

using eng::test::WebApiBackEnd;

// Lowest byte first, matching the record's integers: 5 becomes 05 00 00 00 in hex, and -1 four FF
// bytes.
std::string i32(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// The confirmation opened by the lobby controller over the lobby screen with a gender to save.
class LobbyPersonFixConfirmTest : public profiletest::ProfileFixture {
protected:
    LobbyPersonFixConfirm* open(int sex)
    {
        eng::Node* node = logic()->showLobbyPersonFixConfirmLayer();
        window = dynamic_cast<LobbyPersonFixConfirm*>(node);
        // A missing window or one of another type ends here, and the caller's ASSERT_NE reports
        // it.
        if (!window)
            return nullptr;
        window->m_refreshCallback = [this] { ++refreshes; };
        // The head index is taken from the model, so the gender is the one value that can change.
        // The struct is local: it outlasts showConfirm() and the steps below, but not a later
        // confirm().
        ConfirmData data;
        data.iHeadIndex = UserInfoModel::getInstance()->m_iHeadIndex;
        data.iSex = sex;
        window->showConfirm(&data);
        host.step(30);
        return window.get();
    }
    void confirm()
    {
        ASSERT_TRUE(tap(window.get(), "imgConfirmBG/btnConfirm"));
        host.step(6); // the request leaves on the next tick
        settleWeb();
    }

    eng::RefPtr<LobbyPersonFixConfirm> window;
    int refreshes = 0;
};

TEST_F(LobbyPersonFixConfirmTest, ConfirmingSendsTheRecordAndSavesTheGender)
{
    ASSERT_NE(nullptr, open(1));
    EXPECT_EQ(screen, window->getParent());
    EXPECT_EQ(300, window->getLocalZOrder());
    // Created after open(), so the count covers the save and not the opening.
    eng::test::CustomEventRecorder events({"onLayerToLogicFixUserInfo"});
    backEnd.queueResult(LobbyPersonFixConfirm::kProfileMsg, 0);
    confirm();

    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(LobbyPersonFixConfirm::kProfileMsg);
    ASSERT_EQ(1u, sent.size());
    const std::string& record = sent[0].record;
    ASSERT_EQ(320u, record.size());
    // Twelve bytes hold three integers: -1 at 148, the gender at 152 and the head index at 156.
    // The nickname follows at 160 and 128 zero bytes at 192, which ends the record at 320.
    EXPECT_EQ(i32(-1) + i32(1) + i32(kHead), field(record, 148, 12));
    EXPECT_EQ(padded(kNickName, 32), field(record, 160, 32));
    EXPECT_EQ(std::string(128, '\0'), field(record, 192, 128));

    EXPECT_EQ(1, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(kHead, UserInfoModel::getInstance()->m_iHeadIndex);
    EXPECT_EQ(1, chatUpdates);
    EXPECT_EQ(1, events.count("onLayerToLogicFixUserInfo"));
    EXPECT_EQ("Saved successfully!", boxText());
    EXPECT_EQ(1, refreshes);
    EXPECT_TRUE(closes(window.get()));
    const std::vector<std::string> logs = behaviourLogs(1);
    EXPECT_EQ(1, std::count(logs.begin(), logs.end(), "gender_change 10 999 1 0"));
}

TEST_F(LobbyPersonFixConfirmTest, SavingTheStoredGenderStillTellsTheChatButLogsNoChange)
{
    // 0 is the gender already stored, so the request goes out but nothing changes.
    ASSERT_NE(nullptr, open(0));
    backEnd.queueResult(LobbyPersonFixConfirm::kProfileMsg, 0);
    confirm();
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(1, chatUpdates);
    EXPECT_TRUE(closes(window.get()));
    for (const std::string& line : trackedLogs(false))
        EXPECT_EQ(std::string::npos, line.find("gender_change")) << line;
}

// A failed save keeps the window and the pending change; a second confirm saves it.
TEST_F(LobbyPersonFixConfirmTest, FailedSavesKeepTheWindowOpenForAnotherTry)
{
    struct Case {
        const char* name;
        bool transportFailure;
        std::string reply;
        std::string box;
    };
    const std::vector<Case> cases = {
        {"transport failure", true, "", "Network error, please try again.Code["},
        {"refused", false, i32(5) + "busy" + '\0', ""},
        {"short", false, std::string("\0\0", 2), "Network error, please try again.Code[-1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance();
        // The retry at the end of the previous row succeeded and raised this counter, which would
        // break the check for 0 below.
        chatUpdates = 0;
        ASSERT_NE(nullptr, open(1));
        if (c.transportFailure)
            backEnd.queueFailure(LobbyPersonFixConfirm::kProfileMsg);
        else
            backEnd.queueAnswer(LobbyPersonFixConfirm::kProfileMsg, c.reply);
        confirm();
        EXPECT_EQ(0u, boxText().find(c.box)) << boxText();
        // An empty text is found at position 0 of any string, so the refused row needs this
        // separate check that no box appeared.
        if (c.box.empty()) {
            EXPECT_EQ("", boxText());
        }
        host.step(30);
        EXPECT_TRUE(onScreen(window.get()));
        EXPECT_EQ(0, UserInfoModel::getInstance()->m_iSex);
        EXPECT_EQ(0, chatUpdates);

        // The second try uses the same window without opening it again, which shows that the
        // pending gender outlived the failure.
        QZMessageBox::destroyInstance();
        backEnd.queueResult(LobbyPersonFixConfirm::kProfileMsg, 0);
        confirm();
        EXPECT_EQ(1, UserInfoModel::getInstance()->m_iSex);
        EXPECT_TRUE(closes(window.get()));
        // Puts the stored gender back so that the next row starts with a real change from 0 to 1.
        UserInfoModel::getInstance()->m_iSex = 0;
    }
}

// Close and Cancel drop the choice without a request; Cancel also removes a stand-alone profile.
TEST_F(LobbyPersonFixConfirmTest, CloseAndCancelDropTheChoice)
{
    struct Case {
        const char* button;
        bool removesProfile;
    };
    for (const Case& c : {Case{"btnClose", false}, Case{"btnCancel", true}}) {
        SCOPED_TRACE(c.button);
        refreshes = 0;
        auto* profile = new lobbytest::WindowPlaceholder("profile", 0);
        profile->setName("LOBBY_PERSON_LAYER");
        screen->addChild(profile);
        // The screen's reference keeps the placeholder alive once the creator's is given up, so
        // this has to follow addChild(). The held pointer then lets the test ask for the parent
        // even after Cancel has removed the node.
        profile->release();
        eng::RefPtr<eng::Node> held(profile);
        ASSERT_NE(nullptr, open(1));
        ASSERT_TRUE(tap(window.get(), std::string("imgConfirmBG/") + c.button));
        EXPECT_EQ(1, refreshes);
        EXPECT_TRUE(closes(window.get()));
        EXPECT_EQ(!c.removesProfile, profile->getParent() == screen);
        // Takes away the profile that Close leaves behind, so the next row starts with a single
        // node of that name.
        profile->removeFromParent();
    }
    // Longer than the 6 steps confirm() allows for a request to leave, so a wrongly sent one would
    // be counted.
    host.step(10);
    EXPECT_EQ(0u, requestsOf(LobbyPersonFixConfirm::kProfileMsg));
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iSex);
}

} // namespace
