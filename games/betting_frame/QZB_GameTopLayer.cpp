/*
 * Shows a network status node near the top-right corner and keeps a global pointer to the layer
 * constructed last. The node hangs on a holder sprite that is built on entry and dropped on exit,
 * so the setters do nothing outside that time.
 */
#include "games/betting_frame/QZB_GameTopLayer.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "games/betting_frame/QZB_NetworkStatusNode.h"

namespace ns_bgame_qz_game {

QZB_GameTopLayer* g_pBGameTopLayer = nullptr;

QZB_GameTopLayer::QZB_GameTopLayer() : BaseView(false) { g_pBGameTopLayer = this; }

QZB_GameTopLayer::~QZB_GameTopLayer()
{
    // A newer layer may already have taken the global pointer, and the end of an older one must
    // not clear it.
    if (g_pBGameTopLayer == this)
        g_pBGameTopLayer = nullptr;
}

QZB_GameTopLayer* QZB_GameTopLayer::create()
{
    auto* layer = new QZB_GameTopLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

QZB_GameTopLayer* QZB_GameTopLayer::sharedAGameTopLayer()
{
    // A layer made here is autoreleased, so the caller has to add it to a parent to keep it.
    return g_pBGameTopLayer ? g_pBGameTopLayer : create();
}

void QZB_GameTopLayer::onEnter()
{
    BaseView::onEnter();
    AddPlist("images/game_common.plist");
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    if (m_pHolder)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pHolder = eng::Sprite::create("images/null.png");
    if (!m_pHolder)
        m_pHolder = eng::Sprite::create();
    m_pHolder->setName("imgHolder");
    // A 1920 by 1080 window gives 1800, 1080: the offset from the centre is capped at 840 on both
    // axes, so very wide screens keep the node nearer the middle.
    m_pHolder->setPosition(window.width / 2 + std::min(window.width / 2, 840.0f),
                           std::min(window.height, 1680.0f) / 2 + window.height / 2);
    addChild(m_pHolder, 10);
    m_pNetNode = QZB_NetworkStatusNode::create();
    m_pNetNode->setName("netNode");
    m_pNetNode->setScale(kNodeScale);
    m_pNetNode->setPosition(-170, -40);
    m_pNetNode->setVisible(false);
    m_pHolder->addChild(m_pNetNode);
}

void QZB_GameTopLayer::onExit()
{
    BaseView::onExit();
    m_pNetNode = nullptr;
    m_pHolder = nullptr;
    removeAllChildren();
}

void QZB_GameTopLayer::ShowNetNode(bool show)
{
    // The hide flag wins over show, and a change of the flag takes effect only at the next call
    // here or in UpdateNetDelay.
    if (m_pNetNode)
        m_pNetNode->setVisible(show && !m_bHideNetNode);
}

void QZB_GameTopLayer::UpdateNetDelay(int ms)
{
    if (!m_pNetNode)
        return;
    m_pNetNode->setVisible(!m_bHideNetNode);
    m_pNetNode->UpdateDelayTime(ms);
}

void QZB_GameTopLayer::SetNetNodePosition(eng::Vec2 pos)
{
    if (m_pNetNode)
        m_pNetNode->setPosition(pos);
}

} // namespace ns_bgame_qz_game
