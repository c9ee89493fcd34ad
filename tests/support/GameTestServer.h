#pragma once

// Scripted game server of the tests, and its hostile round.
//
// How a game's test runs the hostile round mid-match (tests/games/table_frame/QZA_GameViewHostileTest.cpp
// is the first):
//   1. The main socket's script is TcpScriptStep::feed() (or ends in it), so the round can put bytes
//      on the connection whenever it likes; authentication answers and setReplies go on as usual,
//      also on the connection after a reconnect (the feed goes to the newest connection).
//   2. Play the match to the point to test, with the message lock at 0.
//   3. Name each message to attack: a whole valid message (head included, so its id), the bytes its
//      handler needs, and where its counts, server seats and indexes sit:
//        HostileMessage("play notice", valid, 24).seat(13).count(20, 4, 5, 24, 8).index(16, 1, 54)
//      count(offset, width, capacity, entries, entry size, allowed), seat(offset, width, allowed),
//      index(offset, width, limit, allowed); `allowed` lists values with a meaning of their own (255, 99, -1).
//   4. Fill a HostileClient: hostileClientOf<View>(host, [] { return view(); }) gives the socket,
//      queue and lock parts (include net/TcpClientSock.h); add `state` (the table model, what the
//      game's hooks did, describeScreen of the view, as text), `reconnecting` (the view is on its
//      reconnect path), `reconnect` (take it, stepping time as the box's button needs) and `ready`
//      (the table the server sends after the new login is in).
//   5. HostileRound round(server, client);
//      round.sendBadVariants(m)         every variant the kit derives (one byte short, head only,
//                                       counts above their field / the frame / negative, seats 4..255
//                                       and -1, indexes out of range), one at a time: the state must
//                                       stay as it was, the lock where it was, the queue drain;
//      round.sendWhole(m.valid)         a valid message afterwards: check it applied (the match goes on);
//      round.sendOneByteAtATime(msg)    one byte per read: check it applied once;
//      round.sendFrameAboveLimit(msg), round.send64KiBFrame(msg), round.disconnectMidFrame(msg):
//                                       the connection must drop with nothing applied and the view on
//                                       its reconnect path; the round reconnects and waits for `ready`.
//      Each failure is a non-fatal test failure naming the message, the field and the value. The
//      round steps frames with time standing still: a valid message that starts an animation needs
//      the test to step time itself before the next one is released.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/ioctl.h>

#include "Host.h"
#include "TcpTestServer.h"

namespace eng {
class Node;
}

namespace eng::test {

// Game messages: a 12-byte head (marker 3, the id at 4, a value at 8, little-endian) and a body.
std::string gameMessage(uint16_t id, const std::string& body = std::string(), uint32_t value = 0);
// The id of a message (0 when it is shorter than its head).
uint16_t gameMessageId(const std::string& message);
std::string littleEndian16(uint16_t value);
std::string littleEndian32(uint32_t value);

// Waits (real time) until a client descriptor holds at least this many unread bytes: the frames
// a server sent wait whole for the client's next read step. False after the limit.
bool waitUntilReadable(int fd, int bytes, double timeoutSeconds);

// The fields of an authentication answer that the server fills in.
struct AuthenAnswer {
    int8_t result = 0;
    int32_t userId = 0;
    int32_t gameId = 0;
    int32_t lockServerId = 0;
    int32_t serverId = 0;
    int32_t serverTime = 0;
};
// The authentication answer, 68 bytes.
std::string authenResMessage(const AuthenAnswer& answer);

// Scripted loopback game server: the main socket on a free port and the second socket on the
// port after it. Both answer every authentication request with the authentication answer and
// echo every network test request; scripts (TcpTestServer steps) play game messages, refuse,
// stall and close; every byte received is recorded per connection.
class GameTestServer {
public:
    static constexpr uint16_t kHeartbeat = 0xFF01;
    static constexpr uint16_t kKickOut = 0xFF04;
    static constexpr uint16_t kNetTest = 0xFF05;
    static constexpr uint16_t kServerList = 0xFF12;
    static constexpr uint16_t kAuthenReq = 0xFFA0;
    static constexpr uint16_t kAuthenRes = 0xFFA1;
    // An id no game uses and the server never answers: sent last by a test on the client's main
    // socket, it has been received once everything the client sent before it has.
    static constexpr uint16_t kMarker = 0x7E7E;

    enum class Second { Listen, Refuse };

    GameTestServer() = default;
    ~GameTestServer();
    GameTestServer(const GameTestServer&) = delete;
    GameTestServer& operator=(const GameTestServer&) = delete;

    // Scripts are set on main() and second() before start. With Second::Refuse the second port
    // is held bound without listening, so every connect to it is refused.
    bool start(Second second = Second::Listen);
    void stop();
    uint16_t port() const { return m_port; }

    TcpTestServer& main() { return *m_main; }
    TcpTestServer& second() { return *m_second; }

    // The answer to the next authentication requests on either socket (may change at any time).
    void setAuthenAnswer(const AuthenAnswer& answer);
    // Off: authentication requests are recorded and left unanswered.
    void setAnswerAuthen(bool on);
    // Off: network test requests are recorded and not echoed.
    void setEchoNetTest(bool on);
    // Messages the main socket sends back, in one write, each time it receives a message of
    // `id` (after the authentication answer for an authentication request). Empty: none.
    void setReplies(uint16_t id, const std::vector<std::string>& messages);
    // The same for the second socket (after its authentication answer).
    void setSecondReplies(uint16_t id, const std::vector<std::string>& messages);
    // Answers taken one per received message of `id`, in the order queued, so that a match is
    // scripted turn by turn: each answer is a list of messages sent in one write. While answers
    // of an id are queued they replace its setReplies messages; once used up those apply again.
    // An empty list is an answer of nothing (that request goes unanswered).
    void queueReplies(uint16_t id, const std::vector<std::string>& messages);
    // Answers of `id` still queued.
    std::size_t queuedReplies(uint16_t id) const;

    // Messages received on the main / second socket over all connections, and those with one id.
    std::vector<std::string> mainMessages() const { return m_main->receivedFrames(); }
    std::vector<std::string> secondMessages() const { return m_second->receivedFrames(); }
    static std::vector<std::string> withId(const std::vector<std::string>& messages, uint16_t id);
    // True once main-socket connection `connection` (0 = first accepted) has received a message of
    // each id and every message received there is answered, the answer in the client's kernel.
    bool answeredOnMain(std::size_t connection, const std::vector<uint16_t>& ids);

    // Steps that send these messages framed in one write.
    static TcpScriptStep sendMessages(const std::vector<std::string>& messages);
    // Steps that send the first `bytes` bytes of the framed message, then close.
    static std::vector<TcpScriptStep> closeMidFrame(const std::string& message, std::size_t bytes);

private:
    std::string answer(const std::string& message, bool mainSocket);

    std::unique_ptr<TcpTestServer> m_main = std::make_unique<TcpTestServer>();
    std::unique_ptr<TcpTestServer> m_second = std::make_unique<TcpTestServer>();
    int m_refusingFd = -1;
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    AuthenAnswer m_authen;
    bool m_answerAuthen = true;
    bool m_echoNetTest = true;
    std::map<uint16_t, std::vector<std::string>> m_replies;
    std::map<uint16_t, std::vector<std::string>> m_secondReplies;
    std::map<uint16_t, std::deque<std::vector<std::string>>> m_queuedReplies;
};

// ---------------------------------------------------------------- hostile round

// One message of a game, as the hostile round attacks it. Offsets count from the start of the
// message (head included); fields are little-endian, 1, 2 or 4 bytes wide.
struct HostileMessage {
    struct Count {
        std::size_t offset;
        int width;
        long capacity;         // entries the field can name (0: no fixed capacity)
        std::size_t entries;   // where the entries start (0 with no entry size)
        std::size_t entrySize; // bytes of one entry (0: unknown)
        std::vector<long> allowed; // values the message may carry with a meaning of their own (-1 ...)
    };
    struct Seat {
        std::size_t offset;
        int width;
        std::vector<long> allowed; // values outside the seats that the message may carry (255, 99 ...)
    };
    struct Index {
        std::size_t offset;
        int width;
        long limit; // valid values are 0 to limit - 1
        std::vector<long> allowed; // values outside that range with a meaning of their own (-1 ...)
    };

    HostileMessage(std::string name, std::string valid, std::size_t layout = 0);
    HostileMessage& count(std::size_t offset, int width, long capacity, std::size_t entries = 0,
                          std::size_t entrySize = 0, std::vector<long> allowed = {});
    HostileMessage& seat(std::size_t offset, int width = 1, std::vector<long> allowed = {});
    HostileMessage& index(std::size_t offset, int width, long limit, std::vector<long> allowed = {});

    std::string name;
    std::string valid;
    std::size_t layout; // bytes the handler needs (the valid message's size when 0 is given)
    int seatCount = 4;
    std::vector<Count> counts;
    std::vector<Seat> seats;
    std::vector<Index> indexes;
};

// One bad message, and the group of bad messages that attack one field.
struct HostileVariant {
    std::string label;
    std::string message;
};
struct HostileGroup {
    std::string label;
    std::vector<HostileVariant> variants;
};
// The bad variants of a message, one group per field (lengths first).
std::vector<HostileGroup> hostileGroups(const HostileMessage& message);

// The client side the round watches and steps.
struct HostileClient {
    // Frames with simulated time standing still until the predicate holds; false after a real-time limit.
    std::function<bool(const std::function<bool()>&)> pumpUntil;
    std::function<int()> socketBytes; // bytes waiting on the main socket, -1 with no connection
    std::function<int()> keptBytes;   // bytes of an unfinished frame the socket keeps
    std::function<std::size_t()> queued;
    std::function<int()> lock;
    std::function<std::string()> state; // the table model and the screen, as text
    std::function<bool()> reconnecting;
    std::function<void()> reconnect;
    std::function<bool()> ready;
};

// The socket, queue and lock parts for a game view (any GameViewBase).
template <typename View>
HostileClient hostileClientOf(Host& host, std::function<View*()> view)
{
    HostileClient client;
    client.pumpUntil = [&host](const std::function<bool()>& predicate) { return host.pumpUntil(predicate); };
    client.socketBytes = [view] {
        View* v = view();
        if (!v || !v->GetMainSocket() || !v->GetMainSocket()->IsSocketConnectOK())
            return -1;
        int waiting = 0;
        return ioctl(v->GetMainSocket()->GetSocket(), FIONREAD, &waiting) == 0 ? waiting : -1;
    };
    client.keptBytes = [view] {
        View* v = view();
        return v && v->GetMainSocket() ? v->GetMainSocket()->GetKeptReadLength() : 0;
    };
    client.queued = [view] {
        View* v = view();
        return v ? v->GetQueuedMsgCount() : std::size_t(0);
    };
    client.lock = [] { return View::m_iLockMainMsgCount; };
    return client;
}

// The node tree under a root, one line a node: name, visibility, position, scale, opacity, z,
// running actions, texts of labels and text widgets, the texture of sprites.
std::string describeScreen(const Node* root);

// Sends hostile input on the game server's main socket (in a feed step) and checks what the
// client made of it.
class HostileRound {
public:
    HostileRound(GameTestServer& server, HostileClient client);

    void sendBadVariants(const HostileMessage& message);
    // A message whole; true once the client has handled it.
    bool sendWhole(const std::string& message);
    // The framed message one byte per read of the client; true once handled.
    bool sendOneByteAtATime(const std::string& message);
    // A frame head whose length is more than the client can hold, followed by the message.
    void sendFrameAboveLimit(const std::string& message);
    // A frame of 65535 bytes: the message padded with zeros.
    void send64KiBFrame(const std::string& message);
    // The first half of the framed message, then the server closes.
    void disconnectMidFrame(const std::string& message);

private:
    void feed(const std::string& bytes);
    bool waitHandled(const char* what);
    // The connection must drop with nothing applied, the view on its reconnect path; then reconnects.
    void expectDropped(const std::string& what);
    bool checkUnchanged(const std::string& what, const std::string& before, int lockBefore);

    GameTestServer& m_server;
    HostileClient m_client;
    std::size_t m_fed = 0;
};

} // namespace eng::test
