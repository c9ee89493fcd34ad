/*
 * Checks how the cards in the middle of the table are shown and moved: the draw pile with its
 * count, the card on top, backs flying to a seat and played cards landing. The fixture puts one
 * table card layer on a host; tests start an action, let time pass and compare skins, positions
 * and reports. An animation announces its end as a pair of numbers in vudu.reports, so the tests
 * look at both when a pair arrives and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "games/vudu_classic/DevaDariviz_CardAni.h"
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_CardAni;
using ns_vudu_classic::DevaDariviz_TableCardLayer;
using ns_vudu_classic::VUDUC_PLAYER_DIRECTION;
using vudulayers::Card;
using vudulayers::kVudu;

namespace {

// Names the skin a card node wears, which is how the tests tell which card it shows. A node that
// is no skeleton animation, or has no skin yet, gives an empty string instead of a crash.
std::string skinOf(eng::Node* node)
{
    auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(node);
    if (!ani || !ani->getSkeleton() || !ani->getSkeleton()->getSkin())
        return "";
    return ani->getSkeleton()->getSkin()->getName();
}

class TableCardTest : public vudulayers::VuduLayerFixture {
protected:
    TableCardTest()
    {
        pile = DevaDariviz_TableCardLayer::create();
        pile->initTableCard(&vudu);
        host.add(pile, 5);
    }

    // Picks the cards out by name, because the card node may hold other children. The order is
    // that of the children, and the tests take back() as the card laid down last.
    std::vector<eng::Node*> tableCards() const
    {
        std::vector<eng::Node*> cards;
        for (eng::Node* child : pile->GetCardNode()->getChildren())
            if (child->getName() == DevaDariviz_CardAni::kName)
                cards.push_back(child);
        return cards;
    }
    // Puts a card on the table as after a reconnect.
    eng::Node* lyingCard(signed char card)
    {
        // The shape 255 stands for no asked shape, so the card shows its own face; false lays it
        // down without the turning animation.
        pile->ShowBaseCard(card, false, static_cast<char>(255));
        return tableCards().back();
    }

    DevaDariviz_TableCardLayer* pile = nullptr;
};

TEST_F(TableCardTest, ThePileShowsTheCountBelowTenAndTheWordFromTenOn)
{
    struct Case {
        int count;
        bool pileVisible;
        bool numberVisible;
        std::string text;
    };
    ASSERT_NE(nullptr, pile->GetPile());
    ASSERT_NE(nullptr, pile->GetLeftNumText());
    ASSERT_NE(nullptr, pile->GetVuduImage());
    // The counts jump back and forth, so each part has to be switched on again after it was hidden
    // and not just off. The text follows the count even while the number is hidden, and -3 is
    // shown as 0.
    for (const Case& c : {Case{9, true, true, "9"}, Case{0, false, true, "0"}, Case{10, true, false, "10"},
                          Case{1, true, true, "1"}, Case{-3, false, true, "0"}, Case{54, true, false, "54"}}) {
        SCOPED_TRACE(c.count);
        pile->SetLeftCardNum(c.count);
        EXPECT_EQ(c.pileVisible, pile->GetPile()->isVisible());
        EXPECT_EQ(c.numberVisible, pile->GetLeftNumText()->isVisible());
        EXPECT_EQ(!c.numberVisible, pile->GetVuduImage()->isVisible());
        EXPECT_EQ(c.text, pile->GetLeftNumText()->getString());
    }
}

TEST_F(TableCardTest, TappingThePileDrawsOnlyOnTheOwnTurn)
{
    pile->SetLeftCardNum(20);
    host.step();
    // The click itself succeeds in both halves, so the tap does reach the pile; it is the turn
    // position that decides whether a draw is sent. Position 0 sends nothing and position 1 sends
    // draw:1.
    info->m_iNowPos = 0;
    EXPECT_TRUE(host.click(pile->GetPile()));
    EXPECT_TRUE(vudu.calls.empty());
    info->m_iNowPos = 1;
    EXPECT_TRUE(host.click(pile->GetPile()));
    EXPECT_EQ((std::vector<std::string>{"draw:1"}), vudu.take());
}

TEST_F(TableCardTest, TheDrawHintIsMadeOnceAroundThePile)
{
    pile->ShowGetCardTip(true);
    eng::Node* tip = pile->GetCardTip();
    ASSERT_NE(nullptr, tip);
    // The hint is a child of the pile and moves and hides with it. Later calls only switch its
    // visibility, so the pointer taken here stays good through hiding, showing and OneGameReset.
    EXPECT_EQ(pile->GetPile(), tip->getParent());
    EXPECT_EQ(eng::Vec2(97, 96), tip->getPosition());
    ASSERT_EQ(1u, tip->getChildrenCount()) << "the arrow";
    pile->ShowGetCardTip(false);
    EXPECT_FALSE(tip->isVisible());
    pile->ShowGetCardTip(true);
    EXPECT_EQ(tip, pile->GetCardTip());
    EXPECT_TRUE(tip->isVisible());
    pile->OneGameReset();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(pile->GetPile()->isVisible());
}

TEST_F(TableCardTest, TheTopCardShowsTheCardOrTheAskedShape)
{
    struct Case {
        signed char card;
        int shape;
        std::string skin;
    };
    // A skin is named after the card's number, so Card(1, 4) wears 17. An asked shape of 3 turns
    // the vudu into color_3, without one it wears 70, and card 74 shares that skin.
    for (const Case& c : {Case{kVudu, 3, "color_3"}, Case{kVudu, 255, "70"}, Case{74, 255, "70"},
                          Case{Card(1, 4), 255, "17"}, Case{0, 255, "0"}}) {
        SCOPED_TRACE(c.skin);
        pile->ShowBaseCard(c.card, false, static_cast<char>(c.shape));
        EXPECT_EQ(c.skin, skinOf(tableCards().back()));
    }
    EXPECT_TRUE(vudu.reports.empty()) << "a card laid down without animation reports nothing";
}

TEST_F(TableCardTest, TheFirstCardTurnsFromThePileAndReportsOnce)
{
    pile->SetLeftCardNum(30);
    pile->ShowBaseCard(Card(2, 6), true, static_cast<char>(255));
    eng::Node* top = tableCards().back();
    // The card exists at once but stays hidden at the pile's place, converted from world
    // coordinates into those of the card node. It ends at the node's origin.
    EXPECT_FALSE(top->isVisible());
    EXPECT_EQ(pile->GetCardNode()->convertToNodeSpace(pile->GetPileWorldPosition()), top->getPosition());
    host.stepSeconds(1.0);
    EXPECT_TRUE(vudu.reports.empty());
    ASSERT_TRUE(host.runUntil([&] { return !vudu.reports.empty(); }, 120));
    // The extra second after the first report would bring out a second one; the list must still
    // hold the single pair 2, 0.
    host.stepSeconds(1.0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 0}}), vudu.reports);
    EXPECT_EQ(eng::Vec2::ZERO, top->getPosition());
}

TEST_F(TableCardTest, BacksFlyToAnotherSeatAndTheLastOneReports)
{
    info->m_iLeftCardNum = 10;
    pile->SetLeftCardNum(10);
    const std::size_t before = pile->GetCardNode()->getParent()->getChildrenCount();
    pile->PlayGetCardAni(3, eng::Vec2(100, 500), true);
    // One back leaves every 0.1 s and takes one off the count as it goes: after 0.12 s one has
    // left and 9 remain, after 0.32 s three have left and 7 remain. The report waits for the last
    // back to arrive.
    host.stepSeconds(0.12);
    EXPECT_EQ(9, info->m_iLeftCardNum);
    EXPECT_EQ("9", pile->GetLeftNumText()->getString());
    host.stepSeconds(0.2);
    EXPECT_EQ(7, info->m_iLeftCardNum) << "0.1 s apart";
    EXPECT_TRUE(vudu.reports.empty());
    host.stepSeconds(0.5);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 0}}), vudu.reports);
    EXPECT_EQ(before, pile->GetCardNode()->getParent()->getChildrenCount()) << "every back removed itself";

    vudu.reports.clear();
    // With false the two backs fly without a report and bring the count from 7 to 5. The call for
    // no backs at all must still report, or whoever waits for the end would wait for good.
    pile->PlayGetCardAni(2, eng::Vec2(100, 500), false);
    pile->PlayGetCardAni(0, eng::Vec2(100, 500), true);
    host.stepSeconds(1.0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 0}}), vudu.reports) << "nothing to fly still ends once";
    EXPECT_EQ(5, info->m_iLeftCardNum);
}

TEST_F(TableCardTest, TheCountOfCardsLeftNeverGoesBelowZero)
{
    info->m_iLeftCardNum = 1;
    // Three backs are asked for with one card left: the count stops at 0 and the pile hides, yet
    // the end is still reported once.
    pile->PlayGetCardAni(3, eng::Vec2(100, 500), true);
    host.stepSeconds(1.0);
    EXPECT_EQ(0, info->m_iLeftCardNum);
    EXPECT_FALSE(pile->GetPile()->isVisible());
    EXPECT_EQ(1, vudu.reportCount(4, 0));
}

TEST_F(TableCardTest, APlayedCardLandsFromEverySideAndReplacesTheTopCard)
{
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        vudu.reports.clear();
        // Clears the card left by the previous side, so each pass starts with just the one lying
        // card.
        pile->StartResult();
        eng::Node* old = lyingCard(Card(0, 3));
        pile->AddSendCard(Card(0, 9), eng::Vec2(300, 300), static_cast<VUDUC_PLAYER_DIRECTION>(side), false);
        // A played card gives two reports, 5, 0 and 5, 1, and the loop waits for both before it
        // checks that neither came twice.
        ASSERT_TRUE(host.runUntil([&] { return vudu.reportCount(5, 1) > 0 && vudu.reportCount(5, 0) > 0; }, 120));
        host.stepSeconds(0.5);
        EXPECT_EQ(1, vudu.reportCount(5, 0));
        EXPECT_EQ(1, vudu.reportCount(5, 1));
        const std::vector<eng::Node*> cards = tableCards();
        ASSERT_EQ(1u, cards.size());
        EXPECT_NE(old, cards[0]);
        EXPECT_EQ(pile->GetSendAni(), cards[0]);
        EXPECT_EQ(eng::Vec2::ZERO, cards[0]->getPosition());
        EXPECT_EQ(std::to_string(Card(0, 9)), skinOf(cards[0]));
    }
}

TEST_F(TableCardTest, ThePlayThatEndsTheMatchWaitsHalfASecondAndSkipsTheLayoutReport)
{
    lyingCard(Card(0, 3));
    pile->AddSendCard(Card(0, 4), eng::Vec2(300, 300), ns_vudu_classic::VUDUC_BOTTOM, true);
    // Landing takes 1/6 + 0.2 s, about 0.37 s, and the half second after it ends at about 0.87 s.
    // The checks at 0.77 s and 0.97 s lie on either side of that moment.
    host.stepSeconds(1.0 / 6 + 0.2 + 0.4);
    EXPECT_TRUE(vudu.reports.empty());
    host.stepSeconds(0.2);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 1}}), vudu.reports);
    host.stepSeconds(1.0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 1}}), vudu.reports);
}

TEST_F(TableCardTest, TheOnlyCardOnTheTableIsNeverRemovedByItsOwnLanding)
{
    // Here no card was lying on the table, so the landing has nothing to replace and must leave
    // the new card, which is also GetSendAni, where it is.
    pile->AddSendCard(Card(3, 5), eng::Vec2(300, 300), ns_vudu_classic::VUDUC_LEFT, false);
    host.stepSeconds(1.5);
    EXPECT_EQ(1, vudu.reportCount(5, 1));
    ASSERT_EQ(1u, tableCards().size());
    EXPECT_EQ(pile->GetSendAni(), tableCards()[0]);
}

TEST_F(TableCardTest, TheOwnLastCardReportsBothEndsOnce)
{
    lyingCard(Card(0, 3));
    pile->AddLastCard(Card(4, 2), eng::Vec2(640, 150));
    host.stepSeconds(1.5);
    EXPECT_EQ(1, vudu.reportCount(5, 0));
    EXPECT_EQ(1, vudu.reportCount(5, 1));
    // The total rules out reports of another kind as well, beyond the two counted above.
    EXPECT_EQ(2u, vudu.reports.size());
    ASSERT_EQ(1u, tableCards().size());
    EXPECT_EQ(std::to_string(Card(4, 2)), skinOf(tableCards()[0]));
}

TEST_F(TableCardTest, TheAskedShapeReplacesTheVuduExceptDuringTheResult)
{
    lyingCard(kVudu);
    // During the result the call is ignored and the skin stays 70. While playing, the coloured
    // card takes the place of the old one, so the table still holds one card.
    info->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    pile->ChangeSendCardToColor(2);
    ASSERT_EQ(1u, tableCards().size());
    EXPECT_EQ("70", skinOf(tableCards()[0]));

    info->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    pile->ChangeSendCardToColor(2);
    ASSERT_EQ(1u, tableCards().size());
    EXPECT_EQ("color_2", skinOf(tableCards()[0]));
    EXPECT_EQ(pile->GetSendAni(), tableCards()[0]);

    pile->SetLeftCardNum(12);
    pile->StartResult();
    EXPECT_TRUE(tableCards().empty());
    // The pointer to the played card is cleared together with the cards, so it cannot refer to a
    // removed node.
    EXPECT_EQ(nullptr, pile->GetSendAni());
    EXPECT_FALSE(pile->GetPile()->isVisible());
}

} // namespace
