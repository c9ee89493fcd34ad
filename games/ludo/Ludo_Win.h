/*
 * Declares the banner whose buttons report to two callbacks; Init supplies them, and onEnter
 * builds the view.
 */
#pragma once

#include "scene/BaseView.h"

class QZIGameCallBack;

namespace ns_ludo {

class Ludo_CallBack;

// The first-place banner over the board: watch the rest, play again or quit.
class Ludo_Win : public BaseView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Win.csb";
    static constexpr const char* kName = "LUDO_WIN";
    static constexpr int kZOrder = 189;

    Ludo_Win();
    ~Ludo_Win() override;
    static Ludo_Win* create();

    void Init(Ludo_CallBack* callback, QZIGameCallBack* gameCallBack);
    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Ludo_Win"; }

    void OnClickWatch(eng::Ref* sender);
    void OnClickPlayAgain(eng::Ref* sender);
    void OnClickQuit(eng::Ref* sender);

private:
    // Both pointers are borrowed: the class does not delete them. They stay null until Init, and
    // the click handlers test them for null, so the banner also works without them.
    Ludo_CallBack* m_pCallBack = nullptr;
    QZIGameCallBack* m_pGameCallBack = nullptr;
};

} // namespace ns_ludo
