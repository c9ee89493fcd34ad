#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace ns_mancala {

// Where the seeds of both rows may lie: the centre and the free slots of each pit and store
// (7), read from the position file. Row 1 selects the own row, any other value the opponent's.
// All points are offsets from the screen centre.
class MancalaPT {
public:
    static constexpr int kPits = 8;
    static constexpr int kMaxSlots = 128; // slot indexes are signed bytes

    // Fills the centres and free slots from the file, parsed once and kept until the search
    // paths change; a file that cannot be read or is rejected leaves them all empty.
    static void GetPositionInfo(const char* file);
    static void resetPositonInfo();
    static void GetPositionInfo(char, int, int, eng::Vec2, int, int) {}

    static int getPosCount(char row, int pit);
    // A point for a new seed; the slot stays in the free list.
    static eng::Vec2 RandChessPosIndex(char row, int pit);
    // The centre of a pit, (0, 0) outside 0-7.
    static eng::Vec2 MidPos(char row, int pit);
    // The free slots of a pit; empty outside 0-7.
    static const std::vector<eng::Vec2>& FreeSlots(char row, int pit);
    static void RomvePos(char row, int pit, eng::Vec2 pos);
    static void PushPos(char row, int pit, eng::Vec2 pos);
    static int angle(float x1, float y1, float x2, float y2);

    // The generator of every random pick of the game, seeded by the view and the tests.
    static void SeedRandom(unsigned seed);
    static int Rand();

    static eng::Vec2 m_vcSelfMidPosInfo[kPits];
    static eng::Vec2 m_vcOtherMidPosInfo[kPits];
    static std::vector<eng::Vec2> m_vcSelfPosInfo[kPits];
    static std::vector<eng::Vec2> m_vcOtherPosInfo[kPits];

private:
    static std::vector<eng::Vec2>* Slots(char row, int pit);
};

} // namespace ns_mancala
