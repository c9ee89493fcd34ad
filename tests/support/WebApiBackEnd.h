#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/HttpTestServer.h"

namespace eng::test {

// Loopback back end of the web API. Requests arrive hex-encoded in the query ("?v="), each a
// signed record (148-byte head and body) followed by the web client's 32-character packet
// signature. The back end decodes them, checks the head and both signatures with the keys it
// is given, records them and answers the reply scripted for the message id, hex-encoded.
//
// A second server stands for the tracking address: it records what arrives there the same
// way and answers every request with a reply that the app must never read (by default result
// 107, which would show the back-to-login box if it were read).
//
// Unscripted message ids and requests that fail a check get HTTP 404, which the app sees as a
// transport failure.
class WebApiBackEnd {
public:
    // The signing constant appended to a record before it is hashed, and the web client's
    // packet constant.
    struct Keys {
        std::string signSecret;
        std::string packetConstant;
    };

    // One decoded request.
    struct Request {
        std::string record;        // the signed record, without the packet signature
        int msgType = -1;          // at offset 36; -1 when the record is shorter than the head
        bool headOk = false;       // head length 148 at offset 32 and at least 148 bytes
        bool signatureOk = false;  // bytes 0..31 are the record's signature
        bool packetOk = false;     // the trailing 32 characters sign the record
        std::string method;
        std::string target; // path and query as sent
    };

    explicit WebApiBackEnd(const Keys& keys);
    // The servers stop first: their threads answer from the members below them.
    ~WebApiBackEnd()
    {
        m_api.stop();
        m_tracking.stop();
    }
    WebApiBackEnd(const WebApiBackEnd&) = delete;
    WebApiBackEnd& operator=(const WebApiBackEnd&) = delete;

    // "http://127.0.0.1:<port>/" of the web API and of the tracking address.
    std::string apiUrl() const;
    std::string trackingUrl() const;
    // The text of a "server.conf" whose "release" and "test" sections name these addresses
    // (and `resourceUrl`).
    std::string serverConf(const std::string& resourceUrl = "http://127.0.0.1:9/") const;

    // The reply bytes for a message id (used for every later request of that id).
    void answer(int msgType, const std::string& replyBytes);
    // A reply of a result code followed by `payload` (a zero-terminated text for a failure).
    void answerResult(int msgType, int32_t result, const std::string& payload = std::string());
    // Replies used once each, in order, before the standing reply of the id: the bytes, or a
    // transport failure (HTTP 404). With a gate the reply waits until release(gate).
    void queueAnswer(int msgType, const std::string& replyBytes, const std::string& gate = std::string());
    void queueResult(int msgType, int32_t result, const std::string& payload = std::string(),
                     const std::string& gate = std::string());
    void queueFailure(int msgType, const std::string& gate = std::string());
    std::size_t queuedAnswers(int msgType) const;
    // Opens a gate for good: held replies go out, later ones pass at once.
    void release(const std::string& gate);
    // True once at least `count` replies wait at the gate (false after the real-time limit).
    bool waitUntilHeld(const std::string& gate, std::size_t count = 1, double timeoutSeconds = 5) const;
    // The reply of the tracking address.
    void answerTracking(const std::string& replyBytes);
    // Every later answer (of both addresses) goes out this long after its request arrived, as
    // over a slow network (benchmarks).
    void setAnswerDelay(std::chrono::milliseconds delay) { m_delayMs.store(delay.count()); }

    std::vector<Request> requests() const;
    std::vector<Request> trackingRequests() const;
    bool waitForRequests(std::size_t count, double timeoutSeconds = 5) const;
    bool waitForTrackingRequests(std::size_t count, double timeoutSeconds = 5) const;

    // Record helpers.
    static std::string ResultReply(int32_t result, const std::string& payload);
    static int32_t I32At(const std::string& bytes, std::size_t offset);
    static std::string HexOf(const std::string& bytes);
    static bool FromHex(const std::string& hex, std::string& bytes);
    static std::string Md5Hex(const std::string& bytes);

private:
    Request decode(const HttpRecordedRequest& request) const;
    bool respond(const HttpRecordedRequest& request, HttpReply& reply, bool tracking);

    Keys m_keys;
    HttpTestServer m_api;
    HttpTestServer m_tracking;
    bool waitForCount(const std::vector<Request>& list, std::size_t count, double timeoutSeconds) const;

    std::atomic<long long> m_delayMs{0};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    struct Queued {
        std::string bytes;
        bool failure = false;
        std::string gate;
    };
    void queue(int msgType, const Queued& queued);

    std::map<int, std::string> m_replies;
    std::map<int, std::deque<Queued>> m_queued;
    std::string m_trackingReply;
    std::vector<Request> m_requests;
    std::vector<Request> m_trackingRequests;
};

} // namespace eng::test
