/*
 * Builds an edit pop-up from the values in its setup and carries one text from the edit box to the
 * server and then into the user model. Pressing Save trims the text, checks its byte length and
 * its content, keeps it in m_strAccepted and sends it inside a zero-filled record. The UI stays
 * blocked until the reply handler releases it. That handler hands m_strAccepted, not the current
 * content of the edit box, to SaveToModel, so the model receives what was sent. Derived windows
 * supply SaveToModel and may hook into entering, replies, failure, saving and closing.
 */
#include "lobby/profile/LobbyPersonEditWin.h"

#include <regex>
#include <vector>

#include "backend/HttpMgr.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/profile/LobbyChatText.h"
#include "lobby/shell/LobbyLog.h"

namespace {
// Byte position of the text in the request record; recordSize must be at least this plus
// textWidth, or the copy in SendText runs past the buffer.
constexpr int kTextOffset = 148;
// Longer than the 5 seconds of kRequestSeconds, so the block does not run out before the request
// timer.
constexpr float kBlockSeconds = 10;
constexpr const char* kBackground = "images/lobby_common/common_bg_S_new.png";
constexpr const char* kInputBackground = "images/lobby_person/profile_text_bg01.png";
constexpr const char* kPicture = "images/lobby_person/profile_change.png";
constexpr const char* kTitleFont = "images/lobby_font/common_btn_01.fnt";
const eng::Size kInputSize(536, 168);
const eng::Size kCloseSize(80, 80);
const eng::Size kSaveSize(260, 100);
const eng::Color4B kPlaceholderColor(174, 169, 210, 255);
const eng::Color3B kSaveTitleColor(48, 46, 140);

// A button of a sprite frame, kept at its size when the frame is not loaded.
eng::ui::Button* frameButton(const char* frame, const eng::Size& size)
{
    auto* button = eng::ui::Button::create(frame, "", "", eng::ui::Widget::TextureResType::PLIST);
    if (!button->hasNormalTexture()) {
        // Automatic sizing goes off first so that the explicit size counts; the button then keeps
        // a touch area without its picture.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(size);
    }
    return button;
}

// The pattern matches a run of whitespace at either end and both are replaced by nothing: "  Al Bo
// " becomes "Al Bo", with the inner space kept. Text of whitespace alone becomes empty, so the
// length check sees 0 bytes.
std::string trimmed(const std::string& text)
{
    static const std::regex kEdges("^\\s+|\\s+$");
    return std::regex_replace(text, kEdges, "");
}
} // namespace

// The setup is copied, but its const char* members are copied as pointers, so the strings behind
// them must outlive the window. The copy is complete before init() runs.
LobbyPersonEditWin::LobbyPersonEditWin(const Setup& setup) : BasePopView(true), m_setup(setup) { init(); }

LobbyPersonEditWin::~LobbyPersonEditWin() = default;

void LobbyPersonEditWin::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Lets derived windows log an event by name and value; the remaining arguments are the same for
// each event.
void LobbyPersonEditWin::BehaviourLog(const char* name, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, 10, 999, value, 0, "", "", "", "", "", true);
}

void LobbyPersonEditWin::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // The edit box doubles as the mark that the window is built, so entering again adds no second
    // set of elements, while OnEntered runs on each entry.
    if (!m_pEditBox)
        BuildWindow();
    OnEntered();
}

void LobbyPersonEditWin::onExit() { BasePopView::onExit(); }

void LobbyPersonEditWin::BuildWindow()
{
    auto* background = eng::ui::ImageView::create(kBackground);
    background->setName("imgBg");
    background->setScale(m_setup.backgroundScale);
    m_pContentNode->addChild(background);
    // Decides which coordinate system the setup's positions use. Elements under the background
    // also take on backgroundScale; those under the content node do not.
    eng::Node* parent = m_setup.onBackground ? static_cast<eng::Node*>(background) : m_pContentNode;

    auto* close = frameButton("common_close_02.png", kCloseSize);
    close->setName("btnClose");
    close->setPosition(m_setup.close);
    close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    parent->addChild(close);

    auto* save = frameButton("common_btn_blue2.png", kSaveSize);
    save->setName("btnSave");
    save->setTitleText("Save");
    save->setTitleFontName("images/arialbd.ttf");
    save->setTitleFontSize(40);
    save->setTitleColor(kSaveTitleColor);
    save->setPosition(m_setup.save);
    save->addClickEventListener([this](eng::Ref* sender) { onBtnSureClick(sender); });
    parent->addChild(save);

    eng::Node* input = AddInput(parent);
    eng::Vec2 title = m_setup.title;
    // On the background the title is centred and the setup's x is ignored: a background 600 wide
    // puts it at 300. The unscaled width is right here because the title is a child of the
    // background.
    if (m_setup.onBackground)
        title.x = background->getContentSize().width / 2;
    if (auto* text = eng::ui::TextBMFont::create("NOTICE", kTitleFont)) {
        text->setName("txtTitle");
        text->setPosition(title);
        parent->addChild(text);
    }
    if (auto* picture = eng::Sprite::createWithSpriteFrameName(kPicture)) {
        picture->setPosition(m_setup.picture);
        (m_setup.pictureInInput ? input : parent)->addChild(picture);
    }
}

// Creates the input background with the edit box inside it and returns the background, so that
// BuildWindow can place the picture in it.
eng::Node* LobbyPersonEditWin::AddInput(eng::Node* parent)
{
    eng::Scale9Sprite* input = eng::Scale9Sprite::createWithSpriteFrameName(kInputBackground);
    // An empty sprite stands in for a missing frame, because the edit box needs this node as its
    // parent.
    if (!input)
        input = eng::Scale9Sprite::create();
    input->setName("imgInputBg");
    input->setContentSize(kInputSize);
    input->setPosition(m_setup.input);
    parent->addChild(input);

    m_pEditBox = eng::ui::EditBox::create(kInputSize, eng::Scale9Sprite::create("images/null.png"));
    m_pEditBox->setName("editText");
    m_pEditBox->setPosition(eng::Vec2(kInputSize.width / 2, kInputSize.height / 2));
    m_pEditBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    m_pEditBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    m_pEditBox->setInputMode(m_setup.inputMode);
    m_pEditBox->setPlaceHolder(m_setup.placeholder);
    m_pEditBox->setPlaceholderFontSize(24);
    m_pEditBox->setPlaceholderFontColor(kPlaceholderColor);
    m_pEditBox->setFontSize(24);
    m_pEditBox->setFontColor(m_setup.textColor);
    // Limits typing; onBtnSureClick still measures the trimmed text in bytes before sending.
    m_pEditBox->setMaxLength(m_setup.maxBytes);
    m_pEditBox->setCascadeOpacityEnabled(true);
    input->addChild(m_pEditBox);
    return input;
}

void LobbyPersonEditWin::onBtnSureClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string text = trimmed(m_pEditBox ? m_pEditBox->getText() : std::string());
    // size() counts bytes, not characters: in UTF-8 an "é" counts as 2. Both limits are inclusive.
    const int bytes = static_cast<int>(text.size());
    if (bytes < m_setup.minBytes || bytes > m_setup.maxBytes) {
        BaseLogic::getInstance()->ShowToast(m_setup.lengthToast);
        return;
    }
    // Stored before the content check, so GetAcceptedText can also return a text that was then
    // refused.
    m_strAccepted = text;
    if (LobbyChatText::CheckTextSensitive(m_strAccepted, true)) {
        BaseLogic::getInstance()->ShowToast("Your input contains prohibited content. Please resubmit.");
        return;
    }
    SendText();
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
}

void LobbyPersonEditWin::SendText()
{
    // The zero fill supplies the terminator: at most textWidth - 1 bytes are copied, so with a
    // textWidth of 32 the text takes bytes 148 to 178 and byte 179 stays 0. Longer text is cut.
    std::vector<char> record(static_cast<std::size_t>(m_setup.recordSize), 0);
    m_strAccepted.copy(record.data() + kTextOffset, static_cast<std::size_t>(m_setup.textWidth) - 1);
    StartRequestTimer(kRequestSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(m_setup.msgType, record.data(), m_setup.recordSize, this, true, 0);
}

void LobbyPersonEditWin::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    // A reply without its result is a failed transport.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    // A code that is already set, or a reply to another message, passes through unchanged. For
    // this window's message, a reply of 2 bytes with code 0 becomes kShortReplyCode, so i32(0)
    // below is read only when its 4 bytes exist.
    const int transport = code != 0 || msgType != m_setup.msgType ? code : (reader.has(0, 4) ? 0 : kShortReplyCode);
    // The base class gets each reply, including those of other messages, and sees the corrected
    // code.
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transport);
    if (msgType != m_setup.msgType)
        return;
    if (transport != 0) {
        BaseFunc::getInstance()->unBlockUI();
        BaseLogic::getInstance()->ShowToast("Network error code[" + std::to_string(transport) + "]");
        CloseLayer(true);
        // Runs after CloseLayer, as OnSaved does, so an override must not count on an open window.
        OnTransportFailure();
        return;
    }
    OnReplyArrived();
    BaseFunc::getInstance()->unBlockUI();
    // A nonzero result means the server did not save: the model stays as it was and the window
    // stays open with the typed text, ready for another try.
    if (reader.i32(0) != 0)
        return;
    // The model is updated before the refresh callback so that an opener redrawing from it finds
    // the new text.
    SaveToModel(m_strAccepted);
    BaseLogic::getInstance()->ShowToast("Update Successful");
    if (m_refreshCallback)
        m_refreshCallback();
    CloseLayer(true);
    OnSaved();
}

void LobbyPersonEditWin::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    OnCloseClicked();
    CloseLayer(true);
}
