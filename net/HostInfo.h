#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class HostInfo_Single;

// One main host with its backup hosts and which of them is in use. Records live for the
// whole process.
class HostInfo {
public:
    explicit HostInfo(const std::string& host);
    ~HostInfo();
    HostInfo(const HostInfo&) = delete;
    HostInfo& operator=(const HostInfo&) = delete;

    bool IsEqualHost(const std::string& host) const;
    void AddMainHostDnsIp(const std::string& ip);
    void AddBakHostAndDnsIp(const std::string& host, const std::string& ip);
    std::string GetUsingHost() const;
    // Host text to send to (an address in use keeps the host's port).
    std::string GetSendHost() const;
    bool IsHaveCanUseHost() const;
    void SetCurHostError();
    // Main host's name first, then backup names, then DNS-over-HTTPS addresses, then
    // configured addresses; keeps the current host when none is usable.
    void UseNextHost();

    HostInfo_Single* GetUsing() const { return m_pUsing.load(); }
    HostInfo_Single* GetMain() const { return m_pMain; }
    std::vector<HostInfo_Single*> GetHosts() const;

private:
    bool useFirstHostName(const std::vector<HostInfo_Single*>& hosts);
    bool useFirstDohIp(const std::vector<HostInfo_Single*>& hosts);
    bool useFirstDnsIp(const std::vector<HostInfo_Single*>& hosts);

    std::atomic<HostInfo_Single*> m_pUsing{nullptr};
    HostInfo_Single* m_pMain = nullptr;
    mutable std::mutex m_hostsMutex; // guards the list, not the hosts
    std::vector<HostInfo_Single*> m_vcHost;
};
