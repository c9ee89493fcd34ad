/*
 * Encrypts and decrypts bytes with AES-128 under a key from the keys file, and converts bytes to
 * and from hex text. Cipher text is 16 bytes longer than plain text: an encrypted zero block
 * leads, and a last encryption overlapping earlier bytes covers a partial block, so no padding is
 * needed. aes_enc_r and aes_dec_r fill the caller's buffers; aes_enc and aes_dec allocate around
 * them. The decrypt helpers undo the encrypt helpers' steps in reverse, so both sides must change
 * together.
 */
#include "framework/TKCipher.h"

#include <cstdio>
#include <cstring>

#include <mbedtls/aes.h>

#include "framework/TKKeys.h"

namespace {

const int kBlock = 16;
const std::size_t kKeyTextSize = 20;

// The key block of the built-in key; false when the keys file lacks it.
bool prepareKey(int keyLength, unsigned char block[kBlock])
{
    std::string text;
    unsigned char filler = 0;
    TKKeys* keys = TKKeys::getInstance();
    if (!keys->getText("text_cipher", "key", text))
        return false;
    char keyText[kKeyTextSize] = {};
    std::memcpy(keyText, text.data(), text.size() < kKeyTextSize ? text.size() : kKeyTextSize);
    // keyLength selects only the fill after a short key text: with 6 characters, 16 or more gives
    // ten zero bytes, less gives ten filler bytes.
    if (keyLength >= kBlock) {
        std::memcpy(block, keyText, kBlock);
        return true;
    }
    if (!keys->getByte("text_cipher", "filler", filler))
        return false;
    std::memset(block, filler, kBlock);
    const std::size_t textLength = strnlen(keyText, kBlock);
    std::memcpy(block, keyText, textLength);
    return true;
}

// Ties the context to a scope, so early returns free it too; run needs a setUp that returned true.
class Aes {
public:
    Aes() { mbedtls_aes_init(&m_context); }
    ~Aes() { mbedtls_aes_free(&m_context); }
    bool setUp(int keyLength, bool encrypt)
    {
        unsigned char key[kBlock];
        if (!prepareKey(keyLength, key))
            return false;
        const int rc = encrypt ? mbedtls_aes_setkey_enc(&m_context, key, 128)
                               : mbedtls_aes_setkey_dec(&m_context, key, 128);
        std::memset(key, 0, sizeof key);
        m_mode = encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT;
        return rc == 0;
    }
    // One block in place.
    void run(unsigned char* block) { mbedtls_aes_crypt_ecb(&m_context, m_mode, block, block); }

private:
    mbedtls_aes_context m_context;
    int m_mode = MBEDTLS_AES_ENCRYPT;
};

void xorInto(unsigned char* target, const unsigned char* with, int n)
{
    for (int i = 0; i < n; ++i)
        target[i] ^= with[i];
}

// For 0 to 15 bytes. With n = 5 the data lands at 16 to 20 and the second run encrypts bytes 5 to
// 20, reaching back into the lead block.
void encryptShort(Aes& aes, const unsigned char* data, int n, unsigned char* out)
{
    std::memset(out, 0, kBlock);
    aes.run(out);
    std::memcpy(out + kBlock, data, static_cast<std::size_t>(n));
    aes.run(out + n);
}

void encryptLong(Aes& aes, const unsigned char* data, int n, unsigned char* out)
{
    std::memset(out, 0, kBlock);
    aes.run(out);
    unsigned char prev[kBlock] = {};
    int in = 0;
    int at = kBlock;
    while (true) {
        unsigned char c[kBlock];
        std::memcpy(c, data + in, kBlock);
        // Each block is mixed with the cipher block before it, the first with zeros.
        xorInto(c, prev, kBlock);
        aes.run(c);
        std::memcpy(prev, c, kBlock);
        in += kBlock;
        const int rest = n - in;
        std::memcpy(out + at, c, kBlock);
        at += kBlock;
        if (rest >= kBlock)
            continue;
        for (int i = 0; i < rest; ++i)
            out[at + i] = static_cast<unsigned char>(data[in + i] ^ c[i]);
        // Covers the last 16 bytes written. With n = 20 the tail sits at 32 to 35 and this
        // encrypts 20 to 35; with n = 16 there is no tail and block 16 to 31 is encrypted a second
        // time.
        aes.run(out + at - kBlock + rest);
        return;
    }
}

void decryptShort(Aes& aes, unsigned char* w, int k, unsigned char* out)
{
    // The later encryption is undone first, as it overlaps the lead block; that block then
    // decrypts to zeros and the XOR leaves the data.
    aes.run(w + k);
    aes.run(w);
    for (int i = 0; i < k; ++i)
        out[i] = static_cast<unsigned char>(w[i] ^ w[kBlock + i]);
}

void decryptLong(Aes& aes, unsigned char* w, int length, unsigned char* out)
{
    unsigned char prev[kBlock];
    std::memcpy(prev, w, kBlock);
    aes.run(prev);
    int at = kBlock;
    int written = 0;
    // Stops while 16 to 31 bytes remain, the overlapped end handled below. A length of 36 skips
    // the loop, 52 runs it once.
    while (length - (at + kBlock) > 15) {
        unsigned char block[kBlock];
        std::memcpy(block, w + at, kBlock);
        aes.run(block);
        xorInto(block, prev, kBlock);
        std::memcpy(out + written, block, kBlock);
        std::memcpy(prev, w + at, kBlock);
        written += kBlock;
        at += kBlock;
    }
    unsigned char* last = w + at;
    const int r = length - at - kBlock;
    // Undoes the overlapping run; last then begins with the plain chained cipher block, which must
    // unmask the r tail bytes before it is decrypted itself.
    aes.run(last + r);
    for (int i = 0; i < r; ++i)
        last[kBlock + i] ^= last[i];
    aes.run(last);
    xorInto(last, prev, kBlock);
    std::memcpy(out + written, last, static_cast<std::size_t>(kBlock + r));
}

} // namespace

// The unnamed key argument is not used. The output needs length + 16 bytes and must not overlap
// the input, because the lead block is written before the data is read.
int aes_enc_r(const char* data, int length, const char*, int keyLength, char* out, int* outLength)
{
    if (length < 0 || !out || (length > 0 && !data))
        return -1;
    Aes aes;
    if (!aes.setUp(keyLength, true))
        return -1;
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    auto* target = reinterpret_cast<unsigned char*>(out);
    if (length < kBlock)
        encryptShort(aes, in, length, target);
    else
        encryptLong(aes, in, length, target);
    if (outLength)
        *outLength = length + kBlock;
    return 0;
}

int aes_dec_r(const char* data, int length, const char*, int keyLength, char* out, int* outLength)
{
    if (length < kBlock) {
        std::printf("aes_dec_r inlen error[%d]\n", length);
        return -1;
    }
    if (!data || !out)
        return -1;
    Aes aes;
    if (!aes.setUp(keyLength, false))
        return -1;
    // Decryption runs in place, so a copy keeps the caller's data as it was.
    std::string work(data, static_cast<std::size_t>(length));
    auto* w = reinterpret_cast<unsigned char*>(&work[0]);
    auto* target = reinterpret_cast<unsigned char*>(out);
    if (length < 2 * kBlock)
        decryptShort(aes, w, length - kBlock, target);
    else
        decryptLong(aes, w, length, target);
    if (outLength)
        *outLength = length - kBlock;
    return 0;
}

unsigned char* aes_enc(const char* data, int length, const char* key, int keyLength, int* outLength)
{
    if (length < 0)
        return nullptr;
    // Zero-filled and 16 bytes longer than the result; the caller frees it with delete[].
    auto* out = new unsigned char[static_cast<std::size_t>(length) + 32]();
    if (aes_enc_r(data, length, key, keyLength, reinterpret_cast<char*>(out), outLength) != 0) {
        delete[] out;
        return nullptr;
    }
    return out;
}

unsigned char* aes_dec(const char* data, int length, const char* key, int keyLength, int* outLength)
{
    if (length < kBlock)
        return nullptr;
    // The plain text is 16 bytes shorter, so zeros follow it and end it as a C string.
    auto* out = new unsigned char[static_cast<std::size_t>(length)]();
    if (aes_dec_r(data, length, key, keyLength, reinterpret_cast<char*>(out), outLength) != 0) {
        delete[] out;
        return nullptr;
    }
    return out;
}

std::string CharArrayToHexString(const char* data, int length)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    if (!data || length <= 0)
        return text;
    text.reserve(static_cast<std::size_t>(length) * 2);
    for (int i = 0; i < length; ++i) {
        // Unsigned, or bytes from 0x80 up could give a negative index; 0xAB becomes "AB".
        const auto byte = static_cast<unsigned char>(data[i]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

namespace {

int hexNibble(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

bool HexStringToCharArray(const char* hex, char* out, int* outLength, int hexLength)
{
    if (outLength)
        *outLength = 0;
    if (!hex)
        return false;
    const long long length = hexLength == 0 ? static_cast<long long>(std::strlen(hex)) : hexLength;
    if (length < 0 || length % 2 != 0)
        return false;
    for (long long i = 0; i < length; i += 2) {
        const int high = hexNibble(hex[i]);
        const int low = high < 0 ? -1 : hexNibble(hex[i + 1]);
        // Bytes before the bad digit stay written and counted: "41G0" leaves one byte, 0x41.
        if (low < 0)
            return false;
        out[i / 2] = static_cast<char>(high * 16 + low);
        if (outLength)
            ++*outLength;
    }
    return true;
}
