// Any text as the Congklak board's position file "congklak_chess_pos.conf": read twice, then every
// pit of both rows picks, takes and gives back slots. Checks beside the sanitizers: no pit holds
// more than 128 slots, the second read gives the lists of the first, and a pick from a pit with
// free slots is one of them or its centre.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/TKConf.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/congklak/MancalaPT.h"

namespace {

using ns_mancala::MancalaPT;

[[noreturn]] void fail(const char* what, int row, int pit)
{
    std::fprintf(stderr, "fuzz_congklak_positions: %s (row %d, pit %d)\n", what, row, pit);
    std::abort();
}

std::vector<std::vector<eng::Vec2>> snapshot()
{
    std::vector<std::vector<eng::Vec2>> lists;
    for (char row : {char(0), char(1)})
        for (int pit = 0; pit < MancalaPT::kPits; ++pit) {
            lists.push_back(MancalaPT::FreeSlots(row, pit));
            lists.back().push_back(MancalaPT::MidPos(row, pit));
        }
    return lists;
}

bool contains(const std::vector<eng::Vec2>& slots, eng::Vec2 point)
{
    for (const eng::Vec2& slot : slots)
        if (slot == point)
            return true;
    return false;
}

void play(char row, int pit)
{
    const std::vector<eng::Vec2> slots = MancalaPT::FreeSlots(row, pit);
    if (slots.size() > static_cast<std::size_t>(MancalaPT::kMaxSlots))
        fail("more slots than a signed byte indexes", row, pit);
    for (std::size_t i = 0; i < slots.size() + 1; ++i) {
        const eng::Vec2 point = MancalaPT::RandChessPosIndex(row, pit);
        const bool free = MancalaPT::getPosCount(row, pit) > 0;
        if (free && !contains(MancalaPT::FreeSlots(row, pit), point) && !(point == eng::Vec2()))
            fail("a pick outside the free slots", row, pit);
        if (!free && !(point == MancalaPT::MidPos(row, pit)))
            fail("a full pit did not give its centre", row, pit);
        MancalaPT::RomvePos(row, pit, point);
    }
    MancalaPT::PushPos(row, pit, MancalaPT::MidPos(row, pit));
    MancalaPT::angle(slots.empty() ? 0 : slots[0].x, 0, MancalaPT::MidPos(row, pit).x, MancalaPT::MidPos(row, pit).y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    MancalaPT::SeedRandom(1);
    ResetConfState();
    const std::string path = fuzz::writeInput("congklak_chess_pos.conf", data, size);
    MancalaPT::GetPositionInfo(path.c_str());
    const auto first = snapshot();
    ResetConfState();
    MancalaPT::GetPositionInfo(path.c_str());
    if (snapshot() != first)
        fail("a second read gave other lists", -1, -1);
    for (char row : {char(0), char(1)})
        for (int pit = 0; pit < MancalaPT::kPits; ++pit)
            play(row, pit);
    MancalaPT::resetPositonInfo();
    ResetConfState();
    fuzz::endInput();
    return 0;
}
