#pragma once

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "net/TcpClientSock.h"
#include "scene/GameSceneBase.h"
#include "support/ChatMessages.h"
#include "support/ChatTestServer.h"
#include "support/Recorders.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace chattest {

using eng::test::ChatTestServer;
namespace chat = eng::test::chat;

constexpr int kOwnId = lobbytest::kOwnId;

template <typename T>
std::string RecordBytes(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The game-list reply (web message 53): result, counts, the rooms, the servers.
inline std::string GameListReply(const std::vector<RoomInfo>& rooms, const std::vector<ServerInfoRes>& servers)
{
    std::string bytes(12, '\0');
    const auto roomCount = static_cast<int32_t>(rooms.size());
    const auto serverCount = static_cast<int32_t>(servers.size());
    std::memcpy(&bytes[4], &roomCount, 4);
    std::memcpy(&bytes[8], &serverCount, 4);
    for (const RoomInfo& room : rooms)
        bytes += RecordBytes(room);
    for (const ServerInfoRes& server : servers)
        bytes += RecordBytes(server);
    return bytes;
}

inline int32_t I32At(const std::string& bytes, std::size_t offset)
{
    int32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

inline int64_t I64At(const std::string& bytes, std::size_t offset)
{
    int64_t value = 0;
    if (offset + 8 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

// A chat message of a sender, its text and kind.
inline chat::Content Sender(int id, const std::string& text, int kind = 0)
{
    chat::Content content;
    content.sender = id;
    content.text = text;
    content.kind = kind;
    return content;
}

// The lobby with the world chat against the scripted chat server: the player (user 4711, chat
// switch 1) logged in, the chat server (game 9999) in the back end's game list, the chat's
// events recorded.
class ChatServerFixture : public lobbytest::LobbyWindowFixture {
protected:
    ChatServerFixture()
    {
        Lobby_ChatManage::destroyInstance();
        UserInfoModel* user = UserInfoModel::getInstance();
        std::snprintf(user->m_szToken, sizeof user->m_szToken, "%s", "tok-4711-abcdefghijklmnopqrstuvw");
        std::snprintf(user->m_szNickName, sizeof user->m_szNickName, "%s", "Myself");
        std::snprintf(user->m_szHeadUrl, sizeof user->m_szHeadUrl, "%s", "http://127.0.0.1:9/me.png");
        user->m_iWorldChatSwitch = 1;
        user->m_iVipType = 97;
        user->m_iVipLevel = 2;
        user->m_fLevel = 5.5f;
        user->m_iHeadIndex = 7;
        user->m_iSex = 1;
        user->m_lCoins = 987654321;
        user->m_iVipExp = 4321;
        GameSceneBase::m_GlobalGameInfo.iLanguage = 3;
        GameSceneBase::m_GlobalGameInfo.cClientKind = 6;
        GameSceneBase::m_GlobalGameInfo.iCountry = 0;
        GameSceneBase::m_GlobalGameInfo.iAuthenExtra = 0x01020304;
        auto* events = eng::Director::getInstance()->getEventDispatcher();
        listeners.push_back(events->addCustomEventListener(Lobby_ChatManage::kAddNewChatMessageEvent,
                                                           [this](eng::EventCustom* event) {
                                                               posted.push_back(*static_cast<CM_ChatMsgInfo*>(
                                                                   event->getUserData()));
                                                           }));
        listeners.push_back(events->addCustomEventListener(Lobby_ChatManage::kConnectChatServerEvent,
                                                           [this](eng::EventCustom*) { ++connectEvents; }));
        listeners.push_back(events->addCustomEventListener(Lobby_ChatManage::kRecvNewBigPrizeBullEvent,
                                                           [this](eng::EventCustom*) { ++bullEvents; }));
        LobbyServices::Get().createLobby_SmallChatLayer = [this]() -> eng::Node* {
            auto* strip = new lobbytest::WindowPlaceholder("Lobby_SmallChatLayer", 0);
            strip->autorelease();
            strips.emplace_back(strip);
            return strip;
        };
    }
    ~ChatServerFixture() override
    {
        for (eng::EventListenerCustom* listener : listeners)
            eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        Lobby_ChatManage::destroyInstance();
        server.stop();
    }

    static Lobby_ChatManage* chatClient() { return Lobby_ChatManage::shared(); }

    // The chat server in the game list, as the back end answers web message 53.
    bool serveChat(ChatTestServer::Second second = ChatTestServer::Second::Listen)
    {
        if (!server.start(second))
            return false;
        listChatServer(server.port());
        return true;
    }
    void listChatServer(int port)
    {
        backEnd.answer(53, GameListReply({lobbytest::Room(Lobby_ChatManage::kChatGameId, 1, 0, 999999999999LL, 0)},
                                         {lobbytest::Server(Lobby_ChatManage::kChatGameId, 1, port)}));
    }
    // The web client fetches the game list; the chat connects and authenticates.
    bool fetchGameList()
    {
        HttpMgr::getInstance()->SendGetGameListReq();
        return pump([] { return DataModel::getInstance()->FindCanPlayServerInfo(9999, 0).iGameId > 0; });
    }
    bool connectChat() { return fetchGameList() && authenticatedAfter(connectEvents); }
    // A new connection's own result has been taken. HasLogined() alone does not show it: the
    // flag of an earlier authentication holds as soon as the new main socket is open.
    bool authenticatedAfter(int eventsBefore)
    {
        return pump([&] { return connectEvents > eventsBefore && chatClient()->HasLogined(); });
    }
    // Frames with simulated time standing still until the condition holds (real workers run).
    bool pump(const std::function<bool()>& done) { return host.pumpUntil(done, std::chrono::milliseconds(8000)); }

    // A message on the main socket, handled once a marker message behind it has been posted.
    bool pushAndSync(const std::string& message)
    {
        server.push(message);
        return sync();
    }
    // A kind-5 message that nothing stores: once it is posted, everything before it was read.
    bool sync()
    {
        const std::size_t before = countPosted(kSyncText);
        server.push(chat::contentNotice(Sender(816, kSyncText, kSyncKind)));
        return pump([&] { return countPosted(kSyncText) > before; });
    }
    // Everything the client sent so far has reached the server: a refresh report sent now has.
    bool sentBarrier()
    {
        const std::size_t before = server.mainMessages(chat::kRefreshUserInfo).size();
        chatClient()->SendRefreshUserInfo(kBarrierReason);
        return server.waitForMain(chat::kRefreshUserInfo, before + 1);
    }
    std::size_t countPosted(const std::string& text) const
    {
        std::size_t count = 0;
        for (const CM_ChatMsgInfo& info : posted)
            count += info.strContent == text ? 1 : 0;
        return count;
    }
    // Posted messages other than the sync markers.
    std::vector<CM_ChatMsgInfo> postedMessages() const
    {
        std::vector<CM_ChatMsgInfo> list;
        for (const CM_ChatMsgInfo& info : posted)
            if (info.strContent != kSyncText)
                list.push_back(info);
        return list;
    }
    // Steps the lobby's clock by whole seconds, a frame each.
    void passSeconds(int seconds) { host.step(seconds, 1.0f); }
    bool mainOpen() const { return chatClient()->IsMainSocketConnect(); }
    bool secondOpen() const
    {
        TcpClientSock* second = chatClient()->GetSecondSocket();
        return second && second->IsSocketConnectOK();
    }

    // The lobby screen with its chat timer (the chat switch is 1).
    LobbyLayer* openChatLobby()
    {
        LobbyLayer* lobby = openLobby();
        host.step();
        return lobby;
    }
    std::size_t stripsBuilt() const { return strips.size(); }

    static constexpr const char* kSyncText = "sync";
    static constexpr int kSyncKind = 5;
    static constexpr int kBarrierReason = 77;

    ChatTestServer server;
    std::vector<eng::RefPtr<lobbytest::WindowPlaceholder>> strips;
    std::vector<eng::EventListenerCustom*> listeners;
    std::vector<CM_ChatMsgInfo> posted;
    int connectEvents = 0;
    int bullEvents = 0;
};

} // namespace chattest
