#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The external resource folder (downloads, caches, the local store), ending with "/";
// empty until set or first asked for.
extern std::string g_strExternalResourcePath;
// Block granularity of NewCharArray; made 8 at first use unless a positive multiple of 4.
extern int g_iAlignBitNum;

void SetExternalResourcePath(const char* folder);
// The folder followed by `name` (the folder alone for null).
std::string GetExternalResourcePath(const char* name);
// Forgets the stored folder.
void ResetExternalResourcePath();

// Makes every folder of the path exist; text after the last "/" is a file name.
bool CheckLocalDir(std::string path);

// MD5 as 32 lower-case hex characters; `out` holds 33 bytes.
bool MakeMD5(const char* text, char* out);
bool MakeMD5(const char* data, int length, char* out);
std::string MakeMD5(const std::string& data);

struct mbedtls_md5_context;

// MD5 of a byte stream fed in pieces; the same digest as MakeMD5 over the whole.
class TKMD5 {
public:
    TKMD5();
    ~TKMD5();
    TKMD5(const TKMD5&) = delete;
    TKMD5& operator=(const TKMD5&) = delete;

    // Starts a new stream.
    void Reset();
    void Update(const void* data, std::size_t length);
    // 32 lower-case hex characters of the bytes fed since the last Reset; the stream starts anew.
    std::string HexDigest();

private:
    std::unique_ptr<mbedtls_md5_context> m_context;
};

// Milliseconds of the wall clock modulo 1,000,000 seconds; use differences only.
uint32_t GetTime();
// Milliseconds from `since` to `now`, two GetTime values, also across its wrap at 1,000,000 s.
uint32_t GetTimeElapsed(uint32_t now, uint32_t since);

// Zero-filled block of the next multiple of the alignment strictly above `length`;
// free with delete[].
char* NewCharArray(int length);

bool DeleteCharArrayEnter(char* text);
void DeleteStringEnter(std::string& text);
void DeleteStringWhiteSpace(std::string& text);
void DeleteCharArrayWhiteSpace(char* text);
void ReplaceStringGap(std::string& path);

void CutString(std::vector<std::string>& out, const std::string& text, const char* delimiter);
// Lines broken to a width, measured as system-font text of `fontSize`.
void CutString(std::vector<std::string>& out, const std::string& text, float width, float fontSize,
               const char* fontName);

// Copies the address into `out` of `outSize` bytes; answers 0.
int GetIPTypeInfo(const char* address, char* out, int outSize);

// Cache file name of a text.
std::string GetCharEnc(std::string text);
