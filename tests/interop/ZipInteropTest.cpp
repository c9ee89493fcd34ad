// The unpacker on archives made by Info-ZIP's zip and Python's zipfile, compared with what
// Info-ZIP's unzip makes of them.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropTest.h"
#include "net/TKUnZip.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"
#include "tests/net/DownloadTestSupport.h"

using interop::patternBytes;

namespace {

namespace fs = std::filesystem;

// Writes the archive named by its first argument from the current folder's files.
const char* const kPythonZip = R"(
import os, sys, zipfile
archive, mode = sys.argv[1], sys.argv[2]
method = zipfile.ZIP_STORED if mode == "stored" else zipfile.ZIP_DEFLATED
with zipfile.ZipFile(archive, "w", method) as zf:
    for folder, dirs, files in os.walk("."):
        if mode == "empty":
            break
        dirs.sort()
        if folder != ".":
            zf.write(folder, os.path.relpath(folder))
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name))
            if mode == "zip64":
                with open(path, "rb") as src, zf.open(path, "w", force_zip64=True) as dst:
                    dst.write(src.read())
            else:
                zf.write(path, path)
)";

// One way to make an archive. The tool is looked up by name with findProgram(), and its arguments
// are passed on as they stand apart from the placeholder.
struct ArchiveCase {
    const char* name;
    const char* tool;
    std::vector<std::string> arguments; // "{zip}" stands for the archive's path
    const char* input;                  // a source file given as the tool's input, "" for none
};

// The cases vary folder entries, stored or deflated data and zip64 records. zip_plain names four
// files and uses -D, so its archive has neither folder entries nor anything from bin/.
// zip_zip64_streamed packs its standard input instead of named files. The expected tree comes from
// unzip and not from the source folder, so a case may leave files out.
const ArchiveCase kArchives[] = {
    {"zip_plain", "zip", {"-q", "-X", "-D", "{zip}", "a.txt", "empty.dat", "with space.txt", "big.bin"}, ""},
    {"zip_folders", "zip", {"-q", "-X", "-r", "{zip}", "."}, ""},
    {"zip_stored", "zip", {"-q", "-X", "-r", "-0", "{zip}", "."}, ""},
    {"zip_zip64", "zip", {"-q", "-X", "-r", "-fz", "{zip}", "."}, ""},
    {"zip_zip64_streamed", "zip", {"-q", "-fz", "{zip}", "-"}, "bin/data.bin"},
    {"python_stored", "python3", {"-c", kPythonZip, "{zip}", "stored"}, ""},
    {"python_deflated", "python3", {"-c", kPythonZip, "{zip}", "deflated"}, ""},
    {"python_zip64", "python3", {"-c", kPythonZip, "{zip}", "zip64"}, ""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArchiveCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const ArchiveCase& test, std::ostream* out)
{
    *out << test.name;
}

// Every folder and file under a root: relative path -> content ("/" for a folder).
std::map<std::string, std::string> tree(const std::string& root)
{
    std::map<std::string, std::string> entries;
    std::error_code ec;
    // With the error code a root that does not exist gives an empty map instead of an exception,
    // so a run that unpacked nothing shows up as missing entries.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, ec)) {
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        // A file holding just "/" would look like a folder here; none of the source files does.
        entries[relative] = entry.is_directory() ? "/" : eng::test::readText(entry.path().string());
    }
    return entries;
}

// Names of the entries that differ between two trees.
std::vector<std::string> differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    // The first pass takes names that are missing from b or have other content there, the second
    // only names missing from a, so no name comes twice. For {x:1, y:2} and {x:1, y:3, z:4} the
    // result is y, z. Returning names keeps megabytes of content out of a failure message.
    for (const auto& entry : a) {
        const auto other = b.find(entry.first);
        if (other == b.end() || other->second != entry.second)
            names.push_back(entry.first);
    }
    for (const auto& entry : b) {
        if (a.find(entry.first) == a.end())
            names.push_back(entry.first);
    }
    return names;
}

int unzipWithTKUnZip(const std::string& zip, const std::string& folder)
{
    // UnZip() gets writable buffers of its own for both paths, which live until it returns.
    std::vector<char> zipText = dltest::chars(zip);
    std::vector<char> folderText = dltest::chars(folder);
    return TKUnZip::UnZip(zipText.data(), folderText.data());
}

// Gives each case a source tree in src/ with the archive beside it, so that packing "." from
// inside src/ does not pick up the archive itself.
class ZipInteropTest : public ::testing::TestWithParam<ArchiveCase> {
protected:
    void SetUp() override
    {
        // The macro returns from the function it stands in. Used here in SetUp(), before any file
        // is written, a skip or failure also keeps the test body from running.
        INTEROP_NEED(interop::missingProgram("unzip"));
        INTEROP_NEED(interop::missingProgram(GetParam().tool));
        std::string compressible;
        while (compressible.size() < 200000)
            compressible += "line " + std::to_string(compressible.size()) + " of a text that packs well\n";
        // Covers an empty file, a space in a name, a file of 3145728 bytes and folders nested
        // three deep.
        const std::vector<std::pair<std::string, std::string>> files = {
            {"a.txt", "alpha\n"},
            {"empty.dat", ""},
            {"with space.txt", "spaced name"},
            {"big.bin", patternBytes(3 * 1024 * 1024, 2)},
            {"bin/data.bin", patternBytes(70000, 4)},
            {"bin/deep/nested/text.txt", compressible},
        };
        for (const auto& file : files)
            ASSERT_TRUE(eng::test::writeText(source() + file.first, file.second));
    }

    // The slash at the end is needed, as file names are appended directly.
    std::string source() const { return dir.file("src/"); }
    std::string archive() const { return dir.file("archive.zip"); }

    // Makes the archive with the case's tool, from inside the source folder.
    void makeArchive(const ArchiveCase& test)
    {
        // spawn() uses execv(), which does not search PATH, so the command has to begin with the
        // full path.
        std::vector<std::string> command = {interop::findProgram(test.tool)};
        // Only an argument that is exactly "{zip}" is replaced; the placeholder inside a longer
        // argument would stay as it is.
        for (const std::string& argument : test.arguments)
            command.push_back(argument == "{zip}" ? archive() : argument);
        const std::string input = *test.input ? source() + test.input : "";
        ASSERT_EQ(interop::runProgram(command, source(), dir.file("tool.log"), input), 0)
            << eng::test::readText(dir.file("tool.log"));
    }

    eng::test::TempDir dir;
};

TEST_P(ZipInteropTest, UnpackedTreeMatchesUnzip)
{
    // A failed ASSERT in makeArchive() leaves only that function; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(makeArchive(GetParam()));
    const std::string reference = dir.file("unzip/");
    // -o overwrites without asking, since unzip has no input here from which to read an answer.
    ASSERT_EQ(interop::runProgram({interop::findProgram("unzip"), "-q", "-o", archive(), "-d", reference}, "",
                                  dir.file("unzip.log")),
              0)
        << eng::test::readText(dir.file("unzip.log"));
    const auto expected = tree(reference);
    // Two empty trees would compare as equal, so the reference must hold something before the
    // comparison means anything.
    ASSERT_FALSE(expected.empty());

    EXPECT_EQ(unzipWithTKUnZip(archive(), dir.file("ours/")), TKUnZip::OK);
    EXPECT_EQ(differences(tree(dir.file("ours/")), expected), std::vector<std::string>{});
    // Unpacking again over the files gives the same tree.
    EXPECT_EQ(unzipWithTKUnZip(archive(), dir.file("ours/")), TKUnZip::OK);
    EXPECT_EQ(differences(tree(dir.file("ours/")), expected), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tools, ZipInteropTest, ::testing::ValuesIn(kArchives),
                         [](const ::testing::TestParamInfo<ArchiveCase>& info) {
                             // Becomes the end of the test's name, as in
                             // Tools/ZipInteropTest.UnpackedTreeMatchesUnzip/zip_plain. GoogleTest
                             // wants these unique and made of letters, digits and underscores
                             // only.
                             return std::string(info.param.name);
                         });

TEST(ZipInteropEmptyTest, ArchiveWithoutEntriesHasNoFirstEntry)
{
    INTEROP_NEED(interop::missingProgram("python3"));
    eng::test::TempDir dir;
    const std::string zip = dir.file("empty.zip");
    // In "empty" mode the script leaves its loop before it writes an entry, so closing the file
    // produces a valid archive that holds only the end record.
    ASSERT_EQ(interop::runProgram({interop::findProgram("python3"), "-c", kPythonZip, zip, "empty"}, dir.path(),
                                  dir.file("tool.log")),
              0)
        << eng::test::readText(dir.file("tool.log"));
    const std::string folder = dir.file("out/");
    EXPECT_EQ(unzipWithTKUnZip(zip, folder), TKUnZip::FirstEntryFailed);
    // The failure has to come before the target folder is created.
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
