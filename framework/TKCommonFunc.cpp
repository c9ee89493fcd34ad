/*
 * Gathers small helpers: the external resource folder, MD5, a wrapping millisecond clock and text
 * editing. The folder is shared state: set directly or found on the first request, then reused
 * until it is reset. One-shot and streamed MD5 end in the same hex step, so their digests can be
 * compared as text.
 */
#include "framework/TKCommonFunc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include <mbedtls/md5.h>

#include "engine/2d/TextMetrics.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/TKTextHelpers.h"
#include "framework/TKUtilSeams.h"

namespace {

// Upper-case letters and digits, mixed.
const char kFileNameTable[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "QWERTYUIOPASDFGHJKLZXCVBNM9876543210"
    "POIUYTREWQLKJHGFDSAMNBVCXZ02";
// GetCharEnc takes its index modulo 100, so the table must keep exactly 100 characters; the 101st
// byte is the terminator.
static_assert(sizeof(kFileNameTable) == 101, "the file-name table holds 100 characters");

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Bytes to step from a lead byte; 0xE4 gives 3. Stray continuation bytes (0x80 to 0xBF) count as
// 1, so a walk over the text always advances.
std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

float systemFontWidth(const std::string& text, float fontSize)
{
    eng::TextStyle style;
    style.fontSize = fontSize;
    style.wrap = false;
    return eng::TextMetrics::unwrappedWidth(text, style);
}

void toHex(const unsigned char* digest, char* out)
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 15];
    }
    out[32] = '\0';
}

} // namespace

std::string g_strExternalResourcePath;
int g_iAlignBitNum = 0;

// Null or an empty folder clears the stored path, so the next GetExternalResourcePath looks it up
// again. The added slash makes CheckLocalDir treat the last part as a folder too.
void SetExternalResourcePath(const char* folder)
{
    g_strExternalResourcePath = withSlash(folder ? folder : "");
    const std::string writable = eng::Files::getInstance()->getWritablePath();
    if (!g_strExternalResourcePath.empty() && g_strExternalResourcePath != writable)
        CheckLocalDir(g_strExternalResourcePath);
}

std::string GetExternalResourcePath(const char* name)
{
    if (g_strExternalResourcePath.empty()) {
        std::string folder;
        const auto& ask = GetTKUtilSeams().getSDResPath;
        if (ask && ask(folder) && !folder.empty())
            g_strExternalResourcePath = withSlash(folder);
        else
            g_strExternalResourcePath = eng::Files::getInstance()->getWritablePath();
    }
    return name ? g_strExternalResourcePath + name : g_strExternalResourcePath;
}

void ResetExternalResourcePath()
{
    g_strExternalResourcePath.clear();
}

// Walks back from the deepest folder to the first one that exists, then creates only what lies
// below it. For /a/b/c.txt the candidates are /a/ and /a/b/; the root slash is left out.
bool CheckLocalDir(std::string path)
{
    eng::log("CheckLocalDir strPath[%s]", path.c_str());
    for (char& ch : path) {
        if (ch == '\\')
            ch = '/';
    }
    std::vector<std::string> prefixes;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/')
            prefixes.push_back(path.substr(0, i + 1));
    }
    std::size_t existing = prefixes.size();
    while (existing > 0 && !isFolder(prefixes[existing - 1]))
        --existing;
    if (existing == prefixes.size())
        return true;
    for (std::size_t i = existing; i < prefixes.size(); ++i) {
        eng::log("%s  no exsit --  create !", prefixes[i].c_str());
        // EEXIST is accepted: another caller may have made the folder meanwhile, and a doubled
        // slash lists the same folder twice.
        if (::mkdir(prefixes[i].c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool MakeMD5(const char* data, int length, char* out)
{
    unsigned char digest[16] = {};
    mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(data), length > 0 ? static_cast<std::size_t>(length) : 0,
                    digest);
    toHex(digest, out);
    return true;
}

bool MakeMD5(const char* text, char* out)
{
    return MakeMD5(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0, out);
}

std::string MakeMD5(const std::string& data)
{
    char out[33] = {};
    MakeMD5(data.data(), static_cast<int>(data.size()), out);
    return out;
}

TKMD5::TKMD5() : m_context(new mbedtls_md5_context)
{
    mbedtls_md5_init(m_context.get());
    Reset();
}

// Releases what the context holds before the unique_ptr deletes it; defined here because the
// header only declares the struct.
TKMD5::~TKMD5() { mbedtls_md5_free(m_context.get()); }

void TKMD5::Reset() { mbedtls_md5_starts_ret(m_context.get()); }

void TKMD5::Update(const void* data, std::size_t length)
{
    mbedtls_md5_update_ret(m_context.get(), static_cast<const unsigned char*>(data), length);
}

std::string TKMD5::HexDigest()
{
    unsigned char digest[16] = {};
    mbedtls_md5_finish_ret(m_context.get(), digest);
    char out[33] = {};
    toHex(digest, out);
    // A finished context has to be started again before it takes more bytes.
    Reset();
    return out;
}

uint32_t GetTime()
{
    const int64_t micros = eng::Clock::getInstance().nowMicroseconds();
    const int64_t seconds = micros / 1000000;
    const int64_t rest = micros % 1000000;
    return static_cast<uint32_t>((seconds % 1000000) * 1000 + rest / 1000);
}

uint32_t GetTimeElapsed(uint32_t now, uint32_t since)
{
    constexpr uint32_t kWrap = 1000000u * 1000u;
    // Across the wrap, `since` 999,999,000 and `now` 500 give 500 + 1000 = 1500 ms. A span of a
    // full wrap or longer can't be told from a short one.
    return now >= since ? now - since : now + (kWrap - since % kWrap);
}

char* NewCharArray(int length)
{
    if (g_iAlignBitNum <= 0 || g_iAlignBitNum % 4 != 0)
        g_iAlignBitNum = 8;
    // Whole blocks within the length plus one more: with 8, length 5 gives 8 bytes and length 8
    // gives 16, which leaves room for a terminator.
    const int size = (length < 0 ? 0 : length) / g_iAlignBitNum * g_iAlignBitNum + g_iAlignBitNum;
    return new char[static_cast<std::size_t>(size)]();
}

bool DeleteCharArrayEnter(char* text)
{
    if (!text)
        return false;
    char* end = std::strpbrk(text, "\r\n");
    if (!end)
        return false;
    *end = '\0';
    return true;
}

void DeleteStringEnter(std::string& text)
{
    std::size_t cut = text.find('\r');
    if (cut == std::string::npos)
        cut = text.find('\n');
    if (cut != std::string::npos)
        text.resize(cut);
}

void DeleteStringWhiteSpace(std::string& text)
{
    tktext::trimSpaces(text);
}

void DeleteCharArrayWhiteSpace(char* text)
{
    if (!text)
        return;
    std::string value = text;
    DeleteStringWhiteSpace(value);
    std::memcpy(text, value.c_str(), value.size() + 1);
}

// A single and a doubled backslash both become one slash; three in a row give two.
void ReplaceStringGap(std::string& path)
{
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') {
            out += '/';
            ++i;
        } else {
            out += path[i] == '\\' ? '/' : path[i];
        }
    }
    path = out;
}

void CutString(std::vector<std::string>& out, const std::string& text, const char* delimiter)
{
    tktext::cutAtText(out, text, delimiter);
}

void CutString(std::vector<std::string>& out, const std::string& text, float width, float fontSize,
               const char*)
{
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos += utf8Length(static_cast<unsigned char>(text[pos]));
        if (pos > text.size())
            pos = text.size();
        const std::string line = text.substr(lineStart, pos - lineStart);
        // The character that crosses the width stays on the line it closes; the next line starts
        // after it.
        if (systemFontWidth(line, fontSize) > width) {
            out.push_back(line);
            lineStart = pos;
        }
    }
    // The rest is added unconditionally, so empty text gives one empty line.
    out.push_back(text.substr(lineStart));
}

int GetIPTypeInfo(const char* address, char* out, int outSize)
{
    if (!out || outSize <= 0)
        return 0;
    std::snprintf(out, static_cast<std::size_t>(outSize), "%s", address ? address : "");
    return 0;
}

std::string GetCharEnc(std::string text)
{
    if (text.size() <= 4)
        return text;
    // Summing all bytes first makes each output character depend on the whole text. Bytes count as
    // signed, which keeps the names the same on platforms where plain char is unsigned.
    long long total = 0;
    for (char ch : text)
        total += static_cast<signed char>(ch);
    for (char& ch : text) {
        total += static_cast<signed char>(ch);
        long long index = total % 100;
        // The remainder takes the sign of a negative total: -7 becomes 93.
        if (index < 0)
            index += 100;
        ch = kFileNameTable[index];
    }
    return text;
}
