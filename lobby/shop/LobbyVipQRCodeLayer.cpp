/*
 * Shows a QR code in a pop-up built from a layout file. The constructor loads the layout, onEnter
 * looks up the picture and the button by name under the centre image and wires them, and a tap on
 * the button is logged and closes the layer.
 */
#include "lobby/shop/LobbyVipQRCodeLayer.h"

#include "backend/HttpMgr.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"

LobbyVipQRCodeLayer::LobbyVipQRCodeLayer()
{
    init();
    loadCsb(kLayout);
}

void LobbyVipQRCodeLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyVipQRCodeLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (!m_pImgCenter)
        return;
    // Both lookups go by node name and cast, so a node that is missing or of another type is
    // skipped and the other one is still set up.
    if (auto* code = dynamic_cast<eng::Sprite*>(m_pImgCenter->getChildByName("sprQRCode"))) {
        code->setSpriteFrame(kQRCode);
        BaseFunc::ChangeImageByDownloadRes(code, kQRCode);
    }
    if (auto* close = dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("Button_1"))) {
        close->SetScaleBtnNode(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
}

void LobbyVipQRCodeLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyVipQRCodeLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    FormatLog("onBtnCloseClick");
    HttpMgr::getInstance()->SendBehaviourLog("cdkey_pop", 8, 999, 0, 0, "", "", "", "", "", true);
    CloseLayer(true);
}
