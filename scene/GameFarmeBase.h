#pragma once

#include "framework/TKGameLayer.h"

// The frame that carries a loading screen and hands each loading step and the end of the
// loading to the running scene.
class GameFarmeBase : public TKGameLayer {
public:
    // Takes over one reference of `loading`.
    GameFarmeBase(TKLoadingBase* loading, int gameId);

    int CallBackLoadResource(int step) override;
    void CallBackLoadingEnd() override;
    int GetGameID() const { return m_iGameID; }
    const char* GetLogClassName() const override { return "GameFarmeBase"; }

private:
    int m_iGameID;
};
