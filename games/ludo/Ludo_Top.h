#pragma once

#include "scene/BaseView.h"

namespace ns_ludo {

class Ludo_Score;

// The top bar of a match: the button that shows and hides the score table.
class Ludo_Top : public BaseView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Top.csb";
    static constexpr int kZOrder = 102;

    Ludo_Top();
    ~Ludo_Top() override;
    static Ludo_Top* create();

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Ludo_Top"; }

    void HideScore();
    void UpdateScore();
    void OneGameReset() { HideScore(); }
    void OnClickScore(eng::Ref* sender);
    void OnClickHide(eng::Ref* sender);

    Ludo_Score* GetScore() const { return m_pScore; }

private:
    Ludo_Score* m_pScore = nullptr;
};

} // namespace ns_ludo
