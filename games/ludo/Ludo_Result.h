#pragma once

#include <vector>

#include "scene/BaseView.h"

class QZIGameCallBack;

namespace ns_ludo {

struct LudoPlayerInfo;

// The result board of a match: the players in rank order with their coin results, the local
// player's row marked, a victory or defeat animation with its voice, play again and quit.
class Ludo_Result : public BaseView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Result.csb";
    static constexpr const char* kName = "LUDO_RESULT";
    static constexpr int kZOrder = 150;
    static constexpr int kRows = 4;

    Ludo_Result();
    ~Ludo_Result() override;
    static Ludo_Result* create();

    void Init(QZIGameCallBack* gameCallBack) { m_pGameCallBack = gameCallBack; }
    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Ludo_Result"; }

    void OnClickPlayAgain(eng::Ref* sender);
    void OnClickQuit(eng::Ref* sender);

    bool IsShowingVictory() const { return m_bVictory; }
    // The delay before row j drops in.
    static double RowDelay(int row) { return row * 0.066666666666 + 0.133333333332; }

private:
    void ShowRow(int row, const LudoPlayerInfo& record, bool own);
    void ShowOutcome(std::size_t entries);

    QZIGameCallBack* m_pGameCallBack = nullptr;
    bool m_bVictory = false;
};

} // namespace ns_ludo
