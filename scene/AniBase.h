#pragma once

#include "framework/TKGameLayer.h"

// One animation of the animation queue. A script or a derived class decides when it ends:
// UpdateFrame answers true once it has finished; the base never finishes.
class AniBase : public TKGameLayer {
public:
    AniBase() : TKGameLayer(nullptr) {}

    virtual void CallBackAniStart() {}
    virtual void CallBackAniEnd() {}
    virtual bool UpdateFrame(float) { return false; }
    const char* GetLogClassName() const override { return "AniBase"; }

    bool bLockMsg = false;
    int iAniFrameIndex = 0;
};
