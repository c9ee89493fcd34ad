/*
 * Runs the prize-wheel pop-up, showing either the free or the recharge wheel and taking one spin
 * at a time from request to reward. A tap on the wheel sends a request, and the checked reply
 * credits the prize and writes the target slot, which lets the waiting wheel land. When the wheel
 * reports its end, the reward pop-up opens, and its closing moves the window on to the recharge
 * wheel, a table reset or the next spin. The reward lists, spin count and last position live in
 * the shared UserInfoModel, so the window copies them before showing them. Three timers cover the
 * countdown, missing wheel data and a missing reply.
 */
#include "lobby/activities/LobbyTurnTableMainWin.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "lobby/activities/LobbyTurnTableFreeItem.h"
#include "lobby/activities/LobbyTurnTableRechargeItem.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/GameSceneBase.h"

namespace {
constexpr int kSlots = LobbyTurnTableItem::kSlots;
constexpr float kFrame = LobbyTurnTableItem::kFrame;
// From this jackpot on, the number is formatted with a different second argument and its label is
// moved left by kShortJackpotShift.
constexpr long long kShortJackpotFrom = 100000000;
constexpr float kShortJackpotShift = 20;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

// Accepts a null parent, so lookups can be chained through layout nodes that may be absent; the
// result is then null as well.
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

void toast(const std::string& text) { BaseLogic::getInstance()->ShowToast(text); }

// A prize amount: decimal digits, at most the 64-bit range; -1 for anything else.
int64_t amountOf(const std::string& text)
{
    // The digit test also refuses signs and blanks, which strtoll would accept, so "-5" and " 5"
    // both give -1.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // turn a good amount into -1. With it cleared, "9223372036854775807" passes and
    // "9223372036854775808" gives -1.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE ? -1 : value;
}

// True when both lists have exactly ten entries. Code that indexes or rotates the lists by slot
// relies on this check coming first.
bool holdsWheel(const std::vector<int>& kinds, const std::vector<int64_t>& amounts)
{
    return kinds.size() == static_cast<std::size_t>(kSlots) && amounts.size() == kinds.size();
}

// The element at index `by` becomes the first: rotating by 3 turns 0,1,2,3... into
// 3,4,...,9,0,1,2. `by` must lie between 0 and the list's size, which HandleVectorInfo checks
// beforehand.
template <typename T>
void rotateLeft(std::vector<T>& list, int by)
{
    std::rotate(list.begin(), list.begin() + by, list.end());
}

// Kerning is set on the label's inner renderer, after the text. A node that is null or of another
// type is left alone, as dynamic_cast then gives null.
void setBitmapText(eng::Node* node, const std::string& text, float kerning)
{
    auto* label = dynamic_cast<eng::ui::TextBMFont*>(node);
    if (!label)
        return;
    label->setString(text);
    if (auto* renderer = dynamic_cast<eng::Label*>(label->getVirtualRenderer()))
        renderer->setAdditionalKerning(kerning);
}
} // namespace

LobbyTurnTableMainWin::LobbyTurnTableMainWin()
{
    init();
    loadCsb(kLayout);
    // A normal close lets the lobby carry on; CloseOnFailure clears this flag again.
    m_bNotifyLobbyOnClose = true;
}

void LobbyTurnTableMainWin::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Converts a server slot into an index of the rotated list, wrapping round at ten. With last 8,
// slot 3 gives 3 - 8 + 10 = 5, and slot 8 itself gives 0. A `last` outside 0 to 9 means no
// rotation, so the slot is returned unchanged.
int LobbyTurnTableMainWin::RelativeSlot(int slot, int last)
{
    if (last < 0 || last >= kSlots)
        return slot;
    return slot < last ? slot - last + kSlots : slot - last;
}

void LobbyTurnTableMainWin::onEnter()
{
    m_bAnimated = false;
    BasePopView::onEnter();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float scale = win.width / 1680;
    // Shrinks the centre panel on windows narrower than 1680, but not below 0.85: a width of 1512
    // gives 0.9, while 1260 would give 0.75 and is held at 0.85.
    if (m_pImgCenter && scale < 1)
        m_pImgCenter->setScale(std::max(scale, 0.85f));
    m_pBtnClose = dynamic_cast<eng::ui::Button*>(childOf(m_pImgCenter, "btnClose"));
    if (m_pBtnClose) {
        m_pBtnClose->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
        m_pBtnClose->setGlobalZOrder(101);
    }
    m_pBtnHelp = dynamic_cast<eng::ui::Button*>(childOf(m_pImgCenter, "btnHelp"));
    if (m_pBtnHelp) {
        m_pBtnHelp->addClickEventListener([this](eng::Ref* sender) { onBtnHelpClick(sender); });
        m_pBtnHelp->setVisible(false);
    }
    m_pSprHelpTip = childOf(m_pImgCenter, "sprHelpTip");
    // An invisible button as large as the window, shown together with the help tip so that a tap
    // outside the tip closes it.
    m_pBtnHelpClose = eng::ui::Button::create();
    m_pBtnHelpClose->setScale9Enabled(true);
    m_pBtnHelpClose->setContentSize(win);
    m_pBtnHelpClose->setPosition(eng::Vec2(win.width / 2, win.height / 2));
    m_pBtnHelpClose->setVisible(false);
    m_pBtnHelpClose->setName("btnHelpClose");
    m_pBtnHelpClose->addClickEventListener([this](eng::Ref* sender) { onBtnBtnHelpCloseClick(sender); });
    addChild(m_pBtnHelpClose, 100);
    m_pImgDailyTip = childOf(m_pImgCenter, "imgDailyTip");
    m_pImgJackpotTip = childOf(m_pImgCenter, "imgJackpotTip");
    m_pTxtCountDown = dynamic_cast<eng::ui::Text*>(childOf(m_pImgJackpotTip, "Text_2"));
    // The resting positions must be taken before InitTableInfo runs, because that may start a
    // slide which moves the panels away from them.
    if (m_pImgDailyTip)
        m_dailyTipStart = m_pImgDailyTip->getPosition();
    if (m_pImgJackpotTip)
        m_jackpotTipStart = m_pImgJackpotTip->getPosition();
    CopySpinItem();
    setBitmapText(childOf(m_pImgJackpotTip, "BmFontVipExp"), "+" + std::to_string(m_stRechargeItem.vip_exp), 0);
    InitTableInfo();
    eng::Node* rechargeTip = childOf(m_pImgDailyTip, "imgRechargeTip");
    m_pImgRechargeTipLock = childOf(rechargeTip, "imgRechargeTipLock");
    if (auto* tip = dynamic_cast<eng::ui::Button*>(childOf(rechargeTip, "btnRechargeTip")))
        tip->addClickEventListener([this](eng::Ref* sender) { onBtnRechargeTipClick(sender); });
    onAddLocalEventListener("EVENT_LOBBY_RECHARGE_TURNTABLE_UPDATE", [this](eng::EventCustom*) { onUpdateTableInfo(); });
}

void LobbyTurnTableMainWin::onExit() { BaseRechargeLayer::onExit(); }

void LobbyTurnTableMainWin::CopySpinItem() { m_stRechargeItem = ShopItemOf(kSpinItem); }

// Chooses the wheel from the model: the free one until its spin is used, then the recharge one. A
// list of the wrong size ends in the closed box, whereas an empty recharge list counts as not yet
// loaded and is waited for. OnTimer and GetRewardUpdateInfo call this again once there is data.
void LobbyTurnTableMainWin::InitTableInfo()
{
    FormatLog("LobbyTurnTableMainWin::InitTableInfo");
    UserInfoModel* model = user();
    if (!model->m_bSigninTurntableUsed) {
        if (!holdsWheel(model->m_vcSigninRewardType, model->m_vcSigninRewardNum)) {
            ShowClosedBox();
            return;
        }
        m_vcRewardType = model->m_vcSigninRewardType;
        m_vcRewardNum = model->m_vcSigninRewardNum;
        SetTurnTableItem(TURNTABLE_FREE);
        AudioMgr::getInstance()->playEffect("sounds/lobby_wheel_free_appear.mp3");
        return;
    }
    if (holdsWheel(model->m_vcRechargeRewardType, model->m_vcRechargeRewardNum)) {
        m_vcRewardType = model->m_vcRechargeRewardType;
        m_vcRewardNum = model->m_vcRechargeRewardNum;
        SetTurnTableItem(TURNTABLE_RECHARGE);
        AudioMgr::getInstance()->playEffect("sounds/lobby_wheel_charge_appear.mp3");
        // After a free spin in this same window the help tip pops up by itself, 43 frames or about
        // 1.4 seconds later, when the new wheel has appeared.
        if (m_bFreeSpinDone)
            PopHelp(43 * kFrame);
        return;
    }
    if (!model->m_vcRechargeRewardType.empty()) {
        ShowClosedBox();
        return;
    }
    // Input stays blocked while the timer looks for the list once per frame; OnTimer lifts the
    // block when the list is there.
    BaseFunc::getInstance()->BlockUI(10);
    SetTimer(kWaitDataTimer, kFrame, -1);
}

// The parent node holds the wheels, so removal may destroy them; both pointers are cleared at
// once, and the rest of the class reads null as "this wheel is not shown".
void LobbyTurnTableMainWin::RemoveShownItem()
{
    if (m_pFreeItem)
        m_pFreeItem->removeFromParent();
    if (m_pRechargeItem)
        m_pRechargeItem->removeFromParent();
    m_pFreeItem = nullptr;
    m_pRechargeItem = nullptr;
}

// Replaces the shown wheel, so at most one of the two item pointers is set afterwards. Rewards are
// read from m_vcRewardType and m_vcRewardNum, which the caller must fill first.
void LobbyTurnTableMainWin::SetTurnTableItem(TurnTableType type)
{
    RemoveShownItem();
    eng::Node* panel = m_pImgCenterBottom ? static_cast<eng::Node*>(m_pImgCenterBottom) : this;
    if (type == TURNTABLE_RECHARGE) {
        m_pRechargeItem = new LobbyTurnTableRechargeItem();
        panel->addChild(m_pRechargeItem);
        // Gives up the reference from `new`; the panel keeps the wheel alive from here on, and the
        // member is a plain pointer to it.
        m_pRechargeItem->release();
        m_pRechargeItem->SetRewardItem(m_vcRewardType, m_vcRewardNum);
        m_pRechargeItem->m_spinRequestCallback = [this] { SendRechargeSpinRq(); };
        m_pRechargeItem->m_spinEndCallback = [this] { GetRewardAni(); };
        SetTimer(kCountDownTimer, 1, -1);
        // Shows the remaining time straight away instead of leaving the layout's text until the
        // timer's first tick.
        ShowCountDown(user()->m_iTurntableEndTime - BaseFunc::getInstance()->GetCurrentServerTime());
        if (m_pImgDailyTip)
            m_pImgDailyTip->setVisible(false);
        ShowJackpotTip();
        if (m_pBtnHelp)
            m_pBtnHelp->setVisible(true);
        return;
    }
    m_pFreeItem = new LobbyTurnTableFreeItem();
    panel->addChild(m_pFreeItem);
    m_pFreeItem->release();
    m_pFreeItem->SetRewardItem(m_vcRewardType, m_vcRewardNum);
    m_pFreeItem->m_spinRequestCallback = [this] { SendFreeSpinRq(); };
    m_pFreeItem->m_spinEndCallback = [this] { GetRewardAni(); };
    if (m_pImgDailyTip) {
        // SlideIn moves relative to the current position, so the panel goes back to its start
        // first; otherwise repeated slides would add up.
        m_pImgDailyTip->setPosition(m_dailyTipStart);
        SlideIn(m_pImgDailyTip);
    }
}

// Waits 0.1 seconds, moves 243 to the right while fading in, then 6 back, ending 237 right of
// where it started. Callers must set the start position beforehand.
void LobbyTurnTableMainWin::SlideIn(eng::Node* panel)
{
    panel->setVisible(true);
    panel->setOpacity(0);
    panel->stopAllActions();
    panel->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f),
        eng::Spawn::create(eng::MoveBy::create(7 * kFrame, eng::Vec2(243, 0)), eng::FadeIn::create(7 * kFrame)),
        eng::MoveBy::create(4 * kFrame, eng::Vec2(-6, 0))));
}

void LobbyTurnTableMainWin::ShowJackpotTip()
{
    if (!m_pImgJackpotTip)
        return;
    m_pImgJackpotTip->setPosition(m_jackpotTipStart);
    SlideIn(m_pImgJackpotTip);
    eng::Node* number = m_pImgJackpotTip->getChildByName("fntJackpotNum");
    if (!number)
        return;
    const long long jackpot = user()->m_llTurntableJackpot;
    const bool shortForm = jackpot >= kShortJackpotFrom;
    setBitmapText(number, BaseFunc::GetMoneyString(jackpot, shortForm ? 0 : 1, false, ','), -9);
    // The empty child named "shifted" marks a label that has already been moved, so showing the
    // tip again does not push it another 20 to the left.
    if (shortForm && !number->getChildByName("shifted")) {
        number->setPositionX(number->getPositionX() - kShortJackpotShift);
        auto* mark = eng::Node::create();
        mark->setName("shifted");
        number->addChild(mark);
    }
}

void LobbyTurnTableMainWin::ShowCountDown(int remaining)
{
    // The time left can be negative once the end has passed, as the window may stay open for
    // unused spins; it is then shown as zero.
    if (m_pTxtCountDown)
        m_pTxtCountDown->setString(BaseFunc::secondsToTimeString(std::max(0, remaining)));
}

void LobbyTurnTableMainWin::PopHelp(float delay)
{
    if (!m_pSprHelpTip)
        return;
    m_pSprHelpTip->stopAllActions();
    m_pSprHelpTip->setVisible(true);
    m_pSprHelpTip->setScale(0.01f);
    m_pSprHelpTip->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                                   eng::ScaleTo::create(5 * kFrame, 1.04f),
                                                   eng::ScaleTo::create(5 * kFrame, 1)));
    m_pBtnHelpClose->setVisible(true);
}

// Common path of both spin requests. The request flag keeps the countdown from closing the window,
// the hidden close button keeps the player from leaving, and a one-shot timer handles a reply that
// does not come.
void LobbyTurnTableMainWin::SendSpin(int msgType, int wheelId)
{
    m_bSpinRequesting = true;
    SetTimer(kReplyTimer, kReplySeconds, 1);
    if (m_pBtnClose)
        m_pBtnClose->setVisible(false);
    // The record is zero-filled and only the wheel id is written, directly behind the kHeadSize
    // bytes of the head.
    std::vector<char> record(kSpinRecordSize, 0);
    std::memcpy(record.data() + kHeadSize, &wheelId, sizeof wheelId);
    HttpMgr::getInstance()->SendAsyncRequest(msgType, record.data(), kSpinRecordSize, this, true, 0);
}

void LobbyTurnTableMainWin::SendFreeSpinRq() { SendSpin(kFreeSpinMsg, user()->m_iSigninTurntableID); }

void LobbyTurnTableMainWin::SendRechargeSpinRq()
{
    // Without a spin left the tap starts a purchase and sends no spin request. The shop item is
    // copied again first, so the purchase uses its current data.
    if (user()->m_iRechargeSpinCount <= 0) {
        CopySpinItem();
        StartRecharge();
        return;
    }
    SendSpin(kRechargeSpinMsg, user()->m_iRechargeTurntableID);
}

// The base class sees each reply first, since purchases run through it; messages other than the
// two spins end there for this class.
void LobbyTurnTableMainWin::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BaseRechargeLayer::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    if (msgType != kFreeSpinMsg && msgType != kRechargeSpinMsg)
        return;
    // Stopped before the outcome is looked at, so the timeout cannot report a second failure for a
    // spin that has been answered.
    KillTimer(kReplyTimer);
    if (code != 0) {
        toast("Network error code[" + std::to_string(code) + "]");
        CloseOnFailure();
        return;
    }
    OnSpinReply(reply, reply && length > 0 ? length : 0, msgType, code);
}

// Checks the reply in two steps, because a refusal is shorter than a success: four bytes for the
// result code, then the 16 fixed bytes only when the code is 0. Nothing is credited until all
// checks have passed.
void LobbyTurnTableMainWin::OnSpinReply(const char* reply, int length, int msgType, int)
{
    HttpReplyReader reader(reply, length);
    if (!reader.has(0, 4)) {
        FormatLog("spin reply of " + std::to_string(length) + " bytes without its result, dropped");
        CloseOnFailure();
        return;
    }
    const int result = reader.i32(0);
    if (result != 0) {
        OnSpinRefused(reader.tailText(4), result);
        return;
    }
    if (!reader.has(0, kSpinReplyFixed)) {
        FormatLog("spin reply of " + std::to_string(length) + " bytes, shorter than its " +
                  std::to_string(kSpinReplyFixed) + ", dropped");
        CloseOnFailure();
        return;
    }
    const bool free = msgType == kFreeSpinMsg;
    // The landed slot is at byte 8 for the free wheel and at byte 4 for the recharge wheel, where
    // byte 8 holds the reset flag instead. Prize id and amount text sit at 12 and 16 in both.
    const int landed = reader.i32(free ? 8 : 4);
    const int propId = reader.i32(12);
    const int64_t amount = amountOf(reader.tailText(16));
    const bool shown = free ? m_pFreeItem != nullptr : m_pRechargeItem != nullptr;
    // The server counts slots from 1 to 10, while the code below uses 0 to 9. The shown wheel is
    // required too, because the Apply methods write to it without a test of their own.
    if (landed < 1 || landed > kSlots || amount < 0 || !shown) {
        FormatLog("spin reply with slot " + std::to_string(landed) + " and amount \"" + reader.tailText(16) +
                  "\" refused");
        CloseOnFailure();
        return;
    }
    m_ReqAwardInfo = TurnTableAwardInfo();
    if (free)
        ApplyFreeSpin(landed - 1, propId, amount);
    else
        ApplyRechargeSpin(landed - 1, reader.i32(8) != 0, propId, amount);
}

void LobbyTurnTableMainWin::OnSpinRefused(const std::string& text, int code)
{
    // For this code the cached sign-in wheel is emptied. With the used flag false and no rewards,
    // InitTableInfo would then show the closed box.
    if (code == kSigninClosedCode) {
        UserInfoModel* model = user();
        model->m_bSigninTurntableUsed = false;
        model->m_iTurntableEndTime = 0;
        model->m_iSigninTurntableID = 0;
        model->m_vcSigninRewardType.clear();
        model->m_vcSigninRewardNum.clear();
        HttpMgr::PostEvent("EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE");
    }
    toast(text + " Code[" + std::to_string(code) + "]");
    CloseOnFailure();
}

// Credits the prize as soon as the reply arrives, before the wheel has landed. Writing
// m_iTargetPos ends the wait spin, and the used flag makes the next InitTableInfo choose the
// recharge wheel.
void LobbyTurnTableMainWin::ApplyFreeSpin(int slot, int propId, int64_t amount)
{
    m_ReqAwardInfo.iPosition = slot;
    m_ReqAwardInfo.iPropID = propId;
    m_ReqAwardInfo.llNum = amount;
    Credit(propId, amount);
    m_pFreeItem->m_iTargetPos = slot;
    user()->m_bSigninTurntableUsed = true;
    PostRedPoint();
}

void LobbyTurnTableMainWin::ApplyRechargeSpin(int slot, bool reset, int propId, int64_t amount)
{
    UserInfoModel* model = user();
    const int last = model->iLastPosition;
    // The shown list may start at an earlier landing, so the server's slot is translated before
    // the wheel gets it. iLastPosition itself stays as it is here; HandleVectorInfo changes it
    // together with the list order.
    const int relative = RelativeSlot(slot, last);
    m_ReqAwardInfo.iPosition = relative;
    FormatLog("pRes iPosition [" + std::to_string(slot + 1) + "] m_ReqAwardInfo.iPosition [" +
              std::to_string(relative) + "] iLastPosition[" + std::to_string(last) + "]");
    m_ReqAwardInfo.iPropID = propId;
    m_ReqAwardInfo.llNum = amount;
    m_ReqAwardInfo.bResetTable = reset;
    Credit(propId, amount);
    m_pRechargeItem->m_iTargetPos = relative;
    --model->m_iRechargeSpinCount;
    m_pRechargeItem->UpdateSpinBtnText();
    PostRedPoint();
}

// Handles the two currencies, 1 for coins and 2 for vouchers, and stops at the type's limit
// instead of wrapping. Other ids are skipped here and added as props in GetRewardAni.
void LobbyTurnTableMainWin::Credit(int propId, int64_t amount)
{
    UserInfoModel* model = user();
    if (propId == 1)
        model->m_lCoins = SaturatingAdd<int64_t>(model->m_lCoins, amount);
    else if (propId == 2)
        model->m_iVoucher = SaturatingAddTo(model->m_iVoucher, amount);

}

void LobbyTurnTableMainWin::PostRedPoint() { HttpMgr::PostRedPoint(kRedPoint, user()->HaveTurnTableAward()); }

// Runs when the wheel has come to rest. It adds a prop prize, opens the reward pop-up and leaves
// the next step to GetRewardUpdateInfo, called when that pop-up is closed or its prize used.
void LobbyTurnTableMainWin::GetRewardAni()
{
    // No recharge wheel means the free one has just landed, so fresh data is requested now, to
    // arrive while the reward is on screen.
    if (!m_pRechargeItem) {
        m_bFreeSpinDone = true;
        HttpMgr::getInstance()->GetSigninTurntableInfo(nullptr);
        HttpMgr::getInstance()->GetRechargeTurnTableInfo();
    }
    const int propId = m_ReqAwardInfo.iPropID;
    LOBBY_REWARD_LAYER_TYPE kind = LOBBY_REWARD_GENERAL;
    if (propId != 1 && propId != 2) {
        const int type = GameConfModel::getInstance()->GetPropInfoByID(propId).prop_type;
        // Props of types 1 to 3 are added to the local inventory. The 64-bit amount is capped
        // before the cast, so 3000000000 becomes 2147483647 rather than a negative number.
        if (type >= 1 && type <= 3)
            user()->AddProp(propId, static_cast<int>(std::min<int64_t>(m_ReqAwardInfo.llNum,
                                                                       std::numeric_limits<int32_t>::max())));
        kind = LOBBY_REWARD_ITEM;
    }
    QZPropInfo item;
    item.m_iPropId = propId;
    item.m_lPropNum = m_ReqAwardInfo.llNum;
    item.m_iExtValue = 0;
    auto* reward = new LobbyGetRewardLayer();
    reward->SerRewardInfo(kind, std::vector<QZPropInfo>{item});
    // The callbacks hold a counted reference, so the window object outlives its own closing for as
    // long as the pop-up keeps them. isRunning then stops them from acting on a window that has
    // left the scene.
    eng::RefPtr<LobbyTurnTableMainWin> self(this);
    const auto after = [self] {
        if (self->isRunning())
            self->GetRewardUpdateInfo();
    };
    reward->m_closeCallback = after;
    reward->m_useCallback = after;
    eng::Node* parent = GameSceneBase::m_pLobbyView ? static_cast<eng::Node*>(GameSceneBase::m_pLobbyView) : getParent();
    if (!parent)
        parent = this;
    parent->addChild(reward, 300);
    reward->release();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    reward->SetAutoCloseTime(3);
}

// Continues after the reward in one of three ways: the free wheel gives way to the recharge wheel,
// a finished table is requested anew, or the wheel stays for another spin. The recharge list must
// be filled by now, or the closed box appears.
void LobbyTurnTableMainWin::GetRewardUpdateInfo()
{
    if (user()->m_vcRechargeRewardType.empty()) {
        ShowClosedBox();
        return;
    }
    if (!m_pRechargeItem) {
        m_ReqAwardInfo = TurnTableAwardInfo();
        InitTableInfo();
    } else if (m_ReqAwardInfo.bResetTable) {
        HttpMgr::getInstance()->GetRechargeTurnTableInfo();
        // Only remembered here; onUpdateTableInfo plays the animation once the new rewards have
        // arrived.
        m_bPlayResetAni = true;
    } else {
        m_pRechargeItem->SetJackpotImg();
    }
    // The flag has been set since SendSpin, so the countdown could not close the window during the
    // spin or the reward.
    m_bSpinRequesting = false;
    if (m_pBtnClose)
        m_pBtnClose->setVisible(true);
}

// Takes over freshly loaded recharge data. While the free wheel is shown only the copies change,
// and the recharge wheel is built later by InitTableInfo.
void LobbyTurnTableMainWin::onUpdateTableInfo()
{
    UserInfoModel* model = user();
    m_vcRewardType = model->m_vcRechargeRewardType;
    m_vcRewardNum = model->m_vcRechargeRewardNum;
    // The old landing belongs to the previous list. Resetting its position to -1 keeps
    // HandleVectorInfo from rotating the new list by it.
    m_ReqAwardInfo = TurnTableAwardInfo();
    if (m_vcRewardType.empty()) {
        ShowClosedBox();
        return;
    }
    if (!m_pRechargeItem)
        return;
    if (!holdsWheel(m_vcRewardType, m_vcRewardNum)) {
        ShowClosedBox();
        return;
    }
    m_pRechargeItem->UpdateSpinBtnText();
    m_pRechargeItem->SetRewardItem(m_vcRewardType, m_vcRewardNum);
    m_pRechargeItem->RefreshTurnTableAgi();
    BaseFunc::getInstance()->unBlockUI();
    // An update that follows a purchase skips the reset animation and leaves m_bPlayResetAni set
    // for a later update.
    if (m_bPlayResetAni && !m_bRefreshAfterRecharge) {
        m_pRechargeItem->PlayResetTableAni();
        m_bPlayResetAni = false;
    }
    m_bRefreshAfterRecharge = false;
}

bool LobbyTurnTableMainWin::CallbackRechargeSuccess(RefreshInfullRes*, bool totalChanged)
{
    if (!totalChanged)
        return false;
    // The block lasts until onUpdateTableInfo lifts it, or for the time given here if no update
    // comes.
    BaseFunc::getInstance()->BlockUI(10);
    HttpMgr::getInstance()->GetRechargeTurnTableInfo();
    m_bRefreshAfterRecharge = true;
    return true;
}

void LobbyTurnTableMainWin::FinishRecharge(int code) { BaseRechargeLayer::FinishRecharge(code); }

// Turns the cached lists so that the last landed slot comes first when the wheel is opened again,
// and moves iLastPosition with them. With last 8 and landed 5 it becomes (8 + 5) % 10 = 3, the
// server slot from which RelativeSlot had made 5. List and position must change together, or later
// landings would be translated wrongly.
void LobbyTurnTableMainWin::HandleVectorInfo()
{
    UserInfoModel* model = user();
    const int landed = m_ReqAwardInfo.iPosition;
    if (!holdsWheel(model->m_vcRechargeRewardType, model->m_vcRechargeRewardNum) || landed < 0 ||
        landed >= kSlots)
        return;
    const int last = model->iLastPosition;
    model->iLastPosition = last < 0 || last >= kSlots ? landed : (last + landed) % kSlots;
    rotateLeft(model->m_vcRechargeRewardType, landed);
    rotateLeft(model->m_vcRechargeRewardNum, landed);
}

void LobbyTurnTableMainWin::OnTimer(int id)
{
    BaseRechargeLayer::OnTimer(id);
    UserInfoModel* model = user();
    if (id == kCountDownTimer) {
        const int remaining = model->m_iTurntableEndTime - BaseFunc::getInstance()->GetCurrentServerTime();
        // The end time alone does not close the window: paid spins still open, a spin in progress
        // or a running purchase keep it up, and just the text is refreshed.
        if (remaining > 0 || model->m_iRechargeSpinCount > 0 || m_bSpinRequesting || m_bRecharging) {
            ShowCountDown(remaining);
            return;
        }
        KillTimer(kCountDownTimer);
        toast("Update error, please try again.");
        CloseOnFailure();
    } else if (id == kWaitDataTimer) {
        if (model->m_vcRechargeRewardType.empty())
            return;
        KillTimer(kWaitDataTimer);
        BaseFunc::getInstance()->unBlockUI();
        InitTableInfo();
    } else if (id == kReplyTimer) {
        toast("Network error.");
        // Without a reply it is unknown whether the server carried out the spin, so both wheels'
        // data is requested again before the window closes.
        HttpMgr::getInstance()->GetSigninTurntableInfo(nullptr);
        HttpMgr::getInstance()->GetRechargeTurnTableInfo();
        CloseOnFailure();
    }
}

void LobbyTurnTableMainWin::CloseOnFailure()
{
    // Must be cleared before CloseLayer, which ends the window's life on screen.
    m_bNotifyLobbyOnClose = false;
    CloseLayer(true);
}

// The window stays open behind the box and closes when the player answers it. Unlike
// CloseOnFailure, this leaves m_bNotifyLobbyOnClose as it was.
void LobbyTurnTableMainWin::ShowClosedBox()
{
    QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_ONE_BUTTON, kClosedText, this,
                                             [this](eng::Ref*) { CloseLayer(true); }, QZMessageBox::Callback(),
                                             "TIP", "Cancel", "Confirm", QZMessageBox::kZOrder,
                                             QZMessageBox::Callback(), "Custom Service");
}

void LobbyTurnTableMainWin::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    // Done before closing, so the shared lists already start at the last landing the next time the
    // window is opened.
    HandleVectorInfo();
    CloseLayer(true);
}

void LobbyTurnTableMainWin::onBtnHelpClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnHelpClick");
    if (!m_pSprHelpTip)
        return;
    // The button toggles the tip, and the full-window close button follows the same state, so it
    // does not swallow taps while the tip is hidden.
    const bool show = !m_pSprHelpTip->isVisible();
    m_pSprHelpTip->setVisible(show);
    m_pSprHelpTip->stopAllActions();
    m_pSprHelpTip->setScale(0.01f);
    m_pSprHelpTip->runAction(
        eng::Sequence::create(eng::ScaleTo::create(5 * kFrame, 1.04f), eng::ScaleTo::create(5 * kFrame, 1)));
    m_pBtnHelpClose->setVisible(show);
}

void LobbyTurnTableMainWin::onBtnBtnHelpCloseClick(eng::Ref*)
{
    if (m_pSprHelpTip)
        m_pSprHelpTip->setVisible(false);
    m_pBtnHelpClose->setVisible(false);
}

void LobbyTurnTableMainWin::onBtnRechargeTipClick(eng::Ref*)
{
    if (m_pImgRechargeTipLock) {
        // A quick second tap can interrupt the shake halfway; starting from zero keeps the lock
        // from being left at an angle.
        m_pImgRechargeTipLock->setRotation(0);
        m_pImgRechargeTipLock->stopAllActions();
        m_pImgRechargeTipLock->runAction(eng::Sequence::create(eng::RotateTo::create(0.1f, 7.2f),
                                                               eng::RotateTo::create(0.1f, -6),
                                                               eng::RotateTo::create(0.1f, 0)));
    }
    toast("Unlocked after completing the current spin");
}

// Has to run before the lobby asks for this window, as it sets the function that creates it; no
// window is built here.
void RegisterLobbyTurnTableWindows()
{
    LobbyServices::Get().createLobbyTurnTableMainWin = []() -> eng::Node* {
        return NewLobbyWindow<LobbyTurnTableMainWin>();
    };
}
