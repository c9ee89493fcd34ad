// Framed socket messages: bytes from a loopback peer, read by the socket as it reads a server.
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "net/TcpClientSock.h"
#include "support/LoopbackListener.h"

namespace {

constexpr int kReadSize = 64;
constexpr int kMaxSteps = 4096;

class Owner : public INetLogic {
public:
    bool CallbackTCPReadData(int, char* data, int length) override
    {
        m_last.assign(data, static_cast<std::size_t>(length));
        return true;
    }

private:
    std::string m_last;
};

int waitingBytes(const TcpClientSock& socket)
{
    int count = 0;
    return socket.GetSocket() >= 0 && ioctl(socket.GetSocket(), FIONREAD, &count) == 0 ? count : 0;
}

// Read steps until the socket has taken every byte that came (or closed).
void readAll(TcpClientSock& socket)
{
    for (int step = 0; step < kMaxSteps && socket.IsSocketConnectOK() && waitingBytes(socket) > 0; ++step)
        socket.ReadSocketNodeData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static eng::test::LoopbackListener* listener = [] { // kept for the whole run
        auto* made = new eng::test::LoopbackListener();
        made->open();
        return made;
    }();
    Owner owner;
    TcpClientSock socket(1, &owner, kReadSize, kReadSize);
    if (socket.ConnectServer("127.0.0.1", listener->port(), 2, 2) < 0)
        return 0;
    const int peer = listener->acceptNext();
    if (peer < 0)
        return 0;
    for (const std::string& piece : fuzz::pieces(data, size, 3 * kReadSize)) {
        if (!socket.IsSocketConnectOK() || !eng::test::sendAllBytes(peer, piece))
            break;
        readAll(socket);
    }
    ::close(peer);
    socket.ReadSocketNodeData(); // the end of the stream
    socket.DisconnectServer(1, false);
    return 0;
}
