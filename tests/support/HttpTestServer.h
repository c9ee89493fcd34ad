#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng::test {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// A scripted answer of the test server.
struct HttpReply {
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
    enum class Framing { Length, Chunked, Close };

    int status = 200;
    std::string reason; // "" = the usual text for the status
    HttpHeaderList headers;
    std::string body;
    Framing framing = Framing::Length;
    std::size_t chunkSize = 1024;
    // The answer waits until release(gate) (or the server stops: then the connection just closes).
    std::string gate;
    // After this many body bytes the rest waits for release(pauseGate).
    std::size_t pauseAfter = kNever;
    std::string pauseGate;
    // The connection closes after this many body bytes (a broken transfer).
    std::size_t cutAfter = kNever;
    // "Range: bytes=a-b" on a 200 answer with Length framing gives 206 with Content-Range.
    bool ranges = true;
    // An "If-Range" that does not match the answer's strong "ETag" or its "Last-Modified"
    // gives the whole 200 answer; false: If-Range is ignored and the range served anyway.
    bool ifRange = true;

    static HttpReply text(int status, const std::string& body);
    static HttpReply redirect(int status, const std::string& location);
    // A 200 answer with a validator header ("ETag" or "Last-Modified"; none when value is "").
    static HttpReply withValidator(const std::string& body, const std::string& header, const std::string& value);
};

struct HttpRecordedRequest {
    std::string method;
    std::string target; // path with query, as sent
    std::string path;
    std::string query;
    std::string version;
    HttpHeaderList headers;
    std::string body;
    bool tls = false;
    std::string serverName; // TLS server name indication ("" without)

    // First header with this name (case-insensitive), "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// Loopback HTTP/HTTPS server on an ephemeral port with scripted answers per path.
// Every connection gets its own thread; the destructor releases all gates and joins them.
class HttpTestServer {
public:
    struct TlsIdentity {
        std::string certFile; // PEM, the server certificate (CA certificates may follow)
        std::string keyFile;  // PEM private key
    };

    HttpTestServer();
    explicit HttpTestServer(const TlsIdentity& identity);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    uint16_t port() const { return m_port; }
    bool isTls() const { return m_tls; }
    // "http://127.0.0.1:<port>" (or https).
    std::string baseUrl() const;
    std::string url(const std::string& pathAndQuery) const;

    // Answer for an exact path (query ignored). Unknown paths get the default (404 "not found").
    void on(const std::string& path, const HttpReply& reply);
    // Answers used one after another for a path; the last one repeats.
    void onSequence(const std::string& path, const std::vector<HttpReply>& replies);
    void setDefaultReply(const HttpReply& reply);
    // Answers computed from the request (on the connection's thread), ahead of the path table;
    // a responder that returns false leaves the request to the table.
    using Responder = std::function<bool(const HttpRecordedRequest& request, HttpReply& reply)>;
    void setResponder(const Responder& responder);

    // Opens a gate for good: waiting answers go on, later ones pass at once.
    void release(const std::string& gate);
    // True once at least count answers wait at the gate (false after the real-time limit).
    bool waitUntilWaiting(const std::string& gate, std::size_t count, double timeoutSeconds) const;
    std::size_t waitingAt(const std::string& gate) const;

    // While on, accepted connections are held without reading a byte; releaseStalls() closes them.
    void setStallConnections(bool stall);
    void releaseStalls();

    std::vector<HttpRecordedRequest> requests() const;
    std::size_t requestCount() const;
    bool waitForRequests(std::size_t count, double timeoutSeconds) const;
    std::size_t acceptedConnections() const;
    bool waitForConnections(std::size_t count, double timeoutSeconds) const;

    // Stops accepting, closes every connection and joins the threads (also done by the destructor).
    void stop();

    class Connection; // one accepted socket (internal)

private:
    struct Identity;

    void startListening();
    void acceptLoop();
    void serve(int fd);
    void serveConnection(Connection& connection);
    HttpReply replyFor(const HttpRecordedRequest& request);
    bool waitGate(const std::string& gate);
    void record(const HttpRecordedRequest& request);
    void forgetFd(int fd);
    template <typename Predicate>
    bool waitFor(double timeoutSeconds, Predicate predicate) const;

    bool m_tls = false;
    std::shared_ptr<Identity> m_identity;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    uint16_t m_port = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_stallConnections = false;
    bool m_stallsReleased = false;
    std::map<std::string, std::vector<HttpReply>> m_replies;
    std::map<std::string, std::size_t> m_served;
    HttpReply m_default;
    Responder m_responder;
    std::set<std::string> m_openGates;
    std::map<std::string, std::size_t> m_waiting;
    std::vector<HttpRecordedRequest> m_requests;
    std::size_t m_accepted = 0;
    std::set<int> m_openFds;

    std::thread m_acceptThread;
    std::vector<std::thread> m_connectionThreads;
};

} // namespace eng::test
