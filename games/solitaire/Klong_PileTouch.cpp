/*
 * Runs one drag at a time for a pile layer: a press picks a card, moves carry it, and the release
 * becomes a tap, a drop or a silent return. While a drag lasts, the other piles' touch is switched
 * off through the game and this layer is raised; Ended undoes both.
 */
#include "games/solitaire/Klong_PileTouch.h"

#include <cmath>

#include "engine/2d/Layer.h"
#include "engine/events/Touch.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_OneCard.h"

namespace ns_klong {

bool Klong_PileTouch::Began(eng::Touch* touch)
{
    if (touch->getId() != 0 || !m_bTouchOn || !m_pGame->CheckIsAllowOnClick() ||
        m_pGame->IsOnButton(touch->getLocation()))
        return false;
    // Comes before the busy check, so a press refused for that reason resets the tip timer too.
    m_pGame->SetCardTipsTimeCount(0, true);
    if (m_pGame->IsBusy() || m_bDragging)
        return false;
    m_ptPress = touch->getLocation();
    Klong_OneCard* card = PickCard(m_ptPress);
    if (!card || !m_pGame->CheckIsOnClickTime())
        return false;
    m_pPicked = card;
    m_ptCardStart = card->getPosition();
    // Keeps the grip point: a card at (200, 300) pressed at (210, 320) in its parent's space gives
    // (-10, -20), so it doesn't jump under the finger.
    m_ptOffset = m_ptCardStart - card->getParent()->convertToNodeSpace(m_ptPress);
    m_bDragging = true;
    m_pGame->SetOtherPilesTouch(m_pLayer, false);
    m_pLayer->setLocalZOrder(kDragZ);
    return true;
}

void Klong_PileTouch::Moved(eng::Touch* touch)
{
    if (touch->getId() != 0 || !m_bDragging)
        return;
    m_pGame->SetCardTipsTimeCount(0, true);
    DragTo(touch->getLocation());
}

void Klong_PileTouch::DragTo(const eng::Vec2& point)
{
    if (m_pPicked && m_pPicked->getParent())
        m_pPicked->setPosition(m_pPicked->getParent()->convertToNodeSpace(point) + m_ptOffset);
}

void Klong_PileTouch::Ended(eng::Touch* touch)
{
    if (touch->getId() != 0 || !m_bDragging)
        return;
    m_pGame->SetCardTipsTimeCount(0, true);
    m_pLayer->setLocalZOrder(kRestZ);
    m_ptRelease = touch->getLocation();
    BeforeRelease();
    if (m_pGame->IsBusy()) {
        Restore();
    } else {
        // Each axis is checked on its own: a shift of (10, 10) is still near, (11, 0) is not.
        const bool near = std::fabs(m_ptRelease.x - m_ptPress.x) <= kTapDistance &&
                          std::fabs(m_ptRelease.y - m_ptPress.y) <= kTapDistance;
        if (!m_pGame->IsClickClose() && near)
            OnTap();
        else
            OnDrop();
    }
    // Must follow the handlers above, which still need the picked card.
    ResetDrag();
    m_pGame->SetOtherPilesTouch(m_pLayer, true);
}

void Klong_PileTouch::ResetDrag()
{
    m_bDragging = false;
    m_pPicked = nullptr;
}

void Klong_PileTouch::Restore()
{
    if (m_pPicked)
        m_pPicked->setPosition(m_ptCardStart);
}

void Klong_PileTouch::BackToRepos()
{
    if (m_pPicked)
        m_pPicked->setPosition(m_ptCardStart);
    m_pGame->PlayEffect("klon_cantmove");
}

} // namespace ns_klong
