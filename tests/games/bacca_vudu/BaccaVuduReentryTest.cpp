// Bacca vudu's widgets taken off the screen and put back mid-round: each builds its children
// again (those of the first entry were freed when it left) and the round plays on them.
#include "engine/2d/Sprite.h"
#include "games/bacca_vudu/BaccaVuduCards.h"
#include "tests/games/bacca_vudu/BaccaViewFixture.h"

namespace baccaview {
namespace {

class BaccaReentryTest : public BaccaViewTest {
protected:
    // Off its parent and back at the same order, then a frame.
    void reenter(eng::Node* node)
    {
        ASSERT_TRUE(eng::test::reenter(node));
        play(1.0 / 30);
    }
    int cardsDealt() const
    {
        int cards = 0;
        for (int hand = 0; hand < 5; ++hand)
            for (int i = 0; i < 5; ++i)
                cards += table()->GetHand(hand)->GetRoot()->getChildByName("card" + std::to_string(i)) != nullptr;
        return cards;
    }
};

// The chooser keeps its choice and its enabled chips, the table takes bets and deals, the
// banker counts down, the history opens, and the menu still leaves.
TEST_F(BaccaReentryTest, WidgetsBuiltAgainMidRoundPlayItToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(2));
    std::vector<bool> enabled;
    for (int k = 0; k < ns_bacca_vudu::BaccaVuduSelfChip::kItems; ++k)
        enabled.push_back(chooser()->GetItem(k)->IsEnabled());
    for (eng::Node* widget : std::initializer_list<eng::Node*>{chooser(), view->GetBanker(), table(),
                                                               view->GetHistory(), view->GetMenu()})
        ASSERT_NO_FATAL_FAILURE(reenter(widget));

    ASSERT_NE(chooser()->GetSelectedItem(), nullptr);
    EXPECT_EQ(chooser()->GetSelectedItem()->GetIndex(), 2);
    EXPECT_TRUE(chooser()->GetSelectedItem()->IsSelected());
    for (int k = 0; k < ns_bacca_vudu::BaccaVuduSelfChip::kItems; ++k) {
        EXPECT_EQ(chooser()->GetItem(k)->IsEnabled(), enabled[k]) << k;
        EXPECT_EQ(chooser()->GetItem(k)->GetValue(), room()->ChipValue(k)) << k;
    }
    EXPECT_EQ(eng::test::findAll(view, "svChips").size(), 1u);
    ASSERT_TRUE(tapChip(1));
    for (int area : {0, 0, 1})
        ASSERT_TRUE(tapArea(area)) << area;
    ASSERT_TRUE(betsAnswered(3));
    EXPECT_EQ(bacca.ownBets(), (bacca::Areas{400, 200, 0, 0}));
    EXPECT_EQ(table()->GetAreaChips(0).size(), 2u);
    EXPECT_EQ(table()->GetSelfBetLabel(0)->getString(), "400");

    ns_bacca_vudu::BaccaVuduBanker* banker = view->GetBanker();
    ASSERT_NE(banker->GetWordBoard(), nullptr);
    EXPECT_EQ(banker->GetWordBoard()->getParent()->getParent(), banker);
    banker->ChangeState(1, 10);
    EXPECT_TRUE(banker->GetWordBoard()->isVisible());
    play(1.1);
    EXPECT_EQ(banker->GetCountdown(), 9);

    ns_bacca_vudu::BaccaVuduHistory* history = view->GetHistory();
    ASSERT_NE(history->GetBoard(), nullptr);
    EXPECT_FALSE(history->IsShown());
    ASSERT_TRUE(host.tapOn(eng::test::findOne(history, "btnHistory")));
    EXPECT_TRUE(history->IsShown());
    ASSERT_TRUE(host.tapOn(eng::test::findOne(history, "btnHistory")));
    EXPECT_FALSE(history->IsShown());

    ns_bgame_qz_game::QZBGameMenu* menu = view->GetMenu();
    ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
    play(0.4);
    ASSERT_NE(menu->GetPanel(), nullptr);
    EXPECT_TRUE(menu->GetPanel()->isVisible());
    ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
    EXPECT_FALSE(menu->GetPanel()->isVisible());

    play(13.5);
    bacca.stop(BankerHand(), AreaHands());
    ASSERT_NO_FATAL_FAILURE(dealAndReveal());
    EXPECT_EQ(cardsDealt(), 25);
    EXPECT_EQ(lock(), 0);
    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(coins(), bacca.coins());
    EXPECT_EQ(lock(), 0);
}

} // namespace
} // namespace baccaview
