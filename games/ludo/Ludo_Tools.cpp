/*
 * Holds the board's coordinate tables and the pure functions that work on them. A piece's progress
 * is a step counted from its own start; GetMapIndex turns it, with the UI position, into an index
 * shared by all corners, and GetMapPosition turns that into a point. IsCanMove judges a step
 * against a dice value, and GetAutoMovePiece builds its choice on it. No function here keeps state
 * between calls.
 */
#include "games/ludo/Ludo_Tools.h"

#include <cstdint>

#include "games/ludo/LudoPlayerInfo.h"

namespace ns_ludo {

// Ring square of step 0 for each UI position. Neighbouring corners lie 13 squares apart, a quarter
// of the ring.
const int g_vcStartIndex[kBoardCorners] = {39, 0, 13, 26};

// The four start squares 0, 13, 26 and 39, and the square nine further on from each.
const std::set<int> g_setSafeIndex = {0, 9, 13, 22, 26, 35, 39, 48};

// The order is fixed by GetMapIndex: the ring in walking direction, then six squares per UI
// position, running from the outside to the centre.
const eng::Vec2 g_vcMapPos[kMapSquares] = {
    // 0-12
    {275, -52}, {231, -52}, {187, -52}, {143, -52}, {99, -52},
    {52, -99}, {52, -143}, {52, -187}, {52, -231}, {52, -276}, {52, -319},
    {0, -319}, {-52, -319},
    // 13-25
    {-52, -275}, {-52, -231}, {-52, -187}, {-52, -143}, {-52, -99},
    {-99, -52}, {-143, -52}, {-187, -52}, {-231, -52}, {-275, -52}, {-319, -52},
    {-319, 0}, {-319, 52},
    // 26-38
    {-275, 52}, {-231, 52}, {-187, 52}, {-143, 52}, {-99, 52},
    {-52, 99}, {-52, 143}, {-52, 187}, {-52, 231}, {-52, 276}, {-52, 319},
    {0, 319}, {52, 319},
    // 39-51
    {52, 276}, {52, 231}, {52, 187}, {52, 143}, {52, 99},
    {99, 52}, {143, 52}, {187, 52}, {231, 52}, {275, 52}, {319, 52},
    {319, 0}, {319, -52},
    // home columns of UI positions 0 to 3
    {0, 275}, {0, 231}, {0, 187}, {0, 143}, {0, 99}, {0, 32},
    {275, 0}, {231, 0}, {187, 0}, {143, 0}, {99, 0}, {32, 0},
    {0, -275}, {0, -231}, {0, -187}, {0, -143}, {0, -99}, {0, -32},
    {-275, 0}, {-231, 0}, {-187, 0}, {-143, 0}, {-99, 0}, {-32, 0},
};

const eng::Vec2 g_vcBasePos[kBoardCorners][kPiecesPerSeat] = {
    {{273, 238}, {273, 153}, {189, 153}, {189, 238}},
    {{272, -214}, {272, -298}, {189, -298}, {189, -214}},
    {{-184, -214}, {-184, -298}, {-267, -298}, {-267, -214}},
    {{-184, 240}, {-184, 156}, {-268, 156}, {-268, 240}},
};

const eng::Vec2 g_vcEndPos[kBoardCorners][kPiecesPerSeat] = {
    {{-38, 64}, {-12, 64}, {12, 64}, {38, 64}},
    {{63, 38}, {63, 14}, {63, -11}, {63, -36}},
    {{38, -61}, {13, -61}, {-12, -61}, {-37, -61}},
    {{-63, -36}, {-63, -11}, {-63, 14}, {-63, 38}},
};

const eng::Vec2 g_vcCornerTipPos[kBoardCorners] = {{228, 228}, {228, -228}, {-228, -228}, {-228, 228}};
const eng::Vec2 g_vcWinAnimPos[kBoardCorners] = {{230, 230}, {230, -230}, {-230, -230}, {-230, 230}};
const eng::Vec2 g_vcEndAnimPos[kBoardCorners] = {{0, 40}, {40, 0}, {0, -40}, {-40, 0}};

namespace {

constexpr int kLocalSeat = 1;
constexpr int kBaseLift = 2;
constexpr int kSquareDrop = 22;

// Finished players first (first place highest), then those playing, then those who left.
int PlaceKey(int place)
{
    // Places 1, 2 and 3 become 3, 2 and 1, so a larger key ranks higher; zero and negative places
    // stay as they are and fall below them.
    return place > 0 ? 4 - place : place;
}

int64_t Score(const LudoPlayerInfo& info)
{
    // Widened before the multiplication, so a large kill count cannot overflow an int. Two kills
    // and one six score 7 and beat six sixes.
    return 3 * static_cast<int64_t>(info.iKills) + info.iSixes;
}

} // namespace

int Ludo_Tools::IsSafe(int mapIndex)
{
    if (g_setSafeIndex.count(mapIndex))
        return 1;
    return mapIndex <= kStepLastRing ? 0 : 2;
}

bool Ludo_Tools::IsCanMove(int step, int dice)
{
    if (!IsStep(step) || dice < 1 || dice > 6)
        return false;
    if (step == kStepBase)
        return dice == 6;
    // Home must be hit exactly: from step 54 a 2 lands on 56, while a 3 is refused.
    return step + dice <= kStepHome;
}

int Ludo_Tools::GetMapIndex(int uiPos, int step)
{
    if (!IsUIPos(uiPos) || !IsStep(step) || step == kStepBase)
        return -1;
    // Step 51 is the first home square, index 52 + 6 * uiPos. UI position 2 at step 53 gives 12 +
    // 53 + 1 = 66; the largest result, position 3 at step 56, is 75, the table's last entry.
    if (step > kStepLastRing)
        return uiPos * 6 + step + 1;
    // The remainder carries a piece over the end of the ring: UI position 0 at step 20 gives 39 +
    // 20 = 59, which is square 7.
    return (g_vcStartIndex[uiPos] + step) % kTrackSquares;
}

eng::Vec2 Ludo_Tools::GetMapPosition(int uiPos, int step, int piece)
{
    // The base is handled first because GetMapIndex has no index for it. Only here does the piece
    // number matter; on the track it is not looked at.
    if (step == kStepBase) {
        if (!IsUIPos(uiPos) || !IsPiece(piece))
            return eng::Vec2::ZERO;
        const eng::Vec2& spot = g_vcBasePos[uiPos][piece];
        return {spot.x, spot.y + kBaseLift};
    }
    const int index = GetMapIndex(uiPos, step);
    if (index < 0)
        return eng::Vec2::ZERO;
    return {g_vcMapPos[index].x, g_vcMapPos[index].y - kSquareDrop};
}

bool Ludo_Tools::SortRank(LudoPlayerInfo* a, LudoPlayerInfo* b)
{
    // A missing record ranks behind a present one, and two missing ones are equal, which keeps the
    // order consistent for a sort.
    if (!a || !b)
        return a && !b;
    const int keyA = PlaceKey(a->cFinishPlace);
    const int keyB = PlaceKey(b->cFinishPlace);
    if (keyA != keyB)
        return keyA > keyB;
    const int64_t scoreA = Score(*a);
    const int64_t scoreB = Score(*b);
    if (scoreA != scoreB)
        return scoreA > scoreB;
    return a->cClientPos == kLocalSeat && b->cClientPos != kLocalSeat;
}

int Ludo_Tools::GetUIPos(int clientSeat, int seatCount)
{
    if (clientSeat < 0 || clientSeat >= kBoardCorners || clientSeat >= seatCount)
        return -1;
    // With two seats, seat 0 moves to corner 3 and seat 1 stays at corner 1, so the players sit
    // diagonally opposite.
    return seatCount == 2 && clientSeat == 0 ? 3 : clientSeat;
}

int Ludo_Tools::GetAutoMovePiece(const SeatSteps& steps, int dice)
{
    int chosen = -1;
    for (int piece = 0; piece < kPiecesPerSeat; ++piece) {
        if (!IsCanMove(steps[piece], dice))
            continue;
        // The strict comparison keeps the lower piece on a tie: steps 10, 30, 30, -1 with a 4
        // choose piece 1. Absent pieces never get here, since IsCanMove rejects kNoPiece as a
        // step.
        if (chosen < 0 || steps[piece] > steps[chosen])
            chosen = piece;
    }
    return chosen;
}

} // namespace ns_ludo
