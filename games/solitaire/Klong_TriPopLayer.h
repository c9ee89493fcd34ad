#pragma once

#include "games/solitaire/Klong_PopLayer.h"

namespace ns_klong {

// TriPeaks' tips window: rules on text lines 9 to 14; closing resumes the table.
class Klong_TriPopLayer : public Klong_PopLayer {
public:
    static constexpr int kFirstPageLine = 9;

    static Klong_TriPopLayer* create();

    void initPopLayer(Klong_TripeaksCallBack* callBack) { m_pTriCallBack = callBack; }
    void onExit() override;

protected:
    int TipsGame() const override { return 2; }
    int PageTextLine(int page) const override { return kFirstPageLine + page; }
    void Close() override;
};

} // namespace ns_klong
