#pragma once

#include <string>

// Credentials kept in stored settings (guest access codes, the Facebook token, the account
// password, the phone token): sealed with the device-bound key of the platform key store and
// opened when read. A plain value written by an earlier version is read as it stands and is
// sealed at its next write. No value read or written here goes to the log.
class LoginCredentials {
public:
    // Marks a sealed value in the store.
    static constexpr const char* kSealedPrefix = "SEC1:";

    // The plain value of a key: the one kept in the device's credential store when there is
    // one, else the stored setting ("" when absent or when it cannot be opened on this device).
    static std::string Read(const std::string& key);
    // Seals and stores the value (replacing one in the credential store); an empty value is
    // stored empty.
    static void Write(const std::string& key, const std::string& value);
    static bool IsSealed(const std::string& stored);
};
