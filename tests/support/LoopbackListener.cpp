/*
 * Listens for TCP connections on the loopback address and hands each one out as a plain
 * descriptor. acceptNext waits on the listening socket and a pipe together, so wake() can end the
 * wait from another thread. close() sends no such signal, so a waiting thread must be woken and
 * have returned first.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace eng::test {

LoopbackListener::~LoopbackListener()
{
    close();
}

bool LoopbackListener::open(uint16_t port)
{
    // A second call while open succeeds and ignores the port.
    if (m_fd >= 0)
        return true;
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        return false;
    int on = 1;
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof(address);
    // With port 0 the system picks one, and getsockname writes it back for m_port. The pipe comes
    // last, so a failure leaves only the socket to close.
    if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_fd, 16) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || pipe(m_wakePipe) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    return true;
}

// The caller owns the returned descriptor; close() does not touch it.
int LoopbackListener::acceptNext()
{
    for (;;) {
        pollfd entries[2] = {{m_fd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (poll(entries, 2, -1) < 0 && errno != EINTR)
            return -1;
        // Checked first, so a wake wins over a waiting connection. The byte stays unread, so later
        // calls also return -1 until close().
        if (entries[1].revents != 0)
            return -1;
        // An interrupted poll lands here with no events set and waits again.
        if ((entries[0].revents & POLLIN) == 0)
            continue;
        int fd = accept(m_fd, nullptr, nullptr);
        if (fd < 0)
            continue;
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        return fd;
    }
}

void LoopbackListener::wake()
{
    char byte = 1;
    if (m_wakePipe[1] >= 0)
        (void)!write(m_wakePipe[1], &byte, 1);
}

void LoopbackListener::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    m_fd = -1;
    m_wakePipe[0] = m_wakePipe[1] = -1;
}

bool sendAllBytes(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process. If 4 of 10 bytes are taken, the next call sends 6 from offset 4.
        ssize_t written = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace eng::test
