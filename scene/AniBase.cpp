/*
 * Reports an animation's start, end and frames as script events; the frame event's answer decides
 * whether it has finished.
 */
#include "scene/AniBase.h"

#include "framework/OsApiBaseData.h"

int AniBase::SendAniEvent(int event, bool hasValue, float value)
{
    osapiBaseData data;
    data.object = this;
    data.luaType = "gamebase.AniBase";
    data.event = event;
    // Separates a real frame time of 0 from an event without a value.
    data.hasValue = hasValue;
    data.value = value;
    return data.Call(kLuaHandlerType);
}

void AniBase::CallBackAniStart() { SendAniEvent(kAniStart, false, 0.0f); }

void AniBase::CallBackAniEnd() { SendAniEvent(kAniEnd, false, 0.0f); }

bool AniBase::UpdateFrame(float dt) { return SendAniEvent(kAniFrame, true, dt) != 0; }
