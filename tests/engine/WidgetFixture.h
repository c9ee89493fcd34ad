/*
 * Gives widget tests a running scene, a simulated finger and a recorder of touch events. A test
 * records its widgets, steps a frame so they are in place, sends touches and compares what take
 * returns.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/events/TouchInput.h"
#include "engine/events/TouchManager.h"
#include "engine/ui/Widget.h"
#include "support/HostFixture.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"

namespace widgetstest {

using eng::Size;
using eng::Vec2;
using eng::ui::Widget;

// A running scene on a 960x640 design area, with recorders for widget touch events.
class WidgetFixture : public eng::test::HostFixture {
protected:
    WidgetFixture() : HostFixture({960, 640}) {}

    // One frame runs before each test body. A derived fixture with its own SetUp has to call this
    // one to keep that.
    void SetUp() override { step(); }

    // Records "name:began", "name:moved", "name:ended", "name:canceled" and "name:click".
    void record(Widget* widget) { events.record(widget); }
    // Hands over the events since the last call and starts afresh, so successive checks do not see
    // each other's events.
    std::vector<std::string> take() { return events.take(); }

    // These four use the same touch id, so press, move and release form the path of one finger.
    static void tap(const Vec2& point) { eng::TouchInput::tap(1, point); }
    static void press(const Vec2& point) { eng::TouchInput::begin(1, point); }
    static void move(const Vec2& point) { eng::TouchInput::move(1, point); }
    static void release(const Vec2& point) { eng::TouchInput::end(1, point); }

    eng::test::WidgetEventRecorder events;
};

using Events = std::vector<std::string>;

} // namespace widgetstest
