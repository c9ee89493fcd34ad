/*
 * Drives the solitaire through its real screens, from lobby to chooser to table and back, and
 * checks what the player would see, hear and find stored. Tests that need certain values in the
 * settings store them before entering the solitaire, and those that need a known deal also queue
 * the random draws first. From then on they act by taps, drags and button clicks, and the fixture
 * waits for the table to go idle after its own moves. Card conservation is the recurring check:
 * stock, waste, foundations and columns together must still make up the ordered deck after a move
 * or an undo.
 */
#include <algorithm>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "framework/SoundManage.h"
#include "games/solitaire/Klong_Res.h"
#include "support/Recorders.h"
#include "tests/games/solitaire/KlondikeFixture.h"

namespace {

using namespace klongtest;

// The current orientation shows in this size: 720 x 1280 is portrait, 1280 x 720 is landscape.
eng::Size frame() { return eng::Director::getInstance()->getOpenGLView()->getFrameSize(); }

// Follows one visit from entry to exit. Projection, frame size and orientation flag are checked
// both inside and after leaving, because the solitaire changes all three and the lobby depends on
// getting them back.
TEST_F(KlondikeTest, FromTheLobbyToTheChooserAndBackRestoresTheLobby)
{
    // Stored before entering, as the chooser's labels are read right after entry. Key suffix 2
    // belongs to label index 1, so the first score stays "0".
    store("klong_maxScore_2", 880);
    ASSERT_EQ(eng::Director::Projection::_2D, eng::Director::getInstance()->getProjection());
    enterSolitaire();
    // The lobby's switches of this visit.
    GameViewBase::m_GlobalInfo.m_bOpenMusic = false;
    // Music off and sound on are deliberately different, so a mix-up of the two switches on the
    // way out would show.
    GameViewBase::m_GlobalInfo.m_bOpenSound = true;
    EXPECT_EQ(eng::Director::Projection::_3D, eng::Director::getInstance()->getProjection());
    EXPECT_EQ(eng::Size(720, 1280), frame());
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    ASSERT_EQ(2u, chooser()->NameLabels().size());
    EXPECT_EQ("KLONDIKE", chooser()->NameLabels()[0]->getString());
    EXPECT_EQ("TRIPEAKS", chooser()->NameLabels()[1]->getString());
    EXPECT_EQ("0", chooser()->ScoreLabels()[0]->getString());
    EXPECT_EQ("880", chooser()->ScoreLabels()[1]->getString());
    // Right-aligned row: "RECORD" ends 25 points before the score.
    const float scoreWidth = chooser()->ScoreLabels()[1]->getContentSize().width;
    EXPECT_FLOAT_EQ(Klong_ChooseLayer::kRowRight - scoreWidth - 25, chooser()->RecordLabels()[1]->getPositionX());
    // The third button only clicks (silently on a fresh device).
    ASSERT_TRUE(host.click(chooser()->GameButton(2)));
    EXPECT_EQ(nullptr, table());
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_EQ(0, plays("klon_clickbtn"));

    // The recorder has to exist before the click, or the onExit line could be logged without being
    // caught.
    eng::test::LogRecorder log;
    ASSERT_TRUE(host.click(chooser()->BackButton()));
    host.stepSeconds(0.1);
    EXPECT_TRUE(log.contains("Klong_LoginLayer::onExit ")) << "the entry layer leaves with the view";
    float music = 0, sound = 0;
    // Both start as the opposite of what is expected, so the checks pass only if GetAllAttribute
    // really fills them in.
    bool musicOn = true, soundOn = false;
    SoundManage::shareSoundManage()->GetAllAttribute(music, sound, musicOn, soundOn);
    EXPECT_FALSE(musicOn) << "the lobby's switches, not the solitaire's";
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(eng::Director::Projection::_2D, eng::Director::getInstance()->getProjection());
    EXPECT_EQ(eng::Size(1280, 720), frame());
    EXPECT_EQ(0, GameSceneBase::m_iGameOrientation);
    host.stepSeconds(1.0);
    // Either outcome counts as gone: the global pointer is cleared, or the scene it points to no
    // longer runs. The null test comes first so that isRunning() is not called through a null
    // pointer.
    EXPECT_TRUE(!g_pKLMainSceneInstance || !g_pKLMainSceneInstance->isRunning()) << "the view is gone";
}

// The entry layer hides the chooser for any game number it is asked for; only 1 and 2 make a table.
TEST_F(KlondikeTest, EnteringAGameHidesTheChooserWhateverItsNumber)
{
    enterSolitaire();
    for (int game : {0, 3, -1}) {
        // The previous round left the chooser hidden, so it is reopened and confirmed visible;
        // otherwise the second and third numbers would prove nothing.
        login()->OpenChooseLayer();
        ASSERT_TRUE(chooser()->isVisible());
        login()->CallBack_EnterGame(game);
        EXPECT_FALSE(chooser()->isVisible()) << game;
        EXPECT_EQ(nullptr, table()) << game;
    }
}

// The entry layer's screen check: a landscape frame is turned to portrait; a portrait one only
// records the portrait orientation. The resource text buffer clears to zeros.
TEST_F(KlondikeTest, TheEntryLayerTurnsALandscapeFrameToPortrait)
{
    enterSolitaire();
    ASSERT_EQ(eng::Size(720, 1280), frame());
    // Reset by hand while the frame is already portrait, so the 1 expected below can only come
    // from ChangeScreen, which must leave the frame size alone here.
    GameSceneBase::m_iGameOrientation = 0;
    login()->ChangeScreen(3);
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    EXPECT_EQ(eng::Size(720, 1280), frame());
    // Puts the frame back to landscape, which gives the second ChangeScreen call something to
    // turn.
    GameSceneBase::m_pGameScene->ChangeDeviceOrientation(false);
    ASSERT_EQ(eng::Size(1280, 720), frame());
    login()->ChangeScreen(0);
    EXPECT_EQ(eng::Size(720, 1280), frame());
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    EXPECT_EQ(eng::Size(720, 1280), eng::Director::getInstance()->getVisibleSize()) << "the portrait design size";

    // Fills the whole buffer and sets a non-zero length first, since a buffer that was already
    // zero would pass without any reset. g_szResContent is an array, so sizeof covers all of it.
    std::memset(g_szResContent, 'x', sizeof g_szResContent);
    g_iResContentLen = 7;
    ResetResContent();
    EXPECT_EQ(0, g_iResContentLen);
    EXPECT_TRUE(std::all_of(std::begin(g_szResContent), std::end(g_szResContent), [](char c) { return c == 0; }));
}

// With no counter stored beforehand, the deal is fixed and its top cards can be written out.
// Column i holds i + 1 cards, i of them face down, so 28 cards lie on the table and 52 - 28 = 24
// remain in the stock.
TEST_F(KlondikeTest, TheFirstGameDealsTextZeroAndOpensTheTips)
{
    enterSolitaire();
    enterKlondike();
    const int tops[7] = {Card(4, 3), Card(1, 3), Card(3, 1), Card(4, 12), Card(2, 8), Card(3, 11), Card(1, 1)};
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(static_cast<std::size_t>(i + 1), column(i)->Count()) << i;
        EXPECT_EQ(tops[i], column(i)->TopCard()->GetCardValue()) << i;
        EXPECT_FALSE(column(i)->TopCard()->IsCardBack());
        EXPECT_EQ(i, column(i)->FaceDownCount());
    }
    EXPECT_EQ(24u, table()->StockCards().size());
    EXPECT_TRUE(isWholeDeck());
    EXPECT_EQ(1, stored("klong_gameNum_1"));
    // Each foundation shows its slot and ace mark at (2, 1), anchored at the lower-left, z 0.
    for (int f = 0; f < 4; ++f) {
        int pictures = 0;
        for (eng::Node* child : foundation(f)->getChildren())
            if (child->getName() == "slot") {
                ++pictures;
                EXPECT_EQ(0, child->getLocalZOrder()) << f;
                EXPECT_EQ(eng::Vec2(2, 1), child->getPosition()) << f;
                EXPECT_EQ(eng::Vec2(0, 0), child->getAnchorPoint()) << f;
            }
        EXPECT_EQ(2, pictures) << f;
    }
    ASSERT_NE(nullptr, table()->PopLayer()) << "the tip window opens while klong_newGuide_ is 0";
    EXPECT_TRUE(table()->IsPaused());
    EXPECT_EQ(0, table()->PopLayer()->Page());
    ASSERT_TRUE(click(table()->PopLayer()->CloseButton()));
    EXPECT_EQ(nullptr, table()->PopLayer());
    EXPECT_FALSE(table()->IsPaused());
}

// A stored counter of 4 makes this the fifth game. No draws are scripted, so the random seam
// answers 0 each time, which is what makes the stock draws predictable. The guide flag is set to 1
// to keep the tip window from opening and pausing the table.
TEST_F(KlondikeTest, TheFifthGameRunsTheFaceDownAdjustment)
{
    store("klong_gameNum_1", 4);
    store("klong_newGuide_1", 1);
    enterSolitaire();
    enterKlondike();
    EXPECT_EQ(5, stored("klong_gameNum_1"));
    // Fixed deal 4 with the stock drawn at index 0: suit-major order of the 24 others.
    EXPECT_EQ(Card(2, 10), column(4)->TopCard()->GetCardValue());
    EXPECT_EQ(Card(1, 2), column(4)->Cards()[0]->GetCardValue()) << "the queen of suit 2 went to the stock";
    EXPECT_EQ(Card(4, 12), column(4)->Cards()[3]->GetCardValue());
    EXPECT_EQ(Card(2, 12), column(6)->Cards()[1]->GetCardValue()) << "column 6 took it back for its five";
    EXPECT_EQ(Card(2, 5), table()->StockCards().front());
    EXPECT_TRUE(isWholeDeck());
    EXPECT_EQ(nullptr, table()->PopLayer());
}

// Lets the game's own hints choose the moves, so the hint search, the moves and the scoring are
// exercised together until the solve button appears. The stored best of 100 is there to be beaten
// at the end.
TEST_F(KlondikeTest, ASeededDealPlayedToAWinByHintsTapsDragsAndTheSolveButton)
{
    store("klong_newGuide_1", 1);
    store("klong_maxScore_1", 100);
    // Scripted after the fixture's constructor, which empties the queue, and before the table
    // exists. The draws are consumed in order, so an extra draw ahead of the shuffle would shift
    // the whole deck.
    fixNextDeck(WinnableDeck());
    enterSolitaire();
    enterKlondike();
    ASSERT_EQ(Card(1, 7), column(5)->TopCard()->GetCardValue());
    ASSERT_TRUE(isWholeDeck());
    bool dragged = false;
    // The limit of 200 moves stops the loop if the hints go round in circles; the solve button
    // assertion after the loop then fails.
    for (int move = 0; move < 200 && !waste()->IsShowSolveBtn(); ++move) {
        ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnHint)));
        const TipsStep* shown = nullptr;
        for (const TipsStep* step : table()->TipsSteps())
            if (step->state == TipsStep::kShowing)
                shown = step;
        ASSERT_NE(nullptr, shown) << "move " << move;
        if (shown->card == waste()->StockBack() || shown->card == waste()->EmptyFrame()) {
            pressStock();
        } else if (!dragged && shown->card && shown->card == waste()->TopCard()) {
            // The first waste card goes by a drag onto the first foundation.
            drag(waste()->TopCard(), foundation(0)->convertToWorldSpace(eng::Vec2(50, 74)));
            dragged = true;
        } else {
            // A hint names either a single card or a run. For a run the first card is tapped, and
            // the rest are expected to follow it.
            eng::Node* card = shown->card ? shown->card : shown->run.front();
            tap(card);
        }
        ASSERT_TRUE(isWholeDeck()) << "move " << move;
        ASSERT_GE(table()->Score(), 0);
    }
    ASSERT_TRUE(dragged);
    ASSERT_TRUE(waste()->IsShowSolveBtn());
    ASSERT_TRUE(table()->ColManager()->IfAllCardIsFront());
    const int left = table()->ColManager()->CardCount();
    ASSERT_GT(left, 0);
    // Foundation sounds from the moves so far are already in the log, so they are subtracted after
    // the solve.
    const int before = plays("klon_toaim");
    // With the solve button showing, the same tap on the stock's place starts the automatic finish
    // instead of turning a card.
    pressStock();
    ASSERT_TRUE(host.runUntil([] { return table()->WinLayer() != nullptr; }, 60 * 10));
    EXPECT_TRUE(table()->AimManager()->GameWin());
    EXPECT_EQ(left, table()->ColManager()->CompletionCount());
    host.stepSeconds(0.5);
    // One sound per five cards, rounded up: 11 cards left give (11 + 4) / 5 = 3, for the 1st, 6th
    // and 11th.
    EXPECT_EQ((left + 4) / 5, plays("klon_toaim") - before) << "the 1st, 6th, 11th ... card sounds";
    Klong_GameWinLayer* win = table()->WinLayer();
    const int seconds = table()->PlayedSeconds();
    const int total = Klong_MainGame::TimeBonus(seconds) + table()->Score();
    // The total counts up on screen, so the label and the stored record are compared only once it
    // has reached its final value.
    ASSERT_TRUE(host.runUntil([&] { return win->TotalShown() == total; }, 60 * 30));
    EXPECT_EQ(std::to_string(total), win->TotalLabel()->getString());
    EXPECT_EQ(std::to_string(seconds), win->TimeLabel()->getString());
    EXPECT_TRUE(win->BestSprite()->isVisible()) << "better than the stored 100";
    EXPECT_EQ(total, stored("klong_maxScore_1"));
    EXPECT_EQ(1, plays("klon_gamewin"));
    host.stepSeconds(1.0);
    ASSERT_TRUE(click(win->BackButton()));
    host.step(2);
    EXPECT_EQ(nullptr, table());
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_EQ(std::to_string(total), chooser()->ScoreLabels()[0]->getString());
}

// A deal for every kind of undo step: stock ace and two of spades, the ace of hearts on one
// face-down card, a red three and a black four on top of their columns.
std::vector<int> UndoDeck()
{
    // These nine cards are placed by hand and the other 43 are fillers: 21 go face down under the
    // column tops and 22 into the stock. With the two and the ace of suit 1 added at the end, the
    // stock has 24 cards and the deck 52, each card once.
    std::vector<int> used = {Card(1, 1), Card(1, 2), Card(2, 1), Card(4, 3), Card(3, 4),
                             Card(2, 13), Card(1, 13), Card(3, 13), Card(4, 13)};
    std::vector<int> fillers;
    for (int value : Klong_Deal::OrderedDeck())
        if (std::find(used.begin(), used.end(), value) == used.end())
            fillers.push_back(value);
    const int tops[7] = {Card(2, 13), Card(2, 1), Card(4, 3), Card(3, 4), Card(1, 13), Card(3, 13), Card(4, 13)};
    std::vector<std::vector<int>> columns(7);
    std::size_t next = 0;
    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k < c; ++k)
            columns[c].push_back(fillers[next++]);
        columns[c].push_back(tops[c]);
    }
    std::vector<int> deck;
    // Table cards are listed row by row, seven in row 0, six in row 1 and so on down to one,
    // matching the order of the deal.
    for (int row = 0; row < 7; ++row)
        for (int c = row; c < 7; ++c)
            deck.push_back(columns[c][row]);
    while (next < fillers.size())
        deck.push_back(fillers[next++]);
    // The stock is turned from the end of the deck, so the ace pushed last comes up first and the
    // two follows it.
    deck.push_back(Card(1, 2));
    deck.push_back(Card(1, 1));
    return deck;
}

// Makes seven different moves, then runs through the stock, and undoes everything one step at a
// time. The text snapshot taken after the deal includes face-down marks, so the final comparison
// also catches a card left turned up.
TEST_F(KlondikeTest, UndoTakesEveryKindOfStepBackToTheDeal)
{
    store("klong_newGuide_1", 1);
    fixNextDeck(UndoDeck());
    enterSolitaire();
    enterKlondike();
    const std::string dealt = snapshot();
    ASSERT_EQ(Card(2, 1), column(1)->TopCard()->GetCardValue());
    pressStock();
    ASSERT_EQ(Card(1, 1), waste()->TopCard()->GetCardValue());
    tap(waste()->TopCard());
    ASSERT_EQ(1u, foundation(0)->Count());
    pressStock();
    tap(waste()->TopCard());
    ASSERT_EQ(2u, foundation(0)->Count());
    EXPECT_EQ(20, table()->Score());
    tap(column(1)->TopCard());
    ASSERT_EQ(Card(2, 1), foundation(1)->TopCard()->GetCardValue());
    EXPECT_FALSE(column(1)->TopCard()->IsCardBack()) << "the card under the ace turned up";
    // Ten for the ace and five for the card it uncovered: 20 + 15 = 35.
    EXPECT_EQ(35, table()->Score());
    drag(foundation(0)->TopCard(), onCard(column(2)->TopCard()) - eng::Vec2(0, 30));
    ASSERT_EQ(Card(1, 2), column(2)->TopCard()->GetCardValue());
    EXPECT_EQ(25, table()->Score());
    // Second from the top is the three, with the two just dropped on it, so tapping it moves both
    // cards.
    tap(column(2)->Cards()[column(2)->Count() - 2]);
    ASSERT_EQ(Card(1, 2), column(3)->TopCard()->GetCardValue()) << "the group 3, 2 moved onto the black 4";
    EXPECT_EQ(30, table()->Score()) << "a turned card";
    while (!table()->StockCards().empty())
        pressStock();
    pressStock();
    ASSERT_EQ(22u, table()->StockCards().size()) << "the waste turned back into the stock";
    ASSERT_TRUE(waste()->Empty());
    // Seven steps up to the group move, 22 stock turns and one turning back of the waste: 7 + 22 +
    // 1 = 30.
    ASSERT_EQ(30u, table()->UndoCount());
    ASSERT_TRUE(isWholeDeck());

    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
    EXPECT_EQ(22u, waste()->Count());
    EXPECT_TRUE(table()->StockCards().empty());
    // Stops with the seven early moves still on the record, so each undo below can be checked
    // against its own score change.
    while (table()->UndoCount() > 7) {
        ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
        ASSERT_TRUE(isWholeDeck());
    }
    EXPECT_EQ(22u, table()->StockCards().size());
    EXPECT_TRUE(waste()->Empty());
    const int score = table()->Score();
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
    // From here the score is compared with the value before the group move is undone: -5 now, then
    // +5 after regaining 10, then -10 after losing 15.
    EXPECT_EQ(score - 5, table()->Score()) << "the group move and its turned card";
    EXPECT_EQ(Card(4, 3), column(2)->Cards()[column(2)->Count() - 2]->GetCardValue());
    EXPECT_TRUE(column(2)->Cards()[column(2)->Count() - 3]->IsCardBack());
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
    EXPECT_EQ(score + 5, table()->Score()) << "the foundation card back: plus 10";
    EXPECT_EQ(Card(1, 2), foundation(0)->TopCard()->GetCardValue());
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
    EXPECT_TRUE(column(1)->Cards()[0]->IsCardBack()) << "the turned card lies face down again";
    EXPECT_EQ(Card(2, 1), column(1)->TopCard()->GetCardValue());
    EXPECT_EQ(score - 10, table()->Score()) << "minus 15";
    while (table()->UndoCount() > 0) {
        ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
        ASSERT_TRUE(isWholeDeck());
    }
    EXPECT_EQ(dealt, snapshot());
    EXPECT_EQ(0, table()->Score());
    EXPECT_TRUE(waste()->IsStockBackShown());
    const int undoSounds = plays("klon_undo");
    // The record is empty now: the click must change no pile, yet it still plays the undo sound
    // once.
    ASSERT_TRUE(click(table()->Button(Klong_MainGame::kBtnUndo)));
    EXPECT_EQ(dealt, snapshot()) << "nothing before the deal";
    host.stepSeconds(0.3);
    EXPECT_EQ(undoSounds + 1, plays("klon_undo"));
}

} // namespace
