// The framed TCP client through tinyproxy (HTTP CONNECT) and microsocks (SOCKS5), and the raw
// HTTP client through tinyproxy to nginx.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropTest.h"
#include "support/TcpTestServer.h"
#include "support/ReservedPort.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/WebTestSupport.h"

using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::tcpFrame;
using interop::patternBytes;
using interop::sameBytes;

namespace {

// The read and write sizes of the game views.
constexpr int kReadSize = 4096;
constexpr int kWriteSize = 4096;

// password is what the proxy is started with and givenPassword what the client offers, so a case
// can make the two disagree.
struct Route {
    const char* name;
    __ProxyType__ kind;
    const char* user; // SOCKS5: the user the proxy is started with and the client gives
    const char* password;
    const char* givenPassword;
};

const Route kRoutes[] = {
    {"http-connect", PROXY_TYPE_HTTP, "", "", ""},
    {"socks5", PROXY_TYPE_SOCKS5, "", "", ""},
    {"socks5-password", PROXY_TYPE_SOCKS5, "ann", "s3cret", "s3cret"},
};

// GoogleTest finds this overload through Route's namespace, so it has to stay beside the type.
// Without it, failures would print the struct's raw bytes, which are mostly pointers.
void PrintTo(const Route& route, std::ostream* out)
{
    *out << route.name;
}

// Points the socket at the proxy, with the route's user and the password it gives.
void useProxy(TcpClientSock& socket, const Route& route, uint16_t proxyPort)
{
    // An empty user means no authentication: both credentials become null, even if the route
    // carries a password. The user itself must not be null, as it is dereferenced here.
    const bool auth = *route.user != 0;
    socket.IniProxyInfo("127.0.0.1", proxyPort, route.kind, auth ? route.user : nullptr,
                        auth ? route.givenPassword : nullptr);
}

// The proxy program of a route, on a free port of its own.
class ProxyUnderTest {
public:
    // "" once started (see started()), else why the proxy cannot run here.
    std::string start(const Route& route)
    {
        // Any kind other than PROXY_TYPE_HTTP ends up at microsocks, so a new kind needs a branch
        // of its own.
        if (route.kind == PROXY_TYPE_HTTP)
            return run<interop::Tinyproxy>();
        return run<interop::Microsocks>(route.user, route.password);
    }
    // Also false when the program is missing, so the text returned by start() has to be looked at
    // first.
    bool started() const { return m_started; }
    const std::string& output() const { return m_output; }
    // Valid only after start() has returned "", because m_server stays null when the proxy is
    // missing.
    uint16_t port() const { return m_server->port(); }

private:
    // The arguments go straight to the constructor of Proxy: none for Tinyproxy, user and password
    // for Microsocks.
    template <class Proxy, class... Args>
    std::string run(const Args&... args)
    {
        const std::string missing = Proxy::missing();
        if (!missing.empty())
            return missing;
        auto proxy = std::make_unique<Proxy>(args...);
        // A failed start still returns "". The caller can then skip a test whose proxy is not
        // installed, yet fail one whose proxy is there but does not come up.
        m_started = proxy->start();
        // Taken once, right after the start attempt; later output of the proxy is not in it.
        m_output = proxy->output();
        m_server = std::move(proxy);
        return "";
    }

    std::unique_ptr<interop::ServedProgram> m_server;
    bool m_started = false;
    std::string m_output;
};

// Payloads from one byte to nearly twice the read size: most arrive over several reads, split
// wherever the proxy's own reads and writes fall.
std::vector<std::string> greetingPayloads()
{
    std::vector<std::string> payloads;
    unsigned seed = 0;
    // The seed rises with each payload, from 1 to 8, so payloads of different messages begin with
    // different bytes and a swap shows up. Together they come to 25,296 bytes.
    for (std::size_t size : {1, 1500, 4092, 5000, 8000, 3, 6000, 700})
        payloads.push_back(patternBytes(size, ++seed));
    return payloads;
}

// Joins the frames into one run of bytes, so the receiver has to find the borders by itself, with
// small frames sharing a read with parts of large ones.
std::string framed(const std::vector<std::string>& payloads)
{
    std::string bytes;
    for (const std::string& payload : payloads)
        bytes += tcpFrame(payload);
    return bytes;
}

class TcpThroughProxyTest : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override
    {
        // A missing proxy skips the test here; one that is installed but did not start fails it on
        // the next line.
        INTEROP_NEED(proxy.start(GetParam()));
        ASSERT_TRUE(proxy.started()) << "the proxy did not start:\n" << proxy.output();
        // The two point at each other: socket takes &owner when it is built, so this way back can
        // only be set once both exist.
        owner.socket = &socket;
    }

    // The server must already be started, since its port is the target. The proxy is set before
    // ConnectServer() so that the connection goes to the proxy first.
    void connectThrough()
    {
        useProxy(socket, GetParam(), proxy.port());
        ASSERT_GT(socket.ConnectServer("127.0.0.1", server.port(), 5, 5), 0);
    }

    ProxyUnderTest proxy;
    TcpTestServer server;
    // Declared before socket, which holds its address, and therefore destroyed after it.
    nettest::RecordingOwner owner;
    TcpClientSock socket{1, &owner, kReadSize, kWriteSize};
};

TEST_P(TcpThroughProxyTest, LongFramesArriveWholeInBothDirections)
{
    const std::vector<std::string> greeting = greetingPayloads();
    const auto echo = [](const std::string& payload) { return tcpFrame(payload); };
    // The server speaks first, sending all eight greetings in one go, and then answers two frames,
    // each with its own payload.
    server.setScript({TcpScriptStep::send(framed(greeting)), TcpScriptStep::reply(echo), TcpScriptStep::reply(echo)});
    ASSERT_TRUE(server.start());
    connectThrough();

    // The first message waits behind the handshake (it fits the write size); the second is
    // longer than the write size and goes once the first has come back.
    const std::string first = patternBytes(3000, 40);
    const std::string second = patternBytes(6000, 41);
    std::vector<std::string> expected = greeting;
    expected.push_back(first);
    // A drop ends the wait as well, so that a lost connection does not use up the 15 seconds. True
    // therefore does not prove that the messages came, and the drops are checked separately.
    const auto received = [&](std::size_t count) {
        return nettest::pumpUntil(socket, [&] { return owner.messages.size() >= count || !owner.drops.empty(); }, 15.0);
    };
    // The answer 0 belongs to a message that has to wait; the second message, sent with the tunnel
    // open, gets a positive one.
    EXPECT_EQ(socket.SendMsg(first.data(), static_cast<int>(first.size())), 0);
    // Nine messages are due at this point, the eight greetings and the first echo; after the
    // second echo there are ten.
    ASSERT_TRUE(received(expected.size())) << owner.messages.size() << " messages";
    ASSERT_TRUE(owner.drops.empty()) << "dropped after " << owner.messages.size() << " messages";
    EXPECT_GT(socket.SendMsg(second.data(), static_cast<int>(second.size())), 0);
    expected.push_back(second);
    ASSERT_TRUE(received(expected.size())) << owner.messages.size() << " messages";
    EXPECT_TRUE(owner.drops.empty()) << "dropped after " << owner.messages.size() << " messages";
    // The wait is satisfied by "at least" this many, so only this check notices a message
    // delivered twice.
    ASSERT_EQ(owner.messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(sameBytes(owner.messages[i], expected[i])) << "message " << i;
    EXPECT_EQ(server.receivedFrames(), (std::vector<std::string>{first, second}));
    EXPECT_TRUE(socket.IsSocketConnectOK());
}

TEST_P(TcpThroughProxyTest, ServerClosingTheTunnelIsOneDrop)
{
    server.setScript({TcpScriptStep::readFrames(1), TcpScriptStep::send(tcpFrame("bye")), TcpScriptStep::close()});
    ASSERT_TRUE(server.start());
    connectThrough();
    // Whether the message is queued or sent at once depends on how far the handshake has come, so
    // both answers are accepted.
    EXPECT_GE(socket.SendMsg("hi", 2), 0);
    ASSERT_TRUE(nettest::pumpUntil(socket, [&] { return !owner.drops.empty(); }, 15.0));
    // The close follows right behind the last frame, and that frame must still be delivered.
    EXPECT_EQ(owner.messages, std::vector<std::string>{"bye"});
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{1, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Proxies, TcpThroughProxyTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "http-connect" becomes "http_connect".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 ch = ch == '-' ? '_' : ch;
                             return name;
                         });

// Refusals: a wrong password, and a target where nobody listens. Either ends in one drop and
// the queued message never reaches anyone.
TEST(TcpThroughProxyRefusalTest, RefusedTunnelIsOneDrop)
{
    // The wrong password goes with a target that does listen, so that only the password can be the
    // cause. The other two cases have nothing wrong but the target.
    struct Case {
        Route route;
        bool targetListens;
    } cases[] = {
        {{"socks5-wrong-password", PROXY_TYPE_SOCKS5, "ann", "s3cret", "guess"}, true},
        {{"socks5-no-listener", PROXY_TYPE_SOCKS5, "", "", ""}, false},
        {{"http-connect-no-listener", PROXY_TYPE_HTTP, "", "", ""}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.route.name);
        ProxyUnderTest proxy;
        INTEROP_NEED(proxy.start(test.route));
        ASSERT_TRUE(proxy.started()) << proxy.output();
        TcpTestServer server;
        ASSERT_TRUE(server.start());
        const eng::test::ReservedPort refused;
        const uint16_t target = test.targetListens ? server.port() : refused.port();
        nettest::RecordingOwner owner;
        TcpClientSock socket(1, &owner, kReadSize, kWriteSize);
        useProxy(socket, test.route, proxy.port());
        // Positive even though the tunnel will be refused: the result says that the attempt has
        // begun, and the refusal arrives later as a drop.
        ASSERT_GT(socket.ConnectServer("127.0.0.1", target, 5, 5), 0);
        EXPECT_EQ(socket.SendMsg("queued", 6), 0);
        ASSERT_TRUE(nettest::pumpUntil(socket, [&] { return !owner.drops.empty(); }, 15.0));
        EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{1, 0}}));
        EXPECT_FALSE(socket.IsSocketConnectOK());
        EXPECT_TRUE(owner.messages.empty());
        // This tells most in the wrong-password case, where the server is the target; in the
        // others the client is pointed at a different port.
        EXPECT_TRUE(server.receivedFrames().empty());
    }
}

// ---- the raw HTTP client through tinyproxy ----

class RawClientThroughTinyproxyTest : public nettest::WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        // Checked before nginx is started, so that a test about to be skipped does not launch a
        // server first.
        INTEROP_NEED(interop::Tinyproxy::missing());
        INTEROP_START_NGINX(nginx);
        ASSERT_TRUE(proxy.start()) << "tinyproxy did not start:\n" << proxy.output();
        ASSERT_TRUE(nginx->put("files/big.bin", big));
    }

    interop::TrustTestCa trust;
    std::unique_ptr<interop::Nginx> nginx;
    interop::Tinyproxy proxy;
    const std::string big = patternBytes(250 * 1024, 9);
};

TEST_F(RawClientThroughTinyproxyTest, ContentAndDownloadsThroughTheTunnel)
{
    // The same file over plain HTTP and over TLS, the latter under the name its certificate
    // covers.
    const std::string targets[] = {nginx->url("/files/big.bin"),
                                   nginx->url("/files/big.bin", interop::kLocalhostCert, "localhost")};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        TKHttpClient client;
        std::vector<char> out(1 << 20);
        const int size = static_cast<int>(out.size());
        int outLen = 0;
        const std::string via = proxy.url();
        // The proxy's address comes first in this overload, while GetDownloadFile() below takes it
        // last.
        EXPECT_EQ(client.GetWebsiteContent(via.c_str(), target.c_str(), out.data(), size, outLen, nullptr, 0), 0);
        EXPECT_TRUE(sameBytes(std::string(out.data(), static_cast<std::size_t>(std::max(outLen, 0))), big));
        nettest::RecordingReceiver receiver;
        EXPECT_EQ(client.GetDownloadFile(target.c_str(), &receiver, 100, via.c_str()), 0);
        // The download starts at offset 100, so 255,900 of the 256,000 bytes are expected.
        EXPECT_TRUE(sameBytes(receiver.data, big.substr(100)));
    }
}

} // namespace
