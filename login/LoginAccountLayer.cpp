/*
 * Collects an account id and password and passes them to a callback. Entering the window wires its
 * buttons and, the first time, builds two input boxes filled from the stored login. Confirming
 * cleans and checks both texts before calling the function given through SetConfirmCallback; with
 * no function set, a valid confirm does nothing. A time stamp shared between confirms holds back
 * quick repeated taps.
 */
#include "login/LoginAccountLayer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "backend/GameConfModel.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseLogic.h"
#include "lobby/shell/LobbyLog.h"
#include "login/LoginCredentials.h"
#include "login/LoginLogic.h"

namespace {
const eng::Color4B kPlaceholderColor(174, 167, 216, 255);
const eng::Color4B kTextColor(52, 50, 129, 255);

int nowSeconds() { return static_cast<int>(eng::Clock::getInstance().nowSeconds()); }

void bindButton(eng::Node* parent, const char* name, bool scale, const std::function<void(eng::Ref*)>& action)
{
    // A missing parent, a missing child or a child of another type ends quietly, so a layout
    // without the button still works.
    auto* button = parent ? dynamic_cast<eng::ui::Button*>(parent->getChildByName(name)) : nullptr;
    if (!button)
        return;
    if (scale)
        button->SetScaleBtnNode(true);
    button->addClickEventListener(action);
}
} // namespace

LoginAccountLayer::LoginAccountLayer() : BasePopView(false)
{
    init();
    setName("LoginAccountLayer");
    m_bAnimated = true;
    loadCsb(kLayout);
    initBaseInfo();
    m_iLastConfirmTime = 0;
    m_pIdBox = nullptr;
    m_pPasswordBox = nullptr;
    m_confirmCallback = nullptr;
}

LoginAccountLayer::~LoginAccountLayer() = default;

void LoginAccountLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LoginAccountLayer::initBaseInfo() { FormatLog("initBaseInfo"); }

int LoginAccountLayer::checkPwdStyle()
{
    FormatLog("checkPwdStyle");
    return 0;
}

void LoginAccountLayer::SendPwdSettingReq(eng::Ref*) { FormatLog("SendPwdSettingReq"); }

eng::ui::EditBox* LoginAccountLayer::AddInputBox(float y, const char* placeholder, int maxLength)
{
    auto* box = eng::ui::EditBox::create(eng::Size(574, 42), kBoxPicture);
    box->setPosition(eng::Vec2(0, y));
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontSize(kBoxFontSize);
    box->setPlaceholderFontColor(kPlaceholderColor);
    box->setFontColor(kTextColor);
    box->setFontSize(kBoxFontSize);
    box->setMaxLength(maxLength);
    box->setCascadeOpacityEnabled(true);
    // The y position counts from the centre image when the layout has one, otherwise from the
    // window itself.
    if (m_pImgCenter)
        m_pImgCenter->addChild(box);
    else
        addChild(box);
    return box;
}

void LoginAccountLayer::onEnter()
{
    FormatLog("onEnter");
    // The cast selects the base overload that takes a ViewData pointer.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    bindButton(m_pImgCenter, "btnClose", false, [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    bindButton(m_pImgCenter, "btnLogin", true, [this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    bindButton(m_pImgCenter, "btnForget", false, [this](eng::Ref* sender) { onBtForgetClick(sender); });
    if (m_pIdBox)
        return; // entered before: the boxes keep what was typed
    m_pIdBox = AddInputBox(100, "Please input User ID here", kIdMaxLength);
    m_pIdBox->setName("editId");
    m_pIdBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    // The input mode only chooses a keyboard, so pasted or otherwise entered characters are still
    // checked by ParseAccountId.
    m_pIdBox->setInputMode(eng::ui::EditBox::InputMode::PHONE_NUMBER);
    m_pIdBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    m_pPasswordBox = AddInputBox(-14, "Please input password here", kPasswordMaxLength);
    m_pPasswordBox->setName("editPassword");
    m_pPasswordBox->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    m_pPasswordBox->setInputFlag(eng::ui::EditBox::InputFlag::PASSWORD);
    const int storedId = eng::Settings::getInstance()->getIntegerForKey(kStoredIdKey, 0);
    // The two boxes are filled together: without a positive stored id the stored password is not
    // read either.
    if (storedId > 0) {
        m_pIdBox->setText(std::to_string(storedId));
        m_pPasswordBox->setText(ReadStoredPassword());
    }
}

void LoginAccountLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

std::string LoginAccountLayer::ReadStoredPassword() { return LoginCredentials::Read(kStoredPasswordKey); }

bool LoginAccountLayer::ParseAccountId(const std::string& text, int& accountId)
{
    const std::string checked = text.substr(0, kIdCheckLength);
    const bool digits = !checked.empty() && std::all_of(checked.begin(), checked.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
    // The size comparison rejects a text longer than the part looked at, rather than accepting its
    // first 19 digits as an id.
    if (!digits || checked.size() != text.size())
        return false;
    // Nineteen digits can exceed a long long, but strtoll then returns the largest value, which
    // the next check rejects. So "2147483647" passes, while "2147483648" and nineteen nines fail.
    // accountId is written only on success.
    const long long value = std::strtoll(checked.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return false;
    accountId = static_cast<int>(value);
    return true;
}

void LoginAccountLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    CloseLayer(true);
}

void LoginAccountLayer::onBtnConfirmClick(eng::Ref*)
{
    const int now = nowSeconds();
    // With a last confirm at second 100, a tap at 101 is ignored and one at 102 goes through. The
    // time is renewed only when the callback is about to run, so a rejected input can be corrected
    // and sent at once.
    if (now - m_iLastConfirmTime < kConfirmCoolSeconds)
        return;
    AudioMgr::getInstance()->playButton(0);
    if (!m_pIdBox || !m_pPasswordBox)
        return;
    std::string id = m_pIdBox->getText();
    // Removes spaces anywhere in the id, so "12 34" becomes "1234", and writes it back to show the
    // player what is used. The password keeps its spaces.
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    m_pIdBox->setText(id);
    const std::string& password = m_pPasswordBox->getText();
    if (id.empty()) {
        BaseLogic::getInstance()->ShowToast("Please enter your ID");
        return;
    }
    if (password.empty()) {
        BaseLogic::getInstance()->ShowToast("Please enter your password");
        return;
    }
    int accountId = 0;
    if (!ParseAccountId(id, accountId)) {
        BaseLogic::getInstance()->ShowToast("Wrong ID!");
        return;
    }
    FormatLog("onBtnConfirmClick");
    if (!m_confirmCallback)
        return;
    const std::string sent = password.substr(0, kPasswordLimit);
    // Stored before the call, so nothing of this window is touched after a callback that may close
    // it.
    m_iLastConfirmTime = now;
    // The text pointer belongs to a local string and ends with this call; a callback that needs
    // the password later has to copy it.
    m_confirmCallback(accountId, sent.c_str());
}

void LoginAccountLayer::onBtForgetClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string service = GameConfModel::getInstance()->m_strServiceUrl;
    // The address comes from the game configuration and may be empty, in which case a toast is
    // shown instead of opening a page.
    if (service.empty()) {
        BaseLogic::getInstance()->ShowToast("Network error");
        return;
    }
    LoginLogic::OpenOutsideUrl(service);
}
