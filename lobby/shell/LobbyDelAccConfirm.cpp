/*
 * Offers two ways out of a pending account deletion. Confirming logs the player out, while cancel
 * and close both go through SendCancelDelAccReq, which closes the dialog only when the request
 * succeeds.
 */
#include "lobby/shell/LobbyDelAccConfirm.h"

#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
eng::ui::Button* buttonOf(eng::Node* panel, const char* name)
{
    // A missing panel, a missing child and a child of another type all give null, so onEnter
    // simply leaves that button unbound.
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByName(name)) : nullptr;
}
} // namespace

LobbyDelAccConfirm::LobbyDelAccConfirm() : BasePopView(false)
{
    init();
    m_bAnimated = true;
    loadCsb(kLayout);
}

LobbyDelAccConfirm::~LobbyDelAccConfirm() = default;

void LobbyDelAccConfirm::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyDelAccConfirm::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    eng::Node* panel = m_pRootNode ? m_pRootNode->getChildByName("imgConfirmBG") : nullptr;
    if (auto* close = buttonOf(panel, "btnClose")) {
        // The close button is hidden but still gets its handler, so it acts like cancel if it is
        // ever shown.
        close->setVisible(false);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    }
    if (auto* confirm = buttonOf(panel, "btnConfirm")) {
        confirm->SetScaleBtnNode(true);
        confirm->addClickEventListener([this](eng::Ref* sender) { onBtnClickConfirm(sender); });
    }
    if (auto* cancel = buttonOf(panel, "btnCancel")) {
        cancel->SetScaleBtnNode(true);
        cancel->addClickEventListener([this](eng::Ref* sender) { onBtnClickCancel(sender); });
    }
}

void LobbyDelAccConfirm::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyDelAccConfirm::onBtnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickConfirm");
    LobbyLogic::getInstance()->onLogout();
}

void LobbyDelAccConfirm::onBtnClickCancel(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickCancel");
    SendCancelDelAccReq();
}

void LobbyDelAccConfirm::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    SendCancelDelAccReq();
}

int LobbyDelAccConfirm::SendCancelDelAccReq()
{
    FormatLog("SendCancelDelAccReq");
    std::vector<char> request(148, 0);
    std::vector<char> reply(kReplySize, 0);
    // The call is synchronous, which is why local buffers can be used. The request is 148 zero
    // bytes, and the reply is not read: only the result code decides.
    const int result = HttpMgr::getInstance()->SendSyncRequest(kCancelDeletionMsg, request.data(), 148, reply.data(),
                                                               kReplySize, true, 0);
    // On failure the code goes back to the caller, and both the stored account state and the open
    // dialog stay as they were.
    if (result != 0)
        return result;
    BaseFunc::getInstance()->unBlockUI();
    UserInfoModel::getInstance()->m_iAccountState = 0;
    CloseLayer(true);
    return 0;
}
