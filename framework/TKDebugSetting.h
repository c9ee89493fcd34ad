#pragma once

// The one switch of the debug-only paths (test servers, debug texts). Off by default; only
// the host program's command line turns it on, never a stored file.
class TKDebugSetting {
public:
    static bool IsOn();
    static void SetOn(bool on);
};
