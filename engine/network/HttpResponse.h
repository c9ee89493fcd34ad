#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class HttpRequest;

// The answer to one HttpRequest (which it retains).
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }

    // HTTP status 200-299 and no transfer error.
    bool isSucceed() const;

    std::vector<char>* getResponseData() { return &m_data; }
    std::string getResponseDataString() const { return std::string(m_data.begin(), m_data.end()); }
    // Raw header block (status line and header lines of the final answer).
    std::vector<char>* getResponseHeader() { return &m_header; }
    // 0 when no answer arrived.
    long getResponseCode() const { return m_code; }
    // Empty text when the transfer worked.
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setResponseData(const std::vector<char>& data) { m_data = data; }
    void setResponseDataString(const std::string& text) { m_data.assign(text.begin(), text.end()); }
    void setResponseHeader(const std::vector<char>& header) { m_header = header; }
    void setResponseCode(long code) { m_code = code; }
    void setErrorBuffer(const std::string& text) { m_error = text; }

private:
    HttpRequest* m_request = nullptr;
    std::vector<char> m_data;
    std::vector<char> m_header;
    long m_code = 0;
    std::string m_error;
};

} // namespace eng
