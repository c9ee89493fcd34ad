#include "support/WebApiBackEnd.h"

#include <chrono>
#include <thread>

#include <mbedtls/md5.h>

namespace eng::test {

namespace {

constexpr std::size_t kHeadSize = 148;
constexpr std::size_t kSignLen = 32;
constexpr int32_t kIgnoredResult = 107;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

HttpReply notFound() { return HttpReply::text(404, "not found"); }

} // namespace

WebApiBackEnd::WebApiBackEnd(const Keys& keys)
    : m_keys(keys), m_trackingReply(ResultReply(kIgnoredResult, std::string("tracking reply\0", 15)))
{
    m_api.setResponder([this](const HttpRecordedRequest& request, HttpReply& reply) {
        return respond(request, reply, false);
    });
    m_tracking.setResponder([this](const HttpRecordedRequest& request, HttpReply& reply) {
        return respond(request, reply, true);
    });
}

std::string WebApiBackEnd::apiUrl() const { return m_api.url("/"); }

std::string WebApiBackEnd::trackingUrl() const { return m_tracking.url("/"); }

std::string WebApiBackEnd::serverConf(const std::string& resourceUrl) const
{
    std::string text;
    for (const char* section : {"release", "test"}) {
        text += std::string("[") + section + "]\n";
        text += "http_url = " + apiUrl() + "\n";
        text += "http_dadian_url = " + trackingUrl() + "\n";
        text += "resource_url = " + resourceUrl + "\n";
    }
    return text;
}

void WebApiBackEnd::answer(int msgType, const std::string& replyBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[msgType] = replyBytes;
}

void WebApiBackEnd::answerResult(int msgType, int32_t result, const std::string& payload)
{
    answer(msgType, ResultReply(result, payload));
}

void WebApiBackEnd::queue(int msgType, const Queued& queued)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queued[msgType].push_back(queued);
}

void WebApiBackEnd::queueAnswer(int msgType, const std::string& replyBytes, const std::string& gate)
{
    queue(msgType, {replyBytes, false, gate});
}

void WebApiBackEnd::queueResult(int msgType, int32_t result, const std::string& payload, const std::string& gate)
{
    queueAnswer(msgType, ResultReply(result, payload), gate);
}

void WebApiBackEnd::queueFailure(int msgType, const std::string& gate) { queue(msgType, {std::string(), true, gate}); }

std::size_t WebApiBackEnd::queuedAnswers(int msgType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_queued.find(msgType);
    return it == m_queued.end() ? 0 : it->second.size();
}

void WebApiBackEnd::release(const std::string& gate) { m_api.release(gate); }

bool WebApiBackEnd::waitUntilHeld(const std::string& gate, std::size_t count, double timeoutSeconds) const
{
    return m_api.waitUntilWaiting(gate, count, timeoutSeconds);
}

void WebApiBackEnd::answerTracking(const std::string& replyBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_trackingReply = replyBytes;
}

std::vector<WebApiBackEnd::Request> WebApiBackEnd::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<WebApiBackEnd::Request> WebApiBackEnd::trackingRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_trackingRequests;
}

bool WebApiBackEnd::waitForCount(const std::vector<Request>& list, std::size_t count, double timeoutSeconds) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [&] { return list.size() >= count; });
}

bool WebApiBackEnd::waitForRequests(std::size_t count, double timeoutSeconds) const
{
    return waitForCount(m_requests, count, timeoutSeconds);
}

bool WebApiBackEnd::waitForTrackingRequests(std::size_t count, double timeoutSeconds) const
{
    return waitForCount(m_trackingRequests, count, timeoutSeconds);
}

WebApiBackEnd::Request WebApiBackEnd::decode(const HttpRecordedRequest& request) const
{
    Request decoded;
    decoded.method = request.method;
    decoded.target = request.target;
    std::string bytes;
    const std::string prefix = "v=";
    if (request.query.compare(0, prefix.size(), prefix) != 0 || !FromHex(request.query.substr(prefix.size()), bytes) ||
        bytes.size() < kSignLen)
        return decoded;
    decoded.record = bytes.substr(0, bytes.size() - kSignLen);
    const std::string packetSign = bytes.substr(bytes.size() - kSignLen);
    decoded.packetOk = packetSign == Md5Hex(decoded.record + m_keys.packetConstant);
    if (decoded.record.size() < kHeadSize)
        return decoded;
    decoded.msgType = I32At(decoded.record, 36);
    decoded.headOk = I32At(decoded.record, 32) == static_cast<int32_t>(kHeadSize);
    decoded.signatureOk = decoded.record.substr(0, kSignLen) == Md5Hex(decoded.record.substr(kSignLen) + m_keys.signSecret);
    return decoded;
}

bool WebApiBackEnd::respond(const HttpRecordedRequest& request, HttpReply& reply, bool tracking)
{
    const Request decoded = decode(request);
    if (const long long delay = m_delayMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    std::lock_guard<std::mutex> lock(m_mutex);
    (tracking ? m_trackingRequests : m_requests).push_back(decoded);
    m_arrived.notify_all();
    if (!decoded.headOk || !decoded.signatureOk || !decoded.packetOk) {
        reply = notFound();
        return true;
    }
    if (tracking) {
        reply = HttpReply::text(200, HexOf(m_trackingReply));
        return true;
    }
    auto queued = m_queued.find(decoded.msgType);
    if (queued != m_queued.end() && !queued->second.empty()) {
        const Queued next = queued->second.front();
        queued->second.pop_front();
        reply = next.failure ? notFound() : HttpReply::text(200, HexOf(next.bytes));
        reply.gate = next.gate;
        return true;
    }
    auto it = m_replies.find(decoded.msgType);
    reply = it == m_replies.end() ? notFound() : HttpReply::text(200, HexOf(it->second));
    return true;
}

std::string WebApiBackEnd::ResultReply(int32_t result, const std::string& payload)
{
    std::string bytes(4, '\0');
    const uint32_t bits = static_cast<uint32_t>(result);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes + payload;
}

int32_t WebApiBackEnd::I32At(const std::string& bytes, std::size_t offset)
{
    if (offset + 4 > bytes.size())
        return 0;
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(bits);
}

std::string WebApiBackEnd::HexOf(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

bool WebApiBackEnd::FromHex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

std::string WebApiBackEnd::Md5Hex(const std::string& bytes)
{
    unsigned char digest[16];
    mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

} // namespace eng::test
