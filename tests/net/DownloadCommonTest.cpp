#include <gtest/gtest.h>

#include <algorithm>
#include <sched.h>

#include "net/DownloadCommon.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;

namespace {

class DownloadCommonTest : public ::testing::Test {
protected:
    eng::test::Host host;
    std::string dir() const { return host.writablePath(); }

    DownloadReqInfo request(const std::string& address, const std::string& folder)
    {
        DownloadReqInfo req;
        req.address = address;
        req.localFolder = folder;
        return req;
    }
};

TEST_F(DownloadCommonTest, PreparationSplitsNameAndBaseAddress)
{
    eng::test::LogRecorder log;
    DownloadReqInfo req = request("http://h/pack/b.zip?t=1", dir() + "local");
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "TKFileDowndloader"));
    EXPECT_EQ(req.fileList.size(), 1u);
    EXPECT_EQ(req.currentFile, &req.fileList[0]);
    EXPECT_EQ(req.fileList[0].name, "b.zip");
    EXPECT_EQ(req.fileList[0].address, "http://h/pack/b.zip?t=1");
    EXPECT_EQ(req.baseAddress, "http://h/pack/");
    EXPECT_EQ(req.localFolder, dir() + "local/");
    EXPECT_EQ(req.totalCount, 1);
    EXPECT_TRUE(log.contains("TKFileDowndloader::ParseDownloadReqInfo Extra? info b.zip"));

    DownloadReqInfo slash = request("http://h/a\\b/c.png", dir());
    ASSERT_TRUE(PrepareDownloadReqInfo(&slash, "X"));
    EXPECT_EQ(slash.fileList[0].name, "b/c.png");
    EXPECT_EQ(slash.baseAddress, "http://h/a\\");
}

TEST_F(DownloadCommonTest, PreparationRefusesUnusableRequests)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"noseparator", dir()},              // neither "/" nor "\"
        {"http://h/a.png", ""},              // no local folder
        {"http://h/dir/", dir()},            // no name
        {"http://h/a\\../../evil.txt", dir()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.first);
        DownloadReqInfo req = request(item.first, item.second);
        EXPECT_FALSE(PrepareDownloadReqInfo(&req, "X"));
    }
    DownloadReqInfo named = request("http://h/dir/", dir());
    named.localName = "given.png";
    EXPECT_TRUE(PrepareDownloadReqInfo(&named, "X"));
    EXPECT_EQ(named.fileList[0].name, "given.png");
}

TEST_F(DownloadCommonTest, SafeRelativePaths)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a.png", true},     {"img/a.png", true}, {"a/./b", true},    {"a/../b", true},   {"..", false},
        {"../a", false},     {"a/../../b", false}, {"/etc/x", false}, {"\\x", false},     {"C:/x", false},
        {"", false},         {"a\\..\\..\\b", false}, {".", false},   {"a/..", false},
        {"...", true},       {".hidden/a", true}, {"a/..b", true},   {"a//b", true},
    };
    for (const auto& item : cases)
        EXPECT_EQ(IsSafeRelativePath(item.first), item.second) << item.first;
}

TEST_F(DownloadCommonTest, VersionSuffix)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://h/files.dat", "http://h/files.dat?v=7"},
        {"http://h/a.png?t=1", "http://h/a.png?t=1&v=7"},
        {"http://h/a.png?v=3", "http://h/a.png?v=3"},
        {"http://h/a.png?t=1&v=3", "http://h/a.png?t=1&v=3"},
    };
    for (const auto& item : cases) {
        std::string address = item.first;
        AddVersionSuffix(address, "7");
        EXPECT_EQ(address, item.second);
    }
}

TEST_F(DownloadCommonTest, ListLinesOfWrongShapeRejectTheWholeList)
{
    const std::string good = line("a.png", "A");
    const std::vector<std::string> badLines = {
        "b.png " + std::string(31, 'a') + "\n",
        "b.png " + std::string(33, 'a') + "\n",
        "b.png\n",
        "../b.png " + md5("B") + "\n",
        "/abs/b.png " + md5("B") + "\n",
        "C:\\b.png " + md5("B") + "\n",
    };
    for (const std::string& bad : badLines) {
        SCOPED_TRACE(bad);
        writeFile(dir() + "ver.txt", good + bad + good);
        DownloadReqInfo req = request("http://h/ver.txt", dir());
        ASSERT_TRUE(PrepareDownloadReqInfo(&req, "X"));
        EXPECT_FALSE(ParseVersionFile(&req, dir() + "ver.txt", &IsRawMD5Current));
        EXPECT_TRUE(req.fileList.empty());
    }
    writeFile(dir() + "ver.txt", "");
    DownloadReqInfo req = request("http://h/ver.txt", dir());
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "X"));
    EXPECT_FALSE(ParseVersionFile(&req, dir() + "ver.txt", &IsRawMD5Current));
}

TEST_F(DownloadCommonTest, VersionFileFetchesMissingAndDifferingFiles)
{
    writeFile(dir() + "same.txt", "same");
    writeFile(dir() + "sub/other.txt", "changed locally");
    // plain list: upper-case MD5 still matches, a back-slash path is compared with slashes
    writeFile(dir() + "ver.txt", "same.txt " + upper(md5("same")) + "\r\n" + line("sub\\other.txt", "remote") +
                                     line("new/n.txt", "n"));
    DownloadReqInfo req = request("http://h/pack/ver.txt", dir());
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "X"));
    ASSERT_TRUE(ParseVersionFile(&req, dir() + "ver.txt", &IsRawMD5Current));
    ASSERT_EQ(req.fileList.size(), 2u);
    EXPECT_EQ(req.fileList[0].name, "sub\\other.txt");
    EXPECT_EQ(req.fileList[0].address, "http://h/pack/sub\\other.txt");
    EXPECT_EQ(req.fileList[1].name, "new/n.txt");
    EXPECT_EQ(req.totalCount, 2);
    EXPECT_EQ(req.doneCount, 0);
}

TEST_F(DownloadCommonTest, ManyListedFilesAreComparedAndKeepTheListOrder)
{
    // Files are compared side by side; the fetch list must still follow the list.
    std::string list;
    std::vector<std::string> expected;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "d" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".bin";
        const std::string content(1000 + i * 37, static_cast<char>('a' + i % 26));
        list += line(name, content);
        if (i % 3 == 0) {
            writeFile(dir() + name, content); // current
        } else if (i % 3 == 1) {
            writeFile(dir() + name, content + "x"); // differs
            expected.push_back(name);
        } else {
            expected.push_back(name); // missing
        }
    }
    writeFile(dir() + "ver.txt", list);
    DownloadReqInfo req = request("http://h/ver.txt", dir());
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "X"));
    ASSERT_TRUE(ParseVersionFile(&req, dir() + "ver.txt", &IsRawMD5Current));
    std::vector<std::string> names;
    for (const SingleDownInfo& info : req.fileList)
        names.push_back(info.name);
    EXPECT_EQ(names, expected);

    writeFile(dir() + "files.dat", list);
    DownloadReqInfo files = request("http://h/files.dat", dir());
    files.folderFilter = true;
    files.folderMap = {{"d0", 2}, {"d1", 1}, {"d2", 0}};
    ASSERT_TRUE(PrepareDownloadReqInfo(&files, "DownloadNode"));
    int toFetch = 0;
    int considered = 0;
    ASSERT_TRUE(ParseFilesList(&files, dir() + "files.dat", toFetch, considered));
    std::vector<std::string> grouped;
    for (const std::string& name : expected) // group 0 (d2) first, then group 1 (d1); d0 is current
        if (name[1] == '2')
            grouped.push_back(name);
    for (const std::string& name : expected)
        if (name[1] == '1')
            grouped.push_back(name);
    names.clear();
    for (const SingleDownInfo& info : files.fileList)
        names.push_back(info.name);
    EXPECT_EQ(names, grouped);
    EXPECT_EQ(toFetch, 40);
    EXPECT_EQ(considered, 60);
}

TEST_F(DownloadCommonTest, EveryLineOfAListOfManyBlocksIsDecided)
{
    // Far more lines than one thread sizes at a time, so several threads read the sizes; a file
    // of the list that is missing or not a plain file is fetched, whatever the current test says.
    std::string list;
    std::vector<std::string> expected;
    for (int i = 0; i < 700; ++i) {
        const std::string name = "d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".bin";
        const std::string content = i == 350 ? std::string(300000, 'z') : "file " + std::to_string(i);
        list += line(name, content);
        switch (i % 5) {
        case 0: // current
            writeFile(dir() + name, content);
            break;
        case 1: // differs
            writeFile(dir() + name, content + "!");
            expected.push_back(name);
            break;
        case 2: // missing
            expected.push_back(name);
            break;
        case 3: // a folder where the file belongs
            writeFile(dir() + name + "/inside", "x");
            expected.push_back(name);
            break;
        default: // empty: still counts as current with the decoded test
            writeFile(dir() + name, "");
            break;
        }
    }
    writeFile(dir() + "ver.txt", list);
    DownloadReqInfo req = request("http://h/ver.txt", dir());
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "X"));
    ASSERT_TRUE(ParseVersionFile(&req, dir() + "ver.txt", &IsDecodedMD5Current));
    std::vector<std::string> names;
    for (const SingleDownInfo& info : req.fileList)
        names.push_back(info.name);
    EXPECT_EQ(names, expected);
}

TEST_F(DownloadCommonTest, MD5TextsCompareIgnoringTheCaseOfLettersOnly)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"0123456789abcdef", "0123456789ABCDEF", true},
        {"d41d8cd98f00b204e9800998ecf8427e", "D41D8CD98F00B204E9800998ECF8427E", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"[", "{", false}, // one bit apart like a letter's cases, but no letters
        {"@", "`", false},
        {"\xC4", "\xE4", false}, // only A to Z fold
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.a) + " / " + test.b);
        EXPECT_EQ(EqualsIgnoreCase(test.a, test.b), test.equal);
        EXPECT_EQ(EqualsIgnoreCase(test.b, test.a), test.equal);
    }
}

TEST_F(DownloadCommonTest, HexModeFilesCompareByTheirDecodedBytes)
{
    const std::string content = "decoded content";
    std::string hex = "HEXMODE|";
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char ch : content) {
        hex += digits[ch >> 4];
        hex += digits[ch & 15];
    }
    writeFile(dir() + "h.conf", hex);
    writeFile(dir() + "empty.conf", "");
    writeFile(dir() + "bad.conf", "HEXMODE|zz");
    EXPECT_TRUE(IsDecodedMD5Current(dir() + "h.conf", upper(md5(content))));
    EXPECT_FALSE(IsRawMD5Current(dir() + "h.conf", md5(content)));
    EXPECT_TRUE(IsDecodedMD5Current(dir() + "empty.conf", md5("x")));
    EXPECT_FALSE(IsRawMD5Current(dir() + "empty.conf", md5("x")));
    EXPECT_FALSE(IsDecodedMD5Current(dir() + "bad.conf", md5("x")));
}

TEST_F(DownloadCommonTest, FilesListSortsByGroupWithTheMarkerLast)
{
    writeFile(dir() + "files.dat", line("game_install.bat", "m") + line("img/a.png", "a") + line("snd/b.mp3", "b") +
                                       line("files.dat", "self") + line("c.txt", "c") + line("fx/d.png", "d"));
    DownloadReqInfo req = request("http://h/g/files.dat", dir());
    req.folderFilter = true;
    req.folderMap = {{"img", 1}, {"snd", 0}};
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "DownloadNode"));
    int toFetch = 0;
    int considered = 0;
    ASSERT_TRUE(ParseFilesList(&req, dir() + "files.dat", toFetch, considered));
    std::vector<std::string> order;
    for (const SingleDownInfo& info : req.fileList)
        order.push_back(info.name);
    EXPECT_EQ(order, (std::vector<std::string>{"snd/b.mp3", "c.txt", "img/a.png", "game_install.bat"}));
    EXPECT_EQ(req.fileList[0].address, "http://h/g/snd/b.mp3");
    EXPECT_EQ(toFetch, 4);
    EXPECT_EQ(considered, 5); // files.dat is not counted, fx/d.png is
}

TEST_F(DownloadCommonTest, FilesListSkipsCurrentFilesWithoutFilter)
{
    writeFile(dir() + "a.png", "a");
    writeFile(dir() + "files.dat", line("game_install.bat", "m") + line("a.png", "a") + line("z/b.png", "b"));
    DownloadReqInfo req = request("http://h/files.dat", dir());
    ASSERT_TRUE(PrepareDownloadReqInfo(&req, "DownloadNode"));
    int toFetch = 0;
    int considered = 0;
    ASSERT_TRUE(ParseFilesList(&req, dir() + "files.dat", toFetch, considered));
    ASSERT_EQ(req.fileList.size(), 2u);
    EXPECT_EQ(req.fileList[0].name, "z/b.png");
    EXPECT_EQ(req.fileList[1].name, "game_install.bat");
    EXPECT_EQ(considered, 3);
}

#ifdef __linux__
TEST_F(DownloadCommonTest, CompareThreadsFollowTheCoresTheThreadMayUse)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof(all), &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof(one), &one), 0);
    const unsigned onOne = DownloadCompareThreads();
    ASSERT_EQ(::sched_setaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(onOne, 1u);
    EXPECT_EQ(DownloadCompareThreads(), std::min(4u, static_cast<unsigned>(CPU_COUNT(&all))));
}
#endif

} // namespace
