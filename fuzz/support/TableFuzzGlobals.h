/*
 * Puts the process-wide state of a table game into a known start. setGlobals writes the player,
 * the server address and the lock counters, seat fills one place at the table, and
 * releaseSingletons drops the models an input has touched. The stepping loops ask idle and
 * messageId whether a message is finished and which one it was.
 */
#pragma once

// What every table game's fuzz target sets up alike: the game server's two ports (connects
// succeed, nothing is ever answered), the globals of a player with no network, and the
// singletons released after an input.
#include <cstdint>
#include <cstring>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "fuzz/support/PortPair.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "net/NetWebServices.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"

namespace tablefuzz {

constexpr int kOwnUserId = 7;
constexpr int kOtherUserId = 8;
constexpr float kFrame = 0.1f;

inline fuzz::PortPair& serverPorts()
{
    // Never deleted, so no destructor has to join the accept threads at process exit.
    static fuzz::PortPair* ports = new fuzz::PortPair(); // kept for the whole run
    return *ports;
}

inline void setGlobals()
{
    platform::SimulatedDevice::getInstance()->setNetworkName("NO NETWORK");
    NetWebServices::Get().getNetStatusID = [] { return 0; };
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // Assigning a fresh value first keeps fields not set below from carrying over an earlier
    // table's data.
    info = GlobalInfo{};
    info.m_iUserID = kOwnUserId;
    std::strcpy(info.m_szServerIP, "127.0.0.1");
    info.m_iServerPort = serverPorts().port();
    UserInfoModel::getInstance()->m_iUserID = kOwnUserId;
    // Makes indexes 0 to 59 valid, each with an empty text.
    GameSceneBase::g_szBaseText.assign(60, std::string());
    GameViewBase::m_iLockMainMsgCount = 0;
    GameViewBase::m_iLockMainMsgTime = 0;
}

inline void releaseSingletons()
{
    QZChatData::DestroyInstance();
    HttpMgr::destroyInstance();
    QZOsApiBase::destroyInstance();
    GameConfModel::destroyInstance();
    DataModel::destroyInstance();
    UserInfoModel::destroyInstance();
}

inline void seat(QZA_TableInfo* model, int serverSeat, int userId)
{
    QZA_PlayerNode* player = model->GetServerPlayer(serverSeat);
    player->ResetNode();
    player->iUserID = userId;
    player->iServerPos = serverSeat;
    player->cReady = 1;
    player->lCoins = 100000;
    std::strcpy(player->szNickName, userId == kOwnUserId ? "Me" : "Other");
    model->SetClientTablePlayer(serverSeat);
}

// Both the count and the time must be zero; either one alone still means a held lock.
inline bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime == 0; }

inline uint16_t messageId(const std::string& bytes)
{
    // The id is little-endian in bytes 4 and 5: 0x34, 0x12 give 0x1234. Casting to uint8_t first
    // stops bytes from 0x80 up from sign-extending; input too short for an id gives 0.
    return bytes.size() < 6 ? 0 : static_cast<uint16_t>(static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8));
}

} // namespace tablefuzz
