#pragma once

#include "framework/TKGameLayer.h"

// Base of the loading screens: a progress value (100 ends the loading), the tick interval of
// the owning layer's loading steps and the minimum time the loading layer stays up.
class TKLoadingBase : public TKGameLayer {
public:
    TKLoadingBase();
    // Autoreleased: retain it before handing it to a layer, which takes over one reference.
    static TKLoadingBase* create();

    // Derived screens show the value and call this, which stores it.
    virtual void SetProNum(int progress) { m_iProNum = progress; }
    int GetProNum() const { return m_iProNum; }

    // Seconds.
    void SetLoadTimeGap(float seconds) { m_fLoadTimeGap = seconds; }
    float GetLoadTimeGap() const { return m_fLoadTimeGap; }
    // Milliseconds, counted from the owning layer's onEnter.
    void SetLimitTime(int milliseconds) { m_iLimitTime = milliseconds; }
    int GetLimitTime() const { return m_iLimitTime; }

    const char* GetLogClassName() const override { return "TKLoadingBase"; }

private:
    int m_iProNum = 0;
    float m_fLoadTimeGap = 0.05f;
    int m_iLimitTime = 0;
};
