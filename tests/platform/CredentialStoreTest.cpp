#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "support/Recorders.h"

using platform::CredentialStore;

namespace {

class CredentialStoreTest : public platformtest::PlatformFixture {
protected:
    static CredentialStore* store() { return CredentialStore::getInstance(); }

    static bool containsBytes(const std::vector<uint8_t>& haystack, const std::string& needle)
    {
        return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
    }
};

TEST_F(CredentialStoreTest, PutGetRemoveByKey)
{
    std::string value = "unchanged";
    EXPECT_FALSE(store()->get("LOGIN_ID_INFO_PWD", value));
    EXPECT_EQ(value, "unchanged");
    ASSERT_TRUE(store()->put("LOGIN_ID_INFO_PWD", "s3cret-pass"));
    ASSERT_TRUE(store()->put("LOGIN_PHONE_TOKEN", ""));
    EXPECT_EQ(store()->get("LOGIN_ID_INFO_PWD"), "s3cret-pass");
    EXPECT_TRUE(store()->get("LOGIN_PHONE_TOKEN", value));
    EXPECT_EQ(value, "");
    ASSERT_TRUE(store()->put("LOGIN_ID_INFO_PWD", "newer"));
    EXPECT_EQ(store()->get("LOGIN_ID_INFO_PWD"), "newer");
    EXPECT_EQ(store()->keys(), (std::vector<std::string>{"LOGIN_ID_INFO_PWD", "LOGIN_PHONE_TOKEN"}));
    EXPECT_TRUE(store()->remove("LOGIN_ID_INFO_PWD"));
    EXPECT_FALSE(store()->remove("LOGIN_ID_INFO_PWD"));
    EXPECT_FALSE(store()->contains("LOGIN_ID_INFO_PWD"));
}

TEST_F(CredentialStoreTest, ValuesAreSealedWithADeviceBoundKeyAndNeverLogged)
{
    eng::test::LogRecorder logs;
    const std::string secret = "hunter2-hunter2-hunter2";
    ASSERT_TRUE(store()->put("LOGIN_ID_INFO_PWD", secret));
    ASSERT_TRUE(store()->put("OTHER", secret));
    std::vector<uint8_t> sealed = store()->sealedBytes("LOGIN_ID_INFO_PWD");
    EXPECT_GE(sealed.size(), secret.size());
    EXPECT_FALSE(containsBytes(sealed, secret));
    // Same value, other key or moment: other bytes.
    EXPECT_NE(sealed, store()->sealedBytes("OTHER"));

    std::string keyId = store()->deviceKeyId();
    platform::SimulatedDevice::getInstance()->setFact("getDeviceAndroidID", "another-device");
    EXPECT_NE(store()->deviceKeyId(), keyId);
    std::string value;
    EXPECT_FALSE(store()->get("LOGIN_ID_INFO_PWD", value));
    EXPECT_TRUE(logs.contains("cannot open \"LOGIN_ID_INFO_PWD\""));
    for (const auto& line : logs.lines())
        EXPECT_EQ(line.find(secret), std::string::npos) << line;

    platform::SimulatedDevice::getInstance()->setFact("getDeviceAndroidID", "a1b2c3d4e5f60718");
    EXPECT_EQ(store()->get("LOGIN_ID_INFO_PWD"), secret);
}

TEST_F(CredentialStoreTest, UsableFromSeveralThreads)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < 25; ++i)
                CredentialStore::getInstance()->put("k" + std::to_string(t * 100 + i), std::to_string(i));
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(store()->keys().size(), 100u);
    EXPECT_EQ(store()->get("k324"), "24");
}

} // namespace
