#include "net/HostInfo.h"

#include "net/HostInfo_Single.h"

HostInfo::HostInfo(const std::string& host)
{
    m_pMain = new HostInfo_Single(host);
    m_pUsing = m_pMain;
    m_vcHost.push_back(m_pMain);
}

HostInfo::~HostInfo()
{
    for (HostInfo_Single* host : m_vcHost)
        delete host;
}

bool HostInfo::IsEqualHost(const std::string& host) const
{
    return m_pMain->IsEqualHost(host);
}

void HostInfo::AddMainHostDnsIp(const std::string& ip)
{
    m_pMain->AddDnsIp(ip);
}

void HostInfo::AddBakHostAndDnsIp(const std::string& host, const std::string& ip)
{
    std::lock_guard<std::mutex> lock(m_hostsMutex);
    for (HostInfo_Single* known : m_vcHost) {
        if (known->IsEqualHost(host)) {
            known->AddDnsIp(ip);
            return;
        }
    }
    auto* added = new HostInfo_Single(host);
    added->AddDnsIp(ip);
    m_vcHost.push_back(added);
}

std::vector<HostInfo_Single*> HostInfo::GetHosts() const
{
    std::lock_guard<std::mutex> lock(m_hostsMutex);
    return m_vcHost;
}

std::string HostInfo::GetUsingHost() const
{
    return m_pUsing.load()->GetUsingHost();
}

std::string HostInfo::GetSendHost() const
{
    return m_pUsing.load()->GetSendHost();
}

bool HostInfo::IsHaveCanUseHost() const
{
    for (HostInfo_Single* host : GetHosts()) {
        if (host->IsHaveCanUseHost())
            return true;
    }
    return false;
}

void HostInfo::SetCurHostError()
{
    m_pUsing.load()->SetCurHostError();
}

bool HostInfo::useFirstHostName(const std::vector<HostInfo_Single*>& hosts)
{
    for (HostInfo_Single* host : hosts) {
        if (host->IsUsingHostName()) {
            m_pUsing = host;
            return true;
        }
    }
    return false;
}

bool HostInfo::useFirstDohIp(const std::vector<HostInfo_Single*>& hosts)
{
    for (HostInfo_Single* host : hosts) {
        if (!host->IsHaveDohIp())
            continue;
        if (!host->IsUsingDohIp())
            host->TryUseNextHost();
        if (host->IsUsingDohIp()) {
            m_pUsing = host;
            return true;
        }
    }
    return false;
}

bool HostInfo::useFirstDnsIp(const std::vector<HostInfo_Single*>& hosts)
{
    for (HostInfo_Single* host : hosts) {
        if (!host->IsHaveDnsIp())
            continue;
        if (!host->IsUsingDnsIp())
            host->TryUseNextHost();
        if (host->IsUsingDnsIp()) {
            m_pUsing = host;
            return true;
        }
    }
    return false;
}

void HostInfo::UseNextHost()
{
    const std::vector<HostInfo_Single*> hosts = GetHosts();
    if (!useFirstHostName(hosts) && !useFirstDohIp(hosts))
        useFirstDnsIp(hosts);
}
