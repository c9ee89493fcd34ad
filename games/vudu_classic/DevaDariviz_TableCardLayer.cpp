/*
 * Animates the middle of the table: turning over the base card, sending card backs from the pile
 * to a seat, and flying played cards onto the table. Cards on the table are children of
 * m_pNodeCard; a new one is added above the old one, which RemoveOldTopCard takes away only when
 * the new one has landed, and m_pSendAni follows the newest. The ends of these animations go out
 * through ReportAni, and the paths that cannot animate for lack of a node report too, so whoever
 * waits for the end is not left hanging.
 */
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"

#include <algorithm>

#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_CardAni.h"
#include "scene/QZSpineCache.h"

namespace ns_vudu_classic {

namespace {
// These are the first argument of ReportAni. For kAniSendCard the second argument matters: 1 means
// the old top card has been dealt with after landing, 0 means the flight itself is over.
constexpr int kAniBaseCardEnd = 2;
constexpr int kAniOtherGetCard = 4;
constexpr int kAniSendCard = 5;

DevaDariviz_TableInfo* table() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }

void playSound(const char* file) { AudioMgr::getInstance()->playEffect(file); }

eng::FiniteTimeAction* sineMove(float seconds, const eng::Vec2& to)
{
    return eng::EaseSineOut::create(eng::MoveTo::create(seconds, to));
}

// firstMove is a position relative to the card node's origin, not a step from the start. The card
// goes there in `seconds` and then settles on the origin.
struct SideFlight {
    const char* animation;
    eng::Vec2 firstMove;
    float seconds;
};

SideFlight flightOf(VUDUC_PLAYER_DIRECTION side)
{
    switch (side) {
    case VUDUC_LEFT: return {"chupai2", eng::Vec2(-10, 0), 11.0f / 30};
    case VUDUC_RIGHT: return {"chupai4", eng::Vec2(10, 0), 11.0f / 30};
    case VUDUC_TOP: return {"chupai3", eng::Vec2(0, 100), 4.0f / 15};
    // The default covers VUDUC_BOTTOM, and any value outside the enum as well.
    default: return {"chupai", eng::Vec2(0, -100), 1.0f / 6};
    }
}
} // namespace

DevaDariviz_TableCardLayer::DevaDariviz_TableCardLayer() : VuduPileLayer(kLayout) {}

DevaDariviz_TableCardLayer::~DevaDariviz_TableCardLayer() = default;

DevaDariviz_TableCardLayer* DevaDariviz_TableCardLayer::create()
{
    auto* layer = new DevaDariviz_TableCardLayer();
    layer->autorelease();
    return layer;
}

// A tap on the pile is passed on only while client seat 1 is to move.
void DevaDariviz_TableCardLayer::OnClickPile(eng::Ref*)
{
    if (table()->m_iNowPos == 1 && m_pCallBack)
        m_pCallBack->CallBackMoCard(1);
}

void DevaDariviz_TableCardLayer::OneGameReset()
{
    // Pile and hint are hidden, not removed, so the next game can show the same nodes again.
    if (m_pImgPile)
        m_pImgPile->setVisible(false);
    if (m_pGetCardTip)
        m_pGetCardTip->setVisible(false);
}

void DevaDariviz_TableCardLayer::ShowGetCardTip(bool show)
{
    if (!show) {
        if (m_pGetCardTip)
            m_pGetCardTip->setVisible(false);
        return;
    }
    // The hint is built on the first request and reused later. If the skeleton cannot be had,
    // m_pGetCardTip stays null and the next call tries again.
    if (!m_pGetCardTip && m_pImgPile) {
        eng::spine::SkeletonAnimation* frame = QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_hint");
        if (!frame)
            return;
        frame->setName("getCardTip");
        frame->setPosition(97, 96);
        frame->setAnimation(0, "kuang2", true);
        frame->update(0);
        if (eng::spine::SkeletonAnimation* arrow = QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_hint")) {
            arrow->setPosition(6, 84);
            arrow->setAnimation(0, "jiantou", true);
            arrow->update(0);
            // As a child of the frame the arrow is shown and hidden with it; if it is missing, the
            // frame works alone.
            frame->addChild(arrow);
        }
        m_pImgPile->addChild(frame);
        m_pGetCardTip = frame;
    }
    if (m_pGetCardTip)
        m_pGetCardTip->setVisible(true);
}

void DevaDariviz_TableCardLayer::ShowBaseCard(char card, bool animate, char shape)
{
    // Whether plain char is signed depends on the platform. Without the cast, a shape of -1 could
    // arrive as 255 and the `color < 0` test below would pick a colour skin instead of the card's
    // own.
    const signed char byte = static_cast<signed char>(card);
    const signed char color = static_cast<signed char>(shape);
    if (!m_pNodeCard) {
        if (animate)
            ReportAni(kAniBaseCardEnd, 0);
        return;
    }
    eng::Node* top = DevaDariviz_CardAni::Create(
        color < 0 ? DevaDariviz_CardAni::SkinName(byte) : DevaDariviz_CardAni::ColorSkinName(color), false);
    m_pNodeCard->addChild(top);
    if (!animate) {
        DevaDariviz_CardAni::Play(top, "idle");
        return;
    }
    top->setVisible(false);
    // The card starts at the pile, expressed in the card node's space, so that the later move to
    // zero brings it onto the table.
    top->setPosition(m_pNodeCard->convertToNodeSpace(GetPileWorldPosition()));
    auto turned = [this] { ReportAni(kAniBaseCardEnd, 0); };
    eng::FiniteTimeAction* end = eng::DelayTime::create(0);
    // Exactly one route reports the end: the skeleton's completion if OnComplete accepts the
    // callback, otherwise the last step of the sequence, after 0.5 + 19/30, about 1.13 seconds.
    // The zero delay only fills that last slot.
    if (!DevaDariviz_CardAni::OnComplete(top, turned))
        end = eng::CallFunc::create(turned);
    top->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::Show::create(),
                                         eng::CallFunc::create([top] { DevaDariviz_CardAni::Play(top, "fanpai"); }),
                                         sineMove(19.0f / 30, eng::Vec2::ZERO), end));
}

// Sends `count` card backs one after another, 0.1 seconds apart. With a count of 3 they leave at
// 0.1, 0.2 and 0.3 seconds, and the last arrives at about 0.67 seconds. `target` is a world
// position.
void DevaDariviz_TableCardLayer::PlayGetCardAni(int count, eng::Vec2 target, bool notify)
{
    if (count < 1 || !m_pImgCenter) {
        // Nobody receives a card: the draw still ends.
        if (notify)
            DevaDariviz_CardAni::NextFrame(this, [this] { ReportAni(kAniOtherGetCard, 0); });
        return;
    }
    const eng::Vec2 from = m_pImgCenter->convertToNodeSpace(GetPileWorldPosition());
    const eng::Vec2 to = m_pImgCenter->convertToNodeSpace(target);
    for (int i = 1; i <= count; ++i) {
        eng::Node* back = DevaDariviz_CardAni::Create("", false);
        back->setPosition(from);
        back->setVisible(false);
        m_pImgCenter->addChild(back);
        // Only the last back reports, so a draw of several cards ends once.
        const bool report = notify && i == count;
        back->runAction(eng::Sequence::create(
            eng::DelayTime::create(i * 0.1f), eng::Show::create(), eng::CallFunc::create([this, back] {
                playSound("sounds/game_vudu_draw.mp3");
                // The label is rewritten as each back leaves, after LowerLeftCardNum, so it
                // changes card by card during the draw.
                DevaDariviz_CardAni::LowerLeftCardNum();
                SetLeftCardNum(table()->m_iLeftCardNum);
                DevaDariviz_CardAni::Queue(back, "mopai2", 0.1f);
            }),
            eng::MoveTo::create(11.0f / 30, to), eng::CallFunc::create([this, report] {
                if (report)
                    ReportAni(kAniOtherGetCard, 0);
            }),
            eng::RemoveSelf::create(true)));
    }
}

// Needs m_pNodeCard, which both callers check first. It only places the card at the world position
// `origin`; the caller starts the animation and the movement.
eng::Node* DevaDariviz_TableCardLayer::AddPlayedCard(char card, eng::Vec2 origin)
{
    eng::Node* played = DevaDariviz_CardAni::Create(DevaDariviz_CardAni::SkinName(static_cast<signed char>(card)), false);
    m_pSendAni = played;
    played->setPosition(m_pNodeCard->convertToNodeSpace(origin));
    m_pNodeCard->addChild(played);
    return played;
}

void DevaDariviz_TableCardLayer::RemoveOldTopCard(eng::Node* landing)
{
    if (!m_pNodeCard)
        return;
    for (eng::Node* child : m_pNodeCard->getChildren()) {
        if (child->getName() != DevaDariviz_CardAni::kName)
            continue;
        // With cards A and B on the table and B landing, A goes. If B is the only card, nothing is
        // removed. A null `landing` matches no card, so the oldest one goes.
        if (child != landing) {
            if (child == m_pSendAni)
                m_pSendAni = nullptr;
            child->removeFromParent();
        }
        // Stops after the first card found: removal changes the list being walked, so the loop
        // must not continue.
        return;
    }
}

// A normal play reports 0 when the flight animation ends and 1 on landing. When the match ends,
// only 1 is reported, half a second later than usual.
void DevaDariviz_TableCardLayer::AddSendCard(char card, eng::Vec2 origin, VUDUC_PLAYER_DIRECTION side, bool matchEnds)
{
    if (!m_pNodeCard) {
        if (!matchEnds)
            ReportAni(kAniSendCard, 0);
        ReportAni(kAniSendCard, 1);
        return;
    }
    eng::Node* played = AddPlayedCard(card, origin);
    // Stays true when the match ends, which keeps the fallback report of 0 out of the steps.
    bool flewIn = true;
    auto flown = [this] { ReportAni(kAniSendCard, 0); };
    if (!matchEnds)
        flewIn = DevaDariviz_CardAni::OnComplete(played, flown);

    const SideFlight flight = flightOf(side);
    eng::Vector<eng::FiniteTimeAction*> steps;
    // In the newbie guide the top player's card waits hidden for a second. The skeleton animation
    // is queued with the same delay, so it and the movement start together.
    if (side == VUDUC_TOP && table()->m_cNewbieGuide) {
        played->setVisible(false);
        steps.pushBack(eng::DelayTime::create(1));
        steps.pushBack(eng::Show::create());
        DevaDariviz_CardAni::Queue(played, flight.animation, 1);
    } else {
        DevaDariviz_CardAni::Play(played, flight.animation);
    }
    steps.pushBack(sineMove(flight.seconds, flight.firstMove));
    steps.pushBack(sineMove(0.2f, eng::Vec2::ZERO));
    if (matchEnds)
        steps.pushBack(eng::DelayTime::create(0.5f));
    if (!flewIn)
        steps.pushBack(eng::CallFunc::create(flown));
    // The old card goes only now, so the table never looks empty while the new one is in the air.
    steps.pushBack(eng::CallFunc::create([this, played] {
        RemoveOldTopCard(played);
        ReportAni(kAniSendCard, 1);
    }));
    playSound("sounds/game_vudu_play.mp3");
    played->runAction(eng::Sequence::create(steps));
}

void DevaDariviz_TableCardLayer::AddLastCard(char card, eng::Vec2 origin)
{
    if (!m_pNodeCard) {
        ReportAni(kAniSendCard, 1);
        ReportAni(kAniSendCard, 0);
        return;
    }
    eng::Node* played = AddPlayedCard(card, origin);
    // Runs at the end of the "chuwan" animation, or, if OnComplete refuses it, after the moves and
    // just before the report of 0. The moves take 1/6 + 0.2, about 0.37 seconds.
    auto landed = [this, played] {
        RemoveOldTopCard(played);
        ReportAni(kAniSendCard, 1);
    };
    const bool completes = DevaDariviz_CardAni::OnComplete(played, landed);
    DevaDariviz_CardAni::Play(played, "chuwan");
    played->runAction(eng::Sequence::create(
        sineMove(1.0f / 6, eng::Vec2(0, -100)), sineMove(0.2f, eng::Vec2::ZERO),
        completes ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(0)) : eng::CallFunc::create(landed),
        eng::CallFunc::create([this] { ReportAni(kAniSendCard, 0); })));
    playSound("sounds/game_vudu_lastcard.mp3");
}

void DevaDariviz_TableCardLayer::ChangeSendCardToColor(char shape)
{
    if (table()->m_iTableState == QZA_TableInfo::TABLE_RESULT || !m_pNodeCard)
        return;
    // The oldest card gives way to one that shows only the chosen shape.
    RemoveOldTopCard(nullptr);
    eng::Node* top = DevaDariviz_CardAni::Create(DevaDariviz_CardAni::ColorSkinName(static_cast<signed char>(shape)), false);
    m_pSendAni = top;
    m_pNodeCard->addChild(top);
    DevaDariviz_CardAni::Play(top, "idle", true);
}

void DevaDariviz_TableCardLayer::StartResult()
{
    if (m_pImgPile)
        m_pImgPile->setVisible(false);
    if (m_pNodeCard)
        m_pNodeCard->removeAllChildren();
    // The card it pointed at has just been removed with the other children.
    m_pSendAni = nullptr;
    if (eng::Node* settings = getChildByName("SettingLayer"))
        settings->removeFromParent();
}

} // namespace ns_vudu_classic
