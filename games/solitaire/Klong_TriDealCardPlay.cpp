/*
 * Plays a dealt board: a touch picks a card, and releasing it either sends the card to the store
 * pile or shakes it. OpStoreCard takes a played card from its old list, records an undo step,
 * scores it and starts its flight; OnLanding then checks whether the board has ended. The three
 * card lists and each card's area field must change together, as both say where a card is. Undo
 * walks a recorded step backwards, and hints are dropped after each step is pushed or popped.
 * Touches count only once m_bDealOver is set.
 */
#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "games/solitaire/Klong_Res.h"
#include "games/solitaire/Klong_TriDealCard.h"
#include "games/solitaire/Klong_TripeaksCallBack.h"

namespace ns_klong {

namespace {

constexpr const char* kOverKey = "tri_over";

std::time_t now() { return eng::Clock::getInstance().nowTimeT(); }

// Takes the running count of cleared peaks: 1 falls to the default and shows 500, 2 shows 1000, 3
// shows 5000.
const char* bonusFrame(int k)
{
    switch (k) {
    case 2:
        return "ZZ_game_fs_1000.png";
    case 3:
        return "ZZ_game_fs_5000.png";
    default:
        return "ZZ_game_fs_500.png";
    }
}

// Follows only the finger with id 0, so a second finger can't select or play a card.
const eng::Touch* firstFinger(const std::vector<eng::Touch*>& touches)
{
    for (const eng::Touch* touch : touches)
        if (touch && touch->getId() == 0)
            return touch;
    return nullptr;
}

} // namespace

bool Klong_TriDealCard::Holds(const TriCard* card, const eng::Vec2& point)
{
    return card->m_pNode && card->m_pNode->getBoundingBox().containsPoint(point);
}

// A store card with m_iFrom 1 is one still flying in from the peaks. The wait before the game-over
// call counts as motion too, which holds off stock draws and the table's rotate, hint and undo.
bool Klong_TriDealCard::CheckIsPlayAniming() const
{
    if (m_bGameOverWait)
        return true;
    for (const TriCard* card : m_vcPlayCard)
        if (card->m_bAniming)
            return true;
    for (const TriCard* card : m_vcStoreCard)
        if (card->m_iFrom == 1 && card->m_bAniming)
            return true;
    return false;
}

bool Klong_TriDealCard::CheckIsDealAniming() const
{
    for (const TriCard* card : m_vcDealCard)
        if (card->m_bAniming)
            return true;
    for (const TriCard* card : m_vcStoreCard)
        if (card->m_iFrom == 0 && card->m_bAniming)
            return true;
    return false;
}

void Klong_TriDealCard::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*)
{
    const eng::Touch* touch = firstFinger(touches);
    if (!touch || !m_bDealOver)
        return;
    TouchAt(convertToNodeSpace(touch->getLocation()));
}

// A peak hit replaces a stock hit. The stock is skipped while only peak cards move, the peaks
// while a stock card moves. Clearing the selection first means a touch on empty table leaves
// nothing to play on release.
void Klong_TriDealCard::TouchAt(const eng::Vec2& point)
{
    m_pSelectCard = nullptr;
    const bool play = CheckIsPlayAniming();
    const bool deal = CheckIsDealAniming();
    if (!(play && !deal))
        for (auto it = m_vcDealCard.rbegin(); it != m_vcDealCard.rend(); ++it)
            if (Holds(*it, point)) {
                // Whichever stock card was hit, the last one is taken, because RemoveCardFromVC
                // lets only that one leave.
                m_pSelectCard = m_vcDealCard.back();
                break;
            }
    if (deal)
        return;
    for (auto it = m_vcPlayCard.rbegin(); it != m_vcPlayCard.rend(); ++it)
        if (!(*it)->m_bBack && Holds(*it, point)) {
            m_pSelectCard = *it;
            break;
        }
}

void Klong_TriDealCard::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*)
{
    if (!firstFinger(touches) || !m_bDealOver)
        return;
    PlaySelected();
    m_pSelectCard = nullptr;
}

// Motion is checked again here, as it may have changed since the touch. A peak card may follow
// while another is still flying, but a stock card waits for all motion to end.
void Klong_TriDealCard::PlaySelected()
{
    TriCard* card = m_pSelectCard;
    if (!card || card->m_bAniming)
        return;
    const bool fromStock = card->m_iArea == 0;
    if (!fromStock && CheckIsDealAniming())
        return;
    if (fromStock && (CheckIsPlayAniming() || CheckIsDealAniming()))
        return;
    TriCard* top = StoreTop();
    if (!top)
        return;
    // A stock card goes on any rank; a peak card must neighbour the store's top.
    if (fromStock || IsNeighbourRank(card->m_iRank, top->m_iRank))
        OpStoreCard(card);
    else
        Shake(card);
}

// The moves add up to zero (-15 + 30 - 30 + 15), so the card ends where it began.
void Klong_TriDealCard::Shake(TriCard* card)
{
    card->m_pNode->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.02f, eng::Vec2(-15, 0)), eng::MoveBy::create(0.04f, eng::Vec2(30, 0)),
        eng::MoveBy::create(0.04f, eng::Vec2(-30, 0)), eng::MoveBy::create(0.02f, eng::Vec2(15, 0))));
    Sound("klon_cantmove");
}

void Klong_TriDealCard::InitStoreCard()
{
    if (!m_vcDealCard.empty())
        OpStoreCard(m_vcDealCard.back());
}

void Klong_TriDealCard::OpStoreCard(TriCard* card)
{
    const std::size_t before = m_vcStoreCard.size();
    RemoveCardFromVC(card);
    // A refused removal leaves the card in its old list; adding it to the store as well would put
    // it in two lists at once.
    if (std::find(m_vcDealCard.begin(), m_vcDealCard.end(), card) != m_vcDealCard.end() ||
        std::find(m_vcPlayCard.begin(), m_vcPlayCard.end(), card) != m_vcPlayCard.end() ||
        m_vcStoreCard.size() != before)
        return;
    m_vcStoreCard.push_back(card);
    // A zero vector means not set yet: the first card fixes the pile 140 to the right of its own
    // place.
    if (m_ptStorePos == eng::Vec2())
        m_ptStorePos = card->m_pNode->getPosition() + eng::Vec2(140, 0);
    card->m_pNode->setContentSize(eng::Size(100, 148));
    reorderChild(card->m_pNode, m_iStoreZOrder + static_cast<int>(m_vcStoreCard.size()));
    card->m_bAniming = true;
    if (card->m_iArea == 1) {
        // Scoring comes before the flight because a peak bonus is shown at the card's present
        // position.
        CalculateScore(card);
        Klong_TriCard::AnimPlayCard(card, m_ptStorePos, 1.0f, nullptr, [this, card] { OnLanding(card); }, false);
        Sound("klon_tocol");
    } else {
        // Drawing from the stock ends the run, so the next peak card earns no bonus.
        m_iComboCount = 0;
        if (m_pCallBack)
            m_pCallBack->CallBackSetDealEmptyTag(m_vcDealCard.size() < 2);
        card->m_pNode->setScale(1.0f);
        Klong_TriCard::AnimDealCard(
            card, m_ptStorePos,
            [card] {
                Klong_TriCard::CreateCardSpr(card);
                card->m_pNode->setRotation(0);
            },
            [this, card] { OnLanding(card); }, false);
        Sound("klon_ruffle");
    }
    // Changed last, since the removal and the branch above both read the old area.
    card->m_iArea = 2;
}

// The amounts stay on the card so that UndoToPeaks can take back exactly the same. The bonus grows
// by 200 with each peak card in a row: the first gets 0, the third 200 * 3 - 200 = 400, or 500 in
// total with the ordinary base.
void Klong_TriDealCard::CalculateScore(TriCard* card)
{
    ++m_iComboCount;
    int base = 100;
    if (IsPeakTop(card->m_iPos)) {
        ++m_iPeakCount;
        if (m_pCallBack)
            m_pCallBack->CallBackAddScore(0, 0, 0, 0, 1, 0);
        base = PeakTopScore(m_iPeakCount);
    }
    const int bonus = 200 * m_iComboCount - 200;
    card->m_iBaseScore = base;
    card->m_iComboScore = bonus;
    card->m_iTotalScore = base + bonus;
    if (m_pCallBack)
        m_pCallBack->CallBackAddScore(base, bonus, 0, m_iComboCount, 0, base + bonus);
    if (IsPeakTop(card->m_iPos))
        ShowScoreNumAnim(m_iPeakCount, card->m_pNode->getPosition());
}

// Only the last stock or store card may leave. A refusal changes no list and records no step,
// which OpStoreCard relies on.
void Klong_TriDealCard::RemoveCardFromVC(TriCard* card)
{
    if (card->m_iArea == 0) {
        if (m_vcDealCard.empty() || m_vcDealCard.back() != card)
            return;
        m_vcDealCard.pop_back();
        DealCardMove(true);
        // The opening card finds the store empty and gets no step, so undo stops before it.
        if (!m_vcStoreCard.empty())
            PushStep({card->m_iValue});
        return;
    }
    if (card->m_iArea == 2) {
        if (m_vcStoreCard.empty() || m_vcStoreCard.back() != card)
            return;
        m_vcStoreCard.pop_back();
        PushStep({card->m_iValue});
        return;
    }
    const auto at = std::find(m_vcPlayCard.begin(), m_vcPlayCard.end(), card);
    if (at == m_vcPlayCard.end())
        return;
    m_vcPlayCard.erase(at);
    // The played card comes first in the step, then the cards its removal turns up.
    std::vector<int> step{card->m_iValue};
    TurnUncovered(card, step);
    PushStep(step);
}

// The removed card must already be out of the list, or it would still count as a cover and nothing
// would turn.
void Klong_TriDealCard::TurnUncovered(const TriCard* removed, std::vector<int>& step)
{
    const float scale = GetPlayCardHVScale();
    for (std::size_t i = 0; i < m_vcPlayCard.size(); ++i) {
        TriCard* x = m_vcPlayCard[i];
        if (x->m_iCoverPos1 != removed->m_iPos && x->m_iCoverPos2 != removed->m_iPos)
            continue;
        bool covered = false;
        // The search starts at x, so it relies on covers standing later in the list than the cards
        // they cover. UndoToPeaks keeps that order by appending: a cover was played earlier, so it
        // comes back later.
        for (std::size_t j = i; j < m_vcPlayCard.size() && !covered; ++j) {
            const int pos = m_vcPlayCard[j]->m_iPos;
            covered = pos >= 1 && pos <= kSlots && (pos == x->m_iCoverPos1 || pos == x->m_iCoverPos2);
        }
        if (covered || !x->m_bBack)
            continue;
        step.push_back(x->m_iValue);
        x->m_bAniming = true;
        Klong_TriCard::AnimPlayTurnCard(
            x, [x] { Klong_TriCard::CreateCardSpr(x); }, scale, [x] { x->m_bAniming = false; }, false);
    }
}

// The board is over when the peaks are empty, or when stock, moves and re-deals have all run out.
// A landing while m_bDealOver is still false also ends the deal and opens play.
void Klong_TriDealCard::OnLanding(TriCard* card)
{
    const bool over = m_vcPlayCard.empty() || (m_vcDealCard.empty() && !TipCard(true) && m_iRestartTimes < 1);
    card->m_bAniming = false;
    if (!m_bDealOver) {
        ClearTipCard();
        m_bDealOver = true;
        if (m_pCallBack)
            m_pCallBack->CallBackDealCardOver();
    }
    if (over) {
        m_bGameOverWait = true;
        scheduleOnce([this](float dt) { CallBackGameOver(dt); }, 0.5f, kOverKey);
    } else {
        // Called even when play goes on, to refresh the re-deal button.
        CallBackGameOver(0);
    }
}

// A cleared board is counted and replaced at once; a stuck one reports the end. The button is left
// alone when no re-deals remain.
void Klong_TriDealCard::CallBackGameOver(float)
{
    if (!m_pCallBack)
        return;
    if (m_vcPlayCard.empty()) {
        m_pCallBack->CallBackAddScore(0, 0, 1, 0, 0, 0);
        m_pCallBack->CallBackReDealCard();
    } else if (m_vcDealCard.empty() && !TipCard(true) && m_iRestartTimes < 1) {
        m_pCallBack->CallBackGameOver(0);
        return;
    }
    if (m_iRestartTimes >= 1 && m_pCallBack)
        m_pCallBack->CallBackSetReDealCardBtn(m_vcDealCard.empty());
}

// Returns 1 for cleared peaks, 2 for a stuck board and 0 while play can go on.
int Klong_TriDealCard::GetGameOverType()
{
    if (m_vcPlayCard.empty())
        return 1;
    if (!m_vcDealCard.empty() || TipCard(true) || m_iRestartTimes > 0)
        return 0;
    return 2;
}

void Klong_TriDealCard::ReduceRestartTime()
{
    --m_iRestartTimes;
    if (m_pCallBack)
        m_pCallBack->CallBackSetLeftDealTimesLab(m_iRestartTimes);
}

// A hidden sprite is free for reuse, and a new one is made only when all are showing. The final
// callback hides the sprite, which returns it to the pool.
void Klong_TriDealCard::ShowScoreNumAnim(int k, const eng::Vec2& position)
{
    eng::Sprite* sprite = nullptr;
    for (eng::Sprite* pooled : m_vcScoreSpr)
        if (!pooled->isVisible()) {
            sprite = pooled;
            break;
        }
    if (!sprite) {
        sprite = KlSprite("ZZ_game_fs_500.png");
        addChild(sprite, 2000);
        m_vcScoreSpr.push_back(sprite);
    }
    sprite->setSpriteFrame(bonusFrame(k));
    sprite->setPosition(position);
    sprite->setScale(0.1f);
    sprite->setOpacity(50);
    sprite->setVisible(true);
    Klong_TriCard::AnimShowNum(sprite, [sprite] { sprite->setVisible(false); });
}

void Klong_TriDealCard::PushStep(const std::vector<int>& values)
{
    m_vcStep.push_back(values);
    ClearTipCard();
}

std::vector<int> Klong_TriDealCard::PopStep()
{
    if (m_vcStep.empty())
        return {};
    std::vector<int> step = m_vcStep.back();
    m_vcStep.pop_back();
    ClearTipCard();
    return step;
}

// Stopping a frame's actions also drops the callback that would clear m_bTips and hide the frame,
// so both are done here. The idle wait starts over too.
void Klong_TriDealCard::ClearTipCard()
{
    m_iTipCardIndex = 0;
    for (TriCard* card : m_vcTipCard)
        card->m_bTips = false;
    m_vcTipCard.clear();
    for (eng::Sprite* frame : m_vcTipSpr) {
        frame->stopAllActions();
        frame->setVisible(false);
    }
    m_bTipCollected = false;
    m_tLastActTime = now();
}

// A filled list is kept, so repeated hints step through the same cards. Callers here pass
// checkOnly only once the stock is empty, so the stock fallback then adds nothing.
bool Klong_TriDealCard::TipCard(bool checkOnly)
{
    if (!m_vcTipCard.empty())
        return true;
    const TriCard* top = StoreTop();
    bool found = false;
    for (TriCard* card : m_vcPlayCard) {
        if (card->m_bBack || !top || !IsNeighbourRank(card->m_iRank, top->m_iRank))
            continue;
        if (checkOnly)
            return true;
        m_vcTipCard.push_back(card);
        found = true;
    }
    if (!found && !m_vcDealCard.empty())
        m_vcTipCard.push_back(m_vcDealCard.back());
    return false;
}

// Shows one hint per call and wraps at the end: two cards are shown as first, second, first.
void Klong_TriDealCard::PlayTipAnim()
{
    if (m_vcTipCard.empty())
        return;
    if (m_iTipCardIndex < 0 || m_iTipCardIndex >= static_cast<int>(m_vcTipCard.size()))
        m_iTipCardIndex = 0;
    TriCard* card = m_vcTipCard[static_cast<std::size_t>(m_iTipCardIndex)];
    if (card->m_bAniming)
        return;
    eng::Sprite* frame = nullptr;
    for (eng::Sprite* pooled : m_vcTipSpr)
        if (!pooled->isVisible()) {
            frame = pooled;
            break;
        }
    if (!frame) {
        frame = KlSprite("ZZ_game_lp_fg_yellow.png");
        addChild(frame, 1000);
        m_vcTipSpr.push_back(frame);
    }
    card->m_bTips = true;
    frame->stopAllActions();
    frame->setVisible(true);
    frame->setAnchorPoint(card->m_pNode->getAnchorPoint());
    frame->setPosition(card->m_pNode->getPosition());
    frame->setScale(card->m_pNode->getScale());
    frame->runAction(eng::Sequence::create(
        {eng::FadeTo::create(0.4f, 0), eng::FadeTo::create(0.4f, 255), eng::FadeTo::create(0.4f, 0),
         eng::FadeTo::create(0.4f, 255), eng::FadeTo::create(0.4f, 0), eng::CallFunc::create([card, frame] {
             card->m_bTips = false;
             frame->setVisible(false);
         })}));
    ++m_iTipCardIndex;
}

// The list is gathered once per position; each further idle period shows the next card in it.
void Klong_TriDealCard::UpdatePlayTipAnim()
{
    if (now() - m_tLastActTime <= kIdleSeconds)
        return;
    if (!m_bTipCollected) {
        TipCard(false);
        m_bTipCollected = true;
    }
    m_tLastActTime = now();
    PlayTipAnim();
}

void Klong_TriDealCard::ReturnCardByValue()
{
    const std::vector<int> step = PopStep();
    if (step.empty())
        return;
    m_iComboCount = 0;
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        UndoValue(*it);
}

// A step holds only values, so finding the right card depends on no two cards sharing one. A value
// that isn't the store's top belongs to a peak card the step had turned up.
void Klong_TriDealCard::UndoValue(int value)
{
    TriCard* top = StoreTop();
    if (top && top->m_iValue == value) {
        m_vcStoreCard.pop_back();
        if (top->m_iFrom == 1)
            UndoToPeaks(top);
        else
            UndoToStock(top);
        return;
    }
    for (TriCard* card : m_vcPlayCard)
        if (card->m_iValue == value) {
            UndoPeakTurn(card);
            return;
        }
}

void Klong_TriDealCard::UndoPeakTurn(TriCard* card)
{
    card->m_bAniming = true;
    Klong_TriCard::AnimPlayTurnCard(
        card, [card] { Klong_TriCard::SetCardState(card, 0); }, GetPlayCardHVScale(),
        [card] { card->m_bAniming = false; }, true);
}

// Passing 0 as the run leaves the table's best run as it was. Zeroing the stored amounts keeps
// them from being taken back twice.
void Klong_TriDealCard::UndoToPeaks(TriCard* card)
{
    m_vcPlayCard.push_back(card);
    card->m_iArea = 1;
    card->m_bAniming = true;
    if (IsPeakTop(card->m_iPos)) {
        --m_iPeakCount;
        if (m_pCallBack)
            m_pCallBack->CallBackAddScore(0, 0, 0, 0, -1, 0);
    }
    if (m_pCallBack)
        m_pCallBack->CallBackAddScore(-card->m_iBaseScore, -card->m_iComboScore, 0, 0, 0, -card->m_iTotalScore);
    card->m_iBaseScore = card->m_iComboScore = card->m_iTotalScore = 0;
    Klong_TriCard::AnimPlayCard(card, card->m_ptSavePos, GetPlayCardHVScale(), nullptr,
                                [this, card] {
                                    card->m_bAniming = false;
                                    reorderChild(card->m_pNode, card->m_iZOrder);
                                },
                                true);
}

void Klong_TriDealCard::UndoToStock(TriCard* card)
{
    // Mirrors the removal: the stock shifts while the returning card is outside the list.
    DealCardMove(false);
    m_vcDealCard.push_back(card);
    card->m_iArea = 0;
    card->m_bAniming = true;
    Klong_TriCard::AnimDealCard(
        card, card->m_ptSavePos,
        [this, card] {
            reorderChild(card->m_pNode, card->m_iZOrder);
            Klong_TriCard::SetCardState(card, 0);
        },
        [card] { card->m_bAniming = false; }, false);
    if (m_pCallBack) {
        m_pCallBack->CallBackSetReDealCardBtn(false);
        m_pCallBack->CallBackSetDealEmptyTag(m_vcDealCard.size() < 2);
    }
}

} // namespace ns_klong
