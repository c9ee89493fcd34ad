#pragma once

#include "engine/2d/Scene.h"

// Base of the app's scenes. The first one built installs the framework's engine hook, which
// then stays for the rest of the process.
class TKGameScene : public eng::Scene {
public:
    TKGameScene();
    static TKGameScene* create();

    // Removes the installed hook so that the next scene installs a new one (tests only).
    static void UninstallHookForTests();

    static bool m_bIni;
};
