#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackListener.h"

namespace eng::test {

// A payload with its 4-byte frame head (0x03, 0x00, big-endian total length).
std::string tcpFrame(const std::string& payload);
// A frame head with any marker and length, for malformed input.
std::string tcpFrameHead(uint8_t marker, uint16_t length);

// One step of a connection's script.
struct TcpScriptStep {
    enum class Kind { ReadFrames, Send, SendFlushed, Reply, Gate, Feed, Stall, Close };
    using Responder = std::function<std::string(const std::string& payload)>;

    Kind kind = Kind::Send;
    std::size_t count = 0;           // ReadFrames: frames to wait for
    std::vector<std::string> pieces; // Send, SendFlushed: raw bytes, one write per piece
    std::string gate;                // Gate: name to wait for
    Responder responder;             // Reply: raw bytes to send for the next frame's payload

    // Waits until this many more frames have come from the client.
    static TcpScriptStep readFrames(std::size_t count = 1);
    static TcpScriptStep send(const std::string& bytes);
    // Separate writes (a split message); merge by putting frames into one string.
    static TcpScriptStep sendPieces(const std::vector<std::string>& pieces);
    // One piece at a time: each is written, then held until the client's kernel has taken
    // every byte of it (see flushedPieces), and the next waits for sendNextPiece(). So the
    // client finds each piece alone on its socket.
    static TcpScriptStep sendFlushed(const std::vector<std::string>& pieces);
    // Every payload framed, all in one write.
    static TcpScriptStep sendFrames(const std::vector<std::string>& payloads);
    // Takes the next frame not yet taken by an earlier step (reading when there is none) and
    // writes what the responder returns (use tcpFrame for framed answers).
    static TcpScriptStep reply(Responder responder);
    // Waits for release(name) without reading.
    static TcpScriptStep waitGate(const std::string& name);
    // Writes what the test hands to TcpTestServer::feed, piece by piece, each held until the
    // client's kernel has taken every byte of it; answers frames meanwhile. Ends the connection
    // at a feedClose, and ends with it when the peer closes. Pieces go to the newest connection;
    // those fed while it is not in this step wait until it (or a newer one) is.
    static TcpScriptStep feed();
    // Holds the connection without reading until the server stops.
    static TcpScriptStep stall();
    static TcpScriptStep close();
};

// Loopback TCP server on an ephemeral port speaking the framed socket protocol. Each accepted
// connection runs a script in its own thread, then keeps reading frames until the peer closes.
class TcpTestServer {
public:
    TcpTestServer();
    ~TcpTestServer();
    TcpTestServer(const TcpTestServer&) = delete;
    TcpTestServer& operator=(const TcpTestServer&) = delete;

    // Script for every connection without its own.
    void setScript(const std::vector<TcpScriptStep>& steps);
    // Script for the connection with this number (0 = first accepted).
    void setScriptFor(std::size_t connection, const std::vector<TcpScriptStep>& steps);

    // Called for every frame received on any connection, on that connection's thread; what it
    // returns (raw bytes, may be empty) is written at once. Set before start().
    void setAnswerer(TcpScriptStep::Responder answerer);

    // Listens on 127.0.0.1 at the port (0 = ephemeral) and starts accepting; false when that fails.
    bool start(uint16_t port = 0);
    uint16_t port() const { return m_listener.port(); }
    // Stops accepting, closes every connection and joins the threads (also the destructor).
    void stop();

    void release(const std::string& gate);
    // Lets a sendFlushed step write its next piece.
    void sendNextPiece();

    // Payloads of the frames received, in order, over all connections / one connection.
    std::vector<std::string> receivedFrames() const;
    std::vector<std::string> receivedFrames(std::size_t connection) const;
    // Every byte received on one connection.
    std::string receivedBytes(std::size_t connection) const;
    // True when every frame received on one open connection has its answer written (an empty
    // one counts) and the client's kernel has taken every byte written there.
    bool answeredAll(std::size_t connection) const;
    std::size_t acceptedConnections() const;
    // Connections whose peer has closed.
    std::size_t closedByPeer() const;
    // Connections whose script has run to its end.
    std::size_t finishedScripts() const;

    // Wait helpers: true once the condition holds, false after the real-time limit.
    bool waitForConnections(std::size_t count, double timeoutSeconds) const;
    bool waitForFrames(std::size_t count, double timeoutSeconds) const;
    bool waitForClosedByPeer(std::size_t count, double timeoutSeconds) const;
    bool waitForFinishedScripts(std::size_t count, double timeoutSeconds) const;
    bool waitUntilAtGate(const std::string& gate, double timeoutSeconds) const;
    // True once this many sendFlushed pieces (over all connections) have reached the client.
    bool waitForFlushedPieces(std::size_t count, double timeoutSeconds) const;

    // Pieces for the connection in a feed step: bytes in one write, or the end of the connection.
    void feed(const std::string& bytes);
    void feedClose();
    // Pieces a feed step has written (or failed to write) and closes it has made, so far.
    std::size_t fedPieces() const;

    // A loopback port with no listener (bound and released at once).
    static uint16_t unusedPort();

private:
    struct Connection {
        int fd = -1;
        std::string bytes;     // everything received
        std::string unparsed;  // received but not yet split into frames
        std::vector<std::string> frames;
        std::size_t taken = 0;   // frames taken by ReadFrames and Reply steps
        std::size_t answered = 0; // frames handed to the answerer
        std::size_t written = 0;  // of those, the ones whose answers are written whole
        bool closedByPeer = false;
        bool badFrame = false;
    };

    void acceptLoop();
    void serve(std::size_t number);
    std::vector<TcpScriptStep> scriptFor(std::size_t number) const;
    bool runStep(std::size_t number, const TcpScriptStep& step);
    bool readUntilFrames(std::size_t number, std::size_t frames);
    // Waits up to timeoutMs (-1: for ever) for data; true also when the wait ran out or
    // alsoWakeFd became readable (it is drained).
    bool readOnce(std::size_t number, int timeoutMs = -1, int alsoWakeFd = -1);
    bool sendFlushedPieces(int fd, const std::vector<std::string>& pieces);
    bool waitUntilAcknowledged(int fd);
    bool waitForPiecePermit();
    bool feedPieces(std::size_t number, int fd);
    void wakeFeed();
    void splitFrames(Connection& connection);
    bool answerNewFrames(std::size_t number);
    // Keeps reading (and answering) the connection while the gate is shut.
    bool waitGate(std::size_t number, const std::string& gate);
    void closeConnection(std::size_t number);
    template <typename Predicate>
    bool waitFor(double timeoutSeconds, Predicate predicate) const;

    LoopbackListener m_listener;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    std::vector<TcpScriptStep> m_defaultScript;
    TcpScriptStep::Responder m_answerer;
    std::map<std::size_t, std::vector<TcpScriptStep>> m_scripts;
    std::set<std::string> m_openGates;
    std::set<std::string> m_waitingGates;
    std::vector<Connection> m_connections;
    std::size_t m_finished = 0;
    std::size_t m_flushedPieces = 0;
    std::size_t m_piecePermits = 0;
    struct FeedPiece {
        std::string bytes;
        bool close = false;
    };
    std::deque<FeedPiece> m_feed;
    std::size_t m_fedPieces = 0;
    int m_feedPipe[2] = {-1, -1}; // wakes a feed step's poll

    std::thread m_acceptThread;
    std::vector<std::thread> m_threads;
};

} // namespace eng::test
