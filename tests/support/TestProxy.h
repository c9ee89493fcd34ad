#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackListener.h"

namespace eng::test {

// Loopback proxy for tests: HTTP CONNECT, SOCKS4(a) or SOCKS5. It records every handshake,
// answers as configured and, on success, relays bytes between the client and the target.
class TestProxy {
public:
    enum class Kind { HttpConnect, Socks4, Socks5 };

    // One piece of the proxy's answer, written after the gate (if any) is released.
    struct Piece {
        std::string bytes;
        std::string gate;
    };

    explicit TestProxy(Kind kind = Kind::HttpConnect);
    ~TestProxy();
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    // HTTP: the whole answer to a CONNECT request, written piece by piece. The tunnel opens
    // when its status is 200. Default: "HTTP/1.1 200 Connection established\r\n\r\n".
    void setHttpReply(const std::vector<Piece>& pieces);
    void setHttpReply(const std::string& reply);

    // SOCKS5: the method chosen (0, 2 or 0xFF), the reply to the user-name check (version,
    // status) and the connect reply code. SOCKS4: the reply code (90 grants).
    void setSocks5(uint8_t method, uint8_t authVersion, uint8_t authStatus, uint8_t replyCode);
    void setSocks4Reply(uint8_t code);
    // SOCKS: the final reply waits for this gate.
    void setReplyGate(const std::string& gate);

    bool start();
    uint16_t port() const { return m_listener.port(); }
    void stop();

    void release(const std::string& gate);

    // Bytes the client sent before the tunnel opened, per connection.
    std::vector<std::string> handshakes() const;
    std::size_t acceptedConnections() const;
    std::size_t openedTunnels() const;
    // Target "host:port" of each request, as asked.
    std::vector<std::string> targets() const;

    bool waitForConnections(std::size_t count, double timeoutSeconds) const;
    bool waitForTunnels(std::size_t count, double timeoutSeconds) const;
    bool waitUntilAtGate(const std::string& gate, double timeoutSeconds) const;
    // True once the client has closed this many connections.
    bool waitForClosed(std::size_t count, double timeoutSeconds) const;

private:
    struct Session;

    void acceptLoop();
    void serve(int fd, std::size_t number);
    bool handshake(Session& session);
    bool httpHandshake(Session& session);
    bool socks5Handshake(Session& session);
    bool socks4Handshake(Session& session);
    bool readAtLeast(Session& session, std::size_t count);
    bool writePieces(int fd, const std::vector<Piece>& pieces);
    bool waitGate(const std::string& gate);
    void relay(Session& session);
    void recordHandshake(std::size_t number, const std::string& bytes);
    template <typename Predicate>
    bool waitFor(double timeoutSeconds, Predicate predicate) const;

    Kind m_kind;
    LoopbackListener m_listener;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    std::vector<Piece> m_httpReply;
    uint8_t m_socks5Method = 0;
    uint8_t m_socks5AuthVersion = 1;
    uint8_t m_socks5AuthStatus = 0;
    uint8_t m_socks5ReplyCode = 0;
    uint8_t m_socks4Code = 90;
    std::string m_replyGate;
    std::set<std::string> m_openGates;
    std::set<std::string> m_waitingGates;
    std::vector<std::string> m_handshakes;
    std::vector<std::string> m_targets;
    std::vector<int> m_fds;
    std::size_t m_tunnels = 0;
    std::size_t m_closed = 0;

    std::thread m_acceptThread;
    std::vector<std::thread> m_threads;
};

} // namespace eng::test
