/*
 * Checks how a view loads its layout, pins edge images, listens for events and deals with network
 * replies and time-outs. Layouts are written to disk by a helper and replies are built byte by
 * byte, so the parsing is tested on real input. Toasts and log lines are recorded, and the
 * blocking overlay shows whether a reply was handled. Sizes and orientation are static and shared
 * by the views, which is why tests set the orientation before they build one.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseLogicServices.h"
#include "scene/BaseView.h"
#include "support/LayoutBuilder.h"
#include "tests/scene/SceneFixture.h"

namespace {

using eng::test::LayoutBuilder;
using eng::test::LayoutNode;

// A layout with the nine edge images as direct children of its root.
std::string writeEdgeLayout(eng::test::Host& host)
{
    // The images get no position here, so the places found after loading were set by the view.
    LayoutNode root("Layer");
    root.type("Node").size(1280, 720);
    for (const char* name : {"imgLeftTop", "imgLeftMiddle", "imgLeftBottom", "imgRightTop", "imgRightMiddle",
                             "imgRightBottom", "imgCenterBottom", "imgCenterTop", "imgCenter"})
        root.child(LayoutNode(name).type("ImageView").size(10, 10));
    LayoutBuilder builder;
    builder.root(root);
    const std::string path = host.writableFile("ui/EdgeView.csb");
    EXPECT_TRUE(builder.save(path));
    return path;
}

class TestView : public BaseView {
public:
    explicit TestView(bool keepLandscape = false) : BaseView(keepLandscape) { init(); }
    eng::ui::ImageView* leftTop() const { return m_pImgLeftTop; }
    eng::ui::ImageView* rightBottom() const { return m_pImgRightBottom; }
};

// Replaces the whole set of logic services with one that only records toasts. The lambda captures
// this, so the object must stay where it was built while the services are in use.
struct Toasts {
    Toasts()
    {
        BaseLogicServices services;
        services.showToast = [this](const std::string& text, int) { texts.push_back(text); };
        BaseLogicServices::Set(services);
    }
    std::vector<std::string> texts;
};

TEST(BaseViewLayoutTest, EdgeImagesArePinnedToTheVisibleArea)
{
    struct Case {
        float width;
        // The design is 1280 wide and centred, so the root moves by half the surplus: (1560 -
        // 1280) / 2 = 140.
        eng::Vec2 root;
        // Relative to the root, so -140 is the left screen edge at a width of 1560. At 1800 the
        // area stops at 1680, which gives (1680 - 1280) / 2 = 200 instead of 260.
        eng::Vec2 leftTop;
        eng::Vec2 rightBottom;
    } cases[] = {
        {1560, {140, 0}, {-140, 720}, {1420, 0}},
        {1800, {260, 0}, {-200, 720}, {1480, 0}},
        {1280, {0, 0}, {0, 720}, {1280, 0}},
    };
    for (const Case& c : cases) {
        // The window size is fixed when the host is built, so each width needs a new host.
        eng::test::Host host(eng::Size(c.width, 720), eng::Size(c.width, 720));
        scenetest::resetSceneState();
        GameSceneBase::m_iGameOrientation = 0;
        const std::string path = writeEdgeLayout(host);
        {
            // The inner block ends the view's life before the scene state is reset and the host
            // goes.
            eng::RefPtr<TestView> view(new TestView());
            view->release();
            eng::Node* root = view->loadCsb(path);
            ASSERT_NE(nullptr, root);
            EXPECT_EQ("rootNode", root->getName());
            EXPECT_EQ(c.root, root->getPosition()) << c.width;
            ASSERT_NE(nullptr, view->leftTop());
            EXPECT_EQ(c.leftTop, view->leftTop()->getPosition()) << c.width;
            EXPECT_EQ(c.rightBottom, view->rightBottom()->getPosition()) << c.width;
            EXPECT_TRUE(view->leftTop()->isCascadeOpacityEnabled());
        }
        scenetest::resetSceneState();
    }
}

class BaseViewTest : public scenetest::SceneFixture {
protected:
    BaseViewTest() { GameSceneBase::m_iGameOrientation = 0; }
    // The scene owns the view after release(). The pointer is valid until the view is removed.
    TestView* addView()
    {
        auto* view = new TestView();
        host.add(view);
        view->release();
        return view;
    }
    Toasts toasts;
};

TEST_F(BaseViewTest, MissingLayoutLeavesNoRootAndSaysSo)
{
    eng::test::LogRecorder log;
    TestView* view = addView();
    EXPECT_EQ(nullptr, view->loadCsb("interfaces/NoSuch.csb"));
    EXPECT_TRUE(log.contains("[framework][BaseView] interfaces/NoSuch.csb is Lost !"));
    // The image pointers must stay null when no layout was found, not hold leftovers.
    EXPECT_EQ(nullptr, view->leftTop());
}

TEST_F(BaseViewTest, PortraitGamesSwapTheSharedSizesUnlessTheWindowKeepsLandscape)
{
    GameSceneBase::m_iGameOrientation = 1;
    eng::RefPtr<TestView> kept(new TestView(true));
    kept->release();
    // The sizes are static and follow the view built last: a view that keeps landscape leaves
    // 1280x720, the next one turns it to 720x1280, and back puts it right again.
    EXPECT_EQ(eng::Size(1280, 720), BaseView::s_designSize);
    eng::RefPtr<TestView> turned(new TestView(false));
    turned->release();
    EXPECT_EQ(eng::Size(720, 1280), BaseView::s_designSize);
    EXPECT_EQ(eng::Size(720, 1680), BaseView::s_maxSize);
    GameSceneBase::m_iGameOrientation = 0;
    eng::RefPtr<TestView> back(new TestView(true));
    back->release();
    EXPECT_EQ(eng::Size(1280, 720), BaseView::s_designSize);
}

TEST_F(BaseViewTest, OneListenerPerEventNameAndNoneAfterExit)
{
    TestView* view = addView();
    std::vector<int> fired;
    view->onAddLocalEventListener("Event_Test", [&](eng::EventCustom*) { fired.push_back(1); });
    view->onAddLocalEventListener("Event_Test", [&](eng::EventCustom*) { fired.push_back(2); });
    // The second registration under the same name replaces the first, so the event below adds only
    // a 2.
    EXPECT_EQ(1u, view->GetListenerCount());
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("Event_Test");
    EXPECT_EQ(std::vector<int>{2}, fired);
    // Leaving the scene takes the listeners away. The view may be gone after this line, so only
    // the dispatcher is used.
    view->removeFromParent();
    dispatcher->dispatchCustomEvent("Event_Test");
    EXPECT_EQ(std::vector<int>{2}, fired);
}

TEST_F(BaseViewTest, RequestTimeOutUnblocksCancelsAndTellsThePlayer)
{
    std::vector<TKGameLayer*> cancelled;
    SceneServices::Get().cancelAllAsyncRequest = [&](TKGameLayer* layer) { cancelled.push_back(layer); };
    TestView* view = addView();
    // 30 seconds is far beyond the stepped time, so the overlay can only go because of the request
    // time-out.
    BaseFunc::getInstance()->BlockUI(30);
    view->StartRequestTimer(5);
    EXPECT_TRUE(view->IsRequestPending());
    // 4.9 seconds is just short of the limit of 5; the next 0.2 reaches 5.1 and passes it.
    host.stepSeconds(4.9);
    EXPECT_TRUE(toasts.texts.empty());
    host.stepSeconds(0.2);
    EXPECT_FALSE(view->IsRequestPending());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_EQ(std::vector<TKGameLayer*>{view}, cancelled);
    EXPECT_EQ(std::vector<std::string>{"Request time out"}, toasts.texts);
    // A timer call that comes after the request has ended must not add a second toast.
    view->OnTimer(998);
    EXPECT_EQ(1u, toasts.texts.size());
}

TEST_F(BaseViewTest, AReplyStopsTheTimeOut)
{
    TestView* view = addView();
    view->StartRequestTimer(5);
    // The first four bytes are the result code, 0 for success, and the text follows.
    char ok[8] = {0, 0, 0, 0, 'o', 'k', 0, 0};
    view->CallBackAsyncHttpRes(ok, sizeof ok, nullptr, 12, 0);
    EXPECT_FALSE(view->IsRequestPending());
    host.stepSeconds(6);
    EXPECT_TRUE(toasts.texts.empty());
}

// Builds a reply as the view expects it: a 4-byte code in the machine's byte order, the text and a
// closing zero. reply(12, "Not enough coins") takes 4 + 16 + 1 = 21 bytes.
std::vector<char> reply(int code, const std::string& text)
{
    std::vector<char> bytes(4 + text.size() + 1, 0);
    std::memcpy(bytes.data(), &code, 4);
    std::memcpy(bytes.data() + 4, text.data(), text.size());
    return bytes;
}

TEST_F(BaseViewTest, ErrorRepliesAreShownAndLogged)
{
    struct Case {
        std::vector<char> bytes;
        // With a value other than 0 the view leaves the reply alone: no toast, no log line, and
        // the overlay stays.
        int transport;
        bool showToast;
        // A reply shorter than 4 bytes holds no code, so -1 and an empty text are shown. This
        // explains the leading blank in " Code[-1]".
        std::vector<std::string> toasts;
        // Empty means that no line may be logged and the UI must still be blocked.
        std::string logLine;
    } cases[] = {
        {reply(12, "Not enough coins"), 0, true, {"Not enough coins Code[12]"}, "HttpConnFail  MsgType[57]:code[12]Not enough coins"},
        {reply(12, "Not enough coins"), 0, false, {}, "HttpConnFail  MsgType[57]:code[12]Not enough coins"},
        {reply(12, "Not enough coins"), 3, true, {}, ""},
        {{1, 0}, 0, true, {" Code[-1]"}, "HttpConnFail  MsgType[57]:code[-1]"},
        {{}, 0, true, {" Code[-1]"}, "HttpConnFail  MsgType[57]:code[-1]"},
        // A text that runs to the end of the reply without its zero.
        {{5, 0, 0, 0, 'a', 'b'}, 0, true, {"ab Code[5]"}, "HttpConnFail  MsgType[57]:code[5]ab"},
    };
    for (Case& c : cases) {
        toasts.texts.clear();
        eng::test::LogRecorder log;
        TestView* view = addView();
        view->SetShowErrorToast(c.showToast);
        BaseFunc::getInstance()->BlockUI(30);
        // Passes a real null for the empty reply, since data() of an empty vector need not be
        // null.
        view->CallBackAsyncHttpRes(c.bytes.empty() ? nullptr : c.bytes.data(), static_cast<int>(c.bytes.size()),
                                   nullptr, 57, c.transport);
        EXPECT_EQ(c.toasts, toasts.texts);
        if (c.logLine.empty()) {
            EXPECT_EQ(0, log.count("HttpConnFail"));
            EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
        } else {
            EXPECT_TRUE(log.contains("[framework][BaseView] " + c.logLine)) << c.logLine;
            EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        }
        // The transport error leaves the overlay up, so it is removed here before the next case
        // blocks again.
        BaseFunc::getInstance()->unBlockUI();
    }
}

TEST_F(BaseViewTest, LoginAgainReplyOffersTheWayBackToLogin)
{
    scenetest::LaterSubsystems later;
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    TestView* view = addView();
    // Code 107 leads to a message box instead of the usual toast.
    const std::vector<char> bytes = reply(107, "Logged in elsewhere");
    view->CallBackAsyncHttpRes(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr, 6, 0);
    ASSERT_EQ(1u, later.calls.size());
    EXPECT_EQ("box:1:TIP:10086:Logged in elsewhere", later.calls[0]);
    EXPECT_TRUE(toasts.texts.empty());
    // The box only stores its action. Nothing moves to the login until the test runs it, as a
    // press on the button would.
    ASSERT_TRUE(later.boxAction);
    GameSceneBase::m_iGameOrientation = 0;
    later.boxAction();
    EXPECT_EQ("login", later.calls.back());
    ASSERT_NE(nullptr, GameSceneBase::m_pLoginLayer);
    // The login layer must hang on the scene created above, which the RefPtr keeps alive until the
    // end.
    EXPECT_EQ(scene.get(), GameSceneBase::m_pLoginLayer->getParent());
}

} // namespace
