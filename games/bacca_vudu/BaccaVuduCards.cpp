/*
 * Animates dealt cards and runs one hand on the table. A card node starts as a back, flies in and
 * swaps to its face at the moment its width is zero, so the change of picture is not seen. The
 * hand object owns no node: it works on children of the root given to SetRootNode, which has to
 * come first, because the other methods skip whatever pointer is still null. Cards are found by
 * the names card0 to card4, and the ends of animations reach the game through the card's owner.
 */
#include "games/bacca_vudu/BaccaVuduCards.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_bacca_vudu {

namespace {

constexpr const char* kResultSkeleton = "spine/eff_spine_a_br_end";

// What a multiplier looks and sounds like: positive for a win, negative for a loss, 0 for a tie.
// ShowResultAni searches the table by multiplier, so the order of the rows does not matter.
struct ResultLook {
    int multiplier;
    const char* animation;
    const char* sound;
};

const ResultLook kResultLooks[] = {
    {0, "tie", "audio/game_baccavudu_draw.mp3"},      {1, "win", "audio/game_baccavudu_victory.mp3"},
    {2, "good", "audio/game_baccavudu_victory.mp3"},  {3, "perfect_up", "audio/game_baccavudu_victory.mp3"},
    {-1, "lose", "audio/game_baccavudu_fail.mp3"},    {-2, "lose2", "audio/game_baccavudu_fail.mp3"},
    {-3, "lose3", "audio/game_baccavudu_fail.mp3"},
};

} // namespace

BaccaVuduCardNode::BaccaVuduCardNode(char card) : m_cCard(card) {}

// The node comes back autoreleased, so it has to be added to a parent or retained to outlive the
// current frame.
BaccaVuduCardNode* BaccaVuduCardNode::create(char card)
{
    auto* node = new BaccaVuduCardNode(card);
    node->init();
    node->autorelease();
    return node;
}

// A number above 70 shares frame 70, so 52 gives vudu_card_52.png and 75 gives vudu_card_70.png. A
// negative number gives an empty name, which ShowFace takes as a sign to leave the back in place.
std::string BaccaVuduCardNode::FaceFrame(int card)
{
    if (card < 0)
        return std::string();
    return "vudu_card_" + std::to_string(card > 70 ? 70 : card) + ".png";
}

// The sprite is made here and not in create, so a card must be on stage before its face can be
// turned. Entering again keeps the same sprite, and with it a face already shown. The cast to
// signed char makes the byte read the same where plain char is unsigned: 0xFF is -1 and stays
// faceless, 75 becomes 70.
void BaccaVuduCardNode::onEnter()
{
    eng::Node::onEnter();
    setCascadeOpacityEnabled(true);
    if (static_cast<signed char>(m_cCard) >= 71)
        m_cCard = 70;
    if (!m_pSprite) {
        m_pSprite = ui::FrameSprite("card_back_03.png");
        addChild(m_pSprite);
    }
    setScale(kScale);
}

// The flag is set only when the frame was really changed, so FaceShown stays false for a faceless
// card or a failed frame change.
void BaccaVuduCardNode::ShowFace()
{
    const std::string face = FaceFrame(static_cast<signed char>(m_cCard));
    if (!face.empty() && ui::SetFrame(m_pSprite, face))
        m_bFace = true;
}

// The flight takes 4/15 s while the flip takes 0.1 + 0.1 + 1/6 s, so the card lands and finishes
// opening about 0.1 s later. The owner is not told.
void BaccaVuduCardNode::PlayFlyAniWitFlip(float delay, eng::Vec2 from, eng::Vec2 to)
{
    setPosition(from);
    setVisible(false);
    auto* flip = eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(0.1f, 0, kScale),
                                       eng::CallFunc::create([this] { ShowFace(); }),
                                       eng::ScaleTo::create(1.0f / 6, kScale));
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                    eng::CallFunc::create([] { ui::Sound("audio/game_baccavudu_deal.mp3"); }),
                                    eng::Spawn::create(eng::MoveTo::create(4.0f / 15, to), flip)));
}

// The card stays face down. It is hidden until the delay has passed, so cards waiting for their
// turn are not seen at the start point. With notify set, the owner gets event 2 on landing.
void BaccaVuduCardNode::PlayFlyAni(float delay, eng::Vec2 from, eng::Vec2 to, bool notify, float duration)
{
    setPosition(from);
    setVisible(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                    eng::CallFunc::create([] { ui::Sound("audio/game_baccavudu_deal.mp3"); }),
                                    eng::MoveTo::create(duration, to), eng::CallFunc::create([this, notify] {
                                        if (notify && m_pOwner)
                                            m_pOwner->CallBackGameAni(2, 0);
                                    })));
}

// The card grows and slides 35 to the left in 1/6 s, then turns while sliding back. The turn lasts
// 0.1 + 1/6 = 4/15 s, the same as the slide, so both end together and the card is back where it
// began. Event 3 follows about 0.43 s after the delay.
void BaccaVuduCardNode::PlayFlipAni(float delay, bool notify)
{
    // The height reached by the growth holds while the card narrows.
    auto* turn = eng::Sequence::create(eng::ScaleTo::create(0.1f, 0, kGrownScale),
                                       eng::CallFunc::create([this] { ShowFace(); }),
                                       eng::ScaleTo::create(1.0f / 6, kScale));
    runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::Spawn::create(eng::MoveBy::create(1.0f / 6, eng::Vec2(-35, 0)), eng::ScaleTo::create(1.0f / 6, kGrownScale)),
        eng::Spawn::create(turn, eng::MoveBy::create(4.0f / 15, eng::Vec2(35, 0))), eng::CallFunc::create([this, notify] {
            if (notify && m_pOwner)
                m_pOwner->CallBackGameAni(3, 0);
        })));
}

// The root is kept as a plain pointer, so it must outlive its use here. Points are drawn at order
// 4, chips at 5 and the result animation at 10, above both.
void BaccaVuduResultCards::SetRootNode(eng::Node* root, int id)
{
    m_pRoot = root;
    m_iId = id;
    if (!root)
        return;
    root->setCascadeOpacityEnabled(true);
    m_pPointNode = root->getChildByName("nodePoint");
    if (m_pPointNode) {
        m_pPointNode->setLocalZOrder(4);
        m_pPointLabel = dynamic_cast<eng::ui::Text*>(m_pPointNode->getChildByName("txtPoint"));
    }
    m_pChipLayer = root->getChildByName("nodeChips");
    if (m_pChipLayer)
        m_pChipLayer->setLocalZOrder(5);
}

// Three digits or more get the smaller font.
void BaccaVuduResultCards::SetPoint(int points)
{
    if (!m_pPointLabel)
        return;
    m_pPointLabel->setFontSize(points < 100 ? 28 : 24);
    m_pPointLabel->setString(BaseFunc::GetMoneyString(points, 3, false, ','));
}

void BaccaVuduResultCards::FlipCard(float delay, bool notify)
{
    if (!m_pRoot)
        return;
    // The notification is sent by the card itself, so without a card4 none is sent.
    auto* card = dynamic_cast<BaccaVuduCardNode*>(m_pRoot->getChildByName("card4"));
    if (card)
        card->PlayFlipAni(delay, notify);
    if (m_pPointNode) {
        m_pPointNode->setVisible(true);
        m_pPointNode->setScale(0);
        // The face appears 1/6 + 0.1 = 0.27 s after the delay, so starting the points at 0.3 s
        // keeps them from giving the result away early.
        m_pPointNode->runAction(eng::Sequence::create(eng::DelayTime::create(delay + 0.3f),
                                                      eng::ScaleTo::create(2.0f / 15, 1.1f),
                                                      eng::ScaleTo::create(2.0f / 15, 1.0f)));
    }
}

// The animation node is made on the first call and reused in later rounds. The delay gets another
// 0.2 s before anything shows.
void BaccaVuduResultCards::ShowResultAni(float delay, int multiplier)
{
    if (!m_pRoot)
        return;
    const eng::Vec2 at(m_iId == 4 ? 75.0f : 60.0f, -52.0f);
    if (!m_pResultAni) {
        m_pResultAni = ui::Skeleton(kResultSkeleton);
        if (!m_pResultAni)
            return;
        m_pResultAni->setPosition(at);
        m_pRoot->addChild(m_pResultAni, 10);
    }
    // Multiplier 3 has two halves with the cards between them: this one at order 0 and the main
    // one at order 10. Both wait the same time so that they start together.
    if (multiplier == 3) {
        if (SkeletonAnimationExtends* back = ui::Skeleton(kResultSkeleton)) {
            back->setName("AniBG");
            back->setPosition(eng::Vec2(60, -52));
            back->setVisible(false);
            m_pRoot->addChild(back, 0);
            back->runAction(eng::Sequence::create(eng::DelayTime::create(delay + 0.2f), eng::Show::create(),
                                                  eng::CallFunc::create([back] {
                                                      back->setAnimation(0, "perfect_down", false);
                                                      back->addAnimation(0, "perfect2_down", true);
                                                  })));
        }
    }
    SkeletonAnimationExtends* ani = m_pResultAni;
    // Drops a start still pending from an earlier call, which would otherwise play the old result.
    ani->stopAllActions();
    ani->setVisible(false);
    ani->runAction(eng::Sequence::create(eng::DelayTime::create(delay + 0.2f), eng::Show::create(),
                                         eng::CallFunc::create([ani, multiplier] {
                                             for (const ResultLook& look : kResultLooks) {
                                                 if (look.multiplier != multiplier)
                                                     continue;
                                                 ani->setAnimation(0, look.animation, false);
                                                 if (multiplier == 3)
                                                     ani->addAnimation(0, "perfect2_up", true);
                                                 ui::Sound(look.sound);
                                             }
                                         })));
}

// The action runs at once when there is no chip layer, otherwise after the half second fade, so a
// caller waiting for it is not left hanging.
void BaccaVuduResultCards::ShowChips(const std::function<void()>& action)
{
    if (!m_pChipLayer) {
        if (action)
            action();
        return;
    }
    m_pChipLayer->setLocalZOrder(5);
    m_pChipLayer->setVisible(true);
    m_pChipLayer->setCascadeOpacityEnabled(true);
    m_pChipLayer->setOpacity(0);
    m_pChipLayer->runAction(eng::Sequence::create(eng::FadeTo::create(0.5f, 255), eng::CallFunc::create([action] {
        if (action)
            action();
    })));
}

// Cards and the rear half of the multiplier 3 animation are removed, while the points and the main
// animation are just hidden for reuse.
void BaccaVuduResultCards::RemoveAllCards()
{
    if (!m_pRoot)
        return;
    for (int i = 0; i < 5; ++i)
        if (eng::Node* card = m_pRoot->getChildByName("card" + std::to_string(i)))
            card->removeFromParent();
    if (m_pPointNode)
        m_pPointNode->setVisible(false);
    if (m_pResultAni)
        m_pResultAni->setVisible(false);
    // Each ShowResultAni call with 3 adds another node of this name, hence the loop.
    while (eng::Node* back = m_pRoot->getChildByName("AniBG"))
        back->removeFromParent();
}

// Hides the last result and the chips before new cards come; the old cards stay until
// RemoveAllCards.
void BaccaVuduResultCards::BeginDealCard()
{
    if (m_pResultAni)
        m_pResultAni->setVisible(false);
    if (m_pChipLayer)
        m_pChipLayer->setVisible(false);
}

} // namespace ns_bacca_vudu
