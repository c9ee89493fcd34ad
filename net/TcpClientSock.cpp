/*
 * Runs one IPv4 connection that carries length-prefixed frames, directly or through a proxy, with
 * a blocking request built on the same steps. ConnectServer opens the descriptor, SendMsg puts a
 * head before the payload, and ReadSocketNodeData, which has to be called repeatedly, flushes
 * unsent bytes, advances the proxy handshake or receives and splits frames. Whole messages reach
 * the owner through Deliver, while the bytes of an unfinished frame wait in the read buffer for
 * the next step. Failures while sending or reading end in CloseAndReport, which closes before it
 * tells the owner. Since the owner may close or reconnect from inside a callback, m_serial ties
 * leftover bytes to the connection they came from.
 */
#include "net/TcpClientSock.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "net/FrameSocketWait.h"

namespace {

constexpr int kProxyReadSize = 1024;
constexpr int kSocketTimeoutSeconds = 10;
constexpr int kBlockingAnswerSeconds = 7;
// Kept apart from 0 (end of stream) and -1 (error), both of which can close the connection; this
// value just ends the read step.
constexpr ssize_t kNothingWaiting = -2;
constexpr int kCacheLine = 64;
// Reads the buffer holds behind the kept room: the kept tail of a read moves once in as many.
constexpr int kReadsInBuffer = 4;

// A dotted address is converted directly. Other names go through getaddrinfo, which blocks for as
// long as the lookup takes: the connect time-out does not cover it.
bool resolveIPv4(const char* host, in_addr* out)
{
    if (inet_pton(AF_INET, host, out) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    *out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

bool setBlocking(int fd, bool blocking)
{
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    // Only O_NONBLOCK changes; the other status flags are written back as they were read.
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

bool setOptions(int fd)
{
    int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0)
        return false;
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) != 0)
        return false;
    // These limits matter because the socket is blocking again after the connect: a send to a
    // stalled peer gives up after 10 seconds. Their results are ignored, so a socket that refuses
    // them is still used.
    timeval limit{kSocketTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    return true;
}

// Waits for a non-blocking connect to finish.
bool waitConnected(int fd, int timeoutSeconds)
{
    pollfd entry{fd, POLLOUT, 0};
    int ready;
    do {
        // Seconds become milliseconds, 5 giving 5000, and a negative time-out counts as 0, which
        // polls once without waiting. A poll interrupted by a signal starts again with the full
        // time.
        ready = poll(&entry, 1, std::max(timeoutSeconds, 0) * 1000);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) {
        eng::log("error: set socket select -1  1");
        eng::log("error: set socket select -1  2");
        return false;
    }
    int error = 0;
    socklen_t size = sizeof(error);
    // A failed connect also makes the socket ready, so readiness alone proves nothing; SO_ERROR
    // holds the real outcome.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        eng::log("error: set socket select -1  2");
        return false;
    }
    return true;
}

void copyText(char* out, std::size_t size, const char* text)
{
    // Cuts text that is too long, always ends it with a zero byte and turns null into an empty
    // string.
    std::snprintf(out, size, "%s", text == nullptr ? "" : text);
}

// The length counts the head too, so a frame without payload is rejected. The upper limit keeps a
// corrupt length from asking for more bytes than the read buffer has room for.
bool isGoodHead(const char* head, int frameLength, int largest)
{
    return SocketFrameHead::markerOf(head) == SocketFrameHead::kMarker && frameLength > SocketFrameHead::kSize &&
           frameLength <= largest;
}

void logBadHead(const char* head)
{
    eng::log("[TcpClientSock] bad frame head: marker %d length %d", SocketFrameHead::markerOf(head),
             SocketFrameHead::lengthOf(head));
}

} // namespace

TcpClientSock::TcpClientSock(int index, INetLogic* owner, int readSize, int writeSize)
    : m_readSize(std::max(readSize, 1)),
      m_owner(owner),
      m_index(index),
      m_writeSize(std::max(writeSize, 1)),
      m_proxy(new Proxy)
{
    m_node.pending.reset(new char[m_writeSize]);
    // Room for the kept bytes of an unfinished frame, then a few reads from a cache line on.
    const int keptRoom = std::max(MaxFrameLength(), SocketFrameHead::kSize);
    // Rounds up to a whole cache line: with a read size of 1000 and a longest frame of 2000,
    // m_readAt is 2048 and the capacity 2048 + 4 * 1000 = 6048. Kept bytes fit below m_readAt, so
    // they can be moved to end exactly there.
    m_readAt = (keptRoom + kCacheLine - 1) / kCacheLine * kCacheLine;
    m_readCapacity = m_readAt + kReadsInBuffer * m_readSize;
    m_readStorage.reset(new char[static_cast<std::size_t>(m_readCapacity + kCacheLine)]);
    const auto address = reinterpret_cast<std::uintptr_t>(m_readStorage.get());
    // Skips to the next cache line: an address 16 past a line moves on by 48, an aligned one by 0
    // thanks to the outer remainder. The extra kCacheLine bytes allocated above pay for this
    // shift.
    m_readBuffer = m_readStorage.get() + (kCacheLine - address % kCacheLine) % kCacheLine;
    m_frameBuffer.reset(new char[2 * m_writeSize]);
    m_sendBuffer.reset(new char[2 * m_writeSize]);
    ClearProxyInfo();
}

TcpClientSock::~TcpClientSock()
{
    CloseDescriptor();
}

// A null user or password leaves the earlier one in place, while a null host becomes empty. Port 0
// makes ConnectServer go direct, whatever the other values are.
void TcpClientSock::IniProxyInfo(const char* host, unsigned short port, __ProxyType__ kind,
                                 const char* user, const char* password)
{
    copyText(m_proxyHost, sizeof(m_proxyHost), host);
    m_proxyPort = port;
    m_proxyKind = kind;
    if (user != nullptr)
        copyText(m_proxyUser, sizeof(m_proxyUser), user);
    if (password != nullptr)
        copyText(m_proxyPassword, sizeof(m_proxyPassword), password);
}

void TcpClientSock::ClearProxyInfo()
{
    m_proxyHost[0] = 0;
    m_proxyUser[0] = 0;
    m_proxyPassword[0] = 0;
    m_proxyPort = 0;
    m_proxyKind = PROXY_TYPE_HTTP;
}

bool TcpClientSock::IsSocketConnectOK() const
{
    // Descriptor 0 stands for no connection; the node starts with it and CloseDescriptor restores
    // it.
    return m_node.socket > 0;
}

int TcpClientSock::GetSocket() const
{
    return m_node.socket;
}

bool TcpClientSock::IsProxyHandshaking() const
{
    return m_node.proxyHandshaking;
}

int TcpClientSock::GetKeptReadLength() const
{
    return m_node.keptLength;
}

int TcpClientSock::GetPendingWriteLength() const
{
    return m_node.pendingLength;
}

// An open connection is dropped first, without telling the owner. With a proxy, connectTimeout is
// unused and proxyTimeout covers only the TCP connect to the proxy. The call returns once the
// first handshake packet is out; later read steps finish the handshake, and messages sent
// meanwhile are queued.
int TcpClientSock::ConnectServer(const char* host, unsigned short port, int connectTimeout,
                                 int proxyTimeout)
{
    if (IsSocketConnectOK())
        CloseDescriptor();
    if (m_proxyPort == 0)
        return ConnectServerInner(host, port, connectTimeout);
    int fd = ConnectServerInner(m_proxyHost, m_proxyPort, proxyTimeout);
    if (fd < 0)
        return -1;
    m_node.proxyHandshaking = true;
    m_proxy->Initialize(m_proxyKind, true, host, port, m_proxyUser, m_proxyPassword);
    // Called without input, MakePacket builds the opening packet; a positive result is its length
    // in GetPacketBuff.
    long first = m_proxy->MakePacket(nullptr, 0);
    if (first <= 0 || !WriteAll(m_proxy->GetPacketBuff(), first)) {
        eng::log("[ConnectServer] proxy handshake could not start [%ld]", first);
        CloseDescriptor();
        return -1;
    }
    return fd;
}

int TcpClientSock::ConnectServerInner(const char* host, unsigned short port, int timeout)
{
    in_addr address{};
    if (host == nullptr || host[0] == 0 || !resolveIPv4(host, &address))
        return -1;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        eng::log("[ConnectServerInner] Socket create error! [%d] %s", fd, std::strerror(errno));
        return -1;
    }
    // Non-blocking only for the connect, so that waitConnected can limit its duration. The mode is
    // switched back below because sending relies on a blocking socket.
    if (!setBlocking(fd, false)) {
        eng::log("error: set socket MS 1");
        close(fd);
        return -1;
    }
    if (!setOptions(fd)) {
        close(fd);
        return -1;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr = address;
    if (connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0) {
        // errno is saved before the log call, which could overwrite it.
        bool inProgress = errno == EINPROGRESS;
        if (!inProgress)
            eng::log("error: set socket select -1  2");
        if (!inProgress || !waitConnected(fd, timeout)) {
            close(fd);
            return -1;
        }
    }
    if (!setBlocking(fd, true)) {
        eng::log("error: set socket MS 0");
        close(fd);
        return -1;
    }
    // Node state is touched only after every step has succeeded, so the failure paths above need
    // no more than closing fd. The new serial makes leftovers of an earlier connection invalid.
    ++m_serial;
    m_node.socket = fd;
    m_node.keptLength = 0;
    m_node.pendingLength = 0;
    m_node.proxyHandshaking = false;
    return fd;
}

void TcpClientSock::CloseDescriptor()
{
    // Comes before close, because the system may hand the same descriptor number to another socket
    // right afterwards.
    FrameSocketWait::Forget(this);
    if (m_node.socket > 0)
        close(m_node.socket);
    m_node.socket = 0;
    m_node.keptLength = 0;
    m_node.pendingLength = 0;
    m_node.proxyHandshaking = false;
    m_lastReadGotData = false;
    // Closing counts as well, so a parse under way during an owner's callback cannot store its
    // remaining bytes afterwards.
    ++m_serial;
}

// With notify set, the owner is called even if nothing was connected, unlike in CloseAndReport. A
// blocking request in progress is marked as failed too.
void TcpClientSock::DisconnectServer(int reason, bool notify)
{
    if (IsSocketConnectOK())
        CloseDescriptor();
    if (!notify)
        return;
    if (m_owner != nullptr)
        m_owner->CallbackDelSocketNode(m_index, reason);
    if (m_blockOutLength != nullptr)
        m_blockError = true;
}

void TcpClientSock::CloseAndReport()
{
    // Makes the report happen once: if the owner has already disconnected inside its callback, a
    // later call for the same failure returns here.
    if (!IsSocketConnectOK())
        return;
    // Closed before the callback, so the owner sees a disconnected socket and may connect again
    // from within it. Closing afterwards would destroy that new connection.
    CloseDescriptor();
    if (m_owner != nullptr)
        m_owner->CallbackDelSocketNode(m_index, 0);
    if (m_blockOutLength != nullptr)
        m_blockError = true;
}

int TcpClientSock::SendMsg(const char* data, int length)
{
    if (!IsSocketConnectOK())
        return -1;
    int total = length + SocketFrameHead::kSize;
    // The frame has to fit m_frameBuffer, which holds twice the write size, and the largest length
    // a head may state. A refused message leaves the connection open.
    if (length < 0 || (data == nullptr && length > 0) || total > 2 * m_writeSize ||
        total > SocketFrameHead::kMaxLength) {
        eng::log("[TcpClientSock] message of %d bytes refused", length);
        return -1;
    }
    char* frame = m_frameBuffer.get();
    SocketFrameHead::write(frame, total);
    if (length > 0)
        std::memcpy(frame + SocketFrameHead::kSize, data, static_cast<std::size_t>(length));
    return SafeWriteNodeBuffer(frame, total);
}

int TcpClientSock::QueueBehindHandshake(const char* data, int length)
{
    SocketNode& node = m_node;
    if (length <= 0)
        return 0;
    // Dropping part of a frame would garble the stream, so overflow closes the connection. With a
    // write size of 1000, 900 bytes waiting and 150 more end it.
    if (node.pendingLength + length > m_writeSize) {
        CloseAndReport();
        return -1;
    }
    std::memcpy(node.pending.get() + node.pendingLength, data, static_cast<std::size_t>(length));
    node.pendingLength += length;
    return 0;
}

// Sends waiting bytes and new ones in a single write, the waiting ones first to keep the stream in
// order. Called with null and 0 it only flushes. The answer counts bytes of both kinds, so it can
// exceed the length passed in.
int TcpClientSock::SafeWriteNodeBuffer(const char* data, int length)
{
    SocketNode& node = m_node;
    if (node.proxyHandshaking)
        return QueueBehindHandshake(data, length);
    char* out = m_sendBuffer.get();
    int total = 0;
    if (node.pendingLength > 0) {
        if (node.pendingLength + length > 2 * m_writeSize) {
            CloseAndReport();
            return -1;
        }
        std::memcpy(out, node.pending.get(), static_cast<std::size_t>(node.pendingLength));
        total = node.pendingLength;
        node.pendingLength = 0;
    }
    if (length > 0) {
        std::memcpy(out + total, data, static_cast<std::size_t>(length));
        total += length;
    }
    if (total == 0)
        return 0;
    ssize_t written;
    do {
        // MSG_NOSIGNAL turns a write to a connection closed by the peer into an error instead of a
        // SIGPIPE, which would end the process by default.
        written = send(node.socket, out, static_cast<std::size_t>(total), MSG_NOSIGNAL);
    } while (written < 0 && errno == EINTR);
    if (written <= 0) {
        CloseAndReport();
        return static_cast<int>(written);
    }
    // A partial write keeps its rest for the next flush: of 1500 bytes with 600 written, 900 wait,
    // which fits a write size of 1000. A longer rest closes the connection, as the peer would
    // otherwise get a torn frame.
    int tail = total - static_cast<int>(written);
    if (tail > 0) {
        if (tail > m_writeSize) {
            CloseAndReport();
            return -1;
        }
        std::memcpy(node.pending.get(), out + written, static_cast<std::size_t>(tail));
        node.pendingLength = tail;
    }
    return static_cast<int>(written);
}

// Used for handshake packets, which must go out whole and bypass the pending buffer. It does not
// close on failure; the callers do.
bool TcpClientSock::WriteAll(const char* data, long length)
{
    long done = 0;
    while (done < length) {
        ssize_t written = send(m_node.socket, data + done, static_cast<std::size_t>(length - done),
                               MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void TcpClientSock::ReadSocketNodeData()
{
    if (!IsSocketConnectOK())
        return;
    if (m_node.pendingLength > 0 && !m_node.proxyHandshaking) {
        // Sends what an earlier partial write left before reading. This may close the connection,
        // hence the second check.
        SafeWriteNodeBuffer(nullptr, 0);
        if (!IsSocketConnectOK())
            return;
    }
    if (m_node.proxyHandshaking) {
        if (WaitReadable())
            ProxyHandshakeStep();
        return;
    }
    const ssize_t got = Receive();
    m_lastReadGotData = got > 0;
    if (got == kNothingWaiting || (got < 0 && errno == EINTR))
        return;
    if (got <= 0) {
        CloseAndReport();
        return;
    }
    const int kept = m_node.keptLength;
    const int total = kept + static_cast<int>(got);
    // Receive may have moved the kept bytes, so their place is looked up only now. The new bytes
    // lie directly behind them, and both parse as one run.
    char* data = KeptBytes();
    // Cleared before parsing; KeepPartial sets it again if a frame is still unfinished at the end.
    m_node.keptLength = 0;
    // A head's worth of bytes or less with nothing kept waits for the rest before it is read.
    if (kept == 0 && total <= SocketFrameHead::kSize) {
        KeepPartial(data, total, m_serial);
        return;
    }
    ParseFrames(data, total, m_serial);
}

int TcpClientSock::ReadStart()
{
    // The new bytes go right behind the kept ones, so frames are split where they lie. The kept
    // bytes move down only when a whole read no longer fits behind them.
    const int end = m_node.keptStart + m_node.keptLength;
    // With m_readAt 2048, read size 1000 and capacity 6048, 300 bytes kept at 4000 end at 4300 and
    // the read goes there. Kept at 4900 they end at 5200, a read would reach 6200, so they move to
    // 1748 and the read starts at 2048.
    if (m_node.keptLength > 0 && end + m_readSize <= m_readCapacity)
        return end;
    // With nothing kept no bytes move, but keptStart still becomes m_readAt, which is where
    // ReadSocketNodeData then looks for the new data.
    MoveKept(m_readAt - m_node.keptLength);
    return m_readAt;
}

char* TcpClientSock::KeptBytes() const
{
    return m_readBuffer + m_node.keptStart;
}

void TcpClientSock::MoveKept(int start)
{
    SocketNode& node = m_node;
    if (node.keptStart != start && node.keptLength > 0)
        std::memmove(m_readBuffer + start, KeptBytes(), static_cast<std::size_t>(node.keptLength));
    node.keptStart = start;
}

ssize_t TcpClientSock::Receive()
{
    if (m_lastReadGotData) {
        // Bytes keep coming while a stream flows: no poll unless nothing is waiting.
        const ssize_t got = ReceiveWaiting();
        if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return got;
    }
    // A blocking request's loop waits at each of its steps; a frame's read steps wait together.
    const bool waiting = m_blockOut ? WaitReadable()
                                    : FrameSocketWait::Readable(this, m_node.socket, kPollMicroseconds);
    if (!waiting)
        return kNothingWaiting;
    const ssize_t got = ReceiveWaiting();
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return kNothingWaiting; // nothing after all
    return got;
}

// Where the bytes go is found only once some may be there.
ssize_t TcpClientSock::ReceiveWaiting()
{
    // MSG_DONTWAIT is needed because the socket itself is blocking: without it, a read tried
    // without a poll could hold up the caller until the receive time-out.
    return recv(m_node.socket, m_readBuffer + ReadStart(), static_cast<std::size_t>(m_readSize), MSG_DONTWAIT);
}

bool TcpClientSock::WaitReadable() { return FrameSocketWait::PollAlone(m_node.socket, kPollMicroseconds); }

void TcpClientSock::ProxyHandshakeStep()
{
    int capacity = std::min(kProxyReadSize, 2 * m_readSize);
    char* buffer = m_readBuffer;
    ssize_t got = recv(m_node.socket, buffer, static_cast<std::size_t>(capacity), 0);
    if (got < 0 && errno == EINTR)
        return;
    if (got <= 0) {
        CloseAndReport();
        return;
    }
    long result = m_proxy->MakePacket(buffer, got);
    // Here the handshake stays open with nothing to send; the next readable step passes in further
    // bytes.
    if (result == -3)
        return;
    if (result > 0) {
        if (!WriteAll(m_proxy->GetPacketBuff(), result))
            CloseAndReport();
        return;
    }
    if (result < 0) {
        eng::log("[TcpClientSock] proxy handshake failed [%ld]", result);
        CloseAndReport();
        return;
    }
    // The flag has to fall before the flush, since SafeWriteNodeBuffer would otherwise treat the
    // call as queueing and send nothing.
    m_node.proxyHandshaking = false;
    SafeWriteNodeBuffer(nullptr, 0);
    long extra = std::min<long>(m_proxy->GetExtraLength(), got);
    if (IsSocketConnectOK() && extra > 0)
        ParseReadBuffer(buffer + got - extra, static_cast<int>(extra));
}

inline bool TcpClientSock::Deliver(char* payload, int length)
{
    // Without an owner every message counts as accepted. If the owner answers false, the caller
    // closes the connection.
    const bool accepted = m_owner == nullptr || m_owner->CallbackTCPReadData(m_index, payload, length);
    if (m_blockOutLength != nullptr)
        KeepBlockAnswer(payload, length);
    return accepted;
}

void TcpClientSock::KeepBlockAnswer(const char* payload, int length)
{
    // An answer too large for the caller's buffer is not cut short; it makes the blocking request
    // fail.
    if (length <= m_blockOutCapacity) {
        std::memcpy(m_blockOut, payload, static_cast<std::size_t>(length));
        *m_blockOutLength = length;
    } else {
        m_blockError = true;
    }
}

void TcpClientSock::KeepPartial(const char* data, int length, uint64_t serial)
{
    // Partial bytes never outlive the connection they came from.
    if (serial != m_serial || !IsSocketConnectOK())
        return;
    // Bytes in the read buffer stay where they are; others are copied to its front.
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(data) - reinterpret_cast<std::uintptr_t>(m_readBuffer);
    // The offset is unsigned, so data lying before the buffer wraps to a huge value and this one
    // comparison checks both ends.
    if (offset <= static_cast<std::uintptr_t>(m_readCapacity - length)) {
        m_node.keptStart = static_cast<int>(offset);
    } else {
        std::memmove(m_readBuffer, data, static_cast<std::size_t>(length));
        m_node.keptStart = 0;
    }
    m_node.keptLength = length;
}

int TcpClientSock::MaxFrameLength() const
{
    return std::min(2 * m_readSize, SocketFrameHead::kMaxLength);
}

int TcpClientSock::CheckedFrameLength(const char* head) const
{
    const int frameLength = SocketFrameHead::lengthOf(head);
    if (isGoodHead(head, frameLength, MaxFrameLength()))
        return frameLength;
    logBadHead(head);
    return 0;
}

// Appends up to `wanted` bytes to the kept frame; answers how many it took.
int TcpClientSock::AppendToKept(const char* data, int length, int wanted)
{
    SocketNode& node = m_node;
    const int part = std::min(wanted - node.keptLength, length);
    // Tests the room for the whole wanted length, not just this part, so the frame ends up in one
    // piece for Deliver.
    if (node.keptStart + wanted > m_readCapacity)
        MoveKept(0);
    std::memcpy(KeptBytes() + node.keptLength, data, static_cast<std::size_t>(part));
    node.keptLength += part;
    return part;
}

// Works in two stages, because the frame length is known only once the head is complete. With 300
// bytes of a 500-byte frame kept, head included, and 450 new ones, it takes 200, delivers and
// leaves 250 to ParseFrames.
int TcpClientSock::CompleteKeptFrame(const char* data, int length)
{
    SocketNode& node = m_node;
    const int head = SocketFrameHead::kSize;
    int taken = node.keptLength < head ? AppendToKept(data, length, head) : 0;
    if (node.keptLength < head)
        return -1;
    const int frameLength = CheckedFrameLength(KeptBytes());
    if (frameLength == 0) {
        CloseAndReport();
        return -1;
    }
    taken += AppendToKept(data + taken, length - taken, frameLength);
    if (node.keptLength < frameLength)
        return -1;
    // Only the count is cleared before the owner is called; the payload stays in the buffer and
    // remains readable during Deliver.
    node.keptLength = 0;
    if (!Deliver(KeptBytes() + head, frameLength - head)) {
        CloseAndReport();
        return -1;
    }
    return taken;
}

// Delivers frames in place, without copying. From 900 bytes holding frames of 300 and 500, two
// messages go out and the last 100 bytes are kept. A bad head closes the connection, as there is
// no way to find the next frame start.
void TcpClientSock::ParseFrames(char* data, int total, uint64_t serial)
{
    const int head = SocketFrameHead::kSize;
    const int largest = MaxFrameLength();
    char* p = data;
    char* const end = data + total;
    while (end - p >= head) {
        const int frameLength = SocketFrameHead::lengthOf(p);
        if (!isGoodHead(p, frameLength, largest)) {
            logBadHead(p);
            CloseAndReport();
            return;
        }
        if (end - p < frameLength)
            break;
        if (!Deliver(p + head, frameLength - head)) {
            CloseAndReport();
            return;
        }
        p += frameLength;
    }
    // The serial from before the first Deliver goes along, so the rest is dropped if the owner
    // closed or reconnected meanwhile.
    if (p < end)
        KeepPartial(p, static_cast<int>(end - p), serial);
}

void TcpClientSock::ParseReadBuffer(char* buffer, int length)
{
    if (buffer == nullptr || length <= 0)
        return;
    // Taken before anything is delivered, so that KeepPartial can compare it with the value after
    // the callbacks.
    const uint64_t serial = m_serial;
    if (m_node.keptLength == 0 && length <= SocketFrameHead::kSize) {
        KeepPartial(buffer, length, serial);
        return;
    }
    int used = 0;
    if (m_node.keptLength > 0) {
        used = CompleteKeptFrame(buffer, length);
        if (used < 0)
            return;
    }
    ParseFrames(buffer + used, length - used, serial);
}

// Replaces any open connection and closes its own at the end. The owner, if set, receives the
// answer through its usual callback as well. The 7 seconds start after connecting and sending, so
// the call can last longer than that.
int TcpClientSock::BlockGetTcpMsg(const char* host, int port, const char* data, int length, char* out,
                                  int& outLength, int outCapacity)
{
    if (data == nullptr || length <= 0 || out == nullptr || port <= 0 || port > 0xFFFF)
        return -1;
    m_blockOut = out;
    m_blockOutLength = &outLength;
    m_blockOutCapacity = std::max(outCapacity, 0);
    m_blockError = false;
    int result = -1;
    if (ConnectServer(host, static_cast<unsigned short>(port), 5, 5) >= 1) {
        if (SendMsg(data, length) >= 0 && !m_blockError) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kBlockingAnswerSeconds);
            // Each step also drives a proxy handshake, after which the queued message goes out. A
            // length below 1 means no answer yet, because frames without payload are rejected. An
            // idle step waits briefly in poll, which keeps the loop from spinning.
            while (outLength < 1 && !m_blockError && IsSocketConnectOK() &&
                   std::chrono::steady_clock::now() < deadline)
                ReadSocketNodeData();
            if (outLength >= 1 && !m_blockError)
                result = 0;
        }
        DisconnectServer(0, false);
    }
    // The caller's buffer is valid only during this call; leaving the pointers set would let a
    // later Deliver write into it.
    m_blockOut = nullptr;
    m_blockOutLength = nullptr;
    m_blockOutCapacity = 0;
    return result;
}
