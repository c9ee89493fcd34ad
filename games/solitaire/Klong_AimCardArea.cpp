/*
 * Draws the slot pictures of one foundation pile and keeps its cards stacked on a single point.
 */
#include "games/solitaire/Klong_AimCardArea.h"

#include "engine/2d/Sprite.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

Klong_AimCardArea* Klong_AimCardArea::create(Klong_MainGame* game)
{
    auto* area = new Klong_AimCardArea(game);
    area->init();
    // The caller must add the pile to a parent or retain it, or it is released.
    area->autorelease();
    return area;
}

void Klong_AimCardArea::onEnter()
{
    Klong_CardBase::onEnter();
    // A node can enter the scene more than once; finding the named slot prevents a second set of
    // pictures.
    if (getChildByName("slot"))
        return;
    for (const char* frame : {"ZZ_game_lp_bg.png", "ZZ_game_lp_A.png"}) {
        eng::Sprite* picture = KlSprite(frame);
        picture->setAnchorPoint(eng::Vec2(0, 0));
        picture->setPosition(eng::Vec2(2, 1));
        addChild(picture, 0, "slot");
    }
}

void Klong_AimCardArea::RefreshPosition()
{
    for (Klong_OneCard* card : m_vcCard)
        card->setPosition(eng::Vec2(0, 0));
}

} // namespace ns_klong
