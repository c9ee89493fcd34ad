/*
 * Shows the Ludo rules as a popup: entering loads the layout and wires its close button, which
 * closes the layer.
 */
#include "lobby/shell/LobbyLudoHelp.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

LobbyLudoHelp::LobbyLudoHelp() : BasePopView(false) { init(); }

void LobbyLudoHelp::onEnter()
{
    // The cast picks the overload that takes a ViewData pointer.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    loadCsb(kLayout);
    if (!m_pImgCenter)
        return;
    if (auto* close = dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("Button_Close")))
        close->addClickEventListener([this](eng::Ref* sender) { OnClickClose(sender); });
}

void LobbyLudoHelp::onExit() { BasePopView::onExit(); }

void LobbyLudoHelp::OnClickClose(eng::Ref*) { CloseLayer(true); }
