#pragma once

#include <cstddef>
#include <string>

// Receives the answer of a secure request of the platform bridge.
class IOsApiHttpsDelegate {
public:
    virtual ~IOsApiHttpsDelegate() = default;
    virtual void CallBackHttpsRes(int, int, const char*) {}
};

// The framework's platform bridge. This common form answers without a device (no agent id,
// portrait, no screen size, Wi-Fi, version "1.06"); the app installs its device bridge over it.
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
    virtual int GetScreenOrientation() { return 1; }
    virtual int GetScreenWidth() { return 0; }
    virtual int GetScreenHeight() { return 0; }
    virtual void SetScreenOrientation(int) {}
    virtual std::string GetDeviceName() { return std::string(); }
    // 0 no network, 1 other network, 2 Wi-Fi.
    virtual int GetNetStatusID() { return 2; }
    virtual void GameExit() {}
    virtual std::string GetFirebaseToken() { return std::string(); }
    virtual const char* GetMacAddr() { return "win32"; }
    // Writes the version into `out` (at least 32 bytes); false when none is known.
    virtual bool GetSelfVersion(char* out);
    // The folder for external resources: the engine's writable folder; true.
    virtual bool GetSDResPath(std::string& folder);
    // Character-set conversion: this platform has none, so nothing is written and the answer is 0.
    virtual int ConvertToPointedCode(const char*, const char*, const char*, std::size_t, char*, std::size_t)
    {
        return 0;
    }

    // Device facts and actions without a device side.
    virtual const char* GetNetStatusName() { return ""; }
    virtual const char* GetOsVersion() { return ""; }
    virtual int GetNetWorkOperator() { return 0; }
    virtual const char* GetIMSI() { return "null"; }
    virtual int GetKeybordHeight() { return 0; }
    virtual int GetDevicePower() { return 100; }
    virtual void ShowOSMsg(const char*, const char*, const char*, const char*) {}
    virtual int OpenApp(const char*, const char*, const char*, const char*, const char*) { return 0; }
    virtual const char* GetOsTypeName(bool) { return "android"; }
    virtual const char* GetWifiMac() { return "null"; }
    virtual const char* GetIMEI() { return ""; }
    virtual const char* GetDeviceToken() { return "null"; }
    virtual int GetOsTypeID(bool) { return 6; }
    virtual float GetSystemVersion() { return 1.0f; }
    virtual void SendTouchPosition(int, int) {}
    virtual void CallBackKeyDown(int, int) {}
    virtual int MakeOOOPment(int, const char*, const char*) { return 1; }
    virtual void GetAesEncryptStr(const char*, char*, std::size_t, const char*) {}
    virtual void SendHttpsReq(const char*, int) {}
    // Hands the answer to the secure-request delegate when one is set.
    virtual void CallBackHttpsRes(int first, int second, const char* text)
    {
        if (m_pHttpsDelegate)
            m_pHttpsDelegate->CallBackHttpsRes(first, second, text ? text : "");
    }
    virtual void GetIPV6(const char*, const char*) {}

    // The launch text of the app (empty: none).
    std::string m_strLaunchText;
    // The secure-request delegate (may be null).
    IOsApiHttpsDelegate* m_pHttpsDelegate = nullptr;

    static int m_iAgentID;
};
