#include "lobby/profile/LobbyAccSetPwdSucc.h"

#include "framework/AudioMgr.h"
#include "lobby/profile/LobbyAccSetPwd.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "lobby/shell/LobbyLog.h"

LobbyAccSetPwdSucc::LobbyAccSetPwdSucc() : BasePopView(true)
{
    init();
    m_bAnimated = true;
    FormatLog("LobbyAccSetPwdSucc");
    loadCsb(kLayout);
    m_bGuideMode = false;
    m_bNotifyLobbyOnClose = false;
}

LobbyAccSetPwdSucc::~LobbyAccSetPwdSucc() = default;

void LobbyAccSetPwdSucc::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyAccSetPwdSucc::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
}

void LobbyAccSetPwdSucc::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyAccSetPwdSucc::showAccountInfo(AccInfo info)
{
    FormatLog("showAccountInfo");
    eng::Node* panel = m_pRootNode ? m_pRootNode->getChildByName("imgSetPwdBG") : nullptr;
    LobbyProfile::BindButton(panel, "btnClose", false, [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    eng::Node* holder = panel ? panel->getChildByName("imgAccBg") : nullptr;
    m_pTxtAccID = holder ? holder->getChildByName("txtAccID") : nullptr;
    m_pTxtPwd = holder ? holder->getChildByName("txtPwd") : nullptr;
    LobbyProfile::SetLabel(m_pTxtAccID, info.strAccID);
    LobbyProfile::SetLabel(m_pTxtPwd, info.strPwd);
}

void LobbyAccSetPwdSucc::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    AudioMgr::getInstance()->playButton(0);
    if (m_bGuideMode)
        LobbyAccSetPwd::PostGuideNextStep();
    CloseLayer(true);
}
