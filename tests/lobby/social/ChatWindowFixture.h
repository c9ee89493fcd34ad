#pragma once

#include <cstdio>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"
#include "framework/QZGameBaseText.h"
#include "lobby/social/CM_ChatMsgInfo.h"
#include "lobby/social/ChatWindowsRegistration.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_SmallChatLayer.h"
#include "support/FileFixtures.h"
#include "support/Recorders.h"
#include "tests/lobby/social/ChatServerFixture.h"

namespace chattest {

constexpr int kOtherId = 815;
// 2026-01-01 12:00:00 UTC.
constexpr int kNoon = 1767268800;

// The lobby with the scripted chat server at hand, the real chat windows in their slots, their
// texts, props and sheet loaded, the clock at noon UTC and the logged-in user "Me".
class ChatWindowFixture : public ChatServerFixture {
protected:
    ChatWindowFixture()
    {
        RegisterWorldChatWindows();
        eng::test::writeText(host.writableFile("sounds/lobby_general_btn.mp3"), "ID3");
        eng::Files::getInstance()->addSearchPath(host.writablePath());
        QZGameBaseText::ReadGameBaseText(0);
        GameConfModel::getInstance()->ReadPropConf();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(Lobby_SmallChatLayer::kPlist);
        host.setTimeZoneOffset(0);
        host.setWall(kNoon);
        std::snprintf(user()->m_szNickName, sizeof(user()->m_szNickName), "%s", "Me");
    }

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    static Lobby_ChatManage* chat() { return Lobby_ChatManage::shared(); }
    // Button sounds played while the recorder was alive.
    static int buttonSounds(const eng::test::AudioRecorder& sounds)
    {
        int n = 0;
        for (const eng::AudioLogEntry& entry : sounds.entries())
            n += entry.call == "play2d" && entry.file.find("lobby_general_btn") != std::string::npos ? 1 : 0;
        return n;
    }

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
