/*
 * Shows a tip and a copy of the menu button, both placed when the guide enters. Both ways out go
 * through CloseLayer(false), and they differ in whether m_bNotifyLobbyOnClose is still set at that
 * moment.
 */
#include "lobby/shell/LobbyGuideLayer.h"

#include "engine/2d/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

LobbyGuideLayer::LobbyGuideLayer() : BasePopView(false)
{
    init();
    m_bAnimated = false;
    loadCsb(kLayout);
}

LobbyGuideLayer::~LobbyGuideLayer() = default;

void LobbyGuideLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyGuideLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });

    const float width = eng::Director::getInstance()->getWinSize().width;
    m_pTipPanel = m_pRootNode ? m_pRootNode->getChildByName("imageTipBG") : nullptr;
    if (m_pTipPanel) {
        // Below a width of 1680 the panel follows the middle of the window: 1280 gives 500. At
        // 1680 the formula also yields 700, so the position does not jump where the fixed value
        // takes over.
        m_pTipPanel->setPosition(width >= 1680 ? 700 : width / 2 - 140, 181);
        m_pTipText = dynamic_cast<eng::ui::Text*>(m_pTipPanel->getChildByName("labelTip"));
    }

    m_pMenuButton = eng::ui::Button::create(kMenuPicture);
    if (m_pMenuButton && m_pContentNode) {
        m_pMenuButton->setName("btnMenu");
        m_pMenuButton->setPosition(eng::Vec2(-67, -179));
        m_pMenuButton->addClickEventListener([this](eng::Ref* sender) { onBtnMenuClick(sender); });
        m_pContentNode->addChild(m_pMenuButton);
    }
    AudioMgr::PlayPopLayerSound(2);
}

void LobbyGuideLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    CloseLayer(false);
}

void LobbyGuideLayer::onBtnMenuClick(eng::Ref*)
{
    LobbyLogic::getInstance()->showLobbyAccMgrLayer();
    // Has to be cleared before CloseLayer, or the chain would go on and put its next window over
    // the account window.
    m_bNotifyLobbyOnClose = false;
    CloseLayer(false);
}
