/*
 * Guide bubble with two lines of text, which are made visible on entry and then filled by
 * showStepOneAni as the bubble slides in.
 */
#include "games/vudu_classic/DevaDariviz_NewbieGuideLayer.h"

#include "engine/ui/Text.h"

namespace ns_vudu_classic {

DevaDariviz_NewbieGuideLayer::DevaDariviz_NewbieGuideLayer()
    : VuduGuideBubbleLayer(kLayout)
{
}

DevaDariviz_NewbieGuideLayer* DevaDariviz_NewbieGuideLayer::create()
{
    auto* layer = new DevaDariviz_NewbieGuideLayer();
    // The layer is handed over autoreleased, so the caller has to add it to a parent to keep it.
    layer->autorelease();
    return layer;
}

void DevaDariviz_NewbieGuideLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    if (!FindBubble(2))
        return;
    for (std::size_t n = 0; n < 2; ++n) {
        if (eng::ui::Text* desc = GetDesc(n))
            desc->setVisible(true);
    }
}

void DevaDariviz_NewbieGuideLayer::onExit() { BaseView::onExit(); }

void DevaDariviz_NewbieGuideLayer::showStepOneAni(const std::string& first, const std::string& second)
{
    // Without the role image the step is skipped whole, texts included.
    if (!m_pImgRole)
        return;
    SlideInBubble();
    SetDesc(0, first);
    SetDesc(1, second);
}

} // namespace ns_vudu_classic
