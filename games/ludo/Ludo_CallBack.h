#pragma once

namespace ns_ludo {

// What the Ludo widgets report to the game view, which implements it. A widget keeps the
// pointer it is given at initialisation and does not own it.
class Ludo_CallBack {
public:
    virtual void CallBackGameStartAnimEnd() = 0;
    // Piece number 0-3 of the local player.
    virtual void CallBackSelectPiece(int piece) = 0;
    virtual void CallBackPlayRollAnimEnd() = 0;
    // Server seat and piece number of a captured piece, -1 for none.
    virtual void CallBackPlayMoveAnimEnd(int capturedServerSeat, int capturedPiece) = 0;
    virtual void CallBackPlayDieAnimEnd() = 0;
    virtual void CallBackLeaveTable() = 0;
    virtual void CallBackPlayAgain() = 0;
    virtual void CallBackRoll() = 0;

protected:
    ~Ludo_CallBack() = default;
};

} // namespace ns_ludo
