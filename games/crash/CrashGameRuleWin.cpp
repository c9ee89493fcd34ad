/*
 * Shows a pop-up whose layout is loaded on entry and dropped on exit, so the same object can be
 * entered again.
 */
#include "games/crash/CrashGameRuleWin.h"

#include "engine/ui/Button.h"
#include "games/crash/CrashUi.h"

namespace ns_crash_game {

CrashGameRuleWin::CrashGameRuleWin() : BasePopView(false) { init(); }

CrashGameRuleWin* CrashGameRuleWin::create()
{
    auto* win = new CrashGameRuleWin();
    win->autorelease();
    return win;
}

void CrashGameRuleWin::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // A root node here means the layout is already loaded; going on would load it twice and bind
    // the button again.
    if (getRootNode())
        return;
    AddPlist("images/crash_game_rule.plist");
    loadCsb(kLayout);
    if (auto* close = FindAs<eng::ui::Button>(getRootNode(), "btnClose"))
        close->addClickEventListener([this](eng::Ref*) { OnClickCloseBtn(); });
}

void CrashGameRuleWin::onExit()
{
    BasePopView::onExit(); // removes the layout
    ForgetLayout();
}

void CrashGameRuleWin::OnClickCloseBtn() { CloseLayer(true); }

} // namespace ns_crash_game
