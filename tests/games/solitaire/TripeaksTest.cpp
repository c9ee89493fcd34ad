/*
 * Plays the TriPeaks table as a user would: the fixture scripts the shuffle, opens the table from
 * the chooser, taps cards and buttons and steps the host's clock until the animations rest. The
 * tests then read the card layer for stock, waste, peaks, steps and hints, and the game for score,
 * labels and end state. ChainDeck makes the whole board one run when played in ClearOrder, while
 * DeadDeck leaves no move, so scores and endings can be worked out beforehand. Orientation is
 * static scene state and the best score lives in the settings store. The last two tests need no
 * table and check the static slot, rank and score functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "games/solitaire/Klong_TriDealCard.h"
#include "games/solitaire/Klong_TripeaksGame.h"
#include "games/solitaire/Klong_TripeaksWinLayer.h"
#include "scene/GameSceneBase.h"
#include "tests/games/solitaire/TripeaksFixture.h"

namespace klongtest {

TEST_F(TripeaksTest, ChooserDealsTheFixedDeck)
{
    const std::vector<int> deck = ChainDeck();
    enterTripeaks(deck);
    EXPECT_EQ(deck, tri()->CardValues());
    // The deck splits into 23 stock cards (indices 0 to 22), one waste card (23) and 28 peak cards
    // (24 to 51), 52 in all.
    ASSERT_EQ(23u, layer()->DealCards().size());
    ASSERT_EQ(1u, layer()->StoreCards().size());
    ASSERT_EQ(28u, layer()->PlayCards().size());
    EXPECT_EQ(deck[23], layer()->StoreTop()->m_iValue);
    EXPECT_FALSE(layer()->StoreTop()->m_bBack);
    // The back of the stock list is its top card, the one turned next, so the stock is used up
    // from deck[22] down to deck[0].
    EXPECT_EQ(deck[22], layer()->DealCards().back()->m_iValue);
    EXPECT_TRUE(layer()->Steps().empty());
    for (const TriCard* card : layer()->PlayCards()) {
        EXPECT_EQ(card->m_iRow < 4, card->m_bBack) << card->m_iPos;
        // m_iPos counts slots from 1, while SlotPosition takes an index from 0, hence the - 1 here
        // and in the other tests.
        const eng::Vec2 slot = Klong_TriDealCard::SlotPosition(card->m_iPos - 1, true, GameSceneBase::m_ptSceneMid);
        EXPECT_NEAR(slot.x, card->m_pNode->getPositionX(), 0.01) << card->m_iPos;
        EXPECT_NEAR(slot.y, card->m_pNode->getPositionY(), 0.01) << card->m_iPos;
        EXPECT_FLOAT_EQ(0.68f, card->m_pNode->getScale());
    }
    // The peaks take the deck from its end: slot 1 gets the last card, and slot 34 gets the one
    // just after the waste card.
    EXPECT_EQ(deck[51], layer()->PeakAt(1)->m_iValue);
    EXPECT_EQ(deck[24], layer()->PeakAt(34)->m_iValue);
    const eng::Vec2 base = layer()->DealPos();
    EXPECT_NEAR(base.x + 180, layer()->DealCards().back()->m_pNode->getPositionX(), 0.01);
    EXPECT_NEAR(base.x + 320, layer()->StorePos().x, 0.01);
    EXPECT_EQ("2", tri()->ReDealTimesLab()->getString());
    EXPECT_FALSE(tri()->ReDealButton()->isVisible());
    EXPECT_TRUE(distinctDeck());
}

TEST_F(TripeaksTest, BoardClearedByTapsScoresRunsAndPeakTops)
{
    enterTripeaks(ChainDeck());
    const std::vector<int> order = ClearOrder();
    std::vector<int> scores;
    int before = 0;
    for (std::size_t j = 0; j < order.size(); ++j) {
        if (j + 1 < order.size()) {
            tapSlot(order[j]);
        } else {
            // The last card is tapped without settling. A pending end counts as movement, so
            // settle would step on past the wait that is checked here.
            host.tap(centre(layer()->PeakAt(order[j])));
            ASSERT_TRUE(host.runUntil([] { return layer()->IsGameOverWait(); }, 120));
            EXPECT_EQ(1, layer()->GetGameOverType());
        }
        // Only the points of this one card are kept, so the checks below can look at single steps
        // of the run.
        scores.push_back(tri()->GameScore() - before);
        before = tri()->GameScore();
        EXPECT_TRUE(distinctDeck());
    }
    // The n-th card of a run gives 100 + 200 * (n - 1): 100, 300, 500 and so on.
    EXPECT_EQ(100, scores[0]);
    EXPECT_EQ(300, scores[1]);
    EXPECT_EQ(500, scores[2]);
    // The tops come last, as the 26th to 28th cards of the run.
    EXPECT_EQ(600 + 200 * 25, scores[25]);
    EXPECT_EQ(1100 + 200 * 26, scores[26]);
    EXPECT_EQ(5100 + 200 * 27, scores[27]);
    EXPECT_EQ(3, tri()->PeakTimes());
    EXPECT_EQ(28, tri()->MaxCombo());
    // The bonus pictures are pooled: the last one shows over the third top.
    ASSERT_FALSE(layer()->ScoreSprites().empty());
    EXPECT_LE(layer()->ScoreSprites().size(), 3u);
    EXPECT_EQ(1, std::count_if(layer()->ScoreSprites().begin(), layer()->ScoreSprites().end(),
                               [](eng::Sprite* sprite) { return sprite->isVisible(); }));
    EXPECT_TRUE(layer()->PlayCards().empty());
    const int score = tri()->GameScore();
    // The new board comes 0.5 s after the last landing.
    host.stepSeconds(0.4);
    EXPECT_EQ(0, tri()->ClearTimes());
    host.stepSeconds(0.2);
    EXPECT_EQ(1, tri()->ClearTimes());
    ASSERT_TRUE(host.runUntil([] { return layer()->IsDealOver(); }, 600));
    EXPECT_EQ(score, tri()->GameScore());
    // Clearing the board spends no redeal, so both are still there, and the score is carried over
    // to the new board.
    EXPECT_EQ(2, layer()->RestartTimes());
    EXPECT_EQ(28u, layer()->PlayCards().size());
    EXPECT_GT(tri()->PlayTime(), 0);
}

TEST_F(TripeaksTest, SameRankShakesAndAStockTurnEndsTheRun)
{
    const std::vector<int> deck = ChainDeck();
    enterTripeaks(deck);
    tapSlot(25);
    tapSlot(26);
    EXPECT_EQ(2, layer()->ComboCount());
    // Slot 28 holds rank 5, the waste a three: it shakes.
    const TriCard* far = layer()->PeakAt(28);
    const int sounds = plays("klon_cantmove");
    // A refused card must leave everything as it was but for the sound: no step is recorded, so
    // undo has nothing extra to take back, and the card keeps its slot.
    tapCard(far);
    EXPECT_EQ(sounds + 1, plays("klon_cantmove"));
    EXPECT_EQ(2u, layer()->Steps().size());
    EXPECT_EQ(28, far->m_iPos);
    tapStock();
    // Turning the stock sets the run to 0 but is itself a step, so Steps grows from two to three.
    EXPECT_EQ(0, layer()->ComboCount());
    EXPECT_EQ(3u, layer()->Steps().size());
    EXPECT_EQ(deck[22], layer()->StoreTop()->m_iValue);
    EXPECT_EQ(22u, layer()->DealCards().size());
    // Undoing the turn brings the three back; the next play starts a new run at 100.
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnUndo));
    EXPECT_EQ(23u, layer()->DealCards().size());
    const int score = tri()->GameScore();
    // Slot 27 holds a four, which fits the three. Undo does not restore the run of two, otherwise
    // this card would be its third and give 500.
    tapSlot(27);
    EXPECT_EQ(score + 100, tri()->GameScore());
    EXPECT_TRUE(distinctDeck());
}

TEST_F(TripeaksTest, UndoBackToTheDeal)
{
    const std::vector<int> deck = ChainDeck();
    enterTripeaks(deck);
    // The stock's places are noted before any move, since the undone stock must lie exactly where
    // the deal put it, not merely hold the same cards.
    std::vector<eng::Vec2> stockAt;
    for (const TriCard* card : layer()->DealCards())
        stockAt.push_back(card->m_pNode->getPosition());
    // These three cards are a two, a three and a four on the ace. Their going frees slot 16,
    // covered by 25 and 26, and slot 17, covered by 26 and 27.
    for (int pos : {25, 26, 27})
        tapSlot(pos);
    tapStock();
    // The tap above took one of the 23 cards, so the loop stops on the empty stock after 22 more.
    for (int i = 0; i < 23 && !layer()->DealCards().empty(); ++i)
        tapStock();
    for (int pos = 16; pos <= 17; ++pos)
        EXPECT_FALSE(layer()->PeakAt(pos) ? layer()->PeakAt(pos)->m_bBack : false) << pos;
    EXPECT_TRUE(tri()->ReDealButton()->isVisible());
    EXPECT_GT(tri()->GameScore(), 0);
    // Three plays and 23 stock turns make 26 steps. Each undo has to take back its points, any
    // card it had turned face up and the redeal button's visibility, or one of the checks below
    // fails.
    while (!layer()->Steps().empty())
        ASSERT_TRUE(press(Klong_TripeaksGame::kBtnUndo));
    EXPECT_EQ(0, tri()->GameScore());
    EXPECT_EQ(0, tri()->PeakTimes());
    ASSERT_EQ(23u, layer()->DealCards().size());
    ASSERT_EQ(1u, layer()->StoreCards().size());
    ASSERT_EQ(28u, layer()->PlayCards().size());
    for (std::size_t i = 0; i < stockAt.size(); ++i) {
        EXPECT_NEAR(stockAt[i].x, layer()->DealCards()[i]->m_pNode->getPositionX(), 0.01) << i;
        EXPECT_TRUE(layer()->DealCards()[i]->m_bBack);
    }
    for (const TriCard* card : layer()->PlayCards()) {
        EXPECT_EQ(card->m_iRow < 4, card->m_bBack) << card->m_iPos;
        const eng::Vec2 slot = Klong_TriDealCard::SlotPosition(card->m_iPos - 1, true, GameSceneBase::m_ptSceneMid);
        EXPECT_NEAR(slot.x, card->m_pNode->getPositionX(), 0.01) << card->m_iPos;
    }
    EXPECT_EQ(deck[23], layer()->StoreTop()->m_iValue);
    EXPECT_FALSE(tri()->ReDealButton()->isVisible());
    // Nothing left to undo: the button still sounds.
    const int undo = plays("klon_undo");
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnUndo));
    EXPECT_EQ(undo + 1, plays("klon_undo"));
    EXPECT_TRUE(distinctDeck());
}

TEST_F(TripeaksTest, FollowingTheHintsClearsTheBoard)
{
    enterTripeaks(ChainDeck());
    // The limit only keeps a wrong hint from looping forever: 28 peak cards and 23 stock turns
    // make at most 51 moves on one deal.
    for (int move = 0; move < 60 && !layer()->PlayCards().empty(); ++move) {
        ASSERT_TRUE(press(Klong_TripeaksGame::kBtnHint));
        ASSERT_FALSE(layer()->TipCards().empty());
        tapCard(layer()->TipCards().front());
    }
    EXPECT_TRUE(layer()->PlayCards().empty());
}

TEST_F(TripeaksTest, IdleHintAfterElevenSeconds)
{
    enterTripeaks(ChainDeck());
    host.stepSeconds(10.0);
    EXPECT_TRUE(layer()->TipCards().empty());
    host.stepSeconds(1.1);
    ASSERT_EQ(1u, layer()->TipCards().size());
    // Row 4 holds the ranks 2 to 11, and the waste is an ace, so the two in slot 25 is the only
    // card that fits.
    EXPECT_EQ(25, layer()->TipCards().front()->m_iPos);
    EXPECT_TRUE(layer()->TipCards().front()->m_bTips);
}

TEST_F(TripeaksTest, ReDealsRunOutAndTheGameEndsWithTheBestStored)
{
    // The settings must really reach the disk, because the end of this test drops the instance and
    // reads the best score back.
    eng::Settings::getInstance()->setInMemory(false);
    // A negative stored best is read as 0, which also lets a score of 100 count as a new best.
    store(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE), -5);
    enterTripeaks(ChainDeck());
    EXPECT_EQ("0", tri()->MaxScoreLab()->getString());
    tapSlot(25);
    EXPECT_EQ(100, tri()->GameScore());
    for (int redeal = 2; redeal >= 1; --redeal) {
        while (!layer()->DealCards().empty())
            tapStock();
        EXPECT_TRUE(tri()->ReDealButton()->isVisible());
        EXPECT_EQ(-1, tri()->GameOverKind());
        // The shuffle is scripted before the click, because the click starts the new deal.
        ScriptedRandom::scriptShuffle(DeadDeck());
        ASSERT_TRUE(host.click(tri()->ReDealButton()));
        ASSERT_TRUE(host.runUntil([] { return layer()->IsDealOver(); }, 600));
        settle();
        EXPECT_EQ(std::to_string(redeal - 1), tri()->ReDealTimesLab()->getString());
        EXPECT_EQ(redeal - 1, layer()->RestartTimes());
    }
    while (layer()->DealCards().size() > 1)
        tapStock();
    // Tapped without settling, as the end follows this card. It is a seven, while row 4 holds only
    // aces, fours and sevens, and no redeal is left, so the end is of type 2.
    host.tap(centre(layer()->DealCards().back()));
    ASSERT_TRUE(host.runUntil([] { return layer()->IsGameOverWait(); }, 60));
    EXPECT_EQ(2, layer()->GetGameOverType());
    // The two steps bracket a delay of half a second: at 0.45 s the end has not been reported, at
    // 0.55 s it has.
    host.stepSeconds(0.45);
    EXPECT_EQ(-1, tri()->GameOverKind());
    host.stepSeconds(0.1);
    EXPECT_EQ(0, tri()->GameOverKind());
    EXPECT_TRUE(tri()->IsGamePause());
    EXPECT_EQ(100, DM::ReadMaxScore(2));
    EXPECT_EQ(100, stored(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE)));
    // The score window: the best mark over a stored best that read as 0, the final score counted up.
    Klong_TripeaksWinLayer* window = tri()->WinLayer();
    ASSERT_NE(nullptr, window);
    EXPECT_NE(nullptr, window->BestMark());
    EXPECT_EQ(nullptr, tri()->FailLayer());
    ASSERT_TRUE(host.runUntil([window] { return window->NumberLabels().back()->getString() == "100"; }, 60));
    EXPECT_EQ("100", window->NumberLabels()[0]->getString());
    // Stock touches stay refused once the game has ended.
    EXPECT_TRUE(layer()->CheckIsPlayAniming());
    // The store read back from disk shows the best in the chooser.
    eng::Settings::destroyInstance();
    eng::Settings::getInstance()->setInMemory(false);
    tri()->CallBackBackToLobby(false, false);
    host.step(2);
    EXPECT_EQ(nullptr, tri());
    ASSERT_TRUE(chooser()->isVisible());
    EXPECT_EQ("100", chooser()->ScoreLabels()[1]->getString());
}

// A queen on the waste beside aces, fours, sevens and tens: no peak card fits, and the check
// keeps the stock's top card as the only hint.
TEST_F(TripeaksTest, WithNoPeakCardToPlayTheStockIsTheHint)
{
    std::vector<int> deck = DeadDeck();
    // A swap keeps the deck at 52 different cards. The queen needs a jack or a king, and row 4 has
    // neither.
    std::swap(deck[23], *std::find(deck.begin(), deck.end(), Card(1, 12)));
    enterTripeaks(deck);
    ASSERT_EQ(Card(1, 12), layer()->StoreTop()->m_iValue);
    // Hints already collected would make TipCard return true without a search, as the last check
    // shows, so they are cleared first.
    layer()->ClearTipCard();
    // False means that no peak card can be played, not that the list is empty: the stock's top
    // card is still put in it.
    EXPECT_FALSE(layer()->TipCard(true));
    ASSERT_EQ(1u, layer()->TipCards().size());
    EXPECT_EQ(layer()->DealCards().back(), layer()->TipCards()[0]);
    EXPECT_TRUE(layer()->TipCard(true)) << "collected hints answer at once";
}

TEST_F(TripeaksTest, AnEqualScoreIsNotStoredAgain)
{
    store(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE), 100);
    enterTripeaks(ChainDeck());
    EXPECT_EQ("100", tri()->MaxScoreLab()->getString());
    tapSlot(25);
    // The store is changed behind the table, which read 100 on entry. Finding 100 afterwards shows
    // that the end wrote the score, since nothing else here would have replaced the 99.
    store(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE), 99);
    tri()->CallBackGameOver(0);
    EXPECT_EQ(100, stored(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE)));
    store(DM::StoredKey(2, DM::ms_KEY_KLONG_MAX_SCORE), 100);
    EXPECT_EQ(0, tri()->GameOverKind());
    // The first end fixes the kind, so a later call with another kind must not overwrite it.
    tri()->CallBackGameOver(1);
    EXPECT_EQ(0, tri()->GameOverKind()) << "an end already reached is not reached twice";
}

TEST_F(TripeaksTest, RotationRoundTripAndLeavingFromLandscape)
{
    enterTripeaks(ChainDeck());
    tapSlot(25);
    // Positions are listed by card value, so two layouts can be compared even if cards have
    // changed lists in between. The scale is added to x, so a card left at 1.0 instead of 0.68
    // shows up as an error of 0.32.
    auto layout = [] {
        std::map<int, eng::Vec2> byValue;
        for (const auto* list : {&layer()->DealCards(), &layer()->PlayCards(), &layer()->StoreCards()})
            for (const TriCard* card : *list)
                byValue[card->m_iValue] = card->m_pNode->getPosition() + eng::Vec2(card->m_pNode->getScale(), 0);
        std::vector<eng::Vec2> at;
        for (const auto& entry : byValue)
            at.push_back(entry.second);
        return at;
    };
    const std::vector<eng::Vec2> first = layout();
    const eng::Vec2 area = tri()->DealArea()->getPosition();
    // Refused while a card flies.
    host.tap(centre(layer()->PeakAt(26)));
    ASSERT_TRUE(layer()->CheckIsPlayAniming());
    host.click(tri()->BarButton(Klong_TripeaksGame::kBtnRotate));
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    settle();
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnUndo));
    const std::vector<eng::Vec2> undone = layout();
    ASSERT_EQ(first.size(), undone.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i].x, undone[i].x, 0.01) << i;
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    EXPECT_EQ(0, GameSceneBase::m_iGameOrientation);
    EXPECT_EQ(0, stored(DM::StoredKey(2, DM::ms_KEY_KLONG_ORIENTATION)));
    // Rotation has to move and rescale every peak card, since the landscape slots are spaced for
    // cards at full size.
    for (const TriCard* card : layer()->PlayCards()) {
        EXPECT_FLOAT_EQ(1.0f, card->m_pNode->getScale());
        const eng::Vec2 slot =
            Klong_TriDealCard::SlotPosition(card->m_iPos - 1, false, GameSceneBase::m_ptSceneMid);
        EXPECT_NEAR(slot.x, card->m_pNode->getPositionX(), 0.01) << card->m_iPos;
        EXPECT_NEAR(slot.y, card->m_pNode->getPositionY(), 0.01) << card->m_iPos;
    }
    // Play goes on in landscape and undoes to the landscape slot.
    tapSlot(26);
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnUndo));
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    EXPECT_EQ(1, stored(DM::StoredKey(2, DM::ms_KEY_KLONG_ORIENTATION)));
    // After two rotations and two undone plays the table must match the first layout in both
    // coordinates and in scale.
    const std::vector<eng::Vec2> back = layout();
    ASSERT_EQ(first.size(), back.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(first[i].x, back[i].x, 0.01) << i;
        EXPECT_NEAR(first[i].y, back[i].y, 0.01) << i;
    }
    EXPECT_EQ(area, tri()->DealArea()->getPosition());
    // Leaving from landscape turns the device back to portrait.
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    tri()->CallBackBackToLobby(false, false);
    host.step(2);
    const eng::Size frame = eng::Director::getInstance()->getOpenGLView()->getFrameSize();
    EXPECT_LE(frame.width, frame.height);
    EXPECT_TRUE(chooser()->isVisible());
}

// The table's picture, bars and buttons in each orientation, at the places the layout gives,
// each button taking a tap where it is drawn.
TEST_F(TripeaksTest, TheLayoutOfEachOrientation)
{
    enterTripeaks(ChainDeck());
    // Compares the frame object itself with the one in the cache, so a missing sprite or frame
    // counts as a mismatch rather than a crash.
    const auto shows = [](const eng::Sprite* sprite, const char* frame) {
        eng::SpriteFrame* wanted = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return sprite && wanted && sprite->getSpriteFrame() == wanted;
    };
    const auto check = [&](bool portrait) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        const eng::Size size = eng::Director::getInstance()->getVisibleSize();
        const float W = size.width, H = size.height;
        ASSERT_EQ(portrait, W <= H);
        // One background, made anew for the orientation, centred.
        int backgrounds = 0;
        // Backgrounds are the sprites at z order -1. A second one would mean that the old picture
        // stayed behind after a rotation.
        for (eng::Node* child : tri()->getChildren())
            backgrounds += dynamic_cast<eng::Sprite*>(child) && child->getLocalZOrder() == -1;
        EXPECT_EQ(1, backgrounds);
        EXPECT_TRUE(shows(tri()->Background(), portrait ? "ZZ_game_bg_BU.jpg" : "ZZ_game_bg_BU_02.jpg"));
        EXPECT_EQ(eng::Vec2(W / 2, H / 2), tri()->Background()->getPosition());
        // The title bar.
        const eng::Size bar = tri()->TitleBar()->getContentSize();
        // In portrait the bar moves down by half the height beyond 1280, but by at most 40: a
        // height of 1300 gives 10, a height of 1560 gives 40 rather than 140.
        const float titleY = H - bar.height + 10 - (portrait ? std::min((H - 1280) / 2, 40.0f) : 0);
        EXPECT_EQ(eng::Vec2(GameSceneBase::m_ptSceneMid.x - bar.width / 2, titleY), tri()->TitleBar()->getPosition());
        // The bottom bar and the buttons.
        EXPECT_EQ(portrait, tri()->BottomBar()->isVisible());
        // The buttons are anchored at the middle of their top edge, so this is the height of their
        // tops, not of their centres.
        const float barTop = (H - 1560) / 2 + tri()->BottomBar()->getContentSize().height - 8;
        const float barX[4] = {W / 5 - 5, 2 * W / 5, 3 * W / 5, 4 * W / 5 + 5};
        // The side column follows the right edge up to a width of 1680, where W - 55 reaches 1625,
        // and stays there on wider screens.
        const float sideX = W < 1680 ? W - 55 : 1625;
        const float sideY[4] = {H - 20, H - 132, H - 244, H - 350};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            eng::ui::Button* shown = portrait ? tri()->BarButton(i) : tri()->SideButton(i);
            eng::ui::Button* hidden = portrait ? tri()->SideButton(i) : tri()->BarButton(i);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_FALSE(hidden->isVisible());
            EXPECT_EQ(eng::Vec2(0.5f, 1), shown->getAnchorPoint());
            const eng::Vec2 at = portrait ? eng::Vec2(barX[i], barTop) : eng::Vec2(sideX, sideY[i]);
            EXPECT_NEAR(at.x, shown->getPositionX(), 0.01);
            EXPECT_NEAR(at.y, shown->getPositionY(), 0.01);
            const eng::Rect drawn = eng::test::worldRect(shown);
            // Being visible is not enough: the topmost node hit at the button's centre must be the
            // button itself, so nothing lies over it and takes the tap.
            EXPECT_EQ(shown, eng::test::topHit(eng::Vec2(drawn.getMidX(), drawn.getMidY())));
        }
    };
    // Portrait is checked again after the round trip, to catch anything that the landscape layout
    // leaves behind.
    check(true);
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    check(false);
    ASSERT_TRUE(press(Klong_TripeaksGame::kBtnRotate));
    check(true);
}

TEST_F(TripeaksTest, SettingsSwitchesUseTheSharedKeys)
{
    enterTripeaks(ChainDeck());
    // Each switch flips its flag, so the old value is read first; the test then works whichever
    // way the flag starts. The key names are spelled out so that a renamed key fails here.
    const bool music = Klong_TripeaksGame::m_bBackGroundMusicOn;
    tri()->CallBackBtnBackGroundMusic();
    EXPECT_EQ(music ? 0 : 1, stored("klong_backgroundMusic_"));
    const bool effects = Klong_TripeaksGame::m_bEffectMusicOn;
    tri()->CallBackBtnEffectMusic();
    EXPECT_EQ(effects ? 0 : 1, stored("klong_effectSound_"));
    EXPECT_NE(effects, Klong_TripeaksGame::m_bEffectMusicOn);
}

TEST(TripeaksTables, CoverNumbersOfEverySlot)
{
    struct Case {
        int pos, cover1, cover2;
    };
    // The cover numbers are the two slots lying over a card, counted from 1. The distance grows by
    // one with each row: slot 1 gives 8 and 9, slot 8 gives 16 and 17, slot 16 gives 25 and 26.
    // Row 4 yields numbers above 34, where no card lies, so its cards are never covered.
    const Case cases[] = {{1, 8, 9},   {4, 11, 12},  {7, 14, 15},  {8, 16, 17},  {9, 17, 18},
                          {15, 23, 24}, {16, 25, 26}, {24, 33, 34}, {25, 35, 36}, {34, 44, 45}};
    for (const Case& c : cases) {
        int a = 0;
        int b = 0;
        Klong_TriDealCard::CoverOfIndex(c.pos - 1, a, b);
        EXPECT_EQ(c.cover1, a) << c.pos;
        EXPECT_EQ(c.cover2, b) << c.pos;
    }
    // The outputs start at -1 so that the 0 must come from the call. Index 34 is the first one
    // past the last slot.
    int a = -1;
    int b = -1;
    Klong_TriDealCard::CoverOfIndex(34, a, b);
    EXPECT_EQ(0, a);
    Klong_TriDealCard::CoverOfIndex(-1, a, b);
    EXPECT_EQ(0, b);
    // The grid has 34 numbers, and the six gaps between the peaks leave 28 for cards.
    EXPECT_EQ(28u, UsedSlots().size());
    for (int n : {2, 3, 5, 6, 10, 13})
        EXPECT_TRUE(Klong_TriDealCard::IsEmptySlot(n - 1)) << n;
    // An index outside the grid is not reported as empty, so a false result alone does not prove
    // that the index is a slot.
    EXPECT_FALSE(Klong_TriDealCard::IsEmptySlot(-1));
    EXPECT_FALSE(Klong_TriDealCard::IsEmptySlot(40));
}

TEST(TripeaksTables, SlotPositionsRanksAndPeakScores)
{
    const eng::Vec2 m(360, 640);
    EXPECT_EQ(eng::Vec2(360 - 207, 640 + 340), Klong_TriDealCard::SlotPosition(0, true, m));
    // Index 8 is the second place of row 2: one column of 69 to the right, half a column of 34.5
    // back to the left and one row of 68 down.
    EXPECT_EQ(eng::Vec2(360 - 207 + 69 - 34.5f, 640 + 340 - 68), Klong_TriDealCard::SlotPosition(8, true, m));
    // Index 33 is the last place of row 4 in landscape: nine columns of 101 to the right, three
    // half columns (151.5) to the left and three rows of 53 (159) down.
    EXPECT_EQ(eng::Vec2(360 - 303 + 101 * 9 - 151.5f, 640 + 140 - 159), Klong_TriDealCard::SlotPosition(33, false, m));
    EXPECT_EQ(eng::Vec2(360 - 155, 640 - 180), Klong_TriDealCard::DealBase(true, m));
    EXPECT_EQ(eng::Vec2(360 - 155, 640 - 200), Klong_TriDealCard::DealBase(false, m));
    struct Case {
        int a, b;
        bool next;
    };
    // Ranks wrap round, so king and ace fit in both directions, while equal ranks and ranks two
    // apart do not.
    const Case ranks[] = {{1, 2, true}, {2, 1, true}, {1, 13, true}, {13, 1, true}, {12, 13, true},
                          {5, 5, false}, {1, 3, false}, {13, 11, false}};
    for (const Case& c : ranks)
        EXPECT_EQ(c.next, Klong_TriDealCard::IsNeighbourRank(c.a, c.b)) << c.a << " " << c.b;
    // The argument is how many peaks have been opened. Any number past the third, here 4, falls
    // back to the 100 of an ordinary card.
    EXPECT_EQ(600, Klong_TriDealCard::PeakTopScore(1));
    EXPECT_EQ(1100, Klong_TriDealCard::PeakTopScore(2));
    EXPECT_EQ(5100, Klong_TriDealCard::PeakTopScore(3));
    EXPECT_EQ(100, Klong_TriDealCard::PeakTopScore(4));
    EXPECT_EQ(0x22, Klong_TriCard::GetValue(2, 2));
}

} // namespace klongtest
