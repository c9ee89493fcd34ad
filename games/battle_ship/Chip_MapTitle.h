#pragma once

#include "engine/2d/Node.h"

namespace ns_battle_ship {

class Chip_GameMap;
class Chip_GameMapCallBack;

// The strip over the boards with one miniature per enemy ship, each marked afloat or sunk,
// with a count of 1 or 0 beside it. The miniatures are made from the own fleet's ship ids.
class Chip_MapTitle : public eng::Node {
public:
    static constexpr const char* kLayout = "BattleChip_TopState.csb";
    static constexpr int kShips = 5;

    static Chip_MapTitle* create();
    bool init() override;
    void SetTarget(Chip_GameMapCallBack* view, Chip_GameMap* map);
    void AddMiniChip();
    void UpdateMiniChip();

    eng::Node* GetRoot() const { return m_pRoot; }
    eng::Node* GetMiniChip(int i) const { return i >= 0 && i < kShips ? m_pMiniChip[i] : nullptr; }

private:
    eng::Node* Panel() const;

    Chip_GameMapCallBack* m_pView = nullptr;
    Chip_GameMap* m_pMap = nullptr;
    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pMiniChip[kShips] = {};
};

} // namespace ns_battle_ship
