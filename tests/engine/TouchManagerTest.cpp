/*
 * Checks how TouchManager suspends touch listeners for a modal owner and brings them back. Calling
 * disableAllOthers opens a frame that holds the running, registered listeners outside the owner's
 * subtree, and restore with the same owner closes it. Frames can overlap, and a listener works
 * again once no frame holds it. Most tests send one touch and compare which listeners saw it
 * begin, in dispatch order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Layer.h"
#include "engine/events/TouchManager.h"
#include "EventsFixture.h"

using eng::Node;
using eng::TouchInput;
using eng::TouchManager;
using eng::Vec2;
using Log = std::vector<std::string>;

namespace eventstest {

class TouchManagerTest : public EventsFixture {
protected:
    static TouchManager* manager() { return TouchManager::getInstance(); }
    // Sends one touch and cancels it, so no touch stays active between calls. Only the began lines
    // are kept, which leaves the cancel entries out of the comparison. Taking the log means each
    // call sees just its own touch.
    Log beganLog()
    {
        TouchInput::begin(1, Vec2(10, 10));
        TouchInput::cancel(1);
        Log out;
        for (const std::string& line : takeLog())
            if (line.find(":began") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(TouchManagerTest, TouchListenersBoundToNodesRegisterThemselves)
{
    Node* node = addNode(scene, "node", 0);
    eng::EventListener* bound = listenOn(node);
    eng::EventListener* fixed = listenFixed("fixed", 1);
    auto* opted = makeRecorder("opted", true, false);
    // Opting out has to come before the listener is added, since adding is what registers it.
    opted->setRegisterWithTouchManager(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(opted, node);
    auto* all = eng::EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [](const std::vector<eng::Touch*>&, eng::Event*) {};
    dispatcher()->addEventListenerWithSceneGraphPriority(all, node);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [](eng::EventKeyboard::KeyCode, eng::Event*) {};
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);

    EXPECT_TRUE(manager()->isRegistered(bound));
    EXPECT_TRUE(manager()->isRegistered(all));
    // Fixed-priority listeners have no node and so no place in an owner's subtree, which is why
    // they stay out of the manager.
    EXPECT_FALSE(manager()->isRegistered(fixed));
    EXPECT_FALSE(manager()->isRegistered(opted));
    EXPECT_FALSE(manager()->isRegistered(keys));
    dispatcher()->removeEventListener(bound);
    EXPECT_FALSE(manager()->isRegistered(bound));
    // Once the node is gone, its remaining listeners must leave the manager as well, or it would
    // keep stale entries.
    scene->removeChild(node);
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(manager()->getElementCount(), 0u);
}

TEST_F(TouchManagerTest, DisableAllOthersSparesTheOwnerSubtreeAndFixedListeners)
{
    Node* background = addNode(scene, "background", 0);
    Node* modal = addNode(scene, "modal", 1);
    Node* modalButton = addNode(modal, "modalButton", 0);
    Node* parked = Node::create();
    parked->setName("parked");
    // The parked node has no parent, so this reference keeps it alive until it joins the scene.
    eng::RefPtr<Node> keepParked(parked);
    listenOn(background);
    listenOn(modal);
    listenOn(modalButton);
    listenOn(parked);
    listenFixed("fixed", 1);
    step();
    // Only the running background is taken; the parked node is not running.
    EXPECT_EQ(manager()->disableAllOthers(modal), 1u);
    EXPECT_EQ(beganLog(), (Log{"modalButton:began", "modal:began", "fixed:began"}));
    // It was not taken while parked, so it receives touches on entering even though the modal
    // frame is still open.
    scene->addChild(parked, 5);
    step();
    EXPECT_EQ(beganLog(), (Log{"parked:began", "modalButton:began", "modal:began", "fixed:began"}));
    EXPECT_TRUE(manager()->restore(modal));
    EXPECT_EQ(beganLog(), (Log{"parked:began", "modalButton:began", "modal:began", "background:began",
                               "fixed:began"}));
    // The frame is already closed, so a second restore finds nothing and says so.
    EXPECT_FALSE(manager()->restore(modal));
}

TEST_F(TouchManagerTest, LaterRegistrationsStayOn)
{
    Node* background = addNode(scene, "background", 0);
    listenOn(background);
    step();
    // With no owner there is no subtree to spare, so every listener registered and running by now
    // is suspended. The one added afterwards is not.
    manager()->disableAllOthers(nullptr);
    Node* fresh = addNode(scene, "fresh", 1);
    listenOn(fresh);
    step();
    EXPECT_EQ(beganLog(), (Log{"fresh:began"}));
}

// The order of closing two overlapping frames is the parameter, since neither order may wake a
// listener too early.
struct NestCase {
    const char* name;
    bool restoreOuterFirst;
};

class TouchManagerNestTest : public TouchManagerTest, public ::testing::WithParamInterface<NestCase> {};

TEST_P(TouchManagerNestTest, ElementsComeBackOnlyWhenNoFrameHoldsThem)
{
    Node* background = addNode(scene, "background", 0);
    Node* first = addNode(scene, "first", 1);
    Node* second = addNode(scene, "second", 2);
    listenOn(background);
    listenOn(first);
    step();
    manager()->disableAllOthers(first);   // takes background
    listenOn(second);
    step();
    manager()->disableAllOthers(second);  // takes background (again) and first
    EXPECT_EQ(manager()->getFrameCount(), 2u);
    EXPECT_EQ(beganLog(), (Log{"second:began"}));

    if (GetParam().restoreOuterFirst) {
        manager()->restore(first);
        // The background is held by both frames, so closing the first one changes nothing yet.
        EXPECT_EQ(beganLog(), (Log{"second:began"}));
        manager()->restore(second);
    } else {
        manager()->restore(second);
        // Closing the second frame frees "first", which no other frame holds, while the background
        // still waits for the outer one.
        EXPECT_EQ(beganLog(), (Log{"second:began", "first:began"}));
        manager()->restore(first);
    }
    EXPECT_EQ(beganLog(), (Log{"second:began", "first:began", "background:began"}));
    EXPECT_EQ(manager()->getFrameCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TouchManagerNest, TouchManagerNestTest,
                         ::testing::Values(NestCase{"OuterFirst", true}, NestCase{"InnerFirst", false}),
                         [](const ::testing::TestParamInfo<NestCase>& info) { return info.param.name; });

TEST_F(TouchManagerTest, TheAppsOwnEnabledFlagIsLeftAlone)
{
    Node* background = addNode(scene, "background", 0);
    Node* other = addNode(scene, "other", 1);
    listenOn(background);
    eng::EventListener* off = listenOn(other);
    // Suspension is kept apart from this flag, so a restore must not switch on a listener that the
    // app has switched off.
    off->setEnabled(false);
    step();
    manager()->disableAllOthers(nullptr);
    manager()->restore(nullptr);
    EXPECT_FALSE(off->isEnabled());
    EXPECT_EQ(beganLog(), (Log{"background:began"}));
}

TEST_F(TouchManagerTest, RemovedElementsLeaveTheirFrames)
{
    Node* a = addNode(scene, "a", 0);
    eng::EventListener* listener = listenOn(a);
    step();
    manager()->disableAllOthers(nullptr);
    EXPECT_TRUE(listener->isSuspendedByTouchManager());
    // Removal gives up the dispatcher's reference, so the test holds its own until the listener is
    // added again.
    listener->retain();
    dispatcher()->removeEventListener(listener);
    // Leaving the manager also clears the suspension; otherwise the listener would stay deaf after
    // being added again.
    EXPECT_FALSE(listener->isSuspendedByTouchManager());
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
    listener->release();
    EXPECT_EQ(beganLog(), (Log{"a:began"}));
    // The frame itself is still open although its one element has left, so restore still succeeds.
    EXPECT_TRUE(manager()->restore(nullptr));
}

TEST_F(TouchManagerTest, DestroyInstanceBringsHeldElementsBack)
{
    Node* a = addNode(scene, "a", 0);
    listenOn(a);
    step();
    manager()->disableAllOthers(nullptr);
    EXPECT_TRUE(beganLog().empty());
    // Listeners outlive the manager, so it must release those it holds before it goes.
    TouchManager::destroyInstance();
    EXPECT_EQ(beganLog(), (Log{"a:began"}));
}

// A modal layer the way the app builds one: the frame opens before the layer's own entry, while
// its children are not running yet, and closes after its exit.
class ModalLayer : public eng::Layer {
public:
    static ModalLayer* create() { return eng::createAutoreleased<ModalLayer>(); }
    void onEnter() override
    {
        TouchManager::getInstance()->disableAllOthers(this);
        Layer::onEnter();
    }
    void onExit() override
    {
        // Children leave first, while the frame is still open, and the other listeners wake up
        // after that.
        Layer::onExit();
        TouchManager::getInstance()->restore(this);
    }
};

TEST_F(TouchManagerTest, ModalLayerBlocksEverythingButItsOwnChildren)
{
    Node* background = addNode(scene, "background", 0);
    listenOn(background);
    step();
    ModalLayer* modal = ModalLayer::create();
    // The button is attached before the layer enters, so it counts as part of the owner's subtree
    // even though it is not running yet.
    Node* button = addNode(modal, "button", 0);
    listenOn(button);
    modal->setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    modal->setTouchEnabled(true, false, true);
    scene->addChild(modal, 10);
    step();
    EXPECT_EQ(beganLog(), (Log{"button:began"}));
    EXPECT_EQ(TouchInput::getActiveCount(), 0u);
    // Removal triggers onExit, which closes the frame without any further call.
    modal->removeFromParent();
    step();
    EXPECT_EQ(beganLog(), (Log{"background:began"}));
    EXPECT_EQ(manager()->getFrameCount(), 0u);
}

} // namespace eventstest
