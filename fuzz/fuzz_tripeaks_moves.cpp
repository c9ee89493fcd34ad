// A TriPeaks table on a deck shuffled from the first four bytes, then the rest as a stream of
// taps, undos, hints, re-deals and rotations (two bytes each). Checks beside the sanitizers: after
// every step the layer holds 52 distinct cards over stock, peaks and waste, and the score equals
// the score carried into the board plus the kept scores of the board's played cards.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Random.h"
#include "engine/events/TouchInput.h"
#include "engine/files/Settings.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SolitaireFuzz.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_TriDealCard.h"
#include "games/solitaire/Klong_TripeaksGame.h"

namespace {

using namespace ns_klong;
using solitairefuzz::frames;
using solitairefuzz::kMaxSteps;

[[noreturn]] void fail(const char* what, int step)
{
    std::fprintf(stderr, "fuzz_tripeaks_moves: %s (step %d)\n", what, step);
    std::abort();
}

// Steps the game in single frames, at most 90, while the deal is unfinished or a deal or play
// animation runs. A play animation stops counting once the layer reports its game-over wait, so
// the loop does not use up its limit there. The further 20 frames run in either case.
void settle(Klong_TripeaksGame* game)
{
    Klong_TriDealCard* layer = game->DealCard();
    for (int i = 0; i < 90 && layer && (!layer->IsDealOver() || layer->CheckIsDealAniming() ||
                                        (layer->CheckIsPlayAniming() && !layer->IsGameOverWait()));
         ++i)
        solitairefuzz::hiddenFrames(1);
    solitairefuzz::hiddenFrames(20);
    solitairefuzz::drawn();
}

// Only cards now in the store list count: a card that leaves it takes its score out of the sum.
int keptScore(const Klong_TriDealCard* layer)
{
    int sum = 0;
    for (const TriCard* card : layer->StoreCards())
        sum += card->m_iTotalScore;
    return sum;
}

// Both lists are sorted before they are compared, so the order of cards doesn't matter, while a
// duplicate or a missing card makes them differ. A step of -1 marks the check before the first
// action.
void check(Klong_TripeaksGame* game, int carried, int step)
{
    const Klong_TriDealCard* layer = game->DealCard();
    std::vector<int> values;
    // The braces hold pointers, so the three lists are walked in place.
    for (const auto* list : {&layer->DealCards(), &layer->PlayCards(), &layer->StoreCards()})
        for (const TriCard* card : *list)
            values.push_back(card->m_iValue);
    std::sort(values.begin(), values.end());
    std::vector<int> deck = Klong_Deal::OrderedDeck();
    std::sort(deck.begin(), deck.end());
    if (values != deck)
        fail("the layer does not hold the 52 cards once each", step);
    if (game->GameScore() != carried + keptScore(layer))
        fail("the score is not the sum of the kept card scores", step);
}

// The card's centre is worked out once, before the touch begins, so the touch ends at the same
// point even if the card moves in the frame between.
void tap(const TriCard* card)
{
    const eng::Size size = card->m_pNode->getContentSize();
    const eng::Vec2 at = card->m_pNode->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    eng::TouchInput::begin(0, at);
    frames(1);
    eng::TouchInput::end(0, at);
    frames(1);
}

// With 28 cards in the peaks, kind 7 and where 30 give 7 % 6 = 1 and 30 % 28 = 2: a tap on the
// third card. The empty checks guard back(), front() and the modulo by the list's size.
void act(Klong_TripeaksGame* game, uint8_t kind, uint8_t where)
{
    Klong_TriDealCard* layer = game->DealCard();
    switch (kind % 6) {
    case 0:
        if (!layer->DealCards().empty())
            tap(layer->DealCards().back());
        break;
    case 1:
        if (!layer->PlayCards().empty())
            tap(layer->PlayCards()[where % layer->PlayCards().size()]);
        break;
    case 2:
        game->onBtnAll(Klong_TripeaksGame::kBtnUndo);
        break;
    case 3:
        game->onBtnAll(Klong_TripeaksGame::kBtnHint);
        // An odd second byte follows the hint with a tap on its first card; an even one leaves it
        // at the hint.
        if (!layer->TipCards().empty() && (where & 1))
            tap(layer->TipCards().front());
        break;
    case 4:
        game->onBtnReDealCard();
        break;
    default:
        game->onBtnAll(Klong_TripeaksGame::kBtnRotate);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 4)
        return 0;
    solitairefuzz::seedFrom(data);
    eng::Settings* settings = eng::Settings::getInstance();
    settings->setIntegerForKey("klong_newGuide_2", 1);
    settings->setIntegerForKey("klong_orientation_2", 1);
    Klong_TripeaksGame* game = Klong_TripeaksGame::create();
    // This reference keeps the pointer valid after removeFromParent, until the release at the end.
    game->retain();
    eng::Director::getInstance()->getRunningScene()->addChild(game);
    solitairefuzz::hiddenFrames(120);
    solitairefuzz::drawn();
    int carried = 0;
    int deals = game->DealCard()->DealCount();
    check(game, carried, -1);
    int step = 0;
    // A last byte without a partner is ignored: 9 bytes give steps at 4 and 6, and byte 8 goes
    // unused.
    for (size_t at = 4; at + 1 < size && step < kMaxSteps; at += 2, ++step) {
        if (game->GameOverKind() >= 0)
            break;
        act(game, data[at], data[at + 1]);
        // Example: a score of 300 at the re-deal becomes carried, and with no played cards yet the
        // check compares 300 with 300 + 0.
        if (game->DealCard()->DealCount() != deals) {
            // A new board or a re-deal: the board's cards are gone, their scores carried.
            deals = game->DealCard()->DealCount();
            carried = game->GameScore();
        }
        settle(game);
        // The count is compared again because a new board can also start during the frames settle
        // runs.
        if (game->DealCard()->DealCount() != deals) {
            deals = game->DealCard()->DealCount();
            carried = game->GameScore();
        }
        check(game, carried, step);
    }
    eng::TouchInput::cancelAll();
    game->removeFromParent();
    game->release();
    eng::setCRandom(nullptr, nullptr);
    fuzz::endInput();
    return 0;
}
