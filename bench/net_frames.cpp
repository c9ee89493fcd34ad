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

// ---- raw HTTP client download throughput next to libcurl on the same loopback file ----
#include <curl/curl.h>

#include "engine/base/Clock.h"
#include "net/IFileDownloader.h"
#include "net/TKHttpClient.h"

namespace httpbench {

constexpr std::size_t kFileSize = 32u << 20;

// Serves one fixed file to every connection (HTTP/1.0 answer with Content-Length, then close).
class FileServer {
public:
    FileServer() : m_body(kFileSize, 'f')
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        ::listen(m_listen, 16);
        m_thread = std::thread([this] { run(); });
    }
    ~FileServer()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/file.bin"; }

private:
    void run()
    {
        const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(m_body.size()) + "\r\n\r\n";
        while (true) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            char request[8192];
            std::string got;
            while (got.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, request, sizeof(request), 0);
                if (n <= 0)
                    break;
                got.append(request, static_cast<std::size_t>(n));
            }
            sendAll(fd, head.data(), head.size());
            sendAll(fd, m_body.data(), m_body.size());
            ::shutdown(fd, SHUT_WR);
            while (::recv(fd, request, sizeof(request), 0) > 0) {
            }
            ::close(fd);
        }
    }
    static void sendAll(int fd, const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    std::string m_body;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

FileServer& server()
{
    static FileServer instance;
    return instance;
}

class CountingReceiver : public IFileDownloader {
public:
    std::size_t bytes = 0;
    void CallBackFileSize(int64_t) override {}
    void CallBackFileData(char*, int length) override { bytes += static_cast<std::size_t>(length); }
};

void BM_RawHttpClientDownload(benchmark::State& state)
{
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Live);
    TKHttpClient::SetDPlus(0);
    const std::string url = server().url();
    TKHttpClient client;
    for (auto _ : state) {
        CountingReceiver receiver;
        if (client.GetDownloadFile(url.c_str(), &receiver, 0, nullptr) != 0 || receiver.bytes != kFileSize)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_RawHttpClientDownload)->UseRealTime()->Unit(benchmark::kMillisecond);

size_t countBytes(char*, size_t size, size_t count, void* total)
{
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

void BM_CurlEasyDownload(benchmark::State& state)
{
    const std::string url = server().url();
    CURL* easy = curl_easy_init();
    for (auto _ : state) {
        std::size_t bytes = 0;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, countBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bytes);
        if (curl_easy_perform(easy) != CURLE_OK || bytes != kFileSize)
            state.SkipWithError("download failed");
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_CurlEasyDownload)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace httpbench

BENCHMARK_MAIN();
