/*
 * Sends simulated touches and keys to layers and compares the handler calls that follow, in order,
 * with expected lists of strings. A RecordingLayer appends one "name:handler" entry per call to a
 * log that belongs to the fixture, and takeLog() hands the entries over so that the next check
 * sees just the newer ones. The touch tests attach the layers, enable input and call step() before
 * the first touch; the key test sends its keys without stepping. Other tests read listener counts
 * from the dispatcher and the touch manager instead of the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Layer.h"
#include "EventsFixture.h"

using eng::EventKeyboard;
using eng::Layer;
using eng::Touch;
using eng::TouchInput;
using eng::Vec2;
using Log = std::vector<std::string>;

namespace eventstest {

// Records every handler call.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(Log* log, const std::string& name, bool claims = true)
    {
        // The fields are filled in after construction, so no handler may run before create()
        // returns: note() uses m_log unchecked. The log is borrowed and must outlive the layer.
        auto* layer = eng::createAutoreleased<RecordingLayer>();
        layer->m_log = log;
        layer->m_name = name;
        layer->m_claims = claims;
        return layer;
    }
    // The return value is the claim. A layer made with claims false logs "began" and then gets
    // neither moves nor the end of that touch.
    bool onTouchBegan(Touch*, eng::Event*) override { note("began"); return m_claims; }
    void onTouchMoved(Touch*, eng::Event*) override { note("moved"); }
    void onTouchEnded(Touch*, eng::Event*) override { note("ended"); }
    void onTouchCancelled(Touch*, eng::Event*) override { note("cancelled"); }
    // The batch size is part of the entry, so two touches delivered in one call would read
    // "touchesBegan2". The cancelled handler leaves the number out.
    void onTouchesBegan(const std::vector<Touch*>& t, eng::Event*) override { note("touchesBegan" + count(t)); }
    void onTouchesMoved(const std::vector<Touch*>& t, eng::Event*) override { note("touchesMoved" + count(t)); }
    void onTouchesEnded(const std::vector<Touch*>& t, eng::Event*) override { note("touchesEnded" + count(t)); }
    void onTouchesCancelled(const std::vector<Touch*>&, eng::Event*) override { note("touchesCancelled"); }
    void onKeyReleased(EventKeyboard::KeyCode key, eng::Event*) override
    {
        note(key == EventKeyboard::KeyCode::KEY_BACK ? "back" : "key");
    }

private:
    void note(const std::string& what) { m_log->push_back(m_name + ":" + what); }
    static std::string count(const std::vector<Touch*>& touches) { return std::to_string(touches.size()); }

    Log* m_log = nullptr;
    std::string m_name;
    bool m_claims = true;
};

class LayerTest : public EventsFixture {
protected:
    // A higher z puts the layer in front, and the front layer is offered a touch first.
    RecordingLayer* addLayer(const std::string& name, int z, bool claims = true)
    {
        RecordingLayer* layer = RecordingLayer::create(&log, name, claims);
        scene->addChild(layer, z);
        return layer;
    }
};

TEST_F(LayerTest, CoversTheWinSize)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), eng::Size(960, 640));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), Touch::DispatchMode::ALL_AT_ONCE);
    EXPECT_TRUE(layer->isSwallowsTouches());
}

TEST_F(LayerTest, OneByOneHandlersFollowTheClaimAndSwallowByDefault)
{
    RecordingLayer* back = addLayer("back", 0);
    RecordingLayer* front = addLayer("front", 1);
    // The mode is set before touches are enabled, so the listener starts out one-by-one; a later
    // test covers the opposite order.
    for (RecordingLayer* layer : {back, front}) {
        layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
        layer->setTouchEnabled(true);
    }
    step();
    TouchInput::begin(1, Vec2(5, 5));
    TouchInput::move(1, Vec2(6, 6));
    TouchInput::end(1, Vec2(6, 6));
    // The front layer claims and swallows, which hides the whole touch from the back one, the move
    // and end included.
    EXPECT_EQ(takeLog(), (Log{"front:began", "front:moved", "front:ended"}));

    // Takes effect on the live listener without enabling touches again. Both layers then claim the
    // second touch, so both hear of its cancellation.
    front->setSwallowsTouches(false);
    TouchInput::begin(1, Vec2(5, 5));
    TouchInput::cancel(1);
    EXPECT_EQ(takeLog(), (Log{"front:began", "back:began", "front:cancelled", "back:cancelled"}));
}

TEST_F(LayerTest, AllAtOnceHandlersGetTheTouches)
{
    RecordingLayer* layer = addLayer("layer", 0);
    layer->setTouchEnabled(true);
    step();
    TouchInput::begin(1, Vec2(5, 5));
    TouchInput::begin(2, Vec2(7, 5));
    TouchInput::move(2, Vec2(8, 5));
    TouchInput::end(1, Vec2(5, 5));
    TouchInput::cancel(2);
    // Each injected call arrives as a batch of its own: the second finger logs 1, not 2, although
    // the first is still down.
    EXPECT_EQ(takeLog(), (Log{"layer:touchesBegan1", "layer:touchesBegan1", "layer:touchesMoved1",
                              "layer:touchesEnded1", "layer:touchesCancelled"}));
}

TEST_F(LayerTest, SwitchingTouchesOffRemovesTheListener)
{
    RecordingLayer* layer = addLayer("layer", 0);
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    layer->setTouchEnabled(true);
    ASSERT_NE(layer->getTouchListener(), nullptr);
    // The listener is known in two places, the layer's own pointer and the dispatcher's list for
    // that target; switching off has to clear both.
    EXPECT_EQ(dispatcher()->getListenersForTarget(layer).size(), 1u);
    layer->setTouchEnabled(false);
    EXPECT_EQ(layer->getTouchListener(), nullptr);
    EXPECT_TRUE(dispatcher()->getListenersForTarget(layer).empty());
    step();
    TouchInput::tap(1, Vec2());
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(LayerTest, ThreeFlagSwitchStoresTheSecondFlagAndChoosesTouchManagerRegistration)
{
    RecordingLayer* managed = addLayer("managed", 0);
    RecordingLayer* exempt = addLayer("exempt", 1, false);
    managed->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    exempt->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    managed->setTouchEnabled(true, true, true);
    exempt->setTouchEnabled(true, false, false);
    EXPECT_TRUE(managed->getTouchFlag2());
    EXPECT_FALSE(exempt->getTouchFlag2());
    EXPECT_TRUE(eng::TouchManager::getInstance()->isRegistered(managed->getTouchListener()));
    EXPECT_FALSE(eng::TouchManager::getInstance()->isRegistered(exempt->getTouchListener()));
    step();
    // Passing null spares no listener, so registered ones fall silent while the unregistered one
    // keeps working.
    eng::TouchManager::getInstance()->disableAllOthers(nullptr);
    TouchInput::tap(1, Vec2());
    // The exempt layer is in front and does not claim, so the tap would go on to "managed" if its
    // listener were still active. The missing "managed:began" is the real check.
    EXPECT_EQ(takeLog(), (Log{"exempt:began"}));
}

TEST_F(LayerTest, TouchModeChangeRebuildsAnEnabledListener)
{
    RecordingLayer* layer = addLayer("layer", 0);
    layer->setTouchEnabled(true);
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    ASSERT_NE(layer->getTouchListener(), nullptr);
    EXPECT_EQ(layer->getTouchListener()->getType(), eng::EventListener::Type::TOUCH_ONE_BY_ONE);
    // Exactly one listener means the all-at-once one was replaced, not joined by a second.
    EXPECT_EQ(dispatcher()->getListenersForTarget(layer).size(), 1u);
    step();
    TouchInput::tap(1, Vec2());
    EXPECT_EQ(takeLog(), (Log{"layer:began", "layer:ended"}));
}

TEST_F(LayerTest, BackKeyReachesOnKeyReleasedWhileKeypadIsOnAndTheLayerRuns)
{
    RecordingLayer* layer = addLayer("layer", 0);
    TouchInput::backKey();
    EXPECT_TRUE(takeLog().empty());
    layer->setKeypadEnabled(true);
    TouchInput::backKey();
    TouchInput::releaseKey(EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(takeLog(), (Log{"layer:back", "layer:key"}));

    // Removal drops the parent's reference, so this one keeps the layer alive until the scene
    // holds it again. The release() must therefore come after addChild().
    layer->retain();
    layer->removeFromParent();
    // The keypad is still switched on here; the layer is silent because it has left the running
    // scene.
    TouchInput::backKey();
    EXPECT_TRUE(takeLog().empty());
    scene->addChild(layer);
    layer->release();
    layer->setKeypadEnabled(false);
    TouchInput::backKey();
    EXPECT_TRUE(takeLog().empty());
    layer->setKeyboardEnabled(true);
    TouchInput::backKey();
    EXPECT_EQ(takeLog(), (Log{"layer:back"}));
}

TEST_F(LayerTest, DestroyedLayerLeavesNoListeners)
{
    RecordingLayer* layer = addLayer("layer", 0);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    layer->removeFromParent();
    // create() leaves a reference in the autorelease pool, so leaving the parent alone does not
    // destroy the layer. After this line the pointer must not be used.
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(eng::TouchManager::getInstance()->getElementCount(), 0u);
}

TEST_F(LayerTest, LayerColorTakesColourOpacityAndSize)
{
    eng::LayerColor* sized = eng::LayerColor::create(eng::Color4B(10, 20, 30, 40), 100, 50);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), eng::Size(100, 50));
    EXPECT_EQ(sized->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(sized->getOpacity(), 40);
    // The sides change independently: 100x50 becomes 200x50, then 200x80.
    sized->changeWidth(200);
    sized->changeHeight(80);
    EXPECT_EQ(sized->getContentSize(), eng::Size(200, 80));
    sized->setOpacity(255);
    EXPECT_EQ(sized->getColor4B().a, 255);

    eng::LayerColor* full = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128));
    EXPECT_EQ(full->getContentSize(), eng::Size(960, 640));
    EXPECT_EQ(full->getOpacity(), 128);
    // With no arguments the layer starts fully transparent.
    EXPECT_EQ(eng::LayerColor::create()->getOpacity(), 0);
}

} // namespace eventstest
