#pragma once

#include <array>
#include <set>

#include "engine/base/Types.h"

namespace ns_ludo {

struct LudoPlayerInfo;

constexpr int kBoardCorners = 4;   // UI positions 0 top right, 1 bottom right, 2 bottom left, 3 top left
constexpr int kPiecesPerSeat = 4;
constexpr int kTrackSquares = 52;  // map indices 0-51 form the ring
constexpr int kMapSquares = 76;    // then six home-column squares per UI position
constexpr int kStepBase = -1;      // in the base
constexpr int kStepLastRing = 50;
constexpr int kStepHome = 56;      // finished

// Board tables, in the points of the board's centre node (y grows upwards).
extern const int g_vcStartIndex[kBoardCorners];
extern const std::set<int> g_setSafeIndex;
extern const eng::Vec2 g_vcMapPos[kMapSquares];
extern const eng::Vec2 g_vcBasePos[kBoardCorners][kPiecesPerSeat];
extern const eng::Vec2 g_vcEndPos[kBoardCorners][kPiecesPerSeat];
extern const eng::Vec2 g_vcCornerTipPos[kBoardCorners];
extern const eng::Vec2 g_vcWinAnimPos[kBoardCorners];
extern const eng::Vec2 g_vcEndAnimPos[kBoardCorners];

// The board rules the client places, animates and ranks with; the server decides the game.
// Every operation answers "nothing" (-1, false, the zero point) for a UI position, piece or
// step outside its range instead of indexing a table.
class Ludo_Tools {
public:
    // The four steps of a seat's pieces given to GetAutoMovePiece; kNoPiece where a piece does
    // not exist.
    using SeatSteps = std::array<int, kPiecesPerSeat>;
    static constexpr int kNoPiece = -100;

    static bool IsUIPos(int uiPos) { return uiPos >= 0 && uiPos < kBoardCorners; }
    static bool IsPiece(int piece) { return piece >= 0 && piece < kPiecesPerSeat; }
    static bool IsStep(int step) { return step >= kStepBase && step <= kStepHome; }

    // 1 on a safe square; otherwise 0 up to map index 50, else 2.
    static int IsSafe(int mapIndex);
    // From the base only on a 6; otherwise while step + dice stays below 57.
    static bool IsCanMove(int step, int dice);
    // -1 for the base; 52 + 6 u ... 57 + 6 u in the home column; else the ring square.
    static int GetMapIndex(int uiPos, int step);
    // Where a piece rests: its base spot 2 points higher, else its square 22 points lower.
    static eng::Vec2 GetMapPosition(int uiPos, int step, int piece);
    // True when a ranks before b: place, then 3 x kills + sixes, then the local player.
    static bool SortRank(LudoPlayerInfo* a, LudoPlayerInfo* b);
    // The board corner of a client seat: the seat itself, but 3 for seat 0 at a two-seat table.
    static int GetUIPos(int clientSeat, int seatCount);
    // The piece auto play moves: the first of the movable pieces with the greatest step; -1 none.
    static int GetAutoMovePiece(const SeatSteps& steps, int dice);
};

} // namespace ns_ludo
