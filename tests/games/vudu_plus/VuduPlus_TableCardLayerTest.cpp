/*
 * Checks the middle of the table: the draw pile with its count, the card on top, and the cards,
 * backs and bombs that fly to or from it. The tests call the layer, let the host's clock run, and
 * then look at the named children of the card node, the skins and the reports in vudu. Reports
 * carry a kind and a state, such as 5 for a played card or 10 for the bomb settling on the pile.
 * The layer also writes to the shared info, where it lowers the number of cards left and stores
 * the card that counts as lying under a bomb.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VUDUP_PLAYER_DIRECTION;
using ns_vudu_plus::VuduPlus_TableCardLayer;
using vuduplayers::Card;
using vuduplayers::childrenNamed;
using vuduplayers::kBomb;
using vuduplayers::kVudu;
using vuduplayers::skinOf;

namespace {

// The same byte as the 255 that means no requested shape elsewhere, cast because the layer takes a
// char here.
constexpr char kNoShape = static_cast<char>(255);

class TableCardTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    TableCardTest()
    {
        pile = VuduPlus_TableCardLayer::create();
        pile->initTableCard(&vudu);
        host.add(pile, 5);
    }

    eng::Node* cardNode() const { return pile->GetCardNode(); }
    // Counting children by name shows whether a replaced top card was really taken away; after a
    // play settles the answer must be 1.
    int topCards() const { return childrenNamed(cardNode(), VuduPlus_TableCardLayer::kTopName); }
    eng::Vec2 seat() const { return eng::Vec2(640, 100); }

    VuduPlus_TableCardLayer* pile = nullptr;
};

TEST_F(TableCardTest, ThePileShowsItsCountBelowTenAndItsMarkFromTenOn)
{
    struct Case {
        int count;
        bool pile, digits, mark;
        const char* text;
    };
    // Digits and mark are never shown together. At 10 the digits hide but their text is still kept
    // up to date, and at 0 the pile itself disappears. A negative count is shown as 0.
    const Case cases[] = {{9, true, true, false, "9"},
                          {10, true, false, true, "10"},
                          {0, false, true, false, "0"},
                          {-4, false, true, false, "0"}};
    ASSERT_TRUE(pile->GetPile() && pile->GetLeftNumText() && pile->GetPileMark());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        pile->SetLeftCardNum(c.count);
        EXPECT_EQ(c.pile, pile->GetPile()->isVisible());
        EXPECT_EQ(c.digits, pile->GetLeftNumText()->isVisible());
        EXPECT_EQ(c.mark, pile->GetPileMark()->isVisible());
        EXPECT_EQ(c.text, pile->GetLeftNumText()->getString());
    }
}

TEST_F(TableCardTest, TappingThePileDrawsOnlyOnTheOwnTurnOutsideTheGuide)
{
    pile->SetLeftCardNum(20);
    host.step();
    // Position 1 is the player's own seat in this fixture, so 2 stands for another player's turn.
    // The first two clicks each break one condition, and the third meets both.
    info->m_iNowPos = 2;
    host.click(pile->GetPile());
    info->m_iNowPos = 1;
    info->m_cNewbieGuide = 1;
    host.click(pile->GetPile());
    EXPECT_TRUE(vudu.calls.empty());
    info->m_cNewbieGuide = 0;
    EXPECT_TRUE(host.click(pile->GetPile()));
    EXPECT_EQ((std::vector<std::string>{"draw:1"}), vudu.take());
}

TEST_F(TableCardTest, TheFirstCardTurnsFaceUpFromThePileAndReportsOnce)
{
    // The second argument asks for the animation, and the report comes with it: the later call
    // with false shows its card at once and stays silent.
    pile->ShowBaseCard(Card(2, 4), true, kNoShape, false);
    host.stepSeconds(3);
    EXPECT_EQ((std::vector<std::string>{"ani:2:0"}), vudu.take());
    EXPECT_EQ(std::to_string(Card(2, 4)), skinOf(pile->GetTopCard()));
    EXPECT_EQ(eng::Vec2::ZERO, pile->GetTopCard()->getPosition());

    // Resumed on a VUDU whose shape is known: the shape shows, nothing reports.
    pile->ShowBaseCard(kVudu, false, 3, false);
    EXPECT_EQ("color_3", skinOf(pile->GetTopCard()));
    host.stepSeconds(1);
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(TableCardTest, ThreePlaysLeaveOneTopCardAndEachReportsBothEndsOnce)
{
    pile->ShowBaseCard(Card(1, 3), false, kNoShape, false);
    const VUDUP_PLAYER_DIRECTION sides[] = {ns_vudu_plus::VUDUP_LEFT, ns_vudu_plus::VUDUP_BOTTOM,
                                            ns_vudu_plus::VUDUP_TOP};
    for (VUDUP_PLAYER_DIRECTION side : sides) {
        SCOPED_TRACE(side);
        vudu.reports.clear();
        // The direction also varies the number on the card, so each play has its own byte. The
        // last side has the value 3, which gives the 8 expected as the final skin.
        pile->AddSendCard(Card(1, 5 + side), seat(), side, false, false);
        host.stepSeconds(2);
        EXPECT_EQ(1, vudu.reportCount(5, 0));
        EXPECT_EQ(1, vudu.reportCount(5, 1));
        EXPECT_EQ(1, topCards());
        // An ordinary play becomes the card that a later bomb will lie on, so the model must
        // follow every play in this loop.
        EXPECT_EQ(Card(1, 5 + side), info->m_cBombUnderCard);
    }
    EXPECT_EQ(std::to_string(Card(1, 8)), skinOf(pile->GetTopCard()));
}

TEST_F(TableCardTest, ThePlayThatEndsTheGameWaitsHalfASecondAndNeverReportsTheAnimationEnd)
{
    pile->ShowBaseCard(Card(1, 3), false, kNoShape, false);
    const double start = now();
    pile->AddSendCard(Card(1, 6), seat(), ns_vudu_plus::VUDUP_BOTTOM, true, false);
    host.stepSeconds(3);
    EXPECT_EQ((std::vector<std::string>{"ani:5:1"}), vudu.take());
    // The flight takes about 0.167 s, the landing 0.2 s and the extra wait 0.5 s, so the report is
    // due near 0.867 s. State 0 never appears for this play.
    EXPECT_NEAR(0.16666667 + 0.2 + 0.5, vudu.timeOf(5, 1) - start, 0.04);
    EXPECT_EQ(1, topCards());
}

TEST_F(TableCardTest, AGoldVuduOfAnotherSeatShowsTheGoldSkin)
{
    // The last argument picks the gold skin. The top card is replaced within the call, so the skin
    // can be read without a step.
    pile->AddSendCard(kVudu, seat(), ns_vudu_plus::VUDUP_RIGHT, false, true);
    EXPECT_EQ("70_2", skinOf(pile->GetTopCard()));
    pile->AddSendCard(kVudu, seat(), ns_vudu_plus::VUDUP_RIGHT, false, false);
    EXPECT_EQ("70", skinOf(pile->GetTopCard()));
}

TEST_F(TableCardTest, AFlyingBombTakesItselfAwayReportsOnceAndKeepsTheCardUnderIt)
{
    pile->ShowBaseCard(Card(3, 5), false, kNoShape, false);
    info->m_cBombUnderCard = Card(3, 5);
    pile->AddSendCard(kBomb, seat(), ns_vudu_plus::VUDUP_BOTTOM, false, false);
    // A bomb travels under its own child name instead of becoming the top card. That is why the
    // old top card and m_cBombUnderCard both survive the play.
    EXPECT_EQ("84", skinOf(cardNode()->getChildByName(VuduPlus_TableCardLayer::kFlyingBombName)));
    host.stepSeconds(2);
    EXPECT_EQ(1, vudu.reportCount(5, 0));
    EXPECT_EQ(1, vudu.reportCount(5, 1));
    EXPECT_EQ(nullptr, cardNode()->getChildByName(VuduPlus_TableCardLayer::kFlyingBombName));
    EXPECT_EQ(1, topCards()) << "the card under the bomb stays";
    EXPECT_EQ(Card(3, 5), info->m_cBombUnderCard);
}

TEST_F(TableCardTest, TheOwnLastCardReplacesTheTopCardAndReportsOnce)
{
    pile->ShowBaseCard(Card(1, 3), false, kNoShape, false);
    pile->AddLastCard(Card(1, 9), seat());
    host.stepSeconds(2);
    // This path reports state 1 alone, while an ordinary play reports both 0 and 1.
    EXPECT_EQ((std::vector<std::string>{"ani:5:1"}), vudu.take());
    EXPECT_EQ(1, topCards());
    EXPECT_EQ(std::to_string(Card(1, 9)), skinOf(cardNode()->getChildByName(VuduPlus_TableCardLayer::kTopName)));
}

TEST_F(TableCardTest, BacksFlyToAnotherSeatLoweringThePileAndTheLastReports)
{
    info->m_iLeftCardNum = 12;
    pile->SetLeftCardNum(12);
    // The last argument chooses which batch reports, so two batches give one report. Both still
    // lower the pile: 12 - 3 - 2 = 7.
    pile->PlayGetCardAni(3, seat(), true);
    pile->PlayGetCardAni(2, seat(), false);
    host.stepSeconds(2);
    EXPECT_EQ((std::vector<std::string>{"ani:4:0"}), vudu.take());
    EXPECT_EQ(7, info->m_iLeftCardNum);
    EXPECT_EQ("7", pile->GetLeftNumText()->getString());

    pile->PlayGetCardAni(0, seat(), true);
    EXPECT_EQ((std::vector<std::string>{"ani:4:0"}), vudu.take()) << "nothing to fly still ends at once";
}

TEST_F(TableCardTest, TheBombSettlesOnThePileReportsOnceAndBlows)
{
    info->m_iLeftCardNum = 6;
    pile->SetLeftCardNum(6);
    // Creates the card that PlayVuduBombCardAni() moves; without it that call has nothing to
    // animate and reports at once.
    pile->SetVuduBombCard();
    ASSERT_TRUE(pile->GetBombCard());
    EXPECT_EQ("84", skinOf(pile->GetBombCard()));
    pile->PlayVuduBombCardAni(true);
    // The bomb counts as armed as soon as the animation starts, before the report arrives.
    EXPECT_TRUE(pile->CheckBombCard());
    host.stepSeconds(2);
    EXPECT_EQ((std::vector<std::string>{"ani:10:0"}), vudu.take());
    EXPECT_EQ(VuduPlus_TableCardLayer::kBombPilePicture, pile->GetPilePicture());
    EXPECT_FALSE(pile->GetLeftNumText()->isVisible());
    EXPECT_FALSE(pile->GetBombCard()->isVisible());

    // The argument comes back as the state of report 11. The flag and the pile picture change
    // within the call, while the explosion node stays until its animation has ended.
    pile->PlayVuduBombBlowAni(1);
    EXPECT_FALSE(pile->CheckBombCard());
    EXPECT_EQ(VuduPlus_TableCardLayer::kPilePicture, pile->GetPilePicture());
    // Six cards are left, below ten, so it is the digits that come back and not the mark.
    EXPECT_TRUE(pile->GetLeftNumText()->isVisible());
    EXPECT_NE(nullptr, pile->getChildByName("bombBlow"));
    host.stepSeconds(2);
    EXPECT_EQ((std::vector<std::string>{"ani:11:1"}), vudu.take());
    EXPECT_EQ(nullptr, pile->getChildByName("bombBlow"));
}

TEST_F(TableCardTest, ABombRequestWithoutABombCardStillReportsAtOnce)
{
    pile->PlayVuduBombCardAni(true);
    EXPECT_EQ((std::vector<std::string>{"ani:10:0"}), vudu.take());
    EXPECT_TRUE(pile->CheckBombCard());
    host.stepSeconds(2);
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(TableCardTest, AResumedArmedBombShowsWithoutAnimationOrReport)
{
    pile->SetLeftCardNum(15);
    pile->PlayVuduBombCardAni(false);
    EXPECT_TRUE(pile->CheckBombCard());
    EXPECT_EQ(VuduPlus_TableCardLayer::kBombPilePicture, pile->GetPilePicture());
    // With 15 cards the mark would normally show, but an armed bomb hides it.
    EXPECT_FALSE(pile->GetPileMark()->isVisible());
    host.stepSeconds(1);
    EXPECT_TRUE(vudu.calls.empty());
    // A new game starts without the bomb.
    pile->OneGameReset();
    EXPECT_FALSE(pile->CheckBombCard());
    EXPECT_EQ(VuduPlus_TableCardLayer::kPilePicture, pile->GetPilePicture());
}

TEST_F(TableCardTest, TheRequestedShapeReplacesTheVuduExceptDuringTheResult)
{
    pile->ShowBaseCard(kVudu, false, kNoShape, false);
    // While the result is shown the request is ignored and the VUDU keeps its own skin; the same
    // call works once the table is playing again.
    info->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    pile->ChangeSendCardToColor(2);
    EXPECT_EQ("70", skinOf(pile->GetTopCard()));
    info->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    pile->ChangeSendCardToColor(2);
    EXPECT_EQ(1, topCards());
    EXPECT_EQ("color_2", skinOf(pile->GetTopCard()));
    EXPECT_EQ("idle", vuduplayers::currentAnimation(pile->GetTopCard()));
}

TEST_F(TableCardTest, GoldCardsLandOneAfterAnotherAndTheLastReportsBySide)
{
    const double start = now();
    pile->PlayGoldVuduSendCardAni(Card(2, 9), seat(), 0, false, ns_vudu_plus::VUDUP_BOTTOM);
    pile->PlayGoldVuduSendCardAni(Card(2, 4), seat(), 0.1f, true, ns_vudu_plus::VUDUP_BOTTOM);
    EXPECT_EQ(2, childrenNamed(cardNode(), VuduPlus_TableCardLayer::kGoldName));
    host.stepSeconds(2);
    EXPECT_EQ((std::vector<std::string>{"ani:20:0"}), vudu.take());
    // The second card waits 0.1 s, flies about 0.167 s and lands in 0.2 s, so its report is due
    // near 0.467 s. The first card passes false and reports nothing.
    EXPECT_NEAR(0.1 + 0.16666667 + 0.2, vudu.timeOf(20, 0) - start, 0.04);
    EXPECT_EQ(0, childrenNamed(cardNode(), VuduPlus_TableCardLayer::kGoldName));

    pile->PlayGoldVuduSendCardAni(Card(0, 2), seat(), 0, true, ns_vudu_plus::VUDUP_LEFT);
    host.stepSeconds(2);
    // The side decides the state: the bottom seat gives 0 and the left one gives -1.
    EXPECT_EQ((std::vector<std::string>{"ani:20:-1"}), vudu.take());

    // A byte that is no gold card flies nowhere, and the last one still reports at once.
    pile->PlayGoldVuduSendCardAni(75, seat(), 0, true, ns_vudu_plus::VUDUP_LEFT);
    EXPECT_EQ((std::vector<std::string>{"ani:20:-1"}), vudu.take());
    EXPECT_EQ(0, childrenNamed(cardNode(), VuduPlus_TableCardLayer::kGoldName));
}

TEST_F(TableCardTest, TheDrawHintIsMadeOnceAndTheResultClearsThePile)
{
    pile->ShowGetCardTip(true);
    eng::Node* tip = pile->GetCardTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ("kuang2", vuduplayers::currentAnimation(tip));
    pile->ShowGetCardTip(false);
    pile->ShowGetCardTip(true);
    // Hiding keeps the node, so showing the hint again must return the same pointer and not a
    // second copy.
    EXPECT_EQ(tip, pile->GetCardTip());
    EXPECT_TRUE(tip->isVisible());

    pile->ShowBaseCard(Card(1, 3), false, kNoShape, false);
    pile->SetVuduBombCard();
    pile->StartResult();
    // Clearing the card node must also reset the stored pointers, or the getters would hand out
    // nodes that have been removed. The reset that follows depends on finding them null.
    EXPECT_EQ(0u, cardNode()->getChildrenCount());
    EXPECT_EQ(nullptr, pile->GetTopCard());
    EXPECT_EQ(nullptr, pile->GetBombCard());
    pile->OneGameReset(); // no bomb card left to remove
}

} // namespace
