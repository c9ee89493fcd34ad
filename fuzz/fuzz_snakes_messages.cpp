// Snakes-and-ladders server messages 0xA010 to 0xA020 and the table information 0xE001 as the
// main socket hands them to the view of a seated match, frames stepped after each until the move
// has ended and the lock is let go. Input: records of one id byte (0 to 16: 0xA010 + n, 17:
// 0xE001), a 16-bit length and that many bytes of body after the head. Beside the sanitizers:
// the squares stay on the board, stored props are props, the lock never goes below zero and a
// held lock is one the view took.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/SnakeFuzzTable.h"
#include "games/snakes/SnakeMessages.h"

namespace snk = ns_snake_chess;

namespace {

constexpr std::size_t kMaxBody = 400;
constexpr std::size_t kMaxMessages = 24;

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_messages: %s\n", what);
    std::abort();
}

void checkTable(const snk::Snake_TableInfo* table)
{
    for (int seat = 0; seat < snk::Snake_TableInfo::kSeats; ++seat) {
        const int square = table->GetPlayerCurPoint(seat);
        require(square >= snk::kStartSpot && square <= snk::kFinishSquare, "square outside the board");
        for (int32_t prop : table->GetPlayerProp(seat))
            require(snk::IsPropType(prop), "a stored prop that is none");
    }
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    require(GameViewBase::m_iLockMainMsgCount >= 0 && tally.released <= tally.raised,
            "the lock went below what was raised");
}

std::vector<std::string> messages(const uint8_t* data, size_t size)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at + 3 <= size && out.size() < kMaxMessages) {
        const int pick = data[at] % 18;
        const size_t length = (data[at + 1] | static_cast<size_t>(data[at + 2]) << 8) % (kMaxBody + 1);
        at += 3;
        const size_t body = length < size - at ? length : size - at;
        std::string message(GameViewBase::kHeadSize, '\0');
        const uint16_t id = pick == 17 ? 0xE001 : static_cast<uint16_t>(0xA010 + pick);
        message[4] = static_cast<char>(id & 0xFF);
        message[5] = static_cast<char>(id >> 8);
        message.append(reinterpret_cast<const char*>(data + at), body);
        at += body;
        out.push_back(std::move(message));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    snakefuzz::Table& table = snakefuzz::table();
    snakefuzz::setGlobals();
    for (std::string& message : messages(data, size)) {
        if (!snakefuzz::resettable(table))
            break;
        snakefuzz::deliver(table, message);
        checkTable(snk::Snake_TableInfo::GetInstance());
    }
    if (snakefuzz::resettable(table))
        snakefuzz::reset(table);
    fuzz::endInput();
    snakefuzz::releaseSingletons();
    return 0;
}
