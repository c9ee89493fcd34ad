/*
 * Checks a reader and writer of sectioned key = value files through its public calls: line
 * parsing, typed and list reads, default handling, caching, flushing and path lookup. A test
 * typically writes a small file into the host's writable folder, queries it through the
 * configuration calls, and compares both the value and the result code. Those calls take file
 * names rather than a handle, so parsed contents, pending changes and the last error code live
 * outside the fixture, which resets them around each test. Edits stay in memory until FlushConf,
 * and a file changed on disk is seen only once its cached copy is dropped.
 */
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

namespace {

class TKConfTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test from inheriting cached files or an error code, and from
    // passing its own on, even when an assertion ends it early.
    void SetUp() override { ResetConfState(); }
    void TearDown() override { ResetConfState(); }

    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is returned. Binary mode keeps CR LF and BOM bytes exactly as given; writing the
    // same name again replaces the content.
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = host.writableFile(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A file that cannot be opened gives an empty string, so compare against non-empty text to
    // prove that a file exists.
    static std::string slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Passes "dflt" as the default, so a result of "dflt" means the lookup fell back. The file
    // name is handed on unchanged, which lets bare names go through the path lookup.
    std::string read(const std::string& file, const char* key, const char* section, int* code = nullptr)
    {
        std::string out;
        const int rc = GetConfValue(out, key, file.c_str(), section, "dflt");
        if (code)
            *code = rc;
        return out;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
    // the host exists.
    eng::test::Host host;
};

TEST_F(TKConfTest, LineRules)
{
    // Spaces around keys and values are trimmed but tabs are not, so "\t[tabbed]" is an entry and
    // not a header. Section names are kept exactly as they stand between the brackets: "[ main ]"
    // opens " main ", a section distinct from "main". Text after the closing bracket is dropped,
    // and a header without one takes the rest of its line.
    const std::string file = write("rules.conf",
                                   "# comment\n"
                                   "[main]\n"
                                   "key=value\n"
                                   "  spaced  =  value  \n"
                                   "a = b = c\n"
                                   "flag\n"
                                   "\t[tabbed]\n"
                                   "[ main ]\n"
                                   "x = 1\n"
                                   "[after] trailing\n"
                                   "y = 2\n"
                                   "[open\n"
                                   "z = 3\n"
                                   "[]\n"
                                   "w = 4\n"
                                   "[\ttabs\t]\n"
                                   "\tt\t = 5\n"
                                   "   [padded]   \n"
                                   "   # padded comment\n"
                                   "p = 6\n");
    // A null section searches all sections, which is how "x" is found although it sits in " main
    // ". The same search for "# padded comment" shows that an indented comment is stored nowhere.
    // "a = b = c" splits at the first equals sign, and "flag", having none, is its own value.
    struct Case {
        const char* key;
        const char* section;
        const char* value;
        int code;
    } cases[] = {
        {"key", "main", "value", CONF_OK},
        {"spaced", "main", "value", CONF_OK},
        {"a", "main", "b = c", CONF_OK},
        {"flag", "main", "flag", CONF_OK},
        {"\t[tabbed]", "main", "\t[tabbed]", CONF_OK},
        {"x", " main ", "1", CONF_OK},
        {"x", "main", "dflt", CONF_NO_KEY},
        {"y", "after", "2", CONF_OK},
        {"z", "open", "3", CONF_OK},
        {"w", "", "4", CONF_OK},
        {"Key", "main", "dflt", CONF_NO_KEY},
        {"key", "nosuch", "dflt", CONF_NO_KEY},
        {"x", nullptr, "1", CONF_OK},
        {"\tt\t", "\ttabs\t", "5", CONF_OK},
        {"t", "\ttabs\t", "dflt", CONF_NO_KEY},
        {"\tt\t", "tabs", "dflt", CONF_NO_KEY},
        {"p", "padded", "6", CONF_OK},
        {"# padded comment", nullptr, "dflt", CONF_NO_KEY},
    };
    for (const Case& c : cases) {
        int code = -1;
        // This must come first: the call fills the code and sets the last error that the next two
        // checks read.
        EXPECT_EQ(read(file, c.key, c.section, &code), c.value) << c.key;
        EXPECT_EQ(code, c.code) << c.key;
        EXPECT_EQ(GetConfErrorCode(), c.code) << c.key;
    }
}

TEST_F(TKConfTest, CrLfAndBomReadLikeLf)
{
    const std::string lf = write("lf.conf", "[s]\nk = v\nn = 7\n");
    // A carriage return left on the line would make the value "v\r", and the blank CR LF line must
    // not count as an entry.
    const std::string crlf = write("crlf.conf", "[s]\r\nk = v\r\n\r\nn = 7\r\n");
    const std::string bom = write("bom.conf", "\xEF\xBB\xBF[s]\nk = v\nn = 7\n");
    for (const std::string& file : {lf, crlf, bom}) {
        EXPECT_EQ(read(file, "k", "s"), "v") << file;
        // Starts from zero for each file, so a 7 read from the previous one cannot satisfy the
        // check.
        int n = 0;
        EXPECT_EQ(GetValueInt(&n, "n", file.c_str(), "s", nullptr), CONF_OK);
        EXPECT_EQ(n, 7);
    }
}

TEST_F(TKConfTest, RejectedAndMissingFiles)
{
    // One entry ahead of the first header rejects the whole file, even though the section after it
    // is well formed.
    const std::string early = write("early.conf", "k = v\n[s]\nk = v\n");
    // A BOM directly before a header is accepted, but alone on its line it leads to rejection.
    const std::string bomOnly = write("bomonly.conf", "\xEF\xBB\xBF\n[s]\nk = v\n");
    const std::string comments = write("comments.conf", "# only\n\n   \n# comments\n");
    const std::string empty = write("empty.conf", "");
    int code = -1;
    EXPECT_EQ(read(early, "k", "s", &code), "dflt");
    EXPECT_EQ(code, CONF_REJECTED);
    EXPECT_EQ(GetConfFileInfo(early.c_str()), nullptr);
    EXPECT_EQ(GetConfErrorCode(), CONF_REJECTED);
    EXPECT_EQ(read(bomOnly, "k", "s", &code), "dflt");
    EXPECT_EQ(code, CONF_REJECTED);
    // Comments and blank lines alone make a valid file with no sections, so the key is what is
    // missing. A zero-byte file is instead reported like an absent one.
    EXPECT_EQ(read(comments, "k", nullptr, &code), "dflt");
    EXPECT_EQ(code, CONF_NO_KEY);
    ASSERT_NE(GetConfFileInfo(comments.c_str()), nullptr);
    EXPECT_TRUE(GetConfFileInfo(comments.c_str())->sections.empty());
    EXPECT_EQ(read(empty, "k", "s", &code), "dflt");
    EXPECT_EQ(code, CONF_NO_FILE);
    EXPECT_EQ(read(host.writableFile("absent.conf"), "k", "s", &code), "dflt");
    EXPECT_EQ(code, CONF_NO_FILE);

    // The vector is filled beforehand to show that a failed call returns 0 and leaves the caller's
    // names alone.
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(GetConfAllSecName(early.c_str(), names), 0);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(TKConfTest, RepeatedSectionsKeysAndEmptyValues)
{
    const std::string file = write("repeat.conf",
                                   "[s]\nk =\nd = first\nd = second\n"
                                   "[t]\nk = 9\n"
                                   "[s]\nk = 5\n");
    int code = -1;
    // The empty "k =" in the first [s] is passed over, and the search goes on to the second [s].
    // With no section named, the same rule reaches 9 in [t] first, since [t] comes before the
    // second [s].
    EXPECT_EQ(read(file, "k", "s", &code), "5");
    EXPECT_EQ(code, CONF_OK);
    EXPECT_EQ(read(file, "d", "s"), "first");
    EXPECT_EQ(read(file, "k", nullptr), "9");

    std::vector<std::string> names;
    // The return value is a success flag, not a count: three names come back, with the repeated
    // section listed twice.
    EXPECT_EQ(GetConfAllSecName(file.c_str(), names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"s", "t", "s"}));

    // Only the first of the two "d" entries changes, the same one a read returns. Flushing keeps
    // repeated sections apart and writes the empty value as "k = " with a trailing space.
    SetConfValue("changed", "d", file.c_str(), "s");
    ASSERT_TRUE(FlushConf(file.c_str()));
    EXPECT_EQ(slurp(file), "[s]\nk = \nd = changed\nd = second\n[t]\nk = 9\n[s]\nk = 5\n");
}

TEST_F(TKConfTest, TypedReads)
{
    const std::string file =
        write("typed.conf", "[s]\nnum = 12abc\nword = abc\nneg = -7\nbig = 70000\nf = 2.5x\nh = 0x1F\nh2 = ff\n");
    int n = -1;
    EXPECT_EQ(GetValueInt(&n, "num", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(n, 12);
    // Text without leading digits still counts as found: the code is CONF_OK and n goes from 12 to
    // 0.
    EXPECT_EQ(GetConfValue(&n, "word", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GetValueInt(&n, "neg", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(n, -7);
    // The default is text and is parsed like a stored value. With a null default the output is
    // still overwritten, here from 42 to 0.
    EXPECT_EQ(GetValueInt(&n, "missing", file.c_str(), "s", "42"), CONF_NO_KEY);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(GetValueInt(&n, "missing", file.c_str(), "s", nullptr), CONF_NO_KEY);
    EXPECT_EQ(n, 0);
    short s = 0;
    EXPECT_EQ(GetValueShort(&s, "big", file.c_str(), "s", nullptr), CONF_OK);
    // Out-of-range numbers wrap rather than clamp; with a 16-bit short, 70000 becomes 70000 -
    // 65536 = 4464.
    EXPECT_EQ(s, static_cast<short>(70000));
    float f = 0;
    EXPECT_EQ(GetValueFloat(&f, "f", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_FLOAT_EQ(f, 2.5f);
    unsigned long long h = 0;
    EXPECT_EQ(GetValueHex(&h, "h", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(h, 0x1Fu);
    // Hex digits are read with or without the 0x prefix.
    EXPECT_EQ(GetValueHex(&h, "h2", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(h, 0xFFu);
}

TEST_F(TKConfTest, FixedFieldsAreCutAtCharacterBoundary)
{
    // "ab" then three 3-byte characters.
    const std::string value = "ab\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97";
    // The value takes 2 + 3 * 3 = 11 bytes. One byte of each buffer goes to the terminator, so 9
    // bytes leave room for 8, which is exactly "ab" and two characters.
    const std::string file = write("long.conf", "[s]\nk = " + value + "\n");
    eng::test::LogRecorder log;
    char out[9];
    // Filling with a non-zero byte makes a missing terminator show up in the string comparison.
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(GetConfValue(out, sizeof out, "k", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(std::string(out), "ab\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_TRUE(log.contains("cut from 11 to 8 bytes"));
    char seven[8];
    EXPECT_EQ(GetConfValue(seven, sizeof seven, "k", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(std::string(seven), "ab\xE4\xB8\xAD");  // 7 bytes would split the second character
    EXPECT_TRUE(log.contains("cut from 11 to 5 bytes"));
    // Room for 4 bytes would end inside the first three-byte character, so the cut falls back to
    // 2.
    char small[5];
    std::memset(small, 'Z', sizeof small);
    EXPECT_EQ(GetValueStr(small, sizeof small, "k", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(std::string(small), "ab");
    char exact[12];
    // The earlier cuts were logged to the same recorder and would make the check for no "cut"
    // message fail.
    log.clear();
    EXPECT_EQ(GetConfValue(exact, sizeof exact, "k", file.c_str(), "s", nullptr), CONF_OK);
    EXPECT_EQ(std::string(exact), value);
    EXPECT_FALSE(log.contains("cut"));
    // The default is held to the same capacity.
    char def[4];
    EXPECT_EQ(GetConfValue(def, sizeof def, "none", file.c_str(), "s", "abcdef"), CONF_NO_KEY);
    EXPECT_EQ(std::string(def), "abc");
}

TEST_F(TKConfTest, CacheUntilCleared)
{
    const std::string file = write("cache.conf", "[s]\nk = old\n");
    EXPECT_EQ(read(file, "k", "s"), "old");
    // The file on disk has changed, but the read below still answers from the copy parsed earlier.
    write("cache.conf", "[s]\nk = new\n");
    EXPECT_EQ(read(file, "k", "s"), "old");
    ClearConfInfo(file.c_str());
    EXPECT_EQ(read(file, "k", "s"), "new");

    TKConf::SetFileAndSection(file.c_str(), "s");
    write("cache.conf", "[s]\nk = newest\n");
    // Closing drops the cached copy of the current file; otherwise the next read would still
    // return "new".
    TKConf::SetFileClose();
    EXPECT_EQ(read(file, "k", "s"), "newest");
}

TEST_F(TKConfTest, SetAndFlushCreateAndReplace)
{
    const std::string file = host.writableFile("made.conf");
    // No file exists yet: setting a value creates the file entry and section in memory, and reads
    // see it before any flush.
    SetConfValue(7, "n", file.c_str(), "sec");
    SetConfValue(1.5f, "f", file.c_str(), "sec");
    SetConfValue("text", "t", file.c_str(), "other");
    EXPECT_EQ(read(file, "n", "sec"), "7");
    ASSERT_TRUE(FlushConf(file.c_str()));
    EXPECT_EQ(slurp(file), "[sec]\nn = 7\nf = 1.500000\n[other]\nt = text\n");
    // The flush goes through a ".tmp" file beside the target, which must not remain after success.
    struct stat info;
    EXPECT_NE(::stat((file + ".tmp").c_str(), &info), 0);
}

TEST_F(TKConfTest, FailedWriteKeepsTheOldFile)
{
    const std::string file = write("keep.conf", "[s]\nk = old\n");
    SetConfValue("new", "k", file.c_str(), "s");
    // A folder in the way of the temporary file makes the write fail.
    ASSERT_EQ(::mkdir((file + ".tmp").c_str(), 0755), 0);
    eng::test::LogRecorder log;
    EXPECT_FALSE(FlushConf(file.c_str()));
    EXPECT_EQ(slurp(file), "[s]\nk = old\n");
    EXPECT_TRUE(log.contains("cannot write"));
    // Flushing a name that was never read or set also reports failure.
    EXPECT_FALSE(FlushConf(host.writableFile("nothing/none.conf").c_str()));
}

TEST_F(TKConfTest, ExternalNamesReadFromTheExternalFolder)
{
    write("ext.conf", "[s]\nk = external\n");
    AddExternalConfFile("ext.conf");
    EXPECT_EQ(read("ext.conf", "k", "s"), "external");
    ASSERT_NE(GetConfFileInfo("ext.conf"), nullptr);
    // A registered external name is resolved to its full path in the writable folder, whereas a
    // name found through the search paths keeps its bare form.
    EXPECT_EQ(GetConfFileInfo("ext.conf")->fileName, host.writableFile("ext.conf"));
}

TEST_F(TKConfTest, HexModeFiles)
{
    // "[s]\nk = v\n" in hex.
    const std::string file = write("hex.conf", "HEXMODE|5b735d0a6b203d20760a");
    EXPECT_EQ(read(file, "k", "s"), "v");
    // BOM, CR LF and a padded entry inside the hex: "\xEF\xBB\xBF[s]\r\n  k = w  \r\n".
    const std::string wrapped = write("hexcrlf.conf", "HEXMODE|EFBBBF5B735D0D0A20206B203D207720200D0A");
    EXPECT_EQ(read(wrapped, "k", "s"), "w");
    int code = -1;
    // Seven hex digits cannot form whole bytes, so the text is not decoded.
    const std::string bad = write("hexbad.conf", "HEXMODE|5b735d0");
    EXPECT_EQ(read(bad, "k", "s", &code), "dflt");
    EXPECT_EQ(code, CONF_REJECTED);  // kept as read: its one line is an entry before any section
    // The marker with nothing after it is treated like an empty file, not a rejected one.
    const std::string marker = write("hexempty.conf", "HEXMODE|");
    EXPECT_EQ(read(marker, "k", "s", &code), "dflt");
    EXPECT_EQ(code, CONF_NO_FILE);
}

TEST_F(TKConfTest, BareNamesAreFoundThroughTheSearchPaths)
{
    write("searched.conf", "[s]\nk = found\n");
    eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
    EXPECT_EQ(read("searched.conf", "k", "s"), "found");
    ASSERT_NE(GetConfFileInfo("searched.conf"), nullptr);
    EXPECT_EQ(GetConfFileInfo("searched.conf")->fileName, "searched.conf");
}

TEST_F(TKConfTest, RelativeNamesAreWrittenAndReadBackInTheWritableFolder)
{
    // A packaged copy found through the search paths, outside the writable folder.
    eng::test::TempDir package;
    std::ofstream(package.file("both.conf"), std::ios::binary) << "[s]\nk = packaged\nold = kept\n";
    eng::Files::getInstance()->addSearchPath(package.path());
    EXPECT_EQ(read("both.conf", "k", "s"), "packaged");

    // The change is applied to the contents loaded from the package, so the flush writes the whole
    // file, "old = kept" included, to the writable folder and leaves the packaged copy untouched.
    SetConfValue("written", "k", "both.conf", "s");
    ASSERT_TRUE(FlushConf("both.conf"));
    EXPECT_EQ(slurp(host.writableFile("both.conf")), "[s]\nk = written\nold = kept\n");
    EXPECT_EQ(slurp(package.file("both.conf")), "[s]\nk = packaged\nold = kept\n");
    // Without this the next read would answer from memory and prove nothing. Afterwards both
    // copies exist on disk, and the one in the writable folder must win.
    ClearConfInfo("both.conf");
    EXPECT_EQ(read("both.conf", "k", "s"), "written");
    EXPECT_EQ(GetConfFileInfo("both.conf")->fileName, "both.conf");

    // A name with no packaged copy.
    SetConfValue("made", "k", "written.conf", "s");
    ASSERT_TRUE(FlushConf("written.conf"));
    EXPECT_EQ(slurp(host.writableFile("written.conf")), "[s]\nk = made\n");
    ClearConfInfo("written.conf");
    int code = -1;
    EXPECT_EQ(read("written.conf", "k", "s", &code), "made");
    EXPECT_EQ(code, CONF_OK);
}

TEST_F(TKConfTest, Lists)
{
    const std::string file =
        write("lists.conf", "[s]\nints = 1,2,,4\nfloats = 0.5,x\npts = ccp(10,20) ccp(30,40) ccp(5,\n"
                            "sizes = CCSize(100,50)\n");
    // The list calls below name no file or section; they use the pair set here.
    TKConf::SetFileAndSection(file.c_str(), "s");
    std::vector<int> ints;
    EXPECT_EQ(TKConf::GetTKConfInfo(ints, "ints"), CONF_OK);
    // An empty element counts as 0 and keeps its place, and "x" in the float list likewise becomes
    // 0.0. The unfinished "ccp(5," in the point list is dropped instead.
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 0, 4}));
    std::vector<float> floats;
    TKConf::GetTKConfInfo(floats, "floats");
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 0.0f}));
    std::vector<eng::Vec2> points;
    TKConf::GetTKConfInfo(points, "pts");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x, 30);
    EXPECT_EQ(points[1].y, 40);
    std::vector<eng::Size> sizes;
    TKConf::GetTKConfInfo(sizes, "sizes");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].width, 100);

    int few[2] = {-1, -1};
    eng::test::LogRecorder log;
    // A list longer than the array still returns CONF_OK; the surplus elements are left out and
    // logged.
    EXPECT_EQ(TKConf::GetTKConfInfo(few, 2, "ints"), CONF_OK);
    EXPECT_EQ(few[0], 1);
    EXPECT_EQ(few[1], 2);
    EXPECT_TRUE(log.contains("holds 4 elements, room for 2"));
    EXPECT_EQ(TKConf::GetTKConfInfo(ints, "none"), CONF_NO_KEY);
    // A missing key replaces the four earlier elements with a single 0, so the result is not an
    // empty list.
    EXPECT_EQ(ints, (std::vector<int>{0}));
}

} // namespace
