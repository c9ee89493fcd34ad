#pragma once

#include <cstdint>

#include "games/ludo/LudoPlayerInfo.h"
#include "games/table_frame/QZA_TableInfo.h"

namespace ns_ludo {

// The table of a Ludo match (two or four seats): one instance per process.
class Ludo_TableInfo : public QZA_TableInfo {
public:
    static constexpr int kSeats = 4;

    // The instance, made on the first call; every call makes it the frame's current table.
    static Ludo_TableInfo* sharedLudoTableInfo();

    Ludo_TableInfo();
    ~Ludo_TableInfo() override;

    void Reset() override;
    void OneGameReset() override;
    // The clearing of Reset without the frame's part.
    void InitData();

    // The record of a client seat; null outside 0-3.
    LudoPlayerInfo* GetPlayerInfo(int clientSeat);

    int32_t m_iDiceNum = -1;      // -1 while the player to act has not rolled
    int32_t m_iCurrPos = -1;      // client seat to act; -1 before the first turn
    int32_t m_iRollTime = 0;      // seconds
    int32_t m_iMoveTime = 0;
    int32_t m_iAutoRollTime = 0;  // on auto play
    int32_t m_iAutoMoveTime = 0;
    LudoPlayerInfo m_PlayerInfo[kSeats]; // by client seat
};

extern Ludo_TableInfo* g_pLudoTableInfo;

} // namespace ns_ludo
