#pragma once

#include <string>

#include "games/vudu_common/VuduGuideBubbleLayer.h"

namespace ns_vudu_classic {

// The guide's speech panel: a figure slides in with two lines of text.
class DevaDariviz_NewbieGuideLayer : public ns_vudu_common::VuduGuideBubbleLayer {
public:
    static constexpr const char* kLayout = "csb/VuduC_NewbieGuide.csb";

    DevaDariviz_NewbieGuideLayer();
    static DevaDariviz_NewbieGuideLayer* create();

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_NewbieGuideLayer"; }

    void showStepOneAni(const std::string& first, const std::string& second);

    eng::ui::Text* GetDesc0() const { return GetDesc(0); }
    eng::ui::Text* GetDesc1() const { return GetDesc(1); }
};

} // namespace ns_vudu_classic
