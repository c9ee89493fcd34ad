#pragma once

#include <string>

// The framework's platform bridge. This common form answers without a device (landscape at
// the engine's frame size, Wi-Fi, no version); the app installs its device bridge over it.
class OsApiCommon {
public:
    virtual ~OsApiCommon() = default;

    // Installs a non-null bridge (its owner keeps it) and stores its agent id; returns the
    // installed bridge, null until one is installed.
    static OsApiCommon* shareOsApiCommon(OsApiCommon* bridge);
    // Forgets the installed bridge when it is `bridge` (null: whichever is installed).
    static void uninstall(OsApiCommon* bridge = nullptr);

    virtual int GetAgentIDInner();
    virtual void StartEngineScheduler() {}
    virtual void CallBackEnterBackGround() {}
    virtual void CallBackEnterForeground() {}
    // 1 portrait, any other value landscape.
    virtual int GetScreenOrientation();
    virtual int GetScreenWidth();
    virtual int GetScreenHeight();
    virtual void SetScreenOrientation(int) {}
    virtual std::string GetDeviceName() { return std::string(); }
    // 0 no network, 1 other network, 2 Wi-Fi.
    virtual int GetNetStatusID() { return 2; }
    virtual void GameExit() {}
    virtual std::string GetFirebaseToken() { return std::string(); }
    virtual const char* GetMacAddr() { return ""; }
    // Writes the version into `out` (at least 32 bytes); false when none is known.
    virtual bool GetSelfVersion(char*) { return false; }

    // The launch text of the app (empty: none).
    std::string m_strLaunchText;

    static int m_iAgentID;

protected:
    int m_iAgentIDCache = 0;
};
