#include "support/HttpTestServer.h"
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

namespace eng::test {

namespace {

bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string trim(const std::string& text)
{
    auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

std::string findHeader(const HttpHeaderList& headers, const std::string& name)
{
    for (const auto& header : headers)
        if (sameText(header.first, name))
            return header.second;
    return "";
}

bool hasHeaderNamed(const HttpHeaderList& headers, const std::string& name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [&name](const auto& header) { return sameText(header.first, name); });
}

const char* reasonFor(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "bytes=a-b", "bytes=a-" or "bytes=-n" over a body of total bytes. False when not usable.
bool parseRange(const std::string& value, std::size_t total, std::size_t& first, std::size_t& last,
                bool& unsatisfiable)
{
    unsatisfiable = false;
    const std::string spec = trim(value);
    if (spec.compare(0, 6, "bytes=") != 0 || spec.find(',') != std::string::npos)
        return false;
    const std::string range = spec.substr(6);
    const auto dash = range.find('-');
    if (dash == std::string::npos)
        return false;
    const std::string from = range.substr(0, dash), to = range.substr(dash + 1);
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() < 19 && std::all_of(s.begin(), s.end(), ::isdigit);
    };
    if (from.empty()) {
        if (!digits(to) || std::stoull(to) == 0)
            return false;
        const std::size_t suffix = std::min<std::size_t>(std::stoull(to), total);
        if (total == 0) {
            unsatisfiable = true;
            return true;
        }
        first = total - suffix;
        last = total - 1;
        return true;
    }
    if (!digits(from) || (!to.empty() && !digits(to)))
        return false;
    first = std::stoull(from);
    last = to.empty() ? total - 1 : std::min<std::size_t>(std::stoull(to), total - 1);
    if (!to.empty() && std::stoull(to) < first)
        return false;
    if (first >= total) {
        unsatisfiable = true;
        return true;
    }
    return true;
}

int bioSend(void* context, const unsigned char* data, std::size_t length)
{
    const int fd = *static_cast<int*>(context);
    const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
    if (sent < 0)
        return errno == EINTR ? MBEDTLS_ERR_SSL_WANT_WRITE : MBEDTLS_ERR_NET_SEND_FAILED;
    return static_cast<int>(sent);
}

int bioRecv(void* context, unsigned char* data, std::size_t length)
{
    const int fd = *static_cast<int*>(context);
    const ssize_t received = ::recv(fd, data, length, 0);
    if (received < 0)
        return errno == EINTR ? MBEDTLS_ERR_SSL_WANT_READ : MBEDTLS_ERR_NET_RECV_FAILED;
    return static_cast<int>(received);
}

} // namespace

HttpReply HttpReply::text(int status, const std::string& body)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.emplace_back("Content-Type", "text/plain");
    return reply;
}

HttpReply HttpReply::redirect(int status, const std::string& location)
{
    HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", location);
    return reply;
}

HttpReply HttpReply::withValidator(const std::string& body, const std::string& header, const std::string& value)
{
    HttpReply reply = text(200, body);
    if (!value.empty())
        reply.headers.emplace_back(header, value);
    return reply;
}

std::string HttpRecordedRequest::header(const std::string& name) const
{
    return findHeader(headers, name);
}

bool HttpRecordedRequest::hasHeader(const std::string& name) const
{
    return hasHeaderNamed(headers, name);
}

// ---------------------------------------------------------------- connection

struct HttpTestServer::Identity {
    std::string certPem;
    std::string keyPem;
};

// One accepted socket, plain or TLS (mbedtls).
class HttpTestServer::Connection {
public:
    Connection(int fd, const Identity* identity) : m_fd(fd), m_tls(identity != nullptr)
    {
        if (!m_tls)
            return;
        mbedtls_entropy_init(&m_entropy);
        mbedtls_ctr_drbg_init(&m_drbg);
        mbedtls_x509_crt_init(&m_cert);
        mbedtls_pk_init(&m_key);
        mbedtls_ssl_config_init(&m_config);
        mbedtls_ssl_init(&m_ssl);
        m_ready = setUp(*identity);
    }

    ~Connection()
    {
        if (!m_tls)
            return;
        mbedtls_ssl_free(&m_ssl);
        mbedtls_ssl_config_free(&m_config);
        mbedtls_pk_free(&m_key);
        mbedtls_x509_crt_free(&m_cert);
        mbedtls_ctr_drbg_free(&m_drbg);
        mbedtls_entropy_free(&m_entropy);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isTls() const { return m_tls; }
    const std::string& serverName() const { return m_serverName; }

    bool handshake()
    {
        if (!m_tls)
            return true;
        if (!m_ready)
            return false;
        int result = 0;
        while ((result = mbedtls_ssl_handshake(&m_ssl)) != 0) {
            if (result != MBEDTLS_ERR_SSL_WANT_READ && result != MBEDTLS_ERR_SSL_WANT_WRITE)
                return false;
        }
        return true;
    }

    // 0 at the end of the stream or on an error.
    std::size_t read(char* buffer, std::size_t size)
    {
        if (!m_tls) {
            ssize_t received;
            do {
                received = ::recv(m_fd, buffer, size, 0);
            } while (received < 0 && errno == EINTR);
            return received > 0 ? static_cast<std::size_t>(received) : 0;
        }
        int result;
        do {
            result = mbedtls_ssl_read(&m_ssl, reinterpret_cast<unsigned char*>(buffer), size);
        } while (result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE);
        return result > 0 ? static_cast<std::size_t>(result) : 0;
    }

    bool write(const std::string& data)
    {
        std::size_t done = 0;
        while (done < data.size()) {
            const std::size_t sent = writeSome(data.data() + done, data.size() - done);
            if (sent == 0)
                return false;
            done += sent;
        }
        return true;
    }

    void closeNotify()
    {
        if (m_tls && m_ready)
            mbedtls_ssl_close_notify(&m_ssl);
    }

private:
    static int onServerName(void* self, mbedtls_ssl_context*, const unsigned char* name, std::size_t length)
    {
        static_cast<Connection*>(self)->m_serverName.assign(reinterpret_cast<const char*>(name), length);
        return 0;
    }

    bool setUp(const Identity& identity)
    {
        const char* personal = "ravenmoor-test-server";
        if (mbedtls_ctr_drbg_seed(&m_drbg, mbedtls_entropy_func, &m_entropy,
                                  reinterpret_cast<const unsigned char*>(personal), std::strlen(personal)) != 0)
            return false;
        if (mbedtls_x509_crt_parse(&m_cert, reinterpret_cast<const unsigned char*>(identity.certPem.c_str()),
                                   identity.certPem.size() + 1) != 0)
            return false;
        if (mbedtls_pk_parse_key(&m_key, reinterpret_cast<const unsigned char*>(identity.keyPem.c_str()),
                                 identity.keyPem.size() + 1, nullptr, 0) != 0)
            return false;
        if (mbedtls_ssl_config_defaults(&m_config, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                        MBEDTLS_SSL_PRESET_DEFAULT) != 0)
            return false;
        mbedtls_ssl_conf_rng(&m_config, mbedtls_ctr_drbg_random, &m_drbg);
        mbedtls_ssl_conf_sni(&m_config, &Connection::onServerName, this);
        if (mbedtls_ssl_conf_own_cert(&m_config, &m_cert, &m_key) != 0)
            return false;
        if (mbedtls_ssl_setup(&m_ssl, &m_config) != 0)
            return false;
        mbedtls_ssl_set_bio(&m_ssl, &m_fd, bioSend, bioRecv, nullptr);
        return true;
    }

    std::size_t writeSome(const char* data, std::size_t size)
    {
        if (!m_tls) {
            ssize_t sent;
            do {
                sent = ::send(m_fd, data, size, MSG_NOSIGNAL);
            } while (sent < 0 && errno == EINTR);
            return sent > 0 ? static_cast<std::size_t>(sent) : 0;
        }
        int result;
        do {
            result = mbedtls_ssl_write(&m_ssl, reinterpret_cast<const unsigned char*>(data), size);
        } while (result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE);
        return result > 0 ? static_cast<std::size_t>(result) : 0;
    }

    int m_fd;
    bool m_tls;
    bool m_ready = false;
    std::string m_serverName;
    mbedtls_entropy_context m_entropy;
    mbedtls_ctr_drbg_context m_drbg;
    mbedtls_x509_crt m_cert;
    mbedtls_pk_context m_key;
    mbedtls_ssl_config m_config;
    mbedtls_ssl_context m_ssl;
};

// ---------------------------------------------------------------- protocol helpers

namespace {

// Reads one request head and body. False when the connection ended first.
bool readRequest(HttpTestServer::Connection& connection, std::string& buffer, HttpRecordedRequest& out)
{
    std::size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > 256 * 1024)
            return false;
        char chunk[8192];
        const std::size_t received = connection.read(chunk, sizeof chunk);
        if (received == 0)
            return false;
        buffer.append(chunk, received);
    }
    std::istringstream head(buffer.substr(0, headEnd));
    buffer.erase(0, headEnd + 4);

    std::string line;
    std::getline(head, line);
    std::istringstream requestLine(trim(line));
    requestLine >> out.method >> out.target >> out.version;
    if (out.method.empty() || out.target.empty())
        return false;
    const auto mark = out.target.find('?');
    out.path = out.target.substr(0, mark);
    out.query = mark == std::string::npos ? "" : out.target.substr(mark + 1);
    while (std::getline(head, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            out.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    if (sameText(out.header("Expect"), "100-continue") && !connection.write("HTTP/1.1 100 Continue\r\n\r\n"))
        return false;
    const std::string lengthText = out.header("Content-Length");
    const std::size_t length = lengthText.empty() ? 0 : std::stoull(lengthText);
    while (buffer.size() < length) {
        char chunk[8192];
        const std::size_t received = connection.read(chunk, sizeof chunk);
        if (received == 0)
            return false;
        buffer.append(chunk, received);
    }
    out.body = buffer.substr(0, length);
    buffer.erase(0, length);
    return true;
}

bool wantsKeepAlive(const HttpRecordedRequest& request)
{
    const std::string connection = request.header("Connection");
    if (request.version == "HTTP/1.0")
        return sameText(connection, "keep-alive");
    return !sameText(connection, "close");
}

// "If-Range": the text names the answer's strong ETag or its Last-Modified date exactly.
bool ifRangeMatches(const std::string& validator, const HttpHeaderList& headers)
{
    const std::string etag = findHeader(headers, "ETag");
    if (!etag.empty() && etag.compare(0, 2, "W/") != 0 && etag == validator)
        return true;
    const std::string modified = findHeader(headers, "Last-Modified");
    return !modified.empty() && modified == validator;
}

// Turns a 200 answer into 206 or 416 when the request names a usable byte range.
void applyRange(const HttpRecordedRequest& request, HttpReply& reply)
{
    const std::string range = request.header("Range");
    if (range.empty() || !reply.ranges || reply.status != 200 || reply.framing != HttpReply::Framing::Length)
        return;
    if (reply.ifRange && request.hasHeader("If-Range") && !ifRangeMatches(request.header("If-Range"), reply.headers))
        return;
    const std::size_t total = reply.body.size();
    std::size_t first = 0, last = 0;
    bool unsatisfiable = false;
    if (!parseRange(range, total, first, last, unsatisfiable))
        return;
    if (unsatisfiable) {
        reply.status = 416;
        reply.body.clear();
        reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(total));
        return;
    }
    reply.status = 206;
    reply.body = reply.body.substr(first, last - first + 1);
    reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last)
                                                    + "/" + std::to_string(total));
}

std::string headBlock(const HttpReply& reply, bool keepOpen)
{
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " "
                       + (reply.reason.empty() ? reasonFor(reply.status) : reply.reason) + "\r\n";
    for (const auto& header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (reply.framing == HttpReply::Framing::Length && !hasHeaderNamed(reply.headers, "Content-Length"))
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (reply.framing == HttpReply::Framing::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    if (!keepOpen && !hasHeaderNamed(reply.headers, "Connection"))
        head += "Connection: close\r\n";
    return head + "\r\n";
}

bool writeBodyPart(HttpTestServer::Connection& connection, const HttpReply& reply, std::size_t from,
                   std::size_t to)
{
    if (reply.framing != HttpReply::Framing::Chunked)
        return from >= to || connection.write(reply.body.substr(from, to - from));
    const std::size_t step = std::max<std::size_t>(reply.chunkSize, 1);
    for (std::size_t at = from; at < to; at += step) {
        const std::size_t n = std::min(step, to - at);
        std::ostringstream size;
        size << std::hex << n;
        if (!connection.write(size.str() + "\r\n" + reply.body.substr(at, n) + "\r\n"))
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- server

HttpTestServer::HttpTestServer()
{
    m_default = HttpReply::text(404, "not found");
    startListening();
}

HttpTestServer::HttpTestServer(const TlsIdentity& identity) : m_tls(true)
{
    m_identity = std::make_shared<Identity>();
    m_identity->certPem = readWholeFile(identity.certFile);
    m_identity->keyPem = readWholeFile(identity.keyFile);
    m_default = HttpReply::text(404, "not found");
    startListening();
}

HttpTestServer::~HttpTestServer()
{
    stop();
}

void HttpTestServer::startListening()
{
    if (::pipe(m_wakePipe) != 0)
        throw std::runtime_error("pipe failed");
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        throw std::runtime_error("socket failed");
    int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 64) != 0)
        throw std::runtime_error("bind/listen failed");
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptThread = std::thread(&HttpTestServer::acceptLoop, this);
}

std::string HttpTestServer::baseUrl() const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

std::string HttpTestServer::url(const std::string& pathAndQuery) const
{
    return baseUrl() + pathAndQuery;
}

void HttpTestServer::on(const std::string& path, const HttpReply& reply)
{
    onSequence(path, {reply});
}

void HttpTestServer::onSequence(const std::string& path, const std::vector<HttpReply>& replies)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = replies;
    m_served[path] = 0;
}

void HttpTestServer::setDefaultReply(const HttpReply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = reply;
}

void HttpTestServer::release(const std::string& gate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openGates.insert(gate);
    m_changed.notify_all();
}

std::size_t HttpTestServer::waitingAt(const std::string& gate) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_waiting.find(gate);
    return it == m_waiting.end() ? 0 : it->second;
}

template <typename Predicate>
bool HttpTestServer::waitFor(double timeoutSeconds, Predicate predicate) const
{
    return waitWithin(m_mutex, m_changed, timeoutSeconds, predicate);
}

bool HttpTestServer::waitUntilWaiting(const std::string& gate, std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] {
        auto it = m_waiting.find(gate);
        return it != m_waiting.end() && it->second >= count;
    });
}

void HttpTestServer::setStallConnections(bool stall)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallConnections = stall;
    if (stall)
        m_stallsReleased = false;
}

void HttpTestServer::releaseStalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallsReleased = true;
    m_changed.notify_all();
}

std::vector<HttpRecordedRequest> HttpTestServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::size_t HttpTestServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool HttpTestServer::waitForRequests(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_requests.size() >= count; });
}

std::size_t HttpTestServer::acceptedConnections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepted;
}

bool HttpTestServer::waitForConnections(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_accepted >= count; });
}

void HttpTestServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_stopping = true;
        for (int fd : m_openFds)
            ::shutdown(fd, SHUT_RDWR);
        m_changed.notify_all();
    }
    if (m_wakePipe[1] >= 0) {
        const char byte = 'x';
        [[maybe_unused]] ssize_t written = ::write(m_wakePipe[1], &byte, 1);
    }
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_connectionThreads);
    }
    for (auto& thread : threads)
        thread.join();
    for (int* fd : {&m_listenFd, &m_wakePipe[0], &m_wakePipe[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void HttpTestServer::acceptLoop()
{
    while (true) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        ++m_accepted;
        m_openFds.insert(fd);
        m_connectionThreads.emplace_back(&HttpTestServer::serve, this, fd);
        m_changed.notify_all();
    }
}

void HttpTestServer::forgetFd(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openFds.erase(fd);
    ::close(fd);
}

void HttpTestServer::serve(int fd)
{
    bool stalled = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stallConnections) {
            stalled = true;
            m_changed.wait(lock, [this] { return m_stopping || m_stallsReleased; });
        }
    }
    if (!stalled) {
        Connection connection(fd, m_tls ? m_identity.get() : nullptr);
        if (connection.handshake())
            serveConnection(connection);
    }
    forgetFd(fd);
}

void HttpTestServer::setResponder(const Responder& responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = responder;
}

HttpReply HttpTestServer::replyFor(const HttpRecordedRequest& request)
{
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        responder = m_responder;
    }
    HttpReply computed;
    if (responder && responder(request, computed))
        return computed;
    const std::string& path = request.path;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_replies.find(path);
    if (it == m_replies.end() || it->second.empty())
        return m_default;
    std::size_t& served = m_served[path];
    const std::size_t index = std::min(served, it->second.size() - 1);
    ++served;
    return it->second[index];
}

bool HttpTestServer::waitGate(const std::string& gate)
{
    if (gate.empty())
        return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiting[gate];
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_stopping || m_openGates.count(gate) > 0; });
    --m_waiting[gate];
    return !m_stopping;
}

void HttpTestServer::record(const HttpRecordedRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(request);
    m_changed.notify_all();
}

void HttpTestServer::serveConnection(Connection& connection)
{
    std::string buffer;
    while (true) {
        HttpRecordedRequest request;
        if (!readRequest(connection, buffer, request))
            return;
        request.tls = connection.isTls();
        request.serverName = connection.serverName();
        record(request);

        HttpReply reply = replyFor(request);
        if (!waitGate(reply.gate))
            return;
        applyRange(request, reply);
        const bool keepOpen = wantsKeepAlive(request) && reply.framing != HttpReply::Framing::Close
                              && reply.cutAfter == HttpReply::kNever;
        if (!connection.write(headBlock(reply, keepOpen)))
            return;
        const bool noBody = request.method == "HEAD" || reply.status == 204 || reply.status == 304;
        if (!noBody) {
            const std::size_t limit = std::min(reply.body.size(), reply.cutAfter);
            std::size_t sent = 0;
            if (reply.pauseAfter < limit) {
                if (!writeBodyPart(connection, reply, 0, reply.pauseAfter) || !waitGate(reply.pauseGate))
                    return;
                sent = reply.pauseAfter;
            }
            if (!writeBodyPart(connection, reply, sent, limit) || limit < reply.body.size())
                return;
            if (reply.framing == HttpReply::Framing::Chunked && !connection.write("0\r\n\r\n"))
                return;
        }
        if (!keepOpen) {
            connection.closeNotify();
            return;
        }
    }
}

} // namespace eng::test
