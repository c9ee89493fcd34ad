/*
 * Checks what BaseFunc reports about the device and app: versions, vibration, screen scale, masked
 * user ids, password digests and the signing key. Answers that depend on the platform come through
 * BaseFuncServices, which a test fills with lambdas over its own variables, so changing a variable
 * changes the next answer. The signing key comes from the keys file through TKKeys, and the scale
 * comes from the frame size of the director's view. All of these are shared state, which the
 * fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKKeys.h"
#include "KeysFileFixture.h"
#include "support/AllocationCount.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

// Members are initialised in order, so func is fetched after host exists and before SetUp runs.
// For that reason SetUp resets the keys and services but leaves the BaseFunc instance alone;
// destroying it there would leave func pointing at the old one.
class BaseFuncDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKKeys::destroyInstance();
        BaseFunc::setServices(BaseFuncServices());
    }
    void TearDown() override
    {
        BaseFunc::setServices(BaseFuncServices());
        BaseFunc::destroyInstance();
        TKKeys::destroyInstance();
    }

    void useKeysFile(const std::string& text) { UseKeysFile(host, text); }

    // Needs a view on the director, so it cannot be used once a test has set the view to null.
    void setFrame(float width, float height)
    {
        eng::Director::getInstance()->getOpenGLView()->setFrameSize(width, height);
    }

    eng::test::Host host;
    BaseFunc* func = BaseFunc::getInstance();
};

TEST_F(BaseFuncDevice, FixedAnswers)
{
    EXPECT_EQ(func->getPlatform(), 1);
    EXPECT_EQ(func->getCountryID(), 0);
    EXPECT_EQ(func->getSysLangType(), 0);
    EXPECT_EQ(func->getUnusualDeviceFlag(), 0);
}

TEST_F(BaseFuncDevice, VersionTextsFollowTheEnvironment)
{
    int env = 1;
    BaseFuncServices services;
    services.getAPKVersion = [] { return std::string("2.4.7"); };
    services.getEnv = [&env] { return env; };
    BaseFunc::setServices(services);

    EXPECT_EQ(BaseFunc::getVersion(), "2.4.7");
    // Environment 1 adds ".0" and 0 adds ".1"; other values leave the version bare.
    const std::vector<std::pair<int, const char*>> cases = {{1, "2.4.7.0"}, {0, "2.4.7.1"}, {2, "2.4.7"}, {-1, "2.4.7"}};
    for (const auto& c : cases) {
        env = c.first;
        EXPECT_EQ(BaseFunc::getShowVersion(), c.second) << c.first;
    }

    services.getAPKVersion = [] { return std::string(60, '9'); };
    BaseFunc::setServices(services);
    env = 1;
    // The shown text is cut to 49 characters, so with a 60-character version the environment
    // suffix is lost as well.
    EXPECT_EQ(BaseFunc::getShowVersion(), std::string(49, '9'));
}

// With no service set, texts are empty and the OS version is 0. The shown version gets no suffix,
// and startVibrator simply returns.
TEST_F(BaseFuncDevice, EmptyServicesGiveEmptyAnswers)
{
    EXPECT_EQ(BaseFunc::getVersion(), "");
    EXPECT_EQ(BaseFunc::getShowVersion(), "");
    EXPECT_EQ(BaseFunc::getOSVersion(), 0);
    func->startVibrator(100);
}

TEST_F(BaseFuncDevice, OsVersionAsANumber)
{
    std::string os;
    BaseFuncServices services;
    services.getOsVersion = [&os] { return os; };
    BaseFunc::setServices(services);
    // The first three parts weigh 100, 10 and 1, so "8.1.0" gives 800 + 10 + 0 = 810, and a fourth
    // part is ignored. Empty parts are skipped, which makes the 5 in "..5.." the first part, but
    // "x" holds its place as 0: "11b.x.3" gives 1103. A part of 1000 counts as 0, so "14.1000.2"
    // gives 1402.
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 1200},   {"8.1.0", 810}, {"10.0", 1000}, {"7.1.2", 712}, {"1000.1", 10},
        {"9.0.0.5", 900}, {"..5..", 500}, {"11b.x.3", 1103}, {"", 0},    {"abc", 0},
        {"14.1000.2", 1402}, {"0.9.9", 99},
    };
    for (const auto& c : cases) {
        os = c.first;
        EXPECT_EQ(BaseFunc::getOSVersion(), c.second) << c.first;
    }
}

TEST_F(BaseFuncDevice, VibratesOnlyWhenTheSwitchIsOn)
{
    int vibrationSwitch = 0;
    std::vector<int> calls;
    BaseFuncServices services;
    services.getVibrationSwitch = [&vibrationSwitch] { return vibrationSwitch; };
    services.vibrator = [&calls](int ms) { calls.push_back(ms); };
    BaseFunc::setServices(services);

    func->startVibrator(300);
    EXPECT_TRUE(calls.empty());
    // Only the value 1 turns vibration on; 2 is treated like 0, not as true.
    vibrationSwitch = 2;
    func->startVibrator(300);
    EXPECT_TRUE(calls.empty());
    vibrationSwitch = 1;
    func->startVibrator(300);
    func->startVibrator(50);
    EXPECT_EQ(calls, std::vector<int>({300, 50}));
}

TEST_F(BaseFuncDevice, ScaleFactorFromTheWindowRatio)
{
    struct Case {
        float width;
        float height;
        float scale;
    };
    // The ratio of width to height picks the case. Up to 16:9 the factor is 1. Above that it is
    // the ratio divided by 16:9, so 1600 by 720 gives 2.2222 / 1.7778 = 1.25. From the upper limit
    // on it is a flat 1.2, so it drops from about 1.28 at width 1639 to 1.2 at 1640.
    const std::vector<Case> cases = {
        {1280, 720, 1.0f}, {960, 720, 1.0f},  {1600, 720, 1.25f},
        {1639, 720, 1639.0f / 1280.0f}, {1640, 720, 1.2f}, {2400, 1080, 1.25f}, {2560, 1080, 1.2f},
        {720, 1280, 1.0f},
    };
    for (const Case& c : cases) {
        setFrame(c.width, c.height);
        EXPECT_NEAR(func->getScaleFactor(), c.scale, 1e-5) << c.width << "x" << c.height;
    }
}

TEST_F(BaseFuncDevice, ScaleFactorLogsEachStep)
{
    setFrame(1600, 720);
    eng::test::LogRecorder log;
    func->getScaleFactor();
    EXPECT_TRUE(log.contains("[framework][BaseFunc] minScale = 1.777778"));
    EXPECT_TRUE(log.contains("[framework][BaseFunc] maxScale = 2.277778"));
    EXPECT_TRUE(log.contains("[framework][BaseFunc] frameSize.width = 1600.000000,frameSize.height = 720.000000"));
    EXPECT_TRUE(log.contains("[framework][BaseFunc] frameScale = 2.222222"));
    EXPECT_TRUE(log.contains("[framework][BaseFunc] getScaleFactor = 1.250000"));
}

TEST_F(BaseFuncDevice, ScaleFactorWithoutAWindowIsOne)
{
    eng::Director::getInstance()->setOpenGLView(nullptr);
    EXPECT_FLOAT_EQ(func->getScaleFactor(), 1.0f);
}

TEST_F(BaseFuncDevice, HiddenUserIds)
{
    // The id is masked as text: the first two characters, four stars, then whatever follows the
    // sixth character. A minus sign counts as a character, so -1234567 becomes "-1****67". Short
    // ids still get all four stars, which hides their length.
    const std::vector<std::pair<int, const char*>> cases = {
        {12345678, "12****78"}, {1234567, "12****7"}, {123456, "12****"}, {123, "12****"},
        {12, "12****"},         {-1234567, "-1****67"}, {-5, "-5****"},   {7, "7****"},
        {2147483647, "21****3647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseFunc::HideUserID(c.first), c.second) << c.first;
}

TEST_F(BaseFuncDevice, PasswordMd5)
{
    EXPECT_EQ(BaseFunc::GetMD5Passward("abc"), "9098b617171e5464c43a69093fed6963");
    EXPECT_EQ(BaseFunc::GetMD5Passward(""), "d47674ac2c7e54972b55dccb0338e717");
    // A null pointer is read as the empty text, so it gives the same digest as the line above.
    EXPECT_EQ(BaseFunc::GetMD5Passward(nullptr), "d47674ac2c7e54972b55dccb0338e717");
}

TEST_F(BaseFuncDevice, SecretKeyComesFromThePackagedKeysFile)
{
    eng::test::LogRecorder log;
    const std::string key = BaseFunc::getSecretKey();
    EXPECT_EQ(key.size(), 18u);
    // Reading the key must not write its value to the log. The message names the failing line.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(BaseFuncDevice, SecretKeyFollowsTheKeysFile)
{
    useKeysFile("[web_sign]\nsecret_key = ABCDEFGHIJKLMNOPQR\n");
    EXPECT_EQ(BaseFunc::getSecretKey(), "ABCDEFGHIJKLMNOPQR");

    useKeysFile("[other]\nname = x\n");
    eng::test::LogRecorder log;
    EXPECT_EQ(BaseFunc::getSecretKey(), "");
    // A missing key gives an empty text, and the log names the entry that was not found.
    EXPECT_TRUE(log.contains("secret_key"));
}

// Every web request reads the signing key and the OS version: into a kept buffer, a repeat
// allocates nothing.
TEST_F(BaseFuncDevice, RequestHeadTextsAreReadAgainWithoutAllocating)
{
    useKeysFile("[web_sign]\nsecret_key = ABCDEFGHIJKLMNOPQR\n");
    BaseFuncServices services;
    services.getOsVersion = [] { return std::string("13.0.1"); };
    BaseFunc::setServices(services);
    std::string key;
    // This first read happens outside the measured part: it loads the keys and gives the buffer
    // its room, so the loop measures repeats only.
    BaseFunc::getSecretKey(key);
    int version = 0;
    eng::test::AllocationCount::start();
    for (int request = 0; request < 3; ++request) {
        BaseFunc::getSecretKey(key);
        version = BaseFunc::getOSVersion();
    }
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(key, "ABCDEFGHIJKLMNOPQR");
    // "13.0.1" gives 1300 + 0 + 1.
    EXPECT_EQ(version, 1301);
}

// A key gone from the keys file leaves the buffer empty, not with the last key read.
TEST_F(BaseFuncDevice, SecretKeyIntoABufferIsEmptyWhenTheKeyIsGone)
{
    useKeysFile("[web_sign]\nsecret_key = ABCDEFGHIJKLMNOPQR\n");
    std::string key;
    BaseFunc::getSecretKey(key);
    useKeysFile("[other]\nname = x\n");
    BaseFunc::getSecretKey(key);
    EXPECT_EQ(key, "");
}

} // namespace
