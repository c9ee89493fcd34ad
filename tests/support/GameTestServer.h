#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TcpTestServer.h"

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

    // Messages received on the main / second socket over all connections, and those with one id.
    std::vector<std::string> mainMessages() const { return m_main->receivedFrames(); }
    std::vector<std::string> secondMessages() const { return m_second->receivedFrames(); }
    static std::vector<std::string> withId(const std::vector<std::string>& messages, uint16_t id);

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
};

} // namespace eng::test
