// Network transport throughput. Every figure is the ratio of two sides run in turn in one program
// run, each side's output checked:
// - frame decoding by the TCP client with the game views' read size, every message checked
//   byte for byte against the stream, against a plain receive loop reading the same read size on
//   the same stream, its reads checked frame by frame with the same check (the decoder's bound),
//   with a plain 64 KiB loop checked the same way printed as the outer bound;
// - the raw HTTP/1.0 client's download against libcurl at its best buffer size, every download
//   checked by MD5.
// Every figure is the median over rounds of the ratio of the two sides' runs in that round; the
// rounds run one after another, after one warm-up pass of every side that is not counted, and
// every other round runs its sides in reverse order. Each figure is printed in one line with its
// goal, whether it is met and the load average (1 min) before and after the rounds. A failed or
// wrong run is reported as an error and makes the program exit non-zero.
// Extra flag: --rounds=N (default 31) rounds of all sides, interleaved.
#include "LoadAverage.h"
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "framework/TKCommonFunc.h"
#include "net/IFileDownloader.h"
#include "net/TKHttpClient.h"
#include "net/TcpClientSock.h"

namespace {

// ---- loopback plumbing ----

bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

sockaddr_in loopbackAddress(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A blocking connection to the loopback port; -1 on failure.
int connectLoopback(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Loopback server taking one connection at a time and handing it to `serve` until it returns.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<void(int)> serve) : m_serve(std::move(serve))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopbackAddress(0);
        socklen_t size = sizeof(address);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackServer()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        if (m_thread.joinable())
            m_thread.join();
    }
    uint16_t port() const { return m_port; }

private:
    void run()
    {
        while (true) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            m_serve(fd);
            ::close(fd);
        }
    }

    std::function<void(int)> m_serve;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

// Deterministic pseudo-random numbers for the test data.
struct Lcg {
    uint32_t state;
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// ---- frame decoding ----

constexpr int kReadSize = 4096;         // what the game views use
constexpr int kPayloadHead = 8;         // sequence number and checksum of the rest
constexpr int kLargestPayload = 2 * kReadSize - SocketFrameHead::kSize;
constexpr std::size_t kStreamBlock = 4u << 20;
constexpr int64_t kStreamBytesPerRun = 128ll << 20;

uint64_t load64(const char* data)
{
    uint64_t word;
    std::memcpy(&word, data, sizeof(word));
    return word;
}

// Position-dependent sums over 8-byte words in two lanes (Fletcher style): fast, and catches
// lost, doubled, swapped or changed words.
uint32_t checksum(const char* data, int length)
{
    uint64_t a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    int i = 0;
    for (; i + 16 <= length; i += 16) {
        a0 += load64(data + i);
        b0 += a0;
        a1 += load64(data + i + 8);
        b1 += a1;
    }
    for (; i < length; ++i) {
        a0 += static_cast<uint8_t>(data[i]);
        b0 += a0;
    }
    const uint64_t sum = (a0 ^ (b0 << 1)) * 0x100000001b3ull + (a1 ^ (b1 << 1));
    return static_cast<uint32_t>(sum ^ (sum >> 32));
}

// Mostly small messages, some of a few hundred bytes, a few up to the largest frame taken.
int payloadLength(Lcg& random)
{
    const uint32_t r = random.next();
    const uint32_t pick = r % 100;
    const uint32_t spread = r / 100;
    if (pick < 60)
        return 12 + static_cast<int>(spread % 245);
    if (pick < 90)
        return 257 + static_cast<int>(spread % 768);
    return 1025 + static_cast<int>(spread % (kLargestPayload - 1024));
}

// A block of frames sent over and over; payload n carries sequence number n.
struct FrameStream {
    std::string bytes;
    std::vector<int> lengths; // payload length by sequence number
};

const FrameStream& frameStream()
{
    static const FrameStream stream = [] {
        FrameStream s;
        Lcg sizes{1};
        Lcg body{7};
        while (s.bytes.size() < kStreamBlock) {
            const int length = payloadLength(sizes);
            std::string frame(static_cast<std::size_t>(SocketFrameHead::kSize + length), 0);
            SocketFrameHead::write(&frame[0], static_cast<int>(frame.size()));
            char* payload = &frame[SocketFrameHead::kSize];
            for (int i = kPayloadHead; i < length; ++i)
                payload[i] = static_cast<char>(body.next());
            const uint32_t sequence = static_cast<uint32_t>(s.lengths.size());
            const uint32_t sum = checksum(payload + kPayloadHead, length - kPayloadHead);
            std::memcpy(payload, &sequence, sizeof(sequence));
            std::memcpy(payload + 4, &sum, sizeof(sum));
            s.bytes += frame;
            s.lengths.push_back(length);
        }
        return s;
    }();
    return stream;
}

// Sends the frame block over and over until the peer goes away.
void serveFrames(int fd)
{
    const std::string& block = frameStream().bytes;
    while (sendAll(fd, block.data(), block.size())) {
    }
}

LoopbackServer& frameSource()
{
    frameStream(); // built first, so it outlives the server's thread
    static LoopbackServer server(serveFrames);
    return server;
}

// Checks the stream against the block one frame at a time, one comparison per frame: messages
// (a decoder's payloads) by their length and every byte, or received bytes (a plain loop's
// reads, cut where frames end) by every byte of heads and payloads. Both kinds of side pay the
// same per-frame work, so a plain loop stays the bound of a decoder that costs nothing itself.
class FrameCheck {
public:
    // The next frame's payload.
    bool message(const char* payload, int length)
    {
        if (length != m_lengths[m_sequence] ||
            std::memcmp(payload, m_block.data() + m_frameStart + SocketFrameHead::kSize,
                        static_cast<std::size_t>(length)) != 0)
            return false;
        nextFrame();
        return true;
    }

    // Bytes of the stream from where the last ones ended.
    bool bytes(const char* data, std::size_t length)
    {
        while (length > 0) {
            const std::size_t end = frameEnd();
            const std::size_t part = std::min(length, end - m_at);
            if (std::memcmp(data, m_block.data() + m_at, part) != 0)
                return false;
            data += part;
            length -= part;
            m_at += part;
            if (m_at == end) {
                nextFrame();
                m_at = m_frameStart;
            }
        }
        return true;
    }

private:
    std::size_t frameEnd() const
    {
        return m_frameStart + SocketFrameHead::kSize + static_cast<std::size_t>(m_lengths[m_sequence]);
    }

    // The block holds whole frames and repeats.
    void nextFrame()
    {
        m_frameStart = frameEnd();
        if (++m_sequence == m_lengths.size()) {
            m_sequence = 0;
            m_frameStart = 0;
        }
    }

    const std::vector<int>& m_lengths = frameStream().lengths;
    const std::string& m_block = frameStream().bytes;
    std::size_t m_frameStart = 0; // of the next frame in the block
    std::size_t m_at = 0;         // next byte in the block of a byte check
    uint32_t m_sequence = 0;      // of the next frame
};

// Checks every message against the stream: its length and every byte.
class CheckingOwner : public INetLogic {
public:
    int64_t streamBytes = 0;
    std::string error;

    bool CallbackTCPReadData(int, char* data, int length) override
    {
        if (!m_check.message(data, length))
            return wrongMessage(length);
        ++m_messages;
        streamBytes += SocketFrameHead::kSize + length;
        return true;
    }

    void CallbackDelSocketNode(int, int reason) override
    {
        fail("connection dropped, reason " + std::to_string(reason));
    }

    void fail(const std::string& text)
    {
        if (error.empty())
            error = text;
    }

private:
    // Out of line, so the check of a right message stays a few instructions.
    [[gnu::noinline]] bool wrongMessage(int length)
    {
        fail("message " + std::to_string(m_messages) + " is wrong (" + std::to_string(length) + " bytes)");
        return false;
    }

    FrameCheck m_check;
    int64_t m_messages = 0;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The byte rate, and the receiving thread's CPU seconds per GB since `cpuStart` (what the side
// costs itself, whatever else the machine runs).
void finishStream(benchmark::State& state, const std::string& error, int64_t bytes, double cpuStart)
{
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetBytesProcessed(bytes);
    if (bytes > 0)
        state.counters["cpu_s_per_GB"] = (threadCpuSeconds() - cpuStart) / (static_cast<double>(bytes) / 1e9);
}

void FrameDecoding(benchmark::State& state)
{
    CheckingOwner owner;
    TcpClientSock client(0, &owner, kReadSize, kReadSize);
    if (frameSource().port() == 0 || client.ConnectServer("127.0.0.1", frameSource().port(), 5, 5) <= 0) {
        state.SkipWithError("connect failed");
        return;
    }
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state) {
        const int64_t target = owner.streamBytes + kStreamBytesPerRun;
        while (owner.streamBytes < target && owner.error.empty() && client.IsSocketConnectOK())
            client.ReadSocketNodeData();
    }
    if (!client.IsSocketConnectOK())
        owner.fail("connection lost");
    client.DisconnectServer(0, false);
    finishStream(state, owner.error, owner.streamBytes, cpuStart);
}

void PlainReceive(benchmark::State& state, std::size_t bufferSize)
{
    const int fd = frameSource().port() == 0 ? -1 : connectLoopback(frameSource().port());
    if (fd < 0) {
        state.SkipWithError("connect failed");
        return;
    }
    std::vector<char> buffer(bufferSize);
    FrameCheck check;
    int64_t bytes = 0;
    ssize_t last = 0;
    std::string error;
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state) {
        const int64_t target = bytes + kStreamBytesPerRun;
        while (bytes < target && error.empty()) {
            last = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (last <= 0)
                error = "receive failed";
            else if (!check.bytes(buffer.data(), static_cast<std::size_t>(last)))
                error = "received bytes differ from the stream";
            else
                bytes += last;
        }
    }
    ::close(fd);
    finishStream(state, error, bytes, cpuStart);
}

// ---- raw HTTP download next to libcurl ----

constexpr int kFileSize = 32 << 20;
constexpr int kDownloadsPerRun = 2;

struct FileBody {
    std::string bytes;
    std::string md5;
};

const FileBody& fileBody()
{
    static const FileBody body = [] {
        FileBody b;
        b.bytes.resize(kFileSize);
        Lcg random{11};
        for (char& c : b.bytes)
            c = static_cast<char>(random.next());
        b.md5 = MakeMD5(b.bytes);
        return b;
    }();
    return body;
}

// HTTP/1.0 answer with Content-Length, then close, to every request.
void serveFile(int fd)
{
    const std::string& body = fileBody().bytes;
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    char request[8192];
    std::string got;
    while (got.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, request, sizeof(request), 0);
        if (n <= 0)
            return;
        got.append(request, static_cast<std::size_t>(n));
    }
    if (!sendAll(fd, head.data(), head.size()) || !sendAll(fd, body.data(), body.size()))
        return;
    ::shutdown(fd, SHUT_WR);
    while (::recv(fd, request, sizeof(request), 0) > 0) {
    }
}

LoopbackServer& fileServer()
{
    fileBody(); // built first, so it outlives the server's thread
    static LoopbackServer server(serveFile);
    return server;
}

std::string fileUrl()
{
    return "http://127.0.0.1:" + std::to_string(fileServer().port()) + "/file.bin";
}

// The downloaded bytes, kept in memory as a downloader keeps its file.
class Sink {
public:
    Sink() : m_bytes(kFileSize) {}
    void clear()
    {
        m_size = 0;
        m_overflow = false;
    }
    void append(const char* data, std::size_t length)
    {
        if (length > m_bytes.size() - m_size) {
            m_overflow = true;
            return;
        }
        std::memcpy(m_bytes.data() + m_size, data, length);
        m_size += length;
    }
    // Checked outside the timing: every byte there, MD5 matching.
    bool matches(benchmark::State& state) const
    {
        state.PauseTiming();
        const bool same = !m_overflow && m_size == m_bytes.size() &&
                          MakeMD5(std::string(m_bytes.data(), m_size)) == fileBody().md5;
        state.ResumeTiming();
        return same;
    }

private:
    std::vector<char> m_bytes;
    std::size_t m_size = 0;
    bool m_overflow = false;
};

class SinkReceiver : public IFileDownloader {
public:
    explicit SinkReceiver(Sink& sink) : m_sink(sink) {}
    int64_t total = -1;
    void CallBackFileSize(int64_t size) override { total = size; }
    void CallBackFileData(char* data, int length) override { m_sink.append(data, static_cast<std::size_t>(length)); }

private:
    Sink& m_sink;
};

// The byte rate, and the downloading thread's CPU seconds per GB (the MD5 checks left out).
void setDownloadCounters(benchmark::State& state, double cpuSeconds)
{
    const int64_t bytes = static_cast<int64_t>(state.iterations()) * kFileSize;
    state.SetBytesProcessed(bytes);
    state.counters["cpu_s_per_GB"] = cpuSeconds / (static_cast<double>(bytes) / 1e9);
}

void RawHttpDownload(benchmark::State& state)
{
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Live);
    TKHttpClient::SetDPlus(0);
    const std::string url = fileUrl();
    TKHttpClient client;
    Sink sink;
    double cpu = 0;
    for (auto _ : state) {
        sink.clear();
        SinkReceiver receiver(sink);
        const double cpuStart = threadCpuSeconds();
        const int rc = client.GetDownloadFile(url.c_str(), &receiver, 0, nullptr);
        cpu += threadCpuSeconds() - cpuStart;
        if (rc != 0 || receiver.total != kFileSize || !sink.matches(state)) {
            state.SkipWithError(("download failed or wrong, result " + std::to_string(rc)).c_str());
            return;
        }
    }
    setDownloadCounters(state, cpu);
}

size_t toSink(char* data, size_t size, size_t count, void* sink)
{
    static_cast<Sink*>(sink)->append(data, size * count);
    return size * count;
}

void CurlDownload(benchmark::State& state, long bufferSize)
{
    const std::string url = fileUrl();
    Sink sink;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, bufferSize);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, toSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    double cpu = 0;
    for (auto _ : state) {
        sink.clear();
        const double cpuStart = threadCpuSeconds();
        const CURLcode rc = curl_easy_perform(easy);
        cpu += threadCpuSeconds() - cpuStart;
        if (rc != CURLE_OK || !sink.matches(state)) {
            state.SkipWithError(("download failed or wrong: " + std::string(curl_easy_strerror(rc))).c_str());
            break;
        }
    }
    curl_easy_cleanup(easy);
    if (!state.error_occurred())
        setDownloadCounters(state, cpu);
}

// ---- sides, rounds and ratios ----

struct Side {
    const char* name;
    std::function<void(benchmark::State&)> run;
    int iterations;
};

const char* const kPlainSide = "frames/plain_recv_64KiB";
const char* const kPlainReadSizeSide = "frames/plain_recv_4KiB";
const char* const kDecodeSide = "frames/TcpClientSock_R4096_checked";
const char* const kRawSide = "http/TKHttpClient";
const char* const kCurlSides[] = {"http/curl_buffer_16KiB", "http/curl_buffer_64KiB", "http/curl_buffer_512KiB"};

// In the order of a round; each measured side next to its reference.
std::vector<Side> sides()
{
    return {
        {kPlainSide, [](benchmark::State& s) { PlainReceive(s, 64 << 10); }, 1},
        {kDecodeSide, FrameDecoding, 1},
        {kPlainReadSizeSide, [](benchmark::State& s) { PlainReceive(s, kReadSize); }, 1},
        {kCurlSides[0], [](benchmark::State& s) { CurlDownload(s, 16 << 10); }, kDownloadsPerRun},
        {kCurlSides[1], [](benchmark::State& s) { CurlDownload(s, 64 << 10); }, kDownloadsPerRun},
        {kCurlSides[2], [](benchmark::State& s) { CurlDownload(s, 512 << 10); }, kDownloadsPerRun},
        {kRawSide, RawHttpDownload, kDownloadsPerRun},
    };
}

// Prints every run and keeps the byte rates by side and round, and the failures.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<int, double>> rates;
    std::map<std::string, std::map<int, double>> cpuPerGB; // of the receiving thread
    std::vector<std::string> failures;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string& name = run.run_name.function_name;
            const std::size_t cut = name.rfind("/round:");
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred)
                failures.push_back(run.benchmark_name() + ": " + run.error_message);
            else if (cut != std::string::npos && rate != run.counters.end())
                rates[name.substr(0, cut)][std::atoi(name.c_str() + cut + 7)] = rate->second.value;
            const auto cpu = run.counters.find("cpu_s_per_GB");
            if (!run.error_occurred && cut != std::string::npos && cpu != run.counters.end())
                cpuPerGB[name.substr(0, cut)][std::atoi(name.c_str() + cut + 7)] = cpu->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianRate(const std::map<int, double>& byRound)
{
    std::vector<double> values;
    for (const auto& entry : byRound)
        values.push_back(entry.second);
    return median(values);
}

// Median over the rounds both sides ran of side / reference.
double medianRatio(const std::map<int, double>& side, const std::map<int, double>& reference)
{
    std::vector<double> ratios;
    for (const auto& entry : side) {
        const auto other = reference.find(entry.first);
        if (other != reference.end() && other->second > 0)
            ratios.push_back(entry.second / other->second);
    }
    return ratios.empty() ? 0 : median(ratios);
}

struct Load {
    double before = 0, after = 0;
};

// "what  side / reference  X (goal >= Y: met) ..."; without a goal, the bound it is.
void printRatio(const RatioReporter& report, const char* what, const std::string& side,
                const std::string& reference, double goal, const Load& load)
{
    const auto a = report.rates.find(side);
    const auto b = report.rates.find(reference);
    if (a == report.rates.end() || b == report.rates.end())
        return;
    const double ratio = medianRatio(a->second, b->second);
    char verdict[64] = "no goal: the 64 KiB loop is the outer bound";
    if (goal > 0)
        std::snprintf(verdict, sizeof(verdict), "goal >= %.2f: %s", goal, ratio >= goal ? "met" : "NOT MET");
    std::printf("%-16s %s / %s  %.3f (%s)  [median %.2f / %.2f GB/s, %zu rounds, load %.1f-%.1f]\n", what,
                side.c_str(), reference.c_str(), ratio, verdict, medianRate(a->second) / 1e9,
                medianRate(b->second) / 1e9, a->second.size(), load.before, load.after);
}

// The receiving thread's CPU time per byte of the side against the reference's (no goal: tells
// how much of the figure is the side's own work rather than the machine's load).
void printCpu(const RatioReporter& report, const std::string& side, const std::string& reference)
{
    const auto a = report.cpuPerGB.find(side);
    const auto b = report.cpuPerGB.find(reference);
    if (a == report.cpuPerGB.end() || b == report.cpuPerGB.end())
        return;
    std::printf("%-16s receiving thread's CPU per byte, %s / %s  %.3f  [median %.3f / %.3f s per GB]\n", "",
                side.c_str(), reference.c_str(), medianRatio(a->second, b->second), medianRate(a->second),
                medianRate(b->second));
}

// The curl side with the highest median rate; empty when none ran.
std::string bestCurl(const RatioReporter& report)
{
    std::string best;
    double bestRate = 0;
    for (const char* name : kCurlSides) {
        const auto found = report.rates.find(name);
        if (found != report.rates.end() && medianRate(found->second) > bestRate) {
            bestRate = medianRate(found->second);
            best = name;
        }
    }
    return best;
}

void registerSide(const Side& side, const std::string& suffix)
{
    benchmark::RegisterBenchmark((side.name + suffix).c_str(), side.run)
        ->Iterations(side.iterations)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

// Takes --rounds=N out of the arguments.
int takeRounds(int& argc, char** argv)
{
    int rounds = 31;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return rounds;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = takeRounds(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The warm-up pass has no "/round:" in its names, so no figure counts it.
    for (const Side& side : sides())
        registerSide(side, "/warm-up");
    for (int round = 0; round < rounds; ++round) {
        std::vector<Side> order = sides();
        if (round % 2)
            std::reverse(order.begin(), order.end());
        for (const Side& side : order)
            registerSide(side, "/round:" + std::to_string(round));
    }
    RatioReporter report;
    Load load;
    load.before = loadNow();
    benchmark::RunSpecifiedBenchmarks(&report);
    load.after = loadNow();
    benchmark::Shutdown();
    curl_global_cleanup();

    std::printf("\nRatios, median over rounds of side-by-side runs:\n");
    // Each step reads at most R bytes: the plain loop with reads of R bytes is the decoder's bound.
    printRatio(report, "frame decoding", kDecodeSide, kPlainReadSizeSide, 0.95, load);
    printRatio(report, "", kDecodeSide, kPlainSide, 0, load);
    printRatio(report, "", kPlainReadSizeSide, kPlainSide, 0, load);
    printCpu(report, kDecodeSide, kPlainReadSizeSide);
    const std::string curl = bestCurl(report);
    if (!curl.empty()) {
        printRatio(report, "raw HTTP", kRawSide, curl, 1.0, load);
        printCpu(report, kRawSide, curl);
    }
    for (const std::string& failure : report.failures)
        std::printf("FAILED %s\n", failure.c_str());
    return report.failures.empty() ? 0 : 1;
}
