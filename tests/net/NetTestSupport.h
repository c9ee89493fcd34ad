#pragma once

#include <sys/ioctl.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/TcpClientSock.h"

namespace nettest {

// Owner that records every message and drop; can reject or disconnect at a chosen message.
class RecordingOwner : public INetLogic {
public:
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> drops;
    int rejectAt = -1;           // message number answered with false
    int disconnectAt = -1;       // message number during which the owner closes the socket
    TcpClientSock* socket = nullptr;

    bool CallbackTCPReadData(int index, char* data, int length) override
    {
        (void)index;
        messages.emplace_back(data, static_cast<std::size_t>(length));
        int number = static_cast<int>(messages.size()) - 1;
        if (number == disconnectAt && socket != nullptr)
            socket->DisconnectServer(1, false);
        return number != rejectAt;
    }

    void CallbackDelSocketNode(int index, int reason) override { drops.emplace_back(index, reason); }
};

// Runs read steps until done() holds or the real-time limit passes.
inline bool pumpUntil(TcpClientSock& socket, const std::function<bool()>& done, double seconds = 5.0)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        socket.ReadSocketNodeData();
        if (!socket.IsSocketConnectOK())
            std::this_thread::yield();
    }
    return true;
}

// Bytes waiting unread on a descriptor.
inline int readableBytes(int fd)
{
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

inline std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out += static_cast<char>(value);
    return out;
}

} // namespace nettest
