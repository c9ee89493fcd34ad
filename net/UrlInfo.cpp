#include "net/UrlInfo.h"

#include "net/HostInfo.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// True when the text starts with "scheme:" (a letter, then letters, digits, "+", "-" or ".").
bool hasScheme(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char ch : text) {
        if (ch == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.')
            return false;
    }
    return false;
}

// A path starting with "/" without its "." and ".." segments.
std::string removeDotSegments(const std::string& path)
{
    std::vector<std::string> kept;
    bool endsWithSlash = false;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        endsWithSlash = segment == "." || segment == "..";
        if (segment == ".." && !kept.empty())
            kept.pop_back();
        else if (!endsWithSlash)
            kept.push_back(segment);
        start = end + 1;
    }
    std::string out;
    for (const std::string& segment : kept)
        out += "/" + segment;
    return endsWithSlash || out.empty() ? out + "/" : out;
}

// The reference's path with dot segments removed, followed by its query.
std::string cleanPath(const std::string& reference)
{
    const std::size_t query = reference.find('?');
    const std::string path = reference.substr(0, query);
    return removeDotSegments(path) + (query == std::string::npos ? std::string() : reference.substr(query));
}

} // namespace

std::string UrlInfo::ResolveReference(const std::string& base, const std::string& target)
{
    const std::string reference = target.substr(0, target.find('#')); // a fragment is never sent
    if (reference.empty())
        return base.substr(0, base.find('#'));
    if (hasScheme(reference))
        return reference;
    const std::size_t mark = base.find("://");
    const std::string scheme = mark == std::string::npos ? "http" : base.substr(0, mark);
    if (reference.compare(0, 2, "//") == 0)
        return scheme + ":" + reference;
    const std::size_t hostStart = mark == std::string::npos ? 0 : mark + 3;
    const std::size_t pathStart = std::min(base.find_first_of("/?#", hostStart), base.size());
    const std::string origin = scheme + "://" + base.substr(hostStart, pathStart - hostStart);
    std::string path = base.substr(pathStart, base.find_first_of("?#", pathStart) - pathStart);
    if (path.empty())
        path = "/";
    if (reference[0] == '?')
        return origin + path + reference;
    if (reference[0] == '/')
        return origin + cleanPath(reference);
    return origin + cleanPath(path.substr(0, path.rfind('/') + 1) + reference);
}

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
