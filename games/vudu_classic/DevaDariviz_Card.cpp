/*
 * Builds a hand card on the shared card widget and picks the picture its button shows.
 */
#include "games/vudu_classic/DevaDariviz_Card.h"

#include <algorithm>
#include <string>

#include "games/vudu_classic/DevaDariviz_CardRule.h"

namespace ns_vudu_classic {

DevaDariviz_Card::DevaDariviz_Card(char card) : VuduCardWidget(card) {}

DevaDariviz_Card::~DevaDariviz_Card() = default;

DevaDariviz_Card* DevaDariviz_Card::create(char card)
{
    auto* node = new DevaDariviz_Card(card);
    node->init();
    node->autorelease();
    return node;
}

std::string DevaDariviz_Card::PictureName(signed char card)
{
    // Card 73 becomes 70 and gives "vudu_card_70.png". Taking the minimum as int makes to_string
    // print a number; lower bytes pass unchanged.
    const int shown = std::min<int>(card, kFirstVuduCard);
    return "vudu_card_" + std::to_string(shown) + ".png";
}

} // namespace ns_vudu_classic
