/*
 * Translates between raw message bytes and the game's structs, in both directions. Each Read
 * function checks the length with Fits before reading at fixed byte offsets, and returns false
 * with its output untouched when the check fails. DecodeAttack, FleetOf and PropsOf turn the
 * decoded values into results, ships and props by cell. The Build functions start from the zeroed
 * block made by Request and fill in the body from byte 12 on. Side 1 is the local player and side
 * 0 the opponent.
 */
#include "games/battle_ship/Chip_Messages.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_battle_ship {

namespace {

using tablemsg::Fits;
using tablemsg::Reader;

// The count comes from the destination array, so the size declared in the struct decides how many
// bytes are read. This overload keeps the sign: a byte of 0xFF arrives as -1, where the unsigned
// one below gives 255.
template <std::size_t N>
void Bytes(TKByteReader& reader, std::size_t offset, signed char (&out)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<signed char>(reader.u8(offset + i));
}

template <std::size_t N>
void Bytes(TKByteReader& reader, std::size_t offset, uint8_t (&out)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = reader.u8(offset + i);
}

signed char I8(TKByteReader& reader, std::size_t offset) { return static_cast<signed char>(reader.u8(offset)); }

// The message id goes into bytes 4 and 5, low byte first: 0x1234 is stored as 0x34, 0x12. Bytes
// that a caller does not set go out as zero.
template <std::size_t N>
std::array<char, N> Request(uint16_t id)
{
    std::array<char, N> bytes{};
    bytes[0] = 3;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes;
}

} // namespace

// Number of cells whose results an attack notice lists one by one. E_PROP_LEIDA9 counts as 1
// although it opens more cells, which DecodeAttack adds separately; an unknown weapon gives 0, so
// no per-target entries are read for it.
int TargetCount(int weapon)
{
    switch (weapon) {
    case E_PROP_BOOM1:
    case E_PROP_LEIDA9: return 1;
    case E_PROP_DAODAN4: return 4;
    default: return 0;
    }
}

bool IsWeapon(int weapon) { return weapon >= E_PROP_BOOM1 && weapon <= E_PROP_DAODAN4; }

bool IsDrawableShip(const ChipInfo& chip, const char* where)
{
    BattleChip::InitAllDef();
    if (IsMapCell(chip.iMapIndex) && IsRotation(chip.iRotate) && BattleChip::FindChipByID(chip.iChipID))
        return true;
    eng::log("ERROR::%s ship id[%d] pos[%d] rotate[%d] dropped", where, chip.iChipID, chip.iMapIndex, chip.iRotate);
    return false;
}

bool ReadGameStartNotice(const char* data, int length, ShipGameStartNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kGameStartNoticeSize, "HandleGameStart"))
        return false;
    ShipGameStartNotice notice;
    Bytes(reader, 12, notice.cChipID);
    Bytes(reader, 17, notice.cMapIndex);
    notice.iSettingTime = reader.i32(24);
    out = notice;
    return true;
}

bool ReadTurnNotice(const char* data, int length, ShipTurnNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kTurnNoticeSize, "HandleSendCards"))
        return false;
    ShipTurnNotice notice;
    notice.cTableNumExtra = I8(reader, 12);
    notice.iRemindRoundTime = reader.i32(16);
    notice.iRadarNum = reader.i32(64);
    notice.iMissileNum = reader.i32(68);
    notice.iNoHeadAction = reader.i32(72);
    out = notice;
    return true;
}

bool ReadAttackNotice(const char* data, int length, ShipAttackNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kAttackNoticeSize, "HandleWalkNotice"))
        return false;
    ShipAttackNotice notice;
    notice.cSeat = I8(reader, 12);
    notice.cPropID = I8(reader, 20);
    notice.cMapIndex = I8(reader, 22);
    Bytes(reader, 23, notice.cOpenMap);
    Bytes(reader, 32, notice.cJiZhong);
    Bytes(reader, 36, notice.cJiChen);
    Bytes(reader, 40, notice.cChipID);
    Bytes(reader, 44, notice.cJiChenIndex);
    Bytes(reader, 48, notice.cRotate);
    Bytes(reader, 52, notice.cKillProp);
    Bytes(reader, 56, notice.cKillPropID);
    out = notice;
    return true;
}

bool ReadReadyNotice(const char* data, int length, ShipReadyNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kReadyNoticeSize, "HandlePlayMoveReady"))
        return false;
    out.cSeat = I8(reader, 12);
    return true;
}

bool ReadFleetNotice(const char* data, int length, ShipFleetNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kFleetNoticeSize, "HandleResetChip"))
        return false;
    ShipFleetNotice notice;
    Bytes(reader, 12, notice.cMapIndex);
    Bytes(reader, 17, notice.cChipID);
    Bytes(reader, 22, notice.cRotate);
    Bytes(reader, 27, notice.cPropMap);
    notice.cBoomNum = I8(reader, 107);
    notice.cRadarNum = I8(reader, 108);
    notice.cMissileNum = I8(reader, 109);
    out = notice;
    return true;
}

bool ReadEnemyFleetNotice(const char* data, int length, ShipEnemyFleetNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kEnemyFleetNoticeSize, "HandlePlayShowOtherChip"))
        return false;
    ShipEnemyFleetNotice notice;
    Bytes(reader, 12, notice.cMapIndex);
    Bytes(reader, 17, notice.cChipID);
    Bytes(reader, 22, notice.cRotate);
    out = notice;
    return true;
}

bool ReadResultNotice(const char* data, int length, ShipResultNotice& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kResultNoticeSize, "HandleGameResult"))
        return false;
    ShipResultNotice notice;
    for (std::size_t seat = 0; seat < 2; ++seat) {
        // Values of the two seats lie side by side: lWinCoins is at 16 and 24, while the one-byte
        // cCount1 is at 106 and 107.
        notice.lWinCoins[seat] = reader.i64(16 + 8 * seat);
        notice.lChangeCoins[seat] = reader.i64(32 + 8 * seat);
        notice.lSecondBalance[seat] = reader.i64(88 + 8 * seat);
        notice.cCount1[seat] = I8(reader, 106 + seat);
        notice.cCount2[seat] = I8(reader, 108 + seat);
    }
    notice.bWin = reader.u8(48);
    notice.iGameTime = reader.i32(52);
    notice.cContinueTime = reader.u8(65);
    notice.cStartTime = reader.u8(66);
    out = notice;
    return true;
}

bool ReadRejoinRecord(const char* data, int length, ShipRejoinRecord& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, kRejoinRecordSize, "PlayerAgainLoginRes"))
        return false;
    ShipRejoinRecord record;
    // Unlike the notices, whose fields begin at byte 12, this record has its first field at offset
    // 0.
    record.iSendCardPos = I8(reader, 0);
    record.cLeftTime = reader.u8(1);
    record.cSetting = reader.u8(3);
    Bytes(reader, 4, record.cReady);
    Bytes(reader, 6, record.cSelfMapIndex);
    Bytes(reader, 11, record.cSelfChipID);
    Bytes(reader, 16, record.cSelfRotate);
    Bytes(reader, 21, record.cOtherSinkID);
    Bytes(reader, 26, record.cOtherSinkIndex);
    Bytes(reader, 31, record.cOtherSinkRotate);
    Bytes(reader, 36, record.cSelfSinkID);
    Bytes(reader, 41, record.cSelfSinkIndex);
    Bytes(reader, 46, record.cSelfSinkRotate);
    Bytes(reader, 51, record.cMap[0]);
    Bytes(reader, 121, record.cMap[1]);
    record.cBoomNum = I8(reader, 201);
    record.cRadarNum = I8(reader, 202);
    record.cMissileNum = I8(reader, 203);
    out = record;
    return true;
}

bool ReadGameInfoValue(const char* data, int length, int32_t& out)
{
    TKByteReader reader = Reader(data, length);
    if (!Fits(reader, 48, "HandleGameInfoRes"))
        return false;
    out = reader.i32(44);
    return true;
}

void CopyRecord(const char* data, int length, char* out, std::size_t size)
{
    // The sign is tested before the cast, since a negative length would turn into a huge size_t.
    // With a size of 200 and a length of 150, 150 bytes are copied and 50 zeroed; null data gives
    // all zeros, and a longer record is cut at size.
    const std::size_t have = data && length > 0 ? std::min(static_cast<std::size_t>(length), size) : 0;
    if (have)
        std::memcpy(out, data, have);
    std::memset(out + have, 0, size - have);
}

AttackDraw DecodeAttack(const ShipAttackNotice& notice, bool byLocal)
{
    AttackDraw draw;
    draw.iPropID = notice.cPropID;
    draw.iMapIndex = notice.cMapIndex;
    const int count = TargetCount(notice.cPropID);
    for (int i = 0; i < count; ++i) {
        // The order matters: a set cKillProp replaces the plain hit with the id of the prop.
        if (notice.cJiZhong[i] != 0)
            draw.iResult[i] = CELL_HIT;
        if (notice.cKillProp[i] != 0)
            draw.iResult[i] = notice.cKillPropID[i];
        if (notice.cJiChen[i] == 0)
            continue;
        // An attack by the local player sinks a ship on side 0, one by the opponent a ship on side
        // 1. A ship that fails the check is left out, but the cell's result stays.
        const ChipInfo sunk{byLocal ? 0 : 1, notice.cJiChenIndex[i], notice.cChipID[i], notice.cRotate[i]};
        if (IsDrawableShip(sunk, "HandleWalkNotice"))
            draw.vcSink.push_back(sunk);
    }
    if (notice.cPropID == E_PROP_LEIDA9) {
        // The loop above left the target's own result in slot 0, but here it belongs in slot 4,
        // the centre. It must be saved before slots 0 to 3 are overwritten with cOpenMap[1] to
        // cOpenMap[4]; from slot 5 on the indices match. cOpenMap[0] is not used.
        const int centre = draw.iResult[0];
        for (int k = 0; k < 4; ++k)
            draw.iResult[k] = notice.cOpenMap[k + 1];
        draw.iResult[4] = centre;
        for (int k = 5; k < kResultCells; ++k)
            draw.iResult[k] = notice.cOpenMap[k];
    }
    return draw;
}

// Each array must hold kFleetSize entries, with index i meaning the same ship in all three. With
// skipNonPositive off, empty slots are kept and the index in the result still equals the slot.
std::vector<ChipInfo> FleetOf(int side, const signed char* cells, const signed char* ids,
                              const signed char* rotations, bool skipNonPositive)
{
    std::vector<ChipInfo> fleet;
    for (int i = 0; i < kFleetSize; ++i) {
        if (skipNonPositive && ids[i] <= 0)
            continue;
        fleet.push_back(ChipInfo{side, cells[i], ids[i], rotations[i]});
    }
    return fleet;
}

// Picks out the two kinds of prop and ignores other cell values. Cell 12 holding E_PROP_LEIDA9
// becomes {1, 12, E_PROP_LEIDA9}, with 1 for the local player's side.
std::vector<PropInfo> PropsOf(const uint8_t (&cells)[kMapCells])
{
    std::vector<PropInfo> props;
    for (int cell = 0; cell < kMapCells; ++cell)
        if (cells[cell] == E_PROP_LEIDA9 || cells[cell] == E_PROP_DAODAN4)
            props.push_back(PropInfo{1, cell, cells[cell]});
    return props;
}

bool BuildAttackRequest(int cell, int weapon, std::array<char, kAttackReqSize>& out)
{
    // The unsigned cast catches negative cells too: -1 becomes a huge number and is refused along
    // with 70 and above.
    if (static_cast<unsigned>(cell) > 69u) {
        eng::log("ERROR::SendBoomChip iMapPos[%d]", cell);
        return false;
    }
    // The chosen cell is the highest index of a 2 by 2 block, so it needs a column and a row
    // before it; cells in the first column or row have none.
    if (weapon == E_PROP_DAODAN4 && (cell % kMapColumns == 0 || cell < kMapColumns)) {
        eng::log("ERROR::SendBoomChip missile iMapPos[%d]", cell);
        return false;
    }
    std::array<char, kAttackReqSize> bytes = Request<kAttackReqSize>(SHIP_MSG_ATTACK_REQ);
    bytes[16] = static_cast<char>(weapon);
    if (weapon == E_PROP_BOOM1 || weapon == E_PROP_LEIDA9) {
        bytes[12] = static_cast<char>(cell);
    } else if (weapon == E_PROP_DAODAN4) {
        // Cell 25 is sent as 14, 15, 24 and 25.
        bytes[12] = static_cast<char>(cell - 11);
        bytes[13] = static_cast<char>(cell - 10);
        bytes[14] = static_cast<char>(cell - 1);
        bytes[15] = static_cast<char>(cell);
    }
    out = bytes;
    return true;
}

bool BuildMoveChipRequest(int id, int cell, int rotation, std::array<char, kLayoutReqSize>& out)
{
    if (static_cast<unsigned>(cell) >= 70u) {
        eng::log("ERROR::SendMoveChip111 iMapPos[%d]", cell);
        return false;
    }
    if (static_cast<unsigned>(rotation) >= 4u) {
        eng::log("ERROR::SendMoveChip222 [%d]", rotation);
        return false;
    }
    std::array<char, kLayoutReqSize> bytes = Request<kLayoutReqSize>(SHIP_MSG_LAYOUT_REQ);
    // A single ship uses the same message as a whole fleet: it takes the first slot of each array,
    // and the count at byte 27 is 1.
    bytes[12] = static_cast<char>(cell);
    bytes[17] = static_cast<char>(id);
    bytes[22] = static_cast<char>(rotation);
    bytes[27] = 1;
    out = bytes;
    return true;
}

std::array<char, kLayoutReqSize> BuildAllChipRequest(const std::vector<BattleChip>& fleet)
{
    std::array<char, kLayoutReqSize> bytes = Request<kLayoutReqSize>(SHIP_MSG_LAYOUT_REQ);
    int count = 0;
    for (const BattleChip& chip : fleet) {
        // The cap keeps a longer fleet from running past its arrays, which start at 12, 17 and 22.
        // The third ship goes to bytes 14, 19 and 24.
        if (count == kFleetSize)
            break;
        bytes[12 + count] = static_cast<char>(chip.GetFirstIndex());
        bytes[17 + count] = static_cast<char>(chip.GetType());
        bytes[22 + count] = static_cast<char>(chip.GetRotate());
        ++count;
    }
    bytes[27] = static_cast<char>(count);
    return bytes;
}

std::array<char, kPlacementDoneReqSize> BuildPlacementDoneRequest()
{
    // There is no body to fill in; the id alone carries the news.
    return Request<kPlacementDoneReqSize>(SHIP_MSG_PLACEMENT_DONE_REQ);
}

std::array<char, kChatSize> BuildStickerFace(int face)
{
    std::array<char, kChatSize> bytes = Request<kChatSize>(SHIP_MSG_CHAT);
    bytes[13] = 2;
    bytes[14] = static_cast<char>(face);
    return bytes;
}

} // namespace ns_battle_ship
