// A Klondike table on a deal seeded from the first four bytes, then the rest as a stream of taps,
// drags, stock presses, undos and hints (two bytes each). Checks beside the sanitizers: after every
// step the table holds 52 distinct cards and the score is never below 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Random.h"
#include "engine/events/TouchInput.h"
#include "engine/files/Settings.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SolitaireFuzz.h"
#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_OneCard.h"

namespace {

using namespace ns_klong;
using solitairefuzz::frames;
using solitairefuzz::kMaxSteps;

// Plays a seeded Klondike deal by turning byte pairs into touches and button calls. For each pair,
// act picks the move, settle lets its animations run out, and check gathers the cards from every
// pile and tests the score. That order matters, because cards are counted only after the table has
// had time to come to rest. A broken rule ends in the function here, which aborts so that the
// fuzzer records the input.
[[noreturn]] void fail(const char* what, int step)
{
    std::fprintf(stderr, "fuzz_klondike_moves: %s (step %d)\n", what, step);
    std::abort();
}

// Waits at most 60 frames for the game to stop being busy, then goes on regardless, so a stuck
// animation cannot hang the run.
void settle(Klong_MainGame* game)
{
    for (int i = 0; i < 60 && game->IsBusy(); ++i)
        solitairefuzz::hiddenFrames(1);
    solitairefuzz::hiddenFrames(6);
    solitairefuzz::drawn();
}

// Aims 12 units below the card's top edge, the strip that stays visible when the next card in a
// column overlaps it.
eng::Vec2 onCard(const eng::Node* card)
{
    const eng::Size size = card->getContentSize();
    return card->convertToWorldSpace(eng::Vec2(size.width / 2, size.height - 12));
}

void check(Klong_MainGame* game, int step)
{
    std::vector<int> values = game->StockCards();
    for (int value : game->DealLayer()->Values())
        values.push_back(value);
    for (int i = 0; i < 4; ++i)
        for (int value : game->AimManager()->Area(i)->Values())
            values.push_back(value);
    for (int i = 0; i < 7; ++i)
        for (int value : game->ColManager()->Column(i)->Values())
            values.push_back(value);
    // Comparing sorted lists ignores where cards lie, yet a lost card, a duplicate or a foreign
    // value still shows.
    std::sort(values.begin(), values.end());
    std::vector<int> deck = Klong_Deal::OrderedDeck();
    std::sort(deck.begin(), deck.end());
    if (values != deck)
        fail("the table does not hold the 52 cards once each", step);
    if (game->Score() < 0)
        fail("a score below 0", step);
}

// Equal points make a tap, different ones a drag. The halfway move gives a drag an intermediate
// position before it reaches its target.
void press(const eng::Vec2& from, const eng::Vec2& to)
{
    eng::TouchInput::begin(0, from);
    frames(1);
    eng::TouchInput::move(0, (from + to) * 0.5f);
    eng::TouchInput::move(0, to);
    eng::TouchInput::end(0, to);
    frames(1);
}

// One byte chooses the move and the other is split by division into column and card numbers, so a
// pair is a valid move whatever its values. The Empty tests must come before the card lookups,
// since a count of 0 would be a division by zero.
void act(Klong_MainGame* game, uint8_t kind, uint8_t where)
{
    Klong_HandleColCard* column = game->ColManager()->Column(where % 7);
    switch (kind % 7) {
    case 0:
        press(onCard(game->DealLayer()->StockBack()), onCard(game->DealLayer()->StockBack()));
        break;
    case 1:
        if (!column->Empty())
            press(onCard(column->Cards()[(where / 7) % column->Count()]), onCard(column->Cards()[(where / 7) % column->Count()]));
        break;
    case 2:
        if (!game->DealLayer()->Empty())
            press(onCard(game->DealLayer()->TopCard()), onCard(game->DealLayer()->TopCard()));
        break;
    case 3: {
        Klong_AimCardArea* area = game->AimManager()->Area(where % 4);
        // The top bit of the byte chooses a tap on the pile; otherwise its top card is dragged to
        // a point 200 below the column's grip point.
        if (!area->Empty())
            press(onCard(area->TopCard()), where & 0x80 ? onCard(area->TopCard()) : onCard(column) - eng::Vec2(0, 200));
        break;
    }
    case 4: {
        Klong_HandleColCard* target = game->ColManager()->Column((where / 7) % 7);
        if (!column->Empty()) {
            const eng::Vec2 to = target->Empty() ? onCard(target) : onCard(target->TopCard()) - eng::Vec2(0, 30);
            // Counts back from the column's last card. With where = 100 the source is column 2,
            // the target column 0, and 100 / 49 = 2 takes the third card from the end.
            press(onCard(column->Cards()[column->Count() - 1 - (where / 49) % column->Count()]), to);
        }
        break;
    }
    case 5:
        game->onBtnUndo();
        break;
    default:
        game->onBtnHint();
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
    // The first seed byte also picks this setting, from 5 to 7.
    settings->setIntegerForKey("klong_gameNum_1", 5 + data[0] % 3);
    settings->setIntegerForKey("klong_newGuide_1", 1);
    settings->setIntegerForKey("klong_orientation_1", 1);
    Klong_MainGame* game = Klong_MainGame::create();
    // This extra reference keeps the game valid after removeFromParent, until the matching release
    // at the end.
    game->retain();
    eng::Director::getInstance()->getRunningScene()->addChild(game);
    solitairefuzz::hiddenFrames(100);
    solitairefuzz::drawn();
    // Step -1 marks a fault in the deal itself, before any move.
    check(game, -1);
    int step = 0;
    // A move needs two bytes, so an odd last byte is ignored: 9 bytes give moves at 4 and 6.
    for (size_t at = 4; at + 1 < size && step < kMaxSteps; at += 2, ++step) {
        if (game->WinLayer() || game->OverLayer())
            break;
        act(game, data[at], data[at + 1]);
        settle(game);
        check(game, step);
    }
    // Touches are cancelled while the game still exists, before its nodes go away.
    eng::TouchInput::cancelAll();
    game->removeFromParent();
    game->release();
    eng::setCRandom(nullptr, nullptr);
    fuzz::endInput();
    return 0;
}
