/*
 * Three groups of seeds share one base class and differ in how setUpPos places a seed: the own and
 * the opponent's row pass it through MancalaPT with their row number, the catch group uses the
 * given point directly. Each Reset stops the running actions before it removes the seeds, so no
 * action is left working on a removed one.
 */
#include "games/congklak/Mancala_RowCards.h"

#include "engine/2d/Sprite.h"
#include "games/congklak/MancalaPT.h"

namespace ns_mancala {

Mancala_SelfCard* Mancala_SelfCard::create() { return eng::createAutoreleased<Mancala_SelfCard>(); }

void Mancala_SelfCard::initSelfHandCard(QZIGameCallBack* frame, Mancala_GameCallBack* game)
{
    m_pFrameCallBack = frame;
    m_pGameCallBack = game;
    // Starting through Reset also clears the turn state left from an earlier game.
    Reset();
}

void Mancala_SelfCard::Reset()
{
    StopCardActions();
    m_eState = SELF_STATE_NONE;
    RemoveAllCard();
}

void Mancala_SelfCard::onEnter()
{
    MancalaSpriteCardManage::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void Mancala_SelfCard::setUpPos(MancalaSpriteCard* card, eng::Vec2 pos)
{
    if (!Holds(card))
        return;
    // Row 1 is the own row; the opponent's version passes 0.
    MancalaPT::RomvePos(1, card->pit, pos);
    card->sprite->setPosition(pos);
}

Mancala_OtherCard* Mancala_OtherCard::create() { return eng::createAutoreleased<Mancala_OtherCard>(); }

void Mancala_OtherCard::Reset()
{
    StopCardActions();
    RemoveAllCard();
}

void Mancala_OtherCard::setUpPos(MancalaSpriteCard* card, eng::Vec2 pos)
{
    if (!Holds(card))
        return;
    MancalaPT::RomvePos(0, card->pit, pos);
    card->sprite->setPosition(pos);
}

Mancala_CatchCard* Mancala_CatchCard::create() { return eng::createAutoreleased<Mancala_CatchCard>(); }

void Mancala_CatchCard::Reset()
{
    StopCardActions();
    RemoveAllCard();
}

void Mancala_CatchCard::setUpPos(MancalaSpriteCard* card, eng::Vec2 pos)
{
    if (Holds(card))
        card->sprite->setPosition(pos);
}

} // namespace ns_mancala
