/*
 * Checks the loading screen, first alone on the scene and then on the scene's road to the lobby,
 * and the closing of the ludo rules window. The fixture's show() puts a layer on the scene and
 * returns a counted reference, so a test can still read the layer after it has left the scene. The
 * tests either set the progress by hand and read the bar, head and text, or let the host step the
 * scene until the lobby view exists. resize() changes the view that the whole process shares, so a
 * test that uses it sets the 1280 width again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/GLView.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "lobby/shell/LobbyLayer.h"
#include "scene/GameFarmeBase.h"
#include "lobby/shell/LobbyLoadingLayer.h"
#include "lobby/shell/LobbyLudoHelp.h"
#include "support/Host.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using lobbytest::LobbyWindowFixture;
using lobbytest::Server;

class LobbyLoadingLayerTest : public LobbyWindowFixture {
protected:
    // A loading screen on the scene, held while the test reads it.
    eng::RefPtr<LobbyLoadingLayer> show()
    {
        eng::RefPtr<LobbyLoadingLayer> loading(new LobbyLoadingLayer());
        // The RefPtr has its own reference, so the one that came from new is given up here. After
        // that the returned pointer and the scene are what keep the layer alive.
        loading->release();
        scene()->addChild(loading.get());
        return loading;
    }
    void resize(float width)
    {
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, 720);
        // The design size is the same as the frame size, so the scale is 1 and the expected widths
        // can be written as plain design units.
        view->setDesignResolutionSize(width, 720, eng::ResolutionPolicy::SHOW_ALL);
    }
};

TEST_F(LobbyLoadingLayerTest, TheBarAndTheTextFollowTheProgressUpTo100)
{
    struct Case {
        float window;
        float frame;
        // The width of the bar at 100%, which is 15 less than the frame in both rows: 832 - 15 =
        // 817 and 1092 - 15 = 1077.
        float full;
    } windows[] = {{1280, 832, 817}, {1920, 1092, 1077}};
    for (const Case& w : windows) {
        SCOPED_TRACE(w.window);
        // The size is set before the layer is made, so the layer is laid out for this window from
        // the start.
        resize(w.window);
        eng::RefPtr<LobbyLoadingLayer> loading = show();
        EXPECT_EQ(0, loading->GetProNum());
        EXPECT_FLOAT_EQ(0.05f, loading->GetLoadTimeGap());
        EXPECT_EQ(0, loading->GetLimitTime());
        auto* frame = dynamic_cast<eng::ui::ImageView*>(eng::test::find(loading.get(), "rootNode/imgCenterBottom/imgLoadingBg"));
        ASSERT_NE(nullptr, frame);
        EXPECT_FLOAT_EQ(w.frame, frame->getContentSize().width);
        ASSERT_NE(nullptr, loading->GetBar());
        ASSERT_NE(nullptr, loading->GetBarHead());
        // The head is a child of the frame, so its x is measured within the frame and can be
        // compared with the bar's width below.
        EXPECT_EQ(frame, loading->GetBarHead()->getParent());

        struct Step {
            int progress;
            const char* text;
            // The filled part of the bar. At 35% in the 1280 window the bar is 817 * 0.35 = 285.95
            // wide, and the head stands at the same x.
            float share;
        } steps[] = {{0, "Loading...0%", 0}, {35, "Loading...35%", 0.35f}, {100, "Loading...100%", 1},
                     {140, "Loading...100%", 1}};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.progress);
            loading->SetProNum(s.progress);
            EXPECT_EQ(s.text, loading->GetProgressText()->getString());
            EXPECT_NEAR(w.full * s.share, loading->GetBar()->getContentSize().width, 0.01);
            EXPECT_FLOAT_EQ(16, loading->GetBar()->getContentSize().height);
            EXPECT_NEAR(w.full * s.share, loading->GetBarHead()->getPositionX(), 0.01);
            // The stored number is not limited: after 140 the getter returns 140, while the text
            // and the bar stop at 100.
            EXPECT_EQ(s.progress, loading->GetProNum());
        }
        loading->removeFromParent();
    }
    resize(1280);
}

TEST_F(LobbyLoadingLayerTest, WithoutADownloadedBackgroundThePackagedOneShowsWithTheVersion)
{
    eng::RefPtr<LobbyLoadingLayer> loading = show();
    auto* bg = dynamic_cast<eng::ui::ImageView*>(eng::test::find(loading.get(), "rootNode/imgBg"));
    ASSERT_NE(nullptr, bg);
    EXPECT_EQ("images/login_common/login_bg.jpg", bg->getTextureFile());
    // The picture is sized to the view's maximum and does not keep a size of its own.
    EXPECT_EQ(BaseView::s_maxSize, bg->getContentSize());
    auto* version = dynamic_cast<eng::ui::Text*>(eng::test::find(loading.get(), "rootNode/imgRightBottom/txtVersion"));
    ASSERT_NE(nullptr, version);
    EXPECT_EQ("v" + BaseFunc::getShowVersion(), version->getString());
    // Nothing below takes a tap while it loads.
    EXPECT_EQ("touchShield", eng::test::topHit(eng::Vec2(640, 360))->getName());
}

TEST_F(LobbyLoadingLayerTest, TheLobbyLoadingRunsTo100ThenShowsTheLobby)
{
    DataModel::getInstance()->setServerInfoData({Server(100, 1, 4000)});
    addGame(100, 0);
    auto* scene = static_cast<GameScene*>(GameSceneBase::m_pGameScene);
    // The scene answers null for a table game's id, so callers have to expect that there is no
    // loading screen.
    EXPECT_EQ(nullptr, scene->CreateInstanceLoading(100)) << "only the lobby has a loading screen";
    scene->ShowLobbyLoding(GameSceneBase::kLobbyGameId);
    host.step();
    ASSERT_NE(nullptr, GameSceneBase::m_pLobbyFarmeBase);
    // The reference is counted because the scene drops the layer when the lobby appears, and its
    // parent is still read after that.
    eng::RefPtr<LobbyLoadingLayer> loading;
    for (eng::Node* child : GameSceneBase::m_pLobbyFarmeBase->getChildren())
        if (auto* layer = dynamic_cast<LobbyLoadingLayer*>(child))
            loading = layer;
    ASSERT_TRUE(loading);
    std::vector<int> seen;
    ASSERT_TRUE(host.runUntil(
        [&] {
            // Runs each time the condition is tested. It waits for the text to exist and notes a
            // number only when it differs from the last one, so repeated frames add nothing while
            // a step backwards would be recorded and fail the growth check below.
            if (loading->GetProgressText() && (seen.empty() || seen.back() != loading->GetProNum()))
                seen.push_back(loading->GetProNum());
            return GameSceneBase::m_pLobbyView != nullptr;
        },
        2000));
    // A jump straight from 0 to 100 would leave only two entries. Stopping here also makes sure
    // that back() has an element to read.
    ASSERT_GE(seen.size(), 10u) << "the steps show one by one";
    EXPECT_EQ(100, seen.back());
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i - 1], seen[i]) << "the progress only grows";
    EXPECT_EQ(nullptr, loading->getParent()) << "the loading screen is gone";
    auto* lobby = dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView);
    ASSERT_NE(nullptr, lobby);
    EXPECT_TRUE(lobby->isRunning());
    EXPECT_EQ(lobby, LobbyLogic::getInstance()->m_pLobbyLayer);
    // The game buttons are looked up one step after the view appears, not in the frame that
    // created it.
    host.step();
    EXPECT_NE(nullptr, lobby->GetGameButton(100));
}

TEST_F(LobbyLoadingLayerTest, TheLudoRulesCloseByTheirButton)
{
    eng::RefPtr<LobbyLudoHelp> help(new LobbyLudoHelp());
    help->release();
    scene()->addChild(help.get());
    host.step();
    // The search covers the whole window, and exactly one match is required so that the click
    // cannot land on another control of the same name.
    const std::vector<eng::Node*> found = eng::test::findAll(help.get(), "Button_Close");
    ASSERT_EQ(1u, found.size());
    auto* close = dynamic_cast<eng::ui::Button*>(found.front());
    ASSERT_NE(nullptr, close);
    ASSERT_TRUE(host.click(close));
    // The window leaves its parent some steps after the click, so the test waits for it. The
    // counted reference keeps getParent() valid once the scene has let go.
    EXPECT_TRUE(host.runUntil([&] { return help->getParent() == nullptr; }, 120)) << "closed with its animation";
}

} // namespace
