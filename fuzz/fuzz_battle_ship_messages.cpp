// The battle-ship server messages 0xA010 to 0xA020 and the table information 0xE001 as the main
// socket hands them to the view of a seated match. Each message is one byte that picks its id,
// two (little-endian) that give the length of its body after the 12-byte head, and the body;
// frames run after each until the lock is let go; a result that keeps the lock ends the input.
// Beside the sanitizers: the lock never goes below zero, and a held lock is one the view took.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "fuzz/support/ChipFuzzTable.h"

namespace {

const uint16_t kMessageIds[] = {0xA010, 0xA011, 0xA013, 0xA015, 0xA017, 0xA018, 0xA020, 0xE001,
                                0xA012, 0xA014, 0xA016, 0xA019, 0xA01A};
constexpr std::size_t kHead = GameViewBase::kHeadSize;
constexpr std::size_t kMaxBody = 400;
constexpr int kMaxMessages = 24;

std::vector<std::string> messages(const uint8_t* data, size_t size)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at + 3 <= size && out.size() < static_cast<size_t>(kMaxMessages)) {
        const uint16_t id = kMessageIds[data[at] % (sizeof kMessageIds / sizeof kMessageIds[0])];
        const size_t length = (data[at + 1] | (data[at + 2] << 8)) % (kMaxBody + 1);
        at += 3;
        const size_t body = std::min(length, size - at);
        std::string bytes(kHead, '\0');
        bytes[4] = static_cast<char>(id & 0xFF);
        bytes[5] = static_cast<char>(id >> 8);
        bytes.append(reinterpret_cast<const char*>(data + at), body);
        at += body;
        out.push_back(std::move(bytes));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    chipfuzz::Table& table = chipfuzz::table();
    chipfuzz::setGlobals();
    for (std::string& message : messages(data, size)) {
        if (!chipfuzz::resettable(table))
            break;
        const bool open = chipfuzz::deliver(table, message);
        const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
        if (GameViewBase::m_iLockMainMsgCount < 0 || tally.released > tally.raised) {
            std::fprintf(stderr, "fuzz_battle_ship_messages: the lock went below what was raised\n");
            std::abort();
        }
        if (!open)
            break; // a finished match holds the lock: later messages would only wait
    }
    if (chipfuzz::resettable(table))
        chipfuzz::reset(table);
    fuzz::endInput();
    chipfuzz::releaseSingletons();
    return 0;
}
