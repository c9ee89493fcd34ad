#include "games/crash/CrashGameBetWin.h"

#include <cmath>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashUi.h"

namespace ns_crash_game {

namespace {

constexpr const char* kAmountFont = "images/font/Crash_add_num2.fnt";
constexpr const char* kCollectFont = "images/font/Crash_gold_num.fnt";
constexpr const char* kPlacedFont = "images/font/Vudu_game_fnt_05.fnt";
constexpr uint8_t kGrey = 158;
constexpr float kKnobX = 23;

CrashGameRoomInfo* Room() { return CrashGameRoomInfo::shareCGRoomInfo(); }
int64_t Coins() { return Room()->m_stSelf.m_llMoney; }
void ButtonSound() { AudioMgr::getInstance()->playButton(); }

void Grey(eng::Node* node, bool grey)
{
    if (node)
        node->setColor(grey ? eng::Color3B(kGrey, kGrey, kGrey) : eng::Color3B::WHITE);
}
void Touchable(eng::ui::Button* button, bool on)
{
    if (button)
        button->setTouchEnabled(on);
}
void Show(eng::Node* node, bool show)
{
    if (node)
        node->setVisible(show);
}

} // namespace

CrashGameBetWin::CrashGameBetWin(ns_bgame_qz_game::QZBIGameCallBack* callback, int slot)
    : TKGameLayer(nullptr), m_pCallBack(callback), m_iSlot(slot)
{
}

CrashGameBetWin* CrashGameBetWin::create(ns_bgame_qz_game::QZBIGameCallBack* callback, int slot)
{
    auto* panel = new CrashGameBetWin(callback, slot);
    panel->init();
    panel->autorelease();
    return panel;
}

CrashBetSlot& CrashGameBetWin::Slot() const { return Room()->m_vcSlots[m_iSlot == 1 ? 1 : 0]; }

eng::ui::Button* CrashGameBetWin::Bind(const char* name) { return FindAs<eng::ui::Button>(m_pRoot, name); }

void CrashGameBetWin::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pRoot)
        return;
    AddPlist("images/crash_game_bet.plist");
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRoot)
        m_pRoot = eng::Node::create();
    m_pRoot->setName("CrashGameBetWin");
    addChild(m_pRoot);
    m_pNodeBet = FindIn(m_pRoot, "nodeBet");
    m_pInfoNode = FindIn(m_pRoot, "infoNode");
    m_pBtnAddBet = Bind("btnAddBetMoney");
    m_pBtnReduceBet = Bind("btnReduceBetMoney");
    m_pBtnAddRatio = Bind("btnAddRatio");
    m_pBtnReduceRatio = Bind("btnReduceRatio");
    m_pBtnBet = Bind("btnBet");
    m_pBtnStopAuto = Bind("btnStopAuto");
    m_pBtnCollect = Bind("btnCollectBet");
    m_pBtnAutoPlay = Bind("btnAutoPlay");
    m_pBtnMaxBet = Bind("btnMaxBet");
    m_pBtnStopRatioAuto = Bind("btnStopRatioAuto");
    m_pMaxDot = FindIn(m_pRoot, "sprMaxBetDot");
    m_pAutoRatioNode = FindIn(m_pRoot, "nodeAutoRatio");
    m_pBtnAutoRatio = Bind("btnAutoRatio");
    m_pRatioOff = FindIn(m_pRoot, "sprAutoRatioOff");
    m_pRatioOn = FindIn(m_pRoot, "sprAutoRatioOn");
    m_pKnob = FindIn(m_pRoot, "sprBtn");

    eng::Node* info = m_pInfoNode ? m_pInfoNode : m_pRoot;
    m_pAmountLabel = FontLabel(kAmountFont, "0");
    m_pAmountLabel->setName("lblAmount");
    m_pAmountLabel->setPosition(eng::Vec2(-109, 39));
    info->addChild(m_pAmountLabel);
    m_pRatioLabel = FontLabel(kAmountFont, "10.00");
    m_pRatioLabel->setName("lblRatio");
    m_pRatioLabel->setPosition(eng::Vec2(-109, -26));
    info->addChild(m_pRatioLabel);
    m_pCollectLabel = FontLabel(kCollectFont, "0");
    m_pCollectLabel->setName("lblCollect");
    if (m_pBtnCollect) {
        m_pCollectLabel->setPosition(eng::Vec2(m_pBtnCollect->getContentSize().width / 2, 30));
        m_pBtnCollect->addChild(m_pCollectLabel);
    } else {
        m_pRoot->addChild(m_pCollectLabel);
    }
    m_pPlacedLabel = FontLabel(kPlacedFont, "Bet Placed");
    m_pPlacedLabel->setName("lblPlaced");
    m_pPlacedLabel->setScale(0.6f);
    m_pPlacedLabel->setPosition(eng::Vec2(282, 25));
    m_pPlacedLabel->setVisible(false);
    m_pRoot->addChild(m_pPlacedLabel);

    using Touch = eng::ui::Widget::TouchEventType;
    auto onDown = [](void (CrashGameBetWin::*action)(), CrashGameBetWin* self) {
        return [action, self](eng::Ref*, Touch type) {
            if (type == Touch::BEGAN)
                (self->*action)();
        };
    };
    if (m_pBtnAddBet)
        m_pBtnAddBet->addTouchEventListener(onDown(&CrashGameBetWin::onClickAddBet, this));
    if (m_pBtnReduceBet)
        m_pBtnReduceBet->addTouchEventListener(onDown(&CrashGameBetWin::onClickReduceBet, this));
    if (m_pBtnAddRatio)
        m_pBtnAddRatio->addTouchEventListener(onDown(&CrashGameBetWin::onClickAddRatio, this));
    if (m_pBtnReduceRatio)
        m_pBtnReduceRatio->addTouchEventListener(onDown(&CrashGameBetWin::onClickReduceRatio, this));
    if (m_pBtnMaxBet)
        m_pBtnMaxBet->addClickEventListener([this](eng::Ref*) { onClickMaxBet(); });
    if (m_pBtnBet)
        m_pBtnBet->addTouchEventListener([this](eng::Ref*, Touch type) {
            if (type == Touch::BEGAN)
                onClickBetBegin();
            else if (type == Touch::ENDED || type == Touch::CANCELED)
                onClickBetEnd();
        });
    if (m_pBtnStopAuto)
        m_pBtnStopAuto->addClickEventListener([this](eng::Ref*) { onClickStopAutoBet(); });
    if (m_pBtnCollect)
        m_pBtnCollect->addClickEventListener([this](eng::Ref*) { onClickCollect(); });
    if (m_pBtnAutoRatio)
        m_pBtnAutoRatio->addClickEventListener([this](eng::Ref*) { onClickAutioRatio(); });
    if (m_pBtnAutoPlay) {
        m_pBtnAutoPlay->addClickEventListener([this](eng::Ref*) { onClickAutoRun(); });
        m_pBtnAutoPlay->setVisible(false);
    }
    if (m_pBtnStopRatioAuto) {
        m_pBtnStopRatioAuto->addClickEventListener([this](eng::Ref*) { onClickStopAutioRatio(); });
        m_pBtnStopRatioAuto->setVisible(false);
    }
    Show(m_pAutoRatioNode, true);
    m_pTipArea = eng::ui::Button::create();
    m_pTipArea->setName("btnTips");
    m_pTipArea->ignoreContentAdaptWithSize(false);
    m_pTipArea->setContentSize(eng::Size(670, 139));
    m_pTipArea->setVisible(false);
    m_pTipArea->addClickEventListener([this](eng::Ref*) { onClickBtnTips(); });
    addChild(m_pTipArea, 1);
    RefreshBetInfo();
}

// ---------------------------------------------------------------- states

void CrashGameBetWin::SetBtnState(int state)
{
    if (m_bHolding)
        return;
    if (state == kAutoRatio) {
        SetRatioBtnAble(false);
        return;
    }
    const CrashBetSlot& slot = Slot();
    switch (state) {
    case kFree:
        SetBetBtnAble(true);
        Show(m_pBtnBet, true);
        Grey(m_pBtnBet, false);
        Touchable(m_pBtnBet, true);
        Show(m_pPlacedLabel, false);
        Show(m_pBtnCollect, false);
        Show(m_pBtnStopAuto, false);
        Show(m_pTipArea, false);
        break;
    case kPlaced:
        SetBetBtnAble(false);
        Show(m_pBtnBet, true);
        Grey(m_pBtnBet, true);
        Touchable(m_pBtnBet, false);
        Show(m_pPlacedLabel, true);
        Show(m_pBtnCollect, false);
        Show(m_pBtnStopAuto, false);
        Show(m_pTipArea, true);
        ShowCollectValue(slot.llAmount);
        break;
    case kAutoBet:
        SetBetBtnAble(false);
        Show(m_pBtnBet, false);
        Show(m_pPlacedLabel, false);
        Show(m_pBtnCollect, false);
        Show(m_pBtnStopAuto, true);
        Show(m_pTipArea, false);
        ShowCollectValue(slot.llAmount);
        break;
    case kFlying:
        SetBetBtnAble(false);
        Show(m_pBtnBet, false);
        Show(m_pPlacedLabel, false);
        Show(m_pBtnStopAuto, false);
        Show(m_pTipArea, false);
        if (m_pBtnCollect) {
            m_pBtnCollect->setVisible(true);
            m_pBtnCollect->setTouchEnabled(true);
            m_pBtnCollect->setEnabled(true);
            Grey(m_pBtnCollect, false);
        }
        ShowCollectValue(slot.llAmount);
        break;
    default:
        return;
    }
    m_iState = state;
}

void CrashGameBetWin::ShowCollectValue(int64_t value)
{
    m_llShownValue = value;
    if (m_pCollectLabel) {
        m_pCollectLabel->setString(BaseFunc::GetMoneyString(value, 1, false, ','));
        m_pCollectLabel->setColor(eng::Color3B::WHITE);
    }
}

void CrashGameBetWin::SetRatioBtnAble(bool enabled)
{
    Touchable(m_pBtnAddRatio, enabled);
    Touchable(m_pBtnReduceRatio, enabled);
    Grey(m_pBtnAddRatio, !enabled);
    Grey(m_pBtnReduceRatio, !enabled);
}

void CrashGameBetWin::SetBetBtnAble(bool enabled)
{
    if (Slot().bAutoCashOut)
        SetRatioBtnAble(false);
    else
        SetRatioBtnAble(enabled);
    Touchable(m_pBtnAddBet, enabled);
    Touchable(m_pBtnReduceBet, enabled);
    Touchable(m_pBtnMaxBet, enabled);
    Touchable(m_pBtnAutoRatio, enabled);
    Grey(m_pInfoNode, !enabled);
    if (!enabled) {
        Grey(m_pBtnAddRatio, false);
        Grey(m_pBtnReduceRatio, false);
    }
}

// ---------------------------------------------------------------- amount

void CrashGameBetWin::RefreshAmount()
{
    if (m_pAmountLabel)
        m_pAmountLabel->setString(BaseFunc::GetMoneyString(Slot().llAmount, 1, false, ','));
}

void CrashGameBetWin::RefreshRatio()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Slot().iAutoRatio / 100.0);
    if (m_pRatioLabel)
        m_pRatioLabel->setString(text);
}

void CrashGameBetWin::RefreshMaxDot()
{
    const auto& list = Room()->m_vcBetList;
    Show(m_pMaxDot, !list.empty() && Slot().iIndex == static_cast<int>(list.size()) - 1);
}

void CrashGameBetWin::onClickAddBet()
{
    ButtonSound();
    const auto& list = Room()->m_vcBetList;
    if (list.empty())
        return;
    CrashBetSlot& slot = Slot();
    int index = slot.iIndex + 1;
    if (index >= static_cast<int>(list.size()) || index < 0)
        index = 0;
    if (Coins() < list[index])
        index = 0;
    slot.iIndex = index;
    slot.llAmount = list[index];
    RefreshAmount();
    RefreshMaxDot();
}

void CrashGameBetWin::onClickReduceBet()
{
    ButtonSound();
    const auto& list = Room()->m_vcBetList;
    if (list.empty())
        return;
    CrashBetSlot& slot = Slot();
    int index = slot.iIndex;
    if (index > 0 && index < static_cast<int>(list.size()))
        --index;
    else
        index = Room()->AffordableIndex(Coins());
    slot.iIndex = index;
    slot.llAmount = list[index];
    RefreshAmount();
    RefreshMaxDot();
}

void CrashGameBetWin::onClickMaxBet()
{
    ButtonSound();
    const auto& list = Room()->m_vcBetList;
    if (list.empty())
        return;
    int index = 0;
    while (index + 1 < static_cast<int>(list.size()) && list[index + 1] <= Coins())
        ++index;
    CrashBetSlot& slot = Slot();
    slot.iIndex = index;
    slot.llAmount = list[index];
    RefreshAmount();
    RefreshMaxDot();
}

void CrashGameBetWin::SetBetMoney(int64_t amount)
{
    const auto& list = Room()->m_vcBetList;
    CrashBetSlot& slot = Slot();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == amount) {
            slot.iIndex = static_cast<int>(i);
            slot.llAmount = amount;
        }
    }
    RefreshAmount();
    RefreshMaxDot();
}

void CrashGameBetWin::RefreshBetInfo()
{
    RefreshAmount();
    if (Slot().iAutoRatio == 0)
        Slot().iAutoRatio = CrashGameRoomInfo::kDefaultAutoRatio;
    RefreshRatio();
    RefreshMaxDot();
}

// ---------------------------------------------------------------- automatic cash-out

void CrashGameBetWin::onClickAddRatio()
{
    ButtonSound();
    CrashBetSlot& slot = Slot();
    if (slot.iAutoRatio == 101) {
        slot.iAutoRatio = 110;
        RefreshRatio();
        return;
    }
    const auto& steps = Room()->m_mapRatioStep;
    int step = 0;
    bool found = false;
    for (const auto& entry : steps) {
        if (entry.first > slot.iAutoRatio)
            break;
        step = entry.second;
        found = true;
    }
    if (!found)
        return;
    int64_t ratio = static_cast<int64_t>(slot.iAutoRatio) + step;
    if (ratio > CrashGameRoomInfo::kMaxAutoRatio)
        ratio = CrashGameRoomInfo::kMinAutoRatio;
    slot.iAutoRatio = static_cast<int32_t>(ratio);
    RefreshRatio();
}

void CrashGameBetWin::onClickReduceRatio()
{
    ButtonSound();
    CrashBetSlot& slot = Slot();
    if (slot.iAutoRatio == 110) {
        slot.iAutoRatio = 101;
        RefreshRatio();
        return;
    }
    const auto& steps = Room()->m_mapRatioStep;
    int step = 0;
    bool found = false;
    for (const auto& entry : steps) {
        if (entry.first >= slot.iAutoRatio)
            break;
        step = entry.second;
        found = true;
    }
    if (!found)
        return;
    int64_t ratio = static_cast<int64_t>(slot.iAutoRatio) - step;
    if (ratio < 100)
        ratio = CrashGameRoomInfo::kMaxAutoRatio;
    slot.iAutoRatio = static_cast<int32_t>(ratio);
    RefreshRatio();
}

void CrashGameBetWin::MoveKnob(bool on)
{
    if (m_pKnob) {
        m_pKnob->stopAllActions();
        m_pKnob->runAction(eng::MoveTo::create(1.0f / 6, eng::Vec2(on ? kKnobX : -kKnobX, -1)));
    }
    Show(m_pRatioOff, !on);
    Show(m_pRatioOn, on);
}

void CrashGameBetWin::onClickAutioRatio()
{
    if (m_bAutoRatioOn) {
        m_bAutoRatioOn = false;
        ButtonSound();
        Slot().bAutoCashOut = false;
        SetRatioBtnAble(true);
        MoveKnob(false);
    } else {
        m_bAutoRatioOn = true;
        onClickAutoRun();
        MoveKnob(true);
    }
}

void CrashGameBetWin::onClickAutoRun()
{
    ButtonSound();
    Slot().bAutoCashOut = true;
    RefreshRatio();
    SetBtnState(kAutoRatio);
}

void CrashGameBetWin::onClickStopAutioRatio()
{
    ButtonSound();
    Slot().bAutoCashOut = false;
    SetRatioBtnAble(true);
}

void CrashGameBetWin::SetAutioRatio(int ratio)
{
    Slot().iAutoRatio = ratio;
    Slot().bAutoCashOut = true;
    RefreshRatio();
    SetBtnState(kAutoRatio);
    m_bAutoRatioOn = true;
    Show(m_pRatioOff, false);
    Show(m_pRatioOn, true);
    if (m_pKnob)
        m_pKnob->setPosition(eng::Vec2(kKnobX, -1));
}

// ---------------------------------------------------------------- bet button

void CrashGameBetWin::onClickBetBegin()
{
    ButtonSound();
    if (m_iHoldTicks == 0)
        SetTimer(kHoldTimer, 1.0f / 30, 0);
    m_bHolding = true;
}

void CrashGameBetWin::OnTimer(int id)
{
    if (id != kHoldTimer)
        return;
    if (m_iHoldTicks == 1)
        StartHoldEffect();
    ++m_iHoldTicks;
}

void CrashGameBetWin::StartHoldEffect()
{
    Show(m_pBtnBet, false);
    eng::Node* parent = m_pNodeBet ? m_pNodeBet : m_pRoot;
    StopHoldEffect();
    if (auto* press = eng::spine::SkeletonAnimation::createWithBinaryFile(
            "spine/eff_spine_a_Crash_btn.skel", "spine/eff_spine_a_Crash_btn.atlas", 1)) {
        press->setName(kHoldPressName);
        press->setAnimation(0, "Crash_btn2_s", true);
        if (eng::Sprite* face = eng::Sprite::createWithSpriteFrameName("Crash_btn02_text.png"))
            press->addChild(face);
        parent->addChild(press);
    }
    if (auto* glow = eng::spine::SkeletonAnimation::createWithBinaryFile(
            "spine/eff_spine_a_Crash_btn_tx.skel", "spine/eff_spine_a_Crash_btn_tx.atlas", 1)) {
        glow->setName(kHoldGlowName);
        glow->setAnimation(0, "animation", true);
        parent->addChild(glow);
    }
    AudioMgr::getInstance()->playEffect("sounds/game_crush_auto.mp3");
}

void CrashGameBetWin::StopHoldEffect()
{
    eng::Node* parent = m_pNodeBet ? m_pNodeBet : m_pRoot;
    if (!parent)
        return;
    for (const char* name : {kHoldPressName, kHoldGlowName})
        if (eng::Node* old = parent->getChildByName(name))
            old->removeFromParent();
}

void CrashGameBetWin::onClickBetEnd()
{
    KillTimer(kHoldTimer);
    StopHoldEffect();
    const bool hold = m_iHoldTicks > kHoldTicks;
    m_iHoldTicks = 0;
    m_bHolding = false;
    Show(m_pBtnBet, true);
    if (hold)
        HoldBetBtnCall();
    else
        TapBetBtnCall();
}

void CrashGameBetWin::TapBetBtnCall()
{
    if (!m_pCallBack)
        return;
    const int64_t amount = Slot().llAmount;
    if (Coins() < amount)
        m_pCallBack->CallBackBankruptr();
    else
        m_pCallBack->CallBackBetReq(m_iSlot, amount);
}

void CrashGameBetWin::HoldBetBtnCall()
{
    Show(m_pBtnBet, true);
    CrashGameRoomInfo* room = Room();
    CrashBetSlot& slot = Slot();
    int64_t promised = 0;
    if (slot.llAmount > Coins() || __builtin_add_overflow(room->m_llWaitingMoney, slot.llAmount, &promised) ||
        promised > Coins()) {
        if (m_pCallBack)
            m_pCallBack->CallBackBankruptr();
        return;
    }
    Show(m_pBtnBet, false);
    Show(m_pBtnStopAuto, true);
    slot.bAutoBet = true;
    room->m_llWaitingMoney = promised;
    SetBtnState(kAutoBet);
    if (room->GetState() == 1 && m_pCallBack)
        m_pCallBack->CallBackBetReq(m_iSlot, slot.llAmount);
}

void CrashGameBetWin::onClickStopAutoBet()
{
    ButtonSound();
    CrashGameRoomInfo* room = Room();
    CrashBetSlot& slot = Slot();
    slot.bAutoBet = false;
    room->m_llWaitingMoney = std::max<int64_t>(0, room->m_llWaitingMoney - slot.llAmount);
    Show(m_pBtnStopAuto, false);
    Show(m_pBtnBet, true);
    SetBtnState(slot.bPlaced && room->GetState() == 1 ? kPlaced : kFree);
}

// ---------------------------------------------------------------- cash-out

void CrashGameBetWin::onClickCollect()
{
    ButtonSound();
    if (std::floor(Room()->m_fShownRatio) < 101)
        return;
    Show(m_pBtnBet, false);
    Touchable(m_pBtnCollect, false);
    if (m_pCallBack)
        m_pCallBack->CallBackCollect(m_iSlot);
    if (m_pCollectLabel)
        m_pCollectLabel->setString(BaseFunc::GetMoneyString(m_llShownValue, 1, false, ','));
}

void CrashGameBetWin::UpdateBetMoney(int)
{
    const CrashBetSlot& slot = Slot();
    if (slot.bCashed || !slot.bPlaced)
        return;
    const int64_t ratio = static_cast<int64_t>(std::floor(Room()->m_fShownRatio));
    int64_t product = 0;
    if (__builtin_mul_overflow(slot.llAmount, ratio, &product))
        product = INT64_MAX;
    m_llShownValue = product / 100;
    if (m_pCollectLabel)
        m_pCollectLabel->setString(BaseFunc::GetMoneyString(m_llShownValue, 1, false, ','));
}

void CrashGameBetWin::StopUpdateBetMoney(float ratio)
{
    CrashBetSlot& slot = Slot();
    int64_t product = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(std::floor(ratio)), slot.llAmount, &product))
        product = INT64_MAX;
    m_llShownValue = product / 100;
    if (m_pCollectLabel)
        m_pCollectLabel->setString(BaseFunc::GetMoneyString(m_llShownValue, 1, false, ','));
    slot.bCashed = true;
}

void CrashGameBetWin::SetResultMoneyString(int64_t value)
{
    if (!m_pCollectLabel)
        return;
    m_pCollectLabel->setString(BaseFunc::GetMoneyString(value, 1, false, ','));
    const float width = m_pCollectLabel->getContentSize().width;
    const float room = m_pBtnCollect ? m_pBtnCollect->getContentSize().width : width;
    m_pCollectLabel->setScale(width <= room || width <= 0 ? 1.0f : room / width - 0.1f);
}

void CrashGameBetWin::onClickBtnTips()
{
    BaseLogic::getInstance()->ShowToast(QZGameText::getInstance()->GetTextString(1002, 6));
}

} // namespace ns_crash_game
