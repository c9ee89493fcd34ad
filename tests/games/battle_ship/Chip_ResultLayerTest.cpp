/*
 * Fills the table's stored result with known bytes, opens the result screen on it and checks what
 * the screen shows and when it acts. A screen test first writes the record, then opens a layer
 * with the result value and reads its nodes by name while the host's clock is stepped forward.
 * Calls from the screen arrive as strings in the fixture's view, which keeps them across several
 * layers of one test. A layer is closed and one frame stepped before the next one opens, because
 * the layer is also reachable through a shared pointer.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using eng::test::findAll;
using eng::test::findOne;

using ns_battle_ship::Chip_ResultLayer;

// Adds table changes to the same call list that the quit calls are counted from, with the kind in
// the text, so a test can tell "change:1" from another kind.
class ChangeTableView : public ChipFrameView {
public:
    void CallBackChangeTable(int kind) override { calls.push_back("change:" + std::to_string(kind)); }
};

class ChipResultLayerTest : public ChipScreenFixture {
protected:
    void SetUp() override
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_game_result.plist");
        seat(0, 7, "me");
        seat(1, 8, "them");
    }
    // T decides how many bytes are written, so callers name it: put<uint8_t>(48, win) touches one
    // byte, while a plain int would also overwrite the three after it. Copying bytes also avoids
    // any alignment demand on the offset.
    template <typename T>
    void put(int offset, T value)
    {
        std::memcpy(table->m_szLocalGameResult + offset, &value, sizeof value);
    }
    // The four counts at the end come in pairs, own before opponent: 5 and 3 show up as txt_1 of
    // the two panels, 2 and 4 as txt_2.
    void record(uint8_t win, int32_t seconds, uint8_t countdown)
    {
        put<int64_t>(16, 1500); // own (server 0)
        put<int64_t>(24, 20);   // opponent (server 1)
        put<uint8_t>(48, win);
        put<int32_t>(52, seconds);
        put<uint8_t>(65, countdown);
        put<int8_t>(106, 5);
        put<int8_t>(107, 3);
        put<int8_t>(108, 2);
        put<int8_t>(109, 4);
    }
    Chip_ResultLayer* open(int result)
    {
        Chip_ResultLayer* layer = Chip_ResultLayer::create();
        layer->SetInfo(&view, result);
        host.scene()->addChild(layer, Chip_ResultLayer::kZOrder);
        host.step();
        return layer;
    }
    // A missing node or one of another type gives "?", so the comparison fails with a readable
    // value instead of dereferencing null.
    static std::string text(eng::Node* panel, const char* name)
    {
        auto* bm = dynamic_cast<eng::ui::TextBMFont*>(findOne(panel, name));
        return bm ? bm->getString() : "?";
    }

    ChangeTableView view;
};

TEST_F(ChipResultLayerTest, TheMatchTimeIsCappedAtFiveMinutes)
{
    // 75 s is one minute and 15 s; 400 s is over the limit of 300 and reads as 05:00; a negative
    // time reads as zero.
    EXPECT_EQ("01:15", Chip_ResultLayer::MatchTime(75));
    EXPECT_EQ("05:00", Chip_ResultLayer::MatchTime(400));
    EXPECT_EQ("00:00", Chip_ResultLayer::MatchTime(-3));
    record(1, 75, 8);
    Chip_ResultLayer* layer = open(1);
    EXPECT_EQ("01:15", layer->GetTimeLabel()->getString());
}

TEST_F(ChipResultLayerTest, PanelsShowTheirSeatsCountsAndTheCrownsFollowTheResultByte)
{
    struct Case {
        uint8_t win;
        bool ownCrown;
        bool otherCrown;
    };
    // Result 1 crowns the own panel, 0 the opponent's and 2 both; the money text is visible on the
    // crowned panels only.
    for (const Case& c : {Case{1, true, false}, Case{0, false, true}, Case{2, true, true}}) {
        record(c.win, 60, 8);
        Chip_ResultLayer* layer = open(c.win);
        eng::Node* own = layer->getChildByName("panel_own");
        eng::Node* other = layer->getChildByName("panel_other");
        ASSERT_NE(nullptr, own);
        ASSERT_NE(nullptr, other);
        EXPECT_EQ("5", text(own, "txt_1"));
        EXPECT_EQ("2", text(own, "txt_2"));
        EXPECT_EQ("3", text(other, "txt_1"));
        EXPECT_EQ("4", text(other, "txt_2"));
        EXPECT_EQ(c.ownCrown, findOne(own, "crown") != nullptr) << int(c.win);
        EXPECT_EQ(c.otherCrown, findOne(other, "crown") != nullptr) << int(c.win);
        EXPECT_EQ(c.ownCrown, findOne(own, "txt_money")->isVisible());
        EXPECT_EQ(c.otherCrown, findOne(other, "txt_money")->isVisible());
        EXPECT_EQ("me", dynamic_cast<eng::Label*>(findOne(own, "name"))->getString());
        EXPECT_EQ("them", dynamic_cast<eng::Label*>(findOne(other, "name"))->getString());
        // The panels slide in at 1.3 s and 1.6 s.
        const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
        // At 1.25 s neither slide has begun. At 1.85 s the opponent's panel has arrived while the
        // own one is still moving, and by 2.15 s the own one is in place too.
        host.stepSeconds(1.25);
        EXPECT_EQ(mid + eng::Vec2(-1000, 0), other->getPosition());
        host.stepSeconds(0.6);
        EXPECT_EQ(mid, other->getPosition());
        EXPECT_NE(mid, own->getPosition());
        host.stepSeconds(0.3);
        EXPECT_EQ(mid, own->getPosition());
        layer->CloseGameResult();
        host.step();
        EXPECT_EQ(nullptr, Chip_ResultLayer::shareGameResult());
    }
}

TEST_F(ChipResultLayerTest, TheCountdownLeavesOnItsLastTickAndZeroNeverLeaves)
{
    record(1, 60, 8);
    Chip_ResultLayer* layer = open(1);
    // Seven ticks take the label from 7 down to 1 without leaving; the eighth second brings the
    // single quit call, and three more seconds add none.
    for (int tick = 1; tick <= 7; ++tick) {
        host.stepSeconds(1.0);
        EXPECT_EQ(std::to_string(8 - tick), layer->GetCountdownLabel()->getString());
    }
    EXPECT_EQ(0, view.count("quit"));
    host.stepSeconds(1.0);
    EXPECT_EQ(1, view.count("quit"));
    host.stepSeconds(3.0);
    EXPECT_EQ(1, view.count("quit"));
    EXPECT_EQ(0, layer->GetCountdown());
    layer->CloseGameResult();
    host.step();

    // A countdown of 0 hides the figure and starts no timer towards leaving. The view still holds
    // the quit call of the first layer, so the count must stay at 1.
    record(0, 60, 0);
    layer = open(0);
    EXPECT_FALSE(layer->GetCountdownLabel()->isVisible());
    host.stepSeconds(20.0);
    EXPECT_EQ(1, view.count("quit"));
    EXPECT_EQ(0, layer->GetCountdown());
    // The buttons show after 2 s: continue and exit.
    ASSERT_TRUE(host.click(layer->GetNextButton()));
    EXPECT_EQ(1, view.count("change:1"));
    // The exit button makes the same call as the expired countdown, which raises the count from 1
    // to 2.
    ASSERT_TRUE(host.click(layer->GetQuitButton()));
    EXPECT_EQ(2, view.count("quit"));
}

TEST_F(ChipResultLayerTest, AShortRecordReadsAsNothing)
{
    // Forty bytes end before the result byte at 48 and the countdown at 65, so the reader has to
    // go by the given length and leave the fields at zero.
    const char bytes[40] = {1, 2, 3};
    const Chip_ResultLayer::Record record = Chip_ResultLayer::ReadRecord(bytes, sizeof bytes);
    EXPECT_EQ(0, record.win);
    EXPECT_EQ(0, record.countdown);
    EXPECT_EQ(0, record.coins[0]);
}

} // namespace
} // namespace chipscreens
