// The battle-ship result notice 0xA020 in its variants, then the result screen it opens driven
// by its countdown, its buttons and further result notices. The input's first two bytes give the
// length of the first notice's body after the 12-byte head, then that body; each later byte is a
// step: one second of frames, a press of continue or exit, or another notice whose body length is
// the step byte and whose body follows. Beside the sanitizers: the lock never goes below zero and
// at most one result screen is up.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/2d/Director.h"
#include "fuzz/support/ChipFuzzTable.h"
#include "games/battle_ship/Chip_ResultLayer.h"

namespace {

constexpr std::size_t kHead = GameViewBase::kHeadSize;
constexpr std::size_t kMaxBody = 160;
constexpr int kMaxSteps = 40;

std::string notice(const uint8_t* data, std::size_t size)
{
    std::string bytes(kHead, '\0');
    bytes[4] = static_cast<char>(ns_battle_ship::SHIP_MSG_RESULT_NOTICE & 0xFF);
    bytes[5] = static_cast<char>(ns_battle_ship::SHIP_MSG_RESULT_NOTICE >> 8);
    bytes.append(reinterpret_cast<const char*>(data), size);
    return bytes;
}

void frames(float seconds)
{
    for (float t = 0; t < seconds; t += chipfuzz::kFrame)
        chipfuzz::Fuzz::step();
    chipfuzz::Fuzz::drawLater();
}

// The frames a notice needs: while it holds the lock, its transition until the result screen is
// up (at most 3 s), then the screen's entry.
void showResult()
{
    for (float t = 0; t < 3.0f && GameViewBase::m_iLockMainMsgCount > 0; t += chipfuzz::kFrame) {
        if (ns_battle_ship::Chip_ResultLayer::shareGameResult())
            break;
        chipfuzz::Fuzz::step();
    }
    frames(ns_battle_ship::Chip_ResultLayer::shareGameResult() ? 0.5f : 0.0f);
}

// The screens are counted on the fuzzed view: the scene's own game view is never set here.
void check(const chipfuzz::Table& table)
{
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    int screens = 0;
    for (eng::Node* child : table.view->getChildren())
        screens += dynamic_cast<ns_battle_ship::Chip_ResultLayer*>(child) ? 1 : 0;
    if (GameViewBase::m_iLockMainMsgCount < 0 || tally.released > tally.raised || screens > 1) {
        std::fprintf(stderr, "fuzz_battle_ship_result: lock %d, %d result screens\n",
                     GameViewBase::m_iLockMainMsgCount, screens);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    chipfuzz::Table& table = chipfuzz::table();
    chipfuzz::setGlobals();
    std::size_t at = 0;
    if (size >= 2) {
        const std::size_t length = std::min<std::size_t>((data[0] | (data[1] << 8)) % (kMaxBody + 1), size - 2);
        at = 2 + length;
        std::string first = notice(data + 2, length);
        ns_battle_ship::Chip_TableInfo::sharedChessTableInfo()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        chipfuzz::deliver(table, first);
        showResult();
        check(table);
    }
    for (int step = 0; step < kMaxSteps && at < size && chipfuzz::resettable(table); ++step) {
        const uint8_t op = data[at++];
        ns_battle_ship::Chip_ResultLayer* screen = ns_battle_ship::Chip_ResultLayer::shareGameResult();
        switch (op % 4) {
        case 0: frames(1.0f); break;
        case 1:
            if (screen)
                screen->OnBtnNext(nullptr);
            break;
        case 2:
            if (screen)
                screen->OnBtnQuitGame(nullptr);
            break;
        default: {
            const std::size_t length = std::min<std::size_t>(op % (kMaxBody + 1), size - at);
            std::string again = notice(data + at, length);
            at += length;
            ns_battle_ship::Chip_TableInfo::sharedChessTableInfo()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
            chipfuzz::deliver(table, again);
            showResult();
            break;
        }
        }
        frames(chipfuzz::kFrame);
        check(table);
    }
    if (chipfuzz::resettable(table))
        chipfuzz::reset(table);
    fuzz::endInput();
    chipfuzz::releaseSingletons();
    return 0;
}
