/*
 * Fills a small row of leaderboard slots with an avatar and a name each, taken from the rank lists
 * in DataModel. Entering the scene builds the layout once and then refreshes it, while later
 * refreshes reuse the same slots and labels and replace just the icons. m_iVipList picks the list
 * at refresh time, so it has to be set before the node enters, or be followed by another
 * RefreshUI.
 */
#include "lobby/social/LobbySmallRank.h"

#include "backend/DataModel.h"
#include "engine/2d/Label.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/social/LobbyRankEntry.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr float kIconSide = 70;
constexpr float kNameWidth = 110;
constexpr const char* kSlotNames[] = {"node1", "node2", "node3"};
} // namespace

// The new node is autoreleased, so the caller has to add it to a parent or retain it.
LobbySmallRank* LobbySmallRank::create()
{
    auto* rank = new LobbySmallRank();
    rank->init();
    rank->autorelease();
    return rank;
}

void LobbySmallRank::onEnter()
{
    eng::Node::onEnter();
    BuildLayout();
    RefreshUI();
}

void LobbySmallRank::BuildLayout()
{
    // Leaving the scene keeps the children, so a second entry must not add the layout again. After
    // a failed load the pointer is still null and the next entry tries once more.
    if (m_pRootNode)
        return;
    m_pRootNode = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRootNode)
        return;
    m_pRootNode->setName("rootNode");
    addChild(m_pRootNode);
    if (auto* button = dynamic_cast<eng::ui::Button*>(m_pRootNode->getChildByName("btnRank"))) {
        button->setPressedActionEnabled(false);
        button->addClickEventListener([this](eng::Ref*) { OnClickRank(); });
    }
    for (const char* name : kSlotNames) {
        eng::Node* slot = m_pRootNode->getChildByName(name);
        if (!slot)
            continue;
        // A missing node is skipped and the later ones move up, so an index here is a rank
        // position and not the number in the node's name.
        m_vcSlots.push_back(slot);
        eng::Label* label = eng::Label::createWithSystemFont("", "arial", 20);
        label->setName("playerName");
        label->setPosition(0, -53);
        slot->addChild(label);
        slot->setScale(0.9f);
    }
}

void LobbySmallRank::RefreshUI()
{
    DataModel* data = DataModel::getInstance();
    data->RefreshRankInfo();
    const bool vip = m_iVipList != 0;
    const std::vector<LobbyRankInfo>& list = vip ? data->m_vcVipRank : data->m_vcCoinRank;
    for (std::size_t i = 0; i < m_vcSlots.size(); ++i) {
        eng::Node* slot = m_vcSlots[i];
        if (list.size() < i + 1) {
            slot->setVisible(false);
            continue;
        }
        const LobbyRankInfo& entry = list[i];
        // The old icon goes first, otherwise each refresh would stack another one on the slot.
        if (eng::Node* old = slot->getChildByName("UserIcon"))
            old->removeFromParent();
        VexaUserIcon* icon = LobbyRankEntry::EntryIcon(entry, kIconSide, vip);
        icon->setName("UserIcon");
        slot->addChild(icon, -1);
        if (auto* name = dynamic_cast<eng::Label*>(slot->getChildByName("playerName"))) {
            name->setString(LobbyRankEntry::NickName(entry));
            // Trimming measures the label's current string, so it has to follow setString.
            BaseFunc::CutTTFWidth(name, kNameWidth);
        }
    }
}

void LobbySmallRank::OnClickRank()
{
    AudioMgr::getInstance()->playButton(0);
    const DataModel* data = DataModel::getInstance();
    // Both lists must have entries, whichever of them this badge shows; until then a tap gives
    // just a toast.
    if (data->m_vcCoinRank.empty() || data->m_vcVipRank.empty()) {
        BaseLogic::getInstance()->ShowToast("Requesting rank data...");
        return;
    }
    LobbyLogic* logic = LobbyLogic::getInstance();
    logic->showRankLayer(logic->m_iRankType);
}

void LobbySmallRank::onExit() { eng::Node::onExit(); }
