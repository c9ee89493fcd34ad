// The binding page of the invitation window: the referrer's code, its look-up (80), binding
// (81) and reward (82, kind 2), and the Facebook (36) or phone binding the activity may ask for.
#include <algorithm>

#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/InviteRecords.h"
#include "lobby/social/InviteWidgets.h"
#include "lobby/social/LobbyInviteActLayer.h"
#include "lobby/social/LobbyInviteConfirmLayer.h"
#include "lobby/social/LobbyInviteTaskNode.h"
#include "scene/GameSceneBase.h"

namespace {
// The constants ending in Text are indices for QZGameBaseText::GetText.
constexpr int kShortCodeText = 578;
constexpr int kPlaceholderText = 579;
constexpr int kOwnCodeText = 581;
constexpr int kBoundText = 587;
constexpr int kFacebookFailedText = 589;
constexpr int kFacebookNeededText = 590;
constexpr int kPhoneNeededText = 594;
// Values of m_iInviteValue2 that demand a bound account before a code may be looked up; with any
// other value neither demand is made.
constexpr int kNeedFacebook = 1;
constexpr int kNeedPhone = 2;
// Bit numbers for GetFlagBind. They do not line up with the values above: need 1 is checked
// against bit 1, but need 2 against bit 0.
constexpr int kPhoneBit = 0;
constexpr int kFacebookBit = 1;
// Result codes that are logged apart from other failures, the first for the look-up reply and the
// second for the binding reply.
constexpr int kLookUpRefused = 305;
constexpr int kBindRefused = 337;
constexpr int kPhoneBindMode = 3;
constexpr int kRedPoint = 1105;
// Upper limit on the characters of the bound code that are kept; a shorter code is stored whole.
constexpr std::size_t kBoundCodeChars = 15;
constexpr int kRewardBurstKind = 1; // the coin panel on the dark splash

UserInfoModel* user() { return UserInfoModel::getInstance(); }
void toast(const std::string& text) { BaseLogic::getInstance()->ShowToast(text); }
const char* baseText(int n) { return QZGameBaseText::GetText(n); }
void accountLog(int value2) { LobbyLogic::BehaviourLog("account_FB", 7, 999, 2, value2); }
} // namespace

// Finds the page's node and wires the button once. Without nodeBind it returns with m_pNodeBind
// null, and UpdateBindState then does nothing either.
void LobbyInviteActLayer::BuildBindPage()
{
    eng::Node* center = Center();
    m_pNodeBind = center ? center->getChildByName("nodeBind") : nullptr;
    if (!m_pNodeBind)
        return;
    if (eng::Node* lottery = m_pNodeBind->getChildByName("sprLottery")) {
        eng::Label* amount = InviteWidgets::FontLabel("font/reward_btn_1.fnt",
                                                      InviteWidgets::Amount(user()->m_stReferrerTask.lNumber4));
        amount->setAdditionalKerning(-5);
        amount->setName("txtReward");
        amount->setPosition(eng::Vec2(63, 0));
        lottery->addChild(amount);
    }
    m_pBtnBind = dynamic_cast<eng::ui::Button*>(m_pNodeBind->getChildByName("btnBind"));
    if (m_pBtnBind) {
        m_pBtnBind->SetScaleBtnNode(true);
        m_pBtnBind->setCoolTime(kBindCoolMs);
        m_pBtnBind->addClickEventListener([this](eng::Ref* sender) { OnClickBind(sender); });
    }
    // Has to come last, because it restyles m_pBtnBind, which is only looked up just above.
    UpdateBindState();
}

// Redraws the page from the referrer task state: -1 shows the lock, 0 offers the code box, 1 turns
// the button into Collect, and higher values disable it as Collected. The tick alone is tied to
// exactly 2. It may run repeatedly, as OnBindReply does after storing a new state.
void LobbyInviteActLayer::UpdateBindState()
{
    if (!m_pNodeBind)
        return;
    const int state = user()->m_iReferrerTaskState;
    m_pTxtBindCode = dynamic_cast<eng::ui::Text*>(m_pNodeBind->getChildByName("txtCode"));
    m_pSprCollected = m_pNodeBind->getChildByName("sprCollected");
    if (m_pSprCollected) {
        m_pSprCollected->setVisible(state == 2);
        m_pSprCollected->setLocalZOrder(1);
    }
    // Dropped before the state is examined, so a repeated call in state 1 does not stack a second
    // finger and state 2 shows none.
    InviteWidgets::RemoveChild(m_pBtnBind, LobbyInviteTaskNode::kFingerName);
    if (state < 1) {
        // The null test keeps an existing box, and the text typed into it, when the page is
        // redrawn in state 0.
        if (state == 0 && !m_pEditBox)
            MakeCodeBox();
        if (state == -1)
            if (eng::Node* lock = Center() ? Center()->getChildByName("sprLock") : nullptr)
                lock->setVisible(true);
        if (m_pTxtBindCode)
            m_pTxtBindCode->setVisible(false);
        return;
    }
    auto* label = m_pBtnBind ? dynamic_cast<eng::ui::TextBMFont*>(m_pBtnBind->getChildByName("txt")) : nullptr;
    if (m_pBtnBind && state == 1) {
        m_pBtnBind->loadTextureNormal("common_btn_yellow2.png", eng::ui::Widget::TextureResType::PLIST);
        if (label) {
            label->setFntFile("images/lobby_font/common_btn_02.fnt");
            label->setString("Collect");
        }
        if (eng::Node* finger = InviteWidgets::Finger()) {
            finger->setPosition(eng::Vec2(108, 40));
            m_pBtnBind->addChild(finger);
        }
    } else if (m_pBtnBind) {
        m_pBtnBind->setEnabled(false);
        if (label) {
            label->setFntFile("images/lobby_font/common_btn_04.fnt");
            label->setString("Collected");
        }
    }
    if (m_pTxtBindCode) {
        m_pTxtBindCode->setVisible(true);
        m_pTxtBindCode->setString(user()->m_szInviteCode2);
    }
    // Past state 0 the code is fixed, so the label replaces the box. Clearing the pointer matters
    // because removal may destroy the box, and the click and reply handlers test this pointer
    // before reading text.
    if (m_pEditBox) {
        m_pEditBox->removeFromParent();
        m_pEditBox = nullptr;
    }
}

// Needs m_pNodeBind to be set; UpdateBindState has checked that before it calls here.
void LobbyInviteActLayer::MakeCodeBox()
{
    m_pEditBox = eng::ui::EditBox::create(eng::Size(312, 50), "images/null.png");
    m_pEditBox->setName("editCode");
    m_pEditBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    m_pEditBox->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pEditBox->setPosition(eng::Vec2(-188, 56));
    m_pEditBox->setFont("arial-bold", 26);
    m_pEditBox->setFontColor(eng::Color4B(255, 255, 255, 255));
    m_pEditBox->setPlaceholderFontSize(26);
    m_pEditBox->setPlaceholderFontColor(eng::Color4B(189, 160, 241, 255));
    m_pEditBox->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    m_pEditBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    m_pEditBox->setPlaceHolder(baseText(kPlaceholderText));
    // The same length is the minimum in OnClickBind, so between them the two limits let only a
    // full-length code through.
    m_pEditBox->setMaxLength(static_cast<int>(InviteRecords::kCodeChars));
    m_pEditBox->setDelegate(this);
    m_pNodeBind->addChild(m_pEditBox);
    m_pEditBox->setText(InviteRecords::InstallCode(QZOsApiBase::current()->GetInstallInviteCode()));
}

// Strips line breaks, for example from pasted text: "AB\nC" becomes "ABC". Should setText report a
// change in turn, the cleaned text has no break left and the first test ends the call.
void LobbyInviteActLayer::editBoxTextChanged(eng::ui::EditBox* box, const std::string& text)
{
    if (!box || text.empty() || text.find_first_of("\r\n") == std::string::npos)
        return;
    std::string cleaned = text;
    cleaned.erase(std::remove_if(cleaned.begin(), cleaned.end(), [](char c) { return c == '\r' || c == '\n'; }),
                  cleaned.end());
    box->setText(cleaned);
}

// One button serves two stages. In state 1 it collects the reward; otherwise it checks the
// required account, the length and the player's own code, in that order, and sends the look-up
// only when all of them pass. A null sender skips the click sound.
void LobbyInviteActLayer::OnClickBind(eng::Ref* sender)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    UserInfoModel* me = user();
    // Comes before the account checks, so a reward that is already due can be collected whatever
    // m_iInviteValue2 asks for.
    if (me->m_iReferrerTaskState == 1) {
        SendCollect(me->m_stReferrerTask.iTaskID, InviteRecords::kKindBinding);
        return;
    }
    if (me->m_iInviteValue2 == kNeedFacebook && !me->GetFlagBind(kFacebookBit)) {
        InviteWidgets::Log("invite_bind", 1, 0);
        AskForBinding(kFacebookNeededText, true);
        return;
    }
    if (me->m_iInviteValue2 == kNeedPhone && !me->GetFlagBind(kPhoneBit)) {
        AskForBinding(kPhoneNeededText, false);
        return;
    }
    // A missing box yields an empty code, which is then turned away as too short.
    const std::string code = m_pEditBox ? m_pEditBox->getText() : std::string();
    if (code.size() < InviteRecords::kCodeChars) {
        toast(baseText(kShortCodeText));
        return;
    }
    // Only the typed side is upper-cased, so "ab12" typed against an own code of "AB12" is caught
    // here without a request.
    if (InviteRecords::Upper(code) == me->m_szInviteCode) {
        toast(baseText(kOwnCodeText));
        InviteWidgets::Log("invite_bind", 4, 0);
        return;
    }
    InviteWidgets::Log("invite_bind", 0, 0);
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    std::vector<char> record = InviteRecords::LookUpRecord(code);
    HttpMgr::getInstance()->SendAsyncRequest(InviteRecords::kLookUpMsg, record.data(), static_cast<int>(record.size()),
                                             this, true, 0);
}

void LobbyInviteActLayer::AskForBinding(int text, bool facebook)
{
    QZMessageBox* box = QZMessageBox::getInstance();
    if (!box)
        return;
    QZMessageBox::Callback bind;
    if (facebook)
        bind = [this](eng::Ref*) {
            InviteWidgets::Log("invite_fb", 0, 0);
            BindFB();
        };
    else
        bind = [this](eng::Ref*) { OpenPhoneBinding(); };
    box->showMessage(0, baseText(text), this, bind, QZMessageBox::Callback(), "TIP", "Cancel", "Bind", kTopZOrder,
                     QZMessageBox::Callback(), "Custom Service");
}

void LobbyInviteActLayer::BindFB()
{
    // The flag has to be up before the login starts: an answer arriving from within
    // StartFacebookLogin would otherwise be dropped as not belonging to this window.
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    m_bFacebookPending = true;
    LobbyBindAccount::StartFacebookLogin(this);
}

void LobbyInviteActLayer::OpenPhoneBinding()
{
    const auto& create = LobbyServices::Get().createLobbyPhoneLayer;
    eng::Node* lobby = GameSceneBase::m_pLobbyView;
    eng::Node* phone = create ? create(kPhoneBindMode) : nullptr;
    // Either the lobby or the phone window may be absent, the latter also when no creator is
    // registered; the click then only leaves a log line.
    if (!lobby || !phone) {
        FormatLog("no phone window to bind with");
        return;
    }
    lobby->addChild(phone, kPhoneZOrder);
}

void LobbyInviteActLayer::CallBackFaceBookAuthRt(int result, const char* id, const char* token)
{
    // An answer counts only while this window waits for one and is on screen, so a login begun
    // elsewhere or a repeated answer does not send a binding request.
    if (!m_bFacebookPending || !isRunning()) {
        FormatLog("CallBackFaceBookAuthRt without a login of this window, dropped");
        return;
    }
    if (result == 1) {
        // Lowered before the request goes out, so a second success for the same login is dropped
        // by the check above.
        m_bFacebookPending = false;
        FormatLog("CallBackFaceBookAuthRt success");
        std::vector<char> record =
            LobbyBindAccount::Record(LobbyBindAccount::kKindFacebook, id ? id : "", token ? token : "");
        StartRequestTimer(kFacebookTimeOutSeconds);
        BaseFunc::getInstance()->BlockUI(kBlockSeconds);
        HttpMgr::getInstance()->SendAsyncRequest(LobbyBindAccount::kMsg, record.data(),
                                                 LobbyBindAccount::kRecordSize, this, true, 0);
    } else if (result == 0) {
        m_bFacebookPending = false;
        // BindFB raised the block and no request follows a failed login, so it is lifted here
        // instead of being left to run out.
        BaseFunc::getInstance()->unBlockUI();
        if (QZMessageBox* box = QZMessageBox::getInstance())
            box->showMessage(1, baseText(kFacebookFailedText), this, QZMessageBox::Callback(), QZMessageBox::Callback(),
                             "TIP", "", "Confirm", kTopZOrder);
        accountLog(2);
    }
}

// Two codes are involved: the parameter tells whether the request itself failed and gets a toast,
// while reply.code is the server's verdict and is only logged when it refuses. The model is
// touched only after both are 0 and the reply is complete.
void LobbyInviteActLayer::OnFacebookReply(char* bytes, int length, int code)
{
    if (code != 0) {
        toast("Network error, please try again.");
        return;
    }
    const LobbyBindAccount::Reply reply = LobbyBindAccount::ReadReply(bytes, length);
    if (!reply.complete) {
        FormatLog("short Facebook binding reply [" + std::to_string(length) + "] dropped");
        return;
    }
    if (reply.code != 0) {
        accountLog(2);
        return;
    }
    accountLog(1);
    LobbyBindAccount::TakeFacebookAccount(reply);
    UserInfoModel* me = user();
    eng::Node* lobby = GameSceneBase::m_pLobbyView;
    // Shown on the lobby when there is one, otherwise on the game scene.
    LobbyBindAccount::GiveReward(reply.reward, lobby ? lobby : GameSceneBase::m_pGameScene, kRewardBurstKind);
    me->m_iAvatarChanged = 1;
    // Sent after the account and the avatar mark are stored, so listeners that read the model find
    // the new values.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    if (me->m_iBingoSwitch == 1)
        me->UpdateBingoTaskByType(5, 1);
}

// Reads the result number first and the referrer only when it is 0, since a refused look-up need
// not carry one. Success does not bind anything yet; it only opens the confirm window.
void LobbyInviteActLayer::OnLookUpReply(char* reply, int length, int code)
{
    int result = 0;
    if (code != 0 || !InviteRecords::ReadResult(reply, length, result))
        return;
    if (result == kLookUpRefused) {
        InviteWidgets::Log("invite_bind", 3, 0);
        return;
    }
    if (result != 0)
        return;
    InviteRecords::Referrer referrer;
    if (!InviteRecords::ReadReferrer(reply, length, referrer)) {
        FormatLog("short referrer reply [" + std::to_string(length) + "] dropped");
        return;
    }
    auto* confirm = NewLobbyWindow<LobbyInviteConfirmLayer>();
    confirm->m_strCode = m_pEditBox ? m_pEditBox->getText() : std::string();
    // Capturing this relies on the confirm window being added as a child of this one below.
    confirm->m_confirm = [this](const std::string& code) { SendBindAccount(code); };
    // Works before addChild because the confirm window loads its layout in its constructor.
    confirm->SetUserInfo(referrer);
    addChild(confirm);
}

// Reached from the confirm window's callback. The record names the referrer task along with the
// code, and the reply comes back to this window.
void LobbyInviteActLayer::SendBindAccount(const std::string& code)
{
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    UserInfoModel* me = user();
    std::vector<char> record =
        InviteRecords::BindRecord(me->m_iInviteValue, me->m_iInviteGuideStep, me->m_stReferrerTask.iTaskID, code);
    HttpMgr::getInstance()->SendAsyncRequest(InviteRecords::kBindMsg, record.data(), static_cast<int>(record.size()),
                                             this, true, 0);
}

// Parses the whole reply into local lists before changing the model, so a failed, refused or short
// reply leaves the earlier tasks and state as they were.
void LobbyInviteActLayer::OnBindReply(char* reply, int length, int code)
{
    int result = 0;
    if (code != 0 || !InviteRecords::ReadResult(reply, length, result))
        return;
    if (result == kBindRefused) {
        InviteWidgets::Log("invite_bind", 2, 0);
        return;
    }
    if (result != 0)
        return;
    // Parallel lists: kinds[i] tells what tasks[i] is.
    std::vector<InvitationActTaskClient> tasks;
    std::vector<int> kinds;
    if (!InviteRecords::ReadBoundTasks(reply, length, tasks, kinds)) {
        FormatLog("short binding reply [" + std::to_string(length) + "] dropped");
        return;
    }
    toast(baseText(kBoundText));
    UserInfoModel* me = user();
    // Must be read before UpdateBindState below, which removes the edit box once the state is 1 or
    // more.
    const std::string typed = m_pEditBox ? m_pEditBox->getText() : std::string();
    // Stored in upper case and cut to 15 characters, so a 20 character text would lose its last 5.
    // UpdateBindState shows this field, hence it is filled first.
    WebRecord::SetField(me->m_szInviteCode2, InviteRecords::Upper(typed).substr(0, kBoundCodeChars));
    me->m_vcInviteTasks.clear();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        InvitationActTaskClient task = tasks[i];
        task.iOrder = 0;
        // The binding task is kept apart from the invite rows. Its state drives the page: an
        // iState of 1 makes the redraw below show Collect.
        if (kinds[i] == InviteRecords::kKindBinding) {
            me->m_stReferrerTask = task;
            me->m_iReferrerTaskState = task.iState;
        } else {
            me->m_vcInviteTasks.push_back(task);
        }
    }
    // The order counts: the rows are sorted before they are redrawn, and the red point is worked
    // out last, from the tasks and state just stored.
    HttpMgr::SortInviteTasks(me->m_vcInviteTasks);
    RefreshTasks();
    UpdateBindState();
    HttpMgr::PostRedPoint(kRedPoint, me->IfShowInviteActRedPoint());
}
