/*
 * Checks the test servers by talking to them over loopback with TcpClientSock clients. A test sets
 * up its script or answers, starts the server, connects a Client and pumps that client's socket on
 * the test thread until the expected messages or a drop have been recorded. Scripts and answers
 * are in place before start(), so the first connection already meets them. Where timing matters, a
 * gate in the script holds the server still until the test releases it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "support/GameTestServer.h"
#include "support/TcpTestServer.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::gameMessage;
using eng::test::gameMessageId;
using eng::test::tcpFrame;
using nettest::pumpUntil;
using nettest::RecordingOwner;

namespace {

// Upper limit for waits on the server's side; the client pumps use pumpUntil's own default of 5
// seconds.
constexpr double kWait = 5.0;

// A socket with the owner that records what it delivers. The two point at each other, so a Client
// has to stay where it was constructed. The owner is declared first and therefore outlives the
// socket, which holds its address.
struct Client {
    explicit Client(int index = 0) : socket(index, &owner, 4096, 4096) { owner.socket = &socket; }

    // ConnectServer reports success with a positive value; zero and negative results both count as
    // failure here.
    bool connect(uint16_t port) { return socket.ConnectServer("127.0.0.1", port, 5, 5) > 0; }
    void send(const std::string& message) { socket.SendMsg(message.data(), static_cast<int>(message.size())); }
    // The count is the total since the client was made, not the number of new messages, because
    // the owner's list is not cleared. Waiting for a second answer therefore means asking for 2.
    bool pumpUntilMessages(std::size_t count)
    {
        return pumpUntil(socket, [&] { return owner.messages.size() >= count; });
    }

    RecordingOwner owner;
    TcpClientSock socket;
};

// A body of 68 bytes behind the 12-byte message header, 80 bytes in all. The filler is non-zero,
// so a lost or shifted body would show when the recorded request is compared.
std::string authenRequest()
{
    return gameMessage(GameTestServer::kAuthenReq, std::string(68, '\x01'));
}

} // namespace

// Two frames that reach the server in one read are answered one by one, in order.
TEST(TcpTestServerReply, AnswersEveryFrameOfOneRead)
{
    TcpTestServer server;
    auto echo = [](const std::string& payload) { return tcpFrame("re:" + payload); };
    server.setScript({TcpScriptStep::waitGate("read"), TcpScriptStep::reply(echo), TcpScriptStep::reply(echo)});
    ASSERT_TRUE(server.start());
    Client client;
    ASSERT_TRUE(client.connect(server.port()));
    // The server now stands before its first read, so both frames can pile up in its receive
    // buffer and be taken together once the gate opens.
    ASSERT_TRUE(server.waitUntilAtGate("read", kWait));
    client.send("one");
    client.send("two");
    ASSERT_TRUE(pumpUntil(client.socket, [&] { return nettest::readableBytes(client.socket.GetSocket()) == 0; }));
    server.release("read");
    ASSERT_TRUE(client.pumpUntilMessages(2));
    EXPECT_EQ(client.owner.messages, (std::vector<std::string>{"re:one", "re:two"}));
}

TEST(TcpTestServerReply, ReplyAfterReadFramesAnswersTheNextFrame)
{
    TcpTestServer server;
    // readFrames(1) uses up "first" without an answer, which leaves "second" as the next frame for
    // the reply step.
    server.setScript({TcpScriptStep::waitGate("read"), TcpScriptStep::readFrames(1),
                      TcpScriptStep::reply([](const std::string& payload) { return tcpFrame("re:" + payload); })});
    ASSERT_TRUE(server.start());
    Client client;
    ASSERT_TRUE(client.connect(server.port()));
    ASSERT_TRUE(server.waitUntilAtGate("read", kWait));
    client.send("first");
    client.send("second");
    server.release("read");
    ASSERT_TRUE(client.pumpUntilMessages(1));
    EXPECT_EQ(client.owner.messages[0], "re:second");
}

TEST(GameTestServer, ListensOnThePortAndTheNextOne)
{
    GameTestServer server;
    ASSERT_TRUE(server.start());
    Client main(0);
    Client second(1);
    ASSERT_TRUE(main.connect(server.port()));
    ASSERT_TRUE(second.connect(static_cast<uint16_t>(server.port() + 1)));
    // A client's connect can succeed while the connection still sits in the listener's backlog, so
    // the test waits for the server to count it.
    EXPECT_TRUE(server.main().waitForConnections(1, kWait));
    EXPECT_TRUE(server.second().waitForConnections(1, kWait));
}

TEST(GameTestServer, RefusedSecondPort)
{
    GameTestServer server;
    ASSERT_TRUE(server.start(GameTestServer::Second::Refuse));
    // The main port is running as usual; just the port after it turns the client away.
    Client second(1);
    EXPECT_FALSE(second.connect(static_cast<uint16_t>(server.port() + 1)));
}

TEST(GameTestServer, AnswersAuthenticationOnBothSockets)
{
    GameTestServer server;
    AuthenAnswer answer;
    // A negative result shows that the single result byte keeps its sign on the way.
    answer.result = -1;
    answer.userId = 77;
    answer.gameId = 5;
    answer.lockServerId = 9;
    answer.serverId = 3001;
    answer.serverTime = 123456;
    server.setAuthenAnswer(answer);
    ASSERT_TRUE(server.start());
    Client main(0);
    Client second(1);
    ASSERT_TRUE(main.connect(server.port()));
    ASSERT_TRUE(second.connect(static_cast<uint16_t>(server.port() + 1)));
    main.send(authenRequest());
    second.send(authenRequest());
    ASSERT_TRUE(main.pumpUntilMessages(1));
    ASSERT_TRUE(second.pumpUntilMessages(1));
    const std::string& reply = main.owner.messages[0];
    // 68 bytes are the 12-byte header and a 56-byte body, so the result at offset 12 is the first
    // body byte.
    ASSERT_EQ(reply.size(), 68u);
    EXPECT_EQ(gameMessageId(reply), GameTestServer::kAuthenRes);
    // Whether plain char is signed depends on the platform, so the byte is cast before it is
    // compared with -1.
    EXPECT_EQ(static_cast<int8_t>(reply[12]), -1);
    // The numbers lie low byte first: 77 is stored as 4D 00 00 00 at offsets 16 to 19.
    EXPECT_EQ(reply.substr(16, 4), eng::test::littleEndian32(77));
    EXPECT_EQ(reply.substr(20, 4), eng::test::littleEndian32(5));
    EXPECT_EQ(reply.substr(24, 4), eng::test::littleEndian32(9));
    EXPECT_EQ(reply.substr(28, 4), eng::test::littleEndian32(3001));
    EXPECT_EQ(reply.substr(64, 4), eng::test::littleEndian32(123456));
    EXPECT_EQ(second.owner.messages[0], reply);
    // The second socket sent the same request, yet one entry is expected: mainMessages() covers
    // the main port alone.
    EXPECT_EQ(server.mainMessages(), std::vector<std::string>{authenRequest()});
    // receivedBytes holds the raw stream of connection 0, frame head included, hence the
    // comparison with the framed request.
    EXPECT_EQ(server.main().receivedBytes(0), tcpFrame(authenRequest()));
}

TEST(GameTestServer, EchoesNetworkTestRequestsOnly)
{
    GameTestServer server;
    ASSERT_TRUE(server.start());
    Client main;
    ASSERT_TRUE(main.connect(server.port()));
    // Request and reply share one id and differ in the first body byte, 0 for a request and 2 for
    // a reply.
    std::string request = gameMessage(GameTestServer::kNetTest, std::string(8, '\0'));
    std::string reply = gameMessage(GameTestServer::kNetTest, std::string(1, '\x02') + std::string(7, '\0'));
    // The reply goes first on purpose. If the server echoed it, that echo would be the first
    // message to arrive, so the test needs no waiting time to prove that nothing came.
    main.send(reply);
    main.send(request);
    ASSERT_TRUE(main.pumpUntilMessages(1));
    EXPECT_EQ(main.owner.messages, std::vector<std::string>{request});
    EXPECT_EQ(GameTestServer::withId(server.mainMessages(), GameTestServer::kNetTest).size(), 2u);
}

TEST(GameTestServer, UnansweredAuthenticationWhenSwitchedOff)
{
    GameTestServer server;
    // This turns off the answer, not the reading: the request is still counted as a frame, which
    // waitForFrames relies on below.
    server.setAnswerAuthen(false);
    // The script's message follows the request: an answer would have come before it.
    server.main().setScript({TcpScriptStep::readFrames(1), GameTestServer::sendMessages({gameMessage(0xA001, "x")})});
    ASSERT_TRUE(server.start());
    Client main;
    ASSERT_TRUE(main.connect(server.port()));
    main.send(authenRequest());
    ASSERT_TRUE(server.main().waitForFrames(1, kWait));
    ASSERT_TRUE(main.pumpUntilMessages(1));
    EXPECT_EQ(gameMessageId(main.owner.messages[0]), 0xA001);
}

TEST(GameTestServer, ScriptedMessagesThenCloseMidFrame)
{
    GameTestServer server;
    std::vector<TcpScriptStep> script{GameTestServer::sendMessages({gameMessage(0xA001), gameMessage(0xA002, "ab")})};
    // closeMidFrame returns several steps, which have to follow the complete messages in the same
    // script. The message is 12 + 4 = 16 bytes long, so a cut at 9 leaves its frame incomplete.
    for (const TcpScriptStep& step : GameTestServer::closeMidFrame(gameMessage(0xA003, "cdef"), 9))
        script.push_back(step);
    server.main().setScript(script);
    ASSERT_TRUE(server.start());
    Client main;
    ASSERT_TRUE(main.connect(server.port()));
    ASSERT_TRUE(pumpUntil(main.socket, [&] { return !main.owner.drops.empty(); }));
    // Two messages, not three: the cut frame is not handed to the owner, not even in part.
    ASSERT_EQ(main.owner.messages.size(), 2u);
    EXPECT_EQ(gameMessageId(main.owner.messages[1]), 0xA002);
    EXPECT_EQ(main.owner.messages[1].substr(12), "ab");
    // The first number of a drop is the socket's index, 0 by the Client's default.
    EXPECT_EQ(main.owner.drops[0].first, 0);
}

// Queued answers go one per request, in order, ahead of the standing replies, which serve again
// once the queue is used up; another id keeps its own queue.
TEST(GameTestServer, QueuedAnswersGoOnePerRequestThenTheStandingReplies)
{
    GameTestServer server;
    server.setReplies(0xA012, {gameMessage(0xA0FF, "standing")});
    server.queueReplies(0xA012, {gameMessage(0xA013, "1"), gameMessage(0xA011, "1")});
    // An empty list is an answer of its own and takes a place in the queue, which is why three are
    // counted below.
    server.queueReplies(0xA012, {});
    server.queueReplies(0xA012, {gameMessage(0xA013, "2")});
    server.queueReplies(0xA016, {gameMessage(0xA017, "fleet")});
    EXPECT_EQ(3u, server.queuedReplies(0xA012));
    EXPECT_EQ(0u, server.queuedReplies(0xA014));
    ASSERT_TRUE(server.start());
    Client main;
    ASSERT_TRUE(main.connect(server.port()));
    const std::string attack = gameMessage(0xA012, std::string(8, '\0'));
    main.send(attack);
    // One queued answer may hold several messages; the first holds two, and a single request
    // brings both.
    ASSERT_TRUE(main.pumpUntilMessages(2));
    main.send(attack); // the empty answer: nothing comes back
    // This request serves as a marker. Its answer has to be the third message, so anything sent
    // for the empty answer would have arrived ahead of it and broken the order checked below.
    main.send(gameMessage(0xA016, std::string(16, '\0')));
    ASSERT_TRUE(main.pumpUntilMessages(3));
    main.send(attack);
    ASSERT_TRUE(main.pumpUntilMessages(4));
    // The fourth request finds the queue empty and gets the standing reply.
    main.send(attack);
    ASSERT_TRUE(main.pumpUntilMessages(5));
    EXPECT_EQ(main.owner.messages,
              (std::vector<std::string>{gameMessage(0xA013, "1"), gameMessage(0xA011, "1"), gameMessage(0xA017, "fleet"),
                                        gameMessage(0xA013, "2"), gameMessage(0xA0FF, "standing")}));
    EXPECT_EQ(0u, server.queuedReplies(0xA012));
    EXPECT_EQ(0u, server.queuedReplies(0xA016));
    // The request that was answered with nothing is recorded too, which makes four.
    EXPECT_EQ(4u, GameTestServer::withId(server.mainMessages(), 0xA012).size());
}
