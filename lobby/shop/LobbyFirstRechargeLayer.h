#pragma once

#include <cstdint>
#include <string>

#include "lobby/shop/BaseGiftLayer.h"

class SkeletonAnimationExtends;

// The first-recharge gift: one pack (item 9021) paying out its first-charge coins, on three
// skeletal animations.
class LobbyFirstRechargeLayer : public BaseGiftLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyFirstRechargeLayer.csb";
    static constexpr int kItem = 9021;
    // An entry kind whose window is not a step of the lobby's pop-up chain.
    static constexpr int kOutOfChainKind = 5;

    explicit LobbyFirstRechargeLayer(int kind);
    static LobbyFirstRechargeLayer* create(int kind);

    // Percent of `part` in `whole`, 0 for a whole of 0.
    static long long PercentOf(long long part, long long whole);

    using BaseGiftLayer::onEnter;
    void onEnter() override;
    using BaseGiftLayer::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyFirstRechargeLayer"; }

    int32_t m_iEntryKind = 0;

protected:
    void SendSuccessLogs() override;

private:
    SkeletonAnimationExtends* AddAnimation(const char* name, const char* file, const char* in, const char* wait);
    void AddAmounts(SkeletonAnimationExtends* amounts);
    void ShowButtons();
};
