#pragma once

#include "lobby/activities/LobbyTurnTableItem.h"

namespace eng {
class Label;
}

// The recharge wheel: spins counted by the server, a jackpot amount, won slots that turn into
// jackpot slots and a reset animation when the server renews the wheel.
class LobbyTurnTableRechargeItem : public LobbyTurnTableItem {
public:
    static constexpr const char* kLayout = "interfaces/LobbyTurntableItem2.csb";
    static constexpr const char* kFont = "images/lobby_font/Vexa_game_fnt_05.fnt";

    LobbyTurnTableRechargeItem();
    const char* GetLogClassName() const override { return "LobbyTurnTableRechargeItem"; }

    void onEnter() override;
    void UpdateSpinBtnText();
    void SetJackpotImg();
    void RefreshTurnTableAgi();
    void PlayResetTableAni();
    void PlayShowRewardItemAni();

    eng::Label* GetSpinButtonText() const { return m_pSpinBtnText; }

protected:
    void PlayShowTimeline() override;
    void AddIdleAnimations() override;
    void AddWaitBursts() override;
    bool SpinsAfterRequest() const override;
    eng::FiniteTimeAction* TurnToWholeTurn(float rotation) override;
    const char* LandingSound(int slot) const override;
    eng::Node* PrizePicture(int id) override;

private:
    eng::Node* JackpotPicture(bool playFromStart);
    void ShowJackpotAmount();
    void SetSpinTouch(bool on);

    eng::Label* m_pSpinBtnText = nullptr;
};
