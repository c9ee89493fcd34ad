/*
 * Turns plain structs into the game's binary messages by writing each field at a fixed offset.
 * Lists of ships or targets are split into parallel byte columns, one column per property, with
 * the list index as the position in each. Entries beyond five ships or four targets are dropped,
 * and shorter lists leave their remaining slots unwritten. The column order differs between
 * messages, so putFleet takes the start of each column from its caller.
 */
#include "BattleShipMessages.h"

namespace battleship::msg {

using eng::test::table::Message;

namespace {

// First cells, ids and rotations of up to five ships from `offset` on.
Message& putFleet(Message& message, std::size_t offset, const Fleet& fleet, std::size_t cellAt, std::size_t idAt,
                  std::size_t rotationAt)
{
    // With offset 12 and columns at 0, 5 and 10, ship 2 has its cell at 14, id at 19 and rotation
    // at 24.
    for (std::size_t i = 0; i < fleet.size() && i < 5; ++i) {
        message.i8(offset + cellAt + i, fleet[i].cell);
        message.i8(offset + idAt + i, fleet[i].id);
        message.i8(offset + rotationAt + i, fleet[i].rotation);
    }
    return message;
}

} // namespace

std::string gameInfo(const GameInfo& info)
{
    const std::string base = eng::test::table::tableInfo(info.table);
    // The common table message is copied from byte 12 on, behind a head made for this id. The
    // game's own fields have to follow the copy, since they overwrite bytes it fills at 16, 20 and
    // 44.
    Message out(0xE001, base.size());
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (std::size_t i = 12; i < base.size(); ++i)
        out.i8(i, static_cast<unsigned char>(base[i]));
    return out.i32(16, info.baseScore).i32(20, info.charge).i32(44, info.value);
}

std::string gameStart(const Fleet& fleet, int seconds)
{
    Message message(0xA010, 28);
    // Ids come before cells here, the reverse of fleetNotice, and no rotation is sent.
    for (std::size_t i = 0; i < fleet.size() && i < 5; ++i) {
        message.i8(12 + i, fleet[i].id);
        message.i8(17 + i, fleet[i].cell);
    }
    return message.i32(24, seconds);
}

std::string turn(int seat, int seconds, int radars, int missiles, int noPulse)
{
    return Message(0xA011, 76).i8(12, seat).i32(16, seconds).i32(64, radars).i32(68, missiles).i32(72, noPulse);
}

std::string attack(const Attack& fields)
{
    Message message(0xA013, 61);
    message.i8(12, fields.seat).i8(20, fields.weapon).i8(22, fields.cell);
    for (std::size_t k = 0; k < 9; ++k)
        message.i8(23 + k, fields.openMap[k]);
    // Target 1, hit and sunk, sets bytes 33 and 37 and puts its ship's id, cell and rotation at
    // 41, 45 and 49.
    for (std::size_t i = 0; i < fields.targets.size() && i < 4; ++i) {
        const Target& t = fields.targets[i];
        message.i8(32 + i, t.hit ? 1 : 0).i8(36 + i, t.sunk ? 1 : 0);
        // A ship given for a target that is not sunk is left out of the message.
        if (t.sunk)
            message.i8(40 + i, t.ship.id).i8(44 + i, t.ship.cell).i8(48 + i, t.ship.rotation);
        if (t.prop)
            message.i8(52 + i, 1).i8(56 + i, t.prop);
    }
    return message.i8(60, fields.seat);
}

std::string ready(int seat) { return Message(0xA015, 13).i8(12, seat); }

std::string fleetNotice(const FleetFix& fields)
{
    Message message(0xA017, 110);
    putFleet(message, 12, fields.fleet, 0, 5, 10);
    // Cell 0 lands at 27, right behind the fleet's 15 bytes; cells up to 79 stay clear of the
    // counts from 107 on.
    for (const auto& [cell, weapon] : fields.props)
        message.i8(27 + static_cast<std::size_t>(cell), weapon);
    return message.i8(107, fields.booms).i8(108, fields.radars).i8(109, fields.missiles);
}

std::string enemyFleet(const Fleet& fleet)
{
    Message message(0xA018, 27);
    return putFleet(message, 12, fleet, 0, 5, 10);
}

std::string result(const Result& fields)
{
    Message message(0xA020, 112);
    // Amounts are 8 bytes apart by seat and counts 1 byte: seat 1 has its change at 40, its
    // balance at 96 and its counts at 107 and 109.
    for (std::size_t seat = 0; seat < 2; ++seat) {
        message.i64(16 + 8 * seat, fields.winCoins[seat]).i64(32 + 8 * seat, fields.change[seat]);
        message.i64(88 + 8 * seat, fields.balance[seat]);
        message.i8(106 + seat, fields.count1[seat]).i8(108 + seat, fields.count2[seat]);
    }
    return message.i8(48, fields.win).i32(52, fields.seconds).i8(65, fields.continueTime).i8(66, fields.startTime);
}

std::string rejoin(const Rejoin& fields)
{
    Message message(0, 204);
    message.i8(0, fields.turnSeat).i8(1, fields.seconds).i8(3, fields.placing ? 1 : 0);
    message.i8(4, fields.ready[0]).i8(5, fields.ready[1]);
    putFleet(message, 6, fields.own, 0, 5, 10);
    // The two sunk fleets store ids before cells, unlike the own fleet above. Each fleet takes 15
    // bytes, so they start at 6, 21 and 36 and end where the boards begin.
    putFleet(message, 21, fields.otherSunk, 5, 0, 10);
    putFleet(message, 36, fields.ownSunk, 5, 0, 10);
    // Seat 0's board fills 51 to 120 and seat 1's 121 to 190.
    for (std::size_t seat = 0; seat < 2; ++seat)
        for (std::size_t cell = 0; cell < 70; ++cell)
            message.i8(51 + 70 * seat + cell, fields.boards[seat][cell]);
    // The part has no head: offset 0 is the turn seat written above.
    return message.i8(201, fields.booms).i8(202, fields.radars).i8(203, fields.missiles);
}

} // namespace battleship::msg
