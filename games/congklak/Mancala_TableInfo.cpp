/*
 * Holds the process-wide record of the Congklak table and books finished games into it. Both
 * resets run the base class first and then InitData, which clears the first mover, the repeat turn
 * and the stored result.
 */
#include "games/congklak/Mancala_TableInfo.h"

#include <cstring>

#include "engine/base/Log.h"

namespace ns_mancala {

Mancala_TableInfo* g_pMancalaTableInfo = nullptr;

bool CongklakBoardCounts::operator==(const CongklakBoardCounts& o) const
{
    return std::memcmp(counts, o.counts, sizeof(counts)) == 0;
}

Mancala_TableInfo* Mancala_TableInfo::sharedMancalaTableInfo()
{
    // The result of new is not assigned because the constructor registers itself.
    if (!g_pMancalaTableInfo)
        new Mancala_TableInfo();
    g_pTableInfo = g_pMancalaTableInfo;
    return g_pMancalaTableInfo;
}

Mancala_TableInfo::Mancala_TableInfo()
{
    g_pMancalaTableInfo = this;
    InitData();
}

Mancala_TableInfo::~Mancala_TableInfo()
{
    if (g_pMancalaTableInfo == this)
        g_pMancalaTableInfo = nullptr;
}

void Mancala_TableInfo::Reset()
{
    QZA_TableInfo::Reset();
    OneGameReset();
}

void Mancala_TableInfo::OneGameReset()
{
    QZA_TableInfo::OneGameReset();
    InitData();
}

void Mancala_TableInfo::InitData()
{
    m_iFirstMover = -1;
    m_iRepeatTurn = 0;
    std::memset(m_szLocalResult, 0, sizeof(m_szLocalResult));
}

bool Mancala_TableInfo::SetLocalGameResult(const char* msg, int length)
{
    if (!msg || length < kResultSize) {
        eng::log("Mancala_TableInfo: result of %d bytes is shorter than %d, dropped", length, kResultSize);
        return false;
    }
    std::memcpy(m_szLocalResult, msg, kResultSize);
    // Overwrites the countdown bytes of the message with 20 and 0, whatever was sent.
    m_szLocalResult[kResultCountdown] = 20;
    m_szLocalResult[kResultCountdown + 1] = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (QZA_PlayerNode* player = GetClientPlayer(seat))
            ++player->iPlayNum;
    }
    // The game counts for both seats, but only outcome 1 adds a win, and only for the own player.
    if (m_szLocalResult[kResultOutcome] != 1)
        return true;
    QZA_PlayerNode* own = GetClientPlayer(1);
    if (!own)
        return true;
    ++own->iWinNum;
    int64_t& biggest = own->lValue[QZA_PlayerNode::kBiggestWin];
    // Compared as the whole pot: a stake of 500 records 1000.
    if (biggest < 2 * Stake())
        biggest = 2 * Stake();
    return true;
}

} // namespace ns_mancala
