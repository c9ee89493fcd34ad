/*
 * Deals the opening layout: each timer tick sends a card back flying from the stock to a column,
 * and its landing turns the front stock value into a real card there. Row r covers columns r to 6,
 * so the 28 steps leave one to seven cards per column. Launch and landing share no counter; the
 * flight carries its own row and column.
 */
#include "games/solitaire/Klong_CardAni.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

Klong_CardAni* Klong_CardAni::create(Klong_MainGame* game)
{
    auto* layer = new Klong_CardAni(game);
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_CardAni::StartDeal()
{
    m_bDealing = true;
    SetTimer(kDealTimer, kDealStep, 0);
}

void Klong_CardAni::OnTimer(int id)
{
    if (id == kDealTimer)
        DealStep();
    TKGameLayer::OnTimer(id);
}

void Klong_CardAni::DealStep()
{
    if (m_iStep > kDealCards - 1) {
        KillTimer(kDealTimer);
        m_bDealing = false;
        m_pGame->DealFinished();
        return;
    }
    if (m_iStep % 3 == 0)
        m_pGame->PlayEffect("klon_ruffle");
    // Past column 6 the next row starts at the column of its own number: after row 0, column 6
    // comes row 1, column 1.
    if (m_iColumn > Klong_ColManager::kColumns - 1) {
        ++m_iRow;
        m_iColumn = m_iRow;
    }
    eng::Sprite* back = KlSprite("ZZZP_card_bg_2.png");
    back->setAnchorPoint(eng::Vec2(0, 0));
    back->setPosition(eng::Vec2(m_pGame->StockX(), m_pGame->TopRowY()));
    addChild(back, 100);
    const eng::Vec2 target(m_pGame->LeftX() + m_iColumn * m_pGame->Step(), m_pGame->ColTopY() - m_iRow * 20.0f);
    // The members move on before the flight lands, so the callback needs its own copies.
    const int row = m_iRow;
    const int column = m_iColumn;
    back->runAction(eng::Sequence::create(eng::MoveTo::create(kDealStep, target),
                                          eng::CallFunc::create([this, row, column] { Arrive(row, column); }),
                                          eng::RemoveSelf::create(), nullptr));
    ++m_iStep;
    ++m_iColumn;
}

void Klong_CardAni::Arrive(int row, int column)
{
    std::vector<int>& stock = m_pGame->StockCards();
    Klong_HandleColCard* pile = m_pGame->ColManager()->Column(column);
    if (stock.empty() || !pile)
        return;
    const int value = stock.front();
    stock.erase(stock.begin());
    // Column 3, for example, gets rows 0 to 2 face down and row 3 face up.
    pile->AddCard(value, column != row, true);
    ++m_iArrived;
    m_pGame->SetCardTipsTimeCount(0, false);
    if (row != Klong_ColManager::kColumns - 1 || column != Klong_ColManager::kColumns - 1)
        return;
    if (m_pGame->GetGameNum() < Klong_Deal::kFixedDeals)
        return;
    // From the fifth game on, face-down pairs of a rank and colour in one column are broken up.
    for (int i = 0; i < Klong_ColManager::kColumns; ++i) {
        // The check works on copies of values and face-down flags; a nonzero result is written
        // back by index, so the copies must keep the pile's order.
        Klong_HandleColCard* each = m_pGame->ColManager()->Column(i);
        std::vector<Klong_Deal::DealtCard> cards;
        for (const Klong_OneCard* card : each->Cards())
            cards.push_back({card->GetCardValue(), card->IsCardBack()});
        if (Klong_Deal::CheckCardValue(cards, stock) == 0)
            continue;
        for (std::size_t k = 0; k < cards.size(); ++k)
            each->Cards()[k]->SetCardValue(cards[k].value);
    }
}

} // namespace ns_klong
