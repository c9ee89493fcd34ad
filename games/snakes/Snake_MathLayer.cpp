/*
 * Fills the two player blocks of the match layout. init looks the blocks up once and keeps their
 * pointers; UpdatePlayerInfo turns the player's server position into a client seat and writes to
 * that seat's block. A later call for the same seat overwrites the texts and replaces the avatar.
 */
#include "games/snakes/Snake_MathLayer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/TableUi.h"
#include "scene/VexaUserIcon.h"

namespace ns_snake_chess {

Snake_MathLayer* Snake_MathLayer::create()
{
    auto* node = new Snake_MathLayer();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Snake_MathLayer::init()
{
    if (!eng::Node::init())
        return false;
    // A missing layout is logged but does not fail creation: both block pointers stay null, and
    // UpdatePlayerInfo returns before it writes anything.
    eng::Node* layout = eng::LayoutLoader::createNode(kLayout);
    if (!layout) {
        eng::log("ERROR::Snake_MathLayer layout [%s] missing", kLayout);
        return true;
    }
    addChild(layout);
    eng::Node* match = tableui::child(layout, "MatchLayer");
    for (int seat = 0; seat < 2; ++seat)
        m_pPlayer[seat] = tableui::child(match, "Node_Player" + std::to_string(seat));
    return true;
}

std::string Snake_MathLayer::WinRateText(int won, int played)
{
    // The test on played avoids a division by zero. The format rounds, so 2 wins in 3 games show
    // 67%, where the player card's WinRate cuts the same figure to 66.
    const double rate = played > 0 ? double(won) * 100 / played : 0;
    char text[64];
    std::snprintf(text, sizeof text, "Kemenangan: %0.0f%%", rate);
    return text;
}

void Snake_MathLayer::UpdatePlayerInfo(QZA_PlayerNode* player)
{
    if (!player)
        return;
    const int seat = Snake_TableInfo::GetInstance()->GetClientTablePos(player->iServerPos);
    if (seat < 0 || seat > 1) {
        eng::log("ERROR::UpdatePlayerInfo iPlayPos = [%d]", seat);
        return;
    }
    eng::Node* block = m_pPlayer[seat];
    if (!block)
        return;
    if (eng::Node* head = tableui::child(block, "Node_Head")) {
        // A second fill replaces the avatar of the first; the layout's own children stay.
        head->removeChildByName("pHead");
        // Order -1 draws the avatar behind the children that the layout gave Node_Head at order 0
        // or above.
        head->addChild(GameTool::CreateHeadNode(player, eng::Size(120, 120), false), -1);
    }
    tableui::setText(tableui::child(block, "Text_Nickname"), tableui::textOf(player->szNickName, sizeof player->szNickName));
    tableui::setText(tableui::child(block, "Text_ID"), "ID:" + std::to_string(player->iUserID));
    tableui::setText(tableui::child(block, "Text_jushu"), "Jumlah ronde " + std::to_string(player->iPlayNum));
    tableui::setText(tableui::child(block, "Text_winreat"), WinRateText(player->iWinNum, player->iPlayNum));
}

} // namespace ns_snake_chess
