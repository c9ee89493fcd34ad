#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/TKCommonFunc.h"
#include "net/DownloadCommon.h"
#include "net/DownloadCommonMD5.h"
#include "support/Host.h"
#include "tests/net/DownloadTestSupport.h"

namespace {

std::string bytes(std::size_t size, uint64_t seed)
{
    std::string out(size, '\0');
    for (char& c : out) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        c = static_cast<char>(seed >> 56);
    }
    return out;
}

std::string hashed(const std::string& data)
{
    DownloadMD5 hash;
    hash.Update(data.data(), data.size());
    return hash.HexDigest();
}

TEST(DownloadMD5Test, KnownDigests)
{
    struct Case {
        std::string text;
        const char* md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(hashed(test.text), test.md5);
    }
}

TEST(DownloadMD5Test, EveryLengthAndSplitGivesMakeMD5sDigest)
{
    // Lengths across several blocks (the padding needs a second block from 56 bytes on), fed
    // whole and in uneven pieces that leave bytes pending between calls.
    const std::string data = bytes(300, 7);
    DownloadMD5 hash;
    for (std::size_t length = 0; length <= data.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string part = data.substr(0, length);
        EXPECT_EQ(hashed(part), MakeMD5(part));
        for (std::size_t piece : {1u, 3u, 63u, 65u}) {
            for (std::size_t at = 0; at < length; at += piece)
                hash.Update(part.data() + at, std::min(piece, length - at));
            EXPECT_EQ(hash.HexDigest(), MakeMD5(part)) << "pieces of " << piece;
        }
    }
}

TEST(DownloadMD5Test, DigestStartsANewStream)
{
    DownloadMD5 hash;
    hash.Update("abc", 3);
    EXPECT_EQ(hash.HexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    hash.Update("a", 1);
    EXPECT_EQ(hash.HexDigest(), "0cc175b9c0f1b6a831c399e269772661");
    hash.Update("x", 1);
    hash.Reset();
    EXPECT_EQ(hash.HexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(DownloadMD5Test, FilesOfEverySizeAroundTheReadBlockHashLikeTheirBytes)
{
    // The file is read in blocks of 256 KB: sizes on both sides of one and two of them.
    eng::test::Host host;
    const std::size_t block = 256 * 1024;
    const std::size_t sizes[] = {0, 1, 55, 56, 64, block - 1, block, block + 1, 2 * block + 57, 3 * 1000 * 1000};
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string data = bytes(size, size + 1);
        const std::string path = host.writablePath() + "f" + std::to_string(size) + ".bin";
        dltest::writeFile(path, data);
        std::string md5;
        ASSERT_TRUE(MakeFileMD5(path, md5));
        EXPECT_EQ(md5, MakeMD5(data));
    }
    std::string md5;
    EXPECT_FALSE(MakeFileMD5(host.writablePath() + "missing.bin", md5));
}

} // namespace
