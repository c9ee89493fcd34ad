#include <gtest/gtest.h>

#include <poll.h>

#include <functional>
#include <string>

#include "NetTestSupport.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "support/Host.h"
#include "support/TcpTestServer.h"
#include "tests/net/PollCount.h"

using eng::test::TcpScriptStep;
using eng::test::TcpTestServer;
using eng::test::tcpFrame;
using nettest::RecordingOwner;

// A frame's read steps wait for their sockets together: one poll with a time limit a frame,
// however many sockets and steps, and each step still reads what waits on its own socket.
namespace {

constexpr int kReadSize = 64;

struct Peer {
    explicit Peer(const std::vector<TcpScriptStep>& script)
    {
        owner.socket = &socket;
        server.setScript(script);
        started = server.start() && socket.ConnectServer("127.0.0.1", server.port(), 5, 5) > 0;
    }

    TcpTestServer server;
    RecordingOwner owner;
    TcpClientSock socket{1, &owner, kReadSize, kReadSize};
    bool started = false;
};

class FrameSocketWaitTest : public ::testing::Test {
protected:
    // Runs `steps` inside one frame's pass; the waiting polls it made.
    long inOneFrame(const std::function<void()>& steps)
    {
        long polls = -1;
        eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
        scheduler->schedule(
            [&](float) {
                nettest::PollCount::start();
                steps();
                polls = nettest::PollCount::stop();
            },
            this, 0, 0, 0, false, "steps");
        host.step(1);
        return polls;
    }

    // Waits until bytes are on the peer's client socket.
    static bool arrived(Peer& peer)
    {
        pollfd entry{peer.socket.GetSocket(), POLLIN, 0};
        return ::poll(&entry, 1, 5000) == 1;
    }

    eng::test::Host host;
};

TEST_F(FrameSocketWaitTest, AFrameWaitsOnceForAllItsSocketsAndReadsEach)
{
    Peer idle({TcpScriptStep::waitGate("end")});
    Peer talking({TcpScriptStep::waitGate("talk"), TcpScriptStep::send(tcpFrame("news")),
                  TcpScriptStep::waitGate("end")});
    ASSERT_TRUE(idle.started && talking.started);

    // As a table game's frame: both sockets read by the scene's pump, then by the view.
    const auto passes = [&] {
        for (int pass = 0; pass < 2; ++pass) {
            idle.socket.ReadSocketNodeData();
            talking.socket.ReadSocketNodeData();
        }
    };
    EXPECT_EQ(1, inOneFrame(passes)) << "nothing came";
    talking.server.release("talk");
    ASSERT_TRUE(arrived(talking));
    EXPECT_EQ(1, inOneFrame(passes));
    ASSERT_EQ(1u, talking.owner.messages.size()) << "the frame's one poll found the second socket's bytes";
    EXPECT_EQ("news", talking.owner.messages[0].substr(talking.owner.messages[0].size() - 4));
    EXPECT_EQ(1, inOneFrame(passes)) << "the next frame waits again";
    EXPECT_TRUE(idle.owner.drops.empty());
    EXPECT_TRUE(talking.owner.drops.empty());
    EXPECT_TRUE(idle.socket.IsSocketConnectOK() && talking.socket.IsSocketConnectOK());
}

// The second step of a socket in one frame, after the first took its bytes, returns at once
// instead of waiting for more on the socket.
TEST_F(FrameSocketWaitTest, ASecondStepAfterTheBytesWereTakenReturns)
{
    Peer peer({TcpScriptStep::send(tcpFrame("one")), TcpScriptStep::waitGate("end")});
    ASSERT_TRUE(peer.started);
    ASSERT_TRUE(arrived(peer));
    inOneFrame([&] {
        peer.socket.ReadSocketNodeData();
        peer.socket.ReadSocketNodeData();
        peer.socket.ReadSocketNodeData();
    });
    EXPECT_EQ(1u, peer.owner.messages.size());
    EXPECT_TRUE(peer.owner.drops.empty());
    EXPECT_TRUE(peer.socket.IsSocketConnectOK());
}

// Outside a frame each step polls its own socket, as a blocking request's loop needs.
TEST_F(FrameSocketWaitTest, StepsOutsideAFrameEachWait)
{
    Peer peer({TcpScriptStep::waitGate("end")});
    ASSERT_TRUE(peer.started);
    nettest::PollCount::start();
    peer.socket.ReadSocketNodeData();
    peer.socket.ReadSocketNodeData();
    EXPECT_EQ(2, nettest::PollCount::stop());
}

// A socket that joins a frame after its wait only looks; one closed leaves the next frame's wait.
TEST_F(FrameSocketWaitTest, ASocketJoiningOrLeavingKeepsOneWaitAFrame)
{
    Peer first({TcpScriptStep::waitGate("end")});
    Peer late({TcpScriptStep::send(tcpFrame("late")), TcpScriptStep::waitGate("end")});
    ASSERT_TRUE(first.started && late.started);
    ASSERT_TRUE(arrived(late));
    EXPECT_EQ(1, inOneFrame([&] { first.socket.ReadSocketNodeData(); }));
    EXPECT_EQ(1, inOneFrame([&] {
        first.socket.ReadSocketNodeData();
        late.socket.ReadSocketNodeData();
    }));
    EXPECT_EQ(1u, late.owner.messages.size()) << "the late one's look finds its bytes";

    late.socket.DisconnectServer(0, false);
    EXPECT_EQ(1, inOneFrame([&] { first.socket.ReadSocketNodeData(); }));
    EXPECT_TRUE(first.owner.drops.empty());
}

} // namespace
