/*
 * Checks the layer that plays table effects and tells the game when each one is done. Effects are
 * started by a direct call, the host then runs time forward, and the fixture's vudu callback holds
 * reports with id, state and time. The game waits on these reports, so the tests look for exactly
 * one per effect, at the right moment, even if there is nothing to play or the effect is closed
 * early. The child count taken at setup shows whether an effect cleaned up after itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VUDUP_PLAYER_DIRECTION;
using ns_vudu_plus::VuduPlus_EffectLayer;
using vuduplayers::currentAnimation;

namespace {

class EffectLayerTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    EffectLayerTest()
    {
        effects = VuduPlus_EffectLayer::create();
        effects->initCallback(&vudu);
        // The layer's origin is the middle of the window, so positions of its children count from
        // there.
        effects->setPosition(winSize().width / 2, winSize().height / 2);
        host.add(effects, 20);
        host.step();
        // Counted before any effect runs, this is the number each test expects to get back to.
        baseChildren = effects->getChildrenCount();
    }

    VuduPlus_EffectLayer* effects = nullptr;
    std::size_t baseChildren = 0;
};

TEST_F(EffectLayerTest, EachCardEffectReportsOnceAtItsMomentAndLeaves)
{
    struct Case {
        const char* name;
        std::function<void()> play;
        const char* node;
        const char* animation;
        int id, state;
        double at; // the event or the end of the animation in the project's skeletons
    };
    // The id tells the game which effect ended. The state is 0 for most, -1 for the shape effects
    // and 1 for the bomb, so the same id with another state would be a different report.
    const Case cases[] = {
        {"hold on", [this] { effects->PlayEffect1(); }, "eff_spine_a_pai1", "tx", 6, 0, 0.5},
        {"reverse to the left", [this] { effects->PlayEffect7(1); }, "eff_spine_a_card7", "tx_L", 8, 0, 0.9},
        {"reverse to the right", [this] { effects->PlayEffect7(0); }, "eff_spine_a_card7", "tx_R", 8, 0, 0.9},
        {"general market", [this] { effects->PlayEffect14(); }, "eff_spine_a_pai14", "tx", 9, 0, 0.5},
        {"square", [this] { effects->PlayEffectVudu(2); }, "eff_spine_a_wannengpai", "out6", 12, -1, 0.5},
        {"triangle", [this] { effects->PlayEffectVudu(4); }, "eff_spine_a_wannengpai", "out10", 12, -1, 0.5},
        {"bomb", [this] { effects->PlayEffectVuduBomb(); }, "eff_spine_a_bomb", "bombs", 10, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reports of the previous case go first, or the count of one below would fail.
        vudu.reports.clear();
        const double start = now();
        c.play();
        eng::Node* effect = effects->getChildByName(c.node);
        ASSERT_NE(nullptr, effect);
        EXPECT_EQ(c.animation, currentAnimation(effect));
        // Three seconds is well past the latest moment in the table, 1.0, so a second report would
        // also be caught.
        host.stepSeconds(3);
        ASSERT_EQ(1u, vudu.reports.size());
        EXPECT_EQ(c.id, vudu.reports[0].id);
        EXPECT_EQ(c.state, vudu.reports[0].state);
        EXPECT_NEAR(c.at, vudu.reports[0].time - start, 0.03);
        EXPECT_EQ(baseChildren, effects->getChildrenCount());
    }
}

TEST_F(EffectLayerTest, AReverseReportsOnItsEndEventBeforeTheAnimationEnds)
{
    effects->PlayEffect7(1);
    // The report is due at 0.9 s, so at 0.95 s it is in while the skeleton still plays.
    host.stepSeconds(0.95);
    EXPECT_EQ((std::vector<std::string>{"ani:8:0"}), vudu.take());
    EXPECT_NE(nullptr, effects->getChildByName("eff_spine_a_card7")) << "the animation is still running";
}

TEST_F(EffectLayerTest, RequestsWithNothingToPlayReportAtOnce)
{
    struct Case {
        const char* name;
        std::function<void()> play;
        std::string report;
    };
    const Case cases[] = {
        {"unknown direction", [this] { effects->PlayEffect7(2); }, "ani:8:0"},
        {"negative direction", [this] { effects->PlayEffect7(-1); }, "ani:8:0"},
        {"no shape", [this] { effects->PlayEffectVudu(static_cast<char>(255)); }, "ani:12:-1"},
        {"shape out of range", [this] { effects->PlayEffectVudu(5); }, "ani:12:-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        // Read before any frame is stepped, so the report has to come from within the call itself.
        EXPECT_EQ((std::vector<std::string>{c.report}), vudu.take());
        host.stepSeconds(2);
        // take() emptied the list, so anything found now would be a late second report.
        EXPECT_TRUE(vudu.calls.empty());
        EXPECT_EQ(baseChildren, effects->getChildrenCount());
    }
}

TEST_F(EffectLayerTest, PickTwoAimsTheArrowBySideAndReportsOnlyWhenAsked)
{
    struct Case {
        VUDUP_PLAYER_DIRECTION side;
        eng::Vec2 at;
        float rotation;
    };
    // The arrow turns in quarter steps, 0 for the right, 90 for the bottom, 180 for the left and
    // 270 for the top, and sits towards the side it points to.
    const Case cases[] = {{ns_vudu_plus::VUDUP_LEFT, {-250, 30}, 180},
                          {ns_vudu_plus::VUDUP_BOTTOM, {0, -100}, 90},
                          {ns_vudu_plus::VUDUP_RIGHT, {250, 30}, 0},
                          {ns_vudu_plus::VUDUP_TOP, {0, 180}, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        effects->PlayEffect2(c.side, true, 2);
        ASSERT_TRUE(effects->GetEffect2Count() && effects->GetEffect2Arrow());
        EXPECT_EQ(c.at, effects->GetEffect2Arrow()->getPosition());
        EXPECT_FLOAT_EQ(c.rotation, effects->GetEffect2Arrow()->getRotation());
        host.stepSeconds(1);
        EXPECT_EQ((std::vector<std::string>{"ani:7:0"}), vudu.take());
        // By now the count's skeleton has moved on from its entry to the idle animation that runs
        // while the stack stands.
        EXPECT_EQ("idle", currentAnimation(effects->GetEffect2Count()));
        effects->ClearEffect2();
        // The closing plays out before its nodes go, so the child count is right only after some
        // time.
        host.stepSeconds(1);
        EXPECT_EQ(baseChildren, effects->getChildrenCount());
    }
    // The last stack was cleared, so this call has to build the count and the arrow anew, which
    // are the 2 extra children.
    effects->ChangeEffect2Direct(ns_vudu_plus::VUDUP_TOP, 4);
    host.stepSeconds(1);
    EXPECT_TRUE(vudu.calls.empty()) << "a moved stack does not report";
    EXPECT_EQ(baseChildren + 2, effects->getChildrenCount());
}

TEST_F(EffectLayerTest, ClosingTheStackTwiceClosesItOnceAndAnEarlyCloseStillReports)
{
    effects->PlayEffect2(ns_vudu_plus::VUDUP_RIGHT, true, 2);
    // Closed in the same frame it was started, before its own report could come. The close has to
    // send it, or whoever waits for id 7 would never go on.
    effects->ClearEffect2();
    EXPECT_EQ((std::vector<std::string>{"ani:7:0"}), vudu.take());
    // The pointer is dropped at once, which is what makes the second close below find nothing to
    // do.
    EXPECT_EQ(nullptr, effects->GetEffect2Count());
    effects->ClearEffect2();
    host.stepSeconds(2);
    EXPECT_TRUE(vudu.calls.empty());
    EXPECT_EQ(baseChildren, effects->getChildrenCount());
}

TEST_F(EffectLayerTest, AStackCountWithoutItsPictureIsLoggedAndStillShown)
{
    effects->PlayEffect2(ns_vudu_plus::VUDUP_LEFT, false, 2);
    // A stack of 2 has its picture attached to a slot of the skeleton; the 3 below has none, so
    // its slots stay empty.
    EXPECT_FALSE(effects->GetEffect2Count()->GetSlotSubNodes().empty());
    effects->ChangeEffect2Direct(ns_vudu_plus::VUDUP_LEFT, 3);
    ASSERT_TRUE(effects->GetEffect2Count() && effects->GetEffect2Arrow());
    EXPECT_TRUE(effects->GetEffect2Count()->GetSlotSubNodes().empty());
    std::vector<int> counts;
    for (const tablewidgets::TrackedLog& log : logsBeforeMarker()) {
        // Other events may be logged as well, so only this one is looked at.
        if (log.event == "vuduPlusSend2") {
            EXPECT_EQ(1000, log.type);
            EXPECT_EQ(101, log.gameId);
            counts.push_back(log.value1);
        }
    }
    // The 3 is logged once, and the 2, which has its picture, not at all.
    EXPECT_EQ((std::vector<int>{3}), counts);
}

TEST_F(EffectLayerTest, TheAllClearShowsTheWinnerAndReportsAtItsEnd)
{
    const double start = now();
    effects->PlayAllClearAni(1);
    eng::Node* node = effects->getChildByName(VuduPlus_EffectLayer::kAllClearNode);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, node->getChildByName("GOLDEN_VUDU_HEAD"));
    EXPECT_EQ(500, node->getChildByName("GOLDEN_VUDU_HEAD")->getLocalZOrder());
    host.stepSeconds(1);
    // The head starts above the edge, 500 against 300, and within the first second drops to 200,
    // so it ends up behind it.
    EXPECT_EQ(200, node->getChildByName("GOLDEN_VUDU_HEAD")->getLocalZOrder());
    EXPECT_EQ(300, node->getChildByName("GOLDEN_VUDU_EDGE")->getLocalZOrder());
    EXPECT_TRUE(vudu.calls.empty());
    // This makes 4 s in all, past the 2.5 s of the animation, so the report and the removal have
    // both happened.
    host.stepSeconds(3);
    EXPECT_EQ((std::vector<std::string>{"ani:19:1"}), vudu.take());
    EXPECT_NEAR(2.5, vudu.timeOf(19, 1) - start, 0.03) << "the length of tx_down";
    EXPECT_EQ(nullptr, effects->getChildByName(VuduPlus_EffectLayer::kAllClearNode));
}

TEST_F(EffectLayerTest, TheTaskRewardFliesToTheSeatAndReportsOnceAfterThePanelFades)
{
    const double start = now();
    effects->PlayGetTaskReward(eng::Vec2(640, 100));
    eng::Node* panel = effects->getChildByName("rewardPanel");
    ASSERT_NE(nullptr, panel);
    // With the origin in the middle of the window, minus half the width is the left edge of the
    // screen.
    EXPECT_FLOAT_EQ(-winSize().width / 2, panel->getPositionX());
    EXPECT_FLOAT_EQ(-360, panel->getPositionY());
    host.stepSeconds(3);
    EXPECT_EQ((std::vector<std::string>{"ani:18:0"}), vudu.take());
    // The report is due after 1 s plus the sixth of a second that follows, about 1.17 s; both the
    // panel and the flying icon are gone by the end.
    EXPECT_NEAR(1 + 1.0 / 6, vudu.timeOf(18, 0) - start, 0.03);
    EXPECT_EQ(nullptr, effects->getChildByName("rewardPanel"));
    EXPECT_EQ(nullptr, effects->getChildByName("rewardIcon"));
}

TEST_F(EffectLayerTest, AVipBubbleIsWhiteWiderAndWithoutTail)
{
    struct Case {
        const char* name;
        int vip;
        float height, extra;
        bool tail;
        eng::Color4B color;
    };
    const Case cases[] = {
        {"vip 2", 2, 56, 40, false, eng::Color4B(255, 255, 255, 255)},
        {"plain", 0, 44, 30, true, eng::Color4B(65, 60, 115, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effects->PlayChatText("hello table", eng::Vec2(300, 500), ns_vudu_plus::VUDUP_RIGHT, c.vip, 0);
        auto* bubble = dynamic_cast<eng::Scale9Sprite*>(effects->getChildByName("imgWordBg"));
        ASSERT_NE(nullptr, bubble);
        auto* label = dynamic_cast<eng::Label*>(bubble->getChildByName("txtDesc"));
        ASSERT_NE(nullptr, label);
        // The bubble's width is measured from the label plus a margin, so the test holds whatever
        // the font makes of the text.
        const float width = label->getContentSize().width + c.extra;
        EXPECT_FLOAT_EQ(width, bubble->getContentSize().width);
        EXPECT_FLOAT_EQ(c.height, bubble->getContentSize().height);
        EXPECT_EQ(c.tail, bubble->getChildByName("imgTail") != nullptr);
        EXPECT_EQ(c.color.r, label->getTextColor().r);
        EXPECT_EQ(c.color.b, label->getTextColor().b);
        // The anchor lies 30 units from the bubble's right edge at any width: for a width of 150
        // it is 1 - 30 / 150 = 0.8. Longer texts thus grow to the left.
        EXPECT_FLOAT_EQ(1 - 30 / width, bubble->getAnchorPoint().x);
        // The seat's position is given in window coordinates and has to be converted to the
        // layer's own before the offset is added.
        EXPECT_EQ(effects->convertToNodeSpace(eng::Vec2(300, 500)) + eng::Vec2(5, 70), bubble->getPosition());
        host.stepSeconds(3.5);
        EXPECT_EQ(nullptr, effects->getChildByName("imgWordBg")) << "the bubble leaves after 3.3 s";
    }
}

} // namespace
