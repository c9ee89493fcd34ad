/*
 * Stands in for the HTTP client's transport, so that a test decides what each request receives and
 * can look at what was sent. The recorder and the hook it installs share one State, whose mutex
 * guards the rules and the request log, because the hook may run on worker threads while the test
 * reads. A request is logged first and then matched against the rules, newest first; without a
 * match it goes through to the client or gets a 404.
 */
#include "support/HttpRecorder.h"

#include <algorithm>
#include <mutex>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace eng::test {

namespace {

struct Rule {
    std::string fragment;
    // Zero stands for a failure without any HTTP reply; fail leaves it so and sets only the error.
    long status = 0;
    std::string body;
    std::vector<std::string> headers;
    std::string error;
};

const char* methodName(HttpRequest::Type type)
{
    switch (type) {
    case HttpRequest::Type::GET: return "GET";
    case HttpRequest::Type::POST: return "POST";
    case HttpRequest::Type::PUT: return "PUT";
    case HttpRequest::Type::DELETE: return "DELETE";
    default: return "UNKNOWN";
    }
}

RecordedRequest recordOf(HttpRequest* request)
{
    RecordedRequest r;
    r.method = methodName(request->getRequestType());
    r.url = request->getUrl();
    // The size is passed along, so a body with zero bytes in it is copied whole; without data the
    // body stays empty.
    if (request->getRequestData())
        r.body.assign(request->getRequestData(), request->getRequestDataSize());
    r.headers = request->getHeaders();
    r.tag = request->getTag();
    // This runs inside the hook, so the id is that of the thread which carries out the request.
    r.thread = std::this_thread::get_id();
    return r;
}

void fill(HttpResponse* response, const Rule& rule)
{
    response->setResponseCode(rule.status);
    response->setResponseDataString(rule.body);
    response->setErrorBuffer(rule.error);
    // A failed transfer has no status line, so no header block is set.
    if (rule.status == 0)
        return;
    // Builds the raw header block: a status line without a reason phrase, the rule's lines, then a
    // blank line, each ended by CR LF. Status 200 with "X-A: 1" gives "HTTP/1.1 200", "X-A: 1" and
    // the blank line.
    std::string header = "HTTP/1.1 " + std::to_string(rule.status) + "\r\n";
    for (const std::string& line : rule.headers)
        header += line + "\r\n";
    header += "\r\n";
    response->setResponseHeader(std::vector<char>(header.begin(), header.end()));
}

} // namespace

// Owned jointly by the recorder and the hook, so it lives on for a hook that outlasts the
// recorder.
struct HttpRecorder::State {
    std::mutex mutex;
    bool active = true;
    bool passThrough = false;
    std::vector<Rule> rules;
    std::vector<RecordedRequest> requests;

    // True means the response has been filled in; false leaves the request to the client. The lock
    // is held throughout, which also keeps the url reference into the log valid. After the
    // recorder is gone nothing is logged.
    bool handle(HttpRequest* request, HttpResponse* response)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!active)
            return false;
        requests.push_back(recordOf(request));
        const std::string& url = requests.back().url;
        // Searching from the back lets a later rule override an earlier one: after answers of 200
        // and then 500 for the same fragment, a request gets 500.
        auto rule = std::find_if(rules.rbegin(), rules.rend(),
                                 [&](const Rule& r) { return url.find(r.fragment) != std::string::npos; });
        if (rule != rules.rend()) {
            fill(response, *rule);
            return true;
        }
        if (passThrough)
            return false;
        Rule missing;
        missing.status = 404;
        fill(response, missing);
        return true;
    }
};

HttpRecorder::HttpRecorder() : m_state(std::make_shared<State>()) { install(); }

HttpRecorder::~HttpRecorder()
{
    // The client may already be gone; the hook it keeps turns into a pass-through.
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->active = false;
}

void HttpRecorder::install()
{
    // The hook captures the shared state and not the recorder, so it never touches a destroyed
    // recorder.
    std::shared_ptr<State> state = m_state;
    HttpClient::getInstance()->setTransportHook(
        [state](HttpRequest* request, HttpResponse* response) { return state->handle(request, response); });
}

void HttpRecorder::answer(const std::string& urlFragment, long status, const std::string& body,
                          const std::vector<std::string>& headers)
{
    Rule rule;
    rule.fragment = urlFragment;
    rule.status = status;
    rule.body = body;
    rule.headers = headers;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->rules.push_back(rule);
}

void HttpRecorder::fail(const std::string& urlFragment, const std::string& error)
{
    Rule rule;
    rule.fragment = urlFragment;
    rule.error = error;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->rules.push_back(rule);
}

void HttpRecorder::setPassThrough(bool passThrough)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->passThrough = passThrough;
}

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<RecordedRequest> HttpRecorder::requests() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->requests;
}

int HttpRecorder::count(const std::string& urlFragment) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return static_cast<int>(std::count_if(m_state->requests.begin(), m_state->requests.end(), [&](const auto& r) {
        return r.url.find(urlFragment) != std::string::npos;
    }));
}

// Forgets only the logged requests; the rules and the pass-through setting stay.
void HttpRecorder::clear()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->requests.clear();
}

} // namespace eng::test
