// The re-login reply 0xE007 of the table frame with the battle-ship part at the offset its
// 32-bit field at 12 names: the first byte of the input picks the offset (0 to 63 bytes after the
// frame's 23, or a byte beyond the message), the rest is the message after its head. Frames run
// until the lock is let go; the lock never goes below what was raised.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "fuzz/support/ChipFuzzTable.h"

namespace {
constexpr std::size_t kHead = GameViewBase::kHeadSize;
constexpr std::size_t kMaxSize = 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    chipfuzz::Table& table = chipfuzz::table();
    chipfuzz::setGlobals();
    std::string bytes(kHead, '\0');
    bytes.append(reinterpret_cast<const char*>(data + 1), std::min(size - 1, kMaxSize));
    if (bytes.size() < 23)
        bytes.resize(23, '\0');
    const uint16_t id = QZA_GameView::kReloginRes;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    const int32_t offset = data[0] == 255 ? static_cast<int32_t>(bytes.size()) + 1 : 23 + (data[0] % 64);
    std::memcpy(&bytes[12], &offset, 4);
    chipfuzz::deliver(table, bytes);
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    if (GameViewBase::m_iLockMainMsgCount < 0 || tally.released > tally.raised) {
        std::fprintf(stderr, "fuzz_battle_ship_rejoin: the lock went below what was raised\n");
        std::abort();
    }
    if (chipfuzz::resettable(table))
        chipfuzz::reset(table);
    fuzz::endInput();
    chipfuzz::releaseSingletons();
    return 0;
}
