/*
 * Pins down when an action started in the middle of a frame first advances. Under the director, an
 * action added by a scheduled callback waits for the next frame. A standalone ActionManager treats
 * each update() as a frame of its own, unless beginFrame() has already opened one.
 */
#include <vector>

#include "engine/2d/ActionManager.h"
#include "engine/2d/Node.h"
#include "engine/2d/actions/Actions.h"
#include "tests/engine/CoreFixture.h"

using namespace eng;
using coretest::CoreFixture;
using coretest::StepAction;

namespace {

// Frames of 0.25 s; the clock reads 0.25 × frame number.
class DirectorFrameTest : public CoreFixture {
protected:
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    double clock() const { return Clock::getInstance().getEngineTime(); }
};

// An action started by a scheduled callback (step 2 of a frame) must not see that frame's dt.
TEST_F(DirectorFrameTest, ActionStartedByACallbackFirstAdvancesNextFrame)
{
    Node* node = addNode();
    step(1, 0.25f);
    // Stays at -1 if the callback never runs, which the ASSERT_GT below catches.
    double start = -1;
    node->scheduleOnce([&](float) {
        start = clock();
        node->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    }, 0.0f, "start");
    step(1, 0.25f);
    ASSERT_GT(start, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    // The first 0.25 s of a 0.5 s move covers half the way: 100 x 0.5 = 50.
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1, 0.25f); // clock = start + 0.5
    EXPECT_DOUBLE_EQ(clock(), start + 0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorFrameTest, ZeroDelayStartedByACallbackRunsOnTheNextFrame)
{
    Node* node = addNode();
    std::vector<uint64_t> frames;
    node->scheduleOnce([&](float) {
        node->runAction(Sequence::create({DelayTime::create(0),
                                          CallFunc::create([&] { frames.push_back(director()->getTotalFrames()); })}));
    }, 0.0f, "start");
    step(1, 0.25f);
    // The callback ran in this frame, so even a zero delay cannot finish before started + 1.
    uint64_t started = director()->getTotalFrames();
    EXPECT_TRUE(frames.empty());
    step(1, 0.25f);
    EXPECT_EQ(frames, (std::vector<uint64_t>{started + 1}));
}

// Without the director a manager's update() still makes its own frames.
TEST_F(DirectorFrameTest, StandaloneManagerStepsActionsAddedBetweenUpdates)
{
    ActionManager manager;
    Node* node = addNode();
    StepAction* action = StepAction::create(1.0f);
    manager.addAction(action, node, false);
    manager.update(0.5f);
    EXPECT_EQ(action->steps, 1);
    // An action added after beginFrame() belongs to the frame already open, so the next update()
    // skips it. The update() after that starts a new frame and steps it.
    manager.beginFrame();
    StepAction* late = StepAction::create(1.0f);
    manager.addAction(late, node, false);
    manager.update(0.5f);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(late->steps, 0);
    manager.update(0.5f);
    EXPECT_EQ(late->steps, 1);
    // late has run 0.5 s of its 1 s and is still held by this local manager.
    manager.removeAllActions();
}

} // namespace
