/*
 * Checks the panel that shows which cards are still unseen, by hiding the marker of each card the
 * player knows of. The fixture puts the record layer in the host scene with a RecordView as its
 * callback, and the tests fill the shared info model before opening the panel. Hidden markers are
 * then read by card byte through hiddenCards() or by node name through visible(). Opening by the
 * button also asks the view to close its other layers and writes one log entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VuduPlus_CardRecordLayer;
using vuduplayers::Card;

namespace {

// The view as the card record sees it: it is asked to close its other layers.
class RecordView : public vuduplayers::VuduPlusView {
public:
    // Only the first argument is kept, so a request with value 0 reads back as "comm:0" from
    // take().
    void CallBackCommEvent(int a, int, int, int, long long, long long) override
    {
        calls.push_back("comm:" + std::to_string(a));
    }
};

class PlusCardRecordTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    PlusCardRecordTest()
    {
        record = VuduPlus_CardRecordLayer::create();
        record->m_pCallBack = &view;
        host.add(record, 15);
        host.step();
    }

    // Every card byte the grid knows whose marker is hidden, in byte order.
    std::vector<int> hiddenCards() const
    {
        // Bytes without a marker are skipped. A byte leads to one marker only, which for 85 is
        // "cardnum_85_2", so the state of "cardnum_85_1" never shows in this list and has to be
        // asked for by name.
        std::vector<int> hidden;
        for (int card = 0; card < 128; ++card) {
            eng::Node* marker = record->GetMarker(card);
            if (marker && !marker->isVisible())
                hidden.push_back(card);
        }
        return hidden;
    }
    bool visible(const std::string& name) const
    {
        eng::Node* marker = record->GetMarker(name);
        // A missing marker counts as not visible, so a false result alone does not prove that the
        // node exists.
        return marker && marker->isVisible();
    }
    bool pressRecord() { return host.click(record->GetRecordButton()); }

    RecordView view;
    VuduPlus_CardRecordLayer* record = nullptr;
};

TEST_F(PlusCardRecordTest, GridHoldsOrdinaryVuduAndBombMarkers)
{
    // These bytes have one marker each, named by the plain number; 84 and 85 below resolve to the
    // name ending in "_2".
    for (int card : {0, 13, 69, 70, 83})
        EXPECT_EQ(record->GetMarker("cardnum_" + std::to_string(card)), record->GetMarker(card)) << card;
    for (int card : {84, 85})
        EXPECT_EQ(record->GetMarker("cardnum_" + std::to_string(card) + "_2"), record->GetMarker(card)) << card;
    EXPECT_NE(nullptr, record->GetMarker(83));
    EXPECT_NE(nullptr, record->GetMarker(84));
    EXPECT_NE(nullptr, record->GetMarker("cardnum_85_1"));
    EXPECT_TRUE(hiddenCards().empty());
    EXPECT_FALSE(record->IsOpen());
    EXPECT_TRUE(record->GetRecordButton()->isScaleBtnNode());
}

TEST_F(PlusCardRecordTest, OpeningHidesTheOwnHandAndTheTableCardsFromTheModel)
{
    // With four players both markers of 85 stay, unlike in the two-player match below.
    info->m_iPlayerNum = 4;
    info->m_vcSelfCards = {84, 72, Card(3, 7), Card(0, 1)};
    info->m_vcSendCards = {Card(2, 3), 75};
    record->setCardNums(Card(1, 10), 0); // drawn earlier by the own seat
    ASSERT_TRUE(pressRecord());
    EXPECT_TRUE(record->IsOpen());
    // The list joins three sources: the own hand, the cards on the table and the one card passed
    // to setCardNums before the opening. It is sorted by byte because hiddenCards() counts
    // upwards.
    EXPECT_EQ((std::vector<int>{Card(0, 1), Card(1, 10), Card(2, 3), Card(3, 7), 72, 75, 84}), hiddenCards());
    EXPECT_TRUE(visible("cardnum_85_1"));
    EXPECT_TRUE(visible("cardnum_85_2"));
    EXPECT_EQ((std::vector<std::string>{"comm:0"}), view.take()) << "the view closes its other layers first";
}

TEST_F(PlusCardRecordTest, TwoPlayerMatchHidesBothMarkersOfTheTwinBomb)
{
    info->m_iPlayerNum = 2;
    record->setShowLayer();
    EXPECT_FALSE(visible("cardnum_85_1"));
    EXPECT_FALSE(visible("cardnum_85_2"));
    EXPECT_TRUE(visible("cardnum_84_2"));
    // The player count alone hides 85 here; no hand or table card was set in this test.
    EXPECT_EQ((std::vector<int>{85}), hiddenCards());
}

TEST_F(PlusCardRecordTest, HidingACardTouchesOnlyItsOwnMarker)
{
    record->setCardNums(84, 0);
    EXPECT_FALSE(visible("cardnum_84_2"));
    record->setCardNums(83, 0);
    EXPECT_FALSE(visible("cardnum_83"));
    record->setCardNums(85, 0);
    EXPECT_FALSE(visible("cardnum_85_2"));
    EXPECT_TRUE(visible("cardnum_85_1")) << "the second marker of 85 follows only the player count";
    // Neither 120 nor -1 adds anything to the hidden list, so bytes outside the grid are harmless
    // to it.
    record->setCardNums(120, 0);
    record->setCardNums(-1, 0);
    EXPECT_EQ((std::vector<int>{83, 84, 85}), hiddenCards());
    record->OneGameReset();
    EXPECT_TRUE(hiddenCards().empty()) << "a new match shows every marker again";
}

TEST_F(PlusCardRecordTest, SecondPressClosesAndOnlyTheOpeningIsLogged)
{
    info->m_iPlayerNum = 3;
    ASSERT_TRUE(pressRecord());
    EXPECT_TRUE(record->IsOpen());
    // The appear animation needs time to reach full opacity, so the panel is read only after 0.3
    // s.
    host.stepSeconds(0.3);
    EXPECT_EQ(255, record->GetPanel()->getOpacity()) << "the appear animation ran to its end";
    ASSERT_TRUE(pressRecord());
    EXPECT_FALSE(record->IsOpen());
    EXPECT_EQ((std::vector<std::string>{"comm:0"}), view.take()) << "closing asks nothing of the view";
    const std::vector<tablewidgets::TrackedLog> logs = logsBeforeMarker();
    // Two presses leave one entry, the one from the opening.
    ASSERT_EQ(1u, logs.size());
    EXPECT_EQ("match_card_counter", logs[0].event);
    EXPECT_EQ(201, logs[0].type);
    EXPECT_EQ(101, logs[0].gameId);
}

TEST_F(PlusCardRecordTest, TheMaskAndTheHideEventCloseThePanel)
{
    record->initMaskLayer();
    // A second call must not stack another mask, or one would stay behind the other.
    record->initMaskLayer();
    EXPECT_EQ(1, vuduplayers::childrenNamed(record, "mask"));
    record->setShowLayer();
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(record->getChildByName("mask"))));
    EXPECT_FALSE(record->IsOpen());
    record->setShowLayer();
    // The handler is called without an event here and still has to close the panel.
    record->onEventHideLayer(nullptr);
    EXPECT_FALSE(record->IsOpen());
}

} // namespace
