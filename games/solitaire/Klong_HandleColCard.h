#pragma once

#include <vector>

#include "games/solitaire/Klong_CardBase.h"

namespace eng {
class Sprite;
}

namespace ns_klong {

class Klong_ColManager;

// One of the seven columns, bottom first; face-down cards 20 apart, face-up cards 45 apart.
class Klong_HandleColCard : public Klong_CardBase {
public:
    static constexpr float kDownStep = 20;
    static constexpr float kCompressedStep = 5;

    Klong_HandleColCard(Klong_MainGame* game, Klong_ColManager* manager, int index);
    static Klong_HandleColCard* create(Klong_MainGame* game, Klong_ColManager* manager, int index);

    void RemoveCard(int value) override;
    void RefreshPosition() override;

    bool IfCanBeClick(Klong_OneCard* card);
    bool IfContinueCard();
    // A card (or a group headed by it) may be put here.
    bool Takes(const Klong_OneCard* card) const;
    void CardUp();
    void CardDown();
    // Takes the top card off the list without turning anything (undo of a turned card).
    Klong_OneCard* PopTopSilently();

    int FirstFaceUpIndex() const;
    int FaceDownCount() const;
    int Index() const { return m_iIndex; }
    void SetTopY(float y) { m_fTopY = y; }
    float TopY() const { return m_fTopY; }
    void SetFrontSpace(int space) { m_iFrontSpace = space; }
    void HideBadge();
    eng::Sprite* Badge() const { return m_pBadge; }
    const std::vector<Klong_OneCard*>& PickCards() const { return m_vcPickCard; }
    const std::vector<Klong_OneCard*>& FrontRun() const { return m_vcFrontRun; }

private:
    void LayOut();
    // The card's face widens under a back that narrows over it; returns that back.
    eng::Sprite* TurnUp(Klong_OneCard* card);

    Klong_ColManager* m_pManager;
    int m_iIndex;
    std::vector<Klong_OneCard*> m_vcPickCard;
    std::vector<Klong_OneCard*> m_vcFrontRun;
    float m_fTopY = 0;
    int m_iFrontSpace = 45;
    eng::Sprite* m_pBadge = nullptr;
};

} // namespace ns_klong
