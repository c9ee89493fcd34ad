#pragma once

#include <string>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "scene/QZSpineCache.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace snaketest {

inline double now() { return eng::Clock::getInstance().getEngineTime(); }

// A landscape table with the snakes sheet loaded; the skeleton cache is emptied afterwards.
class SnakeWidgetFixture : public tablewidgets::TableWidgetFixture {
protected:
    SnakeWidgetFixture()
    {
        for (const char* sheet : {"snake_event.plist", "snake_kapai.plist", "snake_word2.plist", "snake_chat_img.plist",
                                  "gameui/QuanPlist.plist", "PV_result_res.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    ~SnakeWidgetFixture() override { QZSpineCache::destroyInstance(); }

    // The animation playing on track 0 ("" when none), and the one queued after it.
    static std::string playing(eng::spine::SkeletonAnimation* ani)
    {
        eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : std::string();
    }
    static std::string queued(eng::spine::SkeletonAnimation* ani)
    {
        eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
        return entry && entry->getNext() ? entry->getNext()->getAnimationName() : std::string();
    }
    static bool looping(eng::spine::SkeletonAnimation* ani)
    {
        eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
        return entry && entry->getLoop();
    }
};

} // namespace snaketest
