#pragma once

#include <string>

class HostInfo;

// One web address without its query, split into scheme, host and path, with the failover
// state of its host.
class UrlInfo {
public:
    explicit UrlInfo(const std::string& url);

    // The address cut before its first "?" (whole when it has none or starts with one).
    static std::string CutQuery(const std::string& url);
    // The address a reference (a redirect target) names when read against `base`: absolute
    // addresses as they are, "//host/x" with the scheme of `base`, "/x", "x", "../x" and "?q"
    // against its host and path ("http://" when `base` has no scheme).
    static std::string ResolveReference(const std::string& base, const std::string& reference);

    bool IsEqualUrl(const std::string& url) const;
    bool IsEqualUrl(const char* url) const { return url && IsEqualUrl(std::string(url)); }
    // Scheme + the host (or address) in use + path.
    std::string GetSendMsgUrl() const;
    void SetCurUsingError();
    bool IsHaveBackupUrl() const;
    void UseNextBackupUrl();

    std::string m_strUrl;
    std::string m_strScheme;
    std::string m_strHost;
    std::string m_strPath;
    HostInfo* m_pHostInfo = nullptr;
};
