#pragma once

#include <map>
#include <mutex>
#include <string>

namespace platform {

// The phone behind the fake Java side: device facts, network, screen and the SD card folder.
// Thread-safe.
class SimulatedDevice {
public:
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    static SimulatedDevice* getInstance();
    static void destroyInstance();

    // Text facts by Java method name ("getDeviceModel", "GetNetStatusName" ...); "" when unknown.
    std::string fact(const std::string& methodName) const;
    void setFact(const std::string& methodName, const std::string& value);

    // Network: the name answered by GetNetStatusName ("WIFI", "NO NETWORK", "4G" ...) and the
    // operator code of GetNetWorkOperator.
    void setNetworkName(const std::string& name) { setFact("GetNetStatusName", name); }
    std::string networkName() const { return fact("GetNetStatusName"); }
    void setNetworkOperator(const std::string& code) { setFact("GetNetWorkOperator", code); }

    // Screen in pixels; portrait when width <= height.
    void setScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;
    int orientation() const;
    // A requested turn shows after this many polls of the orientation or the width (default 0).
    void setOrientationDelay(int polls);
    // SetScreenOrientation: 1 portrait, anything else landscape; nothing when already so.
    void requestOrientation(int orientation);
    bool isTurnPending() const;
    // The answers of GetScreenOrientation / GetScreenWidth (each a poll) and GetScreenHeight.
    int pollOrientation();
    int pollWidth();
    int pollHeight();

    // The SD card folder: the writable path.
    std::string sdCardPath() const;

    // Invite links answered to CreateInviteUrl: base + "?uid=<first>&code=<second>", and the
    // result flag handed back with it (0 success).
    void setInviteLink(const std::string& base, int result);
    std::string inviteLinkFor(const std::string& userId, const std::string& code) const;
    int inviteResult() const;

    // Share results answered to GameShare through the share-result native callback: the
    // platform type, the result and the text; none until one is set.
    void setShareAnswer(int platformType, int result, const std::string& text);
    bool shareAnswer(int& platformType, int& result, std::string& text) const;

    // What the app asked of the device.
    std::string lastClipboard() const;
    int vibrations() const;
    bool exitRequested() const;
    void noteClipboard(const std::string& text);
    void noteVibration();
    void noteExit();

private:
    SimulatedDevice();
    void applyDueTurnLocked();
    void countPollLocked();
    void swapLocked();

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_facts;
    int m_width = 1920;
    int m_height = 1080;
    int m_delay = 0;
    int m_pollsLeft = 0;
    bool m_turnPending = false;
    std::string m_inviteBase = "https://ravenmoor.onelink.me/invite";
    int m_inviteResult = 0;
    bool m_shareAnswered = false;
    int m_sharePlatform = 0;
    int m_shareResult = 0;
    std::string m_shareText;
    std::string m_clipboard;
    int m_vibrations = 0;
    bool m_exit = false;
};

} // namespace platform
