#pragma once

#include <cctype>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_common/VuduPlayerDetailWindow.h"
#include "lobby/LobbyServices.h"
#include "scene/GameScene.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/QZSpineCache.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/TableMessages.h"
#include "support/TableScene.h"

// Helpers the tests of both Vudu games use.
namespace vudutest {

// The name of a parameterised test from its case's `name`: letters and digits, the rest '_'.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Whether a sprite or image shows the sprite frame of that name.
inline bool shows(eng::Node* node, const std::string& frame)
{
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(node))
        return image->getTextureFile() == frame;
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

// Whether a strip holds a sprite showing that frame.
inline bool holdsFrame(eng::Node* strip, const std::string& frame)
{
    eng::SpriteFrame* wanted = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!strip || !wanted)
        return false;
    for (eng::Node* c : strip->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(c);
        if (sprite && sprite->getSpriteFrame() == wanted)
            return true;
    }
    return false;
}

// The reward label of a task strip; "<none>" without one.
inline std::string rewardText(eng::Node* strip)
{
    auto* label = strip ? dynamic_cast<eng::Label*>(strip->getChildByName("rewardText")) : nullptr;
    return label ? label->getString() : std::string("<none>");
}

// The text of a label in a player's detail window; "<none>" without one.
inline std::string detailText(const ns_vudu_common::VuduPlayerDetailWindow* detail, const std::string& name)
{
    auto* label = dynamic_cast<eng::ui::Text*>(detail->FindNode(name));
    return label ? label->getString() : std::string("<none>");
}

// Taps prop `i` of a player's detail window.
inline bool tapDetailItem(eng::test::Host& host, const ns_vudu_common::VuduPlayerDetailWindow* detail, int i)
{
    return host.click(dynamic_cast<eng::ui::Widget*>(detail->FindNode("item_" + std::to_string(i))));
}

// How often a sound whose file holds `sound` was started.
inline int soundStarts(const eng::test::AudioRecorder& audio, const char* sound)
{
    int n = 0;
    for (const auto& entry : audio.entries())
        n += entry.call == "play2d" && entry.file.find(sound) != std::string::npos;
    return n;
}

// A recording view that answers a face prop's throw with `accept`, written down as "throw:prop:seat".
template <class View>
class FaceThrowView : public View {
public:
    bool CallBackSendFaceAni(int propId, int seat) override
    {
        this->calls.push_back("throw:" + std::to_string(propId) + ":" + std::to_string(seat));
        return accept;
    }
    bool accept = true;
};

// The game server lets the player in and answers with a table of two that starts at once.
inline void serveEntry(eng::test::GameTestServer& server, int ownId)
{
    eng::test::AuthenAnswer answer;
    answer.result = 0;
    answer.userId = ownId;
    answer.serverId = 30;
    server.setAuthenAnswer(answer);
    eng::test::table::TableInfo info;
    info.minPlayers = 2;
    info.startTime = 0;
    info.turnTime = 10;
    server.setReplies(eng::test::GameTestServer::kAuthenReq, {eng::test::table::tableInfo(info)});
}

// A loopback game server of id 30 as the one server of one room of game `gameId` for 0 to
// 100000 coins, so that a change of server or a continue finds it.
inline void listGameServer(int gameId, uint16_t port)
{
    HttpMgr::RegisterSceneServices();
    RoomInfo room;
    room.iGameId = gameId;
    room.iRoomId = 1;
    std::strcpy(room.szMinMoney, "0");
    std::strcpy(room.szMaxMoney, "100000");
    DataModel::getInstance()->m_vcRoomInfo = {room};
    ServerInfoRes listed;
    listed.iGameId = gameId;
    listed.iRoomId = 1;
    listed.iCenterServerId = 30;
    listed.iServerIP = htonl(INADDR_LOOPBACK);
    listed.iServerPort = port;
    listed.iOpenHours = 24;
    DataModel::getInstance()->m_vcServerInfo = {listed};
}

// The player of a table test: the base texts and the own user.
inline void setUpTableUser(int ownId)
{
    GameSceneBase::g_szBaseText.assign(60, std::string());
    UserInfoModel::getInstance()->m_iUserID = ownId;
    UserInfoModel::getInstance()->m_lCoins = 10000;
    UserInfoModel::getInstance()->m_iAllGameNum = 3;
}

// The singletons a table test leaves behind.
inline void releaseTableSingletons()
{
    GameViewBase::m_iLockMainMsgCount = 0;
    QZChatData::DestroyInstance();
    UserInfoModel::destroyInstance();
    GameConfModel::destroyInstance();
    HttpMgr::destroyInstance();
    QZOsApiBase::destroyInstance();
    QZSpineCache::destroyInstance();
    QZA_TableInfo::DestroyInstance();
    DataModel::destroyInstance();
    LobbyServices::Reset();
}

using eng::test::startTableScene;

} // namespace vudutest
