/*
 * Runs the lobby chat window: it builds the layout on entry, slides it in, and switches between
 * the public chat tab and the friend tab. Typed text goes through OnClickSend, which limits and
 * filters it before Lobby_ChatManage sends it; emotes take a shorter path through OnSelectFace,
 * and both obey the same cooldown and connection checks. Incoming messages arrive as a local event
 * and are handed to m_pMassChat. The node pointers are valid only between onEnter and onExit, and
 * m_pBackground doubles as the sign that the window is built.
 */
#include "lobby/social/Lobby_ChatLayer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/QZGameBaseText.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_MassChatUI.h"

namespace {
constexpr int kPlaceholderText = 182;
constexpr int kEmptyText = 194;
constexpr int kCoolDownText = 197;
const eng::Size kEditSize(312, 50);
const eng::Size kListSize(687, 546);

// A null parent, a missing child and a child of another type all give null, so lookups can be
// chained and tested once at the end.
eng::ui::Button* buttonOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<eng::ui::Button*>(parent->getChildByName(name)) : nullptr;
}

eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

void showNode(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::string withoutLineBreaks(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
    return text;
}

// The text with each "%d" replaced by the number (a resource text is never a format string).
std::string withNumber(const std::string& text, int number)
{
    std::string out = text;
    const std::string value = std::to_string(number);
    // The search resumes behind the inserted number, so replaced text is not scanned again. "Wait
    // %d s" with 5 becomes "Wait 5 s".
    for (std::size_t at = out.find("%d"); at != std::string::npos; at = out.find("%d", at + value.size()))
        out.replace(at, 2, value);
    return out;
}

int nowSeconds() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }
} // namespace

Lobby_ChatLayer* Lobby_ChatLayer::s_pShared = nullptr;

Lobby_ChatLayer::Lobby_ChatLayer() : BasePopView(false)
{
    m_bAnimated = false;
    init();
    s_pShared = this;
}

Lobby_ChatLayer::~Lobby_ChatLayer()
{
    // A newer window may already have taken over the shared pointer; an older one that is
    // destroyed later must leave it alone.
    if (s_pShared == this)
        s_pShared = nullptr;
}

Lobby_ChatLayer* Lobby_ChatLayer::create()
{
    auto* window = new Lobby_ChatLayer();
    window->autorelease();
    return window;
}

void Lobby_ChatLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void Lobby_ChatLayer::onEnter()
{
    // The cast selects the overload that takes a ViewData pointer; a bare nullptr could be
    // ambiguous.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (m_pBackground)
        return;
    loadCsb(kLayout);
    // The emote frames have to be loaded before BuildFacePanel, which creates its sprites by frame
    // name.
    AddPlist(kEmojiPlist);
    // The listener is in place before m_pMassChat exists, so OnRecvNewMessage tests that pointer.
    onAddLocalEventListener(Lobby_ChatManage::kAddNewChatMessageEvent,
                            [this](eng::EventCustom* event) { OnRecvNewMessage(event); });
    if (m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { OnClickClose(sender); });

    m_pBackground = childOf(m_pRootNode, "sprBG");
    if (!m_pBackground)
        return;
    m_pBottom = childOf(m_pBackground, "nodeBottom");
    if (eng::Node* input = childOf(m_pBottom, "imgInputBG"))
        BuildEditBox(input);
    BuildFacePanel();
    BindButtons();

    m_pMassChat = Lobby_MassChatUI::create(kListSize, 0, nullptr);
    m_pMassChat->setName("massChat");
    m_pMassChat->setPosition(15, 96);
    m_pBackground->addChild(m_pMassChat);

    m_pFriend = childOf(m_pBackground, "nodeFriend");
    eng::Node* tabs = childOf(m_pBackground, "nodeTab");
    m_pTab1Selected = childOf(tabs, "sprTab1_s");
    m_pTab2Selected = childOf(tabs, "sprTab2_s");
    m_pBtnTab1 = buttonOf(tabs, "btnTab1");
    m_pBtnTab2 = buttonOf(tabs, "btnTab2");
    if (m_pBtnTab1)
        m_pBtnTab1->addClickEventListener([this](eng::Ref* sender) { OnClickTab(sender, 0); });
    if (m_pBtnTab2)
        m_pBtnTab2->addClickEventListener([this](eng::Ref* sender) { OnClickTab(sender, 1); });

    // This layer notices touches outside the emote panel and hides it. It neither swallows touches
    // nor stops their propagation, so the controls beneath still react. At order 1 it lies below
    // the panel and the face button, both at 2; if it covered the button, the touch would hide the
    // panel and the click that follows would open it again.
    if (auto* touch = dynamic_cast<eng::ui::Widget*>(childOf(m_pBackground, "layoutTouch"))) {
        touch->setTouchEnabled(true);
        touch->setSwallowTouches(false);
        touch->setPropagateTouchEvents(true);
        touch->setLocalZOrder(1);
        touch->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN)
                showNode(m_pFacePanel, false);
        });
    }
    SlideIn();
    // A null sender means no click sound. The call is needed even though tab 0 may already be
    // current, because it sets the first visibility of both pages.
    OnClickTab(nullptr, 0);
}

void Lobby_ChatLayer::BuildEditBox(eng::Node* inputBackground)
{
    m_pEditBox = eng::ui::EditBox::create(kEditSize, eng::Scale9Sprite::create("images/null.png"));
    m_pEditBox->setName("editChat");
    m_pEditBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    m_pEditBox->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pEditBox->setPosition(eng::Vec2(23, inputBackground->getContentSize().height / 2));
    m_pEditBox->setFontSize(26);
    m_pEditBox->setFontColor(eng::Color3B(255, 255, 255));
    m_pEditBox->setPlaceholderFontSize(26);
    m_pEditBox->setPlaceholderFontColor(eng::Color3B(144, 116, 255));
    m_pEditBox->setPlaceHolder(QZGameBaseText::GetText(kPlaceholderText));
    m_pEditBox->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    m_pEditBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    // The box's own limit is applied while typing; GetLimitChar enforces the same maximum again
    // before sending.
    m_pEditBox->setMaxLength(kMaxChars);
    // Makes this window receive the editBox callbacks at the end of the file, which drive
    // m_bEditing.
    m_pEditBox->setDelegate(this);
    inputBackground->addChild(m_pEditBox);
    m_pEditBox->setText("");
}

void Lobby_ChatLayer::BuildFacePanel()
{
    m_pFacePanel = childOf(m_pBackground, "nodeFace");
    if (!m_pFacePanel)
        return;
    m_pFacePanel->setLocalZOrder(2);
    for (int i = 0; i < 9; ++i) {
        const std::string name = "btn" + std::to_string(i);
        eng::ui::Button* button = buttonOf(m_pFacePanel, name.c_str());
        if (!button)
            continue;
        button->setTouchEnabled(true);
        // The index is captured by value, as the loop variable is gone by the time of the click.
        // It is also the number that gets sent, so button names, picture names and sent indexes
        // must stay in step.
        button->addClickEventListener([this, i](eng::Ref* sender) { OnSelectFace(sender, i); });
        const std::string picture = "common_emote_" + std::to_string(i) + ".png";
        if (eng::Sprite* emote = eng::Sprite::createWithSpriteFrameName(picture)) {
            emote->setName("sprEmote");
            emote->setScale(0.7f);
            emote->setPosition(i == 3 ? 50 : 46, 46);
            button->addChild(emote);
        }
    }
}

void Lobby_ChatLayer::BindButtons()
{
    m_pBtnFace = buttonOf(m_pBackground, "btnFace");
    if (m_pBtnFace) {
        m_pBtnFace->addClickEventListener([this](eng::Ref* sender) { OnClickFace(sender); });
        m_pBtnFace->setLocalZOrder(2);
    }
    if (eng::ui::Button* send = buttonOf(m_pBottom, "btnSend"))
        send->addClickEventListener([this](eng::Ref* sender) { OnClickSend(sender); });
}

void Lobby_ChatLayer::SlideIn()
{
    // The window starts at x -780, moves by 810 to 30, slightly past its place, and then settles
    // back at 0. The last step is absolute, so it ends at (0, 0) whatever the layout's own
    // position was.
    m_pBackground->setPositionX(-780);
    m_pBackground->runAction(eng::Sequence::create(eng::EaseOut::create(eng::MoveBy::create(0.2f, eng::Vec2(810, 0)), 3),
                                                   eng::MoveTo::create(0.1f, eng::Vec2(0, 0))));
}

void Lobby_ChatLayer::onExit()
{
    BasePopView::onExit();
    // Leaving removed every child; a new entry builds the window again.
    m_pBackground = m_pBottom = m_pFriend = m_pFacePanel = nullptr;
    m_pTab1Selected = m_pTab2Selected = nullptr;
    m_pEditBox = nullptr;
    m_pMassChat = nullptr;
    m_pBtnTab1 = m_pBtnTab2 = m_pBtnFace = nullptr;
    m_pRootNode = nullptr;
}

void Lobby_ChatLayer::OnTimer(int id)
{
    // Ends the short grace period that follows typing; other timer ids belong to the base class.
    if (id == kEditTimer) {
        m_bEditing = false;
        return;
    }
    BasePopView::OnTimer(id);
}

void Lobby_ChatLayer::OnRecvNewMessage(eng::EventCustom* event)
{
    if (m_bClosing)
        return;
    FormatLog("Lobby_ChatLayer::CallBackPlayerTalk  ");
    const auto* message = event ? static_cast<const CM_ChatMsgInfo*>(event->getUserData()) : nullptr;
    // Only world messages are shown here, and a message that comes before the list is built is
    // dropped.
    if (!message || message->iType != CM_ChatMsgInfo::kWorldKind || !m_pMassChat)
        return;
    // The list gets a copy, so the event's data, which belongs to the sender of the event, stays
    // unchanged.
    CM_ChatMsgInfo shown = *message;
    m_pMassChat->OnReceiveNewMessage(shown);
}

void Lobby_ChatLayer::OnClickTab(eng::Ref* sender, int tab)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // Compared before m_iCurrentTab is overwritten, so the emote panel closes on a real change of
    // tab and not on a repeated call.
    if (tab != m_iCurrentTab)
        showNode(m_pFacePanel, false);
    m_iCurrentTab = tab;
    showNode(m_pMassChat, tab == 0);
    showNode(m_pBottom, tab == 0);
    showNode(m_pBtnFace, tab == 0);
    showNode(m_pTab1Selected, tab == 0);
    showNode(m_pFriend, tab == 1);
    showNode(m_pTab2Selected, tab == 1);
    // The button of the current tab is hidden and its selected picture takes its place, so just
    // the other tab can be clicked.
    showNode(m_pBtnTab1, tab != 0);
    showNode(m_pBtnTab2, tab != 1);
}

void Lobby_ChatLayer::OnClickFace(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pFacePanel)
        return;
    if (m_pFacePanel->isVisible()) {
        m_pFacePanel->setVisible(false);
        return;
    }
    m_pFacePanel->setVisible(true);
    // Starting from zero lets the panel grow on each opening, to 1.05 and then back to its full
    // size of 1. Hiding it is immediate.
    m_pFacePanel->setScale(0);
    m_pFacePanel->runAction(eng::Sequence::create(eng::EaseOut::create(eng::ScaleTo::create(2.0f / 15, 1.05f), 3),
                                                  eng::ScaleTo::create(0.1f, 1.0f)));
}

// Returns true when sending must wait, after telling the player how long. With a cooldown of 5, a
// last send at 100 and the time at 103, 3 seconds have passed, so the tip says 2; at 105 sending
// is allowed again. A cooldown below 1 turns the check off.
bool Lobby_ChatLayer::ShowCoolDownTip()
{
    const Lobby_ChatManage* chat = Lobby_ChatManage::shared();
    const int coolDown = chat->GetCoolDown();
    const int now = nowSeconds();
    // Widened before subtracting, so the difference cannot overflow an int.
    const long long since = static_cast<long long>(now) - chat->GetLastSendTime();
    if (coolDown < 1 || since >= coolDown)
        return false;
    ShowTip(withNumber(QZGameBaseText::GetText(kCoolDownText), static_cast<int>(coolDown - since)));

    return true;
}

bool Lobby_ChatLayer::IsChatConnected() const { return Lobby_ChatManage::shared()->IsMainSocketConnect(); }

void Lobby_ChatLayer::OnClickSend(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // A missing edit box counts as empty text and returns just below, which is why the later lines
    // use m_pEditBox without a test.
    const std::string typed = m_pEditBox ? m_pEditBox->getText() : std::string();
    if (typed.empty()) {
        ShowTip(QZGameBaseText::GetText(kEmptyText));
        return;
    }
    // Returning here, or at the connection check, leaves the typed text in the box so the player
    // can send it later.
    if (ShowCoolDownTip())
        return;
    std::vector<char> buffer(kBufferSize, '\0');
    GetLimitChar(typed.c_str(), buffer.data(), kBufferSize, kMaxChars);
    const std::string text = withoutLineBreaks(buffer.data());
    // Clearing first removes the tail of the longer text. If "ab", a line break and "cd" shrink to
    // "abcd", copying over the old bytes alone would leave "abcdd". Copying at most size - 1 bytes
    // keeps the final zero.
    std::fill(buffer.begin(), buffer.end(), '\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
    // Reached when GetLimitChar rejected a text of spaces alone, or when nothing but line breaks
    // was typed.
    if (buffer[0] == '\0') {
        m_pEditBox->setText("");
        ShowTip(QZGameBaseText::GetText(kEmptyText));
        return;
    }
    if (!IsChatConnected()) {
        ShowTip(kNetworkError);
        return;
    }
    m_pEditBox->setText("");
    Lobby_ChatManage* chat = Lobby_ChatManage::shared();
    // The filter works on the buffer itself, so the length to send is measured after it and not
    // before.
    chat->ReplaceSensitiveText(buffer.data(), kBufferSize, true);
    chat->SendChatContentMassReq(buffer.data(), static_cast<int>(strnlen(buffer.data(), buffer.size())), 0);
}

void Lobby_ChatLayer::OnSelectFace(eng::Ref*, int index)
{
    AudioMgr::getInstance()->playButton(0);
    showNode(m_pFacePanel, false);
    if (ShowCoolDownTip())
        return;
    if (!IsChatConnected()) {
        ShowTip(kNetworkError);
        return;
    }
    Lobby_ChatManage::shared()->SendChatFaceMassReq(index, 0);
}

void Lobby_ChatLayer::OnClickClose(eng::Ref*)
{
    // While the closing animation runs, further clicks do nothing. While the player is typing, the
    // first click outside just ends the editing state, and a later one closes the window.
    if (m_bClosing || m_bEditing) {
        m_bEditing = false;
        return;
    }
    AudioMgr::getInstance()->playButton(0);
    // Set before the animation starts; it also makes OnRecvNewMessage ignore messages from here
    // on.
    m_bClosing = true;
    // Without a background there is nothing to animate, so the layer closes at once.
    if (!m_pBackground) {
        CloseLayer(false);
        return;
    }
    // A small move to the right, from 0 to 60, precedes the slide out to -740. CloseLayer comes
    // last in the sequence, so the window stays alive until the movement is done.
    m_pBackground->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.1f, eng::Vec2(60, 0)), eng::EaseIn::create(eng::MoveBy::create(0.2f, eng::Vec2(-800, 0)), 3),
        eng::CallFunc::create([this] { CloseLayer(false); })));
}

void Lobby_ChatLayer::ShowTip(const std::string& text)
{
    if (!m_pBackground)
        return;
    // The rectangle marks the one-unit column at x 94 as the stretchable part, so the ends of the
    // picture keep their shape. If the frame is missing, an empty sprite still carries the text.
    eng::Scale9Sprite* tip = eng::Scale9Sprite::createWithSpriteFrameName("lobby_chat_tips_bg.png", eng::Rect(94, 0, 1, 71));
    if (!tip)
        tip = eng::Scale9Sprite::create();
    // Without cascading, the fade below would affect the background and not the label on it.
    tip->setCascadeOpacityEnabled(true);
    tip->setName("toastBg");
    tip->setPosition(383, 360);
    m_pBackground->addChild(tip, 10);

    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", 30);
    label->setName("txtDesc");
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setTextColor(eng::Color4B(239, 221, 255, 255));
    label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    tip->addChild(label);
    const float maxWidth = eng::Director::getInstance()->getWinSize().width * 0.7f;
    // Text wider than 70 percent of the window is wrapped, and the label box is made taller to
    // hold the extra line.
    if (label->getContentSize().width > maxWidth) {
        label->setMaxLineWidth(maxWidth);
        label->setDimensions(maxWidth, label->getContentSize().height * 2 + 52);
    }
    const eng::Size size = label->getContentSize();
    // The tip grows with its text but not below 188 by 71. A label of 100 by 34 gives 160 by 50
    // and so gets the minimum; one of 400 by 80 gives 460 by 96.
    tip->setPreferredSize(eng::Size(std::max(size.width + 60, 188.0f), std::max(size.height + 16, 71.0f)));
    // Centred only now, because the middle depends on the size just set.
    label->setPosition(tip->getContentSize().width / 2, tip->getContentSize().height / 2 + 8);

    tip->setOpacity(0);
    // The tip fades in while rising by 40, stays for two seconds and then removes itself, so no
    // pointer to it is kept.
    tip->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.15f), eng::MoveBy::create(0.3f, eng::Vec2(0, 40))),
        eng::DelayTime::create(2), eng::RemoveSelf::create(true)));
}

// Copies at most maximum UTF-8 characters, and at most length - 1 bytes, so the result ends in a
// zero. A null source or one made of spaces alone gives an empty string.
void Lobby_ChatLayer::GetLimitChar(const char* source, char* destination, int length, int maximum)
{
    if (!destination || length <= 0)
        return;
    std::memset(destination, 0, static_cast<std::size_t>(length));
    if (!source)
        return;
    int taken = 0;
    int chars = 0;
    for (const char* p = source; *p && taken < length - 1; ++p, ++taken) {
        // Continuation bytes have the form 10xxxxxx and do not count as characters. With a maximum
        // of 2, "aéb" has the bytes 61 C3 A9 62: 61 and C3 are counted, A9 is taken along with C3,
        // and 62 stops the loop, leaving "aé".
        const bool lead = (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        if (lead && chars == maximum)
            break;
        if (lead)
            ++chars;
    }
    // For an empty range all_of is true, so an empty source also leaves the zeroed destination as
    // it is.
    const bool blank = std::all_of(source, source + taken, [](char c) { return c == ' '; });
    if (!blank)
        std::memcpy(destination, source, static_cast<std::size_t>(taken));
}

void Lobby_ChatLayer::editBoxEditingDidBegin(eng::ui::EditBox*)
{
    FormatLog("Lobby_ChatLayer::editBoxEditingDidBegin");
    m_bEditing = true;
}

// The editing flag is cleared by a timer and not here, so the same touch that ends typing still
// finds it set in OnClickClose and does not close the window.
void Lobby_ChatLayer::editBoxEditingDidEnd(eng::ui::EditBox*) { SetTimer(kEditTimer, 0.1f, 1); }

void Lobby_ChatLayer::editBoxReturn(eng::ui::EditBox*)
{
    FormatLog("Lobby_ChatLayer::editBoxReturn");
    SetTimer(kEditTimer, 0.1f, 1);
}

void Lobby_ChatLayer::editBoxTextChanged(eng::ui::EditBox* box, const std::string& text)
{
    const std::string cleaned = withoutLineBreaks(text);
    // The box is rewritten only if a line break was removed. Should setText report a change
    // itself, the cleaned text has nothing left to remove and the exchange ends there.
    if (cleaned.size() != text.size() && box)
        box->setText(cleaned);
}
