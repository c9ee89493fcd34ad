/*
 * Carries a battle-ship match from its start notice to its result, and rebuilds a running match
 * after a rejoin. CallBackHandleMainSocketNetMsg hands each match message to one handler, which
 * parses it into a notice struct, updates the shared table info and then the boards, player panels
 * and prompt strips. A match goes through start, placement, fixed fleets, alternating turns and
 * attacks, the enemy fleet and the result. Handlers that start an animation take the message lock,
 * and it has to be released again by a delay on the boards or by a later callback. Notices carry
 * server seats, which are mapped to client seats first: client seat 1 is the local player and seat
 * 0 the opponent.
 */
#include <algorithm>
#include <cstdio>

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Layer.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_GameWordTips.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/battle_ship/Chip_TipsNode.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_battle_ship {

namespace {
// Text ids looked up under kGameId for the prompt strips.
constexpr int kTextPlacement = 9;
constexpr int kTextFleetFixed = 10;
constexpr int kTextOwnTurn = 11;
constexpr int kTextOtherTurn = 12;
constexpr int kTextEnemyFleet = 38;
constexpr float kFleetLock = 2.0f;
constexpr float kEnemyFleetLock = 3.6f;
} // namespace

void Chip_GameView::AddLock() { LockMainMsg(); }

void Chip_GameView::SubLock() { UnLockMainMsg(); }

// The boards hold the delayed release: it goes with them when they are removed, and a full
// reset clears the lock.
void Chip_GameView::UnlockAfter(float seconds)
{
    // Without boards there is no node to run the delay, so the lock is released at once instead of
    // staying held.
    if (!m_pGameMap) {
        SubLock();
        return;
    }
    m_pGameMap->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                                eng::CallFunc::create([this] { SubLock(); })));
}

std::string Chip_GameView::PotText() const
{
    return BaseGlobal::GetMonyString(GetTable()->GetPotCoins(), 0, false);
}

void Chip_GameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    // The frame's handler sees every message first, even one too short for the check below, so the
    // handlers here run on top of whatever state it has set.
    QZA_GameView::CallBackHandleMainSocketNetMsg(message, length);
    TKByteReader reader = tablemsg::Reader(message, length);
    // The id is a 16-bit value at byte 4, so a message without a complete head is dropped before
    // it is read.
    if (!reader.has(0, kShipHeadSize))
        return;
    const unsigned id = reader.u16(4);
    eng::log(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>MainMsg : 0x%X", id);
    switch (id) {
    case SHIP_MSG_GAME_START_NOTICE: HandleGameStart(message, length); break;
    case SHIP_MSG_TURN_NOTICE: HandleSendCards(message, length); break;
    case SHIP_MSG_ATTACK_NOTICE: HandleWalkNotice(message, length, false); break;
    case SHIP_MSG_READY_NOTICE: HandlePlayMoveReady(message, length); break;
    case SHIP_MSG_FLEET_NOTICE: HandleResetChip(message, length); break;
    case SHIP_MSG_ENEMY_FLEET_NOTICE: HandlePlayShowOtherChip(message, length); break;
    case SHIP_MSG_RESULT_NOTICE: HandleGameResult(message, length); break;
    default: break;
    }
    eng::log(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>MainMsg : 0x%X End", id);
}

// Takes the stake and sets up the own fleet for placement. Placement itself opens in
// CallBackMatchSuccessful, which runs from here when no match screen is up. A notice that does not
// parse changes nothing.
void Chip_GameView::HandleGameStart(char* message, int length)
{
    ShipGameStartNotice notice;
    if (!ReadGameStartNotice(message, length, notice))
        return;
    Chip_TableInfo* table = GetTable();
    OneStartResetGameInfo();
    PlayGameStartTime(0);
    table->m_bAgainInBattle = false;
    // Table states 1 and 2 are kept as they are and skip the lock, the own fleet and the placement
    // phase. Any other state becomes TABLE_PLAYING.
    const bool watched = table->m_iTableState == 1 || table->m_iTableState == 2;
    if (watched) {
        eng::log("m_iBaseScore = %d", table->m_iRuleValue1);
        eng::log("m_iBaseScore str = %s", PotText().c_str());
    } else {
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    }
    // Boards may still be up here, for instance when KeepBoardsUp was set for the reset. New ones
    // are put up only when there are none.
    if (!m_pGameMap) {
        m_pGameMap = PutUpMap(0);
        m_pGameMap->ShowNowPlayerMap(-1);
    }
    if (!watched) {
        // Held across the match screen; the matching SubLock is in CallBackMatchSuccessful, which
        // also brings back the panels hidden here.
        AddLock();
        for (Chip_PlayerInfo* panel : m_pPlayerInfo)
            if (panel)
                panel->setVisible(false);
        // The start notice gives a square and an id for each piece but no rotation, so every piece
        // starts with rotation 0.
        for (int i = 0; i < kFleetSize; ++i)
            m_pGameMap->AddOneChip(notice.cMapIndex[i], notice.cChipID[i], 0);
        m_pGameMap->ShowSelfGuide(-1);
    }
    ApplyStake();
    if (!watched && m_pMatchLayer)
        m_pMatchLayer->ShowChess();
    else if (!watched)
        CallBackMatchSuccessful(); // no match screen to wait for
    table->m_iSettingTime = notice.iSettingTime;
}

// Takes the stake off the balances held locally for players who are ready, first m_iRuleValue1 and
// then, if positive, m_iRuleValue2. With 500 coins and values of 100 and 20 the panel goes to 400
// and then 380; with 50 coins it stays at 0 after both steps. The saturating subtraction guards
// against overflow and the max against a negative balance.
void Chip_GameView::ApplyStake()
{
    Chip_TableInfo* table = GetTable();
    for (int seat = 0; seat < Chip_TableInfo::kSeats; ++seat) {
        QZA_PlayerNode* player = table->GetClientPlayer(seat);
        if (!player || player->cReady < 1)
            continue;
        player->lCoins = std::max<int64_t>(0, SaturatingSub<int64_t>(player->lCoins, table->m_iRuleValue1));
        if (m_pPlayerInfo[seat]) {
            m_pPlayerInfo[seat]->UpdateMoney(player->lCoins, 0);
            m_pPlayerInfo[seat]->ShowMoveReady(0);
        }
        if (table->m_iRuleValue2 > 0) {
            player->lCoins = std::max<int64_t>(0, SaturatingSub<int64_t>(player->lCoins, table->m_iRuleValue2));
            if (m_pPlayerInfo[seat])
                m_pPlayerInfo[seat]->UpdateMoney(player->lCoins, 0);
        }
    }
}

// Ends the match screen phase that HandleGameStart began: the panels come back, the pot is shown,
// the lock is released and placement starts.
void Chip_GameView::CallBackMatchSuccessful()
{
    RemoveMatchLayer();
    for (Chip_PlayerInfo* panel : m_pPlayerInfo) {
        if (!panel)
            continue;
        panel->setVisible(true);
        // The panels were hidden outright, so they are made visible but fully transparent first,
        // and the fade then has something to bring in.
        panel->setOpacity(0);
        panel->runAction(eng::FadeIn::create(0.2f));
    }
    eng::log("m_iBaseScore = %d", GetTable()->m_iRuleValue1);
    eng::log("m_iBaseScore str = %s", PotText().c_str());
    if (m_pGameMap)
        m_pGameMap->SetBaseNum(PotText());
    // Pairs with the AddLock in HandleGameStart.
    SubLock();
    // A negative time is raised to 0 before the cast; otherwise -1 would turn into a huge unsigned
    // value and give a countdown of 100000 seconds.
    BaginSettingChip(static_cast<unsigned>(std::max(0, GetTable()->m_iSettingTime)));
}

// Opens the placement phase with the given time. With 0 seconds no countdown timer is started, but
// the phase and its controls still open.
void Chip_GameView::BaginSettingChip(unsigned int seconds)
{
    // The cap keeps the value well inside int32_t before the cast.
    m_iSettingTime = static_cast<int32_t>(std::min(seconds, 100000u));
    if (seconds != 0)
        SetTimer(kTimerSetting, 1.0f, 0);
    Chip_TableInfo* table = GetTable();
    table->m_iGameState = CHIP_STATE_SETTING;
    // Placement counts as the local player's turn; ShowPlacementDone and OnClickReady set this
    // back to -1.
    table->m_iTurnPos = 1;
    // ShowStrip adds a strip without replacing an older one, so leftovers have to go first.
    RemoveStrips(true);
    ShowStrip(kTipsNodeTime, kTextPlacement, float(m_iSettingTime), true, eng::Vec2(0, 36));
    ShowMoveSelfChip(true);
}

// Switches between the placement controls (ready and random buttons) and the battle controls
// (bottom buttons and the own panel). The purse tip is only hidden here; turning placement off
// does not bring it back. Each element may be absent, so each is checked.
void Chip_GameView::ShowMoveSelfChip(bool on)
{
    if (m_pGameTopLayer)
        m_pGameTopLayer->ShowBottomBtn(!on);
    if (m_pGameMap)
        m_pGameMap->ShowBottomBtn(!on);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->setVisible(!on);
    if (m_pBtnReady)
        m_pBtnReady->setVisible(on);
    if (m_pBtnRandom)
        m_pBtnRandom->setVisible(on);
    if (on && m_pPurseTip)
        m_pPurseTip->setVisible(false);
}

// The name is how RemoveStrips and the turn handlers find the strip again, so it has to be
// kTipsNode or kTipsNodeTime. The offset is measured from m_ptMid.
void Chip_GameView::ShowStrip(const char* name, int text, float seconds, bool showTime, const eng::Vec2& offset)
{
    eng::Node* strip =
        Chip_TipsNodeRect::CreateTipsNodeRect(QZGameText::getInstance()->GetTextString(kGameId, text), seconds, showTime, 0);
    strip->setName(name);
    strip->setPosition(m_ptMid + offset);
    StripHolder()->addChild(strip, 110);
}

// The prompt strips live on the top layer; the view holds them while it has none.
eng::Node* Chip_GameView::StripHolder()
{
    return m_pGameTopLayer ? static_cast<eng::Node*>(m_pGameTopLayer) : this;
}

// Brings a strip in from 720 units left of its resting place, holds it and lets it remove itself.
// With a stay of 1.5 it is gone 1.7 seconds after the call.
void Chip_GameView::SlideStrip(int text, float stay)
{
    ShowStrip(kTipsNode, text, 0, false, eng::Vec2(-720, 36));
    // An earlier sliding strip with the same name may still be up, so the loop goes on to the last
    // match; running the action on the first would move the old strip and leave the new one off to
    // the side.
    eng::Node* strip = StripHolder()->getChildByName(kTipsNode);
    for (eng::Node* child : StripHolder()->getChildren())
        if (child->getName() == kTipsNode)
            strip = child; // the newest
    strip->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, m_ptMid + eng::Vec2(0, 36)),
                                           eng::DelayTime::create(stay), eng::RemoveSelf::create()));
}

// Several sliding strips can be up at once, hence the loop. The timed strip stays unless withTime
// is set.
void Chip_GameView::RemoveStrips(bool withTime)
{
    eng::Node* holder = StripHolder();
    while (eng::Node* strip = holder->getChildByName(kTipsNode))
        strip->removeFromParent();
    if (withTime)
        if (eng::Node* strip = holder->getChildByName(kTipsNodeTime))
            strip->removeFromParent();
}

void Chip_GameView::OnClickRandom(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pGameMap)
        m_pGameMap->RandAllChip();
}

// Ends placement on screen, as ShowMoveSelfChip(false) does, and also clears m_iTurnPos. A caller
// that knows whose turn it is must store the seat after this call, as PlayerAgainLoginRes does.
void Chip_GameView::ShowPlacementDone()
{
    if (m_pGameTopLayer)
        m_pGameTopLayer->ShowBottomBtn(true);
    if (m_pGameMap)
        m_pGameMap->ShowBottomBtn(true);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->setVisible(true);
    if (m_pBtnReady)
        m_pBtnReady->setVisible(false);
    if (m_pBtnRandom)
        m_pBtnRandom->setVisible(false);
    GetTable()->m_iTurnPos = -1;
}

// Reports the placement as finished and switches the controls at once, without waiting for an
// answer. The game state is not changed here; HandleResetChip moves it to CHIP_STATE_WAIT when the
// fleet notice comes.
void Chip_GameView::OnClickReady(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    GetTable()->m_iTurnPos = -1;
    std::array<char, kPlacementDoneReqSize> request = BuildPlacementDoneRequest();
    SendRequest(request.data(), SHIP_MSG_PLACEMENT_DONE_REQ, int(request.size()));
    ShowPlacementDone();
    if (m_pGameMap) {
        m_pGameMap->HideAllGuide();
        m_pGameMap->HideAllRoteteBtn();
    }
}

void Chip_GameView::HandlePlayMoveReady(char* message, int length)
{
    ShipReadyNotice notice;
    if (!ReadReadyNotice(message, length, notice))
        return;
    const int seat = GetTable()->GetClientTablePos(notice.cSeat);
    // GetPlayerInfo gives null for a seat other than 0 or 1, so a seat that does not map is
    // ignored.
    if (Chip_PlayerInfo* panel = GetPlayerInfo(seat))
        panel->ShowMoveReady(1);
    if (seat == 1 && m_pGameMap)
        m_pGameMap->HideAllRoteteBtn();
}

// Replaces the local arrangement with the fleet, props and weapon counts from the notice and ends
// the placement phase. The lock then holds for kFleetLock seconds while the strip plays.
void Chip_GameView::HandleResetChip(char* message, int length)
{
    ShipFleetNotice notice;
    if (!ReadFleetNotice(message, length, notice))
        return;
    Chip_TableInfo* table = GetTable();
    table->m_vcSelfChip.clear();
    ShowPlacementDone();
    table->m_iGameState = CHIP_STATE_WAIT;
    eng::log("chip[%d][%d][%d][%d][%d]", notice.cChipID[0], notice.cChipID[1], notice.cChipID[2], notice.cChipID[3],
             notice.cChipID[4]);
    eng::log("cMapIndex[%d][%d][%d][%d][%d]", notice.cMapIndex[0], notice.cMapIndex[1], notice.cMapIndex[2],
             notice.cMapIndex[3], notice.cMapIndex[4]);
    eng::log("cRotate[%d][%d][%d][%d][%d]", notice.cRotate[0], notice.cRotate[1], notice.cRotate[2], notice.cRotate[3],
             notice.cRotate[4]);
    if (m_pGameMap) {
        // Touches are cancelled before the pieces go, so no drag is left on a removed piece. The
        // old pieces must be removed before the loop adds the notice's fleet, or both sets would
        // stand on the board.
        m_pGameMap->CancelAllTouch(false);
        m_pGameMap->RemoveAllChess();
        for (const ChipInfo& chip : FleetOf(1, notice.cMapIndex, notice.cChipID, notice.cRotate, false))
            m_pGameMap->AddOneChip(chip);
        for (const PropInfo& prop : PropsOf(notice.cPropMap)) {
            eng::log("增加道具 iMapPos[%d] %s", prop.iMapIndex, prop.iPropID == E_PROP_LEIDA9 ? "E_PROP_LEIDA9" : "E_PROP_DAODAN4");
            m_pGameMap->AddOneProp(prop);
        }
        m_pGameMap->HideAllGuide();
        m_pGameMap->PrintChess("游戏开始", 1);
    }
    // Stored before UpdatePropNum is called, so the refresh comes after the new counts are in
    // place.
    table->m_iPropNum[E_PROP_BOOM1] = notice.cBoomNum;
    table->m_iPropNum[E_PROP_LEIDA9] = notice.cRadarNum;
    table->m_iPropNum[E_PROP_DAODAN4] = notice.cMissileNum;
    if (m_pGameMap) {
        m_pGameMap->UpdatePropNum();
        m_pGameMap->AddTitleStatusNode();
        m_pGameMap->ResetMapCell();
    }
    for (Chip_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->ShowMoveReady(-1);
    RemoveStrips(true);
    SlideStrip(kTextFleetFixed, 1.5f);
    ShowPurseTip();
    AddLock();
    UnlockAfter(kFleetLock);
}

// Opens a turn for the seat in the notice: turn state, weapon selection, visible board and
// countdown. An own turn sets CHIP_STATE_ATTACK, the opponent's CHIP_STATE_WAIT.
void Chip_GameView::HandleSendCards(char* message, int length)
{
    ShipTurnNotice notice;
    if (!ReadTurnNotice(message, length, notice))
        return;
    Chip_TableInfo* table = GetTable();
    const int seat = table->GetClientTablePos(notice.cTableNumExtra);
    eng::log("HandleSendCards pServer->cTableNumExtra = %d , iRemindRoundTime =%d iTablePos:%d ", notice.cTableNumExtra,
             notice.iRemindRoundTime, seat);
    // A seat that does not map is dropped before any state changes.
    if (seat < 0)
        return;
    table->setWalkPlayer(-1);
    table->m_iTurnPos = seat;
    for (Chip_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->ShowMoveReady(-1);
    if (seat == 1) {
        // The notice's radar and missile counts are taken over only on the local player's turn,
        // replacing the ones HandleWalkNotice counts down locally.
        table->m_iPropNum[E_PROP_LEIDA9] = notice.iRadarNum;
        table->m_iPropNum[E_PROP_DAODAN4] = notice.iMissileNum;
        table->m_iGameState = CHIP_STATE_ATTACK;
    } else {
        table->m_iGameState = CHIP_STATE_WAIT;
    }
    if (m_pGameMap) {
        int weapon = -1;
        if (seat == 1) {
            // Keeps the radar or missile chosen earlier while some are left and falls back to
            // E_PROP_BOOM1 otherwise. With the radar chosen and a count of 1 it stays selected;
            // with 0 the turn starts on E_PROP_BOOM1. On the opponent's turn weapon stays -1 and
            // the choice is forgotten.
            const int chosen = table->m_iSelectProp;
            weapon = (chosen == E_PROP_LEIDA9 || chosen == E_PROP_DAODAN4) && table->GetPropNum(chosen) > 0 ? chosen
                                                                                                           : E_PROP_BOOM1;
        } else {
            table->m_iSelectProp = -1;
        }
        m_pGameMap->SelectProp(weapon);
        m_pGameMap->ShowNowPlayerMap(seat);
        m_pGameMap->UpdatePropNum();
    }
    // The timed strip is left alone because ShowSendCardLastTime replaces it itself.
    RemoveStrips(false);
    ShowSendCardLastTime(seat, notice.iRemindRoundTime, notice.iNoHeadAction != 0);
    const int state = table->m_iTableState;
    if (state == 1 || state == 2) {
        // In these two states the panel's countdown, just set from the remaining seconds, is set
        // again from the full turn time.
        if (Chip_PlayerInfo* panel = GetPlayerInfo(seat))
            panel->SetSendCardTime(table->m_iTurnTime, 0, 0);
    } else if (seat == 1 && m_pGameMap) {
        m_pGameMap->ShowBoomGuide(-1);
    }
}

// Shows the turn strip and runs the countdown on the panel of the given client seat while clearing
// the other one. A seat other than 0 or 1 shows no strip and clears both panels.
void Chip_GameView::ShowSendCardLastTime(int seat, int seconds, bool noPulse)
{
    if (eng::Node* strip = StripHolder()->getChildByName(kTipsNodeTime))
        strip->removeFromParent();
    seconds = std::max(0, seconds);
    if (seat == 1)
        ShowStrip(kTipsNodeTime, kTextOwnTurn, float(seconds), true, eng::Vec2(0, -250));
    else if (seat == 0)
        ShowStrip(kTipsNodeTime, kTextOtherTurn, float(seconds), true, eng::Vec2(0, 50));
    Chip_TableInfo* table = GetTable();
    for (int server = 0; server < Chip_TableInfo::kSeats; ++server) {
        const int client = table->GetClientTablePos(server);
        Chip_PlayerInfo* panel = GetPlayerInfo(client);
        if (!panel)
            continue;
        if (client == seat) {
            QZA_PlayerNode* own = table->GetClientPlayer(1);
            // The delay applies only to the local player's own countdown while cTuoGuan is on;
            // otherwise it is 0.
            const float delay = client == 1 && own && own->cTuoGuan > 0 ? table->m_fTuoGuanTurnTime : 0.0f;
            panel->SetSendCardTime(seconds, table->m_iTurnTime, delay);
            if (!noPulse)
                panel->ActionHead();
        } else {
            panel->SetSendCardTime(0, 0, 0);
        }
        panel->ShowMoveReady(-1);
    }
}

// Plays one attack on the boards and holds the lock for as long as the animation lasts. The
// countdowns stop here and start again with the next turn notice.
void Chip_GameView::HandleWalkNotice(char* message, int length, bool)
{
    ShipAttackNotice notice;
    if (!ReadAttackNotice(message, length, notice))
        return;
    // The weapon and square come from the message and are checked before use: valid squares run
    // from 0 to kMapCells - 1, and anything else is logged and dropped.
    if (!IsWeapon(notice.cPropID) || notice.cMapIndex < 0 || notice.cMapIndex >= kMapCells) {
        eng::log("HandleWalkNotice: weapon %d at square %d, dropped", notice.cPropID, notice.cMapIndex);
        return;
    }
    Chip_TableInfo* table = GetTable();
    CloseAllGuide();
    if (m_pGameMap)
        m_pGameMap->CancelAllTouch(false);
    const int seat = table->GetClientTablePos(notice.cSeat);
    if (seat < 0)
        return;
    if (eng::Node* strip = StripHolder()->getChildByName(kTipsNodeTime))
        strip->removeFromParent();
    for (Chip_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->SetSendCardTime(0, 0, 0);
    table->setWalkPlayer(seat);
    // Leaves before AddLock, so no lock is taken when there is nothing to animate.
    if (!m_pGameMap)
        return;
    AddLock();
    // Counts down only the radar and missile, and only for the local player's attacks. The next
    // own turn notice overwrites the result.
    if (seat == 1 && (notice.cPropID == E_PROP_LEIDA9 || notice.cPropID == E_PROP_DAODAN4))
        table->AddPropNum(notice.cPropID, -1);
    m_pGameMap->SelectProp(-1);
    m_pGameMap->HideAllGuide();
    LogAttack(notice);
    const AttackDraw draw = DecodeAttack(notice, seat == 1);
    // Only ships sunk by the local player are recorded, so the table's sink list holds the
    // opponent's losses.
    if (seat == 1)
        for (const ChipInfo& sunk : draw.vcSink)
            table->AddSinkChip(sunk.iChipID);
    // Returns the length of the animation in seconds, which sets when the lock is released.
    const float length2 = m_pGameMap->ShowBoomEnemy(draw.iPropID, draw.iMapIndex, draw.iResult, draw.vcSink);
    eng::log("fDelTime = %0.2f", double(length2));
    UnlockAfter(length2);
}

// The indices are fixed: cOpenMap needs nine entries and the other four arrays four each, so a
// change to the notice's array sizes has to be matched here.
void Chip_GameView::LogAttack(const ShipAttackNotice& notice)
{
    const signed char* hit = notice.cJiZhong;
    const signed char* prop = notice.cKillProp;
    const signed char* sunk = notice.cJiChen;
    const signed char* first = notice.cJiChenIndex;
    const signed char* open = notice.cOpenMap;
    eng::log("iReadNum=======%d cJiZhong[%d][%d][%d][%d]", TargetCount(notice.cPropID), hit[0], hit[1], hit[2], hit[3]);
    eng::log("cKillProp[%d][%d][%d][%d]", prop[0], prop[1], prop[2], prop[3]);
    eng::log("cJiChen[%d][%d][%d][%d]", sunk[0], sunk[1], sunk[2], sunk[3]);
    eng::log("cJiChenIndex[%d][%d][%d][%d]", first[0], first[1], first[2], first[3]);
    eng::log("pNotice::cOpenMap[%d][%d][%d][%d][%d][%d][%d][%d][%d]", open[0], open[1], open[2], open[3], open[4],
             open[5], open[6], open[7], open[8]);
}

void Chip_GameView::HandlePlayShowOtherChip(char* message, int length)
{
    ShipEnemyFleetNotice notice;
    if (!ReadEnemyFleetNotice(message, length, notice))
        return;
    ShowEnemyFleet(FleetOf(0, notice.cMapIndex, notice.cChipID, notice.cRotate, true));
}

// Reveals the opponent's fleet with no seat on turn. ShowPlacementDone is called here for its
// effect on the controls and for clearing m_iTurnPos.
void Chip_GameView::ShowEnemyFleet(const std::vector<ChipInfo>& fleet)
{
    GetTable()->setWalkPlayer(-1);
    if (m_pGameMap) {
        m_pGameMap->ShowAllOtherChip(fleet);
        m_pGameMap->HideAllGuide();
        m_pGameMap->ShowNowPlayerMap(-1);
    }
    RemoveStrips(true);
    SlideStrip(kTextEnemyFleet, 2.0f);
    ShowPlacementDone();
    AddLock();
    UnlockAfter(kEnemyFleetLock);
}

// Settles the match: updates the balances, leaves the seat, clears the turn displays and schedules
// the result screen. When the table is being watched, only the per-game reset is done.
void Chip_GameView::HandleGameResult(char* message, int length)
{
    ShipResultNotice notice;
    if (!ReadResultNotice(message, length, notice))
        return;
    Chip_TableInfo* table = GetTable();
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING) {
        OneGameResetGameInfo();
        return;
    }
    CloseResult();
    if (m_pGameMap) {
        m_pGameMap->ShowNowPlayerMap(-1);
        m_pGameMap->SelectProp(-1);
    }
    // No delayed release is scheduled for this lock; CallBackChangeTable with kind 1 and
    // CallBackStandUp are the callbacks here that release it.
    AddLock();
    RemoveStrips(false);
    table->SetLocalGameResult(message, length);
    long long ownChange = 0;
    // The notice's arrays are indexed by server seat and the players by client seat, so each entry
    // is mapped. Coins arrive as a change and are added with saturation, while vouchers arrive as
    // a balance and are overwritten.
    for (int server = 0; server < Chip_TableInfo::kSeats; ++server) {
        const int client = table->GetClientTablePos(server);
        QZA_PlayerNode* player = table->GetClientPlayer(client);
        if (!player)
            continue;
        player->lCoins = SaturatingAdd(player->lCoins, notice.lChangeCoins[server]);
        player->lVouchers = notice.lSecondBalance[server];
        if (client == 1)
            ownChange = notice.lChangeCoins[server];
    }
    // Comes after the loop so that the lobby gets the settled balance.
    UpdateLobbyUserInfo(table->GetClientPlayer(1), 1);
    SendLeaveTableReq(kLeaveStandUp);
    CallBackSetTuoGuan(0);
    CloseShowLayer();
    // Cleared only after the loop above has mapped the server seats to client seats.
    table->m_iMyServerPos = 0;
    table->SetAgainBack(false);
    Chip_GameWordTips::sharedGameWordTips()->CloseGameWordTips(false);
    for (Chip_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->SetSendCardTime(0, 0, 0);
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Chip_GameView::ShowResultGuochang), 0.5f);
    // ownChange is the coin change of client seat 1, and stays 0 if no player was found there.
    UserInfoModel::getInstance()->AddGameHistory(kGameId, notice.bWin == 1, ownChange);
}

// Kind 0 only asks the server for another table. Kind 1 releases the lock, resets the game and
// goes on to a new table if the game may continue; other kinds do nothing more than hide the
// waiting icons.
void Chip_GameView::CallBackChangeTable(int kind)
{
    if (m_pGameTopLayer) {
        m_pGameTopLayer->ShowWaitIntoIcon(0, false);
        m_pGameTopLayer->ShowWaitIntoIcon(1, false);
    }
    eng::log("----->>>>>>>>>>>>>>>>>>>>>>>>>>>>>>CallBackChangeTable  iType[%d]", kind);
    QZA_TableInfo* table = GetTable();
    if (kind == 0) {
        SendLeaveTableReq(kLeaveChangeTable);
        return;
    }
    if (kind != 1)
        return;
    SubLock();
    // A quit chosen earlier wins over the table change.
    if (table->m_iEndAction == QZA_TableInfo::END_QUIT) {
        CallBackLeaveGame();
        return;
    }
    // Set for the duration of IFContinueGame and the reset, then put back to END_NOTHING so it
    // does not affect the next game.
    table->m_iEndAction = QZA_TableInfo::END_CHANGE_TABLE;
    if (IFContinueGame())
        SendLeaveTableReq(kLeaveChangeTable);
    OneGameResetGameInfo();
    table->m_iEndAction = QZA_TableInfo::END_NOTHING;
}

void Chip_GameView::CallBackStandUp()
{
    QZA_TableInfo* table = GetTable();
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        return;
    SubLock();
    // Set before the reset, so the reset runs with the table already in the seated state.
    table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    OneGameResetGameInfo();
    ResetShowSeatIcon();
}

// The table information also carries a battle-ship value, kept in the table info.
void Chip_GameView::HandleGameInfoRes(char* message, int length)
{
    int32_t value = 0;
    // A message without the value keeps the old one. It is stored before the frame's handler, so
    // anything that handler triggers sees the new value.
    if (ReadGameInfoValue(message, length, value))
        GetTable()->m_iShipValue = value;
    QZA_GameView::HandleGameInfoRes(message, length);
}

void Chip_GameView::GetGameInfoOK(char*, int)
{
    if (m_pGameMap)
        m_pGameMap->SetBaseNum(PotText());
}

bool Chip_GameView::IsAgainLoginPartValid(char* part, int length)
{
    // Parses into a local record that is thrown away, so the check has no side effects.
    // PlayerAgainLoginRes uses the same reader, and the two accept the same data.
    ShipRejoinRecord record;
    return ReadRejoinRecord(part, length, record);
}

// Rebuilds the match from the rejoin record: panels and own fleet first, then either the placement
// phase or the running battle, and last the pot.
void Chip_GameView::PlayerAgainLoginRes(char* part, int length)
{
    ShipRejoinRecord record;
    if (!ReadRejoinRecord(part, length, record))
        return;
    Chip_GameWordTips::sharedGameWordTips()->CloseGameWordTips(false);
    AddGameElement();
    ResetShowSeatIcon();
    CloseShowLayer();
    Chip_TableInfo* table = GetTable();
    for (int seat = 0; seat < Chip_TableInfo::kSeats; ++seat) {
        // The next line and the match screen branch below use the panels without a null check, so
        // EnsurePanel must leave one for each seat.
        EnsurePanel(seat, 1);
        m_pPlayerInfo[seat]->SetPlayerInfo(table->GetClientPlayer(seat));
    }
    if (m_pGameMap)
        for (int i = 0; i < kFleetSize; ++i)
            if (record.cSelfChipID[i] != 0)
                m_pGameMap->AddOneChip(record.cSelfMapIndex[i], record.cSelfChipID[i], record.cSelfRotate[i]);
    if (record.cSetting == 1) {
        // Opens the placement controls for the time left. The loop then closes them again through
        // ShowPlacementDone if the record says the local player is already ready.
        BaginSettingChip(record.cLeftTime);
        for (int server = 0; server < Chip_TableInfo::kSeats; ++server) {
            const int client = table->GetClientTablePos(server);
            if (Chip_PlayerInfo* panel = GetPlayerInfo(client))
                panel->ShowMoveReady(record.cReady[server]);
            if (client == 1 && record.cReady[server] == 1)
                ShowPlacementDone();
            else if (client == 1)
                ShowMoveSelfChip(true);
        }
        if (m_pGameMap)
            m_pGameMap->ShowNowPlayerMap(-1);
    } else {
        table->m_bAgainInBattle = true;
        // Must come before m_iTurnPos is set below, because it resets that field to -1.
        ShowPlacementDone();
        const int seat = table->GetClientTablePos(record.iSendCardPos);
        eng::log("PlayerAgainLoginRes=============iSendCardPos = [%d]", seat);
        table->m_iTurnPos = seat;
        // The last argument suppresses the head animation, since the turn was already under way.
        ShowSendCardLastTime(seat, record.cLeftTime, true);
        table->m_iPropNum[E_PROP_BOOM1] = record.cBoomNum;
        table->m_iPropNum[E_PROP_LEIDA9] = record.cRadarNum;
        table->m_iPropNum[E_PROP_DAODAN4] = record.cMissileNum;
        if (m_pGameMap) {
            m_pGameMap->ShowNowPlayerMap(seat);
            m_pGameMap->AddTitleStatusNode();
            m_pGameMap->UpdatePropNum();
        }
        RestoreBoards(record);
        if (seat == 1) {
            table->m_iGameState = CHIP_STATE_ATTACK;
            if (m_pGameMap)
                m_pGameMap->SelectProp(E_PROP_BOOM1);
        } else {
            table->m_iGameState = CHIP_STATE_WAIT;
        }
    }
    if (m_pMatchLayer) {
        // The panels are shown directly rather than through CallBackMatchSuccessful, which would
        // also release a lock and start placement again.
        for (Chip_PlayerInfo* panel : m_pPlayerInfo)
            panel->setVisible(true);
        RemoveMatchLayer();
    }
    if (m_pGameMap)
        m_pGameMap->SetBaseNum(PotText());
}

// Redraws both boards from the record and then the sunk ships of each side. cMap is indexed by
// server seat, so each board is mapped to its client seat and skipped if that is neither 0 nor 1.
void Chip_GameView::RestoreBoards(const ShipRejoinRecord& record)
{
    Chip_TableInfo* table = GetTable();
    for (int server = 0; server < Chip_TableInfo::kSeats && m_pGameMap; ++server) {
        const int client = table->GetClientTablePos(server);
        if (client != 0 && client != 1)
            continue;
        m_pGameMap->ShowRejoinBoard(client, record.cMap[server]);
    }
    for (const ChipInfo& chip : FleetOf(0, record.cOtherSinkIndex, record.cOtherSinkID, record.cOtherSinkRotate, true)) {
        // The sink list may already hold this ship from before the rejoin, so it is added only
        // once. It is recorded even when no boards are up.
        if (!table->HasSinkChip(chip.iChipID))
            table->AddSinkChip(chip.iChipID);
        if (m_pGameMap)
            m_pGameMap->ShowSinkChip(chip, 0);
    }
    // The local player's losses are only drawn, not recorded, in line with HandleWalkNotice.
    for (const ChipInfo& chip : FleetOf(1, record.cSelfSinkIndex, record.cSelfSinkID, record.cSelfSinkRotate, true))
        if (m_pGameMap)
            m_pGameMap->ShowSinkChip(chip, 0);
}

} // namespace ns_battle_ship
