/*
 * Fills in who sent a chat message: setMyselfInfo copies the logged-in user from the shared model,
 * and CehckSelf compares ids to set the own flag.
 */
#include "lobby/social/CM_ChatMsgInfo.h"

#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "lobby/social/Lobby_ChatManage.h"

CM_ChatMsgInfo::CM_ChatMsgInfo() : iTime(static_cast<int32_t>(eng::Clock::getInstance().nowTimeT())) {}

void CM_ChatMsgInfo::setMyselfInfo()
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    iUserID = user->m_iUserID;
    strNickName = Lobby_ChatManage::shared()->GetCutNickName();
    // The length is bounded by the array, so a completely filled field without a zero is still
    // read correctly.
    strHeadUrl = std::string(user->m_szHeadUrl, strnlen(user->m_szHeadUrl, sizeof(user->m_szHeadUrl)));
    // Copies the bits without converting: a level of 1.0 is stored as 1065353216.
    std::memcpy(&iLevel, &user->m_fLevel, sizeof(iLevel));
    iHeadType = user->m_iHeadIndex;
    iVipLevel = user->m_iVipLevel;
    iTime = static_cast<int32_t>(eng::Clock::getInstance().nowTimeT());
    iFrameID = 0;
    bMyself = 1;
}

void CM_ChatMsgInfo::CehckSelf()
{
    bMyself = iUserID == UserInfoModel::getInstance()->m_iUserID ? 1 : 0;
}
