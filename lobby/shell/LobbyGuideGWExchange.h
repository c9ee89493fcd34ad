#pragma once

#include "backend/OsApiDelegates.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// Opens the exchange page in the in-app web view with `delegate` receiving its return strings
// (LobbyLayerWeb.cpp); nothing opens when the configured address is not https.
void OpenExchangePage(IWebView* delegate);

// The exchange-button guide: a copy of the lobby's exchange button with a bobbing tip bubble.
// Dismissing it by a tap on the backdrop continues the pop-up chain; its button opens the
// exchange page instead.
class LobbyGWExchangeGuideLayer : public BasePopView {
public:
    static constexpr const char* kButtonPicture = "images/null.png";
    static constexpr const char* kExchangePicture = "images/lobby_main/lobby_icon_exchange2.png";
    static constexpr const char* kTipText = "Click here to exchange for\nREAL BENEFIT!";

    LobbyGWExchangeGuideLayer();
    ~LobbyGWExchangeGuideLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGWExchangeGuideLayer"; }

    // Builds the button (at the world point `world`) and its tip.
    void SetExchangeNodePos(const eng::Vec2& world);
    void OnClickExchange(eng::Ref* sender);
    void OnClickClose(eng::Ref* sender);

    eng::ui::Button* GetExchangeButton() const { return m_pButton; }
    eng::Node* GetBubble() const { return m_pBubble; }

    IWebView* m_pWebViewDelegate = nullptr;

private:
    eng::ui::Button* m_pButton = nullptr;
    eng::Node* m_pBubble = nullptr;
};
