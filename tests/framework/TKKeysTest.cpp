/*
 * Checks how TKKeys finds an entry by section and name and converts it to text, a byte, an integer
 * or a run of hex bytes. One test reads the packaged file through the shared instance, while the
 * others build a TKKeys on a path in the host's writable folder. Lookups return whether they
 * succeeded and pass the value back through the last argument.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "framework/TKKeys.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

class TKKeysTest : public ::testing::Test {
protected:
    // An instance left from an earlier test would keep its loaded entries, so it is dropped before
    // the test as well as after it.
    void SetUp() override { TKKeys::destroyInstance(); }
    void TearDown() override { TKKeys::destroyInstance(); }

    eng::test::Host host;
};

TEST_F(TKKeysTest, PackagedFileHoldsEveryKey)
{
    TKKeys* keys = TKKeys::getInstance();
    ASSERT_TRUE(keys->isLoaded());
    std::string text;
    ASSERT_TRUE(keys->getText("text_cipher", "key", text));
    // Only lengths and ranges are checked, so the packaged values may change without touching this
    // test as long as they keep their form.
    EXPECT_EQ(text.size(), 12u);
    unsigned char byte = 0;
    EXPECT_TRUE(keys->getByte("text_cipher", "filler", byte));
    ASSERT_TRUE(keys->getText("scrambled_image", "tag", text));
    EXPECT_EQ(text.size(), 4u);
    long long marker = 0;
    ASSERT_TRUE(keys->getInt("scrambled_image", "marker", marker));
    EXPECT_GE(marker, INT32_MIN);
    EXPECT_LE(marker, INT32_MAX);
    EXPECT_TRUE(keys->getByte("scrambled_image", "xor", byte));
}

TEST_F(TKKeysTest, MissingOrBadEntriesReportWithoutTheValue)
{
    const std::string file = host.writableFile("keys.conf");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before TKKeys opens it. The number 300 is above 255 and so no byte, and abc has an odd
    // digit, so it cannot be split into pairs.
    std::ofstream(file) << "[text_cipher]\nkey = SecretValue1\nfiller = 300\n[x]\nhex = 0a0B\nodd = abc\n";
    TKKeys keys(file);
    eng::test::LogRecorder log;
    std::string text;
    EXPECT_TRUE(keys.getText("text_cipher", "key", text));
    EXPECT_EQ(text, "SecretValue1");
    // The 7 is a marker: a rejected value must leave the caller's variable as it was.
    unsigned char byte = 7;
    EXPECT_FALSE(keys.getByte("text_cipher", "filler", byte));
    EXPECT_EQ(byte, 7);
    EXPECT_TRUE(log.contains("[text_cipher] filler is not a byte"));
    long long number = 0;
    EXPECT_FALSE(keys.getInt("text_cipher", "key", number));
    EXPECT_TRUE(log.contains("[text_cipher] key is not a number"));
    EXPECT_FALSE(keys.getText("scrambled_image", "tag", text));
    EXPECT_TRUE(log.contains("[scrambled_image] tag missing"));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(keys.getHex("x", "hex", bytes));
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x0A, 0x0B}));
    EXPECT_FALSE(keys.getHex("x", "odd", bytes));
    // Searches every recorded line, because a rejected value must not show up in any message, only
    // its section and name.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("SecretValue1"), std::string::npos) << line;
        EXPECT_EQ(line.find("300"), std::string::npos) << line;
    }
}

TEST_F(TKKeysTest, MissingFile)
{
    // The recorder comes before the constructor so that a message logged while the file is being
    // opened is caught too.
    eng::test::LogRecorder log;
    TKKeys keys(host.writableFile("none.conf"));
    std::string text;
    EXPECT_FALSE(keys.isLoaded());
    EXPECT_FALSE(keys.getText("text_cipher", "key", text));
    EXPECT_TRUE(log.contains("cannot read the keys file"));
    EXPECT_TRUE(log.contains("[text_cipher] key missing"));
}

} // namespace
