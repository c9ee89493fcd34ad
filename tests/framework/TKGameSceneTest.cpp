/*
 * Runs scenes and nodes in a live engine to check two things: that the first TKGameScene installs
 * a TKCommon as TKInterface::m_pInterface, and that TKRemoveChildManage takes queued nodes off the
 * screen only after the frame has drawn them. A queue test adds nodes through host and hands them
 * to RemoveChild. Where it expects the frame to act, it builds a TKGameScene first and calls
 * host.step(), which runs one frame. The hook and the queue are process-wide, so each test relies
 * on the fixture to reset them before and after it.
 */
#include <string>
#include <vector>

#include "TKLayerFixture.h"
#include "engine/2d/Layer.h"
#include "framework/TKCommon.h"

namespace {

using TKGameSceneTest = fwtest::LayerFixture;

TEST_F(TKGameSceneTest, OnlyTheFirstSceneInstallsTheHook)
{
    // Holds only because the fixture has removed any hook that an earlier test left behind.
    EXPECT_EQ(TKInterface::m_pInterface, nullptr);
    EXPECT_FALSE(TKGameScene::m_bIni);
    TKGameScene* first = TKGameScene::create();
    ASSERT_NE(first, nullptr);
    TKInterface* hook = TKInterface::m_pInterface;
    // dynamic_cast gives null for a null pointer too, so this one check covers both that a hook
    // exists and that it is a TKCommon.
    EXPECT_NE(dynamic_cast<TKCommon*>(hook), nullptr);
    EXPECT_TRUE(TKGameScene::m_bIni);

    TKGameScene* second = TKGameScene::create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TKInterface::m_pInterface, hook);
    host.step(); // both scenes autoreleased; the hook stays
    EXPECT_EQ(TKInterface::m_pInterface, hook);
}

// A node that notes, when drawn, whether it is still attached.
class DrawProbe : public eng::Node {
public:
    // Reports the destruction through a flag outside the node, so a test can check it when the
    // node itself may no longer be touched. The flag must outlive the node; a null pointer turns
    // the report off.
    ~DrawProbe() override
    {
        if (destroyed)
            *destroyed = true;
    }
    // A draw without a parent adds 0, so a count of 1 after one frame means that the node was
    // drawn before it was detached.
    void draw() override { drawsWhileAttached += getParent() != nullptr ? 1 : 0; }
    int drawsWhileAttached = 0;
    bool* destroyed = nullptr;
};

using TKRemoveChildManageTest = fwtest::LayerFixture;

TEST_F(TKRemoveChildManageTest, QueuedViewLeavesRightAfterTheFramesDraw)
{
    TKGameScene scene;
    auto* view = new DrawProbe();
    // This reference keeps the view alive once the scene and the queue have dropped theirs, so the
    // checks after the frame can still read it. The release below gives back the reference that
    // came from new.
    eng::RefPtr<DrawProbe> keep(view);
    view->release();
    host.add(view);
    eng::test::LogRecorder logs;
    TKRemoveChildManage* manage = TKRemoveChildManage::sharedRemoveChildManage();
    manage->RemoveChild(view, nullptr);
    // The second request for the same view must not add another entry: the count stays 1 and only
    // a log line tells of it.
    manage->RemoveChild(view, nullptr);
    EXPECT_EQ(manage->GetQueuedCount(), 1u);
    EXPECT_TRUE(logs.contains("TKRemoveChildManage::RemoveChild  have in arr"));
    EXPECT_EQ(view->getParent(), host.scene()) << "nothing leaves before the frame";

    host.step();
    EXPECT_EQ(view->drawsWhileAttached, 1) << "the view was still drawn in that frame";
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_FALSE(view->isRunning());
    EXPECT_EQ(manage->GetQueuedCount(), 0u);
}

TEST_F(TKRemoveChildManageTest, QueuingSwitchesOffTheInputOfChildLayers)
{
    eng::Node* view = eng::Node::create();
    eng::Layer* layer = eng::Layer::create();
    eng::Node* plain = eng::Node::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    view->addChild(layer);
    view->addChild(plain);
    host.add(view);
    // No frame is run here: the input goes off at the moment of queuing, so a view waiting for
    // removal takes no more touches or keys. The plain node checks that children which are not
    // layers do no harm.
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(view, nullptr);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
}

TEST_F(TKRemoveChildManageTest, NodesNotRunningOrMovedAwayAreLeftAlone)
{
    TKGameScene scene;
    TKRemoveChildManage* manage = TKRemoveChildManage::sharedRemoveChildManage();
    // This node was never added to the scene, so it is not running and the queue refuses it.
    eng::Node* offScreen = eng::Node::create();
    manage->RemoveChild(offScreen, nullptr);
    EXPECT_EQ(manage->GetQueuedCount(), 0u);

    eng::Node* first = eng::Node::create();
    eng::Node* second = eng::Node::create();
    eng::Node* moved = eng::Node::create();
    host.add(first);
    host.add(second);
    first->addChild(moved);
    manage->RemoveChild(moved, first);
    // The extra reference carries the node from one parent to the other, and the release after
    // addChild balances it.
    moved->retain();
    moved->removeFromParentAndCleanup(false);
    second->addChild(moved);
    moved->release();
    host.step();
    EXPECT_EQ(moved->getParent(), second) << "it no longer had the queued parent";
}

TEST_F(TKRemoveChildManageTest, QueueKeepsTheNodeAliveUntilTheRemoval)
{
    TKGameScene scene;
    bool destroyed = false;
    auto* view = new DrawProbe();
    view->destroyed = &destroyed;
    host.add(view);
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(view, host.scene());
    view->release(); // the scene and the queue still hold it
    // The count goes 1 from new, 2 with host.add, 3 with RemoveChild, and back to 2 with the
    // release. After removeFromParent only the queue's reference is left, and the frame drops that
    // one.
    EXPECT_EQ(view->getReferenceCount(), 2u);
    view->removeFromParent(); // gone from the screen, still queued
    EXPECT_FALSE(destroyed);
    host.step();
    EXPECT_TRUE(destroyed);
}

TEST_F(TKRemoveChildManageTest, RemovalQueuedDuringTheRemovalIsCarriedOutInTheSamePass)
{
    TKGameScene scene;
    eng::RefPtr<eng::Node> a(eng::Node::create());
    eng::RefPtr<eng::Node> b(eng::Node::create());
    host.add(a.get());
    host.add(b.get());
    // Queues another node from inside its own removal. Taking a off the screen calls onExit on
    // this child, which adds b while the queue is being worked through, so the pass must cope with
    // a queue that grows under it.
    struct Exiting : public eng::Node {
        void onExit() override
        {
            eng::Node::onExit();
            TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(other, nullptr);
        }
        eng::Node* other = nullptr;
    };
    auto* child = new Exiting();
    child->other = b.get();
    a->addChild(child);
    child->release();
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(a.get(), nullptr);
    host.step();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr) << "queued by a removal of this frame";
    EXPECT_EQ(TKRemoveChildManage::sharedRemoveChildManage()->GetQueuedCount(), 0u);
}

} // namespace
