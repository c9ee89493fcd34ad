/*
 * Plays the table's effects on a real layer, advances the host's clock and checks which animation
 * runs, where it stands, and when the callback receives its report. A report is a pair of numbers
 * recorded in vudu.reports; the checks just before and just after the expected moment bracket its
 * time. Effects add child nodes to the layer and remove them when done, so leftovers are found by
 * name or by comparing the child count with the one taken at the start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/files/Files.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/vudu_classic/DevaDariviz_EffectLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_EffectLayer;
using ns_vudu_classic::VUDUC_PLAYER_DIRECTION;

namespace {

// Gives the name of the animation on track 0, or an empty string for a null skeleton or an idle
// track. A failed cast or lookup therefore shows up as a wrong name instead of a crash.
std::string playing(eng::spine::SkeletonAnimation* ani)
{
    eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : "";
}

class EffectLayerTest : public vudulayers::VuduLayerFixture {
protected:
    EffectLayerTest()
    {
        effects = DevaDariviz_EffectLayer::create();
        effects->initCallback(&vudu);
        // The layer sits at the centre of the window, so the positions expected of its children
        // are offsets from there, with negative values to the left and below.
        effects->setPosition(winSize().width / 2, winSize().height / 2);
        host.add(effects, DevaDariviz_EffectLayer::kZOrder);
        host.step();
        // Taken after the first frame, so that children the layer keeps for itself are not
        // mistaken for effects.
        baseChildren = effects->getChildrenCount();
    }

    DevaDariviz_EffectLayer* effects = nullptr;
    std::size_t baseChildren = 0;
};

TEST_F(EffectLayerTest, CardEffectsReportOnceAtTheirHitAndLeave)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and get the
        // layer as their argument.
        void (*play)(DevaDariviz_EffectLayer*);
        const char* node;
        eng::Vec2 position;
        int report;
    };
    const Case cases[] = {
        {"hold on", [](DevaDariviz_EffectLayer* e) { e->PlayEffect1(); }, "eff_spine_a_pai1", {0, 0}, 6},
        {"suspension", [](DevaDariviz_EffectLayer* e) { e->PlayEffect8(); }, "eff_spine_a_pai8", {0, 60}, 8},
        {"general market", [](DevaDariviz_EffectLayer* e) { e->PlayEffect14(); }, "eff_spine_a_pai14", {0, 55}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer and the recorder live on through all cases, so the reports of the previous
        // case must go first.
        vudu.reports.clear();
        c.play(effects);
        // Valid only while the effect plays. After it has removed itself the test looks it up by
        // name again and leaves this pointer alone.
        eng::Node* effect = effects->getChildByName(c.node);
        ASSERT_NE(nullptr, effect);
        EXPECT_EQ(c.position, effect->getPosition());
        EXPECT_EQ("tx", playing(dynamic_cast<eng::spine::SkeletonAnimation*>(effect)));
        host.stepSeconds(0.4);
        EXPECT_TRUE(vudu.reports.empty()) << "not before the hit";
        host.stepSeconds(0.2);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{c.report, 0}}), vudu.reports);
        host.stepSeconds(1.0);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{c.report, 0}}), vudu.reports) << "the completion adds nothing";
        EXPECT_EQ(nullptr, effects->getChildByName(c.node)) << "it removed itself";
    }
}

TEST_F(EffectLayerTest, TheAskedShapePlaysItsPictureAndReportsWhenItEnds)
{
    struct Case {
        int shape;
        const char* animation;
    };
    // The names follow no single formula: shapes 0 to 2 count down from out8 to out6, while 3 and
    // 4 go on with out9 and out10. That is why each pair is written out.
    for (const Case& c : {Case{0, "out8"}, Case{1, "out7"}, Case{2, "out6"}, Case{3, "out9"}, Case{4, "out10"}}) {
        SCOPED_TRACE(c.shape);
        vudu.reports.clear();
        effects->PlayEffectVudu(static_cast<char>(c.shape));
        auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(effects->getChildByName("eff_spine_a_wannengpai"));
        ASSERT_NE(nullptr, ani);
        EXPECT_EQ(c.animation, playing(ani));
        EXPECT_EQ(eng::Vec2(3, 49), ani->getPosition());
        host.stepSeconds(0.4);
        EXPECT_TRUE(vudu.reports.empty());
        host.stepSeconds(0.3);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{10, -1}}), vudu.reports);
        // Gives the finished animation time to leave; otherwise the next lookup by the same name
        // could find the old one.
        host.step(2);
    }
    vudu.reports.clear();
    effects->PlayEffectVudu(static_cast<char>(7));
    // As a char, 255 becomes -1 where char is signed; either way it lies outside the shapes 0 to
    // 4. Both calls must report within two frames, as there is no animation to wait for.
    effects->PlayEffectVudu(static_cast<char>(255));
    host.step(2);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, -1}, {10, -1}}), vudu.reports)
        << "a shape without picture still ends the VUDU";
}

TEST_F(EffectLayerTest, PickTwoPointsAtTheSeatAndReportsOnlyWhenAsked)
{
    struct Case {
        int side;
        eng::Vec2 position;
        float rotation;
    };
    // Only side 1 asks for a report, through the second argument of PlayEffect2. The last case
    // expects side 6 to be placed and turned like side 2.
    for (const Case& c : {Case{0, {-250, 30}, 180}, Case{1, {0, -100}, 90}, Case{2, {250, 30}, 0},
                          Case{3, {0, 180}, 270}, Case{6, {250, 30}, 0}}) {
        SCOPED_TRACE(c.side);
        vudu.reports.clear();
        effects->PlayEffect2(static_cast<VUDUC_PLAYER_DIRECTION>(c.side), c.side == 1);
        SkeletonAnimationExtends* arrow = effects->GetEffect2Arrow();
        ASSERT_NE(nullptr, arrow);
        ASSERT_NE(nullptr, effects->GetEffect2Number());
        EXPECT_EQ(c.position, arrow->getPosition());
        EXPECT_FLOAT_EQ(c.rotation, arrow->getRotation());
        EXPECT_EQ(eng::Vec2(0, 50), effects->GetEffect2Number()->getPosition());
        host.stepSeconds(0.6);
        if (c.side == 1)
            EXPECT_EQ((std::vector<std::pair<int, int>>{{7, 0}}), vudu.reports);
        else
            EXPECT_TRUE(vudu.reports.empty()) << "a rebuilt match shows the pair silently";
        EXPECT_EQ("idle", playing(effects->GetEffect2Number()));
        // Clearing starts a closing animation, and the 0.5 s let it finish, so that pairs do not
        // pile up and the count after the loop can return to its start.
        effects->ClearEffect2();
        host.stepSeconds(0.5);
    }
    EXPECT_EQ(baseChildren, effects->getChildrenCount()) << "every cleared pair left";
}

TEST_F(EffectLayerTest, AFurtherPickTwoMovesTheArrowOnlyWhenItsTurnEnds)
{
    effects->PlayEffect2(ns_vudu_classic::VUDUC_LEFT, true);
    host.stepSeconds(0.6);
    // The opening pair was asked to report, and that report has arrived by now. Clearing it lets
    // the last check prove that a change of direction reports nothing.
    vudu.reports.clear();
    SkeletonAnimationExtends* arrow = effects->GetEffect2Arrow();
    // The change takes two stages: the arrow first plays jiantou2 at its old place, and only when
    // that ends, between 0.2 and 0.4 s, is the same node moved, rotated and set back to jiantou.
    effects->ChangeEffect2Direct(ns_vudu_classic::VUDUC_TOP);
    EXPECT_EQ("jiantou2", playing(arrow));
    EXPECT_EQ("hit", playing(effects->GetEffect2Number()));
    host.stepSeconds(0.2);
    EXPECT_EQ(eng::Vec2(-250, 30), arrow->getPosition()) << "still turning away";
    host.stepSeconds(0.2);
    EXPECT_EQ(eng::Vec2(0, 180), arrow->getPosition());
    EXPECT_FLOAT_EQ(270, arrow->getRotation());
    EXPECT_EQ("jiantou", playing(arrow));
    EXPECT_TRUE(vudu.reports.empty());
}

TEST_F(EffectLayerTest, WithoutAPairChangingAndClearingDoNothing)
{
    effects->ChangeEffect2Direct(ns_vudu_classic::VUDUC_TOP);
    effects->ClearEffect2();
    EXPECT_EQ(baseChildren, effects->getChildrenCount());

    effects->PlayEffect2(ns_vudu_classic::VUDUC_RIGHT, false);
    SkeletonAnimationExtends* oldArrow = effects->GetEffect2Arrow();
    effects->ClearEffect2();
    // The layer forgets the pair at once, although its nodes stay until their last animation ends.
    // A new pair can thus start without waiting for the old one.
    EXPECT_EQ(nullptr, effects->GetEffect2Arrow());
    effects->PlayEffect2(ns_vudu_classic::VUDUC_LEFT, false);
    // The comparison is meaningful because no frame has passed: the old arrow is still a child, so
    // its address cannot have been reused.
    EXPECT_NE(oldArrow, effects->GetEffect2Arrow());
    // Two nodes of the leaving pair plus two of the new one; after 0.5 s only the new two remain.
    EXPECT_EQ(baseChildren + 4, effects->getChildrenCount()) << "the old pair still plays its last animation";
    host.stepSeconds(0.5);
    EXPECT_EQ(baseChildren + 2, effects->getChildrenCount());
}

TEST_F(EffectLayerTest, TheTaskRewardReportsAfterTheBackdropFades)
{
    int32_t coins = 2;
    // Offset 148 is where the task message carries the kind of the match task, and 2 stands for
    // coins. Copying the bytes avoids an int access into a raw buffer that may not be aligned for
    // it.
    std::memcpy(info->m_TaskResult + 148, &coins, sizeof coins);
    effects->PlayGetTaskReward(eng::Vec2(100, 650));
    eng::Node* backdrop = effects->getChildByName("rewardBackdrop");
    ASSERT_NE(nullptr, backdrop);
    EXPECT_EQ(eng::Vec2(-winSize().width / 2, -360), backdrop->getPosition());
    // Counts the icons visible at this moment. They appear one after another: one after 0.05 s,
    // three after 0.25 s. Hidden and removed icons both count as 0.
    auto shownIcons = [&] {
        int n = 0;
        for (eng::Node* child : effects->getChildren())
            n += child->getName() == "rewardIcon" && child->isVisible();
        return n;
    };
    host.stepSeconds(0.05);
    EXPECT_EQ(1, shownIcons());
    host.stepSeconds(0.2);
    EXPECT_EQ(3, shownIcons());
    // Brings the time to 1.05 s, still before the report; the next 0.2 s must bring both the
    // report and the removal of the backdrop.
    host.stepSeconds(0.8);
    EXPECT_TRUE(vudu.reports.empty());
    host.stepSeconds(0.2);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{16, 0}}), vudu.reports);
    EXPECT_EQ(nullptr, effects->getChildByName("rewardBackdrop"));
    EXPECT_EQ(0, shownIcons());
}

TEST_F(EffectLayerTest, ChatBubblesTakeTheDecorationTheVipOrThePlainLook)
{
    // Three catalogue entries: 501 with a text colour, 502 without one, and 503 of another type.
    // Id 777 is left out on purpose of the table below. The file must exist before ReadPropConf
    // runs.
    eng::Files::getInstance()->writeStringToFile(
        "[0]\nprop_id = 501\nprop_type = 2\ntext_color = 10,20,30\n[1]\nprop_id = 502\nprop_type = 2\n"
        "[2]\nprop_id = 503\nprop_type = 1\n",
        host.writableFile("game_prop_0.conf"));
    GameConfModel::getInstance()->ReadPropConf();
    // Stops here if the catalogue was not read, since the colour check for 501 would otherwise
    // fail without showing the cause.
    ASSERT_EQ(501, GameConfModel::getInstance()->GetPropInfoByID(501).prop_id);

    struct Case {
        const char* name;
        int vip;
        int bubble;
        float inset;
        float height;
        float extra;
        bool tail;
        eng::Color4B color;
    };
    // The look is chosen in order: a bubble id that has a picture, then the VIP look, then the
    // plain one. So 777 falls back to the VIP look with vip 4 and to the plain one with vip 0. In
    // these rows the tail appears exactly where vip is 0.
    const Case cases[] = {
        {"decoration", 0, 501, 27, 56, 40, true, eng::Color4B(10, 20, 30, 255)},
        {"decoration 502", 2, 502, 20, 56, 40, false, eng::Color4B(255, 255, 255, 255)},
        {"vip only", 3, 0, 27, 56, 40, false, eng::Color4B(255, 255, 255, 255)},
        {"plain", 0, 0, 10, 44, 30, true, eng::Color4B(65, 60, 115, 255)},
        {"any bubble id decorates, also one the catalogue lists as a frame", 0, 503, 27, 56, 40, true,
         eng::Color4B(255, 255, 255, 255)},
        {"a bubble id without its picture", 0, 777, 10, 44, 30, true, eng::Color4B(65, 60, 115, 255)},
        {"a bubble id without its picture, vip", 4, 777, 27, 56, 40, false, eng::Color4B(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effects->PlayChatText("hi there", eng::Vec2(200, 400), ns_vudu_classic::VUDUC_LEFT, c.vip, c.bubble);
        // Takes the newest child, which is the bubble just added.
        auto* bubble = dynamic_cast<eng::Scale9Sprite*>(effects->getChildren().back());
        ASSERT_NE(nullptr, bubble);
        EXPECT_EQ("imgWordBg", bubble->getName());
        EXPECT_FLOAT_EQ(c.inset, bubble->getCapInsets().origin.x);
        auto* label = dynamic_cast<eng::Label*>(bubble->getChildByName("txtDesc"));
        ASSERT_NE(nullptr, label);
        // Measured against the label's own width, so the check does not depend on the font.
        EXPECT_FLOAT_EQ(label->getContentSize().width + c.extra, bubble->getContentSize().width);
        EXPECT_FLOAT_EQ(c.height, bubble->getContentSize().height);
        EXPECT_EQ(c.tail, bubble->getChildByName("imgTail") != nullptr);
        EXPECT_EQ(c.color.r, label->getTextColor().r);
        EXPECT_EQ(c.color.g, label->getTextColor().g);
        EXPECT_EQ(c.color.b, label->getTextColor().b);
        EXPECT_EQ(effects->convertToNodeSpace(eng::Vec2(200, 400)) + eng::Vec2(5, 70), bubble->getPosition());
        // No time passes in this loop, so the bubble would not leave by itself before the next
        // case.
        bubble->removeFromParent();
    }
}

TEST_F(EffectLayerTest, ABubbleStaysThreeSecondsOnEverySide)
{
    // All four start in the same frame, and each must live out its time without replacing another.
    // They are still there after 3.2 s and gone after 3.4 s.
    for (int side = 0; side < 4; ++side)
        effects->PlayChatText("ok", eng::Vec2(640, 360), static_cast<VUDUC_PLAYER_DIRECTION>(side), 0, 0);
    EXPECT_EQ(baseChildren + 4, effects->getChildrenCount());
    host.stepSeconds(3.2);
    EXPECT_EQ(baseChildren + 4, effects->getChildrenCount());
    host.stepSeconds(0.2);
    EXPECT_EQ(baseChildren, effects->getChildrenCount());
}

} // namespace
