/*
 * Keeps secrets sealed in the settings and returns them in plain form. Read asks the device's
 * credential store first and falls back to the setting, where a prefix tells sealed values from
 * plain ones. Write removes the store's entry first, since Read would otherwise keep returning it
 * instead of the new value.
 */
#include "login/LoginCredentials.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "platform/CredentialStore.h"

bool LoginCredentials::IsSealed(const std::string& stored)
{
    // A text shorter than the prefix compares unequal, so an empty or absent setting counts as
    // plain.
    return stored.compare(0, std::strlen(kSealedPrefix), kSealedPrefix) == 0;
}

std::string LoginCredentials::Read(const std::string& key)
{
    // A value the lobby kept in the device's store (the password set there) comes first.
    std::string kept;
    if (platform::CredentialStore::getInstance()->get(key, kept))
        return kept;
    const std::string stored = eng::Settings::getInstance()->getStringForKey(key);
    if (!IsSealed(stored))
        return stored;
    std::string value;
    // Opening takes the same key name that sealing was given, and the text without its prefix:
    // "SEC1:abc" passes on "abc".
    if (!platform::CredentialStore::getInstance()->openText(key, stored.substr(std::strlen(kSealedPrefix)), value)) {
        eng::log("[LOGIN][logics][LoginCredentials] stored \"%s\" cannot be opened on this device", key.c_str());
        return std::string();
    }
    return value;
}

void LoginCredentials::Write(const std::string& key, const std::string& value)
{
    platform::CredentialStore::getInstance()->remove(key); // the newer value wins
    eng::Settings* settings = eng::Settings::getInstance();
    if (value.empty()) {
        settings->setStringForKey(key, value);
        return;
    }
    const std::string sealed = platform::CredentialStore::getInstance()->sealText(key, value);
    if (sealed.empty()) {
        // Never fall back to keeping the secret in clear.
        eng::log("[LOGIN][logics][LoginCredentials] \"%s\" not stored", key.c_str());
        // Overwrites the earlier value too, so a failed write leaves an empty credential rather
        // than an outdated one.
        settings->setStringForKey(key, std::string());
        return;
    }
    settings->setStringForKey(key, kSealedPrefix + sealed);
}
