#pragma once

#include "framework/TKGameLayer.h"

// One animation of the animation queue. A script (the object's Lua function of kind 10005)
// or a derived class decides when it ends: UpdateFrame answers true once it has finished.
// Without either it never finishes.
class AniBase : public TKGameLayer {
public:
    static constexpr int kLuaHandlerType = 10005;
    enum AniEvent { kAniStart = 0, kAniEnd = 1, kAniFrame = 2 };

    AniBase() : TKGameLayer(nullptr) {}

    virtual void CallBackAniStart();
    virtual void CallBackAniEnd();
    virtual bool UpdateFrame(float dt);
    const char* GetLogClassName() const override { return "AniBase"; }

    bool bLockMsg = false;
    int iAniFrameIndex = 0;

private:
    int SendAniEvent(int event, bool hasValue, float value);
};
