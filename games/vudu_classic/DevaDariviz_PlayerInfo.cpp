/*
 * Drives one seat of the table: the nodes are built when the seat first enters the scene, then
 * coins, card counts, turns and chat are pushed into it, and at the end the left-over cards are
 * laid out with their score. Two numbers steer the layout: m_iClientSeat is the seat in client
 * order, m_iSide is the place it is drawn at, which shifts with the number of players. Player
 * count, game mode and the seated players are read from the shared table object, so that must be
 * up to date before a seat is placed or given a turn.
 */
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduDrawHelpers.h"

namespace ns_vudu_classic {

using ns_vudu_common::frameSprite;
using ns_vudu_common::shortMoney;
using ns_vudu_common::sortedCards;

namespace {
// ShowAllCards reports the first value when the last seat has nothing to lay out, and the second
// from the callback of its score float.
constexpr int kAniShowCards = 12;
constexpr int kAniShowCardsEnd = 13;

DevaDariviz_TableInfo* table() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }
} // namespace

DevaDariviz_PlayerInfo::DevaDariviz_PlayerInfo() { initSprite(); }

DevaDariviz_PlayerInfo::~DevaDariviz_PlayerInfo() = default;

// The widget comes back autoreleased, so the caller must add it to a parent or retain it.
DevaDariviz_PlayerInfo* DevaDariviz_PlayerInfo::create()
{
    auto* widget = new DevaDariviz_PlayerInfo();
    widget->init();
    widget->autorelease();
    return widget;
}

void DevaDariviz_PlayerInfo::initSprite()
{
    VuduSeatWidget::initSprite();
    m_iLeftTime = 0;
}

// Stores the seat's identity and starts with the side equal to the seat. A seat outside 0 to 3
// leaves m_iSide as it was.
void DevaDariviz_PlayerInfo::initPlayerInfo(int clientSeat, int ownFlag, QZIGameCallBack* callback)
{
    m_iClientSeat = clientSeat;
    m_iOwnFlag = ownFlag;
    m_pCallBack = callback;
    if (clientSeat >= 0 && clientSeat <= 3)
        m_iSide = clientSeat;
}

eng::Vec2 DevaDariviz_PlayerInfo::GetPosition(int side) { return SeatPosition(side); }

// Maps a seat to its place during play. With two players seat 1 keeps place 1 and any other seat
// goes to place 3. With three, seat 3 takes whichever lower place is free: 2 if client seat 0 is
// occupied, otherwise 0.
eng::Vec2 DevaDariviz_PlayerInfo::GetPositionGaming(int seat)
{
    DevaDariviz_TableInfo* info = table();
    if (info->m_iPlayerNum == 2)
        return seat == 1 ? GetPosition(1) : GetPosition(3);
    if (info->m_iPlayerNum == 3 && seat == 3)
        return GetPosition(info->GetClientPlayer(0) ? 2 : 0);
    return GetPosition(seat);
}

void DevaDariviz_PlayerInfo::onEnter()
{
    TKGameLayer::onEnter();
    // The name label doubles as the "already built" mark, so entering the scene again does not
    // build a second set of nodes.
    if (!m_pNameLabel)
        BuildSeat("nodeTimer");
}

std::string DevaDariviz_PlayerInfo::ShownName(const QZA_PlayerNode& player) const
{
    // User id 0 gets the fixed name "User"; the other ids go through the base class.
    return player.iUserID == 0 ? "User" : VuduSeatWidget::ShownName(player);
}

bool DevaDariviz_PlayerInfo::TablePlaying() const { return table()->m_iTableState == QZA_TableInfo::TABLE_PLAYING; }

eng::spine::SkeletonAnimation* DevaDariviz_PlayerInfo::CreateTurnGlow()
{
    return eng::spine::SkeletonAnimation::createWithBinaryFile("spine/eff_spine_a_fx.skel", "spine/eff_spine_a_fx.atlas",
                                                               0.95f);
}

void DevaDariviz_PlayerInfo::ShowMoney(bool on)
{
    if (m_pNameLabel)
        m_pNameLabel->setVisible(on);
    if (m_pMoneyBg)
        m_pMoneyBg->setVisible(on);
    // The VIP badge is hidden together with the name but not brought back here, since not every
    // player has one to show.
    if (!on && m_pVipSprite)
        m_pVipSprite->setVisible(false);
}

void DevaDariviz_PlayerInfo::UpdateMoney(long long money, long long change)
{
    if (!isRunning() || !m_pMoneyLabel)
        return;
    // A negative balance is displayed as 0, while the change floats up with its own sign.
    m_pMoneyLabel->setString(shortMoney(std::max(0LL, money)));
    ShowMoneyChange(change);
}

void DevaDariviz_PlayerInfo::UpdateCardNum(int count, bool hint)
{
    m_iCardNum = std::max(0, count);
    // With one card left and no hint, the last-card effect stays as it is; any other count, 0
    // included, switches it off.
    if (m_iCardNum == 1) {
        if (hint)
            ShowLastCardEffect(true);
    } else {
        ShowLastCardEffect(false);
    }
    // The own seat stops here: the card back and its counter are for the other seats.
    if (IsOwnSeat() || !m_pCardBack)
        return;
    m_pCardBack->setVisible(m_iCardNum > 0);
    m_pCardNumLabel->setString(std::to_string(m_iCardNum));
    m_pCardNumLabel->setPositionX(m_iCardNum == 1 ? 27 : 29);
}

eng::Vec2 DevaDariviz_PlayerInfo::GetCardBackPosition() const
{
    // Before the seat is built there is no card back, so the place of the seat stands in for it.
    if (!m_pCardBack)
        return GetPosition(m_iClientSeat);
    return convertToWorldSpace(m_pCardBack->getPosition());
}

// Moves the seat to its place for the given player count and records that place in m_iSide, which
// ShowChatText later uses to choose the bubble's direction. Seat 1 is not moved in any branch.
void DevaDariviz_PlayerInfo::ResetPositionWithPlayerNum(int playerCount)
{
    if (m_iClientSeat >= 0 && m_iClientSeat <= 3)
        m_iSide = m_iClientSeat;
    auto placeBadge = [this] {
        if (Live(m_pVipSprite) && Live(m_pNameLabel))
            m_pVipSprite->setPosition(m_pNameLabel->getPositionX() - 25, -76);
    };
    if (playerCount == 3) {
        if (m_iClientSeat == 0) {
            m_iSide = 0;
            PlaceSideSeat(0, false);
        } else if (m_iClientSeat == 3) {
            // The fourth seat fills the gap at the side: if client seat 2 is taken it moves to
            // side 0, otherwise to side 2.
            m_iSide = table()->GetClientPlayer(2) ? 0 : 2;
            PlaceSideSeat(m_iSide, true);
            placeBadge();
        }
    } else if (playerCount == 2) {
        m_iSide = m_iClientSeat == 1 ? 1 : 3;
        if (m_iClientSeat != 1)
            PlaceTopSeat();
    } else if (m_iClientSeat == 0 || m_iClientSeat == 2) {
        PlaceSideSeat(m_iClientSeat, true);
    } else if (m_iClientSeat == 3) {
        PlaceTopSeat();
    }
    // Comes after the placing above, because the result cards take over the card back's final
    // position.
    if (Live(m_pResultCardNode) && m_pCardBack)
        m_pResultCardNode->setPosition(m_pCardBack->getPosition());
}

// Puts the nodes at fixed offsets for the seat number alone, without regard to the player count.
// Seat 3 has its name and coins beside the avatar, the others below it.
void DevaDariviz_PlayerInfo::ResetPosition()
{
    const bool top = m_iClientSeat == 3;
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(m_iClientSeat > 1 ? -100 : 100, 0);
    if (Live(m_pVipSprite))
        m_pVipSprite->setPosition(top ? eng::Vec2(85, 2) : eng::Vec2(-90, -76));
    if (Live(m_pNameLabel)) {
        if (top)
            m_pNameLabel->setPosition(m_pVipSprite && m_pVipSprite->isVisible() ? 108 : 70, 26);
        else
            m_pNameLabel->setPosition(m_pNameLabel->getContentSize().width / 2, -76);
    }
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(top ? eng::Vec2(138, -8) : eng::Vec2(0, -107));
    if (Live(m_pResultCardNode) && m_pCardBack)
        m_pResultCardNode->setPosition(m_pCardBack->getPosition());
}

void DevaDariviz_PlayerInfo::SetSendCardTime(int seconds, float autoDelay)
{
    if (!isRunning() || !BeginTurn(seconds))
        return;
    DevaDariviz_TableInfo* info = table();
    // In the newbie guide and in mode 1 the turn is marked, but no countdown runs against the
    // player.
    if (info->m_cNewbieGuide || info->m_iMode == 1) {
        KillTimer(kCountdownTimer);
        return;
    }
    // An auto-play delay replaces the countdown; values up to 0.005 count as no delay.
    if (autoDelay > 0.005f) {
        StartAutoPlay(autoDelay);
        return;
    }
    StartCountdown(seconds, eng::spine::SkeletonAnimation::createWithBinaryFile("spine/eff_spine_a_jindu.skel",
                                                                                "spine/eff_spine_a_jindu.atlas"));
}

void DevaDariviz_PlayerInfo::PlayEffect14(bool plusOne)
{
    PlayHeadEffect("eff_spine_a_pai14", nullptr);
    if (plusOne)
        PopCardAddPicture("Vudu_game_card_add1.png", "sprAddOne");
}

void DevaDariviz_PlayerInfo::ShowAllCards(std::vector<char> cards, bool last)
{
    // The own seat returns without reporting, even when it is passed as the last one.
    if (IsOwnSeat())
        return;
    if (m_pCardBack)
        m_pCardBack->setVisible(false);
    cards = sortedCards(cards, kMaxShownCards);
    if (cards.empty() || !m_pResultCardNode) {
        // The end of the sequence must still be reported when there are no cards, or whoever waits
        // for the last seat would get no signal from here.
        if (last)
            ReportAni(kAniShowCards, 0);
        return;
    }
    m_pResultCardNode->removeAllChildren();
    PlaceCardSprites(m_pResultCardNode, cards, true, eng::Vec2::ZERO);
    int total = 0;
    // The sign of a plain char depends on the platform; the cast gives GetScore the same card
    // value everywhere.
    for (char card : cards)
        total += DevaDariviz_CardRule::GetScore(static_cast<signed char>(card));
    // The total is shown as a deduction: cards worth 5 and 10 float up as "-15".
    FloatScore("-" + std::to_string(total), [this, last] {
        if (last)
            ReportAni(kAniShowCardsEnd, 0);
    });
}

void DevaDariviz_PlayerInfo::ShowChatText(const char* text)
{
    // A new message replaces the old bubble, which may still be fading, so two do not overlap.
    if (eng::Node* old = getChildByName("imgWordBg"))
        old->removeFromParent();
    const bool vip = m_iVipLevel >= 1;
    eng::Scale9Sprite* bubble = nullptr;
    if (vip) {
        char frame[32];
        // VIP level 3 asks for "Chat_bubble_Vip03.png". If that frame does not exist, the plain
        // bubble below is used instead.
        std::snprintf(frame, sizeof frame, "Chat_bubble_Vip0%d.png", m_iVipLevel);
        bubble = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(40, 40, 1, 1));
    }
    if (!bubble)
        bubble = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_chat_01.png", eng::Rect(10, 10, 1, 1));
    if (!bubble)
        return;
    bubble->setName("imgWordBg");
    // Lets the fade at the end reach the text and the tail as well as the background.
    bubble->setCascadeOpacityEnabled(true);
    eng::Label* label = eng::Label::createWithSystemFont(text ? text : "", "Arial", 24);
    label->setName("txtDesc");
    label->setTextColor(eng::Color4B(65, 60, 115, 255));
    // The bubble is 15 wider than the text on each side: a text 100 wide gives a width of 130 and
    // a centre at 65.
    const float width = label->getContentSize().width + 30;
    bubble->setPreferredSize(eng::Size(width, 44));
    label->setPosition(width / 2, 22);
    bubble->addChild(label);
    if (!vip) {
        eng::Sprite* tail = frameSprite("Vudu_game_chat_02.png");
        tail->setPosition(30, -2);
        bubble->addChild(tail);
    }
    // The anchor decides which way a long text grows: to the left for sides 2 and 3, to the right
    // for the rest, so that it extends away from the seat's edge.
    switch (m_iSide) {
    case 2:
        bubble->setAnchorPoint(eng::Vec2(1, 0));
        bubble->setPosition(-40, 60);
        break;
    case 3:
        bubble->setAnchorPoint(eng::Vec2(1, 0.5f));
        bubble->setPosition(-70, 0);
        break;
    default:
        bubble->setAnchorPoint(eng::Vec2(0, 0));
        bubble->setPosition(40, 60);
        break;
    }
    addChild(bubble, 30);
    // The bubble stays for 3 seconds, fades for 0.3 and removes itself, so no pointer to it is
    // kept.
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(3), eng::FadeOut::create(0.3f),
                                            eng::RemoveSelf::create(true)));
}

void DevaDariviz_PlayerInfo::ResetPlayerInfo()
{
    // Name and coin panel are shown again after the clearing, as ShowMoney(false) may have hidden
    // them in the previous match.
    ClearSeat();
    if (m_pNameLabel)
        m_pNameLabel->setVisible(true);
    if (m_pMoneyBg)
        m_pMoneyBg->setVisible(true);
}

} // namespace ns_vudu_classic
