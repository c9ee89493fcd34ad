#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "games/battle_ship/BattleChip.h"

namespace ns_battle_ship {

// Message ids of the battle-ship game server (main socket).
enum SHIP_MSG_ID : uint16_t {
    SHIP_MSG_GAME_START_NOTICE = 0xA010,
    SHIP_MSG_TURN_NOTICE = 0xA011,
    SHIP_MSG_ATTACK_REQ = 0xA012,
    SHIP_MSG_ATTACK_NOTICE = 0xA013,
    SHIP_MSG_PLACEMENT_DONE_REQ = 0xA014,
    SHIP_MSG_READY_NOTICE = 0xA015,
    SHIP_MSG_LAYOUT_REQ = 0xA016,
    SHIP_MSG_FLEET_NOTICE = 0xA017,
    SHIP_MSG_ENEMY_FLEET_NOTICE = 0xA018,
    SHIP_MSG_RESULT_NOTICE = 0xA020,
    SHIP_MSG_CHAT = 0xE015,
};

// Weapons.
enum E_PROP_TYPE : int { E_PROP_BOOM1 = 10, E_PROP_LEIDA9 = 11, E_PROP_DAODAN4 = 12 };

// Cell codes of attack results and restored boards.
enum E_CELL_CODE : int { CELL_MISS = 0, CELL_HIT = 2, CELL_WARNING = 3, CELL_EMPTY_MARK = 4 };

constexpr int kFleetSize = 5;
constexpr int kAttackTargets = 4;
constexpr int kResultCells = 9;

// Sizes (minimums of the incoming records).
constexpr std::size_t kShipHeadSize = 12;
constexpr std::size_t kGameStartNoticeSize = 28;
constexpr std::size_t kTurnNoticeSize = 76;
constexpr std::size_t kAttackNoticeSize = 61;
constexpr std::size_t kReadyNoticeSize = 13;
constexpr std::size_t kFleetNoticeSize = 110;
constexpr std::size_t kEnemyFleetNoticeSize = 27;
constexpr std::size_t kResultNoticeSize = 112;
constexpr std::size_t kRejoinRecordSize = 204;
constexpr std::size_t kAttackReqSize = 20;
constexpr std::size_t kPlacementDoneReqSize = 16;
constexpr std::size_t kLayoutReqSize = 28;
constexpr std::size_t kChatSize = 272;

// Weapons 10, 11, 12 name 1, 1 and 4 targets; any other none.
int TargetCount(int weapon);
bool IsWeapon(int weapon);

// A ship handed to the boards: the board it lies on (1 own, 0 the opponent's), its first cell,
// its id and its rotation.
struct ChipInfo {
    int32_t iPlayer = 0;
    int32_t iMapIndex = 0;
    int32_t iChipID = 0;
    int32_t iRotate = 0;
};

// A weapon lying on a board.
struct PropInfo {
    int32_t iPlayer = 0;
    int32_t iMapIndex = 0;
    int32_t iPropID = 0;
};

// A ship from a message may be drawn: a first cell 0..69, a rotation 0..3 and an id with a
// shape; otherwise false with a log line naming `where`.
bool IsDrawableShip(const ChipInfo& chip, const char* where);

// 0xA010.
struct ShipGameStartNotice {
    signed char cChipID[kFleetSize] = {};
    signed char cMapIndex[kFleetSize] = {};
    int32_t iSettingTime = 0;
};

// 0xA011.
struct ShipTurnNotice {
    signed char cTableNumExtra = 0;
    int32_t iRemindRoundTime = 0;
    int32_t iRadarNum = 0;
    int32_t iMissileNum = 0;
    int32_t iNoHeadAction = 0;
};

// 0xA013.
struct ShipAttackNotice {
    signed char cSeat = 0;
    signed char cPropID = 0;
    signed char cMapIndex = 0;
    signed char cOpenMap[kResultCells] = {};
    signed char cJiZhong[kAttackTargets] = {};
    signed char cJiChen[kAttackTargets] = {};
    signed char cChipID[kAttackTargets] = {};
    signed char cJiChenIndex[kAttackTargets] = {};
    signed char cRotate[kAttackTargets] = {};
    signed char cKillProp[kAttackTargets] = {};
    signed char cKillPropID[kAttackTargets] = {};
};

// 0xA015.
struct ShipReadyNotice {
    signed char cSeat = 0;
};

// 0xA017.
struct ShipFleetNotice {
    signed char cMapIndex[kFleetSize] = {};
    signed char cChipID[kFleetSize] = {};
    signed char cRotate[kFleetSize] = {};
    uint8_t cPropMap[kMapCells] = {};
    signed char cBoomNum = 0;
    signed char cRadarNum = 0;
    signed char cMissileNum = 0;
};

// 0xA018.
struct ShipEnemyFleetNotice {
    signed char cMapIndex[kFleetSize] = {};
    signed char cChipID[kFleetSize] = {};
    signed char cRotate[kFleetSize] = {};
};

// 0xA020, by server seat.
struct ShipResultNotice {
    int64_t lWinCoins[2] = {};
    int64_t lChangeCoins[2] = {};
    uint8_t bWin = 0;
    int32_t iGameTime = 0;
    uint8_t cContinueTime = 0;
    uint8_t cStartTime = 0;
    int64_t lSecondBalance[2] = {};
    signed char cCount1[2] = {};
    signed char cCount2[2] = {};
};

// The game's part of the re-login reply 0xE007 (offsets from the part's start).
struct ShipRejoinRecord {
    signed char iSendCardPos = 0;
    uint8_t cLeftTime = 0;
    uint8_t cSetting = 0; // 1 the placement phase runs
    signed char cReady[2] = {};
    signed char cSelfMapIndex[kFleetSize] = {};
    signed char cSelfChipID[kFleetSize] = {};
    signed char cSelfRotate[kFleetSize] = {};
    signed char cOtherSinkID[kFleetSize] = {};
    signed char cOtherSinkIndex[kFleetSize] = {};
    signed char cOtherSinkRotate[kFleetSize] = {};
    signed char cSelfSinkID[kFleetSize] = {};
    signed char cSelfSinkIndex[kFleetSize] = {};
    signed char cSelfSinkRotate[kFleetSize] = {};
    uint8_t cMap[2][kMapCells] = {}; // by server seat
    signed char cBoomNum = 0;
    signed char cRadarNum = 0;
    signed char cMissileNum = 0;
};

// Each reader takes the whole message (the re-login part from its own start) and answers false
// with a log line, `out` untouched, when it is shorter than its record.
bool ReadGameStartNotice(const char* data, int length, ShipGameStartNotice& out);
bool ReadTurnNotice(const char* data, int length, ShipTurnNotice& out);
bool ReadAttackNotice(const char* data, int length, ShipAttackNotice& out);
bool ReadReadyNotice(const char* data, int length, ShipReadyNotice& out);
bool ReadFleetNotice(const char* data, int length, ShipFleetNotice& out);
bool ReadEnemyFleetNotice(const char* data, int length, ShipEnemyFleetNotice& out);
bool ReadResultNotice(const char* data, int length, ShipResultNotice& out);
bool ReadRejoinRecord(const char* data, int length, ShipRejoinRecord& out);
// The battle-ship value at offset 44 of the game information 0xE001; false when short.
bool ReadGameInfoValue(const char* data, int length, int32_t& out);
// Copies up to `size` bytes of a message into `out`, the rest zero.
void CopyRecord(const char* data, int length, char* out, std::size_t size);

// What the boards draw of an attack notice: the results by square (the radar's in reading
// order around the centre) and the ships it sank.
struct AttackDraw {
    int iPropID = 0;
    int iMapIndex = 0;
    int iResult[kResultCells] = {};
    std::vector<ChipInfo> vcSink;
};
// `byLocal`: the local player attacked (the sunk ships lie on the opponent's board). Sunk
// ships that cannot be drawn are left out with a log line.
AttackDraw DecodeAttack(const ShipAttackNotice& notice, bool byLocal);

// Ships of a fleet record, entry i as {side, cells[i], ids[i], rotations[i]}; with
// `skipNonPositive` an id of 0 or less is no ship.
std::vector<ChipInfo> FleetOf(int side, const signed char* cells, const signed char* ids,
                              const signed char* rotations, bool skipNonPositive);

// The weapons of a fleet notice's board, one byte per cell: 11 a radar, 12 a missile, anything
// else none; all on the own board.
std::vector<PropInfo> PropsOf(const uint8_t (&cells)[kMapCells]);

// Requests, head included (marker 3 and the id set). Each refuses with a log line and false.
// The attack: a cell 0..69; a missile needs a cell of row and column 1 or more.
bool BuildAttackRequest(int cell, int weapon, std::array<char, kAttackReqSize>& out);
bool BuildMoveChipRequest(int id, int cell, int rotation, std::array<char, kLayoutReqSize>& out);
// The whole fleet, at most five ships.
std::array<char, kLayoutReqSize> BuildAllChipRequest(const std::vector<BattleChip>& fleet);
std::array<char, kPlacementDoneReqSize> BuildPlacementDoneRequest();
std::array<char, kChatSize> BuildStickerFace(int face);

} // namespace ns_battle_ship
