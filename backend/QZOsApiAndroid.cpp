#include "backend/QZOsApiAndroid.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSignature.h"

std::string QZOsApiAndroid::ReadText(const char* method)
{
    std::string text;
    if (!platform::JavaBridge::getInstance()->callStaticString(platform::kCommonSdkClass, method,
                                                               platform::sig::kNoArgString, {}, text))
        eng::log("CallJavaNoParam %s error", method);
    return text;
}

int QZOsApiAndroid::ReadNumber(const char* method) { return std::atoi(ReadText(method).c_str()); }

void QZOsApiAndroid::CallJavaOneStringParam(const char* method, const std::string& value)
{
    if (!platform::JavaBridge::getInstance()->callStaticVoid(platform::kCommonSdkClass, method,
                                                             platform::sig::kStringToVoid, {value}))
        eng::log("CallJavaOneStringParam %s error", method);
}

int QZOsApiAndroid::GetScreenOrientation() { return ReadNumber("GetScreenOrientation"); }

int QZOsApiAndroid::GetScreenWidth() { return ReadNumber("GetScreenWidth"); }

int QZOsApiAndroid::GetScreenHeight() { return ReadNumber("GetScreenHeight"); }

void QZOsApiAndroid::SetScreenOrientation(int orientation)
{
    CallJavaOneStringParam("SetScreenOrientation", std::to_string(orientation));
}

std::string QZOsApiAndroid::GetDeviceName()
{
    if (!m_bDeviceNameRead) {
        m_strDeviceName = ReadText("getVexaDeviceName");
        m_bDeviceNameRead = true;
    }
    return m_strDeviceName;
}

int QZOsApiAndroid::GetNetStatusID()
{
    const std::string name = ReadText("GetNetStatusName");
    if (name == "WIFI")
        return 2;
    if (name.empty() || name == "NO NETWORK")
        return 0;
    return 1;
}

void QZOsApiAndroid::GameExit() { CallJavaOneStringParam("GameExit", "exit"); }

std::string QZOsApiAndroid::GetFirebaseToken() { return ReadText("GetFireBaseToken"); }
