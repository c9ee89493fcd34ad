/*
 * Shows the latest two chat messages as a small two-line strip that, when tapped, asks for the
 * full chat through a custom event. On entry it builds its labels and fills them from the stored
 * messages; afterwards a local event brings each new one. Both ways end in AddNewMessage, which
 * filters, moves the lower line up and lets FillLine fit name and text into the width. A timer
 * meanwhile checks the chat connection.
 */
#include "lobby/social/Lobby_SmallChatLayer.h"

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/social/Lobby_ChatManage.h"

Lobby_SmallChatLayer::Lobby_SmallChatLayer() : BaseView(true) { init(); }

// The constructor has already run init, so only the autorelease is left to do.
Lobby_SmallChatLayer* Lobby_SmallChatLayer::create()
{
    auto* strip = new Lobby_SmallChatLayer();
    strip->autorelease();
    return strip;
}

// Labels start hidden, and AddNewMessage reads a name label's visibility as "this line is in use".
// The layer owns the label as its parent; the returned pointer is valid until onExit.
eng::Label* Lobby_SmallChatLayer::MakeLabel(const char* name, const eng::Color3B& color, float x, float y)
{
    eng::Label* label = eng::Label::createWithSystemFont("", "arial", 18);
    label->setName(name);
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setTextColor(eng::Color4B(color.r, color.g, color.b, 255));
    label->setPosition(x, y);
    label->setVisible(false);
    addChild(label);
    return label;
}

void Lobby_SmallChatLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    if (m_pName0)
        return;
    // Loaded before the sprites below, which are looked up by frame name.
    AddPlist(kPlist);
    onAddLocalEventListener(Lobby_ChatManage::kAddNewChatMessageEvent,
                            [this](eng::EventCustom* event) { OnRecvNewMessage(event); });

    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName("lobby_chat_small_bg.png",
                                                                                 eng::Rect(5, 0, 1, 60));
    // An empty sprite stands in when the frame is not found, so the calls below always have an
    // object.
    if (!background)
        background = eng::Scale9Sprite::create();
    background->setName("sprBG");
    background->setAnchorPoint(eng::Vec2(0, 0.5f));
    background->setPreferredSize(eng::Size(270, 60));
    addChild(background);
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("lobby_chat_icon.png")) {
        icon->setName("sprIcon");
        icon->setPosition(0, -2);
        addChild(icon);
    }

    auto* tap = eng::ui::Button::create("images/null.png");
    tap->setName("btnShowChat");
    tap->setScale9Enabled(true);
    tap->ignoreContentAdaptWithSize(false);
    // Together with the anchor and position this covers x from -40 to 260, so the icon at 0 can be
    // tapped as well as the text.
    tap->setContentSize(eng::Size(300, 70));
    tap->setAnchorPoint(eng::Vec2(0, 0.5f));
    tap->setPosition(eng::Vec2(-40, 0));
    tap->setZoomScale(0);
    tap->setPressedActionEnabled(false);
    tap->addClickEventListener([this](eng::Ref* sender) { OnBtnShowChatLayer(sender); });
    addChild(tap);

    // Names start at x = 40; the 0 of the message labels is only provisional, as FillLine places
    // them behind the name.
    m_pName0 = MakeLabel("txtName0", m_nameColor, 40, 12);
    m_pMessage0 = MakeLabel("txtMsg0", m_messageColor, 0, 12);
    m_pName1 = MakeLabel("txtName1", m_nameColor, 40, -12);
    m_pMessage1 = MakeLabel("txtMsg1", m_messageColor, 0, -12);

    const std::vector<CM_ChatMsgInfo>& stored = Lobby_ChatManage::shared()->m_vcChatMsgDate;
    if (stored.size() >= 2) {
        const CM_ChatMsgInfo newest = stored.back();
        const CM_ChatMsgInfo second = stored[stored.size() - 2];
        // The older one goes first so that the newest ends on the lower line. A message that
        // AddNewMessage filters out is not replaced by an earlier one.
        AddNewMessage(&second);
        AddNewMessage(&newest);
    } else if (stored.size() == 1) {
        const CM_ChatMsgInfo only = stored.front();
        AddNewMessage(&only);
    }
    SetTimer(kCheckTimer, kCheckSeconds, -1);
}

// Clearing m_pName0 does two things: AddNewMessage ignores messages from now on, and the next
// onEnter builds the strip afresh.
void Lobby_SmallChatLayer::onExit()
{
    BaseView::onExit();
    // Leaving removed every child; a new entry builds the strip again.
    m_pName0 = m_pName1 = m_pMessage0 = m_pMessage1 = nullptr;
}

void Lobby_SmallChatLayer::OnRecvNewMessage(eng::EventCustom* event)
{
    // The cast is unchecked, so whoever dispatches this event must pass a CM_ChatMsgInfo as its
    // user data. The pointer is used only during the call.
    const auto* message = event ? static_cast<const CM_ChatMsgInfo*>(event->getUserData()) : nullptr;
    if (message && isRunning() && getParent() && getParent()->isRunning())
        AddNewMessage(message);
}

void Lobby_SmallChatLayer::AddNewMessage(const CM_ChatMsgInfo* message)
{
    if (!message || !m_pName0 || message->iType > 1 || message->iType == CM_ChatMsgInfo::kSystemKind)
        return;
    // The user's own messages of type 1 are left out of the strip.
    if (message->iType == 1 && message->iUserID == UserInfoModel::getInstance()->m_iUserID)
        return;
    // With messages A, B and C, A takes the upper line and B the lower; C then moves B up and
    // takes the lower line itself.
    if (!m_pName0->isVisible()) {
        FillLine(m_pName0, m_pMessage0, *message);
        return;
    }
    if (m_pName1->isVisible()) {
        m_pName0->setString(m_pName1->getString());
        m_pMessage0->setString(m_pMessage1->getString());
        // The moved text was already cut and placed for its name, so copying its x is enough and
        // nothing is measured again.
        m_pMessage0->setPositionX(m_pMessage1->getPositionX());
    }
    FillLine(m_pName1, m_pMessage1, *message);
}

void Lobby_SmallChatLayer::FillLine(eng::Label* name, eng::Label* text, const CM_ChatMsgInfo& message)
{
    // An emote shows a fixed text, even if the message also has content.
    text->setString(message.iFaceID >= 0 ? std::string(kFaceText) : message.strContent);
    name->setString(message.strNickName);
    name->setVisible(true);
    // The name is cut before the colon is added, so a long name can't lose it.
    BaseFunc::CutTTFWidth(name, kNameWidth);
    name->setString(name->getString() + ":");
    const float nameWidth = name->getContentSize().width;
    text->setVisible(true);
    // A name 60 wide, colon included, puts the text at 40 + 60 + 5 = 105 and leaves it kLineWidth
    // - 60, so a short name gives the text more room.
    text->setPositionX(name->getPositionX() + nameWidth + 5);
    BaseFunc::CutTTFWidth(text, kLineWidth - nameWidth);
}

void Lobby_SmallChatLayer::OnTimer(int id)
{
    if (id != kCheckTimer) {
        BaseView::OnTimer(id);
        return;
    }
    Lobby_ChatManage* chat = Lobby_ChatManage::shared();
    if (chat->IsMainSocketConnect())
        return;
    // Stopped before the connection attempt, so this check can't fire again while it runs.
    KillTimer(kCheckTimer);
    chat->IniMainSocketAuthen(true);
    if (chat->IsMainSocketConnect())
        SetTimer(kCheckTimer, kCheckSeconds, -1);
}

// Opens nothing itself; listeners of kClickEvent do that, and they get no user data.
void Lobby_SmallChatLayer::OnBtnShowChatLayer(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kClickEvent, nullptr);
}
