#pragma once

#include "engine/TKInterface.h"

// The framework's engine hook: deferred removals, the per-frame purge of unused sheets and
// textures, and image reading (plain or scrambled).
class TKCommon : public TKInterface {
public:
    void TKRemoveChildManage_RemoveAllChild() override;
    void TKResourceManage_RemoveAllUnusedTexture() override;
    eng::Data TKEncImageLoader_GetImageData(const char* fullPath) override;
    void TKTouchElement_TKButtonMouseMove(eng::Vec2 point) override;
};
