#pragma once

#include "games/solitaire/Klong_GameOverLayer.h"

namespace ns_klong {

// TriPeaks' game-over window: Klondike's layout; both buttons leave the table.
class Klong_TripeaksFailLayer : public Klong_GameOverLayer {
public:
    static Klong_TripeaksFailLayer* create();

    void initGameOverLayer(Klong_TripeaksCallBack* callBack) { m_pTriCallBack = callBack; }
    void onBtnUndo() override;
    void onBtnReStart() override;
};

} // namespace ns_klong
