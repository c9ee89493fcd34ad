/*
 * Keeps the state of a pretend phone that callers set up, question and read back. One instance is
 * created on first use from a table of default facts; s_instanceMutex guards the pointer to it,
 * while m_mutex guards its members. A screen turn either swaps width and height at once or stays
 * pending, and then the polls of orientation and width count it down and carry it out. The helpers
 * ending in Locked expect m_mutex to be held already, as one thread cannot take it twice.
 */
#include "platform/SimulatedDevice.h"

#include <algorithm>
#include <utility>

#include "engine/files/Files.h"

namespace platform {

namespace {
SimulatedDevice* s_device = nullptr;
std::mutex s_instanceMutex;

// Starting answers by Java method name, all as text, numbers included. The constructor copies them
// into m_facts, so setFact changes the instance and not this table.
const std::pair<const char*, const char*> kDefaultFacts[] = {
    {"GetMacAddr", "3c:5a:b4:12:34:56"},
    {"GetWifiMac", "3c:5a:b4:12:34:56"},
    {"getOSVersion", "13"},
    {"getDeviceModel", "Pixel 7"},
    {"getDeviceBrand", "google"},
    {"getVexaDeviceName", "panther"},
    {"getVexaProductName", "panther"},
    {"getDeviceCPUABI", "arm64-v8a"},
    {"getBatteryLevel", "85"},
    {"getBatteryCapacity", "4355"},
    {"getTotalMemory", "8192"},
    {"getMemoryUnused", "3072"},
    {"getDeviceStorage", "131072"},
    {"getDeviceStorageUnused", "65536"},
    {"getDeviceAndroidID", "a1b2c3d4e5f60718"},
    {"getSysLanName", "en"},
    {"getCountryName", "NG"},
    {"GetNetStatusName", "WIFI"},
    {"GetNetWorkOperator", "1"},
    {"GetVersionString", "1.0.0"},
    {"GetSelfVersion", "1.0.0"},
    {"GetSelfPackageName", "com.game.ravenmoor"},
    {"RestartApplication", "1"},
    {"GetAppVersionRt", "1.0.0"},
    {"GetAppVersionCode", "100"},
    {"GetFireBaseToken", "fcm-test-token-0001"},
    {"GetInstallInviteCode", ""},
    {"GetSpreaderCode", ""},
    {"GetAFUid", "1767225600000-1234567890123456789"},
    {"sdkThirdGetCommInfo", ""},
};
} // namespace

SimulatedDevice* SimulatedDevice::getInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_device)
        s_device = new SimulatedDevice();
    return s_device;
}

// Pointers obtained from getInstance earlier must not be used after this. The next getInstance
// builds a new device with the default facts, screen and counters.
void SimulatedDevice::destroyInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_device;
    s_device = nullptr;
}

SimulatedDevice::SimulatedDevice()
{
    for (const auto& fact : kDefaultFacts)
        m_facts[fact.first] = fact.second;
}

std::string SimulatedDevice::fact(const std::string& methodName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_facts.find(methodName);
    // Uses find rather than the index operator, which would insert an empty entry and cannot be
    // used in a const method.
    return it == m_facts.end() ? std::string() : it->second;
}

void SimulatedDevice::setFact(const std::string& methodName, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_facts[methodName] = value;
}

// Negative sizes become 0. A turn still pending is dropped, since it would otherwise swap the new
// size later.
void SimulatedDevice::setScreenSize(int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_turnPending = false;
}

int SimulatedDevice::screenWidth() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_width;
}

int SimulatedDevice::screenHeight() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_height;
}

// Looks at the current size without polling, so a pending turn is neither counted nor applied. A
// square screen counts as portrait.
int SimulatedDevice::orientation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_width <= m_height ? kPortrait : kLandscape;
}

void SimulatedDevice::setOrientationDelay(int polls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Affects later requests; a turn already pending keeps the count it copied when it was
    // requested.
    m_delay = std::max(polls, 0);
}

void SimulatedDevice::requestOrientation(int wanted)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool portrait = m_width <= m_height;
    bool wantPortrait = wanted == kPortrait;
    // A turn already pending goes back when the old orientation is asked for again.
    bool differs = (portrait != wantPortrait) != m_turnPending;
    if (!differs)
        return;
    if (m_turnPending) {
        m_turnPending = false;
        return;
    }
    m_turnPending = true;
    m_pollsLeft = m_delay;
    // With no delay the swap happens inside the request, and the next read already sees the new
    // size.
    if (m_pollsLeft == 0)
        swapLocked();
}

bool SimulatedDevice::isTurnPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_turnPending;
}

void SimulatedDevice::swapLocked()
{
    std::swap(m_width, m_height);
    m_turnPending = false;
}

void SimulatedDevice::applyDueTurnLocked()
{
    if (m_turnPending && m_pollsLeft == 0)
        swapLocked();
}

void SimulatedDevice::countPollLocked()
{
    if (m_turnPending && m_pollsLeft > 0)
        --m_pollsLeft;
}

// The order of steps makes the delay exact: apply a due turn, answer, then count. With 1920x1080,
// a delay of 2 and portrait requested, two polls answer landscape while the count falls from 2 to
// 0, and the third swaps first and answers portrait.
int SimulatedDevice::pollOrientation()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    applyDueTurnLocked();
    int answer = m_width <= m_height ? kPortrait : kLandscape;
    countPollLocked();
    return answer;
}

// Shares its countdown with pollOrientation, so one call of each uses up a delay of 2.
int SimulatedDevice::pollWidth()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    applyDueTurnLocked();
    int answer = m_width;
    countPollLocked();
    return answer;
}

// Not a poll: it neither counts down nor applies a due turn. After a pollWidth that carried out
// the swap, it returns the matching new height.
int SimulatedDevice::pollHeight()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_height;
}

std::string SimulatedDevice::sdCardPath() const { return eng::Files::getInstance()->getWritablePath(); }

void SimulatedDevice::setInviteLink(const std::string& base, int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inviteBase = base;
    m_inviteResult = result;
}

// With base "B", user "7" and code "AB" the result is "B?uid=7&code=AB". The values are inserted
// as given, without URL escaping. An empty base yields "", not a link with bare parameters.
std::string SimulatedDevice::inviteLinkFor(const std::string& userId, const std::string& code) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_inviteBase.empty())
        return "";
    return m_inviteBase + "?uid=" + userId + "&code=" + code;
}

int SimulatedDevice::inviteResult() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inviteResult;
}

void SimulatedDevice::setShareAnswer(int platformType, int result, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shareAnswered = true;
    m_sharePlatform = platformType;
    m_shareResult = result;
    m_shareText = text;
}

// On false the three outputs are left untouched. Reading does not use the answer up, so it is
// returned again until setShareAnswer replaces it.
bool SimulatedDevice::shareAnswer(int& platformType, int& result, std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_shareAnswered)
        return false;
    platformType = m_sharePlatform;
    result = m_shareResult;
    text = m_shareText;
    return true;
}

std::string SimulatedDevice::lastClipboard() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clipboard;
}

int SimulatedDevice::vibrations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vibrations;
}

bool SimulatedDevice::exitRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exit;
}

void SimulatedDevice::noteClipboard(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clipboard = text;
}

void SimulatedDevice::noteVibration()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_vibrations;
}

void SimulatedDevice::noteExit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_exit = true;
}

} // namespace platform
