#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

// One request that reached the engine HTTP client's transport.
struct RecordedRequest {
    std::string method; // "GET", "POST", "PUT", "DELETE", "UNKNOWN"
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    std::string tag;
    std::thread::id thread;
};

// Answers the engine HTTP client's requests from a script and records them, through the
// client's transport hook (installed on construction). Rules match a URL fragment; the latest
// matching rule wins. Requests no rule matches get 404, or reach the network with
// setPassThrough(true). After the recorder dies every request reaches the network.
// Thread-safe (the hook runs on the client's threads).
class HttpRecorder {
public:
    HttpRecorder();
    ~HttpRecorder();
    HttpRecorder(const HttpRecorder&) = delete;
    HttpRecorder& operator=(const HttpRecorder&) = delete;

    // Installs the hook again (after HttpClient::destroyInstance, for one).
    void install();

    // Status, body bytes and header lines ("Name: value").
    void answer(const std::string& urlFragment, long status, const std::string& body,
                const std::vector<std::string>& headers = {});
    // No answer arrives: status 0 and the error text.
    void fail(const std::string& urlFragment, const std::string& error = "Could not resolve host");
    void setPassThrough(bool passThrough);

    std::vector<RecordedRequest> requests() const;
    // Requests whose URL holds the fragment.
    int count(const std::string& urlFragment) const;
    void clear();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace eng::test
