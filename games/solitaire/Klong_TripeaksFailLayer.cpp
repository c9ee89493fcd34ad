/*
 * Turns the two buttons into one table call that differs only in its restart flag.
 */
#include "games/solitaire/Klong_TripeaksFailLayer.h"

#include "games/solitaire/Klong_TripeaksCallBack.h"

namespace ns_klong {

Klong_TripeaksFailLayer* Klong_TripeaksFailLayer::create()
{
    auto* layer = new Klong_TripeaksFailLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_TripeaksFailLayer::onBtnUndo()
{
    ClickSound();
    // The table removes this window during the call, so no member may be used after it.
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackBackToLobby(false, false);
}

void Klong_TripeaksFailLayer::onBtnReStart()
{
    ClickSound();
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackBackToLobby(true, false);
}

} // namespace ns_klong
