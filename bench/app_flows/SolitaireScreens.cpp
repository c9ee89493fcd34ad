// Klondike and TriPeaks entered from the lobby with fixed decks, as their play tests play them:
// moves by the hints' taps on Klondike's table, a run of peaks tapped on TriPeaks'; then the
// table waits for the next move.
#include "bench/app_flows/Screens.h"
#include "tests/games/solitaire/TripeaksFixture.h"

namespace appflows {
namespace {

using namespace klongtest;

class KlondikeGame : public KlondikeTest {
public:
    void TestBody() override {}

    Figures measure()
    {
        store("klong_newGuide_1", 1);
        fixNextDeck(WinnableDeck());
        enterSolitaire();
        enterKlondike();
        check(table() && isWholeDeck() && column(5)->TopCard()->GetCardValue() == Card(1, 7),
              "Klondike: the fixed deal on the table");
        for (int move = 0; move < 8; ++move)
            check(followHint(), "Klondike: move " + std::to_string(move) + " by the hint");
        check(isWholeDeck() && foundation(0)->Count() + foundation(1)->Count() + foundation(2)->Count() +
                                       foundation(3)->Count() > 0,
              "Klondike: cards on the foundations, the deck whole");
        return steadyFrames(host, [] { return table() && table()->isRunning() && !table()->IsBusy(); },
                            "Klondike: the table waiting for a move");
    }

private:
    // The hint's card tapped (or the stock pressed when it points there).
    bool followHint()
    {
        if (!click(table()->Button(Klong_MainGame::kBtnHint)))
            return false;
        const TipsStep* shown = nullptr;
        for (const TipsStep* step : table()->TipsSteps())
            if (step->state == TipsStep::kShowing)
                shown = step;
        if (!shown)
            return false;
        if (shown->card == waste()->StockBack() || shown->card == waste()->EmptyFrame())
            pressStock();
        else
            tap(shown->card ? shown->card : shown->run.front());
        return true;
    }
};

class TripeaksGame : public TripeaksTest {
public:
    void TestBody() override {}

    Figures measure()
    {
        enterTripeaks(ChainDeck());
        check(tri() && layer()->PlayCards().size() == 28 && distinctDeck(), "TriPeaks: the fixed deal on the table");
        const std::vector<int> order = ClearOrder();
        for (int j = 0; j < 6; ++j)
            tapSlot(order[static_cast<std::size_t>(j)]);
        check(tri()->GameScore() == 100 + 300 + 500 + 700 + 900 + 1100 && layer()->PlayCards().size() == 22,
              "TriPeaks: a run of six peaks cards tapped");
        return steadyFrames(host, [] { return tri() && tri()->isRunning() && !layer()->CheckIsPlayAniming(); },
                            "TriPeaks: the table waiting for a move");
    }
};

} // namespace

Screen klondikeScreen()
{
    return {"Klondike", [] { return KlondikeGame().measure(); }};
}

Screen tripeaksScreen()
{
    return {"TriPeaks", [] { return TripeaksGame().measure(); }};
}

} // namespace appflows
