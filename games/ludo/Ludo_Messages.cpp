/*
 * Decodes the game's binary messages into structs and builds the request messages that go out.
 * Each public reader first checks the length with Fits, then reads fields at fixed offsets and
 * checks seats against seatCount. A bad field in a single-record notice drops the whole message
 * through Refuse, while a bad record in a list is logged and skipped. When a reader returns false,
 * the caller's output is unchanged, because results are collected in a local or written only after
 * the last check that can fail. The request builders start from a zero-filled buffer and write
 * their fields from byte 12 on.
 */
#include "games/ludo/Ludo_Messages.h"

#include <cstring>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_ludo {

using tablemsg::Fits;

namespace {

// Sizes of the fixed text fields inside the records, in bytes. The offsets in ReadSeatScore and
// ReadResultItem are written out as numbers, so changing a size here does not move the fields
// behind it.
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kHeadSize = 200;

// Logs why a message is dropped; always false.
bool Refuse(const char* message, const char* field, long long value)
{
    // Returning false lets a reader log and fail in a single return statement.
    eng::log("%s: %s %lld out of range, message dropped", message, field, value);
    return false;
}

// Seats, pieces and places travel as one byte with negative values meaning none: the byte 255
// becomes -1 here, where an unsigned read would give seat 255.
int SignedByte(TKByteReader& reader, std::size_t offset) { return static_cast<int8_t>(reader.u8(offset)); }

// A record of a seat not at the table: skipped whole.
void LogSkipped(const char* message, int record, int seat)
{
    eng::log("%s: record %d of server seat %d is not at the table, skipped", message, record, seat);
}

// Reads one record starting at byte `at`; the caller must already have checked that the message is
// long enough.
LudoSeatScore ReadSeatScore(TKByteReader& reader, std::size_t at)
{
    LudoSeatScore score;
    score.serverSeat = SignedByte(reader, at);
    score.place = SignedByte(reader, at + 1);
    score.name = reader.text(at + 2, kNameSize - 1);
    // The name takes bytes 2 to 33 of the record, and the integers start at 36, the next multiple
    // of four; bytes 34 and 35 are not read.
    score.dies = reader.i32(at + 36);
    score.kills = reader.i32(at + 40);
    score.sixes = reader.i32(at + 44);
    return score;
}

// The first `records` seat scores from `at`: empty records and seats not at the table left out.
void ReadSeatScores(TKByteReader& reader, std::size_t at, int records, int seatCount, const char* message,
                    std::vector<LudoSeatScore>& out)
{
    // Cleared first, so the list holds only this message's records. Because records can be left
    // out, an index in `out` is not a seat number; use serverSeat.
    out.clear();
    for (int i = 0; i < records && i < kRecordCount; ++i) {
        LudoSeatScore score = ReadSeatScore(reader, at + static_cast<std::size_t>(i) * kSeatScoreSize);
        // Tested before IsServerSeat so that empty records, which are normal, do not fill the log.
        if (score.serverSeat < 0)
            continue;
        if (!IsServerSeat(score.serverSeat, seatCount)) {
            LogSkipped(message, i, score.serverSeat);
            continue;
        }
        out.push_back(score);
    }
}

// The record is packed up to the name: the head text covers bytes 3 to 202 and the name 203 to
// 234. The numbers then start at 236, and the two 64-bit amounts sit at 248 and 256.
LudoResultItem ReadResultItem(TKByteReader& reader, std::size_t at)
{
    LudoResultItem item;
    item.serverSeat = SignedByte(reader, at);
    item.place = SignedByte(reader, at + 1);
    item.vip = reader.u8(at + 2);
    item.head = reader.text(at + 3, kHeadSize - 1);
    item.name = reader.text(at + 203, kNameSize - 1);
    item.userId = reader.i32(at + 236);
    item.headType = reader.i32(at + 240);
    item.frameId = reader.i32(at + 244);
    item.winAmount = reader.i64(at + 248);
    item.coins = reader.i64(at + 256);
    return item;
}

void Put32(std::vector<char>& message, std::size_t offset, int32_t value)
{
    // memcpy writes the four bytes without needing an aligned offset. They go out in the machine's
    // own byte order, and the buffer must reach at least to offset + 4.
    std::memcpy(message.data() + offset, &value, sizeof value);
}

} // namespace

bool ReadDiceNotice(TKByteReader& reader, int seatCount, LudoDiceNotice& out)
{
    constexpr const char* kName = "LudoDiceNotice";
    if (!Fits(reader, kDiceNoticeSize, kName))
        return false;
    LudoDiceNotice notice;
    notice.serverSeat = SignedByte(reader, 12);
    notice.dice = SignedByte(reader, 13);
    notice.combo = reader.i32(16);
    if (!IsServerSeat(notice.serverSeat, seatCount))
        return Refuse(kName, "server seat", notice.serverSeat);
    // A value such as 0 or 7 drops the notice, so callers only ever see a real die face. The combo
    // count is passed on as sent.
    if (notice.dice < 1 || notice.dice > 6)
        return Refuse(kName, "dice value", notice.dice);
    out = notice;
    return true;
}

bool ReadMoveNotice(TKByteReader& reader, int seatCount, LudoMoveNotice& out)
{
    constexpr const char* kName = "LudoMoveNotice";
    if (!Fits(reader, kMoveNoticeSize, kName))
        return false;
    LudoMoveNotice notice;
    notice.serverSeat = SignedByte(reader, 12);
    notice.piece = SignedByte(reader, 13);
    notice.step = SignedByte(reader, 14);
    // The captured piece comes before its seat in the message, the reverse of the order used for
    // the moving piece.
    const int capturedPiece = SignedByte(reader, 15);
    const int capturedSeat = SignedByte(reader, 16);
    const int emoteSeat = SignedByte(reader, 17);
    if (!IsServerSeat(notice.serverSeat, seatCount))
        return Refuse(kName, "server seat", notice.serverSeat);
    if (!Ludo_Tools::IsPiece(notice.piece))
        return Refuse(kName, "piece", notice.piece);
    if (!Ludo_Tools::IsStep(notice.step))
        return Refuse(kName, "step", notice.step);
    // A negative seat or piece is no capture; so is a seat that is not at this table.
    if (capturedSeat >= 0 && capturedPiece >= 0) {
        // Checked before the captured seat, so an impossible piece number drops the whole move,
        // whereas a seat that is not at the table only removes the capture and the move still
        // counts.
        if (capturedPiece >= kPiecesPerSeat)
            return Refuse(kName, "captured piece", capturedPiece);
        if (IsServerSeat(capturedSeat, seatCount)) {
            notice.capturedServerSeat = capturedSeat;
            notice.capturedPiece = capturedPiece;
        } else {
            eng::log("%s: captured server seat %d is not at the table, no capture", kName, capturedSeat);
        }
    }
    // The emote is optional, so a bad seat becomes -1 instead of costing the move.
    notice.emoteServerSeat = IsServerSeat(emoteSeat, seatCount) ? emoteSeat : -1;
    out = notice;
    return true;
}

bool ReadTurnNotice(TKByteReader& reader, int seatCount, int& serverSeat)
{
    constexpr const char* kName = "LudoTurnNotice";
    if (!Fits(reader, kTurnNoticeSize, kName))
        return false;
    // Held in a local until it passes the check, so a refused notice does not overwrite the
    // caller's current seat.
    const int seat = SignedByte(reader, 12);
    if (!IsServerSeat(seat, seatCount))
        return Refuse(kName, "server seat", seat);
    serverSeat = seat;
    return true;
}

bool ReadFinishNotice(TKByteReader& reader, int seatCount, LudoFinishNotice& out)
{
    constexpr const char* kName = "LudoFinishNotice";
    if (!Fits(reader, kFinishNoticeSize, kName))
        return false;
    LudoFinishNotice notice;
    notice.serverSeat = SignedByte(reader, 12);
    notice.place = SignedByte(reader, 13);
    notice.coins = reader.i64(16);
    if (!IsServerSeat(notice.serverSeat, seatCount))
        return Refuse(kName, "server seat", notice.serverSeat);
    // Only the seat is checked; place and coins are handed on as they arrived.
    out = notice;
    return true;
}

bool ReadLeaveNotice(TKByteReader& reader, int seatCount, int ownServerSeat, LudoLeaveNotice& out)
{
    constexpr const char* kName = "LudoLeaveNotice";
    if (!Fits(reader, kLeaveNoticeSize, kName))
        return false;
    LudoLeaveNotice notice;
    notice.serverSeat = SignedByte(reader, 12);
    notice.place = SignedByte(reader, 13);
    if (!IsServerSeat(notice.serverSeat, seatCount))
        return Refuse(kName, "server seat", notice.serverSeat);
    // The notice about the player's own seat is longer and carries a kind. The length can
    // therefore be checked fully only once the seat is known, and for other seats `kind` keeps its
    // default.
    if (notice.serverSeat == ownServerSeat) {
        if (!Fits(reader, kOwnLeaveNoticeSize, kName))
            return false;
        notice.kind = reader.i32(16);
    }
    out = notice;
    return true;
}

bool ReadGameInfoNotice(TKByteReader& reader, int seatCount, std::vector<LudoSeatScore>& out)
{
    constexpr const char* kName = "LudoGameInfoNotice";
    if (!Fits(reader, kGameInfoNoticeSize, kName))
        return false;
    // All records are scanned whatever the seat count, since unused ones are recognised by their
    // negative seat.
    ReadSeatScores(reader, kSeatScoresAt, kRecordCount, seatCount, kName, out);
    return true;
}

bool ReadResultNotice(TKByteReader& reader, int seatCount, std::vector<LudoResultItem>& out)
{
    constexpr const char* kName = "LudoResultNotice";
    if (!Fits(reader, kResultNoticeSize, kName))
        return false;
    // Cleared only after the length check, so a message that is too short leaves the previous
    // results in place.
    out.clear();
    for (int i = 0; i < kRecordCount; ++i) {
        LudoResultItem item = ReadResultItem(reader, kResultItemsAt + static_cast<std::size_t>(i) * kResultItemSize);
        if (item.serverSeat < 0)
            continue;
        if (!IsServerSeat(item.serverSeat, seatCount)) {
            LogSkipped(kName, i, item.serverSeat);
            continue;
        }
        out.push_back(item);
    }
    return true;
}

bool ReadReconnectInfo(TKByteReader& reader, int seatCount, LudoReconnectInfo& out)
{
    constexpr const char* kName = "LudoReconnectInfo";
    if (!Fits(reader, kReconnectInfoSize, kName))
        return false;
    LudoReconnectInfo info;
    info.serverSeat = SignedByte(reader, 0);
    info.dice = SignedByte(reader, 1);
    // Unlike in the notices, -1 is accepted for both the seat and the dice, and is passed on to
    // the caller.
    if (info.serverSeat != -1 && !IsServerSeat(info.serverSeat, seatCount))
        return Refuse(kName, "server seat", info.serverSeat);
    if (info.dice != -1 && (info.dice < 1 || info.dice > 6))
        return Refuse(kName, "dice value", info.dice);
    for (int seat = 0; seat < kRecordCount && seat < seatCount; ++seat) {
        bool valid = true;
        for (int piece = 0; piece < kPiecesPerSeat; ++piece) {
            // The steps are 32-bit values in seat order, then piece order. With four pieces a
            // seat, piece 2 of seat 1 lies (1 * 4 + 2) * 4 = 24 bytes after kReconnectStepsAt.
            const std::size_t at = kReconnectStepsAt + static_cast<std::size_t>(seat * kPiecesPerSeat + piece) * 4;
            info.steps[seat][piece] = reader.i32(at);
            valid = valid && Ludo_Tools::IsStep(info.steps[seat][piece]);
        }
        // One bad step invalidates that seat's whole set but not the message. The values read stay
        // in `steps`, so check hasSteps before using them.
        info.hasSteps[seat] = valid;
        if (!valid)
            eng::log("%s: steps of server seat %d out of range, skipped", kName, seat);
    }
    // Only the seats of the table have records here; the rest are zero-filled.
    ReadSeatScores(reader, kReconnectScoresAt, seatCount, seatCount, kName, info.scores);
    out = info;
    return true;
}

std::vector<char> MoveReq(int piece)
{
    std::vector<char> message(kMoveReqSize, 0);
    // Only the low byte of the piece number is sent, so callers should pass a valid piece index.
    message[12] = static_cast<char>(static_cast<uint8_t>(piece));
    return message;
}

std::vector<char> LeaveReq(int32_t kind)
{
    std::vector<char> message(kLeaveReqSize, 0);
    Put32(message, 12, kind);
    return message;
}

std::vector<char> GmCommand(int32_t command, int32_t value, int32_t position)
{
    std::vector<char> message(kGmCommandSize, 0);
    // Three 32-bit values follow one another at bytes 12, 16 and 20, so kGmCommandSize has to be
    // at least 24.
    Put32(message, 12, command);
    Put32(message, 16, value);
    Put32(message, 20, position);
    return message;
}

} // namespace ns_ludo
