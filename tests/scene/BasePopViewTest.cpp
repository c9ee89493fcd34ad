/*
 * Drives pop-up dialogs, the view registry and a base scene through their life on a host whose
 * time moves only when a test steps it. A small dialog layout is written to disk first, then
 * open() loads it into a pop-up and puts that on the scene. The animation tests step to just
 * before or after a phase boundary and look at scale, opacity, sound and the lobby event.
 * Orientation, registry and services are shared state, so a test sets the ones it depends on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "scene/BasePopView.h"
#include "scene/BaseScene.h"
#include "support/LayoutBuilder.h"
#include "tests/scene/SceneFixture.h"

namespace {

using eng::test::LayoutBuilder;
using eng::test::LayoutNode;

class TestPop : public BasePopView {
public:
    TestPop(bool animated, bool keepLandscape = false) : BasePopView(keepLandscape)
    {
        init();
        // Set before the pop-up joins the scene, as opacity and scale already differ between the
        // two modes right after host.add().
        m_bAnimated = animated;
        m_iPopSoundType = 1;
    }
    void CallbackAppearFinished() override { ++appeared; }
    int appeared = 0;
};

class BasePopViewTest : public scenetest::SceneFixture {
protected:
    // Uses EXPECT rather than ASSERT, because ASSERT returns from the function it stands in and
    // does not compile in a constructor.
    BasePopViewTest()
    {
        GameSceneBase::m_iGameOrientation = 0;
        LayoutBuilder builder;
        builder.root(LayoutNode("Dialog").type("Node").size(1280, 720).child(
            LayoutNode("btnClose").type("Button").size(80, 80).pos(900, 500)));
        path = host.writableFile("ui/Dialog.csb");
        EXPECT_TRUE(builder.save(path));
    }

    // The scene holds the only lasting reference after release(), so the returned pointer is
    // borrowed. A test that uses the pop-up after it has closed must hold it in a RefPtr.
    TestPop* open(bool animated, bool keepLandscape = false)
    {
        auto* pop = new TestPop(animated, keepLandscape);
        EXPECT_NE(nullptr, pop->loadCsb(path));
        host.add(pop, 100);
        pop->release();
        return pop;
    }
    // Compares addresses and never follows pop, so it may be asked about a pop-up that has already
    // been destroyed.
    bool onScene(TKGameLayer* pop)
    {
        for (eng::Node* child : host.scene()->getChildren())
            if (child == pop)
                return true;
        return false;
    }

    std::string path;
};

TEST_F(BasePopViewTest, LayoutGoesIntoTheCentredContentOverASplash)
{
    TestPop* pop = open(false);
    eng::Node* content = pop->GetContentNode();
    ASSERT_NE(nullptr, content);
    // The content sits at the middle of 1280x720 and the layout root is moved back by the same
    // amount. The dialog therefore still starts at 0,0, while scaling the content works around the
    // screen's centre.
    EXPECT_EQ(eng::Vec2(640, 360), content->getPosition());
    EXPECT_EQ(eng::Vec2(-640, -360), pop->getRootNode()->getPosition());
    EXPECT_EQ(content, pop->getRootNode()->getParent());
    ASSERT_NE(nullptr, pop->GetSplash());
    EXPECT_EQ(-1, pop->GetSplash()->getLocalZOrder());
    EXPECT_EQ(180, pop->GetSplash()->getOpacity());
    host.step();
    // Touches beside the dialog's button land on the splash.
    EXPECT_EQ(pop->GetSplash(), eng::test::topHit(eng::Vec2(100, 100)));
}

TEST_F(BasePopViewTest, AppearPlaysTheSoundFadesAndScalesInTime)
{
    // Must exist before open(), or a sound played on appearing would be missed.
    eng::test::AudioRecorder audio;
    TestPop* pop = open(true);
    EXPECT_EQ(0, pop->GetSplash()->getOpacity());
    EXPECT_FLOAT_EQ(0.7f, pop->GetContentNode()->getScale());
    // The first phase lasts 1/6 second: the splash reaches 180 and the content overshoots from 0.7
    // to 1.05. The extra millisecond steps past its end, hence the tolerance on the scale.
    host.stepSeconds(1.0 / 6 + 0.001);
    EXPECT_EQ(1, audio.count("play2d"));
    EXPECT_EQ("sounds/lobby_general_popup02.mp3", audio.entries().back().file);
    EXPECT_EQ(180, pop->GetSplash()->getOpacity());
    EXPECT_NEAR(1.05f, pop->GetContentNode()->getScale(), 0.01);
    EXPECT_EQ(0, pop->appeared);
    // The second phase takes 0.1 second and settles the scale at 1. Only then is the finished
    // callback due.
    host.stepSeconds(0.1 + 0.02);
    EXPECT_FLOAT_EQ(1.0f, pop->GetContentNode()->getScale());
    EXPECT_EQ(255, pop->GetContentNode()->getOpacity());
    EXPECT_EQ(1, pop->appeared);
}

TEST_F(BasePopViewTest, StillPopUpHasNoSoundAndGoesTheNextFrame)
{
    eng::test::AudioRecorder audio;
    scenetest::LaterSubsystems later;
    TestPop* pop = open(false);
    pop->m_bNotifyLobbyOnClose = true;
    EXPECT_FLOAT_EQ(1.0f, pop->GetContentNode()->getScale());
    pop->CloseLayer(false);
    // Without animation the lobby is told inside CloseLayer itself, while the pop-up leaves the
    // scene only in the frames that follow.
    EXPECT_EQ(std::vector<std::string>{"lobbyEvent:0"}, later.calls);
    EXPECT_TRUE(onScene(pop));
    host.step(2);
    EXPECT_FALSE(onScene(pop));
    EXPECT_EQ(0, audio.count("play2d"));
}

TEST_F(BasePopViewTest, AnimatedCloseBlocksTouchesThenTellsTheLobbyBeforeLeaving)
{
    scenetest::LaterSubsystems later;
    // The extra reference keeps the pop-up alive for the calls made after it has left the scene.
    eng::RefPtr<TestPop> pop(open(true));
    // 0.3 second is longer than the 1/6 plus 0.1 second of appearing, so closing starts from a
    // settled dialog.
    host.stepSeconds(0.3);
    pop->m_bNotifyLobbyOnClose = true;
    pop->CloseLayer(true);
    host.step();
    eng::Node* blocker = pop->getChildByName("closeBlocker");
    ASSERT_NE(nullptr, blocker);
    EXPECT_EQ(10086, blocker->getLocalZOrder());
    // The point is the centre of btnClose, so the blocker must win over the dialog's own button.
    EXPECT_EQ(blocker, eng::test::topHit(eng::Vec2(900, 500)));
    pop->CloseLayer(true); // a second press within the animation
    // Still short of the 1/6 second of closing, so neither the event nor the removal may have
    // happened. The next 0.1 second passes the end.
    host.stepSeconds(1.0 / 6 - 0.05);
    EXPECT_TRUE(later.calls.empty());
    EXPECT_TRUE(onScene(pop.get()));
    host.stepSeconds(0.1);
    EXPECT_FALSE(onScene(pop.get()));
    EXPECT_EQ(1, static_cast<int>(std::count(later.calls.begin(), later.calls.end(), "lobbyEvent:0")));
    // Closing again after the end must do nothing in either mode; the call list stays at one
    // entry.
    pop->CloseLayer(true);
    pop->CloseLayer(false);
    host.step(3);
    EXPECT_EQ(1u, later.calls.size());
}

TEST_F(BasePopViewTest, LandscapeDialogIsTurnedOnAPortraitScreen)
{
    GameSceneBase::m_iGameOrientation = 1;
    // The turn needs both the landscape flag and a portrait game. With the orientation back at 0,
    // the same flag leaves the rotation at 0.
    TestPop* pop = open(true, true);
    EXPECT_FLOAT_EQ(90, pop->GetContentNode()->getRotation());
    GameSceneBase::m_iGameOrientation = 0;
    TestPop* plain = open(true, true);
    EXPECT_FLOAT_EQ(0, plain->GetContentNode()->getRotation());
}

TEST_F(BasePopViewTest, PopUpsAreNotRegisteredButNamedViewsAre)
{
    open(false);
    EXPECT_TRUE(ViewMgr::getInstance()->GetViews().empty());

    eng::RefPtr<TKGameLayer> first(scenetest::newScreen("first"));
    eng::RefPtr<TKGameLayer> second(scenetest::newScreen("second"));
    first->release();
    second->release();
    host.add(first.get());
    ViewMgr* views = ViewMgr::getInstance();
    views->addView({true, true, first.get(), "LobbyLayer"});
    // A known name gets its view replaced instead of a second entry, and the main view keeps its
    // name even though this call passes false.
    views->addView({false, false, second.get(), "LobbyLayer"});
    ASSERT_EQ(1u, views->GetViews().size());
    EXPECT_EQ(second.get(), views->GetViews().at("LobbyLayer").m_pView);
    EXPECT_EQ("LobbyLayer", views->GetMainView());

    views->addView({true, true, first.get(), "Guide"});
    // Once Next is in, Guide has lost its entry and first its parent. first can still be asked
    // because the RefPtr holds it.
    views->addView({true, false, second.get(), "Next"});
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(0u, views->GetViews().count("Guide"));
    EXPECT_EQ("Next", views->GetMainView());
    EXPECT_EQ("Next", views->GetCurView());
}

TEST_F(BasePopViewTest, DestroyedViewsAreForgottenByTheRegistry)
{
    class NamedView : public BaseView {
    public:
        NamedView() { init(); }
    };
    auto* view = new NamedView();
    host.add(view);
    view->onEnter(ViewData{true, true, view, "LobbyLayer"});
    view->removeFromParent();
    // Drops the last reference, so view must not be used below. The registry keeps the name and
    // holds null in place of the pointer.
    view->release();
    ASSERT_EQ(1u, ViewMgr::getInstance()->GetViews().size());
    EXPECT_EQ(nullptr, ViewMgr::getInstance()->GetViews().at("LobbyLayer").m_pView);
    // Adding a view has to cope with the null left by the destroyed one, and with a null view of
    // its own.
    ViewMgr::getInstance()->addView({true, false, nullptr, "Other"});
    EXPECT_EQ("Other", ViewMgr::getInstance()->GetMainView());
}

TEST_F(BasePopViewTest, BaseSceneRemovesALeftOverOverlayWhenItLeaves)
{
    // -1 means not called yet, so a call with false can be told from no call at all.
    int replaceStatus = -1;
    SceneServices::Get().setReplaceSceneStatus = [&](bool on) { replaceStatus = on ? 1 : 0; };
    eng::RefPtr<BaseScene> scene(new BaseScene());
    scene->release();
    scene->init();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    EXPECT_EQ(0, replaceStatus);
    // No time is stepped before onExit(), so the overlay can only go because the scene leaves, not
    // because its 10 seconds ran out.
    BaseFunc::getInstance()->BlockUI(10);
    scene->onExit();
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

} // namespace
