#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "support/HttpTestServer.h"
#include "net/RawHttpServer.h"
#include "support/Recorders.h"
#include "net/WebTestSupport.h"

using eng::test::HttpReply;
using eng::test::HttpTestServer;
using nettest::RawHttpServer;

namespace {

using Receiver = nettest::RecordingReceiver;

struct Result {
    int code = -1;
    std::string body;
};

Result fetch(TKHttpClient& client, const std::string& url, const char* data = nullptr, int dataLen = 0,
             int capacity = 65536)
{
    std::vector<char> out(static_cast<std::size_t>(capacity) + 16, '#');
    int outLen = -1;
    Result result;
    result.code = client.GetWebsiteContent(url.c_str(), out.data(), capacity, outLen, data, dataLen);
    result.body.assign(out.data(), static_cast<std::size_t>(std::max(outLen, 0)));
    for (std::size_t i = static_cast<std::size_t>(capacity); i < out.size(); ++i)
        EXPECT_EQ(out[i], '#') << "byte written past the buffer";
    return result;
}

const char* const kHeaders = "Accept:*/*\r\nAccept-Language: zh-CN\r\n"
                             "User-Agent:Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0) like Gecko\r\n"
                             "Connection:Keep-Alive\r\n";

} // namespace

using TKHttpClientTest = nettest::WebFixture;

TEST_F(TKHttpClientTest, ParseURLSplitsHostPortAndPath)
{
    struct Case {
        const char* url;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"http://h:8080/a/b?x=1", "h", 8080, "a/b?x=1"},
        {"h/a", "h", 80, "a"},
        {"https://secure.test/p", "secure.test", 443, "p"},
        {"http://only.host", "only.host", 80, "kept"},
    };
    for (const Case& c : cases) {
        std::string host, path = "kept";
        int port = 0;
        TKHttpClient::ParseURL(c.url, host, path, port);
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
    }
}

TEST_F(TKHttpClientTest, RequestTextIsExact)
{
    RawHttpServer server;
    server.setAnswers({{{nettest::okHead("Content-Length: 2\r\n") + "ok"}, true}});
    const std::string host = "127.0.0.1";
    TKHttpClient client;
    client.SetConnectiongKeepAlive(0);

    EXPECT_EQ(fetch(client, server.url("/a/b")).code, 0);
    const char body[] = {'x', 0, 'y'};
    EXPECT_EQ(fetch(client, server.url("/post"), body, 3).code, 0);
    EXPECT_EQ(fetch(client, server.url("/d"), "dn=ab&id=1", TKHttpClient::kQueryMode).code, 0);
    client.SetUseHexMode(true);
    server.setAnswers({{{nettest::okHead("Content-Length: 4\r\n") + "6F6b"}, true}});
    Result hex = fetch(client, server.url("/p?a=1"), body, 3);
    EXPECT_EQ(hex.code, 0);
    EXPECT_EQ(hex.body, "ok");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], "GET /a/b HTTP/1.0\r\nHost:" + host + "\r\n" + kHeaders + "Cache-Control:no-cache\r\n\r\n");
    EXPECT_EQ(requests[1], "POST /post HTTP/1.0\r\nHost:" + host + "\r\nContent-Length:3\r\n"
                               + "Content-type:text/html,application/xhtml+xml,application/xml\r\n" + kHeaders
                               + "Cache-Control:no-cache\r\n\r\n" + std::string(body, 3));
    EXPECT_EQ(requests[2].substr(0, requests[2].find("\r\n") + 2), "GET /d?dn=ab&id=1 HTTP/1.0\r\n");
    EXPECT_EQ(requests[3].substr(0, requests[3].find("\r\n") + 2), "GET /p?a=1?v=780079 HTTP/1.0\r\n");
}

TEST_F(TKHttpClientTest, RangeDownloadAsksFromTheStartByte)
{
    HttpTestServer server;
    server.on("/file", HttpReply::text(200, "0123456789"));
    TKHttpClient client;
    Receiver receiver;
    EXPECT_EQ(client.GetDownloadFile(server.url("/file").c_str(), &receiver, 4, nullptr), 0);
    EXPECT_EQ(receiver.data, "456789");
    EXPECT_EQ(receiver.total, 6);
    EXPECT_EQ(server.requests().at(0).header("Range"), "bytes=4-");
}

TEST_F(TKHttpClientTest, BodyEndsByLengthByCloseAndByShortRead)
{
    const std::string big(10000, 'b');
    const std::string small(200, 's');
    RawHttpServer server;
    server.setAnswers({
        {{nettest::okHead("Content-Length: 5\r\n"), "hel", "lo"}, false},
        {{nettest::okHead("Connection: close\r\n"), big}, true},
        {{nettest::okHead() + small}, false},
        {{"HTTP/1.0 200 OK\r\nContent-Length: 3\r", "\n\r", "\nabc"}, false},
    });
    TKHttpClient client;
    client.SetConnectiongKeepAlive(0);
    EXPECT_EQ(fetch(client, server.url("/len")).body, "hello");
    Result closed = fetch(client, server.url("/close"));
    EXPECT_EQ(closed.code, 0);
    EXPECT_EQ(closed.body, big);
    Result shortRead = fetch(client, server.url("/short"));
    EXPECT_EQ(shortRead.code, 0);
    EXPECT_EQ(shortRead.body, small);
    EXPECT_EQ(fetch(client, server.url("/split")).body, "abc");
}

TEST_F(TKHttpClientTest, StatusResults)
{
    HttpTestServer server;
    server.on("/empty", HttpReply::text(200, ""));
    server.on("/moved", HttpReply::redirect(302, server.url("/target")));
    server.on("/target", HttpReply::text(200, "moved here"));
    TKHttpClient client;
    eng::test::LogRecorder logs;
    EXPECT_EQ(fetch(client, server.url("/empty")).code, TKHttpClient::RES_EMPTY);
    EXPECT_EQ(fetch(client, server.url("/missing?token=T0KEN")).code, TKHttpClient::RES_STATUS);
    EXPECT_TRUE(logs.contains("get size error url[" + server.url("/missing") + "]"));
    EXPECT_TRUE(logs.contains("404"));
    EXPECT_EQ(fetch(client, server.url("/moved")).code, TKHttpClient::RES_REDIRECT);
    EXPECT_EQ(std::string(client.m_szMoveUrl), server.url("/target"));
    for (const std::string& line : logs.lines())
        EXPECT_EQ(line.find("T0KEN"), std::string::npos) << line;
}

TEST_F(TKHttpClientTest, RedirectIsFollowedOnceByTheCaller)
{
    HttpTestServer server;
    server.on("/moved", HttpReply::redirect(301, server.url("/target")));
    server.on("/target", HttpReply::text(200, "payload"));
    TKHttpClient client;
    Receiver first, second;
    ASSERT_EQ(client.GetDownloadFile(server.url("/moved").c_str(), &first, 0, nullptr), TKHttpClient::RES_REDIRECT);
    EXPECT_TRUE(first.data.empty());
    const std::string target = client.m_szMoveUrl;
    EXPECT_EQ(client.GetDownloadFile(target.c_str(), &second, 0, nullptr), 0);
    EXPECT_EQ(second.data, "payload");
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(TKHttpClientTest, KeepAliveReusesOneConnectionWhileFresh)
{
    HttpTestServer server;
    server.on("/k", HttpReply::text(200, "k"));
    TKHttpClient client;
    setWall(1000);
    EXPECT_EQ(fetch(client, server.url("/k")).code, 0);
    setWall(1010);
    EXPECT_EQ(fetch(client, server.url("/k")).code, 0);
    EXPECT_EQ(server.acceptedConnections(), 1u);
    setWall(1030);
    EXPECT_EQ(fetch(client, server.url("/k")).code, 0);
    EXPECT_EQ(server.acceptedConnections(), 2u);
    client.SetConnectiongKeepAlive(0);
    EXPECT_EQ(fetch(client, server.url("/k")).code, 0);
    EXPECT_EQ(fetch(client, server.url("/k")).code, 0);
    EXPECT_EQ(server.acceptedConnections(), 4u);
}

TEST_F(TKHttpClientTest, StaleKeptConnectionIsRetriedOnce)
{
    HttpTestServer server;
    HttpReply first = HttpReply::text(200, "one");
    first.headers.emplace_back("Connection", "keep-alive");
    first.cutAfter = 3; // whole body, then the server drops the connection
    server.onSequence("/s", {first, HttpReply::text(200, "two")});
    TKHttpClient client;
    EXPECT_EQ(fetch(client, server.url("/s")).body, "one");
    ASSERT_TRUE(server.waitForConnections(1, 5));
    Result again = fetch(client, server.url("/s"));
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.body, "two");
    EXPECT_EQ(server.acceptedConnections(), 2u);
    // The fresh connection is kept in its turn.
    EXPECT_EQ(fetch(client, server.url("/s")).body, "two");
    EXPECT_EQ(server.acceptedConnections(), 2u);
}

TEST_F(TKHttpClientTest, FailedExchangeIsRetriedOnTheFixedAddress)
{
    RawHttpServer server;
    const RawHttpServer::Answer failing{{"HTTP/1.0 500 Internal Server Error\r\n\r\n"}, true};
    server.setAnswers({failing, failing,
                       {{nettest::okHead("Content-Length: 5\r\n") + "fixed"}, true}});
    TKHttpClient client;
    const std::string url = "http://localhost:" + std::to_string(server.port()) + "/f";
    EXPECT_EQ(fetch(client, url).code, TKHttpClient::RES_STATUS);
    ASSERT_EQ(server.connections(), 1);

    TKHttpClient::AddDNSInfo("localhost", "127.0.0.1");
    Result retried = fetch(client, url);
    EXPECT_EQ(retried.code, 0);
    EXPECT_EQ(retried.body, "fixed");
    EXPECT_EQ(server.connections(), 3);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].substr(0, requests[2].find("Accept:")), "GET /f HTTP/1.0\r\nHost:localhost\r\n");
}

TEST_F(TKHttpClientTest, StalledBodyTimesOutWhateverItsSize)
{
    for (int announced : {4000, 50000}) {
        HttpTestServer server;
        HttpReply reply = HttpReply::text(200, std::string(static_cast<std::size_t>(announced), 'z'));
        reply.pauseAfter = 100;
        reply.pauseGate = "stall";
        server.on("/stall", reply);
        TKHttpClient client;
        client.m_iRecTimeOutSec = 6;
        setWall(5000);
        std::atomic<int> code{-1};
        std::thread worker([&] { code = fetch(client, server.url("/stall"), nullptr, 0, 100000).code; });
        ASSERT_TRUE(server.waitUntilWaiting("stall", 1, 5));
        double now = 5000;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (code == -1 && std::chrono::steady_clock::now() < deadline) {
            now += 1;
            setWall(now);
            std::this_thread::yield();
        }
        server.release("stall"); // a client that never timed out finishes the body instead
        worker.join();
        EXPECT_EQ(code, TKHttpClient::RES_TIMEOUT) << announced;
    }
}

TEST_F(TKHttpClientTest, AnswerLargerThanTheBufferFailsWithItsOwnCode)
{
    RawHttpServer server;
    server.setAnswers({
        {{nettest::okHead("Content-Length: 1000\r\n") + std::string(1000, 'a')}, true},
        {{nettest::okHead("Connection: close\r\n") + std::string(3000, 'c')}, true},
    });
    TKHttpClient client;
    Result announced = fetch(client, server.url("/a"), nullptr, 0, 100);
    EXPECT_EQ(announced.code, TKHttpClient::RES_TOO_LARGE);
    EXPECT_TRUE(announced.body.empty());
    EXPECT_EQ(fetch(client, server.url("/b"), nullptr, 0, 100).code, TKHttpClient::RES_TOO_LARGE);
}

TEST_F(TKHttpClientTest, HttpsVerifiesTheServerName)
{
    nettest::TlsServerPair servers;
    HttpTestServer& right = servers.right;
    HttpTestServer& wrong = servers.wrong;
    TKHttpClient client;

    const std::string good = "https://localhost:" + std::to_string(right.port()) + "/s";
    Result accepted = fetch(client, good);
    EXPECT_EQ(accepted.code, 0);
    EXPECT_EQ(accepted.body, "secret");
    ASSERT_EQ(right.requestCount(), 1u);
    EXPECT_TRUE(right.requests()[0].tls);
    EXPECT_EQ(right.requests()[0].serverName, "localhost");

    eng::test::LogRecorder logs;
    const std::string bad = "https://localhost:" + std::to_string(wrong.port()) + "/s";
    EXPECT_EQ(fetch(client, bad).code, TKHttpClient::RES_CONNECT);
    EXPECT_EQ(wrong.requestCount(), 0u);
    EXPECT_TRUE(logs.contains("TLS with localhost failed"));

    TKHttpStream::SetCaFile(""); // the system bundle does not know the test CA
    TKHttpClient fresh;
    EXPECT_EQ(fetch(fresh, good).code, TKHttpClient::RES_CONNECT);
    EXPECT_EQ(right.requestCount(), 1u);
}
