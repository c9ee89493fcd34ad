#pragma once

#include <vector>

#include "framework/TKGameLayer.h"

namespace ns_klong {

class Klong_MainGame;
class Klong_OneCard;

// A pile of card nodes, bottom first.
class Klong_CardBase : public TKGameLayer {
public:
    explicit Klong_CardBase(Klong_MainGame* game) : m_pMainGame(game) {}

    // Removes the pile's card(s) of this value, then lays the pile out.
    virtual void RemoveCard(int value);
    virtual void RefreshPosition() {}

    Klong_OneCard* AddCard(int value, bool faceDown, bool refresh);
    static Klong_OneCard* CreateOneCard(int value, bool faceDown);

    Klong_OneCard* TopCard() const { return m_vcCard.empty() ? nullptr : m_vcCard.back(); }
    bool Empty() const { return m_vcCard.empty(); }
    std::size_t Count() const { return m_vcCard.size(); }
    std::vector<int> Values() const;
    const std::vector<Klong_OneCard*>& Cards() const { return m_vcCard; }
    int IndexOf(const Klong_OneCard* card) const;
    // Takes every card off the pile at once (no layout, no turn).
    void ClearCards();
    void onExit() override;

protected:
    // Takes a card node off the pile (no layout).
    void DropCard(Klong_OneCard* card);

    Klong_MainGame* m_pMainGame;
    std::vector<Klong_OneCard*> m_vcCard;
};

} // namespace ns_klong
