/*
 * Holds the player-related helpers: one builds a named avatar from a player record, the other
 * compares the record's user ID with the logged-in user's.
 */
#include "backend/UserInfoModel.h"
#include "games/snakes/GameTool.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "scene/VexaUserIcon.h"

namespace ns_snake_chess {

VexaUserIcon* GameTool::CreateHeadNode(const QZA_PlayerNode* player, const eng::Size& size, bool)
{
    if (!player)
        return nullptr;
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, size, player->cVipLevel,
                       player->iAvatarFrame);
    // The name lets the owner find the avatar among its children later.
    icon->setName("pHead");
    return icon;
}

bool GameTool::IsLoginPlayer(const QZA_PlayerNode* player)
{
    return player && player->iUserID == UserInfoModel::getInstance()->m_iUserID;
}

} // namespace ns_snake_chess
