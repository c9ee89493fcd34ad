// The match messages of the Vudu plus game server, as the view handles them when the message
// lock lets them through.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_Messages.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"

namespace ns_vudu_plus {

namespace {

// The message structs keep cards as signed char while the layers take char, so the bytes are
// converted one by one; a negative card byte keeps its bit pattern.
std::vector<char> Chars(const std::vector<signed char>& cards) { return std::vector<char>(cards.begin(), cards.end()); }

// A negative length becomes 0 here; cast directly, -1 would turn into the largest std::size_t and
// let a parser run past the message.
std::size_t Size(int length) { return length > 0 ? static_cast<std::size_t>(length) : 0; }

} // namespace

// The table frame's handler sees the message first, then the id picks one handler below. An id
// without a case here has no further effect in this class.
void VuduPlus_GameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    QZA_GameView::CallBackHandleMainSocketNetMsg(message, length);
    switch (VuduPlusMessageId(message, Size(length))) {
    case VUDUP_MSG_DEAL_CARD_NOTICE:
        HandleDealCard(message, length);
        break;
    case VUDUP_MSG_GET_CARD_NOTICE:
        HandleGetCardNotice(message, length);
        break;
    case VUDUP_MSG_SEND_CARD_NOTICE:
        HandleSendCardNotice(message, length);
        break;
    case VUDUP_MSG_RESULT_NOTICE:
        HandleGameResultNotice(message, length);
        break;
    case VUDUP_MSG_TEST_CARD_NOTICE:
        HandleShowTestCards(message, length);
        break;
    default:
        break;
    }
}

void VuduPlus_GameView::CallBackHandleAllSocketNetMsg(char* message, int length)
{
    QZA_GameView::CallBackHandleAllSocketNetMsg(message, length);
}

// Asks the server for the test cards, on a debug table with m_cTestCard set. The deal, draw and
// play handlers call it after they have changed the table; the answer arrives in
// HandleShowTestCards.
void VuduPlus_GameView::GetTestCard()
{
    if (!IsDebugTable() || !Vudu()->m_cTestCard)
        return;
    std::array<char, kTestCardReqSize> request = BuildTestCardReq();
    SendMsgToMainSocket(request.data(), VUDUP_MSG_TEST_CARD_REQ, static_cast<int>(request.size()));
}

// ---------------------------------------------------------------- deal

void VuduPlus_GameView::HandleDealCard(char* msg, int length)
{
    // Parsing fills a local struct first, so a malformed message leaves the table as it was.
    VuduDealCardNotice deal;
    if (!ParseDealCardNotice(msg, Size(length), deal))
        return;
    // A negative client seat means the server seat can't be placed at this table. The test has to
    // stay ahead of RaiseLock: a return after it would leave the lock held with no animation to
    // release it.
    if (ClientSeatOf(deal.uFirstSeat) < 0) {
        eng::log("HandleDealCard: not seated, dropped");
        return;
    }
    VuduPlus_TableInfo* table = Vudu();
    // Raised before anything plays: a layer with nothing to show reports at once.
    RaiseLock();
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_starter.mp3");
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    table->m_iGameState = VUDUP_STATE_DEALT;
    table->m_iPlayerNum = deal.iPlayerNum;
    // The slots of m_pPlayerInfo may be null, so each one is tested before its widget is moved to
    // its place for this number of players.
    for (VuduPlus_PlayerInfo* seat : m_pPlayerInfo) {
        if (!seat)
            continue;
        seat->ResetPositionWithPlayerNum(deal.iPlayerNum);
        if (!IsGuide())
            seat->ShowMoney(true);
    }
    table->m_iLeftCardNum = deal.iLeftCardNum;
    table->m_vcSelfCards.clear();
    table->SetSelfCards(reinterpret_cast<const char*>(deal.vcSelfCards.data()),
                        static_cast<int>(deal.vcSelfCards.size()));
    table->m_cNowCard = deal.cFirstCard;
    // The opening card counts as a played card too, so the list of sent cards starts with it.
    table->m_vcSendCards.push_back(deal.cFirstCard);
    table->m_iNowPos = ClientSeatOf(deal.uFirstSeat);
    table->m_iDirection = deal.iDirection;
    if (m_pTableCardLayer)
        m_pTableCardLayer->SetLeftCardNum(table->m_iLeftCardNum);
    // Client seat 1 is the own player throughout the view; 0, 2 and 3 are the others.
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->UpdateCardNum(deal.iSelfCardNum, true);
    if (!IsGuide()) {
        if (m_pCardRecordLayer)
            m_pCardRecordLayer->refreshAllCard();
        if (m_pTopLayer)
            m_pTopLayer->ShowChatBtn(true);
    }
    GetTestCard();
    // With a known sit-down time, the event carries the seconds waited for the match: sitting down
    // at 1000 and being dealt at 1012 logs 12.
    if (!IsGuide() && table->m_iSitDownTime > 0)
        LogGameEvent("match_success", static_cast<int>(eng::Clock::getInstance().nowSeconds()) - table->m_iSitDownTime,
                     deal.iPlayerNum);
    SetTableOrderEffect(table->m_iDirection);
    // The hand layer deals the cards and its reports carry the chain on: DEAL_END shows the base
    // card, BASE_CARD_END starts the first turn and releases the lock. Without a hand layer
    // DEAL_END is reported here, so the chain still reaches its release.
    if (m_pSelfHandCard)
        m_pSelfHandCard->DealCard(Chars(table->m_vcSelfCards), PilePosition());
    else
        CallBackGameAni(VUDUP_GAME_ANI_DEAL_END, 0);
}

// ---------------------------------------------------------------- draws

void VuduPlus_GameView::HandleGetCardNotice(char* msg, int length)
{
    // Handles a draw by any seat, the own one included. The message is checked, the lock raised
    // and the draw kept in m_PendingDraw; HandleGetCardInfo then applies it, at once or after an
    // armed bomb has blown.
    VuduPlusGameGetCardNotice notice;
    if (!ParseGetCardNotice(msg, Size(length), notice))
        return;
    if (ClientSeatOf(notice.uSeat) < 0) {
        eng::log("HandleGetCardNotice: seat %u is not at this table, dropped", static_cast<unsigned>(notice.uSeat));
        return;
    }
    VuduPlus_TableInfo* table = Vudu();
    table->m_iGameState = VUDUP_STATE_DRAW_NOTICE;
    RaiseLock();
    for (signed char card : notice.caPlayerChangeCard)
        eng::log("caPlayerChangeCard %d", card);
    // Kept in a member because the bomb path returns before the cards are shown, and
    // CallBackGameAni needs the draw again when BOMB_BLOW comes with a state other than 1.
    m_PendingDraw = notice;
    // Without a table layer there is no blow to wait for and nobody to report it, so the draw is
    // then applied directly.
    if (table->m_cBombArmed && m_pTableCardLayer) {
        // The bomb blows first; its report shows the draw.
        table->m_cBombArmed = 0;
        m_pTableCardLayer->PlayVuduBombBlowAni(0);
        return;
    }
    table->m_cBombArmed = 0;
    HandleGetCardInfo(m_PendingDraw);
}

// Applies a draw that has been checked: counts, pending pick-two and turn first, then the flight
// of the cards. It expects the lock to be raised, and ends in a release, either here or through
// the report of the last landing.
void VuduPlus_GameView::HandleGetCardInfo(const VuduPlusGameGetCardNotice& notice)
{
    VuduPlus_TableInfo* table = Vudu();
    const int drawer = ClientSeatOf(notice.uSeat);
    const std::vector<signed char> cards = DrawnCards(notice);
    // For the own seat the count comes from the cards actually listed, which keeps the index into
    // cards in range in the loop at the end. For another seat the announced number is used.
    const int count = static_cast<int>(drawer == 1 ? cards.size() : static_cast<std::size_t>(notice.iCardNum));
    VuduPlus_PlayerInfo* widget = GetPlayerInfo(drawer);
    // The table is settled before the cards fly, so that a landing reported at once passes the
    // turn to the right seat.
    if (widget) {
        widget->AddCards(count);
        widget->SetSendCardTime(0, 0);
    }
    // Drawing settles a pending pick-two, so the mark and its effect go before the next turn is
    // worked out; TurnToCurrentPlayer would otherwise still treat the penalty as open.
    if (table->m_cPickTwo) {
        if (m_pEffectLayer)
            m_pEffectLayer->ClearEffect2();
        table->m_cPickTwo = 0;
    }
    // The old turn has to be saved before it is overwritten: TurnToCurrentPlayer compares both
    // seats to tell whether the turn has moved on.
    table->m_iLastPos = table->m_iNowPos;
    table->m_iNowPos = ClientSeatOf(notice.uNextSeat);
    eng::log(" HandleGetCardNotice  iNowPos = [%d]", table->m_iNowPos);
    GetTestCard();
    if (drawer == 1) {
        for (signed char card : cards)
            MarkCardSeen(card);
    }

    // The count must be above 0, since the last card of the flight is the one marked to end it;
    // with no cards the loop would mark none and the lock would stay raised.
    const bool ownFlies = drawer == 1 && count > 0 && m_pSelfHandCard;
    const bool otherFlies = drawer != 1 && m_pTableCardLayer;
    if (!ownFlies && !otherFlies) {
        // Nothing to show: the draw ends here.
        if (drawer == 1) {
            // With no hand layer to take the cards in, the own hand is extended here so that it
            // still matches the draw.
            for (signed char card : cards)
                table->m_vcSelfCards.push_back(card);
        }
        ReleaseLock();
        TurnToCurrentPlayer(false);
        return;
    }
    if (otherFlies) {
        m_pTableCardLayer->PlayGetCardAni(count, CardBackPosition(drawer), true);
        return;
    }
    const eng::Vec2 pile = PilePosition();
    // The cards start 0.1 seconds apart, and the last one carries the end mark: three cards leave
    // at 0, 0.1 and 0.2 seconds, with the mark on the third.
    for (int i = 0; i < count; ++i) {
        if (widget)
            widget->ShowLastCardEffect(false);
        m_pSelfHandCard->GetCard(static_cast<char>(cards[static_cast<std::size_t>(i)]), i == count - 1,
                                 0.1f * static_cast<float>(i), pile, true);
    }
}

// ---------------------------------------------------------------- plays

void VuduPlus_GameView::HandleSendCardNotice(char* msg, int length)
{
    // Another seat's play is applied and animated here. An own play was already shown by
    // CallBackSendCard, so its notice brings the server's values for the table and hands on the
    // turn, without a second animation.
    VuduSendCardNotice notice;
    if (!ParseSendCardNotice(msg, Size(length), notice))
        return;
    VuduPlus_TableInfo* table = Vudu();
    const int player = ClientSeatOf(notice.uSeat);
    const int next = ClientSeatOf(notice.uNextSeat);
    if (player < 0) {
        eng::log("HandleSendCardNotice: seat %u names nobody, dropped", static_cast<unsigned>(notice.uSeat));
        return;
    }
    if (player == 1 && table->m_cNowCard != notice.cCard)
        return; // an own play the table no longer shows
    table->m_iLastPos = player;
    // When another seat puts a bomb on an ordinary card, that card is remembered for
    // PlayerAgainLoginRes-style display of the base card. A bomb on a bomb keeps the earlier one:
    // after 12, bomb, bomb it is still 12. The comparison needs the old m_cNowCard, so it stands
    // before the assignment.
    if (VuduPlus_CardRule::IsVuduBombCard(static_cast<char>(notice.cCard)) &&
        !VuduPlus_CardRule::IsVuduBombCard(static_cast<char>(table->m_cNowCard)))
        table->m_cBombUnderCard = table->m_cNowCard;
    table->m_cNowCard = notice.cCard;
    table->m_cNowColor = notice.cColor;
    table->m_iPickTwoNum = notice.iPickTwoNum;
    table->m_iDirection = notice.iDirection;
    table->m_cBombArmed = notice.bBombArmed ? 1 : 0;
    // Emptied ahead of the early returns, so gold cards of an earlier play can't be shown with
    // this one; another seat's play fills the list again below.
    m_vcGoldCards.clear();
    if (table->m_iNowPos == -1)
        return; // the game is over: only the fields above change
    // A next seat that can't be placed gives -1, which the turn code reads as the end of the game.
    table->m_iNowPos = next;
    eng::log(" HandleSendCardNotice  iNowPos = [%d]", next);
    // The effect reports in CallBackGameAni leave the turn alone after an own special card,
    // because it is passed on here once the server has confirmed the play.
    if (player == 1) {
        TurnToCurrentPlayer(false);
        GetTestCard();
        return;
    }
    RaiseLock();
    VuduPlus_PlayerInfo* widget = GetPlayerInfo(player);
    if (widget) {
        // The played card is taken off before the count is read, so the voice sounds when the
        // player goes from two cards to one.
        widget->AddCards(-1);
        if (widget->GetCardNum() == 1)
            AudioMgr::getInstance()->playVoiceEffect("voice_vudu_lastcard.mp3");
        widget->SetSendCardTime(0, 0);
    }
    // Cards the own player receives through this play wait in m_vcGetCards until the market or
    // bomb effect has played and ReceiveOwnCards takes them out.
    table->m_vcGetCards.insert(table->m_vcGetCards.end(), notice.vcReceivedCards.begin(),
                               notice.vcReceivedCards.end());
    m_vcGoldCards = notice.vcGoldCards;
    table->m_vcSendCards.push_back(notice.cCard);
    MarkCardSeen(notice.cCard);
    for (signed char card : notice.vcGoldCards)
        MarkCardSeen(card);
    if (VuduPlus_CardRule::GetPoint(static_cast<char>(notice.cCard)) != VUDUP_POINT_HOLD_ON && m_pSelfHandCard)
        m_pSelfHandCard->ShowIceEffect(false);
    GetTestCard();
    // Read after the played card was taken off: a player who had five cards has four left and
    // passes, one who had four does not.
    const bool manyLeft = widget && widget->GetCardNum() > 3;
    // The landing reports SEND_CARD, and state 1 of that report starts the card's effect. Without
    // a table layer the same report is made here.
    if (m_pTableCardLayer) {
        m_pTableCardLayer->AddSendCard(static_cast<char>(notice.cCard), CardBackPosition(player), Side(player),
                                       next == -1, manyLeft);
    } else {
        CallBackGameAni(VUDUP_GAME_ANI_SEND_CARD, 1);
    }
}

// ---------------------------------------------------------------- result

void VuduPlus_GameView::HandleGameResultNotice(char* msg, int length)
{
    // The parsed notice serves as a check; the values shown are those the table takes from the raw
    // message in SetLocalGameResult, which therefore has to run before the money and the counters.
    VuduResultNotice notice;
    if (!ParseResultNotice(msg, Size(length), notice))
        return;
    VuduPlus_TableInfo* table = Vudu();
    // Held until the next game starts.
    RaiseLock();
    // ShowResultLayer tests for this state to decide whether a result without entries still has a
    // lock to release.
    table->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    QZA_PlayerNode* own = table->GetClientPlayer(1);
    // Kept for the result screen: a player whose cTuoGuan was set at the end gets no countdown
    // there. Without an own node the value is 0.
    table->m_cSelfAutoAtEnd = own && own->cTuoGuan != 0 ? 1 : 0;
    table->SetLocalGameResult(msg, length);
    ShowResultMoney(table);
    CountOwnResult(table, table->m_vcResult, kGameId);
    ShowGameResult();
}

void VuduPlus_GameView::HandleShowTestCards(char* msg, int length)
{
    if (!IsDebugTable()) {
        eng::log("HandleShowTestCards: test cards outside a debug table, dropped");
        return;
    }
    VuduTestCardNotice notice;
    if (!ParseTestCardNotice(msg, Size(length), notice))
        return;
    // The index is the server's seat number and has to be translated. The own seat is skipped, as
    // is a seat that has no widget.
    for (uint32_t seat = 0; seat < notice.vcCards.size(); ++seat) {
        const int client = ClientSeatOf(seat);
        if (client == 1 || !GetPlayerInfo(client))
            continue;
        GetPlayerInfo(client)->ShowTastCards(Chars(notice.vcCards[seat]));
    }
}

// ---------------------------------------------------------------- re-login

bool VuduPlus_GameView::IsAgainLoginPartValid(char* record, int length)
{
    // Runs the same parser as PlayerAgainLoginRes but changes nothing, so a record accepted here
    // passes the check there as well.
    VuduPlusAgainLoginInfo info;
    return ParseAgainLoginPart(record, Size(length), info);
}

// Rebuilds a running match from the server's record: table values first, then the seat widgets and
// layers that display them, and last the turn with the effects that depend on it. A record that
// doesn't parse changes nothing.
void VuduPlus_GameView::PlayerAgainLoginRes(char* record, int length)
{
    VuduPlusAgainLoginInfo info;
    if (!ParseAgainLoginPart(record, Size(length), info))
        return;
    LogGameEvent("match_reconnect", 0, 0);
    AddGameElement();
    VuduPlus_TableInfo* table = Vudu();
    table->m_cNowCard = info.cNowCard;
    table->m_cNowColor = info.cNowColor;
    table->m_cPickTwo = info.cPickTwo != 0 ? 1 : 0;
    table->m_iPlayerNum = info.cPlayerNum;
    table->m_iNowPos = ClientSeatOf(info.uNowSeat);
    table->m_iLeftCardNum = info.iLeftCardNum;
    table->m_cBombArmed = info.iBombArmed != 0 ? 1 : 0;
    table->m_iPickTwoNum = info.iPickTwoNum;
    table->m_iDirection = info.iDirection;
    table->m_cBombUnderCard = info.cBombUnderCard;
    table->m_iLastPos = ClientSeatOf(info.uLastSeat);
    // Both inserts append, so the hand and the list of played cards are expected to be empty when
    // the record is applied.
    table->m_vcSelfCards.insert(table->m_vcSelfCards.end(), info.vcSelfCards.begin(), info.vcSelfCards.end());
    table->m_vcSendCards.insert(table->m_vcSendCards.end(), info.vcSendCards.begin(), info.vcSendCards.end());
    for (uint32_t seat = 0; seat < info.iCardNum.size(); ++seat) {
        VuduPlus_PlayerInfo* widget = GetPlayerInfo(ClientSeatOf(seat));
        if (!widget)
            continue;
        // A negative count in the record is shown as 0 cards.
        widget->UpdateCardNum(std::max(0, info.iCardNum[seat]), true);
        widget->ResetPositionWithPlayerNum(table->m_iPlayerNum);
    }
    if (m_pTableCardLayer) {
        m_pTableCardLayer->SetLeftCardNum(table->m_iLeftCardNum);
        // With a bomb on top, the base card drawn is the one beneath it; an armed bomb is put over
        // it further down by PlayVuduBombCardAni.
        const bool bombOnTop = VuduPlus_CardRule::IsVuduBombCard(static_cast<char>(table->m_cNowCard));
        const signed char base = bombOnTop ? table->m_cBombUnderCard : table->m_cNowCard;
        m_pTableCardLayer->ShowBaseCard(static_cast<char>(base), false, static_cast<char>(table->m_cNowColor), false);
    }
    if (table->m_cPickTwo && m_pEffectLayer)
        m_pEffectLayer->PlayEffect2(Side(table->m_iNowPos), false, table->m_iPickTwoNum);
    if (m_pSelfHandCard)
        m_pSelfHandCard->AddCards(Chars(table->m_vcSelfCards));
    if (m_pCardRecordLayer)
        m_pCardRecordLayer->refreshAllCard();
    // Comes after the hand has its cards, because the turn asks it what can be played. The true
    // keeps a single playable card from being sent automatically straight after the re-login.
    TurnToCurrentPlayer(true);
    // Set after the turn has begun, so the time left according to the record is the last value the
    // widget gets.
    if (VuduPlus_PlayerInfo* current = GetPlayerInfo(table->m_iNowPos))
        current->SetSendCardTime(info.iLeftTime, 0);
    // Has to follow TurnToCurrentPlayer, which hides the ice effect when the turn differs from the
    // last seat.
    if (VuduPlus_CardRule::GetPoint(static_cast<char>(table->m_cNowCard)) == VUDUP_POINT_HOLD_ON &&
        table->m_iNowPos != 1 && m_pSelfHandCard)
        m_pSelfHandCard->ShowIceEffect(true);
    if (table->m_cBombArmed && m_pTableCardLayer)
        m_pTableCardLayer->PlayVuduBombCardAni(false);
    if (m_pTopLayer)
        m_pTopLayer->ShowChatBtn(true);
    SetTableOrderEffect(table->m_iDirection);
}

} // namespace ns_vudu_plus
