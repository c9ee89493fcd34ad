#include "GameTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace eng::test {

namespace {

// A socket bound to the loopback port without listening; -1 when the port is taken.
int bindOnly(uint16_t port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool waitUntilReadable(int fd, int bytes, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        int waiting = 0;
        if (ioctl(fd, FIONREAD, &waiting) == 0 && waiting >= bytes)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

std::string littleEndian16(uint16_t value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string littleEndian32(uint32_t value)
{
    return littleEndian16(static_cast<uint16_t>(value & 0xFFFF)) + littleEndian16(static_cast<uint16_t>(value >> 16));
}

std::string gameMessage(uint16_t id, const std::string& body, uint32_t value)
{
    std::string head(4, '\0');
    head[0] = 3;
    return head + littleEndian16(id) + std::string(2, '\0') + littleEndian32(value) + body;
}

uint16_t gameMessageId(const std::string& message)
{
    if (message.size() < 12)
        return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(message[4]) | (static_cast<uint8_t>(message[5]) << 8));
}

std::string authenResMessage(const AuthenAnswer& answer)
{
    std::string body(56, '\0');
    body[0] = static_cast<char>(answer.result);
    body.replace(4, 4, littleEndian32(static_cast<uint32_t>(answer.userId)));
    body.replace(8, 4, littleEndian32(static_cast<uint32_t>(answer.gameId)));
    body.replace(12, 4, littleEndian32(static_cast<uint32_t>(answer.lockServerId)));
    body.replace(16, 4, littleEndian32(static_cast<uint32_t>(answer.serverId)));
    body.replace(52, 4, littleEndian32(static_cast<uint32_t>(answer.serverTime)));
    return gameMessage(GameTestServer::kAuthenRes, body);
}

GameTestServer::~GameTestServer()
{
    stop();
}

bool GameTestServer::start(Second second)
{
    auto answerer = [this](const std::string& message) { return answer(message, true); };
    m_main->setAnswerer(answerer);
    m_second->setAnswerer([this](const std::string& message) { return answer(message, false); });
    for (int attempt = 0; attempt < 50; ++attempt) {
        LoopbackListener probe;
        if (!probe.open() || probe.port() == 0xFFFF)
            continue;
        uint16_t port = probe.port();
        probe.close();
        int reserved = bindOnly(static_cast<uint16_t>(port + 1));
        if (reserved < 0)
            continue;
        ::close(reserved);
        if (!m_main->start(port))
            continue;
        bool secondUp = second == Second::Listen ? m_second->start(static_cast<uint16_t>(port + 1))
                                                 : (m_refusingFd = bindOnly(static_cast<uint16_t>(port + 1))) >= 0;
        if (!secondUp) {
            // The main server cannot start twice: begin again with fresh ones.
            m_main = std::make_unique<TcpTestServer>();
            m_main->setAnswerer(answerer);
            continue;
        }
        m_port = port;
        return true;
    }
    return false;
}

void GameTestServer::stop()
{
    m_main->stop();
    m_second->stop();
    if (m_refusingFd >= 0)
        ::close(m_refusingFd);
    m_refusingFd = -1;
}

void GameTestServer::setAuthenAnswer(const AuthenAnswer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_authen = answer;
}

void GameTestServer::setAnswerAuthen(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerAuthen = on;
}

void GameTestServer::setEchoNetTest(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_echoNetTest = on;
}

void GameTestServer::setReplies(uint16_t id, const std::vector<std::string>& messages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (messages.empty())
        m_replies.erase(id);
    else
        m_replies[id] = messages;
}

void GameTestServer::setSecondReplies(uint16_t id, const std::vector<std::string>& messages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (messages.empty())
        m_secondReplies.erase(id);
    else
        m_secondReplies[id] = messages;
}

void GameTestServer::queueReplies(uint16_t id, const std::vector<std::string>& messages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queuedReplies[id].push_back(messages);
}

std::size_t GameTestServer::queuedReplies(uint16_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto queued = m_queuedReplies.find(id);
    return queued == m_queuedReplies.end() ? 0 : queued->second.size();
}

std::string GameTestServer::answer(const std::string& message, bool mainSocket)
{
    uint16_t id = gameMessageId(message);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id == kNetTest && m_echoNetTest && message.size() >= 13 && message[12] == 0)
        return tcpFrame(message);
    std::string bytes;
    if (id == kAuthenReq && m_answerAuthen)
        bytes = tcpFrame(authenResMessage(m_authen));
    auto queued = m_queuedReplies.find(id);
    if (mainSocket && queued != m_queuedReplies.end() && !queued->second.empty() &&
        (id != kAuthenReq || m_answerAuthen)) {
        for (const std::string& reply : queued->second.front())
            bytes += tcpFrame(reply);
        queued->second.pop_front();
        return bytes;
    }
    const auto& standing = mainSocket ? m_replies : m_secondReplies;
    auto replies = standing.find(id);
    if (replies != standing.end() && (id != kAuthenReq || m_answerAuthen)) {
        for (const std::string& reply : replies->second)
            bytes += tcpFrame(reply);
    }
    return bytes;
}

std::vector<std::string> GameTestServer::withId(const std::vector<std::string>& messages, uint16_t id)
{
    std::vector<std::string> found;
    for (const std::string& message : messages) {
        if (gameMessageId(message) == id)
            found.push_back(message);
    }
    return found;
}

bool GameTestServer::answeredOnMain(std::size_t connection, const std::vector<uint16_t>& ids)
{
    const std::vector<std::string> frames = m_main->receivedFrames(connection);
    for (uint16_t id : ids) {
        if (withId(frames, id).empty())
            return false;
    }
    return m_main->answeredAll(connection);
}

TcpScriptStep GameTestServer::sendMessages(const std::vector<std::string>& messages)
{
    return TcpScriptStep::sendFrames(messages);
}

std::vector<TcpScriptStep> GameTestServer::closeMidFrame(const std::string& message, std::size_t bytes)
{
    return {TcpScriptStep::send(tcpFrame(message).substr(0, bytes)), TcpScriptStep::close()};
}

} // namespace eng::test
