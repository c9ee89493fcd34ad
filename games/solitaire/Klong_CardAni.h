#pragma once

#include "framework/TKGameLayer.h"

namespace ns_klong {

class Klong_MainGame;

// The deal: one card every 0.1 s from the stock to its column, row by row.
class Klong_CardAni : public TKGameLayer {
public:
    static constexpr int kDealTimer = 1;
    static constexpr float kDealStep = 0.1f;
    static constexpr int kDealCards = 28;

    explicit Klong_CardAni(Klong_MainGame* game) : m_pGame(game) {}
    static Klong_CardAni* create(Klong_MainGame* game);

    void StartDeal();
    void OnTimer(int id) override;
    bool IsDealing() const { return m_bDealing; }
    int Dealt() const { return m_iArrived; }

private:
    void DealStep();
    void Arrive(int row, int column);

    Klong_MainGame* m_pGame;
    int m_iStep = 0;
    int m_iRow = 0;
    int m_iColumn = 0;
    int m_iArrived = 0;
    bool m_bDealing = false;
};

} // namespace ns_klong
