#pragma once

#include <cstdint>
#include <vector>

#include "engine/2d/Node.h"

// The small leaderboard badge of the lobby and the VIP window: the avatars and names of the
// first three of the VIP list (or the coin list) and a button that opens the leaderboard.
class LobbySmallRank : public eng::Node {
public:
    static constexpr const char* kLayout = "interfaces/LobbySmallRank.csb";
    static constexpr int kSlots = 3;

    static LobbySmallRank* create();

    void onEnter() override;
    void onExit() override;

    void RefreshUI();
    void OnClickRank();

    std::vector<eng::Node*> m_vcSlots;
    int32_t m_iVipList = 0;

private:
    void BuildLayout();
    eng::Node* m_pRootNode = nullptr;
};
