/*
 * Unpacks small archives below the host's writable path and checks the returned code together with
 * what is on the disk afterwards. Archives come from the makeZip helper, from bytes patched or
 * written by hand, and from the system's zip program for ZIP64 forms. Success is 0, and other
 * codes name the step that failed. Two rules run through the failure tests: entries unpacked
 * before the failing one stay, and a file already standing at the failing entry's place keeps its
 * content.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Clock.h"
#include "net/TKUnZip.h"
#include "support/Host.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;

namespace {

// Tests reuse the same archive names, and some assert that "out" does not exist, so they need a
// writable path without leftovers from another test.
class TKUnZipTest : public ::testing::Test {
protected:
    eng::test::Host host;
    std::string dir() const { return host.writablePath(); }

    // UnZip takes pointers to writable characters, so both names are copied into buffers that live
    // until the call returns. An empty folder is passed as a null pointer, which selects the
    // archive's own folder.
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
    // Longer than the new "text", so a tail left over from writing in place would show.
    writeFile(dir() + "out/c.txt", "old content that is longer");

    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    EXPECT_EQ(readFile(dir() + "out/a/b.png"), "picture");
    EXPECT_EQ(readFile(dir() + "out/c.txt"), "text");
    EXPECT_TRUE(exists(dir() + "out/d/e/empty.dat"));
    EXPECT_EQ(readFile(dir() + "out/d/e/empty.dat"), "");
    // Content goes through a file with this suffix, and none may remain after success.
    EXPECT_FALSE(exists(dir() + "out/c.txt.unztmp"));
    EXPECT_TRUE(exists(zip)); // the archive stays
}

// Every entry, a folder entry too, costs a 1 ms pause (counted by the test clock on the main thread).
TEST_F(TKUnZipTest, EachEntryPausesOneMillisecond)
{
    const std::string zip = dir() + "in/pack.zip";
    ASSERT_TRUE(makeZip(zip, {{"a/", ""}, {"a/b.png", "picture"}, {"c.txt", "text"}}));
    // The clock keeps a running total, so the test compares differences.
    const int64_t slept = eng::Clock::getInstance().getSleptMilliseconds();
    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    EXPECT_EQ(eng::Clock::getInstance().getSleptMilliseconds() - slept, 3);

    // The refused entry has its pause too: first.txt and the bad name make 2, and last.txt is not
    // reached.
    ASSERT_TRUE(makeZip(zip, {{"first.txt", "ok"}, {"../evil.txt", "evil"}, {"last.txt", "never"}}));
    const int64_t before = eng::Clock::getInstance().getSleptMilliseconds();
    EXPECT_EQ(unzip(zip, dir() + "out"), TKUnZip::UnsafeName);
    EXPECT_EQ(eng::Clock::getInstance().getSleptMilliseconds() - before, 2); // the failing entry is the second
}

TEST_F(TKUnZipTest, WithoutFolderUnpacksBesideTheArchiveAndAcceptsBackSlashes)
{
    const std::string zip = dir() + "in/pack.zip";
    ASSERT_TRUE(makeZip(zip, {{"x.txt", "beside"}}));
    std::string slashed = zip;
    // Turns just the last separator around, giving "in\pack.zip", so the folder must be found from
    // a path with mixed slashes.
    slashed.replace(slashed.rfind('/'), 1, "\\");
    EXPECT_EQ(unzip(slashed, ""), 0);
    EXPECT_EQ(readFile(dir() + "in/x.txt"), "beside");
}

TEST_F(TKUnZipTest, RefusesUnsafeNamesBeforeWritingThem)
{
    // Covers climbing out, an absolute path, a back slash and a drive letter. The last name would
    // resolve to a place inside the target folder, yet it is refused as well: a ".." part is
    // enough.
    const std::vector<std::string> names = {"../evil.txt", "/abs.txt", "a\\b.txt", "C:evil.txt",
                                            "sub/../../evil.txt", "sub/../x.txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string zip = dir() + "in/bad.zip";
        ASSERT_TRUE(makeZip(zip, {{"first.txt", "ok"}, {name, "evil"}, {"last.txt", "never"}}));
        // The target lies two levels deep, so a name that climbs out of it would land in
        // out/evil.txt, where the check below looks.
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
    // The third field is set for the entry whose text corrupt() must find in the archive file.
    ASSERT_TRUE(makeZip(zip, {{"good.txt", "fine"}, {"bad.txt", "CORRUPT-ME-PLEASE", true}}));
    ASSERT_TRUE(corrupt(zip, "CORRUPT-ME"));
    // Damage is certain only after the entry's checksum has been compared at its end, so the old
    // file must stay untouched until then.
    writeFile(dir() + "out/bad.txt", "kept");

    EXPECT_EQ(unzip(zip, dir() + "out"), TKUnZip::EntryReadFailed);
    EXPECT_EQ(readFile(dir() + "out/good.txt"), "fine");
    EXPECT_EQ(readFile(dir() + "out/bad.txt"), "kept"); // not replaced by damaged bytes
    EXPECT_FALSE(exists(dir() + "out/bad.txt.unztmp"));
}

// Sets the uncompressed size of the archive's first entry, in its local header and in the
// central directory.
bool setDeclaredSize(const std::string& zip, uint32_t size)
{
    std::string bytes = readFile(zip);
    // The length is given for both marks, as the search needs exactly these four bytes.
    const std::string local("PK\x03\x04", 4);
    const std::string central("PK\x01\x02", 4);
    // Takes the first match of each mark, so it suits an archive whose file data does not contain
    // these bytes. The test's data is a run of 's'.
    const std::size_t head = bytes.find(local);
    const std::size_t entry = bytes.find(central);
    if (head == std::string::npos || entry == std::string::npos)
        return false;
    for (int i = 0; i < 4; ++i) {
        // In the zip format the uncompressed size lies at offset 22 of a local header and at
        // offset 24 of a central one, low byte first: 10 is written as 0a 00 00 00.
        bytes[head + 22 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        bytes[entry + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    }
    writeFile(zip, bytes);
    return true;
}

TEST_F(TKUnZipTest, DeclaredSizeThatDiffersFromTheBytesIsAReadFailure)
{
    // One size is below the real one and one far above. The large one stays under 0xffffffff, the
    // value that would send a reader to the ZIP64 field.
    const std::vector<uint32_t> sizes = {10, 0xfffffff0u}; // real size: 4000
    for (uint32_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string zip = dir() + "in/size.zip";
        ASSERT_TRUE(makeZip(zip, {{"s.txt", std::string(4000, 's')}}));
        ASSERT_TRUE(setDeclaredSize(zip, size));
        writeFile(dir() + "out/s.txt", "kept");
        EXPECT_EQ(unzip(zip, dir() + "out"), TKUnZip::EntryReadFailed);
        EXPECT_EQ(readFile(dir() + "out/s.txt"), "kept");
    }
}

TEST_F(TKUnZipTest, DamagedArchivesFailBeforeWriting)
{
    writeFile(dir() + "in/garbage.zip", std::string(300, 'x'));
    EXPECT_EQ(unzip(dir() + "in/garbage.zip", dir() + "out"), TKUnZip::OpenFailed);
    EXPECT_EQ(unzip(dir() + "in/missing.zip", dir() + "out"), TKUnZip::OpenFailed);
    // A failed open must not even create the target folder.
    EXPECT_FALSE(exists(dir() + "out"));
}

// An end record has 22 bytes: 4 for the mark, 16 for counts and offsets, and 2 for the comment
// length, here 7 for "comment". With zero entries such an archive opens, and the failure comes at
// the first entry.
TEST_F(TKUnZipTest, ArchiveWithoutEntriesIsAFirstEntryFailure)
{
    ASSERT_TRUE(makeZip(dir() + "in/empty.zip", {}));
    // The end record alone, with a comment after it.
    writeFile(dir() + "in/comment.zip", std::string("PK\x05\x06", 4) + std::string(16, '\0') +
                                            std::string("\x07\x00", 2) + "comment");
    for (const char* name : {"empty.zip", "comment.zip"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unzip(dir() + "in/" + name, dir() + "out"), TKUnZip::FirstEntryFailed);
        EXPECT_FALSE(exists(dir() + "out"));
    }
    // A cut end record is no archive at all.
    writeFile(dir() + "in/cut.zip", std::string("PK\x05\x06", 4) + std::string(10, '\0'));
    // 14 bytes are fewer than the 22 of a whole record, so here the open itself fails.
    EXPECT_EQ(unzip(dir() + "in/cut.zip", dir() + "out"), TKUnZip::OpenFailed);
}

TEST_F(TKUnZipTest, FileStandingWhereAFolderMustBeIsAFolderFailure)
{
    const std::string zip = dir() + "in/pack.zip";
    ASSERT_TRUE(makeZip(zip, {{"first.txt", "one"}, {"a/", ""}, {"a/b.png", "picture"}, {"last.txt", "never"}}));
    // The entry "a/" needs a folder where this file stands. The file must be neither deleted nor
    // replaced, and unpacking stops there.
    writeFile(dir() + "out/a", "a file, not a folder");
    EXPECT_EQ(unzip(zip, dir() + "out"), TKUnZip::FolderFailed);
    EXPECT_EQ(readFile(dir() + "out/first.txt"), "one");
    EXPECT_EQ(readFile(dir() + "out/a"), "a file, not a folder");
    EXPECT_FALSE(exists(dir() + "out/last.txt"));
}

// The files an archive of the test folder holds, and what each unpacks to.
const std::vector<ZipEntry>& zip64Contents()
{
    static const std::vector<ZipEntry> contents = {
        {"a/", ""},
        {"a/b.png", "picture"},
        {"c.txt", std::string(300000, 'c') + "end"},
        {"d/e/empty.dat", ""},
    };
    return contents;
}

// The folder must be passed with its closing slash, since entry names are appended directly.
// Comparing hashes keeps a mismatch in c.txt from printing 300,003 bytes.
void expectUnpacked(const std::string& out)
{
    for (const ZipEntry& entry : zip64Contents()) {
        SCOPED_TRACE(entry.name);
        if (entry.name.back() == '/')
            EXPECT_TRUE(exists(out + entry.name));
        else
            EXPECT_EQ(md5(readFile(out + entry.name)), md5(entry.data));
    }
}

TEST_F(TKUnZipTest, Zip64ArchiveFromMinizipUnpacks)
{
    const std::string zip = dir() + "in/m64.zip";
    ASSERT_TRUE(makeZip(zip, zip64Contents(), true));
    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    expectUnpacked(dir() + "out/");
}

// Archives written by Info-ZIP with ZIP64 headers forced on every entry (sizes only in the
// ZIP64 extra fields).
class TKUnZipInfoZipTest : public TKUnZipTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!exists(kZipTool))
            GTEST_SKIP() << kZipTool << " is missing: install the zip package to run the ZIP64 archive tests";
        for (const ZipEntry& entry : zip64Contents()) {
            // Folder entries need no step of their own here, as "a/" comes into being with
            // a/b.png.
            if (entry.name.back() != '/')
                writeFile(dir() + "src/" + entry.name, entry.data);
        }
    }

    // Runs zip in the source folder; true when it succeeded.
    bool zipTool(const std::string& arguments)
    {
        // Running inside src makes the stored names relative, such as "a/b.png", so the archive
        // path has to be absolute. The single quotes allow blanks in paths, but not a single
        // quote.
        const std::string command = "cd '" + dir() + "src' && " + kZipTool + " -q " + arguments;
        return std::system(command.c_str()) == 0;
    }

    static constexpr const char* kZipTool = "/usr/bin/zip";
};

TEST_F(TKUnZipInfoZipTest, ForcedZip64ArchiveUnpacks)
{
    const std::string zip = dir() + "in/fz.zip";
    // The zip program does not create missing folders, so the archive's folder has to be prepared
    // before it runs.
    CheckLocalDir(zip);
    ASSERT_TRUE(zipTool("-fz -r '" + zip + "' a c.txt d"));
    writeFile(dir() + "out/c.txt", "old content");
    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    expectUnpacked(dir() + "out/");
    EXPECT_FALSE(exists(dir() + "out/c.txt.unztmp"));
}

TEST_F(TKUnZipInfoZipTest, StreamedZip64EntryUnpacks)
{
    // From a pipe: sizes and CRC follow the data, the central header holds them in ZIP64 form.
    const std::string zip = dir() + "in/streamed.zip";
    CheckLocalDir(zip);
    ASSERT_TRUE(zipTool("-fz '" + zip + "' - < c.txt"));
    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    // An entry read from standard input is stored under the name "-".
    EXPECT_EQ(md5(readFile(dir() + "out/-")), md5(readFile(dir() + "src/c.txt")));
}

TEST_F(TKUnZipInfoZipTest, Zip64SizeIsReadInFull)
{
    // The ZIP64 size of the one entry raised by 4 GiB: cut to 32 bits it would match the data.
    const std::string zip = dir() + "in/fz.zip";
    CheckLocalDir(zip);
    ASSERT_TRUE(zipTool("-fz '" + zip + "' a/b.png"));
    std::string bytes = readFile(zip);
    const std::size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    // The ZIP64 extra field starts with id 1 and length 8, meaning that it holds just the
    // uncompressed size. Searching from the central header passes over the similar field in the
    // local one.
    const std::size_t field = bytes.find(std::string("\x01\x00\x08\x00", 4), central);
    ASSERT_NE(field, std::string::npos);
    // Four bytes of id and length, then byte 4 of the little-endian size: setting it to 1 adds
    // 4,294,967,296. The 7 bytes of "picture" become 4,294,967,303, whose low 32 bits are still 7.
    bytes[field + 8] = 1;
    writeFile(zip, bytes);
    writeFile(dir() + "out/a/b.png", "kept");
    EXPECT_EQ(unzip(zip, dir() + "out"), TKUnZip::EntryReadFailed);
    EXPECT_EQ(readFile(dir() + "out/a/b.png"), "kept");
}

TEST_F(TKUnZipTest, LargeEntryIsStreamedWhole)
{
    std::string big;
    // The product reaches 2,375,692,081, too much for a signed int but within unsigned. The step
    // is 15 modulo 26, so all letters pass before the pattern repeats and misplaced blocks show.
    for (unsigned i = 0; i < 300000; ++i)
        big += static_cast<char>('a' + (i * 7919u) % 26u);
    const std::string zip = dir() + "in/big.zip";
    ASSERT_TRUE(makeZip(zip, {{"big.bin", big}}));
    EXPECT_EQ(unzip(zip, dir() + "out"), 0);
    EXPECT_EQ(readFile(dir() + "out/big.bin"), big);
}

} // namespace
