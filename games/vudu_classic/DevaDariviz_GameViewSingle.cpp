// The offline match: the device plays the server's part. The offline deck announces draws,
// robot plays and the end as custom events; the view queues them in the server's layout and
// releases one per frame under the message lock, through the online handlers.
#include <algorithm>
#include <cstring>
#include <sstream>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"
#include "games/vudu_common/VuduLocalPlayers.h"

namespace ns_vudu_classic {

namespace {

constexpr const char* kShowSingleSelectEvent = "VuducShowSingleSelect";
// Robots are told apart by seat only: StartSingleGame gives each of them this same user id.
constexpr int kRobotUserId = 101;
// Size of every queued body. The bodies start zero-filled, so a field that is not written reads as
// 0.
constexpr std::size_t kBodySize = 2048;

// Writes four bytes in the device's own byte order with no bounds check, so offset + 4 must stay
// within the body.
void PutInt(std::vector<char>& body, std::size_t offset, int value) { std::memcpy(&body[offset], &value, 4); }

} // namespace

std::vector<char> DevaDariviz_GameView::LocalPlayerRecord(int userId, int seat, int headType,
                                                          const std::string& nickname, const std::string& head,
                                                          int vip, const std::string& props)
{
    return ns_vudu_common::LocalPlayerRecord(userId, seat, headType, nickname, head, vip, props);
}

std::vector<char> DevaDariviz_GameView::OwnPlayerRecord(int vip, const std::string& props)
{
    return ns_vudu_common::OwnPlayerRecord(1, vip, props);
}

bool SortByScore(const VuduResultItem& a, const VuduResultItem& b)
{
    // A low total is good here: the best hand comes to the front, where QueueSingleResult takes
    // the lowest score from.
    if (a.iScore != b.iScore)
        return a.iScore < b.iScore;
    return a.uSeat == 1 && b.uSeat < 1;
}

void DevaDariviz_GameView::onAddEventListener(const std::string& name)
{
    // Just the offline deck's three events and the mode choice event are accepted; another name is
    // ignored without a log.
    if (name != DevaDariviz_SingleGameContorl::kGetCardEvent && name != DevaDariviz_SingleGameContorl::kSendCardEvent &&
        name != DevaDariviz_SingleGameContorl::kResultEvent && name != kShowSingleSelectEvent)
        return;
    // Dropping the earlier listener first keeps one per name. Overwriting the map entry instead
    // would leave the old listener registered with no handle to remove it, and one event would be
    // queued twice.
    onRemoveEventListener(name);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // The lambda holds a plain pointer to the view, so the listener has to be removed before the
    // view goes away.
    m_mapListeners[name] =
        dispatcher->addCustomEventListener(name, [this](eng::EventCustom* event) { HandleSingleGameEvent(event); });
}

void DevaDariviz_GameView::onRemoveEventListener(const std::string& name)
{
    auto it = m_mapListeners.find(name);
    if (it == m_mapListeners.end())
        return;
    if (eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListener(it->second);
    // The entry is erased even when there is no dispatcher, so the map holds no stale listener.
    m_mapListeners.erase(it);
}

void DevaDariviz_GameView::ShowModeSelectLayer()
{
    OneGameResetGameInfo();
    auto* choice = DevaDariviz_SingleGameLayer::create();
    choice->initCallback(this);
    addChild(choice, 150);
}

void DevaDariviz_GameView::StartSingleGame()
{
    DevaDariviz_TableInfo* table = Vudu();
    m_GlobalInfo.m_iTableNumExtra = 1;
    // The own seat is fixed at 1 in an offline match; the seat tests and the messages built in
    // this class rely on that number.
    table->m_iMyServerPos = 1;
    UserInfoModel* user = UserInfoModel::getInstance();
    std::string props;
    // Joins the ids with commas and no trailing one: 3 and 7 give "3,7", and no equipped prop
    // gives an empty string.
    for (int id : user->m_vcEquippedProps) {
        if (!props.empty())
            props += ",";
        props += std::to_string(id);
    }
    std::vector<std::vector<char>> records;
    records.push_back(OwnPlayerRecord(user->m_iVipLevel, props));
    // Robots fill the seats around the own one. With four players i runs from 0 to 2 and gives
    // seats 0, 2 and 3; with two players only seat 0 is taken.
    for (int i = 0; i <= table->m_iSinglePlayerNum - 2; ++i)
        records.push_back(LocalPlayerRecord(kRobotUserId, i == 0 ? 0 : i + 1, 0, "Robot", "", 0, ""));
    for (std::vector<char>& record : records) {
        // A negative seat means the record got no place at the table, so no widget is added for
        // it.
        const int seat = table->AddPlayerNodeToTable(record.data(), static_cast<int>(record.size()));
        if (seat >= 0)
            AddPlayerToTable(seat);
    }
    // Runs after all the records are in, because the layout depends on the number of players and
    // covers every widget.
    for (DevaDariviz_PlayerInfo* widget : m_pPlayerInfo) {
        if (widget)
            widget->ResetPositionWithPlayerNum(table->m_iSinglePlayerNum);
    }
}

// Turns an own play into the message a server would send: the card leaves the own hand at once,
// while the table reacts later, when CallBackUpdate releases the message.
void DevaDariviz_GameView::QueueSingleSendNotice(signed char card, signed char color)
{
    DevaDariviz_TableInfo* table = Vudu();
    if (m_pSelfHandCard)
        m_pSelfHandCard->ClearAllCardsSendState();
    int next = table->GetNextPos(1);
    // Works out who plays next. A card of point 1 or 14 gives the turn back to seat 1, an 8 passes
    // over one seat by stepping twice, and other cards, Vudu cards included, leave it with the
    // seat after the own one.
    if (!DevaDariviz_CardRule::IsVuduCard(card)) {
        const int point = DevaDariviz_CardRule::GetPoint(card);
        if (point == 1 || point == 14)
            next = 1;
        else if (point == 8)
            next = table->GetNextPos(next);
    }
    if (DevaDariviz_PlayerInfo* own = m_pPlayerInfo[1]) {
        // Only the first match is erased, so a second copy of the same card stays in the hand.
        auto held = std::find(own->m_vcHandCards.begin(), own->m_vcHandCards.end(), card);
        if (held != own->m_vcHandCards.end())
            own->m_vcHandCards.erase(held);
        own->SetSendCardTime(0, 0);
    }
    if (m_pSelfHandCard)
        m_pSelfHandCard->ResetCardsPosition();
    // Layout of the play: playing seat at 12, next seat at 16, card at 20, chosen colour at 21,
    // cards left at 22. The first 12 bytes stay zero.
    VuduSingleMsg msg{std::vector<char>(kBodySize, 0), DevaDariviz_SingleGameContorl::kSendCardEvent};
    PutInt(msg.body, 12, 1);
    PutInt(msg.body, 16, next);
    msg.body[20] = static_cast<char>(card);
    // The chosen colour counts only for a Vudu card; other plays carry -1 there.
    msg.body[21] = static_cast<char>(DevaDariviz_CardRule::IsVuduCard(card) ? color : -1);
    msg.body[22] = static_cast<char>(DevaDariviz_SingleGameContorl::GetInstance()->GetLeftCardNum() & 0xFF);
    msg.body[23] = static_cast<char>(-1);
    SetSingleMsg(msg);
}

void DevaDariviz_GameView::HandleSingleGameEvent(eng::EventCustom* event)
{
    const std::string& name = event->getEventName();
    const auto* data = static_cast<const char*>(event->getUserData());
    if (name == DevaDariviz_SingleGameContorl::kGetCardEvent && data) {
        int seat = 0;
        int count = 0;
        std::memcpy(&seat, data + 12, 4);
        std::memcpy(&count, data + 28, 4);
        // The card bytes run from 21 to 27 and the count follows at 28, so a count above 7 would
        // make the insert below read the count's own bytes as cards.
        count = std::clamp(count, 0, 7);
        // Robot hands are filled here, as the event arrives, and not when the queued message is
        // released. The own seat's draw is left out of this step.
        if (seat != 1 && count > 0) {
            if (DevaDariviz_PlayerInfo* widget = GetPlayerInfo(seat))
                widget->m_vcHandCards.insert(widget->m_vcHandCards.end(), data + 21, data + 21 + count);
        }
        VuduSingleMsg msg{std::vector<char>(kBodySize, 0), name};
        std::memcpy(&msg.body[12], data + 12, 9);   // seats and the cards left
        std::memcpy(&msg.body[21], data + 21, 4);   // the first four drawn cards
        std::memcpy(&msg.body[28], data + 28, 4);
        SetSingleMsg(msg);
    } else if (name == DevaDariviz_SingleGameContorl::kSendCardEvent && data) {
        VuduSingleMsg msg{std::vector<char>(kBodySize, 0), name};
        // Copies bytes 12 to 26, which cover the seats, the card, the colour and the cards left.
        std::memcpy(&msg.body[12], data + 12, 15);
        SetSingleMsg(msg);
    } else if (name == DevaDariviz_SingleGameContorl::kResultEvent) {
        QueueSingleResult();
    } else if (name == kShowSingleSelectEvent) {
        ShowModeSelectLayer();
    }
}

// Scores the hands still held, ranks the seats, logs the outcome and queues a result notice. It
// runs when the result event arrives; the notice itself waits its turn behind the plays and draws
// already queued.
void DevaDariviz_GameView::QueueSingleResult()
{
    DevaDariviz_TableInfo* table = Vudu();
    std::vector<VuduResultItem> entries;
    for (int seat = 0; seat < 4; ++seat) {
        DevaDariviz_PlayerInfo* widget = m_pPlayerInfo[seat];
        if (!widget)
            continue;
        VuduResultItem item;
        item.uSeat = static_cast<uint32_t>(widget->GetClientSeat());
        // Unused card bytes stay -1, and ShowOthersCards stops reading at the first negative byte.
        std::memset(item.cCards, -1, sizeof(item.cCards));
        const std::vector<signed char>& hand = widget->m_vcHandCards;
        // The copy is cut at kCardBytes, but the score below adds up the whole hand, so a long
        // hand still scores in full.
        std::copy_n(hand.begin(), std::min<std::size_t>(hand.size(), VuduResultItem::kCardBytes), item.cCards);
        for (signed char card : hand)
            item.iScore += DevaDariviz_CardRule::GetScore(card);
        entries.push_back(item);
    }
    std::sort(entries.begin(), entries.end(), SortByScore);
    const int lowest = entries.empty() ? 0 : entries.front().iScore;
    bool ownWon = false;
    bool draw = true;
    // Equal lowest scores share rank 1, and the rest take their place in the order: 5, 5, 12 and
    // 20 give ranks 1, 1, 3 and 4. It is a draw only when all the scores are the lowest one.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool best = entries[i].iScore == lowest;
        entries[i].iRank = best ? 1 : static_cast<int>(i) + 1;
        ownWon = ownWon || (best && entries[i].uSeat == 1);
        draw = draw && best;
    }
    // The pair is 2 and 0 for a draw, 1 and 4 for an own win, 0 and 2 for a loss. Sharing first
    // place while another seat scored worse is still a win.
    const int value1 = draw ? 2 : (ownWon ? 1 : 0);
    const int value2 = draw ? 0 : (ownWon ? 4 : 2);
    HttpMgr::getInstance()->SendBehaviourLog("game_result", 203, 106, value1, value2, "", "", "", "", "", true);

    VuduSingleMsg msg{std::vector<char>(kBodySize, 0), DevaDariviz_SingleGameContorl::kResultEvent};
    // Same layout as the online result notice: the number of entries at 12, the bytes per entry at
    // 16, and the entries from 20 on.
    PutInt(msg.body, 12, static_cast<int>(entries.size()));
    PutInt(msg.body, 16, VuduResultItem::kSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 20 + i * VuduResultItem::kSize;
        PutInt(msg.body, at, static_cast<int>(entries[i].uSeat));
        PutInt(msg.body, at + 4, entries[i].iScore);
        PutInt(msg.body, at + 8, entries[i].iRank);
        std::memcpy(&msg.body[at + 28], entries[i].cCards, VuduResultItem::kCardBytes);
    }
    SetSingleMsg(msg);
    // Set now, although the message is still queued: until it is released CheckSingleGameResult
    // would otherwise announce the end again.
    table->m_bSingleOver = true;
}

// Answers true only on the call that announces the end; once the result is queued it answers
// false.
bool DevaDariviz_GameView::CheckSingleGameResult()
{
    if (Vudu()->m_bSingleOver)
        return false;
    // The match ends when the deck has no cards left or when a seat with a widget has an empty
    // hand.
    bool over = DevaDariviz_SingleGameContorl::GetInstance()->GetLeftCardNum() == 0;
    for (DevaDariviz_PlayerInfo* widget : m_pPlayerInfo)
        over = over || (widget && widget->m_vcHandCards.empty());
    if (!over)
        return false;
    // The event comes back through HandleSingleGameEvent, so the result listener must be
    // registered or no result is queued.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(DevaDariviz_SingleGameContorl::kResultEvent);
    return true;
}

void DevaDariviz_GameView::CallBackUpdate(unsigned now)
{
    QZA_GameView::CallBackUpdate(now);
    // A raised lock, by count or by time, holds the whole queue, so a handler that starts an
    // animation can keep the next message back until it is over.
    if (!isRunning() || !IsOffline() || m_iLockMainMsgCount >= 1 || m_iLockMainMsgTime >= 1)
        return;
    m_iLockMainMsgCount = 0;
    m_iLockMainMsgTime = 0;
    if (m_vcSingleMsg.empty())
        return;
    // The message is taken off the queue before it is handled, so a handler may queue further
    // messages without disturbing the one in use.
    VuduSingleMsg msg = std::move(m_vcSingleMsg.front());
    m_vcSingleMsg.erase(m_vcSingleMsg.begin());
    HandleSingleMsg(msg);
}

void DevaDariviz_GameView::HandleSingleMsg(VuduSingleMsg& msg)
{
    // The length passed on is that of the whole 2048-byte body, not of the filled part.
    const int length = static_cast<int>(msg.body.size());
    if (msg.name == DevaDariviz_SingleGameContorl::kResultEvent)
        HandleGameResultNotice(msg.body.data(), length);
    else if (msg.name == DevaDariviz_SingleGameContorl::kSendCardEvent)
        HandleSendCardNotice(msg.body.data(), length);
    else if (msg.name == DevaDariviz_SingleGameContorl::kGetCardEvent)
        HandleGetCardNotice(msg.body.data(), length);
}

// Each timer handled here is killed before its action, so it fires once per start and the action
// is free to set it again.
void DevaDariviz_GameView::OnTimer(int id)
{
    QZA_GameView::OnTimer(id);
    if (id == kGuideEndTimer) {
        KillTimer(id);
        EndNewbieGuide();
        return;
    }
    if (id == kGuideResetTimer) {
        KillTimer(id);
        ResetAllGameInfo();
        return;
    }
    if (id != kRobotTimer)
        return;
    KillTimer(kRobotTimer);
    // The seat is read when the timer fires, not when it was set. Without a widget for that seat
    // no card is played.
    if (DevaDariviz_PlayerInfo* robot = GetPlayerInfo(Vudu()->m_iNowPos))
        DevaDariviz_SingleGameContorl::GetInstance()->RobotSendCard(robot->m_vcHandCards);
}

} // namespace ns_vudu_classic
