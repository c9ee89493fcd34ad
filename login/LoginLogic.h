#pragma once

#include <cstddef>
#include <functional>
#include <string>

class LoginLayer;

// The update decision after the version reply, the update prompt and the update address.
// A plain singleton; the login screen asks it after web message 3.
class LoginLogic {
public:
    // Update levels of the version record.
    static constexpr int kUpdateNone = 0;
    static constexpr int kUpdateForced = 2;
    // An update that is not forced waits until the player has been registered this long.
    static constexpr int kRegTimeGraceSeconds = 604799;
    static constexpr int kPromptZOrder = 100;
    static constexpr std::size_t kUrlLimit = 1023;
    static constexpr const char* kSearchPath = "res/moduleLoginRes/";
    static constexpr const char* kRegTimeKey = "VEXA_REG_TIME";

    static LoginLogic* getInstance();
    static void destroyInstance();
    static bool hasInstance() { return s_pLoginLogic != nullptr; }

    virtual void onEnter();
    virtual void onExit();
    virtual void FormatLog(const std::string& text);
    virtual ~LoginLogic() = default;

    void initBaseInfo();
    // 1 when the update prompt is due, else 0.
    int checkVersion();
    void showLoginUpdateLayer();
    void goOnLogin();
    void gotoUpdate();

    // The login screen to continue on after the prompt closes, and how it continues there
    // (LoginLayer::GoOnLogin). Both empty until a screen registers itself.
    void SetLoginLayer(LoginLayer* layer, const std::function<void(bool)>& goOnLogin);
    LoginLayer* GetLoginLayer() const { return m_pLoginLayer; }

    // True when the app's version and the record's current version differ: part by part at
    // every ".", an empty or missing part on either side, or a different count of parts.
    static bool VersionsDiffer(const std::string& appVersion, const std::string& recordVersion);
    // Opens an address in the system browser unless it would read or run something on the phone
    // itself; a refused one (empty included) gets a log line. True when opened.
    static bool OpenOutsideUrl(const std::string& url);

private:
    LoginLogic() = default;

    LoginLayer* m_pLoginLayer = nullptr;
    std::function<void(bool)> m_goOnLogin;

    static LoginLogic* s_pLoginLogic;
};
