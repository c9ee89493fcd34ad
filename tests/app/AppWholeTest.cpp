#include <algorithm>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/BasePopView.h"
#include "scene/VexaUserIcon.h"
#include "support/ChatMessages.h"
#include "support/ChatTestServer.h"
#include "tests/app/AppWholeFixture.h"

namespace {

using appwhole::AppWholeTest;

// A window of the lobby: the button that opens it, what it is, and the buttons inside it that
// lead to its tabs and pages (tapped in turn, each looked at) or to windows of their own (opened,
// looked at and closed).
struct LobbyWindow {
    const char* button;
    const char* what;
    const char* type;
    std::vector<const char*> tabs;
    std::vector<const char*> windows;
};

const std::vector<LobbyWindow> kLobbyWindows = {
    {"btnMail", "the mail", "LobbyMailLayer", {}, {}},
    {"btnShop", "the shop", "LobbyShopLayer", {}, {"btnVip"}},
    {"btnNotice", "the bulletins", "QZ_BullListLayer", {}, {}},
    {"btnVip", "the VIP window", "LobbyVipLayer", {}, {}},
    {"btnDecorate", "the decorations", "LobbyHomeLayer",
     {"btnDecorate/btn1", "btnDecorate/btn2", "btnDecorate/btn0"}, {}},
    {"btnTask", "the daily tasks", "LobbyDailyTaskLayer", {}, {}},
    {"btnOffer", "the one-coin gift", "Lobby100GiftLayer", {}, {}},
    {"btnSign", "the sign-in", "LobbyDailySignLayer", {}, {}},
    {"btnTurnTable", "the prize wheel", "LobbyTurnTableMainWin", {}, {}},
    {"btnSend", "sending coins", "LobbySendMainWin", {"recordBtn"}, {}},
    {"btnKOL", "the referrer binding", "LobbyKOLInviteLayer", {}, {"btnConfirm"}},
    {"btnBingo", "bingo", "LobbyBingoLayer", {}, {}},
    {"btnInvite", "the invitations", "LobbyInviteActLayer", {}, {"btnCopy", "btnHelp"}},
    {"btnShowChat", "the world chat", "Lobby_ChatLayer", {}, {"btnSend"}},
    {"btnRank", "the leaderboards", "LobbyRanklayer", {"btnCoinRank", "btnVipRank"}, {}},
    {"imgHead", "the profile", "LobbyHomeLayer", {"btnProfile/btn1", "btnProfile/btn0"},
     {"btnAvatar", "imgNameBg/btnInvisible", "imgStatusBG/btnInvisible"}},
};

// The entries of the lobby's menu.
const std::vector<LobbyWindow> kMenuWindows = {
    {"btnSetting", "the settings", "LobbySetting", {}, {"btnProxy", "btnDelete"}},
    {"btnAccount", "the account", "LobbyAccMgr", {}, {"btnPWDSet"}},
    {"btnAccount", "the account", "LobbyAccMgr", {}, {"btnBindPhone"}},
    {"btnHelp", "the rules and help", "LobbyGameHelp", {"btnVuduPlus", "btnBaccaVudu", "btnVudu"}, {}},
    {"btnCDKey", "the redeem code", "LobbyCDKeyLayer", {}, {}},
};

// The lobby with the world chat's server listed and a first message waiting there.
class AppWholeLobbyTest : public AppWholeTest {
protected:
    AppWholeLobbyTest()
    {
        namespace chat = eng::test::chat;
        chat::Content hello;
        hello.text = "Good luck at the tables!";
        chatServer.setAfterAuthen({chat::playerInfo(appwhole::kUserId, 0, 0), chat::history({hello})});
        EXPECT_TRUE(chatServer.start());
        backEnd.answer(53, appwhole::RoomListReply(0, {}, chatServer.port()));
    }
    // Opens the window, goes through its tabs and the windows inside it, closes it.
    void visit(const LobbyWindow& window)
    {
        SCOPED_TRACE(window.what);
        const std::vector<eng::Node*> before = windows();
        openAndClose(shown(lobby(), window.button), window.what, [&] {
            eng::Node* own = ownWindow(before, window.type);
            ASSERT_NE(nullptr, own) << window.what << ": no " << window.type << " opened";
            for (const char* tab : window.tabs) {
                eng::Node* button = shown(own, tab);
                ASSERT_NE(nullptr, button) << window.what << ": no " << tab;
                EXPECT_TRUE(tapOn(button, std::string(window.what) + ": " + tab));
                play(1);
                checkScreen(std::string(window.what) + ", " + tab);
            }
            for (const char* inner : window.windows)
                openAndClose(shown(own, inner), std::string(window.what) + ", " + inner);
        });
    }
    // The window of the type that the button opened, with what came along with it (before it or
    // on top of it) closed.
    eng::Node* ownWindow(const std::vector<eng::Node*>& before, const std::string& type)
    {
        for (int round = 0; round < 4; ++round) {
            const std::vector<eng::Node*> now = windows();
            const auto own = std::find_if(now.begin(), now.end(), [&](eng::Node* window) {
                return std::find(before.begin(), before.end(), window) == before.end() && typeName(window) == type;
            });
            if (own != now.end()) {
                closeWindowsSince(std::vector<eng::Node*>(now.begin(), own + 1), type + ": the pop-ups over it");
                // A pop-up of its own that goes by itself (the leaderboards' first place) is waited for.
                eng::Node* window = *own;
                EXPECT_TRUE(playUntil([window] { return !hasPopUp(window); }, 600)) << type;
                checkScreen(type);
                return window;
            }
            if (now.empty() || std::find(before.begin(), before.end(), now.back()) != before.end())
                return nullptr;
            eng::Node* close = closeButtonOf(now.back());
            if (!close || !host.tapOn(close))
                return nullptr;
            play(1);
        }
        return nullptr;
    }
    static bool hasPopUp(eng::Node* window)
    {
        for (eng::Node* child : window->getChildren())
            if (dynamic_cast<BasePopView*>(child) && child->isRunning() && child->isVisible())
                return true;
        return false;
    }    void openMenu()
    {
        // The menu folds out (and in) by its button.
        for (int tap = 0; tap < 2 && !shown(lobby(), "btnSetting"); ++tap) {
            ASSERT_TRUE(tapOn(shown(lobby(), "btnMenu"), "the lobby's menu"));
            play(1);
        }
    }

    eng::test::ChatTestServer chatServer;
};

// A guest login to the lobby, every window the lobby opens (with its tabs and the windows it
// opens in turn), each tapped open where its button is drawn and closed again, and the menu's
// exit back to the login screen: nothing the screens load is missing, no text shown (toasts and
// message boxes too) is empty, a placeholder, a format never filled in or a key.
TEST_F(AppWholeLobbyTest, TheLobbyAndEveryWindowItOpensShowWhatTheyLoad)
{
    ASSERT_TRUE(loginToLobby());
    // The lobby's pack came in, the player's own picture too.
    const std::string writable = eng::Files::getInstance()->getWritablePath();
    for (const char* file : {"game_info.conf", "lobby_shop_0.conf", "lobby_bg.jpg", "images/chat_bubble.plist"})
        EXPECT_TRUE(eng::Files::getInstance()->isFileExist(writable + file)) << file;
    auto* icon = dynamic_cast<VexaUserIcon*>(shown(lobby(), "userIcon"));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(VexaGameImgDownLoadLogic::PicturePath(VexaUserIcon::HeadDir(), VexaUserIcon::CacheKey(appwhole::kUserId)),
              icon->GetShownHead());

    for (const LobbyWindow& window : kLobbyWindows)
        visit(window);
    for (const LobbyWindow& window : kMenuWindows) {
        openMenu();
        visit(window);
    }
    // The menu's exit logs out: the login screen again.
    openMenu();
    ASSERT_TRUE(tapOn(shown(lobby(), "btnExit"), "the menu's exit"));
    ASSERT_TRUE(playUntil([] { return login() && login()->isRunning() && !lobby(); }, 600));
    play(1);
    checkScreen("the login screen after the exit");
    EXPECT_GT(m_textsSeen, 300);
    expectGameTextLines(8);
    EXPECT_EQ("", problems()) << "on the screens reached";
}

} // namespace
