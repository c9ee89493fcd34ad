#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/social/ChatContactLists.h"
#include "lobby/social/ChatTextFilter.h"
#include "support/GameTestServer.h"
#include "tests/lobby/social/ChatServerFixture.h"

namespace chattest {
namespace {

std::string Head(uint16_t id, std::size_t size)
{
    std::string bytes(size, '\0');
    bytes[0] = 3;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes;
}

void Put32(std::string& bytes, std::size_t offset, int32_t value) { std::memcpy(&bytes[offset], &value, 4); }

int32_t FloatBits(float value)
{
    int32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

class ChatMessagesTest : public ChatServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(serveChat());
        ASSERT_TRUE(connectChat());
        ASSERT_TRUE(server.waitForMain(chat::kMyselfOnline, 1));
    }
    // Messages in one write, then the sync marker.
    bool pushAll(const std::vector<std::string>& messages)
    {
        std::string bytes;
        for (const std::string& message : messages)
            bytes += eng::test::tcpFrame(message);
        server.pushBytes(bytes);
        return sync();
    }
    bool storeWorldMessages(int count)
    {
        std::vector<std::string> messages;
        for (int i = 1; i <= count; ++i)
            messages.push_back(chat::contentNotice(Sender(1000 + i, "m" + std::to_string(i))));
        return pushAll(messages);
    }
    std::vector<CM_ChatMsgInfo>& stored() { return chatClient()->m_vcChatMsgDate; }
    // The newest message of the id on the main socket, after everything sent so far arrived.
    std::string lastSent(uint16_t id, std::size_t count)
    {
        EXPECT_TRUE(server.waitForMain(id, count));
        const std::vector<std::string> messages = server.mainMessages(id);
        return messages.empty() ? std::string() : messages.back();
    }
};

// A received world message becomes a record with every field, filtered, stored and posted.
TEST_F(ChatMessagesTest, AWorldMessageIsStoredAndPosted)
{
    Lobby_ChatManage* chat = chatClient();
    chat->GetTextFilter().SetSensitiveWords({"bad"});
    chat::Content content = Sender(900, "a b.a.d!\r\n\r\nline");
    content.nickname = "Robin";
    content.level = 12.5f;
    content.head = 4;
    content.vip = 3;
    content.gender = 1;
    content.coins = 77777;
    content.frame = 1201;
    content.headUrl = "http://127.0.0.1:9/robin.png";
    content.face = -1;
    content.bubble = 502;
    host.setWall(1800000000);
    ASSERT_TRUE(pushAndSync(chat::contentNotice(content)));
    ASSERT_EQ(1u, stored().size());
    const CM_ChatMsgInfo& info = stored()[0];
    EXPECT_EQ(900, info.iUserID);
    EXPECT_EQ("Robin", info.strNickName);
    EXPECT_EQ(FloatBits(12.5f), info.iLevel);
    EXPECT_EQ(4, info.iHeadType);
    EXPECT_EQ(3, info.iVipLevel);
    EXPECT_EQ(1, info.iSex);
    EXPECT_EQ(77777, info.llMoney);
    EXPECT_EQ(1201, info.iFrameID);
    EXPECT_EQ("http://127.0.0.1:9/robin.png", info.strHeadUrl);
    EXPECT_EQ(-1, info.iFaceID);
    EXPECT_EQ(502, info.iBubbleID);
    EXPECT_EQ(0, info.iType);
    EXPECT_EQ(1800000000, info.iTime);
    EXPECT_EQ(0, info.bMyself);
    EXPECT_EQ(0, info.bLocalEcho);
    EXPECT_EQ(-1, info.iMsgID);
    EXPECT_EQ("a **!\nline", info.strContent) << "masked and its line breaks collapsed";
    ASSERT_EQ(1u, postedMessages().size());
    EXPECT_EQ(info.strContent, postedMessages()[0].strContent);
}

// Kinds: 246 is dropped; own world messages are dropped (the echo is there); other kinds are
// posted unfiltered and not stored; a blacklisted sender is dropped.
TEST_F(ChatMessagesTest, KindsOwnMessagesAndTheBlacklist)
{
    chatClient()->GetTextFilter().SetSensitiveWords({"bad"});
    CM_BlacklistUserInfo blocked;
    blocked.iUserID = 666;
    ASSERT_TRUE(chatClient()->AddBlacklistUserInfo(kOwnId, blocked));
    struct Case {
        chat::Content content;
        bool posted;
        bool storedToo;
        std::string shown;
    };
    const Case cases[] = {
        {Sender(900, "world bad"), true, true, "world **"},
        {Sender(900, "skipped", 246), false, false, ""},
        {Sender(kOwnId, "own world"), false, false, ""},
        {Sender(kOwnId, "own kind one bad", 1), true, false, "own kind one bad"},
        {Sender(901, "system bad", -1), true, false, "system bad"},
        {Sender(666, "blocked"), false, false, ""},
        {Sender(666, "blocked kind two", 2), false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.text);
        const std::size_t postedBefore = postedMessages().size();
        const std::size_t storedBefore = stored().size();
        ASSERT_TRUE(pushAndSync(chat::contentNotice(c.content)));
        ASSERT_EQ(postedBefore + (c.posted ? 1 : 0), postedMessages().size());
        EXPECT_EQ(storedBefore + (c.storedToo ? 1 : 0), stored().size());
        if (c.posted) {
            EXPECT_EQ(c.shown, postedMessages().back().strContent);
            EXPECT_EQ(c.content.kind, postedMessages().back().iType);
        }
    }
}

// The bound of the list applies to server messages of kind 0 only, compared as an unsigned number.
TEST_F(ChatMessagesTest, TheBoundOfTheList)
{
    struct Case {
        int bound;
        int stored;
        bool echoFirst;
        std::size_t size;
        std::string first;
    };
    const Case cases[] = {
        {100, 100, false, 100, "m2"},  // the oldest goes
        {100, 100, true, 101, "m2"},   // an echo makes 101; the next message keeps 101
        {0, 3, false, 3, "m2"},        // at or below the size: one out, one in
        {0, 0, false, 1, "new"},       // an empty list takes the message
        {-1, 3, false, 4, "m1"},       // a negative bound never removes
        {2, 5, false, 5, "m2"},        // one removal per message, no shrinking to the bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        SCOPED_TRACE(c.stored);
        chatClient()->ClearChatData();
        ASSERT_TRUE(storeWorldMessages(c.stored));
        ASSERT_TRUE(pushAndSync(chat::playerInfo(kOwnId, 0, c.bound)));
        EXPECT_EQ(c.bound, chatClient()->GetMsgBound());
        if (c.echoFirst) {
            char text[] = "echo";
            chatClient()->SendChatContentMassReq(text, 4, 0);
            EXPECT_EQ(static_cast<std::size_t>(c.stored) + 1, stored().size());
        }
        ASSERT_TRUE(pushAndSync(chat::contentNotice(Sender(2000, "new"))));
        ASSERT_EQ(c.size, stored().size());
        EXPECT_EQ(c.first, stored().front().strContent);
        EXPECT_EQ("new", stored().back().strContent);
    }
}

// History fills only an empty list; each record's text follows its fixed part; own records take
// the user's own data; reading stops at the first record that does not fit.
TEST_F(ChatMessagesTest, TheHistoryFillsAnEmptyList)
{
    chat::Content own = Sender(kOwnId, "mine");
    own.nickname = "Stale";
    own.time = 1700000000;
    chat::Content empty = Sender(901, "");
    chat::Content other = Sender(902, "third", 3);
    chat::Content fourth = Sender(903, "fourth");
    fourth.time = 1700000123;
    ASSERT_TRUE(pushAndSync(chat::history({own, empty, other, fourth})));
    ASSERT_EQ(3u, stored().size()) << "kind 3 is posted, not stored";
    EXPECT_EQ("mine", stored()[0].strContent);
    EXPECT_EQ(1, stored()[0].bMyself);
    EXPECT_EQ("Myself", stored()[0].strNickName) << "own records show the user model";
    EXPECT_EQ(7, stored()[0].iHeadType);
    EXPECT_EQ(1700000000, stored()[0].iTime);
    EXPECT_EQ("", stored()[1].strContent);
    EXPECT_EQ(901, stored()[1].iUserID);
    EXPECT_EQ("fourth", stored()[2].strContent);
    EXPECT_EQ(1700000123, stored()[2].iTime);
    EXPECT_EQ(4u, postedMessages().size());

    // A list holding messages ignores the next history whole.
    ASSERT_TRUE(pushAndSync(chat::history({Sender(904, "late")})));
    EXPECT_EQ(3u, stored().size());
    EXPECT_EQ(0u, countPosted("late"));
}

TEST_F(ChatMessagesTest, HistoryReadingStopsAtTheFirstBadRecord)
{
    struct Case {
        std::string label;
        std::string message;
        std::size_t kept;
    };
    std::string longText = chat::history({Sender(901, "one"), Sender(902, "two")});
    Put32(longText, 16 + 288 + 3 + 284, 500); // the second text runs past the end
    std::string smallFixed = chat::history({Sender(901, "one"), Sender(902, "two")});
    Put32(smallFixed, 16 + 288 + 3 + 280, 100);
    std::string negative = chat::history({Sender(901, "one"), Sender(902, "two")});
    Put32(negative, 16 + 288 + 3 + 284, -10);
    std::string tooMany = chat::history({Sender(901, "one")}, 1000000);
    std::string cut = chat::history({Sender(901, "one"), Sender(902, "two")});
    cut.resize(cut.size() - 5);
    const Case cases[] = {
        {"text past the end", longText, 1},
        {"fixed part below 288", smallFixed, 1},
        {"negative text length", negative, 1},
        {"count above the records", tooMany, 1},
        {"message cut inside a record", cut, 1},
        {"count only", Head(chat::kHistoryMsg, 16), 0},
        {"no count", Head(chat::kHistoryMsg, 15), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        chatClient()->ClearChatData();
        ASSERT_TRUE(pushAndSync(c.message));
        EXPECT_EQ(c.kept, stored().size());
        EXPECT_TRUE(mainOpen());
    }
}

// Every handler checks the length against its last field; a short message is dropped whole.
TEST_F(ChatMessagesTest, ShortMessagesAreDropped)
{
    ASSERT_TRUE(pushAndSync(chat::playerInfo(kOwnId, 12, 50)));
    ASSERT_EQ(12, chatClient()->GetCoolDown());
    std::string shortContent = chat::contentNotice(Sender(900, ""));
    shortContent.resize(303);
    std::string offsetPastEnd = chat::contentNotice(Sender(900, "outside"), 400);
    std::string negativeOffset = chat::contentNotice(Sender(900, "negative"), 0x7FFFFFF0);
    std::string longText = chat::contentNotice(Sender(900, std::string(4096, 'x')));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"player info one byte short", chat::playerInfo(kOwnId, 99, 1).substr(0, 319)},
        {"refresh one byte short", chat::refreshRes(99).substr(0, 59)},
        {"content one byte short", shortContent},
        {"content text past the end", offsetPastEnd},
        {"content text offset far out", negativeOffset},
        {"content text above 4095 bytes", longText},
        {"kick-out one byte short", chat::kickOut(0).substr(0, 13)},
        {"server list one byte short", chat::serverList(0, {}).substr(0, 15)},
        {"authentication result without its byte", chat::authenRes(1).substr(0, 12)},
        {"head only", Head(chat::kChatContent, 11)},
    };
    for (const auto& [label, message] : cases) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(pushAndSync(message));
        EXPECT_TRUE(mainOpen());
        EXPECT_TRUE(secondOpen());
        EXPECT_EQ(12, chatClient()->GetCoolDown());
        EXPECT_EQ(50, chatClient()->GetMsgBound());
        EXPECT_TRUE(stored().empty());
        EXPECT_TRUE(postedMessages().empty());
    }
}

// The text is read at the offset the message gives, also when that lies among the fixed
// fields: here the start of the head address.
TEST_F(ChatMessagesTest, TheContentTextIsReadAtItsOffsetAnywhereInTheMessage)
{
    chat::Content content = Sender(900, "123456789");
    content.headUrl = "greetings from the head field";
    ASSERT_TRUE(pushAndSync(chat::contentNotice(content, 92)));
    ASSERT_EQ(1u, stored().size());
    EXPECT_EQ("greetings", stored()[0].strContent);
    EXPECT_EQ("greetings from the head field", stored()[0].strHeadUrl);
    ASSERT_EQ(1u, postedMessages().size());
    EXPECT_EQ("greetings", postedMessages()[0].strContent);

    // Text at the very start of the message: its head bytes, up to the first zero.
    content.kind = 1;
    content.text = "abc";
    ASSERT_TRUE(pushAndSync(chat::contentNotice(content, 0)));
    ASSERT_EQ(2u, postedMessages().size());
    EXPECT_EQ(std::string(1, '\3'), postedMessages()[1].strContent);
}

// A server list whose count names more entries than it holds takes the entries present.
TEST_F(ChatMessagesTest, AServerListCountIsCutToItsEntries)
{
    const uint16_t dead = eng::test::TcpTestServer::unusedPort();
    eng::test::LogRecorder logs;
    server.push(chat::serverList(50, {{"127.0.0.1", dead}, {"127.0.0.1", server.port()}}, 9));
    ASSERT_TRUE(pump([&] { return server.mainConnections() == 2 && chatClient()->HasLogined(); }));
    EXPECT_EQ(2, logs.count("Connect room socket."));
    EXPECT_EQ(1, logs.count("cut to the 2 entries present"));
}

// The player info sets the chat user id, the cool-down and the bound; 0xC010 restarts the
// cool-down only when its value changes.
TEST_F(ChatMessagesTest, TheCoolDown)
{
    host.setWall(1800000000);
    ASSERT_TRUE(pushAndSync(chat::playerInfo(kOwnId, 0, 100)));
    EXPECT_EQ(kOwnId, chatClient()->GetChatUserID());
    EXPECT_FALSE(chatClient()->IsInCoolDown(1800000000));
    ASSERT_TRUE(pushAndSync(chat::refreshRes(30)));
    EXPECT_EQ(30, chatClient()->GetCoolDown());
    EXPECT_EQ(1800000000, chatClient()->GetLastSendTime());
    EXPECT_EQ(20, chatClient()->GetCoolDownLeft(1800000010));
    passSeconds(5);
    ASSERT_TRUE(pushAndSync(chat::refreshRes(30)));
    EXPECT_EQ(1800000000, chatClient()->GetLastSendTime()) << "the same value leaves it";
    ASSERT_TRUE(pushAndSync(chat::refreshRes(10)));
    EXPECT_EQ(1800000005, chatClient()->GetLastSendTime()) << "a new value restarts it";
    EXPECT_TRUE(chatClient()->IsInCoolDown(1800000014));
    EXPECT_FALSE(chatClient()->IsInCoolDown(1800000015));
    EXPECT_EQ(0, chatClient()->GetCoolDownLeft(1800000015));

    // The player info changes the cool-down without touching the last send.
    ASSERT_TRUE(pushAndSync(chat::playerInfo(kOwnId, 60, 100)));
    EXPECT_EQ(60, chatClient()->GetCoolDown());
    EXPECT_EQ(1800000005, chatClient()->GetLastSendTime());
    // An own send starts the cool-down again from its second.
    passSeconds(3);
    char text[] = "hi";
    chatClient()->SendChatContentMassReq(text, 2, 0);
    EXPECT_EQ(1800000008, chatClient()->GetLastSendTime());
    EXPECT_EQ(60, chatClient()->GetCoolDownLeft(1800000008));
}

TEST_F(ChatMessagesTest, TheLargestCoolDownCountsWithoutWrapping)
{
    host.setWall(1800000000);
    ASSERT_TRUE(pushAndSync(chat::playerInfo(kOwnId, 0, 100)));
    ASSERT_TRUE(pushAndSync(chat::refreshRes(INT32_MAX)));
    EXPECT_EQ(INT32_MAX - 10, chatClient()->GetCoolDownLeft(1800000010));
    EXPECT_TRUE(chatClient()->IsInCoolDown(1800000010));
}

// A text: the 44-byte head with the location, face -1 and the length, then the text with its
// line breaks collapsed; the echo goes into the list and is posted.
TEST_F(ChatMessagesTest, ATextIsSentAndEchoed)
{
    host.setWall(1800000100);
    char text[] = "hi\r\n\r\nthere";
    chatClient()->SendChatContentMassReq(text, static_cast<int>(std::strlen(text)), 0);
    const std::string sent = lastSent(chat::kChatMass, 1);
    std::string expected = Head(chat::kChatMass, 44);
    Put32(expected, 12, 999);
    Put32(expected, 16, -1);
    Put32(expected, 40, 8);
    expected += "hi\nthere";
    EXPECT_EQ(expected, sent);

    ASSERT_EQ(1u, stored().size());
    const CM_ChatMsgInfo& echo = stored()[0];
    EXPECT_EQ(kOwnId, echo.iUserID);
    EXPECT_EQ("Myself", echo.strNickName);
    EXPECT_EQ("http://127.0.0.1:9/me.png", echo.strHeadUrl);
    EXPECT_EQ(FloatBits(5.5f), echo.iLevel);
    EXPECT_EQ(7, echo.iHeadType);
    EXPECT_EQ(2, echo.iVipLevel);
    EXPECT_EQ(1, echo.bMyself);
    EXPECT_EQ(1, echo.bLocalEcho);
    EXPECT_EQ(-1, echo.iFaceID);
    EXPECT_EQ("hi\r\n\r\nthere", echo.strContent) << "the echo keeps what was typed";
    EXPECT_EQ(1800000100, echo.iTime);
    EXPECT_EQ(1800000100, chatClient()->GetLastSendTime());
    ASSERT_EQ(1u, postedMessages().size());
    EXPECT_EQ(1, postedMessages()[0].bLocalEcho);

    // The longest text is 4052 bytes; one more sends nothing and echoes nothing.
    std::string longest(4052, 'x');
    chatClient()->SendChatContentMassReq(&longest[0], 4052, 0);
    EXPECT_EQ(44u + 4052u, lastSent(chat::kChatMass, 2).size());
    std::string tooLong(4053, 'x');
    chatClient()->SendChatContentMassReq(&tooLong[0], 4053, 0);
    ASSERT_TRUE(sentBarrier());
    EXPECT_EQ(2u, server.mainMessages(chat::kChatMass).size());
    EXPECT_EQ(2u, stored().size());
}

TEST_F(ChatMessagesTest, AnEmoteIsSentAndEchoed)
{
    chatClient()->SendChatFaceMassReq(4, 0);
    std::string expected = Head(chat::kChatMass, 44);
    Put32(expected, 12, 999);
    Put32(expected, 16, 4);
    EXPECT_EQ(expected, lastSent(chat::kChatMass, 1));
    ASSERT_EQ(1u, stored().size());
    EXPECT_EQ(4, stored()[0].iFaceID);
    EXPECT_EQ("", stored()[0].strContent);
    EXPECT_EQ(1, stored()[0].bLocalEcho);
    EXPECT_EQ(1u, postedMessages().size());
}

// On a closed socket nothing goes out, yet the echo and the location are kept.
TEST_F(ChatMessagesTest, AClosedSocketKeepsTheEchoAndTheLocation)
{
    chatClient()->CloseAllSocketConnect(false);
    char text[] = "offline";
    chatClient()->SendChatContentMassReq(text, 7, 0);
    chatClient()->SendToChatServerMyselfOnline(104, 0, true);
    EXPECT_EQ(1u, stored().size());
    EXPECT_FALSE(mainOpen());
    EXPECT_EQ(104, chatClient()->GetLastLocationGameID());
    EXPECT_TRUE(server.mainMessages(chat::kChatMass).empty());
}

TEST_F(ChatMessagesTest, TheRefreshAndTheProfileReports)
{
    chatClient()->SendRefreshUserInfo(2);
    std::string refresh = Head(chat::kRefreshUserInfo, 40);
    Put32(refresh, 12, 2);
    const int64_t coins = 987654321;
    std::memcpy(&refresh[16], &coins, 8);
    Put32(refresh, 24, 4321);
    Put32(refresh, 28, FloatBits(5.5f));
    Put32(refresh, 32, kOwnId);
    EXPECT_EQ(refresh, lastSent(chat::kRefreshUserInfo, 1));

    std::snprintf(UserInfoModel::getInstance()->m_szNickName, 32, "%s", "A-very-long-nickname-of-31-char");
    chatClient()->SendToChatUpdateUser();
    std::string user = Head(chat::kUpdateUser, 176);
    std::memcpy(&user[40], "A-very-long-nickname-of-31-cha", 30);
    Put32(user, 72, 1);
    Put32(user, 76, 7);
    EXPECT_EQ(user, lastSent(chat::kUpdateUser, 1));

    // The decorations slot hands the bubble first; the message carries the frame first.
    LobbyServices::Get().sendToChatUpdateUserShowPropID(502, 1201);
    std::string props = Head(chat::kUpdateUser, 176);
    Put32(props, 12, 1);
    Put32(props, 16, 1201);
    Put32(props, 20, 502);
    EXPECT_EQ(props, lastSent(chat::kUpdateUser, 2));
}

// The location report: 24 bytes; without force the same place within 300 s is skipped.
TEST_F(ChatMessagesTest, TheLocationReportAndItsThrottle)
{
    struct Case {
        int seconds; // passed before the call
        int gameId;
        bool force;
        bool sent;
    };
    const Case cases[] = {
        {100, 999, false, false}, {0, 999, true, true},   {299, 999, false, false},
        {1, 999, false, true},    {0, 104, false, true},  {0, 999, false, true},
    };
    std::size_t sent = server.mainMessages(chat::kMyselfOnline).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, game " << c.gameId << (c.force ? " forced" : ""));
        passSeconds(c.seconds);
        chatClient()->SendToChatServerMyselfOnline(c.gameId, 5, c.force);
        ASSERT_TRUE(sentBarrier());
        sent += c.sent ? 1 : 0;
        ASSERT_EQ(sent, server.mainMessages(chat::kMyselfOnline).size());
        if (c.sent) {
            std::string expected = Head(chat::kMyselfOnline, 24);
            Put32(expected, 12, kOwnId);
            Put32(expected, 16, c.gameId);
            Put32(expected, 20, 5);
            EXPECT_EQ(expected, server.mainMessages(chat::kMyselfOnline).back());
        }
    }
}

// The logout reset: the list, the player values and the location go back; the queue stays.
TEST_F(ChatMessagesTest, ClearChatDataResetsTheMessageState)
{
    ASSERT_TRUE(pushAll({chat::playerInfo(kOwnId, 30, 20), chat::contentNotice(Sender(900, "one"))}));
    chatClient()->m_dqBigPrizeBull.push_back(VexaBigPrizeBullInfo{});
    LobbyServices::Get().clearChatData();
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(0, chatClient()->GetChatUserID());
    EXPECT_EQ(0, chatClient()->GetCoolDown());
    EXPECT_EQ(0, chatClient()->GetLastSendTime());
    EXPECT_EQ(100, chatClient()->GetMsgBound());
    EXPECT_EQ(999, chatClient()->GetLastLocationGameID());
    EXPECT_EQ(1u, chatClient()->m_dqBigPrizeBull.size());
    EXPECT_TRUE(mainOpen()) << "the sockets are not touched";
    // The location was reset to time 0: the next report of 999 goes even without force.
    const std::size_t before = server.mainMessages(chat::kMyselfOnline).size();
    chatClient()->SendToChatServerMyselfOnline(999, 0, false);
    EXPECT_TRUE(server.waitForMain(chat::kMyselfOnline, before + 1));
}

// A type-100 bulletin on the second socket is queued and shown by the lobby's banner; other
// types are only logged.
TEST_F(ChatMessagesTest, ABigPrizeBulletinReachesTheBanner)
{
    LobbyLayer* lobby = openChatLobby();
    eng::test::LogRecorder logs;
    chat::Bull skipped;
    skipped.type = 99;
    skipped.nickname = "Nobody";
    server.pushSecond(chat::bigPrizeBull(skipped));
    chat::Bull bull;
    server.pushSecond(chat::bigPrizeBull(bull));
    ASSERT_TRUE(pump([&] { return bullEvents == 1; }));
    EXPECT_EQ(1, logs.count("Send AllBull iGameID[100],[0],[0],[99],[0],[0],[won big]"));
    const std::vector<std::string> lines = logs.lines();
    EXPECT_EQ(2, std::count(lines.begin(), lines.end(), "ff30")) << "each message of the second socket by its id";
    EXPECT_TRUE(chatClient()->m_dqBigPrizeBull.empty()) << "the banner took it";
    const std::string screen = eng::test::describeScreen(lobby);
    EXPECT_NE(std::string::npos, screen.find("Winner"));
    EXPECT_EQ(std::string::npos, screen.find("Nobody"));
    lobby->removeFromParent();
}

TEST_F(ChatMessagesTest, ABulletinRecordHoldsItsFields)
{
    chat::Bull bull;
    bull.vip = -3;
    server.pushSecond(chat::bigPrizeBull(bull));
    std::string shortBull = chat::bigPrizeBull(bull).substr(0, 535);
    server.pushSecond(shortBull);
    server.pushSecond(chat::bigPrizeBull(bull));
    ASSERT_TRUE(pump([&] { return bullEvents == 2; }));
    ASSERT_EQ(2u, chatClient()->m_dqBigPrizeBull.size());
    const VexaBigPrizeBullInfo& info = chatClient()->m_dqBigPrizeBull.front();
    EXPECT_STREQ("Winner", info.szWinnerName);
    EXPECT_EQ(900, info.iWinnerID);
    EXPECT_EQ(3, info.iWinnerHeadIndex);
    EXPECT_EQ(-3, info.iWinnerVip);
    EXPECT_EQ(4, info.iWinnerFrameID);
    EXPECT_STREQ("http://127.0.0.1:9/head.png", info.szWinnerHead);
    EXPECT_EQ(5000000, info.llWinMoney);
    EXPECT_EQ(100, info.iWinGameID);
    EXPECT_EQ(0, info.iReserved[0]);
    // Main-socket bulletins are not read.
    ASSERT_TRUE(pushAndSync(chat::bigPrizeBull(bull)));
    EXPECT_EQ(2u, chatClient()->m_dqBigPrizeBull.size());
}

} // namespace
} // namespace chattest
