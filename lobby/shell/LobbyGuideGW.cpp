/*
 * Runs two guide pop-ups that both close without notifying the lobby. The first ignores taps until
 * a one-second timer has fired, then sends an event whose value selects the next window. The
 * second logs the player's choice and either opens the download address or just closes.
 */
#include "lobby/shell/LobbyGuideGW.h"

#include <cstdint>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyText.h"

// ---------------------------------------------------------------- exchange-currency guide

LobbyGWGuideLayer::LobbyGWGuideLayer() : BasePopView(false)
{
    init();
    m_bNotifyLobbyOnClose = false;
    loadCsb(kLayout);
}

LobbyGWGuideLayer::~LobbyGWGuideLayer() = default;

void LobbyGWGuideLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyGWGuideLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { OnClickMask(sender); });
    // OnTimer sets m_bMayClose when this timer fires; until then a tap plays its sound and does
    // nothing else.
    SetTimer(kMayCloseTimer, 1.0f, 1);
}

void LobbyGWGuideLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    if (id != kMayCloseTimer)
        return;
    KillTimer(kMayCloseTimer);
    m_bMayClose = true;
}

void LobbyGWGuideLayer::OnClickMask(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_bMayClose)
        return;
    // The event carries the address of this local variable, so a listener has to read the value
    // during the dispatch and must not keep the pointer.
    int32_t kind = UserInfoModel::getInstance()->GetFlagOne(2) ? 1 : 0;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLayer::kGWGuideEvent, &kind);
    CloseLayer(true);
}

// ---------------------------------------------------------------- download guide

LobbyGWDownloadLayer::LobbyGWDownloadLayer() : BasePopView(false)
{
    init();
    m_bNotifyLobbyOnClose = false;
    loadCsb(kLayout);
}

LobbyGWDownloadLayer::~LobbyGWDownloadLayer() = default;

void LobbyGWDownloadLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyGWDownloadLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // The buttons are looked up in the centre image, or directly under the root when the layout
    // has none.
    eng::Node* panel = m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : m_pRootNode;
    if (!panel)
        return;
    if (auto* download = dynamic_cast<eng::ui::Button*>(panel->getChildByName("btnDownload")))
        download->addClickEventListener([this](eng::Ref* sender) { OnClickDownload(sender); });
    if (auto* close = dynamic_cast<eng::ui::Button*>(panel->getChildByName("btnClose")))
        close->addClickEventListener([this](eng::Ref* sender) { OnClickClose(sender); });
}

void LobbyGWDownloadLayer::OnClickDownload(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    LobbyLogic::BehaviourLog("guide_finish", 28, 0, 0);
    // The buffer starts zero-filled and the copy limit is 63, one less than its 64 bytes, which
    // keeps a place for the ending zero.
    char url[kDownloadUrlSize] = {};
    LobbyCopyText(url, GameConfModel::getInstance()->m_strDownloadUrl.c_str(), kDownloadUrlSize - 1);
    LobbyLogic::OpenOutsideUrl(url);
    CloseLayer(true);
}

void LobbyGWDownloadLayer::OnClickClose(eng::Ref*)
{
    // The third value separates the two outcomes in the log: 1 for closing here, 0 for the
    // download.
    LobbyLogic::BehaviourLog("guide_finish", 28, 1, 0);
    AudioMgr::getInstance()->playButton(0);
    CloseLayer(true);
}
