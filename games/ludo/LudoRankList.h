#pragma once

#include <vector>

#include "games/ludo/LudoPlayerInfo.h"

namespace ns_ludo {

class Ludo_TableInfo;

// The records of the seated players in client-seat order, sorted by rank (Ludo_Tools::SortRank).
std::vector<LudoPlayerInfo*> BuildRankList(Ludo_TableInfo* table);

// The local player's finish place for the result: that of client seat 1, 4 when its record is empty.
int LocalFinishPlace(Ludo_TableInfo* table);

// Whether a finish place wins: first of two, or first or second of four.
bool IsVictory(int seatCount, int place);

} // namespace ns_ludo
