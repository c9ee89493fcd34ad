// A Ludo match at four seats with the real widgets against the scripted game server, as its
// match tests play it: seated with three others, the start, another seat's roll and move, the own
// roll and move by taps; then the table waits on the next seat's turn.
#include "bench/app_flows/Screens.h"
#include "engine/ui/Button.h"
#include "games/ludo/Ludo_Dice.h"
#include "games/ludo/Ludo_Map.h"
#include "games/ludo/Ludo_Piece.h"
#include "tests/games/ludo/LudoViewFixture.h"

namespace appflows {
namespace {

using namespace ludoview;
namespace ludo = eng::test::ludo;

class LudoMatch : public LudoViewTest {
public:
    LudoMatch() { ns_ludo::LudoViewParts::FillDefaults(); }
    void TestBody() override {}

    Figures measure()
    {
        enterSeated(Ludo_GameView::kFourPlayers, {0, 2, 3});
        check(seatsMade() == 4 && sent(QZA_GameView::kSitDownReq).size() == 1, "Ludo: seated at four");
        check(feed(ludo::start()) && settled(), "Ludo: the start and its animation");
        check(model()->m_iTableState == QZA_TableInfo::TABLE_PLAYING, "Ludo: the match is playing");

        ludo::Move other;
        other.seat = 0;
        other.piece = 0;
        other.target = 0;
        check(feed(ludo::turn(0)) && feed(ludo::dice(0, 6)) && settled() && feed(ludo::move(other)) && settled(),
              "Ludo: another seat rolled a six and moved out");
        check(view()->GetBoard()->GetPieceStep(model()->GetClientPosFormMyServerPos(0), 0) == 0,
              "Ludo: the other seat's piece on its start square");

        server.setReplies(ludo::kRollReq, {ludo::dice(1, 6)});
        check(feed(ludo::turn(1)) && settled() && host.tapOn(dice()->GetRollButton()), "Ludo: the own roll tapped");
        check(pump([] { return model()->m_iDiceNum == 6; }) && settled(), "Ludo: the server's six shown");
        ludo::Move out;
        out.seat = 1;
        out.piece = 3;
        out.target = 0;
        server.setReplies(ludo::kMoveReq, {ludo::move(out)});
        check(host.tapOn(map()->GetPiece(1, 3)) && received(ludo::kMoveReq, 1), "Ludo: the own piece tapped");
        check(pump([] {
                  return GameViewBase::m_iLockMainMsgCount > 0 || map()->GetPiece(1, 3)->GetStep() == 0;
              }) && settled() && map()->GetPiece(1, 3)->GetStep() == 0,
              "Ludo: the server's echo moved the own piece out");
        check(feed(ludo::turn(2)) && settled() && model()->m_iCurrPos == 2, "Ludo: the next seat's turn");
        return steadyFrames(host, [] { return model()->m_iCurrPos == 2 && view()->isRunning(); },
                            "Ludo: the table on another seat's turn");
    }

private:
    static ns_ludo::Ludo_Map* map() { return dynamic_cast<ns_ludo::Ludo_Map*>(view()->GetBoard()); }
    static ns_ludo::Ludo_Dice* dice() { return dynamic_cast<ns_ludo::Ludo_Dice*>(view()->GetDice()); }
    // Frames (time running) until nothing holds or waits.
    bool settled()
    {
        return host.runUntil(
            [] { return GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0; }, 1800);
    }
};

} // namespace

Screen ludoScreen()
{
    return {"Ludo match at four seats", [] { return LudoMatch().measure(); }};
}

} // namespace appflows
