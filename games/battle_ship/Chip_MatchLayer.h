/*
 * Declares the versus screen with its timer ids, asset names and the state its steps share. The
 * owner hands over the callback with initGameResult and then drives the screen with AddPlayer,
 * RemovePlayer and ShowChess; ShowMoney, RollNum, MoveHead and NextTimer run from schedules. The
 * getters expose nodes that are null until onEnter has built them.
 */
#pragma once

#include <cstdint>

#include "framework/TKGameLayer.h"

class SkeletonAnimationExtends;
class VexaUserIcon;

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

class Chip_GameCallBack;

// The versus screen from sitting down until both players are known and the prize has rolled:
// an avatar reel per empty circle, the players' lines, the exit button and the prize count.
class Chip_MatchLayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 120;
    // Ids given to SetTimer and handed back to OnTimer when a timer fires.
    static constexpr int kTimerRoll = 100;
    static constexpr int kTimerCoin = 101;
    static constexpr int kTimerPrize = 102;
    static constexpr int kTimerStart = 104;
    // RollNum counts the prize up in this many equal shares.
    static constexpr int kRollSteps = 80;
    static constexpr const char* kSpineSkel = "battlechip_eff_spine_vs.skel";
    static constexpr const char* kSpineAtlas = "battlechip_eff_spine_vs.atlas";
    static constexpr const char* kCoinSpine = "battleship_eff_spine_vsjb";

    static Chip_MatchLayer* create();
    const char* GetLogClassName() const override { return "Chip_MatchLayer"; }

    void initGameResult(Chip_GameCallBack* callback);
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;

    void AddPlayer(int clientSeat);
    void RemovePlayer();
    void AddOneHeadCheck(eng::Node* parent, bool red);
    void ShowChess();
    void ShowMoney(float dt);
    void RollNum(float dt);
    void MoveHead(float dt);
    void NextTimer(float dt);
    void onTouchLeave(eng::Ref* sender);

    // Index 1 is the local player's circle; any other value gives the opponent's.
    eng::Node* GetSlot(int clientSeat) const { return clientSeat == 1 ? m_pDownNode : m_pUpNode; }
    eng::ui::Button* GetExitButton() const { return m_pBtnExit; }
    eng::Label* GetPrizeLabel() const { return m_pPrize; }
    eng::Sprite* GetMatchingTitle() const { return m_pMatching; }
    eng::Sprite* GetSuccessTitle() const { return m_pSuccess; }
    eng::Sprite* GetDot(int i) const { return i >= 0 && i < 3 ? m_pDot[i] : nullptr; }
    // The full prize, not the number currently shown by the label.
    int64_t GetPrizeTarget() const { return m_lPrize; }

private:
    void BuildRoot();
    void BuildTitle();
    void BuildExit();
    void ShowOwnLines(eng::Node* slot, eng::Label* const lines[4]);
    void ShowOpponentLines(eng::Node* slot, eng::Label* const lines[4]);
    SkeletonAnimationExtends* VsSpine() const;

    Chip_GameCallBack* m_pCallBack = nullptr;
    bool m_bShowChess = false;
    // Indexed by client seat, like m_pAvatar; keeps a seat from being filled twice.
    bool m_bAdded[2] = {};
    eng::ui::Button* m_pBtnExit = nullptr;
    eng::Sprite* m_pMatching = nullptr;
    eng::Sprite* m_pSuccess = nullptr;
    eng::Sprite* m_pDot[3] = {};
    VexaUserIcon* m_pAvatar[2] = {};
    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pUpNode = nullptr;
    eng::Node* m_pDownNode = nullptr;
    // Steps of the prize count done so far, from 0 up to kRollSteps.
    int32_t m_iRoll = 0;
    // Stays 0 until ShowChess reads the pot.
    int64_t m_lPrize = 0;
    eng::Label* m_pPrize = nullptr;
};

} // namespace ns_battle_ship
