#pragma once

#include <string>

#include "backend/OsApiDelegates.h"
#include "framework/OsApiCommon.h"

// The app's platform bridge: device facts cached as texts, the receivers of results from
// the device, and the defaults of a build without a device side. The Android bridge
// (QZOsApiAndroid) is the one that the app creates.
class QZOsApiBase : public OsApiCommon {
public:
    // The Android bridge, created on first use; never null.
    static QZOsApiBase* shareOsApi();
    // The bridge when it exists, else null.
    static QZOsApiBase* peekOsApi();
    // Uninstalls and deletes it (tests).
    static void destroyInstance();
    // The installed bridge when it is an app bridge, else shareOsApi().
    static QZOsApiBase* current();

    QZOsApiBase();
    ~QZOsApiBase() override;

    // Framework operations.
    int GetAgentIDInner() override;
    int GetScreenOrientation() override { return 0; }
    int GetScreenWidth() override { return 0; }
    int GetScreenHeight() override { return 0; }
    std::string GetDeviceName() override { return m_szDeviceName; }
    int GetNetStatusID() override;
    void GameExit() override;
    const char* GetMacAddr() override { return m_szMacAddr; }

    const char* GetNetStatusName() override { return m_szNetStatusName; }
    const char* GetOsVersion() override { return m_szOsVersion; }
    virtual void SetCallBackKeyDown(ICallBackKeyDown*) {}

    // Device facts.
    virtual const char* GetSysLanguageName() { return m_szSysLanguageName; }
    virtual const char* GetDeviceModel() { return m_szDeviceModel; }
    virtual const char* GetDeviceBrand() { return m_szDeviceBrand; }
    virtual const char* GetProductName() { return m_szProductName; }
    virtual const char* GetCpuAbi() { return m_szCpuAbi; }
    virtual int GetBatteryPower() { return 100; }
    virtual int GetBatteryCapacity() { return m_iBatteryCapacity; }
    virtual int GetDeviceMemory() { return m_iDeviceMemory; }
    virtual int GetDeviceMemoryUnused() { return 0; }
    virtual int GetDeviceStorage() { return m_iDeviceStorage; }
    virtual int GetDeviceStorageUnused() { return 0; }
    virtual const char* GetAFUid() { return m_szAFUid; }
    virtual const char* GetAPKVersion() { return m_szAPKVersion; }
    virtual const char* GetCountryName() { return m_szCountryName; }
    virtual std::string GetDeviceId() { return m_strDeviceId; }

    // Receivers; null detaches. A receiver is forgotten by itself when it is destroyed.
    void SetChargeDeleget(IMallLayer* delegate) { m_pChargeDelegate = delegate; }
    virtual void SetVacView(IVacView* delegate) { m_pVacView = delegate; }
    virtual void SetWebViewDeleget(IWebView* delegate) { m_pWebView = delegate; }
    virtual void SetGameShareDeleget(IGameShare* delegate) { m_pGameShare = delegate; }
    virtual void SetOsDelegate(IQZOsApiDelegate* delegate) { m_pOsDelegate = delegate; }
    void SetFaceBookDelegate(ICallBackFaceBookAuth* delegate) { m_pFaceBookAuth = delegate; }
    IVacView* GetVacView() const { return m_pVacView; }
    IWebView* GetWebViewDeleget() const { return m_pWebView; }
    IGameShare* GetGameShareDeleget() const { return m_pGameShare; }
    IQZOsApiDelegate* GetOsDelegate() const { return m_pOsDelegate; }
    ICallBackFaceBookAuth* GetFaceBookDelegate() const { return m_pFaceBookAuth; }
    IMallLayer* GetChargeDeleget() const { return m_pChargeDelegate; }
    // Drops every receiver that is `dying` (called by the receivers' destructor).
    void ForgetDelegate(const OsApiDelegate* dying);

    // Results handed to the receivers (each skipped without a receiver).
    virtual void CallbackChargeResult(int result, const char* first, const char* second);
    virtual void CallBackVacResult(int result, const char* info, const char* failReason, int code);
    virtual void CallbackWebReturnParam(const char* text);
    virtual void CallbackFaceBookAuthRt(int result, const char* userId, const char* token);
    virtual void SendShareLogByPlatformType(int platform, int result, const char* text);
    virtual void CallbackGetAFOneLinkInviteUrl(const std::string& link, int result);

    // Device actions; nothing without a device side.
    virtual void OpenUrl(const char*) {}
    virtual void OpenWebView(const char*) {}
    virtual void googleVac(const char*, const char*) {}
    virtual void facebookLogin() {}
    virtual void CopyTextToSysClipBoard(const char*) {}
    virtual void GetSysClipBoardText(char*) {}
    virtual void Vibrator(int milliseconds);
    virtual void AFTrackEvent(const char* eventName, const char*, const char*, const char*, const char*);
    virtual void GameShare(int, const char*, const char*, const char*, const char*, const char*, const char*,
                           const char*, int, const char*) {}
    virtual void GameImgShare(int, const char*, const char*, int, int, const char*) {}
    virtual void CloseShareWindow() {}
    virtual void GetAFOneLinkInviteUrl(const char*, const char*) {}
    virtual std::string GetInstallInviteCode() { return std::string(); }
    virtual std::string GetSpreaderCode() { return std::string(); }

protected:
    char m_szSysLanguageName[128] = {};
    char m_szMacAddr[128] = {};
    char m_szWifiMacAddr[128] = {};
    char m_szDeviceModel[64] = "null";
    char m_szDeviceBrand[64] = {};
    char m_szDeviceName[64] = {};
    char m_szProductName[64] = {};
    char m_szCpuAbi[128] = {};
    int m_iBatteryCapacity = 0;
    int m_iDeviceMemory = 0;
    int m_iDeviceStorage = 0;
    char m_szAFUid[128] = {};
    char m_szAPKVersion[8] = {};
    char m_szOsVersion[32] = "1.14.1";
    IVacView* m_pVacView = nullptr;
    IWebView* m_pWebView = nullptr;
    char m_szNetStatusName[32] = "WIFI";
    char m_szCountryName[128] = {};
    ICallBackFaceBookAuth* m_pFaceBookAuth = nullptr;
    std::string m_strDeviceId;
    IGameShare* m_pGameShare = nullptr;
    int m_iShareLogValue = 0;
    IQZOsApiDelegate* m_pOsDelegate = nullptr;
    IMallLayer* m_pChargeDelegate = nullptr;
};
