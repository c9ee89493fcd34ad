/*
 * Lets tests drive table layers without a real game view and check afterwards what was asked of
 * it. Overridden callbacks turn their arguments into short strings in the inherited `calls`, which
 * keeps the order across kinds. Animation reports also go to `reports` as number pairs, which the
 * two query methods scan.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace vudulayers {

// Numbers start at 1, so Card(2, 5) is 2 * 14 + 4 = 32; shapes 0 to 4 with numbers 1 to 14 fill 0
// to 69, below kVudu.
inline signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }
constexpr signed char kVudu = 72;

// The game view as the Vudu layers see it: every report and request is written down.
class VuduView : public tablewidgets::RecordingView {
public:
    void CallBackGameAni(int id, int state) override
    {
        reports.emplace_back(id, state);
        calls.push_back("ani:" + std::to_string(id) + ":" + std::to_string(state));
    }
    void CallBackSendCard(char card, char color, char) override
    {
        // The casts make a byte of 0xFF print as -1 even where plain char is unsigned.
        calls.push_back("send:" + std::to_string(static_cast<signed char>(card)) + ":" +
                        std::to_string(static_cast<signed char>(color)));
    }
    void CallBackMoCard(char how) override { calls.push_back("draw:" + std::to_string(how)); }
    void CallBackAutoSendCard() override { calls.push_back("autoSend"); }
    void CallBackShowPlayerDetails(int seat) override { calls.push_back("details:" + std::to_string(seat)); }
    void CallBackCommEvent(int a, int, int, int, long long, long long) override
    {
        // Only the first argument is kept, so events differing in the others look the same.
        calls.push_back("comm:" + std::to_string(a));
    }

    // Reports of one id, by state, in order.
    std::vector<int> statesOf(int id) const
    {
        std::vector<int> states;
        for (const auto& report : reports)
            if (report.first == id)
                states.push_back(report.second);
        return states;
    }
    int reportCount(int id, int state) const
    {
        int n = 0;
        for (const auto& report : reports)
            n += report == std::make_pair(id, state) ? 1 : 0;
        return n;
    }

    // Nothing here clears it, so counts cover the view's whole life.
    std::vector<std::pair<int, int>> reports;
};

// A headless table with the Vudu pictures loaded and a fresh Vudu table model.
class VuduLayerFixture : public tablewidgets::TableWidgetFixture {
protected:
    VuduLayerFixture()
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/vudu_game.plist");
        info = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
    }
    // Runs before `vudu` and the base fixture are destroyed.
    ~VuduLayerFixture() override { QZSpineCache::destroyInstance(); }

    ns_vudu_classic::DevaDariviz_TableInfo* info = nullptr;
    VuduView vudu;
};

} // namespace vudulayers
