/*
 * Turns touches on the seven columns into moves. A press picks the source column and a card; a tap
 * looks for a destination by itself, while a drop uses the place of release. A finished move sends
 * the cards by value, then files a MoveStep that also takes up any card noted as turned. The same
 * object runs the timed completion and, in landscape, shifts the columns when one grows too long.
 */
#include "games/solitaire/Klong_ColManager.h"

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MoveRule.h"
#include "games/solitaire/Klong_OneCard.h"

namespace ns_klong {

namespace {
constexpr float kBottomLimit = -30;
// How far the tops of all columns move down while at least one column overflows.
constexpr float kOverflowShift = 50;
constexpr float kGroupDragStep = 50;
constexpr float kCompletionMove = 0.07f;
constexpr int kCompletionZ = 1000;
} // namespace

Klong_ColManager::Klong_ColManager(Klong_MainGame* game) : Klong_PileTouch(this, game) {}

// Columns are made here and not in the constructor. Other methods walk the array without null
// checks, so a manager must come from this function.
Klong_ColManager* Klong_ColManager::create(Klong_MainGame* game)
{
    auto* manager = new Klong_ColManager(game);
    manager->init();
    manager->autorelease();
    for (int i = 0; i < kColumns; ++i) {
        manager->m_pColumns[i] = Klong_HandleColCard::create(game, manager, i);
        manager->addChild(manager->m_pColumns[i], kColumnZ);
    }
    return manager;
}

void Klong_ColManager::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    // Touches stay available to other listeners, which matters because this layer is not the only
    // one that handles presses.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    scheduleUpdate();
}

void Klong_ColManager::onExit()
{
    ResetDrag();
    m_bOverflow = false;
    TKGameLayer::onExit();
}

int Klong_ColManager::CardCount() const
{
    int count = 0;
    for (const Klong_HandleColCard* column : m_pColumns)
        count += static_cast<int>(column->Count());
    return count;
}

void Klong_ColManager::update(float)
{
    Klong_DealCardLayer* deal = m_pGame->DealLayer();
    // Evaluated on each frame: the button is offered while the deal layer reports all its cards
    // dealt and no column holds a face-down card. Without a deal layer the result is false.
    m_pGame->SetQuickWinBtn(deal && deal->IfAllCardBeDealed() && IfAllCardIsFront());
}

// Takes a point in world coordinates and looks at x alone once it is on the screen, so the space
// above or below a pile counts as its column. Both edges are inclusive and the left column wins:
// with LeftX 10 and a step of 100, x = 110 gives column 0.
Klong_HandleColCard* Klong_ColManager::GetHandleColCradByClick(const eng::Vec2& point) const
{
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    if (point.x < 0 || point.y < 0 || point.x > visible.width || point.y > visible.height)
        return nullptr;
    const eng::Vec2 local = convertToNodeSpace(point);
    const float step = m_pGame->Step();
    for (int i = 0; i < kColumns; ++i)
        if (m_pGame->LeftX() + i * step <= local.x && local.x <= m_pGame->LeftX() + (i + 1) * step)
            return m_pColumns[i];
    return nullptr;
}

Klong_OneCard* Klong_ColManager::GetCardByClick(bool topOnly) const
{
    if (!m_pSource || m_pSource->Empty())
        return nullptr;
    const eng::Vec2 local = m_pSource->convertToNodeSpace(m_ptPress);
    const std::vector<Klong_OneCard*>& cards = m_pSource->Cards();
    if (topOnly)
        return cards.back()->getBoundingBox().containsPoint(local) ? cards.back() : nullptr;
    // Cards overlap, so the search runs from the top down and the first hit ends it. A face-down
    // hit gives null instead of trying the cards beneath.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if ((*it)->getBoundingBox().containsPoint(local))
            return (*it)->IsCardBack() ? nullptr : *it;
    return nullptr;
}

bool Klong_ColManager::IfAllCardIsFront() const
{
    for (const Klong_HandleColCard* column : m_pColumns)
        if (column->FaceDownCount() > 0)
            return false;
    return true;
}

Klong_HandleColCard* Klong_ColManager::FindTarget(const Klong_OneCard* card, const Klong_HandleColCard* except) const
{
    for (Klong_HandleColCard* column : m_pColumns)
        if (column != except && column->Takes(card))
            return column;
    return nullptr;
}

// Holds one turn at a time: a second call before TakeTurned replaces the first.
void Klong_ColManager::NoteTurned(Klong_HandleColCard* column, Klong_OneCard* card)
{
    m_bTurned = true;
    m_pTurnedCard = card;
    m_pTurnedColumn = column;
}

// The scores are what undoing the move adds. A foundation move passes -10 and -15, so a turned
// card costs 5 more. Clearing the note keeps this turn out of the next step.
void Klong_ColManager::TakeTurned(MoveStep* step, int plainScore, int turnedScore)
{
    step->undoScore = plainScore;
    if (m_bTurned && m_pTurnedCard) {
        step->turned = true;
        step->turnedValue = m_pTurnedCard->GetCardValue();
        step->turnedColumn = m_pTurnedColumn;
        step->undoScore = turnedScore;
    }
    m_bTurned = false;
    m_pTurnedCard = nullptr;
    m_pTurnedColumn = nullptr;
}

void Klong_ColManager::FinishRuffleCardJudgeGameOver() { m_pGame->GameOver(); }

Klong_OneCard* Klong_ColManager::PickCard(const eng::Vec2& point)
{
    m_pSource = GetHandleColCradByClick(point);
    if (!m_pSource)
        return nullptr;
    // The raised order lets a dragged card pass over neighbouring columns. It stays in force after
    // a successful pick until BeforeRelease; a refused pick puts it back at once.
    m_pSource->setLocalZOrder(kRaisedColumnZ);
    Klong_OneCard* card = GetCardByClick(false);
    if (!card || !m_pSource->IfCanBeClick(card)) {
        m_pSource->setLocalZOrder(kColumnZ);
        return nullptr;
    }
    return card;
}

void Klong_ColManager::DragTo(const eng::Vec2& point)
{
    Klong_PileTouch::DragTo(point);
    const std::vector<Klong_OneCard*>& group = m_pSource->PickCards();
    // The rest of the group hangs below the picked card: with that card at y = 400, the next two
    // go to 350 and 300.
    for (std::size_t k = 1; k < group.size(); ++k)
        group[k]->setPosition(m_pPicked->getPosition() - eng::Vec2(0, kGroupDragStep * k));
}

void Klong_ColManager::BeforeRelease()
{
    if (m_pSource)
        m_pSource->setLocalZOrder(kColumnZ);
}

void Klong_ColManager::BackToRepos()
{
    if (m_pPicked)
        m_pPicked->setPosition(m_ptCardStart);
    if (m_pSource)
        m_pSource->RefreshPosition();
    m_pGame->PlayEffect("klon_cantmove");
}

// Lays the column out again like BackToRepos, but without the refusal sound.
void Klong_ColManager::Restore()
{
    if (m_pSource)
        m_pSource->RefreshPosition();
}

std::vector<int> Klong_ColManager::GroupValues() const
{
    std::vector<int> values;
    for (const Klong_OneCard* card : m_pSource->PickCards())
        values.push_back(card->GetCardValue());
    return values;
}

// The area is used unchecked, so the caller must already know that FindTarget accepts this card.
void Klong_ColManager::ToFoundation(Klong_OneCard* card, bool animated)
{
    Klong_AimCardArea* area = m_pGame->AimManager()->FindTarget(card->GetCardValue());
    // The landing step may run after a flight, so it works with copies of the source and value
    // instead of reading m_pSource or the card node then.
    Klong_HandleColCard* source = m_pSource;
    Klong_MainGame* game = m_pGame;
    const int value = card->GetCardValue();
    auto land = [this, game, source, area, value, animated] {
        game->PlayEffect("klon_toaim");
        game->SendCard(source, area, {value}, 1, 0, true);
        game->GameOver();
        if (animated)
            game->SetBusy(false);
        game->GetScore(10);
        auto* step = new MoveStep();
        step->values = {value};
        step->from = source;
        step->to = area;
        // The turn note is collected after SendCard, so that a turn noted during the transfer
        // belongs to this step.
        TakeTurned(step, -10, -15);
        game->PushBackMoveStepStack(step);
    };
    if (!animated) {
        land();
        return;
    }
    game->FlyCards({card}, game->convertToNodeSpace(area->convertToWorldSpace(eng::Vec2(0, 0))), land);
}

void Klong_ColManager::MoveGroup(Klong_HandleColCard* target)
{
    Klong_HandleColCard* source = m_pSource;
    Klong_MainGame* game = m_pGame;
    // Values are read before SendCard changes the source pile.
    const std::vector<int> values = GroupValues();
    game->PlayEffect("klon_tocol");
    game->SendCard(source, target, values, static_cast<int>(values.size()), 0, true);
    if (source->Empty())
        game->SetBtnOvers(source->Index(), 0, true);
    auto* step = new MoveStep();
    step->values = values;
    step->from = source;
    step->to = target;
    TakeTurned(step, 0, -5);
    game->PushBackMoveStepStack(step);
}

// A foundation comes first, but just for the top card and a press inside its box. Next comes the
// first other column that takes the card. If neither fits, the group shakes in place.
void Klong_ColManager::OnTap()
{
    m_pSource->RefreshPosition();
    Klong_OneCard* top = m_pSource->TopCard();
    if (m_pPicked == top && GetCardByClick(true) == top && m_pGame->AimManager()->FindTarget(top->GetCardValue())) {
        ToFoundation(top, true);
        return;
    }
    Klong_HandleColCard* target = FindTarget(m_pPicked, m_pSource);
    const std::vector<Klong_OneCard*> group = m_pSource->PickCards();
    if (!target) {
        m_pGame->SetBusy(true);
        Klong_MainGame* game = m_pGame;
        // Only the last card's shake clears the busy flag: in a group of three that is k = 2, so
        // the flag is cleared once.
        for (std::size_t k = 0; k < group.size(); ++k)
            game->ShakeAnim(group[k], k + 1 == group.size() ? std::function<void()>([game] { game->SetBusy(false); })
                                                             : std::function<void()>());
        m_pGame->PlayEffect("klon_cantmove");
        return;
    }
    // The flight aims at the place the card will take: the column top if the pile is empty,
    // otherwise one front space below its top card. With that card at y = 300 and a space of 40,
    // it aims at 260.
    const eng::Vec2 point = target->Empty() ? eng::Vec2(target->getPositionX(), m_pGame->ColTopY())
                                            : target->convertToWorldSpace(target->TopCard()->getPosition()) -
                                                  eng::Vec2(0, m_pGame->FrontSpace());
    Klong_HandleColCard* source = m_pSource;
    Klong_MainGame* game = m_pGame;
    // The flight callback keeps its own list of values, as the picked group may have changed by
    // the time it runs.
    const std::vector<int> values = GroupValues();
    m_pGame->FlyCards(group, m_pGame->convertToNodeSpace(point), [this, game, source, target, values] {
        game->PlayEffect("klon_tocol");
        game->SendCard(source, target, values, static_cast<int>(values.size()), 0, true);
        if (source->Empty())
            game->SetBtnOvers(source->Index(), 0, true);
        game->SetBusy(false);
        auto* step = new MoveStep();
        step->values = values;
        step->from = source;
        step->to = target;
        TakeTurned(step, 0, -5);
        game->PushBackMoveStepStack(step);
    });
}

void Klong_ColManager::OnDrop()
{
    // The release point picks the zone: above the top row line and left of AimRightX means a
    // foundation, below the line means a column. A release on the line itself, or above it further
    // right, sends the cards back.
    if (m_ptRelease.y > m_pGame->TopRowY() && m_ptRelease.x < m_pGame->AimRightX()) {
        Klong_AimCardArea* area = m_pGame->AimManager()->GetAimCardAreaByPos(m_ptRelease);
        const Klong_MoveRule* rule = Klong_MoveRule::GetInstance();
        const bool fits = area && (area->Empty() ? rule->IfCardIsA(m_pPicked)
                                                 : rule->IfCanBeMovedToAimCardArea(m_pPicked, area->TopCard()));
        // A foundation takes one card at a time, so a group is refused even if its first card
        // would fit. An empty area needs an ace; a filled one is judged against its top card.
        if (m_pSource->PickCards().size() == 1 && fits) {
            const int value = m_pPicked->GetCardValue();
            m_pGame->PlayEffect("klon_toaim");
            m_pGame->SendCard(m_pSource, area, {value}, 1, 0, true);
            m_pGame->GameOver();
            m_pGame->GetScore(10);
            auto* step = new MoveStep();
            step->values = {value};
            step->from = m_pSource;
            step->to = area;
            TakeTurned(step, -10, -15);
            m_pGame->PushBackMoveStepStack(step);
            return;
        }
    } else if (m_ptRelease.y < m_pGame->TopRowY()) {
        Klong_HandleColCard* target = GetHandleColCradByClick(m_ptRelease);
        if (target && target != m_pSource && target->Takes(m_pPicked)) {
            MoveGroup(target);
            return;
        }
    }
    // Reached by each drop that did not return above, so successful moves must return early or
    // their source would be treated as refused.
    BackToRepos();
}

void Klong_ColManager::onBtnQuickWin()
{
    m_iCompletionTotal = CardCount();
    m_iCompletionCount = 0;
    m_bCompleting = true;
    SetTimer(kCompletionTimer, kCompletionTick, 0);
}

void Klong_ColManager::OnTimer(int id)
{
    if (id == kCompletionTimer)
        CompletionTick();
    TKGameLayer::OnTimer(id);
}

void Klong_ColManager::CompletionTick()
{
    if (m_iCompletionCount > m_iCompletionTotal) {
        KillTimer(kCompletionTimer);
        m_bCompleting = false;
        return;
    }
    // A card still on its way is still the column's top card: it must not be sent twice.
    if (m_bCompletionFlight)
        return;
    Klong_AimCardAreaManager* aims = m_pGame->AimManager();
    Klong_HandleColCard* column = nullptr;
    Klong_AimCardArea* area = nullptr;
    for (Klong_HandleColCard* each : m_pColumns) {
        if (each->Empty())
            continue;
        // The leftmost column whose top card fits is served, so one tick launches at most one
        // card.
        if ((area = aims->FindTarget(each->TopCard()->GetCardValue()))) {
            column = each;
            break;
        }
    }
    if (!column)
        return;
    // Both the manager and the column are raised, because the card is drawn as a child of the
    // column and must cross the other layers.
    setLocalZOrder(kCompletionZ);
    column->setLocalZOrder(kCompletionZ);
    Klong_OneCard* card = column->TopCard();
    const int value = card->GetCardValue();
    // The target is converted to the column's own space, since MoveTo works in the coordinates of
    // the card's parent.
    const eng::Vec2 target = column->convertToNodeSpace(area->convertToWorldSpace(eng::Vec2(0, 0)));
    m_bCompletionFlight = true;
    Klong_MainGame* game = m_pGame;
    card->runAction(eng::Sequence::create(
        eng::MoveTo::create(kCompletionMove, target), eng::CallFunc::create([this, game, column, area, value] {
            // The count is read before it rises, so the sound comes with the first, sixth and
            // eleventh card.
            if (m_iCompletionCount % 5 == 0)
                game->PlayEffect("klon_toaim");
            game->SendCard(column, area, {value}, 1, 0, true);
            game->GetScore(10);
            ++m_iCompletionCount;
            column->setLocalZOrder(0);
            m_bCompletionFlight = false;
        }),
        nullptr));
}

// Spacing and top are set before RefreshPosition, which then lays out with the new values. In
// portrait the overflow shift is dropped; in landscape it is kept, so a top of 600 becomes 550
// while a column overflows.
void Klong_ColManager::ChangeScreenRefresh_ColCard(bool portrait)
{
    m_bPortrait = portrait;
    if (portrait)
        m_bOverflow = false;
    for (int i = 0; i < kColumns; ++i) {
        Klong_HandleColCard* column = m_pColumns[i];
        column->SetFrontSpace(m_pGame->FrontSpace());
        column->setPosition(eng::Vec2(m_pGame->LeftX() + i * m_pGame->Step(), 0));
        column->SetTopY(m_pGame->ColTopY() - (m_bOverflow ? kOverflowShift : 0));
        if (portrait)
            column->HideBadge();
        column->RefreshPosition();
    }
}

// Landscape only. Button state 2 survives the reset to 0, but a column whose top card is at -30 or
// lower is set to 1 in either case.
void Klong_ColManager::CardOverSet()
{
    if (m_bPortrait)
        return;
    bool overflow = false;
    for (int i = 0; i < kColumns; ++i) {
        if (m_pGame->GetBtnState(i) != 2)
            m_pGame->SetBtnOvers(i, 0, false);
        Klong_OneCard* top = m_pColumns[i]->TopCard();
        if (top && top->getPositionY() <= kBottomLimit) {
            m_pGame->SetBtnOvers(i, 1, false);
            overflow = true;
        }
    }
    // Layout is touched only when the overflow flag changes, so repeated calls leave the columns
    // where they are.
    if (overflow == m_bOverflow)
        return;
    // While a down button is still shown the shift stays, even though no column overflows any
    // more.
    if (!overflow && m_pGame->CheckDownBtnShow())
        return;
    m_bOverflow = overflow;
    for (Klong_HandleColCard* column : m_pColumns) {
        column->SetTopY(m_pGame->ColTopY() - (overflow ? kOverflowShift : 0));
        column->CardDown();
    }
}

void Klong_ColManager::OnBtnCardUpDown(int column, bool down)
{
    Klong_HandleColCard* pile = Column(column);
    if (!pile)
        return;
    if (down) {
        pile->CardDown();
        // Bringing a column down can push its top card past the limit again, so the overflow is
        // judged anew; moving it up skips that check.
        CardOverSet();
    } else {
        pile->CardUp();
    }
}

} // namespace ns_klong
