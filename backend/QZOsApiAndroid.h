#pragma once

#include <memory>
#include <string>

#include "backend/QZOsApiBase.h"

// The bridge to the Android side's static methods.
class QZOsApiAndroid : public QZOsApiBase {
public:
    int GetScreenOrientation() override;
    int GetScreenWidth() override;
    int GetScreenHeight() override;
    void SetScreenOrientation(int orientation) override;
    std::string GetDeviceName() override;
    int GetNetStatusID() override;
    void GameExit() override;
    std::string GetFirebaseToken() override;

private:
    static int ReadNumber(const char* method);
    static std::string ReadText(const char* method);
    static void CallJavaOneStringParam(const char* method, const std::string& value);

    std::string m_strDeviceName;
    bool m_bDeviceNameRead = false;
};
