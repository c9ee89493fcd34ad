#include <string>

#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "login/LoginAccountLayer.h"
#include "login/LoginCredentials.h"
#include "platform/CredentialStore.h"
#include "support/Host.h"

namespace {

constexpr const char* kKey = LoginAccountLayer::kStoredPasswordKey;

class LoginCredentialsTest : public ::testing::Test {
protected:
    LoginCredentialsTest() { eng::Settings::getInstance()->setInMemory(true); }
    static platform::CredentialStore* store() { return platform::CredentialStore::getInstance(); }
    eng::test::Host host;
};

// The password set in the lobby is kept in the device's store only; the login screen reads it
// from there, and its own later write replaces it.
TEST_F(LoginCredentialsTest, AValueInTheCredentialStoreComesFirstUntilTheNextWrite)
{
    LoginCredentials::Write(kKey, "from-login");
    EXPECT_EQ("from-login", LoginCredentials::Read(kKey));

    ASSERT_TRUE(store()->put(kKey, "set-in-lobby"));
    EXPECT_EQ("set-in-lobby", LoginCredentials::Read(kKey));
    EXPECT_EQ("set-in-lobby", LoginAccountLayer::ReadStoredPassword());
    EXPECT_EQ(std::string::npos, eng::Settings::getInstance()->getStringForKey(kKey).find("set-in-lobby"));

    LoginCredentials::Write(kKey, "newer");
    EXPECT_FALSE(store()->contains(kKey));
    EXPECT_EQ("newer", LoginCredentials::Read(kKey));
    ASSERT_TRUE(store()->put(kKey, "again"));
    LoginCredentials::Write(kKey, std::string());
    EXPECT_EQ("", LoginCredentials::Read(kKey)) << "a cleared password stays cleared";
}

} // namespace
