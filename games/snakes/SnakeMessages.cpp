#include "games/snakes/SnakeMessages.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_snake_chess {

namespace {

SnakeMapEvent EventAt(TKByteReader& reader, std::size_t offset)
{
    SnakeMapEvent event;
    event.iStart = static_cast<int8_t>(reader.u8(offset));
    event.iEnd = static_cast<int8_t>(reader.u8(offset + 1));
    event.id = static_cast<int8_t>(reader.u8(offset + 2));
    event.cType = static_cast<int8_t>(reader.u8(offset + 3));
    return event;
}

// The events from `offset` on: a count below 0 reads none, one above what the message holds
// reads those it holds (logged).
std::vector<SnakeMapEvent> EventsAt(TKByteReader& reader, std::size_t offset, int claimed, const char* handler)
{
    std::vector<SnakeMapEvent> events;
    if (claimed <= 0)
        return events;
    const std::size_t held = reader.size() > offset ? (reader.size() - offset) / kEventSize : 0;
    std::size_t count = static_cast<std::size_t>(claimed);
    if (count > held) {
        eng::log("%s: %d map events claimed, %zu held", handler, claimed, held);
        count = held;
    }
    for (std::size_t i = 0; i < count; ++i)
        events.push_back(EventAt(reader, offset + i * kEventSize));
    return events;
}

std::string Record(std::size_t size) { return std::string(size, '\0'); }

void Put(std::string& record, std::size_t offset, const void* data, std::size_t size)
{
    std::memcpy(&record[offset], data, size);
}

} // namespace

SnakeMapEvent SnakeMapEvent::FromWord(uint32_t word)
{
    SnakeMapEvent event;
    event.iStart = static_cast<int8_t>(word & 0xFF);
    event.iEnd = static_cast<int8_t>((word >> 8) & 0xFF);
    event.id = static_cast<int8_t>((word >> 16) & 0xFF);
    event.cType = static_cast<int8_t>((word >> 24) & 0xFF);
    return event;
}

uint32_t SnakeMapEvent::ToWord() const
{
    return static_cast<uint32_t>(static_cast<uint8_t>(iStart)) | static_cast<uint32_t>(static_cast<uint8_t>(iEnd)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(id)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(cType)) << 24;
}

bool SnakeMapEvent::SameItem(const SnakeMapEvent& other) const
{
    return iStart == other.iStart && iEnd == other.iEnd && cType == other.cType;
}

bool ReadGameStart(const char* msg, int length, SnakeGameStart& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kGameStartSize, "SnakeGameStart"))
        return false;
    out.skin[0] = static_cast<int8_t>(reader.u8(13));
    out.skin[1] = static_cast<int8_t>(reader.u8(15));
    out.events = EventsAt(reader, 16, static_cast<int8_t>(reader.u8(14)), "SnakeGameStart");
    return true;
}

bool ReadTurn(const char* msg, int length, SnakeTurn& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kTurnSize, "SnakeTurn"))
        return false;
    out.serverSeat = static_cast<int8_t>(reader.u8(12));
    out.seconds = reader.i32(16);
    out.canRun = reader.i32(20);
    out.seZiNum = reader.i32(24);
    out.events = EventsAt(reader, 36, reader.i32(32), "SnakeTurn");
    return true;
}

bool ReadDice(const char* msg, int length, SnakeDice& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kDiceSize, "SnakeDice"))
        return false;
    out.serverSeat = static_cast<int8_t>(reader.u8(12));
    out.value = static_cast<int8_t>(reader.u8(13));
    out.fast = reader.u8(15) != 0;
    out.events = EventsAt(reader, 17, reader.u8(16), "SnakeDice");
    return true;
}

bool ReadContinue(const char* msg, int length, SnakeContinue& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kContinueSize, "SnakeContinue"))
        return false;
    out.serverSeat = static_cast<int8_t>(reader.u8(12));
    out.seatContinues[0] = reader.u8(13) != 0;
    out.seatContinues[1] = reader.u8(14) != 0;
    return true;
}

bool ReadMapEvent(const char* msg, int length, SnakeMapEvent& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kMapEventSize, "SnakeMapEventNotice"))
        return false;
    out = EventAt(reader, 12);
    return true;
}

bool ReadCrazy(const char* msg, int length, SnakeCrazy& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kCrazySize, "SnakeCrazy"))
        return false;
    out.props[0] = reader.i32(12);
    out.props[1] = reader.i32(16);
    out.crazy = reader.i32(20) != 0;
    return true;
}

bool ReadResult(const char* msg, int length, char (&copy)[kResultCopySize])
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kResultMinSize, "SnakeResult"))
        return false;
    const std::size_t held = std::min(reader.size(), kResultCopySize);
    if (held < kResultCopySize)
        eng::log("SnakeResult: %zu of %zu bytes held, the rest zero", held, kResultCopySize);
    std::memset(copy, 0, sizeof copy);
    std::memcpy(copy, msg, held);
    return true;
}

bool ReadGameInfo(const char* msg, int length, SnakeGameInfo& out)
{
    TKByteReader reader = tablemsg::Reader(msg, length);
    if (!tablemsg::Fits(reader, kGameInfoSize, "SnakeGameInfo"))
        return false;
    out.resType = static_cast<int8_t>(reader.u8(12));
    out.baseScore = reader.i32(16);
    out.secondCharge = reader.i32(20);
    out.autoDelay = reader.f32(32);
    out.maxPropNum = reader.i32(36);
    out.inviteGame = reader.i32(40);
    return true;
}

bool ReadRejoin(const char* part, int length, SnakeRejoin& out)
{
    TKByteReader reader = tablemsg::Reader(part, length);
    if (!tablemsg::Fits(reader, kRejoinSize, "SnakeRejoin"))
        return false;
    out.serverSeat = static_cast<int8_t>(reader.u8(0));
    out.square[0] = static_cast<int8_t>(reader.u8(1));
    out.square[1] = static_cast<int8_t>(reader.u8(2));
    out.step = reader.u8(3);
    out.secondsLeft = reader.u8(4);
    out.crazy = reader.u8(5) != 0;
    out.props[0] = reader.i32(8);
    out.props[1] = reader.i32(12);
    out.skin[0] = reader.i32(16);
    out.skin[1] = reader.i32(20);
    out.events = EventsAt(reader, 24, reader.u8(6), "SnakeRejoin");
    return true;
}

std::vector<int> RejoinProps(int bits)
{
    static const int kOrder[][2] = {{0x01, 7}, {0x02, 12}, {0x04, 13}, {0x08, 15}, {0x10, 16}, {0x40, 19}, {0x20, 18}};
    std::vector<int> props;
    for (const auto& bit : kOrder) {
        if (bits & bit[0])
            props.push_back(bit[1]);
    }
    return props;
}

std::vector<int> ClearedDiceProps(int bits)
{
    static const int kOrder[][2] = {{0x10, 16}, {0x40, 19}, {0x20, 18}};
    std::vector<int> props;
    for (const auto& bit : kOrder) {
        if (!(bits & bit[0]))
            props.push_back(bit[1]);
    }
    return props;
}

bool IsDicePropThrow(const std::vector<SnakeMapEvent>& events)
{
    return events.size() >= 3 && events[0].cType == EVENT_TRIGGER &&
           (events[1].cType == EVENT_PROP_DICE_ODD || events[1].cType == EVENT_PROP_DICE_EVEN);
}

std::string DiceRequest() { return Record(kRequestSize); }

std::string DiceTestRequest(int value)
{
    std::string record = Record(kRequestSize);
    record[12] = static_cast<char>(static_cast<uint8_t>(value));
    return record;
}

std::string MoveEndRequest(int serverSeat) { return DiceTestRequest(serverSeat); }

std::string ChessSkinRequest(int skin) { return DiceTestRequest(skin); }

std::string ContinueRequest() { return Record(kRequestSize); }

std::string PropChoiceRequest(int prop)
{
    std::string record = Record(kRequestSize);
    const uint32_t word = static_cast<uint32_t>(prop);
    const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    Put(record, 12, bytes, sizeof bytes);
    return record;
}

std::string CutUtf8(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Step back over continuation bytes to the lead byte of the cut character.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string ChatRecord(const std::string& text)
{
    std::string record = Record(kChatSize);
    const std::string kept = CutUtf8(text, kChatTextMax);
    if (kept.size() < text.size())
        eng::log("ChatRecord: text of %zu bytes cut to %zu", text.size(), kept.size());
    Put(record, 15, kept.data(), kept.size());
    return record;
}

} // namespace ns_snake_chess
