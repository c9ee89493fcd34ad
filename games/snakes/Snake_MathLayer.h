#pragma once

#include <string>

#include "engine/2d/Node.h"

struct QZA_PlayerNode;

namespace ns_snake_chess {

// Both players of a match side by side: avatar, name, id, games and win rate.
class Snake_MathLayer : public eng::Node {
public:
    static constexpr const char* kLayout = "GameMatchLayer.csb";

    static Snake_MathLayer* create();
    bool init() override;
    void UpdatePlayerInfo(QZA_PlayerNode* player);

    eng::Node* GetBlock(int seat) const { return seat == 0 || seat == 1 ? m_pPlayer[seat] : nullptr; }
    // "Kemenangan: " and the rate with no decimals and "%".
    static std::string WinRateText(int won, int played);

private:
    eng::Node* m_pPlayer[2] = {nullptr, nullptr};
};

} // namespace ns_snake_chess
