#pragma once

#include <string>

#include "games/vudu_common/VuduGuideBubbleLayer.h"

namespace eng {
class Label;
namespace ui {
class Button;
class ImageView;
class Layout;
class Text;
} // namespace ui
} // namespace eng

namespace ns_vudu_plus {

// The overlay of the Vudu plus guide: the speech bubble with up to three lines, a dark mask
// that blocks the table, and a centre panel with three texts and a button.
class VuduPlus_NewbieGuideLayer : public ns_vudu_common::VuduGuideBubbleLayer {
public:
    static constexpr const char* kLayout = "csb/VuduP_NewbieGuide.csb";
    static constexpr const char* kName = "VuduPlus_NewbieGuideLayer";
    static constexpr const char* kBoldFont = "images/arialbd.ttf";
    static constexpr const char* kButtonFont = "images/lobby_font/common_btn_02.fnt";
    static constexpr const char* kPointingHandName = "pointingHand";
    // What ShowCenterLayer shows.
    enum CenterMode : int { kHideAll = 0, kShowCenter = 1, kShowBubble = 2 };

    VuduPlus_NewbieGuideLayer();
    static VuduPlus_NewbieGuideLayer* create();

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "VuduPlus_NewbieGuideLayer"; }

    void ShowCenterLayer(int mode);
    // The bubble slides in: three lines, a pair of lines, or a line with a bold word in the middle.
    void showStepOneAni(const std::string& a, const std::string& b, const std::string& c);
    void showStepOneAni2(const std::string& a, const std::string& b);
    void showStepOneAni3(const std::string& a, const std::string& b, const std::string& c);
    void SetCenterText(const std::string& a, const std::string& b);
    void SetCenterText2(const std::string& a, const std::string& b, const std::string& c);
    void SetCenterText3(const std::string& a, const std::string& b, const std::string& c);
    void SetCenterBtnTxt(const std::string& text);
    void OnClickCenterBtn(eng::Ref* sender);

    eng::ui::Text* GetCenterText(int n) const;
    eng::ui::Layout* GetMask() const { return m_pMask; }
    eng::ui::ImageView* GetCenterPanel() const { return m_pCenterPanel; }
    eng::ui::Button* GetCenterButton() const { return m_pCenterBtn; }
    eng::Label* GetCenterButtonLabel() const { return m_pCenterBtnLabel; }
    bool IsFinished() const { return m_bFinished; }

private:
    void BuildMask();
    void BuildCenterPanel();
    void BuildCenterButton();
    void StyleText(eng::ui::Text* text, bool bold, float x, float y) const;

    eng::ui::Text* m_pCenterText1 = nullptr;
    eng::ui::Text* m_pCenterText2 = nullptr;
    eng::ui::Text* m_pCenterText3 = nullptr;
    eng::ui::Layout* m_pMask = nullptr;
    eng::ui::ImageView* m_pCenterPanel = nullptr;
    eng::ui::Button* m_pCenterBtn = nullptr;
    eng::Label* m_pCenterBtnLabel = nullptr;
    bool m_bFinished = false;
    std::string m_strNormalFont;
};

} // namespace ns_vudu_plus
