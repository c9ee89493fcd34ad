/*
 * Builds the sprites of a TriPeaks card, turns the card over and runs its movements. A card is a
 * plain TriCard plus one node; back and face are children of that node, made when first needed and
 * afterwards only shown or hidden. The Anim functions queue engine actions and return at once,
 * reporting through the midCall and endCall callbacks. Those actions hold the raw card pointer or
 * work on its node, so a card must outlive the actions started on it.
 */
#include "games/solitaire/Klong_TriCard.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong::Klong_TriCard {

namespace {

// The size of a card's node at scale 1; back and face are both centred in it, at (50, 74).
constexpr float kWidth = 100;
constexpr float kHeight = 148;

// snprintf cuts a result that does not fit, so a longer pattern needs a larger buffer.
std::string format(const char* pattern, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// Ranks 11 to 13 have one picture each whatever the suit; other ranks use the picture of their
// suit. Value 0x2B (suit 2, rank 11) gives the J picture, and 0x25 gives ZZZP_card_type_2.png.
std::string pictureFrame(int suit, int rank)
{
    if (rank == 13)
        return "ZZZP_card_type_K.png";
    if (rank == 12)
        return "ZZZP_card_type_Q.png";
    if (rank == 11)
        return "ZZZP_card_type_J.png";
    return format("ZZZP_card_type_%d.png", suit);
}

// Wraps a callback as an action. An empty one becomes a step that does nothing, because calling an
// empty std::function would throw.
eng::FiniteTimeAction* call(const Call& function)
{
    return eng::CallFunc::create([function] {
        if (function)
            function();
    });
}

// The position is read when the action runs, not when the sequence is built, so m_ptSavePos holds
// the place the card really leaves from.
eng::FiniteTimeAction* save(TriCard* card)
{
    return eng::CallFunc::create([card] { card->m_ptSavePos = card->m_pNode->getPosition(); });
}

eng::Vec2 halfway(const eng::Vec2& a, const eng::Vec2& b) { return eng::Vec2((a.x + b.x) / 2, (a.y + b.y) / 2); }

} // namespace

// Returns a card the caller must delete, with a node the caller must add to a parent. The value
// packs the suit above the low four bits: 0x2B is 43, so the suit is 43 >> 4 = 2 and the rank 43 &
// 15 = 11.
TriCard* CreateCard(int value, bool faceUp)
{
    auto* card = new TriCard();
    card->m_iValue = value;
    card->m_iSuit = value >> 4;
    card->m_iRank = value & 15;
    // Set even for a face-up card, because CreateCardSpr returns early unless m_bBack is true; it
    // clears the flag itself.
    card->m_bBack = true;
    card->m_pNode = eng::Node::create();
    card->m_pNode->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    card->m_pNode->setContentSize(eng::Size(kWidth, kHeight));
    if (faceUp) {
        CreateCardSpr(card);
    } else {
        card->m_pBackSpr = KlSprite("ZZZP_card_bg_2.png");
        card->m_pBackSpr->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        card->m_pBackSpr->setPosition(eng::Vec2(kWidth / 2, kHeight / 2));
        card->m_pNode->addChild(card->m_pBackSpr);
    }
    return card;
}

void CreateCardSpr(TriCard* card)
{
    // A card that already shows its face is left alone, so repeated calls are harmless.
    if (!card || !card->m_bBack)
        return;
    if (card->m_pBackSpr)
        card->m_pBackSpr->setVisible(false);
    // The face and its three marks are made once and kept, so turning the card again only changes
    // visibility.
    if (!card->m_pFaceSpr) {
        card->m_pFaceSpr = KlSprite("ZZZP_card_bg_0.png");
        card->m_pNode->addChild(card->m_pFaceSpr);
    }
    card->m_pFaceSpr->setVisible(true);
    if (!card->m_pTypeSpr) {
        card->m_pTypeSpr = KlSprite(format("ZZZP_card_type_S%d.png", card->m_iSuit));
        card->m_pFaceSpr->addChild(card->m_pTypeSpr);
    }
    if (!card->m_pNumSpr) {
        // Odd suits take the "bk" digits and even suits the "red" ones.
        const char* pattern = card->m_iSuit % 2 == 1 ? "ZZZP_card_num_bk_%d.png" : "ZZZP_card_num_red_%d.png";
        card->m_pNumSpr = KlSprite(format(pattern, card->m_iRank));
        card->m_pFaceSpr->addChild(card->m_pNumSpr);
    }
    if (!card->m_pShowSpr) {
        card->m_pShowSpr = KlSprite(pictureFrame(card->m_iSuit, card->m_iRank));
        card->m_pFaceSpr->addChild(card->m_pShowSpr);
    }
    card->m_bBack = false;
    SetCardImgPos(card->m_pFaceSpr, card->m_pTypeSpr, card->m_pNumSpr, card->m_pShowSpr);
}

// Any non-zero faceUp shows the face. A side that does not exist yet is built first; for the face
// CreateCardSpr does the whole turn, hence the early return.
void SetCardState(TriCard* card, int faceUp)
{
    if (!card)
        return;
    if (faceUp && !card->m_pFaceSpr) {
        CreateCardSpr(card);
        return;
    }
    if (!faceUp && !card->m_pBackSpr) {
        card->m_pBackSpr = KlSprite("ZZZP_card_bg_2.png");
        card->m_pBackSpr->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        card->m_pBackSpr->setPosition(eng::Vec2(kWidth / 2, kHeight / 2));
        card->m_pNode->addChild(card->m_pBackSpr);
    }
    if (card->m_pBackSpr)
        card->m_pBackSpr->setVisible(!faceUp);
    if (card->m_pFaceSpr)
        card->m_pFaceSpr->setVisible(faceUp != 0);
    card->m_bBack = !faceUp;
}

// Centres the face in the node, then puts the suit mark in the upper right corner and the rank
// mark in the upper left, 5 in from the edges. The picture stands centred, 8 above the lower edge.
// The picture may be null; without one of the other three nothing is moved.
void SetCardImgPos(eng::Sprite* face, eng::Sprite* suitMark, eng::Sprite* rankMark, eng::Sprite* picture)
{
    if (!face || !suitMark || !rankMark)
        return;
    face->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    face->setPosition(eng::Vec2(kWidth / 2, kHeight / 2));
    const float w = std::floor(face->getContentSize().width);
    const float h = std::floor(face->getContentSize().height);
    const eng::Size suit = suitMark->getContentSize();
    const eng::Size rank = rankMark->getContentSize();
    suitMark->setPosition(eng::Vec2(w - suit.width / 2 - 5, h - suit.height / 2 - 5));
    rankMark->setPosition(eng::Vec2(rank.width / 2 + 5, h - rank.height / 2 - 5));
    if (picture) {
        picture->setAnchorPoint(eng::Vec2(0.5f, 0));
        picture->setPosition(eng::Vec2(std::floor(w / 2), 8));
    }
}

// Moves the card while its width shrinks to 0 at the halfway point and grows back. midCall runs
// while the card has no width, so a change of side made there is not seen. The card ends at scale
// 1 whatever it had before.
void AnimDealCard(TriCard* card, const eng::Vec2& target, const Call& midCall, const Call& endCall, bool)
{
    const eng::Vec2 mid = halfway(card->m_pNode->getPosition(), target);
    card->m_pNode->runAction(eng::Sequence::create(
        save(card), eng::Spawn::create(eng::MoveTo::create(0.1f, mid), eng::ScaleTo::create(0.1f, 0, 1)),
        call(midCall), eng::Spawn::create(eng::MoveTo::create(0.1f, target), eng::ScaleTo::create(0.1f, 1, 1)),
        call(endCall)));
}

void AnimDealCardMove(TriCard* card, float dx, const Call& endCall, bool)
{
    card->m_pNode->runAction(
        eng::Sequence::create(eng::MoveBy::create(0.05f, eng::Vec2(dx, 0)), call(endCall)));
}

void AnimPlayTurnCard(TriCard* card, const Call& midCall, float scale, const Call& endCall, bool fast)
{
    if (fast) {
        card->m_pNode->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 0, scale), call(midCall),
                                                       eng::ScaleTo::create(0.05f, scale, scale), call(endCall)));
        return;
    }
    card->m_pNode->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(0.15f, 0, scale),
                                                   call(midCall), eng::ScaleTo::create(0.15f, scale, scale),
                                                   call(endCall)));
}

void AnimPlayCard(TriCard* card, const eng::Vec2& target, float scale, const Call& midCall, const Call& endCall,
                  bool fast)
{
    const eng::Vec2 start = card->m_pNode->getPosition();
    const eng::Vec2 mid = halfway(start, target);
    if (fast) {
        // The scale passes through the mean at the halfway point: from 0.68 to 1 it is 0.84 there.
        const float half = (card->m_pNode->getScale() + scale) / 2;
        card->m_pNode->runAction(eng::Sequence::create(
            save(card), eng::Spawn::create(eng::MoveTo::create(0.05f, mid), eng::ScaleTo::create(0.05f, half)),
            call(midCall), eng::Spawn::create(eng::MoveTo::create(0.05f, target), eng::ScaleTo::create(0.05f, scale)),
            call(endCall)));
        return;
    }
    // The slow way is one curve pulled 800 above the midpoint, with endCall as its only callback;
    // midCall belongs to the fast way.
    eng::BezierConfig arc;
    arc.controlPoint_1 = start;
    arc.controlPoint_2 = eng::Vec2(mid.x, mid.y + 800);
    arc.endPosition = target;
    // 1440 is four times 360, so the card lands upright.
    card->m_pNode->runAction(eng::Sequence::create(
        save(card),
        eng::EaseSineIn::create(eng::Spawn::create(eng::BezierTo::create(0.6f, arc), eng::RotateTo::create(0.6f, 1440),
                                                   eng::ScaleTo::create(0.6f, scale))),
        call(endCall)));
}

// Fades in and scales to 1 in 0.4 seconds, then grows to 1.1 and fades out in 0.6. The starting
// scale and opacity are the caller's to set, and the sprite is still attached when endCall runs.
void AnimShowNum(eng::Sprite* sprite, const Call& endCall)
{
    sprite->runAction(eng::Sequence::create(
        eng::EaseSineIn::create(eng::Spawn::create(eng::ScaleTo::create(0.4f, 1), eng::FadeTo::create(0.4f, 255))),
        eng::Spawn::create(eng::ScaleTo::create(0.6f, 1.1f), eng::FadeTo::create(0.6f, 0)), call(endCall)));
}

} // namespace ns_klong::Klong_TriCard
