/*
 * Declares a gift window that fixes its picture and shop item as constants and leaves the purchase
 * itself to its base classes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "lobby/shop/BaseGiftLayer.h"

// The one-coin gift: one cheap pack (item 9020), built in code on its picture.
class Lobby100GiftLayer : public BaseGiftLayer {
public:
    static constexpr const char* kBackground = "images/lobby_bg/vexa_one_coin_gift2.png";
    static constexpr int kItem = 9020;

    explicit Lobby100GiftLayer(int kind);
    static Lobby100GiftLayer* create(int kind);

    using BaseGiftLayer::onEnter;
    // The using lines here keep the base overloads of the same name visible, which these overrides
    // would otherwise hide.
    void onEnter() override;
    using BaseGiftLayer::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "Lobby100GiftLayer"; }

    int32_t m_iEntryKind = 0;

private:
    void AddCoins();
    void AddDiscount();
    void AddBuyButton();
};
