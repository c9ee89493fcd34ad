#pragma once

#include <cstdint>

#include "framework/TKGameLayer.h"

class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class ClippingNode;
class Label;
class Node;
class Sprite;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class Button;
}
} // namespace eng

namespace ns_mancala {

class Mancala_GameCallBack;

// The screen over a waiting table: the own player left, the opponent (or a spinning reel of
// heads) right; both seated reports ready; the start shows the seed colours, rolls the pot up
// and flies both avatars to their seats, then the screen removes itself.
class Mancala_SearchPlayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 110;
    static constexpr int kRollSoundTimer = 100;
    static constexpr int kCoinFlyTimer = 101;
    static constexpr int kRollUpTimer = 102;
    static constexpr int kCoinLandTimer = 103;
    static constexpr int kRollSteps = 80;
    static constexpr const char* kReelName = "guideChipp";
    static constexpr const char* kCircleName = "circle";
    static constexpr const char* kExitName = "btnExit";
    static constexpr const char* kPotAnimation = "ppcg";

    static Mancala_SearchPlayer* create();
    // The current screen; a bare one when none exists.
    static Mancala_SearchPlayer* sharedSearchPlayerLayer();
    // The current screen, or null.
    static Mancala_SearchPlayer* current();

    Mancala_SearchPlayer();
    ~Mancala_SearchPlayer() override;

    void initGameResult(Mancala_GameCallBack* callback);
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return true; }
    const char* GetLogClassName() const override { return "Mancala_SearchPlayer"; }

    void AddPlayer(int clientSeat);
    void RemovePlayer();
    // False when ignored (a watcher): no end will be reported.
    bool UpdateMatchFinish(const char* colours);
    void NextTimer(float);
    void UpdateMatchCardType(float);
    void ShowMoney(float);
    void MoveHead(float);
    void RollNum(float);
    void onTouchLeave(eng::Ref* sender);
    void callfuncChangeMoney();
    void ChangeNoPlayerHeadIcon() {}

    eng::Node* GetReel() const;
    eng::Label* GetPotLabel() const { return m_pPotLabel; }
    eng::ui::Button* GetExitButton() const { return m_pExit; }
    eng::Sprite* GetMatchedTitle() const { return m_pMatched; }
    eng::Sprite* GetMatchingTitle() const { return m_pMatching; }
    eng::Sprite* GetDot(int i) const { return i >= 0 && i < 3 ? m_pDots[i] : nullptr; }
    VexaUserIcon* GetAvatar(int clientSeat) const;
    eng::Node* GetOpponentNode() const { return m_pOpponent; }
    int64_t GetPot() const { return m_lPot; }
    int GetSeedColour(int serverSeat) const { return serverSeat == 1 ? m_iColour1 : m_iColour0; }

private:
    bool Watching() const;
    void BuildScreen();
    void AddHeadReel();
    void AddPlayerLabels(int clientSeat, const QZA_PlayerNode& player);
    void MatchMade();
    void ShowPot(int64_t value);

    Mancala_GameCallBack* m_pCallBack = nullptr;
    int32_t m_iColour0 = 0;
    int32_t m_iColour1 = 0;
    int32_t m_iRollStep = 0;
    uint8_t m_bShown[2] = {};
    eng::ui::Button* m_pExit = nullptr;
    eng::Sprite* m_pMatching = nullptr;
    eng::Sprite* m_pMatched = nullptr;
    eng::Sprite* m_pCircle = nullptr;
    eng::Label* m_pPotLabel = nullptr;
    VexaUserIcon* m_pAvatar[2] = {};
    int64_t m_lPot = 0;
    eng::Sprite* m_pDots[3] = {};
    eng::spine::SkeletonAnimation* m_pPotAni = nullptr;
    eng::spine::SkeletonAnimation* m_pVsAni = nullptr;
    eng::ClippingNode* m_pReel = nullptr;
    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pOpponent = nullptr;
    int32_t m_iCoinTicks = 0;
    int32_t m_iDotStep = 0;
};

} // namespace ns_mancala
