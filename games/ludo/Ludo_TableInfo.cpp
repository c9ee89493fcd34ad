/*
 * Keeps the one Ludo table of the process: the accessor builds it on first use, and both resets
 * run the frame's own reset before clearing the dice value and the seat records.
 */
#include "games/ludo/Ludo_TableInfo.h"

namespace ns_ludo {

Ludo_TableInfo* g_pLudoTableInfo = nullptr;

Ludo_TableInfo* Ludo_TableInfo::sharedLudoTableInfo()
{
    // The pointer from new is not stored here because the constructor registers itself in
    // g_pLudoTableInfo.
    if (!g_pLudoTableInfo)
        new Ludo_TableInfo();
    g_pTableInfo = g_pLudoTableInfo;
    return g_pLudoTableInfo;
}

Ludo_TableInfo::Ludo_TableInfo()
{
    g_pLudoTableInfo = this;
    InitData();
}

Ludo_TableInfo::~Ludo_TableInfo()
{
    if (g_pLudoTableInfo == this)
        g_pLudoTableInfo = nullptr;
}

void Ludo_TableInfo::Reset()
{
    QZA_TableInfo::Reset();
    InitData();
}

void Ludo_TableInfo::OneGameReset()
{
    QZA_TableInfo::OneGameReset();
    InitData();
}

void Ludo_TableInfo::InitData()
{
    m_iDiceNum = -1;
    for (LudoPlayerInfo& info : m_PlayerInfo)
        info.Clear();
}

LudoPlayerInfo* Ludo_TableInfo::GetPlayerInfo(int clientSeat)
{
    return clientSeat >= 0 && clientSeat < kSeats ? &m_PlayerInfo[clientSeat] : nullptr;
}

} // namespace ns_ludo
