/*
 * Ranks the seated players for the result and decides whether a finish place wins.
 */
#include "games/ludo/LudoRankList.h"

#include <algorithm>

#include "games/ludo/Ludo_TableInfo.h"
#include "games/ludo/Ludo_Tools.h"

namespace ns_ludo {

namespace {
constexpr int kLocalSeat = 1;
// Lies outside the winning places, so a missing own record counts as no victory in IsVictory.
constexpr int kNoPlace = 4;
} // namespace

std::vector<LudoPlayerInfo*> BuildRankList(Ludo_TableInfo* table)
{
    std::vector<LudoPlayerInfo*> list;
    if (!table)
        return list;
    for (LudoPlayerInfo& record : table->m_PlayerInfo)
        if (record.cClientPos >= 0)
            list.push_back(&record);
    std::sort(list.begin(), list.end(), Ludo_Tools::SortRank);
    return list;
}

int LocalFinishPlace(Ludo_TableInfo* table)
{
    const LudoPlayerInfo* own = table ? table->GetPlayerInfo(kLocalSeat) : nullptr;
    return own && !own->IsEmpty() ? own->cFinishPlace : kNoPlace;
}

bool IsVictory(int seatCount, int place)
{
    if (place < 1)
        return false;
    // Place 2 wins with four seats but not with two; places below 1 were refused above.
    return seatCount == 2 ? place == 1 : place <= 2;
}

} // namespace ns_ludo
