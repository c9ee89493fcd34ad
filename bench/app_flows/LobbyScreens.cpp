// The lobby as a player meets it after a guest login (the login screen's guest button, the real
// lobby loading, the lobby and its pop-up chain against the loopback back end), as the lobby's
// play-through test reaches it; then alone or with one of its big windows opened by its button:
// the shop, the daily tasks (activities), the profile and the world chat.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/Layout.h"
#include "bench/app_flows/Screens.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/profile/LobbyHomeLayer.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shop/BaseGiftLayer.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "lobby/social/Lobby_ChatLayer.h"
#include "lobby/social/Lobby_SmallChatLayer.h"
#include "support/ChatMessages.h"
#include "support/ChatTestServer.h"
#include "support/Host.h"
#include "tests/app/LobbyAfterLoginFixture.h"

namespace appflows {
namespace {

using logintest::LoginReplyBytes;
using logintest::PlayerRecord;

enum class Window { None, Shop, Tasks, Profile, WorldChat };

// A running child of the type.
template <typename T>
T* childOfType(eng::Node* parent)
{
    if (!parent)
        return nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            if (found->isRunning())
                return found;
    return nullptr;
}

// The first node of the type in the tree.
template <typename T>
T* inTree(eng::Node* root)
{
    if (auto* found = dynamic_cast<T*>(root))
        return found;
    for (eng::Node* child : root->getChildren())
        if (T* found = inTree<T>(child))
            return found;
    return nullptr;
}

class LobbyVisit : public apptest::LobbyAfterLoginFixture {
public:
    void TestBody() override {}

    Figures measure(Window window, const std::string& what)
    {
        std::string record = PlayerRecord();
        if (window == Window::WorldChat) {
            check(chatServer.start(), what + ": the chat server");
            serveChat(record);
        }
        check(loginToLobby(record), what + ": logged in as a guest, the lobby shown");
        expectLoginAnswered(what);
        if (window == Window::WorldChat)
            check(chatConnected(), what + ": the world chat connected with its messages");
        host.stepSeconds(1.5);
        eng::Node* open = nullptr;
        if (window != Window::None) {
            open = openWindow(window);
            check(open != nullptr, what + ": the window opened by its button");
            host.stepSeconds(1.0); // its opening animation
        }
        LobbyLayer* screen = lobby();
        return steadyFrames(host, [screen, open] { return screen->isRunning() && (!open || open->isRunning()); },
                            what);
    }

private:
    // Steps frames, letting the web replies of each arrive.
    void playFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            host.pumpUntil([] { return webIdle(); }, std::chrono::milliseconds(200));
            host.step();
        }
    }
    // The player's world chat switch on and the chat server in the game list.
    void serveChat(std::string& record)
    {
        logintest::putI32(record, 732, 1);
        backEnd.answer(53, lobbytest::RoomListReply(
                               {lobbytest::Room(Lobby_ChatManage::kChatGameId, 1, 0, 999999999999LL, 0)},
                               {lobbytest::Server(Lobby_ChatManage::kChatGameId, 1, chatServer.port())}));
    }
    // Logged in on the chat server, a few world messages in and the lobby's chat strip up.
    bool chatConnected()
    {
        if (!playUntil([] { return Lobby_ChatManage::shared()->HasLogined(); }))
            return false;
        const char* texts[] = {"hello", "anyone for Vudu?", "gg", "see you at the table"};
        const std::size_t before = Lobby_ChatManage::shared()->m_vcChatMsgDate.size();
        for (int i = 0; i < 4; ++i) {
            eng::test::chat::Content content;
            content.sender = 816 + i;
            content.text = texts[i];
            chatServer.push(eng::test::chat::contentNotice(content));
        }
        // However long the server takes to write them, all four are read before the steady frames.
        if (!playUntil([before] { return Lobby_ChatManage::shared()->m_vcChatMsgDate.size() >= before + 4; }))
            return false;
        playFrames(30);
        return inTree<Lobby_SmallChatLayer>(lobby()) != nullptr;
    }
    bool loginToLobby(const std::string& record)
    {
        answerStartUp();
        backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-5"));
        backEnd.answer(LoginLayer::kRealLoginMsg, record);
        startLogin();
        if (!until(3) || !host.tapNode("imgCenterBottom/nodeGW/btnGuest0", login()->getRootNode()))
            return false;
        if (!playUntil([] { return lobby() != nullptr && lobby()->isRunning(); }))
            return false;
        LobbyLayer* screen = lobby();
        return playUntil([screen] { return !screen->GetMaskLayout()->isVisible(); }, 300) && closeOffers();
    }
    void expectLoginAnswered(const std::string& what)
    {
        const std::vector<int> types = msgTypes();
        for (int type : {LoginLayer::kGameConfMsg, LoginLayer::kGuestLoginMsg, LoginLayer::kRealLoginMsg})
            check(std::find(types.begin(), types.end(), type) != types.end(),
                  what + ": web message " + std::to_string(type) + " answered");
    }
    // The gift offers the lobby puts up (on the scene or on the lobby), closed by their close
    // buttons as a player who wants the lobby does.
    bool closeOffers()
    {
        for (int offers = 0; offers < 3; ++offers) {
            BaseGiftLayer* offer = childOfType<BaseGiftLayer>(GameSceneBase::m_pGameScene);
            if (!offer)
                offer = childOfType<BaseGiftLayer>(lobby());
            if (!offer)
                break;
            eng::RefPtr<BaseGiftLayer> held(offer);
            if (!host.tapOn(eng::test::findOne(offer, "btnClose")) ||
                !host.runUntil([&held] { return held->getParent() == nullptr; }, 120))
                return false;
        }
        host.stepSeconds(0.3);
        return true;
    }
    eng::Node* openWindow(Window window)
    {
        LobbyLayer* screen = lobby();
        switch (window) {
        case Window::Shop:
            return tapButton(screen, "btnShop") && closeOffers() ? childOfType<LobbyShopLayer>(screen) : nullptr;
        case Window::Tasks:
            return tapButton(screen, "btnTask") ? childOfType<LobbyDailyTaskLayer>(screen) : nullptr;
        case Window::Profile:
            if (!host.tapOn(eng::test::findOne(screen, "imgHead")))
                return nullptr;
            playFrames(30);
            return childOfType<LobbyHomeLayer>(screen);
        case Window::WorldChat: {
            auto* strip = inTree<Lobby_SmallChatLayer>(screen);
            eng::Node* button = strip ? eng::test::findOne(strip, "btnShowChat") : nullptr;
            if (!host.tapOn(button))
                return nullptr;
            playFrames(30);
            return childOfType<Lobby_ChatLayer>(screen);
        }
        case Window::None:
            break;
        }
        return nullptr;
    }
    // The top bar's catcher lies over its buttons without swallowing: a touch at the button.
    bool tapButton(LobbyLayer* screen, const std::string& name)
    {
        eng::Node* button = eng::test::findOne(screen, name);
        if (!button || !eng::test::isEffectivelyVisible(button))
            return false;
        const eng::Rect area = eng::test::worldRect(button);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        playFrames(30);
        return true;
    }

    eng::test::ChatTestServer chatServer;
};

Screen lobbyScreen(const std::string& name, Window window)
{
    return {name, [name, window] { return LobbyVisit().measure(window, name); }};
}

} // namespace

std::vector<Screen> lobbyScreens()
{
    return {lobbyScreen("lobby", Window::None), lobbyScreen("lobby with the shop", Window::Shop),
            lobbyScreen("lobby with the daily tasks", Window::Tasks),
            lobbyScreen("lobby with the profile", Window::Profile),
            lobbyScreen("lobby with the world chat", Window::WorldChat)};
}

} // namespace appflows
