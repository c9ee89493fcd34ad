/*
 * Produces card values for a new game, either from a fixed text completed with the cards it lacks,
 * or from the ordered deck that WashCardValue shuffles in place. CheckCardValue then works on a
 * column and the stock, trading face-down values between them. Card values are built and taken
 * apart through Klong_OneCard, and the decks belong to the caller. The random generator is shared
 * state: dealing and shuffling both reseed it.
 */
#include "games/solitaire/Klong_Deal.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "games/solitaire/Klong_OneCard.h"

namespace ns_klong::Klong_Deal {

namespace {

// Groups are separated by '#', cards by '|', and each card is suit, then rank, so "4,3" is suit 4,
// rank 3. The groups hold 7, 6, 5, 4, 3, 2 and 1 cards, 28 together. A card must not occur twice
// in a text, or the finished deck would no longer hold 52 different values.
const std::string kTexts[kFixedDeals] = {
    "4,3|1,5|4,8|3,4|1,6|2,13|2,9#1,3|3,9|3,13|2,4|1,7|4,2#3,1|3,6|1,13|1,2|4,13#4,12|4,10|1,12|2,5#2,8|3,2|2,11#3,11|2,2#1,1",
    "1,2|3,10|3,7|3,12|4,4|3,2|4,7#3,5|2,4|2,11|1,10|4,2|1,6#2,1|4,13|1,4|4,9|2,13#3,8|1,11|4,6|4,10#2,6|1,9|2,5#2,2|2,7#1,1",
    "1,12|2,8|2,4|3,2|4,2|2,2|3,3#4,12|4,6|4,1|4,13|1,1|4,3#2,9|3,1|1,8|3,5|4,9#1,10|2,1|2,3|2,11#1,7|3,4|1,13#4,7|2,13#3,6",
    "1,13|3,8|2,13|4,4|3,13|1,11|3,10#3,5|4,11|4,2|3,7|1,3|2,6#2,7|4,7|2,3|4,12|3,3#2,2|2,5|3,1|4,10#3,9|4,1|1,6#3,12|2,1#2,9",
    "3,11|2,8|4,4|4,8|2,12|3,9|4,10#2,11|1,12|4,13|2,7|2,3|2,5#1,11|2,1|1,3|1,8|2,2#3,1|4,12|4,9|1,1#2,10|1,13|4,5#1,7|3,6#1,10",
};

// An empty text gives no parts, and a separator at the very end adds no empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

unsigned int clockSecond() { return static_cast<unsigned int>(eng::Clock::getInstance().nowTimeT()); }

// A draw below `count` (the C generator's value taken as unsigned, so never negative).
std::size_t draw(std::size_t count) { return static_cast<unsigned int>(eng::crand()) % count; }

} // namespace

// The shared empty string is static so that the returned reference stays valid after the call.
const std::string& FixedDealText(int index)
{
    static const std::string none;
    return index >= 0 && index < kFixedDeals ? kTexts[index] : none;
}

int CreateNewPlayerCard(int index, std::vector<int>& deck)
{
    if (index < 0 || index >= kFixedDeals)
        return 0;
    const std::size_t before = deck.size();
    // The text's cards are gathered apart from the deck, which may already hold values; the search
    // for the missing cards must look at this deal alone.
    std::vector<int> dealt;
    for (const std::string& group : split(kTexts[index], '#'))
        for (const std::string& card : split(group, '|')) {
            const std::vector<std::string> fields = split(card, ',');
            if (fields.size() < 2)
                continue;
            const int value = Klong_OneCard::MakeOneCard(std::atoi(fields[0].c_str()), std::atoi(fields[1].c_str()));
            if (value >= 0)
                dealt.push_back(value);
        }
    deck.insert(deck.end(), dealt.begin(), dealt.end());
    // Both lists run in parallel: one index names a suit and its rank, so every erase has to hit
    // both. Erasing a drawn entry is what keeps a card from being dealt twice.
    std::vector<int> suits;
    std::vector<int> ranks;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (std::find(dealt.begin(), dealt.end(), Klong_OneCard::MakeOneCard(suit, rank)) == dealt.end()) {
                suits.push_back(suit);
                ranks.push_back(rank);
            }
    eng::csrand(clockSecond());
    while (!suits.empty()) {
        const std::size_t idx = draw(suits.size());
        deck.push_back(Klong_OneCard::MakeOneCard(suits[idx], ranks[idx]));
        suits.erase(suits.begin() + static_cast<long>(idx));
        ranks.erase(ranks.begin() + static_cast<long>(idx));
    }
    return static_cast<int>(deck.size() - before);
}

std::vector<int> OrderedDeck()
{
    std::vector<int> deck;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            deck.push_back(Klong_OneCard::MakeOneCard(suit, rank));
    return deck;
}

void WashCardValue(std::vector<int>& deck)
{
    // Each step swaps the last place of the shrinking range with a drawn place from 0 to k - 1, so
    // values change places but none is lost or doubled. The index is unsigned; stopping at 1 keeps
    // it from wrapping and leaves an empty deck alone.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t k = deck.size(); k >= 1; --k) {
            eng::csrand(clockSecond());
            std::swap(deck[draw(k)], deck[k - 1]);
        }
}

// The last card of the column is neither exchanged nor compared, so a column needs at least three
// cards for an exchange. With suit 1 rank 5 and suit 3 rank 5 face down under a last card, the
// suits differ by 2 and the lower value is swapped with stock[0].
int CheckCardValue(std::vector<DealtCard>& column, std::vector<int>& stock)
{
    const std::size_t size = column.size();
    if (size <= 1 || stock.empty())
        return 0;
    std::size_t i = 0;
    int exchanges = 0;
    // A value from the stock can form a new pair, hence the repeated passes, four at most. The
    // stock index moves on after each exchange, so a value put into the stock is not drawn back
    // out.
    for (int passes = 0; passes < 4 && i < stock.size(); ++passes) {
        bool exchanged = false;
        for (std::size_t k = 0; k + 1 < size && i < stock.size(); ++k) {
            if (!column[k].faceDown)
                continue;
            for (std::size_t l = k + 1; l + 1 < size; ++l) {
                const DealtCard& above = column[l];
                if (!above.faceDown || Klong_OneCard::RankOf(above.value) != Klong_OneCard::RankOf(column[k].value) ||
                    std::abs(Klong_OneCard::SuitOf(above.value) - Klong_OneCard::SuitOf(column[k].value)) != 2)
                    continue;
                std::swap(column[k].value, stock[i]);
                ++i;
                ++exchanges;
                exchanged = true;
                break;
            }
        }
        if (!exchanged)
            break;
    }
    return exchanges;
}

} // namespace ns_klong::Klong_Deal
