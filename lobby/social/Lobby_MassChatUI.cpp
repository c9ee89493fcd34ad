/*
 * Builds a scrolling column of chat rows on each entry into the scene and drops its pointers to
 * them on exit, so nothing here works on the list outside that span. A new message goes through
 * OnReceiveNewMessage to AddChatItem, which appends a row and then either follows the bottom or
 * holds the reader's place, as m_bStickToBottom says. Pulling the list down past its top starts a
 * history load: update builds one older row per frame under a hidden node, and FinishHistoryLoad
 * moves them all into the list. Messages that arrive while m_bLoading is set wait in a queue and
 * are replayed afterwards.
 */
#include "lobby/social/Lobby_MassChatUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/AudioMgr.h"
#include "lobby/social/ChatLoadingRound.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_ChatSliderItem.h"

namespace {
// Only the nominal height handed to a new item; the real one is read from GetItemHeight once the
// row has entered the scene.
constexpr float kItemHeight = 90;

// Gives null for a null row or one without a chat item, such as the loading indicator, so callers
// can walk every list row.
Lobby_ChatSliderItem* itemOf(eng::Node* row)
{
    return row ? dynamic_cast<Lobby_ChatSliderItem*>(row->getChildByTag(Lobby_MassChatUI::kItemTag)) : nullptr;
}
} // namespace

Lobby_MassChatUI::Lobby_MassChatUI(const eng::Size& viewSize, int kind, IMassChatInterface* source)
    : m_pSource(source), m_fViewWidth(viewSize.width), m_fViewHeight(viewSize.height), m_iKind(kind)
{
}

// The constructor only stores its arguments; the widgets come with onEnter. The result is
// autoreleased, so a caller that doesn't add it to a parent must retain it.
Lobby_MassChatUI* Lobby_MassChatUI::create(const eng::Size& viewSize, int kind, IMassChatInterface* source)
{
    auto* list = new Lobby_MassChatUI(viewSize, kind, source);
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

void Lobby_MassChatUI::onEnter()
{
    TKGameLayer::onEnter();
    // A list that is still there means the widgets are built; onExit clears the pointer so that
    // the next entry builds them again.
    if (m_pListView)
        return;
    setTouchEnabled(true);
    // History rows are parented here first: an item works out its height only on entering the
    // scene, and this node lets it do so unseen.
    m_pHoldingNode = eng::Node::create();
    m_pHoldingNode->setName("nodeHolding");
    m_pHoldingNode->setVisible(false);
    addChild(m_pHoldingNode);

    m_pListView = eng::ui::ListView::create();
    m_pListView->setName("listChat");
    m_pListView->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    m_pListView->setTouchEnabled(true);
    m_pListView->setBounceEnabled(true);
    m_pListView->setContentSize(eng::Size(m_fViewWidth, m_fViewHeight));
    m_pListView->setAnchorPoint(eng::Vec2(0, 0));
    m_pListView->setPosition(eng::Vec2(0, 0));
    m_pListView->setScrollBarEnabled(false);
    m_pListView->setInertiaSpeedScale(0.5f);
    m_pListView->setInertiaTimeScale(0.2f);
    m_pListView->addEventListener([this](eng::Ref* sender, eng::ui::ScrollView::EventType type) {
        CallBackScrollViewEvent(sender, type);
    });
    m_pListView->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { CallBackLoadingMsg(sender, type); });
    addChild(m_pListView);

    m_pNewMsgButton = eng::ui::Button::create("lobby_chat_unread_1.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    m_pNewMsgButton->setName("btnNewMsg");
    m_pNewMsgButton->setScale9Enabled(true);
    // Only the one-unit column at x = 30 stretches, so the button can be widened to 244 without
    // distorting its ends.
    m_pNewMsgButton->setCapInsets(eng::Rect(30, 0, 1, 62));
    m_pNewMsgButton->ignoreContentAdaptWithSize(false);
    m_pNewMsgButton->setContentSize(eng::Size(244, 62));
    m_pNewMsgButton->setPressedActionEnabled(false);
    m_pNewMsgButton->setZoomScale(0);
    m_pNewMsgButton->setPosition(eng::Vec2(m_fViewWidth - 113, 37));
    m_pNewMsgButton->setVisible(false);
    if (eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("lobby_chat_unread_2.png")) {
        arrow->setPosition(30, 35);
        m_pNewMsgButton->addChild(arrow);
    }
    m_pNewMsgLabel = eng::Label::createWithSystemFont("", "arial", 20);
    m_pNewMsgLabel->setName("txtNewMsg");
    m_pNewMsgLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_pNewMsgLabel->setTextColor(eng::Color4B(48, 46, 211, 255));
    m_pNewMsgLabel->setPosition(218, 36);
    m_pNewMsgButton->addChild(m_pNewMsgLabel);
    m_pNewMsgButton->addClickEventListener([this](eng::Ref* sender) { OnBtnShowNewMsg(sender); });
    addChild(m_pNewMsgButton);

    // A copy, because AddChatItem takes a mutable reference and the manager's own messages must
    // not change through it.
    std::vector<CM_ChatMsgInfo> stored = Lobby_ChatManage::shared()->m_vcChatMsgDate;
    if (stored.empty()) {
        m_pEmptyHint = eng::Sprite::createWithSpriteFrameName("lobby_chat_tips_1.png");
        if (m_pEmptyHint) {
            m_pEmptyHint->setName("sprEmpty");
            m_pEmptyHint->setPosition(m_fViewWidth / 2, m_fViewHeight / 2);
            addChild(m_pEmptyHint);
        }
    }
    // Each message passes the same trim as a live one: while the list follows the bottom, 130
    // stored messages leave the last 100 as rows.
    for (CM_ChatMsgInfo& message : stored)
        AddChatItem(message);
}

// Leaving in the middle of a history load is allowed: the rows in m_vcBuiltRows carry an extra
// reference from update, which has to be given back here because FinishHistoryLoad will not run
// for them.
void Lobby_MassChatUI::onExit()
{
    TKGameLayer::onExit();
    // Leaving removed every child; a new entry builds the list again.
    for (eng::ui::Widget* row : m_vcBuiltRows)
        row->release();
    m_vcBuiltRows.clear();
    m_pListView = nullptr;
    m_pNewMsgButton = nullptr;
    m_pNewMsgLabel = nullptr;
    m_pHoldingNode = nullptr;
    m_pEmptyHint = nullptr;
    m_vcRowHeights.clear();
    m_iUnreadCount = 0;
    m_bStickToBottom = true;
    m_bLoading = false;
}

// Wraps an item in a layout the list can hold. The row is not in the scene yet, so `height` is
// only the item's starting value; callers add the row to a parent and then read the height again.
eng::ui::Widget* Lobby_MassChatUI::MakeRow(CM_ChatMsgInfo& message, float& height)
{
    auto* item = new Lobby_ChatSliderItem(eng::Size(m_fViewWidth, kItemHeight), message, m_iKind);
    item->init();
    item->autorelease();
    item->setTag(kItemTag);
    item->setAnchorPoint(eng::Vec2(0.5f, 0));
    // Only world messages from other users react to an avatar tap; the rest get no callback.
    if (message.iType == CM_ChatMsgInfo::kWorldKind && !message.bMyself)
        item->SetCallBackInfo(
            [this](CM_ChatMsgInfo& tapped, const eng::Vec2& position) { CallbackChatUserInfo(tapped, position); });
    eng::ui::Layout* row = eng::ui::Layout::create();
    row->setName("rowChat");
    row->addChild(item);
    height = item->GetItemHeight();
    return row;
}

// The caller's message is shown without any filter or queue; those belong to OnReceiveNewMessage.
void Lobby_MassChatUI::AddChatItem(CM_ChatMsgInfo& message)
{
    if (!m_pListView) {
        if (m_pEmptyHint)
            m_pEmptyHint->removeFromParent();
        m_pEmptyHint = nullptr;
        return;
    }
    // Position and size must be taken before the push, since they are the base for holding the
    // reader's place below.
    const eng::Vec2 oldPosition = m_pListView->getInnerContainerPosition();
    const eng::Size oldSize = m_pListView->getInnerContainerSize();
    float height = 0;
    eng::ui::Widget* row = MakeRow(message, height);
    m_pListView->pushBackCustomItem(row); // entering builds the item
    auto* item = itemOf(row);
    height = item ? item->GetItemHeight() : height;
    row->setContentSize(eng::Size(m_fViewWidth, height));
    if (item)
        item->setPosition(m_fViewWidth / 2, height / 2);
    // Newest last, because CountRowsBelowView adds them up from the back; the cast drops any
    // fraction.
    m_vcRowHeights.push_back(static_cast<int>(height));

    if (m_bStickToBottom) {
        // Trimming happens only while following, so no row vanishes under a reader who has
        // scrolled up, and the list may then grow past kMaxRows.
        if (m_pListView->getItems().size() > kMaxRows) {
            m_pListView->removeItem(0);
            m_vcRowHeights.erase(m_vcRowHeights.begin());
        }
        m_pListView->jumpToBottom();
    } else {
        // The new extent is needed at once, so the layout is forced rather than left to the next
        // frame.
        m_pListView->doLayout();
        const float newHeight = m_pListView->getInnerContainerSize().height;
        const float grown = newHeight - oldSize.height;
        if (grown > 0) {
            // The container's y runs from `span` (negative) at the top to 0 at the bottom, and a
            // row added below must push it down by `grown` to keep the same rows in view. With a
            // view of 400, a container grown from 1000 to 1100 and an old y of -200, the target is
            // -300 and span is -700, which gives (-300 + 700) / -700 * -100, about 57 percent.
            const float span = m_fViewHeight - newHeight;
            m_pListView->jumpToPercentVertical((oldPosition.y - grown - span) / span * -100);
        } else {
            m_pListView->jumpToBottom();
        }
    }
    if (m_pEmptyHint)
        m_pEmptyHint->removeFromParent();
    m_pEmptyHint = nullptr;
}

// Needs the holding node, so it works only between onEnter and onExit. The returned row belongs to
// that node; a caller who wants to move it must retain it first.
eng::ui::Widget* Lobby_MassChatUI::AddHistoryChatItem(CM_ChatMsgInfo& message)
{
    float height = 0;
    eng::ui::Widget* row = MakeRow(message, height);
    m_pHoldingNode->addChild(row);
    auto* item = itemOf(row);
    height = item ? item->GetItemHeight() : height;
    row->setContentSize(eng::Size(m_fViewWidth, height));
    if (item)
        item->setPosition(m_fViewWidth / 2, height / 2);
    return row;
}

void Lobby_MassChatUI::OnReceiveNewMessage(CM_ChatMsgInfo& message)
{
    // A message needs text or an emote; a negative face id means no emote.
    if (message.strContent.empty() && message.iFaceID < 0)
        return;
    // Rows must not be appended while the indicator and the history are being placed;
    // FinishHistoryLoad sends the queue through this method again.
    if (m_bLoading) {
        m_vcPendingMsgs.push_back(message);
        return;
    }
    // The user's own fresh message brings the list back to the bottom even if they had scrolled
    // up.
    if (message.bLocalEcho)
        m_bStickToBottom = true;
    // Own messages show the current profile instead of what came with them. The caller's object is
    // changed too, as it is passed by reference.
    if (message.bMyself) {
        const UserInfoModel* user = UserInfoModel::getInstance();
        message.iVipLevel = user->m_iVipLevel;
        // The length is bounded by the array, so a name that fills it without a terminator is
        // still read correctly.
        message.strNickName = std::string(user->m_szNickName, strnlen(user->m_szNickName, sizeof(user->m_szNickName)));
        message.iSex = user->m_iSex;
    }
    AddChatItem(message);
    // While everything fits in the view, nothing can be hidden below it, so the unread count is
    // left alone.
    if (!m_pListView || m_pListView->getInnerContainerSize().height <= m_fViewHeight)
        return;
    SetUnread(m_bStickToBottom ? 0 : m_iUnreadCount + 1);
}

void Lobby_MassChatUI::SetUnread(int count)
{
    m_iUnreadCount = count;
    if (!m_pNewMsgButton)
        return;
    m_pNewMsgButton->setVisible(count > 0);
    // The label keeps its last text while the button is hidden, so GetNewMsgText can return it
    // even at a count of 0.
    if (count <= 0)
        return;
    char text[32];
    // 99 is still written out; 100 and more become "99+".
    if (count < 100)
        std::snprintf(text, sizeof(text), "%d new messages", count);
    else
        std::snprintf(text, sizeof(text), "99+ new messages");
    m_pNewMsgLabel->setString(text);
}

std::string Lobby_MassChatUI::GetNewMsgText() const
{
    return m_pNewMsgLabel ? m_pNewMsgLabel->getString() : std::string();
}

void Lobby_MassChatUI::CallBackScrollViewEvent(eng::Ref*, eng::ui::ScrollView::EventType type)
{
    using Event = eng::ui::ScrollView::EventType;
    // Any drag stops the following, even one that starts at the bottom; it resumes when the list
    // bounces there, on the new-message button or with a local echo.
    if (type == Event::SCROLLING_BEGAN) {
        m_bStickToBottom = false; // the reader drags the list
    } else if (type == Event::BOUNCE_BOTTOM && !m_bStickToBottom) {
        m_bStickToBottom = true;
        SetUnread(0);
    }
    if (m_iUnreadCount >= 1)
        CountRowsBelowView();
}

// Rows that lie wholly below the view lower the count; it never grows here.
void Lobby_MassChatUI::CountRowsBelowView()
{
    if (!m_pListView)
        return;
    // The container's offset is the height of content hidden below the view. With an offset of 220
    // and newest heights 90, 120 and 90, the sums are 90, 210 and 300, so two rows lie wholly
    // below and a count of 5 drops to 2.
    const float above = std::fabs(m_pListView->getInnerContainerPosition().y);
    float sum = 0;
    int below = 0;
    for (auto it = m_vcRowHeights.rbegin(); it != m_vcRowHeights.rend(); ++it) {
        sum += static_cast<float>(*it);
        if (sum > above)
            break;
        ++below;
    }
    if (below < m_iUnreadCount)
        SetUnread(below);
}

void Lobby_MassChatUI::OnBtnShowNewMsg(eng::Ref*)
{
    m_bStickToBottom = true;
    SetUnread(0);
    if (m_pListView)
        m_pListView->jumpToBottom();
}

void Lobby_MassChatUI::CallbackChatUserInfo(CM_ChatMsgInfo& message, const eng::Vec2&)
{
    AudioMgr::getInstance()->playButton(0);
    // The source gets a reference to this copy, not to the row's message, so it stays valid if the
    // row is removed; the next tap overwrites it.
    m_selected = message;
    m_bStickToBottom = false;
    if (m_pSource)
        m_pSource->ShowChatUserInfo(m_selected);
}

// The container's top edge is innerY + innerHeight, which equals the view height when scrolled
// fully up: a view of 400 with a container of 1000 at -600 gives 0. Less than 10 either way counts
// as the top. The list must exist.
bool Lobby_MassChatUI::IsAtTop() const
{
    const float innerY = m_pListView->getInnerContainerPosition().y;
    const float innerHeight = m_pListView->getInnerContainerSize().height;
    return std::fabs(m_fViewHeight - innerY - innerHeight) < 10;
}

// Handles the pull in two steps: a touch that begins at the top puts in a flat indicator, and its
// end either starts the load or takes the indicator out again.
void Lobby_MassChatUI::CallBackLoadingMsg(eng::Ref*, eng::ui::Widget::TouchEventType type)
{
    using Touch = eng::ui::Widget::TouchEventType;
    if (!m_pListView || m_bLoading)
        return;
    eng::ui::Widget* indicator = m_pListView->getItem(0);
    const bool hasIndicator = indicator && indicator->getTag() == kLoadingTag;
    if (type == Touch::BEGAN) {
        if (!IsAtTop() || hasIndicator)
            return;
        // The smallest id from 1 up marks where history continues; rows with lower ids are passed
        // over, so ids 0, 57 and 42 give 42. Without such a row there is nothing to ask from, and
        // no indicator appears.
        int oldest = -1;
        for (eng::ui::Widget* row : m_pListView->getItems())
            if (Lobby_ChatSliderItem* item = itemOf(row))
                if (item->GetMessage().iMsgID >= 1 && (oldest < 0 || item->GetMessage().iMsgID < oldest))
                    oldest = item->GetMessage().iMsgID;
        if (oldest < 0)
            return;
        m_iOldestMsgId = oldest;
        ChatLoadingRound* round = ChatLoadingRound::create();
        // Zero height keeps the rows from shifting when the indicator goes in.
        round->setContentSize(eng::Size(m_fViewWidth, 0));
        round->setTag(kLoadingTag);
        m_pListView->insertCustomItem(round, 0);
        return;
    }
    if (type != Touch::ENDED && type != Touch::CANCELED)
        return;
    const float innerY = m_pListView->getInnerContainerPosition().y;
    const float innerHeight = m_pListView->getInnerContainerSize().height;
    // The list must be pulled more than 100 below its top: with a view of 400 and a container of
    // 1000, letting go at -710 loads (1110 > 1100), while -690 does not.
    if (hasIndicator && m_fViewHeight - innerY > innerHeight + 100)
        StartHistoryLoad();
    else if (hasIndicator)
        m_pListView->removeItem(0);
}

void Lobby_MassChatUI::StartHistoryLoad()
{
    auto* round = dynamic_cast<ChatLoadingRound*>(m_pListView->getItem(0));
    m_pListView->setTouchEnabled(false);
    if (round) {
        round->setContentSize(eng::Size(m_fViewWidth, 100));
        round->StartRound(2, nullptr);
    }
    // Opening the indicator changes the layout, so the offset is put back to keep the list from
    // jumping.
    const eng::Vec2 position = m_pListView->getInnerContainerPosition();
    m_pListView->doLayout();
    m_pListView->setInnerContainerPosition(position);
    m_vcHistoryPage.clear();
    if (m_pSource)
        m_pSource->LoadHistoryMsg(m_iOldestMsgId, kHistoryPage, m_vcHistoryPage);
    // Newest first, because FinishHistoryLoad inserts each row at index 0; equal ids keep the
    // order the source gave them.
    std::stable_sort(m_vcHistoryPage.begin(), m_vcHistoryPage.end(),
                     [](const CM_ChatMsgInfo& a, const CM_ChatMsgInfo& b) { return a.iMsgID > b.iMsgID; });
    m_fLoadingTime = kLoadingSeconds;
    m_vcBuiltRows.clear();
    m_bLoading = true;
    scheduleUpdate();
}

// One row per frame spreads the cost of building. The time runs down meanwhile, and finishing
// needs both an empty page and kLoadingSeconds used up, so even an empty page shows the indicator
// that long.
void Lobby_MassChatUI::update(float dt)
{
    if (!m_bLoading)
        return;
    if (!m_pListView) {
        m_bLoading = false;
        unscheduleUpdate();
        return;
    }
    m_fLoadingTime -= dt;
    if (!m_vcHistoryPage.empty()) {
        eng::ui::Widget* row = AddHistoryChatItem(m_vcHistoryPage.front());
        // Keeps the row alive when it leaves the holding node; FinishHistoryLoad or onExit
        // releases it.
        row->retain();
        m_vcBuiltRows.push_back(row);
        m_vcHistoryPage.erase(m_vcHistoryPage.begin());
    } else if (m_fLoadingTime < 0) {
        FinishHistoryLoad();
    }
}

void Lobby_MassChatUI::FinishHistoryLoad()
{
    // Must be cleared before the replay below, or OnReceiveNewMessage would queue the same
    // messages again.
    m_bLoading = false;
    unscheduleUpdate();
    eng::ui::Widget* indicator = m_pListView->getItem(0);
    if (indicator && indicator->getTag() == kLoadingTag)
        m_pListView->removeItem(0);
    // The offset counts from the bottom, so restoring it after rows are added on top leaves the
    // same messages in view: -600 shows the same rows whether the container is 1000 or 3000 high.
    const eng::Vec2 position = m_pListView->getInnerContainerPosition();
    // Ids 41, 40, 39 inserted in turn at index 0 end up as 39, 40, 41. The release comes last,
    // when the list holds its own reference.
    for (eng::ui::Widget* row : m_vcBuiltRows) {
        row->removeFromParent();
        m_pListView->insertCustomItem(row, 0);
        row->release();
    }
    m_vcBuiltRows.clear();
    m_pListView->doLayout();
    m_pListView->setInnerContainerPosition(position);
    m_pListView->setTouchEnabled(true);
    std::vector<CM_ChatMsgInfo> pending;
    // The member is emptied first, so a message queued during the replay can't disturb the loop.
    pending.swap(m_vcPendingMsgs);
    for (CM_ChatMsgInfo& message : pending)
        OnReceiveNewMessage(message);
}

void Lobby_MassChatUI::ChangeViewSize(const eng::Size& size)
{
    if (!m_pListView || m_pListView->getInnerContainerSize().equals(size))
        return;
    m_fViewWidth = size.width;
    m_fViewHeight = size.height;
    m_pListView->setContentSize(size);
    // Laid out at once, so that the jump uses the new size.
    m_pListView->doLayout();
    m_pListView->jumpToBottom();
}

void Lobby_MassChatUI::RemoveAllItem()
{
    if (m_pListView)
        m_pListView->removeAllItems();
    // The heights describe list rows and must go with them, or CountRowsBelowView would count rows
    // that no longer exist.
    m_vcRowHeights.clear();
}
