// A lucky football series against the scripted server, as its round test plays it: entered with
// the table notice, two goals shot and their animations played, the winnings collected to the
// coins of the server's ledger; then the screen waits for the next shot.
#include "bench/app_flows/Screens.h"
#include "games/lucky_football/LuckyFootballEffect.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"

namespace appflows {
namespace {

using namespace footballscreen;

class FootballRound : public LuckyFootballScreenTest {
public:
    void TestBody() override {}

    // Nothing left of the collect on the effects layer, and the marks pulsing on the goal.
    bool waiting() const
    {
        const eng::Node* marks = node("imgAllShoot");
        return view->GetEffect() && view->GetEffect()->getChildrenCount() == 0 && marks &&
               marks->getNumberOfRunningActions() > 0;
    }

    Figures measure()
    {
        ledger.noticeOnEntry(0, 0);
        enter();
        check(view->isVisible() && room()->m_iBetMoney == 1000, "lucky football: entered with the table notice");
        ledger.scriptShots({true, true}, 1000, 0);
        shoot(3);
        shoot(7);
        check(playShown() && room()->m_iProgressIndex == 2 && room()->m_iWinMoney == 2500,
              "lucky football: two goals shot and shown");
        ledger.scriptCollect();
        view->OnClickCollect();
        check(host.pumpUntil([&] { return view->IsResultHeld(); }), "lucky football: the collect answered");
        view->CallBackGameAni(LuckyFootballGameView::kAniCoinsArrived, 0);
        check(playShown() && lock() == 0 && room()->Coins() == ledger.coins() && room()->Coins() == 11500,
              "lucky football: the winnings collected, the coins the server's");
        check(ledger.shots().size() == 2 && sentCount(football::kCollectReq) == 1,
              "lucky football: two shots and a collect answered");
        // The collect's coins fly and its bursts play out; then the goal's marks pulse, the
        // screen's own loop while it waits.
        check(host.runUntil([&] { return waiting(); }, 900), "lucky football: the collect's animations played out");
        return steadyFrames(host, [&] { return lock() == 0 && view->isRunning(); },
                            "lucky football: the screen waiting for the next shot");
    }
};

} // namespace

Screen luckyFootballScreen()
{
    return {"lucky football round", [] { return FootballRound().measure(); }};
}

} // namespace appflows
