#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

using HttpRequestCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP request: address, method, body, header lines, a tag and the completion callback.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;
    // Autoreleased (main thread).
    static HttpRequest* create();

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }

    void setUrl(const std::string& url) { m_url = url; }
    const char* getUrl() const { return m_url.c_str(); }

    void setRequestData(const char* buffer, std::size_t length);
    char* getRequestData() { return m_data.empty() ? nullptr : m_data.data(); }
    std::size_t getRequestDataSize() const { return m_data.size(); }

    void setTag(const std::string& tag) { m_tag = tag; }
    const char* getTag() const { return m_tag.c_str(); }

    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Lines of the form "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

    void setResponseCallback(const HttpRequestCallback& callback) { m_callback = callback; }
    const HttpRequestCallback& getCallback() const { return m_callback; }

private:
    Type m_type = Type::UNKNOWN;
    std::string m_url;
    std::vector<char> m_data;
    std::string m_tag;
    void* m_userData = nullptr;
    std::vector<std::string> m_headers;
    HttpRequestCallback m_callback;
};

} // namespace eng
