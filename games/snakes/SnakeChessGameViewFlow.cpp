// The match flow of the snakes view: the server's messages, the animation lock, turns, dice,
// coupons, crazy mode, the result and what follows it, and the re-login into a running match.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/snakes/Snake_Data.h"
#include "games/snakes/Snake_DicePlan.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_GameWordTips.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/GameSceneBase.h"

namespace ns_snake_chess {

namespace {

// Reads the id from bytes 4 and 5 of the head, low byte first: 0x34 then 0x12 gives 0x1234. The
// uint8_t casts keep a byte of 0x80 or more from widening as a negative number and setting the
// high bits. A null or too short message yields 0.
uint16_t MessageId(const char* message, int length)
{
    if (!message || length < static_cast<int>(kHeadSize))
        return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(message[4]) | (static_cast<uint8_t>(message[5]) << 8));
}

} // namespace

// Locks are counted, so each raise needs its own release. A null `why` raises the lock without a
// log line.
void SnakeChessGameView::LockMsg(const char* why)
{
    LockMainMsg();
    if (why)
        eng::log("-------SnakeChessGameView::%s-------------[%d]", why, m_iLockMainMsgCount);
}

void SnakeChessGameView::UnlockMsg()
{
    UnLockMainMsg();
    eng::log("UnLockMainMsg [%d]", m_iLockMainMsgCount);
}

// The frame handles the message first, so its state is up to date when a game handler runs. Ids
// below kMsgGameStart stop there, and higher ids that match no case are ignored.
void SnakeChessGameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    QZA_GameView::CallBackHandleMainSocketNetMsg(message, length);
    const uint16_t id = MessageId(message, length);
    if (id < kMsgGameStart)
        return;
    eng::log("CallBackHandleMainSocketNetMsg iMsgType = [0x%X][%d]", id, id);
    switch (id) {
    case kMsgGameStart: HandleGameStart(message, length); return;
    case kMsgTurn: HandleGameRandShaiZi(message, length); break;
    case kMsgDice: HandleGameShaiZiNumNotice(message, length); break;
    case kMsgContinue: OnPlayerAgainGame(message, length); break;
    case kMsgMapEvent: HandleMapEvent(message, length); break;
    case kMsgCrazy: CreazyGame(message, length); break;
    case kMsgResult: HandleGameResult(message, length); break;
    default: return;
    }
}

// The send call takes a writable buffer, so the const record is copied into a string that lives
// until the call returns.
void SnakeChessGameView::SendBoardMsg(const std::string& record, unsigned short id)
{
    std::string copy = record;
    SendMsgToMainSocket(copy.data(), id, static_cast<int>(copy.size()));
}

// A record that ReadGameInfo rejects changes nothing. Only resType 1 sets the again-back mark,
// which a result, a finished re-login or a move to the background clears.
void SnakeChessGameView::GetGameInfoOK(char* message, int length)
{
    SnakeGameInfo info;
    if (!ReadGameInfo(message, length, info))
        return;
    Snake_TableInfo* table = GetTable();
    // The cast gives null for a missing label as well as for a node of another type; the pot text
    // is then skipped and the rules are still stored.
    if (auto* money = dynamic_cast<eng::ui::TextBMFont*>(m_pMoneyLabel))
        money->setString(BaseGlobal::GetMonyString(table->GetPot(), 0, true));
    table->m_iMaxPropNum = info.maxPropNum;
    table->m_iIntiveGame = info.inviteGame;
    table->m_fTuoGuanTurnTime = info.autoDelay;
    eng::log("GetGameInfoOK cResType[%d]", info.resType);
    eng::log("GetGameInfoOK m_iMaxPropNum[%d]", info.maxPropNum);
    eng::log("GetGameInfoOK m_iIntiveGame[%d]", info.inviteGame);
    table->SetAgainBack(info.resType == 1);
}

void SnakeChessGameView::OneStartResetGameInfo()
{
    ClearMap();
    for (int seat = 0; seat < 2; ++seat) {
        if (Snake_PlayerNode* panel = EnsurePanel(seat))
            panel->SetPlayer(GetTable()->GetClientPlayer(seat));
    }
}

// Lowers the locally held coins at once, without waiting for the server; HandleGameResult later
// overwrites them with the totals from the result.
void SnakeChessGameView::ChargeEntry(int64_t charge)
{
    Snake_TableInfo* table = GetTable();
    for (int seat = 0; seat < 2; ++seat) {
        QZA_PlayerNode* player = table->GetClientPlayer(seat);
        if (!player || player->cReady < 1)
            continue;
        // With 300 coins and a charge of 500 the difference is -200 and the player is left with 0.
        // The saturating subtraction stops at the type's limit where a plain one could overflow.
        player->lCoins = std::max<int64_t>(0, SaturatingSub(player->lCoins, charge));

        if (m_pPlayerNode[seat])
            m_pPlayerNode[seat]->UpdateMoney(player->lCoins, 0);
    }
}

// Builds the new match in a fixed order: lock, reset, events, skins, drawing, charges, start
// sequence. The reset has to precede AddMapEvent because it replaces the map layer.
void SnakeChessGameView::HandleGameStart(char* message, int length)
{
    SnakeGameStart start;
    if (!ReadGameStart(message, length, start))
        return;
    LockMsg("HandleGameStart");
    KillTimer(kContinueTimer); // the next match has begun: no fresh search screen for it
    OneStartResetGameInfo();
    PlayGameStartTime(0);
    ResetShowSeatIcon();
    Snake_TableInfo* table = GetTable();
    // A watching or merely matched view keeps its state and gives the lock back at once. Otherwise
    // the view becomes PLAYING and hands the lock to KeepStartLock further down, so it is settled
    // once on either path.
    const bool seated =
        table->m_iTableState != QZA_TableInfo::TABLE_WATCHING && table->m_iTableState != QZA_TableInfo::TABLE_MATCHED;
    if (seated)
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    else
        UnlockMsg();
    for (const SnakeMapEvent& e : start.events)
        m_pMapLayer->AddMapEvent(e);
    // Skins arrive in server order and the board takes client order. If server seat 0 maps to
    // client seat 1, skin[0] lands in skins[1]; a server seat without a client seat leaves the 0.
    int skins[2] = {0, 0};
    for (int server = 0; server < 2; ++server) {
        const int client = table->GetClientTablePos(server);
        if (Snake_TableInfo::IsSeat(client))
            skins[client] = start.skin[server];
    }
    m_pMapLayer->SetChessSkin(skins[0], skins[1]);
    // Drawn once, after the events and skins are in place.
    m_pMapLayer->DrawMap();
    ChargeEntry(table->GetBaseScore());
    // A second charge below 1 is skipped. Each charge is clamped by itself: 1000 coins, a base of
    // 800 and a second charge of 500 leave 200, then 0.
    if (table->GetSecondCharge() >= 1)
        ChargeEntry(table->GetSecondCharge());
    // With no search screen up there is no sequence to wait for, and KeepStartLock releases the
    // lock right away.
    const bool sequence = m_pSearchPlayer && m_pSearchPlayer->ShowChess();
    if (seated)
        KeepStartLock(sequence);
    // CreazyGame can set this flag but does not clear it, so a new match has to.
    table->SetCrazyGame(false);
    QZA_PlayerNode* own = table->GetClientPlayer(1);
    if (own && table->m_iTableState != QZA_TableInfo::TABLE_MATCHED)
        Snake_Data::UpdateGameInfo(own->iPlayNum, own->iWinNum);
}

// The start's lock waits for the search screen's start sequence; with none running nothing
// would let it go.
void SnakeChessGameView::KeepStartLock(bool sequence)
{
    // A flag already set means an earlier start's lock is still held. The new lock is then
    // released, so one lock at most stands behind the flag and the single release in
    // ReleaseStartLock matches it.
    if (sequence && !m_bStartLocked)
        m_bStartLocked = true;
    else
        UnlockMsg();
}

// Harmless without a held start lock: the flag is cleared along with the release, so a second call
// does not lower the count again.
void SnakeChessGameView::ReleaseStartLock()
{
    if (!m_bStartLocked)
        return;
    m_bStartLocked = false;
    UnlockMsg();
}

void SnakeChessGameView::CallBackMatchSuccessful()
{
    RemoveSearch(); // lets the start's lock go
    for (Snake_PlayerNode* panel : m_pPlayerNode) {
        if (panel)
            panel->setVisible(true);
    }
    // The board's hint is for the own side, so it depends on that panel.
    if (m_pPlayerNode[1])
        m_pMapLayer->ShowGameTips();
    if (m_pBaoDianAni) {
        m_pBaoDianAni->setVisible(true);
        m_pBaoDianAni->setAnimation(0, "baodian", false);
    }
    ShowHereNode();
}

// Opens a turn: marks whose it is, sets the countdowns, then skips the turn or readies the board.
// canRun 0 is a skipped turn, 2 and 3 add a word tip in StartTurn, and other values just start it.
void SnakeChessGameView::HandleGameRandShaiZi(char* message, int length)
{
    SnakeTurn turn;
    if (!ReadTurn(message, length, turn))
        return;
    Snake_TableInfo* table = GetTable();
    const int seat = table->GetClientTablePos(turn.serverSeat);
    eng::log("----------DiuShaiZi HandleGameRandShaiZi::iCurPlayer = [%d]cCanRun[%d]", seat, turn.canRun);
    // A seat other than 0 or 1 has no panel or piece, so the message is dropped before the current
    // player changes.
    if (!Snake_TableInfo::IsSeat(seat)) {
        eng::log("ERROR::HandleGameRandShaiZi server seat [%d] of no client seat, dropped", turn.serverSeat);
        return;
    }
    table->SetCurTablePlayer(seat);
    const int t = turn.seconds;
    // Both panels are set on each turn. With seat 0 and 20 seconds, panel 0 gets 20 and panel 1
    // gets zeros, so a countdown from the turn before does not stay on the wrong side.
    if (m_pPlayerNode[0])
        m_pPlayerNode[0]->SetSendCardTime(seat == 0 ? t : 0, seat == 0 ? t : 0, 0);
    if (m_pPlayerNode[1]) {
        if (seat == 1) {
            QZA_PlayerNode* own = table->GetClientPlayer(1);
            // A delay applies only to the own player with cTuoGuan at 1, and it is the one
            // GetGameInfoOK stored.
            const float delay = own && own->cTuoGuan == 1 ? table->m_fTuoGuanTurnTime : 0.0f;
            m_pPlayerNode[1]->SetSendCardTime(t, t, delay);
        } else {
            m_pPlayerNode[1]->SetSendCardTime(0, 0, 0);
        }
    }
    // A skipped turn readies nobody: its events are queued, NextEvent starts on them, and the
    // return keeps StartTurn from running. Text 59 is for the own side, 60 for the other.
    if (turn.canRun == 0) {
        ShowWordTips(QZGameText::getInstance()->GetTextString(kGameId, seat == 1 ? 59 : 60), WORD_TIPS_TYPE1, 2);
        for (const SnakeMapEvent& e : turn.events)
            m_pMapLayer->AddWaitEvent(e);
        m_pMapLayer->NextEvent();
        return;
    }
    const bool ownThrow = seat == 1 && table->m_iTableState != QZA_TableInfo::TABLE_WATCHING &&
                          table->m_iTableState != QZA_TableInfo::TABLE_MATCHED;
    // Must come before the pending fields are overwritten, or a turn still waiting would be lost
    // and this one started in its place.
    FlushPendingTurn();
    // While the bubble is visible the start is put off by one second. The fields hold the turn for
    // whichever comes first, the timer or FlushPendingTurn.
    if (m_pHereTips && m_pHereTips->isVisible()) {
        m_iPendingSeat = seat;
        m_iPendingCanRun = turn.canRun;
        scheduleOnce([this](float) { StartTurn(m_iPendingSeat, m_iPendingCanRun); }, 1.0f, kTurnSchedule);
    } else {
        StartTurn(seat, turn.canRun);
    }
    // The own turn's hint and preset dice do not wait behind the bubble.
    if (ownThrow) {
        if (m_pPlayerNode[1])
            m_pPlayerNode[1]->ShowGameTips();
        // SendRandSezi uses this number to roll the dice as soon as the player throws, before the
        // server's dice notice is back.
        table->m_iSeZiNum = turn.seZiNum;
    }
}

// Unscheduling first keeps the timer from starting the same turn a second time. With no turn
// waiting the call does nothing.
void SnakeChessGameView::FlushPendingTurn()
{
    if (!isScheduled(kTurnSchedule))
        return;
    unschedule(kTurnSchedule);
    StartTurn(m_iPendingSeat, m_iPendingCanRun);
}

// canRun 2 shows word tip 1 and canRun 3 shows word tip 2; with 1 the board is readied without a
// tip.
void SnakeChessGameView::StartTurn(int seat, int canRun)
{
    if (canRun == 2 || canRun == 3)
        Snake_GameWordTips::sharedGameWordTips()->ShowGameWordTips2(canRun == 3 ? 2 : 1, this, 1, eng::Vec2(), kWordTipsZ,
                                                                    nullptr);
    m_pMapLayer->SetPlayerReady(seat);
}

// Plays a throw the server has decided. SnakeDicePlan splits the events into a restriction to show
// now and events to queue, and gives two delays, one for the dice and one for the move.
void SnakeChessGameView::HandleGameShaiZiNumNotice(char* message, int length)
{
    SnakeDice dice;
    if (!ReadDice(message, length, dice))
        return;
    Snake_TableInfo* table = GetTable();
    const int seat = table->GetClientTablePos(dice.serverSeat);
    if (!Snake_TableInfo::IsSeat(seat)) {
        eng::log("ERROR::HandleGameShaiZiNumNotice server seat [%d] of no client seat, dropped", dice.serverSeat);
        return;
    }
    // A turn start still waiting would clear the queue this notice fills.
    FlushPendingTurn();
    // Still raised when this method returns, since the move has yet to run.
    LockMsg(nullptr);
    eng::log("pMsg->cMapEventCont = [%d]cRandNum[%d]cTableNumExtra[%d]", static_cast<int>(dice.events.size()),
             dice.value, dice.serverSeat);
    // A throw ends the countdown and the hint on both sides, whoever threw.
    for (Snake_PlayerNode* panel : m_pPlayerNode) {
        if (panel) {
            panel->SetSendCardTime(0, 0, 0);
            panel->HideGameTips();
        }
    }
    table->SetCurTablePlayer(seat);
    const bool ownThrow = seat == 1 && table->m_iTableState != QZA_TableInfo::TABLE_WATCHING &&
                          table->m_iTableState != QZA_TableInfo::TABLE_MATCHED;
    const SnakeDicePlan plan = SnakeDicePlan::Of(dice.events, ownThrow);
    // A restriction of 0 means there is none.
    if (plan.restriction)
        m_pMapLayer->RunSizeBuff(seat, plan.restriction);
    // Queued before the move is scheduled, so the events are waiting when the piece moves.
    for (const SnakeMapEvent& e : plan.queued)
        m_pMapLayer->AddWaitEvent(e);
    const float c = static_cast<float>(plan.diceDelay);
    const int value = dice.value;
    const bool fast = dice.fast;
    Snake_MapLayer* map = m_pMapLayer;
    if (ownThrow) {
        // The own roll is started by SendRandSezi, so this side gets RmoveTouzi and no second
        // roll. The delay is an action on the map itself: if the map is removed, the action ends
        // with it and the captured pointer is not used.
        if (c > 0) {
            eng::log("HandleGameShaiZiNumNotice RmoveTouzi after [%0.2f]", c);
            map->runAction(eng::Sequence::create(eng::DelayTime::create(c),
                                                 eng::CallFunc::create([map] { map->RmoveTouzi(); })));
        } else {
            eng::log("HandleGameShaiZiNumNotice RmoveTouzi now");
            map->RmoveTouzi();
        }
    } else if (c > 0) {
        // For the other side, or a view that is only watching, the roll starts here with the
        // notice's value. The second argument is true, where SendRandSezi passes false.
        map->runAction(eng::Sequence::create(eng::DelayTime::create(c), eng::CallFunc::create([map, value] {
                                                 eng::log("HandleGameShaiZiNumNotice111 RunTouziAni::[%d]", value);
                                                 map->RunTouziAni(static_cast<unsigned>(value), true);
                                             })));
    } else {
        eng::log("HandleGameShaiZiNumNotice222222 RunTouziAni::[%d]", value);
        map->RunTouziAni(static_cast<unsigned>(value), true);
    }
    // Unlike the actions above, this callback belongs to the view and could outlive the map it
    // captured. ClearMap therefore has to unschedule it before removing the layer.
    scheduleOnce(
        [map, value, fast, ownThrow](float) {
            if (ownThrow)
                eng::log("HandleGameShaiZiNumNotice33333333333333 RunTouziAni::[%d]ft[%0.2f]", value, fast ? 1.0 : 0.0);
            map->RandSezi(value, fast);
        },
        static_cast<float>(plan.moveDelay), kDiceSchedule);
}

// Adds one item during play and redraws at once, whereas a match start collects its events and
// draws them together. A rejected record or a missing board leaves things as they are.
void SnakeChessGameView::HandleMapEvent(char* message, int length)
{
    SnakeMapEvent e;
    if (ReadMapEvent(message, length, e) && m_pMapLayer)
        m_pMapLayer->AddMapEventAndDrawMap(e);
}

void SnakeChessGameView::AddOneStarToMap(void* message, int length)
{
    HandleMapEvent(static_cast<char*>(message), length);
}

void SnakeChessGameView::CreazyGame(char* message, int length)
{
    SnakeCrazy crazy;
    if (!ReadCrazy(message, length, crazy))
        return;
    Snake_TableInfo* table = GetTable();
    // A message without the crazy flag leaves the mode as it is; only the props below are handled.
    if (crazy.crazy) {
        if (m_pMapLayer)
            m_pMapLayer->CreazyGame();
        table->SetCrazyGame(true);
    }
    for (int server = 0; server < 2; ++server) {
        // One bit set per server seat. The log prints the masked values, so bits of 5 show as 1,
        // 0, 4 and then zeros.
        const int bits = crazy.props[server];
        const int client = table->GetClientTablePos(server);
        eng::log("iPorp  = [%d]m_pMapLayer[%d]", bits, m_pMapLayer ? 1 : 0);
        eng::log("CreazyGame::iPlayPropi[%d][%d][%d][%d][%d][%d][%d][%d][%d]", server, bits, bits & 1, bits & 2,
                 bits & 4, bits & 8, bits & 0x10, bits & 0x20, bits & 0x40);
        // Skips just this seat; the other one is still handled.
        if (!m_pMapLayer || !Snake_TableInfo::IsSeat(client))
            continue;
        for (int prop : ClearedDiceProps(bits))
            m_pMapLayer->InvalidProp(client, prop);
    }
}

// Sends the request, stops the current player's countdown and, if the turn brought a number from 1
// to 6, rolls the dice without waiting for the reply. With any other number, such as 0, no roll
// starts here. HandleGameShaiZiNumNotice carries on when the server answers.
void SnakeChessGameView::SendRandSezi()
{
    SendBoardMsg(DiceRequest(), kMsgDiceReq);
    Snake_TableInfo* table = GetTable();
    if (Snake_PlayerNode* panel = GetPlayerNode(table->GetCurTablePlayer()))
        panel->SetSendCardTime(0, 0, 0);
    CallBackClosePlayerDetails();
    eng::log("SendRandSezi::iSeZiNum = [%d]", table->m_iSeZiNum);
    if (table->m_iSeZiNum >= 1 && table->m_iSeZiNum <= 6)
        m_pMapLayer->RunTouziAni(static_cast<unsigned>(table->m_iSeZiNum), false);
}

// Rolls the caller's value instead of the table's number; a value outside 1 to 6 starts no dice
// here.
void SnakeChessGameView::SendRandSezi(int value)
{
    SendBoardMsg(DiceTestRequest(value), kMsgDiceReq);
    Snake_TableInfo* table = GetTable();
    if (Snake_PlayerNode* panel = GetPlayerNode(table->GetCurTablePlayer()))
        panel->SetSendCardTime(0, 0, 0);
    eng::log("SendRandSezi222::iSeZiNum = [%d]iPlayer[%d]", value, table->GetCurTablePlayer());
    if (value >= 1 && value <= 6)
        m_pMapLayer->RunTouziAni(static_cast<unsigned>(value), false);
}

// Sends nothing if the frame rules out another game. Notices with the same id come back to
// OnPlayerAgainGame.
void SnakeChessGameView::SendContinue()
{
    if (IFContinueGame())
        SendBoardMsg(ContinueRequest(), kMsgContinue);
}

// e.id is the amount, and at most 5 coins fly for it: 12 shows 5 coins while the panel is told 12.
// Coin i waits 0.05 * i seconds, hops for 0.25, holds for 0.05 * i + 0.6 and flies for 0.6, so the
// first lands after 1.45 seconds and a fifth after 1.85.
void SnakeChessGameView::FlyRpAction(const SnakeMapEvent& e, const eng::Vec2& from, const std::function<void()>& done)
{
    const int n = std::min<int>(e.id, 5);
    Snake_TableInfo* table = GetTable();
    const eng::Vec2 target = GetRPPosition();
    const int added = e.id;
    for (int i = 0; i < n; ++i) {
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("common_icon_exchange.png");
        // An empty sprite replaces a missing frame, so the sequence and its callbacks still run.
        if (!coin)
            coin = eng::Sprite::create();
        coin->setName(kCouponName);
        addChild(coin);
        coin->setPosition(convertToNodeSpace(from));
        const int r1 = std::rand();
        const int r2 = std::rand();
        eng::Vector<eng::FiniteTimeAction*> steps;
        // Hidden at first, or coins still waiting would already show at the start point.
        steps.pushBack(eng::Hide::create());
        steps.pushBack(eng::DelayTime::create(0.05f * i));
        steps.pushBack(eng::Show::create());
        // The remainder runs from 0 to 74, so the hop scatters a coin by -30 to 44 on each axis.
        steps.pushBack(eng::MoveBy::create(0.25f, eng::Vec2(r1 % 75 - 30.0f, r2 % 75 - 30.0f)));
        steps.pushBack(eng::DelayTime::create(0.05f * i + 0.6f));
        steps.pushBack(eng::MoveTo::create(0.6f, convertToNodeSpace(target)));
        // The last coin reports for the whole group, so the amount is added once, after the others
        // have landed. The player is looked up at the landing, not at take-off.
        if (i == n - 1) {
            steps.pushBack(eng::CallFunc::create([this, table, added, done] {
                if (Snake_PlayerNode* panel = GetPlayerNode(table->GetCurTablePlayer())) {
                    QZA_PlayerNode* player = table->GetClientPlayer(table->GetCurTablePlayer());
                    panel->AddRpAction(player ? player->lVouchers : 0, added);
                }
                if (done)
                    done();
            }));
        }
        // The first coin to land triggers the light and the sound. With a single coin both blocks
        // apply, and the vouchers are updated before the light.
        if (i == 0) {
            steps.pushBack(eng::CallFunc::create([this, table] {
                if (Snake_PlayerNode* panel = GetPlayerNode(table->GetCurTablePlayer()))
                    panel->ShowLight();
                AudioMgr::getInstance()->playEffect("sound/match_vs_to_coin.mp3", false);
            }));
        }
        // Last in the sequence, because it removes the node that runs the callbacks before it.
        steps.pushBack(eng::RemoveSelf::create());
        coin->runAction(eng::Sequence::create(steps));
    }
}

// Ends the match: stores the final coins and the history entry, shows the banner and prepares a
// hidden result screen for the schedule to reveal.
void SnakeChessGameView::HandleGameResult(char* message, int length)
{
    // The fixed offsets below read from this copy, so kResultCopySize must reach byte 95, the last
    // byte of the second total.
    char copy[kResultCopySize] = {};
    if (!ReadResult(message, length, copy))
        return;
    Snake_TableInfo* table = GetTable();
    eng::log("------------------------HandleGameResult-iState[%d]", table->m_iTableState);
    // A watching view is only reset: it gets no history entry, banner or result screen.
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING) {
        eng::log("2222222222222222------------------------HandleGameResult-");
        OneGameResetGameInfo();
        return;
    }
    if (m_pSnakeTop)
        m_pSnakeTop->ShowMyselfTuoGuan(false);
    table->SetAgainBack(false);
    // Held while the result is up; OnBtnContinue, a table change of kind 1 and standing up release
    // it. With m_iIntiveGame set, no lock is raised here.
    if (!table->m_iIntiveGame)
        LockMsg(nullptr);
    table->SetLocalGameResult(message, length);
    int64_t coins[2];
    // Two 8-byte totals in server order. memcpy reads them without needing the char buffer to be
    // aligned for int64_t.
    std::memcpy(&coins[0], copy + 80, 8);
    std::memcpy(&coins[1], copy + 88, 8);
    for (int server = 0; server < 2; ++server) {
        if (QZA_PlayerNode* player = table->GetServerPlayer(server))
            player->lCoins = coins[server];
    }
    UpdateLobbyUserInfo(table->GetClientPlayer(1), 1);
    for (Snake_PlayerNode* panel : m_pPlayerNode) {
        if (panel)
            panel->SetSendCardTime(0, 0, 0);
    }
    // 0 is a loss, 1 a win, 2 a draw. The cast keeps the sign whatever the platform's plain char
    // does, so 0xFF becomes -1 and shows no banner.
    const int result = static_cast<int8_t>(copy[48]);
    UserInfoModel::getInstance()->AddGameHistory(kGameId, result == 1, table->GetBaseScore());
    ShowResultBanner(result);
    CloseShowLayer();
    table->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    if (eng::Node* earlier = getChildByName(kResultName))
        earlier->removeFromParent(); // a repeated notice: the latest result shows, once
    Snake_GameResult* screen = Snake_GameResult::create();
    screen->initGameResult(this, this);
    screen->setVisible(false);
    screen->setName(kResultName);
    addChild(screen, 119);
    // The banner is gone after 0.2 + 1 seconds, so at 1.5 seconds the result screen appears
    // without it.
    schedule([this](float dt) { OnTimeDelayShowResult(dt); }, 1.5f, "OnTimeDelayShowResult");
}

// The result picks the row, background first and lettering second. A value outside 0 to 2 shows no
// banner and plays no sound.
void SnakeChessGameView::ShowResultBanner(int result)
{
    static const char* const frames[3][2] = {
        {"gameresult/sal_result_guochang_lose_bg.png", "gameresult/sal_result_guochang_lose.png"},
        {"gameresult/sal_result_guochang_win_bg.png", "gameresult/sal_result_guochang_win.png"},
        {"gameresult/sal_result_guochang_draw_bg.png", "gameresult/sal_result_guochang_draw.png"},
    };
    if (result < 0 || result > 2)
        return;
    eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName(frames[result][0]);
    if (!banner)
        banner = eng::Sprite::create();
    if (eng::Sprite* front = eng::Sprite::createWithSpriteFrameName(frames[result][1])) {
        const eng::Size size = banner->getContentSize();
        front->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        banner->addChild(front);
    }
    banner->setName("result_banner");
    addChild(banner, 200);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    banner->setPosition(mid - eng::Vec2(600, 0));
    banner->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, mid), eng::DelayTime::create(1),
                                            eng::RemoveSelf::create()));
    AudioMgr::getInstance()->playEffect("sound/Chess_shanxian.mp3", false);
}

// The schedule repeats, so the callback removes itself on its first run. The screen is looked up
// by name because it may have been removed in the meantime.
void SnakeChessGameView::OnTimeDelayShowResult(float)
{
    if (m_pSnakeTop)
        m_pSnakeTop->ShowMyselfTuoGuan(false);
    unschedule("OnTimeDelayShowResult");
    if (eng::Node* screen = getChildByName(kResultName))
        screen->setVisible(true);
}

void SnakeChessGameView::OnPlayerAgainGame(char* message, int length)
{
    SnakeContinue notice;
    if (!ReadContinue(message, length, notice))
        return;
    Snake_TableInfo* table = GetTable();
    const int seat = table->GetClientTablePos(notice.serverSeat);
    // Without a result screen, or for a seat that maps to no client seat, there is no mark to set;
    // the check for both players below still runs.
    if (Snake_GameResult* screen = GetResultScreen()) {
        if (Snake_TableInfo::IsSeat(seat))
            screen->PlayerContinue(seat, 0);
    }
    // Both continuing starts the next match; a running match takes no such notice (its reset
    // would take the board, and the lock of a move, away mid-move).
    if (notice.Both() && table->m_iTableState != QZA_TableInfo::TABLE_PLAYING)
        SetTimer(kContinueTimer, 1.0f, -1);
}

// Gives back the lock held for the result and resets the view. It goes on towards the next match
// only if the frame allows another game and the view is not watching.
void SnakeChessGameView::OnBtnContinue(eng::Ref*)
{
    UnlockMsg();
    OneGameResetGameInfo();
    Snake_TableInfo* table = GetTable();
    if (!IFContinueGame() || table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        return;
    table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    // Read as unsigned, so a byte of 200 stays 200 and does not become -56. This comes after
    // OneGameResetGameInfo, so that reset must leave the kept result in place.
    const auto startIn = static_cast<uint8_t>(table->m_szLocalGameResult[70]);
    const auto nextIn = static_cast<uint8_t>(table->m_szLocalGameResult[69]);
    // A countdown of 0 sends the ready request now; any other value starts the countdown, and no
    // request goes out from here.
    if (startIn != 0)
        PlayGameStartTime(startIn);
    else
        SendReadyReq();
    if (nextIn != 0)
        ShowTablePlayerNextTime(nextIn);
}

// Kind 0 only asks the server to leave the table. Kind 1 releases the lock and resets the view,
// and other kinds are ignored.
void SnakeChessGameView::CallBackChangeTable(int kind)
{
    if (kind == 0) {
        SendLeaveTableReq(kLeaveChangeTable);
        return;
    }
    if (kind != 1)
        return;
    UnlockMsg();
    Snake_TableInfo* table = GetTable();
    if (table->m_iEndAction == QZA_TableInfo::END_QUIT) {
        CallBackLeaveGame(); // leaving has taken down the view's layers: nothing to reset after it
        return;
    }
    // The first reset runs with END_CHANGE_TABLE set and the second with END_NOTHING, so the order
    // of these lines decides which end action each reset sees.
    table->m_iEndAction = QZA_TableInfo::END_CHANGE_TABLE;
    if (IFContinueGame())
        SendLeaveTableReq(kLeaveChangeTable);
    OneGameResetGameInfo();
    table->m_iEndAction = QZA_TableInfo::END_NOTHING;
    OneGameResetGameInfo();
}

// A watching view keeps its state and releases no lock. Otherwise the state becomes SEATED before
// the reset, so the reset no longer sees a match or a result.
void SnakeChessGameView::CallBackStandUp()
{
    Snake_TableInfo* table = GetTable();
    if (table->m_iTableState != QZA_TableInfo::TABLE_WATCHING) {
        UnlockMsg();
        table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    }
    OneGameResetGameInfo();
    SendLeaveTableReq(kLeaveStandUp);
}

void SnakeChessGameView::CallBackGameEnterBackGround()
{
    QZA_GameView::CallBackGameEnterBackGround();
    UnlockMsg();
    GetTable()->SetAgainBack(false);
}

// Cancels delayed work before replacing the layer: the dice callback holds a pointer to the old
// map, and a waiting turn would ready a side on the new one. If there is no map layer yet, none is
// created.
void SnakeChessGameView::ClearMap()
{
    unschedule(kDiceSchedule);
    unschedule(kTurnSchedule);
    // Removing a coin also ends its sequence, so one still in flight cannot add vouchers or call
    // back for the old board.
    while (eng::Node* coin = getChildByName(kCouponName))
        coin->removeFromParent();
    if (m_pMapLayer) {
        eng::log("----------------ClearMap----------------");
        m_pMapLayer->removeFromParent();
        m_pMapLayer = nullptr;
        UpdateBg();
        NewMapLayer();
    }
    unschedule("OnTimeDelayShowResult");
    // Removal is put off by 0.01 seconds, so the screen outlives the current call even when that
    // call came from the screen itself.
    if (eng::Node* result = getChildByName(kResultName))
        result->runAction(eng::Sequence::create(eng::DelayTime::create(0.01f), eng::RemoveSelf::create()));
}

// Judges the record without applying any of it. Both ends of the range, kStartSpot and
// kFinishSquare, are valid, and one square outside it refuses the whole record.
bool SnakeChessGameView::IsAgainLoginPartValid(char* part, int length)
{
    SnakeRejoin rejoin;
    if (!ReadRejoin(part, length, rejoin))
        return false;
    if (!Snake_TableInfo::IsSeat(GetTable()->GetClientTablePos(rejoin.serverSeat))) {
        eng::log("ERROR::IsAgainLoginPartValid server seat [%d] of no client seat", rejoin.serverSeat);
        return false;
    }
    for (int square : rejoin.square) {
        if (square < kStartSpot || square > kFinishSquare) {
            eng::log("ERROR::IsAgainLoginPartValid square [%d] off the board", square);
            return false;
        }
    }
    return true;
}

// Rebuilds a running match from one record: old locks, search screen and board go first, then
// skins, props and events are set and drawn, and last come the pieces and the turn. The pieces are
// put straight on their squares, with no moves replayed.
void SnakeChessGameView::PlayerAgainLoginRes(char* part, int length)
{
    SnakeRejoin rejoin;
    if (!ReadRejoin(part, length, rejoin))
        return;
    eng::log("PlayerAgainLoginRes");
    Snake_TableInfo* table = GetTable();
    const int current = table->GetClientTablePos(rejoin.serverSeat);
    // Drops all locks left from before the re-login. The loop ends only because each release
    // lowers the count.
    while (m_iLockMainMsgCount > 0)
        UnLockMainMsg();
    RemoveSearch();
    ClearMap();
    for (int seat = 0; seat < 2; ++seat) {
        if (Snake_PlayerNode* panel = EnsurePanel(seat))
            panel->SetPlayer(table->GetClientPlayer(seat));
    }
    if (m_pPlayerNode[1])
        m_pPlayerNode[1]->SetSendCardTime(0, 0, 0);
    int skins[2] = {0, 0};
    // -1 marks a server seat without a client seat, which the loops below skip.
    int clients[2] = {-1, -1};
    for (int server = 0; server < 2; ++server) {
        clients[server] = table->GetClientTablePos(server);
        if (Snake_TableInfo::IsSeat(clients[server]))
            skins[clients[server]] = rejoin.skin[server];
    }
    m_pMapLayer->SetChessSkin(skins[0], skins[1]);
    table->SetCrazyGame(rejoin.crazy);
    for (int server = 0; server < 2; ++server) {
        const int c = clients[server];
        if (!Snake_TableInfo::IsSeat(c))
            continue;
        for (int prop : RejoinProps(rejoin.props[server])) {
            // A shield takes two calls, ShowPlayerDun and the icon; other props get just the icon.
            if (prop == EVENT_PROP_SHIELD)
                m_pMapLayer->ShowPlayerDun(c, true);
            m_pMapLayer->AddOnePropIcon(c, prop);
        }
    }
    for (const SnakeMapEvent& e : rejoin.events)
        m_pMapLayer->AddMapEvent(e);
    m_pMapLayer->DrawMap();
    if (!Snake_TableInfo::IsSeat(current)) {
        eng::log("ERROR::PlayerAgainLoginRes server seat [%d] of no client seat", rejoin.serverSeat);
    } else {
        table->SetCurTablePlayer(current);
    }
    for (int server = 0; server < 2; ++server) {
        const int c = clients[server];
        if (!Snake_TableInfo::IsSeat(c))
            continue;
        QZA_PlayerNode* player = table->GetClientPlayer(c);
        if (m_pPlayerNode[c])
            m_pPlayerNode[c]->ShowTuoGuan(player ? player->cTuoGuan : 0);
        // Squares are stored before SetChessPos, which receives only a seat and so has to get the
        // square from elsewhere.
        table->SetPlayerPos(c, rejoin.square[server]);
    }
    m_pMapLayer->SetChessPos(0);
    m_pMapLayer->SetChessPos(1);
    // Both countdowns are cleared before the current side gets its remaining seconds; the reverse
    // order would wipe them.
    for (Snake_PlayerNode* panel : m_pPlayerNode) {
        if (panel) {
            panel->StopProgress();
            panel->SetSendCardTime(0, 0, 0);
        }
    }
    if (Snake_TableInfo::IsSeat(current)) {
        if (m_pPlayerNode[current])
            m_pPlayerNode[current]->SetSendCardTime(rejoin.secondsLeft, 0, 0);
        // At the throw step the current side is readied to throw. At any other step the pieces
        // already stand on their squares, so the move is reported as ended instead of being
        // played.
        if (rejoin.step == kRejoinStepThrow)
            m_pMapLayer->SetPlayerReady(current);
        else
            m_pMapLayer->SendMoveEnd();
    }
    // CallBackMatchSuccessful does this after a normal start; a re-login does not call it, so the
    // panels are shown here.
    for (Snake_PlayerNode* panel : m_pPlayerNode) {
        if (panel)
            panel->setVisible(true);
    }
    table->SetAgainBack(false);
    ResetShowSeatIcon();
}

} // namespace ns_snake_chess
