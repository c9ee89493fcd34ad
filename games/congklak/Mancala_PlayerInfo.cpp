/*
 * Builds and drives one seat's panel: the fixed child nodes are made when the layer enters, the
 * setters fill, add or replace children, and everything goes when the layer exits. initPlayerInfo
 * has to run before the panel is added to its parent, because onEnter reads the seat and mode for
 * its layout. SetSendCardTime and SetResNextTime start the timers whose ticks OnTimer routes to
 * the matching countdown. When the turn countdown of seat 1 runs out, the game callback is asked
 * to play for the player. Children are held as raw pointers that must be nulled whenever their
 * node is removed.
 */
#include "games/congklak/Mancala_PlayerInfo.h"

#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_mancala {

namespace {

constexpr const char* kNumberFont = "fnt/CKK_game_icon_chip_num.fnt";
constexpr const char* kTimeFont = "fnt/CKK_game_tx_time_num.fnt";
constexpr float kHeadSide = 110;
constexpr float kNameWidth = 110;
// Seconds left at which OnTurnTick calls CallBackDisableBtn.
constexpr int kDisableButtonsAt = 20;
constexpr int kTimeOutSoundFrom = 4;

// Indexed directly by the emote number, so the order matters. The array takes its size from
// kEmoteCount: one name too many does not compile, and one too few leaves a null entry.
const char* const kEmotes[Mancala_PlayerInfo::kEmoteCount] = {
    "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt", "eff_spine_a_ex_hello", "eff_spine_a_ex_angry",
    "eff_spine_a_ex_money", "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock", "eff_spine_a_ex_time"};

// Falls back to an empty sprite when the frame is not in the cache, so callers use the result
// without a null check. FramePlate and BitmapLabel follow the same pattern.
eng::Sprite* FrameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Scale9Sprite* FramePlate(const char* name)
{
    eng::Scale9Sprite* plate = eng::Scale9Sprite::createWithSpriteFrameName(name);
    return plate ? plate : eng::Scale9Sprite::create();
}

eng::Label* BitmapLabel(const char* font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    return label ? label : eng::Label::createWithSystemFont(text, "Arial", 30);
}

// Takes the pointer by reference so that the caller's member is null afterwards and cannot outlive
// the node. Actions are stopped first, so a pending callback of an animation does not run for a
// node being removed. A null pointer is accepted.
template <typename T>
void RemoveNode(T*& node)
{
    if (node) {
        node->stopAllActions();
        node->removeFromParent();
    }
    node = nullptr;
}

// Removes a child that is on screen; one already gone keeps its pointer until replaced.
template <typename T>
void RemoveRunning(T*& node)
{
    if (node && node->isRunning())
        RemoveNode(node);
}

// Adds the number label that sits on a coin or YB plate. The text "111" only fills the label until
// SetPlayerInfo writes the real amount.
eng::Label* PlateNumber(eng::Scale9Sprite* plate)
{
    eng::Label* label = BitmapLabel(kNumberFont, "111");
    label->setPosition(77, plate->getContentSize().height / 2 + 2);
    label->setColor(eng::Color3B(255, 240, 116));
    label->setOpacityModifyRGB(false);
    label->setAdditionalKerning(2);
    plate->addChild(label);
    return label;
}

} // namespace

// The panel is handed to the autorelease pool, so the caller has to add it to a parent or retain
// it to keep it alive.
Mancala_PlayerInfo* Mancala_PlayerInfo::create()
{
    auto* panel = new Mancala_PlayerInfo();
    panel->init();
    panel->autorelease();
    return panel;
}

Mancala_PlayerInfo::~Mancala_PlayerInfo() = default;

const char* Mancala_PlayerInfo::EmoteName(int emote)
{
    return emote >= 0 && emote < kEmoteCount ? kEmotes[emote] : nullptr;
}

void Mancala_PlayerInfo::initPlayerInfo(int clientSeat, int mode, QZIGameCallBack* game, Mancala_GameCallBack* mancala)
{
    m_iClientSeat = clientSeat;
    m_iMode = mode;
    m_pGameCallBack = game;
    m_pMancalaCallBack = mancala;
}

// Gives the panel's place relative to the scene's middle. In mode 2 seats 0 and 1 move 76 to the
// right and the others 76 to the left, all 20 down: seat 1 goes from (-520, -277) to (-444, -297).
// A seat outside 0..3 stays near (-10000, -10000), far off the screen.
eng::Vec2 Mancala_PlayerInfo::GetPosition(int clientSeat, int mode)
{
    static const eng::Vec2 kOffsets[4] = {{430, 282}, {-520, -277}, {440, 220}, {0, 280}};
    eng::Vec2 point(-10000, -10000);
    if (clientSeat >= 0 && clientSeat < 4)
        point = GameSceneBase::m_ptSceneMid + kOffsets[clientSeat];
    if (mode == 2)
        point += clientSeat == 0 || clientSeat == 1 ? eng::Vec2(76, -20) : eng::Vec2(-76, -20);
    return point;
}

// Forgets the children without removing them, so it is only right when they are already gone or
// not yet built. A new member that points to a child has to be cleared here too, or it would
// dangle after the layer exits.
void Mancala_PlayerInfo::initSprite()
{
    m_pHeadFrame = nullptr;
    m_pUserIcon = nullptr;
    m_pMoneyPlate = nullptr;
    m_pNameLabel = nullptr;
    m_pMoneyLabel = nullptr;
    m_pYBPlate = nullptr;
    m_pYBLabel = nullptr;
    m_pTuoGuanNode = nullptr;
    m_pTimeRing = nullptr;
    m_pTimeLabel = nullptr;
    m_pMoneyChange = nullptr;
    m_pEndAction = nullptr;
    m_pNextTimeLabel = nullptr;
    m_pBankMark = nullptr;
    m_pBankrupt = nullptr;
    m_pYBChange = nullptr;
}

void Mancala_PlayerInfo::onEnter()
{
    TKGameLayer::onEnter();
    initSprite();
    m_ptSceneMid = GameSceneBase::m_ptSceneMid;
    m_pHeadFrame = FrameSprite("CKK_game_tx_k.png");
    // The frame is invisible but still needed: its bounding box is the tap area in onTouchesBegan,
    // and its size places the end-action mark.
    m_pHeadFrame->setOpacity(0);
    addChild(m_pHeadFrame);
    m_pNameLabel = eng::Label::createWithSystemFont("", "Arial", 24);
    m_pNameLabel->setPosition(140, 40);
    addChild(m_pNameLabel);
    const char* plate = m_iClientSeat == 0 ? "CKK_game_tx_hb_ds.png" : "CKK_game_tx_hb_me.png";
    m_pMoneyPlate = FramePlate(plate);
    m_pMoneyPlate->setPosition(140, 5);
    addChild(m_pMoneyPlate);
    eng::Sprite* coin = FrameSprite("common_icon_coin01.png");
    coin->setPosition(15, m_pMoneyPlate->getContentSize().height / 2);
    m_pMoneyPlate->addChild(coin);
    m_pMoneyLabel = PlateNumber(m_pMoneyPlate);
    m_pYBPlate = FramePlate(plate);
    m_pYBPlate->setPosition(140, -40);
    addChild(m_pYBPlate);
    eng::Sprite* yb = FrameSprite("common_icon_exchange.png");
    yb->setPosition(12, m_pYBPlate->getContentSize().height / 2);
    yb->setScale(0.75f);
    m_pYBPlate->addChild(yb);
    m_pYBLabel = PlateNumber(m_pYBPlate);
    // Seat 0 sits on the right of the table, so its name and coins go to the left of the avatar,
    // and its YB plate stays hidden.
    if (m_iClientSeat == 0) {
        m_pNameLabel->setPosition(-140, 20);
        m_pMoneyPlate->setPosition(-140, -15);
        m_pYBPlate->setVisible(false);
    }
    setPosition(GetPosition(m_iClientSeat, m_iMode));
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
}

void Mancala_PlayerInfo::onExit()
{
    // The timers end with the panel's time on screen, so no later tick reaches the game callback
    // for a seat that has left.
    KillAllTimer();
    TKGameLayer::onExit();
    // The layer's exit removes every child.
    initSprite();
}

// Fills the panel from the player's data and shows it; a null player changes nothing. It may be
// called again for updates, since texts are rewritten each time.
void Mancala_PlayerInfo::SetPlayerInfo(QZA_PlayerNode* player)
{
    if (!player)
        return;
    m_iServerSeat = player->iServerPos;
    // An icon already present is kept as it is. To show another player's avatar, ResetUserIco has
    // to be called first.
    if (!m_pUserIcon) {
        m_pUserIcon = VexaUserIcon::create();
        m_pUserIcon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(kHeadSide, kHeadSide),
                                  player->cVipLevel, player->iAvatarFrame);
        m_pUserIcon->setPosition(0, 0);
        addChild(m_pUserIcon);
    }
    // The name label stands for all the labels and plates used below, because onEnter creates them
    // together.
    if (m_pNameLabel) {
        m_pMoneyLabel->setString(BaseGlobal::GetMonyString(player->lCoins, 0, false));
        // An empty nickname falls back to the user name. The cut to the width limit must follow
        // setString, as it works on the text just set.
        m_pNameLabel->setString(player->szNickName[0] ? player->szNickName : player->szUserName);
        BaseGlobal::CutTTFWidth(m_pNameLabel, kNameWidth);
        m_pYBLabel->setString(std::to_string(static_cast<long long>(player->lVouchers)));
        const int state = Mancala_TableInfo::sharedMancalaTableInfo()->m_iTableState;
        // While watching, seat 1 has no YB plate, so the name and coin plate each move 20 down to
        // close the gap.
        if (m_iClientSeat == 1 && state == QZA_TableInfo::TABLE_WATCHING) {
            m_pNameLabel->setPosition(140, 20);
            m_pMoneyPlate->setPosition(140, -15);
            m_pYBPlate->setVisible(false);
        } else if (m_iClientSeat == 1 && state >= QZA_TableInfo::TABLE_MATCHED) {
            m_pNameLabel->setPosition(140, 40);
        } else if (m_iClientSeat == 0) {
            m_pNameLabel->setPosition(-140, 20);
        }
    }
    if (player->cReadyWait > 0)
        SetResNextTime(player->cReadyWait);
    setVisible(true);
    setTouchEnabled(true);
}

void Mancala_PlayerInfo::ResetUserIco() { RemoveNode(m_pUserIcon); }

// Writes the new total and, for a change other than zero, floats the amount up over the avatar.
// Gains get a plus sign and their own font, while losses show the text just as the formatter
// returns it.
void Mancala_PlayerInfo::UpdateMoney(long long money, long long change)
{
    if (m_pMoneyLabel && m_pMoneyLabel->isRunning())
        m_pMoneyLabel->setString(BaseGlobal::GetMonyString(money, 0, false));
    if (change == 0)
        return;
    // Two changes in quick succession do not overlap: the earlier label goes at once, along with
    // its callback that would otherwise clear the pointer to the new one.
    RemoveNode(m_pMoneyChange);
    const std::string amount = BaseGlobal::GetMonyString(change, 0, false);
    m_pMoneyChange = BitmapLabel(change >= 1 ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt",
                                 change >= 1 ? "+" + amount : amount);
    m_pMoneyChange->setPosition(0, -60);
    m_pMoneyChange->setOpacity(0);
    addChild(m_pMoneyChange, 12);
    // Runs for 1.5 seconds: 0.15 to fade in, 1.2 to rise, 0.15 to fade out. The member is nulled
    // before RemoveSelf, so it never points to a removed label.
    m_pMoneyChange->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.15f), eng::EaseSineOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 100))),
        eng::FadeOut::create(0.15f), eng::CallFunc::create([this] { m_pMoneyChange = nullptr; }),
        eng::RemoveSelf::create(), nullptr));
}

void Mancala_PlayerInfo::RemoveTurnTime()
{
    RemoveNode(m_pTimeRing);
    RemoveNode(m_pTimeLabel);
}

// Scale and rotation are set back first, so each pulse starts from the same pose even if the one
// before was cut short.
void Mancala_PlayerInfo::PopTimeLabel(eng::Label* label, float from, CountdownPulse& pulse)
{
    label->setScale(from);
    label->setRotation(0);
    pulse.Play(label);
}

// Starts, replaces or ends the turn countdown; the old ring and number go in every case. Below 1
// second the turn timer stops. With an autoDelay above 0.005 no ring is shown and kAutoPickTimer
// alone is started. Otherwise the ring and number appear and kTurnTimer ticks once a second.
void Mancala_PlayerInfo::SetSendCardTime(int seconds, float autoDelay)
{
    m_iSendCardTime = seconds;
    RemoveTurnTime();
    if (seconds < 1) {
        KillTimer(kTurnTimer);
        return;
    }
    if (autoDelay > 0.005f) {
        SetTimer(kAutoPickTimer, autoDelay, 0);
        return;
    }
    m_pTimeRing = eng::ProgressTimer::create(FrameSprite("CKK_game_tx_time1.png"));
    m_pTimeRing->setType(eng::ProgressTimer::Type::RADIAL);
    m_pTimeRing->setReverseDirection(true);
    addChild(m_pTimeRing, 5);
    // The ring empties from 100 to 0 percent over the whole time, in step with the number that
    // OnTurnTick counts down.
    m_pTimeRing->runAction(
        eng::RepeatForever::create(eng::ProgressFromTo::create(static_cast<float>(seconds), 100, 0)));
    m_pTimeLabel = BitmapLabel(kTimeFont, std::to_string(seconds));
    addChild(m_pTimeLabel, 6);
    PopTimeLabel(m_pTimeLabel, 1.3f, m_turnPulse);
    SetTimer(kTurnTimer, 1.0f, 0);
}

// Needs a live label, which OnTurnTick checks. Six swings of 1/15 second take 0.4 seconds and end
// upright, then the label rests for 1 second, so the cycle repeats every 1.4 seconds until the
// label is removed.
void Mancala_PlayerInfo::ShakeTimeLabel()
{
    m_pTimeLabel->stopAllActions();
    m_pTimeLabel->setOpacity(255);
    m_pTimeLabel->setScale(1.5f);
    const float leg = 1.0f / 15;
    m_pTimeLabel->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::RotateTo::create(leg, 15), eng::RotateTo::create(leg, -15), eng::RotateTo::create(leg, 15),
        eng::RotateTo::create(leg, -15), eng::RotateTo::create(leg, 15), eng::RotateTo::create(leg, 0),
        eng::DelayTime::create(1), nullptr)));
}

// Seat 1 is the player's own seat; the countdowns of the other seats are display only and never
// trigger a move.
bool Mancala_PlayerInfo::OwnSeatCanAutoPick() const { return m_iClientSeat == 1 && m_pGameCallBack; }

// Handles one second of the turn. Above zero it refreshes the number, and at zero it ends the
// countdown and lets the own seat play automatically.
void Mancala_PlayerInfo::OnTurnTick()
{
    m_iSendCardTime -= 1;
    // Tested for equality so that it fires once per countdown, and only for one started above 20:
    // with 25 seconds it comes on the fifth tick.
    if (m_iSendCardTime == kDisableButtonsAt && m_pMancalaCallBack)
        m_pMancalaCallBack->CallBackDisableBtn();
    if (m_iSendCardTime > 0) {
        if (m_pTimeLabel && m_pTimeLabel->isRunning()) {
            m_pTimeLabel->setString(std::to_string(m_iSendCardTime));
            PopTimeLabel(m_pTimeLabel, 1.3f, m_turnPulse);
        }
        // The warning sounds at 4, 3, 2 and 1 seconds left, for the own seat and during play only.
        // Zero never gets here.
        if (m_iSendCardTime <= kTimeOutSoundFrom && m_iClientSeat == 1 &&
            Mancala_TableInfo::sharedMancalaTableInfo()->m_iTableState == QZA_TableInfo::TABLE_PLAYING)
            AudioMgr::getInstance()->playEffect("sound/Ckk_time_out.mp3");
        return;
    }
    // The timer is killed before the callbacks below, so a new countdown started from inside them
    // is not cancelled here.
    KillTimer(kTurnTimer);
    RemoveNode(m_pTimeRing);
    // Only the ring is gone at this point. The number stays, shows 0 and shakes until the next
    // SetSendCardTime removes it.
    if (m_pTimeLabel && m_pTimeLabel->isRunning()) {
        m_pTimeLabel->setString(std::to_string(m_iSendCardTime));
        ShakeTimeLabel();
    }
    if (OwnSeatCanAutoPick()) {
        m_pGameCallBack->CallBackAutoSendCard();
        m_pGameCallBack->CallBackSetTuoGuan(1);
    }
}

// Unlike the turn countdown, this one just disappears at zero and calls nobody.
void Mancala_PlayerInfo::OnNextTick()
{
    m_iNextTime -= 1;
    if (m_iNextTime > 0) {
        if (m_pNextTimeLabel && m_pNextTimeLabel->isRunning()) {
            m_pNextTimeLabel->setString(std::to_string(m_iNextTime));
            PopTimeLabel(m_pNextTimeLabel, 1.0f, m_nextPulse);
        }
        return;
    }
    KillTimer(kNextTimer);
    RemoveNode(m_pNextTimeLabel);
}

void Mancala_PlayerInfo::OnTimer(int id)
{
    if (id == kTurnTimer) {
        OnTurnTick();
    } else if (id == kAutoPickTimer) {
        // Killing the timer on its first tick makes it a one-shot. It happens before the callback,
        // so a timer started from there survives.
        KillTimer(kAutoPickTimer);
        if (OwnSeatCanAutoPick())
            m_pGameCallBack->CallBackAutoSendCard();
    } else if (id == kNextTimer) {
        OnNextTick();
    }
}

// A countdown already running is not restarted: with 7 seconds left, a call with 10 is ignored. A
// call with 0 clears the label and the timer, after which a new time is accepted.
void Mancala_PlayerInfo::SetResNextTime(int seconds)
{
    if (seconds > 0 && m_iNextTime > 0)
        return;
    RemoveNode(m_pNextTimeLabel);
    m_iNextTime = seconds;
    if (seconds < 1) {
        KillTimer(kNextTimer);
        return;
    }
    m_pNextTimeLabel = BitmapLabel(kTimeFont, std::to_string(seconds));
    addChild(m_pNextTimeLabel, 6);
    PopTimeLabel(m_pNextTimeLabel, 1.0f, m_nextPulse);
    SetTimer(kNextTimer, 1.0f, 0);
}

// Values below 1 take the animation away. Repeated calls to switch it on leave the running one
// alone.
void Mancala_PlayerInfo::ShowTuoGuan(int on)
{
    if (on < 1) {
        RemoveRunning(m_pTuoGuanNode);
        return;
    }
    if (m_pTuoGuanNode)
        return;
    // The empty node is attached before the skeleton is loaded and also marks the state as on. If
    // loading fails, the node stays and no further load is tried until it is removed.
    m_pTuoGuanNode = eng::Node::create();
    addChild(m_pTuoGuanNode, 8);
    eng::spine::SkeletonAnimation* robot =
        QZSpineCache::GetInstance()->getSpine("Ckk_eff_spine_kelvo_jqrtg.atlas", "Ckk_eff_spine_kelvo_jqrtg.json");
    if (!robot)
        return;
    robot->setPosition(0, -30);
    robot->setAnimation(0, "animation", true);
    robot->setScale(0.56f);
    m_pTuoGuanNode->addChild(robot, 1);
    // A step of zero time applies the first pose at once, so the skeleton is not drawn unposed.
    robot->update(0);
}

// Shows which action the player has chosen for the end of the game. The first stand-up request
// sets the shared pending flag; every other call clears it, and a value of 0 or less also removes
// the mark. The stand-up picture is the default for positive values other than quit and change
// table.
void Mancala_PlayerInfo::ShowGameEndAuto(int action)
{
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    const char* picture = "CKK_game_icon_zt_zq.png";
    if (action == QZA_TableInfo::END_STAND_UP && !table->m_bEndActionPending) {
        table->m_bEndActionPending = true;
    } else {
        table->m_bEndActionPending = false;
        if (action <= 0) {
            RemoveRunning(m_pEndAction);
            return;
        }
        if (action == QZA_TableInfo::END_QUIT)
            picture = "CKK_game_icon_zt_lk.png";
        else if (action == QZA_TableInfo::END_CHANGE_TABLE)
            picture = "CKK_game_icon_zt_hz.png";
    }
    // An existing mark only swaps its picture, and keeps the old one if the new frame is not in
    // the cache.
    if (m_pEndAction) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture))
            m_pEndAction->setSpriteFrame(frame);
        return;
    }
    m_pEndAction = FrameSprite(picture);
    const eng::Size head = m_pHeadFrame ? m_pHeadFrame->getContentSize() : eng::Size();
    m_pEndAction->setPosition(head.width / 2 - 10, head.height / 2 - 110);
    addChild(m_pEndAction, 9);
}

// The previous emote is found by name, not through a member, and is removed before the checks. So
// hiding, or an emote number outside the range, still clears what is on screen.
void Mancala_PlayerInfo::ShowMyFaceAni(int emote, bool show, float)
{
    if (eng::Node* old = getChildByName(kFaceAniName))
        old->removeFromParent();
    const char* name = EmoteName(emote);
    if (!show || !name)
        return;
    const std::string base = std::string("spine/") + name;
    SkeletonAnimationExtends* face =
        SkeletonAnimationExtends::createWithBinaryFile(base + ".skel", base + ".atlas", 1.0f, true);
    if (!face)
        return;
    face->setName(kFaceAniName);
    addChild(face, 10);
    // Played once, without looping.
    face->setAnimation(0, "animation", false);
}

// Clears the marks and the floating coin amount between games. Avatar, name, amounts and both
// countdowns are left as they are.
void Mancala_PlayerInfo::ResetPlayerInfo()
{
    RemoveRunning(m_pBankMark);
    RemoveRunning(m_pMoneyChange);
    RemoveRunning(m_pEndAction);
    RemoveRunning(m_pTuoGuanNode);
    RemoveRunning(m_pBankrupt);
}

void Mancala_PlayerInfo::UpdateYB(long long yb, long long change)
{
    if (m_pYBLabel && m_pYBLabel->isRunning())
        m_pYBLabel->setString(std::to_string(yb));
    if (change == 0)
        return;
    RemoveRunning(m_pYBChange);
    // A negative number brings its own minus sign, so only gains need a prefix: 5 becomes "+5" and
    // -5 stays "-5".
    const std::string text = change >= 1 ? "+" + std::to_string(change) : std::to_string(change);
    m_pYBChange = BitmapLabel(change >= 1 ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt", text);
    m_pYBChange->setPosition(132, -120);
    m_pYBChange->setScale(0.7f);
    m_pYBChange->setOpacity(0);
    addChild(m_pYBChange, 12);
    m_pYBChange->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.1f), eng::EaseSineOut::create(eng::MoveBy::create(0.8f, eng::Vec2(0, 30))),
        eng::FadeOut::create(0.1f), eng::CallFunc::create([this] { m_pYBChange = nullptr; }),
        eng::RemoveSelf::create(), nullptr));
}

// Called when the mark is made and again after a seat move, because its side of the avatar depends
// on the seat. A seat outside 0..3 leaves it where it is.
void Mancala_PlayerInfo::PlaceBankMark()
{
    if (!m_pBankMark)
        return;
    static const eng::Vec2 kAt[4] = {{78, 40}, {78, 40}, {-78, 40}, {-82, 34}};
    if (m_iClientSeat >= 0 && m_iClientSeat < 4)
        m_pBankMark->setPosition(kAt[m_iClientSeat]);
}

void Mancala_PlayerInfo::ShowTableBank()
{
    if (m_pBankMark)
        return;
    m_pBankMark = FrameSprite("PV_game_icon_zhuang.png");
    addChild(m_pBankMark, 7);
    PlaceBankMark();
}

// A mark already shown is built anew, so its animation plays again: it waits 0.1 seconds, then
// fades in while shrinking from scale 3 to 1.2.
void Mancala_PlayerInfo::ShowBankrupt(bool on)
{
    if (!on) {
        RemoveNode(m_pBankrupt);
        return;
    }
    RemoveNode(m_pBankrupt);
    m_pBankrupt = FrameSprite("CKK_result_icon_pc.png");
    m_pBankrupt->setOpacity(0);
    m_pBankrupt->setScale(3);
    addChild(m_pBankrupt, 11);
    m_pBankrupt->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f),
        eng::Spawn::create(eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.15f, 1.2f), nullptr), nullptr));
}

// Moves through the seat points between, one seat at a time, at 2000 points a second.
void Mancala_PlayerInfo::PlayMoveAni(int newSeat, bool down)
{
    // The range check also guarantees that the loop below ends, since it only ever visits seats 0
    // to 3.
    if (newSeat < 0 || newSeat > 3 || m_iClientSeat < 0 || m_iClientSeat > 3)
        return;
    if (m_pNameLabel)
        m_pNameLabel->setVisible(false);
    if (m_pMoneyPlate)
        m_pMoneyPlate->setVisible(false);
    if (eng::Node* vip = getChildByName("sp_vip_node"))
        vip->removeFromParent();
    eng::Vector<eng::FiniteTimeAction*> legs;
    eng::Vec2 from = getPosition();
    for (int seat = m_iClientSeat; seat != newSeat;) {
        // Adding 3 modulo 4 is one step back without a negative value. From seat 0 to 2 the path
        // is 0, 3, 2 with down set and 0, 1, 2 without.
        seat = down ? (seat + 3) % 4 : (seat + 1) % 4;
        const eng::Vec2 to = GetPosition(seat, m_iMode);
        // In mode 0 the way from seat 0 to seat 1 is about 1102 points, which takes about 0.55
        // seconds.
        legs.pushBack(eng::MoveTo::create(from.distance(to) * 0.0005f, to));
        from = to;
    }
    // The seat number changes only on arrival, so until then taps and ticks still count for the
    // old seat. With no seat to cross, this callback is the whole sequence.
    legs.pushBack(eng::CallFunc::create([this, newSeat] {
        m_iClientSeat = newSeat;
        PlaceBankMark();
        if (m_pNameLabel)
            m_pNameLabel->setVisible(true);
        if (m_pMoneyPlate)
            m_pMoneyPlate->setVisible(true);
        if (m_pYBPlate && newSeat == 1)
            m_pYBPlate->setVisible(true);
    }));
    runAction(eng::Sequence::create(legs));
}

// Only the first touch counts. The head frame is a direct child, so its bounding box is in this
// layer's coordinates and the touch is converted to them before the test.
void Mancala_PlayerInfo::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*)
{
    if (touches.empty() || !m_pHeadFrame || !m_pGameCallBack)
        return;
    const eng::Vec2 point =
        convertToNodeSpace(touches.front()->getLocation()) * eng::Director::getInstance()->getContentScaleFactor();
    if (m_pHeadFrame->getBoundingBox().containsPoint(point))
        m_pGameCallBack->CallBackShowPlayerDetails(m_iClientSeat);
}

} // namespace ns_mancala
