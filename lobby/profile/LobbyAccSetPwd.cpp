/*
 * Lets the player type a new password twice, checks it and sends its digest to the server. The
 * edit boxes copy their text into two members when editing returns, and confirming works on those
 * copies. A password that passes checkPwdStyle blocks the screen and is sent by a synchronous
 * request in a later frame. Success then updates the stored status, the user's flag and, for a
 * matching account, the stored password, before the success window takes over. In guide mode,
 * closing also reports the next guide step.
 */
#include "lobby/profile/LobbyAccSetPwd.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Settings.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKCommonFunc.h"
#include "lobby/profile/LobbyAccMgr.h"
#include "lobby/profile/LobbyAccSetPwdSucc.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "lobby/shell/LobbyLog.h"
#include "platform/CredentialStore.h"
#include "scene/GameSceneBase.h"

namespace {
const eng::Color4B kPlaceholderColor(174, 169, 210, 255);
const eng::Color4B kTextColor(148, 73, 189, 255);
constexpr int kBoxFontSize = 26;
// The digest field takes 64 characters from byte 148 on, so kRecordSize must be at least 212.
constexpr std::size_t kDigestOffset = 148;
constexpr std::size_t kDigestChars = 64;

// Plain ASCII ranges, independent of the locale; the bytes of accented or other non-ASCII letters
// count as illegal.
bool letterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string pointerText(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", pointer);
    return text;
}
} // namespace

// Indexed directly by the result of checkPwdStyle, so the order must follow the kPwd codes and a
// new code needs its text here.
const std::string LobbyAccSetPwd::s_errorTexts[4] = {
    "",
    "*The two passwords are inconsistent!",
    "*The password contains illegal characters!",
    "*The password requires 6-20 characters!",
};

LobbyAccSetPwd::LobbyAccSetPwd() : BasePopView(true)
{
    init();
    m_bAnimated = true;
    FormatLog("LobbyAccSetPwd");
    loadCsb(kLayout);
    m_bGuideMode = false;
}

LobbyAccSetPwd::~LobbyAccSetPwd() = default;

void LobbyAccSetPwd::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

eng::Node* LobbyAccSetPwd::Panel() const { return m_pRootNode ? m_pRootNode->getChildByName("imgSetPwdBG") : nullptr; }

// The event carries the address of a local variable, so a listener must read the step during the
// dispatch and not keep the pointer.
void LobbyAccSetPwd::PostGuideNextStep()
{
    int step = 1;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kGuideEvent, &step);
}

void LobbyAccSetPwd::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    AddPlist(kSheet);
    eng::Node* panel = Panel();
    LobbyProfile::BindButton(panel, "btnClose", false, [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    LobbyProfile::BindButton(panel, "btnConfirm", true, [this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    m_pTxtErrDesc = panel ? dynamic_cast<eng::ui::Text*>(panel->getChildByName("txtErrDesc")) : nullptr;
    if (m_pTxtErrDesc)
        m_pTxtErrDesc->setVisible(false);
    // The boxes are children of the panel and survive leaving the scene; without this test a
    // second onEnter would lay new ones on top.
    if (!m_pEditPwd)
        initEditBox();
}

void LobbyAccSetPwd::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

eng::ui::EditBox* LobbyAccSetPwd::AddBox(eng::Node* holder, const eng::Size& size, const char* placeholder)
{
    auto* box = eng::ui::EditBox::create(size, kBoxPicture);
    // The 25 is half of the 50 that initEditBox takes off the width. On a background 400 wide the
    // box is 350 wide and stands at 175 + 25 = 200, the middle.
    box->setPosition(eng::Vec2(size.width * 0.5f + 25, size.height * 0.5f));
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontSize(kBoxFontSize);
    box->setPlaceholderFontColor(kPlaceholderColor);
    box->setFontColor(kTextColor);
    box->setFontSize(kBoxFontSize);
    box->setMaxLength(kMaxLength);
    box->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    box->setInputFlag(eng::ui::EditBox::InputFlag::PASSWORD);
    box->setDelegate(this);
    holder->addChild(box);
    return box;
}

void LobbyAccSetPwd::initEditBox()
{
    FormatLog("initEditBox");
    eng::Node* panel = Panel();
    eng::Node* first = panel ? panel->getChildByName("itemSetPwd") : nullptr;
    eng::Node* second = panel ? panel->getChildByName("itemPwd") : nullptr;
    eng::Node* firstBg = first ? first->getChildByName("imgAccBg") : nullptr;
    eng::Node* secondBg = second ? second->getChildByName("imgAccBg") : nullptr;
    // Checked before either box is made, so they exist as a pair or not at all. The first
    // background's size serves for both.
    if (!firstBg || !secondBg)
        return;
    const eng::Size bg = firstBg->getContentSize();
    const eng::Size size(bg.width - 50, bg.height);
    m_pEditPwd = AddBox(firstBg, size, "Enter Password Here");
    m_pEditPwd->setName("editPwd");
    m_pEditPwdAgain = AddBox(secondBg, size, "Confirm Password Here");
    m_pEditPwdAgain->setName("editPwdAgain");
}

void LobbyAccSetPwd::editBoxEditingDidBegin(eng::ui::EditBox* box)
{
    FormatLog("editBox " + pointerText(box) + " DidBegin !");
}

void LobbyAccSetPwd::editBoxEditingDidEnd(eng::ui::EditBox* box)
{
    FormatLog("editBox " + pointerText(box) + " DidEnd !");
}

// The only place where typed text reaches m_strPwd and m_strPwdAgain; the check and the request
// read these and never the boxes.
void LobbyAccSetPwd::editBoxReturn(eng::ui::EditBox* box)
{
    FormatLog("editBox " + pointerText(box) + " was returned !");
    if (box == m_pEditPwd)
        m_strPwd = box->getText();
    else if (box == m_pEditPwdAgain)
        m_strPwdAgain = box->getText();
}

void LobbyAccSetPwd::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    AudioMgr::getInstance()->playButton(0);
    if (m_bGuideMode) {
        // Both steps come before CloseLayer, so the flag is already down when closing begins and
        // the guide moves on by its own event.
        m_bNotifyLobbyOnClose = false;
        PostGuideNextStep();
    }
    CloseLayer(true);
}

// The first failed test decides the message: "abc1" against "abc12" is a mismatch, whatever their
// lengths, and "ab!" typed twice is illegal before its size is looked at.
int LobbyAccSetPwd::checkPwdStyle()
{
    FormatLog("checkPwdStyle");
    if (m_strPwd != m_strPwdAgain)
        return kPwdMismatch;
    // Emptiness needs its own test, as all_of is true for an empty string; two empty boxes
    // therefore report illegal characters, not the length.
    if (m_strPwd.empty() || !std::all_of(m_strPwd.begin(), m_strPwd.end(), letterOrDigit))
        return kPwdIllegal;
    if (m_strPwd.size() < kMinLength || m_strPwd.size() > static_cast<std::size_t>(kMaxLength))
        return kPwdLength;
    return kPwdOk;
}

void LobbyAccSetPwd::onBtnConfirmClick(eng::Ref*)
{
    FormatLog("onBtnConfirmClick");
    AudioMgr::getInstance()->playButton(0);
    const int result = checkPwdStyle();
    if (result != kPwdOk) {
        if (m_pTxtErrDesc) {
            m_pTxtErrDesc->setString(s_errorTexts[result]);
            m_pTxtErrDesc->setVisible(true);
        }
        return;
    }
    if (m_pTxtErrDesc)
        m_pTxtErrDesc->setVisible(false);
    // Stays up across the frame change; OnPasswordSet lifts it on success, and the sender does so
    // on an error.
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    // A later frame, so that the blocking layer is drawn before the request holds the thread.
    AddNextFrameToDo(static_cast<NextFrameMember>(&LobbyAccSetPwd::SendPwdSettingReq), this);
}

void LobbyAccSetPwd::SendPwdSettingReq(eng::Ref*)
{
    FormatLog("SendPwdSettingReq");
    std::vector<char> record(kRecordSize, 0);
    WebRecord::PutText(record.data(), kDigestOffset, MakeMD5(m_strPwd), kDigestChars);
    std::vector<char> reply(kReplySize, 0);
    const int result =
        HttpMgr::getInstance()->SendSyncRequest(kPwdMsg, record.data(), kRecordSize, reply.data(), kReplySize, true, 0);
    if (result != 0)
        return; // the sender has unblocked and shown the error
    OnPasswordSet();
}

void LobbyAccSetPwd::OnPasswordSet()
{
    BaseFunc::getInstance()->unBlockUI();
    UserInfoModel* user = UserInfoModel::getInstance();
    eng::Settings* settings = eng::Settings::getInstance();
    // Lets LobbyAccMgr show "Modify" the next time it opens for this user.
    settings->setIntegerForKey(LobbyAccMgr::PwdStatusKey(user->m_iUserID), 1);
    settings->flush();
    const int storedId = settings->getIntegerForKey(kStoredIdKey, 0);
    // The stored password is replaced only when it belongs to the current user. With stored id 12
    // and user 15, or with no stored id (0), it stays as it is.
    if (storedId >= 1 && storedId == user->m_iUserID)
        platform::CredentialStore::getInstance()->put(kStoredPasswordKey, m_strPwd);
    user->SetFlagOne(2, true);

    auto* success = new LobbyAccSetPwdSucc();
    // Handed on so that the success window knows it was opened from the guide; this path posts no
    // guide step itself.
    success->m_bGuideMode = m_bGuideMode;
    success->showAccountInfo({std::to_string(user->m_iUserID), m_strPwd});
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->addChild(success);
    // The scene holds its own reference after addChild. Without a scene this release drops the
    // only one taken here.
    success->release();
    removeFromParent();
}
