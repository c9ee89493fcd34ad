#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>

#include "net/INetLogic.h"
#include "net/Proxy.h"
#include "net/SocketFrameHead.h"

// Client side of one framed TCP connection. No thread of its own: the owner connects it,
// sends through it and calls ReadSocketNodeData once per frame.
class alignas(64) TcpClientSock {
public:
    static constexpr long kPollMicroseconds = 100; // a read step's longest wait
    TcpClientSock(int index, INetLogic* owner, int readSize, int writeSize);
    ~TcpClientSock();
    TcpClientSock(const TcpClientSock&) = delete;
    TcpClientSock& operator=(const TcpClientSock&) = delete;

    // Takes effect at the next connect. Host, user and password keep at most 63 characters.
    void IniProxyInfo(const char* host, unsigned short port, __ProxyType__ kind, const char* user,
                      const char* password);
    void ClearProxyInfo();

    bool IsSocketConnectOK() const;
    // The descriptor (>= 0) or -1. Time-outs in seconds.
    int ConnectServer(const char* host, unsigned short port, int connectTimeout, int proxyTimeout);
    void DisconnectServer(int reason, bool notify);
    // Sends one framed message: bytes written now, 0 when queued behind the proxy handshake,
    // -1 when not connected, refused or on overflow, <= 0 when the write failed.
    int SendMsg(const char* data, int length);
    // One poll-and-read step.
    void ReadSocketNodeData();
    // Connect, send one message and wait up to 7 s for one answer (payload into out, at most
    // outCapacity bytes). 0 when an answer arrived, else -1.
    int BlockGetTcpMsg(const char* host, int port, const char* data, int length, char* out,
                       int& outLength, int outCapacity);

    // Splits received bytes into frames and hands each message to the owner.
    void ParseReadBuffer(char* buffer, int length);

    int GetIndex() const { return m_index; }
    int GetSocket() const;
    bool IsProxyHandshaking() const;
    // Bytes of an unfinished frame kept from earlier reads.
    int GetKeptReadLength() const;
    // Bytes waiting to be written (behind the proxy handshake or after a partial write).
    int GetPendingWriteLength() const;

private:
    struct SocketNode {
        int socket = 0;
        int keptStart = 0;  // offset of an unfinished frame's bytes in the read buffer
        int keptLength = 0; // and their count
        int pendingLength = 0;
        bool proxyHandshaking = false;
        std::unique_ptr<char[]> pending;
    };

    int ConnectServerInner(const char* host, unsigned short port, int timeout);
    int SafeWriteNodeBuffer(const char* data, int length);
    int QueueBehindHandshake(const char* data, int length);
    bool WriteAll(const char* data, long length);
    void ProxyHandshakeStep();
    // Polls for at most the poll time-out: true when the socket can be read.
    bool WaitReadable();
    // One read of at most the read size behind the kept bytes: the byte count, 0 at end of
    // stream, -1 on error, -2 when nothing came within the poll time-out.
    ssize_t Receive();
    ssize_t ReceiveWaiting();
    void CloseAndReport();
    void CloseDescriptor();
    bool Deliver(char* payload, int length);
    // The answer a blocking request waits for, into the caller's buffer.
    void KeepBlockAnswer(const char* payload, int length);
    void KeepPartial(const char* data, int length, uint64_t serial);
    // Where the next read goes in the read buffer (the kept bytes moved down if need be).
    int ReadStart();
    // Kept bytes of an unfinished frame in the read buffer.
    char* KeptBytes() const;
    // Moves the kept bytes to `start` in the read buffer.
    void MoveKept(int start);
    // Longest frame a read can deliver (head included): twice the read size.
    int MaxFrameLength() const;
    // Frame length of a valid head, else 0 (logged).
    int CheckedFrameLength(const char* head) const;
    int AppendToKept(const char* data, int length, int wanted);
    // Feeds new bytes to the kept unfinished frame and delivers it once whole. Answers the
    // bytes taken, or -1 when the read step ends there.
    int CompleteKeptFrame(const char* data, int length);
    void ParseFrames(char* data, int total, uint64_t serial);

    // What a read step that finds nothing reads comes first, on the object's first line.
    SocketNode m_node;
    bool m_lastReadGotData = false; // the latest read step received bytes
    // Kept bytes of an unfinished frame followed by the latest read; a read without kept bytes,
    // or one that no longer fits behind them, goes to m_readAt (on a cache line).
    int m_readAt = 0;
    char* m_blockOut = nullptr;
    char* m_readBuffer = nullptr; // m_readStorage from a cache line on
    int m_readSize;
    INetLogic* m_owner;
    int m_index;
    int m_writeSize;
    std::unique_ptr<Proxy> m_proxy;
    std::unique_ptr<char[]> m_readStorage;
    int m_readCapacity = 0;
    std::unique_ptr<char[]> m_frameBuffer;
    std::unique_ptr<char[]> m_sendBuffer;
    int* m_blockOutLength = nullptr;
    int m_blockOutCapacity = 0;
    bool m_blockError = false;
    char m_proxyHost[64];
    unsigned short m_proxyPort = 0;
    __ProxyType__ m_proxyKind = PROXY_TYPE_HTTP;
    char m_proxyUser[64];
    char m_proxyPassword[64];
    // Counts connections, so a read step notices a close or reconnect made by the owner.
    uint64_t m_serial = 0;
};
