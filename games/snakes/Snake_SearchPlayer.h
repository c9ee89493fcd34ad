#pragma once

#include <cstdint>
#include <string>

#include "framework/TKGameLayer.h"

class VexaUserIcon;

namespace eng {
class ClippingNode;
class Label;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

namespace ns_snake_chess {

class Snake_GameCallBack;
class Snake_ScreenHost;

// The snakes matching screen: the two players' panels, a rolling avatar while the opponent is
// awaited, rotating tips, and the start sequence that counts the prize up and flies the
// avatars to the seat panels.
class Snake_SearchPlayer : public TKGameLayer {
public:
    static constexpr const char* kLayout = "GameMatchLayer_0.csb";
    static constexpr const char* kSheet = "match/Snake_match.plist";
    static constexpr int kRollTimer = 100;
    static constexpr int kCoinTimer = 101;
    static constexpr int kCountTimer = 102;
    static constexpr int kCoinTickTimer = 103;
    static constexpr int kRollSteps = 80;
    static constexpr int kTips = 5;
    static constexpr int kFirstTip = 61;
    static constexpr int kZOrder = 120;

    Snake_SearchPlayer();
    ~Snake_SearchPlayer() override;
    static Snake_SearchPlayer* create();

    void initGameResult(Snake_GameCallBack* callback, Snake_ScreenHost* host = nullptr);
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Snake_SearchPlayer"; }

    void AddPlayer(int clientSeat);
    void RemovePlayer();
    void AddOneHeadCheck();
    // Starts the start sequence that ends in CallBackMatchSuccessful; false when it had already
    // started or the table is watched.
    bool ShowChess();
    void ShowMoney(float);
    void RollNum(float);
    void MoveHead(float);
    void NextTimer(float);
    void OnTimer(int id) override;
    void onTouchLeave(eng::Ref* sender);

    // The tip index after `shown` among five texts: a different text at random, or the next
    // index when every other text reads the same.
    static int NextTip(const std::string (&tips)[kTips], int shown);

    eng::Node* GetLayout() const { return m_pLayout; }
    eng::Node* GetPlayerNode(int seat) const { return seat == 0 || seat == 1 ? m_pPlayerNode[seat] : nullptr; }
    VexaUserIcon* GetHead(int seat) const { return seat == 0 || seat == 1 ? m_pHead[seat] : nullptr; }
    eng::ui::Button* GetExitBtn() const { return m_pBtnExit; }
    eng::Label* GetPrizeLabel() const { return m_pPrize; }
    eng::ClippingNode* GetRoller() const { return m_pClip; }
    eng::spine::SkeletonAnimation* GetMatchAni() const { return m_pMatchAni; }
    eng::spine::SkeletonAnimation* GetSuccessAni() const { return m_pSuccessAni; }
    eng::Node* GetPrizeCoin() const { return m_pCoin; }
    long long GetPrizeTarget() const { return m_lPrize; }
    int GetTipIndex() const { return m_iTip; }
    int GetCoinTicks() const { return m_iCoinTicks; }

private:
    void ShowTip(int index);
    void NextTip();
    void RemoveRoller();
    void FillPlayer(int seat);
    eng::Vec2 PanelPoint(int seat) const;

    Snake_GameCallBack* m_pCallBack = nullptr;
    Snake_ScreenHost* m_pHost = nullptr;
    bool m_bChessShown = false;
    bool m_bSeatAdded[2] = {false, false};
    int32_t m_iRoll = 0;
    int32_t m_iCoinTicks = 0;
    long long m_lPrize = 0;
    eng::Label* m_pPrize = nullptr;
    eng::Node* m_pLayout = nullptr;
    eng::Node* m_pPlayerNode[2] = {nullptr, nullptr};
    eng::ui::Button* m_pBtnExit = nullptr;
    eng::Node* m_pMatching = nullptr;
    eng::Node* m_pMatchSucc = nullptr;
    eng::Node* m_pDot[3] = {nullptr, nullptr, nullptr};
    VexaUserIcon* m_pHead[2] = {nullptr, nullptr};
    eng::spine::SkeletonAnimation* m_pMatchAni = nullptr;
    eng::spine::SkeletonAnimation* m_pSuccessAni = nullptr;
    eng::ClippingNode* m_pClip = nullptr;
    eng::Node* m_pRing = nullptr;
    eng::Node* m_pCoin = nullptr;
    std::string m_szTips[kTips];
    int32_t m_iTip = 0;
};

} // namespace ns_snake_chess
