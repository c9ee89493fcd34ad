/*
 * Runs one match table. Main-socket notices are dispatched by type, checked, written into the
 * shared table record and turned into animations on the hand, table-card and effect layers. Those
 * layers report back through CallBackGameAni, which applies the played card's effect, passes the
 * turn and releases the message lock that was raised when the step began. An offline table has no
 * server behind it, so it builds byte buffers in the notice layout and feeds them to the same
 * handlers. Seats are client seats: 1 is the own player, and -1 as the current seat means the
 * match is over.
 */
#include "games/vudu_classic/DevaDariviz_GameView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "framework/TKByteReader.h"
#include "framework/TKDebugSetting.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/QZA_FacePropLayer.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_AutoLayer.h"
#include "games/vudu_classic/DevaDariviz_CardRecordLayer.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_EffectLayer.h"
#include "games/vudu_classic/DevaDariviz_Messages.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "games/vudu_classic/DevaDariviz_SelectLayer.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"
#include "games/vudu_common/VuduMessageChecks.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace ns_vudu_classic {

namespace {

// These names are the link to their layers, since no member pointer holds them. The name given
// when a layer is shown has to match the one used to find, close or remove it.
constexpr const char* kAutoLayerName = "DevaDariviz_AutoLayer";
constexpr const char* kSelectName = "SelectColorLayer";
constexpr const char* kShowSingleSelectEvent = "VuducShowSingleSelect";

using ns_vudu_common::CardsOfField;
using tablemsg::Reader;

} // namespace

void DevaDariviz_GameView::RegisterGameView()
{
    RegisterView<DevaDariviz_GameView>(kGameId);
}

// Vudu() runs as an argument of the base constructor, before any part of this object is built, so
// it must not depend on a member of this view.
DevaDariviz_GameView::DevaDariviz_GameView(GameSceneBase* scene, TKLoadingBase* loading)
    : MatchView(scene, loading, kGameId, Vudu())
{
}

DevaDariviz_GameView::~DevaDariviz_GameView() = default;

// Offline play and the newbie guide share game type 1 and differ by the guide flag, so the two
// tests are never true together. A bare test for type 1 covers both, while !IsOffline() still lets
// the guide through.
bool DevaDariviz_GameView::IsOffline() const { return m_GlobalInfo.m_iGameType == 1 && !m_GlobalInfo.m_bNewbieGuide; }

bool DevaDariviz_GameView::IsGuide() const { return m_GlobalInfo.m_iGameType == 1 && m_GlobalInfo.m_bNewbieGuide; }

ns_vudu_common::VuduSeatWidget* DevaDariviz_GameView::SeatWidget(int seat) const
{
    return GetPlayerInfo(seat);
}

// Turns a server seat into a client seat. The argument is unsigned, so a -1 on the wire arrives as
// 4294967295, fails the range test and comes out as -1. Callers read that as "not seated", or as
// "no next player" where the field names the next turn.
int DevaDariviz_GameView::ClientSeatOf(uint32_t serverSeat) const
{
    return serverSeat < 4 ? Vudu()->GetClientPosFormMyServerPos(static_cast<int>(serverSeat)) : -1;
}

VUDUC_PLAYER_DIRECTION DevaDariviz_GameView::Side(int seat) const
{
    return static_cast<VUDUC_PLAYER_DIRECTION>(Vudu()->GetDirection(seat));
}

// ---------------------------------------------------------------- life cycle

void DevaDariviz_GameView::onEnter()
{
    EnterTable("DevaDariviz_GameView", {"images/vudu_result_card.plist", "images/lobby_common.plist",
                                        "images/vudu_chat.plist", "images/game_common_a_task.plist",
                                        "images/vudu_main.plist"});
    if (LoadLayout(kLayout)) {
        if (m_pInfoNode && IsOffline())
            m_pInfoNode->setVisible(false);
        for (const char* name : {"btnTest", "btnTest2"}) {
            auto* button = m_pRoot->getChildByName<eng::ui::Button*>(name);
            if (!button)
                continue;
            // The test environment's debug tables only.
            if (BaseLogic::getInstance()->getEnv() != 0 || !IsDebugTable()) {
                button->removeFromParent();
                continue;
            }
            const bool first = std::strcmp(name, "btnTest") == 0;
            // The flag is captured by value, so the handler does not lean on the loop's variables,
            // which are gone by the time of a click.
            button->addClickEventListener([this, first](eng::Ref*) {
                if (first) {
                    // The flag stays set after the click. The deal, draw and play handlers test it
                    // at their end and ask for the hands again, so the shown cards follow the
                    // match.
                    Vudu()->m_bTestCard = true;
                    GetTestCard();
                } else {
                    Vudu()->m_bTestResult = true;
                }
            });
        }
    }
    if (IsGuide()) {
        // The exchange half only for a player who has not seen the guide, when both switches allow it.
        const UserInfoModel* user = UserInfoModel::getInstance();
        const bool exchange = user->GetFlagOne(0) == 1 && GameConfModel::getInstance()->GetGameConfFlag(11) == 1;
        Vudu()->m_bExchangeGuide = exchange && user->m_iVuduGuideDone == 0;
        StartNewbieGuide();
    } else if (IsOffline()) {
        Vudu()->m_iMode = 1;
        ShowModeSelectLayer();
        // These events belong to offline play, where the local game controller takes the server's
        // place. A name added here must also be added to the list in onExit.
        for (const char* name : {DevaDariviz_SingleGameContorl::kGetCardEvent, DevaDariviz_SingleGameContorl::kSendCardEvent,
                                 DevaDariviz_SingleGameContorl::kResultEvent, kShowSingleSelectEvent})
            onAddEventListener(name);
    }
}

void DevaDariviz_GameView::onExit()
{
    // The removal runs in all modes although onEnter registers these names for an offline table
    // alone, so it also meets names that were not registered.
    for (const char* name : {DevaDariviz_SingleGameContorl::kGetCardEvent, DevaDariviz_SingleGameContorl::kSendCardEvent,
                             DevaDariviz_SingleGameContorl::kResultEvent, kShowSingleSelectEvent})
        onRemoveEventListener(name);
    QZA_GameView::onExit();
}

void DevaDariviz_GameView::InitGameElement()
{
    ForgetMatchLayers();
}

void DevaDariviz_GameView::AddGameElement()
{
    AddGameLayers();
}

void DevaDariviz_GameView::ResetAllGameInfo()
{
    QZA_GameView::ResetAllGameInfo();
    RemoveSeatWidgets(true);
    for (const char* name : {kSelectName, kAutoLayerName, "btnSkip", kResultLayerName})
        RemoveChildNamed(name);
    // The list holds copies of the pointers, so the loop cannot clear the members themselves; that
    // is done one by one below.
    for (eng::Node* layer : std::initializer_list<eng::Node*>{m_pSelfHandCard, m_pTableCardLayer, m_pEffectLayer,
                                                             m_pCardRecordLayer}) {
        if (layer)
            layer->removeFromParent();
    }
    // A layer may be destroyed once it leaves its parent. The handlers test these members for null
    // before use, so a pointer left standing here would pass that test and lead to a dead layer.
    m_pSelfHandCard = nullptr;
    m_pTableCardLayer = nullptr;
    m_pEffectLayer = nullptr;
    m_pCardRecordLayer = nullptr;
    // The exchange guide keeps its task panel through this reset.
    if (m_bCanRemoveTask && m_pTaskLayer) {
        m_pTaskLayer->removeFromParent();
        m_pTaskLayer = nullptr;
    }
}

void DevaDariviz_GameView::OneGameResetGameInfo()
{
    // Debug check: every raise of the message lock in a match is matched by one release, but
    // the result's, which this reset lets go.
    const GameViewBase::LockTally& tally = GetLockTally();
    // One raise may be left over for the result. With 12 raised and 11 released nothing is logged;
    // 12 raised and 10 released gives a line. The test must come before the tally is reset.
    if (TKDebugSetting::IsOn() && tally.raised > tally.released + 1)
        eng::log("message lock: %d raised, %d released in the last match", tally.raised, tally.released);
    ResetLockTally();
    QZA_GameView::OneGameResetGameInfo();
    m_iLockMainMsgCount = 0;
    RemoveSeatWidgets(true);
    ResetGameLayers();
}

// ---------------------------------------------------------------- dispatch

void DevaDariviz_GameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    // The base handles the message first, and the game's own notices follow.
    QZA_GameView::CallBackHandleMainSocketNetMsg(message, length);
    TKByteReader reader = Reader(message, length);
    // The message type is the 16-bit value at byte 4. The handlers get the raw buffer and build
    // their own reader, which lets offline play call them directly with a buffer made here. Types
    // not listed are left to the base.
    switch (reader.u16(4)) {
    case kDealCardNotice:
        HandleDealCard(message, length);
        break;
    case kGetCardNotice:
        HandleGetCardNotice(message, length);
        break;
    case kSendCardNotice:
        HandleSendCardNotice(message, length);
        break;
    case kResultNotice:
        HandleGameResultNotice(message, length);
        break;
    case kTestCardNotice:
        HandleShowTestCards(message, length);
        break;
    default:
        break;
    }
}

void DevaDariviz_GameView::CallBackHandleAllSocketNetMsg(char* message, int length)
{
    QZA_GameView::CallBackHandleAllSocketNetMsg(message, length);
}

// Starts a match from the deal notice: players at 12, own cards in 56 bytes from 16, own count at
// 72, open card at 76, first seat at 80, pile size at 84. CallBackGameStart writes the same layout
// for offline play, so the two must change together.
void DevaDariviz_GameView::HandleDealCard(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    if (!CheckDealCardNotice(reader))
        return;
    // The seat is tested before anything is written, so a dropped deal leaves the table record as
    // it was.
    if (ClientSeatOf(reader.u32(80)) < 0) {
        eng::log("HandleDealCard: not seated, dropped");
        return;
    }
    DevaDariviz_TableInfo* table = Vudu();
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_starter.mp3");
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    table->m_iGameStage = 1;
    const int players = reader.i32(12);
    table->m_iPlayerNum = players;
    const bool online = m_GlobalInfo.m_iGameType != 1;
    // A sit-down time of 0 means no start was noted, and then no waiting time is logged. Otherwise
    // the value is the number of seconds from sitting down to the deal.
    if (online && table->m_iSitDownTime > 0)
        LogGameEvent("match_success", static_cast<int>(eng::Clock::getInstance().nowSeconds()) - table->m_iSitDownTime,
                     players);
    for (DevaDariviz_PlayerInfo* seat : m_pPlayerInfo) {
        if (!seat)
            continue;
        seat->ResetPositionWithPlayerNum(players);
        if (online)
            seat->ShowMoney(true);
    }
    table->m_iLeftCardNum = reader.i32(84);
    const std::vector<signed char> own = CardsOfField(reader, 16, 56);
    table->SetSelfCards(own.data(), static_cast<int>(own.size()));
    table->m_cNowCard = static_cast<signed char>(reader.u8(76));
    // The open card counts as the first played one, so the history already holds it when the card
    // record is refreshed further down.
    table->m_vcSendCards.push_back(table->m_cNowCard);
    table->m_iNowPos = ClientSeatOf(reader.u32(80));
    // Both layers are needed: the hand deals the cards, but they start from the pile, whose
    // position the table layer knows.
    if (m_pSelfHandCard && m_pTableCardLayer)
        m_pSelfHandCard->DealCard(table->m_vcSelfCards, true, m_pTableCardLayer->GetPileWorldPosition());
    if (m_pTableCardLayer)
        m_pTableCardLayer->SetLeftCardNum(table->m_iLeftCardNum);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->UpdateCardNum(reader.i32(72), true);
    if (online) {
        if (m_pCardRecordLayer)
            m_pCardRecordLayer->refreshAllCard();
        if (m_pTopLayer)
            m_pTopLayer->ShowChatBtn(true);
    }
    // This raise is paired with the release in CallBackGameAni when the open card has been shown
    // (VUDUC_GAME_ANI_BASE_CARD_END).
    RaiseLock();
    if (table->m_bTestCard)
        GetTestCard();
}

// Shows a draw by any seat and moves the turn on. For the own seat the card values are read and
// put in the hand; for another seat the count alone is used, with card backs flying to that
// player.
void DevaDariviz_GameView::HandleGetCardNotice(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    DevaDariviz_TableInfo* table = Vudu();
    if (!CheckGetCardNotice(reader, table->m_iMyServerPos))
        return;
    const int drawer = ClientSeatOf(reader.u32(12));
    if (drawer < 0) {
        eng::log("HandleGetCardNotice: seat %u is not at this table, dropped", reader.u32(12));
        return;
    }
    table->m_iGameStage = 2;
    RaiseLock();
    const int count = reader.i32(28);
    const eng::Vec2 pile = m_pTableCardLayer ? m_pTableCardLayer->GetPileWorldPosition() : eng::Vec2();
    DevaDariviz_PlayerInfo* widget = GetPlayerInfo(drawer);
    if (drawer == 1) {
        for (int i = 0; i < count; ++i) {
            // The card bytes start at 21 and the count sits at 28, so there is room for seven
            // cards: with a count of 7 the last one is read from byte 27.
            const auto card = static_cast<signed char>(reader.u8(21 + static_cast<std::size_t>(i)));
            if (widget)
                widget->ShowLastCardEffect(false);
            // The cards are staggered by 0.1 and the final one is flagged as last. A draw of two
            // passes 0.0 without the flag, then 0.1 with it.
            if (m_pSelfHandCard)
                m_pSelfHandCard->GetCard(card, i == count - 1, 0.1f * static_cast<float>(i), pile, true);
            if (m_pCardRecordLayer)
                m_pCardRecordLayer->setCardNums(card, 0);
            if (widget) {
                widget->AddCards(1);
                if (IsOffline())
                    widget->m_vcHandCards.push_back(card);
            }
        }
    } else if (widget) {
        if (m_pTableCardLayer)
            m_pTableCardLayer->PlayGetCardAni(count, widget->GetCardBackPosition(), true);
        widget->AddCards(count);
    }
    // A draw settles a standing pick-two: the player took the cards instead of answering with
    // another 2. The running effect is cleared and the flag dropped, so the next turn starts
    // without the penalty.
    if (table->m_bPickTwo) {
        if (m_pEffectLayer)
            m_pEffectLayer->ClearEffect2();
        table->m_bPickTwo = false;
    }
    if (widget)
        widget->SetSendCardTime(0, 0);
    // The seat that was on turn has to be saved before the new one overwrites it.
    // TurnToCurrentPlayer compares the two to see whether the turn has moved.
    table->m_iLastPos = table->m_iNowPos;
    table->m_iNowPos = ClientSeatOf(reader.u32(16));
    eng::log(" HandleGetCardNotice  iNowPos = [%d]", table->m_iNowPos);
    // Nothing plays for a draw nobody sees: the lock is let go at once.
    if ((drawer == 1 && (count == 0 || !m_pSelfHandCard)) || (drawer != 1 && (!widget || !m_pTableCardLayer))) {
        UnLockMainMsg();
        TurnToCurrentPlayer(false);
    }
    if (table->m_bTestCard)
        GetTestCard();
}

// Handles a play by any seat. Another player's card is animated from here under a raised lock. For
// the own player it is the echo of a play already shown by CallBackSendCard, so it just confirms
// colour and next seat and passes the turn.
void DevaDariviz_GameView::HandleSendCardNotice(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    if (!CheckSendCardNotice(reader))
        return;
    DevaDariviz_TableInfo* table = Vudu();
    const int player = ClientSeatOf(reader.u32(12));
    const int next = ClientSeatOf(reader.u32(16));
    if (player < 0) {
        eng::log("HandleSendCardNotice: seat %u is not at this table, dropped", reader.u32(12));
        return;
    }
    const auto card = static_cast<signed char>(reader.u8(20));
    // An echo whose card is no longer the top card is dropped here, before it could put the older
    // card back as the current one.
    if (player == 1 && table->m_cNowCard != card)
        return; // the own play was shown when it was made
    table->m_iLastPos = player;
    table->m_cNowCard = card;
    table->m_cNowColor = static_cast<signed char>(reader.u8(21));
    // The match is already decided, for instance because the own last card set the seat to -1.
    // Returning here keeps the notice's next seat from bringing the turn back to life.
    if (table->m_iNowPos == -1) {
        if (IsOffline() && !table->m_bSingleOver)
            CheckSingleGameResult();
        return;
    }
    table->m_iNowPos = next;
    eng::log(" HandleSendCardNotice  iNowPos = [%d]", next);
    if (player == 1) {
        TurnToCurrentPlayer(false);
    } else {
        DevaDariviz_PlayerInfo* widget = GetPlayerInfo(player);
        RaiseLock();
        if (widget) {
            widget->AddCards(-1);
            // The count was just lowered by this play, so 1 means that the player now holds a
            // single card.
            if (widget->GetCardNum() == 1)
                AudioMgr::getInstance()->playVoiceEffect("voice_vudu_lastcard.mp3");
        }
        // These are the own player's cards from a general market. They wait in m_vcGetCards until
        // HandOutGeneralMarket deals them after the effect. They start at byte 23 with the count
        // at 28, which leaves room for five.
        const int extra = reader.i32(28);
        for (int i = 0; i < extra; ++i)
            table->m_vcGetCards.push_back(static_cast<signed char>(reader.u8(23 + static_cast<std::size_t>(i))));
        if (widget)
            widget->SetSendCardTime(0, 0);
        if (m_pTableCardLayer && widget) {
            m_pTableCardLayer->AddSendCard(card, widget->GetCardBackPosition(), Side(player), next == -1);
        } else {
            // No animation to report: the card takes effect at once.
            CallBackGameAni(VUDUC_GAME_ANI_SEND_CARD, 1);
        }
        table->m_vcSendCards.push_back(card);
        if (m_pCardRecordLayer)
            m_pCardRecordLayer->setCardNums(card, 0);
        // The ice stands for a hold by a card of point 1. Another 1 keeps it on the hand; any
        // other card ends it.
        if (DevaDariviz_CardRule::GetPoint(card) != 1 && m_pSelfHandCard)
            m_pSelfHandCard->ShowIceEffect(false);
    }
    if (table->m_bTestCard)
        GetTestCard();
}

// Ends the match: stores the result, then starts the show. The lock raised here is not released by
// the show's steps in this class; OneGameResetGameInfo clears it before the next match.
void DevaDariviz_GameView::HandleGameResultNotice(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    if (!CheckResultNotice(reader))
        return;
    DevaDariviz_TableInfo* table = Vudu();
    RaiseLock();
    table->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    // Notes whether the own player finished on auto-play. A missing player node counts as no.
    QZA_PlayerNode* own = table->GetClientPlayer(1);
    table->m_bSelfAutoAtEnd = own && own->cTuoGuan != 0;
    // The result has to be in the table before the calls below, which take the money and the own
    // result from there.
    table->SetLocalGameResult(msg, length);
    ShowResultMoney(table);
    ShowGameResult();
    CountOwnResult(table, table->m_vcResult, kGameId);
}

void DevaDariviz_GameView::HandleShowTestCards(char* msg, int length)
{
    if (!IsDebugTable()) {
        eng::log("HandleShowTestCards: test cards outside a debug table, dropped");
        return;
    }
    TKByteReader reader = Reader(msg, length);
    if (!CheckTestCardNotice(reader))
        return;
    // The notice is ordered by server seat, with 40 bytes of cards for each from byte 28, so seat
    // 2 starts at 108. The own seat is skipped. GetPlayerInfo is relied on to give null for the -1
    // of an unseated one.
    for (uint32_t seat = 0; seat < 4; ++seat) {
        const int client = ClientSeatOf(seat);
        if (client == 1 || !GetPlayerInfo(client))
            continue;
        const std::vector<signed char> cards = CardsOfField(reader, 28 + 40 * seat, 40);
        GetPlayerInfo(client)->ShowTastCards(std::vector<char>(cards.begin(), cards.end()));
    }
}

// Asks for the other players' cards on a debug table with the test switch on. Online this sends a
// request and the answer comes later as kTestCardNotice; offline the answer is built and shown at
// once.
void DevaDariviz_GameView::GetTestCard()
{
    if (!IsDebugTable() || !Vudu()->m_bTestCard)
        return;
    if (!IsOffline()) {
        char request[12] = {};
        SendMsgToMainSocket(request, kTestCardReq, sizeof(request));
        return;
    }
    ShowSingleTestCards();
}

void DevaDariviz_GameView::ShowSingleTestCards()
{
    // The notice the server would send, from the robots' hands.
    std::vector<char> notice(192, static_cast<char>(-1));
    for (int seat = 0; seat < 4; ++seat) {
        const DevaDariviz_PlayerInfo* widget = m_pPlayerInfo[seat];
        if (!widget)
            continue;
        std::memcpy(&notice[12 + 4 * static_cast<std::size_t>(seat)], &seat, 4);
        // A hand is cut at 40 cards so that it cannot run into the next seat's block.
        const std::size_t count = std::min<std::size_t>(widget->m_vcHandCards.size(), 40);
        std::memcpy(&notice[28 + 40 * static_cast<std::size_t>(seat)], widget->m_vcHandCards.data(), count);
    }
    HandleShowTestCards(notice.data(), static_cast<int>(notice.size()));
}

// Makes the same check as PlayerAgainLoginRes does at its start, so a part accepted here is not
// turned away there.
bool DevaDariviz_GameView::IsAgainLoginPartValid(char* part, int length)
{
    TKByteReader reader = Reader(part, length);
    return CheckAgainLoginPart(reader);
}

// Rebuilds a running match after a reconnect. The table record is filled first, then the layers
// are set from it, and last the turn is started without replaying the deal.
void DevaDariviz_GameView::PlayerAgainLoginRes(char* part, int length)
{
    TKByteReader reader = Reader(part, length);
    if (!CheckAgainLoginPart(reader))
        return;
    LogGameEvent("match_reconnect", 0, 0);
    // The layers must exist before the code below fills them; it skips those that are null, and
    // their part of the picture would stay empty.
    AddGameElement();
    DevaDariviz_TableInfo* table = Vudu();
    table->m_cNowCard = static_cast<signed char>(reader.u8(0));
    table->m_cNowColor = static_cast<signed char>(reader.u8(1));
    table->m_bPickTwo = reader.u8(2) != 0;
    table->m_iPlayerNum = static_cast<int8_t>(reader.u8(3));
    table->m_iNowPos = ClientSeatOf(reader.u32(4));
    table->m_iLeftCardNum = reader.i32(12);
    table->m_iLastPos = ClientSeatOf(reader.u32(136));
    const std::vector<signed char> own = CardsOfField(reader, 68, 52);
    table->SetSelfCards(own.data(), static_cast<int>(own.size()));
    const std::vector<signed char> played = CardsOfField(reader, 16, 52);
    // The played cards are appended to whatever the history already holds; they do not replace it.
    table->m_vcSendCards.insert(table->m_vcSendCards.end(), played.begin(), played.end());
    if (m_pCardRecordLayer)
        m_pCardRecordLayer->refreshAllCard();
    for (uint32_t seat = 0; seat < 4; ++seat) {
        DevaDariviz_PlayerInfo* widget = GetPlayerInfo(ClientSeatOf(seat));
        if (!widget)
            continue;
        // Offline the hands live in the seat widgets, so their size is the card count and the
        // fields of the part are not used.
        if (IsOffline()) {
            widget->UpdateCardNum(static_cast<int>(widget->m_vcHandCards.size()), true);
            continue;
        }
        // The counts are four bytes apart in server-seat order: seat 0 at 120, seat 3 at 132, just
        // before the last player's seat at 136.
        widget->UpdateCardNum(static_cast<int>(reader.u32(120 + 4 * seat)), true);
        widget->ResetPositionWithPlayerNum(table->m_iPlayerNum);
    }
    if (m_pTableCardLayer) {
        m_pTableCardLayer->SetLeftCardNum(table->m_iLeftCardNum);
        // Unlike at the deal, where -1 is passed, the colour in force goes along, so a shape
        // chosen before the reconnect is not lost.
        m_pTableCardLayer->ShowBaseCard(table->m_cNowCard, false, table->m_cNowColor);
    }
    // The effect is played without a report. A report would pass the turn and release a lock that
    // this method has not raised.
    if (table->m_bPickTwo && m_pEffectLayer)
        m_pEffectLayer->PlayEffect2(Side(table->m_iNowPos), false);
    if (m_pSelfHandCard)
        m_pSelfHandCard->AddCards(table->m_vcSelfCards);
    // Resuming keeps TurnToCurrentPlayer from playing a single remaining card by itself right
    // after the reconnect.
    TurnToCurrentPlayer(true);
    // Comes after the turn start, so the time given in the part has the last word over the timer
    // started there.
    if (DevaDariviz_PlayerInfo* current = GetPlayerInfo(table->m_iNowPos))
        current->SetSendCardTime(reader.i32(8), 0);
    // The top card is a 1 and another player is on turn, so the own hand is shown as held again.
    if (DevaDariviz_CardRule::GetPoint(table->m_cNowCard) == 1 && table->m_iNowPos != 1 && m_pSelfHandCard)
        m_pSelfHandCard->ShowIceEffect(true);
    if (m_pTopLayer)
        m_pTopLayer->ShowChatBtn(true);
}

// ---------------------------------------------------------------- table callbacks

void DevaDariviz_GameView::AddPlayerToTable(int seat)
{
    QZA_GameView::AddPlayerToTable(seat);
    ShowSeatWidget(Vudu(), seat, m_GlobalInfo.m_iGameType != 1);
}

void DevaDariviz_GameView::SubPlayerToTable(int seat)
{
    QZA_GameView::SubPlayerToTable(seat);
    RemoveSeatWidget(seat);
}

// Online this just tells the server that the player is ready. Offline it shuffles and deals here,
// writes the result as a deal notice and passes that to HandleDealCard, so both kinds of match
// start by the same code.
void DevaDariviz_GameView::CallBackGameStart()
{
    if (!IsOffline()) {
        SendReadyReq();
        return;
    }
    StartSingleGame();
    DevaDariviz_SingleGameContorl* deck = DevaDariviz_SingleGameContorl::GetInstance();
    deck->RefreshCard();
    // The own seat is dealt first. A seat without a widget is passed over and takes no cards from
    // the deck.
    for (int seat : {1, 0, 2, 3}) {
        if (m_pPlayerInfo[seat])
            m_pPlayerInfo[seat]->m_vcHandCards = deck->DealCardsToPlayer();
    }
    char deal[88] = {};
    // The card area starts as -1, the mark for an empty slot. Zeros would not do, because the
    // buffer's other bytes are already 0 and unused slots could not be told from card values.
    std::memset(deal + 16, -1, 56);
    const int players = Vudu()->m_iSinglePlayerNum;
    std::memcpy(deal + 12, &players, 4);
    const std::vector<signed char> own = m_pPlayerInfo[1] ? m_pPlayerInfo[1]->m_vcHandCards : std::vector<signed char>();
    std::memcpy(deal + 16, own.data(), std::min<std::size_t>(own.size(), 56));
    const int count = static_cast<int>(own.size());
    std::memcpy(deal + 72, &count, 4);
    deal[76] = static_cast<char>(deck->GetFirstSendCard());
    const int first = 1;
    std::memcpy(deal + 80, &first, 4);
    // Read last, after the hands and the open card have been asked of the deck.
    const int left = deck->GetLeftCardNum();
    std::memcpy(deal + 84, &left, 4);
    HandleDealCard(deal, sizeof(deal));
}

void DevaDariviz_GameView::CallBackContinue()
{
    if (IsOffline()) {
        DevaDariviz_TableInfo* table = Vudu();
        // The player count and mode chosen for offline play are saved over the reset and put back
        // before the restart, because CallBackGameStart writes the player count into the new deal.
        const int players = table->m_iSinglePlayerNum;
        const int mode = table->m_iSingleMode;
        OneGameResetGameInfo();
        if (m_pTableCardLayer)
            reorderChild(m_pTableCardLayer, 5);
        table->m_iSinglePlayerNum = players;
        table->m_iSingleMode = mode;
        CallBackGameStart();
        return;
    }
    ContinueAtTable();
}

void DevaDariviz_GameView::CallBackQuitGame()
{
    if (IsOffline()) {
        // Offline play is also open to someone without a user id, and that player goes back to the
        // login instead.
        if (UserInfoModel::getInstance()->m_iUserID != 0)
            QZA_GameView::QuitGame(nullptr);
        else
            QZA_GameView::QuitGameToLogin(nullptr);
        return;
    }
    QuitTable(IsGuide());
}

void DevaDariviz_GameView::CallbackClickChat()
{
    HideCardRecord();
    CallBackClosePlayerDetails();
}

void DevaDariviz_GameView::CloseShowLayer()
{
    CloseMatchLayers(kAutoLayerName);
}

void DevaDariviz_GameView::PlayFaceAni(int prop, int fromSeat, int toSeat)
{
    DevaDariviz_PlayerInfo* from = GetPlayerInfo(fromSeat);
    DevaDariviz_PlayerInfo* to = GetPlayerInfo(toSeat);
    if (!from || !to)
        return;
    // The sender's coins are refreshed from the table before the effect starts, so the shown
    // amount is current even when there is no prop layer to play it.
    if (QZA_PlayerNode* sender = Vudu()->GetClientPlayer(fromSeat))
        from->UpdateMoney(sender->lCoins, 0);
    if (m_pFacePropLayer)
        m_pFacePropLayer->PlayFaceEffect(from->getPosition(), to->getPosition(), prop);
}

void DevaDariviz_GameView::ShowPlayerChatText(const char* text, int seat)
{
    // The cool-down starts for the own player whether or not the bubble can be drawn below.
    if (seat == 1 && m_pTopLayer)
        m_pTopLayer->SetChatCoolDown();
    DevaDariviz_PlayerInfo* widget = GetPlayerInfo(seat);
    QZA_PlayerNode* player = Vudu()->GetClientPlayer(seat);
    if (m_pEffectLayer && widget && player)
        m_pEffectLayer->PlayChatText(text, DevaDariviz_PlayerInfo::GetPositionGaming(seat), Side(seat),
                                     player->cVipLevel, player->iChatBubble);
}

void DevaDariviz_GameView::PlayerTuoGuan(int seat, char on)
{
    ShowAutoPlay<DevaDariviz_AutoLayer>(seat, on, kAutoLayerName, 140);
}

// ---------------------------------------------------------------- end of a match

void DevaDariviz_GameView::ShowGameResult()
{
    // First link of the result chain: counting the points reports VUDUC_GAME_ANI_COUNT_POINT,
    // which shows the others' cards, and their report leads to the task result. Without a hand
    // layer the first report is made here, or the chain would stop at this point.
    CloseShowLayer();
    StartResultShow(!IsOffline());
    HideCardRecord();
    Vudu()->m_iTableNum = -1;
    if (m_pSelfHandCard)
        m_pSelfHandCard->CountTotalPoint();
    else
        CallBackGameAni(VUDUC_GAME_ANI_COUNT_POINT, 0);
}

// ---------------------------------------------------------------- turns and reports

void DevaDariviz_GameView::TurnToCurrentPlayer(bool resuming)
{
    // Starts the turn of m_iNowPos, and is reached from the notices as well as from the animation
    // reports. It sets the game stage: 5 for the own turn, 6 for another player's, 7 when the
    // match is over. Elsewhere 3 means waiting for a shape and 4 an own move already made.
    DevaDariviz_TableInfo* table = Vudu();
    // Once an offline match is marked as over the result is not checked again. Otherwise this
    // check may find the end just now, and then no turn starts.
    if (IsOffline() && (table->m_bSingleOver || CheckSingleGameResult()))
        return;
    eng::log("TurnToCurrentPlayer  iNowPos = [%d]", table->m_iNowPos);
    if (table->m_iNowPos == -1) {
        StopTurnTimers();
        eng::log("Game End!");
        table->m_iGameStage = 7;
        if (IsGuide())
            DoNewbieGuide();
        return;
    }
    if (m_pSelfHandCard) {
        m_pSelfHandCard->ResetCardsPosition();
        // After a 1 the same player stays on turn and the two seats are equal, so the ice remains.
        // It goes when the turn moves to another seat.
        if (table->m_iNowPos != table->m_iLastPos)
            m_pSelfHandCard->ShowIceEffect(false);
    }
    if (table->m_iNowPos == 1) {
        table->m_iGameStage = 5;
        // Without a hand layer nothing counts as playable, so the turn falls through to the draw
        // hint.
        const bool playable = m_pSelfHandCard && m_pSelfHandCard->CheckCanSendCard();
        if (!playable && m_pTableCardLayer)
            m_pTableCardLayer->ShowGetCardTip(true);
        // A single playable card is sent without waiting for a tap, and the method leaves before a
        // timer starts. The guide and a reconnect are exempt.
        if (!IsGuide() && table->m_vcSelfCards.size() == 1 && !resuming && playable) {
            eng::log("AutoSendCard");
            m_pSelfHandCard->AutoSendCard();
            return;
        }
        // Nothing in the hand answers the 2, so the draw is made at once. CallBackMoCard accepts
        // it because the stage was set to 5 above; the stage must therefore come first.
        if (table->m_bPickTwo && !playable) {
            CallBackMoCard(0);
            return;
        }
        StartOwnTurnTimer(table);
    } else {
        table->m_iGameStage = 6;
        if (!StartOtherTurnTimer(table, table->m_iNowPos, false))
            return;
    }
    if (IsGuide())
        DoNewbieGuide();
    // One shot for the robot's move: 2 seconds after a special card, which leaves its effect more
    // time, and 1 second after a normal one.
    if (IsOffline() && table->m_iNowPos != 1)
        SetTimer(kRobotTimer, DevaDariviz_CardRule::IsFuncCard(table->m_cNowCard) ? 2.0f : 1.0f, 1);
}

// Carries out an own play in two halves. Colour -1 means that a card was put down: hand, next seat
// and animation are updated. A VUDU with cards left stops there, and a second call with the chosen
// shape, say 2, skips that half and sends card and shape. Other cards run through both halves in
// one call and go out with colour -1.
void DevaDariviz_GameView::CallBackSendCard(char cardByte, char colorByte, char)
{
    DevaDariviz_TableInfo* table = Vudu();
    const auto card = static_cast<signed char>(cardByte);
    const auto color = static_cast<signed char>(colorByte);
    eng::log("CallBackSendCard  cCard [%d] cColor [%d]", card, color);
    // Counted in the first half alone, so a VUDU is not counted again when its shape arrives.
    if (color == -1 && table->m_iNowPos == 1)
        CountTaskOnPlay(card);
    if (IsGuide() && color == -1)
        GuideOwnCard(card);
    if (color == -1) {
        // A VUDU is still waiting for its shape, and a second card must not go down before that.
        if (table->m_iGameStage == 3)
            return;
        table->m_iLastPos = 1;
        // The hand layer takes the card out of the table's hand too.
        const eng::Vec2 from = TakeOwnCard(table->m_vcSelfCards, card);
        // Read after the card was taken out, so empty means that this was the last one.
        const bool empty = table->m_vcSelfCards.empty();
        FlyOwnCard(card, from, empty, [&](DevaDariviz_TableCardLayer* layer) {
            table->m_iGameStage = 4;
            layer->AddSendCard(card, from, VUDUC_BOTTOM, false);
        });
        if (m_pCardRecordLayer)
            m_pCardRecordLayer->setCardNums(card, 0);
        if (m_pSelfHandCard)
            m_pSelfHandCard->ClearAllCardsSendState();
        table->m_cNowCard = card;
        int next;
        if (empty) {
            next = -1;
            eng::log("CallBackSendCard  GameEnd iNowIndex [-1]");
        } else if (DevaDariviz_CardRule::IsVuduCard(card) || DevaDariviz_CardRule::GetPoint(card) == 1 ||
                   DevaDariviz_CardRule::GetPoint(card) == 14) {
            // VUDU, 1 and 14 leave the turn with the player who put them down.
            next = 1;
        } else if (DevaDariviz_CardRule::GetPoint(card) == 8) {
            // An 8 passes over one seat: the turn goes to the one after the next.
            next = table->GetNextPos(table->GetNextPos(1));
        } else {
            next = table->GetNextPos(1);
        }
        table->m_iNowPos = next;
        eng::log("CallBackSendCard  sendCard [%d] iNowIndex [%d]", card, next);
        // Raised before the effect can run: without a table layer the report below is made at
        // once, and ApplyCardEffect may release the lock within that call.
        RaiseLock();
        table->m_vcSendCards.push_back(card);
        if (!m_pTableCardLayer)
            CallBackGameAni(VUDUC_GAME_ANI_SEND_CARD, 1);
        // A VUDU with cards left waits for its shape.
        if (DevaDariviz_CardRule::IsVuduCard(card) && !empty)
            return;
    }
    table->m_cNowColor = color;
    if (!IsOffline()) {
        char request[16] = {};
        // The first 12 bytes stay zero, as in the requests that carry no data of their own; card
        // and shape follow at 12 and 13.
        request[12] = static_cast<char>(card);
        request[13] = static_cast<char>(color);
        SendMsgToMainSocket(request, kSendCardReq, sizeof(request));
        if (m_pSelfHandCard)
            m_pSelfHandCard->ClearAllCardsSendState();
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->SetSendCardTime(0, 0);
        // Logged while the player's match count is still 0, so it covers the plays of the first
        // match.
        if (UserInfoModel::getInstance()->m_iAllGameNum == 0)
            HttpMgr::getInstance()->SendBehaviourLog("first_match_play", 210, kGameId, card, 0, "", "", "", "", "",
                                                     true);
        return;
    }
    QueueSingleSendNotice(card, color);
}

void DevaDariviz_GameView::CallBackMoCard(char)
{
    if (IsGuide()) {
        GuideOwnDraw();
        return;
    }
    DevaDariviz_TableInfo* table = Vudu();
    // Accepted on the own turn while no move has been made. The stage goes to 4 below, so a second
    // tap before the answer comes is ignored and cannot draw twice.
    if (table->m_iNowPos != 1 || table->m_iGameStage != 5)
        return;
    CountTaskOnDraw();
    table->m_iGameStage = 4;
    if (m_pSelfHandCard)
        m_pSelfHandCard->ClearAllCardsSendState();
    if (m_pTableCardLayer)
        m_pTableCardLayer->ShowGetCardTip(false);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->SetSendCardTime(0, 0);
    if (!IsOffline()) {
        // The cards are not added here. They come with the server's kGetCardNotice, which also
        // passes the turn.
        char request[12] = {};
        SendMsgToMainSocket(request, kGetCardReq, sizeof(request));
        return;
    }
    DevaDariviz_SingleGameContorl::GetInstance()->PlayerGetCard();
}

// Acts for the own player when the time runs out: picks a shape if a VUDU is waiting for one, and
// draws otherwise.
void DevaDariviz_GameView::CallBackAutoSendCard()
{
    auto* chooser = getChildByName<DevaDariviz_SelectLayer*>(kSelectName);
    if (Vudu()->m_iGameStage == 3 && chooser) {
        // The time-out taps a shape for the player.
        chooser->OnClickColor(nullptr, std::rand() % 5);
        return;
    }
    CallBackMoCard(0);
}

// Receives the reports of the layers' animations and takes the next step of the match. A path that
// ends a step must release the message lock once: without the release the lock stays held, and a
// second one would upset the tally checked in OneGameResetGameInfo.
void DevaDariviz_GameView::CallBackGameAni(int id, int state)
{
    eng::log("CallBackGameAni iAniID[%d] state[%d]", id, state);
    DevaDariviz_TableInfo* table = Vudu();
    switch (id) {
    case VUDUC_GAME_ANI_DEAL_CARD:
        eng::log("Deal card[%d]", state);
        for (int seat : {0, 2, 3}) {
            if (m_pPlayerInfo[seat])
                m_pPlayerInfo[seat]->UpdateCardNum(state + 1, false);
        }
        break;
    case VUDUC_GAME_ANI_DEAL_END:
        eng::log("Deal card End");
        if (m_pTableCardLayer)
            m_pTableCardLayer->ShowBaseCard(table->m_cNowCard, true, -1);
        else
            CallBackGameAni(VUDUC_GAME_ANI_BASE_CARD_END, 0);
        break;
    case VUDUC_GAME_ANI_BASE_CARD_END:
        eng::log("Show base card end");
        TurnToCurrentPlayer(false);
        UnLockMainMsg();
        break;
    case VUDUC_GAME_ANI_GET_CARD:
        // State -1 comes before the end of the draw and updates the pile's number, nothing else.
        // The other states end the draw: each passes the turn and releases the lock once, and they
        // differ in the order of the two.
        if (state == -1) {
            if (m_pTableCardLayer)
                m_pTableCardLayer->SetLeftCardNum(
                    IsOffline() ? DevaDariviz_SingleGameContorl::GetInstance()->GetLeftCardNum() : table->m_iLeftCardNum);
        } else if (state == 1) {
            UnLockMainMsg();
            TurnToCurrentPlayer(false);
        } else {
            eng::log("Get card end");
            TurnToCurrentPlayer(false);
            UnLockMainMsg();
        }
        break;
    case VUDUC_GAME_ANI_OTHER_GET_CARD:
        eng::log("Other get card");
        // Reports with another state neither pass the turn nor release the lock.
        if (state == 0) {
            UnLockMainMsg();
            TurnToCurrentPlayer(false);
        }
        break;
    case VUDUC_GAME_ANI_SEND_CARD:
        if (m_pTableCardLayer)
            reorderChild(m_pTableCardLayer, 5);
        if (state == 1)
            ApplyCardEffect();
        break;
    case VUDUC_GAME_ANI_EFFECT_1:
        HitHoldOn(table->m_iLastPos);
        // After an own play the turn is not passed here; HandleSendCardNotice does that when the
        // notice of the play arrives. The same test guards the 2, the 8 and the VUDU below.
        if (table->m_iLastPos != 1)
            TurnToCurrentPlayer(false);
        UnLockMainMsg();
        break;
    case VUDUC_GAME_ANI_EFFECT_8:
        ShakeScreen();
        // The seat that loses its turn is the one after the player of the 8. The rest is shared
        // with the 2 by falling through.
        if (DevaDariviz_PlayerInfo* skipped = GetPlayerInfo(table->GetNextPos(table->m_iLastPos)))
            skipped->PlayEffect8();
        [[fallthrough]];
    case VUDUC_GAME_ANI_EFFECT_2:
        if (table->m_iLastPos != 1)
            TurnToCurrentPlayer(false);
        UnLockMainMsg();
        break;
    case VUDUC_GAME_ANI_EFFECT_14:
        // No release here: HandOutGeneralMarket decides whether it can let go of the lock itself
        // or must wait for the own cards to land.
        HandOutGeneralMarket();
        break;
    case VUDUC_GAME_ANI_EFFECT_VUDU:
        // A state of 0 or more is the shape picked by the own player and goes into the second half
        // of CallBackSendCard, with the lock still held. A negative state is the end of the
        // effect: the top card takes the shape's look and the lock is released.
        if (state >= 0) {
            CallBackSendCard(static_cast<char>(table->m_cNowCard), static_cast<char>(state), 0);
            if (m_pPlayerInfo[1])
                m_pPlayerInfo[1]->SetSendCardTime(0, 0);
        } else {
            if (m_pTableCardLayer)
                m_pTableCardLayer->ChangeSendCardToColor(table->m_cNowColor);
            if (table->m_iLastPos == 1) {
                if (m_pPlayerInfo[1])
                    m_pPlayerInfo[1]->SetSendCardTime(0, 0);
            } else {
                TurnToCurrentPlayer(false);
            }
            UnLockMainMsg();
        }
        break;
    case VUDUC_GAME_ANI_COUNT_POINT:
        ShowOthersCards();
        break;
    case VUDUC_GAME_ANI_SHOW_CARDS:
    case VUDUC_GAME_ANI_SHOW_CARDS_END:
        ShowTaskResult();
        break;
    case VUDUC_GAME_ANI_TASK_SHOW:
    case VUDUC_GAME_ANI_TASK_COMPLETE:
    case VUDUC_GAME_ANI_TASK_REWARD:
    case VUDUC_GAME_ANI_TASK_GUIDE:
        HandleTaskReport(id);
        break;
    default:
        break;
    }
}

// Runs when a played card has landed and chooses its effect. The lock is held at this point. A
// branch that starts a reporting effect leaves the release to that report; a branch without one
// releases it here. When the match is over the effects are skipped.
void DevaDariviz_GameView::ApplyCardEffect()
{
    DevaDariviz_TableInfo* table = Vudu();
    const signed char card = table->m_cNowCard;
    const bool over = table->m_iNowPos == -1;
    if (DevaDariviz_CardRule::IsVuduCard(card)) {
        const bool ownPlay = table->m_iLastPos == 1;
        DevaDariviz_PlayerInfo* player = GetPlayerInfo(table->m_iLastPos);
        if (ownPlay && !over) {
            AskOwnShape([this] { OpenShapeChooser(); });
            // Stage 3 blocks further cards in CallBackSendCard and tells CallBackAutoSendCard to
            // pick a shape when time runs out.
            table->m_iGameStage = 3;
        } else if (!ownPlay && player && player->GetCardNum() > 0 && m_pEffectLayer) {
            eng::log("send vudu effect");
            m_pEffectLayer->PlayEffectVudu(table->m_cNowColor);
        } else {
            // Reached when a VUDU was the player's last card, so no shape is needed, or when there
            // is no layer to play the effect.
            UnLockMainMsg();
        }
        return;
    }
    switch (DevaDariviz_CardRule::GetPoint(card)) {
    case 1:
        if (over || !m_pEffectLayer) {
            UnLockMainMsg();
        } else {
            eng::log("send 1 effect");
            m_pEffectLayer->PlayEffect1();
        }
        break;
    case 2:
        if (over) {
            table->m_bPickTwo = false;
            // A 2 played on a 2. The running effect is turned to the new target and no end is
            // reported, so the turn and the release happen here. Example: seat 1 answers a 2, and
            // the arrow swings from seat 1 to the next one.
            UnLockMainMsg();
        } else if (table->m_bPickTwo) {
            UnLockMainMsg();
            eng::log("send 2 change effect");
            if (m_pEffectLayer)
                m_pEffectLayer->ChangeEffect2Direct(Side(table->m_iNowPos));
            TurnToCurrentPlayer(false);
        } else {
            eng::log("send 2 effect");
            // Set before the effect starts, because its report leads to TurnToCurrentPlayer, which
            // reads the flag to decide on an immediate draw.
            table->m_bPickTwo = true;
            if (m_pEffectLayer)
                m_pEffectLayer->PlayEffect2(Side(table->m_iNowPos), true);
            else
                CallBackGameAni(VUDUC_GAME_ANI_EFFECT_2, 0);
        }
        break;
    case 8:
        if (over || !m_pEffectLayer) {
            UnLockMainMsg();
        } else {
            eng::log("send 8 effect");
            m_pEffectLayer->PlayEffect8();
        }
        break;
    case 14: {
        DevaDariviz_PlayerInfo* player = GetPlayerInfo(table->m_iLastPos);
        // The own hand is judged by the table's cards, another player's by the count on the
        // widget. A 14 that empties its player's hand ends the match, so no cards are handed out.
        const bool playerHolds = table->m_iLastPos == 1 ? !table->m_vcSelfCards.empty()
                                                        : player && player->GetCardNum() > 0;
        if (playerHolds && !table->m_vcSelfCards.empty() && m_pEffectLayer) {
            eng::log("send 14 effect");
            m_pEffectLayer->PlayEffect14();
        } else {
            UnLockMainMsg();
        }
        break;
    }
    default:
        eng::log("send normal card");
        TurnToCurrentPlayer(false);
        UnLockMainMsg();
        break;
    }
}

// Deals the cards of a 14: starting after its player, each seated player gets a share until the
// round is back at that player or the pile runs out. With two cards left and three others seated,
// the first two are served by the pile and the third just sees the effect.
void DevaDariviz_GameView::HandOutGeneralMarket()
{
    DevaDariviz_TableInfo* table = Vudu();
    LockMainMsgTimer(200);
    ShakeScreen();
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_general2.mp3");
    int left = table->m_iLeftCardNum;
    eng::log("VUDUC_GAME_ANI_EFFECT_14  leftCard[%d]  sendIndex[%d] ", left, table->m_iLastPos);
    const eng::Vec2 pile = m_pTableCardLayer ? m_pTableCardLayer->GetPileWorldPosition() : eng::Vec2();
    bool ownReceives = false;
    int seat = table->m_iLastPos;
    // Four steps are enough to get around the table. Empty seats use up a step, and the round
    // normally ends early when it reaches the player of the 14.
    for (int step = 0; step < 4; ++step) {
        seat = table->GetNextPos(seat);
        eng::log("14 Now index [%d]", seat);
        DevaDariviz_PlayerInfo* widget = GetPlayerInfo(seat);
        if (!widget) {
            eng::log("14 no player index [%d]", seat);
            continue;
        }
        if (seat == table->m_iLastPos) {
            eng::log("14 add Card end [%d]", seat);
            break;
        }
        if (left < 1) {
            widget->PlayEffect14(false);
            continue;
        }
        if (seat == 1 && IsOffline()) {
            // Offline the card comes from the local deck, and a negative value means that there
            // was none to give.
            const signed char card = DevaDariviz_SingleGameContorl::GetInstance()->SingleGetCardToPlayer();
            if (card < 0) {
                if (left == 1)
                    table->m_iNowPos = -1;
                break;
            }
            widget->m_vcHandCards.push_back(card);
            if (m_pSelfHandCard) {
                m_pSelfHandCard->GetCard(card, true, 0.1f, pile, false);
                ownReceives = true;
            }
            widget->AddCards(1);
            --left;
        } else if (seat == 1) {
            // Online the own cards are already known: HandleSendCardNotice put them in
            // m_vcGetCards when the 14 was played. Others get one card back each, as their cards
            // stay hidden.
            const std::size_t count = table->m_vcGetCards.size();
            for (std::size_t i = 0; i < count; ++i) {
                widget->ShowLastCardEffect(false);
                if (m_pSelfHandCard) {
                    m_pSelfHandCard->GetCard(table->m_vcGetCards[i], i + 1 == count, 0.1f * static_cast<float>(i),
                                             pile, false);
                    ownReceives = true;
                }
                widget->AddCards(1);
            }
            left -= static_cast<int>(count);
        } else {
            if (IsOffline()) {
                const signed char card = DevaDariviz_SingleGameContorl::GetInstance()->SingleGetCardToPlayer();
                if (card < 0)
                    break;
                widget->m_vcHandCards.push_back(card);
            }
            if (m_pTableCardLayer)
                m_pTableCardLayer->PlayGetCardAni(1, widget->GetCardBackPosition(), false);
            widget->AddCards(1);
            --left;
        }
        widget->PlayEffect14(left > 0);
    }
    // With own cards in flight the lock is left to the VUDUC_GAME_ANI_GET_CARD report that ends
    // them.
    if (!ownReceives)
        UnLockMainMsg();
    // An empty pile ends the match. The seat must be -1 before the turn call below, which then
    // stops the timers instead of starting a turn.
    if (left <= 0)
        table->m_iNowPos = -1;
    // When own cards came with the notice, the turn waits for the report of their landing instead.
    if (table->m_vcGetCards.empty())
        TurnToCurrentPlayer(false);
    // Emptied here, or the next 14 would hand out the same cards again.
    table->m_vcGetCards.clear();
}

void DevaDariviz_GameView::OpenShapeChooser()
{
    auto* chooser = DevaDariviz_SelectLayer::create();
    chooser->initCallback(this);
    // CallBackAutoSendCard finds the open chooser by this name, and ResetAllGameInfo removes it by
    // the same one.
    chooser->setName(kSelectName);
    addChild(chooser, 110);
}

} // namespace ns_vudu_classic
