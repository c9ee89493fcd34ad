/*
 * Draws one row of the send-coins lists and starts a gift from it. SetSendItemUi keeps a copy of
 * the record, fills what both kinds share, then shows either the send button with an amount or the
 * time and amount of a past gift. A tap on the button checks the daily allowance and the receiver,
 * then raises a custom event with the record. The row does not open the send form itself; that is
 * left to the event's listener.
 */
#include "lobby/social/LobbySendItem.h"

#include <cstdlib>
#include <string>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/LobbySendAllowance.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kIconFrame = "Send_tx_bg.png";
constexpr const char* kFemale = "images/lobby_person/profile_famale.png";
constexpr const char* kMale = "images/lobby_person/profile_male.png";
constexpr float kNameWidth = 125;

template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// Does nothing when the parent or the label is missing, so optional parts of the layout need no
// checks at the call.
void setText(eng::Node* parent, const char* name, const std::string& text)
{
    if (auto* label = childOf<eng::ui::Text>(parent, name))
        label->setString(text);
}

void showVisible(eng::Node* parent, const char* name, bool visible)
{
    if (eng::Node* node = parent ? parent->getChildByName(name) : nullptr)
        node->setVisible(visible);
}

// The amount travels as text in the record. Text that does not begin with a number gives 0.
long long amountOf(const LobbySendMoneyGoldInfo& info)
{
    return std::strtoll(WebRecord::FieldText(info.szAmount).c_str(), nullptr, 10);
}

// Attached to the game scene and not to the row, so the box does not depend on a row that a refill
// of the list removes.
void sceneBox(const std::string& text)
{
    QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_ONE_BUTTON, text, GameSceneBase::m_pGameScene, nullptr,
                                             nullptr, "TIP", "", "Confirm", QZMessageBox::kZOrder);
}
} // namespace

// The size is set before the row is handed out, so it is known when a list takes the row in. The
// caller must add the row to a parent to keep it.
LobbySendItem* LobbySendItem::create()
{
    auto* item = new LobbySendItem();
    item->init();
    item->setContentSize(eng::Size(kWidth, kHeight));
    item->autorelease();
    return item;
}

LobbySendItem::~LobbySendItem() = default;

void LobbySendItem::onEnter()
{
    eng::ui::Widget::onEnter();
    LoadLayout();
}

// Reached from both onEnter and SetSendItemUi. The null check keeps the second call from adding
// another layout.
void LobbySendItem::LoadLayout()
{
    if (m_pRootNode)
        return;
    m_pRootNode = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRootNode)
        return;
    m_pRootNode->setName("rootNode");
    addChild(m_pRootNode);
}

// Expects one call per fresh row, as the icon is added without removing an earlier one.
void LobbySendItem::SetSendItemUi(const LobbySendMoneyGoldInfo& info, int kind)
{
    LoadLayout();
    // Stored before the layout is checked; onBtnSendClick reads this copy long after the caller's
    // record may be gone.
    m_stInfo = info;
    eng::Node* panel = childOf<eng::Node>(m_pRootNode, "imgBg");
    if (!panel)
        return;
    if (eng::Node* head = panel->getChildByName("headBg")) {
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->setName("userIcon");
        icon->initUserIcon(info.iUserID, WebRecord::FieldText(info.szHeadUrl).c_str(), info.iHeadIndex,
                           eng::Size(70, 70), info.iVipLevel, info.iFramePropID);
        icon->SetDefaultFrame(kIconFrame, 1);
        // The default frame exists only after SetDefaultFrame and may be null, hence the order and
        // the check.
        if (eng::Sprite* frame = icon->GetDefaultFrame())
            frame->setScale(0.73f);
        head->addChild(icon);
    }
    if (auto* sex = childOf<eng::Sprite>(panel, "imgSex"))
        sex->setSpriteFrame(info.iSex != 0 ? kFemale : kMale);
    if (auto* name = childOf<eng::ui::Text>(panel, "nameTxt")) {
        name->setString(WebRecord::FieldText(info.szNickName));
        BaseFunc::CutTTFWidth(name, kNameWidth);
    }
    setText(panel, "userIdNumTxt", std::to_string(info.iUserID));
    const bool history = kind == kHistoryKind;
    // Coin sign and button belong to the sendable kind, time and signed amount to the history.
    // Setting the four together leaves no mix from the layout's defaults.
    showVisible(panel, "sprCoin", !history);
    showVisible(panel, "sendBtn", !history);
    showVisible(panel, "sendTimeTxt", history);
    showVisible(panel, "historyNumTxt", history);
    const std::string amount = BaseFunc::GetMoneyString(amountOf(info), 0);
    if (history) {
        setText(panel, "sendTimeTxt", BaseFunc::FormatTimeStamp(info.iTime, 0));
        setText(panel, "historyNumTxt", "+" + amount);
        // History rows leave here, so their hidden send button gets no listener.
        return;
    }
    setText(panel->getChildByName("sprCoin"), "lastNumTxt", amount);
    if (auto* send = childOf<eng::ui::Button>(panel, "sendBtn"))
        send->addClickEventListener([this](eng::Ref* sender) { onBtnSendClick(sender); });
}

void LobbySendItem::onBtnSendClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // The allowance comes first: once it is used up, that message appears whoever the receiver is.
    // This refusal is logged, the one for sending to oneself is not.
    if (LobbySendAllowance::UsedUp()) {
        sceneBox("You've given enough today Come Back tomorrow.");
        HttpMgr::getInstance()->SendBehaviourLog("send_product", 27, 999, 0, 2, "", "", "", "", "");
        return;
    }
    if (m_stInfo.iUserID == UserInfoModel::getInstance()->m_iUserID) {
        sceneBox("Can't send to yourself.");
        return;
    }
    // The event carries a pointer to this local copy, which ends with the method. A listener has
    // to copy the record during the dispatch, as LobbySendMainWin::GetSendInfo does.
    LobbySendMoneyGoldInfo info = m_stInfo;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_SEND_SEARCH_USER", &info);
}
