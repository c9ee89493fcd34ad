/*
 * Runs the Files singleton against real folders in a temporary directory that belongs to one test.
 * The put and slurp helpers go straight to the disk, past Files, so a test can change a file
 * without the engine knowing and can check what a write really left behind. The tests cover lookup
 * through the ordered search paths and its cache, the once-only report of missing names, writing
 * through a temporary file, folder handling and property lists. The last group also counts
 * allocations during repeated and first-time misses.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "support/AllocationCount.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops an instance left by earlier code first, so that search paths, cached lookups and
        // reported names start fresh.
        Files::destroyInstance();
        files = Files::getInstance();
        fs::create_directories(tmp.file("w"));
        files->setWritablePath(tmp.file("w"));
    }
    void TearDown() override { Files::destroyInstance(); }

    // Writes past Files, so no cached lookup is dropped. Parent folders are made first because
    // ofstream does not create them, and the stream is closed by the end of the statement, so the
    // file is complete on return.
    void put(const std::string& relative, const std::string& content)
    {
        fs::path path = tmp.file(relative);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string slurp(const std::string& full)
    {
        std::ifstream in(full, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    eng::test::TempDir tmp;
    Files* files = nullptr;
};

} // namespace

TEST_F(FilesTest, DefaultRootIsTheResourceFolder)
{
    std::vector<std::string> paths = files->getSearchPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], files->getDefaultResourceRootPath());
    // The last five characters are compared, one for each in "/res/"; a shorter path would make
    // substr throw.
    EXPECT_EQ(paths[0].substr(paths[0].size() - 5), "/res/");
}

TEST_F(FilesTest, SearchPathsAreTriedInOrder)
{
    put("a/same.txt", "from a");
    put("b/same.txt", "from b");
    put("b/onlyB.txt", "b only");
    put("c/same.txt", "from c");
    // One folder is given without its slash and one with it; both must be stored with exactly one,
    // since file names are joined straight onto them.
    files->setSearchPaths({tmp.file("a"), tmp.file("b/")});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{tmp.file("a/"), tmp.file("b/")}));
    EXPECT_EQ(files->fullPathForFilename("same.txt"), tmp.file("a/same.txt"));
    EXPECT_EQ(files->fullPathForFilename("onlyB.txt"), tmp.file("b/onlyB.txt"));

    // With true the folder goes to the front, so c now wins over a and b for the same name.
    files->addSearchPath(tmp.file("c"), true);
    EXPECT_EQ(files->getSearchPaths().front(), tmp.file("c/"));
    EXPECT_EQ(files->getStringFromFile("same.txt"), "from c");

    files->addSearchPath(tmp.file("c")); // moved to the back, not doubled
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{tmp.file("a/"), tmp.file("b/"), tmp.file("c/")}));

    // With a gone the order is b, c, so b answers.
    files->removeSearchPath(tmp.file("a/"));
    EXPECT_EQ(files->getStringFromFile("same.txt"), "from b");
}

TEST_F(FilesTest, CacheIsDroppedWhenSearchPathsChange)
{
    put("b/late.txt", "b");
    // Folder a does not exist yet, which is allowed; the first lookup finds the file in b and
    // caches that answer.
    files->setSearchPaths({tmp.file("a"), tmp.file("b")});
    EXPECT_EQ(files->fullPathForFilename("late.txt"), tmp.file("b/late.txt"));

    put("a/late.txt", "a"); // appears behind the engine's back: the cached answer stays
    EXPECT_EQ(files->fullPathForFilename("late.txt"), tmp.file("b/late.txt"));

    // The added folder holds nothing and comes last. The answer changes only because altering the
    // list drops the cache, and the new search meets a before b.
    files->addSearchPath(tmp.file("unrelated"));
    EXPECT_EQ(files->fullPathForFilename("late.txt"), tmp.file("a/late.txt"));

    put("b/late2.txt", "b");
    EXPECT_EQ(files->fullPathForFilename("late2.txt"), tmp.file("b/late2.txt"));
    put("a/late2.txt", "a");
    // The other way to drop the cache, with the search paths left as they are.
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("late2.txt"), tmp.file("a/late2.txt"));
}

TEST_F(FilesTest, RelativeSearchPathsHangOffTheDefaultRoot)
{
    put("root/sub/x.txt", "x");
    files->setDefaultResourceRootPath(tmp.file("root"));
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{tmp.file("root/")});
    // The relative folder is joined to the default root, so the list becomes root/sub/, root/.
    files->addSearchPath("sub", true);
    EXPECT_EQ(files->getSearchPaths().front(), tmp.file("root/sub/"));
    EXPECT_EQ(files->fullPathForFilename("x.txt"), tmp.file("root/sub/x.txt"));
    // Under root/sub/ this would be root/sub/sub/x.txt, which is not there, so the search goes on
    // to root/ and ends at the same file.
    EXPECT_EQ(files->fullPathForFilename("sub/x.txt"), tmp.file("root/sub/x.txt"));
}

TEST_F(FilesTest, AbsoluteNamesAndDotDotJoins)
{
    put("outside.txt", "out");
    put("a/in.txt", "in");
    files->setSearchPaths({tmp.file("a")});
    EXPECT_EQ(files->fullPathForFilename(tmp.file("outside.txt")), tmp.file("outside.txt"));
    // The name is joined to the search path as it is, and the ".." stays in the result. Code that
    // compares paths must not expect a shortened form.
    EXPECT_EQ(files->fullPathForFilename("../outside.txt"), tmp.file("a/../outside.txt"));
    EXPECT_EQ(files->getStringFromFile("../outside.txt"), "out");
    EXPECT_EQ(files->fullPathForFilename(tmp.file("a/../a/in.txt")), tmp.file("a/../a/in.txt"));
    EXPECT_EQ(files->fullPathForFilename(tmp.file("nope.txt")), "");

    EXPECT_TRUE(files->isAbsolutePath("/x"));
    EXPECT_FALSE(files->isAbsolutePath("x/y"));
    EXPECT_FALSE(files->isAbsolutePath(""));
}

TEST_F(FilesTest, MissingFilesGiveEmptyResultsLoggedOncePerName)
{
    files->setSearchPaths({tmp.file("a")});
    test::LogRecorder log;
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.png").isNull());
    EXPECT_EQ(files->getStringFromFile("missing.png"), "");
    EXPECT_TRUE(files->getValueMapFromFile("missing.png").empty());
    // A write through Files must not make it forget which names were reported. Six lookups of
    // missing.png, five before this write and one after, give one log line.
    ASSERT_TRUE(files->writeStringToFile("x", "unrelated.txt"));
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(log.count("missing.png"), 1);
    EXPECT_EQ(files->fullPathForFilename(""), "");

    EXPECT_FALSE(files->isFileExist("other.png")); // plain queries stay quiet
    EXPECT_EQ(files->getFileSize("other.png"), -1);
    EXPECT_EQ(log.count("other.png"), 0);
}

TEST_F(FilesTest, PopupNotifyAddsOneMessageBoxPerMissingName)
{
    std::vector<std::string> boxes;
    int id = addMessageBoxSink([&](const std::string& text, const std::string&) { boxes.push_back(text); });
    // The name looked up before the popup is switched on gives no box, and the second look at
    // loud.png adds none, so one box is left.
    files->setSearchPaths({tmp.file("a")});
    EXPECT_FALSE(files->isPopupNotify());
    files->fullPathForFilename("quiet.png");
    files->setPopupNotify(true);
    EXPECT_TRUE(files->isPopupNotify());
    files->fullPathForFilename("loud.png");
    files->fullPathForFilename("loud.png");
    // Removed before the ASSERT, which leaves the function when it fails; the sink would then
    // outlive the local vector it refers to.
    removeMessageBoxSink(id);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("loud.png"), std::string::npos);
}

TEST_F(FilesTest, FileAndFolderQueries)
{
    // The length is given because the content starts with a zero byte; without it the string would
    // be empty.
    put("a/dir/file.bin", std::string("\x00\x01\x02", 3));
    files->setSearchPaths({tmp.file("a")});
    EXPECT_TRUE(files->isFileExist("dir/file.bin"));
    EXPECT_FALSE(files->isFileExist("dir"));
    EXPECT_TRUE(files->isDirectoryExist("dir"));
    EXPECT_TRUE(files->isDirectoryExist(tmp.file("a/dir")));
    EXPECT_FALSE(files->isDirectoryExist("dir/file.bin"));
    EXPECT_FALSE(files->isDirectoryExist("nodir"));
    EXPECT_EQ(files->getFileSize("dir/file.bin"), 3);

    Data data = files->getDataFromFile("dir/file.bin");
    ASSERT_EQ(data.getSize(), 3);
    EXPECT_EQ(data.toString(), std::string("\x00\x01\x02", 3));
    EXPECT_TRUE(files->getDataFromFile("dir").isNull());
}

TEST_F(FilesTest, WritablePathEndsInSlash)
{
    files->setWritablePath(tmp.file("w2"));
    EXPECT_EQ(files->getWritablePath(), tmp.file("w2/"));
    // An empty path selects a fallback folder. Its location is not checked, only that it ends in a
    // slash and exists.
    files->setWritablePath("");
    std::string fallback = files->getWritablePath();
    EXPECT_EQ(fallback.back(), '/');
    EXPECT_TRUE(files->isDirectoryExist(fallback));
}

TEST_F(FilesTest, WritesReplaceTheFileAndLeaveNoTemporary)
{
    std::string path = tmp.file("w/out.txt");
    EXPECT_TRUE(files->writeStringToFile("first", path));
    EXPECT_TRUE(files->writeStringToFile("second", path));
    EXPECT_EQ(slurp(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    Data data;
    // Zero, 255 and a newline byte would show up a write that treats the data as text.
    const unsigned char bytes[] = {0, 255, 10};
    data.copy(bytes, 3);
    EXPECT_TRUE(files->writeDataToFile(data, "rel.bin")); // relative: under the writable path
    EXPECT_EQ(files->getDataFromFile(tmp.file("w/rel.bin")), data);
    // Empty data is a valid write: it succeeds and cuts the existing file to zero bytes.
    EXPECT_TRUE(files->writeDataToFile(Data(), path));
    EXPECT_EQ(files->getFileSize(path), 0);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileWhole)
{
    std::string path = tmp.file("w/keep.txt");
    ASSERT_TRUE(files->writeStringToFile("old content", path));
    // A folder that has the temporary file's name blocks the write before the real file is
    // touched. It must still be there afterwards, so a failed write may not clear away what it did
    // not create.
    fs::create_directories(path + ".tmp"); // the temporary file cannot be created
    test::LogRecorder log;
    EXPECT_FALSE(files->writeStringToFile("new", path));
    EXPECT_EQ(slurp(path), "old content");
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));
    EXPECT_EQ(log.count("keep.txt"), 1);

    // Writing does not create missing parent folders; createDirectory has to come first.
    EXPECT_FALSE(files->writeStringToFile("x", tmp.file("no/such/folder/f.txt")));
}

TEST_F(FilesTest, WrittenFileIsFoundAtOnceThroughSearchPaths)
{
    put("res/img.png", "packaged");
    files->setSearchPaths({tmp.file("w"), tmp.file("res")});
    // Caches the packaged file's path. The write must drop that entry so that w, earlier in the
    // order, wins, and the removal must drop it again so that the lookup does not return a deleted
    // file.
    EXPECT_EQ(files->getStringFromFile("img.png"), "packaged");
    ASSERT_TRUE(files->writeStringToFile("downloaded", tmp.file("w/img.png")));
    EXPECT_EQ(files->getStringFromFile("img.png"), "downloaded");
    ASSERT_TRUE(files->removeFile(tmp.file("w/img.png")));
    EXPECT_EQ(files->getStringFromFile("img.png"), "packaged");
}

TEST_F(FilesTest, FolderManagement)
{
    std::string base = tmp.file("w/");
    EXPECT_TRUE(files->createDirectory(base + "x/y/z"));
    EXPECT_TRUE(files->createDirectory(base + "x/y/z")); // already there
    EXPECT_TRUE(files->isDirectoryExist(base + "x/y/z"));
    ASSERT_TRUE(files->writeStringToFile("1", base + "x/b.txt"));
    ASSERT_TRUE(files->writeStringToFile("2", base + "x/a.txt"));
    // The list is sorted, although b.txt was written first; entries are full paths and folders end
    // in a slash.
    EXPECT_EQ(files->listFiles(base + "x"),
              (std::vector<std::string>{base + "x/a.txt", base + "x/b.txt", base + "x/y/"}));
    EXPECT_TRUE(files->listFiles(base + "none").empty());

    // Two forms: a folder with two names inside it, or two full paths, which can also move the
    // file to another folder.
    EXPECT_TRUE(files->renameFile(base + "x", "a.txt", "c.txt"));
    EXPECT_TRUE(files->renameFile(base + "x/c.txt", base + "x/y/d.txt"));
    EXPECT_EQ(slurp(base + "x/y/d.txt"), "2");
    EXPECT_FALSE(files->renameFile(base + "x/gone.txt", base + "x/e.txt"));

    EXPECT_FALSE(files->removeFile(base + "x/y")); // a folder is not a file
    EXPECT_TRUE(files->removeFile(base + "x/b.txt"));
    EXPECT_FALSE(files->removeFile(base + "x/b.txt"));
    // Removes the whole tree; x still holds y/d.txt at this point. A second call returns false
    // because nothing is left to remove.
    EXPECT_TRUE(files->removeDirectory(base + "x"));
    EXPECT_FALSE(files->isDirectoryExist(base + "x"));
    EXPECT_FALSE(files->removeDirectory(base + "x"));
}

TEST_F(FilesTest, PropertyListFiles)
{
    ValueMap map{{"name", Value("Ravenmoor")}, {"count", Value(3)}, {"list", Value(ValueVector{Value(true)})}};
    std::string path = tmp.file("w/conf.plist");
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    EXPECT_EQ(files->getValueMapFromFile(path), map);
    EXPECT_TRUE(files->getValueVectorFromFile(path).empty()); // root is a dictionary

    ValueVector vector{Value("a"), Value(2.5)};
    ASSERT_TRUE(files->writeValueVectorToFile(vector, tmp.file("w/list.plist")));
    EXPECT_EQ(files->getValueVectorFromFile(tmp.file("w/list.plist")), vector);

    // Cut off in the middle of the dictionary: the result is empty, not partial, and one log line
    // names the file.
    put("w/bad.plist", "<plist><dict><key>a</key>");
    test::LogRecorder log;
    EXPECT_TRUE(files->getValueMapFromFile(tmp.file("w/bad.plist")).empty());
    EXPECT_EQ(log.count("bad.plist"), 1);
}

TEST_F(FilesTest, LookupsFromOtherThreadsWhileSearchPathsChange)
{
    put("a/f.txt", "a");
    put("b/f.txt", "b");
    files->setSearchPaths({tmp.file("a"), tmp.file("b")});
    // The workers count wrong answers here and the main thread checks the total after joining
    // them. Both folders hold f.txt, so either path is right at any moment; an empty or mixed path
    // would mean a lookup saw a half-changed list.
    std::atomic<int> bad{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                std::string full = files->fullPathForFilename("f.txt");
                if (full != tmp.file("a/f.txt") && full != tmp.file("b/f.txt"))
                    ++bad;
            }
        });
    }
    // Even steps put b first and odd steps a, so each call reverses the order set before it,
    // starting from a, b.
    for (int i = 0; i < 500; ++i)
        files->setSearchPaths(i % 2 ? std::vector<std::string>{tmp.file("a"), tmp.file("b")}
                                    : std::vector<std::string>{tmp.file("b"), tmp.file("a")});
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(bad.load(), 0);
}

namespace {

// A sound that is not shipped is looked for at every play: after the first look (and its one
// report) the search through the folders builds nothing.
TEST_F(FilesTest, LookingForAMissingFileAgainAllocatesNothing)
{
    for (const char* folder : {"first/", "second/", "third/"}) {
        fs::create_directories(tmp.file(folder));
        files->addSearchPath(tmp.file(folder));
    }
    const std::string name = "sounds/lucky_football/goal_whistle.mp3";
    eng::test::LogRecorder log;
    // The first look writes the log line and stays outside the count; only the five repeats must
    // allocate nothing.
    EXPECT_FALSE(files->isFileExistOrLog(name));
    eng::test::AllocationCount::start();
    for (int play = 0; play < 5; ++play)
        EXPECT_FALSE(files->isFileExistOrLog(name));
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(1, log.count("goal_whistle.mp3")) << "reported once, as fullPathForFilename does";
}

// The first report of a missing name, in the middle of a round, allocates nothing either.
TEST_F(FilesTest, TheFirstReportOfAMissingFileAllocatesNothing)
{
    files->addSearchPath(tmp.file("res"));
    const std::string name = "sounds/lucky_football/keeper_dives_to_the_left.mp3";
    int reports = 0; // counted in place: a recorder keeping the lines would allocate
    // The find result is added as 0 or 1. The sink refers to locals, so it is removed before they
    // go out of scope.
    const int sink = eng::addLogSink([&](const std::string& line) { reports += line.find(name) != std::string::npos; });
    // Another missing name goes first, so one-time set-up for reporting falls outside the count.
    EXPECT_FALSE(files->isFileExistOrLog("sounds/first_missing_sound.mp3"));
    eng::test::AllocationCount::start();
    EXPECT_FALSE(files->isFileExistOrLog(name));
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    eng::removeLogSink(sink);
    EXPECT_EQ(1, reports);
}

// Past the room kept for them, names are still reported once each.
TEST_F(FilesTest, ManyMissingNamesAreReportedOnceEach)
{
    eng::test::LogRecorder log;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i)
            EXPECT_FALSE(files->isFileExistOrLog("missing/sound_" + std::to_string(i) + ".mp3"));
    }
    // The closing quote ties the match to the end of the logged name. Each of these was looked up
    // twice, once per round, and must show one line.
    for (int i : {0, 127, 128, 299})
        EXPECT_EQ(1, log.count("sound_" + std::to_string(i) + ".mp3\"")) << i;
    // Purging also forgets which names were reported, so sound_7 is logged again: one line from
    // the rounds and one from here.
    files->purgeCachedEntries();
    EXPECT_FALSE(files->isFileExistOrLog("missing/sound_7.mp3"));
    EXPECT_EQ(2, log.count("sound_7.mp3\""));
}

// Misses are not remembered: a file that appears later (a download writes it directly) is
// found at the next look, and a folder of that name is no file.
TEST_F(FilesTest, AFileThatAppearsLaterIsFoundAtTheNextLook)
{
    files->addSearchPath(tmp.file("res"));
    EXPECT_FALSE(files->isFileExistOrLog("late.mp3"));
    // Written directly and followed by no purge, so the next look succeeds only if it searches the
    // disk again.
    put("res/late.mp3", "ID3");
    EXPECT_TRUE(files->isFileExistOrLog("late.mp3"));
    EXPECT_EQ(files->fullPathForFilename("late.mp3"), tmp.file("res/late.mp3"));
    fs::create_directories(tmp.file("res/folder.mp3"));
    eng::test::LogRecorder log;
    EXPECT_FALSE(files->isFileExistOrLog("folder.mp3"));
    EXPECT_FALSE(files->isFileExist("folder.mp3"));
    EXPECT_EQ(0, log.count("folder.mp3")) << "found, only not a file";
    EXPECT_FALSE(files->isFileExistOrLog(""));
}

} // namespace
