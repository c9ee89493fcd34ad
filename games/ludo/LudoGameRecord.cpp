/*
 * Writes the local player's match outcome to the user's game history. AddFromResult and Add both
 * end in AddForGame, whose flag lets the first call of a match through and refuses the rest until
 * NewMatch.
 */
#include "games/ludo/LudoGameRecord.h"

#include <cstdint>

#include "backend/UserInfoModel.h"
#include "framework/SaturatingNumbers.h"
#include "games/ludo/LudoRankList.h"
#include "games/ludo/Ludo_TableInfo.h"

namespace ns_ludo {

namespace {
constexpr int kTwoSeatGame = 107;
constexpr int kFourSeatGame = 108;
constexpr int kLocalSeat = 1;
} // namespace

int LudoGameRecord::GameIdOf(const Ludo_TableInfo* table)
{
    // Without a table the entry goes under 108; an unknown id with two seats becomes 107, with any
    // other seat count 108.
    if (!table)
        return kFourSeatGame;
    if (table->m_iGameID == kTwoSeatGame || table->m_iGameID == kFourSeatGame)
        return table->m_iGameID;
    return table->m_iTablePlayerMax == 2 ? kTwoSeatGame : kFourSeatGame;
}

bool LudoGameRecord::Add(Ludo_TableInfo* table, bool won, long long change)
{
    return AddForGame(GameIdOf(table), won, change);
}

bool LudoGameRecord::AddForGame(int gameId, bool won, long long change)
{
    if (m_bAdded)
        return false;
    // Shared by all ways of adding, so an entry made at the finish blocks the later one from the
    // result.
    m_bAdded = true;
    UserInfoModel::getInstance()->AddGameHistory(gameId, won, change);
    return true;
}

bool LudoGameRecord::AddFromResult(Ludo_TableInfo* table)
{
    if (!table)
        return false;
    const LudoPlayerInfo* own = table->GetPlayerInfo(kLocalSeat);
    const long long amount = own && !own->IsEmpty() ? own->lWinAmount : 0;
    const int32_t stake = static_cast<int32_t>(table->m_lRoomStake);
    // A win amount of 500 at stake 200 records a win of 300; an amount of 0, also used for a
    // missing record, records a loss of 200.
    return Add(table, amount > 0, SaturatingSub<long long>(amount, stake));
}

bool LudoGameRecord::EntryAtFinish(const Ludo_TableInfo* table, int place)
{
    return table && table->m_iTablePlayerMax == 4 && place == 1;
}

} // namespace ns_ludo
