#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "scene/BasePopView.h"

// Shows the coins a purchase brought: a title and a coin animation with the amount; a tap after
// two seconds closes it and runs the caller's close callback.
class LobbyShopGetRewardLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyShopGetRewardLayer.csb";
    static constexpr const char* kSkeleton = "lobby/eff_spine_a_hdjl.skel";
    static constexpr const char* kAtlas = "lobby/eff_spine_a_hdjl.atlas";
    static constexpr int64_t kGuardSeconds = 2;

    LobbyShopGetRewardLayer();

    void SerRewardInfo(int aniIndex, long long coins);
    // The close callback runs only while `owner` is still on the screen.
    void SetCallbackOwner(eng::Node* owner) { m_pCallbackOwner = owner; }

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyShopGetRewardLayer"; }

    void onBtnCloseClick(eng::Ref* sender);

    int32_t m_iAniIndex = 1;
    long long m_llRewardCoins = 0;
    int64_t m_iCreateTime = 0;
    std::function<void()> m_closeCallback;

private:
    void AddTitle();
    void AddCoins();

    eng::RefPtr<eng::Node> m_pCallbackOwner;
    bool m_bClosed = false;
};
