#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "support/Recorders.h"
#include "support/TcpTestServer.h"
#include "support/ReservedPort.h"

using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::tcpFrame;
using eng::test::tcpFrameHead;
using nettest::pumpUntil;
using nettest::RecordingOwner;

namespace {

constexpr int kReadSize = 64;
constexpr int kWriteSize = 64;

class TcpClientSockTest : public ::testing::Test {
protected:
    void SetUp() override { owner.socket = &socket; }

    void startWith(const std::vector<TcpScriptStep>& script)
    {
        server.setScript(script);
        ASSERT_TRUE(server.start());
    }

    void connect()
    {
        ASSERT_GT(socket.ConnectServer("127.0.0.1", server.port(), 5, 5), 0);
        ASSERT_TRUE(socket.IsSocketConnectOK());
    }

    bool pumpUntilMessages(std::size_t count)
    {
        return pumpUntil(socket, [&] { return owner.messages.size() >= count; });
    }

    bool pumpUntilDropped()
    {
        return pumpUntil(socket, [&] { return !owner.drops.empty(); });
    }

    TcpTestServer server;
    RecordingOwner owner;
    TcpClientSock socket{3, &owner, kReadSize, kWriteSize};
};

// Read steps until the client has taken every byte waiting on its socket.
void drain(TcpClientSock& socket)
{
    for (int step = 0; step < 10000 && socket.IsSocketConnectOK() &&
                       nettest::readableBytes(socket.GetSocket()) > 0;
         ++step)
        socket.ReadSocketNodeData();
}

// The server writes the pieces one at a time and the client reads each before the next is
// written; after each but the last the client holds exactly `kept` bytes of an unfinished
// frame and has delivered `delivered` messages.
struct SplitCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<int> kept;
    std::vector<std::size_t> delivered;
    std::vector<std::string> messages;
};

// The frame cut at the given offsets.
std::vector<std::string> cut(const std::string& frame, const std::vector<std::size_t>& offsets)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t offset : offsets) {
        pieces.push_back(frame.substr(from, offset - from));
        from = offset;
    }
    pieces.push_back(frame.substr(from));
    return pieces;
}

std::vector<SplitCase> splitCases()
{
    std::string a = tcpFrame("alpha-message");
    std::string b = tcpFrame("bravo");
    std::string big = tcpFrame(std::string(100, 'x')); // longer than the read size
    std::string most(2 * kReadSize - 4, 'm');          // payload of the largest frame taken
    std::string largest = tcpFrame(most);
    std::vector<std::size_t> offsets = {1, 3, 6, 10, 15, 21, 28, 40, 60, 70, 100, 127};
    std::vector<int> keptAtOffsets(offsets.begin(), offsets.end());
    // Frames longer than a read, back to back: every read ends inside a frame.
    std::string backToBack;
    std::vector<std::string> backToBackPayloads;
    for (char c = 'a'; c < 'm'; ++c) {
        backToBackPayloads.emplace_back(kReadSize + 32, c);
        backToBack += tcpFrame(backToBackPayloads.back());
    }
    return {
        {"head1", {a.substr(0, 1), a.substr(1)}, {1}, {0}, {"alpha-message"}},
        {"head2", {a.substr(0, 2), a.substr(2)}, {2}, {0}, {"alpha-message"}},
        {"head3", {a.substr(0, 3), a.substr(3)}, {3}, {0}, {"alpha-message"}},
        {"body", {a.substr(0, 7), a.substr(7)}, {7}, {0}, {"alpha-message"}},
        {"twoInOneRead", {a + b}, {}, {}, {"alpha-message", "bravo"}},
        {"frameAndHeadOfNext", {a + b.substr(0, 2), b.substr(2)}, {2}, {1}, {"alpha-message", "bravo"}},
        {"frameAndBodyOfNext", {a + b.substr(0, 6), b.substr(6)}, {6}, {1}, {"alpha-message", "bravo"}},
        {"longerThanReadSize", cut(big, {60}), {60}, {0}, {std::string(100, 'x')}},
        {"longerThanReadSizeMostWaiting", cut(big, {70}), {70}, {0}, {std::string(100, 'x')}},
        {"threePieces", {a.substr(0, 2), a.substr(2, 5), a.substr(7) + b}, {2, 7}, {0, 0},
         {"alpha-message", "bravo"}},
        {"largestWhole", {largest}, {}, {}, {most}},
        {"largestHead1", cut(largest, {1}), {1}, {0}, {most}},
        {"largestHead2", cut(largest, {2}), {2}, {0}, {most}},
        {"largestHead3", cut(largest, {3}), {3}, {0}, {most}},
        {"largestHeadThenBody", cut(largest, {4}), {4}, {0}, {most}},
        {"largestInManyPieces", cut(largest, offsets), keptAtOffsets,
         std::vector<std::size_t>(offsets.size(), 0), {most}},
        {"manyFramesInOnePiece", {a + largest + b + big + largest}, {}, {},
         {"alpha-message", most, "bravo", std::string(100, 'x'), most}},
        {"frameThenLargestSplit", {big + largest.substr(0, 2), largest.substr(2) + a}, {2}, {1},
         {std::string(100, 'x'), most, "alpha-message"}},
        {"longerThanReadBackToBack", {backToBack}, {}, {}, backToBackPayloads},
    };
}

// Payloads of every length a frame of the socket can carry, each with its own bytes.
std::vector<std::string> payloadsOfEveryLength(std::size_t count)
{
    std::vector<std::string> payloads;
    const std::size_t longest = 2 * kReadSize - 4;
    for (std::size_t i = 0; i < count; ++i) {
        std::string payload(1 + (i * 37) % longest, ' ');
        for (std::size_t k = 0; k < payload.size(); ++k)
            payload[k] = static_cast<char>('a' + (i + k) % 26);
        payloads.push_back(payload);
    }
    return payloads;
}

} // namespace

TEST_F(TcpClientSockTest, FramesArriveWholeHoweverTheStreamIsSplit)
{
    for (const SplitCase& test : splitCases()) {
        SCOPED_TRACE(test.name);
        TcpTestServer caseServer;
        RecordingOwner caseOwner;
        TcpClientSock caseSocket(3, &caseOwner, kReadSize, kWriteSize);
        caseServer.setScript({TcpScriptStep::sendFlushed(test.pieces), TcpScriptStep::stall()});
        ASSERT_TRUE(caseServer.start());
        ASSERT_GT(caseSocket.ConnectServer("127.0.0.1", caseServer.port(), 5, 5), 0);
        for (std::size_t i = 0; i < test.pieces.size(); ++i) {
            if (i > 0)
                caseServer.sendNextPiece();
            ASSERT_TRUE(caseServer.waitForFlushedPieces(i + 1, 5));
            drain(caseSocket);
            ASSERT_TRUE(caseSocket.IsSocketConnectOK()) << "piece " << i;
            if (i + 1 < test.pieces.size()) {
                EXPECT_EQ(caseSocket.GetKeptReadLength(), test.kept[i]) << "piece " << i;
                EXPECT_EQ(caseOwner.messages.size(), test.delivered[i]) << "piece " << i;
            }
        }
        EXPECT_EQ(caseOwner.messages, test.messages);
        EXPECT_EQ(caseSocket.GetKeptReadLength(), 0);
        EXPECT_TRUE(caseOwner.drops.empty());
    }
}

struct BadHeadCase {
    const char* name;
    std::string head;
};

TEST_F(TcpClientSockTest, BadFrameHeadsAreRefusedAndDropTheConnection)
{
    const std::vector<BadHeadCase> cases = {
        {"wrongMarker", tcpFrameHead(0x04, 9)},
        {"zeroMarker", tcpFrameHead(0x00, 9)},
        {"lengthZero", tcpFrameHead(0x03, 0)},
        {"lengthFour", tcpFrameHead(0x03, 4)},
        {"lengthThree", tcpFrameHead(0x03, 3)},
        // Longer than a socket takes (2 x read size): refused at once.
        {"longerThanLargest", tcpFrameHead(0x03, 2 * kReadSize + 1)},
        {"maximumLength", tcpFrameHead(0x03, 0xFFFF)},
    };
    for (const BadHeadCase& test : cases) {
        SCOPED_TRACE(test.name);
        TcpTestServer caseServer;
        RecordingOwner caseOwner;
        TcpClientSock caseSocket(3, &caseOwner, kReadSize, kWriteSize);
        // A good frame first, then the bad head with a few bytes after it; the server then
        // waits, so only the client's own check can end the connection.
        caseServer.setScript({TcpScriptStep::send(tcpFrame("good") + test.head + "zz"),
                              TcpScriptStep::readFrames(1)});
        ASSERT_TRUE(caseServer.start());
        ASSERT_GT(caseSocket.ConnectServer("127.0.0.1", caseServer.port(), 5, 5), 0);
        ASSERT_TRUE(pumpUntil(caseSocket, [&] { return !caseOwner.drops.empty(); }));
        EXPECT_EQ(caseOwner.messages, std::vector<std::string>{"good"});
        EXPECT_EQ(caseOwner.drops, (std::vector<std::pair<int, int>>{{3, 0}}));
        EXPECT_FALSE(caseSocket.IsSocketConnectOK());
        EXPECT_EQ(caseSocket.GetKeptReadLength(), 0);
        EXPECT_TRUE(caseServer.waitForClosedByPeer(1, 5));
    }
}

// A bad head that arrives in pieces drops the connection once it is whole; a read of a head's
// four bytes or less with nothing kept is kept as it is until more bytes come.
TEST_F(TcpClientSockTest, BadHeadArrivingInPiecesDropsOnceWhole)
{
    const std::vector<BadHeadCase> cases = {
        {"wrongMarker", tcpFrameHead(0x05, 9)},
        {"lengthFour", tcpFrameHead(0x03, 4)},
        {"longerThanLargest", tcpFrameHead(0x03, 2 * kReadSize + 1)},
    };
    for (std::size_t split : {2, 4}) {
        for (const BadHeadCase& test : cases) {
            SCOPED_TRACE(std::string(test.name) + " split " + std::to_string(split));
            const std::string& head = test.head;
            TcpTestServer caseServer;
            RecordingOwner caseOwner;
            TcpClientSock caseSocket(3, &caseOwner, kReadSize, kWriteSize);
            caseServer.setScript({TcpScriptStep::sendFlushed({head.substr(0, split), head.substr(split) + "zz"}),
                                  TcpScriptStep::stall()});
            ASSERT_TRUE(caseServer.start());
            ASSERT_GT(caseSocket.ConnectServer("127.0.0.1", caseServer.port(), 5, 5), 0);
            ASSERT_TRUE(caseServer.waitForFlushedPieces(1, 5));
            drain(caseSocket);
            EXPECT_TRUE(caseSocket.IsSocketConnectOK());
            EXPECT_EQ(caseSocket.GetKeptReadLength(), static_cast<int>(split));
            caseServer.sendNextPiece();
            ASSERT_TRUE(caseServer.waitForFlushedPieces(2, 5));
            drain(caseSocket);
            EXPECT_TRUE(caseOwner.messages.empty());
            EXPECT_EQ(caseOwner.drops, (std::vector<std::pair<int, int>>{{3, 0}}));
            EXPECT_FALSE(caseSocket.IsSocketConnectOK());
            EXPECT_EQ(caseSocket.GetKeptReadLength(), 0);
        }
    }
}

TEST_F(TcpClientSockTest, ReadStepsTakeAtMostTheReadSizeAndWaitQuietlyAfterAFullRead)
{
    // Four frames of exactly the read size waiting at once, then a fifth later.
    std::vector<std::string> payloads;
    std::string waiting;
    for (char c : std::string("abcde")) {
        payloads.emplace_back(kReadSize - 4, c);
        waiting += tcpFrame(payloads.back());
    }
    const std::string last = waiting.substr(4 * kReadSize);
    waiting.resize(4 * kReadSize);
    startWith({TcpScriptStep::sendFlushed({waiting, last}), TcpScriptStep::stall()});
    connect();
    ASSERT_TRUE(server.waitForFlushedPieces(1, 5));
    const int fd = socket.GetSocket();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (nettest::readableBytes(fd) < 4 * kReadSize && std::chrono::steady_clock::now() < deadline) {
    }
    for (std::size_t step = 1; step <= 4; ++step) {
        const int before = nettest::readableBytes(fd);
        socket.ReadSocketNodeData();
        EXPECT_LE(before - nettest::readableBytes(fd), kReadSize) << "step " << step;
        EXPECT_EQ(owner.messages.size(), step);
    }
    // The last read filled the buffer and nothing is waiting: the step returns, the socket stays.
    socket.ReadSocketNodeData();
    EXPECT_TRUE(socket.IsSocketConnectOK());
    EXPECT_TRUE(owner.drops.empty());
    server.sendNextPiece();
    ASSERT_TRUE(pumpUntilMessages(5));
    EXPECT_EQ(owner.messages, payloads);
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, ALongStreamArrivesWholeFrameByFrame)
{
    // Over 2,000 full reads, frames of every length cut at every point arrive whole and in
    // order.
    const std::vector<std::string> payloads = payloadsOfEveryLength(2000);
    startWith({TcpScriptStep::sendFrames(payloads), TcpScriptStep::stall()});
    connect();
    ASSERT_TRUE(pumpUntilMessages(payloads.size()));
    EXPECT_EQ(owner.messages, payloads);
    EXPECT_EQ(socket.GetKeptReadLength(), 0);
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, AStepAfterAShortReadWithNothingWaitingReturnsAndKeepsTheSocket)
{
    startWith({TcpScriptStep::sendFlushed({tcpFrame("short"), tcpFrame("later")}), TcpScriptStep::stall()});
    connect();
    ASSERT_TRUE(server.waitForFlushedPieces(1, 5));
    ASSERT_TRUE(pumpUntilMessages(1));
    // The read was shorter than the read size and nothing more is waiting.
    socket.ReadSocketNodeData();
    socket.ReadSocketNodeData();
    EXPECT_TRUE(socket.IsSocketConnectOK());
    EXPECT_EQ(socket.GetKeptReadLength(), 0);
    server.sendNextPiece();
    ASSERT_TRUE(pumpUntilMessages(2));
    EXPECT_EQ(owner.messages, (std::vector<std::string>{"short", "later"}));
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, BadHeadIsLoggedWithItsFields)
{
    eng::test::LogRecorder log;
    startWith({TcpScriptStep::send(tcpFrameHead(0x07, 4) + "zz"), TcpScriptStep::stall()});
    connect();
    ASSERT_TRUE(pumpUntilDropped());
    EXPECT_TRUE(log.contains("bad frame head: marker 7 length 4"));
}

TEST_F(TcpClientSockTest, OwnerRejectingAMessageDropsTheRest)
{
    owner.rejectAt = 0;
    startWith({TcpScriptStep::sendFrames({"one", "two"}), TcpScriptStep::stall()});
    connect();
    ASSERT_TRUE(pumpUntilDropped());
    EXPECT_EQ(owner.messages, std::vector<std::string>{"one"});
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{3, 0}}));
}

TEST_F(TcpClientSockTest, OwnerClosingInsideCallbackGetsTheRestOfTheReadButKeepsNothing)
{
    owner.disconnectAt = 0;
    std::string third = tcpFrame("three");
    startWith({TcpScriptStep::send(tcpFrame("one") + tcpFrame("two") + third.substr(0, 5)),
               TcpScriptStep::stall()});
    connect();
    ASSERT_TRUE(pumpUntilMessages(2));
    EXPECT_EQ(owner.messages, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(owner.drops.empty());
    EXPECT_FALSE(socket.IsSocketConnectOK());
    EXPECT_EQ(socket.GetKeptReadLength(), 0);
}

TEST_F(TcpClientSockTest, ServerCloseIsReportedOnce)
{
    startWith({TcpScriptStep::sendFrames({"bye"}), TcpScriptStep::close()});
    connect();
    ASSERT_TRUE(pumpUntilDropped());
    for (int i = 0; i < 50; ++i)
        socket.ReadSocketNodeData();
    EXPECT_EQ(owner.messages, std::vector<std::string>{"bye"});
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_FALSE(socket.IsSocketConnectOK());
    EXPECT_EQ(socket.SendMsg("x", 1), -1);
}

TEST_F(TcpClientSockTest, DisconnectReportsOnlyWhenAsked)
{
    startWith({TcpScriptStep::stall()});
    connect();
    socket.DisconnectServer(1, false);
    EXPECT_FALSE(socket.IsSocketConnectOK());
    EXPECT_TRUE(owner.drops.empty());

    connect();
    socket.DisconnectServer(7, true);
    EXPECT_EQ(owner.drops, (std::vector<std::pair<int, int>>{{3, 7}}));
}

TEST_F(TcpClientSockTest, ConnectFailureIsAResultNotADrop)
{
    eng::test::LogRecorder log;
    const eng::test::ReservedPort refused;
    EXPECT_EQ(socket.ConnectServer("127.0.0.1", refused.port(), 2, 2), -1);
    EXPECT_FALSE(socket.IsSocketConnectOK());
    EXPECT_TRUE(owner.drops.empty());
    EXPECT_TRUE(log.contains("error: set socket select -1  2"));
    // A host that does not resolve is reported by the result alone.
    log.clear();
    EXPECT_EQ(socket.ConnectServer("", 80, 2, 2), -1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, SendFramesEachMessage)
{
    startWith({TcpScriptStep::readFrames(2)});
    connect();
    EXPECT_EQ(socket.SendMsg("hello", 5), 9);
    EXPECT_EQ(socket.SendMsg("", 0), 4);
    ASSERT_TRUE(server.waitForFrames(1, 5));
    const std::string expected = nettest::bytes({0x03, 0x00, 0x00, 0x09}) + "hello";
    EXPECT_EQ(server.receivedBytes(0).substr(0, 9), expected);
}

TEST_F(TcpClientSockTest, OversizedMessageIsRefusedAndTheConnectionStays)
{
    startWith({TcpScriptStep::readFrames(1)});
    connect();
    std::string tooLong(2 * kWriteSize - 3, 'q');
    EXPECT_EQ(socket.SendMsg(tooLong.data(), static_cast<int>(tooLong.size())), -1);
    EXPECT_EQ(socket.SendMsg(nullptr, 3), -1);
    EXPECT_EQ(socket.SendMsg("x", -1), -1);
    EXPECT_TRUE(socket.IsSocketConnectOK());
    std::string fits(2 * kWriteSize - 4, 'q');
    EXPECT_EQ(socket.SendMsg(fits.data(), static_cast<int>(fits.size())), 2 * kWriteSize);
    ASSERT_TRUE(server.waitForFrames(1, 5));
    EXPECT_EQ(server.receivedFrames(), std::vector<std::string>{fits});
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, PartialBytesDoNotSurviveAReconnect)
{
    std::string frame = tcpFrame("fresh");
    server.setScriptFor(0, {TcpScriptStep::send(frame.substr(0, 3)), TcpScriptStep::stall()});
    server.setScriptFor(1, {TcpScriptStep::send(frame), TcpScriptStep::stall()});
    ASSERT_TRUE(server.start());
    connect();
    ASSERT_TRUE(pumpUntil(socket, [&] { return socket.GetKeptReadLength() == 3; }));
    connect();
    EXPECT_EQ(socket.GetKeptReadLength(), 0);
    ASSERT_TRUE(pumpUntilMessages(1));
    EXPECT_EQ(owner.messages, std::vector<std::string>{"fresh"});
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, BlockingRequestReturnsTheAnswer)
{
    startWith({TcpScriptStep::reply([](const std::string& payload) { return tcpFrame("re:" + payload); })});
    char out[32] = {0};
    int outLength = 0;
    ASSERT_EQ(socket.BlockGetTcpMsg("127.0.0.1", server.port(), "ping", 4, out, outLength, sizeof(out)), 0);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(outLength)), "re:ping");
    EXPECT_FALSE(socket.IsSocketConnectOK());
    EXPECT_TRUE(owner.drops.empty());
}

TEST_F(TcpClientSockTest, BlockingRequestNeverOverrunsTheAnswerBuffer)
{
    startWith({TcpScriptStep::reply([](const std::string&) { return tcpFrame(std::string(20, 'a')); })});
    char out[16] = {0};
    int outLength = 0;
    EXPECT_EQ(socket.BlockGetTcpMsg("127.0.0.1", server.port(), "ping", 4, out, outLength, 8), -1);
    EXPECT_EQ(outLength, 0);
    EXPECT_EQ(std::string(out, 8), std::string(8, '\0'));
}
