#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "lobby/shop/BaseGiftLayer.h"

class SkeletonAnimationExtends;

// Sells the VIP gift pack of a level (1: item 9019, else item 9018) on its skeletal animation;
// it closes by shrinking into the point it appeared from.
class LobbyVipGiftLayer : public BaseGiftLayer {
public:
    static constexpr int kLevelOneItem = 9019;
    static constexpr int kLevelTwoItem = 9018;
    static constexpr float kCloseTime = 1.0f / 3.0f;

    explicit LobbyVipGiftLayer(int level);
    // Autoreleased, as the openers add it.
    static LobbyVipGiftLayer* create(int level);

    // The names of the level's skeleton, coin font and VIP badge picture.
    static std::string SkeletonName(int level);
    static std::string CoinFontName(int level);
    static std::string VipBackgroundName(int level);

    using BaseGiftLayer::onEnter;
    void onEnter() override;
    void CloseLayer(bool animated) override;
    const char* GetLogClassName() const override { return "LobbyVipGiftLayer"; }

    // Where the window shrinks to on close, in world points: the window centre unless the
    // opener sets it before adding the window.
    eng::Vec2 m_appearPos;
    int32_t m_iGiftLevel = 1;

private:
    void AddCloseButton();
    void AddCoins(SkeletonAnimationExtends* gift);
    void AddBuyButton(SkeletonAnimationExtends* gift);
    void AddVipExp(SkeletonAnimationExtends* gift);
    void AddDiscount(SkeletonAnimationExtends* gift);
    void AimContentAtAppearPos();
};
