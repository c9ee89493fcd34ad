#include "games/ludo/LudoGameRecord.h"

#include "backend/UserInfoModel.h"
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
    m_bAdded = true;
    UserInfoModel::getInstance()->AddGameHistory(gameId, won, change);
    return true;
}

bool LudoGameRecord::AddFromResult(Ludo_TableInfo* table)
{
    if (!table)
        return false;
    const LudoPlayerInfo* own = table->GetPlayerInfo(kLocalSeat);
    const long long change = own && !own->IsEmpty() ? own->lWinAmount : 0;
    return Add(table, IsVictory(table->m_iTablePlayerMax, LocalFinishPlace(table)), change);
}

} // namespace ns_ludo
