#pragma once

#include <string>
#include <vector>

#include "framework/TKMutexLock.h"

// One host name with the addresses known for it (from DNS over HTTPS and from configuration),
// the one in use and whether it failed. Every operation takes m_Lock.
class HostInfo_Single {
public:
    enum { USE_HOST_NAME = 0, USE_DOH_IP = 1, USE_DNS_IP = 2, USE_NOTHING = 3 };

    explicit HostInfo_Single(const std::string& host);

    bool IsEqualHost(const std::string& host);
    void AddDnsIp(const std::string& ip);
    void AddDnsIp(const char* ip);
    std::string GetUsingHost();
    // The host text to send to: the address in use keeps the port written with the host.
    std::string GetSendHost();

    bool IsHaveHostName();
    bool IsUsingHostName();
    bool IsUsingDohIp();
    bool IsUsingDnsIp();
    bool IsHaveDohIp();
    bool IsHaveDnsIp();
    bool IsHaveCanUseHost();

    void SetCurHostError();
    void TryUseNextHost();
    void GetDohIp();
    void AnalysisDataFromDoh(std::string& answer);
    void _UseNextHost();

    // Read access for diagnostics and tests.
    int GetUseType();
    bool IsCurError();
    bool IsDohAsked();
    std::vector<std::string> GetUsedIps();

    TKMutexLock m_Lock;
    std::string m_strHost;
    int m_iUseType = USE_HOST_NAME;
    std::string m_strUsing;
    bool m_bCurError = false;
    std::vector<std::string> m_vcDohIp;
    std::vector<std::string> m_vcDnsIp;
    std::vector<std::string> m_vcUsedIp;
    bool m_bIsIpHost = false;
    bool m_bDohAsked = false;

private:
    bool knownLocked(const std::string& ip) const;
    bool haveDohLocked() const;
    bool haveDnsLocked() const;
    void tryNextLocked();
    void askDohLocked();
    void parseDohLocked(const std::string& answer);
    void useNextLocked();
    static bool takeRandom(std::vector<std::string>& list, std::string& out);
};
