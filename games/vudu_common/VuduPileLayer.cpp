/*
 * Shows the pile with the number of cards left and passes clicks on it to OnClickPile. The
 * constructor loads the layout, onEnter looks up the widgets by name, and the later methods skip
 * any widget that was not found.
 */
#include "games/vudu_common/VuduPileLayer.h"

#include <algorithm>

#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace ns_vudu_common {

VuduPileLayer::VuduPileLayer(const char* layout)
{
    init();
    loadCsb(layout);
}

void VuduPileLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    // Once the pile is found, entering again returns here, so the click listener is added only
    // once.
    if (!m_pImgCenter || m_pImgPile)
        return;
    m_pImgPile = dynamic_cast<eng::ui::ImageView*>(m_pImgCenter->getChildByName("imgPile"));
    if (m_pImgPile) {
        m_pImgPile->setTouchEnabled(true);
        m_pImgPile->addClickEventListener([this](eng::Ref* sender) { OnClickPile(sender); });
        m_pTxtLeftNum = dynamic_cast<eng::ui::TextBMFont*>(m_pImgPile->getChildByName("txtLeftNum"));
        m_pImgVudu = m_pImgPile->getChildByName("imgVudu");
    }
    m_pNodeCard = m_pImgCenter->getChildByName("nodeCard");
}

void VuduPileLayer::onExit() { BaseView::onExit(); }

void VuduPileLayer::ReportAni(int id, int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(id, state);
}

void VuduPileLayer::SetLeftCardNum(int count)
{
    if (m_pImgPile)
        m_pImgPile->setVisible(count > 0);
    // The pile hides at zero or below, judged by the raw count; the number uses the clamped one,
    // so -1 is written as 0. From kMarkFrom on the mark shows instead of the number.
    const int shown = std::max(0, count);
    if (m_pImgVudu)
        m_pImgVudu->setVisible(shown >= kMarkFrom);
    if (m_pTxtLeftNum) {
        m_pTxtLeftNum->setVisible(shown < kMarkFrom);
        m_pTxtLeftNum->setString(BaseFunc::GetMoneyString(shown, 3, false, ','));
    }
}

eng::Vec2 VuduPileLayer::GetPileWorldPosition() const
{
    if (!m_pImgPile || !m_pImgPile->getParent())
        return eng::Vec2::ZERO;
    // The pile's position is relative to its parent, so the parent does the conversion.
    return m_pImgPile->getParent()->convertToWorldSpace(m_pImgPile->getPosition());
}

} // namespace ns_vudu_common
