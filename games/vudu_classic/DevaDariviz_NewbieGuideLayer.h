#pragma once

#include <string>

#include "scene/BaseView.h"

namespace eng::ui {
class ImageView;
class Text;
} // namespace eng::ui

namespace ns_vudu_classic {

// The guide's speech panel: a figure slides in with two lines of text.
class DevaDariviz_NewbieGuideLayer : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_NewbieGuide.csb";
    static constexpr float kRoleX = 586;

    DevaDariviz_NewbieGuideLayer();
    static DevaDariviz_NewbieGuideLayer* create();

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_NewbieGuideLayer"; }

    void showStepOneAni(const std::string& first, const std::string& second);

    eng::ui::ImageView* GetRole() const { return m_pImgRole; }
    eng::ui::Text* GetDesc0() const { return m_pTxtDesc0; }
    eng::ui::Text* GetDesc1() const { return m_pTxtDesc1; }

private:
    eng::ui::ImageView* m_pImgRole = nullptr;
    eng::ui::Text* m_pTxtDesc0 = nullptr;
    eng::ui::Text* m_pTxtDesc1 = nullptr;
};

} // namespace ns_vudu_classic
