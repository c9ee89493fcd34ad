/*
 * Checks the text cipher and the hex helpers. The round trips show that both directions agree, and
 * the layout tests rebuild the expected bytes from single AES blocks made with mbedtls, so the
 * cipher is not compared just with itself. Key length 10 selects the short key form and 20 the
 * long one, while the key itself comes from the keys file.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <mbedtls/aes.h>

#include "engine/files/Files.h"
#include "framework/TKCipher.h"
#include "framework/TKKeys.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

class TKCipherTest : public ::testing::Test {
protected:
    // TKKeys keeps what it has read, so it is dropped on both sides of a test that may change
    // where the file is found.
    void SetUp() override { TKKeys::destroyInstance(); }
    void TearDown() override { TKKeys::destroyInstance(); }

    static std::string encrypt(const std::string& plain, int keyLength)
    {
        // The output is exactly 16 bytes longer than the text, with no rounding up to whole
        // blocks.
        std::vector<char> out(plain.size() + 16);
        int length = -1;
        EXPECT_EQ(aes_enc_r(plain.data(), static_cast<int>(plain.size()), nullptr, keyLength, out.data(), &length),
                  0);
        EXPECT_EQ(length, static_cast<int>(plain.size() + 16));
        return std::string(out.data(), out.size());
    }

    static std::string decrypt(const std::string& cipher, int keyLength)
    {
        std::vector<char> out(cipher.size());
        int length = -1;
        EXPECT_EQ(aes_dec_r(cipher.data(), static_cast<int>(cipher.size()), nullptr, keyLength, out.data(), &length),
                  0);
        // The length stays at -1 if the call fails before setting it. Cast directly, that would
        // ask for a huge string.
        return std::string(out.data(), static_cast<std::size_t>(length < 0 ? 0 : length));
    }

    // AES of one block with the key block built from the keys file: the short (filled) form,
    // or for `longKey` the first 16 bytes of the key text padded with zero bytes.
    static std::string referenceBlock(const std::string& block, bool longKey = false)
    {
        std::string key;
        unsigned char filler = 0;
        EXPECT_TRUE(TKKeys::getInstance()->getText("text_cipher", "key", key));
        EXPECT_TRUE(TKKeys::getInstance()->getByte("text_cipher", "filler", filler));
        unsigned char keyBlock[16];
        std::memset(keyBlock, longKey ? 0 : filler, 16);
        // A short key leaves filler or zero bytes behind it, and a longer one is cut at 16.
        std::memcpy(keyBlock, key.data(), key.size() < 16 ? key.size() : 16);
        mbedtls_aes_context aes;
        mbedtls_aes_init(&aes);
        mbedtls_aes_setkey_enc(&aes, keyBlock, 128);
        unsigned char out[16];
        mbedtls_aes_crypt_ecb(&aes, MBEDTLS_AES_ENCRYPT, reinterpret_cast<const unsigned char*>(block.data()), out);
        mbedtls_aes_free(&aes);
        return std::string(reinterpret_cast<char*>(out), 16);
    }

    eng::test::Host host;
};

TEST_F(TKCipherTest, RoundTrips)
{
    for (int keyLength : {10, 20}) {
        // The lengths sit on both sides of the block limits, where the layout changes: 15, 16, 17
        // and 31, 32, 33.
        for (int n : {0, 1, 15, 16, 17, 31, 32, 33, 47, 100}) {
            std::string plain;
            for (int i = 0; i < n; ++i)
                plain += static_cast<char>(i * 37 + 1);
            const std::string cipher = encrypt(plain, keyLength);
            ASSERT_EQ(cipher.size(), static_cast<std::size_t>(n + 16));
            EXPECT_EQ(decrypt(cipher, keyLength), plain) << n << " " << keyLength;
            // The same text gives the same bytes each time, which the fixed layouts below depend
            // on.
            EXPECT_EQ(encrypt(plain, keyLength), cipher);
        }
    }
}

TEST_F(TKCipherTest, ShortTextLayout)
{
    const std::string zero(16, '\0');
    // No data: the 16 bytes from offset 0 are E(Z), encrypted once more.
    EXPECT_EQ(encrypt("", 10), referenceBlock(referenceBlock(zero)));
    // Five bytes: E(Z) followed by the data, then the 16 bytes from offset 5 encrypted.
    std::string w = referenceBlock(zero) + "hello";
    // w has 21 bytes. The last 16 cover 11 bytes of E(Z) and the five data bytes, so part of the
    // first block is encrypted twice.
    w.replace(5, 16, referenceBlock(w.substr(5, 16)));
    EXPECT_EQ(encrypt("hello", 10), w);
    // Long texts start with E(Z) too.
    EXPECT_EQ(encrypt(std::string(40, 'q'), 10).substr(0, 16), referenceBlock(zero));
}

// Works up to the end of the shorter text and keeps the length of the first, so one trailing byte
// can be combined with a whole block.
static std::string xorText(std::string a, const std::string& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = static_cast<char>(a[i] ^ b[i]);
    return a;
}

TEST_F(TKCipherTest, LongTextLayout)
{
    const std::string zero(16, '\0');
    const auto e = [](const std::string& block) { return referenceBlock(block, true); };
    std::string plain;
    for (int i = 0; i < 33; ++i)
        plain += static_cast<char>('A' + i);
    // 17 bytes: E(Z), c1 = E(b1), then c1 with the last byte XOR c1[0], its 16 bytes from offset 1 encrypted.
    const std::string b1 = plain.substr(0, 16);
    const std::string c1 = e(b1);
    std::string x = c1 + xorText(plain.substr(16, 1), c1);
    // x has 17 bytes, so the window from offset 1 takes in 15 bytes of c1 and the trailing one.
    // With E(Z) in front the result has 33 bytes, which is 17 + 16.
    x.replace(1, 16, e(x.substr(1, 16)));
    EXPECT_EQ(encrypt(plain.substr(0, 17), 20), e(zero) + x);
    // 33 bytes: every full block is chained with the block before it.
    const std::string c2 = e(xorText(plain.substr(16, 16), c1));
    std::string y = c2 + xorText(plain.substr(32, 1), c2);
    y.replace(1, 16, e(y.substr(1, 16)));
    EXPECT_EQ(encrypt(plain, 20), e(zero) + c1 + y);
    // 32 bytes: nothing after the last block, which is encrypted a second time.
    EXPECT_EQ(encrypt(plain.substr(0, 32), 20), e(zero) + c1 + e(c2));
}

TEST_F(TKCipherTest, KeyFormsDiffer)
{
    EXPECT_NE(encrypt("same text here", 10), encrypt("same text here", 20));
    // The wrong key form is not reported as an error: decrypt() still expects 0, and just the text
    // differs.
    EXPECT_NE(decrypt(encrypt("same text here", 10), 20), "same text here");
}

TEST_F(TKCipherTest, ShortInputIsRefused)
{
    char out[32];
    int length = 5;
    // Ten bytes are fewer than the 16 that even an empty text produces.
    EXPECT_EQ(aes_dec_r("0123456789", 10, nullptr, 10, out, &length), -1);
    EXPECT_EQ(aes_dec("0123456789", 10, nullptr, 10, &length), nullptr);
    int encLength = 0;
    unsigned char* block = aes_enc("abc", 3, nullptr, 10, &encLength);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(encLength, 19);
    unsigned char* back = aes_dec(reinterpret_cast<char*>(block), encLength, nullptr, 10, &length);
    ASSERT_NE(back, nullptr);
    // Built with an explicit length because the test does not count on a terminator after the
    // text.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 3), "abc");
    // Both buffers belong to the caller and are released as arrays.
    delete[] block;
    delete[] back;
}

TEST_F(TKCipherTest, MissingKeyFailsWithoutLoggingValues)
{
    eng::Files* files = eng::Files::getInstance();
    // The writable directory holds no keys file, and SetUp dropped the keys read earlier, so the
    // lookup has to fail.
    files->setSearchPaths({host.writablePath()});
    eng::test::LogRecorder log;
    char out[40];
    int length = 0;
    EXPECT_EQ(aes_enc_r("abc", 3, nullptr, 10, out, &length), -1);
    EXPECT_TRUE(log.contains("[text_cipher] key missing"));
}

TEST(TKHexTest, Conversions)
{
    const char bytes[] = {0x00, static_cast<char>(0xAB), 0x7F};
    EXPECT_EQ(CharArrayToHexString(bytes, 3), "00AB7F");
    EXPECT_EQ(CharArrayToHexString(bytes, 0), "");
    EXPECT_EQ(CharArrayToHexString(bytes, -1), "");
    struct Case {
        const char* hex;
        bool ok;
        std::string bytes;
    } cases[] = {
        {"00ab7F", true, std::string(bytes, 3)},
        {"00AB7F", true, std::string(bytes, 3)},
        {"0G", false, ""},
        {"ABC", false, ""},
        {"ABzz", false, "\xAB"},
        {"", true, ""},
    };
    // An odd length is refused before anything is written, while "ABzz" fails after one byte and
    // reports length 1. The length must be set on failure as well, or the -1 would be used as a
    // size.
    for (const Case& c : cases) {
        char out[8] = {};
        int length = -1;
        EXPECT_EQ(HexStringToCharArray(c.hex, out, &length, 0), c.ok) << c.hex;
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), c.bytes) << c.hex;
    }
    char out[4];
    int length = 0;
    // The last argument limits the hex characters used: 4 of the 6 give 2 bytes. The 0 passed
    // above means the whole text.
    EXPECT_TRUE(HexStringToCharArray("ABCDEF", out, &length, 4));
    EXPECT_EQ(length, 2);
}

} // namespace
