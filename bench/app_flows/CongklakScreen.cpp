// A Congklak match against the scripted game server, as its game view tests play it: seated, the
// matching screen, the board, the own pick tapped on its pit and the step sown and answered; then
// the table waits on the opponent's turn.
#include "bench/app_flows/Screens.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace appflows {
namespace {

using namespace congklaktest;

class CongklakMatch : public CongklakMatchTest {
public:
    void TestBody() override {}

    Figures measure()
    {
        sitDown();
        check(sent(QZA_GameView::kSitDownReq).size() == 1, "Congklak: seated with the opponent");
        startMatch();
        check(model()->m_iTableState == QZA_TableInfo::TABLE_PLAYING, "Congklak: the match started");
        check(deliver(ck::turn(0, 15)), "Congklak: the own turn");
        host.stepSeconds(1.1); // the turn banner
        check(tapPit(2) && sentCount(ck::kPickReq, 1), "Congklak: the own pit tapped and the pick sent");
        const ck::Board before = board;
        check(deliver(ck::pick(0)) && deliver(ck::step({0, 0, 1, 2, 0}, before)), "Congklak: the server's step");
        board.sow(0, 0, 2);
        check(stepEnds(1) && held().counts(0) == board.counts(0) && held().counts(1) == board.counts(1),
              "Congklak: the step sown as the server has it and its end answered");
        check(deliver(ck::turn(1, 15)), "Congklak: the opponent's turn");
        host.stepSeconds(1.1);
        return steadyFrames(host, [] { return game()->isRunning() && GameViewBase::m_iLockMainMsgCount == 0; },
                            "Congklak: the table on the opponent's turn");
    }
};

} // namespace

Screen congklakScreen()
{
    return {"Congklak match", [] { return CongklakMatch().measure(); }};
}

} // namespace appflows
