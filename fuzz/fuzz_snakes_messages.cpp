// Snakes-and-ladders server messages 0xA010 to 0xA020 and the game's part of 0xE001, read and
// applied to the game's table model as the match does. Input: records of one id byte (0 to 16:
// 0xA010 + n, 17: 0xE001), a 16-bit length and that many bytes of body after the head.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_TableInfo.h"

namespace snk = ns_snake_chess;

namespace {

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_messages: %s\n", what);
    std::abort();
}

void checkEvents(const std::vector<snk::SnakeMapEvent>& events, std::size_t length, std::size_t offset)
{
    const std::size_t held = length > offset ? (length - offset) / snk::kEventSize : 0;
    require(events.size() <= held, "more events than the message holds");
}

void checkTable(const snk::Snake_TableInfo* table)
{
    for (int seat = 0; seat < snk::Snake_TableInfo::kSeats; ++seat) {
        const int square = table->GetPlayerCurPoint(seat);
        require(square >= snk::kStartSpot && square <= snk::kFinishSquare, "square outside the board");
        const std::vector<int32_t> props = table->GetPlayerProp(seat);
        for (int32_t prop : props)
            require(snk::IsPropType(prop), "a stored prop that is none");
    }
}

// A gained prop never takes the list past the larger of its old length and the limit.
void addProp(snk::Snake_TableInfo* table, int clientSeat, int prop)
{
    const std::size_t before = table->GetPlayerProp(clientSeat).size();
    table->AddPlayerProp(clientSeat, prop);
    const std::size_t after = table->GetPlayerProp(clientSeat).size();
    require(after <= before + 1, "a prop added more than once");
    if (table->m_iMaxPropNum >= 1)
        require(after <= std::max(before, static_cast<std::size_t>(table->m_iMaxPropNum)), "prop list grew past its limit");
}

void applyEvents(snk::Snake_TableInfo* table, int clientSeat, const std::vector<snk::SnakeMapEvent>& events)
{
    for (const snk::SnakeMapEvent& e : events) {
        if (e.cType == snk::EVENT_WALK || e.cType == snk::EVENT_LADDER || e.cType == snk::EVENT_SNAKE)
            table->SetPlayerPos(clientSeat, e.iEnd);
        else if (snk::IsPropType(e.cType))
            addProp(table, clientSeat, e.cType);
    }
}

void handle(snk::Snake_TableInfo* table, const std::string& message)
{
    const char* msg = message.data();
    const int length = static_cast<int>(message.size());
    const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(msg[4]) | static_cast<uint8_t>(msg[5]) << 8);
    switch (id) {
    case snk::kMsgGameStart: {
        snk::SnakeGameStart start;
        if (snk::ReadGameStart(msg, length, start))
            checkEvents(start.events, message.size(), 16);
        break;
    }
    case snk::kMsgTurn: {
        snk::SnakeTurn turn;
        if (!snk::ReadTurn(msg, length, turn))
            break;
        checkEvents(turn.events, message.size(), 36);
        const int seat = table->GetClientTablePos(turn.serverSeat);
        if (snk::Snake_TableInfo::IsSeat(seat)) {
            table->SetCurTablePlayer(seat);
            applyEvents(table, seat, turn.events);
        }
        break;
    }
    case snk::kMsgDice: {
        snk::SnakeDice dice;
        if (!snk::ReadDice(msg, length, dice))
            break;
        checkEvents(dice.events, message.size(), 17);
        const int seat = table->GetClientTablePos(dice.serverSeat);
        if (snk::Snake_TableInfo::IsSeat(seat))
            applyEvents(table, seat, dice.events);
        break;
    }
    case snk::kMsgContinue: {
        snk::SnakeContinue again;
        snk::ReadContinue(msg, length, again);
        break;
    }
    case snk::kMsgMapEvent: {
        snk::SnakeMapEvent item;
        snk::ReadMapEvent(msg, length, item);
        break;
    }
    case snk::kMsgCrazy: {
        snk::SnakeCrazy crazy;
        if (snk::ReadCrazy(msg, length, crazy))
            table->SetCrazyGame(crazy.crazy);
        break;
    }
    case snk::kMsgResult:
        table->SetLocalGameResult(msg, length);
        break;
    case 0xE001: {
        snk::SnakeGameInfo info;
        if (snk::ReadGameInfo(msg, length, info))
            table->m_iMaxPropNum = info.maxPropNum;
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    snk::Snake_TableInfo* table = snk::Snake_TableInfo::GetInstance();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iMyServerPos = 1;
    for (int serverSeat = 0; serverSeat < 2; ++serverSeat) {
        table->m_PlayerNode[serverSeat].cReady = 1;
        table->SetClientTablePlayer(serverSeat);
    }
    table->m_iMaxPropNum = 0;
    for (int seat = 0; seat < snk::Snake_TableInfo::kSeats; ++seat)
        table->m_vcPlayerProp[seat].clear();
    size_t at = 0;
    while (at + 3 <= size) {
        const int pick = data[at] % 18;
        const size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        const size_t body = length < size - at ? length : size - at;
        std::string message(12, '\0');
        const uint16_t id = pick == 17 ? 0xE001 : static_cast<uint16_t>(0xA010 + pick);
        message[0] = 3;
        message[4] = static_cast<char>(id & 0xFF);
        message[5] = static_cast<char>(id >> 8);
        message.append(reinterpret_cast<const char*>(data + at), body);
        at += body;
        handle(table, message);
        checkTable(table);
    }
    fuzz::endInput();
    return 0;
}
