#pragma once

#include <cstdint>
#include <fstream>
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

namespace widgetstest {

using eng::Size;
using eng::Vec2;
using eng::ui::Widget;

// A running scene on a 960x640 design area, with recorders for widget touch events.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Clock::getInstance().reset();
        eng::GLView* view = eng::GLView::create("widgets");
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(960, 640, eng::ResolutionPolicy::SHOW_ALL);
        eng::Director::getInstance()->setOpenGLView(view);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        step();
    }

    void TearDown() override
    {
        eng::TouchInput::reset();
        eng::Director::destroyInstance();
        eng::AutoreleasePool::getInstance().clear();
        eng::TouchManager::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        eng::Clock::getInstance().reset();
    }

    static void step(int frames = 1, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->mainLoop(dt);
    }

    // Records "name:began", "name:moved", "name:ended", "name:canceled" and "name:click".
    void record(Widget* widget)
    {
        std::string name = widget->getName();
        widget->addTouchEventListener([this, name](eng::Ref*, Widget::TouchEventType type) {
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(name + ":" + names[static_cast<int>(type)]);
        });
        widget->addClickEventListener([this, name](eng::Ref*) { events.push_back(name + ":click"); });
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    static void tap(const Vec2& point) { eng::TouchInput::tap(1, point); }
    static void press(const Vec2& point) { eng::TouchInput::begin(1, point); }
    static void move(const Vec2& point) { eng::TouchInput::move(1, point); }
    static void release(const Vec2& point) { eng::TouchInput::end(1, point); }

    eng::Scene* scene = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Writes a PNG file header (signature, IHDR, IEND) of the given pixel size.
inline void writePng(const std::string& path, uint32_t width, uint32_t height)
{
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be(static_cast<uint32_t>(data.size())) + type + data + be(crc(type + data));
    };
    std::string ihdr = be(width) + be(height) + std::string{8, 6, 0, 0, 0};
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

} // namespace widgetstest
