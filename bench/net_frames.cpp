// Network transport throughput: framed messages decoded by the TCP client.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "net/TcpClientSock.h"

namespace {

constexpr int kPayloadSize = 16; // a 12-byte message head and a small body
constexpr int kFramesPerWrite = 1024;
constexpr int kBufferSize = 4096; // what the game views use

std::string frames(int count)
{
    std::string frame(SocketFrameHead::kSize + kPayloadSize, 'm');
    SocketFrameHead::write(&frame[0], static_cast<int>(frame.size()));
    std::string all;
    for (int i = 0; i < count; ++i)
        all += frame;
    return all;
}

class CountingOwner : public INetLogic {
public:
    int64_t messages = 0;
    int64_t bytes = 0;
    bool CallbackTCPReadData(int, char*, int length) override
    {
        ++messages;
        bytes += length;
        return true;
    }
};

// Loopback listener whose one connection receives frames as fast as the client takes them.
class FrameSource {
public:
    bool start()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listen, 1) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        m_stop = true;
        shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        close(m_listen);
    }

    uint16_t port() const { return m_port; }

private:
    void run()
    {
        int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        const std::string block = frames(kFramesPerWrite);
        while (!m_stop) {
            if (send(fd, block.data(), block.size(), MSG_NOSIGNAL) <= 0)
                break;
        }
        close(fd);
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Whole path: poll, read from a loopback socket, split frames, hand each to the owner.
void BM_TcpClientFrameDecoding(benchmark::State& state)
{
    FrameSource source;
    if (!source.start()) {
        state.SkipWithError("no loopback listener");
        return;
    }
    CountingOwner owner;
    TcpClientSock client(0, &owner, kBufferSize, kBufferSize);
    if (client.ConnectServer("127.0.0.1", source.port(), 5, 5) <= 0) {
        state.SkipWithError("connect failed");
        source.stop();
        return;
    }
    const int64_t batch = state.range(0);
    for (auto _ : state) {
        const int64_t target = owner.messages + batch;
        while (owner.messages < target && client.IsSocketConnectOK())
            client.ReadSocketNodeData();
    }
    state.SetItemsProcessed(owner.messages);
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(owner.messages), benchmark::Counter::kIsRate);
    client.DisconnectServer(0, false);
    source.stop();
}
BENCHMARK(BM_TcpClientFrameDecoding)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Frame splitting alone, over read-sized buffers of small frames.
void BM_TcpClientFrameSplitting(benchmark::State& state)
{
    CountingOwner owner;
    TcpClientSock client(0, &owner, kBufferSize, kBufferSize);
    std::string buffer = frames(kBufferSize / (SocketFrameHead::kSize + kPayloadSize));
    for (auto _ : state)
        client.ParseReadBuffer(&buffer[0], static_cast<int>(buffer.size()));
    state.SetItemsProcessed(owner.messages);
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(owner.messages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TcpClientFrameSplitting);

} // namespace

BENCHMARK_MAIN();
