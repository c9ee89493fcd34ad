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

    // A value sealed with the device-bound key as text that the caller may keep anywhere
    // (lower-case hex of a random IV, the cipher text and the tag); `name` is bound to it.
    // "" when sealing fails.
    std::string sealText(const std::string& name, const std::string& value) const;
    // False when the text is not a sealed value of `name` for this device's key.
    bool openText(const std::string& name, const std::string& text, std::string& value) const;

private:
    struct Sealed {
        std::vector<uint8_t> iv;
        std::vector<uint8_t> tag;
        std::vector<uint8_t> cipher;
    };

    CredentialStore() = default;
    static std::vector<uint8_t> deviceKey();
    bool seal(const std::string& key, const std::string& value, Sealed& out);
    // Encrypts with the IV already in `out`.
    static bool encrypt(const std::string& key, const std::string& value, Sealed& out);
    bool open(const std::string& key, const Sealed& sealed, std::string& value) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Sealed> m_values;
    uint64_t m_counter = 0;
};

} // namespace platform
