/*
 * Checks the director's frame order, stopping, teardown, sizes and projection, and the
 * application's lifecycle calls. The order tests share one journal: small recording classes add a
 * line when the engine reaches them, and the whole list is compared at the end, so a missing,
 * repeated or misplaced step fails. Those classes borrow a pointer to the fixture's journal, which
 * has to be set before the engine can call them.
 */
#include <cmath>

#include "engine/2d/ActionManager.h"
#include "engine/2d/Application.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/TKInterface.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "tests/engine/CoreFixture.h"

using namespace eng;
using coretest::CoreFixture;
using coretest::StepAction;

namespace {

using Journal = std::vector<std::string>;

class RecordingHooks : public TKInterface {
public:
    explicit RecordingHooks(Journal* journal) : m_journal(journal) {}
    void TKRemoveChildManage_RemoveAllChild() override { m_journal->push_back("hook remove children"); }
    void TKResourceManage_RemoveAllUnusedTexture() override { m_journal->push_back("hook textures"); }

private:
    Journal* m_journal;
};

// Marks the drawing step; journal must be set before the node is first drawn.
class DrawNode : public Node {
public:
    Journal* journal = nullptr;
    void draw() override { journal->push_back("draw"); }
};

class EnterScene : public Scene {
public:
    Journal* journal = nullptr;
    void onEnter() override
    {
        // Written before Scene::onEnter(), so the line comes ahead of whatever the scene's nodes
        // do while entering.
        journal->push_back("scene replaced");
        Scene::onEnter();
    }
};

class DyingRef : public Ref {
public:
    explicit DyingRef(Journal* journal) : m_journal(journal) {}
    // Runs when the last reference goes, so for an autoreleased object this line marks the moment
    // the pool is cleared.
    ~DyingRef() override { m_journal->push_back("autorelease"); }

private:
    Journal* m_journal;
};

class TestApp : public Application {
public:
    Journal* journal = nullptr;
    // Handed back by applicationDidFinishLaunching(); false makes run() return 1.
    bool launch = true;
    bool applicationDidFinishLaunching() override
    {
        journal->push_back("launched");
        return launch;
    }
    void applicationDidEnterBackground() override { journal->push_back("app background"); }
    void applicationWillEnterForeground() override { journal->push_back("app foreground"); }
};

class DirectorTest : public CoreFixture {
protected:
    void TearDown() override
    {
        // The pointer is process-wide and the hooks are a local of the test body, already gone
        // here. It is cleared before the base teardown so that nothing run there can call through
        // it.
        TKInterface::m_pInterface = nullptr;
        CoreFixture::TearDown();
    }
    Journal journal;
};

TEST_F(DirectorTest, FrameStepsRunInOrder)
{
    RecordingHooks hooks(&journal);
    TKInterface::m_pInterface = &hooks;
    int target = 0;
    director()->getScheduler()->schedule([&](float) { journal.push_back("scheduler"); }, &target, 0.0f, 0,
                                         0.0f, false, "once");
    director()->getScheduler()->performInMainThread([&] { journal.push_back("main-thread queue"); });
    Node* actor = Node::create();
    scene->addChild(actor);
    actor->runAction(StepAction::create(10, [&](float) {
        // Two lines come before the action's turn, so it writes while the size is 2 and stays
        // silent once the journal holds three or more.
        if (journal.size() < 3)
            journal.push_back("action");
    }));
    // Built with new instead of a create() call, so init() and autorelease() are called by hand.
    auto* next = new EnterScene();
    next->journal = &journal;
    next->init();
    next->autorelease();
    auto* drawn = new DrawNode();
    drawn->journal = &journal;
    drawn->autorelease();
    next->addChild(drawn);
    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), scene); // pending until the frame
    (new DyingRef(&journal))->autorelease();

    step();
    // The new scene is drawn in the same frame that brings it in. The pool is cleared after
    // drawing and the child-removal hook but before the texture hook, so objects that die with the
    // pool are gone by the time unused textures are removed.
    EXPECT_EQ(journal, (Journal{"scheduler", "main-thread queue", "action", "scene replaced", "draw",
                                "hook remove children", "autorelease", "hook textures"}));
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    // The cast keeps the float rounding of 1/60; comparing with the double 1.0 / 60.0 would fail.
    EXPECT_DOUBLE_EQ(Clock::getInstance().getEngineTime(), static_cast<double>(1.0f / 60.0f));
}

TEST_F(DirectorTest, StopAnimationStopsEverything)
{
    int target = 0, fired = 0;
    director()->getScheduler()->scheduleUpdate(&target, 0, false, [&](float) { ++fired; });
    Node* node = Node::create();
    scene->addChild(node);
    StepAction* action = StepAction::create(10);
    node->runAction(action);
    director()->stopAnimation();
    // While stopped, five steps run no timer or action, count no frame and leave the engine clock
    // where it was.
    step(5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(action->steps, 0);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(Clock::getInstance().getEngineTime(), 0.0);
    director()->startAnimation();
    step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(action->steps, 1);
}

TEST_F(DirectorTest, DestroyInstanceResetsEverything)
{
    Scheduler* oldScheduler = director()->getScheduler();
    int target = 0;
    oldScheduler->schedule([](float) {}, &target, 1.0f, false, "k");
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(StepAction::create(10));
    long before = Ref::liveCount();
    Director::destroyInstance();
    // Autoreleased objects keep the pool's reference until it is cleared, so the live count is
    // compared only after this.
    AutoreleasePool::getInstance().clear();
    EXPECT_LT(Ref::liveCount(), before);
    // Asking for the instance again builds a new director, which must carry over no scene, view,
    // timer, action or frame count.
    Director* fresh = Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getOpenGLView(), nullptr);
    EXPECT_EQ(fresh->getScheduler()->getTimerCount(), 0u);
    EXPECT_EQ(fresh->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fresh->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, SizesFollowTheView)
{
    GLView* view = director()->getOpenGLView();
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);
    director()->setContentScaleFactor(2);
    EXPECT_EQ(director()->getWinSize(), Size(1280, 720));
    // Pixels are the design size times the content scale factor: 1280 x 2 by 720 x 2.
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(2560, 1440));
    view->setFrameSize(2400, 1080); // wider frame: wider design
    // The height stays at 720, so the scale is 1080 / 720 = 1.5 and the width becomes 2400 / 1.5 =
    // 1600.
    EXPECT_EQ(director()->getWinSize(), Size(1600, 720));
    EXPECT_EQ(director()->getVisibleSize(), Size(1600, 720));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
}

TEST_F(DirectorTest, ProjectionSetsTheSceneCamera)
{
    director()->setProjection(Director::Projection::_3D);
    Camera* camera = scene->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getType(), Camera::Type::PERSPECTIVE);
    EXPECT_FLOAT_EQ(camera->getFieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 960.0f / 640.0f);
    // The design height fills a 60 degree view at z = 0.
    float z = camera->getPosition3D().z;
    // Half the field of view is 30 degrees, so the visible height is 2 * z * tan(30); a z of about
    // 554.3 gives 640.
    EXPECT_NEAR(2 * z * std::tan(degreesToRadians(30)), 640, 1e-2);
    // The camera looks at the middle of the 960 wide view.
    EXPECT_FLOAT_EQ(camera->getLookAtTarget().x, 480);
    director()->setProjection(Director::Projection::_2D);
    // Switching back changes the same camera object, so the pointer fetched earlier still serves.
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
}

TEST_F(DirectorTest, LifecycleDispatchesEventsBeforeTheApp)
{
    TestApp app;
    app.journal = &journal;
    int lostContext = 0;
    app.setContextLostHandler([&] { ++lostContext; });
    app.setStartHook([&] { journal.push_back("start hook"); });
    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->addCustomEventListener("event_come_to_background",
                                       [&](EventCustom* e) { journal.push_back(e->getEventName()); });
    dispatcher->addCustomEventListener("event_come_to_foreground",
                                       [&](EventCustom* e) { journal.push_back(e->getEventName()); });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_EQ(Application::getGLContextAttrs().depthBits, 24);
    app.enterBackground();
    // The true argument reports a lost GL context: the handler runs once and the loss count goes
    // to 1.
    app.enterForeground(true);
    // On both transitions the custom event goes out before the application's own method, so
    // listeners have reacted by the time the app does.
    EXPECT_EQ(journal, (Journal{"start hook", "launched", "event_come_to_background", "app background",
                                "event_come_to_foreground", "app foreground"}));
    EXPECT_EQ(lostContext, 1);
    EXPECT_EQ(app.getContextLossCount(), 1);

    TestApp failing;
    failing.journal = &journal;
    failing.launch = false;
    EXPECT_EQ(failing.run(), 1);
}

TEST_F(DirectorTest, PurgeCachedDataRunsHandlers)
{
    int purged = 0;
    int id = director()->addPurgeHandler([&] { ++purged; });
    director()->purgeCachedData();
    // The id from addPurgeHandler identifies the handler to remove; the second purge no longer
    // finds it, so the count stays at 1.
    director()->removePurgeHandler(id);
    director()->purgeCachedData();
    EXPECT_EQ(purged, 1);
}

} // namespace
