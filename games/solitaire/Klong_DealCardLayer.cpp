/*
 * Runs the stock and the waste of the table. A touch on the stock goes to PressStock, which turns
 * a card, recycles the waste or starts the quick win; other touches go to the inherited pile
 * handling, for which PickCard, OnTap and OnDrop supply the waste's behaviour. The stock's values
 * live in the main game, while the waste cards are this layer's own. Completed moves push a
 * MoveStep for undo, and the game's busy flag holds back stock presses while cards are animated.
 */
#include "games/solitaire/Klong_DealCardLayer.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/Touch.h"
#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MoveRule.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

namespace {
constexpr float kShrinkTime = 0.07f;
constexpr float kGrowTime = 0.1f;
} // namespace

Klong_DealCardLayer::Klong_DealCardLayer(Klong_MainGame* game) : Klong_CardBase(game), Klong_PileTouch(this, game) {}

// The frame lies beneath the stock back, so hiding the back uncovers the recycle mark or the solve
// button, which share one place on the frame. The layer is autoreleased, so the caller has to add
// it to a parent or retain it.
Klong_DealCardLayer* Klong_DealCardLayer::create(Klong_MainGame* game)
{
    auto* layer = new Klong_DealCardLayer(game);
    layer->init();
    layer->autorelease();
    layer->m_pStockBack = KlSprite("ZZZP_card_bg_2.png");
    layer->m_pStockBack->setAnchorPoint(eng::Vec2(0, 0));
    layer->addChild(layer->m_pStockBack, -1);
    layer->m_pEmptyFrame = KlSprite("ZZ_game_lp_bg.png");
    layer->m_pEmptyFrame->setAnchorPoint(eng::Vec2(0, 0));
    layer->addChild(layer->m_pEmptyFrame, -2);
    layer->m_pRecycleMark = KlSprite("ZZ_game_lp_cf.png");
    layer->m_pRecycleMark->setAnchorPoint(eng::Vec2(0, 0));
    layer->m_pRecycleMark->setPosition(eng::Vec2(-2, 0));
    layer->m_pEmptyFrame->addChild(layer->m_pRecycleMark);
    layer->m_pSolveBtn = KlSprite("ZZ_game_btn_solve.png");
    layer->m_pSolveBtn->setAnchorPoint(eng::Vec2(0, 0));
    layer->m_pSolveBtn->setPosition(eng::Vec2(-2, 0));
    layer->m_pSolveBtn->setVisible(false);
    layer->m_pEmptyFrame->addChild(layer->m_pSolveBtn);
    return layer;
}

void Klong_DealCardLayer::onEnter()
{
    Klong_CardBase::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

// A drag in progress is dropped before the base class takes the layer out of the scene.
void Klong_DealCardLayer::onExit()
{
    ResetDrag();
    Klong_CardBase::onExit();
}

bool Klong_DealCardLayer::IfAllCardBeDealed() const { return Empty() && m_pMainGame->StockCards().empty(); }

// Exactly one of the two marks is visible after this call. PressStock reads the solve button's
// visibility as its state, so this choice also decides what a press does.
void Klong_DealCardLayer::setBottomBtn(bool show)
{
    m_pSolveBtn->setVisible(show);
    m_pRecycleMark->setVisible(!show);
}

bool Klong_DealCardLayer::IsShowSolveBtn() const { return m_pSolveBtn->isVisible(); }

void Klong_DealCardLayer::ShowStockBack(bool show) { m_pStockBack->setVisible(show); }

bool Klong_DealCardLayer::IsStockBackShown() const { return m_pStockBack->isVisible(); }

// The places are read from the main game, which must have its new layout values before this is
// called. Cards jump to their places without animation.
void Klong_DealCardLayer::ChangeScreenRefresh_DealCard(bool)
{
    m_pStockBack->setPosition(eng::Vec2(m_pMainGame->StockX(), m_pMainGame->TopRowY()));
    m_pEmptyFrame->setPosition(eng::Vec2(m_pMainGame->StockX() + 3, m_pMainGame->TopRowY()));
    ShiftFan(false);
}

// The top card lies at WasteX, the next 35 to the left and all deeper ones 70 to the left. With
// WasteX at 500 that gives 500, 465 and 430.
float Klong_DealCardLayer::FanX(std::size_t fromTop) const
{
    return m_pMainGame->WasteX() - kFanStep * static_cast<float>(fromTop < 2 ? fromTop : 2);
}

void Klong_DealCardLayer::ShiftFan(bool animated)
{
    bool moving = false;
    for (std::size_t k = 0; k < m_vcCard.size(); ++k) {
        Klong_OneCard* card = m_vcCard[k];
        const eng::Vec2 place(FanX(m_vcCard.size() - 1 - k), m_pMainGame->TopRowY());
        card->setLocalZOrder(static_cast<int>(k));
        // An older slide still running would carry the card away from the place set here.
        card->stopAllActions();
        if (!animated || card->getPosition() == place) {
            card->setPosition(place);
            continue;
        }
        moving = true;
        card->runAction(eng::MoveTo::create(kShiftTime, place));
    }
    // The busy flag is taken just when a card really moves, and one delay on the layer releases it
    // for all of them, since the slides last equally long.
    if (!moving)
        return;
    Klong_MainGame* game = m_pMainGame;
    game->SetBusy(true);
    runAction(eng::Sequence::create(eng::DelayTime::create(kShiftTime),
                                    eng::CallFunc::create([game] { game->SetBusy(false); }), nullptr));
}

void Klong_DealCardLayer::RefreshPosition()
{
    // With the top card already in place, ShiftFan finds nothing to move for it and slides just
    // the cards beneath.
    if (Klong_OneCard* top = TopCard()) {
        top->stopAllActions();
        top->setPosition(eng::Vec2(FanX(0), m_pMainGame->TopRowY()));
    }
    ShiftFan(true);
}

void Klong_DealCardLayer::RemoveCard(int value, bool shift)
{
    // The loop runs over a copy because DropCard takes the card out of m_vcCard.
    for (Klong_OneCard* card : std::vector<Klong_OneCard*>(m_vcCard))
        if (card->GetCardValue() == value)
            DropCard(card);
    if (shift)
        ShiftFan(true);
}

bool Klong_DealCardLayer::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    // Just the first finger counts, so a second one cannot start another action.
    if (touch->getId() != 0 || !IsTouchOn() || !m_pMainGame->CheckIsAllowOnClick() ||
        m_pMainGame->IsOnButton(touch->getLocation()))
        return false;
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (m_pStockBack->getBoundingBox().containsPoint(local)) {
        // The tip counter restarts even when the press itself is ignored. Returning false means
        // the stock acts on touch down and does not follow the touch to its end.
        m_pMainGame->SetCardTipsTimeCount(0, true);
        if (!m_pMainGame->IsBusy() && !IsDragging())
            PressStock();
        return false;
    }
    return Began(touch);
}

void Klong_DealCardLayer::PressStock()
{
    if (!m_pMainGame->CheckIsOnClickTime())
        return;
    // The solve button takes precedence over turning and recycling, since it occupies the same
    // place as the stock.
    if (IsShowSolveBtn()) {
        m_pMainGame->onBtnQuickWin();
        return;
    }
    m_pMainGame->PlayEffect("klon_ruffle");
    if (m_pMainGame->StockCards().empty()) {
        if (!Empty())
            Recycle();
        return;
    }
    TurnStockCard();
}

void Klong_DealCardLayer::Recycle()
{
    auto* step = new MoveStep();
    step->recycle = true;
    // The values are recorded before the loop below empties the waste; undo needs them.
    step->values = Values();
    m_pMainGame->PushBackMoveStepStack(step);
    std::vector<int>& stock = m_pMainGame->StockCards();
    // Taking cards from the top reverses them, and the stock is dealt from its back, so they come
    // out in the same order again: a waste of 5, 9, 2 from bottom to top makes the stock 2, 9, 5,
    // and 5 is turned first.
    while (!m_vcCard.empty()) {
        Klong_OneCard* top = m_vcCard.back();
        stock.push_back(top->GetCardValue());
        DropCard(top);
    }
    m_pMainGame->SetCardTipsTimeCount(0, true);
    ShowStockBack(true);
}

void Klong_DealCardLayer::TurnStockCard()
{
    std::vector<int>& stock = m_pMainGame->StockCards();
    // The last card is about to leave, so the back disappears now and the empty frame shows during
    // the turn.
    if (stock.size() == 1)
        ShowStockBack(false);
    m_pMainGame->SetBusy(true);
    m_bTurning = true;
    // At most the two upper cards move one step left to make room. Deeper ones already lie at the
    // far end of the fan.
    for (std::size_t k = m_vcCard.size() >= 2 ? m_vcCard.size() - 2 : 0; k < m_vcCard.size(); ++k)
        m_vcCard[k]->runAction(eng::MoveBy::create(kShiftTime, eng::Vec2(-kFanStep, 0)));
    eng::Sprite* back = KlSprite("ZZZP_card_bg_2.png");
    back->setAnchorPoint(eng::Vec2(0, 0));
    back->setPosition(eng::Vec2(m_pMainGame->StockX(), m_pMainGame->TopRowY()));
    addChild(back, 99);
    back->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 0, 1), eng::RemoveSelf::create(), nullptr));
    // The value stays in the stock until the animation ends; the busy flag keeps another press
    // from turning the same card meanwhile.
    const int value = stock.back();
    Klong_OneCard* face = CreateOneCard(value, false);
    // Anchored at its right edge, the card opens from right to left while the separate back
    // shrinks over the stock.
    face->setAnchorPoint(eng::Vec2(1, 0));
    face->setPosition(eng::Vec2(m_pMainGame->WasteX() + m_pMainGame->CardWidth(), m_pMainGame->TopRowY()));
    face->setScaleX(0);
    addChild(face, 100);
    Klong_MainGame* game = m_pMainGame;
    face->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kGrowTime, 1, 1), eng::CallFunc::create([this, game, value] {
            // The real waste card replaces the temporary face, which removes itself afterwards. It
            // is added without a new layout because the cards beneath have already slid aside.
            Klong_OneCard* card = AddCard(value, false, false);
            card->setPosition(eng::Vec2(game->WasteX(), game->TopRowY()));
            std::vector<int>& cards = game->StockCards();
            // The value leaves the stock before GameOver runs, so the card is not counted in both
            // stock and waste.
            if (!cards.empty())
                cards.pop_back();
            game->GameOver();
            auto* step = new MoveStep();
            step->deal = true;
            step->values = {value};
            game->PushBackMoveStepStack(step);
            game->SetCardTipsTimeCount(0, true);
            game->SetBusy(false);
            m_bTurning = false;
        }),
        eng::RemoveSelf::create(), nullptr));
}

// The fanned cards under the top one cannot be picked, even where they are visible.
Klong_OneCard* Klong_DealCardLayer::PickCard(const eng::Vec2& point)
{
    Klong_OneCard* top = TopCard();
    if (!top || !top->getBoundingBox().containsPoint(convertToNodeSpace(point)))
        return nullptr;
    return top;
}

// Finishes a tapped move once the card has flown to its target. The undo score is the negative of
// the points given, so 10 points are recorded as -10.
void Klong_DealCardLayer::WasteLanded(Klong_CardBase* target, int value, int score, const char* sound)
{
    m_pMainGame->PlayEffect(sound);
    m_pMainGame->SendCard(this, target, {value}, 1, 0, false);
    m_pMainGame->GameOver();
    // Busy is released before RemoveCard, because the slide it starts takes the flag again;
    // releasing afterwards would cut that short.
    m_pMainGame->SetBusy(false);
    m_pMainGame->GetScore(score);
    auto* step = new MoveStep();
    step->values = {value};
    step->from = this;
    step->to = target;
    step->undoScore = -score;
    m_pMainGame->PushBackMoveStepStack(step);
    RemoveCard(value, true);
}

// Looks for an aim area first, worth 10 points, then for a column, worth 5; with neither, the card
// shakes. The callbacks carry the value rather than the card, since RemoveCard finds the card by
// value.
void Klong_DealCardLayer::OnTap()
{
    Klong_OneCard* card = m_pPicked;
    card->setPosition(m_ptCardStart);
    const int value = card->GetCardValue();
    if (Klong_AimCardArea* area = m_pMainGame->AimManager()->FindTarget(value)) {
        const eng::Vec2 target = m_pMainGame->convertToNodeSpace(area->convertToWorldSpace(eng::Vec2(0, 0)));
        m_pMainGame->FlyCards({card}, target, [this, area, value] { WasteLanded(area, value, 10, "klon_toaim"); });
        return;
    }
    if (Klong_HandleColCard* column = m_pMainGame->ColManager()->FindTarget(card)) {
        // A filled column receives the card one FrontSpace below its top card, an empty one at the
        // column's top.
        const eng::Vec2 point = column->Empty() ? eng::Vec2(column->getPositionX(), m_pMainGame->ColTopY())
                                                : column->convertToWorldSpace(column->TopCard()->getPosition()) -
                                                      eng::Vec2(0, m_pMainGame->FrontSpace());
        m_pMainGame->FlyCards({card}, m_pMainGame->convertToNodeSpace(point),
                              [this, column, value] { WasteLanded(column, value, 5, "klon_tocol"); });
        return;
    }
    m_pMainGame->SetBusy(true);
    Klong_MainGame* game = m_pMainGame;
    game->ShakeAnim(card, [game] { game->SetBusy(false); });
    game->PlayEffect("klon_cantmove");
}

void Klong_DealCardLayer::OnDrop()
{
    Klong_OneCard* card = m_pPicked;
    const int value = card->GetCardValue();
    const Klong_MoveRule* rule = Klong_MoveRule::GetInstance();
    Klong_CardBase* target = nullptr;
    int score = 0;
    const char* sound = nullptr;
    // A release above the top row's y and left of AimRightX tries an aim area, and one below that
    // y tries a column. A release exactly on the line, or to the right of the areas, sends the
    // card back.
    if (m_ptRelease.y > m_pMainGame->TopRowY() && m_ptRelease.x < m_pMainGame->AimRightX()) {
        Klong_AimCardArea* area = m_pMainGame->AimManager()->GetAimCardAreaByPos(m_ptRelease);
        if (area && (area->Empty() ? rule->IfCardIsA(card) : rule->IfCanBeMovedToAimCardArea(card, area->TopCard()))) {
            target = area;
            score = 10;
            sound = "klon_toaim";
        }
    } else if (m_ptRelease.y < m_pMainGame->TopRowY()) {
        Klong_HandleColCard* column = m_pMainGame->ColManager()->GetHandleColCradByClick(m_ptRelease);
        if (column && column->Takes(card)) {
            target = column;
            score = 5;
            sound = "klon_tocol";
        }
    }
    if (!target) {
        BackToRepos();
        return;
    }
    // From here on the value stands for the card, because RemoveCard drops the picked one from the
    // waste.
    target->AddCard(value, false, true);
    RemoveCard(value, true);
    m_pMainGame->SetCardTipsTimeCount(0, true);
    m_pMainGame->GameOver();
    m_pMainGame->GetScore(score);
    auto* step = new MoveStep();
    step->values = {value};
    step->from = this;
    step->to = target;
    step->undoScore = -score;
    m_pMainGame->PushBackMoveStepStack(step);
    m_pMainGame->PlayEffect(sound);
}

} // namespace ns_klong
