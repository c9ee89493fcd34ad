/*
 * Searches for two adjacent free loopback ports, then runs one accept thread per open listener.
 * Both threads append to one list under a mutex, which releaseAll empties from the caller's
 * thread.
 */
#include "fuzz/support/PortPair.h"

#include <unistd.h>

namespace fuzz {

PortPair::PortPair()
{
    // An ephemeral port whose neighbour is free too.
    for (int attempt = 0; attempt < 64; ++attempt) {
        m_main.close();
        if (!m_main.open())
            continue;
        // Port 65535 has no neighbour: adding 1 would wrap to 0 in the cast.
        if (m_main.port() < 0xFFFF && m_second.open(static_cast<uint16_t>(m_main.port() + 1)))
            break;
    }
    if (m_main.isOpen())
        m_mainThread = std::thread([this] { acceptLoop(m_main); });
    if (m_second.isOpen())
        m_secondThread = std::thread([this] { acceptLoop(m_second); });
}

PortPair::~PortPair()
{
    // The accept loops end only on a negative descriptor, so both wakes precede the joins.
    m_main.wake();
    m_second.wake();
    if (m_mainThread.joinable())
        m_mainThread.join();
    if (m_secondThread.joinable())
        m_secondThread.join();
    releaseAll();
}

void PortPair::releaseAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int fd : m_held)
        ::close(fd);
    m_held.clear();
}

void PortPair::acceptLoop(eng::test::LoopbackListener& listener)
{
    for (int fd = listener.acceptNext(); fd >= 0; fd = listener.acceptNext()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.push_back(fd);
    }
}

} // namespace fuzz
