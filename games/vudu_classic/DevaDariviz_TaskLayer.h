#pragma once

#include <cstdint>

#include "games/vudu_common/VuduTaskBars.h"

namespace eng {
namespace ui {
class Layout;
} // namespace ui
} // namespace eng

namespace ns_vudu_classic {

using ns_vudu_common::OneTaskMsg;

// The player's tasks during a match: the match task strip and one daily task strip at the
// top right of the table, with their rewards, progress bars and completion ticks.
class DevaDariviz_TaskLayer : public ns_vudu_common::VuduTaskBars {
public:
    static constexpr int kAniTaskShow = 14;
    static constexpr int kAniTaskComplete = 15;
    static constexpr int kAniTaskGuide = 17;
    static constexpr const char* kGuideSheet = "images/lobby_gw_guide.plist";

    DevaDariviz_TaskLayer();
    static DevaDariviz_TaskLayer* create();

    const char* GetLogClassName() const override { return "DevaDariviz_TaskLayer"; }

    void ShowTaskGuide();
    void OnClickTaskGuide(eng::Ref* sender);
    eng::ui::Layout* GetGuideLayer() const { return m_pGuideLayer; }

    int32_t m_iGuideIndex = 0;

private:
    eng::Node* AddGuidePanel(float dx, const char* title, const char* text, float partX, float delay);

    eng::ui::Layout* m_pGuideLayer = nullptr;
};

} // namespace ns_vudu_classic
