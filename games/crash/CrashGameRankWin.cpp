/*
 * Shows the betting totals and keeps a list of ranking rows that is filled during betting and
 * updated as players cash out. Room state 2 selects the result look of the rows and state 1 allows
 * their slide-in, so the same call acts differently by phase. New rows have no place until
 * RestItemPos has run. The node tree owns the rows, and m_vcItems only points at them.
 */
#include "games/crash/CrashGameRankWin.h"

#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/crash/CrashGameRankItem.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashUi.h"

namespace ns_crash_game {

namespace {
int RoomState() { return CrashGameRoomInfo::shareCGRoomInfo()->GetState(); }
} // namespace

CrashGameRankWin* CrashGameRankWin::create()
{
    auto* layer = new CrashGameRankWin();
    layer->init();
    layer->autorelease();
    return layer;
}

void CrashGameRankWin::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pRoot)
        return;
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRoot)
        m_pRoot = eng::Node::create();
    m_pRoot->setName("CrashGameRank");
    addChild(m_pRoot);
    m_pNodeItem = FindIn(m_pRoot, "nodeItem");
    // Rows need a parent even when the layout has no such node, so an empty one stands in.
    if (!m_pNodeItem) {
        m_pNodeItem = eng::Node::create();
        m_pRoot->addChild(m_pNodeItem);
    }
    m_pPlayerNum = FindIn(m_pRoot, "txtPlayerNum");
    m_pAllBet = FindIn(m_pRoot, "txtAllBetNUm");
}

void CrashGameRankWin::onExit()
{
    TKGameLayer::onExit(); // removes the layout and the rows in it
    m_pRoot = m_pNodeItem = m_pPlayerNum = m_pAllBet = nullptr;
    m_vcItems.clear();
    m_bArranged = false;
}

void CrashGameRankWin::SetRankTxt(int count, int64_t total)
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(m_pPlayerNum)) {
        text->setString(std::to_string(count));
        text->setVisible(true);
    }
    if (auto* text = dynamic_cast<eng::ui::Text*>(m_pAllBet)) {
        text->setString(BaseFunc::GetMoneyString(total, 2, false, ','));
        text->setVisible(true);
    }
}

void CrashGameRankWin::SetAllItemVisible(bool)
{
    // The argument has no effect. A partly filled list is cleared, so that the next fill starts
    // from nothing; a full one stays and its rows are overwritten in place.
    if (m_vcItems.size() < static_cast<std::size_t>(kRankRows))
        ClearRankItem();
}

void CrashGameRankWin::AddRankInfo(const CrashClientRankBetInfo& row, int index)
{
    if (!m_pNodeItem || index < 0 || index >= kRankRows)
        return;
    // Until kRankRows rows exist the record is appended whatever its index, so a fill has to pass
    // its records in rank order. After that the index picks the row to overwrite.
    if (m_vcItems.size() < static_cast<std::size_t>(kRankRows)) {
        CrashGameRankItem* item = CrashGameRankItem::create();
        item->setName("rankItem");
        m_pNodeItem->addChild(item);
        item->UpdateRankItemInfo(row, RoomState() == 2);
        m_vcItems.push_back(item);
        return;
    }
    m_vcItems[index]->UpdateRankItemInfo(row, RoomState() == 2);
    m_vcItems[index]->setVisible(true);
}

void CrashGameRankWin::UpdateRankInfo(const CrashClientRankBetInfo& row, int index)
{
    if (index < 0 || index >= kRankRows)
        return;
    // Outside the result state only rows that exist are refreshed, with their bet.
    if (RoomState() != 2) {
        if (static_cast<std::size_t>(index) < m_vcItems.size())
            m_vcItems[index]->UpdateRankItemInfo(row, false);
        return;
    }
    // In the result state a missing row is added and placed. An existing row is rewritten only for
    // a win, so a record without one leaves it as it is.
    if (m_vcItems.size() < static_cast<std::size_t>(index) + 1) {
        AddRankInfo(row, index);
        RestItemPos();
    } else if (row.llWin > 0) {
        m_vcItems[index]->UpdateRankItemInfo(row, true);
    }
}

void CrashGameRankWin::RestItemPos()
{
    if (m_vcItems.empty())
        return;
    // Rows slide in only in state 1. A full list does so once, until ClearRankItem or onExit
    // resets m_bArranged; a shorter one slides on each call.
    const bool slide = !(m_bArranged && m_vcItems.size() == static_cast<std::size_t>(kRankRows)) && RoomState() == 1;
    if (slide)
        m_bArranged = true;
    for (std::size_t i = 0; i < m_vcItems.size(); ++i) {
        // Rows are 41 apart from -30 downwards: -30, -71, -112.
        const eng::Vec2 place(0, -41.0f * static_cast<float>(i) - 30);
        CrashGameRankItem* item = m_vcItems[i];
        // A slide still under way would otherwise pull the row off the position set here.
        item->stopAllActions();
        if (slide) {
            item->setPosition(eng::Vec2(0, -317));
            item->runAction(eng::MoveTo::create(1.0f / 3, place));
        } else {
            item->setPosition(place);
        }
    }
}

void CrashGameRankWin::ClearRankItem()
{
    for (CrashGameRankItem* item : m_vcItems)
        item->removeFromParent();
    m_vcItems.clear();
    m_bArranged = false;
}

void CrashGameRankWin::SetWaitResultState()
{
    for (CrashGameRankItem* item : m_vcItems)
        item->InitWaitResultState();
}

void CrashGameRankWin::SetRandRed(bool red)
{
    // Only rows with a win of exactly 0 turn red; passing false turns every row white again.
    for (CrashGameRankItem* item : m_vcItems)
        item->SetNameRed(red && item->GetInfo().llWin == 0);
}

} // namespace ns_crash_game
