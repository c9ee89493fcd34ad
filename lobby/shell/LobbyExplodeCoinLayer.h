/*
 * Holds the settings and running state of the coin effect: the creator fills the public fields and
 * the three points, onEnter starts the effect they describe, and Finish reports its end and
 * removes the layer.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "scene/BasePopView.h"

class SkeletonAnimationExtends;

namespace eng {
class Label;
}

// The short full-screen effect when the player receives coins in the lobby: a skeleton burst
// (kinds 0 to 2) or ten coins flying to the counter (kind 3), then the gained amount flashes.
class LobbyExplodeCoinLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyExplodeCoinLayer.csb";
    static constexpr int kCoinCount = 10;

    LobbyExplodeCoinLayer();
    ~LobbyExplodeCoinLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyExplodeCoinLayer"; }

    void SetStartPoint(const eng::Vec2& world);
    void SetEndPoint(const eng::Vec2& world);
    void SetGetMoneyTextPoint(const eng::Vec2& world);

    void PlayExplodeCoinWithMp3();
    void PlayExplodeCoinWithC();

    // Read once in onEnter for the label text; a later change is not shown.
    int64_t m_lAmount = 0;
    // When set, Finish calls the lobby's event callback before m_finishCallback.
    bool m_bContinueChain = false;
    int m_iKind = 0;
    // How far the skeleton of kinds 0 to 2 moves; kind 3 uses the start and end points instead.
    eng::Vec2 m_ptMoveOffset;
    std::function<void()> m_finishCallback;

    eng::Label* GetAmountLabel() const { return m_pAmountLabel; }
    const std::vector<SkeletonAnimationExtends*>& GetCoins() const { return m_vcCoins; }

private:
    void Finish();

    eng::Vec2 m_ptStart;
    eng::Vec2 m_ptEnd;
    eng::Vec2 m_ptText;
    eng::Node* m_pCoinPanel = nullptr;
    eng::Node* m_pGoldPanel = nullptr;
    eng::Label* m_pAmountLabel = nullptr;
    // Plain pointers to child nodes, valid from creation until the flight starts, when the list is
    // emptied.
    std::vector<SkeletonAnimationExtends*> m_vcCoins;
};
