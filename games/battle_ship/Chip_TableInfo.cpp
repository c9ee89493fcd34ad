/*
 * Keeps the state of one match: both boards, the fleets, the sunk ships, the weapon counts and the
 * kept result message. The constructor registers the object in g_pChessTableInfo, and
 * sharedChessTableInfo() also makes it the frame's current table. Reset() includes OneGameReset(),
 * which returns the per-match state to its start values. The accessors check ids and indexes, so
 * callers must be ready for null or 0.
 */
#include "games/battle_ship/Chip_TableInfo.h"

#include <algorithm>

#include "backend/HttpReplyReader.h"
#include "engine/base/Log.h"
#include "games/battle_ship/Chip_Messages.h"

namespace ns_battle_ship {

Chip_TableInfo* g_pChessTableInfo = nullptr;

Chip_TableInfo* Chip_TableInfo::sharedChessTableInfo()
{
    // The result of new is not stored here because the constructor sets g_pChessTableInfo itself.
    if (!g_pChessTableInfo)
        new Chip_TableInfo();
    g_pTableInfo = g_pChessTableInfo;
    return g_pChessTableInfo;
}

Chip_TableInfo::Chip_TableInfo()
{
    BattleChip::InitAllDef();
    g_pChessTableInfo = this;
    Reset();
}

Chip_TableInfo::~Chip_TableInfo()
{
    if (g_pChessTableInfo == this)
        g_pChessTableInfo = nullptr;
}

void Chip_TableInfo::Reset()
{
    QZA_TableInfo::Reset();
    OneGameReset();
}

// m_bAgainBack and m_iShipValue are not touched here, so they carry over from one match to the
// next.
void Chip_TableInfo::OneGameReset()
{
    QZA_TableInfo::OneGameReset();
    m_iWalkPlayer = -1;
    m_iTurnPos = -1;
    m_bMoveGuideShown = false;
    std::fill(std::begin(m_szLocalGameResult), std::end(m_szLocalGameResult), '\0');
    for (auto& board : m_MapCellInfo)
        for (Chip_MapCellInfo& cell : board)
            cell = Chip_MapCellInfo();
    m_iGameState = CHIP_STATE_IDLE;
    m_vcSelfChip.clear();
    m_vcOtherChip.clear();
    m_vcSinkChipID.clear();
    m_iSelectProp = -1;
    m_iSettingTime = 0;
    m_bAgainInBattle = false;
    std::fill(std::begin(m_iPropNum), std::end(m_iPropNum), 0);
}

void Chip_TableInfo::SetLocalGameResult(const char* message, int length)
{
    CopyRecord(message, length, m_szLocalGameResult, sizeof m_szLocalGameResult);
}

void Chip_TableInfo::AddPropNum(int propId, int delta)
{
    if (propId == E_PROP_LEIDA9 || propId == E_PROP_DAODAN4) {
        m_iPropNum[propId] = SaturatingAdd(m_iPropNum[propId], delta);

        eng::log("m_iPropNum[%d] = %d ", propId, m_iPropNum[propId]);
        return;
    }
    eng::log("ERROR::AddPropNum m_iPropNum[%d] = %d ", propId, GetPropNum(propId));
}

int Chip_TableInfo::GetPropNum(int propId) const
{
    return propId >= 0 && propId < kPropSlots ? m_iPropNum[propId] : 0;
}

Chip_MapCellInfo* Chip_TableInfo::Cell(int board, int cell)
{
    if (board < 0 || board >= kSeats || !IsMapCell(cell))
        return nullptr;
    // This points into the board itself, so writes through it change the table.
    return &m_MapCellInfo[board][cell];
}

// The pointer refers to an element of m_vcSelfChip and must not be kept across a change of that
// vector, such as the clear in OneGameReset().
BattleChip* Chip_TableInfo::FindSelfChip(int id)
{
    for (BattleChip& chip : m_vcSelfChip)
        if (chip.GetType() == id)
            return &chip;
    return nullptr;
}

bool Chip_TableInfo::HasSinkChip(int id) const
{
    return std::find(m_vcSinkChipID.begin(), m_vcSinkChipID.end(), id) != m_vcSinkChipID.end();
}

// An id already listed is skipped, so the list's size is the number of different ships sunk.
void Chip_TableInfo::AddSinkChip(int id)
{
    if (!HasSinkChip(id))
        m_vcSinkChipID.push_back(id);
}

} // namespace ns_battle_ship
