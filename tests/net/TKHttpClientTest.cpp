#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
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
    const std::string host = "127.0.0.1"; // the port is never added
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

TEST_F(TKHttpClientTest, BodyEndsByLengthAndByClose)
{
    const std::string big(10000, 'b');
    const std::string small(200, 's');
    RawHttpServer server;
    server.setAnswers({
        {{nettest::okHead("Content-Length: 5\r\n"), "hel", "lo"}, false},
        {{nettest::okHead("Connection: close\r\n"), big}, true},
        {{nettest::okHead() + small}, true},
        {{"HTTP/1.0 200 OK\r\nContent-Length: 3\r", "\n\r", "\nabc"}, false},
    });
    TKHttpClient client;
    client.SetConnectiongKeepAlive(0);
    EXPECT_EQ(fetch(client, server.url("/len")).body, "hello");
    Result closed = fetch(client, server.url("/close"));
    EXPECT_EQ(closed.code, 0);
    EXPECT_EQ(closed.body, big);
    Result unannounced = fetch(client, server.url("/unannounced"));
    EXPECT_EQ(unannounced.code, 0);
    EXPECT_EQ(unannounced.body, small);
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
    EXPECT_EQ(requests[2].substr(0, requests[2].find("Accept:")),
              "GET /f HTTP/1.0\r\nHost:localhost\r\n");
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

// Every read of the answer takes at most 4096 bytes, also a long body that is all waiting.
TEST_F(TKHttpClientTest, BodyIsReadAtMostFourKilobytesAtATime)
{
    struct Runs : IFileDownloader {
        std::atomic<bool> headed{false};
        std::size_t longest = 0;
        std::string data;
        void CallBackFileSize(int64_t) override { headed = true; }
        void CallBackFileData(char* bytes, int length) override
        {
            longest = std::max(longest, static_cast<std::size_t>(length));
            data.append(bytes, static_cast<std::size_t>(length));
        }
    };
    std::string body(200000, ' ');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + i % 26);
    RawHttpServer server;
    RawHttpServer::Answer answer{{nettest::okHead("Content-Length: 200000\r\n"), body}, true};
    answer.holdFrom = 1;
    server.setAnswers({answer});
    TKHttpClient client;
    Runs runs;
    std::atomic<int> code{-1};
    std::thread worker([&] { code = client.GetDownloadFile(server.url("/big").c_str(), &runs, 0, nullptr); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!runs.headed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    server.release(); // the whole body at once, behind the header the client has taken
    worker.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(runs.data, body);
    EXPECT_LE(runs.longest, 4096u);
}

// The header and a short announced body have their time from the request's start, not from the
// last byte: bytes that came late do not lengthen it.
TEST_F(TKHttpClientTest, ShortAnswerTimesOutCountedFromTheRequestsStart)
{
    struct Watch : IFileDownloader {
        std::atomic<bool> headed{false};
        void CallBackFileSize(int64_t) override { headed = true; }
        void CallBackFileData(char*, int) override {}
    };
    RawHttpServer server;
    RawHttpServer::Answer late{{nettest::okHead("Content-Length: 4000\r\n") + std::string(100, 'z')}, false};
    late.holdFrom = 0;
    server.setAnswers({late});
    TKHttpClient client;
    client.m_iRecTimeOutSec = 6;
    setWall(5000);
    Watch watch;
    std::atomic<int> code{-1};
    std::thread worker([&] { code = client.GetDownloadFile(server.url("/late").c_str(), &watch, 0, nullptr); });
    ASSERT_TRUE(server.waitForRequests(1, 5));
    setWall(5004);
    server.release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!watch.headed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(watch.headed);
    setWall(5007); // seven seconds after the request, three after its last byte
    while (code == -1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const int atSeven = code;
    setWall(6000); // ends a client that counts otherwise
    worker.join();
    EXPECT_EQ(atSeven, TKHttpClient::RES_TIMEOUT);
}

// The caller's stop flag ends a download at whatever step it is, and the client never clears it.
TEST_F(TKHttpClientTest, StopSourceEndsADownloadWhateverTheServerDoes)
{
    {
        HttpTestServer server;
        server.on("/f", HttpReply::text(200, "data"));
        std::atomic<bool> stop{true};
        TKHttpClient client;
        client.SetStopSource(&stop);
        Receiver receiver;
        EXPECT_EQ(client.GetDownloadFile(server.url("/f").c_str(), &receiver, 0, nullptr), TKHttpClient::RES_STOPPED);
        EXPECT_EQ(server.acceptedConnections(), 0u) << "a stop asked before the download reaches no server";
        EXPECT_TRUE(stop.load());
        EXPECT_EQ(receiver.total, -1);
    }
    struct Case {
        const char* what;
        std::function<void(HttpTestServer&, HttpReply&)> hold;
        std::function<bool(HttpTestServer&)> held;
    };
    const std::vector<Case> cases = {
        {"server never reads", [](HttpTestServer& server, HttpReply&) { server.setStallConnections(true); },
         [](HttpTestServer& server) { return server.waitForConnections(1, 5); }},
        {"answer held", [](HttpTestServer&, HttpReply& reply) { reply.gate = "g"; },
         [](HttpTestServer& server) { return server.waitUntilWaiting("g", 1, 5); }},
        {"body held", [](HttpTestServer&, HttpReply& reply) {
             reply.pauseAfter = 100;
             reply.pauseGate = "g";
         },
         [](HttpTestServer& server) { return server.waitUntilWaiting("g", 1, 5); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        HttpTestServer server;
        HttpReply reply = HttpReply::text(200, std::string(5000, 'd'));
        item.hold(server, reply);
        server.on("/f", reply);
        TKHttpClient client;
        nettest::StoppableDownload download(client, server.url("/f"));
        ASSERT_TRUE(item.held(server));
        download.stop = true;
        EXPECT_EQ(download.waitResult(), TKHttpClient::RES_STOPPED);
        EXPECT_EQ(client.GetSocket(), -1);
    }
}

TEST_F(TKHttpClientTest, StopEndsADownloadWhileTheTlsHandshakeWaitsForTheServer)
{
    nettest::TlsServerPair servers;
    servers.right.setStallConnections(true);
    TKHttpClient client;
    nettest::StoppableDownload download(client, "https://localhost:" + std::to_string(servers.right.port()) + "/s");
    ASSERT_TRUE(servers.right.waitForConnections(1, 5));
    download.stop = true;
    // A handshake the stop did not end fails on the socket's time-out as a connect failure.
    EXPECT_EQ(download.waitResult(), TKHttpClient::RES_STOPPED);
    EXPECT_EQ(client.GetSocket(), -1);
    servers.right.releaseStalls();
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
    EXPECT_EQ(right.requests()[0].header("Host"), "localhost");

    eng::test::LogRecorder logs;
    const std::string bad = "https://localhost:" + std::to_string(wrong.port()) + "/s";
    EXPECT_EQ(fetch(client, bad).code, TKHttpClient::RES_CONNECT);
    EXPECT_EQ(wrong.requestCount(), 0u);
    EXPECT_TRUE(logs.contains("TLS with localhost failed"));

    eng::setDefaultSslCaFile(""); // the system bundle does not know the test CA
    TKHttpClient fresh;
    EXPECT_EQ(fetch(fresh, good).code, TKHttpClient::RES_CONNECT);
    EXPECT_EQ(right.requestCount(), 1u);
}

namespace {

// Download receiver that lets the server's held pieces go once the first body bytes are in.
class ReleasingReceiver : public Receiver {
public:
    explicit ReleasingReceiver(RawHttpServer& server) : m_server(server) {}
    void CallBackFileData(char* bytes, int length) override
    {
        Receiver::CallBackFileData(bytes, length);
        m_server.release();
    }

private:
    RawHttpServer& m_server;
};

int download(TKHttpClient& client, const std::string& url, Receiver& receiver, int64_t rangeStart = 0)
{
    return client.GetDownloadFile(url.c_str(), &receiver, rangeStart, nullptr);
}

} // namespace

TEST_F(TKHttpClientTest, AnswerOnAKeptConnectionIsNeverFollowedByTheSameRequest)
{
    struct Case {
        const char* answer;
        bool close;
        int code;
    } cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnop", false, TKHttpClient::RES_STATUS},
        {"HTTP/1.1 302 Found\r\nLocation: /t\r\nContent-Length: 0\r\n\r\n", false, TKHttpClient::RES_REDIRECT},
        {"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n", false, TKHttpClient::RES_STATUS},
        {"HTTP/1.0 200 OK\r\nContent-", true, TKHttpClient::RES_HEAD_BROKEN},
        {"HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\npart", true, TKHttpClient::RES_BODY_BROKEN},
    };
    for (const Case& c : cases) {
        RawHttpServer server;
        server.setAnswers({{{nettest::okHead("Content-Length: 2\r\n") + "ok"}, false}, {{c.answer}, c.close}});
        TKHttpClient client;
        ASSERT_EQ(fetch(client, server.url("/p"), "first", 5).code, 0);
        EXPECT_EQ(fetch(client, server.url("/p"), "second", 6).code, c.code) << c.answer;
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 2u) << c.answer;
        EXPECT_NE(requests[1].find("\r\n\r\nsecond"), std::string::npos);
        EXPECT_EQ(server.connections(), 1) << c.answer;
    }
}

TEST_F(TKHttpClientTest, LengthsBeyond32BitsAreCarriedWhole)
{
    for (const char* announced : {"3221225472", "4294967299", "8589934597"}) {
        RawHttpServer server;
        server.setAnswers({{{nettest::okHead(std::string("Content-Length: ") + announced + "\r\n") + "abc"}, true}});
        TKHttpClient client;
        Receiver receiver;
        EXPECT_EQ(download(client, server.url("/big"), receiver), TKHttpClient::RES_BODY_BROKEN) << announced;
        EXPECT_EQ(receiver.total, std::stoll(announced));
        EXPECT_EQ(receiver.data, "abc");
        EXPECT_EQ(fetch(client, server.url("/big")).code, TKHttpClient::RES_TOO_LARGE) << announced;
    }
}

TEST_F(TKHttpClientTest, RangeBeyond32BitsIsAskedForWhole)
{
    RawHttpServer server;
    server.setAnswers({{{"HTTP/1.0 206 Partial Content\r\nContent-Length: 2\r\n\r\nzz"}, true}});
    TKHttpClient client;
    Receiver receiver;
    EXPECT_EQ(download(client, server.url("/r"), receiver, 5000000000LL), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find("\r\nRange: bytes=5000000000-\r\n"), std::string::npos);
}

TEST_F(TKHttpClientTest, BadLengthIsRefused)
{
    RawHttpServer server;
    server.setAnswers({{{nettest::okHead("Content-Length: 12abc\r\n") + "12abc"}, true}});
    TKHttpClient client;
    eng::test::LogRecorder logs;
    EXPECT_EQ(fetch(client, server.url("/bad")).code, TKHttpClient::RES_STATUS);
    EXPECT_TRUE(logs.contains("bad Content-Length [12abc]"));
}

TEST_F(TKHttpClientTest, HeaderNamesMatchWhateverTheirCase)
{
    for (const char* field : {"content-length: 5", "CONTENT-LENGTH:5", "Content-Length:   5  "}) {
        RawHttpServer server;
        server.setAnswers({{{nettest::okHead(std::string(field) + "\r\n"), "hello"}, true}});
        TKHttpClient client;
        Receiver receiver;
        EXPECT_EQ(download(client, server.url("/h"), receiver), 0) << field;
        EXPECT_EQ(receiver.total, 5) << field;
        EXPECT_EQ(receiver.data, "hello") << field;
    }
}

TEST_F(TKHttpClientTest, BodyWithoutLengthEndsOnlyWhenTheServerCloses)
{
    for (const char* extra : {"", "Connection: close\r\n", "connection: Close\r\n"}) {
        RawHttpServer server;
        RawHttpServer::Answer answer{{nettest::okHead(extra) + "first ", "second"}, true, 1};
        server.setAnswers({answer});
        TKHttpClient client;
        ReleasingReceiver receiver(server);
        EXPECT_EQ(download(client, server.url("/c"), receiver), 0) << extra;
        EXPECT_EQ(receiver.total, 0);
        EXPECT_EQ(receiver.data, "first second") << extra;
    }
    RawHttpServer server;
    server.setAnswers({{{nettest::okHead()}, true}});
    TKHttpClient client;
    EXPECT_EQ(fetch(client, server.url("/none")).code, TKHttpClient::RES_EMPTY);
}

TEST_F(TKHttpClientTest, HostFieldNamesTheHostWithoutItsPort)
{
    RawHttpServer server;
    TKHttpClient client;
    const std::map<int, std::string> expected = {
        {80, "Host:svc.example\r\n"}, {8080, "Host:svc.example\r\n"}, {443, "Host:svc.example\r\n"}};
    for (const auto& entry : expected) {
        ASSERT_EQ(client.ConnectServer("127.0.0.1", server.port(), "svc.example"), 0);
        client.m_iPort = entry.first;
        client.m_strPath = std::to_string(entry.first);
        ASSERT_EQ(client.SendHttpReq(nullptr, 0, false), 0);
    }
    ASSERT_TRUE(server.waitForRequests(3, 5));
    for (const std::string& request : server.requests()) {
        const int port = std::atoi(request.c_str() + 5); // "GET /<port> HTTP/1.0"
        EXPECT_NE(request.find(expected.at(port)), std::string::npos) << request;
    }
}

TEST_F(TKHttpClientTest, RelativeLocationIsResolvedAgainstTheRequest)
{
    // An expected text starting with "/" follows the request's own origin.
    struct Case {
        const char* field;
        const char* location;
        const char* expected;
    } cases[] = {
        {"Location", "/x", "/x"},
        {"Location", "x", "/dir/x"},
        {"Location", "../x?y=1", "/x?y=1"},
        {"Location", "./a/./b/../c", "/dir/a/c"},
        {"Location", "?z=2", "/dir/page?z=2"},
        {"Location", "/x#part", "/x"},
        {"location", "//other.test:81/x", "http://other.test:81/x"},
        {"location", "https://secure.test/x?a=1", "https://secure.test/x?a=1"},
        {"LOCATION", "HTTP://Host.test/x", "HTTP://Host.test/x"},
    };
    RawHttpServer server;
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    TKHttpClient client;
    for (const Case& c : cases) {
        server.setAnswers({{{std::string("HTTP/1.0 302 Found\r\n") + c.field + ": " + c.location + "\r\n\r\n"}, true}});
        EXPECT_EQ(fetch(client, origin + "/dir/page?q=1").code, TKHttpClient::RES_REDIRECT) << c.location;
        const std::string expected = c.expected[0] == '/' ? origin + c.expected : c.expected;
        EXPECT_EQ(std::string(client.m_szMoveUrl), expected) << c.location;
    }
}

TEST_F(TKHttpClientTest, RelativeRedirectOfADownloadLeadsToTheTarget)
{
    HttpTestServer server;
    server.on("/files/moved", HttpReply::redirect(302, "../store/file.bin"));
    server.on("/store/file.bin", HttpReply::text(200, "payload"));
    TKHttpClient client;
    Receiver first, second;
    ASSERT_EQ(download(client, server.url("/files/moved"), first), TKHttpClient::RES_REDIRECT);
    EXPECT_EQ(std::string(client.m_szMoveUrl), server.url("/store/file.bin"));
    EXPECT_EQ(download(client, client.m_szMoveUrl, second), 0);
    EXPECT_EQ(second.data, "payload");
}

TEST_F(TKHttpClientTest, HttpsToAnAddressNeedsThatAddressInTheCertificate)
{
    nettest::TlsServerPair servers;
    TKHttpClient client;
    Result accepted = fetch(client, servers.right.url("/s")); // https://127.0.0.1:port
    EXPECT_EQ(accepted.code, 0);
    EXPECT_EQ(accepted.body, "secret");
    eng::test::LogRecorder logs;
    EXPECT_EQ(fetch(client, servers.wrong.url("/s")).code, TKHttpClient::RES_CONNECT);
    EXPECT_EQ(servers.wrong.requestCount(), 0u);
    EXPECT_TRUE(logs.contains("TLS with 127.0.0.1 failed"));
}

TEST_F(TKHttpClientTest, StreamChecksNumericNamesAgainstTheCertificateAddresses)
{
    nettest::TlsServerPair servers;
    struct Case {
        const char* name;
        bool trusted;
    } cases[] = {
        {"127.0.0.1", true}, {"::1", true},      {"[::1]", true},     {"localhost", true},
        {"127.0.0.2", false}, {"::2", false},    {"other.test", false},
    };
    for (const Case& c : cases) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(servers.right.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        TKHttpStream stream;
        stream.Attach(fd);
        std::string error;
        EXPECT_EQ(stream.StartTls(c.name, error), c.trusted) << c.name << ": " << error;
    }
}

TEST_F(TKHttpClientTest, OneAuthoritySettingServesBothClients)
{
    const auto& certs = eng::test::testCertificates();
    HttpTestServer server({certs.localhostCert, certs.localhostKey});
    server.on("/s", HttpReply::text(200, "secret"));
    const std::string url = "https://localhost:" + std::to_string(server.port()) + "/s";
    eng::HttpClient* engineClient = eng::HttpClient::getInstance();
    engineClient->setSslCaFile(""); // no authority of its own: the shared setting applies
    auto engineTrusts = [&] {
        eng::RefPtr<eng::HttpRequest> request(eng::HttpRequest::create());
        request->setUrl(url);
        auto* response = new eng::HttpResponse(request.get());
        const bool trusted = engineClient->perform(request.get(), response);
        response->release();
        return trusted;
    };

    eng::setDefaultSslCaFile(certs.caFile);
    TKHttpClient trusting;
    EXPECT_EQ(fetch(trusting, url).code, 0);
    EXPECT_TRUE(engineTrusts());

    eng::setDefaultSslCaFile("");
    TKHttpClient refusing;
    EXPECT_EQ(fetch(refusing, url).code, TKHttpClient::RES_CONNECT);
    EXPECT_FALSE(engineTrusts());
    EXPECT_EQ(server.requestCount(), 2u);
    eng::HttpClient::destroyInstance();
}
