#pragma once

#include "scene/BasePopView.h"

class SkeletonAnimationExtends;

// The celebration pop-up of the first player of the VIP ranking: two layers of the crown
// animation, his avatar and name on its slots; it closes itself after five seconds.
class LobbyRankFirstLayer : public BasePopView {
public:
    static constexpr const char* kSkeleton = "lobby/eff_spine_a_vip_No1.skel";
    static constexpr const char* kAtlas = "lobby/eff_spine_a_vip_No1.atlas";
    static constexpr const char* kFont = "images/arialbd.ttf";
    static constexpr int kCloseTimer = 100;
    static constexpr float kShowSeconds = 5;

    static LobbyRankFirstLayer* create();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "LobbyRankFirstLayer"; }

private:
    LobbyRankFirstLayer();
    SkeletonAnimationExtends* AddCrown(const char* appear, const char* idle);
    void DressFirstPlayer(SkeletonAnimationExtends* crown);
};
