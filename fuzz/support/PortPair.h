#pragma once

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

namespace fuzz {

// Two loopback listeners on neighbouring ports, as a game server has for its main and second
// socket: every connection is taken and held open, without a byte sent, until released.
class PortPair {
public:
    PortPair();
    ~PortPair();
    PortPair(const PortPair&) = delete;
    PortPair& operator=(const PortPair&) = delete;

    // The main socket's port; the second socket's is the next one.
    uint16_t port() const { return m_main.port(); }
    // Closes every connection held so far.
    void releaseAll();

private:
    void acceptLoop(eng::test::LoopbackListener& listener);

    eng::test::LoopbackListener m_main;
    eng::test::LoopbackListener m_second;
    std::mutex m_mutex;
    std::vector<int> m_held;
    std::thread m_mainThread;
    std::thread m_secondThread;
};

} // namespace fuzz
