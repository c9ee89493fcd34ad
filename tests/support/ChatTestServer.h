#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TcpTestServer.h"

namespace eng::test {

// Scripted loopback chat server: the main socket on a free port, the second on the port after
// it. Both answer every authentication request (0xFFA0) with the scripted result (0xFFA1) and
// record every message; each connection sits in a feed step, so a test pushes messages onto the
// newest connection of either socket, drops both, refuses connects and restarts on the same ports.
class ChatTestServer {
public:
    enum class Second { Listen, Refuse };

    ChatTestServer() = default;
    ~ChatTestServer();
    ChatTestServer(const ChatTestServer&) = delete;
    ChatTestServer& operator=(const ChatTestServer&) = delete;

    bool start(Second second = Second::Listen);
    void stop();
    uint16_t port() const { return m_port; }

    // The result of the next authentications (default -1, success).
    void setAuthenResult(int result);
    // Off: authentication requests are recorded and left unanswered.
    void setAnswerAuthen(bool on);
    // Messages the main socket sends after its authentication answer. Empty: none.
    void setAfterAuthen(const std::vector<std::string>& messages);

    // Messages onto the newest main / second connection.
    void push(const std::string& message);
    void pushSecond(const std::string& message);
    void pushBytes(const std::string& bytes);
    // The server closes the newest connection of both sockets.
    void drop();
    // Closes everything; connects to both ports are refused until restart().
    void refuse();
    // Listens again on the same ports (the record of earlier messages is kept).
    bool restart(Second second = Second::Listen);

    std::vector<std::string> mainMessages() const;
    std::vector<std::string> secondMessages() const;
    std::vector<std::string> mainMessages(uint16_t id) const;
    std::vector<std::string> secondMessages(uint16_t id) const;
    std::size_t mainConnections() const;
    std::size_t secondConnections() const;
    // Wait helpers (real time): true once there are this many messages of the id.
    bool waitForMain(uint16_t id, std::size_t count, double timeoutSeconds = 5) const;
    bool waitForSecond(uint16_t id, std::size_t count, double timeoutSeconds = 5) const;
    bool waitForMainConnections(std::size_t count, double timeoutSeconds = 5) const;

    static uint16_t idOf(const std::string& message);

private:
    bool listen(Second second);
    void retire();
    std::string answer(const std::string& message, bool mainSocket);

    std::unique_ptr<TcpTestServer> m_main;
    std::unique_ptr<TcpTestServer> m_second;
    int m_refusingMain = -1;
    int m_refusingSecond = -1;
    uint16_t m_port = 0;
    // Messages and connections of servers replaced by restart().
    std::vector<std::string> m_oldMain;
    std::vector<std::string> m_oldSecond;
    std::size_t m_oldMainConnections = 0;
    std::size_t m_oldSecondConnections = 0;

    mutable std::mutex m_mutex;
    int m_authenResult = -1;
    bool m_answerAuthen = true;
    std::vector<std::string> m_afterAuthen;
};

} // namespace eng::test
