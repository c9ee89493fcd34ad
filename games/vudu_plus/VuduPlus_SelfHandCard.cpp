/*
 * Keeps the player's own hand as a row of card widgets and animates cards into and out of it.
 * Dealt, drawn and directly added cards all become widgets through MakeCard and AddCardWidget,
 * which keeps the children of m_pHandNode and the list m_vecCards in step. The table's own list,
 * m_vcSelfCards, is changed only by GetCard and RemoveCard. Stages of an animation are announced
 * through ReportAni, also when there is nothing to animate. Playing a card runs from a click or
 * AutoSendCard into SendIfPlayable.
 */
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_plus/VuduPlus_Card.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {
constexpr int kAniDealCard = 0;
constexpr int kAniDealEnd = 1;
constexpr int kAniGetCard = 3;
constexpr int kAniCountPoint = 13;
constexpr int kGoldFrom = 5;
constexpr int kGuideHandZ = 10;

using Table = VuduPlus_TableCardLayer;

VuduPlus_TableInfo* table() { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }

void playSound(const char* file) { AudioMgr::getInstance()->playEffect(file); }
} // namespace

VuduPlus_SelfHandCard::VuduPlus_SelfHandCard() : VuduHandLayer("handNode", kAniCountPoint) {}

VuduPlus_SelfHandCard::~VuduPlus_SelfHandCard() = default;

VuduPlus_SelfHandCard* VuduPlus_SelfHandCard::create()
{
    auto* layer = new VuduPlus_SelfHandCard();
    layer->init();
    layer->autorelease();
    return layer;
}

void VuduPlus_SelfHandCard::OneGameReset()
{
    if (m_pHandNode)
        m_pHandNode->removeAllChildren();
    // The widgets go with the children of the hand node, so the list must be emptied too or it
    // would keep pointers to removed cards.
    m_vecCards.clear();
    if (m_pTotalLabel)
        m_pTotalLabel->setString("");
}

VuduPlus_Card* VuduPlus_SelfHandCard::MakeCard(signed char card)
{
    VuduPlus_Card* widget = VuduPlus_Card::create(static_cast<char>(card));
    widget->setName("card_" + std::to_string(card));
    // The raw pointer is held by the widget's own callback, so it lives no longer than the widget
    // it points to.
    widget->m_funcClick = [this, widget] { OnClickCard(widget); };
    return widget;
}

void VuduPlus_SelfHandCard::AddCardWidget(VuduPlus_Card* widget, int z)
{
    m_pHandNode->addChild(widget, z);
    m_vecCards.push_back(widget);
}

// Sends one flyer per card from a world position to its slot, each starting 0.1 s after the one
// before, and swaps it for a real widget on landing. The third card (i = 2) leaves after 0.2 s.
// The previous hand is cleared first; m_vcSelfCards is not touched here.
void VuduPlus_SelfHandCard::DealCard(std::vector<char> cards, eng::Vec2 from)
{
    if (m_pHandNode)
        m_pHandNode->removeAllChildren();
    m_vecCards.clear();
    const int count = static_cast<int>(cards.size());
    if (count == 0 || !m_pHandNode) {
        // Nothing to deal: the deal still ends.
        ReportAni(kAniDealEnd, 0);
        return;
    }
    const int spacing = CardSpacing(count);
    const int start = FirstCardX(count);
    const eng::Vec2 origin = m_pHandNode->convertToNodeSpace(from);
    for (int i = 0; i < count; ++i) {
        const signed char card = static_cast<signed char>(cards[i]);
        const bool last = i == count - 1;
        eng::Node* flyer = Table::CreateCardAni(Table::CardSkin(card), true);
        flyer->setVisible(false);
        flyer->setPosition(origin);
        m_pHandNode->addChild(flyer, i);

        const std::function<void()> started = [this, i] {
            playSound("sounds/game_vudu_deal.mp3");
            ReportAni(kAniDealCard, i);
        };
        // The widget takes over the flyer's position and z order, so the row overlaps correctly in
        // whatever order the cards land. The flyer must therefore still exist when this runs.
        const std::function<void()> landed = Table::Once([this, flyer, card, last] {
            VuduPlus_Card* widget = MakeCard(card);
            widget->setPosition(flyer->getPosition());
            AddCardWidget(widget, flyer->getLocalZOrder());
            if (last)
                ReportAni(kAniDealEnd, 0);
            // Checked at every landing because the count grows card by card: in a deal of five,
            // VUDU cards turn gold when the fifth arrives.
            CheckGoldVuduCard();
        });
        auto* skeleton = dynamic_cast<eng::spine::SkeletonAnimation*>(flyer);
        const bool completes = Table::OnAniComplete(flyer, "fapai", landed);
        // The start of a card is reported from one place only: by this listener if the animation
        // can signal its end, otherwise by the flyer's own action below.
        if (completes)
            skeleton->setStartListener([started](eng::spine::TrackEntry*) { started(); });

        eng::Vector<eng::FiniteTimeAction*> steps;
        steps.pushBack(eng::DelayTime::create(0.1f * i));
        steps.pushBack(eng::Show::create());
        steps.pushBack(eng::CallFunc::create([flyer, started, completes] {
            playSound("sounds/game_vudu_shuffle.mp3");
            if (!completes)
                started();
            Table::PlayAni(flyer, "fapai");
        }));
        // The flyer aims 20 below the row and then rises by 20, so it ends at y = 0, the height
        // ResetCardsPosition uses.
        steps.pushBack(eng::MoveTo::create(0.26666668f, eng::Vec2(static_cast<float>(spacing * i + start), -20)));
        steps.pushBack(eng::MoveBy::create(0.1f, eng::Vec2(0, 20)));
        if (!completes) {
            // Without the deal animation the card turns into a hand card when it arrives.
            steps.pushBack(eng::CallFunc::create(landed));
            steps.pushBack(eng::RemoveSelf::create(true));
        }
        flyer->runAction(eng::Sequence::create(steps));
    }
}

// Adds a drawn card to the table's list at once, but to m_vecCards only when its flight ends, so
// the two differ in between. Each card reports -1 as it sets off; the last one also reports its
// landing, with 0 after a draw notice and 1 otherwise.
void VuduPlus_SelfHandCard::GetCard(char card, bool last, float delay, eng::Vec2 from, bool fromDrawNotice)
{
    const signed char byte = static_cast<signed char>(card);
    table()->m_vcSelfCards.push_back(byte);
    const int landedState = fromDrawNotice ? 0 : 1;
    // Without a hand node the same reports are made in the same order, just without the flight.
    if (!m_pHandNode) {
        Table::LowerLeftCardNum();
        ReportAni(kAniGetCard, -1);
        if (last)
            ReportAni(kAniGetCard, landedState);
        return;
    }
    eng::Node* flyer = Table::CreateCardAni(Table::CardSkin(byte), false);
    flyer->setPosition(m_pHandNode->convertToNodeSpace(from));
    m_pHandNode->addChild(flyer, kDrawZOrder);

    eng::Vector<eng::FiniteTimeAction*> steps;
    if (delay > 0) {
        flyer->setVisible(false);
        steps.pushBack(eng::DelayTime::create(delay));
        steps.pushBack(eng::Show::create());
    }
    steps.pushBack(eng::CallFunc::create([this] {
        Table::LowerLeftCardNum();
        ReportAni(kAniGetCard, -1);
    }));
    // The card flies to a point above the hand, rests there and drops to the origin, 0.85 s in
    // all. With a delay of 0.5 it becomes a hand card after 1.35 s.
    steps.pushBack(eng::MoveTo::create(0.4f, eng::Vec2(0, 222)));
    steps.pushBack(eng::DelayTime::create(0.25f));
    steps.pushBack(eng::MoveTo::create(0.2f, eng::Vec2::ZERO));
    steps.pushBack(eng::CallFunc::create([this, byte, last, landedState] {
        // The widget has to be in m_vecCards before the next two calls, since one sorts that list
        // and the other counts it.
        AddCardWidget(MakeCard(byte), 0);
        ResetCardsPosition();
        CheckGoldVuduCard();
        if (last)
            ReportAni(kAniGetCard, landedState);
    }));
    steps.pushBack(eng::RemoveSelf::create(true));

    // A successful PlayAni shows that the flyer is a skeleton that has "mopai", which the cast
    // relies on. The track is then cleared and the animation queued again with the delay the
    // flight also waits for.
    if (Table::PlayAni(flyer, "mopai")) {
        auto* skeleton = static_cast<eng::spine::SkeletonAnimation*>(flyer);
        skeleton->clearTrack(0);
        skeleton->addAnimation(0, "mopai", false, delay);
    }
    flyer->runAction(eng::Sequence::create(steps));
    playSound("sounds/game_vudu_draw.mp3");
}

// Adds cards without animation or reports, and leaves m_vcSelfCards as it is.
void VuduPlus_SelfHandCard::AddCards(std::vector<char> cards)
{
    if (!m_pHandNode)
        return;
    for (char card : cards)
        AddCardWidget(MakeCard(static_cast<signed char>(card)), 0);
    ResetCardsPosition();
    CheckGoldVuduCard();
}

// Removes the first widget with this byte, and one matching entry from the table's list, and
// returns where the widget stood in world space. A card not in the hand changes nothing and
// returns the zero vector.
eng::Vec2 VuduPlus_SelfHandCard::RemoveCard(char card)
{
    const signed char byte = static_cast<signed char>(card);
    auto it = std::find_if(m_vecCards.begin(), m_vecCards.end(),
                           [byte](VuduPlus_Card* widget) { return widget->m_cCard == byte; });
    if (it == m_vecCards.end())
        return eng::Vec2::ZERO;
    VuduPlus_Card* widget = *it;
    // The position must be read before the widget is removed, which may destroy it.
    const eng::Vec2 world = m_pHandNode->convertToWorldSpace(widget->getPosition());
    m_vecCards.erase(it);
    widget->removeFromParent();
    std::vector<signed char>& own = table()->m_vcSelfCards;
    auto held = std::find(own.begin(), own.end(), byte);
    if (held != own.end())
        own.erase(held);
    CheckGoldVuduCard();
    return world;
}

std::map<signed char, eng::Vec2> VuduPlus_SelfHandCard::SendSameColorCard(char shape)
{
    const signed char wanted = static_cast<signed char>(shape);
    // The matches are collected first because RemoveCard erases from m_vecCards, which would break
    // a loop running over it.
    std::vector<signed char> matching;
    for (VuduPlus_Card* widget : m_vecCards)
        if (VuduPlus_CardRule::GetColor(static_cast<char>(widget->m_cCard)) == wanted)
            matching.push_back(widget->m_cCard);
    std::map<signed char, eng::Vec2> sent;
    // The map is keyed by card byte: two equal cards are both removed but share one entry, holding
    // the position of the second.
    for (signed char card : matching)
        sent[card] = RemoveCard(static_cast<char>(card));
    return sent;
}

// Sorts the hand by card byte, highest first, and lays it out from the left. Bytes 3, 20 and 7
// become 20, 7, 3 with z orders 0, 1, 2, so each card lies over its left neighbour. Equal cards
// keep their order.
void VuduPlus_SelfHandCard::ResetCardsPosition()
{
    std::stable_sort(m_vecCards.begin(), m_vecCards.end(),
                     [](VuduPlus_Card* a, VuduPlus_Card* b) { return a->m_cCard > b->m_cCard; });
    const int count = static_cast<int>(m_vecCards.size());
    const int spacing = CardSpacing(count);
    const int start = FirstCardX(count);
    for (int i = 0; i < count; ++i) {
        m_vecCards[i]->setLocalZOrder(i);
        m_vecCards[i]->setPosition(static_cast<float>(spacing * i + start), 0);
    }
}

// Applies to the whole hand, so it has to run after every change of the count: going from five
// cards to four takes the gold look off again.
void VuduPlus_SelfHandCard::CheckGoldVuduCard()
{
    const bool gold = static_cast<int>(m_vecCards.size()) >= kGoldFrom;
    for (VuduPlus_Card* widget : m_vecCards)
        if (VuduPlus_CardRule::IsVuduCard(static_cast<char>(widget->m_cCard)))
            widget->ShowGoldVudu(gold);
}

// Marks the cards that can be played now and tells whether there is one. Outside the own turn it
// marks none and returns false, but still clears the ice effect. It never takes a mark away;
// ClearAllCardsSendState does that.
bool VuduPlus_SelfHandCard::CheckCanSendCard()
{
    char line[64];
    std::snprintf(line, sizeof line, "VuduPlus_SelfHandCard CHECK_SELF_CARD_NUM: %d", GetHandCardSize());
    FormatLog(line);
    VuduPlus_TableInfo* info = table();
    const VuduPlusTableState state = info->GetTableState();
    const bool myTurn = info->m_iGameState == VUDUP_STATE_MY_TURN;
    bool any = false;
    for (VuduPlus_Card* widget : m_vecCards) {
        if (myTurn && VuduPlus_CardRule::CanSendCard(state, static_cast<char>(widget->m_cCard))) {
            widget->SetCanSendState(true);
            any = true;
        }
        widget->ShowIceEffect(false);
    }
    return any;
}

// Stops at the first card SendIfPlayable accepts. After a sort that is the playable card with the
// highest byte.
bool VuduPlus_SelfHandCard::AutoSendCard()
{
    for (VuduPlus_Card* widget : m_vecCards)
        if (SendIfPlayable(widget))
            return true;
    return false;
}

void VuduPlus_SelfHandCard::ClearAllCardsSendState()
{
    for (VuduPlus_Card* widget : m_vecCards)
        widget->SetCanSendState(false);
}

void VuduPlus_SelfHandCard::OnClickCard(VuduPlus_Card* card) { SendIfPlayable(card); }

void VuduPlus_SelfHandCard::ShowIceEffect(bool on)
{
    for (VuduPlus_Card* widget : m_vecCards)
        widget->ShowIceEffect(on);
    if (on)
        playSound("sounds/game_vudu_holdon2.mp3");
}

void VuduPlus_SelfHandCard::CountTotalPoint()
{
    // With no cards to count, the end is reported at once with 0.
    if (m_vecCards.empty() || !m_pHandNode) {
        ReportAni(kAniCountPoint, 0);
        return;
    }
    ResetTotal();
    // The labels below copy the widgets' positions, so the row must be in its final place first.
    ResetCardsPosition();

    const int count = GetHandCardSize();
    for (int i = 0; i < count; ++i) {
        VuduPlus_Card* widget = m_vecCards[i];
        const int score = VuduPlus_CardRule::GetScore(static_cast<char>(widget->m_cCard));
        const bool last = i == count - 1;
        // Cards follow each other by 7/30 s. For i = 3, t is 0.7, and the label shows and its
        // score is counted at about 0.83 s. Starting with a float keeps the division from
        // truncating.
        const float t = 7.0f * i / 30;
        char text[16];
        std::snprintf(text, sizeof text, "-%d", score);
        eng::Label* label = AddPointLabel(text, widget->getPosition());
        label->runAction(eng::Sequence::create(
            eng::DelayTime::create(t + 0.133333333332f), eng::Show::create(),
            eng::CallFunc::create([this, score, last] { CountScore(score, last); }),
            eng::MoveBy::create(0.43333334f, eng::Vec2(0, 55)), eng::FadeOut::create(0.36666667f),
            eng::RemoveSelf::create(true)));
        widget->ShowIceEffect(false);
        widget->ShowPointAni(t);
    }
}

// With the mask on, playable cards stay bright and get a pointing finger while the others are
// covered. It reads m_bCanSend, so the playable marks must be up to date before the call.
// Switching it off uncovers every card but leaves the fingers, which cleanAllNewBieHand removes.
void VuduPlus_SelfHandCard::setNewBieMask(bool on)
{
    for (VuduPlus_Card* widget : m_vecCards) {
        if (!on || !widget->m_bCanSend) {
            widget->ShowMask(on);
            continue;
        }
        // The lookup by name keeps a second call from stacking another finger on the same card.
        if (!widget->getChildByName(kGuideHandName)) {
            SkeletonAnimationExtends* finger = SkeletonAnimationExtends::createWithBinaryFile(
                "lobby/bingo/eff_spine_a_shouzhi.skel", "lobby/bingo/eff_spine_a_shouzhi.atlas", 1, false);
            if (finger) {
                finger->setName(kGuideHandName);
                finger->setAnimation(0, "wait", true);
                const eng::Size size = widget->getContentSize();
                finger->setPosition(size.width / 2, size.height / 2);
                // Cards further right have a higher local z order and would cover the finger; the
                // global order lifts it above them.
                finger->setGlobalZOrder(kGuideHandZ);
                widget->addChild(finger, kGuideHandZ);
            }
        }
        widget->ShowMask(false);
    }
}

// Covers every card except the VUDU cards, whether or not they can be played.
void VuduPlus_SelfHandCard::setNewBieMaskGoldVudu()
{
    for (VuduPlus_Card* widget : m_vecCards)
        widget->ShowMask(!VuduPlus_CardRule::IsVuduCard(static_cast<char>(widget->m_cCard)));
}

void VuduPlus_SelfHandCard::cleanAllNewBieHand()
{
    for (VuduPlus_Card* widget : m_vecCards)
        if (eng::Node* finger = widget->getChildByName(kGuideHandName))
            finger->removeFromParent();
}

} // namespace ns_vudu_plus
