/*
 * Runs the phone window from the typed number to a login or an account binding. onEnter builds the
 * entry boxes to suit m_iPhoneMode, which therefore has to be set beforehand. Sending requests a
 * code, and the reply starts a countdown that locks the send button; confirming checks the
 * entries, then posts a binding request or calls the login callback. Replies come back through
 * CallBackAsyncHttpRes, which sorts them by message type. Whether a password or a code applies is
 * read from the visibility of nodePwd, not from a separate flag.
 */
#include "lobby/profile/LobbyPhoneLayer.h"

#include <algorithm>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "lobby/shell/LobbyLog.h"

namespace {
const eng::Color4B kPlaceholderColor(174, 167, 216, 255);
const eng::Color4B kTextColor(147, 70, 226, 255);
const eng::Color4B kHiddenTextColor(147, 70, 226, 0);
constexpr int kBoxFontSize = 32;
constexpr int kPhoneMaxLength = 11;
constexpr int kCodeLength = 4;
constexpr int kPwdMaxLength = 20;
constexpr std::size_t kPwdMinBytes = 6;
constexpr std::size_t kPwdMaxBytes = 20;
constexpr std::size_t kShortestNumber = 11;
// The number field covers bytes 152 to 183, which is 31 characters and a terminating zero; the
// integer at 184 follows directly, so a longer text would run into it.
constexpr std::size_t kCodeNumberOffset = 152;
constexpr std::size_t kCodeNumberChars = 31;
constexpr std::size_t kLoginNumberChars = 15;
constexpr std::size_t kLoginCodeChars = 7;

// The empty check is needed because all_of is true for an empty range. Comparing with '0' and '9'
// also avoids the locale and the sign of char.
bool digitsOnly(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void toast(const char* text) { BaseLogic::getInstance()->ShowToast(text); }

eng::ui::EditBox* newBox(const eng::Size& size, eng::Node* holder)
{
    auto* box = eng::ui::EditBox::create(size, LobbyPhoneLayer::kBoxPicture);
    if (holder)
        holder->addChild(box);
    return box;
}

void styleTextBox(eng::ui::EditBox* box, const char* placeholder)
{
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontSize(kBoxFontSize);
    box->setPlaceholderFontColor(kPlaceholderColor);
    box->setFontColor(kTextColor);
    box->setFont("Arial", kBoxFontSize);
}
} // namespace

// Leaves the mode at 0, which is neither login nor binding, so the creator has to assign
// m_iPhoneMode before the window is entered.
LobbyPhoneLayer::LobbyPhoneLayer() : BasePopView(true)
{
    init();
    m_bAnimated = true;
    FormatLog("LobbyPhoneLayer");
    loadCsb(kLayout);
    m_bNotifyLobbyOnClose = false;
    m_iPhoneMode = 0;
    m_iCountDown = 0;
}

LobbyPhoneLayer::~LobbyPhoneLayer() = default;

void LobbyPhoneLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Gives null when the centre image or the named child is missing, so callers test the result or
// pass it to helpers that accept null.
eng::Node* LobbyPhoneLayer::Child(const char* name) const
{
    return m_pImgCenter ? m_pImgCenter->getChildByName(name) : nullptr;
}

void LobbyPhoneLayer::onEnter()
{
    FormatLog("onEnter");
    // The typed null selects the base overload that takes view data; a call without arguments
    // would name the parameterless onEnter instead.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (m_pEditPhone)
        return; // entered before: the entries keep what was typed
    // The layout carries the login wording, so only binding replaces the title and the button
    // text.
    if (m_iPhoneMode == kModeBind) {
        LobbyProfile::SetLabel(Child("labelTitle"), "BINDING MOBILE PHONE");
        if (eng::Node* login = Child("btnLogin"))
            LobbyProfile::SetLabel(login->getChildByName("txtLogin"), "Confirm");
    }
    LobbyProfile::BindButton(m_pImgCenter, "btnClose", false, [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    LobbyProfile::BindButton(m_pImgCenter, "btnLogin", true, [this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    InitPhoneBox();
    InitCodeBox();
    InitPasswordBox();
    // Password entry can be reached only through this button. Hiding it outside login mode means a
    // binding works with a code.
    if (eng::ui::Button* change =
            LobbyProfile::BindButton(m_pImgCenter, "btnChange", false, [this](eng::Ref* sender) { onClickChange(sender); }))
        change->setVisible(m_iPhoneMode == kModeLogin);
    if (m_iPhoneMode == kModeLogin) {
        // The same key is written by OnBindReply after a successful binding, so that number is
        // offered at the next login.
        const std::string stored = eng::Settings::getInstance()->getStringForKey(kPhoneNumberKey);
        if (!stored.empty() && m_pEditPhone)
            m_pEditPhone->setText(stored);
    }
}

void LobbyPhoneLayer::InitPhoneBox()
{
    m_pEditPhone = newBox(eng::Size(408, 42), Child("nodePhone"));
    m_pEditPhone->setName("editPhone");
    m_pEditPhone->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    m_pEditPhone->setInputMode(eng::ui::EditBox::InputMode::PHONE_NUMBER);
    styleTextBox(m_pEditPhone, "Please input phone number");
    m_pEditPhone->setMaxLength(kPhoneMaxLength);
    m_pEditPhone->setCascadeOpacityEnabled(true);
}

void LobbyPhoneLayer::InitCodeBox()
{
    eng::Node* codeNode = Child("nodeOTP");
    m_pEditOTP = newBox(eng::Size(317, 70), codeNode);
    m_pEditOTP->setName("editOTP");
    // Of the three boxes only this one reports to the layer, which is why editBoxTextChanged can
    // ignore its box argument.
    m_pEditOTP->setDelegate(this);
    m_pEditOTP->setMaxLength(kCodeLength);
    m_pEditOTP->setInputMode(eng::ui::EditBox::InputMode::PHONE_NUMBER);
    // The typed digits stay invisible; the four labels show them.
    m_pEditOTP->setFontColor(kHiddenTextColor);
    m_pBtnSend = LobbyProfile::BindButton(codeNode, "btnSend", true, [this](eng::Ref* sender) { onClickSend(sender); });
    if (m_pBtnSend) {
        m_pBtnSend->setCoolTime(kSendCoolMs);
        m_pLabelBtn = dynamic_cast<eng::ui::TextBMFont*>(m_pBtnSend->getChildByName("labelBtn"));
    }
    m_vcOTPLabels.clear();
    for (int i = 0; i < kCodeLength; ++i) {
        const std::string name = "label" + std::to_string(i);
        eng::Node* label = codeNode ? codeNode->getChildByName(name) : nullptr;
        // A missing label is stored as null rather than skipped, so that index i still stands for
        // digit i.
        m_vcOTPLabels.push_back(dynamic_cast<eng::ui::TextBMFont*>(label));
    }
}

void LobbyPhoneLayer::InitPasswordBox()
{
    eng::Node* pwdNode = Child("nodePwd");
    // Hidden at the start, so PasswordMode is false until onClickChange swaps the two nodes.
    if (pwdNode)
        pwdNode->setVisible(false);
    m_pEditPwd = newBox(eng::Size(408, 42), pwdNode);
    m_pEditPwd->setName("editPwd");
    m_pEditPwd->setMaxLength(kPwdMaxLength);
    m_pEditPwd->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    m_pEditPwd->setInputFlag(eng::ui::EditBox::InputFlag::PASSWORD);
    styleTextBox(m_pEditPwd, "Please input password here");
}

void LobbyPhoneLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

// Keeps m_strOTP equal to the code box and spreads the text over the labels. For "42" the first
// two labels show 4 and 2, and the others are emptied, which also removes digits the player has
// deleted.
void LobbyPhoneLayer::editBoxTextChanged(eng::ui::EditBox*, const std::string& text)
{
    m_strOTP = text;
    for (std::size_t i = 0; i < m_vcOTPLabels.size(); ++i)
        if (m_vcOTPLabels[i])
            m_vcOTPLabels[i]->setString(i < text.size() ? text.substr(i, 1) : std::string());
}

void LobbyPhoneLayer::ClearCode()
{
    if (m_pEditOTP)
        m_pEditOTP->setText("");
    // Called directly so that m_strOTP and the labels are reset without relying on setText to
    // report a change.
    editBoxTextChanged(m_pEditOTP, "");
}

// Writes the cleaned text back, so the box shows exactly what is checked and sent: "012 3456 7890"
// becomes "01234567890". Only the space character is removed; anything else is left for digitsOnly
// to refuse.
std::string LobbyPhoneLayer::CleanNumber()
{
    if (!m_pEditPhone)
        return std::string();
    std::string number = m_pEditPhone->getText();
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
    m_pEditPhone->setText(number);
    return number;
}

// A missing nodePwd counts as code mode.
bool LobbyPhoneLayer::PasswordMode() const
{
    eng::Node* pwdNode = Child("nodePwd");
    return pwdNode && pwdNode->isVisible();
}

void LobbyPhoneLayer::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    AudioMgr::getInstance()->playButton(0);
    CloseLayer(true);
}

void LobbyPhoneLayer::onClickSend(eng::Ref*)
{
    FormatLog("onClickSend");
    const std::string number = CleanNumber();
    if (number.size() < kShortestNumber) {
        toast("The phone number is less than 11 digits!");
        return;
    }
    if (!digitsOnly(number)) {
        toast("Wrong phone number, illegal characters!");
        return;
    }
    // Digits from an earlier code are dropped before a new one is requested. This comes after the
    // checks, so a refused number leaves the typed code alone.
    ClearCode();
    // Starts zeroed, so the bytes that are not filled below go out as zero. The mode at 148 tells
    // the server what the code is wanted for.
    std::vector<char> record(kCodeRecordSize, 0);
    WebRecord::PutI32(record.data(), 148, m_iPhoneMode);
    WebRecord::PutText(record.data(), kCodeNumberOffset, number, kCodeNumberChars);
    WebRecord::PutI32(record.data(), 184, 1);
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kCodeMsg, record.data(), kCodeRecordSize, this, true, 0);
    StartRequestTimer(kTimeOutSeconds);
}

// Swaps the password and code nodes by flipping both, which relies on them starting in opposite
// states. Both entries are emptied, so nothing typed in one mode remains for the other.
void LobbyPhoneLayer::onClickChange(eng::Ref*)
{
    eng::Node* pwdNode = Child("nodePwd");
    eng::Node* codeNode = Child("nodeOTP");
    if (!pwdNode || !codeNode)
        return;
    pwdNode->setVisible(!pwdNode->isVisible());
    codeNode->setVisible(!codeNode->isVisible());
    ClearCode();
    if (m_pEditPwd)
        m_pEditPwd->setText("");
    // The picture shows the mode a further click leads to, not the current one: the code picture
    // while the password is visible.
    if (eng::ui::Button* change = LobbyProfile::ButtonOf(m_pImgCenter, "btnChange"))
        change->loadTextureNormal(pwdNode->isVisible() ? kOtpPicture : kPwdPicture);
}

// Checks run from the number's length through the code or password to the number's characters, and
// the first failure gives the toast. An 11-character number with a letter and no code therefore
// asks for the code first.
void LobbyPhoneLayer::onBtnConfirmClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string number = CleanNumber();
    if (number.size() < kShortestNumber) {
        toast("The phone number is less than 11 digits!");
        return;
    }
    if (!PasswordMode() && m_strOTP.size() < static_cast<std::size_t>(kCodeLength)) {
        toast("Please enter your OTP code");
        return;
    }
    const std::size_t pwdBytes = m_pEditPwd ? m_pEditPwd->getText().size() : 0;
    // Counts bytes, while the box limits what is typed to 20 characters; multi-byte characters can
    // pass the box and still be refused here.
    if (PasswordMode() && (pwdBytes < kPwdMinBytes || pwdBytes > kPwdMaxBytes)) {
        toast("The Password is incorrect!");
        return;
    }
    if (!digitsOnly(number)) {
        toast("Wrong phone number, illegal characters!");
        return;
    }
    FormatLog("onBtnConfirmClick");
    if (m_iPhoneMode == kModeBind)
        SendBinding(number);
    else
        HandOverLogin(number);
}

void LobbyPhoneLayer::SendBinding(const std::string& number)
{
    std::vector<char> record = LobbyBindAccount::Record(LobbyBindAccount::kKindPhone, number, m_strOTP);
    // Kept until the reply, when OnBindReply copies it into the user model as the bound account.
    m_strBindPhone = number;
    StartRequestTimer(LobbyBindAccount::kTimeOutSeconds);
    BaseFunc::getInstance()->BlockUI(LobbyBindAccount::kBlockSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(LobbyBindAccount::kMsg, record.data(), LobbyBindAccount::kRecordSize,
                                             this, true, 0);
}

void LobbyPhoneLayer::HandOverLogin(const std::string& number)
{
    // Without a callback there is nobody to hand the login to, so confirming then does nothing and
    // the window stays open.
    if (!m_phoneLoginCallback)
        return;
    // One byte larger than kLoginNumberChars and zeroed, so the text is terminated even at full
    // length. The code buffer below follows the same rule with 7 of 8.
    char phone[16] = {};
    WebRecord::PutText(phone, 0, number, kLoginNumberChars);
    if (PasswordMode()) {
        std::string password = m_pEditPwd ? m_pEditPwd->getText() : std::string();
        // The callback takes writable char pointers, hence the local copy of the password. These
        // buffers end with this function, so the receiver has to copy what it wants to keep.
        m_phoneLoginCallback(phone, &password[0], true);
        return;
    }
    char code[8] = {};
    WebRecord::PutText(code, 0, m_strOTP, kLoginCodeChars);
    m_phoneLoginCallback(phone, code, false);
}

// The base class sees each reply first. Message types other than the code request and the binding
// get no further handling here.
void LobbyPhoneLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transportCode);
    if (msgType == kCodeMsg)
        OnCodeReply(reply, length, transportCode);
    else if (msgType == LobbyBindAccount::kMsg)
        OnBindReply(reply, length, transportCode);
}

void LobbyPhoneLayer::OnCodeReply(const char* reply, int length, int transportCode)
{
    // Released before the reply is looked at, so an early return on a failed request does not
    // leave the interface blocked.
    BaseFunc::getInstance()->unBlockUI();
    // A transport error or a non-positive length gives the reader size 0, so both take the same
    // path as a reply too short for its four-byte code.
    TKByteReader reader(reply, transportCode == 0 && length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 4)) {
        LobbyProfile::ShowNetworkToast();
        return;
    }
    const int code = reader.i32(0);
    // Zero starts the full 60 seconds and code 211 only 5. Any other code starts no countdown, so
    // the send button stays usable.
    if (code == 0)
        StartCountDown(kCountDownSeconds);
    else if (code == kShortCountDownCode)
        StartCountDown(kShortCountDownSeconds);
}

// Locks the button and changes its look before the first label update, so the seconds appear at
// once instead of after the first tick.
void LobbyPhoneLayer::StartCountDown(int seconds)
{
    m_iCountDown = seconds;
    SetTimer(kCountDownTimer, 1.0f, -1);
    if (m_pBtnSend) {
        m_pBtnSend->loadTextureNormal(kGreyButton, eng::ui::Widget::TextureResType::PLIST);
        m_pBtnSend->setTouchEnabled(false);
    }
    if (m_pLabelBtn)
        m_pLabelBtn->setFntFile(kCountDownFont);
    UpdateLabelTime();
}

// Draws the state from m_iCountDown alone: 60 shows "60s", and anything below 1 unlocks the button
// and restores its picture, font and "Send".
void LobbyPhoneLayer::UpdateLabelTime()
{
    if (m_iCountDown >= 1) {
        if (m_pLabelBtn)
            m_pLabelBtn->setString(std::to_string(m_iCountDown) + "s");
        return;
    }
    if (m_pBtnSend) {
        m_pBtnSend->setTouchEnabled(true);
        m_pBtnSend->loadTextureNormal(kGreenButton, eng::ui::Widget::TextureResType::PLIST);
    }
    if (m_pLabelBtn) {
        m_pLabelBtn->setFntFile(kSendFont);
        m_pLabelBtn->setString("Send");
    }
}

void LobbyPhoneLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    if (id != kCountDownTimer)
        return;
    // The label is updated after the decrement, so the tick from 1 to 0 is the one that unlocks
    // the button; the timer is then stopped. A 60-second countdown takes 60 ticks.
    --m_iCountDown;
    UpdateLabelTime();
    if (m_iCountDown <= 0)
        KillTimer(kCountDownTimer);
}

void LobbyPhoneLayer::OnBindReply(char* bytes, int length, int transportCode)
{
    BaseFunc::getInstance()->unBlockUI();
    // After a transport error the bytes are withheld, so they are not read as a server answer.
    const LobbyBindAccount::Reply reply =
        LobbyBindAccount::ReadReply(transportCode == 0 ? bytes : nullptr, transportCode == 0 ? length : 0);
    if (!reply.complete) {
        FormatLog("bind reply missing or short [" + std::to_string(length) + "]");
        LobbyProfile::ShowNetworkToast();
        return;
    }
    // A refusal is only logged, with 2 where success logs 1. The window stays open and the entries
    // remain for another try.
    if (reply.code != 0) {
        LobbyProfile::BehaviourLog("account_phone", 7, 999, 0, 2);
        return;
    }
    LobbyProfile::BehaviourLog("account_phone", 7, 999, 0, 1);
    UserInfoModel* user = UserInfoModel::getInstance();
    user->SetFlagBind(0, true);
    eng::Settings::getInstance()->setStringForKey(kPhoneNumberKey, m_pEditPhone ? m_pEditPhone->getText() : "");
    eng::Settings::getInstance()->flush();
    WebRecord::SetField(user->m_szBindAccount, m_strBindPhone);
    LobbyBindAccount::GiveReward(reply.reward);
    user->m_iAvatarChanged = 1;
    // Sent after the flag, the account and the reward have been applied, so listeners that refresh
    // from the model find the new state. Closing comes last because the steps before it still use
    // members.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    CloseLayer(true);
}
