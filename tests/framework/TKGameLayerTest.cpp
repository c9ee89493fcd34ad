#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TKLayerFixture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/StringObject.h"
#include "framework/TKDataForLua.h"

namespace {

using fwtest::LayerFixture;

// Records timer firings with the engine time at which they happened.
class TimerLayer : public TKGameLayer {
public:
    struct Firing {
        int id;
        double time;
    };
    void OnTimer(int id) override
    {
        fired.push_back({id, eng::Clock::getInstance().getEngineTime()});
        if (onTimer)
            onTimer(id);
    }
    int count(int id) const
    {
        int n = 0;
        for (const Firing& f : fired)
            n += f.id == id ? 1 : 0;
        return n;
    }
    std::vector<Firing> fired;
    std::function<void(int)> onTimer;
};

TimerLayer* addTimerLayer(eng::test::Host& host)
{
    auto* layer = new TimerLayer();
    layer->init();
    host.add(layer);
    layer->release();
    return layer;
}

bool timerTickScheduled(TKGameLayer* layer)
{
    return eng::Director::getInstance()->getScheduler()->getTimerCountForTarget(layer) > 0;
}

// ---------------------------------------------------------------- timers

using TKGameLayerTimerTest = LayerFixture;

TEST_F(TKGameLayerTimerTest, OneShotFiresOnceWhenTheSummedFramesReachTheIntervalThenLeaves)
{
    TimerLayer* layer = addTimerLayer(host);
    layer->SetTimer(7, 1.0f, 1);
    EXPECT_FLOAT_EQ(layer->GetTimerClock(), 0.0f);
    host.step(3, 0.25f);
    EXPECT_TRUE(layer->fired.empty());
    host.step(1, 0.25f);
    ASSERT_EQ(layer->fired.size(), 1u);
    EXPECT_DOUBLE_EQ(layer->fired[0].time, 1.0);
    ASSERT_EQ(layer->GetTimers().size(), 1u);
    EXPECT_TRUE(layer->GetTimers()[0].done);

    host.step(1, 0.25f);
    EXPECT_EQ(layer->fired.size(), 1u);
    EXPECT_TRUE(layer->GetTimers().empty());
    EXPECT_FLOAT_EQ(layer->GetTimerClock(), 0.0f);
    EXPECT_FALSE(timerTickScheduled(layer));
}

TEST_F(TKGameLayerTimerTest, LongFrameFiresOnceAndMissedFiringsFollowOnePerFrame)
{
    TimerLayer* layer = addTimerLayer(host);
    layer->SetTimer(1, 1.0f, -1);
    host.step(1, 3.5f); // firings due at 1, 2 and 3 s
    EXPECT_EQ(layer->count(1), 1);
    host.step(1, 0.01f);
    EXPECT_EQ(layer->count(1), 2);
    host.step(1, 0.01f);
    EXPECT_EQ(layer->count(1), 3);
    // Caught up: the next firing is due at 4 s of timer clock.
    host.step(1, 0.01f);
    EXPECT_EQ(layer->count(1), 3);
    host.step(1, 0.5f);
    EXPECT_EQ(layer->count(1), 4);
}

TEST_F(TKGameLayerTimerTest, RepeatCountsAndIntervalZero)
{
    struct Case {
        float interval;
        int repeat;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {0.0f, -1, 5, 5}, // every frame
        {0.0f, 0, 4, 4},  // 0 is endless too
        {0.5f, 3, 20, 3},
        {0.25f, 1, 10, 1},
    };
    for (const Case& c : cases) {
        TimerLayer* layer = addTimerLayer(host);
        layer->SetTimer(2, c.interval, c.repeat);
        host.step(c.frames, 0.25f);
        EXPECT_EQ(layer->count(2), c.expected) << c.interval << " " << c.repeat;
        layer->removeFromParent();
    }
}

TEST_F(TKGameLayerTimerTest, RestartTakesTheIntervalFromTheCurrentClock)
{
    TimerLayer* layer = addTimerLayer(host);
    layer->SetTimer(4, 1.0f, -1);
    host.step(3, 0.25f); // clock 0.75
    layer->SetTimer(4, 1.0f, -1);
    host.step(3, 0.25f); // 1.5: would have fired at 1.0 without the restart
    EXPECT_EQ(layer->count(4), 0);
    host.step(1, 0.25f); // 1.75
    EXPECT_EQ(layer->count(4), 1);
    EXPECT_EQ(layer->GetTimers().size(), 1u);
}

TEST_F(TKGameLayerTimerTest, KilledTimerIsRevivedBySetTimerBeforeTheNextTick)
{
    TimerLayer* layer = addTimerLayer(host);
    layer->SetTimer(3, 0.25f, -1);
    host.step(1, 0.25f);
    EXPECT_EQ(layer->count(3), 1);
    layer->KillTimer(3);
    layer->SetTimer(3, 0.25f, -1);
    host.step(2, 0.25f);
    EXPECT_EQ(layer->count(3), 3);

    layer->KillTimer(3);
    host.step(2, 0.25f);
    EXPECT_EQ(layer->count(3), 3);
    EXPECT_TRUE(layer->GetTimers().empty());
}

TEST_F(TKGameLayerTimerTest, OnTimerMayKillRestartAndStartTimers)
{
    TimerLayer* layer = addTimerLayer(host);
    layer->onTimer = [layer](int id) {
        if (id == 1) {
            layer->KillTimer(1);
            layer->SetTimer(2, 0.0f, 1); // appended during the pass: visited in the same pass
        }
    };
    layer->SetTimer(1, 0.25f, -1);
    host.step(1, 0.25f);
    ASSERT_EQ(layer->fired.size(), 2u);
    EXPECT_EQ(layer->fired[0].id, 1);
    EXPECT_EQ(layer->fired[1].id, 2);
    host.step(3, 0.25f);
    EXPECT_EQ(layer->fired.size(), 2u);
    EXPECT_TRUE(layer->GetTimers().empty());
}

TEST_F(TKGameLayerTimerTest, ATimerRestartedFromItsOwnCallbackRunsFromTheRestart)
{
    struct Case {
        const char* name;
        int repeat;
    };
    for (const Case& c : {Case{"one shot", 1}, Case{"endless", -1}, Case{"three times", 3}}) {
        SCOPED_TRACE(c.name);
        TimerLayer* layer = addTimerLayer(host);
        int restarts = 0;
        layer->onTimer = [&](int id) {
            if (restarts < 2) {
                ++restarts;
                layer->SetTimer(id, 0.5f, 1);
            }
        };
        layer->SetTimer(7, 0.25f, c.repeat);
        host.step(1, 0.25f);
        ASSERT_EQ(1, layer->count(7));
        host.step(1, 0.25f);
        EXPECT_EQ(1, layer->count(7)) << "the restart's interval counts from the restart";
        host.step(1, 0.25f);
        EXPECT_EQ(2, layer->count(7));
        host.step(2, 0.25f);
        EXPECT_EQ(3, layer->count(7));
        host.step(4, 0.25f);
        EXPECT_EQ(3, layer->count(7)) << "the last restart was a one shot";
        EXPECT_TRUE(layer->GetTimers().empty());
        layer->removeFromParent();
    }
}

TEST_F(TKGameLayerTimerTest, KillAllStopsEveryTimer)
{
    TimerLayer* layer = addTimerLayer(host);
    layer->SetTimer(1, 0.0f, -1);
    layer->SetTimer(2, 0.0f, -1);
    host.step();
    layer->KillAllTimer();
    host.step(2);
    EXPECT_EQ(layer->fired.size(), 2u);
    EXPECT_FALSE(timerTickScheduled(layer));
}

TEST_F(TKGameLayerTimerTest, NativeAndLuaTimersWithOneIdAreKilledSeparately)
{
    run("order = '' function luaTick(id) order = order .. 'L' .. id end");
    TimerLayer* layer = addTimerLayer(host);
    layer->onTimer = [this](int id) { run("order = order .. 'N" + std::to_string(id) + "'"); };
    int before = pinnedCount();
    layer->SetLuaTimer(pin("luaTick"), 5, 0.25f, -1);
    layer->SetTimer(5, 0.25f, -1);
    ASSERT_EQ(layer->GetTimers().size(), 1u) << "SetTimer matches the Lua timer first";

    layer->SetTimer(6, 0.25f, -1);
    host.step(1, 0.25f);
    // OnTimer runs for the Lua timer too, before its Lua function.
    EXPECT_EQ(luaString("order"), "N5L5N6");

    layer->KillTimer(5); // the native 5 does not exist: the Lua timer 5 keeps running
    host.step(1, 0.25f);
    EXPECT_EQ(luaString("order"), "N5L5N6N5L5N6");

    layer->SetTimer(5, 0.25f, -1); // restarts the Lua timer, keeping its function
    layer->KillLuaTimer(6);        // no Lua timer 6: the native one keeps running
    host.step(1, 0.25f);
    EXPECT_EQ(luaString("order"), "N5L5N6N5L5N6N5L5N6");

    layer->KillLuaTimer(5);
    host.step(2, 0.25f);
    EXPECT_EQ(luaString("order"), "N5L5N6N5L5N6N5L5N6N6N6");
    EXPECT_EQ(pinnedCount(), before) << "the dropped Lua timer released its function";
}

TEST_F(TKGameLayerTimerTest, LuaTimersWithTheSameIdReplaceTheFunction)
{
    run("calls = '' function a(id) calls = calls .. 'a' .. id end function b(id) calls = calls .. 'b' .. id end");
    TimerLayer* layer = addTimerLayer(host);
    int before = pinnedCount();
    layer->SetLuaTimer(pin("a"), 9, 0.0f, -1);
    host.step();
    layer->SetLuaTimer(pin("b"), 9, 0.0f, -1);
    EXPECT_EQ(pinnedCount(), before + 1) << "the replaced function is released";
    host.step();
    EXPECT_EQ(luaString("calls"), "a9b9");
    layer->removeFromParent();
    EXPECT_EQ(pinnedCount(), before);
}

// ---------------------------------------------------------------- next-frame tasks

using TKGameLayerTaskTest = LayerFixture;

TEST_F(TKGameLayerTaskTest, TasksRunOnePerTickInQueueOrder)
{
    TimerLayer* layer = addTimerLayer(host);
    std::vector<std::pair<int, double>> runs;
    eng::Ref* received = nullptr;
    for (int i = 1; i <= 3; ++i) {
        layer->AddNextFrmaeToDoNew(
            [this, i, &runs, &received](eng::Ref* arg) {
                runs.emplace_back(i, now());
                received = arg;
            },
            nullptr);
    }
    host.stepSeconds(0.5);
    ASSERT_EQ(runs.size(), 3u);
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].first, i + 1);
        EXPECT_GE(runs[i].second + 1e-6, 0.05 * (i + 1));
        EXPECT_LE(runs[i].second, 0.05 * (i + 1) + frame + 1e-6);
    }
    EXPECT_EQ(received, layer) << "a null argument passes the layer itself";
    EXPECT_EQ(layer->GetNextFrameToDoCount(), 0u);
    EXPECT_FALSE(timerTickScheduled(layer));
}

TEST_F(TKGameLayerTaskTest, ArgumentAndMemberTasksAndATaskQueuedByATask)
{
    struct Target : public eng::Ref {
        void hit(eng::Ref* arg) { args.push_back(arg); }
        std::vector<eng::Ref*> args;
    };
    TimerLayer* layer = addTimerLayer(host);
    auto* target = new Target();
    std::vector<std::string> order;
    layer->AddNextFrameToDo(static_cast<TKGameLayer::NextFrameMember>(&Target::hit), target);
    EXPECT_EQ(target->getReferenceCount(), 2u) << "the queued task keeps its target alive";
    eng::RefPtr<Target> keep(target);
    target->release();
    layer->AddNextFrmaeToDoNew(
        [&order, layer](eng::Ref* arg) {
            order.push_back(arg == layer ? "layer" : "other");
            layer->AddNextFrmaeToDoNew([&order](eng::Ref*) { order.push_back("later"); }, nullptr);
        },
        layer);
    host.step(1, 0.05f);
    ASSERT_EQ(target->args.size(), 1u);
    EXPECT_EQ(target->args[0], layer);
    EXPECT_TRUE(order.empty());
    host.step(1, 0.05f);
    EXPECT_EQ(order, std::vector<std::string>{"layer"});
    host.step(1, 0.05f);
    EXPECT_EQ(order, (std::vector<std::string>{"layer", "later"}));
}

TEST_F(TKGameLayerTaskTest, EmptyNativeTaskIsRefusedAndLoggedAndNeverRuns)
{
    eng::test::LogRecorder logs;
    TimerLayer* layer = addTimerLayer(host);
    layer->AddNextFrmaeToDoNew(TKGameLayer::NextFrameCall(), nullptr);
    layer->AddNextFrameToDo(nullptr, nullptr);
    EXPECT_EQ(layer->GetNextFrameToDoCount(), 0u);
    EXPECT_FALSE(timerTickScheduled(layer));
    EXPECT_TRUE(logs.contains("[framework][TKGameLayer] AddNextFrmaeToDoNew: a task without a callable is refused"));
    EXPECT_TRUE(logs.contains("[framework][TKGameLayer] AddNextFrameToDo: a task without a member function is refused"));
    int ran = 0;
    layer->AddNextFrmaeToDoNew([&ran](eng::Ref*) { ++ran; }, nullptr);
    host.stepSeconds(0.2);
    EXPECT_EQ(ran, 1);
}

TEST_F(TKGameLayerTaskTest, LuaTaskRunsOnceAndReleasesItsFunction)
{
    run("runs = 0 function task() runs = runs + 1 end");
    TimerLayer* layer = addTimerLayer(host);
    int before = pinnedCount();
    EXPECT_NE(layer->AddLuaNextFrameToDo(pin("task")), 0);
    host.stepSeconds(0.3);
    EXPECT_EQ(luaString("runs"), "1");
    EXPECT_EQ(pinnedCount(), before);
}

// ---------------------------------------------------------------- staged loading

class StepLayer : public TKGameLayer {
public:
    explicit StepLayer(TKLoadingBase* loading) : TKGameLayer(loading) {}
    int CallBackLoadResource(int progress) override
    {
        steps.push_back(progress);
        return next ? next(progress) : 100;
    }
    void CallBackLoadingEnd() override
    {
        ++ends;
        endTime = eng::Clock::getInstance().getEngineTime();
    }
    std::function<int(int)> next;
    std::vector<int> steps;
    int ends = 0;
    double endTime = -1;
};

StepLayer* addStepLayer(eng::test::Host& host, int limitMs, std::function<int(int)> next)
{
    auto* loading = new TKLoadingBase();
    loading->init();
    loading->SetLimitTime(limitMs);
    auto* layer = new StepLayer(loading);
    layer->init();
    layer->next = std::move(next);
    host.add(layer);
    layer->release();
    return layer;
}

using TKGameLayerLoadingTest = LayerFixture;

TEST_F(TKGameLayerLoadingTest, FullProgressAtTheFirstStepEndsOnTheNextTick)
{
    StepLayer* layer = addStepLayer(host, 0, nullptr);
    TKLoadingBase* loading = layer->GetLoadingLayer();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getParent(), layer);
    EXPECT_EQ(loading->getLocalZOrder(), TKGameLayer::kLoadingZOrder);
    host.step(1, 0.05f);
    EXPECT_EQ(layer->steps, std::vector<int>{0});
    EXPECT_EQ(loading->GetProNum(), 100);
    EXPECT_EQ(layer->ends, 0);
    host.step(1, 0.05f);
    EXPECT_EQ(layer->ends, 1);
    EXPECT_EQ(layer->GetLoadingLayer(), nullptr);
    EXPECT_TRUE(layer->getChildren().empty());
    host.step(5, 0.05f);
    EXPECT_EQ(layer->ends, 1);
    EXPECT_EQ(layer->steps.size(), 1u);
}

TEST_F(TKGameLayerLoadingTest, StepsOfFiveRunOnePerTick)
{
    StepLayer* layer = addStepLayer(host, 0, [](int p) { return p + 5; });
    host.step(10, 0.05f);
    ASSERT_EQ(layer->steps.size(), 10u);
    EXPECT_EQ(layer->steps[9], 45);
    EXPECT_EQ(layer->GetLoadingLayer()->GetProNum(), 50);
    host.step(11, 0.05f);
    EXPECT_EQ(layer->steps.size(), 20u);
    EXPECT_EQ(layer->ends, 1);
}

TEST_F(TKGameLayerLoadingTest, ProgressPastOneHundredNeverEnds)
{
    StepLayer* layer = addStepLayer(host, 0, [](int p) { return p == 0 ? 105 : p; });
    host.step(100, 0.05f);
    EXPECT_EQ(layer->ends, 0);
    ASSERT_NE(layer->GetLoadingLayer(), nullptr);
    EXPECT_EQ(layer->GetLoadingLayer()->GetProNum(), 105);
    EXPECT_EQ(layer->steps.size(), 100u);
}

TEST_F(TKGameLayerLoadingTest, MinimumDisplayTimeKeepsTheLoadingLayerUp)
{
    StepLayer* layer = addStepLayer(host, 1500, nullptr);
    host.step(1, 0.05f);
    EXPECT_EQ(layer->GetLoadingLayer()->GetProNum(), 100);
    host.stepSeconds(1.4);
    EXPECT_NE(layer->GetLoadingLayer(), nullptr);
    EXPECT_EQ(layer->ends, 0);
    host.stepSeconds(0.2);
    EXPECT_EQ(layer->GetLoadingLayer(), nullptr);
    EXPECT_EQ(layer->ends, 1);
    EXPECT_GE(layer->endTime + 1e-6, 1.5);
    EXPECT_LE(layer->endTime, 1.5 + 0.1);
}

TEST_F(TKGameLayerLoadingTest, TickIntervalComesFromTheLoadingLayer)
{
    auto* loading = new TKLoadingBase();
    loading->init();
    loading->SetLoadTimeGap(0.5f);
    auto* layer = new StepLayer(loading);
    layer->init();
    layer->next = [](int p) { return p + 50; };
    host.add(layer);
    layer->release();
    host.step(1, 0.25f);
    EXPECT_TRUE(layer->steps.empty());
    host.step(1, 0.25f);
    EXPECT_EQ(layer->steps.size(), 1u);
    host.step(1, 0.25f);
    EXPECT_EQ(layer->steps.size(), 1u);
}

TEST_F(TKGameLayerLoadingTest, LeavingTheScreenDestroysTheLoadingLayer)
{
    StepLayer* layer = addStepLayer(host, 0, [](int p) { return p + 5; });
    eng::RefPtr<TKGameLayer> keep(layer);
    eng::RefPtr<TKLoadingBase> loading(layer->GetLoadingLayer());
    host.step(2, 0.05f);
    layer->removeFromParent();
    EXPECT_EQ(layer->GetLoadingLayer(), nullptr);
    EXPECT_EQ(loading->getReferenceCount(), 1u) << "only this test still holds it";
    host.step(5, 0.05f);
    EXPECT_EQ(layer->steps.size(), 2u);
    EXPECT_EQ(layer->ends, 0);
}

TEST_F(TKGameLayerLoadingTest, LoadAllResourceRunsEveryStepAtOnceAndStopsOnAStuckStep)
{
    auto* layer = new StepLayer(nullptr);
    layer->init();
    layer->next = [](int p) { return p + 25; };
    layer->LoadAllResource();
    EXPECT_EQ(layer->steps, (std::vector<int>{0, 25, 50, 75}));
    EXPECT_EQ(layer->ends, 1);

    eng::test::LogRecorder logs;
    layer->next = [](int p) { return p == 0 ? 10 : p; };
    layer->steps.clear();
    layer->LoadAllResource();
    EXPECT_EQ(layer->steps, (std::vector<int>{0, 10}));
    EXPECT_EQ(layer->ends, 1);
    EXPECT_TRUE(logs.contains("LoadAllResource stopped: step after 10 gave 10"));
    layer->release();
}

// ---------------------------------------------------------------- life, touch, log

using TKGameLayerLifeTest = LayerFixture;

TEST_F(TKGameLayerLifeTest, ExitClearsTimersTasksHandlersAndChildren)
{
    run("function h() end");
    TimerLayer* layer = addTimerLayer(host);
    eng::RefPtr<TKGameLayer> keep(layer);
    int before = pinnedCount();
    layer->SetTimer(1, 0.0f, -1);
    layer->SetLuaTimer(pin("h"), 2, 0.0f, -1);
    layer->AddNextFrmaeToDoNew([](eng::Ref*) {}, nullptr);
    layer->SetLuaHttpAsyResHandle(pin("h"));
    layer->SetLuaFileDownLoadHandle(pin("h"));
    layer->addChild(eng::Node::create());
    layer->setTouchEnabled(true);
    host.step();
    layer->removeFromParent();
    EXPECT_TRUE(layer->GetTimers().empty());
    EXPECT_EQ(layer->GetNextFrameToDoCount(), 0u);
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(timerTickScheduled(layer));
    EXPECT_EQ(pinnedCount(), before);

    host.add(layer);
    host.step(3);
    EXPECT_EQ(layer->count(1), 1) << "nothing survives the exit";
}

class TouchLayer : public TKGameLayer {
public:
    bool onTouchBegan(eng::Touch*, eng::Event*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

TouchLayer* touchLayer(bool modal)
{
    auto* layer = new TouchLayer();
    layer->init();
    layer->SetNeedDiableOtherTouch(modal);
    layer->setTouchEnabled(true, false, true);
    layer->setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    layer->setSwallowsTouches(false);
    layer->autorelease();
    return layer;
}

TEST_F(TKGameLayerLifeTest, ModalLayerSwitchesOtherTouchesOffWhileOnScreen)
{
    TouchLayer* below = touchLayer(false);
    host.add(below);
    TouchLayer* modal = touchLayer(true);
    TouchLayer* child = touchLayer(false);
    modal->addChild(child);
    host.add(modal, 1);
    host.step();
    host.tap(eng::Vec2(100, 100));
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(modal->touches, 1);
    EXPECT_EQ(child->touches, 1);

    modal->SetNeedDiableOtherTouch(false); // the frame opened on entry is closed anyway
    modal->removeFromParent();
    host.step();
    host.tap(eng::Vec2(100, 100));
    EXPECT_EQ(below->touches, 1);
}

TEST_F(TKGameLayerLifeTest, FormatLogNamesTheFrameworkAndTheClass)
{
    struct Named : public TKGameLayer {
        const char* GetLogClassName() const override { return "LobbyThing"; }
    };
    eng::test::LogRecorder logs;
    Named layer;
    layer.FormatLog("hello 1");
    TKLoadingBase loading;
    loading.FormatLog("x");
    EXPECT_TRUE(logs.contains("[framework][LobbyThing] hello 1"));
    EXPECT_TRUE(logs.contains("[framework][TKLoadingBase] x"));
}

TEST_F(TKGameLayerLifeTest, SetAllElementPosMoveShiftsDirectChildren)
{
    TKGameLayer* layer = TKGameLayer::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* grandchild = eng::Node::create();
    a->setPosition(10, 20);
    b->addChild(grandchild);
    layer->addChild(a);
    layer->addChild(b);
    layer->SetAllElementPosMove(5, -3);
    EXPECT_EQ(a->getPosition(), eng::Vec2(15, 17));
    EXPECT_EQ(b->getPosition(), eng::Vec2(5, -3));
    EXPECT_EQ(grandchild->getPosition(), eng::Vec2(0, 0));
}

// ---------------------------------------------------------------- web and downloads

using TKGameLayerWebTest = LayerFixture;

TEST_F(TKGameLayerWebTest, AsyncAnswerGoesToLuaThroughBufferZero)
{
    run("got = nil function onAnswer(t) got = t end");
    TKGameLayer* layer = TKGameLayer::create();
    // Without a handler nothing happens.
    layer->CallBackAsyncHttpRes(nullptr, 0, nullptr, 11, 3);
    EXPECT_EQ(luaString("got"), "<nil>");

    layer->SetLuaHttpAsyResHandle(pin("onAnswer"));
    layer->CallBackAsyncHttpRes(nullptr, 0, nullptr, 42, 3);
    EXPECT_EQ(luaString("got"), "42");
    TKDataForLua* data = layer->GetTKDataForLua(0);
    ASSERT_EQ(data, &TKGameLayer::m_stTKDataAsyRes);
    EXPECT_EQ(data->GetBufferLen(), 8);
    data->Reset(false);
    EXPECT_EQ(data->GetIntValue(), 3);
    EXPECT_EQ(data->GetIntValue(), 0);

    char body[] = "abc";
    layer->CallBackAsyncHttpRes(body, 3, nullptr, 7, 0);
    data->Reset(false);
    EXPECT_EQ(data->GetIntValue(), 0);
    EXPECT_EQ(data->GetIntValue(), 3);
    EXPECT_EQ(data->GetString(3), "abc");
    EXPECT_EQ(luaString("got"), "7");
}

TEST_F(TKGameLayerWebTest, AnswerLargerThanTheBufferArrivesWhole)
{
    run("function onAnswer(t) end");
    TKGameLayer* layer = TKGameLayer::create();
    layer->SetLuaHttpAsyResHandle(pin("onAnswer"));
    std::string big(9000, 'x');
    big.back() = 'y';
    layer->CallBackAsyncHttpRes(&big[0], static_cast<int>(big.size()), nullptr, 1, 0);
    TKDataForLua* data = layer->GetTKDataForLua(0);
    EXPECT_EQ(data->GetBufferLen(), 9008);
    data->Reset(false);
    data->MovePosForInt(1, false);
    EXPECT_EQ(data->GetIntValue(), 9000);
    EXPECT_EQ(data->GetString(9000), big);
}

TEST_F(TKGameLayerWebTest, SharedBuffersByType)
{
    TKGameLayer* a = TKGameLayer::create();
    TKGameLayer* b = TKGameLayer::create();
    EXPECT_EQ(a->GetTKDataForLua(1), &TKGameLayer::m_stTKDataBlockRes);
    EXPECT_EQ(a->GetTKDataForLua(2), b->GetTKDataForLua(2));
    EXPECT_EQ(a->GetTKDataForLua(3), nullptr);
    EXPECT_EQ(a->GetTKDataForLua(-1), nullptr);
}

TEST_F(TKGameLayerWebTest, DownloadEventsReachLuaWithTheirTexts)
{
    run("events = {} function onDownload(name, text) "
        "events[#events + 1] = name .. '|' .. (text and text:getCString() or '-') end");
    TKGameLayer* layer = TKGameLayer::create();
    char file[] = "pack/a.png";
    layer->CallBackDownloadError(file, 104); // no handler yet: dropped
    layer->SetLuaFileDownLoadHandle(pin("onDownload"));
    layer->CallBackDownloadVerFileDone();
    layer->CallBackDownloadFileDone(file, 3, 10);
    layer->CallBackDownloadProcessSize(file, 10, 20, 3, 10);
    layer->CallBackDownloadError(file, 104);
    char zip[] = "lobby";
    layer->CallBackDownloadUnZipBegin(zip);
    layer->CallBackDownloadUnZipOK(zip);
    layer->CallBackVerAllDownOK(file);
    EXPECT_EQ(luaString("#events"), "7");
    EXPECT_EQ(luaString("events[1]"), "TK_DownloadVerFileDone|-");
    EXPECT_EQ(luaString("events[2]"),
              "TK_DownloadVerFileDone|{\"fileName\" : pack/a.png,\"iHaveDoneNum\" : 3,\"iTotalFileNum\" : 10}");
    EXPECT_EQ(luaString("events[3]"), "TK_DownloadProcessSize|{\"fileName\" : pack/a.png,\"iHaveDoneSize\" : 10,"
                                      "\"iTotalSize\" : 20,\"iHaveDoneNum\" : 3,\"iTotalFileNum\" : 10}");
    EXPECT_EQ(luaString("events[4]"), "TK_DownloadError|{\"fileName\" : pack/a.png,\"iErrorType\" : 104}");
    EXPECT_EQ(luaString("events[5]"), "TK_UnZipBegin_lobby|-");
    EXPECT_EQ(luaString("events[6]"), "TK_UnZipOK_lobby|-");
    EXPECT_EQ(luaString("events[7]"), "TK_VerAllDownOK|-");
}

TEST_F(TKGameLayerWebTest, WebGetsGoThroughTheWebClientSlots)
{
    TKGameLayer* layer = TKGameLayer::create();
    eng::test::LogRecorder logs;
    char url[] = "http://example.invalid/x";
    EXPECT_EQ(layer->BlockGetWebsiteContent(url), -1);
    EXPECT_TRUE(logs.contains("[framework][TKGameLayer] BlockGetWebsiteContent: no web client"));

    TKLayerServices services;
    std::string sent;
    services.blockGetWebsiteContent = [&sent](const char*, char* out, int capacity, int& outLen, char* data,
                                              int dataLen) {
        sent.assign(data, static_cast<std::size_t>(dataLen));
        EXPECT_EQ(capacity, TKDataForLua::kDefaultCapacity);
        std::memcpy(out, "reply", 5);
        outLen = 5;
        return 0;
    };
    TKGameLayer* asked = nullptr;
    int askedKey = 0;
    services.asyncGetWebsiteContent = [&asked, &askedKey](const char*, TKGameLayer* target, int key, char*, int) {
        asked = target;
        askedKey = key;
        target->SetWaitAsyncHttpRes(true);
        return 0;
    };
    TKLayerServices::Set(services);
    TKDataForLua* send = layer->GetTKDataForLua(2);
    send->Reset(true);
    send->SetIntValue(77);
    EXPECT_EQ(layer->BlockGetWebsiteContent(url), 0);
    EXPECT_EQ(sent, std::string("\x4d\0\0\0", 4));
    EXPECT_EQ(layer->GetTKDataForLua(1)->GetBufferLen(), 5);
    EXPECT_EQ(std::string(layer->GetTKDataForLua(1)->GetBuffer(), 5), "reply");

    TKGameLayer* other = TKGameLayer::create();
    EXPECT_EQ(layer->AsyncGetWebsiteContent(url, other, 31), 0);
    EXPECT_EQ(asked, other);
    EXPECT_EQ(askedKey, 31);
    EXPECT_TRUE(other->GetWaitAsyncHttpRes());
}

TEST_F(TKGameLayerWebTest, BlockGetClampsALengthTheBufferCannotHold)
{
    TKLayerServices services;
    services.blockGetWebsiteContent = [](const char*, char*, int capacity, int& outLen, char*, int) {
        outLen = capacity + 100;
        return 5;
    };
    TKLayerServices::Set(services);
    TKGameLayer* layer = TKGameLayer::create();
    char url[] = "http://example.invalid/";
    EXPECT_EQ(layer->BlockGetWebsiteContent(url), 5);
    EXPECT_EQ(layer->GetTKDataForLua(1)->GetBufferLen(), layer->GetTKDataForLua(1)->GetBufferCapacity());
}

TEST_F(TKGameLayerWebTest, DestructionDetachesOnlyWhenTheWaitFlagsAreSet)
{
    std::vector<std::string> calls;
    TKLayerServices services;
    services.webClientLayerDestroyed = [&calls](TKGameLayer*) { calls.push_back("web"); };
    services.downloaderLayerDestroyed = [&calls](TKGameLayer*) { calls.push_back("download"); };
    TKLayerServices::Set(services);
    { TKGameLayer plain; }
    EXPECT_TRUE(calls.empty());
    {
        TKGameLayer waiting;
        waiting.SetWaitAsyncHttpRes(true);
        waiting.SetWaitDownloadRes(true);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"web", "download"}));
}

} // namespace
