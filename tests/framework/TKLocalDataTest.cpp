/*
 * Tests a key-value store that keeps its data either in the engine's Settings or in a conf file of
 * its own. The folder reported by the platform seam decides: one that differs from the writable
 * folder selects the file, otherwise Settings is used. In file mode, values stay in a memory image
 * until flush() or the destruction of the store writes them. The tests then compare the file's
 * exact text, or call restart() and read the values back. A test that needs its own folder must
 * set the seam before it first asks for the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "framework/TKLocalData.h"
#include "framework/TKUtilSeams.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened gives an empty string. Binary mode leaves line ends untouched, so
// the result can be compared byte for byte.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// True for a directory as well as for a file, since only the success of stat counts.
bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

class TKLocalDataTest : public ::testing::Test {
protected:
    void SetUp() override { clearState(); }

    // Runs before m_external and m_host are destroyed, so the flush made by the dying store still
    // finds its folder.
    void TearDown() override
    {
        TKLocalData::destroyInstance();
        clearState();
    }

    static void clearState()
    {
        // Destroying the store flushes it, so it goes first, while the conf images and the folder
        // are still the ones it worked with. It must also cope with there being no store, as in
        // SetUp.
        TKLocalData::destroyInstance();
        ResetConfState();
        ResetExternalResourcePath();
        ResetTKUtilSeams();
    }

    // The platform answers a resource folder of its own: the store works on its file.
    void useExternalFolder()
    {
        // The lambda stays in the global seams after this function returns, so it captures its own
        // copy of the path.
        const std::string folder = m_external.path();
        GetTKUtilSeams().getSDResPath = [folder](std::string& out) {
            out = folder;
            return true;
        };
    }

    // A new process: no store, no cached images, the folder asked again.
    void restart()
    {
        // The seams are left alone here: the folder asked for again is the same one, and the next
        // store finds the file that this one has just flushed.
        TKLocalData::destroyInstance();
        ResetConfState();
        ResetExternalResourcePath();
    }

    std::string storeFile() const { return m_external.file("local_data.conf"); }

    eng::test::Host m_host;
    eng::test::TempDir m_external;
};

TEST_F(TKLocalDataTest, WritableFolderSelectsTheStoredSettings)
{
    TKLocalData* store = TKLocalData::sharedLocalData();
    EXPECT_TRUE(store->IsUseStoredSettings());

    store->setIntegerForKey("coins_tip", 3);
    store->setStringForKey("last_name", "guest");
    // Reads past the store, straight from Settings, to show that the value went there at once,
    // without a flush.
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey("coins_tip"), 3);
    EXPECT_EQ(store->getStringForKey("last_name", ""), "guest");
    EXPECT_FALSE(exists(m_host.writableFile("local_data.conf")));
}

TEST_F(TKLocalDataTest, PlatformFolderOtherThanTheWritableOneSelectsTheFile)
{
    useExternalFolder();
    TKLocalData* store = TKLocalData::sharedLocalData();
    EXPECT_FALSE(store->IsUseStoredSettings());
    EXPECT_EQ(store->GetFilePath(), storeFile());
}

TEST_F(TKLocalDataTest, PlatformAnsweringTheWritableFolderSelectsTheStoredSettings)
{
    // Having an answer from the platform is not enough to select the file; the folder must also
    // differ from the writable one.
    const std::string writable = m_host.writablePath();
    GetTKUtilSeams().getSDResPath = [writable](std::string& out) {
        out = writable;
        return true;
    };
    EXPECT_TRUE(TKLocalData::sharedLocalData()->IsUseStoredSettings());
}

TEST_F(TKLocalDataTest, FileModeValuesLiveInTheImageUntilFlush)
{
    useExternalFolder();
    TKLocalData* store = TKLocalData::sharedLocalData();
    EXPECT_EQ(store->getIntegerForKey("never_set", 42), 42);

    store->setIntegerForKey("level", 7);
    EXPECT_EQ(store->getIntegerForKey("level", 0), 7);
    EXPECT_FALSE(exists(storeFile()));

    // Drops the unflushed image. There is no file to load from, so level falls back to the default
    // 0 instead of 7.
    store->reset();
    EXPECT_EQ(store->getIntegerForKey("level", 0), 0);
}

TEST_F(TKLocalDataTest, FileModeWritesTheStoreSection)
{
    useExternalFolder();
    TKLocalData* store = TKLocalData::sharedLocalData();
    store->setBoolForKey("music", true);
    store->setIntegerForKey("level", -12);
    store->setFloatForKey("ratio", 0.25f);
    store->setStringForKey("name", "Ana Maria");
    // Setting a key again replaces its value in place: level stays on the second line of the file
    // and reads 13, not -12.
    store->setIntegerForKey("level", 13);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(readFile(storeFile()),
              "[LOCAL_DATA_INFO]\nmusic = 1\nlevel = 13\nratio = 0.250000\nname = Ana Maria\n");
    // The write goes through a .tmp file beside the real one, which must be gone after a
    // successful flush.
    EXPECT_FALSE(exists(storeFile() + ".tmp"));
}

TEST_F(TKLocalDataTest, FileModeSurvivesARestart)
{
    useExternalFolder();
    {
        TKLocalData* store = TKLocalData::sharedLocalData();
        store->setBoolForKey("music", true);
        store->setBoolForKey("sound", false);
        store->setIntegerForKey("level", 7);
        store->setFloatForKey("ratio", 1.5f);
        store->setStringForKey("name", "guest_01");
        ASSERT_TRUE(store->flush());
    }
    restart();

    TKLocalData* store = TKLocalData::sharedLocalData();
    ASSERT_FALSE(store->IsUseStoredSettings());
    // The defaults are the opposite of the stored values, so a lookup that found nothing would
    // fail here.
    EXPECT_TRUE(store->getBoolForKey("music", false));
    EXPECT_FALSE(store->getBoolForKey("sound", true));
    EXPECT_EQ(store->getIntegerForKey("level", 0), 7);
    EXPECT_FLOAT_EQ(store->getFloatForKey("ratio", 0.0), 1.5f);
    EXPECT_EQ(store->getStringForKey("name", ""), "guest_01");
    EXPECT_EQ(store->getStringForKey("missing", "fallback"), "fallback");
}

TEST_F(TKLocalDataTest, FileModeStoresAnEmptyKeyLikeAnyOther)
{
    useExternalFolder();
    TKLocalData::sharedLocalData()->setStringForKey("", "blank");
    ASSERT_TRUE(TKLocalData::sharedLocalData()->flush());
    // With an empty key the line starts directly with the separator, and the reader has to accept
    // such a line after the restart.
    EXPECT_EQ(readFile(storeFile()), "[LOCAL_DATA_INFO]\n = blank\n");
    restart();
    EXPECT_EQ(TKLocalData::sharedLocalData()->getStringForKey("", "none"), "blank");
}

TEST_F(TKLocalDataTest, DestroyingTheStoreFlushesIt)
{
    useExternalFolder();
    TKLocalData::sharedLocalData()->setIntegerForKey("unflushed", 5);
    // There is no flush() call: restart() destroys the store and also drops the cached images, so
    // the 5 can only come back through the file.
    restart();
    EXPECT_EQ(TKLocalData::sharedLocalData()->getIntegerForKey("unflushed", 0), 5);
}

TEST_F(TKLocalDataTest, StoredSettingsModeSurvivesARestart)
{
    // The values have to reach storage in this test, because the Settings object itself is
    // destroyed further down.
    eng::Settings::getInstance()->setInMemory(false);
    {
        TKLocalData* store = TKLocalData::sharedLocalData();
        ASSERT_TRUE(store->IsUseStoredSettings());
        store->setBoolForKey("music", true);
        store->setIntegerForKey("level", 9);
        store->setFloatForKey("ratio", 0.5f);
        store->setStringForKey("name", "player");
        ASSERT_TRUE(store->flush());
    }
    restart();
    // Without this step the values could come from the Settings object still in memory, and
    // nothing would be proved about storage.
    eng::Settings::destroyInstance();

    TKLocalData* store = TKLocalData::sharedLocalData();
    EXPECT_TRUE(store->getBoolForKey("music", false));
    EXPECT_EQ(store->getIntegerForKey("level", 0), 9);
    EXPECT_FLOAT_EQ(store->getFloatForKey("ratio", 0.0), 0.5f);
    EXPECT_EQ(store->getStringForKey("name", ""), "player");
    EXPECT_FALSE(exists(m_host.writableFile("local_data.conf")));
}

TEST_F(TKLocalDataTest, AnyNonZeroIntegerReadsAsTrue)
{
    useExternalFolder();
    // Five reads as true although it is not 1, and zero beats the default true. The entry without
    // a value must not count as 0: with a default of true it reads true.
    writeFile(storeFile(), "[LOCAL_DATA_INFO]\nfive = 5\nzero = 0\nempty = \n");
    TKLocalData* store = TKLocalData::sharedLocalData();
    EXPECT_TRUE(store->getBoolForKey("five", false));
    EXPECT_FALSE(store->getBoolForKey("zero", true));
    EXPECT_TRUE(store->getBoolForKey("empty", true));
}

TEST_F(TKLocalDataTest, TheFirstNameStays)
{
    useExternalFolder();
    // The first call creates the store and fixes its file name as the given name plus
    // _local_data.conf. The later call with user2 returns the same object and changes nothing.
    TKLocalData* first = TKLocalData::sharedLocalData("user1");
    TKLocalData* second = TKLocalData::sharedLocalData("user2");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetFileName(), "user1_local_data.conf");
    first->setIntegerForKey("k", 1);
    ASSERT_TRUE(first->flush());
    EXPECT_TRUE(exists(m_external.file("user1_local_data.conf")));
}

TEST_F(TKLocalDataTest, OtherSectionsBeforeTheStoreSectionLoseNothingOfTheStore)
{
    useExternalFolder();
    writeFile(storeFile(), "[OTHER]\nx = 1\n[LOCAL_DATA_INFO]\nkept = 3\n");
    TKLocalData* store = TKLocalData::sharedLocalData();
    store->setIntegerForKey("added", 4);
    ASSERT_TRUE(store->flush());
    restart();

    store = TKLocalData::sharedLocalData();
    EXPECT_EQ(store->getIntegerForKey("kept", 0), 3);
    EXPECT_EQ(store->getIntegerForKey("added", 0), 4);
    // A flush writes the store's own section only, so [OTHER] and its x are no longer in the file,
    // while kept and added both are.
    EXPECT_EQ(readFile(storeFile()), "[LOCAL_DATA_INFO]\nkept = 3\nadded = 4\n");
}

TEST_F(TKLocalDataTest, RejectedFileIsReplacedByTheNextFlush)
{
    useExternalFolder();
    // An entry ahead of the first section header makes the whole file count as rejected. The k = 2
    // below it is not used either, so the lookup gives the default -1.
    writeFile(storeFile(), "orphan = 1\n[LOCAL_DATA_INFO]\nk = 2\n");
    TKLocalData* store = TKLocalData::sharedLocalData();
    EXPECT_EQ(store->getIntegerForKey("k", -1), -1);
    store->setIntegerForKey("k", 8);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(readFile(storeFile()), "[LOCAL_DATA_INFO]\nk = 8\n");
}

TEST_F(TKLocalDataTest, FailedFlushKeepsTheOldFileWholeAndIsLogged)
{
    useExternalFolder();
    writeFile(storeFile(), "[LOCAL_DATA_INFO]\nk = 1\n");
    // A directory already sitting at the temporary path makes opening it for writing fail.
    ASSERT_EQ(::mkdir((storeFile() + ".tmp").c_str(), 0755), 0);  // the temporary file cannot be made

    eng::test::LogRecorder log;
    TKLocalData* store = TKLocalData::sharedLocalData();
    store->setIntegerForKey("k", 2);
    EXPECT_FALSE(store->flush());
    // The real file is replaced only after the temporary one has been written, so a failure on the
    // way leaves k = 1 intact.
    EXPECT_EQ(readFile(storeFile()), "[LOCAL_DATA_INFO]\nk = 1\n");
    EXPECT_TRUE(log.contains("[framework][TKLocalData] cannot write"));
}

TEST_F(TKLocalDataTest, LongTextsAreCutTo255BytesOnACharacterBoundary)
{
    useExternalFolder();
    TKLocalData* store = TKLocalData::sharedLocalData();
    // 254 ASCII bytes and then two-byte characters: the cut may not split one.
    std::string text(254, 'a');
    // The text comes to 254 + 10 * 2 = 274 bytes. A plain cut at 255 would keep the byte C3
    // without its A9, so the cut moves back to 254 and only the letters remain.
    for (int i = 0; i < 10; ++i)
        text += "\xC3\xA9";
    store->setStringForKey("long", text);
    EXPECT_EQ(store->getStringForKey("long", ""), std::string(254, 'a'));
}

} // namespace
