#include "net/TKHttpStream.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/network/SslTrust.h"

namespace {

// What the socket callbacks of a TLS session read: the stream's socket and, during a handshake
// that can be stopped, the question whether it was.
struct BioLink {
    int* fd = nullptr;
    std::function<bool()> stopped;
    bool wasStopped = false;
};

// Waits in short slices for the socket to be readable, up to its receive time-out: false when
// the handshake was stopped meanwhile or the time ran out (the read would have failed as well).
bool readableUnlessStopped(BioLink& link)
{
    timeval limit{};
    socklen_t size = sizeof(limit);
    int limitMs = 0;
    if (getsockopt(*link.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, &size) == 0)
        limitMs = static_cast<int>(limit.tv_sec * 1000 + limit.tv_usec / 1000);
    pollfd entry{*link.fd, POLLIN, 0};
    for (int waited = 0; limitMs <= 0 || waited < limitMs; waited += TKHttpStream::kStopLookMs) {
        if (link.stopped()) {
            link.wasStopped = true;
            return false;
        }
        const int rc = ::poll(&entry, 1, TKHttpStream::kStopLookMs);
        if (rc > 0 || (rc < 0 && errno != EINTR))
            return true; // the read says what is there
    }
    return false;
}

int bioSend(void* context, const unsigned char* data, size_t length)
{
    const int fd = *static_cast<BioLink*>(context)->fd;
    const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
    if (sent >= 0)
        return static_cast<int>(sent);
    return errno == EINTR ? MBEDTLS_ERR_SSL_WANT_WRITE : MBEDTLS_ERR_NET_SEND_FAILED;
}

int bioRecv(void* context, unsigned char* data, size_t length)
{
    auto& link = *static_cast<BioLink*>(context);
    if (link.stopped && !readableUnlessStopped(link))
        return MBEDTLS_ERR_NET_RECV_FAILED;
    const int fd = *link.fd;
    const ssize_t got = ::recv(fd, data, length, 0);
    if (got >= 0)
        return static_cast<int>(got);
    return errno == EINTR ? MBEDTLS_ERR_SSL_WANT_READ : MBEDTLS_ERR_NET_RECV_FAILED;
}

// The bytes of a numeric IPv4 or IPv6 name (brackets allowed); empty for any other name.
std::string addressBytes(const std::string& name)
{
    unsigned char bytes[16];
    if (inet_pton(AF_INET, name.c_str(), bytes) == 1)
        return std::string(reinterpret_cast<char*>(bytes), 4);
    std::string text = name;
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    if (inet_pton(AF_INET6, text.c_str(), bytes) == 1)
        return std::string(reinterpret_cast<char*>(bytes), 16);
    return std::string();
}

bool namesAddress(const mbedtls_x509_crt& cert, const std::string& address)
{
    const int ipTag = MBEDTLS_ASN1_CONTEXT_SPECIFIC | MBEDTLS_X509_SAN_IP_ADDRESS;
    for (const mbedtls_x509_sequence* entry = &cert.subject_alt_names; entry; entry = entry->next) {
        const mbedtls_x509_buf& name = entry->buf;
        if (name.p && name.tag == ipTag && name.len == address.size()
            && std::memcmp(name.p, address.data(), address.size()) == 0)
            return true;
    }
    return false;
}

// Chain checks stay with Mbed TLS; for a numeric name the peer certificate must list it.
int verifyAddress(void* context, mbedtls_x509_crt* cert, int depth, uint32_t* flags)
{
    const auto* address = static_cast<const std::string*>(context);
    if (depth == 0 && !namesAddress(*cert, *address))
        *flags |= MBEDTLS_X509_BADCERT_CN_MISMATCH;
    return 0;
}

std::string errorText(int code)
{
    char text[160] = {};
    mbedtls_strerror(code, text, sizeof(text));
    return text;
}

} // namespace

struct TKHttpStream::Tls {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_x509_crt ca;
    mbedtls_ssl_config config;
    mbedtls_ssl_context ssl;
    std::string address; // bytes of a numeric server name
    BioLink link;

    Tls()
    {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        mbedtls_x509_crt_init(&ca);
        mbedtls_ssl_config_init(&config);
        mbedtls_ssl_init(&ssl);
    }
    ~Tls()
    {
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&ca);
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }

    // 0 or an Mbed TLS error; `error` names the failing step.
    int setUp(int* fd, const std::string& serverName, std::string& error)
    {
        static const char kPersonal[] = "tkhttp";
        int rc = mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy,
                                       reinterpret_cast<const unsigned char*>(kPersonal), sizeof(kPersonal));
        if (rc != 0)
            return error = "random seed", rc;
        const std::string caFile = TKHttpStream::GetCaFile();
        if ((rc = mbedtls_x509_crt_parse_file(&ca, caFile.c_str())) < 0)
            return error = "CA file", rc;
        if ((rc = mbedtls_ssl_config_defaults(&config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                              MBEDTLS_SSL_PRESET_DEFAULT)) != 0)
            return error = "configuration", rc;
        mbedtls_ssl_conf_authmode(&config, MBEDTLS_SSL_VERIFY_REQUIRED);
        mbedtls_ssl_conf_ca_chain(&config, &ca, nullptr);
        mbedtls_ssl_conf_rng(&config, mbedtls_ctr_drbg_random, &drbg);
        address = addressBytes(serverName);
        if (!address.empty())
            mbedtls_ssl_conf_verify(&config, verifyAddress, &address);
        if ((rc = mbedtls_ssl_setup(&ssl, &config)) != 0)
            return error = "setup", rc;
        if ((rc = checkName(serverName)) != 0)
            return error = "server name", rc;
        link.fd = fd;
        mbedtls_ssl_set_bio(&ssl, &link, bioSend, bioRecv, nullptr);
        return 0;
    }

    // A name is checked by Mbed TLS against the DNS names; an address by verifyAddress.
    int checkName(const std::string& serverName)
    {
        return address.empty() ? mbedtls_ssl_set_hostname(&ssl, serverName.c_str()) : 0;
    }

    // Reads of the session wait for the server only during the handshake, and then in short
    // slices that look at `stopped` when it is given.
    int handshake(const std::function<bool()>& stopped)
    {
        link.stopped = stopped;
        int rc;
        while ((rc = mbedtls_ssl_handshake(&ssl)) != 0) {
            if (rc != MBEDTLS_ERR_SSL_WANT_READ && rc != MBEDTLS_ERR_SSL_WANT_WRITE)
                break;
        }
        link.stopped = nullptr;
        if (rc != 0)
            return rc;
        return mbedtls_ssl_get_verify_result(&ssl) == 0 ? 0 : MBEDTLS_ERR_X509_CERT_VERIFY_FAILED;
    }
};

TKHttpStream::TKHttpStream() = default;

TKHttpStream::~TKHttpStream()
{
    Close();
}

void TKHttpStream::Attach(int fd)
{
    Close();
    m_fd = fd;
}

void TKHttpStream::Close()
{
    if (m_tls && m_fd >= 0)
        mbedtls_ssl_close_notify(&m_tls->ssl);
    m_tls.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool TKHttpStream::StartTls(const std::string& serverName, std::string& error, const std::function<bool()>& stopped)
{
    if (m_fd < 0) {
        error = "no connection";
        return false;
    }
    auto tls = std::make_unique<Tls>();
    int rc = tls->setUp(&m_fd, serverName, error);
    if (rc == 0) {
        rc = tls->handshake(stopped);
        if (rc != 0)
            error = tls->link.wasStopped ? "stopped" : "handshake";
    }
    if (rc != 0) {
        error += ": " + errorText(rc);
        Close();
        return false;
    }
    m_tls = std::move(tls);
    return true;
}

int TKHttpStream::Send(const char* data, int length)
{
    if (m_fd < 0 || length <= 0)
        return -1;
    if (!m_tls) {
        const ssize_t sent = ::send(m_fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        return static_cast<int>(sent);
    }
    int rc;
    do {
        rc = mbedtls_ssl_write(&m_tls->ssl, reinterpret_cast<const unsigned char*>(data),
                               static_cast<size_t>(length));
    } while (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE);
    return rc;
}

int TKHttpStream::Recv(char* data, int length)
{
    if (m_fd < 0 || length <= 0)
        return -1;
    if (!m_tls) {
        ssize_t got;
        do {
            got = ::recv(m_fd, data, static_cast<size_t>(length), 0);
        } while (got < 0 && errno == EINTR);
        return static_cast<int>(got);
    }
    int rc;
    do {
        rc = mbedtls_ssl_read(&m_tls->ssl, reinterpret_cast<unsigned char*>(data), static_cast<size_t>(length));
    } while (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE);
    if (rc == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY)
        return 0;
    return rc;
}

int TKHttpStream::TryRecv(char* data, int length)
{
    if (m_fd < 0 || length <= 0)
        return -1;
    if (m_tls) {
        if (mbedtls_ssl_get_bytes_avail(&m_tls->ssl) == 0)
            return -2;
        return Recv(data, length);
    }
    ssize_t got;
    do {
        got = ::recv(m_fd, data, static_cast<size_t>(length), MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? -2 : -1;
    return static_cast<int>(got);
}

int TKHttpStream::WaitReadable(int micros)
{
    if (m_fd < 0)
        return -1;
    if (m_tls && mbedtls_ssl_get_bytes_avail(&m_tls->ssl) > 0)
        return 1;
    // ppoll: no descriptor limit and sub-millisecond waits.
    pollfd entry{m_fd, POLLIN, 0};
    timespec wait{micros / 1000000, (micros % 1000000) * 1000L};
    const int rc = ::ppoll(&entry, 1, &wait, nullptr);
    if (rc < 0)
        return errno == EINTR ? 0 : -1;
    if (rc == 0)
        return 0;
    return (entry.revents & (POLLIN | POLLHUP)) != 0 ? 1 : -1;
}

std::string TKHttpStream::GetCaFile()
{
    const std::string file = eng::getDefaultSslCaFile();
    return file.empty() ? kSystemCaFile : file;
}
