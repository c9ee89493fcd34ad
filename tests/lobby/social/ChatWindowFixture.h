#pragma once

#include <cstdio>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "framework/QZGameBaseText.h"
#include "lobby/social/CM_ChatMsgInfo.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_SmallChatLayer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace chattest {

constexpr int kOtherId = 815;
// 2026-01-01 12:00:00 UTC.
constexpr int kNoon = 1767268800;

// The lobby on the app's scene with the chat windows' texts, props and sheet loaded, the clock at
// noon UTC and the logged-in user "Me". The chat client is dropped with the test.
class ChatWindowFixture : public lobbytest::LobbyWindowFixture {
protected:
    ChatWindowFixture()
    {
        QZGameBaseText::ReadGameBaseText(0);
        GameConfModel::getInstance()->ReadPropConf();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(Lobby_SmallChatLayer::kPlist);
        host.setTimeZoneOffset(0);
        host.setWall(kNoon);
        std::snprintf(user()->m_szNickName, sizeof(user()->m_szNickName), "%s", "Me");
    }
    ~ChatWindowFixture() override { Lobby_ChatManage::destroyInstance(); }

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    static Lobby_ChatManage* chat() { return Lobby_ChatManage::shared(); }

    // A world text of another player (or of the user with own set).
    static CM_ChatMsgInfo text(const std::string& content, int sender = kOtherId, const std::string& nickname = "Robin")
    {
        CM_ChatMsgInfo message;
        message.iUserID = sender;
        message.strNickName = nickname;
        message.strContent = content;
        message.iType = CM_ChatMsgInfo::kWorldKind;
        message.iTime = kNoon;
        message.CehckSelf();
        return message;
    }
    static CM_ChatMsgInfo emote(int face, int sender = kOtherId)
    {
        CM_ChatMsgInfo message = text("", sender);
        message.iFaceID = face;
        return message;
    }
    // As the chat client posts a message.
    static void post(CM_ChatMsgInfo message)
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            Lobby_ChatManage::kAddNewChatMessageEvent, &message);
    }
    static eng::SpriteFrame* frame(const std::string& name)
    {
        return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

} // namespace chattest
