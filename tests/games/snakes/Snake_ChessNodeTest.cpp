/*
 * Checks a player's piece by itself: which animation it plays for its seat, skin and current
 * operation, and how the extras around it (turn arrow, shield, sleep bubble, plus-three sign,
 * wings, win glow) come and go. A piece builds its children when it enters the scene, so most
 * tests add it to the host first and then step the clock across clip lengths read from the
 * skeletons. Operations either start a clip or queue one behind it, and Reset, which a skin change
 * also triggers, brings the piece back to its idle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "games/snakes/Snake_ChessNode.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeWidgetFixture.h"

using ns_snake_chess::Snake_ChessNode;

namespace {

// Supplies pieces in a chosen state and two small measuring helpers for the tests below.
class SnakeChessNodeTest : public snaketest::SnakeWidgetFixture {
protected:
    // Makes a piece for a seat and skin. Seat -2 leaves the seat unset, and enter = false keeps
    // the piece out of the scene, so that its children are not built.
    Snake_ChessNode* piece(int seat, int skin = 0, bool enter = true)
    {
        Snake_ChessNode* node = Snake_ChessNode::create();
        if (seat != -2)
            node->SetPlayerPos(seat);
        // Seat and skin are set before the piece enters, so the idle it starts in already has the
        // right colour and suffix.
        node->SetChessSkin(skin);
        if (enter)
            host.add(node, 3);
        return node;
    }
    float length(eng::spine::SkeletonAnimation* ani, const char* name)
    {
        return QZSpineCache::getSpineAniDuration(ani, name);
    }
    // Counts direct children that satisfy match; deeper descendants are not visited.
    int children(eng::Node* node, const std::function<bool(eng::Node*)>& match)
    {
        int n = 0;
        for (eng::Node* child : node->getChildren())
            n += match(child) ? 1 : 0;
        return n;
    }
};

TEST_F(SnakeChessNodeTest, EnteringBuildsThePieceAndRestsInTheSeatsIdle)
{
    Snake_ChessNode* node = piece(1, 2);
    ASSERT_NE(node->GetChessAni(), nullptr);
    EXPECT_EQ(node->GetChessAni()->getPositionY(), 10);
    ASSERT_NE(node->GetWinLight(), nullptr);
    // A negative order draws the glow behind the piece.
    EXPECT_EQ(node->GetWinLight()->getLocalZOrder(), -1);
    EXPECT_FALSE(node->GetWinLight()->isVisible());
    ASSERT_NE(node->GetArrow(), nullptr);
    EXPECT_FALSE(node->GetArrow()->isVisible());
    EXPECT_EQ(node->GetArrow()->getPosition(), eng::Vec2(0, 120));
    ASSERT_NE(node->GetAniDun(), nullptr);
    // The shield is wrapped in a holder, and the holder hangs in the piece's "baohuzhao" slot.
    // Holder and shield have separate visibility, which the two ways of hiding rely on.
    EXPECT_EQ(node->GetAniDun()->getParent(), node->GetDunHolder());
    EXPECT_EQ(node->GetChessAni()->GetSlotSubNodes().count("baohuzhao"), 1u);
    EXPECT_FALSE(node->GetDunHolder()->isVisible());
    // Seat 1 gives red and skin 2 the suffix _ss.
    EXPECT_EQ(playing(node->GetChessAni()), "daiji_red3_ss");
    EXPECT_TRUE(looping(node->GetChessAni()));
}

struct NameCase {
    int seat; // -2: never set
    int skin;
    const char* pattern;
    bool ladder;
    const char* name;
};

TEST_F(SnakeChessNodeTest, AnimationNamesFollowSeatColourAndSkin)
{
    // Seat 0 is blue; seat 1, an unset seat and an unknown seat such as 5 are red. Skin 0 adds no
    // suffix, 1 adds _jle and 2 adds _ss. The ladder clips spell blue as "bule", so the ladder
    // flag has to produce exactly that for the clip to be found.
    const NameCase cases[] = {
        {0, 0, "daiji_%s3", false, "daiji_blue3"},   {1, 2, "daiji_%s3", false, "daiji_red3_ss"},
        {-2, 0, "daiji_%s3", false, "daiji_red3"},   {5, 1, "move1_%s", false, "move1_red_jle"},
        {0, 1, "patizi1_%s", true, "patizi1_bule_jle"}, {1, 0, "patizi1_%s", true, "patizi1_red"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The name depends on seat and skin alone, so the piece need not enter the scene.
        Snake_ChessNode* node = piece(c.seat, c.skin, false);
        EXPECT_EQ(node->AniName(c.pattern, c.ladder), c.name);
    }
}

TEST_F(SnakeChessNodeTest, AnOutOfRangeSkinKeepsTheOldOneButStillResets)
{
    Snake_ChessNode* node = piece(0, 1);
    // 3 and -1 lie just outside the skins 0 to 2.
    for (int skin : {3, -1}) {
        // Puts the piece into the win pose first, so that the reset has a running clip and a
        // visible glow to clear.
        node->OnShowWin();
        node->SetChessSkin(skin);
        EXPECT_EQ(node->GetChessSkin(), 1);
        EXPECT_EQ(playing(node->GetChessAni()), "daiji_blue3_jle");
        EXPECT_FALSE(node->GetWinLight()->isVisible());
    }
}

// One operation, or a short sequence, and what it must leave behind: the running clip, the clip
// waiting after it (empty for none) and whether the running one loops.
struct OperationCase {
    const char* name;
    std::function<void(Snake_ChessNode*)> run;
    const char* playing;
    const char* queued;
    bool loop;
};

TEST_F(SnakeChessNodeTest, OperationsPlayOrQueueTheirAnimations)
{
    // The first call of a step or climb starts its clip, and the second queues the middle phase
    // behind it without cutting it short. Poses that wait for the player loop; jumps, climbs and
    // the spike hit run once.
    const OperationCase cases[] = {
        {"selected", [](Snake_ChessNode* n) { n->OnDaiJi(true); }, "daiji_blue_gx", "", true},
        {"selected on the start spot", [](Snake_ChessNode* n) { n->OnDaiJiKS(true); }, "daiji_blue_gx", "", true},
        {"selected without tips", [](Snake_ChessNode* n) { n->OnDaiJi(false); }, "daiji_blue3", "", true},
        {"jump start", [](Snake_ChessNode* n) { n->OnJumpStart(); }, "tiaoyue_blue_bs1", "", false},
        {"step", [](Snake_ChessNode* n) { n->OnJumpBagin(); n->OnJumpMove(); }, "move1_blue", "move2_blue", false},
        {"climb", [](Snake_ChessNode* n) { n->OnJumpTiziStart(); n->OnJumpTizi(); }, "patizi1_bule", "patizi2_bule", false},
        {"spike", [](Snake_ChessNode* n) { n->ShowJianCi(); }, "ci_jump_blue", "", false},
        {"win", [](Snake_ChessNode* n) { n->OnShowWin(); }, "win_blue", "", true},
        {"tips hidden", [](Snake_ChessNode* n) { n->OnShowWin(); n->HideTips(); }, "daiji_blue3", "", true},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new piece of seat 0, so nothing queued by the previous one remains.
        Snake_ChessNode* node = piece(0);
        c.run(node);
        EXPECT_EQ(playing(node->GetChessAni()), c.playing);
        EXPECT_EQ(queued(node->GetChessAni()), c.queued);
        EXPECT_EQ(looping(node->GetChessAni()), c.loop);
    }
}

TEST_F(SnakeChessNodeTest, TheLastPhasesQueueAfterTheRunningOneAndPlayInTurn)
{
    Snake_ChessNode* node = piece(1);
    eng::test::LogRecorder logs;
    // All three climbing phases are requested at once. The first plays and the other two wait in
    // line.
    node->OnJumpTiziStart();
    node->OnJumpTizi();
    node->OnJumpTiziEnd();
    const float first = length(node->GetChessAni(), "patizi1_red");
    const float second = length(node->GetChessAni(), "patizi2_red");
    // The extra 0.02 s carries the clock past the end of the first clip; after the second length
    // it is the same distance into the third.
    host.stepSeconds(first + 0.02);
    EXPECT_EQ(playing(node->GetChessAni()), "patizi2_red");
    host.stepSeconds(second);
    EXPECT_EQ(playing(node->GetChessAni()), "patizi3_red");
    // Starts the step clip, so that the closing phase has something to queue behind. No middle
    // phase was requested, which leaves move3 next in line.
    node->OnJumpBagin();
    node->OnJumpMoreEnd();
    EXPECT_EQ(queued(node->GetChessAni()), "move3_red");
    EXPECT_TRUE(logs.contains("OnJumpMoreEnd"));
}

TEST_F(SnakeChessNodeTest, BeforeEnteringOnlyTheSkinAndSeatAreStored)
{
    // Never added to the host, so there is no skeleton to animate and each call below must return
    // quietly.
    Snake_ChessNode* node = piece(0, 2, false);
    eng::test::LogRecorder logs;
    node->HideTips();
    node->OnDaiJi(true);
    node->OnJumpStart();
    node->OnJumpMoreEnd();
    node->OnShowWin();
    node->ShowDun();
    node->HideFly(0);
    EXPECT_EQ(node->GetChessAni(), nullptr);
    // The call logs its name on a piece in the scene, so silence here shows that it left before
    // doing its work.
    EXPECT_FALSE(logs.contains("OnJumpMoreEnd"));
    EXPECT_TRUE(node->getChildren().empty());
    EXPECT_EQ(node->GetChessSkin(), 2);
}

// One bounce takes a second: from 80 up to 90 at 0.25 s, down to 70 at 0.75 s and back to 80 at 1
// s.
TEST_F(SnakeChessNodeTest, TheTurnArrowBouncesAroundEightyAndHides)
{
    Snake_ChessNode* node = piece(1);
    node->OnDaiJi(true);
    eng::Sprite* arrow = node->GetArrow();
    EXPECT_TRUE(arrow->isVisible());
    // The arrow is built at height 120 and moves to 80 when the turn begins.
    EXPECT_EQ(arrow->getPositionY(), 80);
    host.stepSeconds(0.25);
    EXPECT_NEAR(arrow->getPositionY(), 90, 0.5);
    host.stepSeconds(0.5);
    EXPECT_NEAR(arrow->getPositionY(), 70, 0.5);
    host.stepSeconds(0.25);
    EXPECT_NEAR(arrow->getPositionY(), 80, 0.5);
    // Hiding must also stop the bounce; otherwise the invisible arrow would have moved on during
    // the next 0.3 s.
    node->HideTips();
    const float y = arrow->getPositionY();
    host.stepSeconds(0.3);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getPositionY(), y);
}

// A delayed hide waits, plays the fading clip and then hides the shield animation while its holder
// stays visible. A hide without delay starts the fade at once and hides the holder instead,
// leaving the animation visible inside it.
TEST_F(SnakeChessNodeTest, TheShieldShowsAndFadesFromTheAnimationOrItsHolder)
{
    Snake_ChessNode* node = piece(1);
    eng::spine::SkeletonAnimation* dun = node->GetAniDun();
    const float fade = length(dun, "daojusy_light");
    node->ShowDun();
    EXPECT_TRUE(node->GetDunHolder()->isVisible());
    EXPECT_EQ(playing(dun), "baohuzhao_cx");
    EXPECT_EQ(queued(dun), "baohuzhao_xh");

    node->HideDun(1);
    // The appearing clip has run out by now and the queued loop is playing. The delay of 1 s ends
    // within the next 0.1 s.
    host.stepSeconds(0.95);
    EXPECT_EQ(playing(dun), "baohuzhao_xh");
    host.stepSeconds(0.1);
    EXPECT_EQ(playing(dun), "daojusy_light");
    host.stepSeconds(fade);
    EXPECT_FALSE(dun->isVisible());
    EXPECT_TRUE(node->GetDunHolder()->isVisible());

    // Showing again has to undo the earlier hide of the animation itself, since a visible holder
    // would not be enough.
    node->ShowDun();
    EXPECT_TRUE(dun->isVisible());
    node->HideDun(0);
    EXPECT_EQ(playing(dun), "daojusy_light");
    // The fade still has 0.05 s to go here and is 0.05 s over after the next step.
    host.stepSeconds(fade - 0.05);
    EXPECT_TRUE(node->GetDunHolder()->isVisible());
    host.stepSeconds(0.1);
    EXPECT_FALSE(node->GetDunHolder()->isVisible());
    EXPECT_TRUE(dun->isVisible());
}

// A piece skeleton without the shield's slot: the shield still hangs on the piece and outlives
// the frame.
TEST_F(SnakeChessNodeTest, AShieldWithoutItsSlotStaysOnThePiece)
{
    // The replacement must be in place before the piece is made. It has one unrelated slot and the
    // red idle clip that seat 1 with skin 0 asks for.
    overrideSkeleton("spine/sal_eff_game_chess_start", eng::test::SkeletonBuilder()
                                                           .slot(eng::test::SkeletonSlot("body", "root"))
                                                           .animation(eng::test::SkeletonAnim("daiji_red3", 1.0f)));
    Snake_ChessNode* node = piece(1);
    dropSkeletons();
    ASSERT_NE(node->GetChessAni(), nullptr);
    EXPECT_EQ(node->GetChessAni()->GetSlotSubNodes().count("baohuzhao"), 0u);
    eng::Node* holder = node->GetDunHolder();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->getParent(), nullptr) << "a holder on no node is freed with the frame";
    EXPECT_EQ(holder->getParent(), node->GetChessAni());
    eng::spine::SkeletonAnimation* dun = node->GetAniDun();
    ASSERT_NE(dun, nullptr);
    EXPECT_EQ(dun->getParent(), holder);
    // A few frames pass so that a holder owned by nobody would be gone before it is used.
    host.step(3);
    node->ShowDun();
    EXPECT_TRUE(holder->isVisible());
    EXPECT_EQ(playing(dun), "baohuzhao_cx");
    // Setting a skin resets the piece even when the skin is unchanged, and the reset hides the
    // shield.
    node->SetChessSkin(0);
    EXPECT_FALSE(holder->isVisible());
}

TEST_F(SnakeChessNodeTest, TheSleepBubblesOverlapAndEachRemovesItself)
{
    Snake_ChessNode* node = piece(0);
    // A bubble is recognised by its clip and its position, which tells it from the piece's other
    // skeletons.
    const auto bubble = [](eng::Node* child) {
        auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(child);
        return ani && playing(ani) == "zzz" && ani->getPosition() == eng::Vec2(37, 75);
    };
    node->ShowZZZ();
    host.stepSeconds(0.5);
    node->ShowZZZ();
    EXPECT_EQ(children(node, bubble), 2);
    // The shield's skeleton also contains the bubble clip, so its length can be read there.
    const float d = length(node->GetAniDun(), "zzz");
    // The first bubble began 0.5 s before the second. This step ends 0.05 s after the first is
    // over, and the next one does the same for the second.
    host.stepSeconds(d - 0.5 + 0.05);
    EXPECT_EQ(children(node, bubble), 1);
    host.stepSeconds(0.5);
    EXPECT_EQ(children(node, bubble), 0);
}

TEST_F(SnakeChessNodeTest, ThePlusThreeSignShowsAtOnceOrAfterItsDelay)
{
    // Covers both paths: shown at once with 0, and created hidden with 0.5.
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        Snake_ChessNode* node = piece(1);
        const std::size_t before = node->getChildren().size();
        node->ShowAdd3(delay);
        ASSERT_EQ(node->getChildren().size(), before + 1);
        auto* sign = dynamic_cast<SkeletonAnimationExtends*>(node->getChildren().back());
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->getPosition(), eng::Vec2(37, 35));
        EXPECT_EQ(sign->GetSlotSubNodes().count("sal_eff_event_add3"), 1u);
        EXPECT_EQ(playing(sign), "+3");
        // The sign is added straight away in both cases; a delay only keeps it invisible.
        EXPECT_EQ(sign->isVisible(), delay <= 0);
        const float d = length(sign, "+3");
        if (delay > 0) {
            host.stepSeconds(delay - 0.05);
            EXPECT_FALSE(sign->isVisible());
            host.stepSeconds(0.1);
            EXPECT_TRUE(sign->isVisible());
            EXPECT_LT(sign->getCurrent(0)->getTrackTime(), 0.1f); // played again from the start
        }
        // The full length is enough even after a delay, because the clip had already run for a
        // moment. The sign then removes itself and the child count is back where it began.
        host.stepSeconds(d);
        EXPECT_EQ(node->getChildren().size(), before);
    }
}

TEST_F(SnakeChessNodeTest, WingsFadeInAfterTheirDelayAndGoAwayOnHide)
{
    Snake_ChessNode* node = piece(0);
    // The wings are added at once but fully transparent, and the fade starts after 0.3 s. It is
    // complete by 0.45 s.
    node->ShowFlyAni(0.3f);
    eng::Node* wings = node->getChildByName("chibang");
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(wings->getOpacity(), 0);
    host.stepSeconds(0.25);
    EXPECT_EQ(wings->getOpacity(), 0);
    host.stepSeconds(0.2);
    EXPECT_EQ(wings->getOpacity(), 255);
    EXPECT_EQ(playing(static_cast<eng::spine::SkeletonAnimation*>(wings)), "chibang");
    // Hiding also waits: the wings are still there after 0.1 s and removed by 0.4 s.
    node->HideFly(0.2f);
    host.stepSeconds(0.1);
    EXPECT_NE(node->getChildByName("chibang"), nullptr);
    host.stepSeconds(0.3);
    EXPECT_EQ(node->getChildByName("chibang"), nullptr);
    node->HideFly(0); // no wings: nothing happens
}

TEST_F(SnakeChessNodeTest, TheWinPoseLoopsWithItsGlowAndResetHidesTheGlow)
{
    Snake_ChessNode* node = piece(1, 1);
    // The shield is shown as well, so that Reset has more than the glow to clear.
    node->ShowDun();
    node->OnShowWin();
    EXPECT_EQ(playing(node->GetChessAni()), "win_red_jle");
    EXPECT_EQ(playing(node->GetWinLight()), "win_light");
    EXPECT_TRUE(looping(node->GetWinLight()));
    EXPECT_TRUE(node->GetWinLight()->isVisible());
    // Reset returns to the idle but keeps the skin, hence the _jle suffix.
    node->Reset();
    EXPECT_FALSE(node->GetWinLight()->isVisible());
    EXPECT_FALSE(node->GetDunHolder()->isVisible());
    EXPECT_EQ(playing(node->GetChessAni()), "daiji_red3_jle");
}

} // namespace
