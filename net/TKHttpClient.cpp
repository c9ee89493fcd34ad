#include "net/TKHttpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/TKCipher.h"
#include "framework/TKConf.h"
#include "net/IFileDownloader.h"
#include "net/UrlInfo.h"

namespace {

constexpr int kHeadNoEndLimit = 512;
constexpr int kMaxTunnelPacket = 2055;
constexpr int kConnectWaitMs = 3000;
constexpr int kSocketTimeoutSec = 10;
constexpr int64_t kShortBodyLimit = 4095;
// Longer waits (connect, tunnel answer) are cut into slices to look at the stop.
constexpr int kStopLookMs = TKHttpStream::kStopLookMs;
// waitConnected, waitReadableUnlessStopped: the stop was asked during the wait.
constexpr int kWaitStopped = -3;

int64_t nowSecond()
{
    return static_cast<int64_t>(std::floor(eng::Clock::getInstance().nowSeconds()));
}

void copyText(char* out, std::size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text ? text : "");
}

// Bytes of `data` up to and including the blank line that ends a header whose first
// `headLen` bytes are `head`; -1 when the end is not there yet.
int findHeadEnd(const char* head, int headLen, const char* data, int length)
{
    auto at = [&](int index) { return index < headLen ? head[index] : data[index - headLen]; };
    static const char kEnd[] = "\r\n\r\n";
    for (int i = 0; i < length; ++i) {
        const int last = headLen + i;
        if (last < 3)
            continue;
        bool match = true;
        for (int k = 0; k < 4 && match; ++k)
            match = at(last - 3 + k) == kEnd[k];
        if (match)
            return i + 1;
    }
    return -1;
}

std::string trimBlanks(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The value of the first field called `name` (in any case) of a header, without the blanks
// around it; false when the header has none.
bool headerField(const char* head, const char* name, std::string& value)
{
    const std::size_t nameLength = std::strlen(name);
    for (const char* line = std::strstr(head, "\r\n"); line; line = std::strstr(line, "\r\n")) {
        line += 2;
        const char* end = std::strstr(line, "\r\n");
        const std::size_t length = end ? static_cast<std::size_t>(end - line) : std::strlen(line);
        if (length > nameLength && line[nameLength] == ':' && strncasecmp(line, name, nameLength) == 0) {
            value = trimBlanks(std::string(line + nameLength + 1, length - nameLength - 1));
            return true;
        }
    }
    return false;
}

// True when the comma-separated list names `token` (in any case).
bool listHasToken(const std::string& list, const char* token)
{
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (strcasecmp(trimBlanks(list.substr(start, end - start)).c_str(), token) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The number between the first and the second blank of the status line; 0 without one.
int statusOf(const char* head)
{
    const char* first = std::strchr(head, ' ');
    return first ? std::atoi(first + 1) : 0;
}

bool setBlocking(int fd, bool blocking)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

} // namespace

TKHttpClient::TKHttpClient()
{
    std::memset(m_szRecvBuf, 0, sizeof(m_szRecvBuf));
    std::memset(m_szResHead, 0, sizeof(m_szResHead));
    std::memset(m_szConnectIP, 0, sizeof(m_szConnectIP));
    std::memset(m_szHostText, 0, sizeof(m_szHostText));
    std::memset(m_szMoveUrl, 0, sizeof(m_szMoveUrl));
    if (GetDPlus() == -1) {
        int state = -1;
        if (GetValueInt(&state, "d_plus_state", "agent.txt", "agent_info", nullptr) == CONF_OK)
            SetDPlus(state);
    }
}

TKHttpClient::~TKHttpClient()
{
    CloseSocket();
    delete[] m_pHexBuf;
}

void TKHttpClient::ParseURL(const std::string& url, std::string& host, std::string& path, int& port)
{
    std::size_t scheme = 0;
    bool secure = false;
    if (url.compare(0, 7, "http://") == 0) {
        scheme = 7;
    } else if (url.compare(0, 8, "https://") == 0) {
        scheme = 8;
        secure = true;
    }
    const std::size_t slash = url.find('/', scheme + 1);
    if (slash != std::string::npos) {
        host = url.substr(scheme, slash - scheme);
        path = url.substr(slash + 1);
    } else {
        host = scheme < url.size() ? url.substr(scheme) : std::string();
    }
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos) {
        port = std::atoi(host.c_str() + colon + 1);
        host = host.substr(0, colon);
    } else {
        port = secure ? 443 : 80;
    }
}

std::string TKHttpClient::UrlForLog(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

void TKHttpClient::SetUseHexMode(bool on)
{
    if (on && !m_pHexBuf) {
        m_pHexBuf = new char[kHexBufSize];
        m_pHexBuf[0] = 0;
    } else if (!on) {
        delete[] m_pHexBuf;
        m_pHexBuf = nullptr;
    }
}

void TKHttpClient::SetConnectiongKeepAlive(int seconds)
{
    m_iKeepAliveSec = seconds;
    if (seconds == 0)
        CloseSocket();
}

void TKHttpClient::CloseSocket()
{
    m_stream.Close();
    m_strKeepKey.clear();
}

const char* TKHttpClient::presentedHost() const
{
    return m_strHostName.empty() ? m_szHostText : m_strHostName.c_str();
}

// ---- connecting ----

bool TKHttpClient::IsStopAsked() const
{
    return m_bStop.load() || (m_pStopSource && m_pStopSource->load());
}

// Waits for a non-blocking connect: 0 connected, -1 no readiness, -2 socket error, kWaitStopped.
int TKHttpClient::waitConnected(int fd) const
{
    pollfd entry{fd, POLLOUT, 0};
    int rc = 0;
    for (int waited = 0; rc == 0 && waited < kConnectWaitMs; waited += kStopLookMs) {
        if (IsStopAsked())
            return kWaitStopped;
        do {
            rc = ::poll(&entry, 1, std::min(kStopLookMs, kConnectWaitMs - waited));
        } while (rc < 0 && errno == EINTR);
    }
    if (rc <= 0)
        return -1;
    int error = 0;
    socklen_t size = sizeof(error);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return -2;
    return 0;
}

// WaitReadable of up to `micros`, ended early by a stop (kWaitStopped).
int TKHttpClient::waitReadableUnlessStopped(int micros)
{
    int ready = 0;
    for (int waited = 0; ready == 0 && waited < micros; waited += kStopLookMs * 1000) {
        if (IsStopAsked())
            return kWaitStopped;
        ready = m_stream.WaitReadable(std::min(kStopLookMs * 1000, micros - waited));
    }
    return ready;
}

int TKHttpClient::ConnectServer(const char* host, unsigned short port, const char* hostText)
{
    CloseSocket();
    if (!host || !*host)
        return RES_NO_HOST;
    copyText(m_szConnectIP, sizeof(m_szConnectIP), host);
    const char* shown = hostText && *hostText ? hostText : host;
    if (!IsDottedIPv4(host))
        return connectByName(host, port, shown);
    m_strHostName.clear();
    return connectAddress(host, port, shown);
}

int TKHttpClient::connectByName(const char* host, unsigned short port, const char* hostText)
{
    std::string ip = GetIPFromMapDPlusUrl(host);
    if (ip.empty()) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &found) == 0 && found) {
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)))
                ip = text;
        }
        if (found)
            freeaddrinfo(found);
    }
    if (ip.empty())
        ip = GetIpFromMapDns(host);
    if (ip.empty() || !IsDottedIPv4(ip))
        return RES_NO_HOST;
    m_strHostName = hostText;
    copyText(m_szConnectIP, sizeof(m_szConnectIP), ip.c_str());
    return connectAddress(ip.c_str(), port, hostText);
}

int TKHttpClient::connectAddress(const char* ip, unsigned short port, const char* hostText)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, ip, &address.sin_addr) != 1)
        return RES_NO_HOST;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return RES_NO_HOST;
    if (!setBlocking(fd, false)) {
        eng::log("error: set socket MS 1");
        ::close(fd);
        return RES_CONNECT;
    }
    const int one = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one)) != 0
        || setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one)) != 0) {
        ::close(fd);
        return RES_CONNECT;
    }
    timeval limit{kSocketTimeoutSec, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        const int wait = errno == EINPROGRESS ? waitConnected(fd) : -2;
        if (wait == kWaitStopped) {
            ::close(fd);
            return RES_STOPPED;
        }
        if (wait == -1)
            eng::log("error: set socket select -1  1  http");
        if (wait != 0) {
            eng::log("error: set socket select -1  2  http");
            ::close(fd);
            return RES_CONNECT;
        }
    }
    if (!setBlocking(fd, true)) {
        ::close(fd);
        return RES_NO_HOST;
    }
    m_stream.Attach(fd);
    copyText(m_szHostText, sizeof(m_szHostText), hostText);
    return RES_OK;
}

// ---- one exchange ----

int TKHttpClient::startTlsIfDue()
{
    if (!m_bTls || m_stream.IsTls())
        return RES_OK;
    std::string error;
    if (m_stream.StartTls(presentedHost(), error, [this] { return IsStopAsked(); }))
        return RES_OK;
    if (IsStopAsked())
        return RES_STOPPED;
    eng::log("TKHttpClient: TLS with %s failed (%s)", presentedHost(), error.c_str());
    return RES_CONNECT;
}

int TKHttpClient::SendHttpReq(const char* data, int dataLen, bool queryMode)
{
    const bool post = !queryMode && dataLen > 0 && !IsUseHexMode();
    std::string text;
    text.reserve(512 + (dataLen > 0 ? static_cast<std::size_t>(dataLen) * 2 : 0));
    if (queryMode)
        text = "GET /" + m_strPath + "?" + (data ? data : "");
    else if (dataLen > 0 && IsUseHexMode())
        text = "GET /" + m_strPath + "?v=" + CharArrayToHexString(data, dataLen);
    else
        text = (post ? "POST /" : "GET /") + m_strPath;
    text += " HTTP/1.0\r\nHost:";
    text += presentedHost();
    text += "\r\n";
    if (post) {
        text += "Content-Length:" + std::to_string(dataLen) + "\r\n";
        text += "Content-type:text/html,application/xhtml+xml,application/xml\r\n";
    }
    text += "Accept:*/*\r\nAccept-Language: zh-CN\r\n"
            "User-Agent:Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0) like Gecko\r\n"
            "Connection:Keep-Alive\r\n";
    if (m_iRangeStart > 0) {
        text += "Range: bytes=" + std::to_string(m_iRangeStart) + "-\r\n";
        if (!m_strIfRange.empty())
            text += "If-Range: " + m_strIfRange + "\r\n";
    }
    text += "Cache-Control:no-cache\r\n\r\n";
    if (post && data)
        text.append(data, static_cast<std::size_t>(dataLen));
    std::size_t sent = 0;
    while (sent < text.size()) {
        const int n = m_stream.Send(text.data() + sent, static_cast<int>(std::min<std::size_t>(text.size() - sent, INT_MAX)));
        if (n <= 0)
            return RES_SEND;
        sent += static_cast<std::size_t>(n);
    }
    return RES_OK;
}

bool TKHttpClient::GetResHeadField(const char* name, std::string& value) const
{
    return name && headerField(m_szResHead, name, value);
}

void TKHttpClient::setDiagnostic(const char* text)
{
    if (m_pDownloader)
        return;
    m_strDiag = text;
    m_bDiagWritten = true;
}

int TKHttpClient::failBeforeHead(int code, int value)
{
    char text[512];
    if (code == RES_HEAD_BROKEN)
        std::snprintf(text, sizeof(text), "IP: %s %s: %d: %d: %d", m_szConnectIP, m_strHost.c_str(), m_iPort, value,
                      m_stream.Fd());
    else
        std::snprintf(text, sizeof(text), "IP: %s %s: %d: %d", m_szConnectIP, m_strHost.c_str(), m_iPort, value);
    setDiagnostic(text);
    return code;
}

int TKHttpClient::deliverBody(char* data, int length)
{
    if (m_bHasLength && length > m_iContentLength - m_iBodyLen) {
        length = static_cast<int>(m_iContentLength - m_iBodyLen);
        m_bExtraBody = true;
    }
    if (length <= 0)
        return RES_OK;
    if (m_pDownloader) {
        m_pDownloader->CallBackFileData(data, length);
    } else {
        if (!m_pOutBuf || length > m_iOutCap - m_iBodyLen)
            return RES_TOO_LARGE;
        std::memcpy(m_pOutBuf + m_iBodyLen, data, static_cast<std::size_t>(length));
    }
    m_iBodyLen += length;
    return RES_OK;
}

int TKHttpClient::headerStep(int got)
{
    const int taken = findHeadEnd(m_szResHead, m_iHeadLen, m_szRecvBuf, got);
    if (taken < 0) {
        if (m_iHeadLen + got > kResHeadSize)
            return failBeforeHead(RES_HEAD_TOO_LONG, m_iHeadLen + got);
        std::memcpy(m_szResHead + m_iHeadLen, m_szRecvBuf, static_cast<std::size_t>(got));
        m_iHeadLen += got;
        m_szResHead[m_iHeadLen] = 0;
        return m_iHeadLen > kHeadNoEndLimit ? failBeforeHead(RES_HEAD_NO_END, m_iHeadLen) : RES_OK;
    }
    if (m_iHeadLen + taken > kResHeadSize)
        return failBeforeHead(RES_HEAD_TOO_LONG, m_iHeadLen + taken);
    std::memcpy(m_szResHead + m_iHeadLen, m_szRecvBuf, static_cast<std::size_t>(taken));
    m_iHeadLen += taken;
    m_szResHead[m_iHeadLen] = 0;
    const int status = GetHttpFileSize();
    if (status != RES_OK)
        return status;
    m_iBodyLen = 0;
    return deliverBody(m_szRecvBuf + taken, got - taken);
}

int TKHttpClient::ReadSocketNodeData()
{
    m_bGotData = false;
    const bool headDone = m_iContentLength >= 0;
    char* buffer = m_szRecvBuf;
    const int size = kRecvBufSize;
    // Bytes already waiting are taken at once; otherwise wait up to 100 microseconds.
    int got = m_stream.TryRecv(buffer, size);
    if (got == -2) {
        const int ready = m_stream.WaitReadable(100);
        if (ready < 0)
            return headDone ? RES_BODY_BROKEN : failBeforeHead(RES_WAIT_HEAD, ready);
        if (ready == 0)
            return RES_OK;
        got = m_stream.Recv(buffer, size);
    }
    if (got <= 0) {
        // Without a length the body of an HTTP/1.0 answer ends when the peer closes.
        if (headDone && got == 0 && !m_bHasLength) {
            m_bRecvDone = true;
            m_bServerClose = true;
            return RES_OK;
        }
        return headDone ? RES_BODY_BROKEN : failBeforeHead(RES_HEAD_BROKEN, got);
    }
    m_bGotData = true;
    m_bAnswerBegun = true;
    const int rc = headDone ? deliverBody(buffer, got) : headerStep(got);
    if (rc == RES_OK && m_bHasLength && m_iBodyLen >= m_iContentLength)
        m_bRecvDone = true;
    return rc;
}

// The Content-Length of an accepted answer (none: 0); a value that is no byte count is refused.
int TKHttpClient::readLength()
{
    std::string value;
    if (!headerField(m_szResHead, "Content-Length", value))
        return RES_OK;
    char* end = nullptr;
    errno = 0;
    const long long length = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])) || *end != 0 || errno == ERANGE) {
        eng::log("TKHttpClient: bad Content-Length [%s] from %s", value.c_str(), UrlForLog(m_strUrl).c_str());
        return RES_STATUS;
    }
    m_iContentLength = length;
    m_bHasLength = true;
    return RES_OK;
}

int TKHttpClient::GetHttpFileSize()
{
    m_iContentLength = 0;
    m_bHasLength = false;
    if (std::strstr(m_szResHead, "200 OK") || std::strstr(m_szResHead, "206 Partial Content")) {
        const int rc = readLength();
        if (rc != RES_OK)
            return rc;
        std::string connection;
        if (headerField(m_szResHead, "Connection", connection) && listHasToken(connection, "close"))
            m_bServerClose = true;
        if (m_pDownloader)
            m_pDownloader->CallBackFileSize(m_iContentLength);
        else if (m_iContentLength > m_iOutCap)
            return RES_TOO_LARGE;
        return RES_OK;
    }
    if (CheckHttpHeadResMoveUrl())
        return RES_REDIRECT;
    eng::log("get size error url[%s]", UrlForLog(m_strUrl).c_str());
    eng::logText(m_szResHead);
    return RES_STATUS;
}

bool TKHttpClient::CheckHttpHeadResMoveUrl()
{
    const int status = statusOf(m_szResHead);
    std::string location;
    if ((status != 301 && status != 302) || !headerField(m_szResHead, "Location", location) || location.empty())
        return false;
    copyText(m_szMoveUrl, sizeof(m_szMoveUrl), UrlInfo::ResolveReference(m_strUrl, location).c_str());
    return true;
}

int TKHttpClient::exchangeLoop()
{
    m_iHeadLen = 0;
    m_iBodyLen = 0;
    m_bRecvDone = false;
    m_iContentLength = -1;
    m_bHasLength = false;
    std::memset(m_szResHead, 0, sizeof(m_szResHead));
    const int64_t started = nowSecond();
    int64_t lastData = started;
    while (true) {
        const int rc = ReadSocketNodeData();
        if (rc != RES_OK)
            return rc;
        if (m_bGotData)
            lastData = nowSecond();
        if (m_bRecvDone) {
            if (m_pOutLen)
                *m_pOutLen = static_cast<int>(m_iBodyLen); // a content body fits its int-sized buffer
            return m_iBodyLen == 0 ? RES_EMPTY : RES_OK;
        }
        // The header and a body announced at up to 4095 bytes have their time from the request's
        // start; a longer or unannounced body, which may take any time, from its last byte, so a
        // stalled one still ends.
        const bool fromStart = m_iContentLength < 0 || (m_bHasLength && m_iContentLength <= kShortBodyLimit);
        if (nowSecond() - (fromStart ? started : lastData) > m_iRecTimeOutSec) {
            eng::log("TKHttpClient m_iRecTimeOutSec:%d", m_iRecTimeOutSec);
            return RES_TIMEOUT;
        }
        if (IsStopAsked())
            return RES_STOPPED;
    }
}

int TKHttpClient::TryHttpSendAndRec(const char* data, int dataLen, bool queryMode)
{
    m_bAnswerBegun = false;
    int rc = m_bUseProxy ? openTunnel() : RES_OK;
    if (rc == RES_OK && IsStopAsked())
        rc = RES_STOPPED;
    if (rc == RES_OK)
        rc = startTlsIfDue();
    if (rc != RES_OK) {
        CloseSocket();
        return rc;
    }
    m_bServerClose = false;
    m_bExtraBody = false;
    rc = SendHttpReq(data, dataLen, queryMode);
    if (rc == RES_OK)
        rc = exchangeLoop();
    const bool keep = rc == RES_OK && m_iKeepAliveSec != 0 && !m_bServerClose && !m_bExtraBody;
    if (!keep)
        CloseSocket();
    return rc;
}

// ---- tunnel ----

int TKHttpClient::openTunnel()
{
    const long length = m_Proxy.MakePacket(nullptr, 0);
    if (length <= 0)
        return RES_TUNNEL;
    const int size = static_cast<int>(std::min<long>(length, kMaxTunnelPacket));
    if (m_stream.Send(m_Proxy.GetPacketBuff(), size) != size)
        return RES_TUNNEL;
    return FirstReadProxyData();
}

int TKHttpClient::FirstReadProxyData()
{
    if (!m_stream.IsOpen() || !m_bUseProxy)
        return RES_TUNNEL;
    char chunk[1024];
    for (int count = 0; count < 11; ++count) {
        const int ready = waitReadableUnlessStopped(1000000);
        if (ready == kWaitStopped)
            return RES_STOPPED;
        eng::log("select:rt[%d],iReadCount[%d]", ready, count);
        if (ready < 0)
            return RES_TUNNEL;
        if (ready == 0)
            continue;
        const int got = m_stream.Recv(chunk, sizeof(chunk));
        if (got <= 0)
            return RES_TUNNEL;
        const long step = m_Proxy.MakePacket(chunk, got);
        eng::log("FirstReadProxyData:len[%ld]", step);
        if (step == 0) {
            m_bUseProxy = false;
            return RES_OK;
        }
        if (step > 0) {
            const int size = static_cast<int>(std::min<long>(step, kMaxTunnelPacket));
            return m_stream.Send(m_Proxy.GetPacketBuff(), size) == size ? RES_TUNNEL_STEP : RES_TUNNEL;
        }
        if (step != -3)
            return RES_TUNNEL;
    }
    eng::log("FirstReadProxyData:iReadCount[%d]", 11);
    return RES_TUNNEL;
}
