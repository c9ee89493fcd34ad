#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The device's protected store for secrets (saved passwords, tokens) by key, e.g.
// "LOGIN_ID_INFO_PWD". Values are sealed (AES-256-GCM) with a device-bound key derived from
// a fixed test secret and the device id, so a value cannot be opened once the device id
// changes. Kept in memory; values never reach the log. Thread-safe.
class CredentialStore {
public:
    static CredentialStore* getInstance();
    static void destroyInstance();

    bool put(const std::string& key, const std::string& value);
    // False when absent or when it cannot be opened with this device's key.
    bool get(const std::string& key, std::string& value) const;
    // "" when absent or unreadable.
    std::string get(const std::string& key) const;
    bool contains(const std::string& key) const;
    bool remove(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;

    // The sealed bytes kept for a key (empty when absent).
    std::vector<uint8_t> sealedBytes(const std::string& key) const;
    // Names the device-bound key in use (no key material).
    std::string deviceKeyId() const;

private:
    struct Sealed {
        std::vector<uint8_t> iv;
        std::vector<uint8_t> tag;
        std::vector<uint8_t> cipher;
    };

    CredentialStore() = default;
    static std::vector<uint8_t> deviceKey();
    bool seal(const std::string& key, const std::string& value, Sealed& out);
    bool open(const std::string& key, const Sealed& sealed, std::string& value) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Sealed> m_values;
    uint64_t m_counter = 0;
};

} // namespace platform
