// A snakes and ladders match against the scripted game server, as its match test plays it: seated,
// the search screen's start, the board with a ladder, a snake, a coupon and a star, the own throw
// tapped and walked, its move end answered; then the table waits on the opponent's turn.
#include "bench/app_flows/Screens.h"
#include "tests/games/snakes/SnakeMatchFixture.h"

namespace appflows {
namespace {

using namespace snakematch;
using ns_snake_chess::kMsgDiceReq;
using ns_snake_chess::kMsgMoveEnd;

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

class SnakesMatch : public SnakeMatchFixture {
public:
    void TestBody() override {}

    Figures measure()
    {
        startMatch({ev(0, 20, 1, 1), ev(24, 5, 22, 2), ev(3, 3, 7, 3), ev(6, 6, 0, 6)});
        check(model()->m_iTableState == QZA_TableInfo::TABLE_PLAYING && board()->GetMapEvents().size() == 4,
              "snakes: the match started with its board");
        check(!sent(QZA_GameView::kReadyReq).empty(), "snakes: the ready answered by the start");

        server.setReplies(kMsgDiceReq, {snk::dice(1, 2, {ev(-1, 1, 2, 21)})});
        server.queueReplies(kMsgMoveEnd, {snk::turn(0, 10, 1, 0)});
        check(tapDice() && until(kMsgDiceReq, 1), "snakes: the own throw tapped");
        check(until(kMsgMoveEnd, 1), "snakes: the own walk ended and its end sent");
        check(pump([] {
                  return model()->GetPlayerCurPoint(1) == 0 && model()->GetCurTablePlayer() == 0 &&
                         GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0;
              }),
              "snakes: the own piece on square 0, the server's turn for the opponent");
        return steadyFrames(host, [] { return model()->GetCurTablePlayer() == 0 && view()->isRunning(); },
                            "snakes: the table on the opponent's turn");
    }
};

} // namespace

Screen snakesScreen()
{
    return {"snakes and ladders match", [] { return SnakesMatch().measure(); }};
}

} // namespace appflows
