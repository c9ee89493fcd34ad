/*
 * Runs one betting panel: stepping the stake and the automatic cash-out ratio, placing a single or
 * repeated bet, and cashing out. The values live in the room's shared slot, so the panel edits
 * them there and then refreshes its labels. Requests go out through m_pCallBack, while SetBtnState
 * decides which buttons are seen and touchable. Presses are drawn by skeletons laid over the
 * buttons, and the end of such an animation can carry on the action, as with a tapped bet. onExit
 * drops the nodes but keeps the state, which the next onEnter shows again.
 */
#include "games/crash/CrashGameBetWin.h"

#include <cmath>
#include <cstdio>

#include "backend/HttpReplyReader.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/Animation.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashUi.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_crash_game {

namespace {

constexpr const char* kAmountFont = "images/font/Crash_add_num2.fnt";
constexpr const char* kCollectFont = "images/font/Crash_gold_num.fnt";
constexpr const char* kPlacedFont = "images/font/Vudu_game_fnt_05.fnt";
constexpr uint8_t kGrey = 158;
constexpr float kKnobX = 23;

CrashGameRoomInfo* Room() { return CrashGameRoomInfo::shareCGRoomInfo(); }
// Read anew at each call, so a check sees the balance of that moment.
int64_t Coins() { return Room()->m_stSelf.m_llMoney; }
void ButtonSound() { AudioMgr::getInstance()->playButton(); }

// This and the next helpers accept null, so a layout that lacks a node leaves the rest of the
// panel working.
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
// The button's own picture; its title and children stay.
void ShowPicture(eng::ui::Button* button, bool show)
{
    if (button && button->getRendererNormal())
        button->getRendererNormal()->setVisible(show);
}
// Out of sight but still taking the touch it has (a hidden node receives no more touch events).
void Conceal(eng::Node* node, bool concealed)
{
    if (node)
        node->setOpacity(concealed ? 0 : 255);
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

// Slot number 1 gives the second entry and every other number the first. The reference leads into
// the room's own data, so changes through it are shared at once.
CrashBetSlot& CrashGameBetWin::Slot() const { return Room()->m_vcSlots[m_iSlot == 1 ? 1 : 0]; }

eng::ui::Button* CrashGameBetWin::Bind(const char* name) { return FindAs<eng::ui::Button>(m_pRoot, name); }

// Builds the panel once per stay on stage; a set m_pRoot means it is already built. The order
// matters: nodes are bound first, then labels and listeners are added, then the press skeletons,
// and only then are values and state written into them.
void CrashGameBetWin::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pRoot)
        return;
    AddPlist("images/crash_game_bet.plist");
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    // With an empty root the lookups below have nothing to find, and the null checks carry the
    // panel through.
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
    // As the button's child the label hides and shows together with it.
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
    const struct {
        int press;
        void (CrashGameBetWin::*action)();
    } steppers[] = {{kPressAddBet, &CrashGameBetWin::onClickAddBet},
                    {kPressReduceBet, &CrashGameBetWin::onClickReduceBet},
                    {kPressAddRatio, &CrashGameBetWin::onClickAddRatio},
                    {kPressReduceRatio, &CrashGameBetWin::onClickReduceRatio}};
    // The lambda copies its table entry, because the table is gone when onEnter returns.
    for (const auto& stepper : steppers)
        if (eng::ui::Button* button = PressButton(stepper.press))
            button->addTouchEventListener([this, stepper](eng::Ref*, Touch type) {
                OnStepperTouch(stepper.press, stepper.action, static_cast<int>(type));
            });
    if (m_pBtnMaxBet)
        m_pBtnMaxBet->addClickEventListener([this](eng::Ref*) { onClickMaxBet(); });
    // Needs the start and the end of the touch, since the time between them tells a tap from a
    // hold. A cancelled touch ends the same way as a release, so the hold timer stops there too.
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
    // Without this the button would take its size from its picture, and it has none; the size set
    // next would be lost.
    m_pTipArea->ignoreContentAdaptWithSize(false);
    m_pTipArea->setContentSize(eng::Size(670, 139));
    m_pTipArea->setAnchorPoint(eng::Vec2::ZERO); // over the panel's layout, which starts at the origin
    m_pTipArea->setVisible(false);
    m_pTipArea->addClickEventListener([this](eng::Ref*) { onClickBtnTips(); });
    // Lies above the layout, so while visible it takes the taps meant for the panel. SetBtnState
    // shows it only for a placed bet.
    addChild(m_pTipArea, 1);
    // Must follow the binding above, since PressButton reads those members, and come before
    // RefreshBetInfo, which also sets the dot on the MAX button's press face.
    BuildPressAnis();
    RefreshBetInfo();
    ShowKeptState();
}

// Every pointer to a removed node is cleared, which also lets the next onEnter build again.
// m_iState, m_llShownValue and m_bAutoRatioOn are left alone on purpose for ShowKeptState.
void CrashGameBetWin::onExit()
{
    TKGameLayer::onExit(); // removes the children and the hold timer
    m_pRoot = m_pNodeBet = m_pInfoNode = nullptr;
    m_pBtnAddBet = m_pBtnReduceBet = m_pBtnAddRatio = m_pBtnReduceRatio = nullptr;
    m_pBtnBet = m_pBtnStopAuto = m_pBtnCollect = m_pBtnAutoPlay = nullptr;
    m_pBtnMaxBet = m_pBtnStopRatioAuto = m_pBtnAutoRatio = m_pTipArea = nullptr;
    m_pAmountLabel = m_pRatioLabel = m_pCollectLabel = m_pPlacedLabel = m_pCollectLabelOnPress = nullptr;
    m_pMaxDot = m_pMaxDotOnPress = nullptr;
    m_pAutoRatioNode = m_pRatioOff = m_pRatioOn = m_pKnob = nullptr;
    for (SkeletonAnimationExtends*& ani : m_pPressAni)
        ani = nullptr;
    m_bStepperMoved = false;
    // Left set, this flag would make SetBtnState refuse every change after the next entry.
    m_bHolding = false;
    // Has to be 0 as well, because onClickBetBegin starts the hold timer only from 0.
    m_iHoldTicks = 0;
}

// A panel built again shows the state and the automatic cash-out switch it left with.
void CrashGameBetWin::ShowKeptState()
{
    if (m_iState != kFree) {
        // Saved first, because SetBtnState writes the plain stake into m_llShownValue. A bet of
        // 100 that had climbed to 250 would otherwise come back as 100.
        const int64_t shown = m_llShownValue;
        SetBtnState(m_iState);
        ShowCollectValue(shown);
    }
    if (!m_bAutoRatioOn)
        return;
    Show(m_pRatioOff, false);
    Show(m_pRatioOn, true);
    // Placed directly, without the slide MoveKnob uses for a click.
    if (m_pKnob)
        m_pKnob->setPosition(eng::Vec2(kKnobX, -1));
    if (Slot().bAutoCashOut)
        SetRatioBtnAble(false);
}

// ---------------------------------------------------------------- press animations

eng::ui::Button* CrashGameBetWin::PressButton(int press) const
{
    eng::ui::Button* const buttons[kPressCount] = {m_pBtnAddBet, m_pBtnReduceBet, m_pBtnAddRatio, m_pBtnReduceRatio,
                                                   m_pBtnMaxBet, m_pBtnBet,       m_pBtnCollect};
    return press >= 0 && press < kPressCount ? buttons[press] : nullptr;
}

namespace {

eng::Sprite* Picture(const char* frame) { return eng::Sprite::createWithSpriteFrameName(frame); }

} // namespace

void CrashGameBetWin::BuildPressAnis()
{
    // Indexed by press number, so the four steppers must keep the numbers 0 to 3 in this order.
    // Both ratio buttons use the same arrow picture.
    const char* const faces[] = {"Crash_add.png", "Crash_delete.png", "Crash_arrow.png", "Crash_arrow.png"};
    for (int press = kPressAddBet; press <= kPressReduceRatio; ++press)
        BuildPressAni(press, Picture(faces[press]));

    eng::Node* maxFace = eng::Node::create();
    for (const char* frame : {"Crash_MAX.png", "Crash_BET.png", "Crash_dot_bg.png"})
        if (eng::Sprite* picture = Picture(frame))
            maxFace->addChild(picture);
    // A second dot, because the press face covers the button while it plays; RefreshMaxDot
    // switches both.
    m_pMaxDotOnPress = Picture("Crash_dot.png");
    if (m_pMaxDotOnPress) {
        m_pMaxDotOnPress->setName("sprMaxBetDotOnPress");
        maxFace->addChild(m_pMaxDotOnPress);
    }
    BuildPressAni(kPressMaxBet, maxFace);

    BuildPressAni(kPressBet, Picture("Crash_btn02_text.png"));

    eng::Node* collectFace = eng::Node::create();
    if (eng::Sprite* picture = Picture("Crash_btn01_text.png"))
        collectFace->addChild(picture);
    // The press face needs its own amount label, as the one on the button is hidden with it.
    // onClickCollect fills it just as the press starts.
    m_pCollectLabelOnPress = FontLabel(kCollectFont, "0");
    m_pCollectLabelOnPress->setName("lblCollectOnPress");
    collectFace->addChild(m_pCollectLabelOnPress);
    BuildPressAni(kPressCollect, collectFace);
}

// Lays a skeleton over a button, at the same place in the same parent and one step higher. If the
// button, its parent or the skeleton is missing, no entry is stored and PlayPress later reports
// false.
void CrashGameBetWin::BuildPressAni(int press, eng::Node* face)
{
    eng::ui::Button* button = PressButton(press);
    if (!button || !button->getParent())
        return;
    // Turns off the button's own zoom on touch, since the skeleton shows the press.
    button->setZoomScale(0);
    SkeletonAnimationExtends* ani = SkeletonAnimationExtends::createWithBinaryFile(kPressSkeleton, kPressAtlas, 1);
    if (!ani)
        return;
    ani->setName(button->getName() + "Ani");
    ani->setPosition(button->getPosition());
    ani->setVisible(false);
    if (face)
        ani->addSlotExAttachment("zi", face, true, false, false, false, false, false, false);
    // Captures the press number, not the skeleton; OnPressComplete looks that up again.
    ani->setCompleteListener([this, press](eng::spine::TrackEntry* entry) {
        if (entry && entry->getAnimation())
            OnPressComplete(press, entry);
    });
    button->getParent()->addChild(ani, button->getLocalZOrder() + 1);
    m_pPressAni[press] = ani;
    ani->update(0); // its face placed, as by its first frame
    RestPressAni(ani);
}

// Pauses a skeleton that is on stage, hidden and has nothing on track 0, so that idle ones are not
// updated. All conditions must hold, which is why EndPress clears the tracks and hides it before
// calling this.
void CrashGameBetWin::RestPressAni(SkeletonAnimationExtends* ani)
{
    if (ani && ani->isRunning() && !ani->isVisible() && !ani->getCurrent(0))
        ani->pause();
}

// The counterpart of RestPressAni: a paused skeleton would accept an animation but never advance
// it, so its completion would not arrive either.
SkeletonAnimationExtends* CrashGameBetWin::WakePressAni(int press) const
{
    SkeletonAnimationExtends* ani = GetPressAni(press);
    if (ani && ani->isRunning())
        ani->resume();
    return ani;
}

// Swaps the button for its skeleton. During a touch the button only turns transparent, because it
// must still get the move and release events; after a click it can be hidden outright. False means
// that no animation will run and no completion will come, so the caller has to do the follow-up
// itself.
bool CrashGameBetWin::PlayPress(int press, const char* animation, bool loop, bool inTouch)
{
    SkeletonAnimationExtends* ani = WakePressAni(press);
    if (!ani)
        return false;
    if (inTouch)
        Conceal(PressButton(press), true);
    else
        Show(PressButton(press), false);
    ani->setVisible(true);
    // Queued behind whatever is on the track. Callers that want it to start at once clear the
    // tracks first.
    ani->addAnimation(0, animation, loop);
    return true;
}

// Undoes both ways PlayPress may have put the button away, so it needs no record of which one was
// used.
void CrashGameBetWin::EndPress(int press)
{
    if (SkeletonAnimationExtends* ani = GetPressAni(press)) {
        ani->clearTracks();
        ani->setVisible(false);
        RestPressAni(ani);
    }
    Conceal(PressButton(press), false);
    Show(PressButton(press), true);
}

// Steps a press through its animations by name. A stepper goes from "Crash_UI_btn01_ya" to its
// looping "_s"; a tapped bet goes from "Crash_btn2_ya" to "Crash_btn2_tan", and only the end of
// the latter sends the bet.
void CrashGameBetWin::OnPressComplete(int press, eng::spine::TrackEntry* entry)
{
    SkeletonAnimationExtends* ani = GetPressAni(press);
    if (!ani)
        return;
    const std::string& animation = entry->getAnimation()->getName();
    if (animation == "Crash_UI_btn01_ya") {
        ani->setAnimation(0, "Crash_UI_btn01_s", true);
    } else if (animation == "Crash_btn2_ya") {
        ani->addAnimation(0, "Crash_btn2_tan", false);
    } else if (animation == "Crash_btn2_tan") {
        // The button comes back first, so that a state set in answer to the bet has the last word
        // on how it looks.
        EndPress(press);
        TapBetBtnCall();
    } else if (animation == "Crash_UI_btn01") {
        // A step without a touch behind it (nothing queued after it) ends the press too.
        if (ani->getCurrent(0) == entry && !entry->getNext())
            EndPress(press);
    } else {
        // "Crash_UI_btn01_s", "Crash_UI_btn01_tan", "Crash_UI_btn02", "Crash_btn1".
        EndPress(press);
    }
}

// The value changes when the finger goes down, not when it lifts. The action queues its own short
// animation first and the pressed-down one follows it.
void CrashGameBetWin::OnStepperTouch(int press, void (CrashGameBetWin::*action)(), int touchType)
{
    using Touch = eng::ui::Widget::TouchEventType;
    switch (static_cast<Touch>(touchType)) {
    case Touch::BEGAN:
        m_bStepperMoved = false;
        (this->*action)();
        PlayPress(press, "Crash_UI_btn01_ya", false, true);
        break;
    case Touch::MOVED:
        // Move events come in numbers; the flag lets just the first one queue the loop, until the
        // next touch resets it.
        if (!m_bStepperMoved)
            PlayPress(press, "Crash_UI_btn01_s", true, true);
        m_bStepperMoved = true;
        break;
    case Touch::ENDED:
    case Touch::CANCELED:
        // The release cuts off whatever is queued. When "Crash_UI_btn01_tan" completes,
        // OnPressComplete restores the button.
        if (SkeletonAnimationExtends* ani = WakePressAni(press)) {
            ani->clearTracks();
            ani->setAnimation(0, "Crash_UI_btn01_tan", false);
        }
        break;
    }
}

// ---------------------------------------------------------------- states

void CrashGameBetWin::SetBtnState(int state)
{
    if (m_bHolding)
        return;
    // Not a state of its own: it locks the ratio buttons and leaves m_iState as it was.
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
        ShowPicture(m_pBtnBet, true);
        Show(m_pPlacedLabel, false);
        Show(m_pBtnCollect, false);
        Show(m_pBtnStopAuto, false);
        Show(m_pTipArea, false);
        break;
    // The bet button stays visible but grey, without its picture and deaf to touches, with the
    // "Bet Placed" label shown. The tip area above answers taps with a hint.
    case kPlaced:
        SetBetBtnAble(false);
        Show(m_pBtnBet, true);
        Grey(m_pBtnBet, true);
        Touchable(m_pBtnBet, false);
        ShowPicture(m_pBtnBet, false);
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
        // onClickCollect switches the button's touch off, so each flight has to switch it on
        // again.
        if (m_pBtnCollect) {
            m_pBtnCollect->setVisible(true);
            m_pBtnCollect->setTouchEnabled(true);
            m_pBtnCollect->setEnabled(true);
            Grey(m_pBtnCollect, false);
        }
        // The counter starts from the stake itself; UpdateBetMoney raises it from there.
        ShowCollectValue(slot.llAmount);
        break;
    default:
        return;
    }
    m_iState = state;
}

// The number is remembered even without a label, because ShowKeptState and onClickCollect read it
// back.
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

// Locks or frees the panel's inputs as a whole. With automatic cash-out on, the ratio buttons stay
// locked even when the rest is freed, as the ratio must not change while it is in use.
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
    // A locked panel shows its grey on the info node, so the tint SetRatioBtnAble has just put on
    // the ratio buttons is taken off again. This has to stay after that call.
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

// The ratio is kept in hundredths: 250 is shown as "2.50".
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
    // The test for an empty list is needed: its size less one is -1, which an index of -1 would
    // match.
    const bool last = !list.empty() && Slot().iIndex == static_cast<int>(list.size()) - 1;
    Show(m_pMaxDot, last);
    Show(m_pMaxDotOnPress, last);
}

// Goes one step up and wraps to the lowest stake, both past the end and when the next stake costs
// more than the balance. With stakes 10, 50, 100 and a balance of 80, a step from 50 leads to 10.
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
    PlayPress(kPressAddBet, "Crash_UI_btn01", false, true);
}

void CrashGameBetWin::onClickReduceBet()
{
    ButtonSound();
    const auto& list = Room()->m_vcBetList;
    if (list.empty())
        return;
    CrashBetSlot& slot = Slot();
    // Steps down while there is a lower stake. From the first one, or from an index outside the
    // list, it jumps to the index the room gives for the current balance.
    int index = slot.iIndex;
    if (index > 0 && index < static_cast<int>(list.size()))
        --index;
    else
        index = Room()->AffordableIndex(Coins());
    slot.iIndex = index;
    slot.llAmount = list[index];
    RefreshAmount();
    RefreshMaxDot();
    PlayPress(kPressReduceBet, "Crash_UI_btn01", false, true);
}

void CrashGameBetWin::onClickMaxBet()
{
    ButtonSound();
    const auto& list = Room()->m_vcBetList;
    if (list.empty())
        return;
    // Climbs until the next stake exceeds the balance, which counts on a list in rising order.
    // Stakes 10, 50, 100 with a balance of 80 give 50. The first stake is chosen even if the
    // balance is below it.
    int index = 0;
    while (index + 1 < static_cast<int>(list.size()) && list[index + 1] <= Coins())
        ++index;
    CrashBetSlot& slot = Slot();
    slot.iIndex = index;
    slot.llAmount = list[index];
    RefreshAmount();
    RefreshMaxDot();
    // A click arrives after the touch is over, so here the button may be hidden rather than made
    // transparent.
    PlayPress(kPressMaxBet, "Crash_UI_btn02");
}

// Takes over an amount only if it is in the room's list, so index and amount always match; any
// other amount leaves the slot unchanged. If the amount occurs twice, the last place counts.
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
    // A ratio of 0 means that none has been set for this slot yet.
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
    // 1.01 lies off the grid, so it goes straight to 1.10 instead of adding a step;
    // onClickReduceRatio has the reverse case.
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
    // Past the upper limit the ratio starts again from the lowest one.
    if (ratio > CrashGameRoomInfo::kMaxAutoRatio)
        ratio = CrashGameRoomInfo::kMinAutoRatio;
    slot.iAutoRatio = static_cast<int32_t>(ratio);
    RefreshRatio();
    PlayPress(kPressAddRatio, "Crash_UI_btn01", false, true);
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
        // An equal key stops the search here, unlike in onClickAddRatio, so a range's border uses
        // the step below it. With 100 mapped to 10 and 200 to 50, going down from 200 gives 190
        // and not 150.
        if (entry.first >= slot.iAutoRatio)
            break;
        step = entry.second;
        found = true;
    }
    if (!found)
        return;
    int64_t ratio = static_cast<int64_t>(slot.iAutoRatio) - step;
    // Below 1.00 it wraps to the highest ratio: 101 with a step of 10 would be 91.
    if (ratio < 100)
        ratio = CrashGameRoomInfo::kMaxAutoRatio;
    slot.iAutoRatio = static_cast<int32_t>(ratio);
    RefreshRatio();
    PlayPress(kPressReduceRatio, "Crash_UI_btn01", false, true);
}

void CrashGameBetWin::MoveKnob(bool on)
{
    if (m_pKnob) {
        // Quick clicks could otherwise leave two slides pulling the knob in opposite directions.
        m_pKnob->stopAllActions();
        m_pKnob->runAction(eng::MoveTo::create(1.0f / 6, eng::Vec2(on ? kKnobX : -kKnobX, -1)));
    }
    Show(m_pRatioOff, !on);
    Show(m_pRatioOn, on);
}

// Flips the switch. m_bAutoRatioOn is the panel's side of it and bAutoCashOut the slot's, and both
// branches change the two together. The branch for on plays no sound itself, because
// onClickAutoRun does.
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

// Sets the ratio, in hundredths, and turns automatic cash-out on from code: no sound, and the knob
// jumps to its place without the slide.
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
    // The effect waits for the second tick, about 0.07 seconds in, so a very short tap does not
    // flash it. Whether the press counts as a hold is decided only at release.
    if (m_iHoldTicks == 1)
        StartHoldEffect();
    ++m_iHoldTicks;
}

void CrashGameBetWin::StartHoldEffect()
{
    // Transparent, not hidden: the button still has to receive the release that ends the hold.
    Conceal(m_pBtnBet, true);
    eng::Node* parent = m_pNodeBet ? m_pNodeBet : m_pRoot;
    // The pieces are found by name alone, so an older pair must go before a new one takes the same
    // names.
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

// Decides between tap and hold by the number of ticks. The count is read before it is reset, and
// m_bHolding is cleared before HoldBetBtnCall, whose SetBtnState would otherwise be refused.
void CrashGameBetWin::onClickBetEnd()
{
    KillTimer(kHoldTimer);
    StopHoldEffect();
    const bool hold = m_iHoldTicks > kHoldTicks;
    m_iHoldTicks = 0;
    m_bHolding = false;
    Conceal(m_pBtnBet, false);
    Show(m_pBtnBet, true);
    if (hold) {
        HoldBetBtnCall();
        return;
    }
    // A tap: the bet goes when "Crash_btn2_ya" and then "Crash_btn2_tan" have played.
    if (SkeletonAnimationExtends* ani = GetPressAni(kPressBet))
        ani->clearTracks();
    // Without a skeleton no completion will ever send the bet, so it is sent right here.
    if (!PlayPress(kPressBet, "Crash_btn2_ya"))
        TapBetBtnCall();
}

// Sends one bet, or reports that the balance is too low. It does not touch the panel's state.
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

// Starts repeated betting. m_llWaitingMoney sums what running automatic bets have promised, so the
// new stake must fit beside that sum: with a balance of 1000 and 600 promised, a stake of 500
// makes 1100 and is turned down. A sum that overflows counts as too much, and a refusal leaves
// slot and sum unchanged.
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
    // The first bet goes out now only if the room is in state 1; otherwise just the flag and the
    // promised sum are set.
    if (room->GetState() == 1 && m_pCallBack)
        m_pCallBack->CallBackBetReq(m_iSlot, slot.llAmount);
}

void CrashGameBetWin::onClickStopAutoBet()
{
    ButtonSound();
    CrashGameRoomInfo* room = Room();
    CrashBetSlot& slot = Slot();
    slot.bAutoBet = false;
    // Takes back what HoldBetBtnCall added, which relies on the slot still holding that amount;
    // kAutoBet locks the amount buttons meanwhile. The sum never falls below 0.
    room->m_llWaitingMoney = std::max<int64_t>(0, SaturatingSub(room->m_llWaitingMoney, slot.llAmount));

    Show(m_pBtnStopAuto, false);
    Show(m_pBtnBet, true);
    // Stopping the repetition does not withdraw a bet already placed, so the panel shows it as
    // placed while the room is still in state 1.
    SetBtnState(slot.bPlaced && room->GetState() == 1 ? kPlaced : kFree);
}

// ---------------------------------------------------------------- cash-out

void CrashGameBetWin::onClickCollect()
{
    ButtonSound();
    // The shown ratio is in hundredths, so nothing can be collected below 1.01.
    if (std::floor(Room()->m_fShownRatio) < 101)
        return;
    Show(m_pBtnBet, false);
    // Prevents a second request for the same bet; the next kFlying state turns the touch on again.
    Touchable(m_pBtnCollect, false);
    if (m_pCallBack)
        m_pCallBack->CallBackCollect(m_iSlot);
    Show(m_pBtnCollect, false);
    if (SkeletonAnimationExtends* ani = GetPressAni(kPressCollect))
        ani->clearTracks();
    // PlayPress hides the button behind its skeleton. If there is none, the button is brought back
    // at once.
    if (!PlayPress(kPressCollect, "Crash_btn1"))
        Show(m_pBtnCollect, true);
    // Read after the callback, so an amount settled during that call is the one both labels show.
    const std::string shown = BaseFunc::GetMoneyString(m_llShownValue, 1, false, ',');
    if (m_pCollectLabelOnPress) {
        m_pCollectLabelOnPress->setString(shown);
        m_pCollectLabelOnPress->setVisible(true);
    }
    if (m_pCollectLabel)
        m_pCollectLabel->setString(shown);
}

// Follows the climbing ratio while the bet is in flight. It stops when the slot is marked as
// cashed, so a settled amount is not overwritten.
void CrashGameBetWin::UpdateBetMoney(int)
{
    const CrashBetSlot& slot = Slot();
    if (slot.bCashed || !slot.bPlaced)
        return;
    const int64_t ratio = SaturatingWhole<int64_t>(std::floor(Room()->m_fShownRatio));
    int64_t product = 0;
    // Multiplying before dividing keeps the fraction of the ratio: a stake of 300 at 257.8 uses
    // 257 and gives 77100 / 100 = 771. A product too big for 64 bits is capped instead of wrapping
    // to a negative amount.
    if (__builtin_mul_overflow(slot.llAmount, ratio, &product))
        product = INT64_MAX;
    m_llShownValue = product / 100;
    if (m_pCollectLabel)
        m_pCollectLabel->setString(BaseFunc::GetMoneyString(m_llShownValue, 1, false, ','));
}

// Settles the amount at the given ratio, in hundredths, rather than at the one on screen, and
// marks the slot as cashed, which ends the updates by UpdateBetMoney.
void CrashGameBetWin::StopUpdateBetMoney(float ratio)
{
    CrashBetSlot& slot = Slot();
    int64_t product = 0;
    if (__builtin_mul_overflow(SaturatingWhole<int64_t>(std::floor(ratio)), slot.llAmount, &product))
        product = INT64_MAX;
    m_llShownValue = product / 100;
    if (m_pCollectLabel)
        m_pCollectLabel->setString(BaseFunc::GetMoneyString(m_llShownValue, 1, false, ','));
    slot.bCashed = true;
}

// Writes a result without storing it in m_llShownValue, and shrinks the label if it is wider than
// the button.
void CrashGameBetWin::SetResultMoneyString(int64_t value)
{
    if (!m_pCollectLabel)
        return;
    m_pCollectLabel->setString(BaseFunc::GetMoneyString(value, 1, false, ','));
    const float width = m_pCollectLabel->getContentSize().width;
    const float room = m_pBtnCollect ? m_pBtnCollect->getContentSize().width : width;
    // A text 250 wide on a button of 200 gets 0.8 - 0.1 = 0.7 and ends up 175 wide, with some
    // margin. The test for a width of 0 avoids a division by zero.
    m_pCollectLabel->setScale(width <= room || width <= 0 ? 1.0f : room / width - 0.1f);
}

// Reached only through the tip area, so the hint appears when the panel is tapped after a bet has
// been placed.
void CrashGameBetWin::onClickBtnTips()
{
    BaseLogic::getInstance()->ShowToast(QZGameText::getInstance()->GetTextString(1002, 6));
}

} // namespace ns_crash_game
