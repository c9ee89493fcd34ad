#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/Proxy.h"
#include "net/TKHttpStream.h"

class IFileDownloader;

// One cache entry of the HTTP-DNS service.
struct DPlusUrl {
    std::string host;
    std::vector<std::string> ips; // in the service's order
    uint32_t time = 0;            // wall-clock second of the query that filled it
};

// The app's own HTTP/1.0 client on a blocking socket: fixed request text, header parsed by
// hand, body into a caller buffer of a given capacity or streamed into a receiver. An
// "https://" address is spoken over TLS with certificate verification. One thread at a time.
class TKHttpClient {
public:
    static constexpr int kRecvBufSize = 4096;
    static constexpr int kResHeadSize = 1024;
    static constexpr int kHexBufSize = 409600;
    static constexpr int kQueryMode = -100;

    // Result codes of the request operations.
    enum {
        RES_OK = 0,
        RES_NO_HOST = 2,
        RES_CONNECT = 3,
        RES_SEND = 4,
        RES_STATUS = 6,
        RES_BODY_BROKEN = 7,
        RES_TIMEOUT = 8,
        RES_REDIRECT = 9,
        RES_EMPTY = 10,
        RES_STOPPED = 11,
        RES_TUNNEL = 12,
        RES_TOO_LARGE = 13, // the answer does not fit the caller's buffer
        RES_WAIT_HEAD = 105,
        RES_HEAD_BROKEN = 205,
        RES_HEAD_TOO_LONG = 305,
        RES_HEAD_NO_END = 405,
        RES_TUNNEL_STEP = -1,
    };

    TKHttpClient();
    virtual ~TKHttpClient();
    TKHttpClient(const TKHttpClient&) = delete;
    TKHttpClient& operator=(const TKHttpClient&) = delete;

    // Splits an address; port 80 when none is named (443 for "https://").
    static void ParseURL(const std::string& url, std::string& host, std::string& path, int& port);

    // One content request. `out` holds `outSize` bytes; `dataLen`: 0 GET, > 0 POST of the body
    // (hex mode: GET with "?v=" and the hex body), -100 GET with the text `data` as query.
    int GetWebsiteContent(const char* url, char* out, int outSize, int& outLen, const char* data, int dataLen);
    // The same through an HTTP CONNECT tunnel.
    int GetWebsiteContent(const char* proxyUrl, const char* url, char* out, int outSize, int& outLen,
                          const char* data, int dataLen);
    // Streams `url` into the receiver from `rangeStart` (when positive); `proxyUrl` may be null.
    // A range request carries m_strIfRange as "If-Range" when it is set; it is cleared after.
    int GetDownloadFile(const char* url, IFileDownloader* downloader, int64_t rangeStart, const char* proxyUrl);
    // A field of the last answer's header (trimmed); false when it has none of that name.
    bool GetResHeadField(const char* name, std::string& value) const;

    void SetUseHexMode(bool on);
    bool IsUseHexMode() const { return m_pHexBuf != nullptr; }
    void SetConnectiongKeepAlive(int seconds);
    // A stop flag of the caller's (null: none), looked at together with m_bStop and never cleared
    // here: once set, a request ends with RES_STOPPED at its next step (before it connects, while
    // it connects or opens a tunnel, while it waits for the answer).
    void SetStopSource(const std::atomic<bool>* stop) { m_pStopSource = stop; }
    bool IsStopAsked() const;

    // Steps of a request (public for the owner's diagnostics and tests).
    int ConnectServer(const char* host, unsigned short port, const char* hostText);
    int TryHttpSendAndRec(const char* data, int dataLen, bool queryMode);
    int SendHttpReq(const char* data, int dataLen, bool queryMode);
    int ReadSocketNodeData();
    int FirstReadProxyData();
    int GetHttpFileSize();
    bool CheckHttpHeadResMoveUrl();
    void CloseSocket();

    // Name resolution, shared by every client and thread.
    static void SetDPlus(int state);
    static int GetDPlus();
    static void AddDNSInfo(const char* host, const char* ip);
    // Empty when none.
    static std::string GetIpFromMapDns(const char* host);
    static std::string GetIPFromMapDPlusUrl(const char* host);
    static int GetIPFromDPlusDRS(const char* host, std::vector<std::string>& ips);
    // Appends the addresses of an HTTP DNS answer (hex text of the enciphered "a;b;..." list,
    // up to its zero or `length`) that are dotted-quad IPv4 texts.
    static void ParseDPlusAnswer(const char* answer, int length, const std::string& key, const char* host,
                                 std::vector<std::string>& ips);
    static std::string DES_Encrypt(const std::string& text, const std::string& key, int mode);
    static std::string DES_Encrypt(const char* data, int len, const std::string& key, int mode);
    static std::string des_CharArrayToHexString(const char* data, int len);
    // True for a dotted-quad IPv4 text ("a.b.c.d", each 0..255).
    static bool IsDottedIPv4(const std::string& text);
    // Empties both maps and forgets the switch (tests).
    static void ResetNameResolution();

    // The address without its query, for log lines.
    static std::string UrlForLog(const std::string& url);

    int m_iRecTimeOutSec = 6;
    std::string m_strHostName;
    std::string m_strUrl;
    std::string m_strHost;
    int m_iPort = 80;
    std::string m_strPath;
    int64_t m_iRangeStart = 0;
    std::string m_strIfRange;
    char m_szRecvBuf[kRecvBufSize];
    char m_szResHead[kResHeadSize + 1];
    int m_iHeadLen = 0;
    int64_t m_iBodyLen = 0;
    int64_t m_iContentLength = -1; // -1 until the header is complete; 0 also when none was given
    bool m_bRecvDone = false;
    char* m_pOutBuf = nullptr;
    int m_iOutCap = 0;
    int* m_pOutLen = nullptr;
    std::string m_strKeepHost;
    int64_t m_tLastUse = 0;
    int m_iKeepAliveSec = 15;
    bool m_bServerClose = false;
    char* m_pHexBuf = nullptr;
    int m_iHexLen = 0;
    IFileDownloader* m_pDownloader = nullptr;
    std::atomic<bool> m_bStop{false}; // stop of the request in progress; cleared when one begins
    char m_szConnectIP[128];
    char m_szHostText[128];
    char m_szMoveUrl[256];
    Proxy m_Proxy;
    bool m_bUseProxy = false;
    std::string m_strProxyUrl, m_strProxyHost, m_strProxyPath;
    int m_iProxyPort = 0;

    int GetSocket() const { return m_stream.Fd(); }
    const char* GetResHead() const { return m_szResHead; }
    const char* GetConnectIP() const { return m_szConnectIP; }

private:
    int connectByName(const char* host, unsigned short port, const char* hostText);
    int connectAddress(const char* ip, unsigned short port, const char* hostText);
    int waitConnected(int fd) const;
    int waitReadableUnlessStopped(int micros);
    int connectForDownload(const char* proxyUrl);
    int startTlsIfDue();
    int exchangeLoop();
    int headerStep(int got);
    int deliverBody(char* data, int length);
    int readLength();
    int failBeforeHead(int code, int value);
    void setDiagnostic(const char* text);
    const char* presentedHost() const;
    void prepareRequest(const char* url);
    bool beginContent(const char* url, char* out, int outSize, int& outLen, int dataLen);
    bool canReuse(const std::string& keepKey, int64_t now) const;
    std::string keepKey(const std::string& host, int port) const;
    int finishContent(int code, char* out, int outSize, int& outLen, bool hexBody);
    int runContentRequest(const char* data, int dataLen, bool reused);
    int openTunnel();

    TKHttpStream m_stream;
    bool m_bTls = false;       // the current address is "https://"
    std::string m_strTlsName;  // name verified for the current connection
    bool m_bGotData = false;   // the last read step brought bytes
    bool m_bAnswerBegun = false; // the current exchange received a byte of an answer
    bool m_bHasLength = false; // the answer header gave a Content-Length
    bool m_bExtraBody = false; // bytes arrived behind the announced length
    bool m_bDiagWritten = false;
    std::string m_strDiag;
    std::string m_strKeepKey;  // host, port and scheme of the kept connection
    const std::atomic<bool>* m_pStopSource = nullptr;
};
