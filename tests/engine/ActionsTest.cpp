/*
 * Tests timed node actions by stepping a running scene one frame at a time and comparing node
 * state with values worked out by hand. Tests add nodes to the scene, start actions on them, and
 * advance the engine clock through the shared fixture, so nothing moves until a step is taken. Two
 * tables drive the parameterized tests: frame-time patterns and action cases, which are crossed to
 * check end values and completion frames. The remaining tests cover start timing, composites,
 * callbacks that stop or remove their own node, clones and reverses, easing, sprite animation and
 * allocation counts. A few of them skip the manager and call startWithTarget, step and stop
 * directly.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/ActionManager.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "support/AllocationCount.h"
#include "support/HostFixture.h"

using namespace eng;

namespace {

// A running 960x640 scene; frames are stepped by hand.
class ActionsFixture : public test::HostFixture {
protected:
    ActionsFixture() : HostFixture({960, 640}) {}

    // Advances exactly one frame of dt seconds. Tests that need exact fractions pass values such
    // as 0.25f, which binary floats hold without rounding.
    void step(float dt = 1.0f / 60.0f) { host.step(1, dt); }
    void steps(int frames, float dt = 1.0f / 60.0f) { host.step(frames, dt); }
    // Engine time in double, so thousands of small frames can be summed and compared with a
    // duration without the drift of a float sum.
    static double clock() { return Clock::getInstance().getEngineTime(); }

    // Returns a borrowed pointer: the scene holds the node, so it stays valid only while the node
    // remains a child.
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

// A node that reports its destruction.
class WatchedNode : public Node {
public:
    // The flag is written from the destructor, so the variable behind destroyed has to outlive the
    // node. The tests declare it before creating the node.
    static WatchedNode* create(bool* destroyed)
    {
        WatchedNode* node = createAutoreleased<WatchedNode>();
        node->m_destroyed = destroyed;
        return node;
    }
    ~WatchedNode() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool* m_destroyed = nullptr;
};

// A node showing a percentage, as a progress bar would.
class PercentNode : public Node, public PercentageTarget {
public:
    static PercentNode* create() { return createAutoreleased<PercentNode>(); }
    // Stores the value unclamped, so a test reads back exactly what the action wrote.
    void setPercentage(float percentage) override { m_percentage = percentage; }
    float getPercentage() const override { return m_percentage; }

private:
    float m_percentage = 0;
};

// --- exact end values and completion frames over many frame patterns ---

struct DtPattern {
    const char* name;
    std::vector<float> dts; // cycled
};

// The list is a function-local static, built on first use and never changed, so references into it
// stay valid for the whole run and indexes can serve as test parameters.
const std::vector<DtPattern>& dtPatterns()
{
    // The patterns stress different paths: the irregular one mixes frames longer than whole
    // members with frames far shorter, the huge one finishes each case in a single step, and the
    // tiny one needs about 5286 frames for the longest case (3.7 s / 0.0007 s).
    static const std::vector<DtPattern> patterns = {
        {"Constant60", {1.0f / 60.0f}},
        {"Constant30", {1.0f / 30.0f}},
        {"Irregular", {0.016f, 0.5f, 0.001f, 0.2f, 0.033f, 0.0001f, 0.07f, 0.3f}},
        {"HugeFrame", {100.0f}},
        {"TinyFrames", {0.0007f}},
    };
    return patterns;
}

// One action under test. The test calls prepare to set the start state, then make, then check once
// the action has ended. The counter passed to make is captured by pointer in callbacks, so it must
// live as long as the action; the test keeps it in its own body.
struct FinishCase {
    const char* name;
    // Built from the same float literals the actions receive, widened before adding, so that it
    // matches the members' real lengths. A wrapper that changes speed changes this too: 0.8f at
    // speed 2 gives 0.4.
    double duration; // sum of the member durations, in double
    std::function<void(Node*)> prepare;
    std::function<Action*(int* calls)> make;
    std::function<void(Node*, int calls)> check;
};

// The end point here is repeated as a literal in the BezierTo case, so the two have to change
// together.
BezierConfig sampleCurve()
{
    BezierConfig c;
    c.controlPoint_1 = Vec2(-40.3f, 300.7f);
    c.controlPoint_2 = Vec2(410.1f, -90.9f);
    c.endPosition = Vec2(77.7f, 88.8f);
    return c;
}

// Start and end values are mostly fractions that floats cannot hold exactly. An action that ended
// on an interpolated result instead of its stored target would then tend to miss the exact
// comparisons.
const std::vector<FinishCase>& finishCases()
{
    static const std::vector<FinishCase> cases = {
        {"MoveTo", double(0.7f), [](Node* n) { n->setPosition(10.1f, 20.3f); },
         [](int*) -> Action* { return MoveTo::create(0.7f, Vec2(123.4f, -56.7f)); },
         [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(123.4f, -56.7f)); }},
        {"MoveBy", double(0.9f), [](Node* n) { n->setPosition(0.1f, 0.2f); },
         [](int*) -> Action* { return MoveBy::create(0.9f, Vec2(33.3f, 0.7f)); },
         [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.2f) + Vec2(33.3f, 0.7f)); }},
        {"ScaleTo", double(0.45f), [](Node* n) { n->setScale(0.9f); },
         [](int*) -> Action* { return ScaleTo::create(0.45f, 1.7f, 0.3f); },
         [](Node* n, int) {
             EXPECT_EQ(n->getScaleX(), 1.7f);
             EXPECT_EQ(n->getScaleY(), 0.3f);
         }},
        {"RotateTo1440", double(1.3f), [](Node* n) { n->setRotation(0); },
         [](int*) -> Action* { return RotateTo::create(1.3f, 1440.0f); },
         [](Node* n, int) { EXPECT_EQ(n->getRotation(), 1440.0f); }},
        {"FadeTo", double(0.35f), [](Node* n) { n->setOpacity(255); },
         [](int*) -> Action* { return FadeTo::create(0.35f, 17); },
         [](Node* n, int) { EXPECT_EQ(n->getOpacity(), 17); }},
        {"JumpTo", double(0.8f), [](Node* n) { n->setPosition(3.3f, 4.4f); },
         [](int*) -> Action* { return JumpTo::create(0.8f, Vec2(200.2f, 50.5f), 30.0f, 3); },
         [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(200.2f, 50.5f)); }},
        {"BezierTo", double(1.1f), [](Node* n) { n->setPosition(-5.5f, 6.6f); },
         [](int*) -> Action* { return BezierTo::create(1.1f, sampleCurve()); },
         [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(77.7f, 88.8f)); }},
        {"SequenceWithDelayAndCall", double(0.3f) + double(0.25f) + double(0.4f),
         [](Node* n) { n->setPosition(1, 1); },
         [](int* calls) -> Action* {
             // The callback sits between two timed members, so a long frame has to finish the
             // move, pass the delay, fire once and carry on into the second move within the same
             // step.
             return Sequence::create(MoveTo::create(0.3f, Vec2(50.5f, 60.6f)), DelayTime::create(0.25f),
                                     CallFunc::create([calls] { ++*calls; }),
                                     MoveBy::create(0.4f, Vec2(-20.2f, 10.1f)), nullptr);
         },
         [](Node* n, int calls) {
             // The expected value is a float sum of the same operands rather than a decimal
             // literal, because the comparison is exact and a literal could round differently.
             EXPECT_EQ(n->getPosition(), Vec2(50.5f, 60.6f) + Vec2(-20.2f, 10.1f));
             EXPECT_EQ(calls, 1);
         }},
        {"Spawn", double(0.9f), [](Node* n) { n->setPosition(0, 0); },
         [](int*) -> Action* {
             // The members have different lengths and the spawn lasts as long as the longest, 0.9
             // s. The fade ends at 0.2 s and the move at 0.6 s, and both have to hold their end
             // values until the rotation is done.
             return Spawn::create(MoveTo::create(0.6f, Vec2(9.9f, 8.8f)), RotateBy::create(0.9f, 90.5f),
                                  FadeTo::create(0.2f, 0), nullptr);
         },
         [](Node* n, int) {
             EXPECT_EQ(n->getPosition(), Vec2(9.9f, 8.8f));
             EXPECT_EQ(n->getRotation(), 90.5f);
             EXPECT_EQ(n->getOpacity(), 0);
         }},
        {"Repeat3", 3 * (double(0.2f) + double(0.15f)), [](Node* n) { n->setPosition(5, 5); },
         [](int* calls) -> Action* {
             // One pass moves by (10, 0) and then (-10, 3), a net (0, 3). Three passes take the
             // node from (5, 5) to (5, 14), and the callback closing each pass counts 3.
             return Repeat::create(Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)),
                                                    MoveBy::create(0.15f, Vec2(-10, 3)),
                                                    CallFunc::create([calls] { ++*calls; }), nullptr),
                                   3);
         },
         [](Node* n, int calls) {
             EXPECT_EQ(n->getPosition(), Vec2(5, 14));
             EXPECT_EQ(calls, 3);
         }},
        {"EasedSequence", 37 * double(0.1f), [](Node* n) { n->setPosition(0, 0); },
         [](int*) -> Action* {
             // The 37 relative moves would end at (37, 0), but the zero-length move at the end has
             // to take effect last and leave the node at (-1.5, 2.5). This checks that an eased
             // sequence still runs a member that takes no time at its very end.
             Vector<FiniteTimeAction*> moves;
             for (int i = 0; i < 37; ++i)
                 moves.pushBack(MoveBy::create(0.1f, Vec2(1, 0)));
             moves.pushBack(MoveTo::create(0, Vec2(-1.5f, 2.5f)));
             return EaseSineOut::create(Sequence::create(moves));
         },
         [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(-1.5f, 2.5f)); }},
        {"Speed", double(0.8f) / 2, [](Node* n) { n->setPosition(0, 0); },
         [](int*) -> Action* { return Speed::create(MoveTo::create(0.8f, Vec2(7.7f, 0)), 2.0f); },
         [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(7.7f, 0)); }},
    };
    return cases;
}

// The parameter is a pair of indexes: the frame pattern first, then the action case. The test
// body, the name function and the Combine call all rely on that order.
class ActionsFinishTest : public ActionsFixture,
                          public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

// Runs one case under one pattern. In each frame the action must be finished exactly when the
// clock has reached the end, so both an early and a late finish fail.
TEST_P(ActionsFinishTest, EndsExactlyOnTargetInTheFirstFrameAtOrPastItsDuration)
{
    const DtPattern& pattern = dtPatterns()[std::get<0>(GetParam())];
    const FinishCase& c = finishCases()[std::get<1>(GetParam())];
    step(0.05f); // start away from clock 0
    Node* node = addNode();
    c.prepare(node);
    int calls = 0;
    node->runAction(c.make(&calls));
    // The margin of 1e-6 s absorbs rounding in the summed frame times, so a frame that lands on
    // the end but falls a hair short still counts as reaching it. It is far below the shortest
    // frame, 0.0001 s, so it cannot hide a whole frame of error.
    const double end = clock() + c.duration - 1e-6;
    // The cap only stops a runaway loop. The assertion fails as soon as the clock passes the end
    // with the action still running.
    for (std::size_t frame = 0; frame < 100000; ++frame) {
        step(pattern.dts[frame % pattern.dts.size()]);
        bool finished = node->getNumberOfRunningActions() == 0;
        // Compares two booleans rather than testing one, so the frames before the end are checked
        // as strictly as the last one.
        ASSERT_EQ(finished, clock() >= end) << "frame " << frame << " clock " << clock();
        if (finished)
            break;
    }
    c.check(node, calls);
    step(0.5f); // nothing moves afterwards
    c.check(node, calls);
}

// Test names must be unique and use only letters, digits and underscores, so the name fields in
// both tables have to keep to that. A result looks like MoveTo_Constant60.
std::string finishName(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info)
{
    return std::string(finishCases()[std::get<1>(info.param)].name) + "_" +
           dtPatterns()[std::get<0>(info.param)].name;
}

// Crosses 5 patterns with 12 cases, giving 60 tests. A new row in either table is picked up
// through size().
INSTANTIATE_TEST_SUITE_P(Table, ActionsFinishTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, dtPatterns().size()),
                                            ::testing::Range<std::size_t>(0, finishCases().size())),
                         finishName);

class ActionsRepeatForeverTest : public ActionsFixture, public ::testing::WithParamInterface<std::size_t> {};

// Checks that leftover time is carried from one period to the next, so the count depends on
// elapsed time and not on the number of frames.
TEST_P(ActionsRepeatForeverTest, CountsEveryPeriodUntilStopped)
{
    const DtPattern& pattern = dtPatterns()[GetParam()];
    Node* node = addNode();
    int periods = 0;
    Action* forever = RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(1, 0)), CallFunc::create([&] { ++periods; }), nullptr));
    node->runAction(forever);
    const double start = clock();
    // Runs for at least 3 s of engine time. The huge pattern passes that in its first frame, which
    // has to fire floor(100 / 0.25) = 400 callbacks in one step.
    for (std::size_t frame = 0; clock() - start < 3.0 && frame < 100000; ++frame) {
        step(pattern.dts[frame % pattern.dts.size()]);
        // The small addition counts a period boundary that rounding has left just short of a
        // multiple of 0.25.
        ASSERT_EQ(periods, static_cast<int>(std::floor((clock() - start + 1e-6) / double(0.25f))));
    }
    node->stopAllActions();
    const int stoppedAt = periods;
    const Vec2 position = node->getPosition();
    // Covers 7.5 s, time for 30 more periods if the action were still running.
    steps(30, 0.25f);
    EXPECT_EQ(periods, stoppedAt);
    EXPECT_EQ(node->getPosition(), position);
}

INSTANTIATE_TEST_SUITE_P(Table, ActionsRepeatForeverTest, ::testing::Range<std::size_t>(0, dtPatterns().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(dtPatterns()[info.param].name);
                         });

// --- next-frame rule ---

using ActionsTest = ActionsFixture;

// The first frame after the start counts in full: 0.25 s of a 1 s move over 100 gives 25.
TEST_F(ActionsTest, ActionStartedBetweenFramesCountsTheNextFramesDt)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
}

TEST_F(ActionsTest, ActionStartedDuringAFrameFirstAdvancesInTheNext)
{
    Node* node = addNode();
    // The callback runs while actions are being stepped, so the new move is added in the middle of
    // a frame. It must wait for the next one, or it would use up time that passed before it began.
    node->runAction(CallFunc::create([node] { node->runAction(MoveBy::create(1.0f, Vec2(100, 0))); }));
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    // The callback action has finished and left, so the one still counted is the move it started.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
}

// Zero length does not mean immediate: runAction leaves the node untouched, and even a very short
// frame then completes both actions.
TEST_F(ActionsTest, ZeroDelayAndZeroMoveCompleteOnTheNextFrame)
{
    Node* node = addNode();
    int fired = 0;
    node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++fired; }), nullptr));
    node->runAction(MoveBy::create(0, Vec2(4, 5)));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    step(0.001f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getPosition(), Vec2(4, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Started inside a frame: still the next frame, not the same one.
    node->runAction(CallFunc::create([&] {
        node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++fired; }), nullptr));
    }));
    step();
    EXPECT_EQ(fired, 1);
    step();
    EXPECT_EQ(fired, 2);
}

TEST_F(ActionsTest, InstantActionsRunOnTheNextFrame)
{
    Node* node = addNode();
    node->runAction(Hide::create());
    node->runAction(Place::create(Vec2(3, 4)));
    EXPECT_TRUE(node->isVisible());
    step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    // Show makes the node visible and the two toggles cancel out. If one toggle were skipped or
    // put off to a later frame, the node would be hidden here.
    node->runAction(Sequence::create(Show::create(), ToggleVisibility::create(), ToggleVisibility::create(), nullptr));
    step();
    EXPECT_TRUE(node->isVisible());
}

// --- composites ---

TEST_F(ActionsTest, ConsecutiveZeroLengthMembersRunInOneStep)
{
    Node* node = addNode();
    std::vector<std::string> calls;
    // Builds a callback that records its name, so the test can check the order of calls as well as
    // their number. The names are string literals, so keeping just the pointer is enough.
    auto mark = [&calls](const char* name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    node->runAction(Sequence::create(mark("a"), Place::create(Vec2(10, 10)), DelayTime::create(0), mark("b"),
                                     MoveBy::create(0, Vec2(1, 2)),
                                     CallFuncN::create([&calls](Node* n) {
                                         // Records a different text when the earlier members have
                                         // not yet been applied. Place sets (10, 10) and the
                                         // zero-length move adds (1, 2), so the callback has to
                                         // see (11, 12).
                                         calls.push_back(n->getPosition() == Vec2(11, 12) ? "c" : "c?");
                                     }),
                                     DelayTime::create(1.0f), mark("d"), nullptr));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(11, 12));
    steps(58); // the delay began with the first frame's time: it ends at clock 1.0, frame 60
    EXPECT_EQ(calls.size(), 3u);
    step();
    EXPECT_EQ(calls.back(), "d");
}

// A body that takes no time never uses up the leftover time, so repeating it until the time ran
// out would not end. One run per frame bounds it, even with a 100 s frame.
TEST_F(ActionsTest, ZeroLengthRepeatBodyRunsOncePerFrame)
{
    Node* node = addNode();
    int forever = 0, counted = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { ++forever; }), DelayTime::create(0), nullptr)));
    Action* repeat = node->runAction(Repeat::create(CallFunc::create([&] { ++counted; }), 3));
    // Keeps the action alive past its completion, so isDone can still be read after the node has
    // dropped it.
    repeat->retain();
    step(100.0f);
    EXPECT_EQ(forever, 1);
    EXPECT_EQ(counted, 1);
    steps(4);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(counted, 3);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    repeat->release();
}

// The scale and opacity are changed during the delay, and the later members have to start from the
// changed values. Scale runs from 4 to 2 and is 3 halfway; opacity runs from 100 to 0 and is 50
// halfway.
TEST_F(ActionsTest, MembersReadStartValuesWhenReached)
{
    Node* node = addNode();
    node->setScale(1.0f);
    node->setOpacity(200);
    node->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.5f, 2.0f), FadeTo::create(0.5f, 0),
                                     nullptr));
    step(0.25f);
    node->setScale(4.0f);
    node->setOpacity(100);
    step(0.25f); // delay done, scale starts from 4
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    step(0.25f);
    EXPECT_EQ(node->getScale(), 2.0f);
    step(0.25f);
    EXPECT_EQ(node->getOpacity(), 50);
    step(0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, LeftoverTimeCarriesIntoTheNextMember)
{
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(0, 100)), nullptr));
    step(0.6f); // 0.5 s into the second move
    // Exact, because the finished first move sits on its target. The second is compared with a
    // tolerance, since its 0.5 s come from subtracting 0.1f from 0.6f, and that rounds.
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);
}

// Halfway to 1440 is 720. Had the angle been reduced to a single turn, the node would not rotate
// at all.
TEST_F(ActionsTest, RotateToDoesNotFoldAngles)
{
    Node* node = addNode();
    node->runAction(RotateTo::create(1.0f, 1440.0f));
    step(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 720.0f);
    step(0.5f);
    EXPECT_EQ(node->getRotation(), 1440.0f);
}

// Each member has to add its own change to the position instead of writing start plus offset, or
// the last one stepped would erase the others. The jump has no net offset, so the total is (100,
// 40).
TEST_F(ActionsTest, MoveBysInASpawnAddUp)
{
    Node* node = addNode();
    node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 40)),
                                  JumpBy::create(1.0f, Vec2(0, 0), 10.0f, 2), nullptr));
    steps(4, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40.0f);
}

TEST_F(ActionsTest, JumpAndBezierFollowTheirCurves)
{
    Node* jumper = addNode();
    // Two jumps share the second, so each lasts 0.5 s and peaks at its middle: 0.25 s gives height
    // 20, and 0.5 s is back on the ground.
    jumper->runAction(JumpBy::create(1.0f, Vec2(100, 0), 20.0f, 2));
    step(0.25f); // top of the first jump
    EXPECT_FLOAT_EQ(jumper->getPositionX(), 25.0f);
    EXPECT_FLOAT_EQ(jumper->getPositionY(), 20.0f);
    step(0.25f); // landing between the jumps
    EXPECT_NEAR(jumper->getPositionY(), 0.0f, 1e-4);

    Node* curve = addNode();
    BezierConfig c;
    c.controlPoint_1 = Vec2(0, 100);
    c.controlPoint_2 = Vec2(100, 100);
    c.endPosition = Vec2(100, 0);
    curve->setPosition(10, 10);
    // The points are offsets from the start (10, 10). At t = 0.5 the cubic weights are 0.125,
    // 0.375, 0.375 and 0.125, so x is 37.5 + 12.5 = 50 and y is 37.5 + 37.5 = 75, which gives (60,
    // 85).
    curve->runAction(BezierBy::create(1.0f, c));
    step(0.5f);
    EXPECT_FLOAT_EQ(curve->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(curve->getPositionY(), 85.0f);
    step(0.5f);
    EXPECT_EQ(curve->getPosition(), Vec2(110, 10));
}

TEST_F(ActionsTest, TintAndFadeInOut)
{
    Node* node = addNode();
    node->setColor(Color3B(0, 100, 200));
    node->setOpacity(0);
    node->runAction(Spawn::create(TintTo::create(1.0f, 200, 0, 50), FadeIn::create(0.5f), nullptr));
    step(0.5f);
    // Each channel is halfway on its own: 0 to 200 gives 100, 100 to 0 gives 50, and 200 to 50
    // gives 125. The shorter fade has already ended.
    EXPECT_EQ(node->getColor(), Color3B(100, 50, 125));
    EXPECT_EQ(node->getOpacity(), 255);
    step(0.5f);
    EXPECT_EQ(node->getColor(), Color3B(200, 0, 50));
    node->runAction(Sequence::create(FadeOut::create(0.5f), TintBy::create(0.5f, 10, 10, -100), nullptr));
    steps(2, 0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    // The relative tint starts from (200, 0, 50). Blue would reach -50 and has to stop at 0
    // instead of wrapping round to a large byte value.
    EXPECT_EQ(node->getColor(), Color3B(210, 10, 0));
}

TEST_F(ActionsTest, ProgressActionsDrivePercentageTargetsOnly)
{
    PercentNode* bar = PercentNode::create();
    scene->addChild(bar);
    bar->setPercentage(20);
    float reached = 0;
    // The callback reads the bar between the two members. That is the only moment when the first
    // end value can be seen, because the next member overwrites it within the same step.
    bar->runAction(Sequence::create(ProgressTo::create(1.0f, 80.3f), CallFunc::create([&] { reached = bar->getPercentage(); }),
                                    ProgressFromTo::create(0.5f, 100, 0.7f), nullptr));
    step(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.15f);
    step(0.5f);
    EXPECT_EQ(reached, 80.3f);
    EXPECT_EQ(bar->getPercentage(), 100.0f); // the next member starts in the same step
    step(0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.35f);
    step(0.25f);
    EXPECT_EQ(bar->getPercentage(), 0.7f);

    // A node that is not a percentage target must not disturb the action, which simply runs out
    // its time and leaves.
    Node* plain = addNode();
    plain->runAction(ProgressTo::create(0.1f, 50));
    steps(2, 0.1f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// --- callbacks that stop or remove their own node ---

TEST_F(ActionsTest, CallFuncRemovingItsNodeInsideASequenceIsSafe)
{
    bool destroyed = false;
    WatchedNode* node = WatchedNode::create(&destroyed);
    scene->addChild(node);
    int after = 0;
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(1.0f, Vec2(5, 0)),
                                     CallFunc::create([&] { after += 100; }), nullptr));
    step(0.05f);
    EXPECT_FALSE(destroyed);
    step(0.05f);
    EXPECT_TRUE(destroyed); // released once the frame let go of it
    EXPECT_EQ(after, 1);    // instants right after the removal still ran in that step
    steps(10, 0.5f);
    EXPECT_EQ(after, 1);
    // Asks the manager, because the node no longer exists at this point.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemoveSelfThenCallFuncStillNotifies)
{
    bool destroyed = false;
    WatchedNode* node = WatchedNode::create(&destroyed);
    scene->addChild(node);
    int notified = 0;
    // The notification comes after the removal, so it runs only if the sequence finishes its
    // zero-length members on a node that has already left the scene.
    node->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create(), CallFunc::create([&] { ++notified; }),
                                     nullptr));
    step(0.1f);
    EXPECT_EQ(node->getParent(), scene);
    step(0.1f);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionsTest, StopAllActionsFromANestedCallbackIsSafe)
{
    Node* node = addNode();
    int hits = 0, ticks = 0;
    // The callback is buried in a sequence inside a repeat inside a spawn, so the stop arrives
    // while all three are in the middle of a step. The second hit comes in the second 0.1 s frame.
    Sequence* inner = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFuncN::create([&](Node* n) {
                                           if (++hits == 2)
                                               n->stopAllActions();
                                       }),
                                       nullptr);
    node->runAction(Spawn::create(Repeat::create(inner, 5), RotateBy::create(1.0f, 360), nullptr));
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++ticks; }), nullptr)));
    steps(20, 0.1f);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(ticks, 2); // two periods in the first frame, none once stopped in the second
    const Vec2 position = node->getPosition();
    const float rotation = node->getRotation();
    steps(10, 0.1f);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(node->getPosition(), position);
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StoppingFromInsideAStepDoesNotTouchANullTarget)
{
    // A callback that stops the running sequence through its own stop() (as a manager that
    // stops removed actions would): the following members must not start without a target.
    Node* node = addNode();
    Sequence* seq = nullptr;
    int after = 0;
    // The lambda captures seq by reference because the variable is still null when the lambda is
    // built. It holds the sequence by the time the step calls it.
    seq = Sequence::create(CallFunc::create([&] { seq->stop(); }), MoveTo::create(0, Vec2(9, 9)),
                           CallFunc::create([&] { ++after; }), nullptr);
    // No manager holds this sequence, so the test takes its own reference and gives it back at the
    // end.
    seq->retain();
    seq->startWithTarget(node);
    seq->step(0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(seq->getTarget(), nullptr);
    seq->release();
}

// --- clone and reverse ---

TEST_F(ActionsTest, CloneRunsIndependently)
{
    Node* a = addNode();
    Node* b = addNode();
    int calls = 0;
    Sequence* original =
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }), nullptr);
    a->runAction(original);
    step(0.25f);
    // The clone is taken when the original is halfway through, yet it has to run its full length
    // from the start on its own target. Both callbacks refer to the same counter, hence 2 calls.
    b->runAction(original->clone());
    steps(3, 0.25f);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(b->getPosition(), Vec2(10, 0));
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, ReverseReturnsToTheStart)
{
    Node* node = addNode();
    node->setPosition(5, 5);
    node->setScale(1.0f);
    FiniteTimeAction* there = Spawn::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), JumpBy::create(0.5f, Vec2(0, 8), 5, 1), nullptr),
        ScaleBy::create(1.0f, 2.0f), RotateBy::create(1.0f, 30), nullptr);
    // Forward and back take 1 s each, which the eight quarter-second steps cover. The reverse has
    // to undo the order of the nested sequence as well as each offset.
    node->runAction(Sequence::create(there, there->reverse(), nullptr));
    steps(8, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    // An absolute move does not know where it will start, so it has no reverse and gives null. One
    // such member makes the whole sequence irreversible.
    EXPECT_EQ(MoveTo::create(1, Vec2::ZERO)->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 1)), MoveTo::create(1, Vec2::ZERO), nullptr)->reverse(),
              nullptr);
}

TEST_F(ActionsTest, SequenceFactoriesAgree)
{
    Vector<FiniteTimeAction*> list;
    list.pushBack(DelayTime::create(0.25f));
    list.pushBack(DelayTime::create(0.5f));
    Sequence* fromVector = Sequence::create(list);
    Sequence* fromBraces = Sequence::create({DelayTime::create(0.25f), DelayTime::create(0.5f)});
    // The null ends the list, so the 9 s delay behind it is ignored and the total stays 0.75.
    Sequence* fromVariadic = Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.5f), nullptr,
                                              DelayTime::create(9.0f));
    for (Sequence* seq : {fromVector, fromBraces, fromVariadic}) {
        EXPECT_EQ(seq->getActionCount(), 2u);
        EXPECT_FLOAT_EQ(seq->getDuration(), 0.75f);
    }
    EXPECT_EQ(Spawn::create(DelayTime::create(0.25f), DelayTime::create(0.5f), nullptr)->getDuration(), 0.5f);

    Node* node = addNode();
    int fired = 0;
    // The empty composites have to come back as real objects of zero length. A null from either
    // would end the outer list early, and the callback would never be reached.
    node->runAction(Sequence::create(Spawn::create(nullptr), Sequence::create(nullptr),
                                     CallFunc::create([&] { ++fired; }), nullptr));
    step();
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionsTest, EaseWrapperShapesProgressAndEndsExactly)
{
    Node* node = addNode();
    node->setPosition(0, 0);
    node->runAction(EaseIn::create(MoveTo::create(1.0f, Vec2(100.3f, 0)), 3.0f));
    Node* other = addNode();
    other->runAction(EaseInOut::create(MoveBy::create(1.0f, Vec2(0, 80))));
    step(0.5f);
    // Rate 3 cubes the progress: 0.5 becomes 0.125 of the distance.
    EXPECT_NEAR(node->getPositionX(), 100.3f * 0.125f, 1e-4);
    EXPECT_NEAR(other->getPositionY(), 40.0f, 1e-4);
    step(0.25f);
    // At 0.75 the curve gives 1 - 0.125 = 0.875, so the node stands at 70 of 80.
    EXPECT_NEAR(other->getPositionY(), 80.0f * (1 - 0.5f * 0.25f), 1e-4);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 100.3f);
    EXPECT_EQ(other->getPositionY(), 80.0f);

    Node* bouncy = addNode();
    // This curve passes its target before settling, so the exact final scale shows that the
    // overshoot is gone at the end.
    bouncy->runAction(EaseBackOut::create(ScaleTo::create(0.4f, 1.5f)));
    steps(4, 0.1f);
    EXPECT_EQ(bouncy->getScale(), 1.5f);
}

// --- sprite actions ---

class ActionsSpriteTest : public ActionsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the scene it provides receives the sprite
        // below.
        ActionsFixture::SetUp();
        Texture2D* sheet = Texture2D::create("sheet", 64, 16);
        for (int i = 0; i < 4; ++i)
            frames.pushBack(SpriteFrame::createWithTexture(sheet, Rect(16.0f * i, 0, 16, 16)));
        // An 8x8 rectangle, so that it differs from the 16x16 first frame although both begin at
        // the same corner. Otherwise shown() could not tell the original from frame 0.
        original = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 8, 8));
        sprite = Sprite::createWithSpriteFrame(original.get());
        scene->addChild(sprite);
    }
    void TearDown() override
    {
        // Gives up the test's own frame references before the base class takes down what it set
        // up.
        frames.clear();
        original.reset();
        ActionsFixture::TearDown();
    }
    // Index of the shown frame in frames, -1 for the original, -2 for anything else.
    int shown() const
    {
        if (sprite->isFrameDisplayed(original.get()))
            return -1;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames.at(i)))
                return static_cast<int>(i);
        return -2;
    }

    Vector<SpriteFrame*> frames;
    RefPtr<SpriteFrame> original;
    // Borrowed: the scene holds the sprite.
    Sprite* sprite = nullptr;
};

TEST_F(ActionsSpriteTest, AnimateShowsFramesByTimeAcrossLoops)
{
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    std::vector<int> seen;
    for (int i = 0; i < 16; ++i) {
        step(0.05f);
        seen.push_back(shown());
    }
    // Four frames of 0.1 s over two loops take 0.8 s, sampled every 0.05 s. A sample on a boundary
    // shows the next frame, so 0.1 s shows frame 1 and 0.4 s wraps to frame 0. The last sample, at
    // 0.8 s, must stay on frame 3 and not wrap again.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsSpriteTest, AnimateEndsOnLastFrameOrRestoresTheOriginal)
{
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
    step(100.0f);
    EXPECT_EQ(shown(), 3);

    RefPtr<Animation> restoring(Animation::createWithSpriteFrames(frames, 0.1f));
    restoring->setRestoreOriginalFrame(true);
    // The previous run left the sprite on frame 3. Restoring goes back to what was shown when the
    // animation started, so the original has to be put back first.
    sprite->setSpriteFrame(original.get());
    sprite->runAction(Sequence::create(Animate::create(restoring.get()), CallFunc::create([] {}), nullptr));
    step(0.15f);
    EXPECT_EQ(shown(), 1);
    step(0.25f);
    EXPECT_EQ(shown(), -1);

    Node* plain = addNode(); // not a sprite: ignored
    plain->runAction(Animate::create(restoring.get()));
    step(1.0f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsSpriteTest, AnimateReverseAndFlips)
{
    // Reversed, the last frame comes first: 0.05 s shows frame 3, and after 0.4 s the run ends on
    // frame 0.
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f))->reverse());
    step(0.05f);
    EXPECT_EQ(shown(), 3);
    step(0.35f);
    EXPECT_EQ(shown(), 0);

    // Reversing a flip inverts its flag, so the third member sets the vertical flip back to false
    // while the horizontal one stays.
    sprite->runAction(Sequence::create(FlipX::create(true), FlipY::create(true), FlipY::create(true)->reverse(), nullptr));
    step();
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
}

} // namespace

// --- what a steady frame may not make ---

namespace {

// A countdown ticking once a second through a callback with a text in its capture: the call
// runs in place, nothing is copied per tick.
TEST_F(ActionsTest, ARepeatedCallbackRunsWithoutCopyingItsFunction)
{
    Node* node = addNode();
    // Longer than the small buffer that common string implementations keep inside the object, so
    // copying the callback would allocate and show up in the count.
    const std::string tip = "Hold on and something good will be waiting for you.";
    std::size_t shown = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([tip, &shown] { shown += tip.size(); }), nullptr)));
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFuncN::create([tip, &shown](Node*) { ++shown; }), nullptr)));
    // Runs one second before counting starts, so allocations made on the first pass through both
    // loops are left out.
    steps(60);
    shown = 0;
    eng::test::AllocationCount::start();
    steps(180);
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    // In three seconds the first loop ticks 3 times, adding the text length each time, and the
    // second ticks 6 times, adding 1.
    EXPECT_EQ(3 * tip.size() + 6, shown);
}

// A callback that stops the actions of its node (its own action among them) still reads its
// capture to the end: the action lives until the call returns.
TEST_F(ActionsTest, ACallbackStoppingItsOwnActionFinishesWithItsCapture)
{
    Node* node = addNode();
    std::string seen;
    const std::string tip = "Be strong and let your heart take courage.";
    node->runAction(CallFunc::create([node, tip, &seen] {
        node->stopAllActions();
        // Empties the pool in the middle of the call, so a pending autorelease cannot be what
        // keeps the action alive. The capture is read only after that.
        AutoreleasePool::getInstance().clear();
        seen = tip;
    }));
    node->runAction(Sequence::create(CallFuncN::create([tip, &seen](Node* target) {
        target->stopAllActions();
        AutoreleasePool::getInstance().clear();
        seen += tip;
    }), nullptr));
    step();
    EXPECT_EQ(tip, seen) << "the first callback stopped the second";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Building a sequence or a spawn makes the action and one list, and starting one makes nothing.
TEST_F(ActionsTest, SequencesAndSpawnsAreBuiltWithOneListAndStartedWithNone)
{
    // The members are made once and held here, so the counts below cover the composite alone.
    RefPtr<FiniteTimeAction> members[] = {DelayTime::create(0.1f), DelayTime::create(0.2f), DelayTime::create(0.3f),
                                          DelayTime::create(0.4f)};
    struct Case {
        const char* name;
        std::function<ActionInterval*()> build;
    };
    const Case cases[] = {
        {"Sequence::create", [&] { return Sequence::create(members[0].get(), members[1].get(), members[2].get(),
                                                           members[3].get(), nullptr); }},
        {"Sequence::create braces", [&] { return Sequence::create({members[0].get(), members[1].get(),
                                                                   members[2].get(), members[3].get()}); }},
        {"Spawn::create", [&] { return Spawn::create(members[0].get(), members[1].get(), members[2].get(),
                                                     members[3].get(), nullptr); }},
    };
    Node* node = addNode();
    for (const Case& c : cases) {
        // A first build warms things up: the pool's list grows to the size it needs, and that
        // growth stays out of the measured build.
        RefPtr<ActionInterval> first(c.build());
        AutoreleasePool::getInstance().clear(); // its list keeps its room
        eng::test::AllocationCount::start();
        RefPtr<ActionInterval> action(c.build());
        const long built = eng::test::AllocationCount::stop();
        // One allocation is the action itself and the other its member list. A list that grew step
        // by step or was copied along the way would raise the count.
        EXPECT_EQ(2, built) << c.name;
        eng::test::AllocationCount::start();
        action->startWithTarget(node);
        EXPECT_EQ(0, eng::test::AllocationCount::stop()) << c.name;
        // The three cases share the same members, so this composite is stopped before the next one
        // is started with them.
        action->stop();
    }
}

} // namespace
