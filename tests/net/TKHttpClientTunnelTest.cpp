#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/RawHttpServer.h"
#include "net/WebTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/Recorders.h"
#include "support/TcpTestServer.h"
#include "support/TestProxy.h"

using eng::test::HttpReply;
using eng::test::HttpTestServer;
using eng::test::TestProxy;
using nettest::RawHttpServer;

namespace {

using Receiver = nettest::RecordingReceiver;

// A started HTTP CONNECT proxy and requests through it.
class TKHttpClientTunnelTest : public nettest::WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        ASSERT_TRUE(proxy.start());
        proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
    }

    int fetch(const std::string& url, std::string& body)
    {
        char out[256];
        int outLen = -1;
        const int code = client.GetWebsiteContent(proxyUrl.c_str(), url.c_str(), out, sizeof(out), outLen, nullptr, 0);
        body.assign(out, static_cast<std::size_t>(std::max(outLen, 0)));
        return code;
    }

    static std::string connectText(const std::string& target)
    {
        return "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n\r\n";
    }

    TestProxy proxy;
    std::string proxyUrl;
    TKHttpClient client;
};

} // namespace

TEST_F(TKHttpClientTunnelTest, ContentGoesThroughTheTunnelAndKeepsIt)
{
    RawHttpServer server;
    server.setAnswers({{{nettest::okHead("Content-Length: 2\r\n") + "ok"}, false}});
    eng::test::LogRecorder logs;
    const std::string target = "127.0.0.1:" + std::to_string(server.port());
    std::string body;
    ASSERT_EQ(fetch(server.url("/a?x=1"), body), 0);
    EXPECT_EQ(body, "ok");
    ASSERT_EQ(proxy.handshakes().size(), 1u);
    EXPECT_EQ(proxy.handshakes()[0], connectText(target));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].substr(0, server.requests()[0].find("Accept:")),
              "GET /a?x=1 HTTP/1.0\r\nHost:127.0.0.1\r\n");
    EXPECT_TRUE(logs.contains("FirstReadProxyData:len[0]"));

    ASSERT_EQ(fetch(server.url("/b"), body), 0);
    EXPECT_EQ(body, "ok");
    EXPECT_EQ(proxy.acceptedConnections(), 1u);
    EXPECT_EQ(proxy.openedTunnels(), 1u);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(TKHttpClientTunnelTest, RefusedTunnelFailsWithTheTunnelCode)
{
    RawHttpServer server;
    server.setAnswers({{{nettest::okHead("Content-Length: 2\r\n") + "ok"}, true}});
    const char* const replies[] = {
        "HTTP/1.1 407 Proxy Authentication Required\r\n\r\n",
        "HTTP/1.1 403 Forbidden\r\n\r\n",
        "garbage\r\n\r\n",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        proxy.setHttpReply(reply);
        std::string body;
        EXPECT_EQ(fetch(server.url("/a"), body), TKHttpClient::RES_TUNNEL);
        EXPECT_TRUE(body.empty()) << "a tunnelled request hands back no diagnostic text";
        EXPECT_EQ(client.GetSocket(), -1);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TKHttpClientTunnelTest, ReplySplitAcrossReadsOpensTheTunnel)
{
    RawHttpServer server;
    server.setAnswers({{{nettest::okHead("Content-Length: 4\r\n") + "done"}, true}});
    proxy.setHttpReply({{"HTTP/1.1 200 Connection established\r\n", ""}, {"\r\n", "rest"}});
    eng::test::LogRecorder logs;
    std::atomic<int> code{-100};
    std::string body;
    std::thread request([&] { code = fetch(server.url("/a"), body); });
    ASSERT_TRUE(proxy.waitUntilAtGate("rest", 5));
    // The status line alone is taken as incomplete before the blank line is written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!logs.contains("FirstReadProxyData:len[-3]") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const bool waited = logs.contains("FirstReadProxyData:len[-3]");
    proxy.release("rest");
    request.join();
    EXPECT_TRUE(waited);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(body, "done");
    EXPECT_TRUE(logs.contains("FirstReadProxyData:len[0]"));
}

TEST_F(TKHttpClientTunnelTest, StaleTunnelIsOpenedAgainOnce)
{
    RawHttpServer server; // answers, then closes: the proxy drops the tunnel with it
    server.setAnswers({{{nettest::okHead("Content-Length: 3\r\n") + "one"}, true},
                       {{nettest::okHead("Content-Length: 3\r\n") + "two"}, true}});
    std::string body;
    ASSERT_EQ(fetch(server.url("/s"), body), 0);
    EXPECT_EQ(body, "one");
    ASSERT_EQ(fetch(server.url("/s"), body), 0);
    EXPECT_EQ(body, "two");
    EXPECT_EQ(proxy.acceptedConnections(), 2u);
    EXPECT_EQ(proxy.openedTunnels(), 2u);
    ASSERT_EQ(proxy.handshakes().size(), 2u);
    EXPECT_EQ(proxy.handshakes()[1], proxy.handshakes()[0]);
}

TEST_F(TKHttpClientTunnelTest, DownloadGoesThroughTheTunnelAndCloses)
{
    HttpTestServer server;
    server.on("/file", HttpReply::text(200, "0123456789"));
    Receiver receiver;
    ASSERT_EQ(client.GetDownloadFile(server.url("/file").c_str(), &receiver, 3, proxyUrl.c_str()), 0);
    EXPECT_EQ(receiver.data, "3456789");
    EXPECT_EQ(server.requests().at(0).header("Range"), "bytes=3-");
    EXPECT_EQ(proxy.handshakes().at(0), connectText("127.0.0.1:" + std::to_string(server.port())));
    EXPECT_EQ(client.GetSocket(), -1);
    EXPECT_TRUE(proxy.waitForClosed(1, 5));
}

// A stop ends a download while the proxy holds its answer to the tunnel request.
TEST_F(TKHttpClientTunnelTest, StopEndsADownloadWhileTheProxyHoldsTheTunnel)
{
    HttpTestServer server;
    server.on("/file", HttpReply::text(200, "0123456789"));
    proxy.setHttpReply({{"HTTP/1.1 200 Connection established\r\n\r\n", "open"}});
    nettest::StoppableDownload download(client, server.url("/file"), proxyUrl);
    ASSERT_TRUE(proxy.waitUntilAtGate("open", 5));
    download.stop = true;
    EXPECT_EQ(download.waitResult(), TKHttpClient::RES_STOPPED);
    EXPECT_EQ(client.GetSocket(), -1);
}

TEST_F(TKHttpClientTunnelTest, HttpsInsideTheTunnelVerifiesTheTarget)
{
    nettest::TlsServerPair servers;
    HttpTestServer& right = servers.right;
    HttpTestServer& wrong = servers.wrong;

    std::string body;
    const std::string target = "localhost:" + std::to_string(right.port());
    ASSERT_EQ(fetch("https://" + target + "/s", body), 0);
    EXPECT_EQ(body, "secret");
    EXPECT_EQ(proxy.handshakes().at(0), connectText(target));
    ASSERT_EQ(right.requestCount(), 1u);
    EXPECT_TRUE(right.requests()[0].tls);
    EXPECT_EQ(right.requests()[0].serverName, "localhost");

    EXPECT_EQ(fetch("https://localhost:" + std::to_string(wrong.port()) + "/s", body), TKHttpClient::RES_CONNECT);
    EXPECT_EQ(wrong.requestCount(), 0u);
}

// A handshake that asks for a further step (a proxy kind other than HTTP CONNECT) ends the
// exchange with -1 and, like every other result but 0, closes the connection.
TEST_F(TKHttpClientTunnelTest, AFurtherHandshakeStepEndsTheExchangeAndItsConnection)
{
    eng::test::TcpTestServer socksProxy;
    socksProxy.setScript({eng::test::TcpScriptStep::send(std::string("\x05\x00", 2)),
                          eng::test::TcpScriptStep::stall()});
    ASSERT_TRUE(socksProxy.start());
    TKHttpClient socks;
    ASSERT_EQ(socks.ConnectServer("127.0.0.1", socksProxy.port(), "target.example"), 0);
    socks.m_bUseProxy = true;
    socks.m_Proxy.Initialize(PROXY_TYPE_SOCKS5, true, "target.example", 80, nullptr, nullptr);
    EXPECT_EQ(socks.TryHttpSendAndRec(nullptr, 0, false), TKHttpClient::RES_TUNNEL_STEP);
    EXPECT_EQ(socks.GetSocket(), -1);
}
