#include "net/UrlInfo.h"

#include "net/HostInfo.h"

std::string UrlInfo::CutQuery(const std::string& url)
{
    const std::size_t mark = url.find('?');
    return mark == std::string::npos || mark == 0 ? url : url.substr(0, mark);
}

UrlInfo::UrlInfo(const std::string& url) : m_strUrl(CutQuery(url))
{
    const std::size_t scheme = m_strUrl.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    m_strScheme = m_strUrl.substr(0, hostStart);
    const std::size_t slash = m_strUrl.find('/', hostStart);
    if (slash == std::string::npos) {
        m_strHost = m_strUrl.substr(hostStart);
    } else {
        m_strHost = m_strUrl.substr(hostStart, slash - hostStart);
        m_strPath = m_strUrl.substr(slash);
    }
}

bool UrlInfo::IsEqualUrl(const std::string& url) const
{
    return !url.empty() && m_strUrl == CutQuery(url);
}

std::string UrlInfo::GetSendMsgUrl() const
{
    std::string host = m_pHostInfo ? m_pHostInfo->GetSendHost() : std::string();
    if (host.empty())
        host = m_strHost;
    return m_strScheme + host + m_strPath;
}

void UrlInfo::SetCurUsingError()
{
    if (m_pHostInfo)
        m_pHostInfo->SetCurHostError();
}

bool UrlInfo::IsHaveBackupUrl() const
{
    return m_pHostInfo && m_pHostInfo->IsHaveCanUseHost();
}

void UrlInfo::UseNextBackupUrl()
{
    if (m_pHostInfo)
        m_pHostInfo->UseNextHost();
}
