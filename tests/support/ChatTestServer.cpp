/*
 * Runs two TcpTestServer objects on neighbouring ports and scripts their authentication replies
 * through one shared answer function. Starting finds a usable port pair; refusing and restarting
 * first retire the current servers, moving their recorded frames and connection counts into
 * totals. The queries join those totals with the live servers' records, so counts run on across
 * restarts. A mutex guards the reply settings, which the setters write and the answer function
 * reads.
 */
#include "ChatTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ChatMessages.h"

namespace eng::test {

namespace {

// A socket bound to the loopback port without listening; -1 when the port is taken.
int bindOnly(uint16_t port)
{
    // A socket that is bound but not listening keeps the port reserved while connects to it are
    // refused. The caller must hold the descriptor open for as long as that should last.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    // Lets the bind succeed while closed connections of an earlier server on this port still
    // linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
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

// Resetting to -1 makes a repeated close harmless, as when stop() is followed by the destructor.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::vector<std::string> withId(const std::vector<std::string>& messages, uint16_t id)
{
    std::vector<std::string> found;
    for (const std::string& message : messages)
        if (ChatTestServer::idOf(message) == id)
            found.push_back(message);
    return found;
}

template <typename Predicate>
bool waitFor(double timeoutSeconds, Predicate predicate)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The predicate is tested before the clock, so a condition that already holds succeeds even
    // with a timeout of 0.
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

ChatTestServer::~ChatTestServer()
{
    stop();
}

uint16_t ChatTestServer::idOf(const std::string& message)
{
    if (message.size() < 12)
        return 0;
    // The id is stored low byte first: bytes A0 FF give 0xFFA0. Going through uint8_t stops a
    // signed char from extending its sign into the upper bits.
    return static_cast<uint16_t>(static_cast<uint8_t>(message[4]) | (static_cast<uint8_t>(message[5]) << 8));
}

bool ChatTestServer::start(Second second)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        LoopbackListener probe;
        // Port 0xFFFF is skipped because the second socket needs the port after it.
        if (!probe.open() || probe.port() == 0xFFFF)
            continue;
        m_port = probe.port();
        // The probe has to release the port before listen() can bind it. Something else may take
        // it in between, or the next port may be in use, hence the repeated attempts.
        probe.close();
        if (listen(second))
            return true;
        retire();
    }
    m_port = 0;
    return false;
}

// Any earlier pair must be retired first: the bound-only descriptors would still occupy the ports,
// and the old servers' records would go with the replaced objects. Answerers and scripts are set
// before start(), so the first connection already finds them. With Refuse, m_second exists but is
// never started.
bool ChatTestServer::listen(Second second)
{
    m_main = std::make_unique<TcpTestServer>();
    m_second = std::make_unique<TcpTestServer>();
    m_main->setAnswerer([this](const std::string& message) { return answer(message, true); });
    m_second->setAnswerer([this](const std::string& message) { return answer(message, false); });
    m_main->setScript({TcpScriptStep::feed()});
    m_second->setScript({TcpScriptStep::feed()});
    if (!m_main->start(m_port))
        return false;
    if (second == Second::Listen)
        return m_second->start(static_cast<uint16_t>(m_port + 1));
    m_refusingSecond = bindOnly(static_cast<uint16_t>(m_port + 1));
    return m_refusingSecond >= 0;
}

// Stops each server before copying its record, so the copy is final. The pointers stay set, so the
// caller must replace or reset them, or the queries would count the same frames twice.
void ChatTestServer::retire()
{
    if (m_main) {
        m_main->stop();
        const std::vector<std::string> frames = m_main->receivedFrames();
        m_oldMain.insert(m_oldMain.end(), frames.begin(), frames.end());
        m_oldMainConnections += m_main->acceptedConnections();
    }
    if (m_second) {
        m_second->stop();
        const std::vector<std::string> frames = m_second->receivedFrames();
        m_oldSecond.insert(m_oldSecond.end(), frames.begin(), frames.end());
        m_oldSecondConnections += m_second->acceptedConnections();
    }
    closeFd(m_refusingMain);
    closeFd(m_refusingSecond);
}

// Keeps the server objects and leaves the totals alone, so messages remain readable after
// stopping.
void ChatTestServer::stop()
{
    if (m_main)
        m_main->stop();
    if (m_second)
        m_second->stop();
    closeFd(m_refusingMain);
    closeFd(m_refusingSecond);
}

void ChatTestServer::refuse()
{
    retire();
    // Their records are already in the totals. With null pointers, pushes and drops do nothing
    // until restart().
    m_main.reset();
    m_second.reset();
    m_refusingMain = bindOnly(m_port);
    m_refusingSecond = bindOnly(static_cast<uint16_t>(m_port + 1));
}

bool ChatTestServer::restart(Second second)
{
    retire();
    return listen(second);
}

void ChatTestServer::setAuthenResult(int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_authenResult = result;
}

void ChatTestServer::setAnswerAuthen(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerAuthen = on;
}

void ChatTestServer::setAfterAuthen(const std::vector<std::string>& messages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_afterAuthen = messages;
}

std::string ChatTestServer::answer(const std::string& message, bool mainSocket)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (idOf(message) != chat::kAuthenReq || !m_answerAuthen)
        return std::string();
    // The result and the follow-up messages are returned as one run of bytes, so the follow-ups
    // come directly behind the authentication answer. The second socket gets the result alone.
    std::string bytes = tcpFrame(chat::authenRes(m_authenResult));
    if (mainSocket)
        for (const std::string& after : m_afterAuthen)
            bytes += tcpFrame(after);
    return bytes;
}

void ChatTestServer::push(const std::string& message) { pushBytes(tcpFrame(message)); }

// Sends the bytes without adding a frame, so a test can split a frame or join several.
void ChatTestServer::pushBytes(const std::string& bytes)
{
    if (m_main)
        m_main->feed(bytes);
}

void ChatTestServer::pushSecond(const std::string& message)
{
    if (m_second)
        m_second->feed(tcpFrame(message));
}

void ChatTestServer::drop()
{
    if (m_main)
        m_main->feedClose();
    if (m_second)
        m_second->feedClose();
}

std::vector<std::string> ChatTestServer::mainMessages() const
{
    // Retired servers' messages come first, which keeps the list in order of arrival across
    // restarts.
    std::vector<std::string> all = m_oldMain;
    if (m_main) {
        const std::vector<std::string> frames = m_main->receivedFrames();
        all.insert(all.end(), frames.begin(), frames.end());
    }
    return all;
}

std::vector<std::string> ChatTestServer::secondMessages() const
{
    std::vector<std::string> all = m_oldSecond;
    if (m_second) {
        const std::vector<std::string> frames = m_second->receivedFrames();
        all.insert(all.end(), frames.begin(), frames.end());
    }
    return all;
}

std::vector<std::string> ChatTestServer::mainMessages(uint16_t id) const { return withId(mainMessages(), id); }
std::vector<std::string> ChatTestServer::secondMessages(uint16_t id) const { return withId(secondMessages(), id); }

std::size_t ChatTestServer::mainConnections() const
{
    return m_oldMainConnections + (m_main ? m_main->acceptedConnections() : 0);
}

std::size_t ChatTestServer::secondConnections() const
{
    return m_oldSecondConnections + (m_second ? m_second->acceptedConnections() : 0);
}

bool ChatTestServer::waitForMain(uint16_t id, std::size_t count, double timeoutSeconds) const
{
    // The count covers earlier servers too: if one such message came before a restart, waiting for
    // the next one needs a count of 2.
    return waitFor(timeoutSeconds, [&] { return mainMessages(id).size() >= count; });
}

bool ChatTestServer::waitForSecond(uint16_t id, std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return secondMessages(id).size() >= count; });
}

bool ChatTestServer::waitForMainConnections(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return mainConnections() >= count; });
}

} // namespace eng::test
