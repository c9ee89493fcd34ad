#include <gtest/gtest.h>

#include "net/TKUnZip.h"
#include "support/Host.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;

namespace {

class TKUnZipTest : public ::testing::Test {
protected:
    eng::test::Host host;
    std::string dir() const { return host.writablePath(); }

    int unzip(const std::string& zip, const std::string& folder)
    {
        std::vector<char> zipText = chars(zip);
        std::vector<char> folderText = chars(folder);
        return TKUnZip::UnZip(zipText.data(), folder.empty() ? nullptr : folderText.data());
    }
};

TEST_F(TKUnZipTest, UnpacksFoldersEmptyEntriesAndReplacesFiles)
{
    const std::string zip = dir() + "in/pack.zip";
    ASSERT_TRUE(makeZip(zip, {{"a/", ""}, {"a/b.png", "picture"}, {"c.txt", "text"}, {"d/e/empty.dat", ""}}));
    writeFile(dir() + "out/c.txt", "old content that is longer");

    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    EXPECT_EQ(readFile(dir() + "out/a/b.png"), "picture");
    EXPECT_EQ(readFile(dir() + "out/c.txt"), "text");
    EXPECT_TRUE(exists(dir() + "out/d/e/empty.dat"));
    EXPECT_EQ(readFile(dir() + "out/d/e/empty.dat"), "");
    EXPECT_FALSE(exists(dir() + "out/c.txt.unztmp"));
    EXPECT_TRUE(exists(zip)); // the archive stays
}

TEST_F(TKUnZipTest, WithoutFolderUnpacksBesideTheArchiveAndAcceptsBackSlashes)
{
    const std::string zip = dir() + "in/pack.zip";
    ASSERT_TRUE(makeZip(zip, {{"x.txt", "beside"}}));
    std::string slashed = zip;
    slashed.replace(slashed.rfind('/'), 1, "\\");
    EXPECT_EQ(unzip(slashed, ""), 0);
    EXPECT_EQ(readFile(dir() + "in/x.txt"), "beside");
}

TEST_F(TKUnZipTest, RefusesUnsafeNamesBeforeWritingThem)
{
    const std::vector<std::string> names = {"../evil.txt", "/abs.txt", "a\\b.txt", "C:evil.txt",
                                            "sub/../../evil.txt", "sub/../x.txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string zip = dir() + "in/bad.zip";
        ASSERT_TRUE(makeZip(zip, {{"first.txt", "ok"}, {name, "evil"}, {"last.txt", "never"}}));
        EXPECT_EQ(unzip(zip, dir() + "out/inner"), TKUnZip::UnsafeName);
        EXPECT_EQ(readFile(dir() + "out/inner/first.txt"), "ok"); // earlier entries stay
        EXPECT_FALSE(exists(dir() + "out/evil.txt"));
        EXPECT_FALSE(exists(dir() + "out/inner/last.txt"));
        EXPECT_FALSE(exists(dir() + "out/inner/x.txt"));
    }
}

TEST_F(TKUnZipTest, CorruptEntryIsAReadFailureAndLeavesNoFile)
{
    const std::string zip = dir() + "in/corrupt.zip";
    ASSERT_TRUE(makeZip(zip, {{"good.txt", "fine"}, {"bad.txt", "CORRUPT-ME-PLEASE", true}}));
    ASSERT_TRUE(corrupt(zip, "CORRUPT-ME"));
    writeFile(dir() + "out/bad.txt", "kept");

    EXPECT_EQ(unzip(zip, dir() + "out"), TKUnZip::EntryReadFailed);
    EXPECT_EQ(readFile(dir() + "out/good.txt"), "fine");
    EXPECT_EQ(readFile(dir() + "out/bad.txt"), "kept"); // not replaced by damaged bytes
    EXPECT_FALSE(exists(dir() + "out/bad.txt.unztmp"));
}

TEST_F(TKUnZipTest, DamagedArchivesFailBeforeWriting)
{
    writeFile(dir() + "in/garbage.zip", std::string(300, 'x'));
    EXPECT_EQ(unzip(dir() + "in/garbage.zip", dir() + "out"), TKUnZip::OpenFailed);
    EXPECT_EQ(unzip(dir() + "in/missing.zip", dir() + "out"), TKUnZip::OpenFailed);
    ASSERT_TRUE(makeZip(dir() + "in/empty.zip", {}));
    const int empty = unzip(dir() + "in/empty.zip", dir() + "out");
    EXPECT_TRUE(empty == TKUnZip::OpenFailed || empty == TKUnZip::FirstEntryFailed) << empty;
    EXPECT_FALSE(exists(dir() + "out"));
}

TEST_F(TKUnZipTest, LargeEntryIsStreamedWhole)
{
    std::string big;
    for (unsigned i = 0; i < 300000; ++i)
        big += static_cast<char>('a' + (i * 7919u) % 26u);
    const std::string zip = dir() + "in/big.zip";
    ASSERT_TRUE(makeZip(zip, {{"big.bin", big}}));
    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    EXPECT_EQ(readFile(dir() + "out/big.bin"), big);
}

} // namespace
