/*
 * Checks the two-line chat strip inside a lobby screen that is built once per test and kept while
 * strips come and go. openStrip() has to run before line(), which reads the labels of the strip it
 * stored. post() hands a message to the strip on screen without adding it to the chat store, from
 * which a newly shown strip fills itself. The last test counts connections at a chat server.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/social/Lobby_SmallChatLayer.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/lobby/social/ChatWindowFixture.h"

namespace {

using chattest::kOtherId;

class SmallChatLayerTest : public chattest::ChatWindowFixture {
protected:
    // The strip as the lobby screen builds it.
    Lobby_SmallChatLayer* openStrip()
    {
        if (!lobby)
            lobby = openLobby();
        lobby->ShowSmallChat(0);
        host.step(30);
        strip = dynamic_cast<Lobby_SmallChatLayer*>(lobby->m_pSmallChat);
        return strip;
    }
    // Takes the lobby's strip away, so that the next one is built anew.
    void dropStrip()
    {
        // The node is taken out while the lobby's pointer can still reach it; clearing the pointer
        // first would leave the old strip on screen.
        if (lobby && lobby->m_pSmallChat)
            lobby->m_pSmallChat->removeFromParent();
        if (lobby)
            lobby->m_pSmallChat = nullptr;
        strip = nullptr;
    }
    // "name|message" of a line, "" while it is hidden.
    std::string line(int index) const
    {
        eng::Label* name = strip->GetNameLabel(index);
        eng::Label* message = strip->GetMessageLabel(index);
        if (!name->isVisible())
            return "";
        // A "?" marks a name shown without its message, so that this cannot pass for a hidden
        // line.
        return name->getString() + "|" + (message->isVisible() ? message->getString() : "?");
    }
    static CM_ChatMsgInfo from(const std::string& nickname, const std::string& content, int kind = 0,
                               int sender = kOtherId)
    {
        CM_ChatMsgInfo message = text(content, sender, nickname);
        message.iType = kind;
        return message;
    }

    LobbyLayer* lobby = nullptr;
    Lobby_SmallChatLayer* strip = nullptr;
};

TEST_F(SmallChatLayerTest, LinesFillThenShiftUp)
{
    ASSERT_NE(nullptr, openStrip());
    EXPECT_EQ("", line(0));
    EXPECT_EQ("", line(1));
    post(from("Ann", "one"));
    EXPECT_EQ("Ann:|one", line(0));
    EXPECT_EQ("", line(1));
    post(from("Bob", "two"));
    EXPECT_EQ("Ann:|one", line(0));
    EXPECT_EQ("Bob:|two", line(1));
    post(from("Cy", "three"));
    EXPECT_EQ("Bob:|two", line(0));
    EXPECT_EQ("Cy:|three", line(1));
    // Each message starts 5 points after the end of its own name, so the x differs from line to
    // line. Bob's line has moved from index 1 to 0 by now and must bring its x along.
    EXPECT_EQ(strip->GetMessageLabel(1)->getPositionX(), 40 + strip->GetNameLabel(1)->getContentSize().width + 5);
    EXPECT_EQ(40 + strip->GetNameLabel(0)->getContentSize().width + 5, strip->GetMessageLabel(0)->getPositionX())
        << "the moved line keeps the x of its message";
    EXPECT_EQ(12, strip->GetNameLabel(0)->getPositionY());
    EXPECT_EQ(-12, strip->GetNameLabel(1)->getPositionY());
}

TEST_F(SmallChatLayerTest, KindsEmotesAndTheOwnKindOne)
{
    struct Case {
        const char* name;
        CM_ChatMsgInfo message;
        std::string shown; // line 0 afterwards, "" when skipped
    };
    CM_ChatMsgInfo face = from("Dee", "");
    face.iFaceID = 104;
    // Kind 1 depends on the sender: shown from others, skipped from the player. Kind 0 is shown
    // even from the player, while kinds 2 and -1 are skipped.
    const std::vector<Case> cases = {
        {"emote", face, "Dee:|[FaceData]"},
        {"kind 1 of another player", from("Eve", "news", 1), "Eve:|news"},
        {"own kind 1", from("Me", "mine", 1, lobbytest::kOwnId), ""},
        {"own kind 0", from("Me", "mine", 0, lobbytest::kOwnId), "Me:|mine"},
        {"kind 2", from("Sys", "two", 2), ""},
        {"kind -1", from("Sys", "local", -1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropStrip();
        openStrip();
        post(c.message);
        EXPECT_EQ(c.shown, line(0));
    }
}

TEST_F(SmallChatLayerTest, TheNameIsCutTo62PointsAndTheMessageToTheRest)
{
    openStrip();
    post(from("Bartholomew-the-magnificent", std::string(80, 'w')));
    eng::Label* name = strip->GetNameLabel(0);
    eng::Label* message = strip->GetMessageLabel(0);
    const std::string shown = name->getString();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ("..:", shown.substr(shown.size() - 3));
    eng::Label* colon = eng::Label::createWithSystemFont(":", "arial", 18);
    // The 62 points limit the cut name with its dots; the colon's width is allowed on top. The
    // 0.01 absorbs float rounding.
    EXPECT_LE(name->getContentSize().width, 62 + colon->getContentSize().width + 0.01f);
    const float nameWidth = name->getContentSize().width;
    EXPECT_FLOAT_EQ(40 + nameWidth + 5, message->getPositionX());
    // Name and message share 200 points: a name 66 wide leaves 134 for the message, which then
    // starts at x 111.
    EXPECT_LE(message->getContentSize().width, 200 - nameWidth + 0.01f);
    EXPECT_LT(message->getString().size(), 80u);
}

TEST_F(SmallChatLayerTest, TheStoreFillsANewStripWithItsLastTwo)
{
    chat()->m_vcChatMsgDate = {from("Ann", "one"), from("Bob", "two"), from("Cy", "three")};
    openStrip();
    EXPECT_EQ("Bob:|two", line(0));
    EXPECT_EQ("Cy:|three", line(1));

    dropStrip();
    chat()->m_vcChatMsgDate = {from("Ann", "only")};
    openStrip();
    EXPECT_EQ("Ann:|only", line(0));
    EXPECT_EQ("", line(1));

    // Off the screen nothing is shown.
    eng::RefPtr<eng::Node> hold(strip);
    eng::Node* parent = strip->getParent();
    strip->removeFromParent();
    post(from("Bob", "missed"));
    EXPECT_EQ(nullptr, strip->GetNameLabel(1)) << "leaving took the lines";
    parent->addChild(strip); // built again from the store
    EXPECT_EQ("Ann:|only", line(0));
    EXPECT_EQ("", line(1));
    post(from("Bob", "seen"));
    EXPECT_EQ("Bob:|seen", line(1));
}

TEST_F(SmallChatLayerTest, ATapPlaysTheSoundAndAsksForTheChatWindow)
{
    openStrip();
    eng::test::CustomEventRecorder events({Lobby_SmallChatLayer::kClickEvent});
    eng::Files::getInstance()->addSearchPath(host.writablePath()); // the lobby set its own paths
    eng::test::AudioRecorder sounds;
    auto* button = dynamic_cast<eng::ui::Widget*>(strip->getChildByName("btnShowChat"));
    ASSERT_NE(nullptr, button);
    strip->OnBtnShowChatLayer(button);
    ASSERT_EQ(1, events.count(Lobby_SmallChatLayer::kClickEvent));
    EXPECT_EQ(nullptr, events.events().at(0).second);
    host.step(30); // queued sounds start on the sound tick
    EXPECT_EQ(1, buttonSounds(sounds)) << ::testing::PrintToString(sounds.lines());
}

// With the chat down, the strip's check after 20 s asks for a connection once, on the worker.
TEST_F(SmallChatLayerTest, TheCheckAsksForTheChatOnceWhileItIsDown)
{
    ASSERT_TRUE(serveChat());
    ASSERT_TRUE(connectChat()); // its connection counted before the count is taken
    // The chat goes down before the strip opens, and the count taken next is the base, with the
    // test's own connection already in it.
    Lobby_ChatManage::destroyInstance();
    const std::size_t connections = server.mainConnections();
    openStrip();
    // With this lobby timer stopped, a new connection cannot come from it.
    lobby->KillTimer(LobbyLayer::kChatTimer);
    passSeconds(19);
    EXPECT_EQ(connections, server.mainConnections());
    // 19 s bring nothing and the 20th brings one connection. It is waited for, as it is made on
    // another thread.
    passSeconds(1);
    ASSERT_TRUE(server.waitForMainConnections(connections + 1));
    ASSERT_TRUE(pump([&] { return chatClient()->HasLogined(); }));
    chatClient()->CloseAllSocketConnect(false);
    // Time for three more checks of 20 s passes with the chat closed again, and the total must
    // stay one above the base.
    passSeconds(60);
    EXPECT_EQ(connections + 1, server.mainConnections()) << "a failed check does not check again";
}

} // namespace
