#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace eng::test {

// Listening socket on 127.0.0.1 with an ephemeral port and a wake pipe, shared by the
// loopback test servers. Their worker threads poll wakeFd() to learn that the server stops.
class LoopbackListener {
public:
    LoopbackListener() = default;
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens on 127.0.0.1 at this port (0 = ephemeral); false when it is taken.
    bool open(uint16_t port = 0);
    bool isOpen() const { return m_fd >= 0; }
    uint16_t port() const { return m_port; }
    int wakeFd() const { return m_wakePipe[0]; }

    // The next connection (TCP_NODELAY set); -1 once woken or when listening failed.
    int acceptNext();
    // Makes every poll on wakeFd() return, for good.
    void wake();
    void close();

private:
    int m_fd = -1;
    int m_wakePipe[2] = {-1, -1};
    uint16_t m_port = 0;
};

// Waits under the mutex until the predicate holds or the real-time limit passes.
template <typename Predicate>
bool waitWithin(std::mutex& mutex, std::condition_variable& changed, double timeoutSeconds, Predicate predicate)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), predicate);
}

// Writes every byte; false when the peer is gone.
bool sendAllBytes(int fd, const std::string& bytes);

} // namespace eng::test
