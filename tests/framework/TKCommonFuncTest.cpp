/*
 * Checks the free helper functions and the static BaseGlobal helpers for time, MD5, folders, text
 * cutting, money, dates and weighted picks. Each test runs against a fresh test host, whose clock,
 * time zone and writable folder it sets or reads, so results do not depend on the machine. Several
 * helpers exist both as a free function and in BaseGlobal with different results on empty input,
 * and the tests pin both. The external resource path and the seam table are shared state that the
 * fixture resets around each test.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/base/Random.h"
#include "framework/BaseGlobal.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKUtilSeams.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

// Gives false for a missing path as well as for a plain file, so a false result alone does not
// prove that nothing is there.
bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class TKCommonFuncTest : public ::testing::Test {
protected:
    // The resource path and the seams are process-wide, and one test stores a lambda that refers
    // to its own locals. Without the resets a later test could use a folder or a lambda that is
    // gone.
    void SetUp() override
    {
        ResetExternalResourcePath();
        ResetTKUtilSeams();
    }
    void TearDown() override
    {
        ResetExternalResourcePath();
        ResetTKUtilSeams();
    }

    eng::test::Host host;
};

TEST_F(TKCommonFuncTest, GetTimeWrapsEveryMillionSeconds)
{
    // The result is milliseconds within a window of 1,000,000 seconds: 1766999999.5 leaves
    // 999999.5 s, or 999999500, and 1767000000.25 leaves 0.25 s, or 250. A later time can
    // therefore compare as smaller.
    host.setWall(1766999999.5);
    const uint32_t before = GetTime();
    EXPECT_EQ(before, 999999500u);
    host.setWall(1767000000.25);
    const uint32_t after = GetTime();
    EXPECT_EQ(after, 250u);
    EXPECT_LT(after, before);
    host.setWall(1767000000.25);
    host.step(1, 0.5f);
    EXPECT_EQ(GetTime() - after, 500u);
}

TEST_F(TKCommonFuncTest, Md5)
{
    struct Case {
        const char* text;
        const char* md5;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const Case& c : cases) {
        char out[33];
        EXPECT_TRUE(MakeMD5(c.text, out));
        EXPECT_STREQ(out, c.md5);
        EXPECT_EQ(MakeMD5(std::string(c.text)), c.md5);
    }
    char out[33];
    MakeMD5("a\0b", 3, out);
    EXPECT_STREQ(out, "70350f6027bce3713f6b76473084309b");  // the block form reads past the zero byte
}

TEST_F(TKCommonFuncTest, Md5OfAStreamFedInPiecesIsTheWholeBytesMd5)
{
    std::string bytes;
    // The largest product, 199999 * 7919 = 1583792081, still fits a 32-bit int, so the sequence is
    // well defined and the same on each run.
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>((i * 7919) >> 3);
    TKMD5 stream;
    // MD5 works on 64-byte blocks, so the sizes fall below, on and above a block. 200000 is no
    // multiple of 63 or 65536, so those rounds end with a shorter piece, which the min below
    // clips.
    for (std::size_t piece : {std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(65536), bytes.size()}) {
        SCOPED_TRACE(piece);
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            stream.Update(bytes.data() + at, std::min(piece, bytes.size() - at));
        EXPECT_EQ(stream.HexDigest(), MakeMD5(bytes));
    }
    EXPECT_EQ(stream.HexDigest(), "d41d8cd98f00b204e9800998ecf8427e"); // each digest starts a new stream
    stream.Update("abc", 3);
    // The reset has to drop the abc already fed, otherwise the digest would cover both texts.
    stream.Reset();
    stream.Update("The quick brown fox jumps over the lazy dog", 43);
    EXPECT_EQ(stream.HexDigest(), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST_F(TKCommonFuncTest, CheckLocalDir)
{
    const std::string root = host.writablePath();
    eng::test::LogRecorder log;
    // Without a closing slash the last part counts as a file name, so only a/b is created; the
    // call with the slash creates c too.
    EXPECT_TRUE(CheckLocalDir(root + "a/b/c"));
    EXPECT_TRUE(isFolder(root + "a/b"));
    EXPECT_FALSE(isFolder(root + "a/b/c"));
    EXPECT_TRUE(log.contains("no exsit --  create !"));
    EXPECT_TRUE(CheckLocalDir(root + "a/b/c/"));
    EXPECT_TRUE(isFolder(root + "a/b/c"));
    // Backslashes count as separators and come out as ordinary nested folders.
    EXPECT_TRUE(CheckLocalDir(root + "x\\y\\"));
    EXPECT_TRUE(isFolder(root + "x/y"));
    // A file in the way.
    std::ofstream(root + "file") << "x";
    EXPECT_FALSE(CheckLocalDir(root + "file/sub/"));
}

TEST_F(TKCommonFuncTest, FolderListingAndRemoval)
{
    const std::string root = host.writablePath();
    CheckLocalDir(root + "tree/one/deep/");
    CheckLocalDir(root + "tree/two/");
    std::ofstream(root + "tree/f.txt") << "1";
    std::ofstream(root + "tree/one/deep/g.txt") << "2";

    // The entry already in the list must survive, because the listing appends. Folder order is not
    // fixed by the file system, so what follows that entry is sorted before comparing. The
    // relative name tree is resolved against the writable folder, and the results are full paths.
    std::vector<std::string> folders{"kept"};
    BaseGlobal::GetDirAllFolder("tree", folders, false);
    std::sort(folders.begin() + 1, folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"kept", root + "tree/one", root + "tree/two"}));
    std::vector<std::string> all;
    BaseGlobal::GetDirAllFiles((root + "tree").c_str(), all, true);
    EXPECT_EQ(all.size(), 3u);

    // Relative names resolve under the writable folder, and an empty one names no folder below it,
    // so it is refused just like a missing one.
    EXPECT_EQ(BaseGlobal::removeDir("", false), -1);
    EXPECT_EQ(BaseGlobal::removeDir("missing", false), -1);
    EXPECT_EQ(BaseGlobal::removeDir("tree", false), 0);
    EXPECT_FALSE(isFolder(root + "tree"));

    // The folders w and w/x do not exist yet; the write has to create them first.
    EXPECT_TRUE(BaseGlobal::WriteBinaryFiles("w/x/data.bin", "abc", 3));
    std::ifstream in(root + "w/x/data.bin");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "abc");
}

TEST_F(TKCommonFuncTest, ExternalResourcePath)
{
    EXPECT_EQ(GetExternalResourcePath("a.conf"), host.writablePath() + "a.conf");
    // Puts the path back to unset, so that the next lookup asks the seam installed below instead
    // of answering with the writable folder.
    ResetExternalResourcePath();
    const std::string folder = host.writablePath() + "sd";
    GetTKUtilSeams().getSDResPath = [&](std::string& out) {
        out = folder;
        return true;
    };
    // A null name asks for the folder itself, and the slash that the seam left out is added.
    EXPECT_EQ(GetExternalResourcePath(nullptr), folder + "/");
    SetExternalResourcePath((host.writablePath() + "ext/").c_str());
    EXPECT_TRUE(isFolder(host.writablePath() + "ext"));
    EXPECT_EQ(GetExternalResourcePath("n"), host.writablePath() + "ext/n");
}

TEST_F(TKCommonFuncTest, StringHelpers)
{
    std::vector<std::string> pieces;
    // The two forms differ on empty text: the free one gives a single empty piece, the BaseGlobal
    // one gives none. A closing delimiter produces an empty last piece.
    CutString(pieces, "a,b,", ",");
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", ""}));
    pieces.clear();
    CutString(pieces, "", ",");
    EXPECT_EQ(pieces.size(), 1u);
    pieces.clear();
    BaseGlobal::CutString(pieces, "", ",");
    EXPECT_TRUE(pieces.empty());

    // In memory this is a, two backslashes, b, one backslash, c; a run of backslashes collapses
    // into one slash.
    std::string path = "a\\\\b\\c";
    ReplaceStringGap(path);
    EXPECT_EQ(path, "a/b/c");

    // Even a request for 0 has zeroed bytes up to index 7, and a request for 8 has them up to
    // index 15 in a later test. The caller owns the block and frees it with delete[].
    char* block = NewCharArray(0);
    EXPECT_EQ(block[7], 0);
    delete[] block;

    EXPECT_EQ(GetCharEnc("abcd"), "abcd");
    // Plain ASCII comes back unchanged, but a text with other bytes is replaced by one capital
    // letter or digit per byte, here 7. The same input must give the same name again.
    const std::string name = GetCharEnc("h\xC3\xA9llo\xFF");
    EXPECT_EQ(name.size(), 7u);
    for (char ch : name)
        EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << name;
    EXPECT_EQ(GetCharEnc("h\xC3\xA9llo\xFF"), name);

}

// System-font widths at size 10: 5 points per ASCII character, 10 per wide one.
TEST_F(TKCommonFuncTest, CutStringToAWidth)
{
    using Lines = std::vector<std::string>;
    const std::string emoji = "\xF0\x9F\x98\x80";
    // With width 15, a, b and c add up to exactly 15 and still fit; d makes 20 and closes the
    // line. The second line closes at h in the same way, which leaves the free helper with an
    // empty last line. With width 0.5 each character is already too wide, so each gets a line of
    // its own and the cutting still advances.
    struct Case {
        std::string text;
        float width;
        Lines free;   // the free helper
        Lines global; // BaseGlobal: no empty last line, nothing for an empty text
    } cases[] = {
        // The character that makes a line too wide ends that line.
        {"abcdefgh", 15, {"abcd", "efgh", ""}, {"abcd", "efgh"}},
        {"abcdefg", 15, {"abcd", "efg"}, {"abcd", "efg"}},
        // A four-byte character is never split.
        {"ab" + emoji + "cdefg", 15, {"ab" + emoji, "cdef", "g"}, {"ab" + emoji, "cdef", "g"}},
        {"a" + emoji + "b", 0.5f, {"a", emoji, "b", ""}, {"a", emoji, "b"}},
        {"", 15, {""}, {}},
    };
    for (const Case& c : cases) {
        // A first entry is placed in the list to show that the free helper appends and does not
        // clear.
        Lines lines{"kept"};
        CutString(lines, c.text, c.width, 10.0f, "arial");
        Lines expected{"kept"};
        expected.insert(expected.end(), c.free.begin(), c.free.end());
        EXPECT_EQ(lines, expected) << c.text;
        Lines global;
        BaseGlobal::CutString(global, c.text, c.width, 10.0f, "arial");
        EXPECT_EQ(global, c.global) << c.text;
    }
    // A text cut short inside a character ends with the bytes that are there.
    Lines lines;
    CutString(lines, "a\xF0\x9F", 100, 10.0f, "arial");
    EXPECT_EQ(lines, Lines{"a\xF0\x9F"});
}

TEST_F(TKCommonFuncTest, LineEndsAndBlanks)
{
    // The array is cut in place, so these must be writable arrays and not pointers to literals.
    // The result tells whether a line end was found.
    char crlf[] = "ab\r\ncd";
    EXPECT_TRUE(DeleteCharArrayEnter(crlf));
    EXPECT_STREQ(crlf, "ab");
    char lf[] = "x\ny\rz";
    EXPECT_TRUE(DeleteCharArrayEnter(lf));
    EXPECT_STREQ(lf, "x");
    char none[] = "plain";
    EXPECT_FALSE(DeleteCharArrayEnter(none));

    // The array form above cuts this same text at its line feed and leaves x, so the two forms are
    // not interchangeable on mixed line ends.
    std::string text = "x\ny\rz";
    DeleteStringEnter(text);
    EXPECT_EQ(text, "x\ny") << "a CR is looked for first";
    text = "x\ny";
    DeleteStringEnter(text);
    EXPECT_EQ(text, "x");

    // Trimming stops at the tab, so the blank before it stays and only the last one goes. Blanks
    // inside the text are kept.
    text = "  a b \t ";
    DeleteStringWhiteSpace(text);
    EXPECT_EQ(text, "a b \t") << "only 0x20 is a blank";
    text = "    ";
    DeleteStringWhiteSpace(text);
    EXPECT_EQ(text, "");
    char blanks[] = "  mid dle  ";
    DeleteCharArrayWhiteSpace(blanks);
    EXPECT_STREQ(blanks, "mid dle");

    // The address needs 9 bytes with its terminator; in 8 it is cut to 7 characters and stays
    // terminated.
    char address[8];
    EXPECT_EQ(GetIPTypeInfo("10.0.0.1", address, sizeof address), 0);
    EXPECT_STREQ(address, "10.0.0.");

    char* block = NewCharArray(8);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], 0);
    delete[] block;
}

TEST_F(TKCommonFuncTest, TextExtractionHasNoSizeLimit)
{
    // Only a quoted value is found: the bare number 5 gives an empty text, just as a missing
    // closing tag does for GetXML.
    EXPECT_EQ(BaseGlobal::GetJSON("a", "{\"a\":\"x\",\"b\":\"y\"}"), "x");
    EXPECT_EQ(BaseGlobal::GetJSON("a", "{\"b\":\"y\",\"a\":\"x\"}"), "x");
    EXPECT_EQ(BaseGlobal::GetJSON("a", "{\"a\":5}"), "");
    const std::string key(400, 'k');
    const std::string value(3000, 'v');
    EXPECT_EQ(BaseGlobal::GetJSON(key.c_str(), ("{\"" + key + "\":\"" + value + "\"}").c_str()), value);
    const std::string tag(40, 't');
    EXPECT_EQ(BaseGlobal::GetXML(tag.c_str(), ("<" + tag + ">" + value + "</" + tag + ">").c_str()), value);
    EXPECT_EQ(BaseGlobal::GetXML("a", "<a>no end"), "");
    const std::string begin(300, 'b');
    // The text between the two markers is x\y, and the backslash is dropped from the result.
    EXPECT_EQ(BaseGlobal::GetOtherCount(begin.c_str(), "ENDMARKER_LONGER", (begin + "x\\y" + "ENDMARKER_LONGER").c_str()),
              "xy");
}

TEST_F(TKCommonFuncTest, Money)
{
    // Kind 0 shortens to at most two decimals by cutting, not rounding: 999999 is 999.999K and
    // prints as 999.99K. One zero survives when the cut decimals are not exact, so 1005 gives 1.0K
    // but 1000 gives 1K. Kind 2 keeps whole units, 1 and 4 group with commas or dots, and 3 prints
    // the plain number. INT64_MIN is included because its positive value does not fit the type.
    struct Case {
        long long coins;
        int kind;
        bool plus;
        const char* text;
    } cases[] = {
        {999, 0, false, "999"},           {1000, 0, false, "1K"},        {1200, 0, false, "1.2K"},
        {1205, 0, false, "1.2K"},         {1050, 0, false, "1.05K"},     {1234, 0, false, "1.23K"},
        {1005, 0, false, "1.0K"},         {999999, 0, false, "999.99K"}, {1000000, 0, false, "1M"},
        {12345678, 0, false, "12.34M"},   {1234, 2, false, "1K"},        {1234567, 1, false, "1,234,567"},
        {-1500, 0, false, "-1.5K"},       {0, 0, true, "+0"},            {999, 2, false, "999"},
        {1234567, 3, false, "1234567"},   {1234567, 4, false, "1.234.567"},
        {INT64_MAX, 0, false, "9.22BB"},  {INT64_MIN, 2, false, "-9BB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGlobal::GetMonyString(c.coins, c.kind, c.plus), c.text) << c.coins;
}

TEST_F(TKCommonFuncTest, TimesUseTheEngineClock)
{
    host.setTimeZoneOffset(7 * 3600);
    const long t = 1767225600;  // 2026-01-01 00:00:00 UTC
    EXPECT_EQ(BaseGlobal::TimeToString(t, 7), "01/01/2026 07:00");
    EXPECT_EQ(BaseGlobal::TimeToString(t, 0), "2026-01-01 07:00:00");
    // Six bytes hold five characters and the terminator.
    char small[6];
    BaseGlobal::TimeToString(t, small, sizeof small, 1);
    EXPECT_STREQ(small, "2026-");
    // The text is read as local time: 07:00 at offset +7 h is midnight UTC, which is t. A date
    // without a time of day gives 0.
    EXPECT_EQ(BaseGlobal::StringToTime("2026-01-01 07:00:00"), t);
    EXPECT_EQ(BaseGlobal::StringToTime("2026-01-01"), 0);
    host.setWall(static_cast<double>(t) + 3600);
    // The wall clock stands at 08:00 local, so the start of the local day lies 8 hours back, at t
    // - 7 h.
    EXPECT_EQ(BaseGlobal::GetNatciveDayTime(), t - 7 * 3600);
}

TEST_F(TKCommonFuncTest, Utf8AndLists)
{
    // The characters a, the three-byte one and b count; the stray continuation byte 80 adds
    // nothing.
    EXPECT_EQ(BaseGlobal::GetUTF8TextNum("a\xE4\xB8\xAD\x80" "b"), 3);
    EXPECT_EQ(BaseGlobal::CutUTF8TextNum("a\xE4\xB8\xAD" "b", 2), "a\xE4\xB8\xAD");
    // Two characters would need 4 bytes and a terminator. With 3 bytes the multi-byte character is
    // left out whole instead of being split.
    char out[3];
    BaseGlobal::CutUTF8TextNum("a\xE4\xB8\xAD" "b", out, sizeof out, 2);
    EXPECT_STREQ(out, "a");
    // The second argument is a length in bytes, the third a count of characters to keep. A count
    // of 0 still keeps one, and the stars appear only when something was cut.
    EXPECT_EQ(BaseGlobal::GetStrWithPointedNum("abc", 3, 2), "ab**");
    EXPECT_EQ(BaseGlobal::GetStrWithPointedNum("abc", 3, 0), "a**");
    EXPECT_EQ(BaseGlobal::GetStrWithPointedNum("ab", 2, 2), "ab");
    EXPECT_EQ(BaseGlobal::GetStrWithPointedNum("\xE4\xB8\xAD\xE6\x96\x87x", 7, 1), "\xE4\xB8\xAD**");
    EXPECT_EQ(BaseGlobal::GetStrWithPointedNum("", 0, 3), "");
    EXPECT_EQ(BaseGlobal::CutUTF8TextNum("abc", 0), "");
    EXPECT_EQ(BaseGlobal::CutUTF8TextNum("a\xE4\xB8\xAD", 5), "a\xE4\xB8\xAD");

    std::vector<int> numbers;
    // Each character of the delimiter text separates on its own, and the empty piece between the
    // two commas is skipped, not stored as 0.
    EXPECT_EQ(BaseGlobal::StringToIntAarry("1,,2;3", numbers, ",;"), 3);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    int two[2];
    EXPECT_EQ(BaseGlobal::StringToIntAarry("4,5,6", two, 2, ","), 2);
    EXPECT_EQ(two[1], 5);
    std::string text = "aXbXc";
    EXPECT_EQ(BaseGlobal::ReplaceStr(text, "X", "--"), 2);
    EXPECT_EQ(text, "a--b--c");
    // Each new search starts at the place of the last replacement.
    text = "abbb";
    // The text shrinks from abbb to abb, ab and a, as each new a meets the next b.
    EXPECT_EQ(BaseGlobal::ReplaceStr(text, "ab", "a"), 3);
    EXPECT_EQ(text, "a");

    EXPECT_EQ(BaseGlobal::CheckRateFatalIndex(std::vector<int>{}), 0);
    EXPECT_EQ(BaseGlobal::CheckRateFatalIndex(std::vector<int>{0, -3}), 0);
    EXPECT_EQ(BaseGlobal::CheckRateFatalIndex(std::vector<int>{0, 5, 0}), 1);
}

TEST_F(TKCommonFuncTest, ReplaceAndCutEndOnAwkwardInput)
{
    // A replacement that holds the search text, or an empty search text, must not loop.
    std::string text = "aXa";
    // Here the search must go on behind the inserted text, because the replacement itself contains
    // an a that would match again.
    EXPECT_EQ(BaseGlobal::ReplaceStr(text, "a", "aa"), 2);
    EXPECT_EQ(text, "aaXaa");
    EXPECT_EQ(BaseGlobal::ReplaceStr(text, "", "z"), 0);
    EXPECT_EQ(text, "aaXaa");

    // An empty or missing delimiter keeps the text whole.
    std::vector<std::string> pieces;
    CutString(pieces, "a,b", "");
    BaseGlobal::CutString(pieces, "a,b", nullptr);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a,b", "a,b"}));
}

TEST_F(TKCommonFuncTest, DaysAndDistances)
{
    host.setTimeZoneOffset(7 * 3600);
    const long midnight = 1767225600 - 7 * 3600; // 2026-01-01 00:00 local
    // The span runs from the first to the last second of one local day, while the next check
    // crosses midnight by a single second.
    EXPECT_TRUE(BaseGlobal::IsSameDay(midnight, midnight + 86399L));
    EXPECT_FALSE(BaseGlobal::IsSameDay(midnight - 1, midnight));
    EXPECT_TRUE(BaseGlobal::IsSameDay(static_cast<int>(midnight), static_cast<int>(midnight) + 86399));
    EXPECT_FALSE(BaseGlobal::IsSameDay(static_cast<int>(midnight), static_cast<int>(midnight) + 86400));
    // A year apart: same day of the month, another year.
    EXPECT_FALSE(BaseGlobal::IsSameDay(midnight, midnight + 365L * 86400));

    // Now is one minute past midnight, three days on. IfDayGap wants exactly that many calendar
    // days, so 2 fails. IfMoreDayGap counts elapsed seconds: from midnight + 60 exactly 3 * 86400
    // have passed, and a start one second later falls short.
    host.setWall(static_cast<double>(midnight) + 3 * 86400 + 60);
    EXPECT_TRUE(BaseGlobal::IfDayGap(midnight + 10, 3));
    EXPECT_FALSE(BaseGlobal::IfDayGap(midnight + 10, 2));
    EXPECT_TRUE(BaseGlobal::IfMoreDayGap(midnight + 60, 3));
    EXPECT_FALSE(BaseGlobal::IfMoreDayGap(midnight + 61, 3));

    // Longitude comes before latitude, so the points lie 90 degrees apart on the equator, a
    // quarter of a circle with a radius of 6371.004 km.
    EXPECT_NEAR(BaseGlobal::GetDistance(0, 0, 90, 0), 6371.004 * std::acos(-1.0) / 2, 1e-6);
    EXPECT_NEAR(BaseGlobal::GetDistance(106.8, -6.2, 106.8, -6.2), 0, 1e-6);

    EXPECT_TRUE(BaseGlobal::IsStringNum("0123"));
    EXPECT_FALSE(BaseGlobal::IsStringNum(""));
    EXPECT_FALSE(BaseGlobal::IsStringNum("12a"));
    EXPECT_FALSE(BaseGlobal::IsStringNum("-1"));
}

TEST_F(TKCommonFuncTest, NumberListsAndWeightedPicks)
{
    char bytes[3] = {};
    // 300 keeps only its low byte, 300 - 256 = 44, and the capacity of 3 stops the parse before
    // the 9.
    EXPECT_EQ(BaseGlobal::StringToCharAarry("1|300|-1|9", bytes, 3, "|"), 3);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 300 & 0xFF);
    EXPECT_EQ(bytes[2], -1);
    std::vector<int> numbers{7};
    EXPECT_EQ(BaseGlobal::StringToIntAarry("", numbers, ","), 0);
    EXPECT_TRUE(numbers.empty()) << "the list is cleared first";

    // Every draw lands in the slot that holds it: weights 1, 0, 3 give index 0 for r = 0
    // and index 2 for r = 1 .. 3.
    const std::vector<int> weights{1, 0, 3};
    int seen[3] = {0, 0, 0};
    // A fixed seed makes the draws repeatable. Of 400 draws about 100 should fall on index 0 and
    // 300 on index 2, so the limits below leave wide slack.
    eng::csrand(7);
    for (int i = 0; i < 400; ++i)
        ++seen[BaseGlobal::CheckRateFatalIndex(weights)];
    EXPECT_EQ(seen[1], 0);
    EXPECT_GT(seen[0], 50);
    EXPECT_GT(seen[2], 3 * seen[0] / 2);
    const int array[] = {0, 0, 5};
    EXPECT_EQ(BaseGlobal::CheckRateFatalIndex(array, 3), 2);
    EXPECT_EQ(BaseGlobal::CheckRateFatalIndex(nullptr, 3), 0);
}

TEST_F(TKCommonFuncTest, CutTTFWidth)
{
    eng::Label* label = eng::Label::createWithSystemFont("abcdefghij", "arial", 20);
    const float full = label->getContentSize().width;
    // A label exactly as wide as the limit must stay untouched. At half the width the closing dots
    // count towards the limit as well.
    BaseGlobal::CutTTFWidth(label, full);
    EXPECT_EQ(label->getString(), "abcdefghij");
    BaseGlobal::CutTTFWidth(label, full / 2);
    EXPECT_LE(label->getContentSize().width, full / 2);
    EXPECT_EQ(label->getString().substr(label->getString().size() - 2), "..");
}

} // namespace
