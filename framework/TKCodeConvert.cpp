/*
 * Sends character-set conversions to the platform bridge and turns single 16-bit units into UTF-8
 * and back by bit work alone. The named converters only pick the pair of charset names and pass
 * everything on through code_convert, so they share its answer. No state is kept here; the bridge
 * is looked up on each call.
 */
#include "framework/TKCodeConvert.h"

#include "framework/TKUtilSeams.h"

int TKCodeConvert::code_convert(const char* from, const char* to, const char* in, std::size_t inLength, char* out,
                                std::size_t outSize)
{
    const auto& convert = GetTKUtilSeams().convertToPointedCode;
    if (!convert)
        return -1;
    return convert(from, to, in, inLength, out, outSize);
}

int TKCodeConvert::u2g(const char* in, std::size_t inLength, char* out, std::size_t outSize)
{
    return code_convert("utf-8", "gb2312", in, inLength, out, outSize);
}

int TKCodeConvert::g2u(const char* in, std::size_t inLength, char* out, std::size_t outSize)
{
    return code_convert("gb2312", "utf-8", in, inLength, out, outSize);
}

// Differs from g2u by the case of one letter and by its source charset, GBK in place of gb2312.
int TKCodeConvert::G2u(const char* in, std::size_t inLength, char* out, std::size_t outSize)
{
    return code_convert("GBK", "utf-8", in, inLength, out, outSize);
}

int TKCodeConvert::u2u(const char* in, std::size_t inLength, char* out, std::size_t outSize)
{
    return code_convert("ucs-2", "utf-8", in, inLength, out, outSize);
}

int TKCodeConvert::b2u(const char* in, std::size_t inLength, char* out, std::size_t outSize)
{
    return code_convert("BIG5", "utf-8", in, inLength, out, outSize);
}

// Needs three readable bytes and doesn't check that the first is a three-byte lead. E4 B8 AD gives
// 0x4E2D, written as 2D 4E.
void TKCodeConvert::UTF_8ToUnicode(char* out, const char* in)
{
    const auto b0 = static_cast<unsigned char>(in[0]);
    const auto b1 = static_cast<unsigned char>(in[1]);
    const auto b2 = static_cast<unsigned char>(in[2]);
    const unsigned unit = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    out[0] = static_cast<char>(unit & 0xFF);
    out[1] = static_cast<char>(unit >> 8);
}

void TKCodeConvert::UnicodeToUTF_8(char* out, const char* in)
{
    const unsigned unit = static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8);
    out[0] = static_cast<char>(0xE0 | (unit >> 12));
    out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (unit & 0x3F));
}

// Appends to `out`; `n` counts bytes. From 41 87 65 the 41 is copied and 0x6587 becomes E6 96 87.
void TKCodeConvert::UnicodeToUTF_8(std::string& out, const char* in, int n)
{
    if (!in)
        return;
    for (int i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(in[i]) < 0x80) {
            out += in[i];
            continue;
        }
        // A last high byte without a partner is dropped.
        if (i + 1 >= n)
            break;
        char sequence[3];
        UnicodeToUTF_8(sequence, in + i);
        out.append(sequence, 3);
        ++i;
    }
}
