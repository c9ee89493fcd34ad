// The snakes-and-ladders part of the re-login message 0xE007, read whole and put on the table.
#include <cstdio>
#include <cstdlib>

#include "fuzz/support/FuzzSupport.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_TableInfo.h"

namespace snk = ns_snake_chess;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    snk::Snake_TableInfo* table = snk::Snake_TableInfo::GetInstance();
    table->Reset();
    table->SetTablePlayerMax(2);
    snk::SnakeRejoin rejoin;
    if (snk::ReadRejoin(reinterpret_cast<const char*>(data), static_cast<int>(size), rejoin)) {
        const std::size_t held = size > snk::kRejoinSize ? (size - snk::kRejoinSize) / snk::kEventSize : 0;
        if (rejoin.events.size() > held) {
            std::fprintf(stderr, "fuzz_snakes_rejoin: more events than the part holds\n");
            std::abort();
        }
        for (int serverSeat = 0; serverSeat < 2; ++serverSeat) {
            const int seat = table->GetClientTablePos(serverSeat);
            table->SetPlayerPos(seat, rejoin.square[serverSeat]);
        }
        for (int seat = 0; seat < 2; ++seat) {
            const int square = table->GetPlayerCurPoint(seat);
            if (square < snk::kStartSpot || square > snk::kFinishSquare)
                std::abort();
        }
    }
    fuzz::endInput();
    return 0;
}
