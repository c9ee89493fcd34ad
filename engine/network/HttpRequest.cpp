#include "engine/network/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create()
{
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setRequestData(const char* buffer, std::size_t length)
{
    if (!buffer || length == 0) {
        m_data.clear();
        return;
    }
    m_data.assign(buffer, buffer + length);
}

} // namespace eng
