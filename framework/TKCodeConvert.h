#pragma once

#include <cstddef>
#include <string>

// Character-set conversion through the platform bridge, and small UTF-8 / UCS-2 helpers.
class TKCodeConvert {
public:
    // The bridge's answer; -1 when no bridge is installed.
    static int code_convert(const char* from, const char* to, const char* in, std::size_t inLength, char* out,
                            std::size_t outSize);
    static int u2g(const char* in, std::size_t inLength, char* out, std::size_t outSize);
    static int g2u(const char* in, std::size_t inLength, char* out, std::size_t outSize);
    static int G2u(const char* in, std::size_t inLength, char* out, std::size_t outSize);
    static int u2u(const char* in, std::size_t inLength, char* out, std::size_t outSize);
    static int b2u(const char* in, std::size_t inLength, char* out, std::size_t outSize);

    // One three-byte UTF-8 sequence into one 16-bit unit, low byte first (2 bytes of `out`).
    static void UTF_8ToUnicode(char* out, const char* in);
    // One 16-bit unit (2 bytes, low byte first) into a three-byte sequence (3 bytes of `out`).
    static void UnicodeToUTF_8(char* out, const char* in);
    // Bytes below 0x80 copied; any other byte with the next one taken as a 16-bit unit.
    static void UnicodeToUTF_8(std::string& out, const char* in, int n);
    static void UnicodeToGB2312(char*, const char*) {}
    static void Gb2312ToUnicode(char*, const char*) {}
};
