/*
 * Drives the shared web client against local servers and checks what goes over the wire, which
 * code and answer come back, and which layer receives them. Blocking calls fill the caller's
 * buffer. Asynchronous calls queue a request for a worker, and its answer waits until a frame on
 * the main thread hands it to the layer, one per frame. Addresses on the HTTPS list take another
 * path, through the engine's HTTP client, with backup hosts. Since the client and its settings are
 * shared, tests that change the settings have to put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "support/AllocationCount.h"
#include "support/HttpTestServer.h"
#include "support/Recorders.h"
#include "support/TcpTestServer.h"
#include "support/TestCertificates.h"
#include "support/ReservedPort.h"
#include "net/WebTestSupport.h"
#include "framework/TKCipher.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKGameLayer.h"
#include "net/UrlInfo.h"

using eng::test::HttpReply;
using eng::test::HttpTestServer;

namespace {

// Holds copies of one callback's arguments, so that they can be checked after the callback has
// returned.
struct Delivery {
    std::string answer;
    std::string url;
    int msgType = 0;
    int code = 0;
};

// Writes deliveries to a list it shares with the test, which can therefore still be read once the
// layer is destroyed.
class RecordingLayer : public TKGameLayer {
public:
    explicit RecordingLayer(std::shared_ptr<std::vector<Delivery>> sink) : m_sink(std::move(sink)) { init(); }
    void CallBackAsyncHttpRes(char* result, int length, char* url, int msgType, int code) override
    {
        // A null result is read as an empty text, which is valid just for length 0. The url must
        // not be null.
        m_sink->push_back({std::string(result ? result : "", static_cast<std::size_t>(length)), url, msgType, code});
    }

private:
    std::shared_ptr<std::vector<Delivery>> m_sink;
};

// Reads the constant the client itself signs with, so the expected hashes follow the configured
// value instead of repeating it.
std::string signConstant()
{
    std::string constant;
    EXPECT_TRUE(NetWebKeys::Text("web_client", "sign_constant", constant));
    return constant;
}

} // namespace

using TKWebClientTest = nettest::WebFixture;

TEST_F(TKWebClientTest, SignsAKnownRecord)
{
    TKWebClient* web = TKWebClient::shareWebClient();
    web->IniGameID(101);
    char body[8] = {5, 0, 0, 0, 'a', 'b', 'c', 'd'};
    int signedLen = 0;
    // The packet is a new array that belongs to the caller. Its length is the record plus 32 hash
    // digits, 8 + 32 = 40, with a closing zero after that which is not counted.
    std::unique_ptr<char[]> signedBody(web->GetHttpMD5Packet(body, 8, signedLen));
    ASSERT_TRUE(signedBody);
    EXPECT_EQ(signedLen, 40);
    uint32_t word = 0;
    std::memcpy(&word, signedBody.get(), 4);
    // The game id goes into the upper 16 bits of the first word: 101 * 65536 + 5 = 6619141.
    EXPECT_EQ(word, 6619141u);
    // Computed after the call on purpose: the client has written the id into body by then, and the
    // hash covers the record with the id in it.
    const std::string expected = MakeMD5(std::string(body, 8) + signConstant());
    EXPECT_EQ(std::string(signedBody.get() + 8, 32), expected);
    EXPECT_EQ(signedBody[40], 0);

    // A known record: body 05 00 65 00 "abcd" hashed with a known constant.
    NetWebKeys::Override("web_client", "sign_constant", "TestSignConst016");
    // A fresh copy is needed, because body now carries the id in its upper half and would be
    // treated like the 65,536 case below.
    char record[8] = {5, 0, 0, 0, 'a', 'b', 'c', 'd'};
    std::unique_ptr<char[]> known(web->GetHttpMD5Packet(record, 8, signedLen));
    // The lengths are explicit because the record contains zero bytes. 0x65 is 101.
    EXPECT_EQ(std::string(known.get(), 40), std::string("\x05\x00\x65\x00", 4) + "abcd" + "fc292fa2d9404b150b3781b1b6191530");
    NetWebKeys::Override("web_client", "sign_constant", "");

    eng::test::LogRecorder logs;
    // The smallest value that uses the upper half of the word. The id would overwrite it, so the
    // word is left as it is and logged in hex as 10000.
    char high[4] = {0, 0, 1, 0}; // 65,536
    std::unique_ptr<char[]> kept(web->GetHttpMD5Packet(high, 4, signedLen));
    std::memcpy(&word, kept.get(), 4);
    EXPECT_EQ(word, 65536u);
    EXPECT_TRUE(logs.contains("gameid 101  reqMsg firstInt  10000  error"));
    // A record that begins with text (a signed web API record) keeps its word and is warned of.
    logs.clear();
    char text[40] = "0123456789abcdef0123456789abcdef+rest";
    std::unique_ptr<char[]> textRecord(web->GetHttpMD5Packet(text, 40, signedLen));
    EXPECT_EQ(std::string(textRecord.get(), 4), "0123");
    // The characters "0123" are 30 31 32 33 in memory, which a little-endian read turns into
    // 33323130.
    EXPECT_TRUE(logs.contains("gameid 101  reqMsg firstInt  33323130  error"));

    // Three bytes cannot hold the first word, so there is no packet and the length is set to 0.
    char tiny[3] = {1, 2, 3};
    EXPECT_EQ(web->GetHttpMD5Packet(tiny, 3, signedLen), nullptr);
    EXPECT_EQ(signedLen, 0);
}

TEST_F(TKWebClientTest, HexListSendsTheSignedBodyInTheQuery)
{
    HttpTestServer server;
    server.on("/api", HttpReply::text(200, "48656C6C6F"));
    TKWebClient* web = TKWebClient::shareWebClient();
    web->IniGameID(7);
    const std::string url = server.url("/api");
    // For an address on this list the answer is expected in hex as well: 48656C6C6F is decoded to
    // the five letters of "Hello".
    web->AddUrlUseHex(url);
    char body[6] = {1, 0, 0, 0, 'q', 'r'};
    char out[64];
    int outLen = 0;
    ASSERT_EQ(web->BlockGetWebsiteContent(const_cast<char*>(url.c_str()), out, sizeof(out), outLen, body, 6), 0);
    EXPECT_EQ(std::string(out), "Hello");
    EXPECT_EQ(outLen, 5);

    // The record as it is sent, with game id 7 in its third and fourth byte.
    const char sent[6] = {1, 0, 7, 0, 'q', 'r'};
    // The 32 hash digits are text and are turned into hex once more, so the value has 12 + 64 = 76
    // characters.
    const std::string hex = CharArrayToHexString(sent, 6) + CharArrayToHexString(MakeMD5(std::string(sent, 6) + signConstant()).c_str(), 32);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].query, "v=" + hex);
}

TEST_F(TKWebClientTest, EmptyAnswerSwitchesTheClientToHexForGood)
{
    HttpTestServer server;
    // A single blocking call uses up both replies: the POST gets the empty one, and the client
    // then repeats the request itself as a GET with the body in "v=". The second reply is hex for
    // "ok".
    server.onSequence("/api", {HttpReply::text(200, ""), HttpReply::text(200, "6F6B")});
    TKWebClient* web = TKWebClient::shareWebClient();
    const std::string url = server.url("/api");
    char body[4] = {1, 2, 3, 4};
    char out[64];
    int outLen = 0;
    ASSERT_EQ(web->BlockGetWebsiteContent(const_cast<char*>(url.c_str()), out, sizeof(out), outLen, body, 4), 0);
    EXPECT_EQ(std::string(out), "ok");
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[1].query.substr(0, 2), "v=");
}

TEST_F(TKWebClientTest, OneAnswerIsDeliveredPerFrameInOrder)
{
    HttpTestServer server;
    for (int i = 1; i <= 3; ++i)
        server.on("/r" + std::to_string(i), HttpReply::text(200, "answer " + std::to_string(i)));
    auto sink = std::make_shared<std::vector<Delivery>>();
    eng::RefPtr<RecordingLayer> layer(new RecordingLayer(sink));
    // The RefPtr has taken its own reference. Giving back the one from new leaves it as the sole
    // owner, so the layer goes when the test ends.
    layer->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    for (int i = 1; i <= 3; ++i) {
        const std::string url = server.url("/r" + std::to_string(i));
        // The address string dies at the end of this loop turn, so the queued request has to hold
        // its own copy.
        web->AsyncGetWebsiteContent(const_cast<char*>(url.c_str()), layer.get(), 10 + i, nullptr, 0);
    }
    EXPECT_TRUE(layer->GetWaitAsyncHttpRes());
    // Frames run while this waits, so answers still queued and answers already delivered are added
    // up.
    ASSERT_TRUE(host.pumpUntil([&] { return web->GetAsyncResultCount() + sink->size() == 3; }));
    // A frame may already have delivered while the worker was finishing.
    while (web->GetAsyncResultCount() > 0) {
        const std::size_t before = sink->size();
        host.step(1);
        // Exactly one more, even when several answers are waiting.
        EXPECT_EQ(sink->size(), before + 1);
    }
    ASSERT_EQ(sink->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Types 11, 12 and 13 in this order show that answers keep the order of the sends.
        EXPECT_EQ((*sink)[i].msgType, 11 + i);
        EXPECT_EQ((*sink)[i].answer, "answer " + std::to_string(i + 1));
        EXPECT_EQ((*sink)[i].code, 0);
    }
}

// A finished request's buffers carry the next one: a round of requests sent again, as the
// lobby's timers send them, allocates nothing on the sending thread, and each goes out whole.
TEST_F(TKWebClientTest, RequestsSentAgainAllocateNothingAndGoOutWhole)
{
    HttpTestServer server;
    server.on("/list/of/games/for/the/lobby", HttpReply::text(200, "games"));
    server.on("/short", HttpReply::text(200, "short"));
    auto sink = std::make_shared<std::vector<Delivery>>();
    eng::RefPtr<RecordingLayer> layer(new RecordingLayer(sink));
    layer->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    const std::string longUrl = server.url("/list/of/games/for/the/lobby");
    const std::string shortUrl = server.url("/short");
    const char longBody[12] = {2, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const char shortBody[5] = {3, 0, 0, 0, 'z'};
    // Sends one request, counts just the allocations made inside the send call, and then waits for
    // the delivery. The wait matters: the next send can take over the buffers only after this
    // request has finished.
    const auto send = [&](const std::string& url, const char* body, int length) {
        char record[16]; // the client writes the game's id into the record it is given
        std::memcpy(record, body, static_cast<std::size_t>(length));
        const std::size_t before = sink->size();
        eng::test::AllocationCount::start();
        web->AsyncGetWebsiteContent(const_cast<char*>(url.c_str()), layer.get(), 1, record, length);
        const long allocations = eng::test::AllocationCount::stop();
        EXPECT_TRUE(host.pumpUntil([&] { return sink->size() == before + 1; }));
        return allocations;
    };
    // The count of this first send is ignored, as it has to create the buffers. It uses the longer
    // address and body, so that both later requests fit into what it leaves.
    send(longUrl, longBody, 12);
    EXPECT_EQ(0, send(shortUrl, shortBody, 5));
    EXPECT_EQ(0, send(longUrl, longBody, 12));
    ASSERT_EQ(sink->size(), 3u);
    EXPECT_EQ((*sink)[1].answer, "short");
    EXPECT_EQ((*sink)[1].url, shortUrl);
    EXPECT_EQ((*sink)[2].answer, "games");
    const std::vector<eng::test::HttpRecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].path, "/short");
    // 5 bytes of record and 32 of hash. Remains of the longer request would make this body longer.
    EXPECT_EQ(seen[1].body.size(), 5u + 32u);
    EXPECT_EQ(seen[1].body.substr(4, 1), "z");
    EXPECT_EQ(seen[2].body.size(), 12u + 32u);
    // Equal bytes show that the short request in between left no trace in the reused buffers.
    EXPECT_EQ(seen[0].body, seen[2].body);
}

TEST_F(TKWebClientTest, DestroyedLayerReceivesNothing)
{
    HttpTestServer server;
    HttpReply slow = HttpReply::text(200, "late");
    slow.gate = "hold";
    server.on("/slow", slow);
    server.on("/fast", HttpReply::text(200, "fast"));
    auto gone = std::make_shared<std::vector<Delivery>>();
    auto alive = std::make_shared<std::vector<Delivery>>();
    // A plain pointer with the single reference from new, so that the release below destroys the
    // layer at a chosen moment.
    auto* doomed = new RecordingLayer(gone);
    eng::RefPtr<RecordingLayer> other(new RecordingLayer(alive));
    other->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    const std::string slowUrl = server.url("/slow"), fastUrl = server.url("/fast");
    web->AsyncGetWebsiteContent(const_cast<char*>(slowUrl.c_str()), doomed, 1, nullptr, 0);
    web->AsyncGetWebsiteContent(const_cast<char*>(slowUrl.c_str()), doomed, 2, nullptr, 0);
    web->AsyncGetWebsiteContent(const_cast<char*>(fastUrl.c_str()), other.get(), 3, nullptr, 0);
    // Waits until the server holds the first request. By then the second is still queued, so the
    // release meets one request in progress and one not yet begun.
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5));
    doomed->release(); // while its first request is being performed
    server.release("hold");
    ASSERT_TRUE(host.pumpUntil([&] { return !alive->empty(); }));
    // Extra frames give a wrongly kept answer the chance to be delivered.
    host.step(5);
    EXPECT_TRUE(gone->empty());
    ASSERT_EQ(alive->size(), 1u);
    EXPECT_EQ(alive->at(0).answer, "fast");
    EXPECT_EQ(server.requestCount(), 2u) << "the cancelled second request is never performed";
}

TEST_F(TKWebClientTest, NoNetworkAndAddressesWithoutHttp)
{
    NetWebServices services;
    // A status of 0 makes the client treat the device as offline, so the address is not contacted.
    services.getNetStatusID = [] { return 0; };
    NetWebServices::Set(services);
    auto sink = std::make_shared<std::vector<Delivery>>();
    eng::RefPtr<RecordingLayer> layer(new RecordingLayer(sink));
    layer->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    char out[16];
    int outLen = 0;
    char url[] = "http://127.0.0.1:1/x";
    EXPECT_EQ(web->BlockGetWebsiteContent(url, out, sizeof(out), outLen, nullptr, 0), TKWebClient::CODE_NO_NETWORK);
    web->AsyncGetWebsiteContent(url, layer.get(), 5, nullptr, 0);
    EXPECT_TRUE(sink->empty()) << "never answered inside the send";
    // The code for no network comes with the next frame, like an ordinary answer, so a layer is
    // not called back from inside its own send.
    host.step(1);
    ASSERT_EQ(sink->size(), 1u);
    EXPECT_EQ(sink->at(0).code, TKWebClient::CODE_NO_NETWORK);
    EXPECT_EQ(sink->at(0).msgType, 5);

    // The network must be back before the next part, or the offline code could hide the one for an
    // address without http.
    NetWebServices::Reset();
    char plain[] = "ftp.example/x";
    EXPECT_EQ(web->BlockGetWebsiteContent(plain, out, sizeof(out), outLen, nullptr, 0), TKWebClient::CODE_NO_HTTP);
    web->AsyncGetWebsiteContent(plain, layer.get(), 6, nullptr, 0);
    // Such an address is refused at the send and leaves nothing for the worker.
    EXPECT_EQ(web->GetAsyncRequestCount(), 0u);
}

// Offline, the answer waits for the next frame: a layer gone before it receives nothing, nor does
// the layer made next (in the plain build it takes the gone layer's room, so a queued answer
// that still names the gone layer would reach it).
TEST_F(TKWebClientTest, AnOfflineAnswerForALayerGoneBeforeTheNextFrameReachesNoLayer)
{
    NetWebServices services;
    services.getNetStatusID = [] { return 0; };
    NetWebServices::Set(services);
    auto gone = std::make_shared<std::vector<Delivery>>();
    auto next = std::make_shared<std::vector<Delivery>>();
    TKWebClient* web = TKWebClient::shareWebClient();
    char url[] = "http://127.0.0.1:1/x";
    auto* doomed = new RecordingLayer(gone);
    web->AsyncGetWebsiteContent(url, doomed, 5, nullptr, 0);
    doomed->release();
    eng::RefPtr<RecordingLayer> later(new RecordingLayer(next));
    later->release();
    host.step(3);
    EXPECT_TRUE(gone->empty());
    EXPECT_TRUE(next->empty());
    // The answer is removed, not just held back.
    EXPECT_EQ(web->GetAsyncResultCount(), 0u);

    // The layer that stays gets its own offline answer.
    web->AsyncGetWebsiteContent(url, later.get(), 6, nullptr, 0);
    host.step(1);
    ASSERT_EQ(next->size(), 1u);
    EXPECT_EQ(next->at(0).msgType, 6);
    EXPECT_EQ(next->at(0).code, TKWebClient::CODE_NO_NETWORK);
}

TEST_F(TKWebClientTest, AnswerLargerThanTheWorkerBufferIsRefused)
{
    HttpTestServer server;
    // Ten bytes more than the worker's buffer can take.
    server.on("/big", HttpReply::text(200, std::string(TKWebClient::kAsyncBufSize + 10, 'x')));
    auto sink = std::make_shared<std::vector<Delivery>>();
    eng::RefPtr<RecordingLayer> layer(new RecordingLayer(sink));
    layer->release();
    const std::string url = server.url("/big");
    TKWebClient::shareWebClient()->AsyncGetWebsiteContent(const_cast<char*>(url.c_str()), layer.get(), 1, nullptr, 0);
    TKWebClient* web = TKWebClient::shareWebClient();
    // Frames run while waiting, so the answer is delivered as soon as it is there.
    ASSERT_TRUE(host.pumpUntil([&] { return !sink->empty(); }));
    // One more frame, so that a second delivery of the same answer would be noticed.
    host.step(1);
    ASSERT_EQ(sink->size(), 1u);
    EXPECT_EQ(web->GetAsyncResultCount(), 0u);
    EXPECT_EQ(sink->at(0).code, TKHttpClient::RES_TOO_LARGE);
    // The layer gets the error code with no text, not the part that would have fitted.
    EXPECT_TRUE(sink->at(0).answer.empty());
}

TEST_F(TKWebClientTest, NoLogLineShowsAQuery)
{
    HttpTestServer server;
    eng::test::LogRecorder logs;
    TKWebClient* web = TKWebClient::shareWebClient();
    char out[256];
    int outLen = 0;
    // Three ways a query can reach the log are tried: in a plain address, in an address on the
    // HTTPS list whose connection fails, and as a body sent in query mode.
    std::string raw = server.url("/nothing?token=S3CR3T&password=PW0RD");
    web->BlockGetWebsiteContent(const_cast<char*>(raw.c_str()), out, sizeof(out), outLen, nullptr, 0);
    // The temporary server lives just until the end of this statement. Its port is free again
    // afterwards, so the HTTPS request fails and takes the error path.
    std::string secure = "https://127.0.0.1:" + std::to_string(eng::test::HttpTestServer().port()) + "/api?token=S3CR3T";
    web->setUrlUseSSL(secure, true);
    web->BlockGetWebsiteContent(const_cast<char*>(secure.c_str()), out, sizeof(out), outLen, nullptr, 0);
    char query[] = "token=S3CR3T";
    // The temporary address string lives until the call returns, which is enough because the call
    // blocks.
    web->BlockGetWebsiteContent(const_cast<char*>(server.url("/q").c_str()), out, sizeof(out), outLen, query,
                                TKHttpClient::kQueryMode);
    // Without any recorded line the loop below would pass without checking anything.
    EXPECT_FALSE(logs.lines().empty());
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("S3CR3T"), std::string::npos) << line;
        EXPECT_EQ(line.find("PW0RD"), std::string::npos) << line;
    }
}

TEST_F(TKWebClientTest, LayerDestroyedWithItsAnswerWaitingReceivesNothing)
{
    HttpTestServer server;
    server.on("/r", HttpReply::text(200, "r"));
    auto sink = std::make_shared<std::vector<Delivery>>();
    auto* doomed = new RecordingLayer(sink);
    TKWebClient* web = TKWebClient::shareWebClient();
    const std::string url = server.url("/r");
    web->AsyncGetWebsiteContent(const_cast<char*>(url.c_str()), doomed, 1, nullptr, 0);
    // Wait for the answer without running a frame, so that it stays undelivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits with a time limit of five seconds, so a lost answer fails the next assertion instead
    // of hanging the test.
    while (web->GetAsyncResultCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(web->GetAsyncResultCount(), 1u);
    doomed->release();
    host.step(3);
    EXPECT_TRUE(sink->empty());
    // The waiting answer was dropped together with its layer.
    EXPECT_EQ(web->GetAsyncResultCount(), 0u);
}

// The engine path: addresses on the HTTPS list go through the engine's HTTP client.
class TKWebClientEngineTest : public nettest::WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        const auto& certs = eng::test::testCertificates();
        eng::HttpClient::getInstance()->setSslCaFile(certs.caFile);
        // The certificate is issued for localhost, which is why url() builds its addresses with
        // that name and not with a number.
        server = std::make_unique<HttpTestServer>(HttpTestServer::TlsIdentity{certs.localhostCert, certs.localhostKey});
        // Nothing answers there: a DNS-over-HTTPS question fails at once.
        NetWebKeys::Override("host_failover", "doh_resolver",
                             "127.0.0.1:" + std::to_string(refusing.port()));
        web = TKWebClient::shareWebClient();
    }

    void TearDown() override
    {
        // The send method is a static setting that outlives the client, so it is put back for the
        // tests that follow.
        TKWebClient::SetHttpsBlockMethodType(0);
        WebFixture::TearDown();
    }

    // Refuses every connection while the test runs.
    const eng::test::ReservedPort refusing;

    std::string url(const std::string& pathAndQuery) const
    {
        return "https://localhost:" + std::to_string(server->port()) + pathAndQuery;
    }

    // Makes a blocking call and returns its code and its answer. outLen starts at -1, so a call
    // that leaves it alone gives an empty answer.
    int send(const std::string& address, char* body, int bodyLen, std::string& answer)
    {
        char out[256];
        int outLen = -1;
        const int code = web->BlockGetWebsiteContent(const_cast<char*>(address.c_str()), out, sizeof(out), outLen, body,
                                                     bodyLen);
        // The buffer is not initialised, so the closing zero must come from the client, also when
        // the call fails. The maximum keeps the index from being -1.
        EXPECT_EQ(out[std::max(outLen, 0)], 0);
        answer.assign(out, static_cast<std::size_t>(std::max(outLen, 0)));
        return code;
    }

    std::unique_ptr<HttpTestServer> server;
    TKWebClient* web = nullptr;
};

TEST_F(TKWebClientEngineTest, HexFormDropsTheQueryAndAnEmptyAnswerIsRefused)
{
    server->on("/api", HttpReply::text(200, "6F6B"));
    server->on("/empty", HttpReply::text(200, ""));
    const std::string api = url("/api?token=T0K");
    web->setUrlUseSSL(api, true);
    web->AddUrlUseHex(api);
    char body[4] = {1, 0, 0, 0};
    std::string answer;
    ASSERT_EQ(send(api, body, 4, answer), 0);
    EXPECT_EQ(answer, "ok");
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(server->requests()[0].query.substr(0, 2), "v=");
    // In hex form the signed body takes the place of the address's own query, so the token is not
    // sent.
    EXPECT_EQ(server->requests()[0].query.find("T0K"), std::string::npos);
    EXPECT_EQ(server->requests()[0].header("Host"), "localhost:" + std::to_string(server->port()));

    const std::string empty = url("/empty");
    web->setUrlUseSSL(empty, true);
    // On this path an empty answer ends in an error code, while the plain path repeats the request
    // in hex form.
    EXPECT_EQ(send(empty, nullptr, 0, answer), TKWebClient::CODE_ENGINE_SIZE);
    EXPECT_TRUE(answer.empty());
}

TEST_F(TKWebClientEngineTest, ImmediateSendOnAnEngineThreadDeliversTheAnswer)
{
    server->on("/api", HttpReply::text(200, "immediate"));
    TKWebClient::SetHttpsBlockMethodType(1);
    const std::string api = url("/api?q=1");
    web->setUrlUseSSL(api, true);
    std::string answer;
    ASSERT_EQ(send(api, nullptr, 0, answer), 0);
    EXPECT_EQ(answer, "immediate");
    // Without a body and outside the hex list, the address keeps its own query.
    EXPECT_EQ(server->requests().at(0).query, "q=1");
}

TEST_F(TKWebClientEngineTest, FailoverMovesToABackupHostAndStopsAfterTenAttempts)
{
    server->on("/api", HttpReply::text(200, "from backup"));
    const std::string port = std::to_string(server->port());
    // The main host's name is not served; its backup is the loopback server.
    const std::string main = "127.0.0.1:" + std::to_string(refusing.port());
    // Ties the backup to the main host, name and port together. The first attempt is refused
    // there, and the backup answers within the same call.
    TKWebClient::AddBackUpHostAndDNSInfo(main.c_str(), ("localhost:" + port).c_str(), nullptr);
    const std::string api = "https://" + main + "/api";
    web->setUrlUseSSL(api, true);
    std::string answer;
    ASSERT_EQ(send(api, nullptr, 0, answer), 0);
    EXPECT_EQ(answer, "from backup");
    // The address remembers the host that worked, so later sends can begin with it.
    EXPECT_EQ(TKWebClient::GetUrlInfo(api)->GetSendMsgUrl(), "https://localhost:" + port + "/api");

    // Thirteen refusing hosts: one request makes ten attempts, then gives up.
    const std::string closed = std::to_string(refusing.port());
    const std::string first = "127.0.0.1:" + closed;
    // Adds twelve backups, numbers 2 to 13. With more hosts than attempts, the stop must come from
    // the limit and not from the end of the list.
    for (int n = 2; n <= 13; ++n)
        TKWebClient::AddBackUpHostAndDNSInfo(first.c_str(), ("127.0.0." + std::to_string(n) + ":" + closed).c_str(),
                                             nullptr);
    const std::string refused = "http://" + first + "/x";
    // A plain http address on the list also goes through the engine's client, where the attempts
    // are counted.
    web->setUrlUseSSL(refused, true);
    // Created only here, so that the attempts of the first part are not recorded.
    eng::test::LogRecorder logs;
    EXPECT_NE(send(refused, nullptr, 0, answer), 0);
    EXPECT_TRUE(logs.contains("attempt 10"));
    EXPECT_FALSE(logs.contains("attempt 11"));
    // The address stays at host 10 after giving up, and it is not set back to the first one.
    EXPECT_EQ(TKWebClient::GetUrlInfo(refused)->GetSendMsgUrl(), "http://127.0.0.10:" + closed + "/x");
}

// A queued request whose answer is still outstanding when the client goes: the worker stops
// waiting for it, so shutting down never hangs on the main thread.
TEST_F(TKWebClientEngineTest, ShuttingDownDoesNotWaitForAnOutstandingAnswer)
{
    HttpReply held = HttpReply::text(200, "late");
    held.gate = "hold";
    server->on("/api", held);
    TKWebClient::SetHttpsBlockMethodType(1);
    std::string api = url("/api");
    web->setUrlUseSSL(api, true);
    eng::RefPtr<TKGameLayer> layer(TKGameLayer::create());
    char body[4] = {1, 0, 0, 0};
    // A result of 0 means that the request was accepted and queued; its answer is still to come.
    ASSERT_EQ(web->AsyncGetWebsiteContent(&api[0], layer.get(), 7, body, sizeof(body)), 0);
    // Makes sure that the worker is in the middle of the request. Without this wait the client
    // could go before the request was sent, and the test would prove nothing.
    ASSERT_TRUE(server->waitUntilWaiting("hold", 1, 5.0));
    TKWebClient::destroyInstance(); // returns while the answer is held
    // The fixture's pointer would otherwise refer to the destroyed client.
    web = nullptr;
    // Opened after the client is gone, so that the server can finish its held reply, which has no
    // receiver now.
    server->release("hold");
}
