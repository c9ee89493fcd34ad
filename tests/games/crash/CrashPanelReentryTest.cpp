// The crash screen's panels taken off the screen and put back: each builds its children again
// and keeps working (the children of the first entry were freed when it left).
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "framework/BaseFunc.h"
#include "games/crash/CrashGameBGAni.h"
#include "games/crash/CrashGameHistory.h"
#include "games/crash/CrashGameRankWin.h"
#include "tests/games/crash/CrashViewFixture.h"

namespace crashview {
namespace {

using Panel = CrashGameBetWin;

class CrashReentryTest : public CrashViewTest {
protected:
    // Off its parent and back at the same order, then a frame.
    void reenter(eng::Node* node)
    {
        ASSERT_TRUE(eng::test::reenter(node));
        host.stepSeconds(1.0f / 60);
    }
    eng::Node* shown(eng::Node* root, const char* name) const
    {
        eng::Node* node = eng::test::findOne(root, name);
        return node && node->isVisible() ? node : nullptr;
    }
    std::string amountText(int slot) const
    {
        auto* label = dynamic_cast<eng::Label*>(eng::test::findOne(panel(slot), "lblAmount"));
        return label ? label->getString() : "<none>";
    }
};

// A bet panel back on the screen: one layout again, its steppers and bet button take taps, and
// a placed bet is still shown after another trip; the cash-out button then works.
TEST_F(CrashReentryTest, ABetPanelBuiltAgainTakesTapsBetsAndCashOuts)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    ASSERT_NO_FATAL_FAILURE(reenter(panel(0)));
    // The betting time sets up the panel's buttons.
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    EXPECT_EQ(1u, eng::test::findAll(panel(0), "CrashGameBetWin").size());
    EXPECT_EQ(1u, eng::test::findAll(panel(0), "btnBet").size());
    ASSERT_NE(nullptr, panel(0)->GetPressAni(Panel::kPressBet));
    EXPECT_EQ(BaseFunc::GetMoneyString(5000, 1, false, ','), amountText(0));
    tapStepper(0, "btnReduceBetMoney");
    ASSERT_EQ(1000, room()->m_vcSlots[0].llAmount);
    EXPECT_EQ(BaseFunc::GetMoneyString(1000, 1, false, ','), amountText(0));
    tapBet(0);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
    settle();
    ASSERT_EQ(1u, sentCrash(0xA004).size());
    EXPECT_EQ(1000, I64(sentCrash(0xA004)[0], 24));
    ASSERT_EQ(Panel::kPlaced, panel(0)->GetState());

    // Off and back with the bet placed: the new layout shows it.
    ASSERT_NO_FATAL_FAILURE(reenter(panel(0)));
    EXPECT_NE(nullptr, shown(panel(0), "lblPlaced"));
    EXPECT_FALSE(button(0, "btnBet")->isTouchEnabled());
    EXPECT_FALSE(panel(0)->IsHolding());

    crashServer.stopBetting();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2; }));
    crashServer.fly(100, 0);
    crashServer.fly(250, 300);
    ASSERT_TRUE(playUntil([&] { return room()->m_fShownRatio >= 250; }));
    ASSERT_NE(nullptr, shown(panel(0), "btnCollectBet"));
    ASSERT_TRUE(tapButton(0, "btnCollectBet"));
    ASSERT_TRUE(playUntil([&] { return sentCrash(0xA007).size() == 1u; }));
    EXPECT_EQ(250, I32(sentCrash(0xA007)[0], 16));
}

// The automatic cash-out switch left on is drawn on after the trip, and one tap turns it off.
TEST_F(CrashReentryTest, TheAutomaticCashOutSwitchKeepsItsSide)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    ASSERT_TRUE(tapButton(0, "btnAutoRatio"));
    ASSERT_TRUE(room()->m_vcSlots[0].bAutoCashOut);
    ASSERT_NO_FATAL_FAILURE(reenter(panel(0)));
    EXPECT_TRUE(panel(0)->IsAutoRatioOn());
    EXPECT_NE(nullptr, shown(panel(0), "sprAutoRatioOn"));
    EXPECT_EQ(nullptr, shown(panel(0), "sprAutoRatioOff"));
    ASSERT_NE(nullptr, button(0, "btnAddRatio"));
    EXPECT_FALSE(button(0, "btnAddRatio")->isTouchEnabled());
    ASSERT_TRUE(tapButton(0, "btnAutoRatio"));
    EXPECT_FALSE(room()->m_vcSlots[0].bAutoCashOut);
    EXPECT_NE(nullptr, shown(panel(0), "sprAutoRatioOff"));
    EXPECT_TRUE(button(0, "btnAddRatio")->isTouchEnabled());
}

// The sky, the middle effects, the history, the ranking and the menu back on the screen, then
// a round played through them: each shows its children again and draws the round on them.
TEST_F(CrashReentryTest, TheScreensOtherPanelsBuiltAgainPlayARound)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    for (eng::Node* node : std::initializer_list<eng::Node*>{crashView->GetBackground(), crashView->GetEffect(),
                                                             crashView->GetHistory(), crashView->GetRankWin(),
                                                             crashView->GetMenu()})
        ASSERT_NO_FATAL_FAILURE(reenter(node));
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    ns_crash_game::CrashGameBGAni* sky = crashView->GetBackground();
    EXPECT_EQ(1u, eng::test::findAll(sky, "stars").size());
    ASSERT_NE(nullptr, sky->GetPicture(0));
    EXPECT_EQ(sky, sky->GetPicture(0)->getParent());
    EXPECT_EQ(1u, eng::test::findAll(crashView->GetEffect(), "rocketNode").size());
    EXPECT_EQ(1u, eng::test::findAll(crashView->GetHistory(), "btnMore").size());
    EXPECT_EQ(1u, eng::test::findAll(crashView->GetRankWin(), "CrashGameRank").size());
    EXPECT_EQ(1u, eng::test::findAll(crashView->GetMenu(), "btnMenu").size());

    ns_crash_game::CrashGameEffect* effect = crashView->GetEffect();
    ASSERT_NE(nullptr, effect->GetCountdownLabel());
    EXPECT_EQ(effect, effect->GetCountdownLabel()->getParent()->getParent()->getParent());
    server.second().feed(eng::test::tcpFrame(crash::betRank(8, 4000, [] {
        std::vector<crash::RankRow> rows;
        for (int i = 0; i < 8; ++i)
            rows.push_back({"Player" + std::to_string(i), 0, 1, 100 + i, 0, 500});
        return rows;
    }())));
    ns_crash_game::CrashGameRankWin* rank = crashView->GetRankWin();
    ASSERT_TRUE(playUntil([&] { return rank->GetItems().size() == 8; }));
    EXPECT_EQ(8u, eng::test::findAll(rank, "rankItem").size());

    crashServer.stopBetting();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2; }));
    crashServer.fly(100, 0);
    crashServer.fly(150, 300);
    ASSERT_TRUE(playUntil([&] { return effect->GetRatioLabel() && effect->GetRatioLabel()->isVisible(); }));
    EXPECT_EQ(effect->GetTextNode(), effect->GetRatioLabel()->getParent());
    // The sky's stars start by timer while it scrolls.
    ASSERT_TRUE(playUntil([&] { return !sky->GetStars()->getChildren().empty(); }, 300));

    eng::Node* menu = crashView->GetMenu();
    ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
    host.stepSeconds(0.4);
    EXPECT_NE(nullptr, shown(menu, "imgMenuPanel"));
    ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
    EXPECT_EQ(nullptr, shown(menu, "imgMenuPanel"));

    feedCrash(crash::historyRatio(250, 0, {150, 250, 180}));
    ns_crash_game::CrashGameHistory* history = crashView->GetHistory();
    ASSERT_TRUE(playUntil([&] { return history->GetStripChips().size() == 3u; }));
    for (eng::Sprite* chip : history->GetStripChips())
        EXPECT_EQ(history, chip->getParent());
    ASSERT_TRUE(host.tapOn(history->GetMoreButton()));
    EXPECT_TRUE(history->GetPanel()->isVisible());
    EXPECT_EQ(3u, history->GetPanelChips().size());
}

} // namespace
} // namespace crashview
