/*
 * Tests the proxy handshake on two levels. First Proxy runs alone: Initialize sets the kind and
 * the target, MakePacket without input builds the opening request, and feeding it the proxy's
 * replies yields the next packet, success or an error code. Then a TcpClientSock connects through
 * a live TestProxy to a TcpTestServer. There the tests follow messages queued during the
 * handshake, bytes that arrive together with the proxy's reply, and failures that reach the owner
 * as a drop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "net/Proxy.h"
#include "support/TcpTestServer.h"
#include "support/TestProxy.h"

using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::TestProxy;
using eng::test::tcpFrame;
using nettest::bytes;
using nettest::pumpUntil;
using nettest::RecordingOwner;

namespace {

// SOCKS packets contain zero bytes, so the text is built from an explicit length. That length has
// to be a successful MakePacket result: a negative code would turn into a huge size.
std::string packet(const Proxy& proxy, long length)
{
    return std::string(proxy.GetPacketBuff(), static_cast<std::size_t>(length));
}

// A positive result is the length of the next packet to send, and 0 means the tunnel is open.
// Among the negative ones, -3 asks for more bytes, -1 is a malformed or refused reply, -2 an empty
// or overlong one, -4 failed authentication and -5 a refused connection.
long feed(Proxy& proxy, const std::string& reply)
{
    return proxy.MakePacket(reply.data(), static_cast<long>(reply.size()));
}

} // namespace

// --- the handshake state machine on its own ---

TEST(ProxyHttp, RequestWithoutUserHasNoAuthorization)
{
    Proxy proxy;
    // The flag after the kind says how the target is given: true for a name as text, false for a
    // numeric address.
    proxy.Initialize(PROXY_TYPE_HTTP, true, "game.example", 8101, nullptr, "");
    long length = proxy.MakePacket(nullptr, 0);
    EXPECT_EQ(packet(proxy, length), "CONNECT game.example:8101 HTTP/1.1\r\nHost: game.example:8101\r\n\r\n");
}

TEST(ProxyHttp, RequestWithUserCarriesTheSameBasicTokenTwice)
{
    Proxy proxy;
    // Basic authentication joins user and password with a colon and encodes them in Base64. The
    // same token goes into both headers.
    proxy.Initialize(PROXY_TYPE_HTTP, true, "10.0.0.5", 443, "user", "pass");
    long length = proxy.MakePacket(nullptr, 0);
    EXPECT_EQ(packet(proxy, length),
              "CONNECT 10.0.0.5:443 HTTP/1.1\r\nHost: 10.0.0.5:443\r\n"
              "Authorization: Basic dXNlcjpwYXNz\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\n\r\n");
}

TEST(ProxyHttp, WithoutTargetHostNothingIsSent)
{
    Proxy proxy;
    proxy.Initialize(PROXY_TYPE_HTTP, true, static_cast<const char*>(nullptr), 80, nullptr, nullptr);
    // -6 reports the missing target, so a caller must check the sign before it uses the result as
    // a length.
    EXPECT_EQ(proxy.MakePacket(nullptr, 0), -6);
}

// results[i] belongs to chunks[i], so both lists need the same length.
struct HttpReplyCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<long> results;
};

TEST(ProxyHttp, RepliesGiveTheirResults)
{
    // A reply is judged once its blank line is complete, even if CR and LF come in different
    // chunks. The limit applies to the collected text: 2047 bytes still wait for more, 2048 fail,
    // and so do 1500 + 548 = 2048 in two pieces.
    const std::vector<HttpReplyCase> cases = {
        {"ok", {"HTTP/1.1 200 Connection established\r\n\r\n"}, {0}},
        {"okSplitBeforeBlankLine", {"HTTP/1.1 200 Connection established\r\n", "\r\n"}, {-3, 0}},
        {"okByteByByte", {"HTTP/1.0 2", "00 OK\r", "\n\r", "\n"}, {-3, -3, -3, 0}},
        {"authRequired", {"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"}, {-4}},
        {"forbidden", {"HTTP/1.1 403 Forbidden\r\n\r\n"}, {-1}},
        {"noBlank", {"HTTP/1.1\r\n\r\n"}, {-1}},
        {"shortStatus", {"HTTP/1.1 20\r\n\r\n"}, {-1}},
        {"emptyChunk", {""}, {-2}},
        {"longestThatFits", {std::string(2047, 'h')}, {-3}},
        {"tooLong", {std::string(2048, 'h')}, {-2}},
        {"tooLongInPieces", {std::string(1500, 'h'), std::string(548, 'h')}, {-3, -2}},
    };
    for (const HttpReplyCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Collected bytes and handshake state live in the object, so a case cannot reuse the
        // previous one's Proxy.
        Proxy proxy;
        proxy.Initialize(PROXY_TYPE_HTTP, true, "h", 1, nullptr, nullptr);
        // The request has to be built first; the replies are read as answers to it.
        ASSERT_GT(proxy.MakePacket(nullptr, 0), 0);
        for (std::size_t i = 0; i < test.chunks.size(); ++i)
            EXPECT_EQ(feed(proxy, test.chunks[i]), test.results[i]) << "chunk " << i;
    }
}

TEST(ProxyHttp, BytesAfterTheReplyAreTunnelData)
{
    Proxy proxy;
    proxy.Initialize(PROXY_TYPE_HTTP, true, "h", 1, nullptr, nullptr);
    proxy.MakePacket(nullptr, 0);
    EXPECT_EQ(feed(proxy, "HTTP/1.1 200 OK\r\n"), -3);
    // Of these 7 bytes, two complete the blank line. The other five belong to the tunnel and are
    // reported through GetExtraLength.
    EXPECT_EQ(feed(proxy, "\r\nabcde"), 0);
    EXPECT_EQ(proxy.GetExtraLength(), 5);
    // A finished handshake stays finished: asking again gives 0 and not a second request.
    EXPECT_EQ(proxy.MakePacket(nullptr, 0), 0);
}

TEST(ProxySocks5, HandshakeWithUserAndPassword)
{
    Proxy proxy;
    // The two bytes of this port differ (0x1F90 is 8080), so a swapped byte order would show in
    // the connect packet.
    proxy.Initialize(PROXY_TYPE_SOCKS5, true, "host.example", 0x1F90, "ann", "secret");
    long length = proxy.MakePacket(nullptr, 0);
    // Version 5, then two offered methods: 2 for user name and password, 0 for none.
    EXPECT_EQ(packet(proxy, length), bytes({5, 2, 2, 0}));
    length = feed(proxy, bytes({5, 2}));
    // User and password each follow their own length byte, 3 and 6 here.
    EXPECT_EQ(packet(proxy, length), bytes({1, 3}) + "ann" + bytes({6}) + "secret");
    // The user-name check answers with its own version 1.
    length = feed(proxy, bytes({1, 0}));
    // Address type 3 announces a host name, here of 12 characters, followed by the port with its
    // high byte first.
    EXPECT_EQ(packet(proxy, length), bytes({5, 1, 0, 3, 12}) + "host.example" + bytes({0x1F, 0x90}));
    // A reply with an IPv4 address has 4 + 4 + 2 = 10 bytes. Seven are not enough; the next three
    // complete it.
    EXPECT_EQ(feed(proxy, bytes({5, 0, 0, 1, 1, 2, 3})), -3);
    EXPECT_EQ(feed(proxy, bytes({4, 0, 80})), 0);
}

TEST(ProxySocks5, HandshakeWithoutUserAndNumericTarget)
{
    Proxy proxy;
    // The lowest byte of the number is sent first, so 0x0100007F goes out as 127, 0, 0, 1.
    proxy.Initialize(PROXY_TYPE_SOCKS5, false, 0x0100007Ful, 80, nullptr, nullptr);
    long length = proxy.MakePacket(nullptr, 0);
    // Without a user there is one method to offer, so the password step drops out and the connect
    // packet follows the first reply.
    EXPECT_EQ(packet(proxy, length), bytes({5, 1, 0}));
    length = feed(proxy, bytes({5, 0}));
    EXPECT_EQ(packet(proxy, length), bytes({5, 2, 0, 1, 127, 0, 0, 1, 0, 80}));
}

// last is the result of the final reply; the results of the replies before it are not checked.
struct Socks5Case {
    const char* name;
    std::vector<std::string> replies;
    long last;
};

TEST(ProxySocks5, RefusalsAndMalformedReplies)
{
    // A proxy that picks method 0 gets no password packet, so in two cases the connect reply comes
    // second. The incomplete one announces a 9-character name and would need 4 + 1 + 9 + 2 = 16
    // bytes, but has 10.
    const std::vector<Socks5Case> cases = {
        {"noAcceptableMethod", {bytes({5, 0xFF})}, -1},
        {"wrongVersion", {bytes({4, 0})}, -1},
        {"passwordRejected", {bytes({5, 2}), bytes({1, 1})}, -4},
        {"badAuthVersion", {bytes({5, 2}), bytes({9, 0})}, -1},
        {"connectRefused", {bytes({5, 2}), bytes({1, 0}), bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})}, -5},
        {"connectBadVersion", {bytes({5, 0}), bytes({1, 0, 0, 1, 0, 0, 0, 0, 0, 0})}, -1},
        {"domainReplyIncomplete", {bytes({5, 0}), bytes({5, 0, 0, 3, 9, 'a', 'b', 'c', 'd', 'e'})}, -3},
    };
    for (const Socks5Case& test : cases) {
        SCOPED_TRACE(test.name);
        Proxy proxy;
        proxy.Initialize(PROXY_TYPE_SOCKS5, true, "h", 1, "u", "p");
        ASSERT_GT(proxy.MakePacket(nullptr, 0), 0);
        long result = 0;
        for (const std::string& reply : test.replies)
            result = feed(proxy, reply);
        EXPECT_EQ(result, test.last);
    }
}

TEST(ProxySocks5, OverlongTextsAreCutAndNeverOverread)
{
    Proxy proxy;
    std::string user(300, 'u');
    proxy.Initialize(PROXY_TYPE_SOCKS5, true, std::string(400, 'h').c_str(), 1, user.c_str(), "pw");
    proxy.MakePacket(nullptr, 0);
    long length = feed(proxy, bytes({5, 2}));
    // The length field is one byte, so the 300-character user is cut to 255. The packet is the
    // version, two length bytes, 255 characters and the two of the password: 260 bytes.
    ASSERT_EQ(length, 3 + 255 + 2);
    // A signed char would read the byte 255 as -1, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(proxy.GetPacketBuff()[1]), 255);
    // The password's length byte follows right after the cut user: 2 + 255 = offset 257.
    EXPECT_EQ(packet(proxy, length).substr(257), bytes({2}) + "pw");
    length = feed(proxy, bytes({1, 0}));
    // The 400-character host is cut as well: 4 bytes of head, 1 of length, 255 characters and 2 of
    // port.
    EXPECT_EQ(length, 7 + 255);
}

struct Socks4Case {
    const char* name;
    std::string reply;
    long result;
};

TEST(ProxySocks4, RequestForms)
{
    Proxy named;
    named.Initialize(PROXY_TYPE_SOCKS4, true, "srv", 0x0102, nullptr, nullptr);
    long length = named.MakePacket(nullptr, 0);
    EXPECT_EQ(packet(named, length), bytes({4, 1, 1, 2, 0, 0, 0, 1, 0}) + "srv" + bytes({0}));

    Proxy numeric;
    numeric.Initialize(PROXY_TYPE_SOCKS4, false, 0x0A00000Bul, 25, nullptr, nullptr);
    length = numeric.MakePacket(nullptr, 0);
    // With a numeric target the real address takes that place, lowest byte first, and the packet
    // ends after the empty user id.
    EXPECT_EQ(packet(numeric, length), bytes({4, 2, 0, 25, 11, 0, 0, 10, 0}));
}

TEST(ProxySocks4, Replies)
{
    // A complete reply has 8 bytes and starts with 0, not with the protocol version 4. Code 90
    // grants the request; 91 and 92 are told apart by their results.
    const std::vector<Socks4Case> cases = {
        {"granted", bytes({0, 90, 0, 0, 0, 0, 0, 0}), 0},
        {"refused", bytes({0, 92, 0, 0, 0, 0, 0, 0}), -5},
        {"rejected", bytes({0, 91, 0, 0, 0, 0, 0, 0}), -1},
        {"badVersion", bytes({4, 90, 0, 0, 0, 0, 0, 0}), -1},
        {"short", bytes({0, 90, 0}), -3},
    };
    for (const Socks4Case& test : cases) {
        SCOPED_TRACE(test.name);
        Proxy proxy;
        proxy.Initialize(PROXY_TYPE_SOCKS4, true, "srv", 1, nullptr, nullptr);
        proxy.MakePacket(nullptr, 0);
        EXPECT_EQ(feed(proxy, test.reply), test.result);
    }
}

// --- the TCP client through a live proxy ---

namespace {

// Puts a TestProxy between the socket and a TcpTestServer. The socket is declared last and so
// destroyed first, while the owner and both servers still exist.
class TcpClientSockProxyTest : public ::testing::Test {
protected:
    // The proxy is created here but not started, which leaves a test room to set its reply before
    // connectThroughProxy starts it. The server answers "welcome" once it has read one frame.
    void startServers(TestProxy::Kind kind)
    {
        proxy.reset(new TestProxy(kind));
        server.setScript({TcpScriptStep::readFrames(1), TcpScriptStep::sendFrames({"welcome"})});
        ASSERT_TRUE(server.start());
    }

    // The proxy has to be set before ConnectServer. A positive result just means that the proxy
    // was reached: the handshake goes on in later read steps. A failed ASSERT ends this helper,
    // not the test that called it.
    void connectThroughProxy(__ProxyType__ kind, const char* user = nullptr, const char* password = nullptr)
    {
        ASSERT_TRUE(proxy->start());
        socket.IniProxyInfo("127.0.0.1", proxy->port(), kind, user, password);
        ASSERT_GT(socket.ConnectServer("127.0.0.1", server.port(), 5, 5), 0);
        EXPECT_TRUE(socket.IsProxyHandshaking());
    }

    std::string target() const { return "127.0.0.1:" + std::to_string(server.port()); }

    bool pumpUntilDropped()
    {
        return pumpUntil(socket, [&] { return !owner.drops.empty(); });
    }

    // Sends one message and expects the server's answer through the tunnel.
    void exchange()
    {
        EXPECT_GE(socket.SendMsg("hi", 2), 0);
        ASSERT_TRUE(pumpUntil(socket, [&] { return !owner.messages.empty(); }));
        EXPECT_EQ(owner.messages, std::vector<std::string>{"welcome"});
        // The server reads a frame before it sends "welcome", so the message is already recorded
        // when the answer arrives.
        EXPECT_EQ(server.receivedFrames(), std::vector<std::string>{"hi"});
    }

    TcpTestServer server;
    std::unique_ptr<TestProxy> proxy;
    RecordingOwner owner;
    TcpClientSock socket{0, &owner, 256, 64};
};

} // namespace

TEST_F(TcpClientSockProxyTest, HttpConnectQueuesWritesUntilTheProxyAnswers)
{
    startServers(TestProxy::Kind::HttpConnect);
    proxy->setHttpReply({{"HTTP/1.1 200 Connection established\r\n\r\n", "answer"}});
    connectThroughProxy(PROXY_TYPE_HTTP);
    // The proxy has read the request and holds its reply back, so the handshake stays open for the
    // checks that follow.
    ASSERT_TRUE(proxy->waitUntilAtGate("answer", 5));
    EXPECT_EQ(proxy->handshakes().at(0),
              "CONNECT " + target() + " HTTP/1.1\r\nHost: " + target() + "\r\n\r\n");

    // 0 means that the message was queued and nothing was sent yet.
    EXPECT_EQ(socket.SendMsg("hi", 2), 0);
    EXPECT_EQ(socket.SendMsg("again", 5), 0);
    // A frame head takes 4 bytes, so the two messages wait as 4 + 2 and 4 + 5 bytes.
    EXPECT_EQ(socket.GetPendingWriteLength(), 6 + 9);
    // Twenty read steps without a reply must not let the queued frames out; the proxy would take
    // them as part of the handshake.
    for (int i = 0; i < 20; ++i)
        socket.ReadSocketNodeData();
    EXPECT_TRUE(server.receivedFrames().empty());

    proxy->release("answer");
    ASSERT_TRUE(pumpUntil(socket, [&] { return !socket.IsProxyHandshaking(); }));
    EXPECT_EQ(socket.GetPendingWriteLength(), 0);
    ASSERT_TRUE(pumpUntil(socket, [&] { return !owner.messages.empty(); }));
    EXPECT_EQ(owner.messages, std::vector<std::string>{"welcome"});
    // "welcome" follows the first frame, so the second may still be on its way and needs a wait of
    // its own.
    ASSERT_TRUE(server.waitForFrames(2, 5));
    EXPECT_EQ(server.receivedFrames(), (std::vector<std::string>{"hi", "again"}));
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockProxyTest, HttpReplySplitAcrossReads)
{
    startServers(TestProxy::Kind::HttpConnect);
    proxy->setHttpReply({{"HTTP/1.1 200 Connection established\r\n", ""}, {"\r\n", "rest"}});
    connectThroughProxy(PROXY_TYPE_HTTP);
    ASSERT_TRUE(proxy->waitUntilAtGate("rest", 5));
    // Pumps until the first piece has been taken off the descriptor, so the socket holds a reply
    // that lacks its blank line.
    ASSERT_TRUE(pumpUntil(socket, [&] { return nettest::readableBytes(socket.GetSocket()) == 0; }));
    EXPECT_TRUE(socket.IsProxyHandshaking());
    proxy->release("rest");
    ASSERT_TRUE(pumpUntil(socket, [&] { return !socket.IsProxyHandshaking(); }));
    exchange();
}

TEST(TcpClientSockProxy, HttpRefusalsDropTheSocket)
{
    for (const char* reply : {"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n\r\n"}) {
        SCOPED_TRACE(reply);
        TcpTestServer server;
        ASSERT_TRUE(server.start());
        TestProxy proxy(TestProxy::Kind::HttpConnect);
        proxy.setHttpReply(reply);
        ASSERT_TRUE(proxy.start());
        RecordingOwner owner;
        TcpClientSock socket(0, &owner, 256, 64);
        socket.IniProxyInfo("127.0.0.1", proxy.port(), PROXY_TYPE_HTTP, "ann", "pw");
        // Connecting succeeds even with a proxy that will refuse, because the refusal is read in a
        // later step.
        ASSERT_GT(socket.ConnectServer("127.0.0.1", server.port(), 5, 5), 0);
        EXPECT_EQ(socket.SendMsg("queued", 6), 0);
        ASSERT_TRUE(pumpUntil(socket, [&] { return !owner.drops.empty(); }));
        // Socket index 0 and reason 0. The queued message is discarded with the connection, as the
        // empty write queue below shows.
        EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{0, 0}}));
        EXPECT_FALSE(socket.IsSocketConnectOK());
        EXPECT_EQ(socket.GetPendingWriteLength(), 0);
        EXPECT_EQ(proxy.openedTunnels(), 0u);
        EXPECT_EQ(server.acceptedConnections(), 0u);
        // The credentials go out with the first request, without waiting for the proxy to ask for
        // them.
        EXPECT_NE(proxy.handshakes().at(0).find("Proxy-Authorization: Basic YW5uOnB3\r\n"), std::string::npos);
    }
}

TEST_F(TcpClientSockProxyTest, ServerBytesInTheSameChunkAsTheReplyAreDelivered)
{
    startServers(TestProxy::Kind::HttpConnect);
    proxy->setHttpReply("HTTP/1.1 200 OK\r\n\r\n" + tcpFrame("early"));
    connectThroughProxy(PROXY_TYPE_HTTP);
    // Nothing is sent here, so the server keeps waiting for its frame and stays silent. The
    // message can come from the proxy's chunk alone.
    ASSERT_TRUE(pumpUntil(socket, [&] { return !owner.messages.empty(); }));
    EXPECT_EQ(owner.messages.front(), "early");
    EXPECT_FALSE(socket.IsProxyHandshaking());
}

TEST_F(TcpClientSockProxyTest, LargeFrameWhoseHeadComesWithTheReplyArrivesWhole)
{
    // The proxy's answer carries the first two bytes of the largest frame the socket takes
    // (twice its 256-byte read size); the rest comes from the server once released.
    const std::string payload(2 * 256 - 4, 'L');
    // 508 bytes of payload and the 4-byte head make 512, exactly the limit.
    const std::string frame = tcpFrame(payload);
    proxy.reset(new TestProxy(TestProxy::Kind::HttpConnect));
    proxy->setHttpReply("HTTP/1.1 200 Connection established\r\n\r\n" + frame.substr(0, 2));
    server.setScript({TcpScriptStep::waitGate("rest"), TcpScriptStep::send(frame.substr(2)),
                      TcpScriptStep::stall()});
    ASSERT_TRUE(server.start());
    connectThroughProxy(PROXY_TYPE_HTTP);
    ASSERT_TRUE(pumpUntil(socket, [&] { return !socket.IsProxyHandshaking(); }));
    // Half of the frame head is kept, so the length of the frame is not yet known and the rest has
    // to be joined to these bytes.
    EXPECT_EQ(socket.GetKeptReadLength(), 2);
    ASSERT_TRUE(server.waitUntilAtGate("rest", 5));
    server.release("rest");
    // Waiting for a drop as well makes a rejected frame fail the checks below at once, not after
    // the time limit.
    ASSERT_TRUE(pumpUntil(socket, [&] { return !owner.messages.empty() || !owner.drops.empty(); }));
    EXPECT_EQ(owner.messages, std::vector<std::string>{payload});
    EXPECT_TRUE(owner.drops.empty());
    EXPECT_EQ(socket.GetKeptReadLength(), 0);
}

TEST_F(TcpClientSockProxyTest, QueueOverflowDuringHandshakeDrops)
{
    startServers(TestProxy::Kind::HttpConnect);
    // This gate is not released, so the handshake stays open and both messages have to go into the
    // queue.
    proxy->setHttpReply({{"HTTP/1.1 200 OK\r\n\r\n", "never"}});
    connectThroughProxy(PROXY_TYPE_HTTP);
    std::string part(36, 'p'); // 40 bytes framed; two exceed the 64-byte write size
    EXPECT_EQ(socket.SendMsg(part.data(), 36), 0);
    // The first frame fits with 40 of 64 bytes; the second would make 80. The drop happens inside
    // SendMsg, so no read step is needed before checking it.
    EXPECT_EQ(socket.SendMsg(part.data(), 36), -1);
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(socket.IsSocketConnectOK());
}

TEST_F(TcpClientSockProxyTest, ProxyClosingDuringHandshakeDrops)
{
    startServers(TestProxy::Kind::HttpConnect);
    proxy->setHttpReply("");
    connectThroughProxy(PROXY_TYPE_HTTP);
    ASSERT_TRUE(pumpUntilDropped());
    // A proxy that closes without an answer looks the same to the owner as one that refuses: index
    // 0, reason 0.
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(TcpClientSockProxyTest, Socks5WithPasswordOpensTheTunnel)
{
    startServers(TestProxy::Kind::Socks5);
    proxy->setSocks5(2, 1, 0, 0);
    connectThroughProxy(PROXY_TYPE_SOCKS5, "ann", "pw");
    ASSERT_TRUE(pumpUntil(socket, [&] { return !socket.IsProxyHandshaking(); }));
    exchange();
    // The proxy records the client's handshake bytes as one string: the greeting, the user check
    // and the connect request. The target goes out as a 9-character name although it is numeric,
    // and the port is split high byte first.
    const std::string expected = bytes({5, 2, 2, 0, 1, 3}) + "ann" + bytes({2}) + "pw" +
                                 bytes({5, 1, 0, 3, 9}) + "127.0.0.1" +
                                 bytes({server.port() >> 8, server.port() & 0xFF});
    EXPECT_EQ(proxy->handshakes().at(0), expected);
}

TEST_F(TcpClientSockProxyTest, Socks5RefusedConnectDrops)
{
    startServers(TestProxy::Kind::Socks5);
    // No user is given, so the proxy picks method 0. The last argument is 0 in the test that opens
    // the tunnel; 5 makes the connect step fail.
    proxy->setSocks5(0, 1, 0, 5);
    connectThroughProxy(PROXY_TYPE_SOCKS5);
    ASSERT_TRUE(pumpUntilDropped());
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(TcpClientSockProxyTest, Socks4aOpensTheTunnel)
{
    startServers(TestProxy::Kind::Socks4);
    proxy->setReplyGate("grant");
    connectThroughProxy(PROXY_TYPE_SOCKS4);
    // The reply is held at the gate and no read step has run, so the message is queued and 0 comes
    // back.
    EXPECT_EQ(socket.SendMsg("hi", 2), 0);
    ASSERT_TRUE(proxy->waitUntilAtGate("grant", 5));
    EXPECT_EQ(proxy->targets().at(0), target());
    proxy->release("grant");
    ASSERT_TRUE(pumpUntil(socket, [&] { return !owner.messages.empty(); }));
    EXPECT_EQ(owner.messages, std::vector<std::string>{"welcome"});
    EXPECT_EQ(server.receivedFrames(), std::vector<std::string>{"hi"});
}

TEST_F(TcpClientSockProxyTest, ClearedProxyConnectsDirectly)
{
    startServers(TestProxy::Kind::HttpConnect);
    // The proxy runs although it is not needed: its count of 0 connections then shows that the
    // client went past it.
    ASSERT_TRUE(proxy->start());
    socket.IniProxyInfo("127.0.0.1", proxy->port(), PROXY_TYPE_HTTP, nullptr, nullptr);
    socket.ClearProxyInfo();
    ASSERT_GT(socket.ConnectServer("127.0.0.1", server.port(), 5, 5), 0);
    EXPECT_FALSE(socket.IsProxyHandshaking());
    exchange();
    EXPECT_EQ(proxy->acceptedConnections(), 0u);
}
