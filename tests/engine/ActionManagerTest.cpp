#include "engine/2d/ActionManager.h"
#include "engine/2d/Node.h"
#include "support/AllocationCount.h"
#include "tests/engine/CoreFixture.h"

using namespace eng;
using coretest::CoreFixture;
using coretest::StepAction;

namespace {

class ActionManagerTest : public CoreFixture {
protected:
    ActionManager* manager() { return director()->getActionManager(); }
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    std::vector<std::string> calls;
};

TEST_F(ActionManagerTest, TargetsInOrderOfFirstActionAndActionsInStartOrder)
{
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(StepAction::create(10, [&](float) { calls.push_back("b1"); }));
    a->runAction(StepAction::create(10, [&](float) { calls.push_back("a1"); }));
    b->runAction(StepAction::create(10, [&](float) { calls.push_back("b2"); }));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "b2", "a1"}));
    EXPECT_EQ(b->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, ActionStartedDuringAFrameFirstStepsNextFrameAndFinishesOnTime)
{
    Node* node = addNode();
    RefPtr<StepAction> inner(StepAction::create(0.5f)); // read after the manager drops it
    node->runAction(StepAction::create(10, [&](float) {
        if (!node->getActionByTag(5)) {
            inner->setTag(5);
            node->runAction(inner.get());
        }
    }));
    step(1, 0.25f);
    EXPECT_EQ(inner->steps, 0);
    step(1, 0.25f);
    EXPECT_EQ(inner->steps, 1);
    step(1, 0.25f); // 0.5 s of its own: done and removed in this frame
    EXPECT_EQ(inner->steps, 2);
    EXPECT_EQ(inner->stops, 1);
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
}

TEST_F(ActionManagerTest, RemovingMidUpdateIsSafe)
{
    Node* a = addNode();
    Node* b = addNode();
    bool removed = false;
    a->runAction(StepAction::create(10, [&](float) {
        calls.push_back("a");
        if (removed)
            return;
        removed = true;
        b->stopAllActions();
        b->removeFromParent(); // b may die now
    }));
    b->runAction(StepAction::create(10, [&](float) { calls.push_back("b"); }));
    RefPtr<StepAction> self(StepAction::create(10)); // read after it is stopped
    self->setTag(3);
    Node* c = addNode();
    c->runAction(StepAction::create(10, [&, c](float) {
        calls.push_back("c");
        c->stopAllActions(); // removes itself and its sibling
    }));
    c->runAction(self.get());
    step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a"}));
    EXPECT_EQ(self->steps, 0);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, PausedWhileOffStageAndByPause)
{
    RefPtr<Node> node(Node::create());
    StepAction* action = StepAction::create(10);
    node->runAction(action);
    step();
    EXPECT_EQ(action->steps, 0); // not running: paused
    scene->addChild(node.get());
    step();
    EXPECT_EQ(action->steps, 1);
    node->pause();
    step();
    EXPECT_EQ(action->steps, 1);
    node->resume();
    step();
    EXPECT_EQ(action->steps, 2);
}

TEST_F(ActionManagerTest, TagQueriesAndRemoval)
{
    Node* node = addNode();
    StepAction* first = StepAction::create(10);
    StepAction* second = StepAction::create(10);
    StepAction* other = StepAction::create(10);
    first->setTag(1);
    second->setTag(1);
    other->setTag(2);
    node->runAction(first);
    node->runAction(second);
    node->runAction(other);
    EXPECT_EQ(node->getActionByTag(1), first);
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), second);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
}

// A countdown pulses its label each second: the label's actions are stopped and one is run again.
// After the first round the target's record and the manager's lists are reused, nothing is made.
TEST_F(ActionManagerTest, AnActionRunAgainOnItsTargetAllocatesNothing)
{
    Node* label = addNode();
    Node* ring = addNode();
    int pulses = 0;
    RefPtr<StepAction> pulse(StepAction::create(0.5f, [&](float) { ++pulses; }));
    RefPtr<StepAction> spin(StepAction::create(0.25f));
    auto second = [&] {
        label->stopAllActions();
        label->runAction(pulse.get());
        ring->runAction(spin.get());
        step(60, 1.0f / 60); // both end within the second and leave the manager
    };
    second();
    eng::test::AllocationCount::start();
    for (int i = 0; i < 3; ++i)
        second();
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
    EXPECT_EQ(4 * 30, pulses) << "every pulse ran its half second";
    EXPECT_EQ(0u, manager()->getNumberOfRunningActions());
}

// Short effects start one after another on targets the manager has never seen (coins flying in,
// a sum floating up): a new manager already has their records, the frames make nothing.
TEST_F(ActionManagerTest, EffectsOnTargetsNotSeenBeforeAllocateNothing)
{
    ActionManager own;
    std::vector<RefPtr<Node>> targets;
    std::vector<RefPtr<StepAction>> effects;
    for (int i = 0; i < 40; ++i) {
        targets.emplace_back(Node::create());
        effects.emplace_back(StepAction::create(0.1f * static_cast<float>(1 + i % 3)));
    }
    eng::test::AllocationCount::start();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        own.addAction(effects[i].get(), targets[i].get(), false);
        own.update(1.0f / 60);
    }
    for (int frame = 0; frame < 30; ++frame)
        own.update(1.0f / 60);
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
    EXPECT_EQ(0u, own.getNumberOfRunningActions());
    for (const RefPtr<StepAction>& effect : effects)
        EXPECT_EQ(1, effect->stops);
}

// A record left by one target and taken by the next starts clean: the new target's own pause
// state and actions, its place in the order of first actions.
TEST_F(ActionManagerTest, ARecordTakenByAnotherTargetStartsClean)
{
    Node* gone = addNode();
    gone->runAction(StepAction::create(10));
    gone->runAction(StepAction::create(10));
    manager()->pauseTarget(gone);
    gone->stopAllActions();
    step(); // the record is put aside
    Node* first = addNode();
    Node* fresh = addNode();
    first->runAction(StepAction::create(10, [&](float) { calls.push_back("first"); }));
    fresh->runAction(StepAction::create(10, [&](float) { calls.push_back("fresh"); }));
    RefPtr<Node> offStage(Node::create());
    offStage->runAction(StepAction::create(10, [&](float) { calls.push_back("off stage"); }));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "fresh"}));
    EXPECT_FALSE(manager()->isTargetPaused(fresh));
    EXPECT_TRUE(manager()->isTargetPaused(offStage.get()));
    EXPECT_EQ(1u, fresh->getNumberOfRunningActions());
    EXPECT_EQ(0u, gone->getNumberOfRunningActions());
    EXPECT_FALSE(manager()->isTargetPaused(gone));
    EXPECT_EQ(3u, manager()->getNumberOfRunningActions());
}

TEST_F(ActionManagerTest, ManagerKeepsTargetAliveUntilActionsStop)
{
    long before = Ref::liveCount();
    {
        Node* node = Node::create();
        node->runAction(StepAction::create(0.1f));
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(node->getReferenceCount(), 1u);
        scene->addChild(node);
        node->removeFromParentAndCleanup(false); // kept by its action
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
    EXPECT_GT(Ref::liveCount(), before);
    step(10, 0.1f); // the node is paused off stage: nothing finishes
    EXPECT_GT(Ref::liveCount(), before);
    manager()->removeAllActions();
    EXPECT_EQ(Ref::liveCount(), before);
}

} // namespace
