#pragma once

// A TriPeaks table from the chooser with a fixed deck, and the decks its tests play.
#include <algorithm>
#include <vector>

#include "engine/2d/Sprite.h"
#include "games/solitaire/Klong_TriDealCard.h"
#include "games/solitaire/Klong_TripeaksGame.h"
#include "scene/GameSceneBase.h"
#include "tests/games/solitaire/KlondikeFixture.h"

namespace klongtest {

// The order in which a board is cleared: row 4, row 3, row 2, then the tops.
inline std::vector<int> ClearOrder()
{
    std::vector<int> order;
    for (int n = 25; n <= 34; ++n)
        order.push_back(n);
    for (int n = 16; n <= 24; ++n)
        order.push_back(n);
    for (int n : {8, 9, 11, 12, 14, 15, 1, 4, 7})
        order.push_back(n);
    return order;
}

inline std::vector<int> UsedSlots()
{
    std::vector<int> slots;
    for (int index = 0; index < Klong_TriDealCard::kSlots; ++index)
        if (!Klong_TriDealCard::IsEmptySlot(index))
            slots.push_back(index + 1);
    return slots;
}

inline int ChainCard(int i) { return Card(1 + i / 13, 1 + i % 13); }

// A deck whose waste card is an ace and whose peaks, played in ClearOrder, rise by one rank
// each: the whole board is one run.
inline std::vector<int> ChainDeck()
{
    std::vector<int> deck(52, -1);
    deck[23] = ChainCard(0);
    const std::vector<int> order = ClearOrder();
    const std::vector<int> slots = UsedSlots();
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const auto at = std::find(order.begin(), order.end(), slots[k]);
        deck[51 - k] = ChainCard(1 + static_cast<int>(at - order.begin()));
    }
    int next = 0;
    for (int value : Klong_Deal::OrderedDeck())
        if (std::find(deck.begin(), deck.end(), value) == deck.end())
            deck[static_cast<std::size_t>(next++)] = value;
    return deck;
}

// A deck that leaves no move once the stock is gone: row 4 and the last stock card are aces,
// fours, sevens and tens only, rows 1 to 3 stay face down.
inline std::vector<int> DeadDeck()
{
    std::vector<int> dead;
    for (int rank : {1, 4, 7, 10})
        for (int suit = 1; suit <= 4; ++suit)
            dead.push_back(Card(suit, rank));
    std::vector<int> deck(52, -1);
    for (int k = 0; k < 10; ++k)
        deck[static_cast<std::size_t>(24 + k)] = dead[static_cast<std::size_t>(k)];
    deck[0] = dead[10];
    std::size_t next = 1;
    for (int value : Klong_Deal::OrderedDeck()) {
        if (std::find(deck.begin(), deck.end(), value) != deck.end())
            continue;
        while (deck[next] != -1)
            ++next;
        deck[next] = value;
    }
    return deck;
}

class TripeaksTest : public KlondikeTest {
protected:
    static Klong_TripeaksGame* tri() { return login() ? login()->TripeaksGame() : nullptr; }
    static Klong_TriDealCard* layer() { return tri() ? tri()->DealCard() : nullptr; }

    // The tips window was ticked off on this device unless `tipsSeen` is false.
    void enterTripeaks(const std::vector<int>& deck, bool tipsSeen = true)
    {
        if (tipsSeen)
            store(DM::StoredKey(2, DM::ms_KEY_KLONG_NEW_GUIDE), 1);
        enterSolitaire();
        ScriptedRandom::scriptShuffle(deck);
        ASSERT_TRUE(host.click(chooser()->GameButton(1)));
        ASSERT_NE(nullptr, tri());
        ASSERT_TRUE(host.runUntil([] { return layer() && layer()->IsDealOver(); }, 600));
        settle();
    }
    // Until no card of the layer moves and no end is pending.
    void settle()
    {
        host.runUntil([] { return !layer() || (!layer()->CheckIsPlayAniming() && !layer()->CheckIsDealAniming()); },
                      240);
        host.step(2);
    }
    static eng::Vec2 centre(const TriCard* card)
    {
        const eng::Size size = card->m_pNode->getContentSize();
        return card->m_pNode->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    void tapCard(const TriCard* card)
    {
        ASSERT_NE(nullptr, card);
        host.tap(centre(card));
        settle();
    }
    void tapSlot(int pos) { tapCard(layer()->PeakAt(pos)); }
    void tapStock() { tapCard(layer()->DealCards().back()); }
    bool press(int button)
    {
        const bool hit = host.click(GameSceneBase::m_iGameOrientation ? tri()->BarButton(button)
                                                                      : tri()->SideButton(button));
        settle();
        return hit;
    }
    static std::size_t cardCount()
    {
        return layer()->DealCards().size() + layer()->PlayCards().size() + layer()->StoreCards().size();
    }
    static bool distinctDeck()
    {
        std::vector<int> values;
        for (const auto* list : {&layer()->DealCards(), &layer()->PlayCards(), &layer()->StoreCards()})
            for (const TriCard* card : *list)
                values.push_back(card->m_iValue);
        std::sort(values.begin(), values.end());
        std::vector<int> all = Klong_Deal::OrderedDeck();
        std::sort(all.begin(), all.end());
        return values == all;
    }
};

} // namespace klongtest
