// Name resolution of TKHttpClient: HTTP DNS (DES-enciphered questions), fixed addresses.
#include <arpa/inet.h>
#include <mbedtls/des.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/TKCipher.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "net/TKWebClient.h"

namespace {

constexpr uint32_t kDPlusLifetime = 3600;
constexpr int kDPlusAnswerSize = 1024;

std::atomic<int> s_dPlusState{-1};
std::mutex s_mapsMutex; // guards both maps
std::map<std::string, std::string> s_mapDns;
std::map<std::string, DPlusUrl> s_mapDPlusUrl;

uint32_t nowSecond32()
{
    return static_cast<uint32_t>(static_cast<int64_t>(std::floor(eng::Clock::getInstance().nowSeconds())));
}

std::vector<std::string> splitAddresses(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

void TKHttpClient::SetDPlus(int state)
{
    s_dPlusState = state;
}

int TKHttpClient::GetDPlus()
{
    return s_dPlusState;
}

bool TKHttpClient::IsDottedIPv4(const std::string& text)
{
    int dots = 0;
    for (char ch : text) {
        if (ch == '.')
            ++dots;
        else if (ch < '0' || ch > '9')
            return false;
    }
    in_addr address{};
    return dots == 3 && text.size() <= 15 && inet_pton(AF_INET, text.c_str(), &address) == 1;
}

void TKHttpClient::AddDNSInfo(const char* host, const char* ip)
{
    if (!host || !ip || !*host || !*ip)
        return;
    std::lock_guard<std::mutex> lock(s_mapsMutex);
    s_mapDns[host] = ip;
}

std::string TKHttpClient::GetIpFromMapDns(const char* host)
{
    if (!host)
        return std::string();
    std::lock_guard<std::mutex> lock(s_mapsMutex);
    auto found = s_mapDns.find(host);
    return found == s_mapDns.end() ? std::string() : found->second;
}

void TKHttpClient::ResetNameResolution()
{
    std::lock_guard<std::mutex> lock(s_mapsMutex);
    s_mapDns.clear();
    s_mapDPlusUrl.clear();
    s_dPlusState = -1;
}

std::string TKHttpClient::GetIPFromMapDPlusUrl(const char* host)
{
    if (!host || !*host || s_dPlusState == 0)
        return std::string();
    const uint32_t now = nowSecond32();
    bool ask = false;
    {
        std::lock_guard<std::mutex> lock(s_mapsMutex);
        auto found = s_mapDPlusUrl.find(host);
        if (found == s_mapDPlusUrl.end()) {
            ask = true;
        } else if (now - found->second.time >= kDPlusLifetime) {
            found->second.ips.clear();
            ask = true;
        }
    }
    if (ask) {
        std::vector<std::string> ips;
        GetIPFromDPlusDRS(host, ips);
        std::lock_guard<std::mutex> lock(s_mapsMutex);
        if (!ips.empty()) {
            DPlusUrl& entry = s_mapDPlusUrl[host];
            entry.host = host;
            entry.ips = ips;
            entry.time = now;
        }
    }
    std::string picked;
    {
        std::lock_guard<std::mutex> lock(s_mapsMutex);
        auto found = s_mapDPlusUrl.find(host);
        if (found == s_mapDPlusUrl.end() || found->second.ips.empty())
            return std::string();
        const auto& ips = found->second.ips;
        picked = ips[static_cast<std::size_t>(eng::crand()) % ips.size()];
    }
    eng::log("GetIPFromMapDPlusUrl:szUrl[%s],szIp[%s]", host, picked.c_str());
    return picked;
}

int TKHttpClient::GetIPFromDPlusDRS(const char* host, std::vector<std::string>& ips)
{
    std::string key, address, account;
    if (!NetWebKeys::Text("http_dns", "des_key", key) || key.size() < 8
        || !NetWebKeys::Text("http_dns", "service_address", address)
        || !NetWebKeys::Text("http_dns", "account", account))
        return RES_NO_HOST;
    // A named service would need resolving itself and send the lookup round again.
    if (!IsDottedIPv4(address.substr(0, address.find(':')))) {
        eng::log("TKHttpClient: HTTP DNS service address is not numeric");
        return RES_NO_HOST;
    }
    const std::string cipher = DES_Encrypt(host, key, 0);
    const std::string query = "dn=" + des_CharArrayToHexString(cipher.data(), static_cast<int>(cipher.size()))
                              + "&id=" + account;
    if (query.size() >= 256) {
        eng::log("TKHttpClient: host name too long for HTTP DNS");
        return RES_NO_HOST;
    }
    const std::string url = "http://" + address + "/d";
    char answer[kDPlusAnswerSize + 1] = {};
    int answerLen = 0;
    std::vector<char> queryText(query.begin(), query.end());
    queryText.push_back(0);
    const int code = TKWebClient::shareWebClient()->BlockGetWebsiteContent(
        const_cast<char*>(url.c_str()), answer, kDPlusAnswerSize, answerLen, queryText.data(), kQueryMode);
    if (code != 0)
        return code;
    ParseDPlusAnswer(answer, answerLen, key, host, ips);
    return code;
}

void TKHttpClient::ParseDPlusAnswer(const char* answer, int length, const std::string& key, const char* host,
                                    std::vector<std::string>& ips)
{
    char text[kDPlusAnswerSize + 1] = {};
    std::memcpy(text, answer, static_cast<std::size_t>(std::clamp(length, 0, kDPlusAnswerSize)));
    char bytes[kDPlusAnswerSize] = {};
    int byteLen = 0;
    if (!HexStringToCharArray(text, bytes, &byteLen, 0)) {
        eng::log("TKHttpClient: HTTP DNS answer for %s is no hex text", host);
        return;
    }
    for (const std::string& ip : splitAddresses(DES_Encrypt(bytes, byteLen, key, 1))) {
        if (IsDottedIPv4(ip))
            ips.push_back(ip);
        else
            eng::log("TKHttpClient: HTTP DNS answer for %s holds a non-IPv4 entry, ignored", host);
    }
}

std::string TKHttpClient::DES_Encrypt(const std::string& text, const std::string& key, int mode)
{
    return DES_Encrypt(text.data(), static_cast<int>(text.size()), key, mode);
}

std::string TKHttpClient::DES_Encrypt(const char* data, int len, const std::string& key, int mode)
{
    if (len < 0 || (len > 0 && !data))
        return std::string();
    unsigned char keyBytes[8] = {};
    std::memcpy(keyBytes, key.data(), std::min<std::size_t>(key.size(), 8));
    std::string input(data ? data : "", static_cast<std::size_t>(len));
    const std::size_t pad = 8 - input.size() % 8;
    input.append(pad, static_cast<char>(pad));

    mbedtls_des_context context;
    mbedtls_des_init(&context);
    if (mode == 0)
        mbedtls_des_setkey_enc(&context, keyBytes);
    else
        mbedtls_des_setkey_dec(&context, keyBytes);
    std::string output(input.size(), '\0');
    for (std::size_t at = 0; at < input.size(); at += 8)
        mbedtls_des_crypt_ecb(&context, reinterpret_cast<const unsigned char*>(input.data() + at),
                              reinterpret_cast<unsigned char*>(&output[at]));
    mbedtls_des_free(&context);
    if (mode != 0) {
        std::size_t end = 0;
        while (end < output.size() && static_cast<unsigned char>(output[end]) >= 16)
            ++end;
        output.resize(end);
    }
    return output;
}

std::string TKHttpClient::des_CharArrayToHexString(const char* data, int len)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; data && i < len; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}
