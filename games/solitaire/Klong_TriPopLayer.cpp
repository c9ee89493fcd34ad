/*
 * Opens as an autoreleased layer and, on closing, resumes the table before asking it to remove the
 * window.
 */
#include "games/solitaire/Klong_TriPopLayer.h"

#include "games/solitaire/Klong_TripeaksCallBack.h"

namespace ns_klong {

Klong_TriPopLayer* Klong_TriPopLayer::create()
{
    auto* layer = new Klong_TriPopLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_TriPopLayer::Close()
{
    StopSwallowing();
    Klong_TripeaksCallBack* table = m_pTriCallBack;
    if (!table)
        return;
    table->CallBackGameIsPause(false);
    table->CallBackCloseUI(3);
}

void Klong_TriPopLayer::onExit()
{
    // Repeats the resume, so the table also runs on when the window is removed without Close.
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackGameIsPause(false);
    Klong_PopLayer::onExit();
}

} // namespace ns_klong
