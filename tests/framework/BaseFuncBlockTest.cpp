/*
 * Checks the blocking overlay that BaseFunc lays over the running scene, then its helpers for
 * pop-in, shake, shadow layer and draw order. A test blocks or animates, moves the host's clock by
 * frames or seconds, and reads the result from the scene's children, the tip label or the recorded
 * log. BaseFunc, its services and AudioMgr are shared by the whole process, so the fixture clears
 * them after each test. Waits run slightly past the expected moment, such as 5.05 for 5 seconds,
 * so frame rounding does not decide the outcome.
 */
#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/base/Random.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "support/AllocationCount.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

class BlockOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { BaseFunc::destroyInstance(); }
    // Runs while host is still alive, since members are destroyed only after TearDown. Resetting
    // the services drops lambdas that captured a finished test's locals by reference, and
    // destroying AudioMgr discards a vibration flag that a test has changed.
    void TearDown() override
    {
        BaseFunc::destroyInstance();
        BaseFunc::setServices(BaseFuncServices());
        AudioMgr::destroyInstance();
    }

    BaseFunc* func() { return BaseFunc::getInstance(); }
    // Finds the label by type among the overlay's direct children and returns the first one, or
    // null if there is none. It needs a standing block, because it goes through GetBlockLayer
    // without a check.
    eng::Label* tipLabel()
    {
        for (eng::Node* child : func()->GetBlockLayer()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                return label;
        return nullptr;
    }
    // Counts every ImageView directly under the scene, so a test that adds its own ImageView there
    // would change the result.
    int overlaysOnScene()
    {
        int count = 0;
        for (eng::Node* child : host.scene()->getChildren())
            count += dynamic_cast<eng::ui::ImageView*>(child) ? 1 : 0;
        return count;
    }

    eng::test::Host host;
};

TEST_F(BlockOverlayTest, SecondBlockKeepsTheFirstOverlayAndItsTimeOut)
{
    eng::test::LogRecorder log;
    func()->BlockUI(5);
    host.stepSeconds(2);
    func()->BlockUI(5);
    EXPECT_TRUE(log.contains("Blocking, return"));
    EXPECT_EQ(1, overlaysOnScene());
    // The clock is now 5.05 seconds past the first block but only 3.05 past the second. The
    // overlay is gone only if the second call left the first timer alone.
    host.stepSeconds(3.05);
    EXPECT_FALSE(func()->IsBlocking());
    EXPECT_EQ(0, overlaysOnScene());
    EXPECT_TRUE(log.contains("Block TimeOut!"));
}

TEST_F(BlockOverlayTest, OverlayTakesTouchesAndSitsAboveTheScene)
{
    eng::test::LogRecorder log;
    func()->BlockUI(10);
    // A count of zero means no log line names the animation or the background picture, as a failed
    // load would.
    EXPECT_EQ(0, log.count("eff_spine_a_jiazai")) << "the wait animation ships with the app";
    EXPECT_EQ(0, log.count("images/bg.png"));
    bool waiting = false;
    for (eng::Node* child : func()->GetBlockLayer()->getChildren())
        if (auto* skeleton = dynamic_cast<eng::spine::SkeletonAnimation*>(child))
            waiting = skeleton->getCurrent(0) && skeleton->getCurrent(0)->getAnimationName() == "wait";
    EXPECT_TRUE(waiting);
    auto* overlay = dynamic_cast<eng::ui::ImageView*>(func()->GetBlockLayer());
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(host.scene(), overlay->getParent());
    EXPECT_EQ(1000, overlay->getLocalZOrder());
    EXPECT_TRUE(overlay->isTouchEnabled());
    EXPECT_EQ(eng::Size(1280, 720), overlay->getContentSize());
    host.step();
    EXPECT_EQ(overlay, eng::test::topHit(eng::Vec2(100, 100)));
}

TEST_F(BlockOverlayTest, TipIsOneOfTheSentencesAndCountsDownEverySecond)
{
    host.seedAll(7);
    func()->BlockUI(2);
    eng::Label* label = tipLabel();
    ASSERT_NE(nullptr, label);
    const std::string text = label->getString();
    // Cuts the four characters "...2" and leaves the bare sentence. This works only while the
    // countdown has one digit.
    const std::string tip = text.substr(0, text.size() - 4);
    EXPECT_EQ(tip + "...2", text);
    EXPECT_NE(BaseFunc::m_vecSentences.end(),
              std::find(BaseFunc::m_vecSentences.begin(), BaseFunc::m_vecSentences.end(), tip));
    host.stepSeconds(1.01);
    EXPECT_EQ(tip + "...1", label->getString());
    EXPECT_EQ(1, func()->GetBlockCountdown());
}

// A zero-second block still builds the overlay and shows "...0". It is removed by the next frame,
// not inside the BlockUI call.
TEST_F(BlockOverlayTest, ZeroSecondsShowsZeroAndGoesNextFrame)
{
    func()->BlockUI(0);
    ASSERT_TRUE(func()->IsBlocking());
    EXPECT_NE(std::string::npos, tipLabel()->getString().find("...0"));
    host.step();
    EXPECT_FALSE(func()->IsBlocking());
}

TEST_F(BlockOverlayTest, UnblockBeforeTheTimeOutCancelsItAndALaterBlockIsFresh)
{
    eng::test::LogRecorder log;
    func()->BlockUI(3);
    host.stepSeconds(1);
    func()->unBlockUI();
    EXPECT_EQ(0, overlaysOnScene());
    // This reaches 4 seconds after the block began, past its 3-second limit, so a timer left
    // running by unBlockUI would have logged by now.
    host.stepSeconds(3);
    EXPECT_FALSE(log.contains("Block TimeOut!"));
    func()->BlockUI(3);
    EXPECT_EQ(1, overlaysOnScene());
    EXPECT_NE(std::string::npos, tipLabel()->getString().find("...3"));
    // The earlier unBlockUI has already logged a line, so the log is cleared before counting. The
    // second of the two calls finds no overlay, yet it must still log and do no harm.
    log.clear();
    func()->unBlockUI();
    func()->unBlockUI();
    EXPECT_EQ(2, log.count("unBlockUI"));
}

TEST_F(BlockOverlayTest, OverlayLinesGoThroughTheHelpersLog)
{
    eng::test::LogRecorder log;
    func()->BlockUI(1);
    func()->BlockUI(1);
    host.stepSeconds(1.05);
    func()->unBlockUI();
    // The order shows the control flow: BlockUI logs its seconds before it tests for a standing
    // block, and the time-out itself ends in unBlockUI. The last line comes from the explicit
    // call, made when nothing is blocked.
    const std::vector<std::string> expected = {
        "[framework][BaseFunc] BlockUI=1.000000", "[framework][BaseFunc] BlockUI=1.000000",
        "[framework][BaseFunc] Blocking, return",  "[framework][BaseFunc] Block TimeOut!",
        "[framework][BaseFunc] unBlockUI",         "[framework][BaseFunc] unBlockUI",
    };
    std::vector<std::string> overlayLines;
    for (const std::string& line : log.lines())
        if (line.find("Block") != std::string::npos)
            overlayLines.push_back(line);
    EXPECT_EQ(expected, overlayLines);
}

// Reuses the overlay fixture for its host and cleanup; the separate name only groups the node
// tests.
class NodeAnimationTest : public BlockOverlayTest {};

TEST_F(NodeAnimationTest, PopInDelaysAndEndScale)
{
    struct Case {
        float startScale;
        bool overshoot;
        float delay;
        // A negative start scale means the node keeps its own, here 0.3. The returned delay is
        // shorter than the full run: 0.285 against 0.365 seconds with overshoot, 0.165 against
        // 0.215 without.
        double lasts;
    } cases[] = {{0.5f, true, 0.285f, 0.365}, {0.5f, false, 0.165f, 0.215}, {-1, false, 0.165f, 0.215}};
    for (const Case& c : cases) {
        eng::Node* node = eng::Node::create();
        node->setScale(0.3f);
        host.add(node);
        EXPECT_FLOAT_EQ(c.delay, BaseFunc::DoPopAni(node, c.startScale, c.overshoot));
        EXPECT_FLOAT_EQ(c.startScale >= 0 ? c.startScale : 0.3f, node->getScale());
        // The node stays hidden until the first frame, so it is not seen at its start scale before
        // the animation runs.
        EXPECT_FALSE(node->isVisible());
        host.step();
        EXPECT_TRUE(node->isVisible());
        host.stepSeconds(c.lasts + 0.01);
        // The end scale is 1 whatever the node had before; the 0.3 set above is not restored.
        EXPECT_FLOAT_EQ(1.0f, node->getScale());
        EXPECT_EQ(0u, node->getNumberOfRunningActions());
    }
    EXPECT_EQ(0, BaseFunc::DoPopAni(nullptr, 1, true));
}

TEST_F(NodeAnimationTest, ShakeKeepsTheScreenPlaceAndRestoresTheAnchor)
{
    int vibrations = 0;
    BaseFuncServices services;
    services.vibrator = [&](int ms) { vibrations += ms; };
    BaseFunc::setServices(services);
    eng::Node* node = eng::Node::create();
    node->setContentSize(eng::Size(100, 40));
    node->setAnchorPoint(eng::Vec2(0, 0));
    node->setPosition(200, 100);
    host.add(node);
    func()->PlayShakeScreen(node, 1, true);
    EXPECT_EQ(eng::Vec2(0.5f, 0.5f), node->getAnchorPoint());
    // Moving the anchor from the corner to the centre of a 100 by 40 node shifts the position by
    // (50, 20), from (200, 100) to (250, 120), so the node stays in place on screen.
    EXPECT_EQ(eng::Vec2(250, 120), node->getPosition());
    EXPECT_EQ(300, vibrations);
    host.step(3);
    EXPECT_NE(eng::Vec2(250, 120), node->getPosition());
    host.stepSeconds(8.0 / 30 + 0.02);
    EXPECT_EQ(eng::Vec2(0, 0), node->getAnchorPoint());
    EXPECT_EQ(eng::Vec2(200, 100), node->getPosition());

    // No getVibrationSwitch service is set here, and with this flag at 0 the total stays at 300
    // while the node still shakes.
    AudioMgr::getInstance()->m_iVibrationFlag = 0;
    func()->PlayShakeScreen(node, 2, true);
    EXPECT_EQ(300, vibrations);
    host.stepSeconds(0.75);
    // Kind 2 runs longer than kind 1: it is still going after 0.75 seconds and has restored the
    // position by 0.85.
    EXPECT_NE(eng::Vec2(200, 100), node->getPosition());
    host.stepSeconds(0.1);
    EXPECT_EQ(eng::Vec2(200, 100), node->getPosition());
    func()->PlayShakeScreen(nullptr, 1, true);
}

TEST_F(NodeAnimationTest, ShadowLayerCoversTheScreenUnderTheNode)
{
    eng::Node* node = eng::Node::create();
    node->setPosition(300, 200);
    host.add(node);
    eng::ui::Layout* layer = BaseFunc::AddBgLayerColor(node, 150, 0);
    EXPECT_EQ("shadowLayer", layer->getName());
    EXPECT_EQ(node, layer->getParent());
    EXPECT_EQ(-100, layer->getLocalZOrder());
    // The layer is a child of the node, so the negated node position puts its origin at the
    // scene's origin.
    EXPECT_EQ(eng::Vec2(-300, -200), layer->getPosition());
    EXPECT_EQ(150, layer->getBackGroundColorOpacity());
    EXPECT_EQ(255, layer->getOpacity());

    // With no parent the layer is returned unattached and the caller adds it. A fade time starts
    // the whole layer at opacity 0 and raises it to the requested 120; without one, only the
    // background colour carries the value.
    eng::ui::Layout* fading = BaseFunc::AddBgLayerColor(nullptr, 120, 0.5f);
    EXPECT_EQ(0, fading->getOpacity());
    host.add(fading);
    host.stepSeconds(0.51);
    EXPECT_EQ(120, fading->getOpacity());
}

TEST_F(NodeAnimationTest, GlobalOrderReachesButtonPicturesWithoutRecursion)
{
    auto* button = eng::ui::Button::create();
    eng::Node* child = eng::Node::create();
    button->addChild(child);
    BaseFunc::SetGlobalZOrder(button, 7, false);
    EXPECT_EQ(7, button->getGlobalZOrder());
    // The button's own picture and title nodes get the order even without recursion, while an
    // added child gets it only when the last argument is true.
    EXPECT_EQ(7, button->getRendererNormal()->getGlobalZOrder());
    EXPECT_EQ(7, button->getTitleRenderer()->getGlobalZOrder());
    EXPECT_EQ(0, child->getGlobalZOrder());
    BaseFunc::SetGlobalZOrder(button, 9, true);
    EXPECT_EQ(9, child->getGlobalZOrder());
    EXPECT_FLOAT_EQ(5.0f, BaseFunc::GetDistance(eng::Vec2(0, 0), eng::Vec2(3, 4)));
}

} // namespace

namespace {

// The countdown writes its text each second into the room it has: the steady seconds of a block
// make nothing, and the text is the one a fresh block would show.
TEST_F(BlockOverlayTest, CountdownSecondsAllocateNothing)
{
    func()->BlockUI(30);
    eng::Label* label = tipLabel();
    ASSERT_NE(nullptr, label);
    // Five characters go this time, because "...30" has a two-digit count.
    const std::string tip = label->getString().substr(0, label->getString().size() - 5);
    host.stepSeconds(2.01);
    ASSERT_EQ(tip + "...28", label->getString());
    // The measured seconds go from 28 to 25, so the text keeps its length throughout. Counting
    // stops before the checks below, which build strings of their own.
    eng::test::AllocationCount::start();
    host.stepSeconds(3);
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
    EXPECT_EQ(tip + "...25", label->getString());
    EXPECT_EQ(25, func()->GetBlockCountdown());
}

} // namespace
