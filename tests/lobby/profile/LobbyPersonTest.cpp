/*
 * Drives the profile tab on a simulated lobby screen: a test seeds the UserInfoModel and
 * GameConfModel singletons, builds the tab with enter(), then reads nodes by path or taps them.
 * Model changes are made before enter() or followed by a refresh event, since the tab draws from
 * the model at those moments. Taps open further windows, which are looked up with shownOnScreen.
 * Saving an avatar goes through a scripted back end, whose reply is queued before the tap that
 * sends the request.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/ui/Text.h"
#include "lobby/profile/LobbyPerson.h"
#include "lobby/profile/LobbyPersonAvatar.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "lobby/profile/LobbyPersonNameWin.h"
#include "lobby/profile/LobbyPersonStateWin.h"
#include "platform/SimulatedDevice.h"
#include "scene/VexaUserIcon.h"
#include "support/Recorders.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

// The profile tab on the lobby screen, drawn from a player with balances, a phone and a VIP level.
class LobbyPersonTest : public profiletest::ProfileFixture {
protected:
    // Runs before the test body, so a test can still override single fields ahead of enter(). The
    // thresholds rise by 1000 per level: a player at VIP 2 with 500 points is measured against
    // level 3 and reads 500/3000.
    LobbyPersonTest()
    {
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_lCoins = 1234567;
        user->m_iVoucher = 7654321;
        std::snprintf(user->m_szBindAccount, sizeof user->m_szBindAccount, "%s", "13812345678");
        user->m_fLevel = 7.5f;
        user->m_iNextLevelExp = 200;
        user->m_iVipLevel = 2;
        user->m_iVipExp = 500;
        for (int level = 0; level <= 5; ++level) {
            VipLevelConf conf;
            conf.iLevel = level;
            conf.iNeedExp = level * 1000;
            GameConfModel::getInstance()->m_vcVipLevels.push_back(conf);
        }
    }
    // The tab is held by a reference here as well as by the screen, so it outlives
    // removeFromParent(); a later call replaces the reference and lets the former tab go. One step
    // runs before the caller looks at the nodes.
    LobbyPerson* enter()
    {
        tab = LobbyPerson::create();
        screen->addChild(tab.get());
        host.step();
        return tab.get();
    }
    eng::Node* node(const std::string& path) const { return eng::test::find(tab->getRootNode(), path); }
    std::string text(const std::string& path) const
    {
        auto* label = dynamic_cast<eng::ui::Text*>(node(path));
        return label ? label->getString() : "<none>";
    }
    // The sex is part of the node name, so it must be one the layout has an item for; the tests
    // use 0 and 1.
    bool marked(int sex) const
    {
        return node("imgPersonBG/imgItemFixSex/imgSexBg/ItemFixSex_" + std::to_string(sex) + "/imgSelectBg/imgSelect")
            ->isVisible();
    }
    bool tapPath(const std::string& path) { return host.click(dynamic_cast<eng::ui::Widget*>(node(path))); }
    // The fallback of -1 lies outside the 10 to 90 that a ring can show, so a missing timer can't
    // pass for a real value.
    float ring(const std::string& row) const
    {
        auto* timer = dynamic_cast<eng::ProgressTimer*>(node("imgPersonBG/" + row + "/progressBG/ringProgress"));
        return timer ? timer->getPercentage() : -1;
    }

    eng::RefPtr<LobbyPerson> tab;
};

TEST_F(LobbyPersonTest, TheCardShowsThePlayerFromTheModel)
{
    enter();
    EXPECT_EQ("ID:" + std::to_string(lobbytest::kOwnId), text("imgPersonBG/imgItemID/txtID"));
    EXPECT_EQ(BaseFunc::GetMoneyString(1234567, 0), text("imgPersonBG/imgItemCoin/txtCoinNum"));
    EXPECT_EQ("7,654,321", text("imgPersonBG/imgItemLottey/txtLottey"));
    EXPECT_TRUE(node("imgPersonBG/imgItemPhone")->isVisible());
    // The first three and the last four digits stay readable, and the four between them are
    // masked.
    EXPECT_EQ("138****5678", text("imgPersonBG/imgItemPhone/txtLottey"));
    EXPECT_EQ(kNickName, text("imgPersonBG/imgItemFixName/imgNameBg/txtFixName"));
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_EQ("7", text("imgPersonBG/imgLevel/txtLevel"));
    EXPECT_EQ("100/200", text("imgPersonBG/imgLevel/txtProgress"));
    EXPECT_EQ("500/3000", text("imgPersonBG/imgVIP/txtProgress"));
    // The texts are checked right after enter(), the rings only after this stretch of simulated
    // time.
    host.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(50, ring("imgLevel"));
    // 500 of 3000 is cut to 16 %, 16 * 80 / 100 is cut to 12, and the ring's base of 10 makes 22.
    EXPECT_FLOAT_EQ(22, ring("imgVIP")); // 16 % of the next level
    EXPECT_EQ(std::vector<std::string>{"userinfo_pop 10 999 1 0"}, behaviourLogs(1));
}

TEST_F(LobbyPersonTest, WithoutTheNextVipRecordTheRowIsFullAndReportedOnce)
{
    // Keeps the records for levels 0 to 2, so the player at VIP 2 has no level 3 to be measured
    // against.
    GameConfModel::getInstance()->m_vcVipLevels.resize(3);
    enter();
    EXPECT_EQ("MAX", text("imgPersonBG/imgVIP/txtProgress"));
    host.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(90, ring("imgVIP"));
    const std::vector<std::string> logs = behaviourLogs(2);
    // Counts the exact line instead of comparing the whole list, because opening the tab writes a
    // log of its own; a second report from another draw would make the count 2.
    EXPECT_EQ(1, std::count(logs.begin(), logs.end(), "VIP_ERROR 1000 999 3 3"));
}

TEST_F(LobbyPersonTest, ALongStatusShrinksToTheFloorAndIsClipped)
{
    std::string text;
    // 25 times 5 characters are 125, which fits the 128 bytes given to snprintf with the
    // terminator, so the text reaches the tab uncut.
    for (int i = 0; i < 25; ++i)
        text += "line\n";
    std::snprintf(UserInfoModel::getInstance()->m_szStatus, 128, "%s", text.c_str());
    // Has to exist before enter(), as the font sizes are logged while the tab is being built.
    eng::test::LogRecorder log;
    enter();
    EXPECT_TRUE(log.contains("font =[26]"));
    EXPECT_TRUE(log.contains("font =[12]"));
    // The search for a fitting size starts at 26 and stops at 12 even though the text is still too
    // tall; the height check below then holds only because the text is clipped.
    EXPECT_FALSE(log.contains("font =[10]"));
    eng::Node* shown = node("imgPersonBG/imgItemStatus/imgStatusBG/pTextSign");
    ASSERT_NE(nullptr, shown);
    EXPECT_LE(shown->getContentSize().height, LobbyPerson::kStatusHeight);
    EXPECT_NE(nullptr, node("imgPersonBG/imgItemStatus/imgStatusBG/btnInvisible"));
    // The player's own text takes the place of the layout's hint, so the two must not be present
    // together.
    EXPECT_EQ(nullptr, node("imgPersonBG/imgItemStatus/imgStatusBG/txtStatusTip"));
}

TEST_F(LobbyPersonTest, AnEmptyStatusKeepsTheLayoutsText)
{
    enter();
    EXPECT_NE(nullptr, node("imgPersonBG/imgItemStatus/imgStatusBG/txtStatusTip"));
    EXPECT_EQ(nullptr, node("imgPersonBG/imgItemStatus/imgStatusBG/pTextSign"));
    // The button over the status has to open the editor even when there is no status yet.
    ASSERT_TRUE(tapPath("imgPersonBG/imgItemStatus/imgStatusBG/btnInvisible"));
    EXPECT_NE(nullptr, shownOnScreen<LobbyPersonStateWin>());
}

TEST_F(LobbyPersonTest, TheNicknameOpensFromVipTwo)
{
    // VIP 2 comes last because its name window stays open, and the rounds before it check that
    // none is shown.
    for (int vip : {0, 1, 2}) {
        SCOPED_TRACE(vip);
        // Drops the toast of the round before, so lastToast() can only report the current tap.
        LobbyToast::destroyInstance();
        UserInfoModel::getInstance()->m_iVipLevel = vip;
        enter();
        ASSERT_TRUE(tapPath("imgPersonBG/imgItemFixName/imgNameBg/btnInvisible"));
        host.step();
        if (vip < 2) {
            EXPECT_EQ("VIP2 membership unlocks nickname customization.", lastToast());
            EXPECT_EQ(nullptr, shownOnScreen<LobbyPersonNameWin>());
        } else {
            EXPECT_NE(nullptr, shownOnScreen<LobbyPersonNameWin>());
        }
        // Leaves the screen with a single tab when the next round calls enter() again.
        tab->removeFromParent();
    }
    const std::vector<std::string> logs = behaviourLogs(6);
    // The field is tapped in three rounds, yet just two log lines may carry these values.
    EXPECT_EQ(2, std::count(logs.begin(), logs.end(), "name_change 10 999 0 0"));
}

TEST_F(LobbyPersonTest, AGenderPickStaysLocalUntilTheConfirmationSavesIt)
{
    enter();
    ASSERT_TRUE(tapPath("imgPersonBG/imgItemFixSex/imgSexBg/ItemFixSex_1"));
    EXPECT_TRUE(tab->isSaveSexInfo());
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    // Going back to the model's own value cancels the pending change, so SaveSexWin() has nothing
    // to confirm and opens no window.
    ASSERT_TRUE(tapPath("imgPersonBG/imgItemFixSex/imgSexBg/ItemFixSex_0"));
    EXPECT_FALSE(tab->isSaveSexInfo());
    tab->SaveSexWin();
    EXPECT_EQ(nullptr, shownOnScreen<LobbyPersonFixConfirm>());

    ASSERT_TRUE(tapPath("imgPersonBG/imgItemFixSex/imgSexBg/ItemFixSex_1"));
    tab->SaveSexWin();
    LobbyPersonFixConfirm* confirm = shownOnScreen<LobbyPersonFixConfirm>();
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ(1, confirm->GetSex());
    // The confirmation also carries the current avatar, although only the gender was picked.
    EXPECT_EQ(kHead, confirm->GetHeadIndex());
    EXPECT_EQ(0u, requestsOf(LobbyPersonFixConfirm::kProfileMsg));
    // Opening the confirmation neither sends a request nor touches the model; the pick so far
    // lives in the tab alone.
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iSex);
}

TEST_F(LobbyPersonTest, ASavedAvatarRedrawsTheCard)
{
    enter();
    EXPECT_EQ("images/lobby_common/head_3.jpg", tab->GetUserIcon()->GetShownHead());
    ASSERT_TRUE(tapPath("imgPersonBG/btnAvatar"));
    host.step(30);
    LobbyPersonAvatar* avatar = shownOnScreen<LobbyPersonAvatar>();
    ASSERT_NE(nullptr, avatar);
    EXPECT_EQ(300, avatar->getLocalZOrder());
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(avatar, "btnAvatar100"))));
    // The result must be waiting before "btnSave" is tapped, since that tap sends the request.
    backEnd.queueResult(LobbyPersonAvatar::kProfileMsg, 0);
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(avatar, "btnSave"))));
    settleWeb();
    EXPECT_EQ(100, UserInfoModel::getInstance()->m_iHeadIndex);
    EXPECT_EQ("images/lobby_common/head_100.jpg", tab->GetUserIcon()->GetShownHead());
}

TEST_F(LobbyPersonTest, CopyingTheIdPutsItOnTheClipboard)
{
    enter();
    ASSERT_TRUE(tapPath("imgPersonBG/imgItemID/btnCopy"));
    // The clipboard gets the bare number, without the "ID:" that the label puts in front of it.
    EXPECT_EQ(std::to_string(lobbytest::kOwnId), platform::SimulatedDevice::getInstance()->lastClipboard());
    EXPECT_EQ("Copy Success!", lastToast());
}

TEST_F(LobbyPersonTest, TheRefreshEventRedrawsTheBalancesGrouped)
{
    enter();
    UserInfoModel::getInstance()->m_lCoins = 2500000;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    // Read without a step in between: the redraw happens inside the dispatch itself.
    EXPECT_EQ("2,500,000", text("imgPersonBG/imgItemCoin/txtCoinNum"));
}

TEST_F(LobbyPersonTest, ASavedNewAvatarRaisesTheIconChangedFlagForTheRedraw)
{
    struct Case {
        const char* name;
        const char* chosen;
        int flagAtRefresh;
    };
    const std::vector<Case> cases = {
        {"another avatar", "btnAvatar100", 1},
        {"the same avatar", "btnAvatar101", 0},
    };
    enter();
    // No flag value is -1, so a listener that didn't run shows up in the first round. In the
    // second round the 1 left by the first does the same job, as 0 is expected.
    int seen = -1;
    auto* events = eng::Director::getInstance()->getEventDispatcher();
    auto* first = eng::EventListenerCustom::create(BaseLogic::kFixUserInfoEvent, [&seen](eng::EventCustom*) {
        seen = UserInfoModel::getInstance()->m_iAvatarChanged;
    });
    events->addEventListenerWithFixedPriority(first, -1); // before the views that redraw
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance(); // the last save's box
        UserInfoModel* user = UserInfoModel::getInstance();
        // Set again in each round because a save changes the model: choosing 101 counts as "the
        // same avatar" only if 101 is current.
        user->m_iHeadIndex = 101;
        std::snprintf(user->m_szHeadUrl, sizeof user->m_szHeadUrl, "%s", "fb_null");
        ASSERT_TRUE(tapPath("imgPersonBG/btnAvatar"));
        host.step(30);
        LobbyPersonAvatar* avatar = shownOnScreen<LobbyPersonAvatar>();
        ASSERT_NE(nullptr, avatar);
        ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(avatar, c.chosen))));
        backEnd.queueResult(LobbyPersonAvatar::kProfileMsg, 0);
        ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(avatar, "btnSave"))));
        settleWeb();
        // The flag is up only between the save and the redraw, so the early listener has to catch
        // it; by the time settleWeb() returns it is 0 again.
        EXPECT_EQ(c.flagAtRefresh, seen);
        EXPECT_EQ(0, user->m_iAvatarChanged) << "cleared by the redraw";
        // The window must be gone before the next round, whose shownOnScreen would otherwise find
        // this one.
        ASSERT_TRUE(closes(avatar));
    }
    // The callback holds a reference to the local variable seen, so it must not outlive this test.
    events->removeEventListener(first);
}

TEST_F(LobbyPersonTest, TheRefreshEventClearsTheIconChangedFlagAsTheTabRedraws)
{
    // Without the lobby screen, whose own redraw would clear the flag too.
    const eng::RefPtr<LobbyLayer> away(screen);
    screen->removeFromParent();
    GameSceneBase::m_pLobbyView = nullptr;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iAvatarChanged = 1;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    // Shows that the event alone leaves the flag up, so the 0 expected further down must come from
    // the tab.
    EXPECT_EQ(1, user->m_iAvatarChanged) << "no view redrew";

    tab = LobbyPerson::create();
    scene()->addChild(tab.get());
    host.step();
    user->m_iHeadIndex = 100;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    EXPECT_EQ(0, user->m_iAvatarChanged);
    EXPECT_EQ("images/lobby_common/head_100.jpg", tab->GetUserIcon()->GetShownHead());
}

} // namespace
