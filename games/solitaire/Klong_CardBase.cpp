/*
 * Keeps a pile as two parallel records: card nodes as children of this layer, and a vector of
 * plain pointers to them, bottom first. Adding and dropping must change both, because the vector
 * does not keep a node alive. Layout is left to the RefreshPosition of derived piles.
 */
#include "games/solitaire/Klong_CardBase.h"

#include <algorithm>

#include "games/solitaire/Klong_OneCard.h"

namespace ns_klong {

Klong_OneCard* Klong_CardBase::CreateOneCard(int value, bool faceDown)
{
    Klong_OneCard* card = Klong_OneCard::create(value, faceDown);
    card->setAnchorPoint(eng::Vec2(0, 0));
    return card;
}

Klong_OneCard* Klong_CardBase::AddCard(int value, bool faceDown, bool refresh)
{
    Klong_OneCard* card = CreateOneCard(value, faceDown);
    // The count before the push is the new card's index, so a fourth card gets z order 3 and
    // covers the three below it.
    addChild(card, static_cast<int>(m_vcCard.size()));
    m_vcCard.push_back(card);
    for (Klong_OneCard* each : m_vcCard)
        each->setContentSize(each->GetCardSize());
    if (refresh)
        RefreshPosition();
    return card;
}

void Klong_CardBase::DropCard(Klong_OneCard* card)
{
    // The pointer leaves the vector first, since removal from the parent may free the node.
    m_vcCard.erase(std::remove(m_vcCard.begin(), m_vcCard.end(), card), m_vcCard.end());
    card->removeFromParent();
}

void Klong_CardBase::RemoveCard(int value)
{
    // Matches are collected first because DropCard erases from the vector this loop walks.
    std::vector<Klong_OneCard*> matching;
    for (Klong_OneCard* card : m_vcCard)
        if (card->GetCardValue() == value)
            matching.push_back(card);
    for (Klong_OneCard* card : matching)
        DropCard(card);
    RefreshPosition();
}

std::vector<int> Klong_CardBase::Values() const
{
    std::vector<int> values;
    for (const Klong_OneCard* card : m_vcCard)
        values.push_back(card->GetCardValue());
    return values;
}

// Returns -1 for a card that is not in this pile.
int Klong_CardBase::IndexOf(const Klong_OneCard* card) const
{
    const auto at = std::find(m_vcCard.begin(), m_vcCard.end(), card);
    return at == m_vcCard.end() ? -1 : static_cast<int>(at - m_vcCard.begin());
}

void Klong_CardBase::ClearCards()
{
    for (Klong_OneCard* card : m_vcCard)
        card->removeFromParent();
    m_vcCard.clear();
}

void Klong_CardBase::onExit()
{
    m_vcCard.clear();
    TKGameLayer::onExit();
}

} // namespace ns_klong
