/*
 * Shows the player's coins and turns a click on the add button into a shop event. The layout is
 * built on entry and its pointers are dropped on exit, so an update outside that time changes
 * nothing. The amount is read from the shared room model at each update.
 */
#include "games/lucky_football/LuckyFootballGoldLayer.h"

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

LuckyFootballGoldLayer* LuckyFootballGoldLayer::create()
{
    auto* layer = new LuckyFootballGoldLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void LuckyFootballGoldLayer::onEnter()
{
    TKGameLayer::onEnter();
    if (!m_pRoot) {
        m_pRoot = eng::LayoutLoader::createNode(kLayout);
        // An empty node stands in for a layout that fails to load, so the layer still enters; the
        // label and button are tested before use.
        if (!m_pRoot)
            m_pRoot = eng::Node::create();
        addChild(m_pRoot);
        m_pGoldNum = ns_bgame_qz_game::FindAs<eng::ui::Text>(m_pRoot, "txtGoldNum");
        if (m_pGoldNum)
            m_pGoldNum->setString("0");
        m_pAddGoldBtn = ns_bgame_qz_game::FindAs<eng::ui::Button>(m_pRoot, "btnAddGold");
        if (m_pAddGoldBtn)
            m_pAddGoldBtn->addClickEventListener([this](eng::Ref* sender) { OnClickAddBtn(sender); });
    }
    // Outside the block, so each entry refreshes the amount. Without a room model the "0" stays.
    UpdateMoneyNum();
}

void LuckyFootballGoldLayer::onExit()
{
    TKGameLayer::onExit(); // removes the layout: the next entry builds it again
    m_pRoot = nullptr;
    m_pGoldNum = nullptr;
    m_pAddGoldBtn = nullptr;
}

void LuckyFootballGoldLayer::OnClickAddBtn(eng::Ref* sender)
{
    // A call without a sender makes no sound but still sends the event.
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_LF_SHOP_MONEY");
}

void LuckyFootballGoldLayer::UpdateMoneyNum()
{
    // The room model may already be gone while the screen leaves.
    if (m_pGoldNum && g_pBandarTableInfo)
        m_pGoldNum->setString(BaseFunc::GetMoneyString(g_pBandarTableInfo->Coins(), 1, false, ','));
}

} // namespace ns_lucky_football
