#pragma once

#include <cstddef>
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
    // Fills the framework's utility seams (resource folder, character sets) with calls to the
    // installed bridge; with none installed they answer as an empty seam does.
    static void RegisterUtilSeams();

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
    // The folder for external resources: the engine's writable folder; true.
    virtual bool GetSDResPath(std::string& folder);
    // Character-set conversion: this platform has none, so nothing is written and the answer is 0.
    virtual int ConvertToPointedCode(const char*, const char*, const char*, std::size_t, char*, std::size_t)
    {
        return 0;
    }

    // The launch text of the app (empty: none).
    std::string m_strLaunchText;

    static int m_iAgentID;

protected:
    int m_iAgentIDCache = 0;
};
