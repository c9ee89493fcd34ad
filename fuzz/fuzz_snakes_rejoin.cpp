// The snakes-and-ladders part of the re-login message 0xE007 as the frame hands it to the view of
// a seated match: checked, then applied when the view accepts it, frames stepped until the lock
// is let go. Beside the sanitizers: a read part holds every event it lists, the view accepts no
// part the reader refuses, the squares stay on the board and the lock never goes below zero.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/SnakeFuzzTable.h"
#include "games/snakes/SnakeMessages.h"

namespace snk = ns_snake_chess;

namespace {

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_rejoin: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    snakefuzz::Table& table = snakefuzz::table();
    snakefuzz::setGlobals();
    std::string part(reinterpret_cast<const char*>(data), size);
    snk::SnakeRejoin rejoin;
    const bool read = snk::ReadRejoin(part.data(), static_cast<int>(part.size()), rejoin);
    if (read) {
        const std::size_t held = size > snk::kRejoinSize ? (size - snk::kRejoinSize) / snk::kEventSize : 0;
        require(rejoin.events.size() <= held, "more events than the part holds");
    }
    const bool valid = table.view->IsAgainLoginPartValid(part.data(), static_cast<int>(part.size()));
    require(read || !valid, "the view accepts a part the reader refuses");
    if (valid) {
        table.view->PlayerAgainLoginRes(part.data(), static_cast<int>(part.size()));
        snakefuzz::settle(table);
    }
    const snk::Snake_TableInfo* model = snk::Snake_TableInfo::GetInstance();
    for (int seat = 0; seat < snk::Snake_TableInfo::kSeats; ++seat) {
        const int square = model->GetPlayerCurPoint(seat);
        require(square >= snk::kStartSpot && square <= snk::kFinishSquare, "square outside the board");
    }
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    require(GameViewBase::m_iLockMainMsgCount >= 0 && tally.released <= tally.raised,
            "the lock went below what was raised");
    if (snakefuzz::resettable(table))
        snakefuzz::reset(table);
    fuzz::endInput();
    snakefuzz::releaseSingletons();
    return 0;
}
