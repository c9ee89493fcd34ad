/*
 * Checks that the task guide is offered once per local day and that its game button asks for a
 * quick match. Event 101 opens the guide, which stores the local date in the settings on entering;
 * checkLobbyTaskGuide is asked before, during and after that. Clock and zone offset have to be set
 * before the check, since both decide the date.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "lobby/activities/LobbyTaskGuide.h"
#include "lobby/activities/LobbyTaskRegistration.h"
#include "support/Recorders.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

// The guide as the lobby opens it (event 101), with the real slots of its folder.
class LobbyTaskGuideTest : public lobbytest::LobbyPopupFixture {
protected:
    LobbyTaskGuideTest()
    {
        RegisterLobbyTaskWindows();
        enterLobby();
        host.step();
    }

    LobbyTaskGuide* openGuide()
    {
        logic()->CallBackLobbyEvent(101, nullptr, nullptr, 0);
        host.step();
        return shown();
    }
    // Looks for a guide that is still running, so null stands for closed as well as never opened.
    LobbyTaskGuide* shown() const
    {
        for (eng::Node* child : lobby->getChildren())
            if (auto* guide = dynamic_cast<LobbyTaskGuide*>(child))
                if (guide->isRunning())
                    return guide;
        return nullptr;
    }
    static std::string stored()
    {
        // The default text sets a missing key apart from a stored date.
        return eng::Settings::getInstance()->getStringForKey("4711_LobbyTaskGuide", "<none>");
    }
    static bool check() { return LobbyLogic::getInstance()->checkLobbyTaskGuide(); }
};

TEST_F(LobbyTaskGuideTest, EnteringStoresTodaysLocalDateWithEightDigits)
{
    struct Case {
        int offset;
        double wall;
        const char* date;
    };
    // 2027-01-05 23:30 UTC: a zone two hours east is already on the 6th.
    const Case cases[] = {
        {0, 1799191800, "20270105"},
        {7200, 1799191800, "20270106"},
        {0, 1816200000, "20270721"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The date stored by the case before would otherwise still be there, and the first check
        // of this case would not start from an empty setting.
        eng::Settings::getInstance()->deleteValueForKey("4711_LobbyTaskGuide");
        host.setTimeZoneOffset(c.offset);
        host.setWall(c.wall);
        EXPECT_TRUE(check());
        LobbyTaskGuide* guide = openGuide();
        ASSERT_NE(nullptr, guide);
        EXPECT_EQ(300, guide->getLocalZOrder());
        EXPECT_FALSE(guide->m_bNotifyLobbyOnClose);
        EXPECT_EQ(c.date, stored()) << "written on entering, while still open";
        EXPECT_FALSE(check());
        ASSERT_TRUE(host.tapNode("imgCenter/Image_4/btnClose", guide->getRootNode()));
        host.step();
        EXPECT_EQ(nullptr, shown()) << "closed at once, without the closing animation";
        EXPECT_FALSE(check());
    }
    host.setTimeZoneOffset(0);
    // The setting still holds 20270721 from the last case while the clock now gives 20270106, so a
    // date that merely differs from the stored one has to be enough.
    host.setWall(1799191800 + 86400);
    EXPECT_TRUE(check()) << "the next day it may show again";
}

TEST_F(LobbyTaskGuideTest, GoToGameAsksForAVuduPlusQuickMatchAndStaysOpen)
{
    eng::test::LogRecorder log;
    LobbyTaskGuide* guide = openGuide();
    ASSERT_NE(nullptr, guide);
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapNode("imgCenter/Image_4/btnGotoGame", guide->getRootNode()));
    host.step();
    EXPECT_TRUE(log.contains("[LOBBY][views][LobbyTaskGuide] onBtnGotoClick"));
    EXPECT_TRUE(log.contains("quickMatchWithGameID source=1,gameID=101"));
    EXPECT_EQ("Not Found Suitable Game[6]", lastToast()) << "no server of Vudu plus is known here";
    EXPECT_EQ(guide, shown());
}

} // namespace
