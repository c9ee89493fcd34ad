/*
 * Draws one player's badge with name, coins and avatar, and plays the turn countdown, dice,
 * emotes, chat bubbles and combo on it. The layout nodes exist only between entering and leaving,
 * so InitPlayerInfo() belongs after entry; it stores the seat, from which the corner of the board
 * and with it the position, mirroring and bubble side are derived. SetPlayerInfo() then fills in
 * the player. The countdown runs on a one-second timer whose end, for the local seat, hands
 * control to the game callback; a dice roll reports its end to the Ludo callback.
 */
#include "games/ludo/Ludo_PlayerInfo.h"

#include <cmath>
#include <cstdio>

#include "engine/2d/Animation.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/actions/ActionEase.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/Animate.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/2d/actions/Repeat.h"
#include "engine/layout/LayoutLoader.h"
#include "backend/GameConfModel.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/ludo/LudoSpine.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/ludo/Ludo_Tools.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/VexaUserIcon.h"

namespace ns_ludo {

namespace {
constexpr int kLocalSeat = 1;
constexpr int kNoAvatarUser = 101;
constexpr float kChatSeconds = 3.0f;

// By UI position: 0 top right, 1 bottom right, 2 bottom left, 3 top left, which is what
// isTopSeat() and isLeftSeat() test for.
const eng::Vec2 kBadgePos[4] = {{288, 456}, {288, -402}, {-288, -402}, {-288, 456}};
// Added to the badge position: UI position 0 gives (288 - 404, 456 - 382) = (-116, 74), and 2
// gives (-288, -402 + 30) = (-288, -372).
const eng::Vec2 kDetailOffset[4] = {{-404, -382}, {0, 0}, {0, 30}, {54, -382}};
const char* const kEmoteNames[Ludo_PlayerInfo::kEmotes] = {
    "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt", "eff_spine_a_ex_hello",
    "eff_spine_a_ex_angry", "eff_spine_a_ex_money", "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock",
    "eff_spine_a_ex_time"};

// The pattern must take exactly one int; text beyond 63 characters is cut off.
std::string format(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

bool hasFrame(const std::string& name) { return eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name); }

// A missing frame gives an empty sprite, so callers set names, positions and children without a
// null check.
eng::Sprite* frameSprite(const std::string& name)
{
    eng::Sprite* sprite = hasFrame(name) ? eng::Sprite::createWithSpriteFrameName(name) : nullptr;
    return sprite ? sprite : eng::Sprite::create();
}

bool isTopSeat(int uiPos) { return uiPos == 0 || uiPos == 3; }
bool isLeftSeat(int uiPos) { return uiPos == 2 || uiPos == 3; }
} // namespace

Ludo_PlayerInfo::Ludo_PlayerInfo() = default;
Ludo_PlayerInfo::~Ludo_PlayerInfo() = default;

Ludo_PlayerInfo* Ludo_PlayerInfo::create()
{
    auto* badge = new Ludo_PlayerInfo();
    if (!badge->init()) {
        delete badge;
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

// The corner depends on the table's seat count as well as on the seat, so it is worked out anew on
// each call instead of being stored.
int Ludo_PlayerInfo::GetUIPos(int seat)
{
    const QZA_TableInfo* table = Ludo_TableInfo::sharedLudoTableInfo();
    return Ludo_Tools::GetUIPos(seat, table->m_iTablePlayerMax);
}

eng::Vec2 Ludo_PlayerInfo::GetPosition(int seat)
{
    const int uiPos = GetUIPos(seat);
    return uiPos >= 0 ? kBadgePos[uiPos] : eng::Vec2();
}

eng::Vec2 Ludo_PlayerInfo::GetUIPosition(int uiPos)
{
    return uiPos >= 0 && uiPos < 4 ? kBadgePos[uiPos] : eng::Vec2();
}

eng::Vec2 Ludo_PlayerInfo::GetDetailPosition(int seat)
{
    const int uiPos = GetUIPos(seat);
    return uiPos >= 0 ? kBadgePos[uiPos] + kDetailOffset[uiPos] : eng::Vec2();
}

const char* Ludo_PlayerInfo::EmoteName(int emote)
{
    return emote >= 0 && emote < kEmotes ? kEmoteNames[emote] : nullptr;
}

void Ludo_PlayerInfo::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist("images/vudu_main.plist");
    AddPlist("images/vudu_chat.plist");
    BindLayout();
    m_pTimeHolder = eng::Node::create();
    m_pTimeHolder->setName("TimeHolder");
    addChild(m_pTimeHolder, 10);
}

void Ludo_PlayerInfo::BindLayout()
{
    m_pRootNode = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRootNode)
        return;
    addChild(m_pRootNode);
    eng::Node* panel = ui::child(m_pRootNode, "Panel_1");
    if (panel)
        panel->setCascadeOpacityEnabled(true);
    m_pTextName = ui::childAs<eng::ui::Text>(panel, "Text_Name");
    m_pTextMoney = ui::childAs<eng::ui::Text>(panel, "Text_Money");
    ui::onClick(ui::child(m_pRootNode, "Image_Frame"), [this](eng::Ref*) {
        if (m_pGameCallBack)
            m_pGameCallBack->CallBackShowPlayerDetails(m_iSeat);
    });
    m_pDiceNode = ui::child(m_pRootNode, "Node_Dice");
    if (m_pDiceNode) {
        m_pDiceNode->setLocalZOrder(99);
        m_pDiceNode->setVisible(false);
    }
    m_pDice = ui::childAs<eng::Sprite>(m_pDiceNode, "Sprite_Dice");
    if (eng::Node* marker = ui::child(m_pRootNode, "Image_sel"))
        marker->setVisible(false);
}

// Leaving removes every child; the pointers go with them.
void Ludo_PlayerInfo::onExit()
{
    TKGameLayer::onExit();
    // A null icon, mask or ring is also the signal to build it again after the next entry.
    m_pUserIcon = nullptr;
    m_pRootNode = nullptr;
    m_pTextName = m_pTextMoney = nullptr;
    m_pMoneyChange = nullptr;
    m_pTimeBar = nullptr;
    m_pTimeLabel = nullptr;
    m_pTimeHolder = nullptr;
    m_pTimeRing = nullptr;
    m_pDice = nullptr;
    m_pDiceNode = nullptr;
    m_pRobotMask = nullptr;
}

void Ludo_PlayerInfo::InitPlayerInfo(int seat, int self, QZIGameCallBack* gameCallBack, Ludo_CallBack* callback)
{
    m_iSeat = seat;
    m_iSelf = self;
    m_pGameCallBack = gameCallBack;
    m_pCallBack = callback;
    UpdateUIPos();
}

void Ludo_PlayerInfo::UpdateUIPos()
{
    const int uiPos = GetUIPos(m_iSeat);
    eng::Node* panel = ui::child(m_pRootNode, "Panel_1");
    if (isLeftSeat(uiPos)) {
        // The absolute value comes first, so a second call leaves the background mirrored instead
        // of turning it back.
        if (eng::Node* bg = ui::child(panel, "Image_Bg"))
            bg->setScaleX(-std::fabs(bg->getScaleX()));
        if (m_pTextName) {
            m_pTextName->setAnchorPoint(eng::Vec2(0, 0));
            m_pTextName->setPosition(eng::Vec2(58, 3));
        }
        if (m_pTextMoney) {
            m_pTextMoney->setAnchorPoint(eng::Vec2(0, 0.5f));
            m_pTextMoney->setPosition(eng::Vec2(82, -16));
        }
        if (eng::Node* icon = ui::child(panel, "Image_Icon"))
            icon->setPosition(eng::Vec2(68, -16));
    }
    if (m_iSelf == 1 && m_pDiceNode)
        m_pDiceNode->setVisible(false);
    eng::Node* diceBg = ui::child(m_pDiceNode, "Image_Dice_bg");
    if (isTopSeat(uiPos)) {
        ui::showFrame(diceBg, "ludo_zjm_touzi_di01.png");
        if (diceBg)
            diceBg->setPositionY(110);
        if (m_pDice)
            m_pDice->setPositionY(115);
    }
    if (uiPos >= 0)
        ui::showFrame(ui::child(m_pRootNode, "Image_Frame"), format("ludo_zjm_head_%d.png", uiPos));
    // This has to come after the top-seat placing, since it replaces the dice height of 115 with 0
    // and hides the background that was just set.
    if (eng::Director::getInstance()->getWinSize().height <= kCompactHeight) {
        if (m_pDiceNode)
            m_pDiceNode->setLocalZOrder(999);
        if (m_pDice)
            m_pDice->setPositionY(0);
        if (diceBg)
            diceBg->setVisible(false);
    }
}

void Ludo_PlayerInfo::SetPlayerInfo(QZA_PlayerNode* player)
{
    if (!player)
        return;
    if (player->iUserID != kNoAvatarUser) {
        // The icon is made once and initialised again on later calls; depth -1 keeps it under the
        // frame and the texts.
        if (!m_pUserIcon) {
            m_pUserIcon = VexaUserIcon::create();
            m_pUserIcon->setName("UserIcon");
            if (m_pRootNode)
                m_pRootNode->addChild(m_pUserIcon, -1);
            else
                addChild(m_pUserIcon, -1);
        }
        m_pUserIcon->initUserIcon(player->iUserID, ui::textOf(player->szHeadUrl, sizeof player->szHeadUrl).c_str(),
                                  player->iHeadType, eng::Size(94, 94), player->cVipLevel, player->iAvatarFrame);
    }
    if (m_pTextMoney)
        m_pTextMoney->setString(player->lCoins >= 1 ? BaseFunc::GetMoneyString(player->lCoins, 0, false, ',') : "0");
    if (m_pTextName) {
        m_pTextName->setString(player->iUserID == 0 ? "User"
                                                    : ui::textOf(player->szNickName, sizeof player->szNickName));
        // The cut works on the text already in the label, so it has to follow setString().
        BaseFunc::CutTTFWidth(m_pTextName, 100);
    }
    ShowTuoGuan(static_cast<char>(player->cTuoGuan));
    // InitPlayerInfo() must have set m_iSeat by now, as the badge goes to that seat's corner.
    setPosition(GetPosition(m_iSeat));
    setVisible(true);
}

void Ludo_PlayerInfo::ShowTuoGuan(char on)
{
    // The mask is built on first use, even by a call that hides it, and after that only switched.
    // Only the value 1 shows it.
    if (!m_pRobotMask) {
        m_pRobotMask = frameSprite("Vudu_game_head_mask.png");
        m_pRobotMask->setName("RobotMask");
        eng::Sprite* robot = frameSprite("Vudu_game_icon_robot.png");
        robot->setScale(0.7f);
        const eng::Size size = m_pRobotMask->getContentSize();
        robot->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        m_pRobotMask->addChild(robot);
        if (m_pRootNode)
            m_pRootNode->addChild(m_pRobotMask);
        else
            addChild(m_pRobotMask);
    }
    m_pRobotMask->setVisible(on == 1);
}

void Ludo_PlayerInfo::UpdateMoney(long long coins, long long change)
{
    if (!isRunning())
        return;
    if (m_pTextMoney)
        m_pTextMoney->setString(BaseGlobal::GetMonyString(coins < 0 ? 0 : coins, 0, false));
    if (change == 0)
        return;
    // A new change can come within the 1.5 seconds a label lives. The old one is stopped first, so
    // its callback cannot clear the pointer to the new label.
    if (m_pMoneyChange) {
        m_pMoneyChange->stopAllActions();
        m_pMoneyChange->removeFromParent();
        m_pMoneyChange = nullptr;
    }
    const std::string amount = BaseGlobal::GetMonyString(change, 0, false);
    eng::Label* label = eng::Label::createWithBitmapFont(change > 0 ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt",
                                                         change > 0 ? "+" + amount : amount);
    if (!label)
        return;
    label->setName("MoneyChange");
    label->setPosition(eng::Vec2(0, -60));
    label->setOpacity(0);
    addChild(label, 20);
    m_pMoneyChange = label;
    // This takes 0.15 + 1.2 + 0.15 seconds in all. The pointer is cleared before the label removes
    // itself, so the next UpdateMoney() does not touch a removed label.
    label->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.15f), eng::EaseSineOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 100))),
        eng::FadeOut::create(0.15f), eng::CallFunc::create([this] { m_pMoneyChange = nullptr; }),
        eng::RemoveSelf::create(true)));
}

void Ludo_PlayerInfo::ClearCountDown(bool keepLabel)
{
    if (m_pTimeBar) {
        m_pTimeBar->removeFromParent();
        m_pTimeBar = nullptr;
    }
    if (m_pTimeLabel && !keepLabel) {
        m_pTimeLabel->removeFromParent();
        m_pTimeLabel = nullptr;
    }
    if (m_pTimeHolder) {
        m_pTimeHolder->removeAllChildren();
        // Without this the next spark would start at the angle where the last turn stopped.
        m_pTimeHolder->setRotation(0);
        m_pTimeHolder->stopAllActions();
    }
}

// Starts or restarts the countdown; a value below 1 only clears it. Old parts are removed before
// new ones are made, so a restart leaves no second bar or label behind.
void Ludo_PlayerInfo::SetSendCardTime(int seconds)
{
    m_iTimeLeft = seconds;
    if (!m_pTimeRing) {
        m_pTimeRing = addSpine(this, "eff_spine_a_fx", false, "", "", -1);
    }
    if (m_pTimeRing)
        m_pTimeRing->setVisible(false);
    ClearCountDown();
    if (seconds < 1) {
        KillTimer(kTimerCountDown);
        return;
    }
    if (m_pTimeRing) {
        m_pTimeRing->setVisible(true);
        m_pTimeRing->setScale(0.84f);
        m_pTimeRing->setAnimation(0, "diguang", true);
    }
    m_pTimeBar = eng::ProgressTimer::create(frameSprite("ludo_zjm_progress_bar2.png"));
    m_pTimeBar->setName("TimeBar");
    m_pTimeBar->setType(eng::ProgressTimer::Type::RADIAL);
    m_pTimeBar->setReverseDirection(true);
    addChild(m_pTimeBar);
    // The action repeats, so the bar would fill up again once the time is over; ClearCountDown()
    // on the last tick takes it away.
    m_pTimeBar->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(float(seconds), 100, 0)));
    m_pTimeLabel = eng::Label::createWithBitmapFont("font/ludo_zjm_num01.fnt", std::to_string(seconds));
    if (m_pTimeLabel) {
        m_pTimeLabel->setName("TimeLabel");
        addChild(m_pTimeLabel, 11);
        PulseTimeLabel();
    }
    if (m_pTimeHolder) {
        if (SkeletonAnimationExtends* spark = addSpine(m_pTimeHolder, "eff_spine_a_jindu", false, "", "jindu"))
            spark->setPosition(eng::Vec2(0, 49));
        m_pTimeHolder->runAction(eng::RotateBy::create(float(seconds), 359));
    }
    // The tick that reaches 0 kills this timer, as does a call with less than 1 second.
    SetTimer(kTimerCountDown, 1.0f, -1);
}

void Ludo_PlayerInfo::PulseTimeLabel()
{
    m_timePulse.Play(m_pTimeLabel);
}

void Ludo_PlayerInfo::OnTimer(int id)
{
    if (id != kTimerCountDown)
        return;
    // The test comes before the count goes down, so a countdown of 10 is silent for five ticks and
    // sounds on the last five, where the value is 5 to 1.
    if (m_iSeat == kLocalSeat && m_iTimeLeft <= 5)
        AudioMgr::getInstance()->playEffect("sounds/game_ludo_countdown.mp3", false);
    --m_iTimeLeft;
    if (m_iTimeLeft > 0) {
        if (m_pTimeLabel && m_pTimeLabel->isRunning()) {
            m_pTimeLabel->setString(std::to_string(m_iTimeLeft));
            PulseTimeLabel();
        }
        return;
    }
    KillTimer(kTimerCountDown);
    if (m_pTimeRing)
        m_pTimeRing->setVisible(false);
    // The number stays, faded out by its last pulse, until the next countdown replaces it.
    ClearCountDown(true);
    // The callbacks come last: the timer and the parts are cleared by then, so a countdown started
    // from within them would not be wiped. For other seats the end is only visual.
    if (m_iSeat == kLocalSeat && m_pGameCallBack) {
        m_pGameCallBack->CallBackAutoSendCard();
        m_pGameCallBack->CallBackSetTuoGuan(1);
    }
}

void Ludo_PlayerInfo::PlayShowAction()
{
    // The name, the coins and the rest of the panel fade with it because BindLayout() turned on
    // cascading opacity.
    if (eng::Node* panel = ui::child(m_pRootNode, "Panel_1")) {
        panel->setOpacity(0);
        panel->runAction(eng::FadeIn::create(1.0f / 6.0f));
    }
}

void Ludo_PlayerInfo::PlaySelectAnim(bool on)
{
    eng::Node* marker = ui::child(m_pRootNode, "Image_sel");
    if (!marker)
        return;
    marker->stopAllActions();
    marker->setVisible(on && m_iSelf == 1);
    if (!marker->isVisible())
        return;
    marker->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.0f / 3.0f, eng::Vec2(0, 10)), eng::MoveBy::create(1.0f / 3.0f, eng::Vec2(0, -10)))));
}

void Ludo_PlayerInfo::PlayRollAnim(int value)
{
    // The end is reported even when there is no dice to show, so whoever waits for it can go on.
    if (!m_pDiceNode || !m_pDice) {
        if (m_pCallBack)
            m_pCallBack->CallBackPlayRollAnimEnd();
        return;
    }
    // A hide still pending from HideDice() would make the new roll vanish midway.
    m_pDiceNode->stopActionByTag(kDiceHideTag);
    m_pDiceNode->setVisible(true);
    // This also drops the finish step of a roll still running, so just the new roll reports its
    // end.
    m_pDice->stopAllActions();
    m_pDice->setScale(0.52f);
    eng::Vector<eng::SpriteFrame*> frames;
    // Frames that are not loaded are left out. With all 24 at 1/60 second the roll lasts 0.4
    // seconds.
    for (int i = 0; i < 24; ++i) {
        const std::string name = format("ludo_touzi%02d.png", i);
        if (hasFrame(name))
            frames.pushBack(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    const std::string shown = format("ludo_zjm_touzi_0%d.png", value);
    auto finish = eng::CallFunc::create([this, shown] {
        if (hasFrame(shown))
            m_pDice->setSpriteFrame(shown);
        m_pDice->setScale(1.0f);
        if (m_pCallBack)
            m_pCallBack->CallBackPlayRollAnimEnd();
    });
    if (frames.empty()) {
        // Even with no frames the finish runs as an action, so the callback comes after this
        // method has returned and not inside it.
        m_pDice->runAction(eng::Sequence::create(eng::DelayTime::create(0), finish));
        return;
    }
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, 1.0f / 60.0f);
    m_pDice->runAction(eng::Sequence::create(eng::Animate::create(animation), finish));
}

void Ludo_PlayerInfo::ShowDice(int value)
{
    if (!m_pDiceNode)
        return;
    m_pDiceNode->setVisible(true);
    const std::string shown = format("ludo_zjm_touzi_0%d.png", value);
    if (m_pDice && hasFrame(shown))
        m_pDice->setSpriteFrame(shown);
}

void Ludo_PlayerInfo::HideDice()
{
    if (!m_pDiceNode)
        return;
    m_pDiceNode->stopActionByTag(kDiceHideTag);
    // The tag lets a new roll cancel this, and lets a second HideDice() restart the 0.8 seconds.
    eng::Action* hide = eng::Sequence::create(eng::DelayTime::create(0.8f), eng::Hide::create());
    hide->setTag(kDiceHideTag);
    m_pDiceNode->runAction(hide);
}

void Ludo_PlayerInfo::ShowFaceAni(int emote)
{
    const char* name = EmoteName(emote);
    if (!name)
        return;
    if (SkeletonAnimationExtends* ani = addSpine(this, name, true, "animation", "", 50))
        ani->setName("Emote");
}

void Ludo_PlayerInfo::ShowChatText(const char* text, int vipLevel, int bubbleId)
{
    std::string frame = "Vudu_game_chat_01.png";
    eng::Rect insets(10, 10, 1, 1);
    float height = 44;
    // A bubble id goes before the VIP level, here and for the text colour. The insets mark the
    // corners that keep their size when the picture is stretched.
    if (bubbleId >= 1) {
        frame = format("Chat_bubble_%d.png", bubbleId);
        insets = bubbleId == 502 ? eng::Rect(20, 20, 1, 1) : eng::Rect(27, 27, 1, 1);
        height = 56;
    } else if (vipLevel >= 1) {
        frame = format("Chat_bubble_Vip0%d.png", vipLevel);
        insets = eng::Rect(27, 27, 1, 1);
        height = 56;
    }
    eng::Scale9Sprite* bubble = hasFrame(frame) ? eng::Scale9Sprite::createWithSpriteFrameName(frame, insets) : nullptr;
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setCapInsets(insets);
    // This is needed for the text and the tail to fade out together with the bubble.
    bubble->setCascadeOpacityEnabled(true);
    bubble->setName("imgWordBg");
    bubble->setAnchorPoint(eng::Vec2(0.25f, 0));
    bubble->setPreferredSize(eng::Size(100, height));
    addChild(bubble, 333);
    eng::Label* label = eng::Label::createWithSystemFont(text ? text : "", "Arial", 24);
    label->setName("txtDesc");
    label->setCascadeOpacityEnabled(true);
    eng::Color4B colour(65, 60, 115, 255);
    if (bubbleId >= 1)
        colour = GameConfModel::getInstance()->GetPropInfoByID(bubbleId).text_color;
    else if (vipLevel >= 1)
        colour = eng::Color4B(255, 255, 255, 255);
    label->setTextColor(colour);
    bubble->addChild(label);
    // The final size follows the text: one 120 wide gives 150 in the plain bubble and 160 with a
    // VIP level or a bubble id.
    const float width = label->getContentSize().width + (vipLevel > 0 || bubbleId > 0 ? 40 : 30);
    const eng::Size size(width, height);
    bubble->setPreferredSize(size);
    bubble->setContentSize(size);
    label->setPosition(eng::Vec2(width / 2, height / 2));
    eng::Sprite* tail = nullptr;
    if (vipLevel == 0) {
        tail = frameSprite("Vudu_game_chat_02.png");
        tail->setName("tail");
        tail->setCascadeOpacityEnabled(true);
        bubble->addChild(tail);
    }
    BaseFunc::AddChatBubbleCorner(bubble, bubbleId, vipLevel, isLeftSeat(GetUIPos(m_iSeat)));
    // The size has to be final here, as the anchor and the tail position are worked out from it.
    PlaceBubble(bubble, tail, size);
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(kChatSeconds), eng::FadeOut::create(0.3f),
                                            eng::RemoveSelf::create(true)));
}

void Ludo_PlayerInfo::PlaceBubble(eng::Node* bubble, eng::Node* tail, eng::Size size)
{
    const int uiPos = GetUIPos(m_iSeat);
    const float w = size.width > 0 ? size.width : 1;
    const float h = size.height;
    const bool left = isLeftSeat(uiPos);
    const bool top = isTopSeat(uiPos);
    // The anchor lies 30 in from the bubble's outer edge and is put over the badge's centre: a
    // width of 150 gives 0.2 on the left side and 0.8 on the right. Longer texts thus grow towards
    // the middle of the table.
    bubble->setAnchorPoint(eng::Vec2(left ? 30 / w : 1 - 30 / w, 0));
    // Top seats have the bubble below the badge: height 44 gives -104, so its upper edge is at
    // -60. Bottom seats have it above, from 60 up.
    bubble->setPosition(eng::Vec2(0, top ? -60 - h : 60));
    if (!tail)
        return;
    // The tail sits at the anchor's x; for top seats it is turned round to point up from the upper
    // edge.
    tail->setRotation(top ? 180 : 0);
    tail->setPosition(eng::Vec2(left ? 30 : w - 30, top ? h + 2 : -2));
}

void Ludo_PlayerInfo::ShowCommbo(int count)
{
    if (count < 3)
        return;
    // The two tables are paired by index: each pass plays one animation and hangs its own label in
    // the matching slot, as a node can have only one parent.
    const char* slots[2] = {"shuzi", "shuzi2"};
    const char* animations[2] = {"appear", "appear2"};
    for (int i = 0; i < 2; ++i) {
        SkeletonAnimationExtends* ani = addSpine(this, "eff_spine_a_ludo_combo", true, animations[i], "", 60);
        if (!ani)
            continue;
        ani->setName("Combo");
        ani->setPosition(eng::Vec2(0, 66));
        if (eng::Label* label = eng::Label::createWithBitmapFont("font/ludo_zjm_num02.fnt", format("x%d", count)))
            ani->addSlotExAttachment(slots[i], label, true, true, true, true, true, true, false);
    }
}

} // namespace ns_ludo
