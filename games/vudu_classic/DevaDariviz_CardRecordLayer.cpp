#include "games/vudu_classic/DevaDariviz_CardRecordLayer.h"

#include <string>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace ns_vudu_classic {

DevaDariviz_CardRecordLayer::DevaDariviz_CardRecordLayer()
{
    init();
    loadCsb(kLayout);
}

DevaDariviz_CardRecordLayer* DevaDariviz_CardRecordLayer::create()
{
    auto* layer = new DevaDariviz_CardRecordLayer();
    layer->autorelease();
    return layer;
}

void DevaDariviz_CardRecordLayer::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "GAME", "VUDU", "DevaDariviz_CardRecordLayer", text.c_str());
}

void DevaDariviz_CardRecordLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    if (!m_pImgLeftTop)
        return;
    m_pBtnRecord = dynamic_cast<eng::ui::Button*>(m_pImgLeftTop->getChildByName("btnCardRecord"));
    if (m_pBtnRecord)
        m_pBtnRecord->addClickEventListener([this](eng::Ref* sender) { OnClickRecord(sender); });
    m_pImgRecord = dynamic_cast<eng::ui::ImageView*>(m_pImgLeftTop->getChildByName("imgCardRecord"));
    m_pPanelCard = m_pImgRecord ? dynamic_cast<eng::ui::Layout*>(m_pImgRecord->getChildByName("panelCard")) : nullptr;
    initPanelCard();
}

void DevaDariviz_CardRecordLayer::onExit() { BaseView::onExit(); }

bool DevaDariviz_CardRecordLayer::IsOpen() const { return m_pImgRecord && m_pImgRecord->isVisible(); }

void DevaDariviz_CardRecordLayer::OnClickRecord(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string games = std::to_string(UserInfoModel::getInstance()->m_iAllGameNum);
    HttpMgr::getInstance()->SendBehaviourLog("match_card_counter", 201, 100, 0, 0, "", games.c_str(), "", "", "");
    if (IsOpen()) {
        setHideLayer();
        return;
    }
    if (m_pCallBack)
        m_pCallBack->CallBackCommEvent(0, 0, 0, 0, 0, 0);
    setShowLayer();
}

void DevaDariviz_CardRecordLayer::setShowLayer()
{
    if (!m_pImgRecord)
        return;
    if (m_pImgRecord->isVisible()) {
        setHideLayer();
        return;
    }
    m_pImgRecord->setVisible(true);
    if (m_pRootNode) {
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
            m_pRootNode->stopAllActions();
            m_pRootNode->runAction(timeline);
            timeline->play("appear", false);
        }
    }
    refreshAllCard();
}

void DevaDariviz_CardRecordLayer::setHideLayer()
{
    if (m_pImgRecord)
        m_pImgRecord->setVisible(false);
}

void DevaDariviz_CardRecordLayer::refreshAllCard()
{
    DevaDariviz_TableInfo* info = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    for (signed char card : info->m_vcSelfCards)
        setCardNums(card, 0);
    for (signed char card : info->m_vcSendCards)
        setCardNums(card, 0);
}

eng::Node* DevaDariviz_CardRecordLayer::GetMarker(int card) const
{
    return m_pPanelCard ? m_pPanelCard->getChildByName("cardnum_" + std::to_string(card)) : nullptr;
}

void DevaDariviz_CardRecordLayer::setCardNums(int card, int count)
{
    if (eng::Node* marker = GetMarker(card))
        marker->setVisible(count > 0);
}

void DevaDariviz_CardRecordLayer::OneGameReset()
{
    if (!m_pPanelCard)
        return;
    for (eng::Node* child : m_pPanelCard->getChildren())
        child->setVisible(true);
}

void DevaDariviz_CardRecordLayer::initPanelCard()
{
    if (m_pPanelCard)
        m_pPanelCard->setVisible(true);
}

void DevaDariviz_CardRecordLayer::onHideLayer(eng::Ref*)
{
    FormatLog("onHideLayer");
    setHideLayer();
}

void DevaDariviz_CardRecordLayer::onEventHideLayer(eng::EventCustom*) { setHideLayer(); }

void DevaDariviz_CardRecordLayer::adaptUI()
{
    if (!m_pRootNode)
        return;
    auto* anchor = dynamic_cast<eng::ui::ImageView*>(m_pRootNode->getChildByName("imgLeftTop"));
    if (!anchor)
        return;
    anchor->setPosition(0, eng::Director::getInstance()->getWinSize().height);
    m_pImgLeftTop = anchor;
}

void DevaDariviz_CardRecordLayer::initMaskLayer()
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
    m_pMask->setSwallowTouches(false);
    m_pMask->addClickEventListener([this](eng::Ref* sender) { onHideLayer(sender); });
    addChild(m_pMask);
}

} // namespace ns_vudu_classic
