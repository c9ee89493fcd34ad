#pragma once

#include <string>

// Base of every receiver that the OS bridge holds: when it is destroyed, the bridge forgets
// it, so no result reaches a destroyed receiver.
class OsApiDelegate {
public:
    OsApiDelegate() = default;
    OsApiDelegate(const OsApiDelegate&) {}
    OsApiDelegate& operator=(const OsApiDelegate&) { return *this; }
    virtual ~OsApiDelegate();
};

// Purchase windows.
class IVacView : public OsApiDelegate {
public:
    virtual void CallbackVacRt(int, const char*, const char*, int) {}
    virtual void CallBackGetOrderID(const char*) {}
};

// Lobby and purchase windows that open web pages.
class IWebView : public OsApiDelegate {
public:
    virtual void CallbackCloseWebView() {}
    virtual void CallbackWebReturnParam(const char*) {}
    virtual void CallbackGameEnterForeground() {}
    virtual void CallbackGameEnterBackground() {}
    virtual void CallBackListenInstallGame(const char*, int, int) {}
    virtual void CallbackGoogleCommentRes(int, int) {}
};

// Lobby and invite windows that share.
class IGameShare : public OsApiDelegate {
public:
    virtual void SendShareLogReq(int, int, const char*) {}
};

// The invite window.
class IQZOsApiDelegate : public OsApiDelegate {
public:
    virtual void CallbackGetAFOneLinkUrl(std::string, int) {}
};

// Login and account windows.
class ICallBackFaceBookAuth : public OsApiDelegate {
public:
    virtual void CallBackFaceBookAuthRt(int, const char*, const char*) {}
};

// Receiver of charge results.
class IMallLayer : public OsApiDelegate {
public:
    virtual void CallbackChargeResult(int, const char*, const char*) {}
};

// Accepted by the bridge and never called.
class ICallBackKeyDown {
public:
    virtual ~ICallBackKeyDown() = default;
};
