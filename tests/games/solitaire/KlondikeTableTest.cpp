/*
 * Plays a solitaire table through simulated touches and stepped time and checks what the player
 * would see: hints, the game-over window, settings, rotation, clock and score, automatic
 * completion, tips, undo and the turn of a card. A test first enters a table, and several then
 * replace its piles with stage() so that one exact situation stands there. Moves and animations
 * advance only as host time is stepped, so the waits between an action and its check belong to the
 * test. Stored settings outlive a table, which is why some tests quit to the chooser and enter
 * again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "framework/AudioMgr.h"
#include "tests/games/solitaire/KlondikeFixture.h"

namespace {

using namespace klongtest;

eng::Size frame() { return eng::Director::getInstance()->getOpenGLView()->getFrameSize(); }

// The undo test's deal: stock ace of spades on top, ace of hearts on column 1.
std::vector<int> AcesDeck()
{
    // Red tops that fit nothing, the ace of hearts on column 1, the ace of spades turned first.
    const std::pair<std::size_t, int> placed[] = {{0, Card(2, 13)},  {7, Card(2, 1)},   {13, Card(4, 13)},
                                                  {18, Card(2, 12)}, {22, Card(4, 12)}, {25, Card(2, 11)},
                                                  {27, Card(4, 11)}, {51, Card(1, 1)}};
    // The deal lays rows of 7, 6, 5, 4, 3, 2 and 1 cards, so positions 0, 7, 13, 18, 22, 25 and 27
    // are the open cards of columns 0 to 6. Position 51 is the end of the stock, which is turned
    // first.
    std::vector<int> deck = Klong_Deal::OrderedDeck();
    // Swapping keeps the set of cards unchanged, without duplicates. The positions and the values
    // are all distinct, so a later swap cannot move a card that an earlier one placed.
    for (const auto& [at, value] : placed)
        std::swap(*std::find(deck.begin(), deck.end(), value), deck[at]);
    return deck;
}

// Adds a known way into the table and a way to set up its piles without playing to that point.
class KlondikeTableTest : public KlondikeTest {
protected:
    // The order matters: the stored 1 keeps the tip window from opening over the table, and the
    // deck must be fixed before enterKlondike() deals it.
    void enterTable(const std::vector<int>& deck)
    {
        store("klong_newGuide_1", 1);
        fixNextDeck(deck);
        enterSolitaire();
        enterKlondike();
    }
    // Gives the first step in the showing state, or null when no hint is on display; the tests use
    // null as the sign that the hints have stopped.
    static const TipsStep* showing()
    {
        for (const TipsStep* step : table()->TipsSteps())
            if (step->state == TipsStep::kShowing)
                return step;
        return nullptr;
    }
    // Replaces the columns, foundations, waste and stock.
    static void stage(const std::vector<std::vector<int>>& columns, const std::vector<int>& stock,
                      const std::vector<int>& wasteCards = {}, int fullFoundations = 0, int faceDown = 0)
    {
        // Columns beyond the given list are emptied too. The face-down count applies to column 0
        // alone: with faceDown 6 its first six cards lie on their faces and the rest are open.
        for (int i = 0; i < 7; ++i) {
            column(i)->ClearCards();
            for (std::size_t k = 0; i < static_cast<int>(columns.size()) && k < columns[i].size(); ++k)
                column(i)->AddCard(columns[i][k], static_cast<int>(k) < faceDown && i == 0, true);
        }
        // A filled foundation f holds ace to king of suit f + 1, so 4 lays out all 52 cards and 0
        // leaves the foundations empty.
        for (int f = 0; f < 4; ++f) {
            foundation(f)->ClearCards();
            for (int rank = 1; f < fullFoundations && rank <= 13; ++rank)
                foundation(f)->AddCard(Card(f + 1, rank), false, true);
        }
        waste()->ClearCards();
        for (int value : wasteCards)
            waste()->AddCard(value, false, false);
        waste()->ShiftFan(false);
        // The stock is a plain list of values whose last entry is turned next. The visible back is
        // a separate node and has to be set to match; an empty stock shows none.
        table()->StockCards() = stock;
        waste()->ShowStockBack(!stock.empty());
    }
};

TEST_F(KlondikeTableTest, HintsComeInOrderAndTheIdleHintBlinksAfterElevenSeconds)
{
    enterTable(AcesDeck());
    ASSERT_EQ(Card(2, 1), column(1)->TopCard()->GetCardValue());
    pressStock();
    ASSERT_EQ(Card(1, 1), waste()->TopCard()->GetCardValue());
    // The column's ace is suggested first, then the waste's ace, then turning the stock. The
    // fourth press wraps round to the first suggestion.
    const eng::Node* expected[] = {column(1)->TopCard(), waste()->TopCard(), waste()->StockBack(), column(1)->TopCard()};
    for (const eng::Node* node : expected) {
        ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnHint)));
        ASSERT_NE(nullptr, showing());
        // Text for a failure message: each step's state, then c for the column's ace, w for the
        // waste's, s for the stock back or ? for anything else.
        std::string states;
        for (const TipsStep* step : table()->TipsSteps())
            states += std::to_string(step->state) + (step->card == column(1)->TopCard() ? "c" : step->card == waste()->TopCard() ? "w" : step->card == waste()->StockBack() ? "s" : "?") + " ";
        EXPECT_EQ(node, showing()->card) << states;
        host.stepSeconds(1.7);
    }
    EXPECT_GE(plays("klon_tips"), 4);

    // Touching a pile hides every suggestion; the idle hint blinks after 11 s without action.
    host.tap(centre(column(3)->TopCard()));
    EXPECT_EQ(nullptr, showing());
    double idle = 0;
    // Steps of 0.1 s find the moment closely enough. If no hint comes, the loop ends at 14 s and
    // the upper bound below fails.
    while (!showing() && idle < 14) {
        host.stepSeconds(0.1);
        idle += 0.1;
    }
    EXPECT_GT(idle, 10.0);
    EXPECT_LE(idle, 12.1);
    ASSERT_NE(nullptr, showing());
    EXPECT_EQ(column(1)->TopCard(), showing()->card);
    host.tap(centre(column(3)->TopCard()));
    EXPECT_EQ(nullptr, showing());
}

TEST_F(KlondikeTableTest, AStuckTableOpensTheGameOverWindowAndFullFoundationsNever)
{
    enterTable(AcesDeck());
    // Black kings, queens, jacks and a ten: nothing fits anything; the last stock card is a red 8.
    stage({{Card(1, 13)}, {Card(3, 13)}, {Card(1, 12)}, {Card(3, 12)}, {Card(1, 11)}, {Card(3, 11)}, {Card(1, 10)}},
          {Card(2, 8)});
    settle();
    // The check follows the turn of the last stock card. The red 8 would need a black 9, and the
    // lowest column card is a black 10.
    pressStock();
    ASSERT_NE(nullptr, table()->OverLayer());
    EXPECT_TRUE(table()->IsPaused());
    host.stepSeconds(0.5);
    EXPECT_EQ(255, table()->OverLayer()->RetryButton()->getOpacity());
    // Retry: a new table.
    Klong_MainGame* old = table();
    // Retry replaces the table object, so the old pointer serves for comparison only and must not
    // be read after this click.
    ASSERT_TRUE(click(table()->OverLayer()->RetryButton()));
    host.step(2);
    ASSERT_NE(nullptr, table());
    EXPECT_NE(old, table());
    EXPECT_FALSE(chooser()->isVisible());
    host.stepSeconds(3.3);

    // Full foundations: the check never opens the window.
    stage({}, {}, {}, 4);
    // Despite its name, GameOver() is a check: with all cards on the foundations no move is left
    // either, yet the window must stay closed.
    table()->GameOver();
    EXPECT_EQ(nullptr, table()->OverLayer());
    // A stuck table again, then back to the chooser.
    stage({{Card(1, 13)}, {Card(3, 13)}}, {}, {Card(2, 8)});
    // Five columns are empty, yet the table counts as stuck: a red 8 may not fill an empty column,
    // and moving a lone king to another empty one gains nothing.
    table()->GameOver();
    ASSERT_NE(nullptr, table()->OverLayer());
    ASSERT_TRUE(click(table()->OverLayer()->BackButton()));
    host.step(2);
    EXPECT_EQ(nullptr, table());
    EXPECT_TRUE(chooser()->isVisible());
}

// Follows each switch from the click to the stored value and on to the table and the audio
// manager. The switches act at once, while the window is still open.
TEST_F(KlondikeTableTest, SettingsSwitchesAreStoredAndTheWindowPausesTheTable)
{
    enterTable(AcesDeck());
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnSetting)));
    Klong_SettingLayer* settings = table()->SettingLayer();
    ASSERT_NE(nullptr, settings);
    EXPECT_TRUE(table()->IsPaused());
    EXPECT_TRUE(settings->IsSwitchOn(Klong_SettingLayer::kTap));
    EXPECT_EQ(AudioMgr::getInstance()->getMusicStatus(), settings->IsSwitchOn(Klong_SettingLayer::kMusic));
    ASSERT_TRUE(click(settings->SwitchButton(Klong_SettingLayer::kTap)));
    EXPECT_FALSE(settings->IsSwitchOn(Klong_SettingLayer::kTap));
    // Tap-to-move off is stored as 0, while IsClickClose() then answers true: the table's flag is
    // the inverse of both the switch and the stored value.
    EXPECT_EQ(0, stored("klong_clickClose_1"));
    EXPECT_TRUE(table()->IsClickClose());
    // The music's starting state is read, not assumed, so the checks hold either way: on before
    // gives a stored 0 and silence, off before gives 1 and music.
    const bool musicWas = table()->IsMusicOn();
    ASSERT_TRUE(click(settings->SwitchButton(Klong_SettingLayer::kMusic)));
    EXPECT_EQ(musicWas ? 0 : 1, stored("klong_backgroundMusic_"));
    EXPECT_EQ(!musicWas, AudioMgr::getInstance()->getMusicStatus());
    ASSERT_TRUE(click(settings->SwitchButton(Klong_SettingLayer::kSound)));
    EXPECT_EQ(0, stored("klong_effectSound_"));
    EXPECT_FALSE(table()->IsEffectOn());
    EXPECT_FALSE(AudioMgr::getInstance()->getSoundStatus());
    ASSERT_TRUE(click(settings->CloseButton()));
    EXPECT_EQ(nullptr, table()->SettingLayer());
    EXPECT_FALSE(table()->IsPaused());

    // Tap-to-move off: a tap on a card is a drop that goes back.
    const eng::Vec2 before = column(1)->TopCard()->getPosition();
    tap(column(1)->TopCard());
    EXPECT_EQ(Card(2, 1), column(1)->TopCard()->GetCardValue());
    EXPECT_EQ(before, column(1)->TopCard()->getPosition());
    EXPECT_TRUE(foundation(0)->Empty());

    // Quit: back to the chooser, values kept.
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnSetting)));
    ASSERT_TRUE(click(table()->SettingLayer()->QuitButton()));
    host.step(2);
    EXPECT_EQ(nullptr, table());
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_EQ(0, stored("klong_clickClose_1"));
}

TEST_F(KlondikeTableTest, RotationRoundTripAndTheScrollButtonsOfALongColumn)
{
    enterTable(AcesDeck());
    ASSERT_EQ(eng::Size(720, 1280), frame());
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnRotate)));
    EXPECT_EQ(eng::Size(1280, 720), frame());
    // In the store 0 means landscape. The value is written by the rotation itself, not on leaving
    // the table.
    EXPECT_EQ(0, stored("klong_orientation_1"));
    EXPECT_EQ(40, table()->ColGap());
    // The title bar stays up in landscape, at the top centre: (M.x - w/2, H - h + 10).
    {
        eng::Node* bar = table()->GetLabel("scorelabel")->getParent();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        const eng::Size own = bar->getContentSize();
        EXPECT_EQ(bar->getPosition(),
                  eng::Vec2(GameSceneBase::m_ptSceneMid.x - own.width / 2, visible.height - own.height + 10));
    }
    // Six face-down cards under a run king to ace run off the bottom.
    std::vector<int> longColumn;
    // Six backs and thirteen open cards make 19, the longest column a game can produce. It stands
    // on column 0 here because stage() turns cards down only there.
    for (int k = 0; k < 6; ++k)
        longColumn.push_back(Card(3, 2 + k));
    // Odd ranks are spades and even ranks hearts, so king, queen, jack read black, red, black and
    // the run is a legal one.
    for (int rank = 13; rank >= 1; --rank)
        longColumn.push_back(Card(rank % 2 ? 1 : 2, rank));
    stage({longColumn}, {Card(4, 1)}, {}, 0, 6);
    // State 1 is the full spread and offers the button that compresses it; state 2 is the
    // compressed column, marked by its badge. The two scroll buttons switch between them.
    EXPECT_EQ(1, table()->GetBtnState(0));
    ASSERT_TRUE(table()->ScrollButton(0, false)->isVisible());
    ASSERT_TRUE(click(table()->ScrollButton(0, false)));
    EXPECT_EQ(2, table()->GetBtnState(0));
    EXPECT_TRUE(column(0)->Badge()->isVisible());
    const float compressedTop = column(0)->TopCard()->getPositionY();
    ASSERT_TRUE(click(table()->ScrollButton(0, true)));
    EXPECT_EQ(1, table()->GetBtnState(0));
    EXPECT_FALSE(column(0)->Badge()->isVisible());
    // y grows upwards, so the top card of the spread column has the smaller value.
    EXPECT_LT(column(0)->TopCard()->getPositionY(), compressedTop);

    // Leaving turns the device back to portrait but keeps the stored landscape.
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnSetting)));
    ASSERT_TRUE(click(table()->SettingLayer()->QuitButton()));
    host.step(2);
    EXPECT_EQ(eng::Size(720, 1280), frame());
    EXPECT_EQ(0, stored("klong_orientation_1"));
    enterKlondike();
    EXPECT_EQ(eng::Size(1280, 720), frame()) << "the next table enters in landscape";
    // The compressed state must not carry over to a new table; states 0 and 1 are both accepted.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(0, table()->GetBtnState(i) == 2 ? 1 : 0);
}

TEST_F(KlondikeTableTest, ClockScoreBonusAndTheDebounce)
{
    enterTable(AcesDeck());
    struct Clock {
        int h, m, s;
        const char* shown;
    } clocks[] = {{0, 0, 0, "00:01"}, {0, 59, 59, "01:00:00"}, {1, 59, 59, "02:00:00"}, {59, 59, 59, "60:00:00"}};
    for (const Clock& c : clocks) {
        // The clock is set one second before the expected text. Hours appear once there is a full
        // one, so the first row reads 00:01 and the second 01:00:00.
        table()->SetClock(c.h, c.m, c.s);
        host.stepSeconds(1.0);
        EXPECT_EQ(c.shown, table()->GetLabel("timelabel")->getString());
    }
    host.stepSeconds(3.0);
    EXPECT_EQ("60:00:00", table()->GetLabel("timelabel")->getString()) << "the clock stops";

    struct Bonus {
        int seconds, bonus;
    } bonuses[] = {{0, 0}, {1, 700000}, {100, 7000}, {20000, 35}, {20001, 0}};
    // The values follow 700000 / seconds: 100 gives 7000 and 20000 gives 35. 20001 would still
    // give 34, so its 0 marks a cut-off after 20000 s. Zero seconds also gives 0, where the
    // division has no result.
    for (const Bonus& b : bonuses)
        EXPECT_EQ(b.bonus, Klong_MainGame::TimeBonus(b.seconds)) << b.seconds;

    struct Delta {
        int delta, score;
    } deltas[] = {{10, 10}, {-15, 0}, {-10, 0}, {10, 10}, {5, 15}, {-5, 10}};
    // The rows build on each other and need a score of 0 at the start. GetScore() adds its
    // argument and stops at zero: 10 - 15 gives 0, not -5, so the later + 10 arrives at 10.
    for (const Delta& d : deltas) {
        table()->GetScore(d.delta);
        EXPECT_EQ(d.score, table()->Score()) << d.delta;
        EXPECT_EQ(std::to_string(d.score), table()->GetLabel("scorelabel")->getString());
    }

    host.stepSeconds(0.2);
    EXPECT_TRUE(table()->CheckIsOnClickTime());
    host.stepSeconds(0.1);
    EXPECT_FALSE(table()->CheckIsOnClickTime()) << "within 150 ms";
    // Now 160 ms have passed since the accepted call but only 60 ms since the refused one, so a
    // refused click must not restart the interval.
    host.stepSeconds(0.06);
    EXPECT_TRUE(table()->CheckIsOnClickTime());

    // A release 10 points away is still a tap; 11 points away is a drop that goes back.
    host.stepSeconds(0.2);
    const eng::Vec2 ace = onCard(column(1)->TopCard());
    host.press(0, ace);
    host.move(0, ace + eng::Vec2(11, 0));
    host.release(0, ace + eng::Vec2(11, 0));
    settle();
    EXPECT_EQ(Card(2, 1), column(1)->TopCard()->GetCardValue());
    host.press(0, ace);
    // The straight distance is about 14 points and this still counts as a tap, so the limit of 10
    // holds for each axis by itself. The start point is still right because the first try put the
    // card back.
    host.move(0, ace + eng::Vec2(10, -10));
    host.release(0, ace + eng::Vec2(10, -10));
    settle();
    EXPECT_EQ(Card(2, 1), foundation(0)->TopCard()->GetCardValue());
}

TEST_F(KlondikeTableTest, TheCompletionSoundsOnTheFirstAndEveryFifthCard)
{
    enterTable(AcesDeck());
    // Foundations up to the nines; tens to kings of each suit in the first four columns.
    std::vector<std::vector<int>> columns(4);
    // Kings go in first, so the tens lie on top and fit the nines on the foundations at once.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 13; rank >= 10; --rank)
            columns[suit - 1].push_back(Card(suit, rank));
    stage(columns, {});
    for (int f = 0; f < 4; ++f)
        for (int rank = 1; rank <= 9; ++rank)
            foundation(f)->AddCard(Card(f + 1, rank), false, true);
    host.step(2);
    ASSERT_TRUE(waste()->IsShowSolveBtn());
    EXPECT_FALSE(waste()->RecycleMark()->isVisible());
    // Sounds and score are compared as differences, so that only the 16 completed cards count: 16
    // times 10 points is 160.
    const int before = plays("klon_toaim");
    const int score = table()->Score();
    // The stock is empty and the solve button stands there, so this press starts the completion
    // instead of turning a card.
    pressStock();
    ASSERT_TRUE(host.runUntil([] { return table()->WinLayer() != nullptr; }, 60 * 5));
    EXPECT_EQ(16, table()->ColManager()->CompletionCount());
    EXPECT_EQ(score + 160, table()->Score());
    host.stepSeconds(0.5);
    EXPECT_EQ(4, plays("klon_toaim") - before) << "the 1st, 6th, 11th and 16th card";
    EXPECT_EQ(0u, table()->UndoCount()) << "the completion writes no undo step";
}

TEST_F(KlondikeTableTest, TheTipWindowPagesAndItsCheckBoxEndTheTips)
{
    // enterTable() is not used here because it stores the 1 that keeps the tip window closed.
    fixNextDeck(AcesDeck());
    enterSolitaire();
    enterKlondike();
    Klong_PopLayer* tips = table()->PopLayer();
    ASSERT_NE(nullptr, tips);
    EXPECT_FALSE(tips->TickBox()->isVisible());
    for (int page = 1; page <= Klong_PopLayer::kLastPage; ++page) {
        ASSERT_TRUE(click(tips->NextButton()));
        EXPECT_EQ(page, tips->Page());
    }
    EXPECT_TRUE(tips->TickBox()->isVisible());
    EXPECT_TRUE(tips->NoMoreTipsLabel()->isVisible());
    ASSERT_TRUE(click(tips->TickBox()));
    EXPECT_EQ(1, stored("klong_newGuide_1"));
    EXPECT_TRUE(tips->TickedBox()->isVisible());
    ASSERT_TRUE(click(tips->TickedBox()));
    EXPECT_EQ(0, stored("klong_newGuide_1"));
    // The empty and the ticked box are two nodes that replace each other. This last click leaves 1
    // stored, and the second table below depends on it.
    ASSERT_TRUE(click(tips->TickBox()));
    EXPECT_EQ(1, stored("klong_newGuide_1"));
    ASSERT_TRUE(click(tips->NextButton()));
    EXPECT_EQ(nullptr, table()->PopLayer()) << "next on the last page closes";
    EXPECT_FALSE(table()->IsPaused());

    // With 1 stored the next table deals without the tips.
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnSetting)));
    ASSERT_TRUE(click(table()->SettingLayer()->QuitButton()));
    host.step(2);
    enterKlondike();
    EXPECT_EQ(nullptr, table()->PopLayer());
}

TEST_F(KlondikeTableTest, AGroupNeverGoesToAFoundationAndAnUndoneRecycleFansTheWaste)
{
    enterTable(AcesDeck());
    stage({{Card(2, 9), Card(1, 2), Card(2, 1)}, {Card(3, 13)}}, {Card(3, 5), Card(3, 6), Card(1, 3)});
    foundation(0)->AddCard(Card(1, 1), false, true);
    const int cantMove = plays("klon_cantmove");
    // The 2 of spades would fit on the ace of spades there. It is refused because the ace of
    // hearts travels with it.
    drag(column(0)->Cards()[1], foundation(0)->convertToWorldSpace(eng::Vec2(50, 74)));
    EXPECT_EQ(3u, column(0)->Count()) << "the 2 with the ace on it goes back";
    EXPECT_EQ(1u, foundation(0)->Count());
    host.stepSeconds(0.2);
    EXPECT_EQ(cantMove + 1, plays("klon_cantmove"));
    // The same 2 alone goes.
    drag(column(0)->TopCard(), foundation(1)->convertToWorldSpace(eng::Vec2(50, 74)));
    EXPECT_EQ(Card(2, 1), foundation(1)->TopCard()->GetCardValue());
    drag(column(0)->TopCard(), foundation(0)->convertToWorldSpace(eng::Vec2(50, 74)));
    EXPECT_EQ(Card(1, 2), foundation(0)->TopCard()->GetCardValue());

    for (int turn = 0; turn < 3; ++turn)
        pressStock();
    ASSERT_EQ(Card(3, 5), waste()->TopCard()->GetCardValue()) << "the stock's last value turns first";
    // The stock is empty, so this press recycles the waste. The list must equal the staged one,
    // which makes the cards turn in the same order again.
    pressStock();
    ASSERT_EQ((std::vector<int>{Card(3, 5), Card(3, 6), Card(1, 3)}), table()->StockCards())
        << "the next turned card is the waste's former bottom card";
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
    ASSERT_EQ(3u, waste()->Count());
    // The undo has to restore the fan as well as the values: the top card at WasteX(), the next 35
    // and the lowest 70 points to its left. The stock is empty again, so no back is shown.
    const float x = table()->WasteX();
    EXPECT_FLOAT_EQ(x, waste()->Cards()[2]->getPositionX());
    EXPECT_FLOAT_EQ(x - 35, waste()->Cards()[1]->getPositionX());
    EXPECT_FLOAT_EQ(x - 70, waste()->Cards()[0]->getPositionX());
    EXPECT_FALSE(waste()->IsStockBackShown());
}

// A card that an undo brings back to the waste lies at the waste's place at once; the cards
// under it slide left.
TEST_F(KlondikeTableTest, AnUndoneWasteMoveLaysItsCardOnTheWasteAtOnce)
{
    enterTable(AcesDeck());
    struct Case {
        std::vector<int> waste;
        const char* what;
    };
    // Each waste ends in the ace of spades, which a tap sends to the empty foundation 0. The cards
    // below it decide how much has to slide on the way back.
    const Case cases[] = {{{Card(1, 1)}, "alone"},
                          {{Card(3, 5), Card(1, 1)}, "over one card"},
                          {{Card(3, 7), Card(3, 6), Card(3, 5), Card(1, 1)}, "over three cards"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage({{Card(3, 13)}}, {Card(3, 9)}, c.waste);
        tap(waste()->TopCard());
        ASSERT_EQ(Card(1, 1), foundation(0)->TopCard()->GetCardValue());
        ASSERT_TRUE(host.click(table()->Button(Klong_MainGame::kBtnUndo)));
        ASSERT_EQ(c.waste.size(), waste()->Count());
        const Klong_OneCard* top = waste()->TopCard();
        ASSERT_EQ(Card(1, 1), top->GetCardValue());
        // The positions are read before settle(), so a card that flew back from the foundation
        // would be caught on its way.
        EXPECT_EQ(eng::Vec2(table()->WasteX(), table()->TopRowY()), top->getPosition());
        if (c.waste.size() > 1) {
            // After the ace had left, this card was the top one at WasteX(). A value above
            // WasteX() - 35 means it has not jumped to its final place.
            EXPECT_GT(waste()->Cards()[c.waste.size() - 2]->getPositionX(), table()->WasteX() - 35)
                << "the card under it slides left";
        }
        settle();
        const float x = table()->WasteX();
        const std::vector<Klong_OneCard*>& cards = waste()->Cards();
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // The fan has three places. With four cards the offsets from bottom to top are 70, 70,
            // 35 and 0, so the two lowest cards lie on each other.
            const std::size_t fromTop = cards.size() - 1 - k;
            EXPECT_FLOAT_EQ(x - 35 * static_cast<float>(std::min<std::size_t>(fromTop, 2)), cards[k]->getPositionX());
        }
    }
}

// The back of a card uncovered in a column lies over it at full width and narrows while the face widens.
TEST_F(KlondikeTableTest, AnUncoveredColumnCardTurnsUnderAShrinkingBack)
{
    enterTable(AcesDeck());
    stage({{Card(3, 9), Card(1, 1)}}, {Card(3, 5)}, {}, 0, 1);
    Klong_OneCard* turned = column(0)->Cards()[0];
    ASSERT_TRUE(turned->IsCardBack());
    // Little time may pass between this swipe and the width checks below, because the turn is over
    // within 0.1 s.
    host.swipe(onCard(column(0)->TopCard()), foundation(0)->convertToWorldSpace(eng::Vec2(50, 74)), 8);
    ASSERT_EQ(Card(1, 1), foundation(0)->TopCard()->GetCardValue());
    ASSERT_FALSE(turned->IsCardBack());
    eng::SpriteFrame* backFrame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("ZZZP_card_bg_2.png");
    ASSERT_NE(nullptr, backFrame);
    // Converting both lower corners takes in the scale of the node and of its parents, which the
    // content size leaves out.
    auto worldWidth = [](eng::Node* node) {
        return node->convertToWorldSpace(eng::Vec2(node->getContentSize().width, 0)).x -
               node->convertToWorldSpace(eng::Vec2(0, 0)).x;
    };
    eng::Sprite* back = nullptr;
    // std::function lets the lambda call itself. The last match wins, but column 0 holds just the
    // turned card by now, so a visible back can only be the one that covers it.
    std::function<void(eng::Node*)> find = [&](eng::Node* node) {
        for (eng::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->isVisible() && sprite->isFrameDisplayed(backFrame))
                back = sprite;
            find(child);
        }
    };
    find(column(0));
    ASSERT_NE(nullptr, back) << "a back over the turned card";
    // The lower left corners coincide although the widths differ, so the left edge stays fixed
    // during the turn.
    EXPECT_EQ(turned->convertToWorldSpace(eng::Vec2(0, 0)), back->convertToWorldSpace(eng::Vec2(0, 0)));
    const float full = turned->getContentSize().width;
    EXPECT_GT(worldWidth(back), full / 2) << "the back starts at the card's width";
    EXPECT_LT(worldWidth(turned), full / 2) << "the face starts narrow";
    host.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(full, worldWidth(turned));
    // find() leaves the pointer alone when nothing matches, so without this reset the sprite found
    // earlier would still be reported.
    back = nullptr;
    find(column(0));
    EXPECT_EQ(nullptr, back) << "the back removed itself";
}

} // namespace
