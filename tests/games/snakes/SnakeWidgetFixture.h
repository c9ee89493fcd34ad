#pragma once

#include <string>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/files/Files.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/TKCommonFunc.h"
#include "scene/QZSpineCache.h"
#include "support/SkeletonBuilder.h"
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
    ~SnakeWidgetFixture() override
    {
        dropSkeletons();
        QZSpineCache::destroyInstance();
    }

    // Puts a written skeleton under `name` (for example "spine/sal_eff_game_snake_yxn") ahead of
    // the shipped one and empties the skeleton cache, so the next lookup reads it.
    void overrideSkeleton(const std::string& name, const eng::test::SkeletonBuilder& builder)
    {
        const std::string folder = host.writablePath() + "skeletons/";
        const std::size_t slash = name.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        CheckLocalDir(folder + dir);
        builder.write(folder + dir, name.substr(dir.size()));
        if (!m_bOverride)
            eng::Files::getInstance()->addSearchPath(folder, true);
        m_bOverride = true;
        eng::Files::getInstance()->purgeCachedEntries();
        QZSpineCache::destroyInstance();
    }
    // The shipped files again for every later lookup of a file (the cache keeps what it read).
    void dropSkeletons()
    {
        if (!m_bOverride)
            return;
        m_bOverride = false;
        eng::Files::getInstance()->removeSearchPath(host.writablePath() + "skeletons/");
        eng::Files::getInstance()->purgeCachedEntries();
    }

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

private:
    bool m_bOverride = false;
};

} // namespace snaketest
