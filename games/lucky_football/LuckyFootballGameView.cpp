#include "games/lucky_football/LuckyFootballGameView.h"

#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/lucky_football/LuckyFootballDoorTables.h"
#include "games/lucky_football/LuckyFootballGameLogic.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::BGameLobbyServices;

int StoredInt(const char* name)
{
    const auto& get = BGameLobbyServices::Get().getUserInt;
    return get ? get(name, 0) : 0;
}

void StoreInt(const char* name, int value)
{
    if (BGameLobbyServices::Get().setUserInt)
        BGameLobbyServices::Get().setUserInt(name, value);
}

int ClampStep(int step)
{
    return step < 0 ? 0 : (step > kMaxStep ? kMaxStep : step);
}

int64_t AddCoins(int64_t coins, int64_t amount)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(coins, amount, &sum))
        return amount > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

} // namespace

LuckyFootballGameView::LuckyFootballGameView()
{
    eng::log("LuckyFootballGameView +++++++++++++++++++++++++++++++++++++++++++++");
}

LuckyFootballGameView::~LuckyFootballGameView()
{
    eng::log("LuckyFootballGameView ------------------------------------------------");
}

LuckyFootballRoomInfo* LuckyFootballGameView::Model()
{
    return LuckyFootballRoomInfo::shareLFRoomInfo();
}

ns_bgame_qz_game::QZB_GameLogic* LuckyFootballGameView::createGameLogicAndRoomInfo()
{
    Model();
    m_pGameLogic = new LuckyFootballGameLogic(this);
    m_pGameLogic->init();
    m_pGameLogic->autorelease();
    return m_pGameLogic;
}

void LuckyFootballGameView::onExit()
{
    QZB_GameView::onExit();
    m_pGameLogic = nullptr;
    LuckyFootballRoomInfo::Destroy_RoomInfo();
    QZGameText::getInstance()->ClearTextByGameID(kGameId);
}

void LuckyFootballGameView::HandleTableInfoNotice(char* msg, int len)
{
    eng::log("Start Handle Table Notice");
    if (!msg || len < kTableNoticeSize) {
        eng::log("HandleTableInfoNotice: notice of %d bytes dropped", len);
        return;
    }
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    LuckyFootballRoomInfo* room = Model();
    const int64_t stake = reader.i64(24);
    const int step = ClampStep(reader.i32(36));
    room->m_iBetMoney = stake;
    room->m_iDoorMode = CheckedMode(reader.i32(32), "HandleTableInfoNotice");
    room->m_iProgressIndex = step;
    room->SetTableBetInfo(msg + 40, kModeCount * kModeTableSize);
    room->HandleTableBetInfo();
    room->HandleTableBetLimitInfo();
    room->m_iWinMoney = room->ResultMoneyByMag(stake);
    room->m_bAutoBet = false;
    m_bCollectReq = false;
    // A notice comes after an authentication, which lets every hold go.
    m_bShotPending = false;
    m_bResultHeld = false;
    m_bSeriesEnd = false;
    m_eShown = kShownNone;
    const bool restore = step <= 0;
    if (restore)
        room->m_iDoorMode = CheckedMode(StoredInt(kModeKey), kModeKey);
    SetTotalBetNum(restore);
    if (step > 0)
        m_llShownStake = stake;
    SetCollectBtnState(step > 0);
    RefreshBetWidgets(restore, step);
}

void LuckyFootballGameView::SetTotalBetNum(bool restore)
{
    if (!IsValidMode(Model()->m_iDoorMode))
        return;
    SetTotalRecommend(restore);
}

void LuckyFootballGameView::SetTotalRecommend(bool restore)
{
    LuckyFootballRoomInfo* room = Model();
    const std::map<int64_t, int64_t>& recommend = room->TotalRecommend();
    const int stored = StoredInt(kStakeKey);
    int64_t candidate = 0;
    bool fitted = false;
    if (restore) {
        if (stored >= 1 && room->m_iBetMoney == 0) {
            room->SetBetMoneyByIndex(stored);
            candidate = room->m_iBetMoney;
        }
        fitted = room->CheckTotalMoney(candidate);
    }
    if (!fitted) {
        for (const auto& entry : recommend)
            if (entry.first <= room->Coins())
                candidate = entry.second;
        if (candidate == 0 && !recommend.empty())
            candidate = recommend.begin()->second;
    }
    if (!restore || !fitted) {
        if (!restore || room->m_iBetMoney < 1)
            room->m_iBetMoney = candidate;
    }
    if (restore && room->m_iBetMoney >= 1)
        candidate = room->m_iBetMoney;
    m_llShownStake = candidate;
    room->SetBetIndexByMoney(candidate);
}

bool LuckyFootballGameView::CheckReqMoney(int64_t stake) const
{
    LuckyFootballRoomInfo* room = Model();
    return room->Coins() >= stake || room->m_iProgressIndex != 0;
}

bool LuckyFootballGameView::ShootAt(int spot)
{
    LuckyFootballRoomInfo* room = Model();
    const DoorModeLayout* layout = LuckyFootballDoorTables::Layout(room->m_iDoorMode);
    if (!layout || !LuckyFootballDoorTables::IsSpotInGrid(layout->columns, spot)) {
        eng::log("ShootAt: spot %d outside the grid of mode %d", spot, room->m_iDoorMode);
        return false;
    }
    if (m_bShotPending || m_bResultHeld || m_bCollectReq)
        return false;
    room->m_iShootIndex = spot;
    const bool wasBankrupt = m_bBankrupt;
    const int64_t coins = room->Coins();
    CallBackBetReq(room->m_iDoorMode, room->m_iBetMoney);
    if (m_bShotPending || m_bBankrupt)
        SetBetWidgetsAble(false); // a shot refused without a stake leaves them usable
    return !wasBankrupt && (m_bShotPending || coins != room->Coins());
}

void LuckyFootballGameView::CallBackBetReq(int mode, long long stake)
{
    if (m_bBankrupt)
        return;
    LuckyFootballRoomInfo* room = Model();
    if (stake <= 0) {
        eng::log("CallBackBetReq: no stake, shot refused");
        Toast(kTextNoCoins);
        return;
    }
    if (!CheckReqMoney(stake)) {
        StopAutoBet();
        Toast(kTextNoCoins);
        UpdateLobbyUserInfo(Own(), 0);
        m_bBankrupt = true;
        SelfBankrupt();
        return;
    }
    if (room->m_iProgressIndex == 0) {
        room->m_stSelf.m_llMoney -= stake;
        UpdateLobbyUserInfo(Own(), 0);
        RefreshMoney(0);
    }
    char req[40] = {};
    const int32_t userId = UserInfoModel::getInstance()->m_iUserID;
    const int32_t step = room->m_iProgressIndex;
    const int64_t amount = stake;
    std::memcpy(req + 12, &userId, 4);
    std::memcpy(req + 16, &mode, 4);
    std::memcpy(req + 24, &amount, 8);
    std::memcpy(req + 32, &step, 4);
    m_bShotPending = true;
    SendToMain(req, LuckyFootballGameLogic::kShotReq, sizeof req);
}

void LuckyFootballGameView::HandleBetRes(char* msg, int len)
{
    eng::log("Start Handle Bet Res");
    if (!msg || len < kBetResSize) {
        eng::log("HandleBetRes: result of %d bytes dropped", len);
        return;
    }
    if (m_bResultHeld) {
        eng::log("HandleBetRes: a result while one is shown, dropped");
        return;
    }
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    LuckyFootballRoomInfo* room = Model();
    const bool goal = reader.i32(12) != 0;
    const bool collected = reader.i32(16) == 1;
    const bool finished = reader.i32(28) == 1;
    const int64_t winnings = reader.i64(32);
    if (!collected && !m_bShotPending) {
        eng::log("HandleBetRes: a shot result with no shot sent, dropped");
        return;
    }
    if (collected && !m_bCollectReq) {
        eng::log("HandleBetRes: a collect result with no collect sent, dropped");
        return;
    }
    TakeResultHold();
    m_eShown = collected ? kShownCollect : kShownShot;
    m_bShotPending = false;
    room->m_iWinMoney = winnings;
    if (finished)
        m_bSeriesEnd = true;
    if (collected || finished) {
        room->m_stSelf.m_llMoney = AddCoins(room->m_stSelf.m_llMoney, winnings > 0 ? winnings : 0);
        UpdateLobbyUserInfo(Own(), 0);
    }
    if (!collected) {
        room->m_bShootGoal = goal;
        room->m_iProgressIndex = ClampStep(reader.i32(24));
    }
    if (collected || finished)
        UserInfoModel::getInstance()->AddGameHistory(kGameId, true, winnings);
    else if (!goal)
        UserInfoModel::getInstance()->AddGameHistory(kGameId, false, 0);
}

void LuckyFootballGameView::CallBackGameAni(int type, int)
{
    switch (type) {
    case kAniShotOver:
        ShotOver();
        break;
    case kAniTrophy:
        if (m_eShown == kShownSeriesEnd)
            ClearResultUi();
        break;
    case kAniCoinsArrived:
        CoinsArrived();
        break;
    case kAniTaskReward:
        if (m_bTaskRewardShow) {
            HoldMessages(-1);
            m_bTaskRewardShow = false;
        }
        break;
    default:
        break;
    }
}

void LuckyFootballGameView::ShotOver()
{
    LuckyFootballRoomInfo* room = Model();
    if (!m_bResultHeld || m_eShown != kShownShot)
        return; // no shot is being shown
    const int step = room->m_iProgressIndex;
    ShowBarStep(room->m_bShootGoal ? step : 0);
    if (room->m_bShootGoal && step >= kMaxStep) {
        // The series won to its end keeps its hold until the coins have arrived.
        m_eShown = kShownSeriesEnd;
        SetCollectBtnState(false);
        return;
    }
    ReleaseResultHold();
    if (room->m_bShootGoal) {
        SetCollectBtnState(room->m_iWinMoney > 0);
        ContinueAutoBet(false);
        return;
    }
    if (!m_bCollectReq)
        ClearResultUi();
    ContinueAutoBet(true);
}

void LuckyFootballGameView::CoinsArrived()
{
    if (!m_bResultHeld || (m_eShown != kShownCollect && m_eShown != kShownSeriesEnd))
        return;
    ReleaseResultHold();
    m_bSeriesEnd = false;
    if (m_bCollectReq)
        ClearResultUi();
    m_bCollectReq = false;
    Model()->ClearBetInfo();
    RefreshMoney(0);
    ContinueAutoBet(true);
}

void LuckyFootballGameView::OnClickCollect()
{
    LuckyFootballRoomInfo* room = Model();
    if (m_bCollectReq || m_bSeriesEnd || room->m_iWinMoney <= 0 || m_bResultHeld || m_bShotPending)
        return;
    char req[12] = {};
    SendToMain(req, LuckyFootballGameLogic::kCollectReq, sizeof req);
    room->m_iWinMoney = 0;
    m_bCollectReq = true;
}

void LuckyFootballGameView::ClearResultUi()
{
    LuckyFootballRoomInfo* room = Model();
    room->ClearBetInfo();
    ShowBarStep(0);
    SetCollectBtnState(false);
    SetBetWidgetsAble(true);
    if (!room->m_bAutoBet) {
        room->UpdatePlayerTotalBet();
        m_llShownStake = room->m_iBetMoney;
    }
    m_bCollectReq = false;
}

void LuckyFootballGameView::SetCollectBtnState(bool enable)
{
    m_bCollectEnabled = enable && Model()->m_iWinMoney != 0 && !Model()->m_bAutoBet;
}

void LuckyFootballGameView::TakeResultHold()
{
    if (m_bResultHeld)
        return;
    m_bResultHeld = true;
    HoldMessages(1);
}

void LuckyFootballGameView::ReleaseResultHold()
{
    if (!m_bResultHeld)
        return;
    m_bResultHeld = false;
    m_eShown = kShownNone;
    HoldMessages(-1);
}

void LuckyFootballGameView::Toast(int line) const
{
    BaseLogic::getInstance()->ShowToast(QZGameText::getInstance()->GetTextString(kGameId, line));
}

void LuckyFootballGameView::StopAutoBet()
{
    LuckyFootballRoomInfo* room = Model();
    room->m_bAutoBet = false;
    room->m_bAutoMax = false;
    ShowAutoBetStopped();
}

void LuckyFootballGameView::StoreChoices()
{
    StoreInt(kStakeKey, Model()->m_iBetIndex);
    StoreInt(kModeKey, Model()->m_iDoorMode);
}

void LuckyFootballGameView::CallBackQuitGame()
{
    if (Model()->m_bAutoBet) {
        Toast(kTextLeaveInAuto);
        return;
    }
    StoreChoices();
    QZB_GameView::CallBackQuitGame();
}

bool LuckyFootballGameView::CheckCanRecharge()
{
    if (Model()->m_bAutoBet) {
        Toast(kTextRechargeInAuto);
        return false;
    }
    return true;
}

void LuckyFootballGameView::CallBackShowChargeLayer()
{
    QZB_GameView::CallBackShowChargeLayer();
    if (m_bShopFromGold) {
        m_bShopFromGold = false;
        return;
    }
    m_bBankrupt = false;
    ClearResultUi();
}

void LuckyFootballGameView::CallbackGetReliefMoney(long long amount)
{
    QZB_GameView::CallbackGetReliefMoney(amount);
    m_bBankrupt = false;
    ClearResultUi();
}

} // namespace ns_lucky_football
