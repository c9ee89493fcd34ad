/*
 * Runs a round from server messages: start opens betting (state 1), stop begins the flight (state
 * 2), game-state reports move the multiplier until a crash, and the result closes the round (state
 * 3). Each handler checks the message length before reading fixed offsets, then updates the room
 * model and the sub-layers. Bets asked for outside state 1 are queued and sent at the next start.
 * Wins feed the timer-driven coin count, and a crash takes a message hold until its animation
 * reports the end. A table snapshot restores the state for a player who joins midway.
 */
#include <cmath>
#include <cstdint>

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "games/crash/CrashGameBGAni.h"
#include "games/crash/CrashGameBetWin.h"
#include "games/crash/CrashGameEffect.h"
#include "games/crash/CrashGameHistory.h"
#include "games/crash/CrashGameLogic.h"
#include "games/crash/CrashGameRankWin.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashGameView.h"
#include "games/crash/CrashMessages.h"

// The crash view's round: the crash messages, bets and cash-outs.
namespace ns_crash_game {

namespace {

using Panel = CrashGameBetWin;

// Longer messages pass too, so fields added at the end do no harm. The handlers read at fixed
// offsets without further checks and rely on this one.
bool Fits(int len, int size, const char* name)
{
    if (len >= size)
        return true;
    eng::log("%s: message of %d bytes, needs %d; dropped", name, len, size);
    return false;
}

bool ValidSlot(int slot) { return slot == 0 || slot == 1; }

} // namespace

// ---------------------------------------------------------------- start, stop, end

void CrashGameView::HandleStartBetNotice(char* msg, int len)
{
    if (!Fits(len, kStartBetSize, "HandleStartBetNotice"))
        return;
    // The reset comes before the new countdown, state and bets are stored, so it cannot wipe them.
    OneGameResetGameInfo();
    CrashGameRoomInfo* room = Crash();
    // The difference is taken in 64 bits because two extreme 32-bit values could overflow, then
    // cut to 0..INT32_MAX: 1500 - 900 gives 600, 900 - 1500 gives 0.
    int64_t countdown = static_cast<int64_t>(ReadI32(msg, 16)) - ReadI32(msg, 12);
    room->m_iCountdown = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(countdown, INT32_MAX)));
    // State 1 has to be set before StartBetForSlot runs; CallBackBetReq would otherwise queue the
    // bets and not send them.
    room->SetState(1);
    if (m_pEffect) {
        m_pEffect->CleanRatioText();
        m_pEffect->CleanTimeAni();
        m_pEffect->SetStartTimeAni(room->m_iCountdown);
        m_pEffect->SetSocketImage(true);
    }
    if (m_pRankWin) {
        m_pRankWin->ClearRankItem();
        m_pRankWin->SetRandRed(false);
    }
    if (m_pBGAni)
        m_pBGAni->RestBGPos();
    for (int slot = 0; slot < CrashGameRoomInfo::kSlotCount; ++slot)
        StartBetForSlot(slot);
}

// Carries a slot into the new round: an automatic bet repeats its amount, a queued one is sent
// now, and any other slot gets a free panel.
void CrashGameView::StartBetForSlot(int index)
{
    CrashGameRoomInfo* room = Crash();
    CrashBetSlot& slot = room->m_vcSlots[index];
    CrashGameBetWin* panel = GetBetWin(index);
    if (panel)
        panel->m_llLastWin = 0;
    const int64_t coins = Own()->m_llMoney;
    if (slot.bAutoBet) {
        if (slot.llAmount > coins || room->m_llWaitingMoney > coins) {
            if (panel)
                panel->SetBtnState(Panel::kFree);
            ShowText(kTextBankrupt);
            return;
        }
        CallBackBetReq(index, slot.llAmount);
        if (panel)
            panel->SetBtnState(Panel::kAutoBet);
    } else if (slot.bQueued) {
        CallBackBetReq(index, slot.llAmount);
        if (panel)
            panel->SetBtnState(Panel::kPlaced);
    } else if (panel) {
        panel->SetBtnState(Panel::kFree);
    }
}

void CrashGameView::HandleStopBetNotice(char*, int len)
{
    if (!Fits(len, kHeadSize, "HandleStopBetNotice"))
        return;
    CrashGameRoomInfo* room = Crash();
    room->SetState(2);
    if (m_pEffect) {
        m_pEffect->SetSocketImage(false);
        m_pEffect->CleanTimeAni();
    }
    if (m_pRankWin)
        m_pRankWin->SetWaitResultState();
    for (int i = 0; i < CrashGameRoomInfo::kSlotCount; ++i)
        if (room->m_vcSlots[i].bPlaced && GetBetWin(i))
            GetBetWin(i)->SetBtnState(Panel::kFlying);
}

// Settles a slot's panel once the round is over. An automatic bet the coins no longer cover is
// switched off. bankruptDone says that the other slot has already run SelfBankrupt, which handles
// both slots, so it runs once for the pair.
bool CrashGameView::RoundEndForSlot(int index, bool bankruptDone, bool& counted)
{
    CrashGameRoomInfo* room = Crash();
    CrashBetSlot& slot = room->m_vcSlots[index];
    CrashGameBetWin* panel = GetBetWin(index);
    const int64_t coins = Own()->m_llMoney;
    bool ranBankrupt = false;
    if (slot.bAutoBet) {
        if (slot.llAmount > coins || room->m_llWaitingMoney > coins) {
            slot.bAutoBet = false;
            if (!bankruptDone) {
                SelfBankrupt();
                ranBankrupt = true;
            }
            if (panel)
                panel->SetBtnState(Panel::kFree);
            return ranBankrupt;
        }
        if (panel)
            panel->SetBtnState(Panel::kAutoBet);
    } else if (!slot.bQueued && panel) {
        panel->SetBtnState(Panel::kFree);
    }
    counted = counted || slot.bPlaced;
    return false;
}

void CrashGameView::HandleGameResultNotice(char*, int len)
{
    if (!Fits(len, kHeadSize, "HandleGameResultNotice"))
        return;
    Crash()->SetState(3);
    if (m_pEffect)
        m_pEffect->CleanAllRocketEffect();
    // Slot 0 goes first and hands its result to slot 1. Two placed bets still make one history
    // entry here.
    bool counted = false;
    const bool bankrupt = RoundEndForSlot(0, false, counted);
    RoundEndForSlot(1, bankrupt, counted);
    if (counted)
        UserInfoModel::getInstance()->AddGameHistory(kGameId, false, 0);
    CheckBetMoney();
    if (m_pRankWin)
        m_pRankWin->SetRandRed(true);
}

void CrashGameView::CheckBetMoney()
{
    CrashGameRoomInfo* room = Crash();
    const int64_t coins = Own()->m_llMoney;
    for (int i = 0; i < CrashGameRoomInfo::kSlotCount; ++i) {
        if (room->m_vcSlots[i].llAmount <= coins || room->m_vcBetList.empty())
            continue;
        // With 700 coins and a list of 100, 500, 1000, a bet of 1000 drops to 500. With 50 coins
        // the index is 0 and the bet becomes 100, which CallBackBetReq turns down if it is tried.
        const int index = room->AffordableIndex(coins);
        if (CrashGameBetWin* panel = GetBetWin(i))
            panel->SetBetMoney(room->m_vcBetList[index]);
    }
}

// ---------------------------------------------------------------- bets

void CrashGameView::CallBackBetReq(int index, long long amount)
{
    if (!ValidSlot(index))
        return;
    CrashGameRoomInfo* room = Crash();
    eng::log("CrashCallBakBetReq Index[%d] betMoney[%lld] waitMoney[%lld]", index, amount,
             static_cast<long long>(room->m_llWaitingMoney));
    CrashBetSlot& slot = room->m_vcSlots[index];
    int64_t& coins = Own()->m_llMoney;
    if (amount < 0 || coins < amount) {
        SelfBankrupt();
        return;
    }
    // A second request for the same slot in the betting phase is dropped. Once betting has closed,
    // a slot with a placed bet can still queue one for the next round.
    if (slot.bPlaced && room->GetState() == 1)
        return;
    if (room->GetState() == 1) {
        char req[kBetReqSize] = {};
        const int32_t ratio = slot.bAutoCashOut ? slot.iAutoRatio : 0;
        const int64_t value = amount;
        std::memcpy(req + 12, &index, 4);
        std::memcpy(req + 16, &ratio, 4);
        std::memcpy(req + 24, &value, 8);
        SendToMain(req, kBetReq, sizeof req);
        // The coins go down at once, without waiting for the answer; HandleBetRes adds back the
        // refund named in a refusal.
        coins -= amount;
        slot.bPlaced = true;
        UpdateSelfInfo();
        room->SaveBetInfoToLocal();
        // A queued bet redeems its promise: with 500 promised and a bet of 300, 200 remain for the
        // other slot. The floor of 0 stops the promise from going negative.
        if (slot.bQueued && room->m_llWaitingMoney >= 1)
            room->m_llWaitingMoney = std::max<int64_t>(0, room->m_llWaitingMoney - amount);
        slot.bQueued = false;
        return;
    }
    if (CrashGameBetWin* panel = GetBetWin(index))
        panel->SetBtnState(Panel::kPlaced);
    // Outside the betting phase no coins move; the slot just waits for the next start, and its
    // amount is added to the promised money, capped at INT64_MAX.
    slot.bQueued = true;
    int64_t promised = 0;
    if (__builtin_add_overflow(room->m_llWaitingMoney, amount, &promised))
        promised = INT64_MAX;
    room->m_llWaitingMoney = promised;
    // Two idle slots queueing 600 each with 1000 coins promise 1200, so SelfBankrupt takes both
    // bets back out of the queue and sets the promise to zero.
    if (room->m_llWaitingMoney > coins)
        SelfBankrupt();
}

void CrashGameView::HandleBetRes(char* msg, int len)
{
    eng::log("HandleBetRes");
    if (!Fits(len, kBetResSize, "HandleBetRes"))
        return;
    const int result = ReadI32(msg, 12);
    const int index = ReadI32(msg, 16);
    if (!ValidSlot(index)) {
        eng::log("HandleBetRes: slot %d dropped", index);
        return;
    }
    CrashGameRoomInfo* room = Crash();
    CrashBetSlot& slot = room->m_vcSlots[index];
    CrashGameBetWin* panel = GetBetWin(index);
    if (result != 0) {
        ShowText(kTextBetRefused);
        // A refused bet is no live bet: the panel is free and leaving is allowed.
        slot.bPlaced = false;
        if (panel)
            panel->SetBtnState(Panel::kFree);
        const int64_t refund = ReadI64(msg, 24);
        int64_t& coins = Own()->m_llMoney;
        // __builtin_add_overflow stores the wrapped sum in coins even when it overflows, so the
        // cap has to be written after it. A refund of zero or less is ignored.
        if (refund > 0 && __builtin_add_overflow(coins, refund, &coins))
            coins = INT64_MAX;
    } else if (panel) {
        panel->SetBtnState(slot.bAutoBet ? Panel::kAutoBet : Panel::kPlaced);
    }
    UpdateSelfInfo();
}

// ---------------------------------------------------------------- flight

void CrashGameView::HandleGameState(char* msg, int len)
{
    if (!Fits(len, kGameStateSize, "HandleGameState"))
        return;
    CrashGameRoomInfo* room = Crash();
    room->m_iFlightTime = ReadI32(msg, 20);
    const int m = ReadI32(msg, 12);
    const bool crashed = ReadI32(msg, 24) == 1;
    // One hold per crash: a second crash report while one waits raises nothing more.
    const bool pending = m_pEffect && m_pEffect->GetCrashTime() > 0;
    // 100 is 1.00x, the start of the flight. A crash at this point is shown at once and needs no
    // crash time; without an effect layer CallBackGameAni is called directly, so the hold is
    // released again.
    if (m <= 100) {
        room->m_fShownRatio = 100;
        if (crashed) {
            if (m_pEffect)
                m_pEffect->SetRatioTextAni(100, false);
            if (!pending)
                HoldMessages(1);
            if (m_pEffect)
                m_pEffect->SocketBoomAni(0);
            else
                CallBackGameAni(1, 0);
        } else {
            if (m_pEffect) {
                m_pEffect->SetRatioTextAni(100, true);
                m_pEffect->SocketStartFlyAni(0);
            }
            if (m_pBGAni)
                m_pBGAni->PlayBGAni();
        }
        return;
    }
    // A repeated value leaves the ratio text alone; a new one updates it from the ratio shown now.
    if (m != room->m_iTargetRatio) {
        room->m_iTargetRatio = m;
        if (m_pEffect)
            m_pEffect->UpdateRatioText(CrashGameEffect::WholeRatio(room->m_fShownRatio));
    }
    for (int i = 0; i < CrashGameRoomInfo::kSlotCount; ++i) {
        const CrashBetSlot& slot = room->m_vcSlots[i];
        if (slot.llAmount >= 1 && !slot.bCashed && GetBetWin(i))
            GetBetWin(i)->UpdateBetMoney(m);
    }
    // The crash time is kept at 1 or more because GetCrashTime above 0 is what marks a crash as
    // pending; a 0 here would let the next report take a second hold.
    if (crashed) {
        if (!pending)
            HoldMessages(1);
        if (m_pEffect)
            m_pEffect->SetCrashTime(std::max(room->m_iFlightTime, 1));
        else
            CallBackGameAni(1, 0);
    }
}

// Sends a cash-out once per placed bet: bCashed goes up with the request, before any answer, so a
// second tap returns early.
void CrashGameView::CallBackCollect(int index)
{
    if (!ValidSlot(index))
        return;
    CrashGameRoomInfo* room = Crash();
    CrashBetSlot& slot = room->m_vcSlots[index];
    if (slot.bCashed || !slot.bPlaced)
        return;
    AudioMgr::getInstance()->playEffect("sounds/game_crash_cashout.mp3");
    // Rounded down, so a shown 215.7 asks for 215 and never for more than the player saw.
    int32_t ratio = SaturatingWhole<int32_t>(std::floor(room->m_fShownRatio));

    // An automatic cash-out asks for its set ratio even if the display has run past it: 215 shown
    // with 200 set sends 200. Below the set ratio a manual cash-out sends what is shown.
    if (slot.bAutoCashOut && ratio >= slot.iAutoRatio)
        ratio = slot.iAutoRatio;
    char req[kCollectReqSize] = {};
    const int32_t now = m_pLogic ? m_pLogic->GetCurServerTime() : 0;
    std::memcpy(req + 12, &index, 4);
    std::memcpy(req + 16, &ratio, 4);
    std::memcpy(req + 20, &now, 4);
    SendToMain(req, kCollectReq, sizeof req);
    slot.bCashed = true;
    if (CrashGameBetWin* panel = GetBetWin(index))
        panel->StopUpdateBetMoney(static_cast<float>(ratio));
}

void CrashGameView::HandleResultNotice(char* msg, int len)
{
    eng::log("HandleResultNotice");
    if (!Fits(len, kResultSize, "HandleResultNotice"))
        return;
    const int result = ReadI32(msg, 12);
    const int index = ReadI32(msg, 16);
    if (!ValidSlot(index)) {
        eng::log("HandleResultNotice: slot %d dropped", index);
        return;
    }
    CrashGameRoomInfo* room = Crash();
    CrashBetSlot& slot = room->m_vcSlots[index];
    // A slot is credited once per round; a repeated notice would otherwise add the win twice.
    if (slot.bSettled) {
        eng::log("HandleResultNotice: slot %d already settled this round; dropped", index);
        return;
    }
    CrashGameBetWin* panel = GetBetWin(index);
    // Result 1 leaves bSettled down, so a later notice for the slot can still credit the win.
    if (result == 1) {
        if (panel)
            panel->SetBtnState(Panel::kPlaced);
        return;
    }
    const int64_t win = std::max<int64_t>(0, ReadI64(msg, 24));
    // Both positions need a parent to be turned into world coordinates. Without a flight, its
    // closing callback is made at once so the panel still gets its resting state.
    if (panel && m_pCoinsLabel && panel->getParent() && m_pCoinsLabel->getParent()) {
        const eng::Vec2 start = panel->getParent()->convertToWorldSpace(panel->getPosition() + eng::Vec2(280, 20));
        const eng::Vec2 end =
            m_pCoinsLabel->getParent()->convertToWorldSpace(m_pCoinsLabel->getPosition()) - eng::Vec2(70, 0);
        PlayCollectCoinAni(start, end, index);
    } else {
        CallBackGameAni(2, index);
    }
    slot.bCashed = true;
    slot.bSettled = true;
    if (panel) {
        panel->m_llLastWin = win;
        panel->SetResultMoneyString(win);
    }
    if (m_pEffect)
        m_pEffect->PlayerRunAni(1);
    UserInfoModel::getInstance()->AddGameHistory(kGameId, true, SaturatingSub(win, slot.llAmount));

    // A count still running is finished first, so the second win builds on the full amount: 1040
    // shown of a target of 1100 jumps to 1100, and a new win of 50 aims at 1150.
    if (m_llTargetCoins >= 1)
        Own()->m_llMoney = m_llTargetCoins;
    // A win of 1000 moves 50 coins a tick; a win of 7 would divide to 0, so the floor of 1 keeps
    // the count moving.
    m_llCoinStep = std::max<int64_t>(1, win / kCoinTicks);
    int64_t target = 0;
    if (__builtin_add_overflow(Own()->m_llMoney, win, &target))
        target = INT64_MAX;
    m_llTargetCoins = target;
    // An automatic bet will be placed again, so its amount is promised for the next round; a sum
    // that overflows leaves the promise unchanged.
    if (slot.bAutoBet) {
        int64_t promised = 0;
        if (!__builtin_add_overflow(room->m_llWaitingMoney, slot.llAmount, &promised))
            room->m_llWaitingMoney = promised;
    }
    if (win == 0)
        FinishCoinCount();
    else
        SetTimer(kCoinTimer, 1.0f / 30, 0);
}

void CrashGameView::PlayCollectCoinAni(eng::Vec2 start, eng::Vec2 end, int index)
{
    eng::log("Play Collect Coin Ani");
    const eng::Vec2 from = convertToNodeSpace(start);
    const eng::Vec2 to = convertToNodeSpace(end);
    eng::BezierConfig curve;
    // BezierBy works relative to the start, so the end is to - from. For a flight from (100, 200)
    // to (500, 700) the end is (400, 500) and the second control point (500, 240).
    curve.controlPoint_1 = eng::Vec2(-100, 260);
    curve.controlPoint_2 = to - from + eng::Vec2(100, -260);
    curve.endPosition = to - from;
    PlayCollectSparks(from, curve);
    // Waits and flight times in ticks of 1/30 second: the last coin waits 26 and flies 31, so it
    // lands after 57 ticks, or 1.9 seconds.
    const int delays[11] = {0, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26};
    const float times[11] = {22, 22, 22, 22, 22, 22, 22, 25, 25, 27, 31};
    for (int i = 0; i < 11; ++i) {
        eng::spine::SkeletonAnimation* coin = eng::spine::SkeletonAnimation::createWithBinaryFile(
            "lobby/eff_spine_a_coin.skel", "lobby/eff_spine_a_coin.atlas", 1);
        if (!coin)
            continue;
        coin->setName("collectCoin");
        coin->setAnimation(0, "animation", true);
        coin->setPosition(from);
        coin->setScale(0);
        // The wait of d(i) ticks holds the growth to full size in its first tick.
        coin->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(1.0f / 30, 1), eng::DelayTime::create(delays[i] / 30.0f)),
            eng::Spawn::create(eng::EaseIn::create(eng::BezierBy::create(times[i] / 30, curve), 3),
                               eng::ScaleTo::create(times[i] / 30, 0.8f)),
            eng::RemoveSelf::create()));
        addChild(coin, kRewardZOrder - 1);
    }
    auto* startAni = eng::spine::SkeletonAnimation::createWithBinaryFile(
        "spine/eff_spine_a_penalty_coin.skel", "spine/eff_spine_a_penalty_coin.atlas", 1);
    if (startAni) {
        startAni->setName("collectCoinStart");
        startAni->setPosition(from);
        startAni->setAnimation(0, "bd", false);
        // The node leaves through an action, so it is not destroyed inside its own completion
        // callback.
        startAni->setCompleteListener([startAni](eng::spine::TrackEntry*) { startAni->runAction(eng::RemoveSelf::create()); });
        addChild(startAni, kRewardZOrder - 1);
    }
    auto* endAni = eng::spine::SkeletonAnimation::createWithBinaryFile(
        "spine/eff_spine_a_penalty_coin.skel", "spine/eff_spine_a_penalty_coin.atlas", 1);
    if (endAni) {
        endAni->setName("collectCoinEnd");
        endAni->setPosition(to);
        endAni->addAnimation(0, "bd2", false, 19.0f / 30);
        // Only the end of bd2 counts as the landing; it gives the panel its resting state. If the
        // animation cannot be created, that call is made at once.
        endAni->setCompleteListener([this, endAni, index](eng::spine::TrackEntry* entry) {
            if (entry && entry->getAnimation() && entry->getAnimation()->getName() == "bd2") {
                CallBackGameAni(2, index);
                endAni->runAction(eng::RemoveSelf::create());
            }
        });
        addChild(endAni, kRewardZOrder - 1);
    } else {
        CallBackGameAni(2, index);
    }
    AudioMgr::getInstance()->playEffect("sounds/lobby_coin_fly.mp3");
}

// A short trail of sparks along the coins' curve; it stops emitting at the end and goes when its
// last spark has died.
void CrashGameView::PlayCollectSparks(eng::Vec2 from, const eng::BezierConfig& curve)
{
    eng::ParticleSystem* sparks = eng::ParticleSystem::create(kCollectSparks);
    if (!sparks)
        return;
    sparks->setName("collectSparks");
    sparks->setPosition(from);
    // Sparks stay where they were emitted while the emitter moves on, which is what draws the
    // trail.
    sparks->setPositionType(eng::ParticleSystem::PositionType::FREE);
    sparks->setStartSize(40);
    sparks->setEndSize(8);
    sparks->setLife(0.3f);
    sparks->setLifeVar(0.1f);
    sparks->setEmissionRate(60);
    sparks->setTotalParticles(30);
    sparks->setBlendAdditive(true);
    sparks->setAutoRemoveOnFinish(true);
    addChild(sparks, kRewardZOrder - 1);
    sparks->runAction(eng::Sequence::create(eng::EaseIn::create(eng::BezierBy::create(22.0f / 30, curve), 3),
                                            eng::CallFunc::create([sparks] { sparks->stopSystem(); })));
}

// ---------------------------------------------------------------- snapshot, history, ranking

void CrashGameView::ApplyTableSlot(int index, int state, const char* msg)
{
    CrashBetSlot& slot = Crash()->m_vcSlots[index];
    CrashGameBetWin* panel = GetBetWin(index);
    const int hasBet = ReadI32(msg, index == 0 ? kTableHasBet0 : kTableHasBet1);
    const int cashed = ReadI32(msg, index == 0 ? kTableCashed0 : kTableCashed1);
    const int autoRatio = ReadI32(msg, index == 0 ? kTableAuto0 : kTableAuto1);
    // The ratio is cut to 101..500000, so 50 becomes 101. It is applied only when the field is at
    // least 1; a 0 leaves the panel's own setting.
    const int ratio = std::min(std::max(autoRatio, CrashGameRoomInfo::kMinAutoRatio), CrashGameRoomInfo::kMaxAutoRatio);
    if (state == 1) {
        if (hasBet == 1) {
            slot.bPlaced = true;
            if (panel)
                panel->SetBtnState(Panel::kPlaced);
        } else {
            if (autoRatio >= 1 && panel)
                panel->SetAutioRatio(ratio);
            slot.bPlaced = false;
            if (panel)
                panel->SetBtnState(Panel::kFree);
        }
        return;
    }
    // Cashed is tested before the bet field, because a cashed slot that still reports its bet
    // would otherwise be shown as flying.
    if (cashed == 1) {
        slot.bPlaced = true;
        slot.bCashed = true;
        if (panel)
            panel->SetBtnState(Panel::kFree);
    } else if (hasBet != 0) {
        if (autoRatio >= 1 && panel)
            panel->SetAutioRatio(ratio);
        slot.bPlaced = true;
        if (panel)
            panel->SetBtnState(Panel::kFlying);
    } else {
        slot.bPlaced = false;
        if (panel)
            panel->SetBtnState(Panel::kFree);
    }
}

// Values below 1 are skipped as empty entries: 215, 0, 130 is stored as 215, 130.
void CrashGameView::SetHistoryFrom(const char* msg, int at)
{
    std::vector<int32_t>& history = Crash()->m_vcHistory;
    history.clear();
    for (int i = 0; i < kHistoryCount; ++i) {
        const int32_t value = ReadI32(msg, at + 4 * i);
        if (value >= 1)
            history.push_back(value);
    }
}

void CrashGameView::HandleTableInfoNotice(char* msg, int len)
{
    if (!Fits(len, kTableInfoSize, "HandleTableInfoNotice"))
        return;
    CrashGameRoomInfo* room = Crash();
    const int state = ReadI32(msg, kTableState);
    room->SetState(state);
    const int time = ReadI32(msg, kTableTime);
    const int ratio = ReadI32(msg, kTableRatio);
    switch (state) {
    case 0:
        for (CrashGameBetWin* panel : m_vcBetWin)
            panel->SetBtnState(Panel::kFree);
        break;
    case 1:
        room->m_iCountdown = std::max(0, time);
        if (m_pEffect) {
            m_pEffect->CleanTimeAni();
            m_pEffect->SetStartTimeAni(room->m_iCountdown);
            m_pEffect->SetSocketImage(true);
        }
        ApplyTableSlot(0, 1, msg);
        ApplyTableSlot(1, 1, msg);
        break;
    case 2:
        if (m_pBGAni)
            m_pBGAni->PlayBGAni();
        room->m_fShownRatio = static_cast<float>(std::max(ratio, 100));
        room->m_iTargetRatio = ratio;
        if (m_pEffect) {
            m_pEffect->SetRatioTextAni(room->m_fShownRatio, true);
            // Past the climb the rocket just keeps flying; before that it joins the climb at the
            // elapsed time, divided by 100, so 250 would be passed on as 2.5.
            if (time >= CrashGameEffect::kClimbTime + 1)
                m_pEffect->SocketKeepFlyAni();
            else
                m_pEffect->SocketStartFlyAni(std::max(time, 0) / 100.0f);
            m_pEffect->SetSocketImage(false);
        }
        ApplyTableSlot(0, 2, msg);
        ApplyTableSlot(1, 2, msg);
        break;
    case 3:
        if (ratio >= 1 && m_pEffect)
            m_pEffect->SetRatioTextAni(static_cast<float>(ratio), false);
        for (CrashGameBetWin* panel : m_vcBetWin)
            panel->SetBtnState(Panel::kFree);
        break;
    default:
        break;
    }
    // The order matters: the bet list has to be there before SetRecommendBet, and the panels are
    // refreshed before a bet already placed puts its own amount over the recommended one.
    room->SetBetConfig(ReadText(msg, kTableBetList, kTableTextSize), ReadText(msg, kTableSteps, kTableTextSize));
    room->SetRecommendBet();
    for (int i = 0; i < CrashGameRoomInfo::kSlotCount; ++i) {
        CrashGameBetWin* panel = GetBetWin(i);
        if (!panel)
            continue;
        panel->RefreshBetInfo();
        if (ReadI32(msg, i == 0 ? kTableHasBet0 : kTableHasBet1) == 1)
            panel->SetBetMoney(ReadI64(msg, i == 0 ? kTableAmount0 : kTableAmount1));
    }
    SetHistoryFrom(msg, kTableHistory);
    const int64_t coins = ReadI64(msg, kTableCoins);
    // A value below 1 leaves the local coins and a running count as they are.
    if (coins >= 1) {
        // The server's coins win over a running count-up.
        m_llTargetCoins = 0;
        KillTimer(kCoinTimer);
        Own()->m_llMoney = coins;
        UpdateSelfInfo();
    }
}

void CrashGameView::HandleHistoryRatioInfo(char* msg, int len)
{
    eng::log("HandleHistoryRatioInfo");
    if (!Fits(len, kHistorySize, "HandleHistoryRatioInfo"))
        return;
    CrashGameRoomInfo* room = Crash();
    SetHistoryFrom(msg, 20);
    room->m_iHighRatio1 = ReadI32(msg, 12);
    room->m_iHighRatio2 = ReadI32(msg, 16);
    if (m_pHistory) {
        m_pHistory->SetMaxRatio(room->m_iHighRatio1, room->m_iHighRatio2);
        m_pHistory->SetSmallHistoryUi();
    }
}

void CrashGameView::HandleBetRankInfo(char* msg, int len)
{
    if (!Fits(len, kRankSize, "HandleBetRankInfo") || !m_pRankWin)
        return;
    m_pRankWin->SetRankTxt(ReadI32(msg, 12), ReadI64(msg, 16));
    m_pRankWin->SetAllItemVisible(false);
    CrashClientRankBetInfo rows[kRankRows];
    for (int i = 0; i < kRankRows; ++i)
        rows[i] = ReadRankRow(msg, 24 + kRankRowSize * i);
    const int state = Crash()->GetState();
    if (state == 2) {
        // Rows are read from the front; the first user ID of 0 ends the list.
        for (int i = 0; i < kRankRows && rows[i].iUserID != 0; ++i)
            m_pRankWin->UpdateRankInfo(rows[i], i);
    } else if (state == 1 && rows[7].iUserID != 0 && rows[0].iUserID != 0) {
        // During betting the list is filled only when rows 0 and 7 both hold a player; otherwise
        // it stays hidden.
        for (int i = 0; i < kRankRows && rows[i].iUserID != 0; ++i)
            m_pRankWin->AddRankInfo(rows[i], i);
        m_pRankWin->RestItemPos();
    }
}

} // namespace ns_crash_game
