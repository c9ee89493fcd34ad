/*
 * Builds and drives the display of one table seat. BuildSeat creates the fixed widgets, hidden,
 * SetPlayerInfo fills and shows them, and the Place methods move the seat afterwards. A turn runs
 * through BeginTurn, then either StartCountdown or StartAutoPlay, and ends in OnTimer, which
 * cleans up and, for the own seat, reports through m_pCallBack. Short effects are added as
 * children and leave by themselves or through a member pointer. Most positions depend on
 * m_iClientSeat or m_iSide, so these have to be set before the layout code runs.
 */
#include "games/vudu_common/VuduSeatWidget.h"

#include <algorithm>
#include <cstring>

#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_vudu_common {

namespace {
constexpr float kSeatInset = 125;
// Agrees with kSeatInset at exactly kWideWindow: 1680 / 2 - 715 = 125. Changing one of the three
// values alone makes the side seats jump when the window crosses that width.
constexpr float kWideSeatX = 715;
constexpr float kWideWindow = 1680;
constexpr float kHeadSide = 106;
constexpr float kNameWidth = 125;
constexpr const char* kChatBubble = "imgWordBg";
// The position in this table is the index ShowFaceAni takes, so reordering the entries changes
// which emote a given number plays.
const char* const kEmotes[VuduSeatWidget::kEmoteCount] = {
    "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt", "eff_spine_a_ex_hello", "eff_spine_a_ex_angry",
    "eff_spine_a_ex_money", "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock", "eff_spine_a_ex_time",
};
} // namespace

VuduSeatWidget::VuduSeatWidget() : TKGameLayer(nullptr) { initSprite(); }

VuduSeatWidget::~VuduSeatWidget() = default;

// Resets pointers and the card count only; no node is taken off the tree. It therefore belongs
// before BuildSeat, as in the constructor: on a built seat the old widgets would stay as children
// that no member reaches.
void VuduSeatWidget::initSprite()
{
    m_pUserIcon = nullptr;
    m_pHeadBtn = nullptr;
    m_pMoneyBg = nullptr;
    m_pNameLabel = m_pMoneyLabel = m_pCardNumLabel = m_pCountLabel = m_pAddMoneyLabel = nullptr;
    m_pVipSprite = m_pTuoGuanMask = m_pCardBack = nullptr;
    m_pResultCardNode = m_pTestCardNode = m_pRingNode = nullptr;
    m_pTurnGlow = m_pLastCardHint = nullptr;
    m_pProgress = nullptr;
    m_iCardNum = 0;
}

bool VuduSeatWidget::Live(eng::Node* node) { return node && node->isRunning(); }

void VuduSeatWidget::ReportAni(int id, int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(id, state);
}

// Sides are fixed offsets from the window's centre. A side outside 0 to 3 gives a point far off
// the screen, which keeps such a seat out of sight instead of at the origin.
eng::Vec2 VuduSeatWidget::SeatPosition(int side)
{
    const eng::Size win = winSize();
    const float cx = win.width / 2;
    const float cy = win.height / 2;
    // From 1680 up the side seats keep 715 from the centre instead of following the edge: a window
    // 1920 wide puts the left seat at 960 - 715 = 245, one 1400 wide puts it at 125.
    const bool wide = win.width >= kWideWindow;
    const float left = wide ? cx - kWideSeatX : kSeatInset;
    const float right = wide ? cx + kWideSeatX : win.width - kSeatInset;
    switch (side) {
    case 0: return eng::Vec2(left, cy + 88);
    case 1: return eng::Vec2(left, cy - 222);
    case 2: return eng::Vec2(right, cy + 88);
    case 3: return eng::Vec2(cx - 20, cy + 283);
    default: return eng::Vec2(-10000, -10000);
    }
}

// Reads m_iClientSeat for the layout and the seat's position, so the derived seat has to set it
// first. The seat stays invisible until SetPlayerInfo has a player to show.
void VuduSeatWidget::BuildSeat(const char* ringName)
{
    m_pVipSprite = eng::Sprite::create();
    m_pVipSprite->setName("sprVip");
    m_pVipSprite->setPosition(-90, -73);
    m_pVipSprite->setScale(0.12f);
    m_pVipSprite->setVisible(false);
    addChild(m_pVipSprite);

    m_pNameLabel = eng::Label::createWithSystemFont("", "Arial", 24);
    m_pNameLabel->setName("txtName");
    // Anchored at its left edge, so the code that centres the name has to shift it left by half
    // its width.
    m_pNameLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pNameLabel->setPosition(0, -73);
    addChild(m_pNameLabel);

    m_pMoneyBg = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_gold_bg.png");
    // Without the frame an empty sprite takes its place, because the coin and the money label need
    // a parent; its height then gives their vertical position.
    if (!m_pMoneyBg)
        m_pMoneyBg = eng::Scale9Sprite::create();
    m_pMoneyBg->setName("imgMoneyBg");
    m_pMoneyBg->setPosition(0, -107);
    addChild(m_pMoneyBg);
    const float half = m_pMoneyBg->getContentSize().height / 2;
    eng::Sprite* coin = frameSprite("common_icon_coin01.png");
    coin->setPosition(15, half);
    m_pMoneyBg->addChild(coin);
    m_pMoneyLabel = eng::Label::createWithSystemFont("0", "Arial", 24);
    m_pMoneyLabel->setName("txtMoney");
    m_pMoneyLabel->setTextColor(eng::Color4B(255, 244, 120, 255));
    m_pMoneyLabel->setPosition(77, half);
    m_pMoneyBg->addChild(m_pMoneyLabel);

    m_pCardBack = frameSprite("Vudu_game_card_little.png");
    m_pCardBack->setName("sprCardBack");
    m_pCardBack->setVisible(false);
    addChild(m_pCardBack);
    m_pResultCardNode = eng::Node::create();
    m_pResultCardNode->setName("nodeResultCard");
    addChild(m_pResultCardNode, 5);
    m_pCardNumLabel = eng::Label::createWithTTF("0", "images/arialbd.ttf", 30);
    if (!m_pCardNumLabel)
        m_pCardNumLabel = eng::Label::createWithSystemFont("0", "Arial", 30);
    m_pCardNumLabel->setName("txtCardNum");
    m_pCardNumLabel->setPosition(29, 38);
    // A child of the card back, so the number hides and moves together with it.
    m_pCardBack->addChild(m_pCardNumLabel);

    // Seats on the right and at the top keep the card back to the left of the avatar; the top seat
    // also has its name and coins beside the avatar rather than below.
    if (m_iClientSeat == 2 || m_iClientSeat == 3)
        m_pCardBack->setPosition(-100, 0);
    if (m_iClientSeat == 3) {
        m_pNameLabel->setPositionY(26);
        m_pMoneyBg->setPosition(138, -8);
    }

    m_pHeadBtn = eng::ui::Button::create("Vudu_game_head_bk.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    m_pHeadBtn->setName("btnHead");
    // Fully transparent but still visible to the engine, so it takes taps over the avatar without
    // covering it.
    m_pHeadBtn->setOpacity(0);
    m_pHeadBtn->addClickEventListener([this](eng::Ref* sender) { OnClickUserIcon(sender); });
    addChild(m_pHeadBtn);

    m_pTestCardNode = eng::Node::create();
    m_pTestCardNode->setName("nodeTestCard");
    m_pTestCardNode->setPosition(0, -150);
    addChild(m_pTestCardNode);
    m_pRingNode = eng::Node::create();
    m_pRingNode->setName(ringName);
    addChild(m_pRingNode, 10);

    setPosition(SeatPosition(m_iClientSeat));
    setVisible(false);
    // Has to come after the seat-dependent moves above, since it copies the card back's final
    // position.
    FollowCardBack();
}

void VuduSeatWidget::onExit()
{
    TKGameLayer::onExit();
    KillAllTimer();
}

std::string VuduSeatWidget::ShownName(const QZA_PlayerNode& player) const
{
    // One byte longer than the field and zeroed, so the name ends properly even when it fills
    // szNickName to the last byte.
    char nick[sizeof(player.szNickName) + 1] = {};
    std::memcpy(nick, player.szNickName, sizeof(player.szNickName));
    return nick;
}

// Can be called again for a new player: the avatar is created once and refilled, the labels are
// overwritten. A null player changes nothing.
void VuduSeatWidget::SetPlayerInfo(QZA_PlayerNode* player)
{
    if (!player)
        return;
    m_iServerSeat = player->iServerPos;
    m_iVipLevel = player->cVipLevel;
    // The robot id gets the robot mask in place of an avatar of its own.
    if (player->iUserID == kRobotUserId) {
        ShowTuoGuan(1);
    } else {
        if (!m_pUserIcon) {
            m_pUserIcon = VexaUserIcon::create();
            m_pUserIcon->setName("userIcon");
        }
        m_pUserIcon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(kHeadSide, kHeadSide),
                                  player->cVipLevel, player->iAvatarFrame);
        // Only a new avatar has no parent yet, so the default frame and addChild happen once
        // however often the player changes.
        if (!m_pUserIcon->getParent()) {
            m_pUserIcon->SetDefaultFrame("Vudu_game_head_bk.png", 1);
            addChild(m_pUserIcon);
        }
    }
    // Without a name label BuildSeat has not run, so none of the widgets used below exist.
    if (!m_pNameLabel)
        return;
    const bool vip = player->cVipLevel > 0;
    m_pVipSprite->setVisible(vip);
    m_pMoneyLabel->setString(player->lCoins < 1 ? "0" : shortMoney(player->lCoins));
    m_pNameLabel->setString(ShownName(*player));
    // Cut before measuring: the x below is computed from the width actually shown. A name 100 wide
    // starts at -50 and so sits centred under the avatar.
    BaseGlobal::CutTTFWidth(m_pNameLabel, kNameWidth);
    m_pNameLabel->setPositionX(-m_pNameLabel->getContentSize().width / 2);
    if (vip) {
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(BaseFunc::GetVipIconName(player->cVipLevel)))
            m_pVipSprite->setSpriteFrame(frame);
        // The top seat's name starts at a fixed x instead of being centred: 108 with a badge,
        // which then lands at 83, or 70 without one.
        if (m_iClientSeat == 3) {
            m_pNameLabel->setPositionX(108);
            m_pMoneyBg->setPosition(138, -8);
            m_pVipSprite->setPositionY(26);
        }
    } else if (m_iClientSeat == 3) {
        m_pNameLabel->setPositionX(70);
    }
    m_pVipSprite->setPositionX(m_pNameLabel->getPositionX() - 25);
    // This only switches the mask on. Taking it off is left to ShowTuoGuan with another value or
    // to ClearSeat.
    if (player->cTuoGuan > 0 || player->cOffline > 0)
        ShowTuoGuan(1);
    setVisible(true);
}

// Builds the mask on first use and afterwards only toggles it. Any value other than 1 hides it.
void VuduSeatWidget::ShowTuoGuan(int on)
{
    if (!m_pTuoGuanMask) {
        m_pTuoGuanMask = frameSprite("Vudu_game_head_mask.png");
        m_pTuoGuanMask->setName("sprTuoGuan");
        eng::Sprite* robot = frameSprite("Vudu_game_icon_robot.png");
        const eng::Size size = m_pTuoGuanMask->getContentSize();
        robot->setPosition(size.width / 2, size.height / 2);
        robot->setScale(0.7f);
        m_pTuoGuanMask->addChild(robot);
        addChild(m_pTuoGuanMask, 2);
    }
    m_pTuoGuanMask->setVisible(on == 1);
}

void VuduSeatWidget::ShowMoneyChange(long long change)
{
    if (change == 0)
        return;
    // Removes a label still floating from an earlier change, so two amounts do not overlap and the
    // member refers to the newest one.
    CallFuncAddMoneyAniEnd();
    const bool gain = change > 0;
    m_pAddMoneyLabel =
        bitmapLabel(gain ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt", (gain ? "+" : "") + shortMoney(change));
    m_pAddMoneyLabel->setName("txtAddMoney");
    m_pAddMoneyLabel->setPosition(0, -60);
    m_pAddMoneyLabel->setOpacity(0);
    addChild(m_pAddMoneyLabel, 20);
    // Takes 0.15 + 1.2 + 0.15 = 1.5 seconds, rising 100 on the way; the last step removes the
    // label through the member.
    m_pAddMoneyLabel->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.15f), eng::EaseSineOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 100))),
        eng::FadeOut::create(0.15f), eng::CallFunc::create([this] { CallFuncAddMoneyAniEnd(); })));
}

void VuduSeatWidget::CallFuncAddMoneyAniEnd() { removeNode(m_pAddMoneyLabel); }

void VuduSeatWidget::OnClickUserIcon(eng::Ref*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackShowPlayerDetails(m_iClientSeat);
}

// Passes on the new total and stores nothing itself. This class only ever sets m_iCardNum to 0, so
// each game's UpdateCardNum has to keep the count, or the next call adds to an old one.
void VuduSeatWidget::AddCards(int n) { UpdateCardNum(m_iCardNum + n, true); }

void VuduSeatWidget::ShowLastCardEffect(bool on)
{
    if (!on) {
        removeNode(m_pLastCardHint);
        return;
    }
    // A hint already on show is left running, so repeated calls do not restart its opening
    // animation. A skeleton that fails to load leaves the seat without a hint.
    if (m_pLastCardHint || !(m_pLastCardHint = cachedSpine("spine/eff_spine_a_hint")))
        return;
    m_pLastCardHint->setName("lastCardHint");
    m_pLastCardHint->setPosition(0, -35);
    addChild(m_pLastCardHint, 10);
    m_pLastCardHint->setAnimation(0, "lastcard", false);
    m_pLastCardHint->addAnimation(0, "lastcard_loop", true);
    m_pLastCardHint->update(0);
}

// Copies the position once rather than linking the nodes, so it has to be called again when the
// result cards should follow a card back that has moved.
void VuduSeatWidget::FollowCardBack()
{
    if (m_pResultCardNode && m_pCardBack)
        m_pResultCardNode->setPosition(m_pCardBack->getPosition());
}

void VuduSeatWidget::PlaceTopSeat()
{
    m_iSide = 3;
    setPosition(SeatPosition(3));
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(-100, 0);
    // The badge's visibility, set by SetPlayerInfo, decides whether the name leaves room for it,
    // so the player has to be filled in before the seat is placed.
    const bool vip = Live(m_pVipSprite) && m_pVipSprite->isVisible();
    if (vip)
        m_pVipSprite->setPosition(85, 26);
    if (Live(m_pNameLabel))
        m_pNameLabel->setPosition(vip ? 108 : 70, 26);
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(138, -8);
}

void VuduSeatWidget::PlaceSideSeat(int side, bool nameCentred)
{
    m_iSide = side;
    setPosition(SeatPosition(side));
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(side == 0 ? 100 : -100, 0);
    if (Live(m_pNameLabel)) {
        const float half = m_pNameLabel->getContentSize().width / 2;
        // With a name 100 wide, centred means from -50 to 50, and beside means from 50 to 150.
        m_pNameLabel->setPosition(nameCentred ? -half : half, -76);
    }
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(0, -107);
}

// Clears all three parts of a countdown; the spark goes as a child of the ring node. The ring node
// itself is kept, turned back to 0 with its rotation stopped, so the next turn starts from the
// top.
void VuduSeatWidget::ClearCountdown()
{
    removeNode(m_pProgress);
    removeNode(m_pCountLabel);
    if (m_pRingNode) {
        m_pRingNode->removeAllChildren();
        m_pRingNode->setRotation(0);
        m_pRingNode->stopAllActions();
    }
}

void VuduSeatWidget::PulseCountLabel()
{
    if (!m_pCountLabel)
        return;
    // Back to normal size first, so a pulse cut short by the next tick does not pass its scale on.
    m_pCountLabel->setScale(1);
    m_countPulse.Play(m_pCountLabel);
}

// Run this before StartCountdown: it removes the previous ring and sets m_iLeftTime, which the new
// number is read from. On false the glow stays hidden and the countdown timer is stopped.
bool VuduSeatWidget::BeginTurn(int seconds)
{
    m_iLeftTime = seconds;
    // Created on the first turn and then reused; if creation fails, the next turn tries again.
    if (!m_pTurnGlow && (m_pTurnGlow = CreateTurnGlow())) {
        m_pTurnGlow->setName("turnGlow");
        addChild(m_pTurnGlow, -1);
    }
    if (m_pTurnGlow)
        m_pTurnGlow->setVisible(false);
    ClearCountdown();
    if (seconds < 1) {
        KillTimer(kCountdownTimer);
        return false;
    }
    if (SkeletonAnimationExtends* flash = oneShot("eff_spine_a_fx")) {
        flash->setName("turnFlash");
        addChild(flash, 10);
        flash->setAnimation(0, "bd", false);
        flash->update(0);
    }
    if (m_pTurnGlow) {
        m_pTurnGlow->setVisible(true);
        m_pTurnGlow->setAnimation(0, "diguang", true);
        m_pTurnGlow->update(0);
    }
    return true;
}

// Stops the countdown timer so that only one of the two timers can play for this turn.
void VuduSeatWidget::StartAutoPlay(float delay)
{
    KillTimer(kCountdownTimer);
    SetTimer(kAutoPlayTimer, delay, 1);
}

// Creates its progress ring and number without looking for old ones, so a countdown has to be
// cleared before another starts. The ring empties over the given seconds while the timer ticks
// once a second.
void VuduSeatWidget::StartCountdown(int seconds, eng::spine::SkeletonAnimation* spark)
{
    m_pProgress = eng::ProgressTimer::create(frameSprite("Vudu_game_progress_bar2.png"));
    m_pProgress->setName("turnProgress");
    m_pProgress->setType(eng::ProgressTimer::Type::RADIAL);
    m_pProgress->setReverseDirection(true);
    m_pProgress->setScale(0.9f);
    addChild(m_pProgress, 9);
    m_pProgress->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(static_cast<float>(seconds), 100, 0)));
    m_pCountLabel = bitmapLabel("images/font/Vudu_game_fnt_02.fnt", std::to_string(m_iLeftTime));
    m_pCountLabel->setName("txtCountdown");
    addChild(m_pCountLabel, 11);
    PulseCountLabel();
    if (spark) {
        spark->setPosition(0, 55);
        spark->setAnimation(0, "jindu", true);
        // The spark hangs 55 above the ring node's centre, so turning the node carries it around
        // the avatar.
        m_pRingNode->addChild(spark);
    }
    m_pRingNode->runAction(eng::RotateBy::create(static_cast<float>(seconds), 359));
    SetTimer(kCountdownTimer, 1.0f, 0);
}

void VuduSeatWidget::OnTimer(int id)
{
    if (id == kCountdownTimer) {
        // Counted down before the test: a turn of 5 seconds shows 4, 3, 2, 1 and ends on the fifth
        // tick. Its own-seat warning sounds at 3, 2 and 1 and vibrates at 3; a turn started with 3
        // seconds skips the vibration, as its first tick already gives 2.
        m_iLeftTime -= 1;
        if (m_iLeftTime > 0) {
            if (Live(m_pCountLabel)) {
                m_pCountLabel->setString(std::to_string(m_iLeftTime));
                PulseCountLabel();
            }
            if (IsOwnSeat() && m_iLeftTime <= 3 && TablePlaying()) {
                if (m_iLeftTime == 3)
                    BaseFunc::getInstance()->startVibrator(300);
                AudioMgr::getInstance()->playEffect("sounds/game_vudu_countdown.mp3");
            }
            return;
        }
        KillTimer(kCountdownTimer);
        if (m_pTurnGlow)
            m_pTurnGlow->setVisible(false);
        ClearCountdown();
        // The callbacks come last, after timer, glow and ring are gone, so a new turn they start
        // on this seat is not wiped by the cleanup. Other seats only lose their display.
        if (IsOwnSeat() && m_pCallBack) {
            m_pCallBack->CallBackAutoSendCard();
            m_pCallBack->CallBackSetTuoGuan(1);
        }
    } else if (id == kAutoPlayTimer) {
        KillTimer(kAutoPlayTimer);
        if (m_pTurnGlow)
            m_pTurnGlow->setVisible(false);
        if (IsOwnSeat() && m_pCallBack)
            m_pCallBack->CallBackAutoSendCard();
    }
}

// The sound does not depend on the skeleton: it plays even when the effect cannot be created. A
// null sound means a silent effect.
void VuduSeatWidget::PlayHeadEffect(const char* name, const char* sound)
{
    if (SkeletonAnimationExtends* effect = oneShot(name)) {
        effect->setName(name);
        addChild(effect, 12);
        effect->setAnimation(0, "touxiang_tx", false);
        effect->update(0);
    }
    if (sound)
        AudioMgr::getInstance()->playEffect(sound);
}

void VuduSeatWidget::PlayEffect1() { PlayHeadEffect("eff_spine_a_pai1", nullptr); }

void VuduSeatWidget::PlayEffect8() { PlayHeadEffect("eff_spine_a_pai8", "sounds/game_vudu_general2.mp3"); }

void VuduSeatWidget::PopCardAddPicture(const std::string& frame, const char* name)
{
    eng::Sprite* plus = frameSprite(frame);
    plus->setName(name);
    plus->setScale(0);
    addChild(plus, 13);
    // Pops up, drifts 10, climbs to 60 and fades, about 1.27 seconds in total, then removes
    // itself, so no member has to track it.
    plus->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, 1),
        eng::Spawn::create(eng::ScaleTo::create(1.0f / 6, 1), eng::MoveBy::create(1.0f / 6, eng::Vec2(0, 10))),
        eng::MoveTo::create(11.0f / 15, eng::Vec2(0, 60)), eng::FadeOut::create(4.0f / 15), eng::RemoveSelf::create(true)));
}

// Lays out rows of ten, 31 apart, each row 73 below the last. Card 13 has column 3 and row 1, so
// it lies 93 sideways and 73 down from the offset, to the left on a leftward seat.
void VuduSeatWidget::PlaceCardSprites(eng::Node* holder, const std::vector<char>& cards, bool animate, eng::Vec2 offset)
{
    const bool leftward = m_iSide == 2 || (animate && m_iSide == 3);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        eng::Sprite* sprite = frameSprite(resultPicture(cards[i]));
        sprite->setName("card_" + std::to_string(i));
        const float dx = 31.0f * static_cast<float>(i % 10);
        const eng::Vec2 to(offset.x + (leftward ? -dx : dx), offset.y - 73.0f * static_cast<float>(i / 10));
        // Leftward cards get a falling z-order so that, as in a rightward row, each card covers
        // its left neighbour. Plain adding order would reverse the overlap.
        holder->addChild(sprite, leftward ? 100 - static_cast<int>(i) : 0);
        if (animate)
            sprite->runAction(eng::MoveTo::create(0.2f, to));
        else
            sprite->setPosition(to);
    }
}

void VuduSeatWidget::FloatScore(const std::string& text, std::function<void()> done)
{
    eng::Label* score = bitmapLabel("images/font/Vudu_game_fnt_01.fnt", text);
    score->setName("txtScore");
    score->setOpacity(0);
    score->setScale(0.5f);
    score->setAdditionalKerning(-10);
    addChild(score, 20);
    // Runs 1.5 seconds in all; done is called after the fade but before the label is removed.
    score->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeIn::create(2.0f / 15),
                                           eng::MoveBy::create(1.0f, eng::Vec2(0, 38)), eng::FadeOut::create(1.0f / 6),
                                           eng::CallFunc::create(std::move(done)), eng::RemoveSelf::create(true)));
}

void VuduSeatWidget::ShowTastCards(std::vector<char> cards)
{
    if (!m_pTestCardNode)
        return;
    m_pTestCardNode->removeAllChildren();
    PlaceCardSprites(m_pTestCardNode, sortedCards(cards, kMaxShownCards), false, eng::Vec2(30, 38));
}

void VuduSeatWidget::ShowFaceAni(int index)
{
    // Guards the table lookup: valid indexes are 0 to 8, and others are ignored.
    if (index < 0 || index >= kEmoteCount)
        return;
    if (SkeletonAnimationExtends* emote = oneShot(kEmotes[index])) {
        emote->setName(kEmotes[index]);
        addChild(emote, 15);
        emote->setAnimation(0, "animation", false);
        emote->update(0);
    }
}

// Leaves a running turn alone: glow, ring and timers are not touched here. The count is zeroed
// directly, without UpdateCardNum, so no game wording or hint is triggered.
void VuduSeatWidget::ClearSeat()
{
    m_iCardNum = 0;
    if (m_pCardBack)
        m_pCardBack->setVisible(false);
    if (m_pResultCardNode)
        m_pResultCardNode->removeAllChildren();
    CallFuncAddMoneyAniEnd();
    ShowLastCardEffect(false);
    // No member holds the bubble, so it is found by its name; whoever adds one has to use
    // kChatBubble's text for it to be cleared.
    if (eng::Node* bubble = getChildByName(kChatBubble))
        bubble->removeFromParent();
    if (m_pTuoGuanMask)
        m_pTuoGuanMask->setVisible(false);
}

} // namespace ns_vudu_common
