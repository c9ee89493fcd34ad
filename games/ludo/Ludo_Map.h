#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "games/ludo/Ludo_Tools.h"
#include "scene/BaseView.h"

class SkeletonAnimationExtends;

namespace eng {
class FiniteTimeAction;
class Sprite;
} // namespace eng

namespace ns_ludo {

class Ludo_CallBack;
class Ludo_Piece;

extern const char* const g_vcCurrAnimName[kBoardCorners];
extern const char* const g_vcDieEmojiName[3];

// One step of a move animation: the jump the body plays and its two times.
struct LudoJump {
    const char* name;
    float moveTime; // the straight move to the square
    float stepTime; // the whole step
};

// The Ludo board with its 16 pieces: placing, the jumps of a move, the run back of a captured
// piece, the stacks on shared squares and the board's effects. Operations take client seats;
// pieces are kept by UI position. Seats, pieces and steps outside the board are ignored, and
// a move or capture of a piece that is not on the board reports its end on the next frame; one
// with nothing to move (a target not past the step, a piece already in its base) ends at once.
class Ludo_Map : public BaseView {
public:
    static constexpr int kMapSize = kMapSquares;

    static Ludo_Map* create();
    Ludo_Map();
    ~Ludo_Map() override;

    void onEnter() override;
    void onExit() override;
    virtual void OneGameReset();

    void Init(Ludo_CallBack* callback) { m_pCallBack = callback; }
    void CreatePlayerPiece(int clientSeat);
    void SetPiecePosition(int clientSeat, int piece, int step);
    void OnClickSelectPiece(eng::Ref* sender);
    void SetPieceVisible(bool visible);
    void PlayerLeave(int clientSeat);
    void RemovePlayerPiece(int clientSeat) { PlayerLeave(clientSeat); }
    eng::Vec2 GetEndPos(int clientSeat);

    void PlayStartAnim();
    void PlayMoveAction(int clientSeat, int piece, int target, int capturedServerSeat, int capturedPiece,
                        int emoteServerSeat);
    void PlayDieAction(int clientSeat, int piece);
    // kind 1: the captured piece's corner, 2: the capturing move's.
    void PlayDieEmojiAppear(int clientSeat, int kind);
    void PlayDieEmojiDisappear(int clientSeat, int kind);
    void PlayShakeAnim();
    void PlayEndAnim(int clientSeat);
    void PlayWinAnim(int clientSeat);
    void PlayCurrAnim(int clientSeat, bool on);
    void PlayPieceIdleAnim(int clientSeat);
    void StopPieceIdleAnim(int clientSeat);
    void ShowLeave(int clientSeat, int finishPlace);

    // The jump from step h - 1 to h of a move to `target`.
    static LudoJump JumpOf(int h, int target, bool capture);

    // The node in the middle of the board picture that carries every piece and effect.
    eng::Node* GetCenter() const { return m_pCenter; }
    Ludo_Piece* GetPiece(int uiPos, int piece) const;
    const std::vector<Ludo_Piece*>& GetMapPieces(int mapIndex) const;
    SkeletonAnimationExtends* GetCurrAnim(int uiPos) const;
    eng::Sprite* GetLeaveMark(int uiPos) const;
    SkeletonAnimationExtends* GetGlow(int mapIndex) const;

private:
    int UIPosOf(int clientSeat) const;
    Ludo_Piece* PieceOf(int clientSeat, int piece) const;
    void BuildEffects();
    // The finish spot that the next piece of uiPos arriving home takes.
    eng::Vec2 NextEndPos(int uiPos) const;
    void PlayMapGridAnim(Ludo_Piece* piece);
    void LayOutSquare(int mapIndex);
    void AddMapPiece(Ludo_Piece* piece);
    // Takes the piece out of every square list; the squares it left are laid out again.
    void RemoveMapPiece(Ludo_Piece* piece);
    void PieceMoveBegin(Ludo_Piece* piece);
    void PieceMoveEnd(Ludo_Piece* piece);
    eng::FiniteTimeAction* MoveStep(Ludo_Piece* piece, int clientSeat, int h, int target, bool capture,
                                    eng::Vec2 endPos);
    void EndMove(Ludo_Piece* piece, int target, int capturedServerSeat, int capturedPiece, int emoteServerSeat);
    void EndDie(Ludo_Piece* piece, int clientSeat);
    // Runs the callback on the next frame, for a move or capture with nothing to animate.
    void ReportNextFrame(const std::function<void()>& report);

    Ludo_Piece* m_pPieces[kBoardCorners][kPiecesPerSeat] = {};
    Ludo_CallBack* m_pCallBack = nullptr;
    SkeletonAnimationExtends* m_pCurrAnim[kBoardCorners] = {};
    eng::Sprite* m_pLeaveMark[kBoardCorners] = {};
    std::map<int, SkeletonAnimationExtends*> m_mapGlow;
    // The end report of each piece in motion, kept for a piece removed before it arrives.
    std::map<Ludo_Piece*, std::function<void()>> m_mapPendingEnd;
    std::vector<std::vector<Ludo_Piece*>> m_vcMapPieces;
    eng::Node* m_pBoard = nullptr; // the board picture
    eng::Node* m_pCenter = nullptr;
    bool m_bBuilt = false;
};

} // namespace ns_ludo
