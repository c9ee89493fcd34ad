#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "support/AllocationCount.h"
#include "tests/engine/CoreFixture.h"

using namespace eng;
using coretest::CoreFixture;

namespace {

class SchedulerTest : public CoreFixture {
protected:
    Scheduler* sched() { return director()->getScheduler(); }

    // A plain target for the scheduler.
    int targetA = 0;
    int targetB = 0;
    int targetC = 0;
    std::vector<std::string> calls;
};

struct CountingNode : Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

TEST_F(SchedulerTest, LongFrameFiresOncePerFrameAndCatchesUp)
{
    std::vector<uint64_t> firedAt;
    sched()->schedule([&](float) { firedAt.push_back(director()->getTotalFrames()); }, &targetA, 1.0f,
                      false, "tick");
    step(1, 3.5f); // frame 1: owes 3 firings
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{1}));
    step(4, 0.01f); // frames 2..5: the two missed firings follow one per frame
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{1, 2, 3}));
    step(1, 0.45f); // elapsed 0.5 + 0.04 + 0.45 < 1
    EXPECT_EQ(firedAt.size(), 3u);
    step(1, 0.02f);
    EXPECT_EQ(firedAt.size(), 4u);
}

TEST_F(SchedulerTest, IntervalDelayAndRepeatCounts)
{
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        float dt;
        int frames;
        std::vector<uint64_t> expected;
    };
    const std::vector<Case> cases = {
        {0.0f, Scheduler::kRepeatForever, 0.0f, 0.1f, 3, {1, 2, 3}},
        {0.3f, Scheduler::kRepeatForever, 0.0f, 0.1f, 7, {3, 6}},
        {0.2f, 2, 0.0f, 0.1f, 10, {2, 4, 6}},          // repeat 2 = three firings
        {0.2f, 1, 0.5f, 0.1f, 10, {5, 7}},             // first after delay, then interval
        {0.0f, 0, 0.0f, 0.1f, 4, {1}},                 // once with no delay: next frame
        {0.0f, 0, 0.3f, 0.1f, 6, {3}},                 // once after 0.3 s (float sums within tolerance)
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Scheduler scheduler;
        std::vector<uint64_t> fired;
        uint64_t frame = 0;
        scheduler.schedule([&](float) { fired.push_back(frame); }, &targetA, c.interval, c.repeat, c.delay,
                           false, "k");
        for (frame = 1; frame <= static_cast<uint64_t>(c.frames); ++frame)
            scheduler.update(c.dt);
        EXPECT_EQ(fired, c.expected) << "case " << i;
        EXPECT_EQ(scheduler.isScheduled("k", &targetA), c.repeat == Scheduler::kRepeatForever) << "case " << i;
    }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration)
{
    sched()->scheduleUpdate(&targetA, 5, false, [&](float) { calls.push_back("p5"); });
    sched()->scheduleUpdate(&targetB, -1, false, [&](float) { calls.push_back("p-1"); });
    int c = 0, d = 0;
    sched()->scheduleUpdate(&c, 0, false, [&](float) { calls.push_back("p0-first"); });
    sched()->scheduleUpdate(&d, 0, false, [&](float) { calls.push_back("p0-second"); });
    sched()->schedule([&](float) { calls.push_back("timer"); }, &c, 0.0f, false, "t");
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p-1", "p0-first", "p0-second", "p5", "timer"}));
}

// Updates dropped or parked during a pass are sorted back in place: the frames after the changes
// allocate nothing, and the order stays (priority, registration).
TEST_F(SchedulerTest, CompactingTheUpdatesAllocatesNothingAndKeepsTheOrder)
{
    std::vector<int> ran;
    ran.reserve(64);
    int targets[10] = {};
    const int priorities[10] = {3, -2, 0, 3, 1, -2, 0, 5, 1, 0};
    for (int i = 0; i < 8; ++i)
        sched()->scheduleUpdate(&targets[i], priorities[i], false, [&ran, i](float) { ran.push_back(i); });
    // Added during the pass: parked at the end, sorted in at its end.
    sched()->schedule(
        [&](float) {
            for (int i = 8; i < 10; ++i)
                sched()->scheduleUpdate(&targets[i], priorities[i], false, [&ran, i](float) { ran.push_back(i); });
        },
        &targets[0], 0, 0, 0, false, "late");
    step(2);
    ran.clear();
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 5, 2, 6, 9, 4, 8, 0, 3, 7}));
    long made = 0;
    for (int gone : {5, 9, 7}) {
        sched()->unscheduleUpdate(&targets[gone]);
        ran.clear();
        eng::test::AllocationCount::start();
        step();
        made += eng::test::AllocationCount::stop();
    }
    EXPECT_EQ(made, 0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 6, 4, 8, 0, 3}));
}

// Entries inserted in front of others (growing the list) leave pausing, unscheduling and
// re-prioritising acting on the right targets.
TEST_F(SchedulerTest, UpdatesMovedByLaterInsertsStayAddressable)
{
    std::vector<int> ran;
    int targets[3] = {};
    int front[20] = {};
    for (int i = 0; i < 3; ++i)
        sched()->scheduleUpdate(&targets[i], 0, false, [&ran, i](float) { ran.push_back(i); });
    for (int i = 0; i < 20; ++i)
        sched()->scheduleUpdate(&front[i], -1, false, [&ran, i](float) { ran.push_back(100 + i); });
    sched()->pauseTarget(&targets[1]);
    sched()->unscheduleUpdate(&targets[2]);
    sched()->scheduleUpdate(&targets[0], 9, false, [&ran](float) { ran.push_back(-9); });
    std::vector<int> want;
    for (int i = 0; i < 20; ++i)
        want.push_back(100 + i);
    step();
    want.push_back(-9);
    EXPECT_EQ(ran, want);
    sched()->resumeTarget(&targets[1]);
    ran.clear();
    step();
    want.insert(want.end() - 1, 1);
    EXPECT_EQ(ran, want);
    EXPECT_EQ(sched()->getUpdateCount(), 22u);
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacksIsSafe)
{
    int c = 0;
    sched()->schedule(
        [&](float) {
            calls.push_back("a");
            sched()->unschedule("b", &targetB); // later in this pass: must not fire
            sched()->unschedule("a", &targetA); // itself
        },
        &targetA, 0.0f, false, "a");
    sched()->schedule([&](float) { calls.push_back("b"); }, &targetB, 0.0f, false, "b");
    sched()->schedule(
        [&](float) {
            calls.push_back("c");
            sched()->unscheduleAllForTarget(&c);
        },
        &c, 0.0f, false, "c");
    step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(sched()->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, AnUpdateThatReplacesOrDropsItselfFinishesWithItsOwnState)
{
    const std::string longName(64, 'a'); // held outside the callback's inline space
    sched()->scheduleUpdate(&targetA, 0, false, [&, name = longName](float) {
        sched()->scheduleUpdate(&targetA, 1, false, [&](float) { calls.push_back("replacement"); });
        calls.push_back(name); // read after its entry was replaced
    });
    sched()->scheduleUpdate(&targetB, 0, false, [&, name = longName + "b"](float) {
        sched()->unscheduleUpdate(&targetB);
        calls.push_back(name);
    });
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{longName, longName + "b"}));
    calls.clear();
    step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"replacement", "replacement"}));
}

TEST_F(SchedulerTest, EntriesAddedDuringAFrameStartNextFrame)
{
    std::vector<uint64_t> added;
    sched()->schedule(
        [&](float) {
            calls.push_back("outer");
            sched()->schedule([&](float) { added.push_back(director()->getTotalFrames()); }, &targetB, 0.0f, 0,
                              0.0f, false, "once");
            sched()->scheduleUpdate(&targetB, -100, false,
                                    [&](float) { calls.push_back("update"); });
        },
        &targetA, 0.0f, 0, 0.0f, false, "outer");
    step(); // frame 1: outer fires, adds a once-callback and an update
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    step(); // frame 2: both run
    EXPECT_EQ(added, (std::vector<uint64_t>{2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "update"}));
}

TEST_F(SchedulerTest, CompletesInFirstFrameWhoseClockReachesTheDuration)
{
    step(2, 0.25f); // clock 0.5
    bool fired = false;
    double firedAt = 0;
    sched()->schedule(
        [&](float) {
            fired = true;
            firedAt = Clock::getInstance().getEngineTime();
        },
        &targetA, 0.0f, 0, 1.0f, false, "once");
    step(3, 0.25f); // clock 1.25: not yet
    EXPECT_FALSE(fired);
    step(1, 0.25f); // clock 1.5 = start + 1
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(firedAt, 1.5);
}

TEST_F(SchedulerTest, ReschedulingALiveKeyOnlyChangesTheInterval)
{
    int fired = 0;
    sched()->schedule([&](float) { ++fired; }, &targetA, 1.0f, 1, 0.0f, false, "k");
    step(1, 0.6f);
    sched()->schedule([&](float) { fired += 100; }, &targetA, 0.5f, Scheduler::kRepeatForever, 0.0f, false, "k");
    step(1, 0.1f); // elapsed 0.7 >= new interval 0.5: the old callback fires
    EXPECT_EQ(fired, 1);
    step(3, 0.5f); // repeat count kept: one more firing then gone
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(sched()->isScheduled("k", &targetA));
}

TEST_F(SchedulerTest, NodeSchedulesFollowEnterAndExit)
{
    auto* node = new CountingNode();
    RefPtr<Node> keep(node);
    node->release();
    node->schedule(ENG_SCHEDULE_SELECTOR(CountingNode::tick));
    int keyed = 0;
    node->schedule([&](float) { ++keyed; }, "keyed");
    step(2); // not running: paused
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(keyed, 0);

    scene->addChild(node);
    step(2);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_EQ(keyed, 2);

    node->removeFromParentAndCleanup(false); // exit pauses, keeps the schedules
    step(2);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_TRUE(node->isScheduled(ENG_SCHEDULE_SELECTOR(CountingNode::tick)));

    scene->addChild(node);
    step();
    EXPECT_EQ(node->ticks, 3);

    node->pause();
    step();
    EXPECT_EQ(node->ticks, 3);
    node->resume();
    step();
    EXPECT_EQ(node->ticks, 4);

    node->removeFromParent(); // cleanup drops them
    EXPECT_EQ(sched()->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, PerformInMainThreadFromWorkerRunsFifoAfterCallbacks)
{
    sched()->scheduleUpdate(&targetA, 0, false, [&](float) { calls.push_back("update"); });
    std::thread worker([this] {
        for (int i = 0; i < 3; ++i)
            sched()->performInMainThread([this, i] { calls.push_back("job" + std::to_string(i)); });
        sched()->pauseTarget(&targetA); // posted, not applied on the worker
    });
    worker.join();
    EXPECT_FALSE(sched()->isTargetPaused(&targetA));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "job0", "job1", "job2"}));
    EXPECT_TRUE(sched()->isTargetPaused(&targetA));
    step();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SchedulerTest, APausedTargetHoldsItsUpdateAndTimersAlsoAddedDuringThePause)
{
    int updates = 0, before = 0, during = 0, replaced = 0, other = 0;
    sched()->scheduleUpdate(&targetA, 0, false, [&](float) { ++updates; });
    sched()->schedule([&](float) { ++before; }, &targetA, 0.0f, false, "before");
    sched()->schedule([&](float) { ++other; }, &targetB, 0.0f, false, "other");
    sched()->pauseTarget(&targetA);
    sched()->schedule([&](float) { ++during; }, &targetA, 0.0f, false, "during"); // joins the pause
    sched()->scheduleUpdate(&targetA, 5, false, [&](float) { ++replaced; });      // a new entry, paused too
    step(2);
    EXPECT_EQ(updates + before + during + replaced, 0);
    EXPECT_EQ(other, 2);
    sched()->resumeTarget(&targetA);
    step(2);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(during, 2);
}

// A frame run from inside a callback (a test stepping from a timer) leaves the entries of the
// frame around it, whose callbacks may still be running, until that frame ends.
TEST_F(SchedulerTest, AFrameRunFromACallbackKeepsTheRunningCallbacks)
{
    int inner = 0, after = 0;
    std::vector<int> seen;
    std::vector<int>* log = &seen;
    sched()->schedule(
        [this, log, &inner](float) {
            sched()->unschedule("outer", &targetA); // gone once the frames are over
            sched()->update(1.0f / 60.0f);
            log->push_back(inner); // still running: its captures are still there
        },
        &targetA, 0.0f, false, "outer");
    sched()->schedule([&](float) { ++inner; }, &targetB, 0.0f, false, "inner");
    step();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(inner, 2); // in the inner frame, then in the outer one
    sched()->schedule([&](float) { ++after; }, &targetA, 0.0f, false, "after");
    step();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(inner, 3);
    EXPECT_FALSE(sched()->isScheduled("outer", &targetA));
}

// Between frames nothing walks the entries: an unscheduled one goes at once with its callback,
// however many come and go before a frame (a host that runs none kept them all).
TEST_F(SchedulerTest, EntriesUnscheduledBetweenFramesGoAtOnce)
{
    auto held = std::make_shared<int>(0);
    RefPtr<CountingNode> node(new CountingNode());
    node->autorelease();
    for (int i = 0; i < 100; ++i) {
        sched()->schedule([held](float) {}, &targetA, 0.05f, false, "tick");
        sched()->unschedule("tick", &targetA);
        sched()->scheduleUpdate(&targetB, 0, false, [held](float) {});
        sched()->unscheduleUpdate(&targetB);
        sched()->schedule([held](float) {}, &targetC, 1.0f, false, "one");
        sched()->schedule([held](float) {}, &targetC, 0.0f, false, "two");
        sched()->unscheduleAllForTarget(&targetC);
        sched()->schedule(static_cast<SEL_SCHEDULE>(&CountingNode::tick), node.get(), 0.1f, false);
        sched()->unschedule(static_cast<SEL_SCHEDULE>(&CountingNode::tick), node.get());
    }
    EXPECT_EQ(held.use_count(), 1);
    sched()->scheduleUpdate(&targetA, 0, false, [held](float) {});
    sched()->schedule([held](float) {}, &targetB, 0.0f, false, "kept");
    sched()->unscheduleAll();
    EXPECT_EQ(held.use_count(), 1);
    // Killed inside a pass, an entry stays until the pass is over.
    sched()->schedule(
        [this, held](float) {
            sched()->unschedule("self", &targetA);
            EXPECT_GE(held.use_count(), 2);
        },
        &targetA, 0.0f, false, "self");
    step();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(node->ticks, 0);
}

TEST_F(SchedulerTest, NodeDestructionDropsItsSchedules)
{
    {
        RefPtr<Node> node(Node::create());
        node->scheduleUpdate();
        node->schedule([](float) {}, 1.0f, "k");
        EXPECT_EQ(sched()->getTimerCount(), 1u);
        EXPECT_EQ(sched()->getUpdateCount(), 1u);
        AutoreleasePool::getInstance().clear();
    }
    EXPECT_EQ(sched()->getTimerCount(), 0u);
    EXPECT_EQ(sched()->getUpdateCount(), 0u);
    step();
}

// --- skipped updates ---

uint64_t g_epoch = 0;
const uint64_t g_otherEpoch = 0;

struct SkipCase {
    const char* name;
    std::vector<float> dts;      // passes 1..7
    int pauseFrom, pauseTo;      // target paused before pass pauseFrom until before pauseTo
    int epochMovesAt;            // before that pass (0: never)
    std::vector<int> called;     // passes that call the skipped target
    uint32_t skipped;            // what resumeUpdates reports after pass 7
    bool listChanges = false;    // an update added ahead of it before pass 3, gone before pass 5
    // The epoch moves in pass epochMovesAt, in an update ahead of it and behind another skip.
    bool epochMovesAhead = false;
};

class SchedulerSkipTest : public SchedulerTest, public ::testing::WithParamInterface<SkipCase> {};

// Four passes skipped from after pass 1; any change of dt or of the epoch ends the skip, a
// paused pass is neither called nor counted.
TEST_P(SchedulerSkipTest, SkipsPassesUntilTheStepOrEpochChanges)
{
    const SkipCase& c = GetParam();
    std::vector<int> called;
    int pass = 0;
    int others = 0;
    sched()->scheduleUpdate(&targetA, 0, false, [&](float) { called.push_back(pass); });
    sched()->scheduleUpdate(&targetB, 0, false, [&](float) { ++others; });
    int ahead = 0, earlier = 0;
    if (c.epochMovesAhead) {
        sched()->scheduleUpdate(&earlier, -2, false, [](float) {});
        sched()->scheduleUpdate(&ahead, -1, false, [&](float) { g_epoch += pass == c.epochMovesAt; });
    }
    for (pass = 1; pass <= 7; ++pass) {
        if (pass == c.pauseFrom)
            sched()->pauseTarget(&targetA);
        if (pass == c.pauseTo)
            sched()->resumeTarget(&targetA);
        if (pass == c.epochMovesAt && !c.epochMovesAhead)
            ++g_epoch;
        if (c.listChanges && pass == 3)
            sched()->scheduleUpdate(&targetC, -1, false, [&](float) { ++others; });
        if (c.listChanges && pass == 5)
            sched()->unscheduleUpdate(&targetC);
        sched()->update(c.dts[pass - 1]);
        if (pass == 1) {
            EXPECT_TRUE(sched()->skipUpdates(&targetA, 4, &g_epoch));
            EXPECT_FALSE(sched()->skipUpdates(&targetB, 4, &g_otherEpoch)); // one epoch at a time
            EXPECT_EQ(sched()->skipUpdates(&earlier, 4, &g_epoch), c.epochMovesAhead);
        }
    }
    EXPECT_EQ(called, c.called);
    EXPECT_EQ(others, c.listChanges ? 9 : 7);
    EXPECT_EQ(sched()->resumeUpdates(&targetA), c.skipped);
    EXPECT_EQ(sched()->resumeUpdates(&targetA), 0u);
    sched()->unscheduleUpdate(&targetA);
    sched()->unscheduleUpdate(&targetB);
    sched()->unscheduleUpdate(&ahead);
    sched()->unscheduleUpdate(&earlier);
}

const std::vector<float> kEven(7, 0.1f);

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerSkipTest,
    ::testing::Values(SkipCase{"equal_steps", kEven, 0, 0, 0, {1, 6, 7}, 4},
                      SkipCase{"step_changes", {0.1f, 0.1f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, 0, 0, 0,
                               {1, 3, 4, 5, 6, 7}, 1},
                      SkipCase{"zero_step", {0.1f, 0.1f, 0, 0, 0.1f, 0.1f, 0.1f}, 0, 0, 0,
                               {1, 3, 4, 5, 6, 7}, 1},
                      SkipCase{"paused_mid_skip", kEven, 2, 4, 0, {1}, 4},
                      SkipCase{"epoch_moves", kEven, 0, 0, 3, {1, 3, 4, 5, 6, 7}, 1},
                      SkipCase{"list_changes_mid_skip", kEven, 0, 0, 0, {1, 6, 7}, 4, true},
                      SkipCase{"epoch_moves_in_the_pass", kEven, 0, 0, 3, {1, 3, 4, 5, 6, 7}, 1, false, true}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

// Resuming early hands back the passes skipped so far; the next pass calls again.
TEST_F(SchedulerTest, ResumingASkipEarlyCountsOnlyTheSkippedPasses)
{
    int calls = 0;
    EXPECT_FALSE(sched()->skipUpdates(&targetA, 3)); // nothing scheduled
    sched()->scheduleUpdate(&targetA, 0, false, [&](float) { ++calls; });
    sched()->update(0.1f);
    EXPECT_TRUE(sched()->skipUpdates(&targetA, 3));
    sched()->update(0.1f);
    sched()->update(0.1f);
    EXPECT_EQ(sched()->resumeUpdates(&targetA), 2u);
    sched()->update(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sched()->resumeUpdates(&targetA), 0u);
    sched()->unscheduleUpdate(&targetA);
}

} // namespace
