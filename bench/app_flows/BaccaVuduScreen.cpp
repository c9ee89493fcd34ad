// A bacca vudu round against the scripted server, as its round test plays it: a chip chosen and a
// bet tapped on an area, the countdown, the deal and the reveal, the settlement to the coins of the
// server's ledger; then the table waits for the next round.
#include "bench/app_flows/Screens.h"
#include "tests/games/bacca_vudu/BaccaViewFixture.h"

namespace appflows {
namespace {

using namespace baccaview;

class BaccaRound : public BaccaViewTest {
public:
    void TestBody() override {}

    Figures measure()
    {
        enter();
        check(authens == std::vector<int>{0}, "bacca vudu: entered and authenticated");
        startRound();
        check(tapChip(1) && tapArea(1) && betsAnswered(1), "bacca vudu: a chip chosen and a bet tapped on area 1");
        check(bacca.ownBets() == (bacca::Areas{0, 200, 0, 0}) && coins() == bacca.coins(),
              "bacca vudu: the bet taken by the server");
        play(13.5); // the countdown runs out
        bacca.stop(BankerHand(), AreaHands());
        check(host.pumpUntil([&] { return room()->GetState() == 2; }), "bacca vudu: the stop notice");
        play(1.6 + 4.3 + 3.5); // the banner, the deal, the reveal
        check(lock() == 0, "bacca vudu: the cards dealt and revealed");
        bacca.settle(now() + 30);
        check(host.pumpUntil([&] { return room()->GetState() != 2; }), "bacca vudu: the settlement");
        check(host.runUntil([&] { return room()->GetState() == 0; }, 300) && lock() == 0 && coins() == bacca.coins(),
              "bacca vudu: the round settled to the server's coins");
        return steadyFrames(host, [&] { return room()->GetState() == 0 && view->isRunning(); },
                            "bacca vudu: the table waiting for the next round");
    }
};

} // namespace

Screen baccaVuduScreen()
{
    return {"bacca vudu round", [] { return BaccaRound().measure(); }};
}

} // namespace appflows
