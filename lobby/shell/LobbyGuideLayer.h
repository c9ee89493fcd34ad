#pragma once

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

// The menu guide of the pop-up chain: a tip beside a copy of the menu button. A tap on the
// backdrop closes it (the chain goes on); the button opens the account window instead.
class LobbyGuideLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyGuide.csb";
    static constexpr const char* kMenuPicture = "images/lobby_main/lobby_icon_option.png";

    LobbyGuideLayer();
    ~LobbyGuideLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGuideLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnMenuClick(eng::Ref* sender);

    eng::Node* GetTipPanel() const { return m_pTipPanel; }
    eng::ui::Text* GetTipText() const { return m_pTipText; }
    eng::ui::Button* GetMenuButton() const { return m_pMenuButton; }

private:
    eng::Node* m_pTipPanel = nullptr;
    eng::ui::Text* m_pTipText = nullptr;
    eng::ui::Button* m_pMenuButton = nullptr;
};
