#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request)
{
    if (m_request)
        m_request->retain();
}

HttpResponse::~HttpResponse()
{
    if (m_request)
        m_request->release();
}

bool HttpResponse::isSucceed() const
{
    return m_code >= 200 && m_code <= 299 && m_error.empty();
}

} // namespace eng
