#pragma once

#include "engine/2d/Application.h"

extern const char* const g_strAppEnterBack;
extern const char* const g_strAppEnterFore;

// The application object: launches the one scene and carries background and foreground
// changes to it.
class AppDelegate : public eng::Application {
public:
    AppDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    bool IsInBackGround() const { return m_bEnterBackGround; }

private:
    bool m_bEnterBackGround = false;
};
