#include "net/HostInfo_Single.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/network/HttpClient.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"

namespace {

constexpr int kDohConnectTimeout = 20;

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// "a.b.c.d:port" or "name:port": the part before the port; IPv6 texts stay whole.
std::string withoutPort(const std::string& host)
{
    const std::size_t colon = host.find(':');
    if (colon == std::string::npos || host.find(':', colon + 1) != std::string::npos)
        return host;
    return host.substr(0, colon);
}

// ":port" written with a host name or IPv4 address, "" without.
std::string portSuffix(const std::string& host)
{
    const std::size_t colon = host.find(':');
    if (colon == std::string::npos || host.find(':', colon + 1) != std::string::npos)
        return std::string();
    return host.substr(colon);
}

bool isIpText(const std::string& host)
{
    int dots = 0, colons = 0;
    bool digitsOnly = true, hexOnly = true;
    for (char ch : host) {
        if (ch == '.')
            ++dots;
        else if (ch == ':')
            ++colons;
        else if (std::isxdigit(static_cast<unsigned char>(ch)))
            digitsOnly = digitsOnly && std::isdigit(static_cast<unsigned char>(ch));
        else
            digitsOnly = hexOnly = false;
    }
    if (host.empty())
        return false;
    if (digitsOnly && colons == 0 && dots == 3)
        return true;
    return hexOnly && colons >= 2 && colons <= 7 && (dots == 0 || dots == 3);
}

} // namespace

HostInfo_Single::HostInfo_Single(const std::string& host)
    : m_strHost(host), m_strUsing(host), m_bIsIpHost(isIpText(withoutPort(host)))
{
}

bool HostInfo_Single::IsEqualHost(const std::string& host)
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_strHost == host;
}

bool HostInfo_Single::knownLocked(const std::string& ip) const
{
    // The address in use counts as used too: a failed last address is never offered again.
    return contains(m_vcDohIp, ip) || contains(m_vcDnsIp, ip) || contains(m_vcUsedIp, ip)
           || (ip == m_strUsing && m_strUsing != m_strHost);
}

void HostInfo_Single::AddDnsIp(const std::string& ip)
{
    if (ip.size() < 7)
        return;
    std::lock_guard<TKMutexLock> lock(m_Lock);
    if (!knownLocked(ip))
        m_vcDnsIp.push_back(ip);
}

void HostInfo_Single::AddDnsIp(const char* ip)
{
    if (ip && *ip)
        AddDnsIp(std::string(ip));
}

std::string HostInfo_Single::GetUsingHost()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_strUsing;
}

std::string HostInfo_Single::GetSendHost()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    const bool address = m_iUseType == USE_DOH_IP || m_iUseType == USE_DNS_IP;
    if (!address || m_strUsing.find(':') != std::string::npos)
        return m_strUsing;
    return m_strUsing + portSuffix(m_strHost);
}

bool HostInfo_Single::IsHaveHostName()
{
    return IsUsingHostName();
}

bool HostInfo_Single::IsUsingHostName()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_iUseType == USE_HOST_NAME && !m_bCurError;
}

bool HostInfo_Single::IsUsingDohIp()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_iUseType == USE_DOH_IP && !m_bCurError;
}

bool HostInfo_Single::IsUsingDnsIp()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_iUseType == USE_DNS_IP && !m_bCurError;
}

bool HostInfo_Single::haveDohLocked() const
{
    return (m_iUseType == USE_DOH_IP && !m_bCurError) || (!m_bDohAsked && !m_bIsIpHost) || !m_vcDohIp.empty();
}

bool HostInfo_Single::haveDnsLocked() const
{
    return (m_iUseType == USE_DNS_IP && !m_bCurError) || !m_vcDnsIp.empty();
}

bool HostInfo_Single::IsHaveDohIp()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return haveDohLocked();
}

bool HostInfo_Single::IsHaveDnsIp()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return haveDnsLocked();
}

bool HostInfo_Single::IsHaveCanUseHost()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return (m_iUseType == USE_HOST_NAME && !m_bCurError) || haveDohLocked() || haveDnsLocked();
}

void HostInfo_Single::SetCurHostError()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    m_bCurError = true;
}

void HostInfo_Single::TryUseNextHost()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    tryNextLocked();
}

void HostInfo_Single::GetDohIp()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    askDohLocked();
}

void HostInfo_Single::AnalysisDataFromDoh(std::string& answer)
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    parseDohLocked(answer);
}

void HostInfo_Single::_UseNextHost()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    useNextLocked();
}

int HostInfo_Single::GetUseType()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_iUseType;
}

bool HostInfo_Single::IsCurError()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_bCurError;
}

bool HostInfo_Single::IsDohAsked()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_bDohAsked;
}

std::vector<std::string> HostInfo_Single::GetUsedIps()
{
    std::lock_guard<TKMutexLock> lock(m_Lock);
    return m_vcUsedIp;
}

bool HostInfo_Single::takeRandom(std::vector<std::string>& list, std::string& out)
{
    if (list.empty())
        return false;
    const std::size_t index = static_cast<std::size_t>(eng::crand()) % list.size();
    out = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void HostInfo_Single::useNextLocked()
{
    std::vector<std::string>* list = !m_vcDohIp.empty() ? &m_vcDohIp : (!m_vcDnsIp.empty() ? &m_vcDnsIp : nullptr);
    if (!list) {
        m_iUseType = USE_NOTHING;
        return;
    }
    if (m_strUsing != m_strHost && !contains(m_vcUsedIp, m_strUsing))
        m_vcUsedIp.push_back(m_strUsing);
    m_iUseType = list == &m_vcDohIp ? USE_DOH_IP : USE_DNS_IP;
    takeRandom(*list, m_strUsing);
    m_bCurError = false;
}

void HostInfo_Single::tryNextLocked()
{
    const bool mayAsk = !m_bDohAsked && !m_bIsIpHost;
    if (m_bCurError) {
        if (mayAsk)
            askDohLocked();
        else
            useNextLocked();
        return;
    }
    if (m_iUseType != USE_DNS_IP || (!mayAsk && m_vcDohIp.empty()))
        return;
    // A DNS-over-HTTPS address (known or still to ask for) takes the configured one's place.
    m_vcDnsIp.push_back(m_strUsing);
    m_strUsing = m_strHost;
    m_iUseType = USE_HOST_NAME;
    m_bCurError = true;
    if (mayAsk)
        askDohLocked();
    else
        useNextLocked();
}

void HostInfo_Single::askDohLocked()
{
    if (m_bIsIpHost || m_bDohAsked)
        return;
    m_bDohAsked = true;
    std::string resolver;
    if (NetWebKeys::Text("host_failover", "doh_resolver", resolver)) {
        const std::string name = withoutPort(m_strHost);
        auto* request = new eng::HttpRequest();
        request->setUrl("https://" + resolver + "/resolve?name=" + name + "&type=A");
        request->setRequestType(eng::HttpRequest::Type::GET);
        auto* response = new eng::HttpResponse(request);
        eng::HttpClient* client = eng::HttpClient::getInstance();
        client->setTimeoutForConnect(kDohConnectTimeout);
        client->perform(request, response);
        parseDohLocked(response->getResponseDataString());
        response->release();
        request->release();
    }
    useNextLocked();
}

void HostInfo_Single::parseDohLocked(const std::string& answer)
{
    if (answer.empty())
        return;
    rapidjson::Document root;
    std::string error;
    if (!eng::parseJson(answer, root, &error)) {
        eng::log("HostInfo_Single: DNS-over-HTTPS answer for %s ignored: %s", m_strHost.c_str(), error.c_str());
        return;
    }
    if (!root.IsObject())
        return;
    auto records = root.FindMember("Answer");
    if (records == root.MemberEnd() || !records->value.IsArray())
        return;
    std::string blockDomain;
    NetWebKeys::Text("host_failover", "block_page_domain", blockDomain);
    for (const auto& record : records->value.GetArray()) {
        if (!record.IsObject())
            continue;
        auto type = record.FindMember("type");
        auto data = record.FindMember("data");
        if (type == record.MemberEnd() || !type->value.IsInt() || type->value.GetInt() != 1
            || data == record.MemberEnd() || !data->value.IsString())
            continue;
        auto name = record.FindMember("name");
        if (!blockDomain.empty() && name != record.MemberEnd() && name->value.IsString()
            && std::string(name->value.GetString()).find(blockDomain) != std::string::npos)
            continue;
        const std::string ip = data->value.GetString();
        if (!TKHttpClient::IsDottedIPv4(ip)) {
            eng::log("HostInfo_Single: DNS-over-HTTPS record for %s is no IPv4 address, ignored", m_strHost.c_str());
            continue;
        }
        if (!knownLocked(ip))
            m_vcDohIp.push_back(ip);
    }
}
