/*
 * Holds the state of a two-seat board match and books its result into the players' records.
 * GetInstance creates the object on demand, and the constructor registers it in __instance, which
 * later calls hand out. The methods that take a seat check it before using it as an index, so a
 * bad seat changes nothing. When a result arrives, SetLocalGameResult stores it, runs CountResult
 * for both seats and passes the own seat's new totals to Snake_Data.
 */
#include "games/snakes/Snake_TableInfo.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "games/snakes/Snake_Data.h"

namespace ns_snake_chess {

Snake_TableInfo* Snake_TableInfo::__instance = nullptr;

Snake_TableInfo* Snake_TableInfo::GetInstance()
{
    // The result of new is not assigned because the constructor itself stores the object in
    // __instance.
    if (!__instance)
        new Snake_TableInfo();
    g_pTableInfo = __instance;
    return __instance;
}

Snake_TableInfo::Snake_TableInfo() { __instance = this; }

Snake_TableInfo::~Snake_TableInfo()
{
    // A newer object may have taken over __instance, and deleting an older one must not clear that
    // pointer.
    if (__instance == this)
        __instance = nullptr;
}

void Snake_TableInfo::Reset()
{
    QZA_TableInfo::Reset();
    m_iCurTablePlayer = -1;
    m_iSeZiNum = 0;
}

void Snake_TableInfo::OneGameReset()
{
    QZA_TableInfo::OneGameReset();
    m_iCurTablePlayer = -1;
    // Reset leaves the squares and the crazy flag alone, so they go back to their starting values
    // here, between matches.
    m_iPlayerPos[0] = m_iPlayerPos[1] = kStartSpot;
    m_iSeZiNum = 0;
    m_bCrazyGame = false;
    m_iIntiveGame = 0;
}

void Snake_TableInfo::SetPlayerPos(int seat, int square)
{
    if (!IsSeat(seat) || square < kStartSpot || square > kFinishSquare)
        return;
    eng::log("Snake_TableInfo::SetPlayerPos iTablePos[%d]iMapPos[%d]", seat, square);
    m_iPlayerPos[seat] = square;
}

int Snake_TableInfo::GetPlayerCurPoint(int seat) const { return IsSeat(seat) ? m_iPlayerPos[seat] : kStartSpot; }

void Snake_TableInfo::AddPlayerProp(int seat, int prop)
{
    if (!IsSeat(seat))
        return;
    std::vector<int32_t>& props = m_vcPlayerProp[seat];
    if (std::find(props.begin(), props.end(), prop) != props.end()) {
        eng::log("ERROR::AddPlayerProp is Exist iPlayPos[%d]iProp[%d]", seat, prop);
        return;
    }
    if (IsPropType(prop))
        props.push_back(prop);
    // Props are kept oldest first, so the front one makes room: with a limit of 3, a fourth prop
    // pushes out the first. A limit below 1 means no limit, and testing that first keeps a
    // negative value out of the unsigned cast.
    if (m_iMaxPropNum >= 1 && props.size() > static_cast<std::size_t>(m_iMaxPropNum))
        props.erase(props.begin());
}

void Snake_TableInfo::SubPlayerProp(int seat, int prop)
{
    if (!IsSeat(seat) || !IsPropType(prop))
        return;
    std::vector<int32_t>& props = m_vcPlayerProp[seat];
    const auto found = std::find(props.begin(), props.end(), prop);
    if (found == props.end()) {
        eng::log("ERROR::SubPlayerProp not held iPlayPos[%d]iProp[%d]", seat, prop);
        return;
    }
    // One erase is enough because AddPlayerProp refuses duplicates; the others keep their order of
    // age.
    props.erase(found);
}

std::vector<int32_t> Snake_TableInfo::GetPlayerProp(int seat) const
{
    return IsSeat(seat) ? m_vcPlayerProp[seat] : std::vector<int32_t>();
}

void Snake_TableInfo::CountResult(QZA_PlayerNode* player, bool won)
{
    if (!player || player->cReady < 1)
        return;
    ++player->iPlayNum;
    if (!won)
        return;
    ++player->iWinNum;
    const int64_t pot = GetPot();
    // The record only ever rises: with a base score of 500 the pot is 1000, which replaces 800 but
    // not 1200.
    if (player->lValue[kBiggestWinValue] < pot)
        player->lValue[kBiggestWinValue] = pot;
}

void Snake_TableInfo::SetLocalGameResult(const char* message, int length)
{
    if (!ReadResult(message, length, m_szLocalGameResult))
        return;
    const bool won = m_szLocalGameResult[48] == 1;
    for (int seat = 0; seat < kSeats; ++seat)
        CountResult(GetClientPlayer(seat), won);
    // Runs after the loop so that the totals already include this match.
    if (QZA_PlayerNode* own = GetClientPlayer(kOwnSeat))
        Snake_Data::UpdateGameInfo(own->iPlayNum, own->iWinNum);
}

} // namespace ns_snake_chess
