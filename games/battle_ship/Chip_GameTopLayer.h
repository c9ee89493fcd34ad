#pragma once

#include "framework/TKGameLayer.h"

namespace ns_battle_ship {

class Chip_GameCallBack;

// The head-up layer over the battle-ship boards: it holds the guides and pop-ups that the view
// puts over the match. One is current per process; the view creates its own.
class Chip_GameTopLayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 14;
    static constexpr const char* kRuleLayer = "rulelayer";

    Chip_GameTopLayer();
    ~Chip_GameTopLayer() override;
    static Chip_GameTopLayer* create();
    // The current layer; a bare one (autoreleased, not attached) when there is none.
    static Chip_GameTopLayer* sharedGameTopLayer();
    const char* GetLogClassName() const override { return "Chip_GameTopLayer"; }

    void initGameTopLayer(Chip_GameCallBack* callback);
    void OneGameReset() { ShowRule(false); }
    // Closes the rules window when it is open; opening one is not part of this layer yet.
    void ShowRule(bool show);
    Chip_GameCallBack* GetCallBack() const { return m_pCallBack; }

private:
    Chip_GameCallBack* m_pCallBack = nullptr;
};

} // namespace ns_battle_ship
