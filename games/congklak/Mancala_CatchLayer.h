#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace ns_mancala {

class Mancala_CatchCard;
class Mancala_GameCallBack;
class Mancala_OtherCard;
class Mancala_SelfCard;
class MancalaSpriteCardManage;

// Plays one sowing step seed by seed: the hand is carried over the board and drops a seed into
// each following pit; every N seeds and at the end it asks for the next part of the step, and a
// last seed in an empty own pit captures the opposite pit into the mover's store.
// Rows and the mover are client seats: 1 the own player, 0 the opponent.
class Mancala_CatchLayer : public TKGameLayer {
public:
    static constexpr float kSeedTime = 0.64f;

    static Mancala_CatchLayer* create();
    ~Mancala_CatchLayer() override;

    void onEnter() override;
    void onExit() override;

    void initLayer(Mancala_GameCallBack* callBack) { m_pGameCallBack = callBack; }
    void setStepAniReq(char n) { m_iStepReq = static_cast<signed char>(n); }
    void HandleCycleAddCardAni(int mover, int row, char pit, Mancala_SelfCard* self, Mancala_OtherCard* other);
    void HandleCycleCenterAni(int mover, int row, char pit, const char* counts, Mancala_SelfCard* self,
                              Mancala_OtherCard* other);
    void RunFlyCardAni(int mover, int, char pit, Mancala_SelfCard* self, Mancala_OtherCard* other);
    void setMoveByPos(float delay, float duration, eng::Vec2 offset);
    void Reset();

    // What the view does for the callbacks that fill the hand: every seed of a pit moves into
    // the hand at its place, its slot freed; or given seeds appear 100 points above the pit.
    void LiftPitToHand(MancalaSpriteCardManage* rowLayer, int row, char pit);
    void AddSeedsToHand(int row, char pit, int colour0, int colour1);

    Mancala_CatchCard* GetHand() const { return m_pHand; }
    int GetStepReq() const { return m_iStepReq; }
    int GetHandTotal() const { return m_iHandTotal; }
    int GetSown() const { return m_iSown; }
    int GetRow() const { return m_iRow; }
    int GetPit() const { return m_iPit; }

private:
    void StartStep(int mover, int row, char pit, Mancala_SelfCard* self, Mancala_OtherCard* other);
    void EndStepAtOnce();
    void CatchStepAni();
    void Advance();
    eng::Vec2 TakeTarget();
    void Carry(eng::Vec2 target);
    void Drop(eng::Vec2 target);
    void CaptureCheck();
    void JudgeStepEnd();
    void FlySeed(std::size_t index, std::size_t count, float flight, float shrink);
    void EndCapture();
    void SendStepReq();
    void PlayerNewStep();
    MancalaSpriteCardManage* RowLayer(int row) const;

    Mancala_GameCallBack* m_pGameCallBack = nullptr;
    Mancala_CatchCard* m_pHand = nullptr;
    int m_iHandTotal = 0;
    int m_iSown = 0;
    int m_iStepReq = 5;
    int m_iMover = -1;
    int m_iRow = -1;
    int m_iPit = 0;
    int m_iStop = 0;
    eng::RefPtr<Mancala_SelfCard> m_pSelf;
    eng::RefPtr<Mancala_OtherCard> m_pOther;
};

} // namespace ns_mancala
