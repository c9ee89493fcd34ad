// A crash round against the scripted crash server, as its round test plays it: a bet tapped in
// the betting time, the flight, the cash-out tapped at 2.5x, the crash and the round's end with
// the coins of the server's ledger; then the screen waits for the next round.
#include "bench/app_flows/Screens.h"
#include "tests/games/crash/CrashViewFixture.h"

namespace appflows {
namespace {

using namespace crashview;

class CrashRound : public CrashViewTest {
public:
    void TestBody() override {}

    Figures measure()
    {
        enterCrash();
        check(crashView && crashView->isVisible() && !room()->m_vcBetList.empty(), "crash: entered with its table");
        crashServer.startBetting(5);
        check(playUntil([&] { return room()->GetState() == 1; }), "crash: the betting time");
        tapBet(0);
        check(playUntil([&] { return crashServer.bet(0).live; }), "crash: the bet tapped and taken");
        settle();
        const int64_t staked = room()->m_vcSlots[0].llAmount;
        crashServer.stopBetting();
        check(playUntil([&] { return room()->GetState() == 2; }), "crash: the flight");
        crashServer.fly(100, 0);
        crashServer.fly(250, 300);
        check(playUntil([&] { return room()->m_fShownRatio >= 250; }), "crash: the multiplier at 2.5x");
        check(tapButton(0, "btnCollectBet"), "crash: the cash-out tapped");
        check(playUntil([&] { return crashView->GetTargetCoins() == 0 && coins() == kCoins - staked + staked * 5 / 2; }),
              "crash: cashed out at 2.5x");
        crashServer.crash(310, 600);
        check(playUntil([&] { return lock() == 0 && crashView->GetEffect()->GetCrashTime() == 0; }),
              "crash: the crash at 3.1x");
        crashServer.endRound();
        check(playUntil([&] { return room()->GetState() == 3; }), "crash: the round's end");
        settle();
        check(crashServer.ledger() == coins() && sentCrash(0xA004).size() == 1 && sentCrash(0xA007).size() == 1,
              "crash: one bet and one cash-out answered, the coins the server's");
        return steadyFrames(host, [&] { return room()->GetState() == 3 && crashView->isRunning(); },
                            "crash: the screen waiting for the next round");
    }
};

} // namespace

Screen crashScreen()
{
    return {"crash round", [] { return CrashRound().measure(); }};
}

} // namespace appflows
