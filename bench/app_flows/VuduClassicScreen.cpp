// An offline Vudu classic match against the robot, as its offline match test plays it: the mode
// choice's start, the deal, the player's moves by taps; then the table waits on the player's turn.
#include "bench/app_flows/Screens.h"
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"
#include "tests/games/vudu_classic/VuduOfflineMatchFixture.h"

namespace appflows {
namespace {

using namespace vuduoffline;

class VuduClassicMatch : public OfflineMatchTest {
public:
    // The test framework's body stays empty but must be overridden, or the class could not be
    // instantiated; measure() is called directly instead.
    void TestBody() override {}

    Figures measure()
    {
        enter();
        ns_vudu_classic::DevaDariviz_SingleGameLayer* choice = nullptr;
        for (eng::Node* child : view()->getChildren())
            if (auto* layer = dynamic_cast<ns_vudu_classic::DevaDariviz_SingleGameLayer*>(child))
                choice = layer;
        // Stops a run that found no choice layer before the null pointer is dereferenced below.
        check(choice != nullptr, "Vudu classic: the mode choice opens with the table");
        host.stepSeconds(0.7);
        check(host.tapNode("imgRightMiddle/sprBG/btnStart", choice->getRootNode()), "Vudu classic: the start tapped");
        check(host.runUntil([] { return tableModel()->m_iGameStage >= 1; }, 120) &&
                  tableModel()->m_vcSelfCards.size() == 5u,
              "Vudu classic: dealt five cards");
        int moves = 0;
        // A move is tried on every sixth frame, so at most 5000 times, and counts only when play()
        // reports success. The frame is stepped either way, also after the second move.
        for (int frame = 0; frame < 30000 && moves < 2 && !tableModel()->m_bResultShown; ++frame) {
            if (frame % 6 == 0 && play())
                ++moves;
            host.step();
        }
        // The loop also ends on running out of frames or on a shown result; both fail here.
        check(moves == 2 && !tableModel()->m_bResultShown, "Vudu classic: two own moves played by taps");
        check(host.runUntil([] { return ownTurn(); }, 3000), "Vudu classic: the player's turn again");
        // The condition just waited for must still hold after the last measured frame, so a turn
        // that passed meanwhile fails the run.
        return steadyFrames(host, [] { return ownTurn() && view()->isRunning(); },
                            "Vudu classic: the table on the player's turn");
    }

private:
    static bool ownTurn()
    {
        return tableModel()->m_iNowPos == 1 && tableModel()->m_iGameStage == 5 &&
               GameViewBase::m_iLockMainMsgCount == 0 && !view()->getChildByName("SelectColorLayer");
    }
};

} // namespace

Screen vuduClassicScreen()
{
    // The match is a temporary, destroyed once its figures are returned, so nothing of it outlives
    // the call.
    return {"Vudu classic offline match", [] { return VuduClassicMatch().measure(); }};
}

} // namespace appflows
