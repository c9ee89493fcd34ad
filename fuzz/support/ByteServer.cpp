#include "fuzz/support/ByteServer.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace fuzz {

ByteServer::ByteServer()
{
    m_listener.open();
    m_thread = std::thread([this] { serveLoop(); });
}

ByteServer::~ByteServer()
{
    m_listener.wake();
    m_thread.join();
}

void ByteServer::setPieces(const std::vector<std::string>& pieces)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pieces = pieces;
}

void ByteServer::serveLoop()
{
    for (int fd = m_listener.acceptNext(); fd >= 0; fd = m_listener.acceptNext())
        serve(fd);
}

void ByteServer::serve(int fd)
{
    // A client that stops reading or never closes holds the next input up for a moment only.
    timeval limit{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    std::string request;
    char chunk[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0)
            break;
        request.append(chunk, static_cast<std::size_t>(got));
    }
    std::vector<std::string> pieces;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pieces = m_pieces;
    }
    for (const std::string& piece : pieces)
        if (!eng::test::sendAllBytes(fd, piece))
            break;
    // Half-close, then wait for the client to close, so no unread byte turns the close into a reset.
    ::shutdown(fd, SHUT_WR);
    while (::recv(fd, chunk, sizeof(chunk), 0) > 0) {
    }
    ::close(fd);
}

} // namespace fuzz
