#pragma once

#include <cstdint>

#include "scene/BasePopView.h"

class SkeletonAnimationExtends;

// Celebrates a VIP level change: the badge goes from the old level to the new one, and the
// change is marked as shown.
class LobbyVipUpgradeLayer : public BasePopView {
public:
    static constexpr int kZOrder = 300;
    static constexpr float kChangeDelay = 1.0f;

    LobbyVipUpgradeLayer();

    // Opens the pop-up on `parent` when the user's VIP level differs from the level before its
    // latest change; null when there is nothing to celebrate.
    static LobbyVipUpgradeLayer* ShowIfLevelChanged(eng::Node* parent);

    void SetVipInfo(int oldLevel, int newLevel);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyVipUpgradeLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void PlayChangeAni();

    int32_t m_iOldVip = 0;
    int32_t m_iNewVip = 0;

private:
    void AddTitle();
    void AddPedestal();
    SkeletonAnimationExtends* AddSkeleton(const char* name, const char* file, const char* atlas);
    void AddFrame(SkeletonAnimationExtends* frame, const char* appear, const char* idle);
};
