// The round of bacca vudu: the game's messages and the chain of animation steps.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "backend/BackendLobbyServices.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "games/bacca_vudu/BaccaVuduBanker.h"
#include "games/bacca_vudu/BaccaVuduChipCount.h"
#include "games/bacca_vudu/BaccaVuduEffectLayer.h"
#include "games/bacca_vudu/BaccaVuduGameLogic.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduSelfChip.h"
#include "games/bacca_vudu/BaccaVuduTableBetLayer.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZB_TaskStripLayer.h"

namespace ns_bacca_vudu {

namespace {

// The seconds from now to a server time, held within the int range.
int SecondsLeft(int64_t endTime, int64_t now)
{
    // The subtraction is done in 64 bits so that it cannot overflow an int, and the result is
    // clamped before the cast. An end time of 1000 at 985 gives 15; a time already past gives a
    // negative number.
    const int64_t left = endTime - now;
    return static_cast<int>(std::max<int64_t>(std::min<int64_t>(left, INT32_MAX), INT32_MIN));
}

// Each size covers the last field its handler reads. The other-bet notice, for instance, has four
// 8-byte totals from offset 16 and a 4-byte count at 48, which ends at 52.
constexpr int kStartBetSize = 16;
constexpr int kStopBetSize = BaccaVuduRoomInfo::kStopNoticeSize;
constexpr int kOtherBetSize = 52;
constexpr int kTableInfoSize = 172;
constexpr int kBetResSize = 32;
constexpr int kBetReqSize = 24;
constexpr int kTaskTextSize = 128;
constexpr int kTaskDoneLine = 22;

// Longer messages pass and their extra bytes are ignored; a null or short one is logged and
// dropped before any state changes.
bool Fits(const char* msg, int len, int need, const char* what)
{
    if (msg && len >= need)
        return true;
    eng::log("%s: message of %d bytes dropped", what, len);
    return false;
}

// Gives a view into the message and copies nothing, so the result is valid only as long as the
// buffer, and the caller must have checked the size first.
const char (*AreaHands(const char* msg, int at))[BaccaVuduRoomInfo::kHandSize]
{
    return reinterpret_cast<const char (*)[BaccaVuduRoomInfo::kHandSize]>(msg + at);
}

} // namespace

// ---------------------------------------------------------------- messages

void BaccaVuduGameView::HandleStartBetNotice(char* msg, int len)
{
    if (!Fits(msg, len, kStartBetSize, "HandleStartBetNotice"))
        return;
    const int endTime = TKByteReader(msg, static_cast<std::size_t>(len)).i32(12);
    // The old round is cleared before state 1 is set, so that the new betting phase starts with
    // fresh totals and chip limits.
    OneGameResetGameInfo();
    GameRoom()->SetState(1);
    if (m_pTable) {
        m_pTable->StartBet();
        m_pTable->ShowBetTipsAni(1);
    }
    if (m_pBanker)
        m_pBanker->ChangeState(1, SecondsLeft(endTime, Now()));
    // Step 0 lets this hold go. Without an effect layer there is no banner to report that step, so
    // it is called directly; otherwise the queue would stay held.
    HoldMessages(1);
    if (m_pEffects)
        m_pEffects->ShowStartBetEffect();
    else
        CallBackGameAni(0, 0);
}

// Betting ends on screen only when the banker's countdown has run out. A notice that arrives with
// at least one second left is stored in the room model, and CallBackTimeOut applies it later.
void BaccaVuduGameView::HandleStopBetNotice(char* msg, int len)
{
    if (!Fits(msg, len, kStopBetSize, "HandleStopBetNotice"))
        return;
    BaccaVuduRoomInfo* room = GameRoom();
    if (m_pBanker && m_pBanker->GetCountdown() >= 1) {
        std::memcpy(room->m_szStopNotice, msg, kStopBetSize);
        room->m_bStopNoticeHeld = true;
        return;
    }
    ApplyStopNotice(msg);
}

// Moves the round from betting to the cards: state, player count, banker and cards first, then the
// stop banner, whose end leads to step 1.
void BaccaVuduGameView::ApplyStopNotice(const char* msg)
{
    BaccaVuduRoomInfo* room = GameRoom();
    // Cleared first, so a later timeout cannot apply the same notice again.
    room->m_bStopNoticeHeld = false;
    room->SetState(2);
    room->CountRoundWithoutBet();
    room->m_iOnlineNum = TKByteReader(msg, kStopBetSize).i32(88);
    UpdateOnlineNum();
    if (m_pTable)
        m_pTable->ShowBetTipsAni(2);
    if (m_pBanker)
        m_pBanker->ChangeState(2, 11);
    // The cards have to be in the room model before the banner starts, because the steps after it
    // deal and flip them.
    room->SetCards(msg + 48, AreaHands(msg, 56));
    // Stays taken through dealing, flipping and the return of the chips, until step 4 releases it.
    HoldMessages(1);
    if (m_pEffects)
        m_pEffects->ShowStopBetEffect();
    else
        CallBackGameAni(1, 0);
}

// Stores the result in the room model and, if the cards are done with, starts the payout. Step 4
// of the chain calls it a second time for a result that came too early.
void BaccaVuduGameView::HandleGameResultNotice(char* msg, int len)
{
    BaccaVuduRoomInfo* room = GameRoom();
    if (!room->SetLocalGameResult(msg, len))
        return;
    for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a) {
        room->m_llAreaTotal[a] = room->ResultAreaTotal(a);
        if (m_pTable)
            m_pTable->UpdateOtherBetInfo();
    }
    // In any other state the result is stored but not played. This also keeps a repeated result
    // from paying out twice, since the state is 3 by then.
    if (room->GetState() != 2)
        return;
    room->SetState(3);
    if (m_pBanker)
        m_pBanker->ChangeState(3, SecondsLeft(room->ResultNextRoundTime(), Now()));
    // Held for the whole payout; EndOfRound releases it.
    HoldMessages(1);
    // Taken before the payout starts, because without a table EndOfRound runs inside this call and
    // may already quit the game.
    const bool played = room->m_llSelfTotal >= 1;
    const bool won = room->ResultNet() > 0;
    const int64_t winnings = room->ResultWinnings();
    if (m_pTable)
        m_pTable->DealLosePool();
    else
        EndOfRound();
    // Rounds without a bet of the player's own leave no history entry.
    if (played)
        UserInfoModel::getInstance()->AddGameHistory(kGameId, won, winnings);
}

void BaccaVuduGameView::HandleOtherBetNotice(char* msg, int len)
{
    if (!Fits(msg, len, kOtherBetSize, "HandleOtherBetNotice"))
        return;
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    int64_t totals[BaccaVuduRoomInfo::kAreaCount];
    for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a) {
        totals[a] = reader.i64(16 + 8 * static_cast<std::size_t>(a));
        // All totals are checked before one is stored, so a bad message leaves the table as it
        // was.
        if (totals[a] < 0) {
            eng::log("HandleOtherBetNotice: negative area total dropped");
            return;
        }
    }
    BaccaVuduRoomInfo* room = GameRoom();
    room->m_iOnlineNum = reader.i32(48);
    UpdateOnlineNum();
    int64_t added = 0;
    for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a) {
        // The message carries totals and not single bets, so the new chips are the difference: 500
        // known and 800 reported means 300 more on that area.
        const int64_t delta = totals[a] - room->m_llAreaTotal[a]; // both are 0 or more: no overflow
        room->m_llAreaTotal[a] = totals[a];
        if (m_pTable)
            m_pTable->AddChips(a, delta, true, kSourceOthers, nullptr);
        // Only the sign of the sum matters, for the sound below; on overflow the last difference
        // stands in for it.
        if (!AddCoins(added, delta, added))
            added = delta;
    }
    if (added > 0)
        ui::Sound("audio/game_baccavudu_multibet.mp3");
    if (m_pTable)
        m_pTable->UpdateOtherBetInfo();
}

// Rebuilds the table for a player who arrives in the middle of a round. The whole snapshot is
// checked first, then the bets are booked and the screen is brought to the state it names.
void BaccaVuduGameView::HandleTableInfoNotice(char* msg, int len)
{
    if (!Fits(msg, len, kTableInfoSize, "HandleTableInfoNotice"))
        return;
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    const int state = reader.i32(12);
    int64_t own[BaccaVuduRoomInfo::kAreaCount];
    int64_t totals[BaccaVuduRoomInfo::kAreaCount];
    int64_t ownTotal = 0;
    bool sound = state >= 0 && state <= 3;
    for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a) {
        own[a] = reader.i64(64 + 8 * static_cast<std::size_t>(a));
        totals[a] = reader.i64(32 + 8 * static_cast<std::size_t>(a));
        // Negative amounts or an overflowing sum of own bets spoil the whole snapshot, which is
        // then dropped before the room model is touched.
        sound = sound && own[a] >= 0 && totals[a] >= 0 && AddCoins(ownTotal, own[a], ownTotal);
    }
    BaccaVuduRoomInfo* room = GameRoom();
    int64_t start = 0;
    if (!sound || !AddCoins(room->m_stSelf.m_llMoney, ownTotal, start)) {
        eng::log("HandleTableInfoNotice: state %d or bets out of range, dropped", state);
        return;
    }
    const int endTime = reader.i32(96);
    room->SetState(state);
    room->m_iOnlineNum = reader.i32(16);
    if (m_pTable)
        m_pTable->ShowBetTipsAni(state);
    if (m_pBanker)
        m_pBanker->ChangeState(state, SecondsLeft(endTime, Now()));
    // The money is noted before the own bets are booked, and the bet total is added afterwards.
    // With 8000 in hand and a total of 1000 the start money becomes 9000, the base for the chip
    // limit in ReCountChipIndex.
    room->m_llRoundStartMoney = room->m_stSelf.m_llMoney;
    for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a) {
        room->AddBetMoney(a, own[a]);
        room->AddLastOneBetMoney(a, own[a]);
        room->m_llAreaTotal[a] = totals[a];
    }
    int64_t roundStart = 0;
    room->m_llRoundStartMoney = AddCoins(room->m_llRoundStartMoney, room->m_llSelfTotal, roundStart)
                                    ? roundStart
                                    : room->m_llRoundStartMoney;
    // Auto bet does not survive a new snapshot; the player has to switch it on again.
    room->m_cAutoBet = 0;
    UpdateOnlineNum();
    room->SetHistoryFromSnapshot(msg + 100);
    if (m_pTable) {
        m_pTable->TurnToState(state);
        // Only during betting and the cards are there bets to draw on the table.
        if (state == 1 || state == 2) {
            for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a)
                m_pTable->AddChips(a, totals[a], false, kSourceOthers, nullptr);
            m_pTable->UpdateSelfBetInfo();
        }
    }
    // A payout already under way is not replayed: the state becomes 0 and the player waits for the
    // next round. With state 0, a result that still arrives is stored but not played.
    if (state == 0 || state == 3) {
        room->SetState(0);
        if (m_pBanker)
            m_pBanker->ChangeState(0, 0);
        if (m_pEffects)
            m_pEffects->ShowNextRound(SecondsLeft(endTime, Now()));
    } else if (state == 2) {
        if (m_pTable)
            m_pTable->ShowBetTipsAni(2);
        if (m_pBanker)
            m_pBanker->ChangeState(2, 11);
        // Joining during the cards enters the same chain as a stop notice, from the banner on,
        // with its own hold for step 4 to release.
        room->SetCards(msg + 132, AreaHands(msg, 140));
        HoldMessages(1);
        if (m_pEffects)
            m_pEffects->ShowStopBetEffect();
        else
            CallBackGameAni(1, 0);
    }
    if (m_pSelfChip)
        m_pSelfChip->InitDefaultIndex();
    if (m_pTable)
        m_pTable->UpdateHistory();
    if (m_pHistory)
        m_pHistory->UpdateInfo();
    if (m_pSelfChip)
        m_pSelfChip->UpdateAutoSelect();
    // Comes after the bets are booked and the default chip is set, so the limit covers the bets
    // found in the snapshot.
    ReCountChipIndex(false);
}

void BaccaVuduGameView::ShowBetRefusal(int result)
{
    switch (result) {
    case 1: ui::Toast(ui::Text(13)); break;
    case 2: ui::Toast(ui::Text(14)); break;
    case 3: ui::Toast(ui::Text(9)); break;
    case 4: ui::Toast(ui::Text(10)); break;
    default: ui::Toast("Bet failed."); break;
    }
}

// A bet is booked when it is placed, so success needs no work here. A refusal shows its reason and
// takes the coins back from the area.
void BaccaVuduGameView::HandleBetRes(char* msg, int len)
{
    eng::log("HandleBetRes");
    if (!Fits(msg, len, kBetResSize, "HandleBetRes"))
        return;
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    const int result = reader.i32(12);
    if (result == 0)
        return;
    ShowBetRefusal(result);
    const int area = reader.i32(16);
    // The area comes from the message and is used as an index, so it is checked before anything is
    // reverted.
    if (area < 0 || area >= BaccaVuduRoomInfo::kAreaCount) {
        eng::log("HandleBetRes: area %d outside 0 to 3, nothing taken back", area);
        return;
    }
    const int64_t amount = reader.i64(24);
    if (m_pTable) {
        m_pTable->RevertChip(area, amount);
    } else {
        BaccaVuduRoomInfo* room = GameRoom();
        // Without a table to revert the chip, the amount is taken out of both records here,
        // limited to what the area can give back.
        const int64_t back = room->RevertableAmount(area, amount);
        room->AddBetMoney(area, -back);
        room->AddLastOneBetMoney(area, -back);
    }
    UpdateSelfInfo();
}

// ---------------------------------------------------------------- bets

void BaccaVuduGameView::CallBackBetReq(int area, long long amount)
{
    if (m_pTable)
        m_pTable->ShowBetTipsAni(2);
    if (m_pBanker)
        m_pBanker->ChangeBetTipsState(2);
    // The area goes to offset 12 and the amount to offset 16, which fills the 24 bytes. The first
    // 12 bytes stay zero here, as the message id is passed to SendToMain separately.
    char msg[kBetReqSize] = {};
    const int32_t wireArea = area;
    const int64_t wireAmount = amount;
    std::memcpy(msg + 12, &wireArea, 4);
    std::memcpy(msg + 16, &wireAmount, 8);
    SendToMain(msg, BaccaVuduGameLogic::kBetReq, sizeof msg);
    UpdateSelfInfo();
    // The request follows the booking, so the remaining budget is smaller now and the selected
    // chip may have to drop.
    ReCountChipIndex(false);
}

void BaccaVuduGameView::CallBackAuto(char on)
{
    if (on == 0) {
        if (m_pSelfChip)
            m_pSelfChip->UpdateAutoSelect();
        return;
    }
    BaccaVuduRoomInfo* room = GameRoom();
    // The stored bets are placed only into an open betting phase where the player has not bet yet,
    // so a repeated call cannot place them twice.
    if (on != 1 || !room->m_cAutoBet || room->m_llSelfTotal != 0 || room->GetState() != 1)
        return;
    ui::Sound("audio/game_baccavudu_betchip.mp3");
    for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a) {
        const int64_t amount = room->m_llAutoBet[a];
        if (amount <= 0)
            continue;
        // Each area is checked on its own: one that fails is passed over, and the loop still tries
        // the rest.
        if (room->CheckBetAmount(a, amount) != 0) {
            // The automatic bet does not pass the check: skipped, and auto bet stops.
            room->m_cAutoBet = 0;
            ui::Toast(ui::Text(11));
            if (m_pSelfChip)
                m_pSelfChip->UpdateAutoSelect();
            continue;
        }
        // Booked before the request goes out, so the check of the next area already counts this
        // bet. HandleBetRes undoes it if the server refuses.
        room->AddBetMoney(a, amount);
        if (m_pTable)
            m_pTable->AddChips(a, amount, true, kSourceSelf, nullptr);
        CallBackBetReq(a, amount);
        if (m_pTable)
            m_pTable->UpdateSelfBetInfo();
    }
}

// ---------------------------------------------------------------- the chain of steps

void BaccaVuduGameView::CallBackTimeOut(int state, int)
{
    BaccaVuduRoomInfo* room = GameRoom();
    // Only the end of the betting countdown counts, and only if a notice is waiting.
    if (state != 1 || !room->m_bStopNoticeHeld)
        return;
    // A copy, so that the notice being read does not lie inside the room model that
    // ApplyStopNotice is changing.
    char notice[BaccaVuduRoomInfo::kStopNoticeSize];
    std::memcpy(notice, room->m_szStopNotice, sizeof notice);
    ApplyStopNotice(notice);
}

// One call per finished step. Step 0 ends the start banner; 1 to 4 run from the stop banner
// through dealing, flipping and the chips to the release of the queue; 5 covers the payout,
// divided by state; 6 ends the flight of a task reward. Where a part is missing, steps 1 to 3 call
// the next one directly, so the chain still reaches the release in step 4.
void BaccaVuduGameView::CallBackGameAni(int type, int state)
{
    BaccaVuduRoomInfo* room = GameRoom();
    switch (type) {
    case 0:
        // Released before the automatic bets, which are due as soon as betting is open.
        HoldMessages(-1);
        CallBackAuto(1);
        break;
    case 1:
        if (m_pTable)
            m_pTable->DealCard();
        else
            CallBackGameAni(2, 0);
        break;
    case 2:
        if (m_pTable)
            m_pTable->FlipCards();
        else
            CallBackGameAni(3, 0);
        break;
    case 3:
        if (m_pTable)
            m_pTable->FadeShowChips();
        if (m_pHistory)
            m_pHistory->UpdateInfo();
        // Makes up for CallbackUpdateDailyTask, which leaves the strip unchanged in state 2 so
        // that it does not move before the cards are open.
        UpdateTaskProgress();
        if (!m_pTable)
            CallBackGameAni(4, 0);
        break;
    case 4:
        HoldMessages(-1);
        // A result that came while the stop notice was still waiting has been stored but not
        // played, and this is where it starts. State 2 shows that no payout has begun yet.
        if (room->ResultNextRoundTime() >= 1 && room->GetState() == 2) {
            char result[BaccaVuduRoomInfo::kResultSize];
            // A copy, so the handler is not given the room model's own buffer as its message.
            std::memcpy(result, room->m_szResult, sizeof result);
            HandleGameResultNotice(result, sizeof result);
        }
        break;
    case 5:
        eng::log("BACCA_VUDU_ANIID_DEAL_REWARDS       state[%d]", state);
        // State 0 pays out the win pool, 1 collects the chips, 3 floats the winnings if there are
        // any and 2 closes the round.
        if (state == 0 && m_pTable)
            m_pTable->DealWinPool();
        else if (state == 1 && m_pTable)
            m_pTable->CollectChipsFromPool();
        else if (state == 3 && room->ResultWinnings() != 0 && m_pEffects)
            m_pEffects->ShowFloatMoney(room->ResultWinnings(), room->m_ptSelfPos);
        else if (state == 2)
            EndOfRound();
        break;
    case 6:
        // Only a flight whose hold is still taken lets one go: the pop-up outlives a reconnect.
        if (m_iTaskRewardHolds > 0) {
            --m_iTaskRewardHolds;
            HoldMessages(-1);
        }
        // ShowGetRewardLayer raised the strip over the pop-up; here it goes back to its usual
        // order.
        if (m_pTaskLayer)
            m_pTaskLayer->setLocalZOrder(kTaskZOrder);
        break;
    default: break;
    }
}

// Closes the payout: state 0, the leave the player booked, the release of the queue, the big-win
// panel and then the checks for low money.
void BaccaVuduGameView::EndOfRound()
{
    BaccaVuduRoomInfo* room = GameRoom();
    room->SetState(0);
    UpdateSelfInfo();
    // Leaving comes before the win panel and the money checks, none of which run for a player on
    // the way out.
    if (room->m_iLeaveAfterRound == 1) {
        QuitGame(nullptr);
        return;
    }
    HoldMessages(-1);
    const int64_t net = room->ResultNet();
    const int64_t winnings = room->ResultWinnings();
    int64_t twice = 0;
    // The panel needs a net gain and winnings of at least twice the stake: with 500 staked, 1000
    // shows it and 900 does not. An overflow while doubling leaves it out.
    if (net >= 1 && MulCoins(room->m_llSelfTotal, 2, twice) && winnings >= twice && m_pEffects)
        m_pEffects->ShowWinResult(winnings);
    int64_t least = 0;
    // Below three times the first chip the player counts as out of money: with a first chip of
    // 100, anything under 300. An overflow counts as too little.
    if (!MulCoins(room->ChipValue(0), 3, least) || room->m_stSelf.m_llMoney < least) {
        UpdateLobbyUserInfo(Own(), 0);
        SelfBankrupt();
    }
    if (net < 0 && room->m_cAutoBet) {
        int64_t thrice = 0;
        // After a lost round auto bet needs three times its sum in hand: stored bets of 400 call
        // for 1200. With less, the remembered bets are cleared and the selector is redrawn.
        if (!MulCoins(room->AutoBetSum(), 3, thrice) || thrice > room->m_stSelf.m_llMoney) {
            room->ClearLastOneBetMoney();
            CallBackAuto(0);
        }
    }
}

// ---------------------------------------------------------------- daily tasks

ns_bgame_qz_game::QZB_TaskStripLayer* BaccaVuduGameView::NewTaskLayer()
{
    ns_bgame_qz_game::QZB_TaskStripLayer::Model model;
    model.gameId = kGameId;
    model.finishLine = kTaskDoneLine;
    // The strip asks for its data through this function each time and stores no pointer. It reads
    // the global pointer directly and returns null when the room model is gone.
    model.task = []() -> ns_bgame_qz_game::QZB_TaskStrip* {
        BaccaVuduRoomInfo* room = g_pBandarTableInfo;
        return room ? &room->m_stTask : nullptr;
    };
    ns_bgame_qz_game::QZB_TaskStripLayer* strip = ns_bgame_qz_game::QZB_TaskStripLayer::create(model);
    strip->SetOwner(this);
    return strip;
}

void BaccaVuduGameView::UpdateTaskProgress()
{
    if (m_pTaskLayer)
        m_pTaskLayer->UpdateProgressInfo();
}

void BaccaVuduGameView::ShowTaskAllFinish(bool done)
{
    if (m_pTaskLayer)
        m_pTaskLayer->ShowAllFinishText(done);
}

void BaccaVuduGameView::OpenTaskDetail()
{
    if (m_pTaskLayer)
        m_pTaskLayer->OpenDetailLayer();
}

void BaccaVuduGameView::SetTaskShown(bool shown)
{
    if (m_pTaskLayer)
        m_pTaskLayer->setVisible(shown);
}

// Refreshes the id, progress and target only; the strip's text stays as CallbackGetDailyTask left
// it.
void BaccaVuduGameView::TakeDailyTask(int taskId)
{
    const VexaDailyTaskInfo task = UserInfoModel::getInstance()->GetDailyTask(taskId);
    ns_bgame_qz_game::QZB_TaskStrip& strip = GameRoom()->m_stTask;
    strip.iTaskID = task.iTaskID;
    strip.llAmountN = task.iProgress;
    strip.llAmountM = task.iTarget;
}

void BaccaVuduGameView::CallbackGetDailyTask(ns_bgame_qz_game::ActGameSendDailyTaskToClient task)
{
    TKByteReader reader(task.bytes, sizeof task.bytes);
    // An id below 1, or a 1 in the field after it, means there is no task to show.
    if (reader.i32(12) < 1 || reader.i32(16) == 1) {
        SetTaskShown(false);
        return;
    }
    ns_bgame_qz_game::QZB_TaskStrip& strip = GameRoom()->m_stTask;
    strip.iTaskID = reader.i32(12);
    strip.llAmountN = reader.i64(216);
    strip.llAmountM = reader.i64(224);
    std::memset(strip.szText, 0, sizeof strip.szText);
    // At most 127 bytes are copied over the cleared text, and strnlen keeps the read inside the
    // field even if it has no terminating zero.
    std::memcpy(strip.szText, task.bytes + 20, strnlen(task.bytes + 20, kTaskTextSize - 1));
    SetTaskShown(true);
    UpdateTaskProgress();
}

void BaccaVuduGameView::CallbackGetNewDailyTask(int taskId)
{
    // Sent even when no task follows, so listeners hear of the change in both cases.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_GET_DAILY_TASK_INFO", nullptr);
    if (taskId <= 0) {
        SetTaskShown(false);
        return;
    }
    TakeDailyTask(taskId);
    UpdateTaskProgress();
}

void BaccaVuduGameView::CallbackUpdateDailyTask(int taskId)
{
    if (taskId < 1) {
        SetTaskShown(false);
        return;
    }
    TakeDailyTask(taskId);
    // During the cards the new progress is stored but not drawn; step 3 of the chain draws it.
    if (GameRoom()->GetState() != 2)
        UpdateTaskProgress();
}

// Brings the strip in line with the stored task, opens the reward for kind 2 or the detail for a
// fresh task of kind 0, and logs the two cases as completed or started.
void BaccaVuduGameView::CallBackRefreshTaskInfo()
{
    const ns_bgame_qz_game::QZB_TaskStrip& strip = GameRoom()->m_stTask;
    if (strip.iTaskID > 0 || strip.iValueF == 1) {
        SetTaskShown(true);
        UpdateTaskProgress();
        ShowTaskAllFinish(strip.iValueF == 1);
        if (strip.iKind == 2)
            ShowGetRewardLayer();
    }
    const char* event = nullptr;
    if (strip.iKind == 2) {
        event = "mission_complete";
    } else if (strip.iKind == 0 && strip.iValueF == 0) {
        OpenTaskDetail();
        event = "mission_start";
    }
    if (!event || (strip.iValueG != 0 && strip.iValueG != 1))
        return;
    // The logged value keeps the two groups apart by adding 1000: task 7 is logged as 7, or as
    // 1007 when iValueG is 1.
    const int value = strip.iValueG == 1 ? strip.iTaskID + 1000 : strip.iTaskID;
    HttpMgr::getInstance()->SendBehaviourLog(event, 207, kGameId, value, 1, "", "", "", "", "");
}

// Shows the reward while the queue is held. The hold lasts beyond the pop-up, until the flight
// that follows it reports step 6.
void BaccaVuduGameView::ShowGetRewardLayer()
{
    if (m_pTaskLayer)
        m_pTaskLayer->setLocalZOrder(kTaskRewardZOrder);
    HoldMessages(1);
    // Counted separately so that step 6 can tell whether its hold still exists after a reconnect.
    ++m_iTaskRewardHolds;
    eng::log("ShowTaskReward");
    const ns_bgame_qz_game::QZB_TaskStrip& strip = GameRoom()->m_stTask;
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = 3;
    if (strip.iValueA == 1) {
        QZPropInfo item;
        item.m_iPropId = 2;
        item.m_lPropNum = strip.iValueB;
        reward.items.push_back(item);
        int32_t& lottery = UserInfoModel::getInstance()->m_iVoucher;
        int32_t sum = 0;
        // Adds the reward to the local balance at once; a sum that would overflow leaves the old
        // value.
        lottery = __builtin_add_overflow(lottery, strip.iValueB, &sum) ? lottery : sum;
    }
    reward.zOrder = kRewardPopUpZOrder;
    reward.autoCloseSeconds = 2;
    // The callback owns a reference to the view, which keeps it alive until the pop-up lets the
    // callback go.
    eng::RefPtr<BaccaVuduGameView> self(this);
    reward.closed = [self] {
        // With no effect layer, or with the view off the screen, no flight would report back, so
        // step 6 is called directly to release the hold and lower the strip.
        if (self->m_pEffects && self->isRunning())
            self->m_pEffects->PlayGetTaskReward(ui::WorldOf(ui::Find(self->m_pImgCenterBottom, "nodeIcon")));
        else
            self->CallBackGameAni(6, 0);
    };
    BackendLobbyServices::ShowReward(this, reward);
}

} // namespace ns_bacca_vudu
