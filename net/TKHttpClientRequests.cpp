// Content requests and downloads of TKHttpClient.
#include <cmath>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/TKCipher.h"
#include "net/TKHttpClient.h"

namespace {

int64_t nowSecond()
{
    return static_cast<int64_t>(std::floor(eng::Clock::getInstance().nowSeconds()));
}

} // namespace

std::string TKHttpClient::keepKey(const std::string& host, int port) const
{
    return std::string(m_bTls ? "https " : "http ") + host + ":" + std::to_string(port);
}

bool TKHttpClient::canReuse(const std::string& key, int64_t now) const
{
    return m_stream.IsOpen() && !m_strKeepKey.empty() && key == m_strKeepKey && m_iKeepAliveSec > 0
           && now - m_tLastUse < m_iKeepAliveSec;
}

void TKHttpClient::prepareRequest(const char* url)
{
    m_strUrl = url ? url : "";
    m_strPath.clear();
    ParseURL(m_strUrl, m_strHost, m_strPath, m_iPort);
    m_bTls = m_strUrl.compare(0, 8, "https://") == 0;
    m_bStop = false;
    m_bDiagWritten = false;
    m_strDiag.clear();
}

int TKHttpClient::finishContent(int code, char* out, int outSize, int& outLen, bool hexBody)
{
    m_pOutBuf = nullptr;
    m_pOutLen = nullptr;
    m_iOutCap = 0;
    if (code != RES_OK) {
        outLen = 0;
        if (m_bDiagWritten && out && outSize > 0) {
            std::snprintf(out, static_cast<std::size_t>(outSize), "%s", m_strDiag.c_str());
            outLen = static_cast<int>(std::strlen(out));
        }
        return code;
    }
    if (!hexBody)
        return RES_OK;
    m_pHexBuf[m_iHexLen] = 0;
    outLen = 0;
    if (m_iHexLen / 2 > outSize)
        return RES_TOO_LARGE;
    if (!HexStringToCharArray(m_pHexBuf, out, &outLen, m_iHexLen)) {
        eng::log("TKHttpClient: answer of %s is no hex text", UrlForLog(m_strUrl).c_str());
        outLen = 0;
        return RES_STATUS;
    }
    return RES_OK;
}

// Points the body at the caller's buffer, or at the hex buffer for a hex-mode body.
bool TKHttpClient::beginContent(const char* url, char* out, int outSize, int& outLen, int dataLen)
{
    outLen = 0;
    m_iRangeStart = 0;
    m_pDownloader = nullptr;
    const bool hexBody = dataLen > 0 && IsUseHexMode();
    m_pOutBuf = hexBody ? m_pHexBuf : out;
    m_iOutCap = hexBody ? kHexBufSize - 1 : (out ? outSize : 0);
    m_iHexLen = 0;
    m_pOutLen = hexBody ? &m_iHexLen : &outLen;
    prepareRequest(url);
    return hexBody;
}

int TKHttpClient::runContentRequest(const char* data, int dataLen, bool reused)
{
    const std::string key = m_strKeepKey;
    const bool queryMode = dataLen == kQueryMode;
    int code = TryHttpSendAndRec(data, dataLen, queryMode);
    // A kept connection may have been closed by the server meanwhile; once an answer began,
    // the request reached it and is not sent again.
    if (code != RES_OK && reused && !m_bAnswerBegun) {
        const int rc = m_strProxyHost.empty() ? ConnectServer(m_strHost.c_str(), static_cast<unsigned short>(m_iPort), nullptr)
                                              : ConnectServer(m_strProxyHost.c_str(),
                                                              static_cast<unsigned short>(m_iProxyPort), m_strHost.c_str());
        if (rc != RES_OK)
            return rc;
        m_strKeepKey = key; // the fresh connection is kept like the one it replaces
        if (!m_strProxyHost.empty()) {
            m_bUseProxy = true;
            m_Proxy.Initialize(PROXY_TYPE_HTTP, true, m_strHost.c_str(), static_cast<unsigned short>(m_iPort), nullptr,
                               nullptr);
        }
        code = TryHttpSendAndRec(data, dataLen, queryMode);
    }
    return code;
}

int TKHttpClient::GetWebsiteContent(const char* url, char* out, int outSize, int& outLen, const char* data,
                                    int dataLen)
{
    const bool hexBody = beginContent(url, out, outSize, outLen, dataLen);
    m_strProxyHost.clear();
    m_bUseProxy = false;

    const int64_t now = nowSecond();
    const std::string key = keepKey(m_strHost, m_iPort);
    const bool reused = canReuse(key, now);
    if (!reused) {
        const int rc = ConnectServer(m_strHost.c_str(), static_cast<unsigned short>(m_iPort), nullptr);
        if (rc != RES_OK)
            return finishContent(rc, out, outSize, outLen, hexBody);
    }
    m_strKeepHost = m_strHost;
    m_strKeepKey = key;
    m_tLastUse = now;
    int code = runContentRequest(data, dataLen, reused);
    if (code != RES_OK) {
        const std::string fixed = GetIpFromMapDns(m_strHost.c_str());
        if (!fixed.empty()) {
            const int rc = ConnectServer(fixed.c_str(), static_cast<unsigned short>(m_iPort), m_strHost.c_str());
            if (rc != RES_OK)
                return finishContent(rc, out, outSize, outLen, hexBody);
            m_strKeepKey = key;
            code = TryHttpSendAndRec(data, dataLen, dataLen == kQueryMode);
        }
    }
    return finishContent(code, out, outSize, outLen, hexBody);
}

int TKHttpClient::GetWebsiteContent(const char* proxyUrl, const char* url, char* out, int outSize, int& outLen,
                                    const char* data, int dataLen)
{
    if (!proxyUrl || !*proxyUrl)
        return GetWebsiteContent(url, out, outSize, outLen, data, dataLen);
    const bool hexBody = beginContent(url, out, outSize, outLen, dataLen);
    m_strProxyUrl = proxyUrl;
    m_strProxyPath.clear();
    ParseURL(m_strProxyUrl, m_strProxyHost, m_strProxyPath, m_iProxyPort);

    const int64_t now = nowSecond();
    const std::string key = "tunnel " + m_strProxyHost + ":" + std::to_string(m_iProxyPort) + " " + keepKey(m_strHost, m_iPort);
    const bool reused = canReuse(key, now);
    if (!reused) {
        const int rc = ConnectServer(m_strProxyHost.c_str(), static_cast<unsigned short>(m_iProxyPort), m_strHost.c_str());
        if (rc != RES_OK)
            return finishContent(rc, out, outSize, outLen, hexBody);
        m_bUseProxy = true;
        m_Proxy.Initialize(PROXY_TYPE_HTTP, true, m_strHost.c_str(), static_cast<unsigned short>(m_iPort), nullptr,
                           nullptr);
    }
    m_strKeepHost = m_strProxyHost;
    m_strKeepKey = key;
    m_tLastUse = now;
    const int code = runContentRequest(data, dataLen, reused);
    m_bDiagWritten = false; // a tunnelled request hands back no diagnostic text
    m_strProxyHost.clear();
    return finishContent(code, out, outSize, outLen, hexBody);
}

// Connects a download to its target, or to the proxy with the tunnel due.
int TKHttpClient::connectForDownload(const char* proxyUrl)
{
    if (!proxyUrl || !*proxyUrl)
        return ConnectServer(m_strHost.c_str(), static_cast<unsigned short>(m_iPort), nullptr);
    m_strProxyUrl = proxyUrl;
    m_strProxyPath.clear();
    ParseURL(m_strProxyUrl, m_strProxyHost, m_strProxyPath, m_iProxyPort);
    const int rc = ConnectServer(m_strProxyHost.c_str(), static_cast<unsigned short>(m_iProxyPort), m_strHost.c_str());
    if (rc == RES_OK) {
        m_bUseProxy = true;
        m_Proxy.Initialize(PROXY_TYPE_HTTP, true, m_strHost.c_str(), static_cast<unsigned short>(m_iPort), nullptr,
                           nullptr);
    }
    m_strProxyHost.clear();
    return rc;
}

int TKHttpClient::GetDownloadFile(const char* url, IFileDownloader* downloader, int64_t rangeStart,
                                  const char* proxyUrl)
{
    CloseSocket();
    prepareRequest(url);
    m_iRangeStart = rangeStart > 0 ? rangeStart : 0;
    m_pDownloader = downloader;
    m_pOutBuf = nullptr;
    m_pOutLen = nullptr;
    m_iOutCap = 0;
    m_bUseProxy = false;
    // A stop asked before the download began ends it before it reaches the server.
    int rc = IsStopAsked() ? static_cast<int>(RES_STOPPED) : connectForDownload(proxyUrl);
    if (rc == RES_OK)
        rc = TryHttpSendAndRec(nullptr, 0, false);
    CloseSocket();
    m_pDownloader = nullptr;
    m_iRangeStart = 0;
    m_strIfRange.clear();
    return rc;
}
