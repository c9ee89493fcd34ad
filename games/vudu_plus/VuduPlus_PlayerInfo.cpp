/*
 * Implements one seat of the Vudu plus table on top of the shared seat widget: where it stands,
 * how its coins and card count are shown, its turn, its chat bubble and the hand revealed at the
 * end. initPlayerInfo fixes the client seat and screen side, and onEnter builds the nodes. The
 * layout then depends on the number of players and on which client seats are taken, both read from
 * the shared table. Client seat 1 is the bottom place and is not moved by the player-count layout.
 */
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"

#include <algorithm>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace ns_vudu_plus {

using ns_vudu_common::cachedSpine;
using ns_vudu_common::frameSprite;
using ns_vudu_common::shortMoney;
using ns_vudu_common::sortedCards;
using ns_vudu_common::winSize;

namespace {
constexpr int kAniNoCardsShown = 14;
constexpr int kAniCardsShown = 15;
constexpr const char* kChatBubble = "imgWordBg";

VuduPlus_TableInfo* table() { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }

std::string digitText(long long n) { return BaseFunc::GetMoneyString(n, 3, false, ','); }
} // namespace

VuduPlus_PlayerInfo::VuduPlus_PlayerInfo() = default;

VuduPlus_PlayerInfo::~VuduPlus_PlayerInfo() = default;

VuduPlus_PlayerInfo* VuduPlus_PlayerInfo::create()
{
    auto* widget = new VuduPlus_PlayerInfo();
    widget->init();
    widget->autorelease();
    return widget;
}

// A client seat outside 0..3 is stored as given, but the screen side keeps its former value.
void VuduPlus_PlayerInfo::initPlayerInfo(int clientSeat, int ownSeat, QZIGameCallBack* callback)
{
    m_iClientSeat = clientSeat;
    m_bOwnSeat = ownSeat != 0;
    m_pCallBack = callback;
    if (clientSeat >= 0 && clientSeat <= 3)
        m_iSide = clientSeat;
}

eng::Vec2 VuduPlus_PlayerInfo::GetPosition(int position) { return SeatPosition(position); }

// With two players, seat 1 is at the bottom and the other one faces it at the top. With three,
// seat 3 takes whichever side is free: right when client seat 0 is occupied, otherwise left. In
// the remaining cases the seat number is the position.
eng::Vec2 VuduPlus_PlayerInfo::GetPositionGaming(int seat)
{
    VuduPlus_TableInfo* info = table();
    if (info->m_iPlayerNum == 2)
        return GetPosition(seat == 1 ? VUDUP_BOTTOM : VUDUP_TOP);
    if (info->m_iPlayerNum == 3 && seat == 3)
        return GetPosition(info->GetClientPlayer(0) ? VUDUP_RIGHT : VUDUP_LEFT);
    return GetPosition(seat);
}

void VuduPlus_PlayerInfo::onEnter()
{
    TKGameLayer::onEnter();
    const eng::Size win = winSize();
    m_HalfWin = eng::Vec2(win.width / 2, win.height / 2);
    // The name label tells whether the seat was already built, so entering again does not build it
    // twice.
    if (!m_pNameLabel)
        BuildSeat("nodeRing");
}

bool VuduPlus_PlayerInfo::TablePlaying() const { return table()->m_iTableState == QZA_TableInfo::TABLE_PLAYING; }

eng::spine::SkeletonAnimation* VuduPlus_PlayerInfo::CreateTurnGlow()
{
    eng::spine::SkeletonAnimation* glow = cachedSpine("spine/eff_spine_a_fx");
    if (glow)
        glow->setScale(0.95f);
    return glow;
}

void VuduPlus_PlayerInfo::ShowMoney(bool on)
{
    if (m_pVipSprite)
        m_pVipSprite->setVisible(on);
    if (m_pNameLabel)
        m_pNameLabel->setVisible(on);
    if (m_pMoneyBg)
        m_pMoneyBg->setVisible(on);
}

// Does nothing while the seat is off the scene. A negative balance is displayed as 0, but the
// change is passed on with its sign.
void VuduPlus_PlayerInfo::UpdateMoney(long long coins, long long change)
{
    if (!isRunning())
        return;
    if (Live(m_pMoneyLabel))
        m_pMoneyLabel->setString(shortMoney(std::max(0LL, coins)));
    ShowMoneyChange(change);
}

// The last-card effect starts only at exactly one card with the hint requested. One card without a
// hint leaves the effect as it is, and a different count switches it off. This happens before the
// early return, so it applies to the own seat as well, which shows no card back.
void VuduPlus_PlayerInfo::UpdateCardNum(int n, bool hint)
{
    m_iCardNum = std::max(0, n);
    if (m_iCardNum != 1)
        ShowLastCardEffect(false);
    else if (hint)
        ShowLastCardEffect(true);
    if (IsOwnSeat() || !m_pCardBack)
        return;
    m_pCardBack->setVisible(m_iCardNum > 0);
    m_pCardNumLabel->setString(digitText(m_iCardNum));
    // A single digit 1 is placed two units further left than other counts.
    m_pCardNumLabel->setPositionX(m_iCardNum == 1 ? 27 : 29);
}

// Answers in world coordinates, converted from the widget's own space; without a card back it
// falls back to the seat's fixed position.
eng::Vec2 VuduPlus_PlayerInfo::GetCardBackPosition() const
{
    if (!m_pCardBack)
        return GetPosition(m_iSide);
    return convertToWorldSpace(m_pCardBack->getPosition());
}

void VuduPlus_PlayerInfo::ResetPositionWithPlayerNum(int players)
{
    if (players == 3) {
        if (m_iClientSeat == 0) {
            PlaceSideSeat(VUDUP_LEFT, true);
        } else if (m_iClientSeat == 3) {
            // Mirrors GetPositionGaming: seat 3 fills the side that is not taken, left when client
            // seat 2 is occupied and right otherwise.
            PlaceSideSeat(table()->GetClientPlayer(2) ? VUDUP_LEFT : VUDUP_RIGHT, true);
            if (Live(m_pVipSprite) && Live(m_pNameLabel))
                m_pVipSprite->setPosition(m_pNameLabel->getPositionX() - 25, -76);
        }
    } else if (players == 2) {
        if (m_iClientSeat != 1)
            PlaceTopSeat();
    } else if (m_iClientSeat == 3) {
        PlaceTopSeat();
    } else if (m_iClientSeat == 0 || m_iClientSeat == 2) {
        PlaceSideSeat(m_iClientSeat, true);
    }
    // Runs after the moves above, since it depends on where the card back ended up.
    FollowCardBack();
}

void VuduPlus_PlayerInfo::ResetPosition()
{
    const bool top = m_iClientSeat == 3;
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(m_iClientSeat >= 2 ? -100 : 100, 0);
    if (Live(m_pVipSprite))
        m_pVipSprite->setPosition(top ? eng::Vec2(85, 26) : eng::Vec2(-90, -76));
    if (Live(m_pNameLabel)) {
        // At the top seat the name starts at x 108 to leave room for a visible VIP badge, or at x
        // 70 without one.
        if (top)
            m_pNameLabel->setPosition(m_pVipSprite && m_pVipSprite->isVisible() ? 108 : 70, 26);
        else
            m_pNameLabel->setPosition(-m_pNameLabel->getContentSize().width / 2, -76);
    }
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(top ? eng::Vec2(138, -8) : eng::Vec2(0, -76));
    FollowCardBack();
}

void VuduPlus_PlayerInfo::SetSendCardTime(int seconds, float autoDelay)
{
    // The order matters: BeginTurn is skipped off the scene but does run during the guide, where
    // the turn begins without auto-play or a countdown.
    if (!isRunning() || !BeginTurn(seconds) || table()->m_cNewbieGuide)
        return;
    // A delay above this small threshold means the turn is played automatically, so no countdown
    // is started.
    if (autoDelay > 0.005f) {
        StartAutoPlay(autoDelay);
        return;
    }
    eng::spine::SkeletonAnimation* spark = cachedSpine("spine/eff_spine_a_jindu");
    if (spark)
        spark->setName("ringSpark");
    StartCountdown(seconds, spark);
}

// A count of 2 shows nothing here. Otherwise the count selects the picture: 5 loads
// Vudu_game_card_add5.png.
void VuduPlus_PlayerInfo::PlayEffect14(bool withPicture, int count)
{
    if (count == 2)
        return;
    PlayHeadEffect("eff_spine_a_pai14", nullptr);
    if (withPicture)
        PopCardAddPicture("Vudu_game_card_add" + std::to_string(count) + ".png", "sprCardAdd");
}

// Reveals the sorted hand in place of the card back and floats its score. With report set, the
// callback hears about it once on either path: at once when nothing is shown, or through the
// function handed to FloatScore.
void VuduPlus_PlayerInfo::ShowAllCards(std::vector<char> cards, bool report)
{
    cards = sortedCards(cards, kMaxShownCards);
    // Nothing can be shown here (own hand, off screen, no cards): the report goes at once.
    if (IsOwnSeat() || !isRunning() || !m_pResultCardNode || cards.empty()) {
        if (!IsOwnSeat() && m_pCardBack)
            m_pCardBack->setVisible(false);
        if (report)
            ReportAni(kAniNoCardsShown, 0);
        return;
    }
    m_pCardBack->setVisible(false);
    m_pResultCardNode->removeAllChildren();
    PlaceCardSprites(m_pResultCardNode, cards, true, eng::Vec2::ZERO);
    long long total = 0;
    for (char card : cards)
        total -= VuduPlus_CardRule::GetScore(card);
    FloatScore(digitText(total), [this, report] {
        if (report)
            ReportAni(kAniCardsShown, 0);
    });
}

void VuduPlus_PlayerInfo::ShowChatText(const char* text)
{
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_chat_01.png", eng::Rect(10, 10, 1, 1));
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setName(kChatBubble);
    // Lets the fade at the end reach the label and the tail, not just the background.
    bubble->setCascadeOpacityEnabled(true);
    bubble->setPreferredSize(eng::Size(100, 44));
    eng::Label* label = eng::Label::createWithSystemFont(text ? text : "", "Arial", 24);
    label->setName("txtDesc");
    label->setTextColor(eng::Color4B(65, 60, 115, 255));
    const float width = label->getContentSize().width + 30;
    bubble->setPreferredSize(eng::Size(width, 44));
    label->setPosition(width / 2, 22);
    bubble->addChild(label);
    eng::Sprite* tail = frameSprite("Vudu_game_chat_02.png");
    tail->setName("sprTail");
    bubble->addChild(tail);
    switch (m_iSide) {
    case VUDUP_RIGHT:
        // The anchor and the tail share one spot 30 units from the right edge, so the bubble grows
        // away from the seat. At a width of 100 the anchor is 0.7 and the tail stands at x 70.
        bubble->setAnchorPoint(eng::Vec2(1 - 30 / width, 0));
        bubble->setPosition(5, 70);
        tail->setPosition(width - 30, -2);
        break;
    case VUDUP_TOP:
        bubble->setAnchorPoint(eng::Vec2(1, 0.5f));
        bubble->setPosition(-85, 0);
        // The top seat's bubble opens to the left, so the tail is turned and set at its right
        // edge, halfway up the height of 44.
        tail->setRotation(270);
        tail->setPosition(width + 2, 22);
        break;
    default:
        bubble->setAnchorPoint(eng::Vec2(30 / width, 0));
        bubble->setPosition(5, m_iSide == VUDUP_BOTTOM ? 80 : 70);
        tail->setPosition(30, -2);
        break;
    }
    addChild(bubble, 30);
    // The bubble stays for 3 seconds, fades for 0.3 and then removes itself.
    bubble->runAction(
        eng::Sequence::create(eng::DelayTime::create(3), eng::FadeOut::create(0.3f), eng::RemoveSelf::create(true)));
}

void VuduPlus_PlayerInfo::ResetPlayerInfo()
{
    ClearSeat();
    ShowMoney(true);
}

} // namespace ns_vudu_plus
