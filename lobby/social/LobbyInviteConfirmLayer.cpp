/*
 * Shows the referrer found for a typed code and asks the player to confirm before anything is
 * bound. The opener sets the code and the callback, calls SetUserInfo and then adds the window,
 * which wires its buttons on entering. Confirming hands the code back through the callback and
 * closes; the close and cancel buttons close without calling it.
 */
#include "lobby/social/LobbyInviteConfirmLayer.h"

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/social/InviteRecords.h"
#include "scene/VexaUserIcon.h"

// Loading the layout here rather than in onEnter lets SetUserInfo find its widgets before the
// window is added to a parent.
LobbyInviteConfirmLayer::LobbyInviteConfirmLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
    m_bNotifyLobbyOnClose = false;
}

void LobbyInviteConfirmLayer::FormatLog(const std::string& text)
{
    LobbyFormatLog("views", GetLogClassName(), text);
}

// Searches the direct children of the centre image, or of the root when there is no such image. It
// gives null when nothing matches, so callers test the result.
eng::Node* LobbyInviteConfirmLayer::Child(const char* name) const
{
    eng::Node* center = m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : m_pRootNode;
    return center ? center->getChildByName(name) : nullptr;
}

void LobbyInviteConfirmLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (auto* confirm = dynamic_cast<eng::ui::Button*>(Child("btnConfirm")))
        confirm->addClickEventListener([this](eng::Ref* sender) { onBtnClickConfirm(sender); });
    for (const char* name : {"btnClose", "btnCancel"})
        if (auto* close = dynamic_cast<eng::ui::Button*>(Child(name)))
            close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
}

// Each widget is filled on its own, so one missing from the layout does not keep the others from
// being set.
void LobbyInviteConfirmLayer::SetUserInfo(const InviteRecords::Referrer& referrer)
{
    if (eng::Node* head = Child("nodeHead")) {
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->initUserIcon(referrer.userId, referrer.head.c_str(), referrer.headType, eng::Size(123, 123),
                           GameConfModel::getInstance()->GetVip(referrer.vipExp), 0);
        icon->SetDefaultFrame("images/lobby_person/profile_tx_bk.png", 1);
        icon->setName("userIcon");
        // Order -1 puts the icon beneath siblings of order 0 or higher.
        head->addChild(icon, -1);
    }
    if (auto* name = dynamic_cast<eng::ui::Text*>(Child("txtName"))) {
        name->setString(referrer.name);
        // Follows setString because the shortening works on the text already in the label.
        BaseFunc::CutTTFWidth(name, kNameWidth);
    }
    if (auto* id = dynamic_cast<eng::ui::Text*>(Child("txtUID")))
        id->setString(BaseFunc::GetMoneyString(referrer.userId, 3));
}

void LobbyInviteConfirmLayer::onBtnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickConfirm");
    // Runs before CloseLayer, since the callback and the code are members of this window. The test
    // matters because calling an empty std::function throws.
    if (m_confirm)
        m_confirm(std::string(m_strCode));
    CloseLayer(true);
}

void LobbyInviteConfirmLayer::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    CloseLayer(true);
}

// Lifts the UI block for whatever reply arrives. The referrer state moves to 1, the collectable
// one, only for a binding reply whose transport code and result are both 0.
void LobbyInviteConfirmLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    BaseFunc::getInstance()->unBlockUI();
    int result = -1;
    if (msgType == InviteRecords::kBindMsg && code == 0 && InviteRecords::ReadResult(reply, length, result) &&
        result == 0)
        UserInfoModel::getInstance()->m_iReferrerTaskState = 1;
}

void LobbyInviteConfirmLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}
