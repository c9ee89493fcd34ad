/*
 * Declares the variant of the shared wheel that starts turning on the click itself and differs
 * from its base only through a few overrides.
 */
#pragma once

#include "lobby/activities/LobbyTurnTableItem.h"

// The free sign-in wheel: one spin a day, after which its button stays off.
class LobbyTurnTableFreeItem : public LobbyTurnTableItem {
public:
    static constexpr const char* kLayout = "interfaces/LobbyTurntableItem1.csb";

    LobbyTurnTableFreeItem();
    const char* GetLogClassName() const override { return "LobbyTurnTableFreeItem"; }

protected:
    void PlayShowTimeline() override;
    void AddIdleAnimations() override;
    void AddWaitBursts() override;
    // True makes the base begin its waiting spin right after the request, before the winning slot
    // is known.
    bool SpinsAfterRequest() const override { return true; }
    void AfterWaitSpinStarted() override;
    eng::FiniteTimeAction* TurnToWholeTurn(float rotation) override;
    const char* LandingSound(int) const override { return "sounds/lobby_wheel_free_win.mp3"; }
};
