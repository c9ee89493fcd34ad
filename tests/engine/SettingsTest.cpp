/*
 * Checks a key-value store that keeps its values as text in a plist file: how typed getters read
 * that text, what survives a restart, and what happens when the file is damaged or cannot be
 * written. Settings and Files are singletons, so the fixture points Files at a temporary folder
 * before a test first asks for Settings. Tests write through the setters, restart to load the file
 * again, and compare values, raw bytes and logged messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Values and paths left by an earlier test must not leak in, so both singletons go before
        // the writable path is set.
        Settings::destroyInstance();
        Files::destroyInstance();
        Files::getInstance()->setWritablePath(tmp.path());
        settingsFile = tmp.file("settings.plist");
    }
    void TearDown() override
    {
        Settings::destroyInstance();
        Files::destroyInstance();
    }

    // Pointers from an earlier getInstance dangle after this, so callers have to take the returned
    // one. Values that never reached the disk are lost.
    Settings* restart()
    {
        Settings::destroyInstance();
        return Settings::getInstance();
    }
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string, the same as an empty file.
    std::string slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    eng::test::TempDir tmp;
    std::string settingsFile;
};

struct ParseCase {
    const char* text;
    bool asBool;
    int asInt;
    double asDouble;
};

} // namespace

// Numbers are read from the front of the text and stop at the first character that does not fit: "
// 7 apples" gives 7, and "-2.5" as an integer gives -2. Text without a number gives 0, not the
// caller's default, because the key does exist.
TEST_F(SettingsTest, TypedGettersParseTheStoredText)
{
    const ParseCase cases[] = {
        {"12abc", true, 12, 12.0},   {"abc", false, 0, 0.0}, {"true", true, 0, 0.0}, {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},        {"false", false, 0, 0.0}, {"", false, 0, 0.0},   {"-2.5", true, -2, -2.5},
        {" 7 apples", true, 7, 7.0},
    };
    Settings* s = Settings::getInstance();
    s->setInMemory(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        s->setStringForKey("k", c.text);
        // The default is the opposite of the expected result, so a getter that fell back to it
        // would fail here; 99 does the same job below.
        EXPECT_EQ(s->getBoolForKey("k", !c.asBool), c.asBool);
        EXPECT_EQ(s->getIntegerForKey("k", 99), c.asInt);
        EXPECT_DOUBLE_EQ(s->getDoubleForKey("k", 99), c.asDouble);
        EXPECT_FLOAT_EQ(s->getFloatForKey("k", 99), static_cast<float>(c.asDouble));
        EXPECT_EQ(s->getStringForKey("k", "default"), c.text);
    }
}

TEST_F(SettingsTest, MissingKeyGivesTheDefault)
{
    Settings* s = Settings::getInstance();
    EXPECT_FALSE(s->hasKey("none"));
    EXPECT_TRUE(s->getBoolForKey("none", true));
    EXPECT_FALSE(s->getBoolForKey("none"));
    EXPECT_EQ(s->getIntegerForKey("none", -3), -3);
    EXPECT_EQ(s->getIntegerForKey("none"), 0);
    EXPECT_FLOAT_EQ(s->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(s->getDoubleForKey("none", 2.5), 2.5);
    EXPECT_EQ(s->getStringForKey("none", "dflt"), "dflt");
    EXPECT_EQ(s->getStringForKey("none"), "");
    EXPECT_FALSE(fs::exists(settingsFile)); // reading creates nothing
}

TEST_F(SettingsTest, ValuesSurviveARestart)
{
    Settings* s = Settings::getInstance();
    EXPECT_EQ(s->getFilePath(), settingsFile);
    s->setBoolForKey("sound", true);
    s->setIntegerForKey("coins", -1234567);
    s->setFloatForKey("volume", 0.1f);
    s->setDoubleForKey("ratio", 1.0 / 3.0);
    // Markup, quotes, a line break and bytes outside ASCII have to come back unchanged; the next
    // key holds markup as well.
    s->setStringForKey("name", "<Ann & \"Bo\">\n\xE4\xB8\xAD");
    s->setStringForKey("a&b", "key with markup");
    s->setStringForKey("gone", "x");
    s->deleteValueForKey("gone");
    EXPECT_TRUE(s->flush());
    EXPECT_FALSE(fs::exists(settingsFile + ".tmp"));

    s = restart();
    EXPECT_TRUE(s->getBoolForKey("sound"));
    EXPECT_EQ(s->getIntegerForKey("coins"), -1234567);
    // Compared exactly, not nearly: the stored text must carry enough digits to rebuild the same
    // float and double.
    EXPECT_EQ(s->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(s->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(s->getStringForKey("name"), "<Ann & \"Bo\">\n\xE4\xB8\xAD");
    EXPECT_EQ(s->getStringForKey("a&b"), "key with markup");
    EXPECT_FALSE(s->hasKey("gone"));
}

TEST_F(SettingsTest, EverySetIsOnDiskWithoutFlush)
{
    Settings::getInstance()->setIntegerForKey("level", 5);
    EXPECT_EQ(restart()->getIntegerForKey("level"), 5);
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileWhole)
{
    Settings* s = Settings::getInstance();
    s->setStringForKey("a", "1");
    // Read right after the set, without flush or restart, so the set itself must have written the
    // file.
    const std::string before = slurp(settingsFile);
    ASSERT_NE(before.find("<string>1</string>"), std::string::npos);

    fs::create_directories(settingsFile + ".tmp"); // blocks the temporary file
    test::LogRecorder log;
    s->setStringForKey("a", "2");
    EXPECT_EQ(s->getStringForKey("a"), "2"); // kept in memory
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(slurp(settingsFile), before);
    // One message comes from the failed set and one from the failed flush.
    EXPECT_GE(log.count("Settings: could not store settings"), 2);

    EXPECT_EQ(restart()->getStringForKey("a"), "1");

    // The folder still blocks this write, but the value stays pending, so the flush after the
    // folder is removed stores it.
    Settings::getInstance()->setStringForKey("a", "3");
    fs::remove(settingsFile + ".tmp");
    EXPECT_TRUE(Settings::getInstance()->flush());
    EXPECT_EQ(restart()->getStringForKey("a"), "3");
}

TEST_F(SettingsTest, MissingWritableFolderIsLoggedNotFatal)
{
    Files::getInstance()->setWritablePath(tmp.file("not/there"));
    test::LogRecorder log;
    Settings* s = restart();
    s->setIntegerForKey("x", 1);
    EXPECT_EQ(s->getIntegerForKey("x"), 1);
    EXPECT_FALSE(s->flush());
    EXPECT_GE(log.count("could not store settings"), 1);
    EXPECT_FALSE(fs::exists(tmp.file("not")));
}

TEST_F(SettingsTest, CorruptFileGivesAnEmptyStoreAndIsKeptAside)
{
    // A cut-off document, an empty file, well-formed markup with an array where the dict belongs,
    // and plain garbage must all end the same way.
    const char* corrupt[] = {"<plist><dict><key>a</key>", "", "<plist><array/></plist>", "\x01\x02garbage"};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        std::ofstream(settingsFile, std::ios::binary) << text;
        test::LogRecorder log;
        Settings* s = restart();
        EXPECT_FALSE(s->hasKey("a"));
        EXPECT_EQ(log.count("corrupt settings file"), 1);
        EXPECT_EQ(slurp(settingsFile + ".corrupt"), text);

        s->setStringForKey("a", "fresh");
        EXPECT_EQ(restart()->getStringForKey("a"), "fresh");
    }
}

TEST_F(SettingsTest, NonTextValuesInTheFileAreReadAsText)
{
    std::ofstream(settingsFile) << "<plist><dict><key>n</key><integer>42</integer><key>b</key><true/>"
                                   "<key>list</key><array/></dict></plist>";
    Settings* s = restart();
    EXPECT_EQ(s->getStringForKey("n"), "42");
    EXPECT_EQ(s->getIntegerForKey("n"), 42);
    EXPECT_TRUE(s->getBoolForKey("b"));
    // The array gives no text, so its key is left out of the store.
    EXPECT_FALSE(s->hasKey("list"));
}

TEST_F(SettingsTest, InMemoryModeNeverTouchesTheDisk)
{
    Settings* s = Settings::getInstance();
    s->setStringForKey("disk", "yes");
    s->setInMemory(true);
    EXPECT_TRUE(s->isInMemory());
    EXPECT_FALSE(s->hasKey("disk"));
    s->setStringForKey("mem", "only");
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(s->getStringForKey("mem"), "only");
    EXPECT_EQ(slurp(settingsFile).find("mem"), std::string::npos);

    // Leaving the mode brings back the values on disk and drops those held only in memory.
    s->setInMemory(false);
    EXPECT_EQ(s->getStringForKey("disk"), "yes");
    EXPECT_FALSE(s->hasKey("mem"));
}

TEST_F(SettingsTest, WriteObserverSeesEverySetAndDelete)
{
    std::vector<std::pair<std::string, std::string>> writes;
    Settings* s = Settings::getInstance();
    s->setInMemory(true);
    s->setWriteObserver([&](const std::string& key, const std::string& value) { writes.emplace_back(key, value); });
    s->setBoolForKey("b", false);
    s->setIntegerForKey("i", 7);
    s->setFloatForKey("f", 2.5f);
    s->setDoubleForKey("d", 0.25);
    s->setStringForKey("s", "txt");
    s->deleteValueForKey("s");
    s->deleteValueForKey("never-set");
    // Seven calls give six entries: values arrive in their text form, a delete reports an empty
    // value, and deleting a key that was never set reports nothing.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"b", "false"}, {"i", "7"}, {"f", "2.5"}, {"d", "0.25"}, {"s", "txt"}, {"s", ""}};
    EXPECT_EQ(writes, expected);
    // The observer refers to the local list, so it must not be called once this test body has
    // ended.
    s->setWriteObserver(nullptr);
    s->setIntegerForKey("i", 8);
    EXPECT_EQ(writes.size(), expected.size());
}
