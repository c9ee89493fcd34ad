/*
 * Runs a loopback TCP server in which each accepted connection plays a list of steps on its own
 * thread, so a test can control what a client receives and when. The accept thread appends a
 * connection and starts serve(), which passes each step to runStep(). Reads go through readOnce(),
 * which cuts the bytes into frames and hands them to the answerer. m_mutex guards the state shared
 * with the test thread, and m_changed is notified as that state changes, so the wait helpers can
 * watch it. The sockets' polls also watch the listener's wake descriptor, which stop() uses to end
 * them.
 */
#include "TcpTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace eng::test {

// The length is written as given, high byte first, so a test can announce more or fewer bytes than
// follow. Length 300 (0x012C) puts 0x01 in head[2] and 0x2C in head[3]; head[1] stays zero.
std::string tcpFrameHead(uint8_t marker, uint16_t length)
{
    std::string head(4, '\0');
    head[0] = static_cast<char>(marker);
    head[2] = static_cast<char>(length >> 8);
    head[3] = static_cast<char>(length & 0xFF);
    return head;
}

// The length counts the head too: a 5-byte payload gets length 9. It has to fit 16 bits, so a
// payload may hold at most 65531 bytes.
std::string tcpFrame(const std::string& payload)
{
    return tcpFrameHead(0x03, static_cast<uint16_t>(payload.size() + 4)) + payload;
}

TcpScriptStep TcpScriptStep::readFrames(std::size_t count)
{
    TcpScriptStep step;
    step.kind = Kind::ReadFrames;
    step.count = count;
    return step;
}

TcpScriptStep TcpScriptStep::send(const std::string& bytes)
{
    return sendPieces({bytes});
}

TcpScriptStep TcpScriptStep::sendPieces(const std::vector<std::string>& pieces)
{
    TcpScriptStep step;
    step.kind = Kind::Send;
    step.pieces = pieces;
    return step;
}

// Builds the same step as sendPieces(); only the kind differs, and runStep() picks the paced
// writing by it.
TcpScriptStep TcpScriptStep::sendFlushed(const std::vector<std::string>& pieces)
{
    TcpScriptStep step = sendPieces(pieces);
    step.kind = Kind::SendFlushed;
    return step;
}

TcpScriptStep TcpScriptStep::sendFrames(const std::vector<std::string>& payloads)
{
    std::string merged;
    for (const std::string& payload : payloads)
        merged += tcpFrame(payload);
    return send(merged);
}

TcpScriptStep TcpScriptStep::reply(Responder responder)
{
    TcpScriptStep step;
    step.kind = Kind::Reply;
    step.responder = std::move(responder);
    return step;
}

TcpScriptStep TcpScriptStep::waitGate(const std::string& name)
{
    TcpScriptStep step;
    step.kind = Kind::Gate;
    step.gate = name;
    return step;
}

TcpScriptStep TcpScriptStep::feed()
{
    TcpScriptStep step;
    step.kind = Kind::Feed;
    return step;
}

TcpScriptStep TcpScriptStep::stall()
{
    TcpScriptStep step;
    step.kind = Kind::Stall;
    return step;
}

TcpScriptStep TcpScriptStep::close()
{
    TcpScriptStep step;
    step.kind = Kind::Close;
    return step;
}

TcpTestServer::TcpTestServer()
{
    // Non-blocking at both ends: a writer must not hang on a full pipe, nor a reader on one that
    // another connection's thread has just drained. If the pipe can't be made, both ends stay -1
    // and feedPieces() relies on its timed check alone.
    if (pipe2(m_feedPipe, O_NONBLOCK | O_CLOEXEC) != 0)
        m_feedPipe[0] = m_feedPipe[1] = -1;
}

// The threads are joined before the pipe closes, because a feed step may still be polling its read
// end.
TcpTestServer::~TcpTestServer()
{
    stop();
    for (int fd : m_feedPipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

// A connection copies its script when its thread starts, so a later change affects only
// connections that have not fetched theirs yet.
void TcpTestServer::setScript(const std::vector<TcpScriptStep>& steps)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultScript = steps;
}

void TcpTestServer::setScriptFor(std::size_t connection, const std::vector<TcpScriptStep>& steps)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[connection] = steps;
}

void TcpTestServer::setAnswerer(TcpScriptStep::Responder answerer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerer = std::move(answerer);
}

bool TcpTestServer::start(uint16_t port)
{
    // A server that is already listening keeps its port; the argument is then ignored.
    if (m_listener.isOpen())
        return true;
    if (!m_listener.open(port))
        return false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void TcpTestServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Covers a server that was never started and a second call, such as the destructor's after
        // an explicit stop().
        if (m_stopping || !m_listener.isOpen())
            return;
        m_stopping = true;
        for (Connection& connection : m_connections) {
            // Shut down but not closed: this ends a blocked send or receive, while the descriptor
            // number stays reserved until the connection's thread has finished with it.
            if (connection.fd >= 0)
                shutdown(connection.fd, SHUT_RDWR);
        }
    }
    m_changed.notify_all();
    m_listener.wake();
    // The accept thread goes first, as it is the one that adds to m_threads; after this join the
    // list can be walked without the lock.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    // Joined without holding m_mutex, since the threads need it to finish their steps and close
    // their sockets.
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Connection& connection : m_connections) {
        if (connection.fd >= 0)
            ::close(connection.fd);
        connection.fd = -1;
    }
    m_listener.close();
}

void TcpTestServer::acceptLoop()
{
    for (;;) {
        int fd = m_listener.acceptNext();
        if (fd < 0)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        // stop() sets the flag and shuts down the known connections under this same lock. A socket
        // accepted after that would be missed, so it is closed here and gets no thread.
        if (m_stopping) {
            ::close(fd);
            return;
        }
        Connection connection;
        connection.fd = fd;
        m_connections.push_back(connection);
        // Connections are never removed, so the index stays valid for good. A reference would not
        // survive the vector growing, which is why the other methods look up m_connections[number]
        // again under the lock.
        std::size_t number = m_connections.size() - 1;
        m_threads.emplace_back([this, number] { serve(number); });
        m_changed.notify_all();
    }
}

// Returns a copy, so the steps run without the lock. An empty script set for a number still counts
// as found and replaces the default.
std::vector<TcpScriptStep> TcpTestServer::scriptFor(std::size_t number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_scripts.find(number);
    return found != m_scripts.end() ? found->second : m_defaultScript;
}

void TcpTestServer::serve(std::size_t number)
{
    bool open = true;
    for (const TcpScriptStep& step : scriptFor(number)) {
        open = runStep(number, step);
        if (!open)
            break;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted also when a step failed or closed the connection, and before the socket is
        // closed, so a test that sees the count may still find the connection open.
        ++m_finished;
    }
    m_changed.notify_all();
    while (open && readOnce(number)) {
    }
    closeConnection(number);
}

// Returns false when the connection is to end, which skips the remaining steps. The copied fd
// stays usable because only this thread closes it while the steps run.
bool TcpTestServer::runStep(std::size_t number, const TcpScriptStep& step)
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_connections[number].fd;
    }
    switch (step.kind) {
    case TcpScriptStep::Kind::ReadFrames:
        return readUntilFrames(number, step.count);
    case TcpScriptStep::Kind::Send:
        // Written back to back with no pause, so the client may receive several pieces in one
        // read; SendFlushed is the kind that keeps them apart.
        for (const std::string& piece : step.pieces) {
            if (!sendAllBytes(fd, piece))
                return false;
        }
        return true;
    case TcpScriptStep::Kind::SendFlushed:
        return sendFlushedPieces(fd, step.pieces);
    case TcpScriptStep::Kind::Reply: {
        if (!readUntilFrames(number, 1))
            return false;
        std::string payload;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Connection& connection = m_connections[number];
            // readUntilFrames() has just moved taken past the frame, so the frame is at taken - 1.
            // The payload is copied so that the responder runs without the lock.
            payload = connection.frames[connection.taken - 1];
        }
        return sendAllBytes(fd, step.responder(payload));
    }
    case TcpScriptStep::Kind::Gate:
        return waitGate(number, step.gate);
    case TcpScriptStep::Kind::Feed:
        return feedPieces(number, fd);
    case TcpScriptStep::Kind::Stall: {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Only stop() ends this wait; other notifications just check the flag again.
        m_changed.wait(lock, [this] { return m_stopping; });
        return false;
    }
    case TcpScriptStep::Kind::Close:
        return false;
    }
    return false;
}

// Frames that came in earlier count if no step has taken them. With taken 1, three frames stored
// and two wanted, the target is 3 and it returns without reading. On failure taken is left as it
// was.
bool TcpTestServer::readUntilFrames(std::size_t number, std::size_t frames)
{
    std::size_t target;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        target = m_connections[number].taken + frames;
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Connection& connection = m_connections[number];
            if (connection.frames.size() >= target) {
                connection.taken = target;
                return true;
            }
        }
        if (!readOnce(number))
            return false;
    }
}

// Reads one chunk; false when the peer closed, the read failed or the server stops.
bool TcpTestServer::readOnce(std::size_t number, int timeoutMs, int alsoWakeFd)
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_connections[number].fd;
    }
    pollfd entries[3] = {{fd, POLLIN, 0}, {m_listener.wakeFd(), POLLIN, 0}, {alsoWakeFd, POLLIN, 0}};
    int ready = poll(entries, alsoWakeFd >= 0 ? 3 : 2, timeoutMs);
    // An interrupted poll counts as a wait without data; callers loop and check their own
    // condition again.
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    // Checked before the data, so a stopping server reads no more. The descriptor is not drained
    // here because the other connections' threads poll it too.
    if (entries[1].revents != 0)
        return false;
    if (alsoWakeFd >= 0 && entries[2].revents != 0) {
        // The bytes carry no meaning. If more than 64 are waiting, the rest only make the next
        // poll return at once.
        char drained[64];
        const ssize_t wakes = read(alsoWakeFd, drained, sizeof(drained));
        (void)wakes;
        // Only the feed pipe was ready: going on to recv would block on a silent client.
        if ((entries[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            return true;
    }
    char buffer[16384];
    ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
    if (got < 0 && errno == EINTR)
        return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    Connection& connection = m_connections[number];
    if (got <= 0) {
        // The shutdown in stop() also makes recv return 0, so an end seen while stopping is not
        // put down to the peer. A receive error before that is.
        connection.closedByPeer = !m_stopping;
        m_changed.notify_all();
        return false;
    }
    connection.bytes.append(buffer, static_cast<std::size_t>(got));
    connection.unparsed.append(buffer, static_cast<std::size_t>(got));
    splitFrames(connection);
    m_changed.notify_all();
    // answerNewFrames() locks the same mutex, which is not recursive, and writes to the socket,
    // which may block.
    lock.unlock();
    return answerNewFrames(number);
}

// Hands every frame not yet answered to the answerer and writes its answers.
bool TcpTestServer::answerNewFrames(std::size_t number)
{
    for (;;) {
        std::string payload;
        int fd;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Connection& connection = m_connections[number];
            if (!m_answerer || connection.answered >= connection.frames.size())
                return true;
            // Counted as handed over before the answerer runs, whereas written rises only after
            // the whole answer is sent. answeredAll() uses written, so it stays false in between.
            payload = connection.frames[connection.answered++];
            fd = connection.fd;
        }
        // Called without the lock, so an answerer may use the server's own queries. Several
        // connections can be in it at once, each on its own thread.
        std::string answer = m_answerer(payload);
        if (!answer.empty() && !sendAllBytes(fd, answer))
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections[number].written;
    }
}

// The caller holds m_mutex. For the bytes 03 00 00 09 and five more, length is 9: the five are
// stored as the payload and all nine leave the buffer.
void TcpTestServer::splitFrames(Connection& connection)
{
    std::string& data = connection.unparsed;
    while (!connection.badFrame && data.size() >= 4) {
        std::size_t length = (static_cast<uint8_t>(data[2]) << 8) | static_cast<uint8_t>(data[3]);
        if (static_cast<uint8_t>(data[0]) != 0x03 || length <= 4) {
            // Final for the connection: with no reliable length there is no next frame start to
            // find. Later bytes are still recorded, but give no more frames. A head with length 4,
            // an empty payload, ends here too.
            connection.badFrame = true;
            return;
        }
        // An incomplete frame stays in unparsed until a later read brings the rest.
        if (data.size() < length)
            return;
        connection.frames.push_back(data.substr(4, length - 4));
        data.erase(0, length);
    }
}

bool TcpTestServer::sendFlushedPieces(int fd, const std::vector<std::string>& pieces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The first piece needs no permit, so three pieces use up two calls of sendNextPiece().
        if (i > 0 && !waitForPiecePermit())
            return false;
        if (!sendAllBytes(fd, pieces[i]) || !waitUntilAcknowledged(fd))
            return false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_flushedPieces;
        }
        m_changed.notify_all();
    }
    return true;
}

// Waits until the send queue is empty: the peer's kernel has acknowledged every byte, so
// they all wait in its receive queue. False when the server stops, the peer closes or the
// socket fails.
bool TcpTestServer::waitUntilAcknowledged(int fd)
{
    for (;;) {
        int queued = 0;
        if (ioctl(fd, SIOCOUTQ, &queued) != 0)
            return false;
        if (queued == 0)
            return true;
        // A peer that closed (or reset) never takes the rest.
        pollfd peer{fd, POLLRDHUP, 0};
        if (poll(&peer, 1, 0) > 0 && (peer.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
            return false;
        pollfd wake{m_listener.wakeFd(), POLLIN, 0};
        // 20000 ns, or 20 microseconds: the wait on the wake descriptor is both the pause between
        // checks and the way stop() ends the loop.
        const timespec shortWait{0, 20000}; // loopback acknowledges within microseconds
        if (ppoll(&wake, 1, &shortWait, nullptr) > 0)
            return false;
    }
}

// Permits are a count shared by all connections: those given early are kept, and each lets one
// piece through.
bool TcpTestServer::waitForPiecePermit()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopping || m_piecePermits > 0; });
    if (m_stopping)
        return false;
    --m_piecePermits;
    return true;
}

bool TcpTestServer::feedPieces(std::size_t number, int fd)
{
    // The feed pipe is shared, so another connection's feed step may drain the wake byte meant for
    // this one. The timeout limits how long a queued piece can then go unnoticed.
    constexpr int kFeedCheckMs = 50;
    for (;;) {
        // Left empty with close false, it means that nothing was queued for this connection, and
        // the loop reads instead.
        FeedPiece piece;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return false;
            // Pieces go to the newest connection only: an old one may be closing.
            if (!m_feed.empty() && number + 1 == m_connections.size()) {
                piece = std::move(m_feed.front());
                m_feed.pop_front();
            }
        }
        if (piece.close || !piece.bytes.empty()) {
            // A close piece writes nothing and leaves this false, so it is counted in m_fedPieces
            // and then ends the connection just as a failed write does.
            const bool written = !piece.close && sendAllBytes(fd, piece.bytes) && waitUntilAcknowledged(fd);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_fedPieces;
            }
            m_changed.notify_all();
            if (!written)
                return false;
        } else if (!readOnce(number, kFeedCheckMs, m_feedPipe[0])) {
            return false;
        }
    }
}

void TcpTestServer::feed(const std::string& bytes)
{
    // Empty bytes without the close flag are how feedPieces() recognises an empty queue, so such a
    // piece is not queued.
    if (bytes.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_feed.push_back({bytes, false});
    }
    wakeFeed();
}

void TcpTestServer::feedClose()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Queued behind the earlier pieces, so they are written before the connection ends.
        m_feed.push_back({std::string(), true});
    }
    wakeFeed();
}

// A feed step waits in poll, which a condition variable can't wake, hence the byte in the pipe
// besides the notification.
void TcpTestServer::wakeFeed()
{
    m_changed.notify_all();
    const char byte = 1;
    if (m_feedPipe[1] >= 0) {
        const ssize_t written = write(m_feedPipe[1], &byte, 1); // a full pipe wakes it all the same
        (void)written;
    }
}

std::size_t TcpTestServer::fedPieces() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fedPieces;
}

void TcpTestServer::sendNextPiece()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_piecePermits;
    }
    m_changed.notify_all();
}

bool TcpTestServer::waitGate(std::size_t number, const std::string& gate)
{
    // The thread waits in poll, where release() can't wake it, so it looks at the gate again at
    // least every 2 ms or so.
    constexpr int kGateCheckMs = 2;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waitingGates.insert(gate);
    }
    m_changed.notify_all();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping || m_openGates.count(gate) > 0) {
                m_waitingGates.erase(gate);
                // Stopping wins over an open gate, so the script does not go on to its next step
                // during shutdown.
                return !m_stopping;
            }
        }
        if (!readOnce(number, kGateCheckMs)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_waitingGates.erase(gate);
            return false;
        }
    }
}

void TcpTestServer::release(const std::string& gate)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A gate is never shut again: a release before a connection arrives lets it straight
        // through, and so do later visits to the same name.
        m_openGates.insert(gate);
    }
    m_changed.notify_all();
}

void TcpTestServer::closeConnection(std::size_t number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Connection& connection = m_connections[number];
    if (connection.fd >= 0)
        ::close(connection.fd);
    // Cleared under the lock along with the close, so stop() and answeredAll() can't use a number
    // the system has given to another socket. The entry stays, and its frames can still be
    // queried.
    connection.fd = -1;
    m_changed.notify_all();
}

// Grouped by connection in the order of acceptance, not by time of arrival: a late frame on
// connection 0 comes before an early one on connection 1.
std::vector<std::string> TcpTestServer::receivedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> frames;
    for (const Connection& connection : m_connections)
        frames.insert(frames.end(), connection.frames.begin(), connection.frames.end());
    return frames;
}

// A number not accepted yet gives an empty list, the same as a connection that has sent no frame.
std::vector<std::string> TcpTestServer::receivedFrames(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return connection < m_connections.size() ? m_connections[connection].frames : std::vector<std::string>();
}

bool TcpTestServer::answeredAll(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (connection >= m_connections.size())
        return false;
    const Connection& c = m_connections[connection];
    int unacknowledged = 0;
    // The queue is asked under the lock, so the socket can't be closed meanwhile. It covers script
    // writes as well as answers. With no frames received, an empty queue is enough for true; with
    // frames but no answerer, it stays false.
    return c.written == c.frames.size() && c.fd >= 0 && ioctl(c.fd, SIOCOUTQ, &unacknowledged) == 0 &&
           unacknowledged == 0;
}

// Holds frame heads and bytes that formed no frame too, so malformed input can be checked here.
std::string TcpTestServer::receivedBytes(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return connection < m_connections.size() ? m_connections[connection].bytes : std::string();
}

std::size_t TcpTestServer::acceptedConnections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections.size();
}

// A connection ended by a Close step or by stop() is not counted unless the peer's end was seen
// first.
std::size_t TcpTestServer::closedByPeer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t count = 0;
    for (const Connection& connection : m_connections)
        count += connection.closedByPeer ? 1 : 0;
    return count;
}

std::size_t TcpTestServer::finishedScripts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

// The predicates read guarded members without locking, so they count on m_mutex being held while
// they run. Calling a locking method such as receivedFrames() in one would lock the mutex twice.
template <typename Predicate>
bool TcpTestServer::waitFor(double timeoutSeconds, Predicate predicate) const
{
    return waitWithin(m_mutex, m_changed, timeoutSeconds, predicate);
}

// Counts every connection since the start, closed ones included, so a test waiting for a reconnect
// asks for 2.
bool TcpTestServer::waitForConnections(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_connections.size() >= count; });
}

bool TcpTestServer::waitForFrames(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] {
        std::size_t total = 0;
        for (const Connection& connection : m_connections)
            total += connection.frames.size();
        return total >= count;
    });
}

bool TcpTestServer::waitForClosedByPeer(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] {
        std::size_t total = 0;
        for (const Connection& connection : m_connections)
            total += connection.closedByPeer ? 1 : 0;
        return total >= count;
    });
}

bool TcpTestServer::waitForFinishedScripts(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_finished >= count; });
}

// True only while a connection is held there: the name is removed once a connection passes the
// gate or ends at it.
bool TcpTestServer::waitUntilAtGate(const std::string& gate, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_waitingGates.count(gate) > 0; });
}

// The count is a running total that is never reset: after two pieces, waiting for the next means
// asking for 3.
bool TcpTestServer::waitForFlushedPieces(std::size_t count, double timeoutSeconds) const
{
    return waitFor(timeoutSeconds, [&] { return m_flushedPieces >= count; });
}

// Binding to port 0 lets the system pick a free port, which getsockname() then reads back. Nothing
// listens on it, and closing the socket frees it, so it is unused only as of this call. Returns 0
// when a step fails.
uint16_t TcpTestServer::unusedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

} // namespace eng::test
