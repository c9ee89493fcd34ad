/*
 * Undoes the newest recorded move. UnDoOprate takes a MoveStep off m_dqMoveStep, parks it in
 * m_vcBackStep and sends it to the handler for its kind of move. Some handlers finish at once,
 * others in the callback of a short animation, and m_bBusy stays set until then. Each handler
 * reports its end through CheckBackMoveStepFinish, which frees the parked steps once all of them
 * have reported.
 */
#include "engine/2d/actions/Actions.h"
#include "engine/2d/Sprite.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

namespace {
constexpr float kTurnTime = 0.05f;
constexpr float kBackGrow = 0.07f;
constexpr float kCopyShrink = 0.1f;
constexpr int kUndoZ = 100;
} // namespace

// Steps queued here are later deleted by CheckBackMoveStepFinish, so they must come from new and
// must not be freed by the caller.
void Klong_MainGame::PushBackMoveStepStack(MoveStep* step)
{
    if (step)
        m_dqMoveStep.push_back(step);
}

void Klong_MainGame::AddMoveStepVec(MoveStep* step, int value)
{
    if (step)
        step->values.push_back(value);
}

MoveStep* Klong_MainGame::TopBackMoveStepStack() const { return m_dqMoveStep.empty() ? nullptr : m_dqMoveStep.back(); }

void Klong_MainGame::UnDoOprate()
{
    m_bBusy = true;
    // With nothing to undo, the busy flag has to be dropped here, because no handler will run to
    // clear it.
    if (m_dqMoveStep.empty()) {
        m_bBusy = false;
        return;
    }
    MoveStep* step = m_dqMoveStep.back();
    m_dqMoveStep.pop_back();
    if (m_vcBackStep.empty())
        m_iBackStepIndex = 0;
    m_vcBackStep.push_back(step);
    // The order of the tests decides: a recycle or deal step never reaches the move handlers. A
    // step that turned a card takes the animated path only while that column still holds a card;
    // otherwise it is reversed at once.
    if (step->recycle)
        UndoRecycle(step);
    else if (step->deal)
        UndoStockTurn(step);
    else if (step->turned && step->turnedColumn && !step->turnedColumn->Empty())
        UndoMove(step);
    else {
        ReverseMove(step);
        CheckBackMoveStepFinish();
        m_bBusy = false;
    }
}

// Counts one finished step per call and frees the batch on the last. With two parked steps the
// first call makes the index 1, below 2, and returns; the second makes it 2 and deletes both. A
// handler must not touch its step after this call.
void Klong_MainGame::CheckBackMoveStepFinish()
{
    if (++m_iBackStepIndex < m_vcBackStep.size())
        return;
    for (MoveStep* step : m_vcBackStep)
        delete step;
    m_vcBackStep.clear();
    m_iBackStepIndex = 0;
}

void Klong_MainGame::UndoRecycle(MoveStep* step)
{
    for (int value : step->values)
        m_pDealLayer->AddCard(value, false, false);
    m_pDealLayer->ShiftFan(false);
    m_pDealLayer->ShowStockBack(false);
    // The recorded cards are now back in the deal layer, so the stock list is emptied to keep them
    // from being held twice.
    m_vcStockCard.clear();
    CheckBackMoveStepFinish();
    SetCardTipsTimeCount(0, true);
    m_bBusy = false;
}

void Klong_MainGame::UndoStockTurn(MoveStep* step)
{
    const int value = step->values.empty() ? 0 : step->values.front();
    Klong_OneCard* copy = Klong_CardBase::CreateOneCard(value, false);
    // Anchored on its right edge, the copy shrinks towards the right, while the back, anchored on
    // its left edge, opens from the left.
    copy->setAnchorPoint(eng::Vec2(1, 0));
    copy->setPosition(eng::Vec2(m_fWasteX + m_iCardWidth, m_fTopRowY));
    addChild(copy, kUndoZ);
    eng::Sprite* back = KlSprite("ZZZP_card_bg_2.png");
    back->setAnchorPoint(eng::Vec2(0, 0));
    back->setPosition(eng::Vec2(m_fStockX, m_fTopRowY));
    back->setScaleX(0);
    addChild(back, kUndoZ);
    // The value is captured by copy, so this callback doesn't depend on the step's lifetime. It
    // tests for an empty stock before the push, since only the first card to return has to bring
    // the stock picture back.
    back->runAction(eng::Sequence::create(eng::ScaleTo::create(kBackGrow, 1, 1), eng::CallFunc::create([this, value] {
                                              if (m_vcStockCard.empty() && m_pDealLayer)
                                                  m_pDealLayer->ShowStockBack(true);
                                              m_vcStockCard.push_back(value);
                                              SetCardTipsTimeCount(0, true);
                                          }),
                                          eng::RemoveSelf::create(), nullptr));
    m_pDealLayer->RemoveCard(value, true);
    // This is the longer of the two animations, 0.1 against 0.07 seconds, so it is the one that
    // ends the step and clears m_bBusy.
    copy->runAction(eng::Sequence::create(eng::ScaleTo::create(kCopyShrink, 0, 1), eng::CallFunc::create([this] {
                                              CheckBackMoveStepFinish();
                                              m_bBusy = false;
                                          }),
                                          eng::RemoveSelf::create(), nullptr));
}

// Moves the values back in recorded order, which keeps their stacking. Either pile may be null,
// and that half is then skipped.
void Klong_MainGame::ReverseMove(MoveStep* step)
{
    for (int value : step->values) {
        if (step->from)
            step->from->AddCard(value, false, true);
        if (step->to)
            step->to->RemoveCard(value);
    }
    SetCardTipsTimeCount(0, true);
    GetScore(step->undoScore);
}

// The turned card is replaced before the moved cards return, so that when they go back to the same
// column they land on top of it. The step stays valid for the callback because its own finish
// hasn't been counted yet.
void Klong_MainGame::UndoMove(MoveStep* step)
{
    auto* column = static_cast<Klong_HandleColCard*>(step->turnedColumn);
    if (Klong_OneCard* turned = column->PopTopSilently())
        turned->runAction(eng::Sequence::create(eng::ScaleTo::create(kTurnTime, 0, 1), eng::RemoveSelf::create(), nullptr));
    Klong_OneCard* back = column->AddCard(step->turnedValue, true, true);
    back->setScaleX(0);
    back->runAction(eng::Sequence::create(eng::ScaleTo::create(kTurnTime, 1, 1), eng::CallFunc::create([this, step] {
                                              ReverseMove(step);
                                              CheckBackMoveStepFinish();
                                              m_bBusy = false;
                                          }),
                                          nullptr));
}

} // namespace ns_klong
