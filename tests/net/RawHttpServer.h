/*
 * Accepts loopback connections on one thread and serves each on a thread of its own, which reads a
 * request, records it, picks the next scripted answer and sends its pieces. The scripted answers,
 * the recorded requests and the lists of descriptors and threads are shared under one mutex. One
 * condition variable signals both a newly recorded request and the release of held pieces, so
 * waiters have to check their own condition. Answers are counted over all connections, not for
 * each one.
 */
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

namespace nettest {

// Loopback server that records every request byte for byte and answers with scripted raw
// bytes (one write per piece), then closes or keeps the connection for the next request.
class RawHttpServer {
public:
    static constexpr std::size_t kNoHold = static_cast<std::size_t>(-1);

    struct Answer {
        std::vector<std::string> pieces;
        // When false, serve() goes back to reading the next request from the same connection.
        bool close = true;
        // Pieces from this index on wait for release().
        std::size_t holdFrom = kNoHold;
    };

    RawHttpServer()
    {
        // The listener is open before the thread starts, so port() and url() are usable once the
        // constructor returns.
        m_listener.open();
        m_thread = std::thread([this] { acceptLoop(); });
    }

    ~RawHttpServer()
    {
        // The order matters. Held answers are let go first, then the accept thread is joined so
        // that no connection can be added after the swap below.
        release();
        m_listener.wake();
        m_thread.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The sockets are shut down, not closed, which ends a blocked recv(); the serving
            // thread still owns the descriptor and closes it. The threads are joined outside the
            // lock because serve() takes it once more before it ends.
            for (int fd : m_open)
                ::shutdown(fd, SHUT_RDWR);
            threads.swap(m_connections);
        }
        for (auto& thread : threads)
            thread.join();
    }

    uint16_t port() const { return m_listener.port(); }
    std::string url(const std::string& pathAndQuery) const
    {
        return "http://127.0.0.1:" + std::to_string(port()) + pathAndQuery;
    }

    // Answers used in order over all requests; the last one repeats.
    void setAnswers(const std::vector<Answer>& answers)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers = answers;
    }

    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

    int connections() const { return m_accepted; }

    bool waitForRequests(std::size_t count, double timeoutSeconds)
    {
        // A request is counted as soon as it is read, before its answer is sent, so this can
        // succeed while the answer is still held.
        return eng::test::waitWithin(m_mutex, m_changed, timeoutSeconds, [&] { return m_requests.size() >= count; });
    }

    // Lets held pieces go, for good.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    void acceptLoop()
    {
        while (true) {
            const int fd = m_listener.acceptNext();
            if (fd < 0)
                return;
            ++m_accepted;
            std::lock_guard<std::mutex> lock(m_mutex);
            // Listed before the thread starts, so serve() finds the descriptor when it comes to
            // remove it.
            m_open.push_back(fd);
            m_connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    // One request: the header and, with a Content-Length, the body.
    bool readRequest(int fd, std::string& buffer, std::string& request)
    {
        while (true) {
            // The buffer outlives the call because one recv() may bring the start of the next
            // request. With the blank line at index 20 and a length of 5, 20 + 4 + 5 = 29 bytes
            // are taken and the rest stays.
            const std::size_t end = buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                const std::size_t field = buffer.find("Content-Length:");
                // A match beyond the header's end belongs to the body and is ignored. The 15 skips
                // the field name with its colon; stoul skips the space after it.
                if (field != std::string::npos && field < end)
                    length = std::stoul(buffer.substr(field + 15));
                if (buffer.size() >= end + 4 + length) {
                    request = buffer.substr(0, end + 4 + length);
                    buffer.erase(0, end + 4 + length);
                    return true;
                }
            }
            char chunk[4096];
            const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
            if (got <= 0)
                return false;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void serve(int fd)
    {
        std::string buffer, request;
        while (readRequest(fd, buffer, request)) {
            Answer answer;
            {
                // The lock is dropped before sending, so a held answer does not block other
                // connections or requests().
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
                m_changed.notify_all();
                // With two answers, requests one, two and three get indexes 0, 1 and 1. With none
                // set, the default answer sends nothing and closes.
                if (!m_answers.empty())
                    answer = m_answers[std::min(m_served++, m_answers.size() - 1)];
            }
            // kNoHold is the largest size_t, which no index reaches. MSG_NOSIGNAL makes a send to
            // a closed peer return an error instead of raising SIGPIPE and ending the process.
            for (std::size_t i = 0; i < answer.pieces.size(); ++i) {
                if (i == answer.holdFrom)
                    waitForRelease();
                ::send(fd, answer.pieces[i].data(), answer.pieces[i].size(), MSG_NOSIGNAL);
            }
            if (answer.close)
                break;
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_open.begin(); it != m_open.end(); ++it) {
            if (*it == fd) {
                m_open.erase(it);
                break;
            }
        }
    }

    void waitForRelease()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is needed because each recorded request notifies too. The flag is not
        // reset, so later holds pass at once.
        m_changed.wait(lock, [this] { return m_released; });
    }

    eng::test::LoopbackListener m_listener;
    std::atomic<int> m_accepted{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    std::vector<Answer> m_answers;
    std::size_t m_served = 0;
    std::vector<std::string> m_requests;
    std::vector<int> m_open;
    std::vector<std::thread> m_connections;
    std::thread m_thread;
};

} // namespace nettest
