#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKKeys.h"
#include "KeysFileFixture.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

class BaseFuncSecure : public ::testing::Test {
protected:
    void SetUp() override { TKKeys::destroyInstance(); }
    void TearDown() override
    {
        BaseFunc::destroyInstance();
        TKKeys::destroyInstance();
    }

    void useKeysFile(const std::string& text) { UseKeysFile(host, text); }

    eng::test::Host host;
};

const std::string kCacheKey = "picture_cache"; // 13 characters: the short key form
const std::string kLongKey = "0123456789abcdefXYZ";

TEST_F(BaseFuncSecure, RoundTripsAcrossLengthsAndKeyForms)
{
    const std::vector<std::size_t> lengths = {0, 1, 15, 16, 17, 31, 32, 33, 100, 2100, 5000};
    for (const std::string& key : {kCacheKey, kLongKey, std::string()}) {
        for (std::size_t length : lengths) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>('a' + i % 26);
            const std::string encoded = BaseFunc::GetAesEncHexStr(text, key);
            ASSERT_EQ(encoded.compare(0, 3, "|!|"), 0) << length;
            EXPECT_EQ(encoded.size(), 3 + 2 * (length + 16)) << length;
            EXPECT_EQ(BaseFunc::GetAesDecByHex(encoded, key), text) << "length " << length << " key " << key;
        }
    }
}

TEST_F(BaseFuncSecure, EncodedFormIsLowerCaseHexAndRepeatable)
{
    const std::string encoded = BaseFunc::GetAesEncHexStr("http://127.0.0.1/pic.png", kCacheKey);
    for (std::size_t i = 3; i < encoded.size(); ++i) {
        const char c = encoded[i];
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << encoded;
    }
    EXPECT_EQ(BaseFunc::GetAesEncHexStr("http://127.0.0.1/pic.png", kCacheKey), encoded);
    // The short and the long key forms are different keys.
    EXPECT_NE(BaseFunc::GetAesEncHexStr("http://127.0.0.1/pic.png", kLongKey), encoded);
}

TEST_F(BaseFuncSecure, MarkedAndUnmarkedTextsPassUnchanged)
{
    EXPECT_EQ(BaseFunc::GetAesEncHexStr("|!|already", kCacheKey), "|!|already");
    EXPECT_EQ(BaseFunc::GetAesEncHexStr("|!|", kCacheKey), "|!|");
    EXPECT_EQ(BaseFunc::GetAesDecByHex("plain text", kCacheKey), "plain text");
    EXPECT_EQ(BaseFunc::GetAesDecByHex("|!", kCacheKey), "|!");
    EXPECT_EQ(BaseFunc::GetAesDecByHex("", kCacheKey), "");
    // A marker that is not at the start is no marker.
    const std::string inner = "ab|!|00";
    EXPECT_NE(BaseFunc::GetAesEncHexStr(inner, kCacheKey), inner);
}

TEST_F(BaseFuncSecure, BadHexDecodesToEmpty)
{
    const std::string encoded = BaseFunc::GetAesEncHexStr("secret", kCacheKey);
    EXPECT_EQ(BaseFunc::GetAesDecByHex("|!|not hex at all", kCacheKey), "");
    EXPECT_EQ(BaseFunc::GetAesDecByHex("|!|abc", kCacheKey), "");          // odd length
    EXPECT_EQ(BaseFunc::GetAesDecByHex("|!|", kCacheKey), "");
    EXPECT_EQ(BaseFunc::GetAesDecByHex("|!|00ff", kCacheKey), "");         // shorter than a block
    EXPECT_EQ(BaseFunc::GetAesDecByHex(encoded + "g1", kCacheKey), "");
}

TEST_F(BaseFuncSecure, MarkerIsRemovedWhereverItOccurs)
{
    const std::string encoded = BaseFunc::GetAesEncHexStr("room 42", kCacheKey);
    std::string spliced = encoded;
    spliced.insert(11, "|!|");
    spliced += "|!|";
    EXPECT_EQ(BaseFunc::GetAesDecByHex(spliced, kCacheKey), "room 42");
    std::string upper = encoded;
    for (std::size_t i = 3; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    EXPECT_EQ(BaseFunc::GetAesDecByHex(upper, kCacheKey), "room 42");
}

TEST_F(BaseFuncSecure, PlainTextEndsAtAZeroByte)
{
    const std::string text("ab\0cd", 5);
    EXPECT_EQ(BaseFunc::GetAesDecByHex(BaseFunc::GetAesEncHexStr(text, kCacheKey), kCacheKey), "ab");
}

TEST_F(BaseFuncSecure, UsesTheCipherKeyOfTheKeysFile)
{
    const std::string packaged = BaseFunc::GetAesEncHexStr("avatar url", kCacheKey);

    useKeysFile("[text_cipher]\nkey = OtherKey1234\nfiller = 0x11\n");
    const std::string other = BaseFunc::GetAesEncHexStr("avatar url", kCacheKey);
    EXPECT_NE(other, packaged);
    EXPECT_EQ(BaseFunc::GetAesDecByHex(other, kCacheKey), "avatar url");
    EXPECT_NE(BaseFunc::GetAesDecByHex(packaged, kCacheKey), "avatar url");

    eng::test::LogRecorder log;
    useKeysFile("[other]\nname = x\n");
    EXPECT_EQ(BaseFunc::GetAesEncHexStr("avatar url", kCacheKey), "");
    EXPECT_EQ(BaseFunc::GetAesDecByHex(other, kCacheKey), "");
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("OtherKey1234"), std::string::npos) << line;
}

} // namespace
