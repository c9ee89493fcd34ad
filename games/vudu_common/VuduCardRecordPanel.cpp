/*
 * Binds the record button, the panel and its marker grid from a loaded layout, then opens and
 * closes the panel on taps. The constructor loads the layout, adaptUI stores imgLeftTop, and
 * onEnter looks up the widgets below it, so adaptUI must have run by then or nothing is bound.
 * Subclasses fill the grid through refreshAllCard, which runs when the panel opens. Widgets that
 * were not found stay null, and the methods using them then do nothing.
 */
#include "games/vudu_common/VuduCardRecordPanel.h"

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace ns_vudu_common {

VuduCardRecordPanel::VuduCardRecordPanel(const std::string& layout) : m_strLayout(layout)
{
    init();
    loadCsb(m_strLayout);
}

void VuduCardRecordPanel::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "GAME", "VUDU", GetLogClassName(), text.c_str());
}

void VuduCardRecordPanel::onEnter()
{
    BaseView::onEnter(ViewData());
    if (!m_pImgLeftTop)
        return;
    m_pBtnRecord = dynamic_cast<eng::ui::Button*>(m_pImgLeftTop->getChildByName("btnCardRecord"));
    if (m_pBtnRecord) {
        if (ScalesRecordButton()) {
            m_pBtnRecord->setPressedActionEnabled(true);
            m_pBtnRecord->SetScaleBtnNode(true);
        }
        m_pBtnRecord->addClickEventListener([this](eng::Ref* sender) { OnClickRecord(sender); });
    }
    m_pImgRecord = dynamic_cast<eng::ui::ImageView*>(m_pImgLeftTop->getChildByName("imgCardRecord"));
    m_pPanelCard = m_pImgRecord ? dynamic_cast<eng::ui::Layout*>(m_pImgRecord->getChildByName("panelCard")) : nullptr;
    initPanelCard();
}

void VuduCardRecordPanel::onExit() { BaseView::onExit(); }

bool VuduCardRecordPanel::IsOpen() const { return m_pImgRecord && m_pImgRecord->isVisible(); }

void VuduCardRecordPanel::OnClickRecord(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // Read before anything changes, because both the log and the branch below need the state from
    // before the tap.
    const bool opening = !IsOpen();
    LogRecordTap(opening);
    if (!opening) {
        setHideLayer();
        return;
    }
    // Kind 0 makes VuduGameViewBase call CloseShowLayer. It goes out before the panel shows, so
    // that call cannot act on a panel that has just opened.
    if (m_pCallBack)
        m_pCallBack->CallBackCommEvent(0, 0, 0, 0, 0, 0);
    setShowLayer();
}

void VuduCardRecordPanel::setShowLayer()
{
    if (!m_pImgRecord)
        return;
    // Calling this on an open panel closes it, so the method works as a toggle and not as a plain
    // show.
    if (m_pImgRecord->isVisible()) {
        setHideLayer();
        return;
    }
    m_pImgRecord->setVisible(true);
    if (m_pRootNode) {
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(m_strLayout)) {
            // Ends a timeline left from an earlier opening, so that two of them never drive the
            // same nodes.
            m_pRootNode->stopAllActions();
            m_pRootNode->runAction(timeline);
            timeline->play("appear", false);
        }
    }
    refreshAllCard();
}

void VuduCardRecordPanel::setHideLayer()
{
    if (m_pImgRecord)
        m_pImgRecord->setVisible(false);
}

eng::Node* VuduCardRecordPanel::GetMarker(const std::string& name) const
{
    return m_pPanelCard ? m_pPanelCard->getChildByName(name) : nullptr;
}

eng::Node* VuduCardRecordPanel::GetMarker(int card) const { return GetMarker(MarkerName(card)); }

void VuduCardRecordPanel::setCardNums(int card, int count)
{
    // Any count above zero looks the same: with the default MarkerName, card 5 with count 2 shows
    // cardnum_5 and count 0 hides it. A card without a marker is skipped.
    if (eng::Node* marker = GetMarker(card))
        marker->setVisible(count > 0);
}

void VuduCardRecordPanel::OneGameReset()
{
    if (!m_pPanelCard)
        return;
    for (eng::Node* child : m_pPanelCard->getChildren())
        child->setVisible(true);
}

void VuduCardRecordPanel::initPanelCard()
{
    if (m_pPanelCard)
        m_pPanelCard->setVisible(true);
}

void VuduCardRecordPanel::onHideLayer(eng::Ref*)
{
    FormatLog("onHideLayer");
    setHideLayer();
}

void VuduCardRecordPanel::onEventHideLayer(eng::EventCustom*) { setHideLayer(); }

void VuduCardRecordPanel::adaptUI()
{
    if (!m_pRootNode)
        return;
    auto* anchor = dynamic_cast<eng::ui::ImageView*>(m_pRootNode->getChildByName("imgLeftTop"));
    if (!anchor)
        return;
    // The origin is at the bottom left, so x 0 and the full window height pin the image to the top
    // left corner.
    anchor->setPosition(0, eng::Director::getInstance()->getWinSize().height);
    m_pImgLeftTop = anchor;
}

void VuduCardRecordPanel::initMaskLayer()
{
    if (m_pMask)
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_pMask = eng::ui::Button::create();
    m_pMask->setName("mask");
    m_pMask->setScale9Enabled(true);
    m_pMask->setContentSize(win);
    m_pMask->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pMask->setPosition(eng::Vec2(win.width / 2, win.height / 2));
    // The mask lets touches through: the tap that hides the panel still reaches what lies beneath
    // it.
    m_pMask->setSwallowTouches(false);
    m_pMask->addClickEventListener([this](eng::Ref* sender) { onHideLayer(sender); });
    addChild(m_pMask);
}

} // namespace ns_vudu_common
