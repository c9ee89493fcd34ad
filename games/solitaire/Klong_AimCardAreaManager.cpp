/*
 * Runs the row of foundation piles: it lays them out, checks on each update whether the game is
 * won, and turns touches on a top card into moves. PickCard notes the pressed pile in
 * m_pPressArea, which BeforeRelease, OnTap and OnDrop then rely on. A tap sends the card to a
 * column that takes it, while a drop goes by the release point. A completed move passes through
 * SendCard and is pushed as a MoveStep, so that it can be undone.
 */
#include "games/solitaire/Klong_AimCardAreaManager.h"

#include <cmath>

#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MoveRule.h"
#include "games/solitaire/Klong_OneCard.h"

namespace ns_klong {

namespace {
// Lifts the pressed pile over its neighbours so that they do not cover the dragged card.
constexpr int kRaisedAreaZ = 50;
} // namespace

Klong_AimCardAreaManager::Klong_AimCardAreaManager(Klong_MainGame* game) : Klong_PileTouch(this, game) {}

Klong_AimCardAreaManager* Klong_AimCardAreaManager::create(Klong_MainGame* game)
{
    auto* manager = new Klong_AimCardAreaManager(game);
    manager->init();
    manager->autorelease();
    for (int i = 0; i < kAreas; ++i) {
        manager->m_pAreas[i] = Klong_AimCardArea::create(game);
        manager->addChild(manager->m_pAreas[i], 0);
    }
    return manager;
}

void Klong_AimCardAreaManager::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    // Touches are passed on, because this layer uses only those that land on its own piles.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    scheduleUpdate();
}

void Klong_AimCardAreaManager::onExit()
{
    ResetDrag();
    TKGameLayer::onExit();
}

void Klong_AimCardAreaManager::update(float)
{
    // The flag outlives unscheduleUpdate: onEnter schedules the update again, and without the flag
    // a second win layer could be added.
    if (m_bWinReported || !GameWin())
        return;
    m_bWinReported = true;
    unscheduleUpdate();
    m_pGame->AddGameWinLayer();
}

// The game is won when each pile holds its 13 cards; a missing pile counts as not full.
bool Klong_AimCardAreaManager::GameWin() const
{
    for (const Klong_AimCardArea* area : m_pAreas)
        if (!area || !area->IsFull())
            return false;
    return true;
}

bool Klong_AimCardAreaManager::AllEmpty() const
{
    for (const Klong_AimCardArea* area : m_pAreas)
        if (area && !area->Empty())
            return false;
    return true;
}

// Finds the pile by x alone once the point is above the top row line. With LeftX 10 and a step of
// 100, x 150 lies in 110..210 and gives pile 1. A shared border such as 110 goes to the lower
// index, which is tested first.
Klong_AimCardArea* Klong_AimCardAreaManager::GetAimCardAreaByPos(const eng::Vec2& point) const
{
    if (point.y <= m_pGame->TopRowY())
        return nullptr;
    const eng::Vec2 local = convertToNodeSpace(point);
    const float step = m_pGame->Step();
    for (int i = 0; i < kAreas; ++i)
        if (m_pGame->LeftX() + i * step <= local.x && local.x <= m_pGame->LeftX() + (i + 1) * step)
            return m_pAreas[i];
    return nullptr;
}

// An empty pile accepts only an ace, and a filled one is judged by its top card. With several
// empty piles an ace gets the one with the lowest index.
Klong_AimCardArea* Klong_AimCardAreaManager::FindTarget(int value) const
{
    const Klong_MoveRule* rule = Klong_MoveRule::GetInstance();
    for (Klong_AimCardArea* area : m_pAreas) {
        if (area->Empty() ? rule->IfCardIsAValue(value)
                          : rule->IfCanBeMovedToAimCardAreaValue(value, area->TopCard()->GetCardValue()))
            return area;
    }
    return nullptr;
}

void Klong_AimCardAreaManager::ChangeScreenRefresh_AimCard(bool)
{
    for (int i = 0; i < kAreas; ++i) {
        // GetAimCardAreaByPos works out its ranges from the same LeftX and Step, so a change to
        // this formula must be made there too.
        m_pAreas[i]->setPosition(eng::Vec2(m_pGame->LeftX() + i * m_pGame->Step(), m_pGame->TopRowY()));
        m_pAreas[i]->RefreshPosition();
    }
}

// Gives the top card under the point, or null for an empty pile or a point beside the card.
// m_pPressArea is set even when a found pile yields no card.
Klong_OneCard* Klong_AimCardAreaManager::PickCard(const eng::Vec2& point)
{
    m_pPressArea = GetAimCardAreaByPos(point);
    if (!m_pPressArea || m_pPressArea->Empty())
        return nullptr;
    Klong_OneCard* top = m_pPressArea->TopCard();
    // The card's box is in its pile's coordinates, so the point has to be converted before the
    // test.
    if (!top->getBoundingBox().containsPoint(m_pPressArea->convertToNodeSpace(point)))
        return nullptr;
    m_pPressArea->setLocalZOrder(kRaisedAreaZ);
    return top;
}

void Klong_AimCardAreaManager::BeforeRelease()
{
    if (m_pPressArea)
        m_pPressArea->setLocalZOrder(0);
    setLocalZOrder(0);
}

void Klong_AimCardAreaManager::OnTap()
{
    Klong_OneCard* card = m_pPicked;
    Klong_AimCardArea* from = m_pPressArea;
    // The finger may have shifted the card a little, so it goes back to its start before it flies
    // or stays.
    card->setPosition(m_ptCardStart);
    Klong_HandleColCard* column = m_pGame->ColManager()->FindTarget(card);
    if (!column) {
        m_pGame->PlayEffect("klon_cantmove");
        return;
    }
    // An empty column has no top card to aim at, so the target is taken from the column's x and a
    // fixed drop from the top of the game area.
    eng::Vec2 target = column->Empty()
                           ? eng::Vec2(column->getPosition().x, m_pGame->getContentSize().height - 415)
                           : column->TopCard()->convertToWorldSpace(eng::Vec2(0, 0));
    target = m_pGame->convertToNodeSpace(target);
    const int value = card->GetCardValue();
    Klong_MainGame* game = m_pGame;
    // The captures are local copies because a later press can change m_pPressArea before the
    // flight ends. The card changes piles only in this callback, after the animation.
    m_pGame->FlyCards({card}, target, [game, from, column, value] {
        game->PlayEffect("klon_tocol");
        game->SendCard(from, column, {value}, 1, 0, true);
        game->SetBusy(false);
        game->GetScore(-10);
        auto* step = new MoveStep();
        step->values = {value};
        step->from = from;
        step->to = column;
        // Matches the 10 points taken just above, so an undo can give them back.
        step->undoScore = 10;
        game->PushBackMoveStepStack(step);
    });
}

// Handles a release by where it lands: above the top row line and left of AimRightX it is tried on
// a pile, below the line on a column. A release exactly on the line, or a refused move, ends in
// BackToRepos.
void Klong_AimCardAreaManager::OnDrop()
{
    Klong_OneCard* card = m_pPicked;
    const int value = card->GetCardValue();
    const Klong_MoveRule* rule = Klong_MoveRule::GetInstance();
    if (m_ptRelease.y > m_pGame->TopRowY() && m_ptRelease.x < m_pGame->AimRightX()) {
        Klong_AimCardArea* target = GetAimCardAreaByPos(m_ptRelease);
        // Moving kTapDistance along either axis is enough to count as a real drag.
        const bool far = std::fabs(m_ptRelease.x - m_ptPress.x) >= kTapDistance ||
                         std::fabs(m_ptRelease.y - m_ptPress.y) >= kTapDistance;
        // From pile to pile only an ace may move, and only onto an empty one. The score stays as
        // it is, so undoScore is not set.
        if (target && target->Empty() && rule->IfCardIsA(card) && far) {
            m_pGame->PlayEffect("klon_toaim");
            m_pGame->SendCard(m_pPressArea, target, {value}, 1, 0, true);
            auto* step = new MoveStep();
            step->values = {value};
            step->from = m_pPressArea;
            step->to = target;
            m_pGame->PushBackMoveStepStack(step);
            return;
        }
    } else if (m_ptRelease.y < m_pGame->TopRowY()) {
        Klong_HandleColCard* column = m_pGame->ColManager()->GetHandleColCradByClick(m_ptRelease);
        if (column && column->Takes(card)) {
            m_pGame->PlayEffect("klon_tocol");
            m_pGame->SendCard(m_pPressArea, column, {value}, 1, 0, true);
            m_pGame->GetScore(-10);
            auto* step = new MoveStep();
            step->values = {value};
            step->from = m_pPressArea;
            step->to = column;
            step->undoScore = 10;
            m_pGame->PushBackMoveStepStack(step);
            return;
        }
    }
    // Reached only when no move was made, since both successful branches return first.
    BackToRepos();
}

} // namespace ns_klong
