#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

namespace fuzz {

// Loopback server that answers one connection at a time: it reads the request header, writes
// the pieces set last (one write each) and closes its side.
class ByteServer {
public:
    ByteServer();
    ~ByteServer();
    ByteServer(const ByteServer&) = delete;
    ByteServer& operator=(const ByteServer&) = delete;

    uint16_t port() const { return m_listener.port(); }
    void setPieces(const std::vector<std::string>& pieces);

private:
    void serveLoop();
    void serve(int fd);

    eng::test::LoopbackListener m_listener;
    std::mutex m_mutex;
    std::vector<std::string> m_pieces;
    std::thread m_thread;
};

} // namespace fuzz
