/*
 * Drives the world chat window through its own buttons, edit box and list, and checks both what it
 * shows and the bytes the scripted server received. A fixture test first opens the window from the
 * strip, which fills the shared lobby and window pointers that the helpers read. Taps and typed
 * text then travel through the client to the server, while pushed notices come back the other way
 * and end as rows in the list. Sliding, fading and typing need stepped frames, so the number of
 * steps before a check matters. The character limit is tested alone, without lobby or server.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/social/Lobby_ChatLayer.h"
#include "lobby/social/Lobby_ChatSliderItem.h"
#include "lobby/social/Lobby_MassChatUI.h"
#include "lobby/social/Lobby_SmallChatLayer.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "tests/lobby/social/ChatWindowFixture.h"

namespace chattest {
namespace {

// The world chat window opened from the lobby's chat strip, against the scripted chat server.
class ChatLayerTest : public ChatWindowFixture {
protected:
    // Login done: the lobby is up, the chat connects, the strip slides in; a tap on it opens the
    // window, which slides in too.
    Lobby_ChatLayer* openFromStrip(int coolDown = 0)
    {
        // The player info has to be set before the chat connects, because the server sends it once
        // the login is through.
        server.setAfterAuthen({chat::playerInfo(kOwnId, coolDown, 100)});
        EXPECT_TRUE(serveChat());
        lobby = openChatLobby();
        lobby->KillTimer(LobbyLayer::kChainTimer); // no pop-up chain over the lobby
        lobby->ShowMaskLayout(false);
        EXPECT_TRUE(connectChat());
        host.step(30);
        EXPECT_TRUE(pump([&] { return chatClient()->GetCoolDown() == coolDown && lobby->m_pSmallChat; }));
        // EXPECT does not stop the function, so a missing strip is handed back as null and the
        // caller's ASSERT_NE ends the test.
        if (!lobby->m_pSmallChat)
            return nullptr;
        tapCentre(lobby->m_pSmallChat->getChildByName("btnShowChat"));
        window = Lobby_ChatLayer::shared();
        // Lets the slide end, since taps are aimed at where a node stands at that moment.
        host.step(30);
        return window;
    }
    // A missing node fails the test but leaves only this helper; the lines after the call still
    // run.
    void tapCentre(eng::Node* node)
    {
        ASSERT_NE(nullptr, node);
        const eng::Rect rect = eng::test::worldRect(node);
        host.tap(eng::Vec2(rect.getMidX(), rect.getMidY()));
    }
    eng::Node* background() const { return window->GetBackground(); }
    eng::Node* bottom() const { return background()->getChildByName("nodeBottom"); }
    void send() { tapCentre(bottom()->getChildByName("btnSend")); }
    void type(const std::string& text) { host.type(window->GetEditBox(), text); }
    // The texts of the tips on the window, oldest first.
    std::vector<std::string> tips() const
    {
        // Tips are found by node name among the children of the background, so a tip that has
        // faded and been removed no longer counts.
        std::vector<std::string> shown;
        for (eng::Node* child : background()->getChildren())
            if (child->getName() == "toastBg")
                shown.push_back(static_cast<eng::Label*>(child->getChildByName("txtDesc"))->getString());
        return shown;
    }
    std::vector<Lobby_ChatSliderItem*> rows() const
    {
        std::vector<Lobby_ChatSliderItem*> items;
        for (eng::ui::Widget* row : window->GetMassChat()->GetListView()->getItems())
            items.push_back(dynamic_cast<Lobby_ChatSliderItem*>(row->getChildByTag(Lobby_MassChatUI::kItemTag)));
        return items;
    }
    // The text of the n-th 0xC002 the server received (after its 44-byte head).
    std::string sentText(std::size_t index) const
    {
        const std::vector<std::string> sent = server.mainMessages(chat::kChatMass);
        // An index that was never sent gives a marker text, which makes the comparison fail
        // readably instead of reading past the end. An emote message is only the head, so it would
        // give an empty text.
        return index < sent.size() ? sent[index].substr(44) : std::string("<none>");
    }

    LobbyLayer* lobby = nullptr;
    // Not owned here. The helpers use it unchecked, so it must be set before background(), send(),
    // type(), tips() or rows() is called.
    Lobby_ChatLayer* window = nullptr;
};

TEST_F(ChatLayerTest, ATextTypedInTheWindowIsCutFilteredSentAndShownOnTheRight)
{
    // The word list has to be on disk before the client loads it, and loaded before the text is
    // sent.
    eng::test::writeText(host.writableFile("chat_sensitive.txt"), "bad\n");
    chatClient()->LoadLocalSensitiveText();
    ASSERT_NE(nullptr, openFromStrip());
    EXPECT_EQ(lobby, window->getParent());
    EXPECT_EQ(Lobby_ChatLayer::kZOrder, window->getLocalZOrder());
    EXPECT_EQ(eng::Vec2(0, 0), background()->getPosition()) << "slid in";
    EXPECT_EQ("Say something...", window->GetEditBox()->getPlaceHolder());

    // "B a D " is 6 characters, so 302 are typed and the cut to 256 leaves 250 of the x. The
    // filter then turns "B a D" into "**", ignoring case and blanks, which makes 253 bytes.
    // Filtering first would have left 253 of the x instead of 250.
    type("B a D " + std::string(296, 'x'));
    send();
    ASSERT_TRUE(server.waitForMain(chat::kChatMass, 1));
    const std::string expected = "** " + std::string(250, 'x');
    EXPECT_EQ(expected, sentText(0)) << "256 characters, then filtered";
    // The length field at offset 40 counts the text after the filter, here 253, not what was
    // typed.
    EXPECT_EQ(static_cast<int>(expected.size()), I32At(server.mainMessages(chat::kChatMass)[0], 40));
    EXPECT_EQ("", window->GetEditBox()->getText());
    ASSERT_EQ(1u, rows().size());
    Lobby_ChatSliderItem* echo = rows().back();
    EXPECT_EQ(expected, echo->GetMessage().strContent);
    // An own bubble hangs by its top right corner at 687 - 114 = 573; another player's hangs by
    // its top left corner at 114.
    EXPECT_EQ(eng::Vec2(1, 1), echo->GetBubble()->getAnchorPoint());
    EXPECT_EQ(687 - 114, echo->GetBubble()->getPositionX());

    chat::Content other = Sender(816, "hello from Robin");
    other.nickname = "Robin";
    ASSERT_TRUE(pushAndSync(chat::contentNotice(other)));
    ASSERT_EQ(2u, rows().size());
    Lobby_ChatSliderItem* left = rows().back();
    EXPECT_EQ("hello from Robin", left->GetMessage().strContent);
    EXPECT_EQ(eng::Vec2(0, 1), left->GetBubble()->getAnchorPoint());
    EXPECT_EQ(114, left->GetBubble()->getPositionX());

    // Kind 1 reaches the strip but not the window.
    ASSERT_TRUE(pushAndSync(chat::contentNotice(Sender(817, "a notice", 1))));
    EXPECT_EQ(2u, rows().size());
}

TEST_F(ChatLayerTest, TipsForAnEmptyTextTheCoolDownAndALostConnection)
{
    ASSERT_NE(nullptr, openFromStrip(10));
    send();
    EXPECT_EQ(std::vector<std::string>{"Please enter a message."}, tips());
    type("   ");
    send();
    EXPECT_EQ("", window->GetEditBox()->getText()) << "a blank text is emptied";
    EXPECT_EQ(2u, tips().size());
    EXPECT_EQ("Please enter a message.", tips().back());
    // Clears the screen of tips so that the counts below start from zero.
    host.step(200); // the tips fade away
    EXPECT_TRUE(tips().empty());

    type("first");
    send();
    ASSERT_TRUE(server.waitForMain(chat::kChatMass, 1));
    type("second");
    send();
    // The wait is counted on the wall clock: 10 - 4 = 6 seconds are left in the second tip, while
    // the first is still up.
    host.setWall(eng::Clock::getInstance().nowSeconds() + 4);
    send();
    EXPECT_EQ((std::vector<std::string>{"Please wait 10 seconds before sending again.",
                                        "Please wait 6 seconds before sending again."}),
              tips());
    EXPECT_EQ("second", window->GetEditBox()->getText()) << "the text waits";
    tapCentre(background()->getChildByName("btnFace"));
    host.step(20);
    tapCentre(background()->getChildByName("nodeFace")->getChildByName("btn2"));
    EXPECT_EQ(3u, tips().size()) << "an emote waits too";
    // Nothing sent can be shown only after all earlier traffic has arrived; the barrier makes the
    // count of 1 mean that "second" and the emote were held back.
    ASSERT_TRUE(sentBarrier());
    EXPECT_EQ(1u, server.mainMessages(chat::kChatMass).size());

    host.step(200);
    // Moves 20 seconds on, past the cool-down of 10, so the next tip can come only from the lost
    // connection.
    host.setWall(eng::Clock::getInstance().nowSeconds() + 20);
    server.drop();
    // The client must have noticed the drop before the button is tapped.
    ASSERT_TRUE(pump([&] { return !mainOpen(); }));
    send();
    EXPECT_EQ(std::vector<std::string>{"Network error!"}, tips());
    EXPECT_EQ("second", window->GetEditBox()->getText()) << "the text is kept";
    tapCentre(background()->getChildByName("btnFace"));
    host.step(20);
    tapCentre(background()->getChildByName("nodeFace")->getChildByName("btn2"));
    EXPECT_EQ(2u, tips().size());
    EXPECT_EQ("Network error!", tips().back());
    EXPECT_EQ(1u, server.mainMessages(chat::kChatMass).size());
}

TEST_F(ChatLayerTest, AnEmotePickedFromThePanelIsSentAndShown)
{
    ASSERT_NE(nullptr, openFromStrip());
    eng::Node* panel = window->GetFacePanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->isVisible());
    tapCentre(background()->getChildByName("btnFace"));
    host.step(20);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(1.0f, panel->getScale());
    auto* emote = panel->getChildByName("btn3")->getChildByName("sprEmote");
    ASSERT_NE(nullptr, emote);
    EXPECT_EQ(eng::Vec2(50, 46), emote->getPosition());
    EXPECT_EQ(frame("common_emote_3.png"), static_cast<eng::Sprite*>(emote)->getSpriteFrame());

    tapCentre(panel->getChildByName("btn4"));
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(server.waitForMain(chat::kChatMass, 1));
    const std::string sent = server.mainMessages(chat::kChatMass)[0];
    // An emote is the bare 44-byte head: the face number stands at offset 16 and no text follows.
    EXPECT_EQ(44u, sent.size());
    EXPECT_EQ(4, I32At(sent, 16));
    ASSERT_EQ(1u, rows().size());
    ASSERT_NE(nullptr, rows()[0]->GetEmote());
    EXPECT_EQ("eff_spine_a_ex_angry", rows()[0]->GetEmote()->getName());

    // Another player's emote arrives on the left.
    chat::Content other = Sender(816, "");
    other.face = 107;
    ASSERT_TRUE(pushAndSync(chat::contentNotice(other)));
    ASSERT_EQ(2u, rows().size());
    EXPECT_EQ("eff_spine_a_ex_shock", rows()[1]->GetEmote()->getName());
    // For an emote the bubble's parent is what gets placed, so the position is read there.
    EXPECT_EQ(169, rows()[1]->GetBubble()->getParent()->getPositionX());
}

TEST_F(ChatLayerTest, ACloseTapWhileTypingOnlyEndsTheTyping)
{
    ASSERT_NE(nullptr, openFromStrip());
    type("half a sentence");
    EXPECT_TRUE(window->IsEditing());
    // A point whose tap closes the window when nobody is typing, as the last tap of this test
    // shows.
    const eng::Vec2 outside(1100, 360);
    host.tap(outside);
    host.step(30);
    EXPECT_FALSE(window->IsEditing());
    EXPECT_FALSE(window->IsClosing());
    EXPECT_EQ(window, Lobby_ChatLayer::shared());

    // After return the typing lasts a tenth of a second more; a tap within it is taken the same way.
    host.pressReturn(window->GetEditBox());
    // Ten steps outlast the tenth of a second after return, so the next typing starts from a
    // finished one.
    host.step(10);
    type(" more");
    EXPECT_TRUE(window->IsEditing());
    host.pressReturn(window->GetEditBox());
    EXPECT_TRUE(window->IsEditing());
    host.tap(outside);
    EXPECT_FALSE(window->IsClosing());
    host.step(10);
    EXPECT_FALSE(window->IsEditing());

    host.tap(outside);
    EXPECT_TRUE(window->IsClosing());
    chat::Content late = Sender(816, "too late");
    // The notice is pushed while the window slides out, so closing has to cope with a message
    // arriving late.
    server.push(chat::contentNotice(late));
    host.step(40);
    // Asked through shared(), because the window pointer must not be used once the window has
    // closed.
    EXPECT_EQ(nullptr, Lobby_ChatLayer::shared()) << "closed after sliding out";
}

TEST_F(ChatLayerTest, TheTabsShowTheWorldOrTheFriends)
{
    ASSERT_NE(nullptr, openFromStrip());
    eng::Node* tabs = background()->getChildByName("nodeTab");
    // The chosen tab shows its "_s" sprite and hides its button, so only the other tab can be
    // tapped. Button names count from 1, GetCurrentTab from 0.
    auto visible = [&](const char* name) { return tabs->getChildByName(name)->isVisible(); };
    EXPECT_TRUE(window->GetMassChat()->isVisible());
    EXPECT_FALSE(background()->getChildByName("nodeFriend")->isVisible());
    EXPECT_FALSE(visible("btnTab1"));
    EXPECT_TRUE(visible("btnTab2"));
    tapCentre(tabs->getChildByName("btnTab2"));
    EXPECT_EQ(1, window->GetCurrentTab());
    EXPECT_FALSE(window->GetMassChat()->isVisible());
    EXPECT_FALSE(bottom()->isVisible());
    EXPECT_FALSE(background()->getChildByName("btnFace")->isVisible());
    EXPECT_TRUE(background()->getChildByName("nodeFriend")->isVisible());
    EXPECT_TRUE(visible("sprTab2_s"));
    EXPECT_FALSE(visible("sprTab1_s"));
    EXPECT_TRUE(visible("btnTab1"));
    EXPECT_FALSE(visible("btnTab2"));
    tapCentre(tabs->getChildByName("btnTab1"));
    EXPECT_EQ(0, window->GetCurrentTab());
    EXPECT_TRUE(window->GetMassChat()->isVisible());
}

// The lobby played through: the chat comes up, the strip fills, the window opens from it; a text
// and an emote go both ways; after a drop the lobby's timer brings the chat back and new messages
// reach the strip and the open window again.
TEST_F(ChatLayerTest, TheLobbyChatPlayedBothWaysAndAfterAReconnect)
{
    // Opened by hand rather than with openFromStrip, because a message has to arrive between the
    // strip's appearance and the window's opening.
    ASSERT_TRUE(serveChat());
    lobby = openChatLobby();
    lobby->KillTimer(LobbyLayer::kChainTimer);
    lobby->ShowMaskLayout(false);
    ASSERT_TRUE(connectChat());
    host.step(30);
    auto* strip = dynamic_cast<Lobby_SmallChatLayer*>(lobby->m_pSmallChat);
    ASSERT_NE(nullptr, strip) << "the strip slides in with the chat";
    chat::Content robin = Sender(816, "hi all");
    robin.nickname = "Robin";
    ASSERT_TRUE(pushAndSync(chat::contentNotice(robin)));
    EXPECT_EQ("Robin:", strip->GetNameLabel(0)->getString());
    EXPECT_EQ("hi all", strip->GetMessageLabel(0)->getString());

    tapCentre(strip->getChildByName("btnShowChat"));
    window = Lobby_ChatLayer::shared();
    ASSERT_NE(nullptr, window);
    host.step(30);
    ASSERT_EQ(1u, rows().size()) << "the stored message";
    EXPECT_EQ("hi all", rows()[0]->GetMessage().strContent);

    type("hello Robin");
    send();
    ASSERT_TRUE(server.waitForMain(chat::kChatMass, 1));
    EXPECT_EQ("hello Robin", sentText(0));
    tapCentre(background()->getChildByName("btnFace"));
    host.step(20);
    tapCentre(window->GetFacePanel()->getChildByName("btn1"));
    ASSERT_TRUE(server.waitForMain(chat::kChatMass, 2));
    // Texts and emotes share one message id, so the emote is the second entry, at index 1.
    EXPECT_EQ(1, I32At(server.mainMessages(chat::kChatMass)[1], 16));
    chat::Content wink = Sender(816, "");
    wink.nickname = "Robin";
    wink.face = 5;
    ASSERT_TRUE(pushAndSync(chat::contentNotice(wink)));
    // Robin's stored text, the own text, the own emote and Robin's emote, in that order.
    ASSERT_EQ(4u, rows().size());
    EXPECT_TRUE(rows()[1]->GetMessage().bMyself);
    EXPECT_EQ("eff_spine_a_ex_happy", rows()[2]->GetEmote()->getName());
    EXPECT_EQ("eff_spine_a_ex_money", rows()[3]->GetEmote()->getName());
    EXPECT_FALSE(rows()[3]->GetMessage().bMyself);
    EXPECT_EQ("Me:", strip->GetNameLabel(0)->getString()) << "the own emote moved up";
    EXPECT_EQ("[FaceData]", strip->GetMessageLabel(1)->getString());

    server.drop();
    ASSERT_TRUE(pump([&] { return !mainOpen(); }));
    passSeconds(20);
    // A notice pushed before the new login is through could miss the client, so the login is
    // awaited first.
    ASSERT_TRUE(pump([&] { return chatClient()->HasLogined(); }));
    ASSERT_TRUE(pushAndSync(chat::contentNotice(Sender(818, "back again"))));
    // The four earlier rows outlive the reconnect and the new message is added below them.
    ASSERT_EQ(5u, rows().size());
    EXPECT_EQ("back again", rows()[4]->GetMessage().strContent);
    EXPECT_EQ("back again", strip->GetMessageLabel(1)->getString());
    type("still here");
    send();
    ASSERT_TRUE(server.waitForMain(chat::kChatMass, 3));
    // The server's record runs on across both connections: text, emote, then this text at index 2.
    EXPECT_EQ("still here", sentText(2));
}

TEST(ChatLayerLimitTest, GetLimitCharCountsCharactersAndBytes)
{
    // Two limits apply at once: length is the size of the buffer in bytes, with its closing zero,
    // and maximum is a number of characters.
    struct Case {
        std::string source;
        int length;
        int maximum;
        std::string taken;
    };
    const std::string four = "\xF0\x9F\x98\x80"; // one four-byte character
    std::string many;
    for (int i = 0; i < 256; ++i)
        many += four;
    // 256 four-byte characters need 1024 bytes, but a length of 1024 leaves 1023 beside the zero.
    // With a maximum of 3, "h\xC3\xA9l" is taken: 3 characters in 4 bytes. A length of 3 leaves
    // room for "ab". A text of blanks alone becomes empty, while blanks around other text stay.
    const std::vector<Case> cases = {
        {std::string(300, 'a'), 1024, 256, std::string(256, 'a')},
        {many, 1024, 256, many.substr(0, 1023)}, // the last character cut at 1023 bytes
        {"   ", 1024, 256, ""},
        {"  a  ", 1024, 256, "  a  "},
        {"h\xC3\xA9llo", 1024, 3, "h\xC3\xA9l"},
        {"abc", 3, 256, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 12));
        // Four spare bytes filled with 'Z' follow the allowed length; the first of them must still
        // be 'Z' after the call, which shows that the closing zero was written within the length.
        std::vector<char> destination(static_cast<std::size_t>(c.length) + 4, 'Z');
        Lobby_ChatLayer::GetLimitChar(c.source.c_str(), destination.data(), c.length, c.maximum);
        EXPECT_EQ(c.taken, std::string(destination.data()));
        EXPECT_EQ('Z', destination[static_cast<std::size_t>(c.length)]);
    }
}

} // namespace
} // namespace chattest
