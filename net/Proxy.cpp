#include "net/Proxy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string base64(const std::string& in)
{
    static const char table[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                     (static_cast<unsigned char>(in[i + 1]) << 8) |
                     static_cast<unsigned char>(in[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    std::size_t rest = in.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += rest == 2 ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Copies at most 255 characters; answers the kept length.
int64_t keepText(char* out, const char* text)
{
    out[0] = 0;
    if (text == nullptr || text[0] == 0)
        return 0;
    std::size_t length = std::min<std::size_t>(std::strlen(text), Proxy::kTextSize - 1);
    std::memcpy(out, text, length);
    out[length] = 0;
    return static_cast<int64_t>(length);
}

long findBlankLine(const char* data, long length)
{
    for (long i = 0; i + 3 < length; ++i) {
        if (data[i] == '\r' && data[i + 1] == '\n' && data[i + 2] == '\r' && data[i + 3] == '\n')
            return i;
    }
    return -1;
}

} // namespace

Proxy::Proxy()
{
    m_kind = -1;
    m_connect = true;
    m_port = 0;
    reset();
}

void Proxy::reset()
{
    m_step = 0;
    m_collected = 0;
    m_userLength = m_passwordLength = m_hostLength = 0;
    std::memset(m_user, 0, sizeof(m_user));
    std::memset(m_password, 0, sizeof(m_password));
    std::memset(m_host, 0, sizeof(m_host));
    std::memset(m_packet, 0, sizeof(m_packet));
    m_address = -1;
    m_extra = 0;
}

void Proxy::Initialize(__ProxyType__ kind, bool connect, const char* host, unsigned short port,
                       const char* user, const char* password)
{
    reset();
    m_kind = kind;
    m_connect = connect;
    m_port = port;
    m_hostLength = keepText(m_host, host);
    m_userLength = keepText(m_user, user);
    m_passwordLength = keepText(m_password, password);
}

void Proxy::Initialize(__ProxyType__ kind, bool connect, unsigned long address, unsigned short port,
                       const char* user, const char* password)
{
    Initialize(kind, connect, static_cast<const char*>(nullptr), port, user, password);
    m_address = static_cast<int64_t>(address & 0xFFFFFFFFul);
}

long Proxy::MakePacket(const char* received, long length)
{
    switch (m_kind) {
    case PROXY_TYPE_HTTP:
        return httpStep(received, length);
    case PROXY_TYPE_SOCKS5:
        return socks5Step(received, length);
    case PROXY_TYPE_SOCKS4:
        return socks4Step(received, length);
    default:
        return 0;
    }
}

// Appends a reply chunk; 0 when taken, -2 when there is no data or no room.
long Proxy::collect(const char* received, long length)
{
    if (received == nullptr || length <= 0)
        return -2;
    if (m_collected + length >= kPacketSize)
        return -2;
    std::memcpy(m_packet + m_collected, received, static_cast<std::size_t>(length));
    m_collected += length;
    m_packet[m_collected] = 0;
    return 0;
}

void Proxy::finish(long replyLength)
{
    m_extra = static_cast<long>(m_collected) - replyLength;
    if (m_extra < 0)
        m_extra = 0;
    m_collected = 0;
}

long Proxy::httpStep(const char* received, long length)
{
    if (m_step == 0)
        return httpRequest();
    if (m_step != 1)
        return 0;
    long taken = collect(received, length);
    if (taken != 0)
        return taken;
    return httpReply();
}

long Proxy::httpRequest()
{
    if (m_hostLength == 0)
        return -6;
    int written;
    if (m_userLength > 0) {
        std::string token = base64(std::string(m_user) + ":" + m_password);
        written = std::snprintf(m_packet, kPacketSize,
                                "CONNECT %s:%d HTTP/1.1\r\nHost: %s:%d\r\n"
                                "Authorization: Basic %s\r\nProxy-Authorization: Basic %s\r\n\r\n",
                                m_host, m_port, m_host, m_port, token.c_str(), token.c_str());
    } else {
        written = std::snprintf(m_packet, kPacketSize, "CONNECT %s:%d HTTP/1.1\r\nHost: %s:%d\r\n\r\n",
                                m_host, m_port, m_host, m_port);
    }
    if (written <= 0 || written >= kPacketSize)
        return -2;
    m_step = 1;
    return written;
}

long Proxy::httpReply()
{
    long end = findBlankLine(m_packet, static_cast<long>(m_collected));
    if (end < 0)
        return -3;
    const char* blank = static_cast<const char*>(std::memchr(m_packet, ' ', static_cast<std::size_t>(end)));
    long status = blank == nullptr ? -1 : blank - m_packet + 1;
    long result = -1;
    if (status >= 0 && status + 3 <= end) {
        if (std::memcmp(m_packet + status, "200", 3) == 0)
            result = 0;
        else if (std::memcmp(m_packet + status, "407", 3) == 0)
            result = -4;
    }
    finish(end + 4);
    if (result == 0)
        m_step = 2;
    return result;
}

long Proxy::socks5Step(const char* received, long length)
{
    if (m_step == 0)
        return socks5Greeting();
    if (m_step > 3)
        return 0;
    long taken = collect(received, length);
    if (taken != 0)
        return taken;
    if (m_collected < 2)
        return -3;
    if (m_step == 1) {
        unsigned char version = static_cast<unsigned char>(m_packet[0]);
        unsigned char method = static_cast<unsigned char>(m_packet[1]);
        if (version != 5)
            return -1;
        m_collected = 0;
        if (method == 2)
            return socks5Auth();
        if (method == 0)
            return socks5Connect();
        return -1;
    }
    if (m_step == 2) {
        unsigned char version = static_cast<unsigned char>(m_packet[0]);
        unsigned char status = static_cast<unsigned char>(m_packet[1]);
        // The sub-negotiation reply carries version 1; some proxies answer 5.
        if (version != 1 && version != 5)
            return -1;
        m_collected = 0;
        if (status != 0)
            return -4;
        return socks5Connect();
    }
    return socks5ConnectReply();
}

long Proxy::socks5Greeting()
{
    m_packet[0] = 5;
    m_step = 1;
    if (m_userLength > 0) {
        m_packet[1] = 2;
        m_packet[2] = 2;
        m_packet[3] = 0;
        return 4;
    }
    m_packet[1] = 1;
    m_packet[2] = 0;
    return 3;
}

long Proxy::socks5Auth()
{
    char* p = m_packet;
    *p++ = 1;
    *p++ = static_cast<char>(m_userLength);
    std::memcpy(p, m_user, static_cast<std::size_t>(m_userLength));
    p += m_userLength;
    *p++ = static_cast<char>(m_passwordLength);
    std::memcpy(p, m_password, static_cast<std::size_t>(m_passwordLength));
    m_step = 2;
    return 3 + static_cast<long>(m_userLength + m_passwordLength);
}

long Proxy::socks5Connect()
{
    char* p = m_packet;
    *p++ = 5;
    *p++ = m_connect ? 1 : 2;
    *p++ = 0;
    long length;
    if (m_hostLength > 0) {
        *p++ = 3;
        *p++ = static_cast<char>(m_hostLength);
        std::memcpy(p, m_host, static_cast<std::size_t>(m_hostLength));
        p += m_hostLength;
        length = 7 + static_cast<long>(m_hostLength);
    } else {
        *p++ = 1;
        writeAddress(p);
        p += 4;
        length = 10;
    }
    *p++ = static_cast<char>(m_port >> 8);
    *p = static_cast<char>(m_port & 0xFF);
    m_step = 3;
    return length;
}

long Proxy::socks5ConnectReply()
{
    if (m_collected < 10)
        return -3;
    if (static_cast<unsigned char>(m_packet[0]) != 5)
        return -1;
    if (m_packet[1] != 0)
        return -5;
    // The bound address may be longer than an IPv4 one: wait for the whole reply.
    long replyLength = 10;
    unsigned char type = static_cast<unsigned char>(m_packet[3]);
    if (type == 3)
        replyLength = 7 + static_cast<unsigned char>(m_packet[4]);
    else if (type == 4)
        replyLength = 22;
    if (m_collected < replyLength)
        return -3;
    finish(replyLength);
    m_step = 4;
    return 0;
}

long Proxy::socks4Step(const char* received, long length)
{
    if (m_step == 0)
        return socks4Request();
    if (m_step != 1)
        return 0;
    long taken = collect(received, length);
    if (taken != 0)
        return taken;
    return socks4Reply();
}

long Proxy::socks4Request()
{
    char* p = m_packet;
    *p++ = 4;
    *p++ = m_connect ? 1 : 2;
    *p++ = static_cast<char>(m_port >> 8);
    *p++ = static_cast<char>(m_port & 0xFF);
    long length = 9;
    if (m_hostLength > 0) {
        const char hostMark[4] = {0, 0, 0, 1};
        std::memcpy(p, hostMark, 4);
        p += 4;
        *p++ = 0;
        std::memcpy(p, m_host, static_cast<std::size_t>(m_hostLength) + 1);
        length = 10 + static_cast<long>(m_hostLength);
    } else {
        writeAddress(p);
        p += 4;
        *p = 0;
    }
    m_step = 1;
    return length;
}

long Proxy::socks4Reply()
{
    if (m_collected < 8)
        return -3;
    unsigned char version = static_cast<unsigned char>(m_packet[0]);
    unsigned char code = static_cast<unsigned char>(m_packet[1]);
    long result = -1;
    if (version == 0 && code == 0x5A)
        result = 0;
    else if (code == 0x5C)
        result = -5;
    finish(8);
    if (result == 0)
        m_step = 2;
    return result;
}

void Proxy::writeAddress(char* out) const
{
    uint32_t address = static_cast<uint32_t>(m_address);
    std::memcpy(out, &address, 4);
}
