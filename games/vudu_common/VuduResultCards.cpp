/*
 * Turns the bytes of a hand into a node of small card sprites: SortedResultCards cuts and orders
 * the bytes, and CreateResultCardRow lays them out, taking each frame name from ResultCardPicture.
 */
#include "games/vudu_common/VuduResultCards.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"

namespace ns_vudu_common {

namespace {
constexpr std::size_t kCardsPerRow = 12;
}

std::string ResultCardPicture(int card)
{
    char name[48];
    std::snprintf(name, sizeof(name), "vudu_result_card%d.png", card > 70 ? 70 : card);
    return name;
}

std::vector<signed char> SortedResultCards(const signed char* cards, std::size_t count)
{
    std::vector<signed char> sorted;
    for (std::size_t i = 0; cards && i < count && cards[i] >= 0; ++i)
        sorted.push_back(cards[i]);
    std::sort(sorted.begin(), sorted.end(), std::greater<signed char>());
    return sorted;
}

eng::Node* CreateResultCardRow(std::vector<signed char> cards, std::size_t maxCards)
{
    // Decided before the trim, so a hand of more than 12 keeps the two-row look even when maxCards
    // cuts it shorter.
    const bool twoRows = cards.size() > kCardsPerRow;
    if (cards.size() > maxCards)
        cards.resize(maxCards);
    auto* row = eng::Node::create();
    row->setName("cardRow");
    for (std::size_t k = 0; k < cards.size(); ++k) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(ResultCardPicture(cards[k]));
        if (!sprite)
            continue;
        sprite->setScale(twoRows ? 0.5f : 0.6f);
        const float y = twoRows ? (k < kCardsPerRow ? 12.0f : -12.0f) : 0.0f;
        // The place comes from the index, so a card without a picture leaves a gap. In a hand of
        // 14, index 13 lands at x 20, y -12.
        sprite->setPosition(eng::Vec2(float(k % kCardsPerRow) * 20, y));
        row->addChild(sprite);
    }
    return row;
}

} // namespace ns_vudu_common
