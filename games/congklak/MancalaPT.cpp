/*
 * Turns the seed positions of a configuration file into per-pit lists of points and hands out
 * random ones. GetPositionInfo parses a file into a cached board and copies it into the static
 * arrays, which must happen before the other calls find any point. From then on those arrays are
 * working state: RomvePos takes a slot out when a seed occupies it and PushPos gives it back. The
 * cached board is not touched by this, so loading the same file again restores the full lists.
 */
#include "games/congklak/MancalaPT.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/TKConf.h"

namespace ns_mancala {

eng::Vec2 MancalaPT::m_vcSelfMidPosInfo[kPits];
eng::Vec2 MancalaPT::m_vcOtherMidPosInfo[kPits];
std::vector<eng::Vec2> MancalaPT::m_vcSelfPosInfo[kPits];
std::vector<eng::Vec2> MancalaPT::m_vcOtherPosInfo[kPits];

namespace {

std::minstd_rand& Generator()
{
    // Starts from a fixed seed, so the picks repeat from run to run until SeedRandom is called.
    static std::minstd_rand generator(1);
    return generator;
}

// "ccp(x,y)" with 25 taken off y; false when the text is not a point.
bool ReadPoint(const char* file, const char* section, const char* key, eng::Vec2& out)
{
    std::string text;
    if (GetValueStr(text, key, file, section, "") != CONF_OK)
        return false;
    int x = 0;
    int y = 0;
    // Both numbers must be whole: "ccp(120,85)" gives (120, 60), while "ccp(12.5,85)" stops at the
    // dot and is skipped. On failure out keeps its value.
    if (std::sscanf(text.c_str(), "ccp(%d,%d)", &x, &y) != 2) {
        eng::log("MancalaPT: [%s] %s = \"%s\" is not a point, skipped", section, key, text.c_str());
        return false;
    }
    out = eng::Vec2(static_cast<float>(x), static_cast<float>(y) - 25.0f);
    return true;
}

int Distance(eng::Vec2 a, eng::Vec2 b)
{
    // Fractions are cut before and after the root, so the result can fall short: offsets of 7.9
    // and 7.9 count as 7 and 7 and give 9.
    const int ix = static_cast<int>(std::fabs(a.x - b.x));
    const int iy = static_cast<int>(std::fabs(a.y - b.y));
    return static_cast<int>(std::sqrt(static_cast<double>(ix) * ix + static_cast<double>(iy) * iy));
}

eng::Vec2 PickFrom(const std::vector<eng::Vec2>& group)
{
    // The group must not be empty, since the remainder by a size of zero is undefined.
    return group[static_cast<std::size_t>(MancalaPT::Rand()) % group.size()];
}

// The centres and slots of both rows as a file gives them.
struct ParsedBoard {
    eng::Vec2 selfMids[MancalaPT::kPits];
    eng::Vec2 otherMids[MancalaPT::kPits];
    std::vector<eng::Vec2> selfSlots[MancalaPT::kPits];
    std::vector<eng::Vec2> otherSlots[MancalaPT::kPits];
};

// Boards by file name, dropped when the search paths change.
struct BoardCache {
    std::uint64_t generation = 0;
    std::map<std::string, ParsedBoard> boards;
};

BoardCache& Boards()
{
    static BoardCache cache;
    const std::uint64_t generation = eng::Files::getSearchGeneration();
    // Clearing invalidates the pointers Parsed returned earlier, so a caller copies the board at
    // once and does not keep it.
    if (cache.generation != generation) {
        cache.boards.clear();
        cache.generation = generation;
    }
    return cache;
}

// For side "self" and pit 3 the centre is key "pos3" of "self_chess_mid_pos", and the slots are
// "pos1" up to posNum of "self_chess_pos_3". Pits count from 0, slots from 1. Unreadable slots are
// skipped, so a list may be shorter than posNum.
void ReadRow(const char* file, const char* side, int pit, eng::Vec2* mids, std::vector<eng::Vec2>* slots)
{
    const std::string midSection = std::string(side) + "_chess_mid_pos";
    const std::string key = "pos" + std::to_string(pit);
    ReadPoint(file, midSection.c_str(), key.c_str(), mids[pit]);

    const std::string section = std::string(side) + "_chess_pos_" + std::to_string(pit);
    int count = 0;
    GetValueInt(&count, "posNum", file, section.c_str(), "0");
    if (count > MancalaPT::kMaxSlots) {
        eng::log("MancalaPT: [%s] posNum %d cut to %d", section.c_str(), count, MancalaPT::kMaxSlots);
        count = MancalaPT::kMaxSlots;
    }
    for (int k = 1; k <= count; ++k) {
        eng::Vec2 point;
        if (ReadPoint(file, section.c_str(), ("pos" + std::to_string(k)).c_str(), point))
            slots[pit].push_back(point);
    }
}

// A file that cannot be read (or is rejected) gives no board and is not kept: it is tried
// again at the next deal.
const ParsedBoard* Parsed(const std::string& file)
{
    BoardCache& cache = Boards();
    auto found = cache.boards.find(file);
    if (found != cache.boards.end())
        return &found->second;
    if (!GetConfFileInfo(file.c_str()))
        return nullptr;
    // The entry is made only after the file check, so a failure leaves nothing behind. Later
    // insertions into a std::map do not move it.
    ParsedBoard& board = cache.boards[file];
    for (int n = 0; n < MancalaPT::kPits; ++n) {
        ReadRow(file.c_str(), "self", n, board.selfMids, board.selfSlots);
        ReadRow(file.c_str(), "other", n, board.otherMids, board.otherSlots);
    }
    return &board;
}

// 0 within 10 points of the centre, 1 within 20, 2 farther.
int Band(eng::Vec2 slot, eng::Vec2 mid)
{
    const int d = Distance(slot, mid);
    return d <= 10 ? 0 : d <= 20 ? 1 : 2;
}

// A slot of the nearest band that has one, picked at random in list order; `slots` not empty.
eng::Vec2 PickNearest(const std::vector<eng::Vec2>& slots, eng::Vec2 mid)
{
    std::size_t counts[3] = {};
    for (const eng::Vec2& slot : slots)
        ++counts[Band(slot, mid)];
    const int band = counts[0] > 0 ? 0 : counts[1] > 0 ? 1 : 2;
    // The draw is an index within the chosen band: a draw of 7 with 3 slots in the band gives 1,
    // the second such slot in the list. In the loop below index drops only on slots of that band.
    std::size_t index = static_cast<std::size_t>(MancalaPT::Rand()) % counts[band];
    for (const eng::Vec2& slot : slots) {
        if (Band(slot, mid) == band && index-- == 0)
            return slot;
    }
    return eng::Vec2();
}

} // namespace

void MancalaPT::SeedRandom(unsigned seed) { Generator().seed(seed); }

// The mask keeps the value non-negative, which the callers need before they take a remainder.
int MancalaPT::Rand() { return static_cast<int>(Generator()() & 0x7fffffff); }

void MancalaPT::resetPositonInfo()
{
    for (int n = 0; n < kPits; ++n) {
        m_vcSelfMidPosInfo[n] = eng::Vec2();
        m_vcOtherMidPosInfo[n] = eng::Vec2();
        m_vcSelfPosInfo[n].clear();
        m_vcOtherPosInfo[n].clear();
    }
}

void MancalaPT::GetPositionInfo(const char* file)
{
    const ParsedBoard* board = Parsed(file ? file : "");
    if (!board) {
        resetPositonInfo();
        return;
    }
    for (int n = 0; n < kPits; ++n) {
        m_vcSelfMidPosInfo[n] = board->selfMids[n];
        m_vcOtherMidPosInfo[n] = board->otherMids[n];
        m_vcSelfPosInfo[n] = board->selfSlots[n];
        m_vcOtherPosInfo[n] = board->otherSlots[n];
    }
}

std::vector<eng::Vec2>* MancalaPT::Slots(char row, int pit)
{
    if (pit < 0 || pit >= kPits)
        return nullptr;
    return row == 1 ? &m_vcSelfPosInfo[pit] : &m_vcOtherPosInfo[pit];
}

const std::vector<eng::Vec2>& MancalaPT::FreeSlots(char row, int pit)
{
    static const std::vector<eng::Vec2> none;
    const std::vector<eng::Vec2>* slots = Slots(row, pit);
    return slots ? *slots : none;
}

eng::Vec2 MancalaPT::MidPos(char row, int pit)
{
    if (pit < 0 || pit >= kPits)
        return eng::Vec2();
    return row == 1 ? m_vcSelfMidPosInfo[pit] : m_vcOtherMidPosInfo[pit];
}

int MancalaPT::getPosCount(char row, int pit) { return static_cast<int>(FreeSlots(row, pit).size()); }

eng::Vec2 MancalaPT::RandChessPosIndex(char row, int pit)
{
    const std::vector<eng::Vec2>& slots = FreeSlots(row, pit);
    if (slots.empty())
        return MidPos(row, pit);
    // With 28 or more free slots the seed goes near the centre; with fewer, any slot will do. A
    // pit with 30 free slots thus fills near its centre for three seeds, then at random.
    if (slots.size() < 28)
        return PickFrom(slots);
    return PickNearest(slots, MidPos(row, pit));
}

void MancalaPT::RomvePos(char row, int pit, eng::Vec2 pos)
{
    std::vector<eng::Vec2>* slots = Slots(row, pit);
    if (!slots)
        return;
    for (auto it = slots->begin(); it != slots->end(); ++it) {
        // The comparison is exact, so pos must be a point as the list holds it. Only the first
        // equal point goes; without a match the list stays as it was.
        if (it->x == pos.x && it->y == pos.y) {
            slots->erase(it);
            return;
        }
    }
}

void MancalaPT::PushPos(char row, int pit, eng::Vec2 pos)
{
    if (std::vector<eng::Vec2>* slots = Slots(row, pit))
        slots->push_back(pos);
}

// The slope in whole degrees, 0 to 90, without direction: (0, 0) to (30, 40) gives asin(0.8), or
// 53. The caller adds the sign. Points less than one unit apart on both axes give 0, which avoids
// dividing by a zero length.
int MancalaPT::angle(float x1, float y1, float x2, float y2)
{
    const int dx = static_cast<int>(std::fabs(x1 - x2));
    const int dy = static_cast<int>(std::fabs(y1 - y2));
    if (dx == 0 && dy == 0)
        return 0;
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    return static_cast<int>(std::round(std::asin(dy / length) / 3.141592653 * 180.0));
}

} // namespace ns_mancala
