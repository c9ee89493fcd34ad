/*
 * Runs the middle of the table: cards are skeleton nodes hung under m_pNodeCard, moved by action
 * sequences, and the end of a flight or effect is told through ReportAni with one of the kAni
 * codes. Since a skeleton or its animation can be absent, such a report is usually shared between
 * a completion listener and a fallback action or call, with Once keeping it single. Seat positions
 * arrive in world coordinates, while the landing place is the origin of m_pNodeCard. m_pTopCard
 * and m_pBombCard are plain pointers to children of that node, so they have to be cleared or
 * replaced when those children go. The number of cards left and the card under a bomb are kept in
 * the shared VuduPlus_TableInfo.
 */
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"

#include <algorithm>

#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {
constexpr int kAniBaseCardEnd = 2;
constexpr int kAniOtherGetCard = 4;
constexpr int kAniSendCard = 5;
constexpr int kAniBombLaid = 10;
constexpr int kAniBombBlown = 11;
constexpr int kAniGoldCardEnd = 20;
constexpr int kBombZOrder = 1;
constexpr int kTipZOrder = 2;
constexpr int kLastGoldCard = 70;
constexpr const char* kHintAtlas = "spine/eff_spine_a_hint.atlas";
constexpr const char* kHintSkeleton = "spine/eff_spine_a_hint.skel";

VuduPlus_TableInfo* table() { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }

void playSound(const char* file) { AudioMgr::getInstance()->playEffect(file); }

eng::FiniteTimeAction* sineMove(float seconds, const eng::Vec2& to)
{
    return eng::EaseSineOut::create(eng::MoveTo::create(seconds, to));
}

// How a card flies onto the pile from a seat's side.
struct SideFlight {
    const char* animation;
    eng::Vec2 overshoot;
    float seconds;
};

// The default branch serves the remaining side and also any value outside the enum, so a flight
// always has an animation name and a duration.
SideFlight flightOf(VUDUP_PLAYER_DIRECTION side)
{
    switch (side) {
    case VUDUP_LEFT: return {"chupai2", eng::Vec2(-10, 0), 0.36666667f};
    case VUDUP_BOTTOM: return {"chupai", eng::Vec2(0, -100), 0.16666667f};
    case VUDUP_TOP: return {"chupai3", eng::Vec2(0, 100), 0.26666668f};
    default: return {"chupai4", eng::Vec2(10, 0), 0.36666667f};
    }
}

// Two moves in the card node's space: past the centre to the overshoot point, then 0.2 s back to
// the origin. From the bottom seat that is 0.167 s to (0, -100) and 0.2 s to (0, 0), about 0.37 s
// in all.
void addFlight(eng::Vector<eng::FiniteTimeAction*>& steps, const SideFlight& flight)
{
    steps.pushBack(sineMove(flight.seconds, flight.overshoot));
    steps.pushBack(sineMove(0.2f, eng::Vec2::ZERO));
}
} // namespace

std::string VuduPlus_TableCardLayer::CardSkin(signed char card)
{
    if (VuduPlus_CardRule::IsVuduBombCard(card))
        return std::to_string(kFirstBombCard);
    if (VuduPlus_CardRule::IsVuduCard(card))
        return std::to_string(kFirstVuduCard);
    return std::to_string(card);
}

std::string VuduPlus_TableCardLayer::GoldVuduSkin() { return std::to_string(kFirstVuduCard) + "_2"; }

std::string VuduPlus_TableCardLayer::ShapeSkin(int shape) { return "color_" + std::to_string(shape); }

eng::Node* VuduPlus_TableCardLayer::CreateCardAni(const std::string& skin, bool autoRemove)
{
    return ns_vudu_common::createCardSkeleton(skin, autoRemove);
}

bool VuduPlus_TableCardLayer::PlayAni(eng::Node* card, const std::string& animation, bool loop)
{
    auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(card);
    if (!ani || !ani->setAnimation(0, animation, loop))
        return false;
    ani->update(0);
    return true;
}

void VuduPlus_TableCardLayer::QueueAni(eng::Node* card, const std::string& animation, float delay)
{
    ns_vudu_common::queueCardAni(card, animation, delay);
}

// Registers only the listener; the animation still has to be started with PlayAni or QueueAni. The
// name is compared because the listener belongs to the whole skeleton and hears other animations
// too. The Once here guards this listener alone, so a caller that also runs `done` from a fallback
// has to pass a function already wrapped by Once.
bool VuduPlus_TableCardLayer::OnAniComplete(eng::Node* card, const std::string& animation,
                                            const std::function<void()>& done)
{
    auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(card);
    if (!ani || !ani->findAnimationData(animation))
        return false;
    const std::function<void()> once = Once(done);
    ani->setCompleteListener([once, animation](eng::spine::TrackEntry* entry) {
        if (entry && entry->getAnimationName() == animation)
            once();
    });
    return true;
}

std::function<void()> VuduPlus_TableCardLayer::Once(const std::function<void()>& fn)
{
    return ns_vudu_common::runOnce(fn);
}

void VuduPlus_TableCardLayer::LowerLeftCardNum()
{
    VuduPlus_TableInfo* info = table();
    info->m_iLeftCardNum = std::max(0, info->m_iLeftCardNum - 1);
}

VuduPlus_TableCardLayer::VuduPlus_TableCardLayer() : VuduPileLayer(kLayout) {}

VuduPlus_TableCardLayer::~VuduPlus_TableCardLayer() = default;

VuduPlus_TableCardLayer* VuduPlus_TableCardLayer::create()
{
    auto* layer = new VuduPlus_TableCardLayer();
    layer->autorelease();
    return layer;
}

void VuduPlus_TableCardLayer::OnClickPile(eng::Ref*)
{
    VuduPlus_TableInfo* info = table();
    // Seat 1 is the own seat, so a click counts only on the own turn, outside the guide and with a
    // callback set.
    if (info->m_cNewbieGuide || info->m_iNowPos != 1 || !m_pCallBack)
        return;
    m_pCallBack->CallBackMoCard(1);
}

void VuduPlus_TableCardLayer::SetPilePicture(const std::string& frame)
{
    // The name is stored even when there is no pile image, so GetPilePicture still tells which
    // picture was asked for last.
    m_strPilePicture = frame;
    if (m_pImgPile)
        m_pImgPile->loadTexture(frame, eng::ui::Widget::TextureResType::PLIST);
}

void VuduPlus_TableCardLayer::HidePileCount()
{
    if (m_pTxtLeftNum)
        m_pTxtLeftNum->setVisible(false);
    if (m_pImgVudu)
        m_pImgVudu->setVisible(false);
}

void VuduPlus_TableCardLayer::OneGameReset()
{
    if (m_pImgPile)
        m_pImgPile->setVisible(false);
    SetPilePicture(kPilePicture);
    ShowGetCardTip(false);
    // A bomb still lying at the end of a game does not carry over into the next one.
    m_bBomb = false;
    if (m_pBombCard)
        m_pBombCard->removeFromParent();
    // The pointer does not own the bomb, and the removal above may have freed it; SetVuduBombCard
    // and PlayVuduBombCardAni test it for null.
    m_pBombCard = nullptr;
}

// Needs m_pNodeCard to exist, which callers check first. `origin` is a world position and is
// converted, so the card appears where the seat or pile is on screen.
eng::Node* VuduPlus_TableCardLayer::AddCardToNode(const std::string& skin, const std::string& name, eng::Vec2 origin,
                                                  int z)
{
    eng::Node* card = CreateCardAni(skin, false);
    card->setName(name);
    card->setPosition(m_pNodeCard->convertToNodeSpace(origin));
    m_pNodeCard->addChild(card, z);
    return card;
}

void VuduPlus_TableCardLayer::RemoveFirstNamed(const std::string& name)
{
    if (!m_pNodeCard)
        return;
    eng::Node* first = m_pNodeCard->getChildByName(name);
    if (!first)
        return;
    // Has to come before the removal, as the node may be freed by it and m_pTopCard would then
    // point at nothing.
    if (first == m_pTopCard)
        m_pTopCard = nullptr;
    first->removeFromParent();
}

// A requested shape of 0 or more wins over the gold look, and the gold look applies only to a
// VUDU. Without animation the card simply lies at the origin and nothing is reported; with it,
// kAniBaseCardEnd is reported even if there is no card node.
void VuduPlus_TableCardLayer::ShowBaseCard(char card, bool animate, char shape, bool gold)
{
    const signed char byte = static_cast<signed char>(card);
    // Plain char may be unsigned on some platforms; the cast makes a "no shape" byte such as -1
    // really negative for the test below.
    const signed char color = static_cast<signed char>(shape);
    if (!m_pNodeCard) {
        if (animate)
            ReportAni(kAniBaseCardEnd, 0);
        return;
    }
    std::string skin = CardSkin(byte);
    if (color >= 0)
        skin = ShapeSkin(color);
    else if (gold && VuduPlus_CardRule::IsVuduCard(card))
        skin = GoldVuduSkin();
    eng::Node* top = AddCardToNode(skin, kTopName, GetPileWorldPosition());
    m_pTopCard = top;
    if (!animate) {
        top->setPosition(eng::Vec2::ZERO);
        PlayAni(top, "idle");
        return;
    }
    top->setVisible(false);
    // One wrapped function is handed to the listener, to the failed start and to the fallback at
    // the end. For a plain node PlayAni fails after the 0.5 s delay and reports there; the later
    // fallback call then does nothing.
    const std::function<void()> turned = Once([this] { ReportAni(kAniBaseCardEnd, 0); });
    const bool completes = OnAniComplete(top, "fanpai", turned);
    eng::Vector<eng::FiniteTimeAction*> steps;
    steps.pushBack(eng::DelayTime::create(0.5f));
    steps.pushBack(eng::Show::create());
    steps.pushBack(eng::CallFunc::create([top, turned] {
        if (!PlayAni(top, "fanpai"))
            turned();
    }));
    steps.pushBack(sineMove(0.6333333f, eng::Vec2::ZERO));
    if (!completes)
        steps.pushBack(eng::CallFunc::create(turned));
    top->runAction(eng::Sequence::create(steps));
}

void VuduPlus_TableCardLayer::PlayGetCardAni(int count, eng::Vec2 target, bool report)
{
    eng::Node* root = getRootNode() ? getRootNode() : this;
    if (count < 1) {
        // Nobody receives a card: a reported draw still ends.
        if (report)
            ReportAni(kAniOtherGetCard, 0);
        return;
    }
    const eng::Vec2 from = root->convertToNodeSpace(GetPileWorldPosition());
    const eng::Vec2 to = root->convertToNodeSpace(target);
    // Cards leave 0.1 s apart and fly equally long, so the last one started is also the last to
    // land. With 3 cards the starts are at 0.1, 0.2 and 0.3 s, and the report comes at about 0.67
    // s.
    for (int i = 1; i <= count; ++i) {
        eng::Node* back = CreateCardAni("", false);
        back->setPosition(from);
        back->setVisible(false);
        root->addChild(back);
        const bool last = report && i == count;
        back->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.1f * i), eng::Show::create(), eng::CallFunc::create([this] {
                playSound("sounds/game_vudu_draw.mp3");
                // The count drops when a card leaves the pile, not when it arrives, and once for
                // each card, so the shown number falls step by step.
                LowerLeftCardNum();
                SetLeftCardNum(table()->m_iLeftCardNum);
            }),
            eng::MoveTo::create(0.36666667f, to), eng::CallFunc::create([this, last] {
                if (last)
                    ReportAni(kAniOtherGetCard, 0);
            }),
            eng::RemoveSelf::create(true)));
        QueueAni(back, "mopai2", 0.1f);
    }
}

// Reports kAniSendCard in two parts: value 0 when the flight animation ends and value 1 when the
// card has landed and the pile is tidied. At game over only value 1 is sent.
void VuduPlus_TableCardLayer::AddSendCard(char card, eng::Vec2 origin, VUDUP_PLAYER_DIRECTION side, bool gameOver,
                                          bool gold)
{
    const bool bomb = VuduPlus_CardRule::IsVuduBombCard(card);
    // Bombs are left out, so this keeps the last ordinary card, the one that counts again as lying
    // under a bomb.
    if (!bomb)
        table()->m_cBombUnderCard = static_cast<signed char>(card);
    if (!m_pNodeCard) {
        if (!gameOver)
            ReportAni(kAniSendCard, 0);
        ReportAni(kAniSendCard, 1);
        return;
    }
    // A bomb gets its own name so that the landing step finds the bomb itself and leaves the card
    // already on the pile alone.
    const std::string name = bomb ? kFlyingBombName : kTopName;
    const bool goldLook = gold && VuduPlus_CardRule::IsVuduCard(card);
    eng::Node* played = AddCardToNode(goldLook ? GoldVuduSkin() : CardSkin(static_cast<signed char>(card)), name, origin);
    m_pTopCard = played;

    const SideFlight flight = flightOf(side);
    // Starts as an empty function so that the steps below can call it without a test when the game
    // is over and no value 0 is wanted.
    std::function<void()> flown = [] {};
    bool completes = true;
    if (!gameOver) {
        flown = Once([this] { ReportAni(kAniSendCard, 0); });
        completes = OnAniComplete(played, flight.animation, flown);
    }

    eng::Vector<eng::FiniteTimeAction*> steps;
    // In the guide the card from the top seat stays hidden for 1 s; its animation is queued with
    // the same delay so that it starts together with the movement.
    if (side == VUDUP_TOP && table()->m_cNewbieGuide) {
        played->setVisible(false);
        steps.pushBack(eng::DelayTime::create(1));
        steps.pushBack(eng::Show::create());
        QueueAni(played, flight.animation, 1);
    } else if (!PlayAni(played, flight.animation)) {
        completes = false;
    }
    addFlight(steps, flight);
    if (gameOver)
        steps.pushBack(eng::DelayTime::create(0.5f));
    // Without a usable animation the landing stands in for its completion, placed before the next
    // step so that value 0 is still reported ahead of value 1.
    if (!completes)
        steps.pushBack(eng::CallFunc::create(flown));
    // Looks up the first child with this name. If card A lies there and B lands, A is found and
    // removed, and B stays; if B is the only one, it is found itself and kept. A landed bomb is
    // also found itself, but is removed, so `flown` has to run first: its listener goes with the
    // node.
    steps.pushBack(eng::CallFunc::create([this, played, name, flown] {
        eng::Node* first = m_pNodeCard->getChildByName(name);
        if (first == played && name == kTopName)
            first = nullptr; // the card that just landed stays on the pile
        if (first == played)
            flown(); // a flying bomb takes itself away before its animation ends
        if (first) {
            if (first == m_pTopCard)
                m_pTopCard = nullptr;
            first->removeFromParent();
        }
        ReportAni(kAniSendCard, 1);
    }));
    playSound("sounds/game_vudu_play.mp3");
    played->runAction(eng::Sequence::create(steps));
}

// Same path and timing as a card from the bottom seat, but with its own animation and sound. Only
// value 1 of kAniSendCard is reported, when the older top card has been taken away.
void VuduPlus_TableCardLayer::AddLastCard(char card, eng::Vec2 origin)
{
    if (!m_pNodeCard) {
        ReportAni(kAniSendCard, 1);
        return;
    }
    eng::Node* played = AddCardToNode(CardSkin(static_cast<signed char>(card)), kTopName, origin);
    m_pTopCard = played;
    const std::function<void()> landed = Once([this, played] {
        eng::Node* below = m_pNodeCard->getChildByName(kTopName);
        // m_pTopCard already points to the new card here, so removing the older one leaves no
        // stale pointer.
        if (below && below != played)
            below->removeFromParent();
        ReportAni(kAniSendCard, 1);
    });
    // Both parts have to succeed: a listener on an animation that did not start would never fire,
    // and the fallback below is needed then.
    const bool completes = OnAniComplete(played, "chuwan", landed) && PlayAni(played, "chuwan");
    eng::Vector<eng::FiniteTimeAction*> steps;
    steps.pushBack(sineMove(0.16666667f, eng::Vec2(0, -100)));
    steps.pushBack(sineMove(0.2f, eng::Vec2::ZERO));
    if (!completes)
        steps.pushBack(eng::CallFunc::create(landed));
    played->runAction(eng::Sequence::create(steps));
    playSound("sounds/game_vudu_lastcard.mp3");
}

void VuduPlus_TableCardLayer::ChangeSendCardToColor(char shape)
{
    // A late colour choice must not put a card back on the table once the result is showing.
    if (table()->m_iTableState == QZA_TableInfo::TABLE_RESULT || !m_pNodeCard)
        return;
    // The old card goes first, because the new one takes the same name and a later lookup by name
    // would otherwise find the old one.
    RemoveFirstNamed(kTopName);
    eng::Node* top = CreateCardAni(ShapeSkin(static_cast<signed char>(shape)), false);
    top->setName(kTopName);
    m_pNodeCard->addChild(top);
    PlayAni(top, "idle", true);
    m_pTopCard = top;
}

void VuduPlus_TableCardLayer::SetVuduBombCard()
{
    AudioMgr::getInstance()->playVoiceEffect("voice_VuduPlus_becareful.mp3");
    if (!m_pNodeCard)
        return;
    // At most one lying bomb is kept; a second call replaces the first instead of stacking another
    // one on it.
    if (m_pBombCard)
        m_pBombCard->removeFromParent();
    m_pBombCard = CreateCardAni(CardSkin(kFirstBombCard), false);
    m_pBombCard->setName(kBombName);
    m_pNodeCard->addChild(m_pBombCard, kBombZOrder);
    PlayAni(m_pBombCard, "chupai");
}

// Without `fly` the armed state is shown at once and nothing is reported. With `fly` the bomb
// placed by SetVuduBombCard is needed as the starting point, and kAniBombLaid is reported when the
// bomb has reached the pile.
void VuduPlus_TableCardLayer::PlayVuduBombCardAni(bool fly)
{
    m_bBomb = true;
    if (!fly) {
        HidePileCount();
        SetPilePicture(kBombPilePicture);
        if (m_pBombCard)
            m_pBombCard->setVisible(false);
        return;
    }
    if (!m_pBombCard || !m_pNodeCard) {
        // Nothing to settle: the bomb is laid all the same.
        FormatLog("Not USE SetVuduBombCard");
        ReportAni(kAniBombLaid, 0);
        return;
    }
    // The lying bomb is only hidden, since its position is still needed for the copy that flies.
    // It stays a child until it is replaced or the table is cleared.
    m_pBombCard->setVisible(false);
    eng::Node* settling = CreateCardAni(CardSkin(kFirstBombCard), true);
    settling->setPosition(m_pBombCard->getPosition());
    m_pNodeCard->addChild(settling, kBombZOrder);
    const std::function<void()> laid = Once([this] {
        SetPilePicture(kBombPilePicture);
        if (!m_pCallBack)
            return;
        HidePileCount();
        ReportAni(kAniBombLaid, 0);
    });
    const bool completes = OnAniComplete(settling, "fanpai2", laid);
    // The pile's x in the card node's space sets the path. With the pile at x = -200, the bomb
    // rises to (-100, 40) and settles at (-200, 19).
    const float px = m_pNodeCard->convertToNodeSpace(GetPileWorldPosition()).x;
    eng::Vector<eng::FiniteTimeAction*> steps;
    steps.pushBack(eng::CallFunc::create([settling, laid] {
        if (!PlayAni(settling, "fanpai2"))
            laid();
    }));
    steps.pushBack(sineMove(0.16666667f, eng::Vec2(px / 2, 40)));
    steps.pushBack(sineMove(0.16666667f, eng::Vec2(px, 19)));
    // If the animation cannot complete, nothing else would take the flying copy away, so it
    // removes itself. `laid` may already have run from the first step, and its wrapper makes the
    // second call harmless.
    if (!completes) {
        steps.pushBack(eng::CallFunc::create(laid));
        steps.pushBack(eng::RemoveSelf::create(true));
    }
    settling->runAction(eng::Sequence::create(steps));
}

// `value` is not used here, only handed back with kAniBombBlown. The report comes when the burst
// completes, or immediately if it cannot start.
void VuduPlus_TableCardLayer::PlayVuduBombBlowAni(int value)
{
    m_bBomb = false;
    SkeletonAnimationExtends* blow = SkeletonAnimationExtends::createWithBinaryFile(
        "spine/eff_spine_a_bomb_tx.skel", "spine/eff_spine_a_bomb_tx.atlas", 1, true);
    bool started = false;
    if (blow) {
        blow->setName("bombBlow");
        blow->setPosition(convertToNodeSpace(GetPileWorldPosition()));
        addChild(blow);
        // The listener is set before the start. If the start fails, the node is removed below, so
        // its listener cannot add a second report to the direct one.
        started = OnAniComplete(blow, "burst", [this, value] { ReportAni(kAniBombBlown, value); }) &&
                  PlayAni(blow, "burst");
        if (!started)
            blow->removeFromParent();
    }
    SetPilePicture(kPilePicture);
    SetLeftCardNum(table()->m_iLeftCardNum);
    playSound("sounds/game_vuduplus_bomb.mp3");
    if (!started)
        ReportAni(kAniBombBlown, value); // nothing to show: the blow ends at once
}

void VuduPlus_TableCardLayer::PlayGoldVuduSendCardAni(char card, eng::Vec2 origin, float delay, bool last,
                                                      VUDUP_PLAYER_DIRECTION side)
{
    const signed char byte = static_cast<signed char>(card);
    // Sent with the end report: 0 when the own seat played the cards, -1 for the other sides.
    const int state = side == VUDUP_BOTTOM ? 0 : -1;
    // Accepts bytes 0 to 70. An invalid card in the middle of a run is skipped in silence, but the
    // last one has to report, or the run would never end for whoever waits on it.
    if (byte < 0 || byte > kLastGoldCard || !m_pNodeCard) {
        // Not a card of a gold VUDU: nothing flies, the last one still ends the run.
        if (last)
            ReportAni(kAniGoldCardEnd, state);
        return;
    }
    eng::Node* gold = AddCardToNode(CardSkin(byte), kGoldName, origin);
    const SideFlight flight = flightOf(side);
    // Starting and then clearing the track leaves the card frozen in the first pose until its
    // delay is over. The static_cast is valid because PlayAni returns true only for a
    // SkeletonAnimation.
    if (PlayAni(gold, flight.animation))
        static_cast<eng::spine::SkeletonAnimation*>(gold)->clearTracks();
    eng::Vector<eng::FiniteTimeAction*> steps;
    steps.pushBack(eng::DelayTime::create(delay));
    steps.pushBack(eng::CallFunc::create([gold, flight] { PlayAni(gold, flight.animation); }));
    addFlight(steps, flight);
    // Cards of a run share one name, so each landing removes the first one still there. With
    // rising delays this is the card that landed: from the bottom, delays 0 and 0.3 s end at about
    // 0.37 and 0.67 s.
    steps.pushBack(eng::CallFunc::create([this, last, state] {
        RemoveFirstNamed(kGoldName);
        if (last)
            ReportAni(kAniGoldCardEnd, state);
    }));
    gold->runAction(eng::Sequence::create(steps));
}

void VuduPlus_TableCardLayer::ShowGetCardTip(bool show)
{
    if (!show) {
        if (m_pGetCardTip)
            m_pGetCardTip->setVisible(false);
        return;
    }
    // Built on the first use and then only shown or hidden. As a child of the pile picture it
    // disappears together with the pile. If the frame cannot be loaded the pointer stays null and
    // the next call tries again; without the arrow the frame is shown alone.
    if (!m_pGetCardTip && m_pImgPile) {
        eng::spine::SkeletonAnimation* frame = QZSpineCache::GetInstance()->getSpine(kHintAtlas, kHintSkeleton);
        if (!frame)
            return;
        frame->setName("getCardTip");
        frame->setPosition(97, 96);
        frame->setAnimation(0, "kuang2", true);
        if (eng::spine::SkeletonAnimation* arrow = QZSpineCache::GetInstance()->getSpine(kHintAtlas, kHintSkeleton)) {
            arrow->setName("getCardArrow");
            arrow->setPosition(0, 84);
            arrow->setAnimation(0, "jiantou", true);
            frame->addChild(arrow, kTipZOrder);
        }
        m_pImgPile->addChild(frame, kTipZOrder);
        m_pGetCardTip = frame;
    }
    if (m_pGetCardTip)
        m_pGetCardTip->setVisible(true);
}

void VuduPlus_TableCardLayer::StartResult()
{
    if (m_pImgPile)
        m_pImgPile->setVisible(false);
    if (m_pNodeCard)
        m_pNodeCard->removeAllChildren();
    // Both cards were children of the node just emptied, so the pointers have to be dropped with
    // them.
    m_pTopCard = nullptr;
    m_pBombCard = nullptr;
    if (eng::Node* settings = getChildByName("SettingLayer"))
        settings->removeFromParent();
}

void VuduPlus_TableCardLayer::ShowNewBiePieMask(bool show)
{
    // White is the neutral tint, so hiding the mask gives the node its normal colours back.
    if (m_pNodeCard)
        m_pNodeCard->setColor(show ? eng::Color3B(147, 147, 147) : eng::Color3B(255, 255, 255));
}

} // namespace ns_vudu_plus
