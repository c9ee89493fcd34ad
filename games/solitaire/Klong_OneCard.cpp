/*
 * Builds a solitaire card node from sprite frames and packs suit and rank into one integer. create
 * picks the starting side; setCardBack and setCardFront each replace the background sprite, and
 * the front then gets its number, suit and centre picture as children of that background. The
 * stored value survives a turn, so a face-down card can take a new value that is drawn when it
 * turns up.
 */
#include "games/solitaire/Klong_OneCard.h"

#include <cstdio>
#include <string>

#include "engine/2d/Sprite.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

namespace {

constexpr const char* kFace = "ZZZP_card_bg_0.png";
constexpr const char* kBack = "ZZZP_card_bg_2.png";

std::string format(const char* pattern, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// Ranks 11 to 13 share one picture across the suits; lower ranks, the ace included, use the suit's
// own picture.
std::string showFrame(int suit, int rank)
{
    if (rank == 11)
        return "ZZZP_card_type_J.png";
    if (rank == 12)
        return "ZZZP_card_type_Q.png";
    if (rank == 13)
        return "ZZZP_card_type_K.png";
    return format("ZZZP_card_type_%d.png", suit);
}

} // namespace

Klong_OneCard* Klong_OneCard::create(int value, bool faceDown)
{
    auto* card = new Klong_OneCard(value, faceDown);
    card->init();
    if (faceDown)
        card->setCardBack();
    else
        card->setCardFront();
    card->autorelease();
    return card;
}

Klong_OneCard::Klong_OneCard(int value, bool faceDown) : m_iCardValue(value), m_bCardBack(faceDown) {}

int Klong_OneCard::MakeOneCard(int suit, int rank)
{
    if (suit < 1 || suit > 4 || rank < 1 || rank > 13)
        return -1;
    // The rank fills the low four bits: suit 3, rank 12 gives 48 | 12 = 60, which SuitOf and
    // RankOf split back into 3 and 12.
    return suit << 4 | rank;
}

void Klong_OneCard::GetCardVals(int value, int& suit, int& rank)
{
    suit = SuitOf(value);
    rank = RankOf(value);
}

void Klong_OneCard::SetBackground(const char* frame)
{
    // The face parts are children of the old background and go with it, so setCardFront must call
    // BuildFace after this.
    if (m_pCardBg)
        m_pCardBg->removeFromParent();
    m_pCardBg = KlSprite(frame);
    m_pCardBg->setAnchorPoint(eng::Vec2(0, 0));
    m_pCardBg->setPosition(eng::Vec2(0, 0));
    addChild(m_pCardBg, 0);
    setContentSize(GetCardSize());
}

void Klong_OneCard::setCardBack()
{
    m_bCardBack = true;
    SetBackground(kBack);
}

void Klong_OneCard::setCardFront()
{
    m_bCardBack = false;
    SetBackground(kFace);
    BuildFace();
}

void Klong_OneCard::SetCardImgInfo(int value)
{
    m_iCardValue = value;
    // A face-down card has no face to redraw; setCardFront builds it from the stored value.
    if (!m_bCardBack)
        BuildFace();
}

void Klong_OneCard::BuildFace()
{
    const int suit = SuitOf(m_iCardValue);
    const int rank = RankOf(m_iCardValue);
    m_iCardColor = suit % 2 == 1 ? 1 : 0;
    // SetCardImgInfo keeps the background, so the former parts are removed by name or they would
    // show under the new ones.
    for (const char* name : {"value", "type", "show"})
        if (eng::Node* old = m_pCardBg->getChildByName(name))
            old->removeFromParent();
    const eng::Size bg = GetCardSize();
    eng::Sprite* number = KlSprite(format(suit % 2 == 0 ? "ZZZP_card_num_red_%d.png" : "ZZZP_card_num_bk_%d.png", rank));
    const eng::Size n = number->getContentSize();
    number->setPosition(eng::Vec2(n.width / 2 + 5, bg.height - n.height / 2 - 5));
    m_pCardBg->addChild(number, 1, "value");
    eng::Sprite* type = KlSprite(format("ZZZP_card_type_S%d.png", suit));
    const eng::Size t = type->getContentSize();
    type->setPosition(eng::Vec2(bg.width - t.width / 2 - 5, bg.height - t.height / 2 - 5));
    m_pCardBg->addChild(type, 1, "type");
    eng::Sprite* show = KlSprite(showFrame(suit, rank));
    show->setPosition(eng::Vec2(bg.width / 2, show->getContentSize().height / 2 + (rank > 10 ? 15 : 10)));
    m_pCardBg->addChild(show, 1, "show");
}

eng::Size Klong_OneCard::GetCardSize() const
{
    return m_pCardBg ? m_pCardBg->getContentSize() : eng::Size(kCardWidth, kCardHeight);
}

} // namespace ns_klong
