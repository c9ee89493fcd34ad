/*
 * Shows the player's own hand as a row of card widgets and animates its changes. Dealt and drawn
 * cards travel as temporary flyer nodes, and a real widget joins m_vecCards only once its flyer
 * has landed. The hand also exists as card numbers in the shared table model: GetCard and
 * RemoveCard update both, while DealCard, AddCards and OneGameReset touch the widgets alone.
 * Progress goes out through ReportAni, including on the paths that have nothing to animate, so
 * that whoever waits for the end of a deal, draw or count still hears of it.
 */
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_Card.h"
#include "games/vudu_classic/DevaDariviz_CardAni.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "engine/spine/SkeletonAnimation.h"

namespace ns_vudu_classic {

namespace {
constexpr int kAniDealCard = 0;
constexpr int kAniDealEnd = 1;
constexpr int kAniGetCard = 3;
constexpr int kAniCountPoint = 11;

DevaDariviz_TableInfo* table() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }

void playSound(const char* file) { AudioMgr::getInstance()->playEffect(file); }
} // namespace

DevaDariviz_SelfHandCard::DevaDariviz_SelfHandCard() : VuduHandLayer("nodeCard", kAniCountPoint) {}

DevaDariviz_SelfHandCard::~DevaDariviz_SelfHandCard() = default;

DevaDariviz_SelfHandCard* DevaDariviz_SelfHandCard::create()
{
    auto* layer = new DevaDariviz_SelfHandCard();
    layer->init();
    layer->autorelease();
    return layer;
}

// The vector holds plain pointers to widgets kept by the hand node, so both are emptied together;
// otherwise m_vecCards would point at removed cards.
void DevaDariviz_SelfHandCard::OneGameReset()
{
    if (m_pHandNode)
        m_pHandNode->removeAllChildren();
    m_vecCards.clear();
    if (m_pTotalLabel)
        m_pTotalLabel->setString("");
}

DevaDariviz_Card* DevaDariviz_SelfHandCard::MakeCard(signed char card)
{
    DevaDariviz_Card* widget = DevaDariviz_Card::create(static_cast<char>(card));
    widget->setName("card_" + std::to_string(card));
    // The handler can hold the plain widget pointer because it is stored in that same widget and
    // goes away with it.
    widget->m_funcClick = [this, widget] { OnClickCard(widget); };
    return widget;
}

void DevaDariviz_SelfHandCard::AddCardWidget(DevaDariviz_Card* widget, int z)
{
    // Without a hand node the widget is not tracked either, so every entry added to m_vecCards
    // here has been given a parent.
    if (!m_pHandNode)
        return;
    m_pHandNode->addChild(widget, z);
    m_vecCards.push_back(widget);
}

void DevaDariviz_SelfHandCard::DealCard(const std::vector<signed char>& cards, bool, eng::Vec2 origin)
{
    if (!m_pHandNode) {
        ReportAni(kAniDealEnd, 0);
        return;
    }
    m_pHandNode->removeAllChildren();
    m_vecCards.clear();
    const int count = static_cast<int>(cards.size());
    if (count == 0) {
        // Nothing to deal: the deal still ends, on the next frame.
        DevaDariviz_CardAni::NextFrame(this, [this] { ReportAni(kAniDealEnd, 0); });
        return;
    }
    // Spacing and start come from the full count, so each flyer heads straight for its final slot
    // although the later cards are not there yet.
    const int spacing = CardSpacing(count);
    const int start = FirstCardX(count);
    const eng::Vec2 from = m_pHandNode->convertToNodeSpace(origin);
    for (int i = 0; i < count; ++i) {
        const signed char card = cards[i];
        const bool last = i == count - 1;
        eng::Node* flyer = DevaDariviz_CardAni::Create(DevaDariviz_CardAni::SkinName(card), true);
        flyer->setVisible(false);
        flyer->setPosition(from);
        m_pHandNode->addChild(flyer, i);
        // Swaps the flyer for a clickable widget at the same position and z order. Only the last
        // card reports the end of the deal, so that report comes once per deal.
        auto landed = [this, flyer, card, last] {
            DevaDariviz_Card* widget = MakeCard(card);
            widget->setPosition(flyer->getPosition());
            AddCardWidget(widget, flyer->getLocalZOrder());
            if (last)
                ReportAni(kAniDealEnd, 0);
        };
        eng::FiniteTimeAction* begin = eng::CallFunc::create([this, flyer, i] {
            playSound("sounds/game_vudu_shuffle.mp3");
            DevaDariviz_CardAni::Play(flyer, "fapai");
            playSound("sounds/game_vudu_deal.mp3");
            ReportAni(kAniDealCard, i);
        });
        eng::FiniteTimeAction* end = eng::DelayTime::create(0);
        // If no completion callback could be attached, the action sequence itself calls landed and
        // then removes the flyer; without this the card would not appear and the deal would not
        // end.
        if (!DevaDariviz_CardAni::OnComplete(flyer, landed))
            end = eng::Sequence::create(eng::CallFunc::create(landed), eng::RemoveSelf::create(true));
        // Flights start three frames apart: card 4 waits 4 * 3 / 30 = 0.4 s. Each flies for 4/15 s
        // to a point 20 below the row, then rises to y 0 in 0.1 s, the height ResetCardsPosition
        // uses.
        flyer->runAction(eng::Sequence::create(
            eng::DelayTime::create(i * 3 * kFrameTime), eng::Show::create(), begin,
            eng::MoveTo::create(4.0f / 15, eng::Vec2(static_cast<float>(start + i * spacing), -20)),
            eng::MoveBy::create(0.1f, eng::Vec2(0, 20)), end));
    }
}

// The number enters the table's hand at once, while the widget follows after the flight, so the
// model runs ahead of m_vecCards in between. Each card reports -1 when its flight starts; the last
// one also reports 0 for an own draw or 1 otherwise when it lands.
void DevaDariviz_SelfHandCard::GetCard(char card, bool last, float delay, eng::Vec2 origin, bool ownDraw)
{
    const signed char byte = static_cast<signed char>(card);
    table()->m_vcSelfCards.push_back(byte);
    // With nothing to animate, the same reports are made at once and in the same order as in the
    // animated path.
    if (!m_pHandNode) {
        DevaDariviz_CardAni::LowerLeftCardNum();
        ReportAni(kAniGetCard, -1);
        if (last)
            ReportAni(kAniGetCard, ownDraw ? 0 : 1);
        return;
    }
    eng::Node* flyer = DevaDariviz_CardAni::Create(DevaDariviz_CardAni::SkinName(byte), false);
    flyer->setPosition(m_pHandNode->convertToNodeSpace(origin));
    m_pHandNode->addChild(flyer, kDrawZOrder);

    eng::Vector<eng::FiniteTimeAction*> steps;
    // Cards drawn together can be staggered by delay; a waiting flyer stays hidden so that it does
    // not sit visibly at the origin.
    if (delay > 0) {
        steps.pushBack(eng::Hide::create());
        steps.pushBack(eng::DelayTime::create(delay));
        steps.pushBack(eng::Show::create());
    }
    steps.pushBack(eng::CallFunc::create([this] {
        DevaDariviz_CardAni::LowerLeftCardNum();
        ReportAni(kAniGetCard, -1);
    }));
    // The flyer pauses at (0, 222) for a quarter of a second, so the player can see the card
    // before it drops into the hand.
    steps.pushBack(eng::MoveTo::create(0.4f, eng::Vec2(0, 222)));
    steps.pushBack(eng::DelayTime::create(0.25f));
    steps.pushBack(eng::MoveTo::create(0.2f, eng::Vec2(0, 0)));
    steps.pushBack(eng::CallFunc::create([this, byte, last, ownDraw] {
        // The z order of 0 is provisional: ResetCardsPosition sorts the new widget in and gives
        // the whole row its final order and places.
        AddCardWidget(MakeCard(byte), 0);
        ResetCardsPosition();
        if (last)
            ReportAni(kAniGetCard, ownDraw ? 0 : 1);
    }));
    steps.pushBack(eng::RemoveSelf::create(true));

    DevaDariviz_CardAni::Play(flyer, "mopai");
    if (auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(flyer)) {
        // The clip is queued again behind the same delay as the flight; otherwise it would run
        // while the flyer is still hidden.
        ani->clearTracks();
        ani->addAnimation(0, "mopai", false, delay);
    }
    flyer->runAction(eng::Sequence::create(steps));

    playSound("sounds/game_vudu_draw.mp3");
    if (UserInfoModel::getInstance()->m_iAllGameNum == 0)
        HttpMgr::getInstance()->SendBehaviourLog("first_match_draw", 210, 100, byte, 0, "", "", "", "", "");
}

// Adds widgets without animation and leaves m_vcSelfCards alone, so the caller must see to it that
// the table holds the same cards.
void DevaDariviz_SelfHandCard::AddCards(const std::vector<signed char>& cards)
{
    for (signed char card : cards)
        AddCardWidget(MakeCard(card), 0);
    ResetCardsPosition();
}

// Takes one copy of the card out of the widgets and one out of the table's hand, and returns where
// the widget stood in world coordinates. If no widget matches, it returns the zero vector and the
// table's hand stays as it is.
eng::Vec2 DevaDariviz_SelfHandCard::RemoveCard(char card)
{
    const signed char byte = static_cast<signed char>(card);
    auto it = std::find_if(m_vecCards.begin(), m_vecCards.end(),
                           [byte](DevaDariviz_Card* widget) { return widget->m_cCard == byte; });
    if (it == m_vecCards.end())
        return eng::Vec2::ZERO;
    DevaDariviz_Card* widget = *it;
    // The position must be read before removeFromParent, which cuts the link to the parent and may
    // free the widget.
    const eng::Vec2 world =
        widget->getParent() ? widget->getParent()->convertToWorldSpace(widget->getPosition()) : widget->getPosition();
    m_vecCards.erase(it);
    widget->removeFromParent();
    std::vector<signed char>& hand = table()->m_vcSelfCards;
    auto held = std::find(hand.begin(), hand.end(), byte);
    if (held != hand.end())
        hand.erase(held);
    return world;
}

// Sorts by card number, highest on the left, with equal cards keeping their order, then spreads
// the row. m_vecCards itself is reordered, which also sets the order in which AutoSendCard tries
// the cards.
void DevaDariviz_SelfHandCard::ResetCardsPosition()
{
    std::stable_sort(m_vecCards.begin(), m_vecCards.end(),
                     [](DevaDariviz_Card* a, DevaDariviz_Card* b) { return a->m_cCard > b->m_cCard; });
    const int count = static_cast<int>(m_vecCards.size());
    const int spacing = CardSpacing(count);
    const int start = FirstCardX(count);
    for (int i = 0; i < count; ++i) {
        DevaDariviz_Card* widget = m_vecCards[i];
        // A widget that is not running is left where it is but still counts for the layout, so its
        // slot remains as a gap.
        if (!widget->isRunning())
            continue;
        widget->setLocalZOrder(i);
        widget->setPosition(static_cast<float>(start + i * spacing), 0);
    }
}

// Marks the cards that may be played now and tells whether there are any. It only switches the
// state on, so ClearAllCardsSendState has to run to take back marks from an earlier turn. Outside
// stage 5 nothing is marked and the result is false, but the ice effect is still cleared on all
// cards.
bool DevaDariviz_SelfHandCard::CheckCanSendCard()
{
    DevaDariviz_TableInfo* info = table();
    const signed char top = info->m_cNowCard;
    bool any = false;
    for (DevaDariviz_Card* widget : m_vecCards) {
        const signed char card = widget->m_cCard;
        bool playable = false;
        if (info->m_iGameStage == 5) {
            // A pending pick-two outranks the other rules: only cards of point 2 count, and even a
            // VUDU qualifies only if its point is 2. On top of a VUDU the chosen color decides,
            // with color taken as card / 14, so card 30 has color 2.
            if (info->m_bPickTwo)
                playable = DevaDariviz_CardRule::GetPoint(card) == 2;
            else if (DevaDariviz_CardRule::IsVuduCard(top))
                playable = static_cast<uint8_t>(card / 14) == static_cast<uint8_t>(info->m_cNowColor) ||
                           DevaDariviz_CardRule::IsVuduCard(card);
            else
                playable = DevaDariviz_CardRule::IsVuduCard(card) || DevaDariviz_CardRule::IsSameColor(top, card) ||
                           DevaDariviz_CardRule::IsSamePoint(top, card);
        }
        if (playable) {
            widget->SetCanSendState(true);
            any = true;
        }
        widget->ShowIceEffect(false);
    }
    return any;
}

void DevaDariviz_SelfHandCard::ClearAllCardsSendState()
{
    for (DevaDariviz_Card* widget : m_vecCards)
        widget->SetCanSendState(false);
}

bool DevaDariviz_SelfHandCard::AutoSendCard()
{
    // Stops at the first card that goes out, so one call sends at most one card.
    for (DevaDariviz_Card* widget : m_vecCards)
        if (SendIfPlayable(widget))
            return true;
    return false;
}

void DevaDariviz_SelfHandCard::OnClickCard(DevaDariviz_Card* card) { SendIfPlayable(card); }

void DevaDariviz_SelfHandCard::CountTotalPoint()
{
    // An empty hand still reports, with 0, so the match end does not wait for labels that will not
    // come.
    if (m_vecCards.empty() || !m_pHandNode) {
        ReportAni(kAniCountPoint, 0);
        return;
    }
    ResetTotal();
    // The labels below start from the widgets' positions, so the row has to be settled first.
    ResetCardsPosition();
    char line[64];
    std::snprintf(line, sizeof line, "CountTotalPoint  m_vecCards.size[%d]", static_cast<int>(m_vecCards.size()));
    FormatLog(line);

    const int count = static_cast<int>(m_vecCards.size());
    for (int i = 0; i < count; ++i) {
        DevaDariviz_Card* widget = m_vecCards[i];
        const int score = DevaDariviz_CardRule::GetScore(widget->m_cCard);
        const bool last = i == count - 1;
        eng::Label* label = AddPointLabel("-" + std::to_string(score), widget->getPosition());
        // Labels start seven frames apart, four frames after their card's own effect. Card 2 waits
        // 18 frames, or 0.6 s, then moves and fades for 24/30 = 0.8 s, so its score is counted
        // after about 1.4 s. The last card is counted last, which lets the flag close the total.
        label->runAction(eng::Sequence::create(
            eng::DelayTime::create((7 * i + 4) * kFrameTime), eng::Show::create(),
            eng::MoveBy::create(13.0f / 30, eng::Vec2(0, 55)), eng::FadeOut::create(11.0f / 30),
            eng::CallFunc::create([this, score, last] { CountScore(score, last); }),
            eng::RemoveSelf::create(true)));
        widget->ShowIceEffect(false);
        widget->ShowPointAni(i * 7 * kFrameTime);
    }
}

void DevaDariviz_SelfHandCard::ShowIceEffect(bool show)
{
    for (DevaDariviz_Card* widget : m_vecCards)
        widget->ShowIceEffect(show);
    if (show)
        playSound("sounds/game_vudu_holdon2.mp3");
}

} // namespace ns_vudu_classic
