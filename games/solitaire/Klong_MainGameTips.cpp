/*
 * Finds moves worth suggesting, blinks a highlight on their cards, and uses the same search to
 * decide whether the game is lost. SearchTips goes through the piles in a fixed order, and Record
 * either stops it at the first hit or stores the hit as a TipsStep. PlayCardTips shows one stored
 * step per call; a step goes from free to collected, to showing and back to collected, until
 * HideTipsStepAnim frees it. Stored steps hold references to their cards, so CollectCardTips frees
 * the old ones before it searches again.
 */
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MoveRule.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

namespace {

// Bounds one PlayCardTips call, so that a list with only free or blinking steps ends the loop
// instead of circling for ever.
constexpr int kMaxProbes = 16;
constexpr float kFade = 0.4f;
constexpr const char* kHighlight = "ZZ_game_lp_fg_yellow.png";
constexpr int kHighlightZ = 300;

const Klong_MoveRule* rule() { return Klong_MoveRule::GetInstance(); }

double nowSeconds() { return static_cast<double>(eng::Clock::getInstance().nowTimeT()); }

// Two blinks in four fades of 0.4 seconds, 1.6 seconds in all. The last fade ends at full opacity,
// ready for the next showing.
eng::FiniteTimeAction* blinks()
{
    return eng::Sequence::create(eng::FadeTo::create(kFade, 0), eng::FadeTo::create(kFade, 255),
                                 eng::FadeTo::create(kFade, 0), eng::FadeTo::create(kFade, 255), nullptr);
}

// Gives back the reference taken when the highlight was made; null is accepted. Stopping the
// actions drops the callback at their end, which would otherwise turn a freed step back into a
// collected one.
void dropNode(eng::Node*& node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent();
    node->release();
    node = nullptr;
}

} // namespace

// Restarts the idle wait and makes the next idle period search again; the number passed in plays
// no part. Stored suggestions survive unless hide is true.
void Klong_MainGame::SetCardTipsTimeCount(int, bool hide)
{
    m_tLastAction = nowSeconds();
    m_bIdleTipsReady = false;
    if (hide) {
        HideTipsStepAnim();
        m_bBtnTipsReady = false;
    }
}

// Times are whole seconds and the wait must exceed the limit: with the last action at 100, nothing
// happens at 110 and a suggestion plays at 111.
void Klong_MainGame::IdleCheck()
{
    const double now = nowSeconds();
    if (now - m_tLastAction <= kIdleSeconds)
        return;
    // One search serves the whole idle period; later rounds only move on to the next stored step.
    if (!m_bIdleTipsReady) {
        CollectCardTips(false, false);
        m_bIdleTipsReady = true;
    }
    // Makes the next suggestion wait another full period instead of following on the next call.
    m_tLastAction = now;
    PlayCardTips();
}

void Klong_MainGame::HideTipsStepAnim()
{
    for (TipsStep* step : m_vcTipsStep) {
        // dropNode nulls only this local copy, so the field has to be cleared separately.
        eng::Node* highlight = step->cardHighlight;
        dropNode(highlight);
        step->cardHighlight = nullptr;
        eng::Node* frame = step->runHighlight;
        dropNode(frame);
        step->runHighlight = nullptr;
        if (step->card)
            step->card->release();
        step->card = nullptr;
        for (Klong_OneCard* card : step->run)
            card->release();
        step->run.clear();
        step->state = TipsStep::kFree;
    }
}

// A step that is blinking at the moment is in the showing state and does not count.
bool Klong_MainGame::CheckHaveCardTips() const
{
    for (const TipsStep* step : m_vcTipsStep)
        if (step->state == TipsStep::kCollected)
            return true;
    return false;
}

// Reuses the first free step and allocates only if there is none. The list holds pointers, so a
// step keeps its address when the vector grows, which the blink callbacks that capture it depend
// on.
TipsStep* Klong_MainGame::GetCardTips()
{
    for (TipsStep* step : m_vcTipsStep)
        if (step->state == TipsStep::kFree) {
            step->state = TipsStep::kCollected;
            return step;
        }
    auto* step = new TipsStep();
    step->state = TipsStep::kCollected;
    m_vcTipsStep.push_back(step);
    return step;
}

// The result tells the search whether to stop: true in check mode, where nothing is stored, and
// false while collecting, so that further moves are found.
bool Klong_MainGame::Record(bool checkOnly, eng::Node* card, const std::vector<Klong_OneCard*>& run)
{
    if (checkOnly)
        return true;
    TipsStep* step = GetCardTips();
    step->card = card;
    // Keeps the nodes alive while the step points at them, even if their pile lets them go;
    // HideTipsStepAnim has the matching releases.
    if (card)
        card->retain();
    step->run = run;
    for (Klong_OneCard* each : run)
        each->retain();
    return false;
}

// Returns 1 only in check mode with a move found. Collecting gives 0 even when steps were stored,
// so CheckHaveCardTips has to answer that. Every mode drops the earlier suggestions first.
int Klong_MainGame::CollectCardTips(bool reset, bool checkOnly)
{
    if (reset) {
        SetCardTipsTimeCount(0, true);
        return 0;
    }
    HideTipsStepAnim();
    m_iTipIndex = 0;
    if (!m_pDealLayer || !m_pAimManager || !m_pColManager)
        return 0;
    return SearchTips(checkOnly);
}

namespace {

// A card fits a column: on a top of the other colour one rank higher, or a king on an empty one.
bool fitsColumn(const Klong_OneCard* card, const Klong_HandleColCard* column)
{
    // Testing for an empty column first keeps a missing top card away from the rule.
    return column->Empty() ? rule()->IfCardIsK(card) : rule()->IfCanBeMovedToCol(card, column->TopCard());
}

// Same test for a stock card, which has a value but no node.
bool fitsColumnValue(int value, const Klong_HandleColCard* column)
{
    return column->Empty() ? rule()->IfCardIsKValue(value)
                           : rule()->IfCanBeMovedToColValue(value, column->TopCard()->GetCardValue());
}

} // namespace

// In each loop a match calls record, whose result ends the search in check mode and lets the loop
// go on while collecting. The order of the loops is also the order in which the moves are shown.
int Klong_MainGame::SearchTips(bool checkOnly)
{
    Klong_ColManager* cols = m_pColManager;
    Klong_AimCardAreaManager* aims = m_pAimManager;
    Klong_OneCard* waste = m_pDealLayer->TopCard();
    bool recorded = false;
    auto record = [&](eng::Node* card, const std::vector<Klong_OneCard*>& run = {}) {
        recorded = true;
        return Record(checkOnly, card, run);
    };
    // A foundation (non-empty) that the card fits, or -1.
    auto foundationFit = [aims](const Klong_OneCard* card) {
        // Empty areas are passed over because aces, which start them, are matched separately.
        for (int i = 0; i < Klong_AimCardAreaManager::kAreas; ++i) {
            Klong_AimCardArea* area = aims->Area(i);
            if (!area->Empty() && rule()->IfCanBeMovedToAimCardArea(card, area->TopCard()))
                return i;
        }
        return -1;
    };
    for (int c = 0; c < kColumns; ++c)
        if (Klong_OneCard* top = cols->Column(c)->TopCard(); top && rule()->IfCardIsA(top) && record(top))
            return 1;
    if (waste && rule()->IfCardIsA(waste) && record(waste))
        return 1;
    for (int c = 0; c < kColumns; ++c)
        if (Klong_OneCard* top = cols->Column(c)->TopCard(); top && foundationFit(top) >= 0 && record(top))
            return 1;
    if (waste && foundationFit(waste) >= 0 && record(waste))
        return 1;
    for (int f = 0; f < kColumns; ++f) {
        const std::vector<Klong_OneCard*>& cards = cols->Column(f)->Cards();
        for (std::size_t h = 0; h < cards.size(); ++h) {
            if (cards[h]->IsCardBack())
                continue;
            for (int o = 0; o < kColumns; ++o) {
                Klong_HandleColCard* other = cols->Column(o);
                if (o == f || other->Empty() || !rule()->IfCanBeMovedToCol(cards[h], other->TopCard()))
                    continue;
                // Moving a whole face-up run uncovers a card or empties the column; moving part of
                // it helps only if the card left behind fits a foundation. With a black 8 on a red
                // 9 and another red 9 elsewhere, the 8 is suggested only if its own 9 can go up.
                // The h == 0 test must come first, since h - 1 would wrap round.
                const bool onBack = h == 0 || cards[h - 1]->IsCardBack();
                if (onBack || foundationFit(cards[h - 1]) >= 0) {
                    if (record(nullptr, std::vector<Klong_OneCard*>(cards.begin() + h, cards.end())))
                        return 1;
                }
                // One target is enough; otherwise the run would be listed once for each column
                // that takes it.
                break;
            }
        }
    }
    // Includes a king for an empty column. While collecting, a waste card that also fits a
    // foundation gets a second step here.
    if (waste)
        for (int o = 0; o < kColumns; ++o)
            if (fitsColumn(waste, cols->Column(o))) {
                if (record(waste))
                    return 1;
                break;
            }
    for (int e = 0; e < kColumns; ++e) {
        if (!cols->Column(e)->Empty())
            continue;
        for (int c = 0; c < kColumns; ++c) {
            Klong_HandleColCard* column = cols->Column(c);
            Klong_OneCard* top = column->TopCard();
            // A king alone in its column gains nothing from another empty one, hence the count
            // above 1.
            if (c != e && top && column->Count() > 1 && rule()->IfCardIsK(top) && record(top))
                return 1;
        }
    }
    for (int e = 0; e < kColumns; ++e) {
        if (!cols->Column(e)->Empty())
            continue;
        for (int c = 0; c < kColumns; ++c) {
            Klong_HandleColCard* column = cols->Column(c);
            if (c == e || !column->IfContinueCard())
                continue;
            const std::vector<Klong_OneCard*>& run = column->FrontRun();
            // Single kings belong to the loop above. An index above 0 means that cards lie beneath
            // the king, so moving the run frees them.
            if (run.size() >= 2 && rule()->IfCardIsK(run.front()) && column->IndexOf(run.front()) > 0 &&
                record(nullptr, run))
                return 1;
        }
    }
    // Taking a card back from a foundation is considered only when no direct move was found.
    if (!recorded) {
        // Look-ahead passes; the second and third only while a king waits for an empty column.
        bool found = LookAhead(checkOnly, 1);
        if (!found && KingWaitsForColumn() && !(found = LookAhead(checkOnly, 2)))
            found = LookAhead(checkOnly, 3);
        if (found && checkOnly)
            return 1;
    }
    const bool stockEmpty = m_vcStockCard.empty();
    if (stockEmpty && m_pDealLayer->Empty() && !m_pDealLayer->IsShowSolveBtn())
        return 0;
    // Suggests the stock: its back while cards remain, or the empty frame when the waste has to be
    // turned over. The retain below matches the release in HideTipsStepAnim.
    TipsStep* step = GetCardTips();
    step->card = stockEmpty ? static_cast<eng::Node*>(m_pDealLayer->EmptyFrame())
                            : static_cast<eng::Node*>(m_pDealLayer->StockBack());
    step->card->retain();
    // Turning the stock does not count as a move, so check mode reports none here.
    return 0;
}

// False as soon as one column is empty. Otherwise a king counts if it lies on face-down cards or
// anywhere in the stock or waste; one at index 0 already has its column.
bool Klong_MainGame::KingWaitsForColumn() const
{
    Klong_ColManager* cols = m_pColManager;
    bool kingWaits = false;
    for (int c = 0; c < kColumns; ++c) {
        const Klong_HandleColCard* column = cols->Column(c);
        if (column->Empty())
            return false;
        const int first = column->FirstFaceUpIndex();
        kingWaits = kingWaits || (first > 0 && rule()->IfCardIsK(column->Cards()[first]));
    }
    for (int value : m_vcStockCard)
        kingWaits = kingWaits || rule()->IfCardIsKValue(value);
    for (int value : m_pDealLayer->Values())
        kingWaits = kingWaits || rule()->IfCardIsKValue(value);
    return kingWaits;
}

// Looks for a foundation top worth taking back to a column because another card could then go on
// it. In pass 1 that card lies on face-down cards, in pass 2 it is the base of its column, and in
// pass 3 it comes from the stock or waste. With a red 5 on a foundation, a black 6 on top of one
// column and a black 4 over a face-down card in another, pass 1 records the 5. The first hit ends
// the pass in both modes.
bool Klong_MainGame::LookAhead(bool checkOnly, int pass)
{
    Klong_ColManager* cols = m_pColManager;
    // While collecting, pass 3 needs waste, stock and columns without moves of their own. In check
    // mode GameOver has already tested this.
    if (pass == 3 && !checkOnly &&
        !(IfDealHaveCardCanMove() && !IfDealBackHaveCardCanMove() && IfColHaveCardCanMove() &&
          !ColCardCanIsHaveMoveToArea()))
        return false;
    for (int a = 0; a < Klong_AimCardAreaManager::kAreas; ++a) {
        Klong_AimCardArea* area = m_pAimManager->Area(a);
        Klong_OneCard* top = area->TopCard();
        if (!top)
            continue;
        for (int v = 0; v < kColumns; ++v) {
            Klong_HandleColCard* column = cols->Column(v);
            if (column->Empty() || !rule()->IfCanBeMovedToCol(top, column->TopCard()))
                continue;
            bool helps = false;
            if (pass == 3) {
                for (int value : m_vcStockCard)
                    helps = helps || rule()->IfCanBeMovedToColValue(value, top->GetCardValue());
                if (!helps)
                    for (int value : m_pDealLayer->Values())
                        helps = helps || rule()->IfCanBeMovedToColValue(value, top->GetCardValue());
            } else {
                for (int o = 0; o < kColumns && !helps; ++o) {
                    const Klong_HandleColCard* other = cols->Column(o);
                    if (o == v || other->Empty())
                        continue;
                    const int first = other->FirstFaceUpIndex();
                    const bool candidate = pass == 1 ? first > 0 : first == 0;
                    helps = candidate && rule()->IfCanBeMovedToCol(other->Cards()[first], top);
                }
            }
            if (helps) {
                Record(checkOnly, top, {});
                return true;
            }
        }
    }
    return false;
}

// Tests the waste at every depth, not just its top. An empty waste counts as having no move only
// if the stock is empty too, since otherwise cards can still be drawn.
bool Klong_MainGame::IfDealHaveCardCanMove() const
{
    if (!m_pDealLayer || m_pDealLayer->Empty())
        return m_vcStockCard.empty();
    for (const Klong_OneCard* card : m_pDealLayer->Cards()) {
        if (rule()->IfCardIsA(card))
            return false;
        for (int a = 0; a < Klong_AimCardAreaManager::kAreas; ++a) {
            const Klong_AimCardArea* area = m_pAimManager->Area(a);
            if (!area->Empty() && rule()->IfCanBeMovedToAimCardArea(card, area->TopCard()))
                return false;
        }
        for (int c = 0; c < kColumns; ++c)
            if (fitsColumn(card, m_pColManager->Column(c)))
                return false;
    }
    return true;
}

bool Klong_MainGame::IfDealBackHaveCardCanMove() const
{
    for (int value : m_vcStockCard) {
        if (rule()->IfCardIsAValue(value))
            return true;
        for (int a = 0; a < Klong_AimCardAreaManager::kAreas; ++a) {
            const Klong_AimCardArea* area = m_pAimManager->Area(a);
            if (!area->Empty() && rule()->IfCanBeMovedToAimCardAreaValue(value, area->TopCard()->GetCardValue()))
                return true;
        }
        for (int c = 0; c < kColumns; ++c)
            if (fitsColumnValue(value, m_pColManager->Column(c)))
                return true;
    }
    return false;
}

// Tests each top card against the foundations, and the first face-up card of each column against
// the other columns. Moves of part of a run are left to ColCardCanIsHaveMoveToArea.
bool Klong_MainGame::IfColHaveCardCanMove() const
{
    for (int c = 0; c < kColumns; ++c) {
        const Klong_HandleColCard* column = m_pColManager->Column(c);
        const Klong_OneCard* top = column->TopCard();
        if (!top)
            continue;
        if (rule()->IfCardIsA(top))
            return false;
        for (int a = 0; a < Klong_AimCardAreaManager::kAreas; ++a) {
            const Klong_AimCardArea* area = m_pAimManager->Area(a);
            if (!area->Empty() && rule()->IfCanBeMovedToAimCardArea(top, area->TopCard()))
                return false;
        }
        const int first = column->FirstFaceUpIndex();
        // A first face-up card at index 0 has nothing beneath it to uncover, so its move is not
        // counted.
        if (first <= 0)
            continue;
        for (int o = 0; o < kColumns; ++o)
            if (o != c && fitsColumn(column->Cards()[first], m_pColManager->Column(o)))
                return false;
    }
    return true;
}

// Finds moves in two steps, where shifting a card to another column frees the one under it for a
// foundation. With a black 4 on the 5 of hearts, a red 5 on top of another column and the 4 of
// hearts on its foundation, the result is true.
bool Klong_MainGame::ColCardCanIsHaveMoveToArea() const
{
    for (int c = 0; c < kColumns; ++c) {
        const std::vector<Klong_OneCard*>& cards = m_pColManager->Column(c)->Cards();
        for (std::size_t k = 1; k < cards.size(); ++k) {
            if (cards[k]->IsCardBack() || cards[k - 1]->IsCardBack())
                continue;
            bool fitsOther = false;
            for (int o = 0; o < kColumns && !fitsOther; ++o)
                fitsOther = o != c && fitsColumn(cards[k], m_pColManager->Column(o));
            if (!fitsOther)
                continue;
            const Klong_OneCard* under = cards[k - 1];
            if (rule()->IfCardIsA(under) && m_pAimManager->FindTarget(under->GetCardValue()))
                return true;
            for (int a = 0; a < Klong_AimCardAreaManager::kAreas; ++a) {
                const Klong_AimCardArea* area = m_pAimManager->Area(a);
                if (!area->Empty() && rule()->IfCanBeMovedToAimCardArea(under, area->TopCard()))
                    return true;
            }
        }
    }
    return false;
}

void Klong_MainGame::GameOver()
{
    if (!m_pDealLayer || !m_pAimManager || !m_pColManager)
        return;
    // Leaving here while moves remain also keeps the stored suggestions, which the next call
    // drops.
    if (!m_vcStockCard.empty() || !IfDealHaveCardCanMove() || !IfColHaveCardCanMove() || ColCardCanIsHaveMoveToArea())
        return;
    // Covers what the tests above miss, such as taking a card back from a foundation.
    if (CollectCardTips(false, true) == 1)
        return;
    // A finished table has no moves left either and gets this far, so it has to be kept from the
    // game-over window.
    if (m_pAimManager->GameWin())
        return;
    AddGameOverLayer();
}

// The index outlives the call: with three collected steps, repeated calls show 0, 1, 2 and then 0
// again, passing over steps that are free or still blinking.
void Klong_MainGame::PlayCardTips()
{
    if (m_vcTipsStep.empty())
        return;
    for (int probe = 0; probe < kMaxProbes; ++probe) {
        if (m_iTipIndex >= m_vcTipsStep.size())
            m_iTipIndex = 0;
        TipsStep* step = m_vcTipsStep[m_iTipIndex++];
        if (step->state == TipsStep::kCollected) {
            ShowTips(step);
            return;
        }
    }
}

// The showing state lasts until the blink ends, which keeps PlayCardTips from picking the step
// again meanwhile. Highlights are built at the first showing and reused until the step is freed.
void Klong_MainGame::ShowTips(TipsStep* step)
{
    step->state = TipsStep::kShowing;
    if (step->card) {
        if (!step->cardHighlight) {
            step->cardHighlight = KlSprite(kHighlight);
            step->cardHighlight->retain();
            const eng::Size size = step->card->getContentSize();
            step->cardHighlight->setPosition(eng::Vec2(size.width / 2, size.height / 2));
            step->card->addChild(step->cardHighlight, kHighlightZ);
        }
        if (step->cardHighlight->getNumberOfRunningActions() == 0) {
            step->cardHighlight->setVisible(true);
            // If the step also has a run, the run's callback below ends the showing state, so this
            // one must leave it alone.
            const bool single = step->run.empty();
            step->cardHighlight->runAction(eng::Sequence::create(
                blinks(), eng::Hide::create(), eng::CallFunc::create([step, single] {
                    if (single)
                        step->state = TipsStep::kCollected;
                }),
                nullptr));
        }
    }
    if (!step->run.empty()) {
        Klong_OneCard* first = step->run.front();
        Klong_OneCard* top = step->run.back();
        if (!step->runHighlight) {
            // Height between the first and last card of the run, whose later cards lie lower.
            // Three cards 45 apart give d = 90, a frame of 116 by 252 and, with the default card
            // size, a centre at (50, 119) on the last card, so the frame reaches 7 beyond the run
            // above and below.
            const float d = first->getPositionY() - top->getPositionY();
            step->runHighlight = KlSlice(kHighlight, 116, d + 162);
            step->runHighlight->retain();
            step->runHighlight->setPosition(eng::Vec2(m_iCardWidth / 2.0f, d / 2 + m_iCardHeight / 2.0f));
            top->addChild(step->runHighlight, kHighlightZ);
        }
        if (step->runHighlight->getNumberOfRunningActions() == 0) {
            // Needed on every showing, because the previous blink ended by hiding the frame.
            step->runHighlight->setVisible(true);
            step->runHighlight->runAction(eng::Sequence::create(
                blinks(), eng::Hide::create(),
                eng::CallFunc::create([step] { step->state = TipsStep::kCollected; }), nullptr));
        }
    }
}

} // namespace ns_klong
