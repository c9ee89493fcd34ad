/*
 * Seals named values with AES-256-GCM and gives back the plain text only when the name, the device
 * id and the bytes match those at sealing. Two paths share encrypt and open: put and get keep the
 * sealed parts in a map under m_mutex, while sealText and openText turn them into hex for the
 * caller and touch no member. The key is derived again from the current device id on each
 * operation and is not cached. The name goes in as GCM's additional data, which ties a sealed
 * value to it.
 */
#include "platform/CredentialStore.h"

#include <mbedtls/gcm.h>
#include <mbedtls/sha256.h>

#include <random>

#include "engine/base/Log.h"
#include "platform/SimulatedDevice.h"

namespace platform {

namespace {
CredentialStore* s_store = nullptr;
std::mutex s_instanceMutex;

// The fixed secret of the test key store.
const char* kTestSecret = "ravenmoor-test-keystore-v1";
// openText cuts its bytes by these two sizes, so changing either makes texts sealed earlier
// unreadable.
constexpr std::size_t kIvSize = 12;
constexpr std::size_t kTagSize = 16;

std::vector<uint8_t> sha256(const std::string& text)
{
    std::vector<uint8_t> digest(32);
    // The final 0 selects SHA-256 rather than SHA-224, so the digest fills all 32 bytes.
    mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), 0);
    return digest;
}

std::string deviceId() { return SimulatedDevice::getInstance()->fact("getDeviceAndroidID"); }

// Runs one GCM operation with a fresh context.
template <typename Fn>
int withGcm(const std::vector<uint8_t>& key, Fn fn)
{
    mbedtls_gcm_context gcm;
    mbedtls_gcm_init(&gcm);
    // The 256 counts bits, so the key must hold 32 bytes, as sha256 returns. When this fails, fn
    // is skipped and the error code goes to the caller.
    int rc = mbedtls_gcm_setkey(&gcm, MBEDTLS_CIPHER_ID_AES, key.data(), 256);
    if (rc == 0)
        rc = fn(gcm);
    mbedtls_gcm_free(&gcm);
    return rc;
}
} // namespace

CredentialStore* CredentialStore::getInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_store)
        s_store = new CredentialStore();
    return s_store;
}

// Pointers obtained from getInstance dangle after this; the next getInstance starts with an empty
// store.
void CredentialStore::destroyInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_store;
    s_store = nullptr;
}

std::vector<uint8_t> CredentialStore::deviceKey() { return sha256(std::string(kTestSecret) + ":" + deviceId()); }

std::string CredentialStore::deviceKeyId() const
{
    // The "id:" prefix makes this a different digest from deviceKey, so the name shows no bytes of
    // the key itself.
    std::vector<uint8_t> digest = sha256("id:" + std::string(kTestSecret) + ":" + deviceId());
    static const char* hex = "0123456789abcdef";
    std::string id = "device-key-";
    for (std::size_t i = 0; i < 4; ++i) {
        id += hex[digest[i] >> 4];
        id += hex[digest[i] & 15];
    }
    return id;
}

bool CredentialStore::seal(const std::string& key, const std::string& value, Sealed& out)
{
    // Relies on put holding m_mutex, so that two values never take the same count. clear leaves
    // the counter alone, because GCM must not see an IV twice under one key.
    uint64_t counter = ++m_counter;
    out.iv.assign(kIvSize, 0);
    // Low byte first: count 258 gives 2, 1 and then zeros. The last four of the twelve bytes stay
    // 0.
    for (std::size_t i = 0; i < 8; ++i)
        out.iv[i] = static_cast<uint8_t>(counter >> (8 * i));
    return encrypt(key, value, out);
}

bool CredentialStore::encrypt(const std::string& key, const std::string& value, Sealed& out)
{
    // mbedtls writes straight into these buffers, so they need their final size first. GCM adds no
    // padding: the cipher text is as long as the value.
    out.tag.assign(kTagSize, 0);
    out.cipher.assign(value.size(), 0);
    int rc = withGcm(deviceKey(), [&](mbedtls_gcm_context& gcm) {
        return mbedtls_gcm_crypt_and_tag(&gcm, MBEDTLS_GCM_ENCRYPT, value.size(), out.iv.data(), out.iv.size(),
                                         reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                         reinterpret_cast<const unsigned char*>(value.data()), out.cipher.data(),
                                         out.tag.size(), out.tag.data());
    });
    return rc == 0;
}

bool CredentialStore::open(const std::string& key, const Sealed& sealed, std::string& value) const
{
    std::vector<uint8_t> plain(sealed.cipher.size());
    int rc = withGcm(deviceKey(), [&](mbedtls_gcm_context& gcm) {
        return mbedtls_gcm_auth_decrypt(&gcm, sealed.cipher.size(), sealed.iv.data(), sealed.iv.size(),
                                        reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                        sealed.tag.data(), sealed.tag.size(), sealed.cipher.data(), plain.data());
    });
    // A wrong tag, name or device key ends here, with the caller's value left unchanged.
    if (rc != 0)
        return false;
    value.assign(plain.begin(), plain.end());
    return true;
}

bool CredentialStore::put(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Sealed sealed;
    // A failed seal returns before the map is touched, so an earlier value under this key
    // survives.
    if (!seal(key, value, sealed)) {
        eng::log("CredentialStore: cannot seal \"%s\"", key.c_str());
        return false;
    }
    m_values[key] = std::move(sealed);
    return true;
}

bool CredentialStore::get(const std::string& key, std::string& value) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return false;
    // The entry stays in the map when it cannot be opened: contains still reports it, and it reads
    // again if the old device id returns.
    if (!open(key, it->second, value)) {
        eng::log("CredentialStore: cannot open \"%s\" with this device's key", key.c_str());
        return false;
    }
    return true;
}

// Takes no lock itself, since the other get does and m_mutex is not recursive. A stored empty
// value looks the same as an absent one here.
std::string CredentialStore::get(const std::string& key) const
{
    std::string value;
    return get(key, value) ? value : std::string();
}

bool CredentialStore::contains(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.count(key) != 0;
}

bool CredentialStore::remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.erase(key) != 0;
}

void CredentialStore::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.clear();
}

std::vector<std::string> CredentialStore::keys() const
{
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& item : m_values)
        out.push_back(item.first);
    return out;
}

std::vector<uint8_t> CredentialStore::sealedBytes(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return {};
    // Same layout as sealText before hex: IV, cipher text, tag. A value of 3 bytes gives 12 + 3 +
    // 16 = 31 bytes.
    std::vector<uint8_t> bytes = it->second.iv;
    bytes.insert(bytes.end(), it->second.cipher.begin(), it->second.cipher.end());
    bytes.insert(bytes.end(), it->second.tag.begin(), it->second.tag.end());
    return bytes;
}

std::string CredentialStore::sealText(const std::string& name, const std::string& value) const
{
    // Kept texts outlive the process, so the IV is random rather than the in-memory counter.
    Sealed sealed;
    std::random_device random;
    sealed.iv.resize(kIvSize);
    for (uint8_t& byte : sealed.iv)
        byte = static_cast<uint8_t>(random());
    // Calls encrypt rather than seal, which would replace the random IV with the counter's.
    if (!encrypt(name, value, sealed)) {
        eng::log("CredentialStore: cannot seal \"%s\"", name.c_str());
        return std::string();
    }
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (const auto* part : {&sealed.iv, &sealed.cipher, &sealed.tag})
        for (uint8_t byte : *part) {
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    return text;
}

bool CredentialStore::openText(const std::string& name, const std::string& text, std::string& value) const
{
    // The shortest accepted text has 56 digits: 12 IV bytes and 16 tag bytes around an empty
    // cipher text. This also keeps the cuts below from overlapping.
    if (text.size() % 2 != 0 || text.size() < 2 * (kIvSize + kTagSize))
        return false;
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) {
            // Upper-case digits give -1 and fail the whole text, because sealText writes lower
            // case only.
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = nibble(text[i]);
        const int low = nibble(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    Sealed sealed;
    sealed.iv.assign(bytes.begin(), bytes.begin() + kIvSize);
    sealed.tag.assign(bytes.end() - kTagSize, bytes.end());
    sealed.cipher.assign(bytes.begin() + kIvSize, bytes.end() - kTagSize);
    return open(name, sealed, value);
}

} // namespace platform
