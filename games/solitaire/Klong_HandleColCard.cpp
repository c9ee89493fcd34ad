/*
 * Keeps one column of the table: where its cards lie, which of them can be picked up, and what
 * happens when cards leave it. Removing a card may turn the new top card up, after which the
 * column is laid out again. A column has two looks, spread by LayOut or packed by CardUp, and the
 * table's column button state says which one applies. CardUp starts from the positions that LayOut
 * has just set, so the two run in that order.
 */
#include "games/solitaire/Klong_HandleColCard.h"

#include <cstdio>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MoveRule.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

namespace {
constexpr float kTurnTime = 0.05f;
constexpr float kBottomLimit = -30;
constexpr float kUpShift = 40;
} // namespace

Klong_HandleColCard::Klong_HandleColCard(Klong_MainGame* game, Klong_ColManager* manager, int index)
    : Klong_CardBase(game), m_pManager(manager), m_iIndex(index)
{
}

Klong_HandleColCard* Klong_HandleColCard::create(Klong_MainGame* game, Klong_ColManager* manager, int index)
{
    auto* column = new Klong_HandleColCard(game, manager, index);
    column->init();
    column->autorelease();
    column->m_pBadge = KlSprite("ZZ_game_icon_pbsl_1.png");
    column->m_pBadge->setPosition(eng::Vec2(102, 372));
    column->m_pBadge->setVisible(false);
    column->addChild(column->m_pBadge, 200);
    return column;
}

// Index counted from the bottom card, or -1 if the column is empty or wholly face down.
int Klong_HandleColCard::FirstFaceUpIndex() const
{
    for (std::size_t i = 0; i < m_vcCard.size(); ++i)
        if (!m_vcCard[i]->IsCardBack())
            return static_cast<int>(i);
    return -1;
}

int Klong_HandleColCard::FaceDownCount() const
{
    int count = 0;
    for (const Klong_OneCard* card : m_vcCard)
        count += card->IsCardBack() ? 1 : 0;
    return count;
}

void Klong_HandleColCard::LayOut()
{
    float y = m_fTopY;
    for (std::size_t k = 0; k < m_vcCard.size(); ++k) {
        Klong_OneCard* card = m_vcCard[k];
        if (k > 0)
            y -= card->IsCardBack() || m_vcCard[k - 1]->IsCardBack() ? kDownStep : m_iFrontSpace;
        card->setPosition(eng::Vec2(0, y));
        card->setLocalZOrder(static_cast<int>(k));
        card->setVisible(true);
    }
}

void Klong_HandleColCard::RefreshPosition()
{
    LayOut();
    // State 2 means the column's down button is showing, so the column must stay packed after the
    // fresh layout.
    if (m_pMainGame->GetBtnState(m_iIndex) == 2)
        CardUp();
    m_pManager->CardOverSet();
}

void Klong_HandleColCard::RemoveCard(int value)
{
    // Matches are gathered first, so that no card is dropped while m_vcCard is being walked.
    std::vector<Klong_OneCard*> matching;
    for (Klong_OneCard* card : m_vcCard)
        if (card->GetCardValue() == value)
            matching.push_back(card);
    for (Klong_OneCard* card : matching)
        DropCard(card);
    Klong_OneCard* top = TopCard();
    eng::Sprite* back = top && top->IsCardBack() ? TurnUp(top) : nullptr;
    RefreshPosition();
    // The layout may have moved the card since TurnUp placed the back over it, so the back has to
    // follow.
    if (back)
        back->setPosition(top->getPosition());
}

eng::Sprite* Klong_HandleColCard::TurnUp(Klong_OneCard* card)
{
    m_pMainGame->GetScore(5);
    m_pManager->NoteTurned(this, card);
    // Forces both column buttons off, so the RefreshPosition that follows in RemoveCard sees state
    // 0 and leaves the column spread.
    m_pMainGame->SetBtnOvers(m_iIndex, 0, true);
    HideBadge();
    eng::Sprite* back = KlSprite("ZZZP_card_bg_2.png");
    back->setAnchorPoint(eng::Vec2(0, 0));
    back->setPosition(card->getPosition());
    addChild(back, 100);
    card->setCardFront();
    // The back narrows to nothing and removes itself while the face widens from 0 over the same
    // 0.05 seconds. The end-of-game check waits until the face is fully open.
    back->runAction(eng::Sequence::create(eng::ScaleTo::create(kTurnTime, 0, 1), eng::RemoveSelf::create(), nullptr));
    card->setScaleX(0);
    Klong_ColManager* manager = m_pManager;
    card->runAction(eng::Sequence::create(eng::ScaleTo::create(kTurnTime, 1, 1),
                                          eng::CallFunc::create([manager] { manager->FinishRuffleCardJudgeGameOver(); }),
                                          nullptr));
    return back;
}

Klong_OneCard* Klong_HandleColCard::PopTopSilently()
{
    Klong_OneCard* top = TopCard();
    if (top)
        m_vcCard.pop_back();
    return top;
}

bool Klong_HandleColCard::IfCanBeClick(Klong_OneCard* card)
{
    // Cleared first, so a refusal leaves no cards from an earlier pick. On success it holds the
    // clicked card and all cards above it.
    m_vcPickCard.clear();
    const int at = IndexOf(card);
    if (at < 0 || card->IsCardBack())
        return false;
    // Every card above must be exactly one lower than the one beneath: 9, 8, 7 can be lifted by
    // the 9, but 9, 7 can't.
    for (std::size_t k = at + 1; k < m_vcCard.size(); ++k)
        if (m_vcCard[k]->GetBackCardValue() + 1 != m_vcCard[k - 1]->GetBackCardValue())
            return false;
    m_vcPickCard.assign(m_vcCard.begin() + at, m_vcCard.end());
    return true;
}

// Tests whether all cards from the first face-up one to the top form a single descending run, and
// keeps that run in m_vcFrontRun. A column without a face-up card fails and leaves the run empty.
bool Klong_HandleColCard::IfContinueCard()
{
    m_vcFrontRun.clear();
    const int first = FirstFaceUpIndex();
    if (first < 0)
        return false;
    for (std::size_t k = first + 1; k < m_vcCard.size(); ++k)
        if (m_vcCard[k]->GetBackCardValue() + 1 != m_vcCard[k - 1]->GetBackCardValue())
            return false;
    m_vcFrontRun.assign(m_vcCard.begin() + first, m_vcCard.end());
    return true;
}

bool Klong_HandleColCard::Takes(const Klong_OneCard* card) const
{
    const Klong_MoveRule* rule = Klong_MoveRule::GetInstance();
    // The empty test comes first because an empty column has no top card to compare with.
    return Empty() ? rule->IfCardIsK(card) : rule->IfCanBeMovedToCol(card, TopCard());
}

void Klong_HandleColCard::HideBadge()
{
    if (m_pBadge)
        m_pBadge->setVisible(false);
}

void Klong_HandleColCard::CardUp()
{
    if (m_vcCard.empty())
        return;
    const float y0 = m_vcCard[0]->getPositionY();
    // Read before the face-down cards are stacked: the second card's laid-out place is where the
    // face-up run will start.
    const float d = m_vcCard.size() > 1 ? m_vcCard[1]->getPositionY() : y0;
    const int down = FaceDownCount();
    const int first = FirstFaceUpIndex();
    for (int k = 0; k < down; ++k)
        m_vcCard[k]->setPosition(eng::Vec2(0, y0));
    if (down > 0 && m_pBadge) {
        char frame[64];
        std::snprintf(frame, sizeof frame, "ZZ_game_icon_pbsl_%d.png", down);
        // If there is no picture for this count, the badge keeps the one it had.
        if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
            m_pBadge->setSpriteFrame(picture);
        m_pBadge->setPosition(eng::Vec2(m_vcCard[0]->GetCardSize().width / 2, y0 + m_vcCard[0]->GetCardSize().height + 10));
        m_pBadge->setVisible(true);
    }
    if (first < 0)
        return;
    const float start = down > 0 ? d : y0;
    for (std::size_t k = first; k < m_vcCard.size(); ++k)
        m_vcCard[k]->setPositionY(start - (k - first) * kCompressedStep);
    // Opens the face-up cards again from the top down while the top stays above the limit.
    for (int k = static_cast<int>(m_vcCard.size()) - 1; k >= first; --k) {
        // Each pass widens one more gap by 40, from 5 to 45. Three cards from 300 go 300, 295,
        // 290, then 300, 295, 250, then 300, 255, 210.
        if (m_vcCard.back()->getPositionY() <= kBottomLimit)
            break;
        for (std::size_t j = k; j < m_vcCard.size(); ++j)
            m_vcCard[j]->setPositionY(m_vcCard[j]->getPositionY() - kUpShift);
    }
    // The first face-up card has moved down just when the loop got through the whole run, meaning
    // everything fits; the run then returns to start with the normal spacing.
    if (m_vcCard[first]->getPositionY() < start)
        for (std::size_t k = first; k < m_vcCard.size(); ++k)
            m_vcCard[k]->setPositionY(start - (k - first) * m_iFrontSpace);
}

void Klong_HandleColCard::CardDown()
{
    LayOut();
    HideBadge();
}

} // namespace ns_klong
