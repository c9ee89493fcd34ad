#include "TestProxy.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace eng::test {

struct TestProxy::Session {
    int client = -1;
    int target = -1;
    std::size_t number = 0;
    std::string buffer;    // received from the client, not yet consumed
    std::string consumed;  // handshake bytes taken so far
    std::string host;
    uint16_t port = 0;

    std::string take(std::size_t count)
    {
        std::string part = buffer.substr(0, count);
        buffer.erase(0, count);
        consumed += part;
        return part;
    }
};

namespace {

int connectTo(const std::string& host, uint16_t port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr)
        return -1;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }
    return fd;
}

uint16_t readPort(const std::string& bytes, std::size_t at)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]));
}

bool statusIs200(const std::string& reply)
{
    std::size_t blank = reply.find(' ');
    return blank != std::string::npos && reply.compare(blank + 1, 3, "200") == 0;
}

} // namespace

TestProxy::TestProxy(Kind kind) : m_kind(kind)
{
    setHttpReply("HTTP/1.1 200 Connection established\r\n\r\n");
}

TestProxy::~TestProxy()
{
    stop();
}

void TestProxy::setHttpReply(const std::vector<Piece>& pieces)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_httpReply = pieces;
}

void TestProxy::setHttpReply(const std::string& reply)
{
    setHttpReply(std::vector<Piece>{{reply, ""}});
}

void TestProxy::setSocks5(uint8_t method, uint8_t authVersion, uint8_t authStatus, uint8_t replyCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_socks5Method = method;
    m_socks5AuthVersion = authVersion;
    m_socks5AuthStatus = authStatus;
    m_socks5ReplyCode = replyCode;
}

void TestProxy::setSocks4Reply(uint8_t code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_socks4Code = code;
}

void TestProxy::setReplyGate(const std::string& gate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replyGate = gate;
}

bool TestProxy::start()
{
    if (m_listener.isOpen())
        return true;
    if (!m_listener.open())
        return false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void TestProxy::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping || !m_listener.isOpen())
            return;
        m_stopping = true;
        for (int fd : m_fds)
            shutdown(fd, SHUT_RDWR);
    }
    m_changed.notify_all();
    m_listener.wake();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    m_listener.close();
}

void TestProxy::acceptLoop()
{
    for (;;) {
        int fd = m_listener.acceptNext();
        if (fd < 0)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        m_fds.push_back(fd);
        m_handshakes.emplace_back();
        m_targets.emplace_back();
        std::size_t number = m_handshakes.size() - 1;
        m_threads.emplace_back([this, fd, number] { serve(fd, number); });
        m_changed.notify_all();
    }
}

void TestProxy::serve(int fd, std::size_t number)
{
    Session session;
    session.client = fd;
    session.number = number;
    if (handshake(session))
        relay(session);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int& open : m_fds) {
        if (open == session.client)
            open = -1;
        if (open == session.target)
            open = -1;
    }
    ::close(session.client);
    if (session.target >= 0)
        ::close(session.target);
    ++m_closed;
    m_changed.notify_all();
}

bool TestProxy::handshake(Session& session)
{
    switch (m_kind) {
    case Kind::HttpConnect:
        return httpHandshake(session);
    case Kind::Socks5:
        return socks5Handshake(session);
    case Kind::Socks4:
        return socks4Handshake(session);
    }
    return false;
}

// Opens the connection to the asked target; false when that fails.
static bool openTarget(int& target, const std::string& host, uint16_t port)
{
    target = connectTo(host, port);
    return target >= 0;
}

bool TestProxy::httpHandshake(Session& session)
{
    std::size_t end;
    while ((end = session.buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!readAtLeast(session, session.buffer.size() + 1))
            return false;
    }
    std::string request = session.take(end + 4);
    recordHandshake(session.number, session.consumed);
    std::size_t start = request.find(' ');
    std::size_t stop = request.find(' ', start + 1);
    std::string target = start == std::string::npos ? "" : request.substr(start + 1, stop - start - 1);
    std::size_t colon = target.rfind(':');
    if (request.compare(0, 8, "CONNECT ") != 0 || colon == std::string::npos)
        return false;
    session.host = target.substr(0, colon);
    session.port = static_cast<uint16_t>(std::atoi(target.c_str() + colon + 1));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_targets[session.number] = target;
    }
    std::vector<Piece> reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        reply = m_httpReply;
    }
    std::string whole;
    for (const Piece& piece : reply)
        whole += piece.bytes;
    bool tunnel = statusIs200(whole);
    if (tunnel && !openTarget(session.target, session.host, session.port)) {
        sendAllBytes(session.client, "HTTP/1.1 502 Bad Gateway\r\n\r\n");
        return false;
    }
    return writePieces(session.client, reply) && tunnel;
}

bool TestProxy::socks5Handshake(Session& session)
{
    if (!readAtLeast(session, 2) || !readAtLeast(session, 2 + static_cast<uint8_t>(session.buffer[1])))
        return false;
    session.take(2 + static_cast<uint8_t>(session.buffer[1]));
    recordHandshake(session.number, session.consumed);
    uint8_t method, authVersion, authStatus, code;
    std::string gate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        method = m_socks5Method;
        authVersion = m_socks5AuthVersion;
        authStatus = m_socks5AuthStatus;
        code = m_socks5ReplyCode;
        gate = m_replyGate;
    }
    if (!sendAllBytes(session.client, std::string{5, static_cast<char>(method)}) || method == 0xFF)
        return false;
    if (method == 2) {
        if (!readAtLeast(session, 2))
            return false;
        std::size_t userEnd = 2 + static_cast<uint8_t>(session.buffer[1]);
        if (!readAtLeast(session, userEnd + 1))
            return false;
        std::size_t passwordEnd = userEnd + 1 + static_cast<uint8_t>(session.buffer[userEnd]);
        if (!readAtLeast(session, passwordEnd))
            return false;
        session.take(passwordEnd);
        recordHandshake(session.number, session.consumed);
        std::string reply{static_cast<char>(authVersion), static_cast<char>(authStatus)};
        if (!sendAllBytes(session.client, reply) || authStatus != 0)
            return false;
    }
    if (!readAtLeast(session, 5))
        return false;
    uint8_t type = static_cast<uint8_t>(session.buffer[3]);
    std::size_t length = type == 3 ? 7 + static_cast<uint8_t>(session.buffer[4]) : 10;
    if (!readAtLeast(session, length))
        return false;
    std::string request = session.take(length);
    recordHandshake(session.number, session.consumed);
    if (type == 3) {
        session.host = request.substr(5, static_cast<uint8_t>(request[4]));
    } else {
        char text[INET_ADDRSTRLEN] = {0};
        inet_ntop(AF_INET, request.data() + 4, text, sizeof(text));
        session.host = text;
    }
    session.port = readPort(request, length - 2);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_targets[session.number] = session.host + ":" + std::to_string(session.port);
    }
    if (!gate.empty() && !waitGate(gate))
        return false;
    if (code == 0 && !openTarget(session.target, session.host, session.port))
        code = 5;
    std::string reply{5, static_cast<char>(code), 0, 1, 0, 0, 0, 0, 0, 0};
    return sendAllBytes(session.client, reply) && code == 0;
}

bool TestProxy::socks4Handshake(Session& session)
{
    if (!readAtLeast(session, 9))
        return false;
    std::size_t userEnd;
    while ((userEnd = session.buffer.find('\0', 8)) == std::string::npos) {
        if (!readAtLeast(session, session.buffer.size() + 1))
            return false;
    }
    std::size_t end = userEnd + 1;
    bool named = session.buffer[4] == 0 && session.buffer[5] == 0 && session.buffer[6] == 0 &&
                 session.buffer[7] != 0;
    if (named) {
        std::size_t hostEnd;
        while ((hostEnd = session.buffer.find('\0', end)) == std::string::npos) {
            if (!readAtLeast(session, session.buffer.size() + 1))
                return false;
        }
        session.host = session.buffer.substr(end, hostEnd - end);
        end = hostEnd + 1;
    } else {
        char text[INET_ADDRSTRLEN] = {0};
        inet_ntop(AF_INET, session.buffer.data() + 4, text, sizeof(text));
        session.host = text;
    }
    session.port = readPort(session.buffer, 2);
    session.take(end);
    recordHandshake(session.number, session.consumed);
    uint8_t code;
    std::string gate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_targets[session.number] = session.host + ":" + std::to_string(session.port);
        code = m_socks4Code;
        gate = m_replyGate;
    }
    if (!gate.empty() && !waitGate(gate))
        return false;
    if (code == 90 && !openTarget(session.target, session.host, session.port))
        code = 91;
    std::string reply{0, static_cast<char>(code), 0, 0, 0, 0, 0, 0};
    return sendAllBytes(session.client, reply) && code == 90;
}

bool TestProxy::readAtLeast(Session& session, std::size_t count)
{
    while (session.buffer.size() < count) {
        pollfd entries[2] = {{session.client, POLLIN, 0}, {m_listener.wakeFd(), POLLIN, 0}};
        if (poll(entries, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (entries[1].revents != 0)
            return false;
        char buffer[4096];
        ssize_t got = recv(session.client, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        session.buffer.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool TestProxy::writePieces(int fd, const std::vector<Piece>& pieces)
{
    for (const Piece& piece : pieces) {
        if (!piece.gate.empty() && !waitGate(piece.gate))
            return false;
        if (!sendAllBytes(fd, piece.bytes))
            return false;
    }
    return true;
}

void TestProxy::relay(Session& session)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_fds.push_back(session.target);
        ++m_tunnels;
    }
    m_changed.notify_all();
    if (!session.buffer.empty() && !sendAllBytes(session.target, session.buffer))
        return;
    for (;;) {
        pollfd entries[3] = {{session.client, POLLIN, 0}, {session.target, POLLIN, 0}, {m_listener.wakeFd(), POLLIN, 0}};
        if (poll(entries, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (entries[2].revents != 0)
            return;
        for (int side = 0; side < 2; ++side) {
            if (entries[side].revents == 0)
                continue;
            char buffer[16384];
            ssize_t got = recv(entries[side].fd, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            int other = side == 0 ? session.target : session.client;
            if (!sendAllBytes(other, std::string(buffer, static_cast<std::size_t>(got))))
                return;
        }
    }
}

bool TestProxy::waitGate(const std::string& gate)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waitingGates.insert(gate);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_stopping || m_openGates.count(gate) > 0; });
    m_waitingGates.erase(gate);
    return !m_stopping;
}

void TestProxy::release(const std::string& gate)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_openGates.insert(gate);
    }
    m_changed.notify_all();
}

void TestProxy::recordHandshake(std::size_t number, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handshakes[number] = bytes;
    m_changed.notify_all();
}

std::vector<std::string> TestProxy::handshakes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handshakes;
}

std::vector<std::string> TestProxy::targets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_targets;
}

std::size_t TestProxy::acceptedConnections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handshakes.size();
}

std::size_t TestProxy::openedTunnels() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tunnels;
}

template <typename Predicate>
bool TestProxy::waitFor(double timeoutSeconds, Predicate predicate) const
{
    return waitWithin(m_mutex, m_changed, timeoutSeconds, predicate);
}

bool TestProxy::waitForConnections(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_handshakes.size() >= count; });
}

bool TestProxy::waitForTunnels(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_tunnels >= count; });
}

bool TestProxy::waitUntilAtGate(const std::string& gate, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_waitingGates.count(gate) > 0; });
}

bool TestProxy::waitForClosed(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_closed >= count; });
}

} // namespace eng::test
