/*
 * Holds a pending head index and gender and, on confirmation, sends them with the current nickname
 * as one profile record. showConfirm must run first, since it connects the buttons and takes over
 * the values. Confirming blocks the UI and sends on the next frame; the reply handler releases the
 * block and, on success, updates the gender in the user model, announces the change and closes the
 * window. Closing and cancelling send nothing.
 */
#include "lobby/profile/LobbyPersonFixConfirm.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/profile/LobbyChatText.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"

namespace {
// Must match the name under which the profile window is added to the lobby layer, or
// RemoveStandAloneProfile finds nothing.
constexpr const char* kStandAloneProfile = "LOBBY_PERSON_LAYER";

// Gives null for a missing panel, a missing child or a child that is not a button, so showConfirm
// can skip whatever the layout lacks.
eng::ui::Button* buttonOf(eng::Node* panel, const char* name)
{
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByName(name)) : nullptr;
}

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00 and -1
// becomes four FF bytes. The caller must leave room for 4 bytes from offset.
void putI32(std::vector<char>& record, std::size_t offset, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
} // namespace

LobbyPersonFixConfirm::LobbyPersonFixConfirm() : BasePopView(true)
{
    // The layout is loaded during construction, so showConfirm can find the buttons before the
    // window is entered.
    init();
    loadCsb(kLayout);
}

LobbyPersonFixConfirm* LobbyPersonFixConfirm::create()
{
    auto* window = new LobbyPersonFixConfirm();
    // The caller must add the window to a parent or retain it before the autorelease pool is
    // drained.
    window->autorelease();
    return window;
}

LobbyPersonFixConfirm::~LobbyPersonFixConfirm() = default;

void LobbyPersonFixConfirm::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyPersonFixConfirm::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
}

void LobbyPersonFixConfirm::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyPersonFixConfirm::showConfirm(ConfirmData* data)
{
    FormatLog("showConfirm");
    eng::Node* panel = m_pRootNode ? m_pRootNode->getChildByName("imgConfirmBG") : nullptr;
    if (auto* close = buttonOf(panel, "btnClose"))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    if (auto* confirm = buttonOf(panel, "btnConfirm")) {
        confirm->SetScaleBtnNode(true);
        confirm->addClickEventListener([this](eng::Ref* sender) { onBtnClickConfirm(sender); });
    }
    if (auto* cancel = buttonOf(panel, "btnCancel")) {
        cancel->SetScaleBtnNode(true);
        cancel->addClickEventListener([this](eng::Ref* sender) { onBtnClickCancel(sender); });
    }
    // Without data the earlier values stay, which are -1 for both on a new window.
    if (data) {
        m_iHeadIndex = data->iHeadIndex;
        m_iSex = data->iSex;
    }
}

void LobbyPersonFixConfirm::onBtnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickConfirm");
    // The block is set before the deferred send, so no second press can queue another request in
    // between.
    BaseFunc::getInstance()->BlockUI(10);
    AddNextFrameToDo(static_cast<NextFrameMember>(&LobbyPersonFixConfirm::SendSaveInfoReq), this);
}

// The unused parameter gives the method the signature that AddNextFrameToDo calls.
void LobbyPersonFixConfirm::SendSaveInfoReq(eng::Ref*)
{
    FormatLog("SendSaveInfoReq");
    std::vector<char> record(kProfileSize, 0);
    putI32(record, 148, -1);
    putI32(record, 152, m_iSex);
    putI32(record, 156, m_iHeadIndex);
    // The name field follows directly on the head index (156 + 4 = 160). snprintf writes at most
    // 31 bytes and a terminator, so a longer name is cut and the field ends at byte 191.
    std::snprintf(record.data() + 160, 32, "%s", UserInfoModel::getInstance()->m_szNickName);
    StartRequestTimer(kRequestSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kProfileMsg, record.data(), kProfileSize, this, true, 0);
}

void LobbyPersonFixConfirm::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    if (msgType != kProfileMsg)
        return BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // A reply without its result is a failed transport.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    const int transport = code != 0 ? code : (reader.has(0, 4) ? 0 : kShortReplyCode);
    // This message does not go through the base handler, so the timer and the pending flag have to
    // be cleared here, on failure as well as on success.
    KillTimer(kRequestTimerId);
    m_bRequestPending = false;
    if (transport != 0) {
        LobbyProfile::ShowTipBox("Network error, please try again.Code[" + std::to_string(transport) + "]",
                                 GameSceneBase::m_pGameScene);
        BaseFunc::getInstance()->unBlockUI();
        // The window stays open with its values, so the player can confirm again.
        return;
    }
    BaseFunc::getInstance()->unBlockUI();
    // A result other than 0 changes nothing in the model and leaves the window open, with the UI
    // already released.
    if (reader.i32(0) != 0)
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    // The event is logged only for a real change: saving 2 over 1 logs 2, saving 2 over 2 logs
    // nothing.
    if (user->m_iSex != m_iSex) {
        user->m_iSex = m_iSex;
        HttpMgr::getInstance()->SendBehaviourLog("gender_change", 10, 999, m_iSex, 0, "", "", "", "", "", true);
    }
    // The notifications come after the model update, so receivers that read the gender from it get
    // the saved value.
    LobbyChatText::SendToChatUpdateUser();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    LobbyProfile::ShowTipBox("Saved successfully!", GameSceneBase::m_pGameScene);
    RemoveStandAloneProfile();
    CallRefresh();
    CloseLayer(true);
}

// Leaves the stand-alone profile window in place, unlike onBtnClickCancel, which removes it before
// the refresh.
void LobbyPersonFixConfirm::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    CallRefresh();
    CloseLayer(true);
}

void LobbyPersonFixConfirm::onBtnClickCancel(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickCancel");
    RemoveStandAloneProfile();
    CallRefresh();
    CloseLayer(true);
}


void LobbyPersonFixConfirm::RemoveStandAloneProfile()
{
    eng::Node* screen = LobbyLogic::getInstance()->m_pLobbyLayer;
    // Does nothing when there is no lobby layer or the profile was not opened under it.
    if (eng::Node* profile = screen ? screen->getChildByName(kStandAloneProfile) : nullptr)
        profile->removeFromParent();
}

void LobbyPersonFixConfirm::CallRefresh()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (m_refreshCallback)
        m_refreshCallback();
}
