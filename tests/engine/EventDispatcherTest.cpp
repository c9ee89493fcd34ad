#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TKInterface.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "EventsFixture.h"

using eng::EventListenerTouchOneByOne;
using eng::Node;
using eng::TouchInput;
using eng::Vec2;
using Log = std::vector<std::string>;

namespace eventstest {

class EventDispatcherTest : public EventsFixture {
protected:
    Log tapLog(int id = 1)
    {
        TouchInput::tap(id, Vec2(10, 10));
        return takeLog();
    }
    static eng::RefPtr<eng::Touch> makeTouch(int id)
    {
        auto* touch = new eng::Touch();
        touch->setTouchInfo(id, Vec2());
        eng::RefPtr<eng::Touch> owned(touch);
        touch->release();
        return owned;
    }
    Log beganLog(int id = 1)
    {
        TouchInput::begin(id, Vec2(10, 10));
        Log out = takeLog();
        TouchInput::cancel(id);
        takeLog();
        return out;
    }
};

// --- swallowing -------------------------------------------------------------------------------

struct SwallowCase {
    const char* name;
    bool frontClaims;
    bool frontSwallows;
    Log expected;
};

class EventDispatcherSwallowTest : public EventDispatcherTest,
                                   public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(EventDispatcherSwallowTest, OnlyASwallowingClaimHidesTheTouchFromLaterListeners)
{
    const SwallowCase& c = GetParam();
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    listenOn(back, true, false);
    listenOn(front, c.frontClaims, c.frontSwallows);
    step();
    EXPECT_EQ(tapLog(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EventDispatcherSwallow, EventDispatcherSwallowTest,
    ::testing::Values(
        SwallowCase{"ClaimSwallow", true, true, {"front:began", "front:ended"}},
        SwallowCase{"ClaimOnly", true, false, {"front:began", "back:began", "front:ended", "back:ended"}},
        SwallowCase{"SwallowWithoutClaim", false, true, {"front:began", "back:began", "back:ended"}},
        SwallowCase{"Neither", false, false, {"front:began", "back:began", "back:ended"}}),
    [](const ::testing::TestParamInfo<SwallowCase>& info) { return info.param.name; });

TEST_F(EventDispatcherTest, SwallowingClaimAlsoHidesTheLaterPhasesFromOtherClaimers)
{
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    listenOn(back, true, false);
    EventListenerTouchOneByOne* frontListener = listenOn(front, true, false);
    step();
    TouchInput::begin(1, Vec2(1, 1));
    EXPECT_EQ(takeLog(), (Log{"front:began", "back:began"}));
    // Both claimed; swallowing from now on hides the move from the one behind.
    frontListener->setSwallowTouches(true);
    TouchInput::move(1, Vec2(2, 2));
    EXPECT_EQ(takeLog(), (Log{"front:moved"}));
}

// --- order ------------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, SceneGraphListenersGoFrontMostFirst)
{
    // Draw order: scene, low(z -1), low/child, a(z 0), b(z 0, added later), top(z 3), top/child.
    Node* a = addNode(scene, "a", 0);
    Node* top = addNode(scene, "top", 3);
    Node* low = addNode(scene, "low", -1);
    Node* b = addNode(scene, "b", 0);
    Node* topChild = addNode(top, "top/child", 0);
    Node* lowChild = addNode(low, "low/child", 0);
    // Added in an order unrelated to the drawing.
    for (Node* node : {lowChild, a, topChild, b, low, top})
        listenOn(node);
    step();
    EXPECT_EQ(beganLog(), (Log{"top/child:began", "top:began", "b:began", "a:began", "low/child:began",
                               "low:began"}));
}

TEST_F(EventDispatcherTest, HigherGlobalZWinsOverDrawOrder)
{
    Node* back = addNode(scene, "back", 0);
    Node* deep = addNode(back, "deep", 0);
    Node* front = addNode(scene, "front", 5);
    deep->setGlobalZOrder(10);
    listenOn(front);
    listenOn(deep);
    listenOn(back);
    step();
    EXPECT_EQ(beganLog(), (Log{"deep:began", "front:began", "back:began"}));
}

TEST_F(EventDispatcherTest, ReorderTakesEffectAfterTheNextVisit)
{
    Node* a = addNode(scene, "a", 0);
    Node* b = addNode(scene, "b", 1);
    listenOn(a);
    listenOn(b);
    step();
    EXPECT_EQ(beganLog(), (Log{"b:began", "a:began"}));
    a->setLocalZOrder(2);
    step();
    EXPECT_EQ(beganLog(), (Log{"a:began", "b:began"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraphWithTiesInAddOrder)
{
    Node* node = addNode(scene, "node", 0);
    listenFixed("p3", 3);
    listenFixed("m1-first", -1);
    listenOn(node);
    listenFixed("p1", 1);
    listenFixed("m5", -5);
    listenFixed("m1-second", -1);
    listenFixed("p0", 0);
    step();
    EXPECT_EQ(beganLog(), (Log{"m5:began", "m1-first:began", "m1-second:began", "node:began", "p0:began",
                               "p1:began", "p3:began"}));
}

TEST_F(EventDispatcherTest, SameNodeListenersKeepAddOrder)
{
    Node* node = addNode(scene, "node", 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeRecorder("first", true, false), node);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeRecorder("second", true, false), node);
    step();
    EXPECT_EQ(beganLog(), (Log{"first:began", "second:began"}));
}

// --- claims -----------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, OnlyTheClaimerGetsTheLaterPhases)
{
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    listenOn(back, true, true);
    listenOn(front, false, false);
    step();
    TouchInput::begin(1, Vec2(5, 5));
    TouchInput::move(1, Vec2(6, 6));
    TouchInput::end(1, Vec2(7, 7));
    EXPECT_EQ(takeLog(), (Log{"front:began", "back:began", "back:moved", "back:ended"}));
    // The claim ends with the touch.
    TouchInput::move(1, Vec2(8, 8));
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(EventDispatcherTest, CancelGoesToTheClaimer)
{
    Node* node = addNode(scene, "node", 0);
    EventListenerTouchOneByOne* listener = listenOn(node, true, true);
    step();
    TouchInput::begin(1, Vec2(5, 5));
    EXPECT_EQ(listener->getClaimedTouchCount(), 1u);
    TouchInput::cancel(1);
    EXPECT_EQ(takeLog(), (Log{"node:began", "node:cancelled"}));
    EXPECT_EQ(listener->getClaimedTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, ClaimsAreTrackedPerTouchId)
{
    Node* left = addNode(scene, "left", 1);
    Node* right = addNode(scene, "right", 0);
    auto claimIfLeft = [this](const std::string& name, bool wantLeft) {
        auto* listener = makeRecorder(name, true, true);
        listener->onTouchBegan = [this, name, wantLeft](eng::Touch* touch, eng::Event*) {
            bool isLeft = touch->getLocation().x < 100;
            if (isLeft != wantLeft)
                return false;
            log.push_back(name + ":began" + std::to_string(touch->getId()));
            return true;
        };
        return listener;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(claimIfLeft("left", true), left);
    dispatcher()->addEventListenerWithSceneGraphPriority(claimIfLeft("right", false), right);
    step();
    TouchInput::begin(1, Vec2(10, 10));
    TouchInput::begin(2, Vec2(500, 10));
    TouchInput::move(2, Vec2(510, 10));
    TouchInput::move(1, Vec2(20, 10));
    TouchInput::end(2, Vec2(510, 10));
    TouchInput::end(1, Vec2(20, 10));
    EXPECT_EQ(takeLog(), (Log{"left:began1", "right:began2", "right:moved", "left:moved", "right:ended",
                              "left:ended"}));
}

TEST_F(EventDispatcherTest, TouchLocationsAreWorldPoints)
{
    Node* node = addNode(scene, "node", 0);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchMoved = [&seen](eng::Touch* touch, eng::Event*) {
        seen.push_back(touch->getLocation());
        seen.push_back(touch->getPreviousLocation());
        seen.push_back(touch->getStartLocation());
        seen.push_back(touch->getDelta());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    step();
    TouchInput::begin(1, Vec2(10, 20));
    TouchInput::move(1, Vec2(15, 22));
    TouchInput::move(1, Vec2(30, 40));
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[4], Vec2(30, 40));
    EXPECT_EQ(seen[5], Vec2(15, 22));
    EXPECT_EQ(seen[6], Vec2(10, 20));
    EXPECT_EQ(seen[7], Vec2(15, 18));
}

// --- one-by-one and all-at-once ---------------------------------------------------------------

TEST_F(EventDispatcherTest, AllAtOnceListenersGetOnlyUnswallowedTouches)
{
    Node* layer = addNode(scene, "layer", 0);
    Node* button = addNode(scene, "button", 1);
    auto* oneByOne = EventListenerTouchOneByOne::create();
    oneByOne->setSwallowTouches(true);
    oneByOne->onTouchBegan = [](eng::Touch* touch, eng::Event*) { return touch->getId() == 1; };
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne, button);
    std::vector<std::vector<int>> received;
    auto* allAtOnce = eng::EventListenerTouchAllAtOnce::create();
    allAtOnce->onTouchesBegan = [&received](const std::vector<eng::Touch*>& touches, eng::Event*) {
        std::vector<int> ids;
        for (eng::Touch* touch : touches)
            ids.push_back(touch->getId());
        received.push_back(ids);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(allAtOnce, layer);
    step();

    eng::RefPtr<eng::Touch> t1 = makeTouch(1), t2 = makeTouch(2), t3 = makeTouch(3);
    eng::EventTouch event(eng::EventTouch::EventCode::BEGAN, {t1.get(), t2.get(), t3.get()});
    dispatcher()->dispatchEvent(&event);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<int>{2, 3}));
    // The event shows all its touches again afterwards.
    EXPECT_EQ(event.getTouches().size(), 3u);

    // Not claimed, not swallowed: reaches the all-at-once listener.
    TouchInput::begin(2, Vec2(1, 1));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], (std::vector<int>{2}));
    TouchInput::begin(1, Vec2(1, 1));
    EXPECT_EQ(received.size(), 2u);
}

// --- skipped listeners ------------------------------------------------------------------------

enum class Setup { Visible, Hidden, ParentHidden, Detached, NeverAttached, Paused, Disabled, ResumedAfterPause };

std::string setupName(const ::testing::TestParamInfo<Setup>& info)
{
    static const char* const names[] = {"Visible", "Hidden", "ParentHidden", "Detached",
                                        "NeverAttached", "Paused", "Disabled", "ResumedAfterPause"};
    return names[static_cast<int>(info.param)];
}

class EventDispatcherSkipTest : public EventDispatcherTest, public ::testing::WithParamInterface<Setup> {};

TEST_P(EventDispatcherSkipTest, ListenersOfInactiveNodesAreSkipped)
{
    Node* parent = addNode(scene, "parent", 0);
    Node* node = addNode(parent, "node", 0);
    Node* loose = Node::create();
    loose->setName("node");
    eng::RefPtr<Node> keepLoose(loose);
    eng::RefPtr<Node> keepNode(node);
    bool expectDelivered = false;
    EventListenerTouchOneByOne* listener = nullptr;
    switch (GetParam()) {
    case Setup::Visible: listener = listenOn(node); expectDelivered = true; break;
    case Setup::Hidden: listener = listenOn(node); node->setVisible(false); break;
    case Setup::ParentHidden: listener = listenOn(node); parent->setVisible(false); break;
    case Setup::Detached: listener = listenOn(node); step(); parent->removeChild(node, false); break;
    case Setup::NeverAttached: listener = listenOn(loose); break;
    case Setup::Paused: listener = listenOn(node); node->pause(); break;
    case Setup::Disabled: listener = listenOn(node); listener->setEnabled(false); break;
    case Setup::ResumedAfterPause:
        listener = listenOn(node); node->pause(); node->resume(); expectDelivered = true; break;
    }
    step();
    EXPECT_EQ(beganLog(), expectDelivered ? Log{"node:began"} : Log{});
    EXPECT_EQ(dispatcher()->isListenerActive(listener), expectDelivered);
}

INSTANTIATE_TEST_SUITE_P(EventDispatcherSkip, EventDispatcherSkipTest,
                         ::testing::Values(Setup::Visible, Setup::Hidden, Setup::ParentHidden, Setup::Detached,
                                           Setup::NeverAttached, Setup::Paused, Setup::Disabled,
                                           Setup::ResumedAfterPause),
                         setupName);

TEST_F(EventDispatcherTest, ListenerOfANodeAddedLaterWakesWhenTheNodeEnters)
{
    Node* node = Node::create();
    node->setName("node");
    listenOn(node);
    scene->addChild(node);
    step();
    EXPECT_EQ(beganLog(), (Log{"node:began"}));
}

TEST_F(EventDispatcherTest, HiddenNodesCountWhenSkippingIsOff)
{
    Node* node = addNode(scene, "node", 0);
    listenOn(node);
    node->setVisible(false);
    dispatcher()->setSkipInvisibleTargets(false);
    EXPECT_EQ(beganLog(), (Log{"node:began"}));
}

TEST_F(EventDispatcherTest, DisabledDispatcherDeliversNothing)
{
    Node* node = addNode(scene, "node", 0);
    listenOn(node);
    int custom = 0;
    dispatcher()->addCustomEventListener("x", [&custom](eng::EventCustom*) { ++custom; });
    step();
    dispatcher()->setEnabled(false);
    EXPECT_TRUE(beganLog().empty());
    dispatcher()->dispatchCustomEvent("x");
    EXPECT_EQ(custom, 0);
    dispatcher()->setEnabled(true);
    EXPECT_EQ(beganLog(), (Log{"node:began"}));
}

TEST_F(EventDispatcherTest, PauseAndResumeForTargetCanRecurse)
{
    Node* parent = addNode(scene, "parent", 0);
    Node* child = addNode(parent, "child", 0);
    listenOn(parent);
    listenOn(child);
    step();
    dispatcher()->pauseEventListenersForTarget(parent);
    EXPECT_EQ(beganLog(), (Log{"child:began"}));
    dispatcher()->pauseEventListenersForTarget(parent, true);
    EXPECT_TRUE(beganLog().empty());
    dispatcher()->resumeEventListenersForTarget(parent, true);
    EXPECT_EQ(beganLog(), (Log{"child:began", "parent:began"}));
}

TEST_F(EventDispatcherTest, RemoveForTargetCanRecurseAndNodeDestructionRemoves)
{
    Node* parent = addNode(scene, "parent", 0);
    Node* child = addNode(parent, "child", 0);
    Node* other = addNode(scene, "other", 0);
    listenOn(parent);
    listenOn(child);
    listenOn(other);
    EXPECT_EQ(dispatcher()->getListenerCount(), 3u);
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    scene->removeChild(other);
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch)
{
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    listenOn(back);
    auto* listener = makeRecorder("front", false, false);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event* event) {
        log.push_back("front:began");
        event->stopPropagation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front);
    step();
    EXPECT_EQ(beganLog(), (Log{"front:began"}));
}

TEST_F(EventDispatcherTest, CurrentTargetIsTheListenersNode)
{
    Node* node = addNode(scene, "node", 0);
    Node* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](eng::Touch*, eng::Event* event) {
        seen = event->getCurrentTarget();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    TouchInput::begin(1, Vec2());
    EXPECT_EQ(seen, node);
}

TEST_F(EventDispatcherTest, BadListenersAreRejected)
{
    Node* node = addNode(scene, "node", 0);
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(empty, node);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeRecorder("x", true, false), nullptr);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EventListenerTouchOneByOne* listener = listenOn(node);
    dispatcher()->addEventListenerWithFixedPriority(listener, 3);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    EXPECT_EQ(listener->getAssociatedNode(), node);
}

TEST_F(EventDispatcherTest, CloneCopiesCallbacksAndSwallowing)
{
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    EventListenerTouchOneByOne* original = makeRecorder("rec", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(original, front);
    EventListenerTouchOneByOne* copy = original->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    dispatcher()->addEventListenerWithSceneGraphPriority(copy, back);
    step();
    dispatcher()->removeEventListener(original);
    EXPECT_EQ(beganLog(), (Log{"rec:began"}));
    EXPECT_EQ(copy->getAssociatedNode(), back);
}

// --- changes during a dispatch ----------------------------------------------------------------

TEST_F(EventDispatcherTest, RemovalDuringDispatchSkipsAtOnceAndDeletesAfterwards)
{
    Node* a = addNode(scene, "a", 3);
    Node* b = addNode(scene, "b", 2);
    Node* c = addNode(scene, "c", 1);
    EventListenerTouchOneByOne* self = listenOn(a);
    listenOn(b);
    EventListenerTouchOneByOne* later = listenOn(c);
    bool selfAliveInCallback = false;
    long before = eng::Ref::liveCount();
    self->onTouchBegan = [&, self, later](eng::Touch*, eng::Event*) {
        log.push_back("a:began");
        dispatcher()->removeEventListener(self);
        dispatcher()->removeEventListener(later);
        selfAliveInCallback = self->getReferenceCount() > 0 && !self->isRegistered();
        return false;
    };
    step();
    EXPECT_EQ(beganLog(), (Log{"a:began", "b:began"}));
    EXPECT_TRUE(selfAliveInCallback);
    EXPECT_EQ(eng::Ref::liveCount(), before - 2);
    EXPECT_EQ(beganLog(), (Log{"b:began"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNext)
{
    Node* a = addNode(scene, "a", 1);
    Node* d = addNode(scene, "d", 0);
    EventListenerTouchOneByOne* first = listenOn(a, false, false);
    bool added = false;
    first->onTouchBegan = [&, d](eng::Touch*, eng::Event*) {
        log.push_back("a:began");
        if (!added) {
            added = true;
            listenOn(d);
        }
        return false;
    };
    step();
    EXPECT_EQ(beganLog(), (Log{"a:began"}));
    EXPECT_EQ(beganLog(), (Log{"a:began", "d:began"}));
}

TEST_F(EventDispatcherTest, NodeDestroyedInItsOwnCallbackIsSafe)
{
    Node* back = addNode(scene, "back", 0);
    Node* victim = addNode(scene, "victim", 1);
    listenOn(back);
    auto* listener = makeRecorder("victim", true, false);
    listener->onTouchBegan = [this, victim](eng::Touch*, eng::Event*) {
        log.push_back("victim:began");
        victim->removeFromParent();
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, victim);
    step();
    TouchInput::begin(1, Vec2());
    eng::AutoreleasePool::getInstance().clear();
    TouchInput::end(1, Vec2());
    EXPECT_EQ(takeLog(), (Log{"victim:began", "back:began", "back:ended"}));
}

// --- custom, keyboard, mouse ------------------------------------------------------------------

TEST_F(EventDispatcherTest, CustomEventsCarryTheirDataSynchronously)
{
    int payload = 42;
    Log seen;
    eng::EventListenerCustom* handle = dispatcher()->addCustomEventListener("score", [&](eng::EventCustom* event) {
        seen.push_back(event->getEventName() + "=" + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getFixedPriority(), 1);
    dispatcher()->addCustomEventListener("other", [&](eng::EventCustom*) { seen.push_back("other"); });
    dispatcher()->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(seen, (Log{"score=42"}));

    eng::EventCustom event("score");
    int second = 7;
    event.setUserData(&second);
    dispatcher()->dispatchEvent(&event);
    EXPECT_EQ(seen, (Log{"score=42", "score=7"}));

    dispatcher()->removeEventListener(handle);
    dispatcher()->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EventDispatcherTest, CustomListenersFollowPriorityAndCanBeRemovedByName)
{
    Log seen;
    auto record = [&seen](const std::string& name) { return [&seen, name](eng::EventCustom*) { seen.push_back(name); }; };
    dispatcher()->addCustomEventListener("e", record("handle-1"));
    dispatcher()->addEventListenerWithFixedPriority(eng::EventListenerCustom::create("e", record("fixed-0")), 0);
    dispatcher()->addEventListenerWithFixedPriority(eng::EventListenerCustom::create("e", record("fixed-5")), 5);
    dispatcher()->addEventListenerWithFixedPriority(eng::EventListenerCustom::create("e", record("fixed-m2")), -2);
    dispatcher()->addCustomEventListener("keep", record("keep"));
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(seen, (Log{"fixed-m2", "fixed-0", "handle-1", "fixed-5"}));
    dispatcher()->removeCustomEventListeners("e");
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, CustomListenerRemovingAllOfItsNameDuringDispatch)
{
    int calls = 0;
    dispatcher()->addCustomEventListener("e", [&](eng::EventCustom*) {
        ++calls;
        dispatcher()->removeCustomEventListeners("e");
    });
    dispatcher()->addCustomEventListener("e", [&](eng::EventCustom*) { ++calls; });
    dispatcher()->dispatchCustomEvent("e");
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventDispatcherTest, KeyboardListenersGetPressAndRelease)
{
    Node* node = addNode(scene, "node", 0);
    Log seen;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::EventKeyboard::KeyCode key, eng::Event*) {
        seen.push_back(key == eng::EventKeyboard::KeyCode::KEY_BACK ? "down:back" : "down:other");
    };
    listener->onKeyReleased = [&](eng::EventKeyboard::KeyCode key, eng::Event*) {
        seen.push_back(key == eng::EventKeyboard::KeyCode::KEY_BACK ? "up:back" : "up:other");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    TouchInput::backKey();
    TouchInput::releaseKey(eng::EventKeyboard::KeyCode::KEY_A);
    EXPECT_EQ(seen, (Log{"down:back", "up:back", "up:other"}));
    auto* copy = listener->clone();
    dispatcher()->removeEventListener(listener);
    dispatcher()->addEventListenerWithFixedPriority(copy, 1);
    TouchInput::releaseKey(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(seen.back(), "up:back");
}

class MouseHook : public TKInterface {
public:
    void TKTouchElement_TKButtonMouseMove(eng::Vec2 point) override { points.push_back(point); }
    std::vector<Vec2> points;
};

TEST_F(EventDispatcherTest, MouseMoveFeedsTheHookAndTheListeners)
{
    std::vector<Vec2> listened;
    auto* listener = eng::EventListenerMouse::create();
    listener->onMouseMove = [&](eng::EventMouse* event) { listened.push_back(event->getLocation()); };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    TouchInput::mouseMove(Vec2(3, 4));
    {
        MouseHook hook;
        TKInterface::m_pInterface = &hook;
        TouchInput::mouseMove(Vec2(5, 6));
        eng::EventMouse down(eng::EventMouse::MouseEventType::MOUSE_DOWN);
        dispatcher()->dispatchEvent(&down);
        EXPECT_EQ(hook.points, (std::vector<Vec2>{Vec2(5, 6)}));
    }
    EXPECT_EQ(TKInterface::m_pInterface, nullptr);
    EXPECT_EQ(listened, (std::vector<Vec2>{Vec2(3, 4), Vec2(5, 6)}));
}

TEST_F(EventDispatcherTest, DestroyingTheDirectorDropsActiveTouches)
{
    Node* node = addNode(scene, "node", 0);
    listenOn(node);
    TouchInput::begin(1, Vec2());
    EXPECT_EQ(TouchInput::getActiveCount(), 1u);
    eng::Director::destroyInstance();
    EXPECT_EQ(TouchInput::getActiveCount(), 0u);
}

} // namespace eventstest
