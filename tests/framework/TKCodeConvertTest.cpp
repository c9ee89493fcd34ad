/*
 * Exercises the charset converters with a recording lambda in place of the platform bridge, then
 * with the seams that OsApiCommon registers. Each named converter should only pass a fixed pair of
 * charset names to one shared seam, so the recorded pairs are the whole check. The UTF-8 and
 * 16-bit helpers are checked by their bytes, without a bridge.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "framework/OsApiCommon.h"
#include "framework/TKCodeConvert.h"
#include "framework/TKUtilSeams.h"
#include "support/Host.h"

namespace {

class TKCodeConvertTest : public ::testing::Test {
protected:
    // The seam table outlives a test, and a lambda stored there captures locals by reference, so
    // it is cleared on both sides.
    void SetUp() override { ResetTKUtilSeams(); }
    void TearDown() override { ResetTKUtilSeams(); }
};

TEST_F(TKCodeConvertTest, ConvertersHandTheirCharsetsToTheBridge)
{
    char out[16] = {};
    EXPECT_EQ(TKCodeConvert::code_convert("a", "b", "x", 1, out, sizeof out), -1) << "no bridge";

    std::vector<std::string> asked;
    GetTKUtilSeams().convertToPointedCode = [&asked](const char* from, const char* to, const char* in,
                                                     std::size_t inLength, char* result, std::size_t outSize) {
        asked.push_back(std::string(from) + ">" + to);
        const std::size_t n = inLength < outSize ? inLength : outSize;
        std::memcpy(result, in, n);
        return static_cast<int>(n);
    };
    EXPECT_EQ(TKCodeConvert::code_convert("x", "y", "abc", 3, out, sizeof out), 3);
    EXPECT_EQ(std::string(out, 3), "abc");
    TKCodeConvert::u2g("a", 1, out, sizeof out);
    TKCodeConvert::g2u("a", 1, out, sizeof out);
    TKCodeConvert::G2u("a", 1, out, sizeof out);
    TKCodeConvert::u2u("a", 1, out, sizeof out);
    TKCodeConvert::b2u("a", 1, out, sizeof out);
    EXPECT_EQ(asked, (std::vector<std::string>{"x>y", "utf-8>gb2312", "gb2312>utf-8", "GBK>utf-8", "ucs-2>utf-8",
                                               "BIG5>utf-8"}));
}

// The seams registered for the installed bridge: the common bridge converts nothing (0, the output
// untouched) and names the writable folder as its resource folder; with no bridge they answer as
// empty seams do.
TEST_F(TKCodeConvertTest, RegisteredSeamsAnswerForTheInstalledBridge)
{
    eng::test::Host host;
    // Registration comes before a bridge exists, which shows that the seams look for the bridge
    // when called and not when registered.
    OsApiCommon::RegisterUtilSeams();
    char out[8] = "keep";
    std::string folder;
    EXPECT_EQ(TKCodeConvert::code_convert("utf-8", "gb2312", "abc", 3, out, sizeof out), -1) << "no bridge";
    EXPECT_FALSE(GetTKUtilSeams().getSDResPath(folder));

    OsApiCommon bridge;
    OsApiCommon::shareOsApiCommon(&bridge);
    EXPECT_EQ(TKCodeConvert::code_convert("utf-8", "gb2312", "abc", 3, out, sizeof out), 0);
    EXPECT_STREQ(out, "keep");
    ASSERT_TRUE(GetTKUtilSeams().getSDResPath(folder));
    EXPECT_EQ(folder, eng::Files::getInstance()->getWritablePath());
    // The bridge is a local object, so it must be uninstalled before it goes out of scope.
    OsApiCommon::uninstall(&bridge);
}

TEST_F(TKCodeConvertTest, ThreeByteSequencesAndSixteenBitUnits)
{
    // The payload bits of E4 B8 AD are 4, 38 and 2D, which join to 4E2D.
    const char zhong[] = "\xE4\xB8\xAD"; // U+4E2D
    char unit[2];
    TKCodeConvert::UTF_8ToUnicode(unit, zhong);
    EXPECT_EQ(static_cast<unsigned char>(unit[0]), 0x2D) << "low byte first";
    EXPECT_EQ(static_cast<unsigned char>(unit[1]), 0x4E);
    char back[3];
    TKCodeConvert::UnicodeToUTF_8(back, unit);
    EXPECT_EQ(std::string(back, 3), zhong);

    // ASCII bytes stay; any other byte takes the next one as a unit; a lone last byte is dropped.
    std::string text;
    // The literal is split so that b is not read as a hex digit. Bytes 80 00 form U+0080, written
    // in three bytes although two would do, and the final AD has no partner.
    TKCodeConvert::UnicodeToUTF_8(text, "a\x80\x00" "b\xAD", 5);
    EXPECT_EQ(text, "a\xE0\x82\x80" "b");
}

} // namespace
