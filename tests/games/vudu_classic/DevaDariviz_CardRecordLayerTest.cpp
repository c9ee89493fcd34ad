/*
 * Drives the card counter panel through its button and direct calls and reads the outcome from
 * which markers are visible. Counts reach the panel in two ways: opening it takes the hand and the
 * played cards from the table info, and setCardNums sets a single card. A count of 0 hides a
 * marker; a count of 1 or a reset shows it again. Each test starts with a fresh, closed panel
 * whose callback is the fixture's recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/vudu_classic/DevaDariviz_CardRecordLayer.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_CardRecordLayer;
using ns_vudu_classic::kOfflineDeck;
using vudulayers::Card;
using vudulayers::kVudu;

namespace {

class CardRecordTest : public vudulayers::VuduLayerFixture {
protected:
    CardRecordTest()
    {
        record = DevaDariviz_CardRecordLayer::create();
        record->m_pCallBack = &vudu;
        host.add(record, 15);
        host.step();
    }

    // Cards without a marker are skipped, so an empty result alone does not prove that markers
    // exist; the first test checks that separately. The result follows the order of kOfflineDeck,
    // and expected lists must do the same.
    std::vector<int> hiddenCards() const
    {
        std::vector<int> hidden;
        for (signed char card : kOfflineDeck) {
            eng::Node* marker = record->GetMarker(card);
            if (marker && !marker->isVisible())
                hidden.push_back(card);
        }
        return hidden;
    }
    bool pressRecord() { return host.click(record->GetRecordButton()); }

    DevaDariviz_CardRecordLayer* record = nullptr;
};

TEST_F(CardRecordTest, EveryCardOfTheDeckHasAMarkerAndStartsVisible)
{
    for (signed char card : kOfflineDeck)
        EXPECT_NE(nullptr, record->GetMarker(card)) << int(card);
    EXPECT_TRUE(hiddenCards().empty());
    EXPECT_FALSE(record->IsOpen());
}

TEST_F(CardRecordTest, OpeningHidesTheOwnHandAndEveryPlayedCard)
{
    // Filled before the press, because opening is what reads these lists.
    info->m_vcSelfCards = {Card(0, 1), kVudu, Card(3, 7)};
    info->m_vcSendCards = {Card(2, 3), Card(4, 14)};
    record->setCardNums(Card(1, 10), 0); // a card the player drew earlier
    ASSERT_TRUE(pressRecord());
    EXPECT_TRUE(record->IsOpen());
    EXPECT_EQ((std::vector<int>{Card(0, 1), Card(1, 10), Card(2, 3), Card(3, 7), Card(4, 14), kVudu}), hiddenCards());
    EXPECT_EQ((std::vector<std::string>{"comm:0"}), vudu.take()) << "the view closes its pop-ups first";

    ASSERT_TRUE(pressRecord());
    EXPECT_FALSE(record->IsOpen());
    // Sees only the closing press, as take() has already handed over the call made by the opening
    // one.
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(CardRecordTest, MarkersFollowTheCountAndUnknownCardsAreIgnored)
{
    record->setCardNums(Card(2, 7), 0);
    record->setCardNums(Card(0, 6), 0); // no such card in the deck
    record->setCardNums(120, 0);
    record->setCardNums(-1, 0);
    EXPECT_EQ((std::vector<int>{Card(2, 7)}), hiddenCards());
    record->setCardNums(Card(2, 7), 1);
    EXPECT_TRUE(hiddenCards().empty());

    record->setCardNums(Card(2, 7), 0);
    record->setCardNums(70, 0);
    record->OneGameReset();
    EXPECT_TRUE(hiddenCards().empty()) << "every marker shows again for the next match";
}

TEST_F(CardRecordTest, EveryPressLogsTheCounterWithTheGamesPlayed)
{
    UserInfoModel::getInstance()->m_iAllGameNum = 12;
    ASSERT_TRUE(pressRecord());
    ASSERT_TRUE(pressRecord());
    const std::vector<tablewidgets::TrackedLog> logs = logsBeforeMarker();
    ASSERT_EQ(2u, logs.size());
    for (const tablewidgets::TrackedLog& log : logs) {
        EXPECT_EQ("match_card_counter", log.event);
        EXPECT_EQ(201, log.type);
        EXPECT_EQ(100, log.gameId);
        EXPECT_EQ("12", log.text2);
    }
}

TEST_F(CardRecordTest, HidingClosesAnOpenPanelAndToleratesAClosedOne)
{
    record->setHideLayer();
    EXPECT_FALSE(record->IsOpen());
    record->setShowLayer();
    EXPECT_TRUE(record->IsOpen());
    // The opacity is checked only after 0.3 s, when the animation has had time to finish.
    host.stepSeconds(0.3);
    EXPECT_EQ(255, record->GetPanel()->getOpacity()) << "the appear animation ran to its end";
    record->setHideLayer();
    EXPECT_FALSE(record->IsOpen());
}

} // namespace
