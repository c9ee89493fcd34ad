// The goal widget on the screen: its spot grid per mode, the touches that pick a spot, the shot's
// animations with the goalkeeper's dives and moves, and the reports they send when they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/2d/Director.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "games/lucky_football/LuckyFootballEffect.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "support/AllocationCount.h"
#include "tests/scene/SceneFixture.h"

namespace {

using ns_lucky_football::LuckyFootballDoor;
using ns_lucky_football::LuckyFootballDoorTables;
using ns_lucky_football::LuckyFootballEffect;
using ns_lucky_football::LuckyFootballRoomInfo;

// Stands in for the game as owner of the widgets and keeps their animation reports in order of
// arrival as (type, value). The tests below expect 4 when the ball ends, 1 when the dive
// completes, 5 for the face, 3 for the coin burst, 2 for the trophy and 7 for the task reward.
// Nothing empties the list by itself, so a test with several cases clears it before each.
struct Reports : ns_bgame_qz_game::QZBIGameCallBack {
    void CallBackGameAni(int type, int value) override { seen.emplace_back(type, value); }
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
    std::vector<std::pair<int, int>> seen;
};

// Puts a fresh goal in mode 0 on the scene for each test, with the report recorder as its owner
// and a counter on the shoot event. The room info is a shared singleton: tests set the mode, step
// and auto-bet flag there, and the destructor destroys it so that no setting reaches the next
// test.
class LuckyFootballDoorTest : public scenetest::SceneFixture {
protected:
    LuckyFootballDoorTest()
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/lucky_football_main.plist");
        // Set before the goal is created, as several tests use its 18 spots without calling
        // SetDoorImg first.
        room()->m_iDoorMode = 0;
        door = LuckyFootballDoor::create();
        door->SetOwner(&reports);
        host.add(door);
        shootEvents = 0;
        listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LuckyFootballDoor::kShootEvent, [this](eng::EventCustom*) { ++shootEvents; });
    }
    ~LuckyFootballDoorTest() override
    {
        // The dispatcher outlives the fixture and the callback holds this, so the listener has to
        // go before the counter it writes to does.
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        door->removeFromParent();
        LuckyFootballRoomInfo::Destroy_RoomInfo();
    }
    static LuckyFootballRoomInfo* room() { return LuckyFootballRoomInfo::shareLFRoomInfo(); }
    // Gives null for a null parent, a missing child or a child of another type, so lookups can be
    // chained and checked once at the end.
    eng::spine::SkeletonAnimation* skeleton(eng::Node* parent, const std::string& name) const
    {
        return parent ? dynamic_cast<eng::spine::SkeletonAnimation*>(parent->getChildByName(name)) : nullptr;
    }
    // The animation on track 0, or an empty string when there is no skeleton or nothing plays; a
    // comparison with a name then fails instead of crashing.
    static std::string playing(eng::spine::SkeletonAnimation* skeleton)
    {
        eng::spine::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    // The one goalkeeper dive (the unnamed skeleton on the keeper image).
    eng::spine::SkeletonAnimation* dive() const
    {
        // The other skeletons looked up on this image carry names, such as "FootballMan" and
        // "shootBallEnd", so the empty name is what tells the dive apart. Naming the dive would
        // make this return null.
        for (eng::Node* child : door->GetManImg()->getChildren())
            if (child->getName().empty())
                if (auto* keeper = dynamic_cast<eng::spine::SkeletonAnimation*>(child))
                    return keeper;
        return nullptr;
    }
    // Waits out the drop-in until both the ball and the spots show; spot 0 stands for them all.
    // The limit makes a ball that never appears fail the test instead of hanging it.
    bool ready()
    {
        return host.runUntil([&] { return door->GetFootballBtn()->isVisible() && door->GetShootBtns()[0]->isVisible(); }, 120);
    }

    Reports reports;
    LuckyFootballDoor* door = nullptr;
    eng::EventListenerCustom* listener = nullptr;
    int shootEvents = 0;
};

TEST_F(LuckyFootballDoorTest, EachModeBuildsItsGridOfSpotsOverTheGoal)
{
    const struct {
        int mode;
        std::size_t spots;
        std::vector<float> xs;
        std::vector<float> ys;
        eng::Size goal;
    } cases[] = {
        {0, 18, {-351, -211, -71, 69, 209, 349}, {297, 180, 63}, {902, 372}},
        {1, 15, {-302.5f, -152.5f, -2.5f, 147.5f, 297.5f}, {283, 173, 63}, {773, 349}},
        {2, 12, {-221, -74, 73, 220}, {268, 162, 56}, {614, 340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The same goal is rebuilt for each mode, so the child count below also proves that the
        // previous grid is removed: after mode 0, mode 1 must hold 15 children, not 33.
        door->SetDoorImg(c.mode);
        // Fatal, since the loop below indexes the buttons up to this count.
        ASSERT_EQ(door->GetShootBtns().size(), c.spots);
        EXPECT_EQ(door->GetColNum(), static_cast<int>(c.xs.size()));
        EXPECT_EQ(door->GetDoorImg()->getContentSize().width, c.goal.width);
        EXPECT_EQ(door->GetDoorImg()->getContentSize().height, c.goal.height);
        EXPECT_EQ(door->GetAllShootImg()->getChildrenCount(), c.spots);
        for (std::size_t spot = 0; spot < c.spots; ++spot) {
            const eng::Vec2 at = door->GetShootBtns()[spot]->getPosition();
            EXPECT_FLOAT_EQ(at.x, c.xs[spot % c.xs.size()]) << spot;
            EXPECT_FLOAT_EQ(at.y, c.ys[spot / c.xs.size()]) << spot;
            EXPECT_NE(door->GetShootBtns()[spot]->getChildByName("btnGrayImg"), nullptr);
        }
    }
    // A mode outside 0 to 2 leaves no grid and the goal picture as it was.
    door->SetDoorImg(3);
    // The column count drops to 0 and the buttons go, but the width stays 614, that of mode 2, the
    // last valid one.
    EXPECT_EQ(door->GetColNum(), 0);
    EXPECT_TRUE(door->GetShootBtns().empty());
    EXPECT_EQ(door->GetDoorImg()->getContentSize().width, 614);
    // A shot at a spot of no grid plays nothing and still ends the shot.
    door->PlayFootballAllAni(0, true);
    // Both reports arrive within the call, with no frame run in between. Whoever waits for the end
    // of a shot is therefore never left waiting, even without a grid.
    EXPECT_EQ(reports.seen, (std::vector<std::pair<int, int>>{{4, 0}, {1, 0}}));
}

TEST_F(LuckyFootballDoorTest, ASpotPressedAndReleasedIsStoredAndPosted)
{
    // The first flag shows or hides the ball and spots, the second brings the target marks at
    // once, and the third plays the drop-in before the ball appears.
    door->SetFootballBtnShow(true, true, true);
    EXPECT_FALSE(door->GetFootballBtn()->isVisible()); // the drop-in plays first
    ASSERT_TRUE(ready());
    EXPECT_TRUE(door->GetShootBtns()[0]->getChildByName("btnGrayImg")->isVisible()); // the marks follow
    // A second show while visible changes nothing.
    door->SetFootballBtnShow(true, true, false);
    EXPECT_TRUE(door->GetFootballBtn()->isVisible());

    auto* aim = dynamic_cast<eng::spine::SkeletonAnimation*>(door->GetFootballBtn()->getChildByName("ballTouchAni"));
    ASSERT_NE(aim, nullptr);
    // Released within half a second: no spin.
    const eng::Rect r = eng::test::worldRect(door->GetShootBtns()[7]);
    // The touch goes to the spot, not to the ball; the spinning skeleton checked here hangs on the
    // ball's button all the same.
    host.press(1, eng::Vec2(r.getMidX(), r.getMidY()));
    host.stepSeconds(0.3);
    EXPECT_FALSE(aim->isVisible());
    host.release(1, eng::Vec2(r.getMidX(), r.getMidY()));
    // The release does three things: it stores the spot in the room info, posts the event once,
    // and hides the ball and spots so that no second shot can be picked.
    EXPECT_EQ(room()->m_iShootIndex, 7);
    EXPECT_EQ(shootEvents, 1);
    EXPECT_FALSE(door->GetFootballBtn()->isVisible());
    EXPECT_FALSE(door->GetShootBtns()[7]->isVisible());

    // Held longer, the ball spins from 0.5 s until the release; dragged off it still picks the spot.
    door->SetFootballBtnShow(true, false, false);
    // Without the drop-in the spots are back at once, although the last shot hid them.
    ASSERT_TRUE(door->GetShootBtns()[12]->isVisible());
    const eng::Rect s = eng::test::worldRect(door->GetShootBtns()[12]);
    host.press(2, eng::Vec2(s.getMidX(), s.getMidY()));
    host.stepSeconds(0.6);
    EXPECT_TRUE(aim->isVisible());
    EXPECT_EQ(playing(aim), "ball_tx2");
    // The finger leaves the spot before it lifts. The spot where the press began still counts, so
    // the index is 12 and not whatever lies under the release.
    host.move(2, eng::Vec2(s.getMidX(), s.getMidY() + 300));
    host.release(2, eng::Vec2(s.getMidX(), s.getMidY() + 300));
    EXPECT_FALSE(aim->isVisible());
    EXPECT_EQ(room()->m_iShootIndex, 12);
    // The counter runs on through the test: one event for each of the two shots.
    EXPECT_EQ(shootEvents, 2);
}

// Rounds that show and hide the ball with its drop-in, with no shot between: one drop-in on the
// goal at a time.
TEST_F(LuckyFootballDoorTest, TheBallDropsInOnceWhateverTheRoundsBefore)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        door->SetFootballBtnShow(false, true, false);
        door->SetFootballBtnShow(true, true, true);
        // Counted right after the show, while the new drop-in is still on the goal; one left over
        // from an earlier round would make it two.
        EXPECT_EQ(1u, eng::test::findAll(door, "StartGameAni").size());
        // Each round ends with the ball visible, so the next one starts by hiding a ball that
        // really shows.
        ASSERT_TRUE(ready());
    }
}

TEST_F(LuckyFootballDoorTest, TheTargetMarksComeByThemselvesButNotDuringAnAutoBet)
{
    // Shown without marks. They are still hidden right after the call and must have come up by 3.1
    // s with no further call.
    door->SetFootballBtnShow(true, false, false);
    eng::Node* mark = door->GetShootBtns()[4]->getChildByName("btnGrayImg");
    EXPECT_FALSE(mark->isVisible());
    host.stepSeconds(3.1);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_GT(mark->getScale(), 1.0f); // swelling

    door->SetFootballBtnShow(false, false, false);
    // Set while everything is hidden, so that the next show is the one that reads it.
    room()->m_bAutoBet = true;
    door->SetFootballBtnShow(true, false, false);
    // In an auto bet the ball still appears, but the spot buttons stay hidden, and with them their
    // marks and any touch on them.
    EXPECT_TRUE(door->GetFootballBtn()->isVisible());
    host.stepSeconds(3.1);
    for (eng::ui::Button* button : door->GetShootBtns())
        EXPECT_FALSE(button->isVisible());
}

// The marks swell and blink, each in its spot's phase along the rows and columns. Every show
// starts them over alike; once the marks have been shown twice, a show allocates nothing.
TEST_F(LuckyFootballDoorTest, TheMarksBlinkInTheirSpotsPhaseAndEveryShowIsAlike)
{
    const std::vector<eng::ui::Button*>& spots = door->GetShootBtns();
    // Fatal, because the checks below read spots by number up to 17.
    ASSERT_EQ(18u, spots.size()); // 6 columns, 3 rows
    auto mark = [&](std::size_t spot) { return spots[spot]->getChildByName("btnGrayImg"); };
    // Opacity and scale of every mark at 1/15 s steps over the first half second of a show.
    auto show = [&] {
        // Hidden first, so that the call below is a real start of the marks and not a repeat on
        // running ones.
        door->ShowShootDoorBtn(false, false);
        // A show starts from the opacity and scale the marks were left with. Without this reset
        // the second recording would begin mid-pulse and could not equal the first.
        for (std::size_t spot = 0; spot < spots.size(); ++spot) {
            mark(spot)->setOpacity(255);
            mark(spot)->setScale(1);
        }
        door->ShowShootDoorBtn(true, true);
        std::vector<std::pair<int, float>> looks;
        for (int step = 0; step < 8; ++step) {
            // Four frames of 1/60 s per sample, 32 frames in all. Each sample appends one pair per
            // spot, so spot s of sample n sits at n * 18 + s.
            host.step(4);
            for (std::size_t spot = 0; spot < spots.size(); ++spot)
                looks.emplace_back(mark(spot)->getOpacity(), mark(spot)->getScale());
        }
        return looks;
    };
    const auto first = show();
    // After 8 frames the first mark is half faded out; the one three columns on waits 0.2 s and
    // the last (row 2, column 5) 0.47 s. All swell together.
    const std::size_t atEight = spots.size();
    // The fade takes 16 frames, so 8 frames leave half of 255, about 128. The swell to 1.05 also
    // takes 16 frames and stands at 1.025.
    EXPECT_NEAR(128, first[atEight + 0].first, 2);
    EXPECT_EQ(255, first[atEight + 3].first);
    EXPECT_EQ(255, first[atEight + 17].first);
    EXPECT_NEAR(1.025f, first[atEight + 0].second, 1e-3);
    EXPECT_NEAR(1.025f, first[atEight + 17].second, 1e-3);
    // The one three columns on is half faded 0.2 s later.
    EXPECT_NEAR(128, first[4 * spots.size() + 3].first, 2);

    // Compared exactly, floats included: the same frames from the same start must give the same
    // values.
    EXPECT_EQ(first, show());

    // The two shows above have already made whatever is kept for later ones. The count covers a
    // hide, a show and 60 frames of pulsing, so an allocation made per frame would be caught too.
    eng::test::AllocationCount::start();
    door->ShowShootDoorBtn(false, false);
    door->ShowShootDoorBtn(true, true);
    host.step(60);
    // Stopped before the check, so that the test framework's own allocations are not counted.
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
}

// The marks look, frame by frame, as each mark running its own endless swell and blink would:
// twin nodes run those actions through the same shows, hides and frame lengths, and every
// frame each mark's scale and opacity equal its twin's. Shows come mid-pulse, so the pulses
// start over from the values the marks were left with.
TEST_F(LuckyFootballDoorTest, TheMarksPulseFrameByFrameAsTheirOwnSwellAndBlinkWould)
{
    // One swell lasts 16 + 4 + 16 = 36 frames, or 0.6 s, and is the same for every spot.
    auto swell = [] {
        return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(16.0f / 60, 1.05f),
                                                                eng::DelayTime::create(4.0f / 60),
                                                                eng::ScaleTo::create(16.0f / 60, 1.0f)));
    };
    auto blink = [](int spot, int columns) {
        // The wait grows with row plus column: spot 17 of six columns gives 2 + 5 = 7 steps, about
        // 0.47 s. The closing delay takes the same wait off again, so all spots share one cycle
        // length and keep their phase. The sum is done in double and then cut to float; rounding
        // it otherwise could break the exact comparison below.
        const float wait = static_cast<float>((spot / columns + spot % columns) * 0.066666666666);
        return eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::FadeOut::create(16.0f / 60), eng::FadeIn::create(16.0f / 60),
            eng::DelayTime::create(static_cast<float>(0.99999999999 - wait))));
    };
    enum Event { kNone, kShow, kHide };
    // The frame lengths vary on purpose. A frame of 0.1 s is longer than the swell's pause of 4/60
    // s, so it can jump over a whole phase, and the time left over must carry into the next. Two
    // of the shows follow a show with no hide between them.
    const struct {
        Event event;
        int frames;
        float dt;
    } script[] = {
        {kShow, 37, 1.0f / 60}, {kHide, 5, 1.0f / 60},  {kShow, 130, 1.0f / 60}, {kShow, 50, 1.0f / 30},
        {kNone, 77, 0.013f},    {kShow, 9, 0.1f},       {kNone, 70, 1.0f / 60},  {kHide, 3, 1.0f / 60},
    };
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        door->SetDoorImg(mode);
        const std::vector<eng::ui::Button*>& spots = door->GetShootBtns();
        ASSERT_FALSE(spots.empty());
        const int columns = door->GetColNum();
        std::vector<eng::Node*> marks, twins;
        for (eng::ui::Button* spot : spots) {
            marks.push_back(spot->getChildByName("btnGrayImg"));
            ASSERT_NE(nullptr, marks.back());
            // A twin is a bare node in the same scene, so it gets the same frame lengths as the
            // marks.
            twins.push_back(eng::Node::create());
            host.add(twins.back());
        }
        int frame = 0;
        for (const auto& part : script) {
            if (part.event != kNone) {
                door->ShowShootDoorBtn(part.event == kShow, part.event == kShow);
                for (std::size_t spot = 0; spot < twins.size(); ++spot) {
                    // Stopping leaves scale and opacity where they are, so after a hide the twin
                    // stands still mid-pulse and the mark must do the same. The next actions start
                    // from there.
                    twins[spot]->stopAllActions();
                    if (part.event == kShow) {
                        twins[spot]->runAction(swell());
                        twins[spot]->runAction(blink(static_cast<int>(spot), columns));
                    }
                }
            }
            for (int i = 0; i < part.frames; ++i, ++frame) {
                // The frame number in a failure counts through the whole script: with 37 and 5
                // frames before it, the second show begins at frame 42.
                host.step(1, part.dt);
                for (std::size_t spot = 0; spot < marks.size(); ++spot) {
                    // Exact equality, and fatal: after the first difference the later frames would
                    // only repeat it for many spots.
                    ASSERT_EQ(twins[spot]->getScaleX(), marks[spot]->getScaleX()) << "frame " << frame << " spot " << spot;
                    ASSERT_EQ(twins[spot]->getScaleY(), marks[spot]->getScaleY()) << "frame " << frame << " spot " << spot;
                    ASSERT_EQ(twins[spot]->getOpacity(), marks[spot]->getOpacity()) << "frame " << frame << " spot " << spot;
                }
            }
        }
        // Removed before the next mode, which makes a new set of twins for its own number of
        // spots.
        for (eng::Node* twin : twins)
            twin->removeFromParent();
    }
}

// For a save the keeper dives to the ball with the spot's dive and move; for a goal it dives
// elsewhere, one of the spot's candidates. The ball reports its "end", the dive its completion.
TEST_F(LuckyFootballDoorTest, ShotsPlayTheirFlightDiveAndLandingAndReport)
{
    // In the case of mode 2, spot 1, step 4, the spot is in row 0, column 1 of four, so the flight
    // is a mirrored "ball_h_b"; step 4 gives variant 2, hence "ball_h_b2", and row 0 gives the net
    // "ball_down". Saves leave the net empty, as it is checked for goals only.
    const struct {
        int mode;
        int spot;
        int step;
        bool goal;
        const char* flight;
        bool flipped;
        const char* net;
    } cases[] = {
        {0, 0, 1, false, "ball_h_d1", true, ""},
        {0, 2, 3, false, "ball_h_b2", true, ""},
        {0, 17, 5, true, "ball_s_d3", false, "ball_down3"},
        {1, 7, 2, true, "ball_m_a1", false, "ball_down2"},
        {1, 1, 1, false, "ball_h_b1", true, ""},
        {2, 1, 4, true, "ball_h_b2", true, "ball_down"},
        {2, 8, 0, false, "ball_s_c1", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flight);
        reports.seen.clear();
        door->SetDoorImg(c.mode);
        // Set before the shot, which takes its variant from the step in the room info and not from
        // an argument.
        room()->m_iProgressIndex = c.step;
        door->PlayFootballAllAni(c.spot, c.goal);
        auto* ball = skeleton(door->getRootNode()->getChildByName("imgCenterBottom"), "shootBall");
        ASSERT_NE(ball, nullptr);
        host.step(1);
        EXPECT_EQ(playing(ball), c.flight);
        EXPECT_EQ(ball->getScaleX(), c.flipped ? -1.0f : 1.0f);
        eng::spine::SkeletonAnimation* keeper = dive();
        ASSERT_NE(keeper, nullptr);
        // Taken one frame into the shot and used as the origin of the dive's move, so the move
        // must not have begun by then.
        const eng::Vec2 start = keeper->getPosition();
        ASSERT_TRUE(host.runUntil([&] { return !reports.seen.empty(); }, 60));
        // The ball reports first, with type 4; the landing must already be playing when this
        // report arrives.
        EXPECT_EQ(reports.seen[0], std::make_pair(4, c.spot));
        auto* landing = skeleton(door->GetManImg(), "shootBallEnd");
        ASSERT_NE(landing, nullptr);
        const int variant = LuckyFootballDoorTables::ShotVariant(c.step);
        EXPECT_EQ(playing(landing), LuckyFootballDoorTables::EndAnimation(c.goal, variant));
        // Read while the dive is still on; once it completes, the keeper goes back to standing.
        const std::string divePlayed = playing(keeper);
        if (c.goal) {
            EXPECT_EQ(playing(skeleton(door->GetAllShootImg(), "FootballFallDownAni")), c.net);
            // The goal dive is one of several candidates, so the test can only ask that it is in
            // the spot's list. For a save the dive is fixed and compared by name.
            const auto& candidates = door->Tables().GoalJumps(door->GetColNum(), c.spot);
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), divePlayed), candidates.end()) << divePlayed;
        } else {
            EXPECT_EQ(divePlayed, door->Tables().SaveJump(door->GetColNum(), c.spot));
        }
        // Long enough for the keeper's move to finish, so that the whole distance can be compared
        // with the table.
        host.stepSeconds(0.6);
        if (!c.goal) {
            const eng::Vec2 moved = keeper->getPosition() - start;
            const eng::Vec2 expected = door->Tables().SaveMove(door->GetColNum(), c.spot);
            EXPECT_NEAR(moved.x, expected.x, 0.01f);
            EXPECT_NEAR(moved.y, expected.y, 0.01f);
        }
        ASSERT_TRUE(host.runUntil([&] { return reports.seen.size() >= 2; }, 120));
        EXPECT_EQ(reports.seen[1], std::make_pair(1, c.spot));
        EXPECT_EQ(playing(skeleton(door->GetManImg(), "FootballMan")), "idle"); // standing again
        // Time for a looping dive to complete again; a second completion must not send another
        // report.
        host.stepSeconds(0.5);
        EXPECT_EQ(reports.seen.size(), 2u) << "a looping dive reports once";
    }
}

TEST_F(LuckyFootballDoorTest, TheFaceFollowsTheStepAndReports)
{
    // A goal's face depends on the step: "anger_1" at 1, then "anger_2", which grows from 1.0 to
    // 1.1 and 1.3 at steps 3 and 4. A save plays its own face.
    const struct {
        int step;
        bool goal;
        const char* animation;
        float scale;
    } cases[] = {{1, true, "anger_1", 1.0f}, {2, true, "anger_2", 1.0f}, {3, true, "anger_2", 1.1f},
                 {4, true, "anger_2", 1.3f}, {0, false, "resalcitrate", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animation);
        reports.seen.clear();
        door->PlayManFaceAni(c.step, c.goal, false);
        auto* face = skeleton(door->GetManImg(), "shootBallFace");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(playing(face), c.animation);
        EXPECT_FLOAT_EQ(face->getScale(), c.scale);
        ASSERT_TRUE(host.runUntil([&] { return !reports.seen.empty(); }, 120));
        EXPECT_EQ(reports.seen[0], std::make_pair(5, 0));
        // The face is gone within two frames of its report, not necessarily in the same one.
        host.step(2);
        EXPECT_EQ(door->GetManImg()->getChildByName("shootBallFace"), nullptr);
    }
    // Cleared before it ends: no report.
    reports.seen.clear();
    door->PlayManFaceAni(1, true, false);
    // Clearing also drops the pending report, so an owner that waits for type 5 must not clear the
    // face first.
    door->ClearManFaceAni();
    host.stepSeconds(1.5);
    EXPECT_TRUE(reports.seen.empty());
    // The standing goalkeeper is made once.
    door->SetManAni();
    door->SetManAni();
    EXPECT_EQ(eng::test::findAll(door->GetManImg(), "FootballMan").size(), 1u);
}

// The random numbers are passed in, so the results are fixed. The first is taken modulo half the
// window's width, the second modulo half its height: 700 % 640 = 60 and 361 % 360 = 1. The column
// gives the side, and the third number gives the direction: 10 and 49 go up, 60 goes down. Zero
// columns give no move.
TEST_F(LuckyFootballDoorTest, TheSavedBallFliesToItsOwnSide)
{
    const eng::Size window(1280, 720);
    const struct {
        int columns;
        int spot;
        int r1, r2, r3;
        eng::Vec2 move;
    } cases[] = {
        {6, 0, 700, 100, 10, {-60, 100}},  // left half, up
        {6, 3, 700, 100, 60, {60, -100}},  // right half, down
        {5, 2, 5, 361, 49, {5, 1}},        // the middle column of five goes right
        {4, 1, 641, 0, 99, {-1, 0}},
        {0, 1, 641, 0, 99, {0, 0}},        // no grid
    };
    for (const auto& c : cases) {
        const eng::Vec2 move = LuckyFootballDoorTables::SavedBallMove(c.columns, c.spot, c.r1, c.r2, c.r3, window);
        EXPECT_EQ(move.x, c.move.x) << c.columns << '/' << c.spot;
        EXPECT_EQ(move.y, c.move.y) << c.columns << '/' << c.spot;
    }
}

// ---------------------------------------------------------------- effects

class LuckyFootballEffectTest : public LuckyFootballDoorTest {
protected:
    // Builds on the goal's fixture for its room info, skeleton helpers and recorder, so goal and
    // effect report into the same list. The effect sits at (0, 360), which is why positions are
    // converted to world space before they are compared.
    LuckyFootballEffectTest()
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/bacca_vudu_chip.plist");
        effect = LuckyFootballEffect::create();
        effect->SetOwner(&reports);
        effect->setPosition(eng::Vec2(0, 360));
        host.add(effect, 19);
    }
    // Runs before the base destructor, so the effect leaves the scene while the goal, the recorder
    // and the room info still exist.
    ~LuckyFootballEffectTest() override { effect->removeFromParent(); }
    std::size_t named(const std::string& name) const { return eng::test::findAll(effect, name).size(); }
    LuckyFootballEffect* effect = nullptr;
};

TEST_F(LuckyFootballEffectTest, TheCoinFlightSendsElevenCoinsAndReportsOnceWhenTheBurstEnds)
{
    const eng::Vec2 at(300, 200);
    // Start and target are the same point, as only the number of coins and the timing matter here.
    effect->PlayCollectCoinAni(at, at);
    EXPECT_EQ(named("flyCoin"), 11u);
    EXPECT_EQ(named("collectCoinStart"), 1u);
    // This stops at about 1.03 s, a tenth of a second before the burst ends at 38/60 + 0.5, so a
    // report sent when the burst starts would show up here.
    host.stepSeconds(38.0 / 60 + 0.4);
    EXPECT_TRUE(reports.seen.empty()); // "bd2" starts after 38/60 and lasts 0.5 s
    ASSERT_TRUE(host.runUntil([&] { return !reports.seen.empty(); }, 30));
    EXPECT_EQ(reports.seen, (std::vector<std::pair<int, int>>{{3, 0}}));
    host.stepSeconds(1.5);
    EXPECT_EQ(named("flyCoin"), 0u); // the last coin lands 1.9 s after the start
    EXPECT_EQ(reports.seen.size(), 1u);
    EXPECT_FLOAT_EQ(LuckyFootballEffect::CoinWait(7), 15.0f / 30);
    // The last of the eleven coins has index 10: it waits 26/30 s and flies 62/60 s, together the
    // 1.9 s after which no coin is left.
    EXPECT_FLOAT_EQ(LuckyFootballEffect::CoinWait(10), 26.0f / 30);
    EXPECT_FLOAT_EQ(LuckyFootballEffect::CoinFlightTime(10), 62.0f / 60);
}

TEST_F(LuckyFootballEffectTest, TrophyRibbonsAndTaskReward)
{
    effect->PlayPutUpTrophyAni();
    EXPECT_EQ(named("putUpTrophy"), 1u);
    ASSERT_TRUE(host.runUntil([&] { return !reports.seen.empty(); }, 120));
    EXPECT_EQ(reports.seen.back(), std::make_pair(2, 0));

    // Step 1 puts the ribbon at the middle of the bottom edge, steps 4 and 5 at the centre of the
    // 1280 x 720 window.
    const struct {
        int step;
        const char* animation;
        eng::Vec2 world;
    } ribbons[] = {{1, "caidai1", {640, 0}}, {4, "caidai2", {640, 360}}, {5, "caidai3", {640, 360}}};
    for (const auto& r : ribbons) {
        effect->PlayRibonAni(r.step);
        auto* ribbon = skeleton(effect, "ribbon");
        ASSERT_NE(ribbon, nullptr);
        EXPECT_EQ(playing(ribbon), r.animation);
        const eng::Vec2 world = effect->convertToWorldSpace(ribbon->getPosition());
        EXPECT_FLOAT_EQ(world.x, r.world.x);
        EXPECT_FLOAT_EQ(world.y, r.world.y);
        // Removed so that the lookup by name finds the next step's ribbon and not this one.
        ribbon->removeFromParent();
    }

    for (int kind : {2, 1}) {
        SCOPED_TRACE(kind);
        reports.seen.clear();
        // The kind of reward is read from the room's task, so it has to be set before the call; 2
        // shows the coin picture and 1 the exchange picture.
        room()->m_stTask.iValueA = kind;
        effect->PlayGetTaskReward(eng::Vec2(200, 670));
        const std::vector<eng::Node*> icons = eng::test::findAll(effect, "taskRewardIcon");
        // In the second round this also proves that the first round's icons are gone, or there
        // would be more than six.
        ASSERT_EQ(icons.size(), 6u);
        auto* icon = dynamic_cast<eng::Sprite*>(icons[0]);
        ASSERT_NE(icon, nullptr);
        const char* picture = kind == 2 ? "common_icon_coin02.png" : "common_icon_exchange2.png";
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture);
        // Fatal, because a picture missing from the loaded sheets would leave nothing to compare
        // the icon with.
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(icon->isFrameDisplayed(frame));
        host.stepSeconds(1.0);
        EXPECT_TRUE(reports.seen.empty());
        ASSERT_TRUE(host.runUntil([&] { return !reports.seen.empty(); }, 30));
        EXPECT_EQ(reports.seen, (std::vector<std::pair<int, int>>{{7, 0}}));
        // The dimming layer must already be gone when the report arrives, so the owner can go on
        // at once.
        EXPECT_EQ(named("taskRewardDim"), 0u);
    }
}

} // namespace
