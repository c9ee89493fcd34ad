/*
 * Turns raw server messages into plain structs by reading fields at fixed byte offsets. Each
 * reader first checks the length through Fits, and those that carry seeds also pass the rows to
 * BoardFits. Where a reader checks values after reading them, it fills a local struct and copies
 * it to the output at the end, so a dropped message leaves the caller's data as it was.
 */
#include "games/congklak/Mancala_Messages.h"

#include "engine/base/Log.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_mancala {

namespace {

using tablemsg::Fits;
using tablemsg::Reader;

constexpr std::size_t kStartSize = 16;
constexpr std::size_t kBoardSize = 44;
constexpr std::size_t kTurnSize = 20;
constexpr std::size_t kPickSize = 14;
constexpr std::size_t kStepSize = 52;
constexpr std::size_t kResultSize = 28;
constexpr std::size_t kRejoinSize = 36;

// Each pit takes two bytes, one per colour: pit 3, colour 1 lies at offset + 7. Bytes from 128 up
// turn negative in the cast (0xFF becomes -1), which BoardFits then refuses.
CongklakBoardCounts ReadBoard(TKByteReader& reader, std::size_t offset)
{
    CongklakBoardCounts board;
    for (int p = 0; p < CongklakBoardCounts::kPits; ++p)
        for (int c = 0; c < 2; ++c)
            board.counts[p][c] = static_cast<int8_t>(reader.u8(offset + 2 * p + c));
    return board;
}

bool ServerSeat(int seat) { return seat == 0 || seat == 1; }

// Always answers false, so a reader can log and fail in one return statement.
bool Reject(const char* handler, const char* what, int value)
{
    eng::log("%s: %s %d out of range, dropped", handler, what, value);
    return false;
}

} // namespace

bool BoardFits(const CongklakBoardCounts rows[2])
{
    int total = 0;
    for (int r = 0; r < 2; ++r)
        for (const auto& pit : rows[r].counts)
            for (int8_t count : pit) {
                // Refused at once, since a negative count could otherwise offset an excess
                // elsewhere and bring the total back under the limit.
                if (count < 0)
                    return false;
                total += count;
            }
    // With no negative counts, this limit on the sum also bounds each single pit. A smaller total
    // passes; 90 + 10 seeds do not.
    return total <= kMaxSeeds;
}

bool ReadStartNotice(const char* msg, int length, CongklakStartNotice& out)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kStartSize, "CongklakStartNotice"))
        return false;
    out.firstMover = static_cast<int8_t>(reader.u8(12));
    out.colours[0] = static_cast<int8_t>(reader.u8(13));
    out.colours[1] = static_cast<int8_t>(reader.u8(14));
    out.stepInterval = static_cast<int8_t>(reader.u8(15));
    return true;
}

bool ReadBoardNotice(const char* msg, int length, CongklakBoardNotice& out)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kBoardSize, "CongklakBoardNotice"))
        return false;
    CongklakBoardNotice board;
    // Row s holds only seeds of colour s at the start.
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < CongklakBoardCounts::kPits; ++p)
            board.rows[s].counts[p][s] = static_cast<int8_t>(reader.u8(12 + 16 * s + 2 * p + s));
    if (!BoardFits(board.rows))
        return Reject("CongklakBoardNotice", "board of seeds", -1);
    out = board;
    return true;
}

bool ReadTurnNotice(const char* msg, int length, CongklakTurnNotice& out)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kTurnSize, "CongklakTurnNotice"))
        return false;
    out.seat = static_cast<int8_t>(reader.u8(12));
    out.turnTime = reader.i32(16);
    return true;
}

bool ReadPickNotice(const char* msg, int length, int& seat)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kPickSize, "CongklakPickNotice"))
        return false;
    seat = static_cast<int8_t>(reader.u8(13));
    return true;
}

bool ReadStepNotice(const char* msg, int length, CongklakStepNotice& out)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kStepSize, "CongklakStepNotice"))
        return false;
    // Filled locally, because the checks below can still drop the message after all fields are
    // read.
    CongklakStepNotice step;
    step.mode = reader.u8(12);
    step.mover = static_cast<int8_t>(reader.u8(13));
    step.play = reader.u8(15);
    step.pit = reader.u8(16);
    step.rowSeat = static_cast<int8_t>(reader.u8(17));
    step.counts[0] = reader.u8(18);
    step.counts[1] = reader.u8(19);
    step.rows[0] = ReadBoard(reader, 20);
    step.rows[1] = ReadBoard(reader, 36);
    if (!ServerSeat(step.mover))
        return Reject("CongklakStepNotice", "mover", step.mover);
    if (!ServerSeat(step.rowSeat))
        return Reject("CongklakStepNotice", "row", step.rowSeat);
    // Pit 7 is the store and is accepted only in mode 1; the other modes stop at pit 6.
    const int lastPit = step.mode == 1 ? 7 : 6;
    if (step.pit > lastPit)
        return Reject("CongklakStepNotice", "pit", step.pit);
    // Sowing passes over the other seat's store, so no step starts there.
    if (step.pit == 7 && step.rowSeat != step.mover)
        return Reject("CongklakStepNotice", "store of the other seat, row", step.rowSeat);
    // The two bytes are added as int, so 200 + 100 gives 300 and is refused instead of wrapping to
    // 44.
    if (step.mode == 1 && step.counts[0] + step.counts[1] > kMaxSeeds)
        return Reject("CongklakStepNotice", "hand of seeds", step.counts[0] + step.counts[1]);
    if (!BoardFits(step.rows))
        return Reject("CongklakStepNotice", "board of seeds", -1);
    out = step;
    return true;
}

bool ReadResultNotice(const char* msg, int length, CongklakResultNotice& out)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kResultSize, "CongklakResultNotice"))
        return false;
    out.duration = reader.i32(12);
    out.outcome = reader.u8(16);
    // Values lie in pairs, one byte per index: for s = 1 they come from 18, 20 and 22.
    for (int s = 0; s < 2; ++s) {
        out.first[s] = static_cast<int8_t>(reader.u8(17 + s));
        out.second[s] = static_cast<int8_t>(reader.u8(19 + s));
        out.colours[s] = reader.u8(21 + s);
    }
    return true;
}

bool ReadRejoinState(const char* msg, int length, CongklakRejoinState& out)
{
    TKByteReader reader = Reader(msg, length);
    // 16 bytes are just enough to read the offset field at 12 to 15; the game part has its own
    // size check.
    if (!Fits(reader, 16, "CongklakRejoinState"))
        return false;
    const int32_t offset = reader.i32(12);
    // The offset counts from the message start. One equal to length passes here but leaves 0
    // bytes, which ReadRejoinPart refuses; 40 in a message of 100 leaves 60, enough for the 36
    // needed.
    if (offset < 12 || offset > length)
        return Reject("CongklakRejoinState", "game part at", offset);
    return ReadRejoinPart(msg + offset, length - offset, out);
}

bool ReadRejoinPart(const char* part, int length, CongklakRejoinState& out)
{
    TKByteReader reader = Reader(part, length);
    if (!Fits(reader, kRejoinSize, "CongklakRejoinState"))
        return false;
    CongklakRejoinState state;
    // Offsets here start at the game part itself, without the 12 bytes that precede the fields of
    // a full message.
    state.turnSeat = static_cast<int8_t>(reader.u8(0));
    state.stepInterval = static_cast<int8_t>(reader.u8(3));
    state.rows[0] = ReadBoard(reader, 4);
    state.rows[1] = ReadBoard(reader, 20);
    if (!BoardFits(state.rows))
        return Reject("CongklakRejoinState", "board of seeds", -1);
    out = state;
    return true;
}

} // namespace ns_mancala
