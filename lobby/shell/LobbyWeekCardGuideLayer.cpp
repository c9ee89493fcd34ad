/*
 * Runs the week-card advert, from recording the time it was shown to the two ways out of it. The
 * constructor loads the layout, and onEnter wires the buttons found in it. Closing either runs the
 * caller's callback or asks for the lobby to be notified, never both. Confirming does neither and
 * opens the week-card window instead.
 */
#include "lobby/shell/LobbyWeekCardGuideLayer.h"

#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLogic.h"

LobbyWeekCardGuideLayer::LobbyWeekCardGuideLayer(const std::function<void()>& closed)
    : BasePopView(true), m_closeCallback(closed)
{
    init();
    loadCsb(kLayout);
}

void LobbyWeekCardGuideLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // Stored before the layout check, so the showing counts even when the centre panel is missing.
    LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(kShownKey,
                                                          static_cast<int>(eng::Clock::getInstance().nowTimeT()));
    if (!m_pImgCenter)
        return;
    if (auto* close = dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("btnClose"))) {
        close->SetScaleBtnNode(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
    if (auto* confirm = dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("btnConfirm"))) {
        confirm->SetScaleBtnNode(true);
        confirm->addClickEventListener([this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    }
}

void LobbyWeekCardGuideLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_closeCallback) {
        // The callback is copied and the member cleared before the call, so a second click cannot
        // run it again and the running function object stays alive.
        const std::function<void()> closed = m_closeCallback;
        m_closeCallback = nullptr;
        closed();
        m_bNotifyLobbyOnClose = false;
    } else {
        m_bNotifyLobbyOnClose = true;
    }
    CloseLayer(true);
}

void LobbyWeekCardGuideLayer::onBtnConfirmClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    m_bNotifyLobbyOnClose = false;
    // Opened before CloseLayer, while getParent still gives the node this window hangs on.
    LobbyLogic::getInstance()->ShowLobbyWeekcardLayer(getParent());
    CloseLayer(true);
}
