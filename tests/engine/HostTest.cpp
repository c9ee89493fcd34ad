#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/2d/Application.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "platform/NativeEntryPoints.h"
#include "platform/SimulatedDevice.h"
#include "support/Checks.h"
#include "support/FileFixtures.h"
#include "support/HostFixture.h"
#include "support/HttpRecorder.h"
#include "support/ImageFixtures.h"
#include "support/LayoutBuilder.h"
#include "support/PlatformRecorders.h"
#include "support/Recorders.h"

using namespace eng;
using eng::test::node;
using eng::test::pictureFile;
using ::testing::HasSubstr;

namespace {

// The host's writable folder is also a search path, with a 120x60 button picture in it.
class HostTest : public test::HostFixture {
protected:
    HostTest()
    {
        Files::getInstance()->addSearchPath(host.writablePath(), true);
        Files::getInstance()->createDirectory(host.writableFile("pics"));
        test::writePngFile(host.writableFile("pics/btn.png"), 120, 60);
    }
    ~HostTest() override { LayoutLoader::destroyInstance(); }

    // "Layer" > "panel" > "btnBuy" (a button centred at 400,300) and "btnHidden" (hidden).
    Node* loadShop()
    {
        test::LayoutBuilder b;
        b.root(node("Layer").type("Node").size(960, 640).child(
            node("panel").type("Node").pos(100, 100)
                .child(node("btnBuy").type("Button").normal(pictureFile("pics/btn.png")).pos(300, 200))
                .child(node("btnHidden").type("Button").normal(pictureFile("pics/btn.png")).pos(0, 0)
                           .visible(false))));
        b.save(host.writableFile("layouts/Shop.csb"));
        Node* root = LayoutLoader::createNode("layouts/Shop.csb");
        if (root)
            host.add(root);
        step();
        return root;
    }

    ui::ListView* addList(int items)
    {
        ui::ListView* list = ui::ListView::create();
        list->setContentSize(Size(200, 300));
        list->setPosition(Vec2(100, 100));
        for (int i = 0; i < items; ++i) {
            ui::Button* item = ui::Button::create("pics/btn.png");
            item->setName("item" + std::to_string(i));
            list->pushBackCustomItem(item);
        }
        host.add(list);
        step();
        return list;
    }
};

TEST_F(HostTest, TapNodeOnANamedButtonOfALoadedLayoutFiresItsClick)
{
    Node* root = loadShop();
    ASSERT_NE(root, nullptr);
    auto* buy = dynamic_cast<ui::Button*>(test::find(scene, "Layer/panel/btnBuy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(test::find(root, "panel/btnBuy"), buy);
    EXPECT_EQ(test::find(scene, "Layer/btnBuy"), nullptr) << "paths go one level at a time";
    EXPECT_EQ(test::worldRect(buy), Rect(340, 270, 120, 60));

    test::WidgetEventRecorder events;
    events.record(buy);
    EXPECT_TRUE(host.tapNode("Layer/panel/btnBuy"));
    EXPECT_THAT(events.take(), ::testing::Contains("btnBuy:click"));

    // A hidden button is not hit-testable; click works on the pointer as tapNode does on the path.
    EXPECT_FALSE(host.tapNode("Layer/panel/btnHidden"));
    EXPECT_FALSE(host.tapNode("Layer/panel/noSuchButton"));
    step(60); // past the click cool-down
    EXPECT_TRUE(host.click(buy));
    EXPECT_THAT(events.take(), ::testing::Contains("btnBuy:click"));
}

TEST_F(HostTest, TapOnReleasesOnlyWhenTheTargetTookThePress)
{
    Node* root = loadShop();
    ASSERT_NE(root, nullptr);
    auto* buy = dynamic_cast<ui::Button*>(test::find(scene, "Layer/panel/btnBuy"));
    ASSERT_NE(buy, nullptr);
    test::WidgetEventRecorder events;
    events.record(buy);

    EXPECT_TRUE(host.tapOn(buy));
    EXPECT_THAT(events.take(), ::testing::Contains("btnBuy:click"));
    step(60);
    EXPECT_FALSE(host.tapAt(Vec2(10, 10), buy)) << "a press beside the button";

    // A plain node in front that swallows every press takes the tap: no click, and its own
    // listener sees the touch cancelled, not ended.
    Node* cover = Node::create();
    host.add(cover, 10);
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch*, Event*) {
        seen.push_back("began");
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { seen.push_back("ended"); };
    listener->onTouchCancelled = [&](Touch*, Event*) { seen.push_back("cancelled"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cover);
    step(60);
    EXPECT_FALSE(host.tapOn(buy));
    EXPECT_THAT(events.take(), ::testing::Not(::testing::Contains("btnBuy:click")));
    EXPECT_THAT(seen, ::testing::ElementsAre("began", "cancelled"));
    EXPECT_TRUE(host.tapOn(cover)) << "the node that took the press";
}

TEST_F(HostTest, DumpTreeIsStableText)
{
    Node* root = Node::create();
    root->setName("root");
    root->setPosition(Vec2(10, 20));
    root->setContentSize(Size(30, 40));
    Node* child = Node::create();
    child->setName("child");
    child->setTag(5);
    child->setVisible(false);
    root->addChild(child);
    host.add(root);
    const std::string expected = "eng::Node \"root\" tag=-1 (10,20) [30x40]\n"
                                 "  eng::Node \"child\" tag=5 (0,0) [0x0] hidden\n";
    EXPECT_EQ(test::dumpTree(root), expected);
    step(3);
    EXPECT_EQ(test::dumpTree(root), expected);
    EXPECT_EQ(test::findByTag(scene, 5), child);
    EXPECT_EQ(test::findAll(scene, "child"), std::vector<Node*>{child});
    EXPECT_FALSE(test::isEffectivelyVisible(child));
}

TEST_F(HostTest, SwipeScrollsAList)
{
    ui::ListView* list = addList(10);
    const Vec2 before = list->getInnerContainerPosition();
    host.scrollBy(list, Vec2(0, 150));
    EXPECT_GT(list->getInnerContainerPosition().y, before.y + 50);
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(HostTest, RecordersCaptureLogLinesCustomEventsAndSettingsWrites)
{
    test::LogRecorder logs;
    test::CustomEventRecorder custom({"shop_opened"});
    test::SettingsRecorder settings;

    eng::log("shop: %d items", 3);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("shop_opened");
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("other_event");
    Settings::getInstance()->setIntegerForKey("coins", 5);
    Settings::getInstance()->setStringForKey("name", "Ann");

    EXPECT_EQ(logs.count("shop: 3 items"), 1);
    EXPECT_EQ(custom.count("shop_opened"), 1);
    EXPECT_EQ(custom.events().size(), 1u);
    using Write = std::pair<std::string, std::string>;
    EXPECT_EQ(settings.writes(), (std::vector<Write>{{"coins", "5"}, {"name", "Ann"}}));
}

TEST_F(HostTest, BackgroundAndForegroundWithoutAnApplicationRaiseTheEngineEvents)
{
    test::CustomEventRecorder events({"event_come_to_background", "event_come_to_foreground"});
    host.enterBackground();
    EXPECT_TRUE(host.isInBackground());
    host.enterForeground(true);
    EXPECT_FALSE(host.isInBackground());
    ASSERT_EQ(events.events().size(), 2u);
    EXPECT_EQ(events.events()[0].first, "event_come_to_background");
    EXPECT_EQ(events.events()[1].first, "event_come_to_foreground");
}

class LifecycleApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

TEST_F(HostTest, BackgroundAndForegroundGoThroughTheApplicationWithContextLoss)
{
    LifecycleApp app;
    int contextLost = 0;
    app.setContextLostHandler([&] { ++contextLost; });
    test::CustomEventRecorder events({"event_come_to_background", "event_come_to_foreground"});
    host.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    host.enterForeground(true);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(contextLost, 1);
    EXPECT_EQ(app.getContextLossCount(), 1);
    EXPECT_EQ(events.events().size(), 2u);
}

TEST_F(HostTest, DeviceTurnsAndNetworkChanges)
{
    auto* device = platform::SimulatedDevice::getInstance();
    host.turnTo(platform::SimulatedDevice::kPortrait);
    EXPECT_EQ(device->pollOrientation(), platform::SimulatedDevice::kPortrait);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(720, 1280));
    host.turnTo(platform::SimulatedDevice::kLandscape);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(1280, 720));
    host.setNetwork("NO NETWORK");
    EXPECT_EQ(device->networkName(), "NO NETWORK");
}

TEST_F(HostTest, TypingReturnAndSliderDrags)
{
    ui::EditBox* box = ui::EditBox::create(Size(200, 40), "pics/btn.png");
    ASSERT_NE(box, nullptr);
    host.add(box);
    host.type(box, "Ann");
    EXPECT_TRUE(box->isEditing());
    host.pressReturn(box);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), std::string("Ann"));

    ui::Slider* slider = ui::Slider::create("pics/btn.png", "pics/btn.png");
    slider->setPosition(Vec2(480, 320));
    host.add(slider);
    step();
    EXPECT_EQ(host.dragSlider(slider, 75), 75);
    EXPECT_EQ(host.dragSlider(slider, 10), 10);
}

TEST_F(HostTest, WatchdogFailsWhenThePredicateHoldsTooLong)
{
    bool locked = true;
    EXPECT_NONFATAL_FAILURE(
        {
            test::Watchdog dog("message lock", [&] { return locked; }, 2.0);
            host.stepSeconds(2.1);
            EXPECT_TRUE(dog.fired());
        },
        "message lock");

    // Let go in between: the time starts again.
    test::Watchdog dog("message lock", [&] { return locked; }, 2.0);
    host.stepSeconds(1.5);
    locked = false;
    step();
    locked = true;
    host.stepSeconds(1.5);
    EXPECT_FALSE(dog.fired());
}

TEST_F(HostTest, LiveRefCheckSeesALeakAndActivityPerNode)
{
    test::LiveRefCheck check;
    Node* leaked = Node::create();
    leaked->retain();
    EXPECT_EQ(check.leaked(), 1);
    EXPECT_THAT(check.report(), HasSubstr("1 Ref object(s)"));
    leaked->release();
    EXPECT_EQ(check.leaked(), 0);
    EXPECT_EQ(check.report(), "");

    Node* busy = Node::create();
    busy->setName("busy");
    host.add(busy);
    busy->runAction(MoveBy::create(1, Vec2(10, 0)));
    busy->scheduleUpdate();
    test::NodeActivity activity = test::activityOf(busy);
    EXPECT_EQ(activity.actions, 1u);
    EXPECT_TRUE(activity.update);
    EXPECT_THAT(test::dumpActivity(scene), HasSubstr("busy actions=1 update"));
    host.stepSeconds(1.1);
    EXPECT_EQ(test::activityOf(busy).actions, 0u);
}

TEST_F(HostTest, HttpRecorderAnswersFromTheScript)
{
    test::HttpRecorder http;
    http.answer("/shop", 503, "busy", {"Retry-After: 3"});
    http.fail("/down");
    struct Seen {
        bool called = false;
        long code = -1;
        std::string body, error;
    };
    auto send = [&](const std::string& url, Seen& seen) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Type::POST);
        request->setRequestData("a=1", 3);
        request->setResponseCallback([&seen](HttpClient*, HttpResponse* response) {
            seen.called = true;
            seen.code = response->getResponseCode();
            seen.body = response->getResponseDataString();
            seen.error = response->getErrorBuffer();
        });
        HttpClient::getInstance()->send(request);
        EXPECT_TRUE(host.pumpUntil([&] { return seen.called; }));
    };
    Seen shop, down, other;
    send("http://example.invalid/shop/list", shop);
    send("http://example.invalid/down", down);
    send("http://example.invalid/else", other);
    EXPECT_EQ(shop.code, 503);
    EXPECT_EQ(shop.body, "busy");
    EXPECT_EQ(down.code, 0);
    EXPECT_FALSE(down.error.empty());
    EXPECT_EQ(other.code, 404);
    ASSERT_EQ(http.requests().size(), 3u);
    EXPECT_EQ(http.requests()[0].method, "POST");
    EXPECT_EQ(http.requests()[0].body, "a=1");
    EXPECT_EQ(http.count("/shop"), 1);
}

TEST_F(HostTest, AudioJavaAndNativeCallbackRecorders)
{
    test::writeText(host.writableFile("sounds/coin.mp3"), "ID3");
    test::AudioRecorder audio;
    host.stepSeconds(0.5);
    int id = AudioEngine::play2d("sounds/coin.mp3");
    ASSERT_EQ(audio.lines().size(), 1u);
    EXPECT_EQ(audio.lines()[0].rfind("0.50 AudioEngine play2d sounds/coin.mp3 #" + std::to_string(id), 0), 0u)
        << audio.lines()[0];
    EXPECT_EQ(audio.count("play2d"), 1);

    test::JavaCallRecorder java;
    std::string model;
    platform::JavaBridge::getInstance()->callStaticString(platform::kCommonSdkClass, "getDeviceModel",
                                                          platform::sig::kNoArgString, {}, model);
    EXPECT_EQ(java.methodNames(), std::vector<std::string>{"getDeviceModel"});

    test::NativeCallbackInjector inject;
    std::thread::id worker = inject.fromThread([](test::FakeJni& jni) {
        Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(jni.env(), jni.sdkClass(),
                                                                        jni.newString("p=1"));
    });
    auto records = inject.records("nativeCallBackWebViewReturnParam");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].texts, std::vector<std::string>{"p=1"});
    EXPECT_EQ(records[0].thread, worker);
    EXPECT_NE(worker, std::this_thread::get_id());
}

} // namespace
