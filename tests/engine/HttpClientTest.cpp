#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/network/CurlSupport.h"
#include "engine/network/HttpClient.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "support/ReservedPort.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::test::HttpReply;
using eng::test::HttpTestServer;

namespace {

// What a completion callback saw.
struct Outcome {
    bool called = false;
    int calls = 0;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string header;
    std::string error;
    std::string tag;
    bool onMainThread = false;
    uint64_t frame = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<eng::test::Host>();
        client = HttpClient::getInstance();
    }

    void TearDown() override
    {
        HttpClient::destroyInstance();
        eng::setDefaultSslCaFile("");
        host.reset();
    }

    bool pump(const std::function<bool()>& done, int ms = 10000)
    {
        return host->pumpUntil(done, std::chrono::milliseconds(ms));
    }

    // A request whose callback fills the outcome.
    static HttpRequest* makeRequest(const std::string& url, std::shared_ptr<Outcome> outcome,
                                    HttpRequest::Type type = HttpRequest::Type::GET)
    {
        auto* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        request->setResponseCallback([outcome](HttpClient*, HttpResponse* response) {
            outcome->called = true;
            ++outcome->calls;
            outcome->succeed = response->isSucceed();
            outcome->code = response->getResponseCode();
            outcome->body = response->getResponseDataString();
            outcome->header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
            outcome->error = response->getErrorBuffer();
            outcome->tag = response->getHttpRequest()->getTag();
            outcome->onMainThread = eng::isMainThread();
            outcome->frame = eng::Director::getInstance()->getTotalFrames();
        });
        return request;
    }

    // Sends through the worker and pumps frames until the callback ran.
    std::shared_ptr<Outcome> sendAndWait(HttpRequest* request, std::shared_ptr<Outcome> outcome)
    {
        client->send(request);
        EXPECT_TRUE(pump([&] { return outcome->called; }));
        return outcome;
    }

    std::shared_ptr<Outcome> get(const std::string& url, const std::vector<std::string>& headers = {})
    {
        auto outcome = std::make_shared<Outcome>();
        HttpRequest* request = makeRequest(url, outcome);
        request->setHeaders(headers);
        return sendAndWait(request, outcome);
    }

    std::unique_ptr<eng::test::Host> host;
    HttpClient* client = nullptr;
};

TEST_F(HttpClientTest, GetSendsHeadersAndDeliversBodyStatusAndHeaders)
{
    HttpTestServer server;
    HttpReply reply = HttpReply::text(200, "hello there");
    reply.headers.emplace_back("X-Answer", "42");
    server.on("/hello", reply);

    auto outcome = std::make_shared<Outcome>();
    HttpRequest* request = makeRequest(server.url("/hello?name=a%20b"), outcome);
    request->setHeaders({"X-Token: abc", "Accept: text/plain"});
    request->setTag("greeting");
    sendAndWait(request, outcome);

    EXPECT_TRUE(outcome->succeed);
    EXPECT_EQ(outcome->code, 200);
    EXPECT_EQ(outcome->body, "hello there");
    EXPECT_EQ(outcome->tag, "greeting");
    EXPECT_EQ(outcome->error, "");
    EXPECT_NE(outcome->header.find("X-Answer: 42"), std::string::npos);

    auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].target, "/hello?name=a%20b");
    EXPECT_EQ(recorded[0].query, "name=a%20b");
    EXPECT_EQ(recorded[0].header("X-Token"), "abc");
    EXPECT_EQ(recorded[0].header("Accept"), "text/plain");
    EXPECT_EQ(recorded[0].body, "");
}

TEST_F(HttpClientTest, PostSendsTheBodyBytesExactly)
{
    HttpTestServer server;
    server.on("/submit", HttpReply::text(201, "made"));
    const std::string body("a=1&b=2\0tail", 12);

    auto outcome = std::make_shared<Outcome>();
    HttpRequest* request = makeRequest(server.url("/submit"), outcome, HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setHeaders({"Content-Type: application/octet-stream"});
    sendAndWait(request, outcome);

    EXPECT_TRUE(outcome->succeed);
    EXPECT_EQ(outcome->code, 201);
    EXPECT_EQ(outcome->body, "made");
    auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].body, body);
    EXPECT_EQ(recorded[0].header("Content-Length"), "12");
    EXPECT_EQ(recorded[0].header("Content-Type"), "application/octet-stream");
}

TEST_F(HttpClientTest, StatusCodesDecideSuccess)
{
    HttpTestServer server;
    struct Case {
        const char* path;
        HttpReply reply;
        long code;
        bool succeed;
    };
    HttpReply chunked = HttpReply::text(200, std::string(5000, 'c'));
    chunked.framing = HttpReply::Framing::Chunked;
    chunked.chunkSize = 700;
    HttpReply closeDelimited = HttpReply::text(200, "until close");
    closeDelimited.framing = HttpReply::Framing::Close;
    const std::vector<Case> cases = {
        {"/ok", HttpReply::text(200, "x"), 200, true},
        {"/empty", HttpReply::text(204, ""), 204, true},
        {"/edge", HttpReply::text(299, "x"), 299, true},
        {"/chunked", chunked, 200, true},
        {"/close", closeDelimited, 200, true},
        {"/moved", HttpReply::redirect(302, "/ok"), 200, true},
        {"/notmodified", HttpReply::text(304, ""), 304, false},
        {"/missing", HttpReply::text(404, "nope"), 404, false},
        {"/broken", HttpReply::text(500, "boom"), 500, false},
    };
    for (const auto& c : cases)
        server.on(c.path, c.reply);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto outcome = get(server.url(c.path));
        EXPECT_EQ(outcome->code, c.code);
        EXPECT_EQ(outcome->succeed, c.succeed);
        if (c.code == 200) {
            EXPECT_EQ(outcome->body, c.reply.status == 302 ? "x" : c.reply.body);
        }
    }
}

TEST_F(HttpClientTest, NoAnswerGivesCodeZeroAndAnError)
{
    const eng::test::ReservedPort closed;
    auto outcome = get("http://127.0.0.1:" + std::to_string(closed.port()) + "/x");
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->code, 0);
    EXPECT_NE(outcome->error, "");

    HttpTestServer server;
    HttpReply cut = HttpReply::text(200, std::string(4000, 'z'));
    cut.cutAfter = 100;
    server.on("/cut", cut);
    auto broken = get(server.url("/cut"));
    EXPECT_FALSE(broken->succeed); // status arrived, body did not
    EXPECT_NE(broken->error, "");
}

TEST_F(HttpClientTest, RangeRequestsGetPartialContent)
{
    HttpTestServer server;
    server.on("/data", HttpReply::text(200, "0123456789"));
    struct Case {
        const char* range;
        long code;
        bool succeed;
        const char* body;
        const char* contentRange;
    };
    const std::vector<Case> cases = {
        {"Range: bytes=2-4", 206, true, "234", "Content-Range: bytes 2-4/10"},
        {"Range: bytes=7-", 206, true, "789", "Content-Range: bytes 7-9/10"},
        {"Range: bytes=-2", 206, true, "89", "Content-Range: bytes 8-9/10"},
        {"Range: bytes=10-", 416, false, "", "Content-Range: bytes */10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        auto outcome = get(server.url("/data"), {c.range});
        EXPECT_EQ(outcome->code, c.code);
        EXPECT_EQ(outcome->succeed, c.succeed);
        EXPECT_EQ(outcome->body, c.body);
        EXPECT_NE(outcome->header.find(c.contentRange), std::string::npos) << outcome->header;
    }
}

TEST_F(HttpClientTest, StalledConnectionEndsAtTheReadTimeOut)
{
    const auto& certs = eng::test::testCertificates();
    HttpTestServer server(HttpTestServer::TlsIdentity{certs.localhostCert, certs.localhostKey});
    server.on("/x", HttpReply::text(200, "x"));
    client->setSslCaFile(certs.caFile);
    server.setStallConnections(true); // accepted, but not even the handshake is answered
    client->setTimeoutForRead(1);
    auto outcome = get(server.url("/x"));
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->code, 0);
    EXPECT_EQ(server.acceptedConnections(), 1u);
    EXPECT_EQ(server.requestCount(), 0u);

    server.releaseStalls();
    server.setStallConnections(false);
    EXPECT_TRUE(get(server.url("/x"))->succeed);
}

TEST_F(HttpClientTest, CallbackRunsOnMainThreadInALaterFrame)
{
    std::atomic<bool> hookRan{false};
    std::atomic<bool> hookOnMain{true};
    client->setTransportHook([&](HttpRequest*, HttpResponse* response) {
        response->setResponseCode(200);
        response->setResponseDataString("canned");
        hookOnMain = eng::isMainThread();
        hookRan = true;
        return true;
    });
    auto outcome = std::make_shared<Outcome>();
    const uint64_t sentInFrame = eng::Director::getInstance()->getTotalFrames();
    client->send(makeRequest("http://example.invalid/a", outcome));
    while (!hookRan)
        std::this_thread::yield();
    EXPECT_FALSE(hookOnMain);
    EXPECT_FALSE(outcome->called); // only a frame step delivers
    ASSERT_TRUE(pump([&] { return outcome->called; }));
    EXPECT_TRUE(outcome->onMainThread);
    EXPECT_GT(outcome->frame, sentInFrame);
    EXPECT_EQ(outcome->body, "canned");
    EXPECT_TRUE(outcome->succeed);
}

TEST_F(HttpClientTest, WorkerRunsRequestsOneAtATimeInOrder)
{
    HttpTestServer server;
    HttpReply first = HttpReply::text(200, "first");
    first.gate = "first";
    server.on("/1", first);
    server.on("/2", HttpReply::text(200, "second"));
    server.on("/3", HttpReply::text(200, "third"));

    std::vector<std::string> order;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (const char* path : {"/1", "/2", "/3"}) {
        auto outcome = std::make_shared<Outcome>();
        outcomes.push_back(outcome);
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(path));
        request->setRequestType(HttpRequest::Type::GET);
        request->setResponseCallback([&order, outcome](HttpClient*, HttpResponse* response) {
            order.push_back(response->getResponseDataString());
            outcome->called = true;
        });
        client->send(request);
    }
    ASSERT_TRUE(server.waitUntilWaiting("first", 1, 10));
    EXPECT_EQ(server.requestCount(), 1u); // the others wait for the worker
    EXPECT_EQ(client->getPendingCount(), 2u);
    server.release("first");
    ASSERT_TRUE(pump([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1].path, "/2");
    EXPECT_EQ(recorded[2].path, "/3");
}

TEST_F(HttpClientTest, RequestKeepsTheReadTimeOutInEffectWhenSent)
{
    HttpTestServer server;
    HttpReply held = HttpReply::text(200, "held");
    held.gate = "busy";
    server.on("/busy", held);
    HttpReply stalled = HttpReply::text(200, "late");
    stalled.gate = "never";
    server.on("/stall", stalled);

    // The worker is busy while the settings change, so the stalled request surely starts later.
    auto first = std::make_shared<Outcome>();
    client->send(makeRequest(server.url("/busy"), first));
    ASSERT_TRUE(server.waitUntilWaiting("busy", 1, 10));
    client->setTimeoutForRead(1);
    auto outcome = std::make_shared<Outcome>();
    client->send(makeRequest(server.url("/stall"), outcome));
    client->setTimeoutForRead(60);
    client->setTimeoutForConnect(60);
    const auto started = std::chrono::steady_clock::now();
    server.release("busy");
    ASSERT_TRUE(pump([&] { return outcome->called; }, 20000));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(first->succeed);
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->code, 0);
    EXPECT_NE(outcome->error, "");
    EXPECT_LT(elapsed, 15.0); // far below the later setting
    EXPECT_EQ(client->getTimeoutForRead(), 60);
}

TEST_F(HttpClientTest, LogLinesNeverShowTheQuery)
{
    std::mutex mutex;
    std::vector<std::string> lines;
    const int sink = eng::addLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    });
    HttpTestServer server;
    server.on("/api/login", HttpReply::text(200, "ok"));
    get(server.url("/api/login?user=bob&secret=s3cr3t#frag"));
    get("http://user:pw@127.0.0.1:1/api/fail?secret=s3cr3t"); // refused: the error path logs too
    eng::removeLogSink(sink);

    std::lock_guard<std::mutex> lock(mutex);
    bool sawPath = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        EXPECT_EQ(line.find("user=bob"), std::string::npos) << line;
        EXPECT_EQ(line.find("pw@"), std::string::npos) << line;
        sawPath = sawPath || line.find(server.url("/api/login")) != std::string::npos;
    }
    EXPECT_TRUE(sawPath);
}

TEST_F(HttpClientTest, TransportHookAnswersWithoutNetworkOrFallsThrough)
{
    HttpTestServer server;
    server.on("/real", HttpReply::text(200, "from server"));
    std::atomic<int> hookCalls{0};
    client->setTransportHook([&](HttpRequest* request, HttpResponse* response) {
        ++hookCalls;
        if (std::string(request->getUrl()).find("/real") != std::string::npos)
            return false;
        response->setResponseCode(503);
        response->setResponseDataString("scripted");
        return true;
    });
    auto scripted = get("http://no-such-host.invalid/anything");
    EXPECT_EQ(scripted->code, 503);
    EXPECT_EQ(scripted->body, "scripted");
    EXPECT_FALSE(scripted->succeed);
    auto real = get(server.url("/real"));
    EXPECT_EQ(real->body, "from server");
    EXPECT_EQ(hookCalls.load(), 2);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(HttpClientTest, PerformBlocksAndSendImmediateCallsBackOnItsOwnThread)
{
    HttpTestServer server;
    server.on("/now", HttpReply::text(200, "now"));

    auto unused = std::make_shared<Outcome>();
    {
        eng::RefPtr<HttpRequest> request(makeRequest(server.url("/now"), unused));
        auto* response = new HttpResponse(request.get());
        EXPECT_TRUE(client->perform(request.get(), response));
        EXPECT_EQ(response->getResponseDataString(), "now");
        EXPECT_EQ(response->getResponseCode(), 200);
        response->release();
    }
    EXPECT_FALSE(unused->called); // perform never calls back

    std::atomic<bool> done{false};
    std::atomic<bool> onMain{true};
    std::string body;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/now"));
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback([&](HttpClient* from, HttpResponse* response) {
        EXPECT_EQ(from, HttpClient::getInstance());
        body = response->getResponseDataString();
        onMain = eng::isMainThread();
        done = true;
    });
    client->sendImmediate(request);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield(); // no frame step needed
    ASSERT_TRUE(done);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(body, "now");
}

TEST_F(HttpClientTest, DestroyInstanceStopsRunningWorkAndDropsCallbacks)
{
    HttpTestServer server;
    HttpReply stalled = HttpReply::text(200, "late");
    stalled.gate = "hold";
    server.on("/stall", stalled);
    server.on("/quick", HttpReply::text(200, "quick"));

    auto running = std::make_shared<Outcome>();
    auto queued = std::make_shared<Outcome>();
    auto immediate = std::make_shared<Outcome>();
    client->setTimeoutForRead(60);
    client->send(makeRequest(server.url("/stall"), running));
    client->send(makeRequest(server.url("/quick"), queued));
    client->sendImmediate(makeRequest(server.url("/stall"), immediate));
    ASSERT_TRUE(server.waitUntilWaiting("hold", 2, 10));

    const auto started = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(elapsed, 5.0);
    for (int i = 0; i < 10; ++i)
        eng::Director::getInstance()->mainLoop(0);
    EXPECT_FALSE(running->called);
    EXPECT_FALSE(queued->called);
    EXPECT_FALSE(immediate->called);

    // A finished answer still waiting in the main-thread queue is dropped as well.
    client = HttpClient::getInstance();
    std::atomic<bool> answered{false};
    client->setTransportHook([&](HttpRequest*, HttpResponse* response) {
        response->setResponseCode(200);
        answered = true;
        return true;
    });
    auto late = std::make_shared<Outcome>();
    client->send(makeRequest("http://example.invalid/", late));
    while (!answered)
        std::this_thread::yield();
    HttpClient::destroyInstance();
    for (int i = 0; i < 3; ++i)
        eng::Director::getInstance()->mainLoop(0);
    EXPECT_FALSE(late->called);
}

// ---------------------------------------------------------------- HTTPS

class HttpClientTlsTest : public HttpClientTest {
protected:
    void SetUp() override
    {
        HttpClientTest::SetUp();
        const auto& certs = eng::test::testCertificates();
        localhostServer = std::make_unique<HttpTestServer>(
            HttpTestServer::TlsIdentity{certs.localhostCert, certs.localhostKey});
        otherServer = std::make_unique<HttpTestServer>(HttpTestServer::TlsIdentity{certs.otherCert, certs.otherKey});
        for (auto* server : {localhostServer.get(), otherServer.get()})
            server->on("/secure", HttpReply::text(200, "secret data"));
        client->setSslCaFile(certs.caFile);
    }

    void TearDown() override
    {
        localhostServer.reset();
        otherServer.reset();
        HttpClientTest::TearDown();
    }

    std::unique_ptr<HttpTestServer> localhostServer;
    std::unique_ptr<HttpTestServer> otherServer;
};

TEST_F(HttpClientTlsTest, VerifiesTheCertificateAgainstTheNamedHost)
{
    struct Case {
        const char* name;
        HttpTestServer* server;
        std::string host; // URL host
        std::string hostHeader;
        bool succeed;
        std::string serverName; // SNI the server saw ("" = none or not checked)
    };
    const std::vector<Case> cases = {
        {"name matches", localhostServer.get(), "localhost", "", true, "localhost"},
        {"address in certificate", localhostServer.get(), "127.0.0.1", "", true, ""},
        {"certificate for another host", otherServer.get(), "127.0.0.1", "", false, ""},
        {"address pinned to the named host", otherServer.get(), "127.0.0.1", "Host: other.test", true,
         "other.test"},
        {"named host with a port", otherServer.get(), "127.0.0.1", "Host: other.test:443", true, "other.test"},
        {"named host not in certificate", otherServer.get(), "127.0.0.1", "Host: localhost", false, ""},
        {"name does not match", otherServer.get(), "localhost", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = c.server->requestCount();
        std::vector<std::string> headers;
        if (!c.hostHeader.empty())
            headers.push_back(c.hostHeader);
        auto outcome = get("https://" + c.host + ":" + std::to_string(c.server->port()) + "/secure", headers);
        EXPECT_EQ(outcome->succeed, c.succeed) << outcome->error;
        if (!c.succeed) {
            EXPECT_EQ(outcome->code, 0);
            EXPECT_EQ(c.server->requestCount(), before); // nothing sent to an unverified peer
            continue;
        }
        EXPECT_EQ(outcome->body, "secret data");
        auto recorded = c.server->requests();
        ASSERT_EQ(recorded.size(), before + 1);
        EXPECT_TRUE(recorded.back().tls);
        if (!c.serverName.empty()) {
            EXPECT_EQ(recorded.back().serverName, c.serverName);
        }
        if (!c.hostHeader.empty()) {
            EXPECT_EQ(recorded.back().header("Host"), c.hostHeader.substr(6));
        }
    }
}

TEST_F(HttpClientTlsTest, UnknownAuthorityIsRefused)
{
    client->setSslCaFile("");
    auto outcome = get(localhostServer->url("/secure"));
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->code, 0);
    EXPECT_EQ(localhostServer->requestCount(), 0u);

    eng::setDefaultSslCaFile(eng::test::testCertificates().caFile); // process default applies
    EXPECT_TRUE(get(localhostServer->url("/secure"))->succeed);
}

} // namespace
