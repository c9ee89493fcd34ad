#pragma once

#include <cstdint>
#include <vector>

#include "games/battle_ship/BattleChip.h"
#include "games/table_frame/QZA_TableInfo.h"

namespace ns_battle_ship {

// One square of a board: bytes 0 and 1 unused; the content (0 nothing, 1 a weapon, 2 a ship
// part; after an attack its result), the ship or weapon id, and the opened flag.
struct Chip_MapCellInfo {
    signed char cReserved[2] = {};
    signed char cType = 0;
    signed char cID = 0;
    signed char cOpen = 0;
};

// Phases of a match (m_iGameState).
enum E_CHIP_GAME_STATE : int { CHIP_STATE_NONE = 0, CHIP_STATE_IDLE = 1, CHIP_STATE_WAIT = 3,
                               CHIP_STATE_SETTING = 4, CHIP_STATE_ATTACK = 5 };

// The table of a battle-ship match: one instance per process.
class Chip_TableInfo : public QZA_TableInfo {
public:
    static constexpr int kSeats = 2;
    static constexpr int kResultSize = 112;
    static constexpr int kPropSlots = 13;

    // The instance, made on the first call; every call makes it the frame's current table.
    static Chip_TableInfo* sharedChessTableInfo();

    Chip_TableInfo();
    ~Chip_TableInfo() override;

    void Reset() override;
    void OneGameReset() override;
    virtual int getWalkPlayer() const { return m_iWalkPlayer; }
    virtual void setWalkPlayer(int seat) { m_iWalkPlayer = seat; }

    void SetAgainBack(bool back) { m_bAgainBack = back; }
    bool GetAgainBack() const { return m_bAgainBack; }
    // Copies the result message as far as it goes (at most 112 bytes), the rest zero.
    void SetLocalGameResult(const char* message, int length);
    // Weapons 11 and 12 only.
    void AddPropNum(int propId, int delta);
    int GetPropNum(int propId) const;
    // The pot and the prize: twice the stake, in 64 bits.
    int64_t GetPotCoins() const { return 2 * static_cast<int64_t>(m_iRuleValue1); }
    // The record of a square, null for a board other than 0..1 or a cell outside 0..69.
    Chip_MapCellInfo* Cell(int board, int cell);
    // The first fleet entry with the id, null when none.
    BattleChip* FindSelfChip(int id);
    bool HasSinkChip(int id) const;
    void AddSinkChip(int id);

    int32_t m_iWalkPlayer = -1;
    int32_t m_iTurnPos = -1;
    int32_t m_iShipValue = 0;
    char m_szLocalGameResult[kResultSize] = {};
    bool m_bAgainBack = false;
    std::vector<BattleChip> m_vcSelfChip;
    std::vector<BattleChip> m_vcOtherChip;
    std::vector<int32_t> m_vcSinkChipID;
    Chip_MapCellInfo m_MapCellInfo[kSeats][kMapCells];
    int32_t m_iGameState = CHIP_STATE_NONE;
    int32_t m_iPropNum[kPropSlots] = {};
    int32_t m_iSelectProp = -1;
    int32_t m_iSettingTime = 0;
    bool m_bAgainInBattle = false;
    // The move hint was shown in this match.
    bool m_bMoveGuideShown = false;
};

extern Chip_TableInfo* g_pChessTableInfo;

} // namespace ns_battle_ship
