#pragma once

#include "engine/base/Data.h"
#include "engine/base/Types.h"

// Hooks the framework installs into the engine. Null until installed.
class TKInterface {
public:
    static TKInterface* m_pInterface;

    virtual ~TKInterface();
    // After the scene is drawn each frame.
    virtual void TKRemoveChildManage_RemoveAllChild();
    // At the end of each frame.
    virtual void TKResourceManage_RemoveAllUnusedTexture();
    // Reads an image file (plain, async and reloaded images); by default the file as it is.
    virtual eng::Data TKEncImageLoader_GetImageData(const char* fullPath);
    virtual void TKTouchElement_TKButtonMouseMove(eng::Vec2 point);
};
