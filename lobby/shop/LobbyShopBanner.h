#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class Sprite;
}

// One picture of the shop banner and what a tap on it opens.
struct BannerInfo {
    int32_t iBannerType = 0; // 4 gift offers, 3 weekly pass
    char szBannerImg[64] = {};
};

// The picture banner of the shop's coin tab: one or two pictures that cross-fade every 5 s,
// turn by a swipe, show a row of dots and report a tap on the shown picture.
class LobbyShopBanner : public TKGameLayer {
public:
    static constexpr int kTurnTimer = 100;
    static constexpr float kTurnInterval = 5.0f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kSwipeDistance = 50.0f;
    static constexpr float kWidth = 325.0f;
    static constexpr float kHeight = 535.0f;
    static constexpr int kTypeGift = 4;
    static constexpr int kTypeWeekCard = 3;
    static constexpr const char* kPlist = "images/shop_banner.plist";
    static constexpr const char* kGiftImg = "shop_banner04.png";
    static constexpr const char* kWeekCardImg = "shop_banner03.png";
    static constexpr const char* kDotOn = "images/lobby_shop/shop_selected_dot.png";
    static constexpr const char* kDotOff = "images/lobby_shop/shop_unselected_dot.png";

    LobbyShopBanner();
    static LobbyShopBanner* create();

    void onEnter() override;
    void onExit() override;
    using TKGameLayer::FormatLog;
    void FormatLog(const char* text) override;
    const char* GetLogClassName() const override { return "LobbyShopBanner"; }

    void RefreshUI();
    void TurnToNewBanner();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void OnTimer(int id) override;

    bool m_bInGame = false;
    std::vector<BannerInfo> m_vcBanner;
    eng::Vec2 m_touchStart;
    bool m_bMoved = false;
    int32_t m_iCurIndex = 0;
    eng::Sprite* m_pImgBack = nullptr;
    eng::Sprite* m_pImgFront = nullptr;
    std::vector<eng::Sprite*> m_vcDot;
    std::function<void(BannerInfo)> m_clickCallback;

private:
    void AddBanner(int type, const char* img);
    void BuildBannerList();
    void ResetBack();
    void ResetFront();
    void BuildDots();
    void RestartTurnTimer();
    bool HasSeveral() const { return m_vcBanner.size() >= 2; }
};
