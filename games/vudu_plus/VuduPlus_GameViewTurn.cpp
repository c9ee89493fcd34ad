// Turns, own plays and draws, and the animation chain: every layer reports its animation back
// through CallBackGameAni and the view decides the next step; the last report of a chain lets
// the next server message through.
#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_Messages.h"
#include "games/vudu_plus/VuduPlus_NewbieGuideLayer.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "games/vudu_plus/VuduPlus_SelectLayer.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "games/vudu_plus/VuduPlus_TaskLayer.h"

namespace ns_vudu_plus {

namespace {

// Milliseconds for LockMainMsgTimer while a general market is handed out.
constexpr int kMarketLockMs = 200;
constexpr float kGuideDrawDelay = 2.0f;

// The guide's step after the own play of a card of its script (0: not one of them).
int GuideStepAfter(signed char card)
{
    switch (card) {
    case 4:
        return 5;
    case 6:
        return 6;
    case 29:
        return 9;
    case 71:
        return 14;
    case 84:
        return 2;
    default:
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------- turns

void VuduPlus_GameView::TurnToCurrentPlayer(bool afterRelogin)
{
    // Starts the turn of m_iNowPos, the common end of nearly every animation chain. Seat 1 is the
    // own player, 0 and above other seats, and -1 means the game is over. m_iNowPos and m_iLastPos
    // must be settled before the call.
    VuduPlus_TableInfo* table = Vudu();
    eng::log("TurnToCurrentPlayer  iNowPos = [%d]", table->m_iNowPos);
    if (table->m_iNowPos == -1) {
        StopTurnTimers();
        eng::log("Game End!");
        table->m_iGameState = VUDUP_STATE_OVER;
        if (IsGuide())
            DoNewbieGuide();
        return;
    }
    if (m_pSelfHandCard) {
        m_pSelfHandCard->ResetCardsPosition();
        // The ice stays while the same seat moves again, as after a hold on, and goes once the
        // turn has passed to another seat.
        if (table->m_iNowPos != table->m_iLastPos)
            m_pSelfHandCard->ShowIceEffect(false);
    }
    if (table->m_iNowPos == 1) {
        // Set before anything below can act: CallBackMoCard refuses to draw in any other state.
        table->m_iGameState = VUDUP_STATE_MY_TURN;
        const bool playable = m_pSelfHandCard && m_pSelfHandCard->CheckCanSendCard();
        if (!playable && m_pTableCardLayer)
            m_pTableCardLayer->ShowGetCardTip(true);
        // A single playable card is sent for the player, and the method ends without starting a
        // turn timer. The guide leaves the move to the player, and a re-login doesn't play at
        // once.
        if (!IsGuide() && table->m_vcSelfCards.size() == 1 && playable && !afterRelogin) {
            eng::log("AutoSendCard");
            m_pSelfHandCard->AutoSendCard();
            return;
        }
        // With nothing to answer a pick-two, drawing is the one move left, so it happens without a
        // tap. The guide first shows its step and draws through a timer after 2 seconds.
        if (!playable && table->m_cPickTwo) {
            if (IsGuide()) {
                SetTimer(kGuideDrawTimer, kGuideDrawDelay, 1);
                DoNewbieGuide();
            } else {
                CallBackMoCard(0);
            }
            return;
        }
        StartOwnTurnTimer(table);
    } else if (table->m_iNowPos >= 0) {
        table->m_iGameState = VUDUP_STATE_OTHER_TURN;
        // A false return ends the turn's start here, before the guide gets its step.
        if (!StartOtherTurnTimer(table, table->m_iNowPos, true))
            return;
    }
    if (IsGuide())
        DoNewbieGuide();
}

// ---------------------------------------------------------------- own moves

void VuduPlus_GameView::CallBackSendCard(char cardByte, char shapeByte, char)
{
    // Runs once for an ordinary card and twice for a VUDU with cards left. The tap comes with
    // kNoShape: the card leaves the hand and flies, but no request is sent. OnShapeReport then
    // calls again with the chosen shape, which skips the tapped part and sends the request.
    VuduPlus_TableInfo* table = Vudu();
    const auto card = static_cast<signed char>(cardByte);
    const auto shape = static_cast<uint8_t>(shapeByte);
    eng::log("CallBackSendCard  cCard [%d]", card);
    const bool tapped = shape == kNoShape;
    // Counted before m_iLastPos and m_iNowPos change below, because CountTaskOnPlay compares the
    // two seats to recognise a run or a new turn.
    if (tapped && table->m_iNowPos == 1)
        CountTaskOnPlay(card);
    if (IsGuide() && tapped) {
        if (const int step = GuideStepAfter(card)) {
            table->m_iGuideStep = step;
            if (card == 71 && m_pGuideMask)
                m_pGuideMask->setVisible(false);
        }
    }
    if (tapped) {
        // While a shape is being chosen, a tap on a further card is ignored; the VUDU already lies
        // on the table and its request is still to be sent.
        if (table->m_iGameState == VUDUP_STATE_CHOOSE_SHAPE)
            return;
        table->m_iLastPos = 1;
        // TakeOwnCard removes the card from m_vcSelfCards and gives the place the flight starts
        // from, so whether the hand is empty can be told only afterwards.
        const eng::Vec2 from = TakeOwnCard(table->m_vcSelfCards, card);
        const bool empty = table->m_vcSelfCards.empty();
        MarkCardSeen(card);
        if (m_pSelfHandCard)
            m_pSelfHandCard->ClearAllCardsSendState();
        // Set ahead of the server's notice. HandleSendCardNotice compares this value with the card
        // in the notice and drops an own play that doesn't match.
        table->m_cNowCard = card;
        table->m_iNowPos = table->GetSelfNextPos(cardByte);
        if (empty)
            eng::log("CallBackSendCard  GameEnd iNowIndex [-1]");
        eng::log("CallBackSendCard  sendCard [%d] iNowIndex [%d]", card, table->m_iNowPos);
        // Raised before the card flies: a table with nothing to show reports at once.
        RaiseLock();
        // Leaves the own-turn state, so CallBackMoCard can't send a draw after the card has been
        // played.
        if (!empty)
            table->m_iGameState = VUDUP_STATE_SENT;
        // Returns false when there is nothing to fly; the landing is then reported here, so the
        // card's effect and the release of the lock still follow.
        const bool flies = FlyOwnCard(card, from, empty, [&](VuduPlus_TableCardLayer* layer) {
            layer->AddSendCard(cardByte, from, VUDUP_BOTTOM, false, false);
        });
        if (!flies)
            CallBackGameAni(VUDUP_GAME_ANI_SEND_CARD, 1);
    }
    // A VUDU with cards left waits for its shape (asked when the card has landed).
    if (VuduPlus_CardRule::NeedsShapeChoice(cardByte, shapeByte, static_cast<int>(table->m_vcSelfCards.size())))
        return;
    // For a card without a shape choice this stores kNoShape and sends it along; for a VUDU it is
    // the shape picked in the chooser.
    table->m_cNowColor = shape;
    std::array<char, kSendCardReqSize> request = BuildSendCardReq(card, shape);
    SendMsgToMainSocket(request.data(), VUDUP_MSG_SEND_CARD_REQ, static_cast<int>(request.size()));
    if (m_pSelfHandCard)
        m_pSelfHandCard->ClearAllCardsSendState();
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->SetSendCardTime(0, 0);
}

// Sends the own draw request. The cards arrive with the server's notice, so the hand doesn't
// change here.
void VuduPlus_GameView::CallBackMoCard(char)
{
    VuduPlus_TableInfo* table = Vudu();
    // Both the seat and the state must fit. The state changes to SENT below, so a second call
    // before the answer returns here and no second request goes out.
    if (table->m_iNowPos != 1 || table->m_iGameState != VUDUP_STATE_MY_TURN)
        return;
    // Has to run while the seats still describe the turn in which the draw was made, as the task
    // counters compare them.
    CountTaskOnDraw();
    table->m_iGameState = VUDUP_STATE_SENT;
    if (m_pSelfHandCard)
        m_pSelfHandCard->ClearAllCardsSendState();
    if (m_pTableCardLayer)
        m_pTableCardLayer->ShowGetCardTip(false);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->SetSendCardTime(0, 0);
    std::array<char, kGetCardReqSize> request = BuildGetCardReq();
    SendMsgToMainSocket(request.data(), VUDUP_MSG_GET_CARD_REQ, static_cast<int>(request.size()));
    if (IsGuide() && table->m_iGuideStep == 9)
        DoNewbieGuide();
}

// Makes a move for the own player: an open shape chooser gets a random shape, otherwise a card is
// drawn. The remainder keeps the index between 0 and kAreaCount - 1.
void VuduPlus_GameView::CallBackAutoSendCard()
{
    auto* chooser = dynamic_cast<VuduPlus_SelectLayer*>(getChildByName(kSelectName));
    if (Vudu()->m_iGameState == VUDUP_STATE_CHOOSE_SHAPE && chooser) {
        chooser->OnClickColor(nullptr, std::rand() % VuduPlus_SelectLayer::kAreaCount);
        return;
    }
    CallBackMoCard(0);
}

// The name given to the chooser is what CallBackAutoSendCard later finds it by; under another name
// that method would draw and leave the chooser open.
void VuduPlus_GameView::OpenShapeChooser()
{
    auto* chooser = VuduPlus_SelectLayer::create();
    chooser->initCallback(this);
    chooser->setName(kSelectName);
    addChild(chooser, kSelectZ);
    if (m_pTaskLayer)
        reorderChild(m_pTaskLayer, kTaskRaisedZ);
}

// ---------------------------------------------------------------- reports

void VuduPlus_GameView::CallBackGameAni(int id, int state)
{
    // The meaning of state depends on the id. A missing layer is replaced by a direct call of this
    // method with the report it would have made, so it can run inside itself, and table values
    // have to be settled before a report is made.
    eng::log("CallBackGameAni iAniID[%d] state[%d]", id, state);
    VuduPlus_TableInfo* table = Vudu();
    switch (id) {
    case VUDUP_GAME_ANI_DEAL_CARD:
        // The state is the index of the card just dealt, so the counts of the other seats rise
        // together: state 0 shows one card, state 4 shows five.
        for (int seat : {0, 2, 3}) {
            if (m_pPlayerInfo[seat])
                m_pPlayerInfo[seat]->UpdateCardNum(state + 1, false);
        }
        break;
    case VUDUP_GAME_ANI_DEAL_END:
        // The base card's animation leads to BASE_CARD_END, which starts the first turn. Skipping
        // that report would leave the deal's lock raised.
        if (m_pTableCardLayer)
            m_pTableCardLayer->ShowBaseCard(static_cast<char>(table->m_cNowCard), true, static_cast<char>(kNoShape),
                                            false);
        else
            CallBackGameAni(VUDUP_GAME_ANI_BASE_CARD_END, 0);
        break;
    case VUDUP_GAME_ANI_BASE_CARD_END:
        TurnToCurrentPlayer(false);
        ReleaseLock();
        break;
    case VUDUP_GAME_ANI_GET_CARD:
        // State -1 just refreshes the number on the pile while cards are still flying; another
        // state means the own draw is complete and the turn goes on.
        if (state == -1) {
            if (m_pTableCardLayer)
                m_pTableCardLayer->SetLeftCardNum(table->m_iLeftCardNum);
        } else {
            TurnToCurrentPlayer(false);
            ReleaseLock();
        }
        break;
    case VUDUP_GAME_ANI_OTHER_GET_CARD:
        ReleaseLock();
        TurnToCurrentPlayer(false);
        break;
    case VUDUP_GAME_ANI_SEND_CARD:
        // Brings the table layer back down after a flight, for which it may have been raised to
        // kFlyingTableZ.
        if (m_pTableCardLayer)
            reorderChild(m_pTableCardLayer, kTableZ);
        // A report with another state only restores the layer's order; the effect must run once
        // per play, as it ends in releasing the lock.
        if (state == 1)
            ApplyCardEffect();
        break;
    case VUDUP_GAME_ANI_EFFECT_1:
        HitHoldOn(table->m_iLastPos);
        // After an own hold on, the turn waits for the server's notice, which the release below
        // lets through; HandleSendCardNotice then starts it.
        if (table->m_iLastPos != 1)
            TurnToCurrentPlayer(false);
        ReleaseLock();
        break;
    case VUDUP_GAME_ANI_EFFECT_2:
        if (table->m_iLastPos != 1)
            TurnToCurrentPlayer(false);
        ReleaseLock();
        break;
    case VUDUP_GAME_ANI_EFFECT_7:
        // The guide moves the turn on by itself: after an own reverse, direction 1 gives seat 2
        // and another direction seat 0. In a real match the notice for the own play does this.
        if (table->m_iLastPos != 1 || IsGuide()) {
            if (IsGuide() && table->m_iLastPos == 1)
                table->m_iNowPos = table->m_iDirection == 1 ? 2 : 0;
            TurnToCurrentPlayer(false);
        }
        ReleaseLock();
        break;
    case VUDUP_GAME_ANI_EFFECT_14:
        HandOutGeneralMarket();
        break;
    case VUDUP_GAME_ANI_EFFECT_BOMB:
        // The bomb takes two steps: state 1 means the effect has ended and the bomb card's own
        // animation follows; its report, with another state, starts the turn and releases the
        // lock.
        if (state == 1) {
            if (m_pTableCardLayer)
                m_pTableCardLayer->PlayVuduBombCardAni(true);
            else
                CallBackGameAni(VUDUP_GAME_ANI_EFFECT_BOMB, 0);
        } else {
            TurnToCurrentPlayer(false);
            ReleaseLock();
        }
        break;
    case VUDUP_GAME_ANI_BOMB_BLOW:
        // State 1 comes from a general market played on an armed bomb and deals out the bomb's
        // cards. Otherwise the bomb blew because of a draw, which has been waiting in
        // m_PendingDraw.
        if (state == 1)
            HandOutBombDraws();
        else
            HandleGetCardInfo(m_PendingDraw);
        break;
    case VUDUP_GAME_ANI_EFFECT_VUDU:
        OnShapeReport(state);
        break;
    case VUDUP_GAME_ANI_COUNT_POINT:
        ShowOthersCards();
        break;
    // Both ids end the showing of the remaining hands, whether the last seat had cards to show or
    // not.
    case VUDUP_GAME_ANI_SHOW_NO_CARDS:
    case VUDUP_GAME_ANI_SHOW_CARDS:
        ShowTaskResult();
        break;
    case VUDUP_GAME_ANI_TASK_SHOW:
        if (m_pTaskLayer)
            reorderChild(m_pTaskLayer, kTaskZ);
        break;
    case VUDUP_GAME_ANI_TASK_COMPLETE:
        ShowTaskReward();
        break;
    case VUDUP_GAME_ANI_TASK_REWARD:
        eng::log("ShowResultLayer 222");
        // Cleared before the result is tried. A reward that ends during the match shows no result
        // yet, and a mark left set would make the later ShowTaskResult wait for a report that has
        // already come.
        if (m_pTaskLayer)
            m_pTaskLayer->m_cComplete = 0;
        ShowResultLayer();
        break;
    case VUDUP_GAME_ANI_ALL_CLEAR:
        // The game ends here locally, with -1 as the seat. The release then lets the server's
        // result message through.
        table->m_iNowPos = -1;
        if (IsGuide())
            TurnToCurrentPlayer(false);
        ReleaseLock();
        break;
    case VUDUP_GAME_ANI_GOLD_CARD:
        OnGoldReport(state);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- special cards

void VuduPlus_GameView::ApplyCardEffect()
{
    // Picks the effect by the point of the card just landed. Each branch has to end in releasing
    // the lock, directly or through the report of the animation it starts; a branch that did
    // neither would hold back the server's next messages.
    VuduPlus_TableInfo* table = Vudu();
    const char card = static_cast<char>(table->m_cNowCard);
    const bool over = table->m_iNowPos == -1;
    switch (VuduPlus_CardRule::GetPoint(card)) {
    case VUDUP_POINT_HOLD_ON:
        // A hold on played as the last card gives nobody another move, so the effect is left out.
        if (over) {
            ReleaseLock();
        } else if (m_pEffectLayer) {
            m_pEffectLayer->PlayEffect1();
        } else {
            CallBackGameAni(VUDUP_GAME_ANI_EFFECT_1, 0);
        }
        break;
    case VUDUP_POINT_PICK_TWO:
        if (over) {
            table->m_cPickTwo = 0;
            ReleaseLock();
        } else if (table->m_cPickTwo) {
            ReleaseLock();
            // The server's notice for an own play has not been handled yet, so m_iPickTwoNum is
            // still the old sum and 2 is added for display: 2 becomes 4. For another seat the
            // notice has already stored the new sum.
            const int count = table->m_iLastPos == 1 ? table->m_iPickTwoNum + 2 : table->m_iPickTwoNum;
            eng::log("send 2 change effect num:%d", count);
            if (m_pEffectLayer)
                m_pEffectLayer->ChangeEffect2Direct(Side(table->m_iNowPos), count);
            TurnToCurrentPlayer(false);
        } else {
            // Marks the penalty as open, so a pick-two laid on this one takes the branch above and
            // raises the number without a new effect. HandleGetCardInfo clears it when someone
            // draws.
            table->m_cPickTwo = 1;
            eng::log("send 2 effect");
            if (m_pEffectLayer)
                m_pEffectLayer->PlayEffect2(Side(table->m_iNowPos), true, 2);
            else
                CallBackGameAni(VUDUP_GAME_ANI_EFFECT_2, 0);
        }
        break;
    case VUDUP_POINT_REVERSE:
        if (table->m_vcSelfCards.empty()) {
            ReleaseLock();
        } else {
            int direction = table->m_iDirection;
            // An own reverse is shown before its notice comes, so the direction is turned for
            // display: 1 becomes 0, anything else 1. Another seat's notice has already set the new
            // direction. The guide also stores the turned value.
            if (table->m_iLastPos == 1 || IsGuide()) {
                direction = direction == 1 ? 0 : 1;
                if (IsGuide())
                    table->m_iDirection = direction;
            }
            eng::log("send 7 effect Direction：%d，setnum:%d", direction, table->m_iDirection);
            SetTableOrderEffect(direction);
            if (m_pEffectLayer)
                m_pEffectLayer->PlayEffect7(direction);
            else
                CallBackGameAni(VUDUP_GAME_ANI_EFFECT_7, 0);
        }
        break;
    case VUDUP_POINT_MARKET: {
        VuduPlus_PlayerInfo* player = GetPlayerInfo(table->m_iLastPos);
        // The market is dealt while both the player of the card and the own player still hold
        // cards; otherwise the chain just ends.
        if (player && player->GetCardNum() > 0 && !table->m_vcSelfCards.empty()) {
            eng::log("send 14 effect");
            if (m_pEffectLayer)
                m_pEffectLayer->PlayEffect14();
            else
                CallBackGameAni(VUDUP_GAME_ANI_EFFECT_14, 0);
        } else {
            ReleaseLock();
        }
        break;
    }
    case VUDUP_POINT_VUDU:
        PlayVuduEffect();
        break;
    case VUDUP_POINT_BOMB:
        if (over) {
            ReleaseLock();
            break;
        }
        eng::log("send Bomb effect");
        // The table layer is given its bomb card before the effect, whose report leads on to the
        // animation of that card.
        if (m_pTableCardLayer)
            m_pTableCardLayer->SetVuduBombCard();
        if (m_pEffectLayer)
            m_pEffectLayer->PlayEffectVuduBomb();
        else
            CallBackGameAni(VUDUP_GAME_ANI_EFFECT_BOMB, 1);
        break;
    default:
        eng::log("send normal card");
        TurnToCurrentPlayer(false);
        ReleaseLock();
        break;
    }
}

// Handles a landed VUDU. An own one with cards left asks for a shape. Another seat's shows its
// gold cards first, if there are some, and then the requested shape. A VUDU that ends a hand needs
// no shape and only releases the lock.
void VuduPlus_GameView::PlayVuduEffect()
{
    VuduPlus_TableInfo* table = Vudu();
    const int last = table->m_iLastPos;
    VuduPlus_PlayerInfo* player = GetPlayerInfo(last);
    if (last == 1 && !table->m_vcSelfCards.empty()) {
        AskOwnShape([this] { OpenShapeChooser(); });
        // In this state CallBackSendCard ignores further taps and CallBackAutoSendCard picks a
        // shape rather than drawing.
        table->m_iGameState = VUDUP_STATE_CHOOSE_SHAPE;
        // Tells OnShapeReport that gold cards may still have to follow this VUDU before its shape
        // is final.
        m_bVuduPending = true;
        return;
    }
    if (last != 1 && player && player->GetCardNum() > 0) {
        eng::log("send vudu effect");
        if (m_vcGoldCards.empty()) {
            ShowRequestedShape();
            return;
        }
        m_bVuduPending = true;
        // A copy, because a gold card reported at once reaches OnGoldReport, which may clear the
        // member while the loop is still reading the list.
        const std::vector<signed char> gold = m_vcGoldCards;
        // The cards leave the count before they fly, since OnGoldReport reads it to see whether
        // the player is out: five cards with three gold ones leave 2. It doesn't fall below 0.
        player->UpdateCardNum(std::max(0, player->GetCardNum() - static_cast<int>(gold.size())), false);
        if (!m_pTableCardLayer) {
            CallBackGameAni(VUDUP_GAME_ANI_GOLD_CARD, -1);
            return;
        }
        const eng::Vec2 from = player->GetCardBackPosition();
        // The cards start 0.2 seconds apart, and the last one carries the end mark so that the
        // chain goes on once.
        for (std::size_t i = 0; i < gold.size(); ++i)
            m_pTableCardLayer->PlayGoldVuduSendCardAni(static_cast<char>(gold[i]), from, 0.2f * static_cast<float>(i),
                                                       i + 1 == gold.size(), Side(last));
        return;
    }
    ReleaseLock();
}

// Shows m_cNowColor as the requested shape. The end comes back as EFFECT_VUDU with a negative
// state, which is why the report without an effect layer uses -1.
void VuduPlus_GameView::ShowRequestedShape()
{
    if (m_pEffectLayer)
        m_pEffectLayer->PlayEffectVudu(static_cast<char>(Vudu()->m_cNowColor));
    else
        CallBackGameAni(VUDUP_GAME_ANI_EFFECT_VUDU, -1);
}

// Takes two kinds of report. A state of 0 or more is the shape picked by the own player and goes
// to CallBackSendCard, which sends the request. A negative state means an animation has ended:
// gold cards may follow, then the shape is shown, and the next negative report finishes the VUDU.
void VuduPlus_GameView::OnShapeReport(int state)
{
    VuduPlus_TableInfo* table = Vudu();
    if (state >= 0) {
        CallBackSendCard(static_cast<char>(table->m_cNowCard), static_cast<char>(state), 0);
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->SetSendCardTime(0, 0);
        return;
    }
    const bool ownPlay = table->m_iLastPos == 1;
    // With four or more cards left in hand, the cards of the chosen shape are sent along. If some
    // fly, the chain goes on in OnGoldReport, which clears the pending mark and shows the shape;
    // if none match, the next branch does the same.
    if (ownPlay && m_bVuduPending && m_pSelfHandCard && m_pSelfHandCard->GetHandCardSize() >= 4 &&
        GoldVuduSendCard(table->m_cNowColor))
        return;
    if (ownPlay && m_bVuduPending) {
        m_bVuduPending = false;
        ShowRequestedShape();
        return;
    }
    m_bVuduPending = false;
    if (m_pTableCardLayer)
        m_pTableCardLayer->ChangeSendCardToColor(static_cast<char>(table->m_cNowColor));
    // After an own VUDU the turn comes with the server's notice, let through by the release below;
    // the guide starts it here.
    if (ownPlay) {
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->SetSendCardTime(0, 0);
        if (IsGuide())
            TurnToCurrentPlayer(false);
    } else {
        TurnToCurrentPlayer(false);
    }
    ReleaseLock();
}

// Sends the own hand's cards of the given shape after a VUDU. Returns false, with no report under
// way, if there were none; on true a GOLD_CARD report has been made or follows from the last card.
bool VuduPlus_GameView::GoldVuduSendCard(int shape)
{
    VuduPlus_TableInfo* table = Vudu();
    if (table->m_iLastPos != 1 || !m_pSelfHandCard)
        return false;
    // Read before SendSameColorCard takes cards out of the hand: six cards of which two go leave 4
    // on the widget.
    const int before = m_pSelfHandCard->GetHandCardSize();
    const std::map<signed char, eng::Vec2> sent = m_pSelfHandCard->SendSameColorCard(static_cast<char>(shape));
    if (sent.empty())
        return false;
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->UpdateCardNum(std::max(0, before - static_cast<int>(sent.size())), false);
    m_pSelfHandCard->ResetCardsPosition();
    if (!m_pTableCardLayer) {
        // Without a table layer nothing flies, but the cards still count for the task and as seen.
        // State 0 marks the report as an own one.
        for (const auto& card : sent) {
            CountTaskOnPlay(card.first);
            MarkCardSeen(card.first);
        }
        CallBackGameAni(VUDUP_GAME_ANI_GOLD_CARD, 0);
        return true;
    }
    std::size_t i = 0;
    // The map is sorted by card byte, so walking it backwards sends the highest byte first, 0.1
    // seconds apart; the last one started carries the end mark.
    for (auto it = sent.rbegin(); it != sent.rend(); ++it, ++i) {
        CountTaskOnPlay(it->first);
        MarkCardSeen(it->first);
        reorderChild(m_pTableCardLayer, kFlyingTableZ);
        m_pTableCardLayer->PlayGoldVuduSendCardAni(static_cast<char>(it->first), it->second,
                                                   0.1f * static_cast<float>(i), i + 1 == sent.size(), VUDUP_BOTTOM);
    }
    return true;
}

// Runs when the gold cards have landed. A player with cards left goes on to the requested shape;
// one without has cleared the hand, and the all-clear animation leads to the end of the game.
void VuduPlus_GameView::OnGoldReport(int state)
{
    VuduPlus_TableInfo* table = Vudu();
    if (m_pTableCardLayer)
        reorderChild(m_pTableCardLayer, kTableZ);
    const int last = table->m_iLastPos;
    VuduPlus_PlayerInfo* player = GetPlayerInfo(last);
    // The own count comes from the hand list and another seat's from its widget; a seat without a
    // widget counts as 0 and so as cleared.
    const int left = last == 1 ? static_cast<int>(table->m_vcSelfCards.size()) : (player ? player->GetCardNum() : 0);
    if (left > 0) {
        // A negative state belongs to another seat's gold cards, which are dropped once shown.
        // Otherwise the own pending mark goes, so that the next shape report finishes the VUDU and
        // doesn't send gold cards again.
        if (state < 0)
            m_vcGoldCards.clear();
        else
            m_bVuduPending = false;
        ShowRequestedShape();
        return;
    }
    eng::log("ALLCLEAR ANI PlayerPos:%d , LeftCardNum:%d", last, left);
    if (IsGuide() && m_pNewbieGuideLayer)
        m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kHideAll);
    if (m_pEffectLayer)
        m_pEffectLayer->PlayAllClearAni(last);
    else
        CallBackGameAni(VUDUP_GAME_ANI_ALL_CLEAR, 1);
}

// ---------------------------------------------------------------- general market and bomb draws

bool VuduPlus_GameView::ReceiveOwnCards(VuduPlus_PlayerInfo* widget)
{
    // Taken out first: a landing reported at once must find the received list settled.
    std::vector<signed char> cards;
    // Moves the received cards to the own hand. Returns true when they fly, in which case the
    // landing of the last one carries the chain on; on false the caller has to release the lock.
    // The swap leaves m_vcGetCards empty.
    cards.swap(Vudu()->m_vcGetCards);
    if (widget)
        widget->AddCards(static_cast<int>(cards.size()));
    for (signed char card : cards)
        MarkCardSeen(card);
    if (cards.empty())
        return false;
    if (!m_pSelfHandCard) {
        // Without a hand layer the cards join the hand list directly, and false tells the caller
        // that no landing will be reported.
        Vudu()->m_vcSelfCards.insert(Vudu()->m_vcSelfCards.end(), cards.begin(), cards.end());
        return false;
    }
    const eng::Vec2 pile = PilePosition();
    for (std::size_t j = 0; j < cards.size(); ++j) {
        if (widget)
            widget->ShowLastCardEffect(false);
        m_pSelfHandCard->GetCard(static_cast<char>(cards[j]), j + 1 == cards.size(), 0.1f * static_cast<float>(j),
                                 pile, false);
    }
    return true;
}

// Common end of both hand-outs: left is what remains in the pile, ownSeatReached whether the walk
// came past seat 1, and received whether the own player had cards waiting when it began.
void VuduPlus_GameView::FinishDraws(int left, bool ownSeatReached, bool received)
{
    VuduPlus_TableInfo* table = Vudu();
    // An empty pile ends the game. This is set before the own cards fly, as a landing reported at
    // once starts the turn from m_iNowPos.
    if (left <= 0)
        table->m_iNowPos = -1;
    // The own cards' landing ends the chain; without them it ends here.
    const bool ownFlies = ownSeatReached && ReceiveOwnCards(m_pPlayerInfo[1]);
    if (!ownFlies)
        ReleaseLock();
    // With cards received, the turn is left to the report of their landing; starting it here too
    // would run it twice.
    if (!received)
        TurnToCurrentPlayer(false);
    table->m_vcGetCards.clear();
}

// Moves seat on by one place and returns its widget. The stop flag is set when the walk is back at
// the player of the card or finds no further seat, so callers test it before using the widget.
// Null without stop means an empty place to step over.
VuduPlus_PlayerInfo* VuduPlus_GameView::NextDrawSeat(int& seat, bool& stop)
{
    seat = Vudu()->GetNextPos(seat);
    eng::log("14 Now index [%d]", seat);
    VuduPlus_PlayerInfo* widget = GetPlayerInfo(seat);
    if (!widget) {
        eng::log("14 no player index [%d]", seat);
        stop = seat < 0;
        return nullptr;
    }
    if (seat == Vudu()->m_iLastPos) {
        eng::log("14 add Card end [%d]", seat);
        stop = true;
    }
    return widget;
}

// Gives one card to each seat after the player of the card, in turn order. With a bomb on the
// table it only marks who will draw, and the cards come in HandOutBombDraws after the blow.
void VuduPlus_GameView::HandOutGeneralMarket()
{
    VuduPlus_TableInfo* table = Vudu();
    LockMainMsgTimer(kMarketLockMs);
    ShakeScreen();
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_general2.mp3");
    int left = table->m_iLeftCardNum;
    eng::log("VUDUC_GAME_ANI_EFFECT_14  leftCard[%d]  sendIndex[%d] ", left, table->m_iLastPos);
    const bool bomb = m_pTableCardLayer && m_pTableCardLayer->CheckBombCard();
    // Noted before the cards are handed out, since ReceiveOwnCards empties the list before
    // FinishDraws asks.
    const bool received = !table->m_vcGetCards.empty();
    bool ownSeatReached = false;
    bool first = true;
    int seat = table->m_iLastPos;
    for (int step = 0; step < 4; ++step) {
        bool stop = false;
        VuduPlus_PlayerInfo* widget = NextDrawSeat(seat, stop);
        if (stop)
            break;
        if (!widget)
            continue;
        if (bomb) {
            // Marks only: the cards come after the blow.
            if (first) {
                // With the bomb, the first seat is marked with up to three cards and later ones
                // with one: from a pile of 10 the marks are 3, 1 and 1, leaving 5. A pile of 2
                // gives the first seat 2, and the walk ends.
                const int count = std::min(left, 3);
                widget->PlayEffect14(true, count);
                left -= count;
                first = false;
            } else if (left >= 2) {
                widget->PlayEffect14(true, 1);
                left -= 1;
            }
            if (left <= 0)
                break;
            continue;
        }
        // The pile ran out on the way, so the seat gets the mark without a card and the walk goes
        // on to the next one.
        if (left < 1) {
            widget->PlayEffect14(false, 1);
            continue;
        }
        if (seat == 1) {
            ownSeatReached = true;
            // The own share is the number of cards the server actually sent; they fly later, from
            // FinishDraws.
            left -= static_cast<int>(table->m_vcGetCards.size());
        } else {
            if (m_pTableCardLayer)
                m_pTableCardLayer->PlayGetCardAni(1, widget->GetCardBackPosition(), false);
            widget->AddCards(1);
            left -= 1;
        }
        widget->PlayEffect14(left > 0, 1);
    }
    // The blow's report with state 1 calls HandOutBombDraws, which finishes the chain. Calling
    // FinishDraws here as well would release the lock while the bomb is still playing.
    if (bomb) {
        if (m_pTableCardLayer)
            m_pTableCardLayer->PlayVuduBombBlowAni(1);
        return;
    }
    FinishDraws(left, ownSeatReached, received);
}

// Deals the cards the marks have announced, once the bomb has blown. It walks the seats in the
// same order as HandOutGeneralMarket and stops early when the pile is empty.
void VuduPlus_GameView::HandOutBombDraws()
{
    VuduPlus_TableInfo* table = Vudu();
    int left = table->m_iLeftCardNum;
    const bool received = !table->m_vcGetCards.empty();
    bool ownSeatReached = false;
    bool first = true;
    int seat = table->m_iLastPos;
    for (int step = 0; step < 4 && left > 0; ++step) {
        bool stop = false;
        VuduPlus_PlayerInfo* widget = NextDrawSeat(seat, stop);
        if (stop)
            break;
        if (!widget)
            continue;
        if (seat == 1) {
            ownSeatReached = true;
            left -= static_cast<int>(table->m_vcGetCards.size());
        } else {
            // The first seat takes three cards, or what is left of a smaller pile, and later seats
            // take one: a pile of 2 gives 2, a pile of 9 gives 3 and then 1.
            const int count = first ? (left < 4 ? left : 3) : 1;
            if (m_pTableCardLayer)
                m_pTableCardLayer->PlayGetCardAni(count, widget->GetCardBackPosition(), false);
            widget->AddCards(count);
            left -= count;
        }
        first = false;
    }
    FinishDraws(left, ownSeatReached, received);
}

// ---------------------------------------------------------------- in-match task counters

void VuduPlus_GameView::CountTaskOnPlay(signed char card)
{
    // Advances the bar of the running match task when an own card is played. CallBackSendCard
    // calls it for a tapped card and GoldVuduSendCard for the cards sent along, so one VUDU can
    // move the bar by several steps.
    if (!m_pTaskLayer)
        return;
    VuduPlus_TaskLayer& bar = *m_pTaskLayer;
    const VuduPlus_TableInfo* table = Vudu();
    const OneTaskMsg& task = bar.GetTaskRecord();
    const char byte = static_cast<char>(card);
    auto advance = [&bar] {
        ++bar.m_iProgress;
        bar.SetTaskBarProgress(bar.m_iProgress);
    };
    switch (task.id) {
    case 5:
        // The run is broken if another seat made the last move and there is progress to lose.
        // Otherwise it grows by one, as long as the best run so far is 2 or less.
        if (table->m_iLastPos != 1 && table->m_iLastPos != -1 && bar.m_iProgress != 0) {
            EndTaskRun();
        } else if (bar.m_iBestStreak <= 2) {
            advance();
            bar.SetTaskBarProgressGray(false);
        }
        break;
    case 6:
        // A further card in the same turn, when the seat hasn't changed since the last move,
        // doesn't count.
        if (table->m_iNowPos != table->m_iLastPos)
            advance();
        break;
    case 7:
    case 9:
        // The range check keeps negative bytes and the cards from kFirstVuduCard up out of the
        // shape comparison.
        if (card >= 0 && card < kFirstVuduCard && VuduPlus_CardRule::GetColor(byte) == task.cTaskParam)
            advance();
        break;
    case 8:
    case 10:
        // The task's parameter counts from 0 and points count from 1, so a parameter of 4 asks for
        // cards of point 5.
        if (VuduPlus_CardRule::GetPoint(byte) == task.cTaskParam + 1)
            advance();
        break;
    default:
        break;
    }
}

// For task 6 a draw counts like a play, provided the turn has come from another seat. For task 5
// it ends the run.
void VuduPlus_GameView::CountTaskOnDraw()
{
    if (!m_pTaskLayer)
        return;
    VuduPlus_TaskLayer& bar = *m_pTaskLayer;
    const VuduPlus_TableInfo* table = Vudu();
    const int id = bar.GetTaskRecord().id;
    if (id == 6 && table->m_iNowPos != table->m_iLastPos) {
        ++bar.m_iProgress;
        bar.SetTaskBarProgress(bar.m_iProgress);
    } else if (id == 5) {
        EndTaskRun();
    }
}

// Closes a run: the longer of the old best and the current run is kept and the count starts again
// at 0. The bar turns grey below 3, so a best of 1 and a run of 2 give 2 and grey. Callers must
// have checked m_pTaskLayer, which is used here without a test.
void VuduPlus_GameView::EndTaskRun()
{
    VuduPlus_TaskLayer& bar = *m_pTaskLayer;
    bar.m_iBestStreak = std::max(bar.m_iBestStreak, bar.m_iProgress);
    bar.SetTaskBarProgressGray(bar.m_iBestStreak < 3);
    bar.m_iProgress = 0;
}

} // namespace ns_vudu_plus
