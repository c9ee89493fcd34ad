#pragma once

#include <cstdint>

enum __ProxyType__ {
    PROXY_TYPE_SOCKS4 = 0,
    PROXY_TYPE_SOCKS5 = 1,
    PROXY_TYPE_HTTP = 2,
};

// Handshake that opens a tunnel through a SOCKS4(a), SOCKS5 or HTTP CONNECT proxy.
// Pure state machine: the owner sends what MakePacket builds and feeds back every reply chunk.
class Proxy {
public:
    static constexpr int kTextSize = 256;
    static constexpr int kPacketSize = 2048;

    Proxy();
    virtual ~Proxy() = default;

    void Initialize(__ProxyType__ kind, bool connect, const char* host, unsigned short port,
                    const char* user, const char* password);
    // Numeric IPv4 target, as inet_addr gives it (network byte order in memory).
    void Initialize(__ProxyType__ kind, bool connect, unsigned long address, unsigned short port,
                    const char* user, const char* password);

    const char* GetPacketBuff() const { return m_packet; }

    // > 0: send that many bytes of the packet buffer; 0: tunnel open; -1 malformed reply;
    // -2 no data or reply too long; -3 incomplete reply; -4 authentication refused;
    // -5 connection refused by the proxy; -6 HTTP CONNECT without a target host.
    long MakePacket(const char* received, long length);

    // Bytes of the last chunk that came after the final reply (tunnel data); valid after 0.
    long GetExtraLength() const { return m_extra; }

private:
    void reset();
    long httpStep(const char* received, long length);
    long socks5Step(const char* received, long length);
    long socks4Step(const char* received, long length);
    long collect(const char* received, long length);
    long httpRequest();
    long httpReply();
    long socks5Greeting();
    long socks5Auth();
    long socks5Connect();
    long socks5ConnectReply();
    long socks4Request();
    long socks4Reply();
    void writeAddress(char* out) const;
    void finish(long replyLength);

    int64_t m_kind;
    int64_t m_step;
    int64_t m_userLength;
    int64_t m_passwordLength;
    int64_t m_hostLength;
    char m_user[kTextSize];
    char m_password[kTextSize];
    char m_host[kTextSize];
    char m_packet[kPacketSize];
    int64_t m_collected;
    bool m_connect;
    int64_t m_address;
    uint16_t m_port;
    long m_extra;
};
