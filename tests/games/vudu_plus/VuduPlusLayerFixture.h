#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace vuduplayers {

inline signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }
constexpr signed char kVudu = 72;
constexpr signed char kBomb = 90;

// One report of an animation to the view, with the engine time it came at.
struct Report {
    int id;
    int state;
    double time;
};

// The game view as the Vudu plus layers see it: every report and request is written down.
class VuduPlusView : public tablewidgets::RecordingView {
public:
    void CallBackGameAni(int id, int state) override
    {
        reports.push_back({id, state, eng::Clock::getInstance().getEngineTime()});
        calls.push_back("ani:" + std::to_string(id) + ":" + std::to_string(state));
    }
    void CallBackSendCard(char card, char shape, char) override
    {
        calls.push_back("send:" + std::to_string(static_cast<signed char>(card)) + ":" +
                        std::to_string(static_cast<unsigned char>(shape)));
    }
    void CallBackMoCard(char how) override { calls.push_back("draw:" + std::to_string(how)); }

    std::vector<int> statesOf(int id) const
    {
        std::vector<int> states;
        for (const Report& report : reports)
            if (report.id == id)
                states.push_back(report.state);
        return states;
    }
    int reportCount(int id, int state) const
    {
        int n = 0;
        for (const Report& report : reports)
            n += report.id == id && report.state == state ? 1 : 0;
        return n;
    }
    // The engine time of the first report (id, state); -1 when none came.
    double timeOf(int id, int state) const
    {
        for (const Report& report : reports)
            if (report.id == id && report.state == state)
                return report.time;
        return -1;
    }

    std::vector<Report> reports;
};

// The name of the animation on track 0 of a skeleton node ("" for none).
inline std::string currentAnimation(eng::Node* node)
{
    auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(node);
    eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : "";
}

inline std::string skinOf(eng::Node* node)
{
    auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(node);
    if (!ani || !ani->getSkeleton() || !ani->getSkeleton()->getSkin())
        return "";
    return ani->getSkeleton()->getSkin()->getName();
}

inline int childrenNamed(eng::Node* parent, const std::string& name)
{
    int n = 0;
    for (eng::Node* child : parent->getChildren())
        n += child->getName() == name ? 1 : 0;
    return n;
}

// A headless table with the Vudu plus pictures loaded and a fresh Vudu plus table model.
class VuduPlusLayerFixture : public tablewidgets::TableWidgetFixture {
protected:
    VuduPlusLayerFixture()
    {
        for (const char* sheet : {"images/vudu_game.plist", "images/vudu_main.plist", "images/vudu_card.plist",
                                  "images/vudu_chat.plist", "images/game_common_vip.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        info = ns_vudu_plus::VuduPlus_TableInfo::sharedVuduPTableInfo();
    }
    ~VuduPlusLayerFixture() override { QZSpineCache::destroyInstance(); }

    double now() const { return eng::Clock::getInstance().getEngineTime(); }

    ns_vudu_plus::VuduPlus_TableInfo* info = nullptr;
    VuduPlusView vudu;
};

} // namespace vuduplayers
