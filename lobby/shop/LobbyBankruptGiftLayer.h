#pragma once

#include <cstdint>

#include "lobby/shop/BaseGiftLayer.h"

namespace eng::ui {
class Text;
}

// The bankrupt gift: three packs offered for a limited time, with the countdown of the offer
// and its state fetched from the web API (message 49) unless the stored state is current.
class LobbyBankruptGiftLayer : public BaseGiftLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyBankruptGiftLayer.csb";
    static constexpr const char* kExpireEvent = "C_EVENT_BRANKRUPT_GIFT_EXPIRE";
    static constexpr int kOfferMsg = 49;
    // Result code, offer running, offer end, state current until, bought-product word.
    static constexpr int kOfferReplyFixed = 20;
    static constexpr int kCountdownTimer = 100;
    static constexpr int kPackCount = 3;
    static constexpr int kPackItems[kPackCount] = {9022, 9023, 9002};
    static constexpr int kPackBits[kPackCount] = {24, 25, 7};
    static constexpr int kRequestSeconds = 5;
    static constexpr float kWaitBlockSeconds = 10.0f;

    explicit LobbyBankruptGiftLayer(int kind);
    static LobbyBankruptGiftLayer* create(int kind);

    using BaseGiftLayer::onEnter;
    void onEnter() override;
    void onExit() override;
    using BaseGiftLayer::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyBankruptGiftLayer"; }
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    void OnTimer(int id) override;

    void OnClickBuy(eng::Ref* sender, int index);
    // Greys out the packs already bought and enables the others.
    void UpdateGiftNode();

    int32_t m_iLeftSeconds = 0;
    eng::ui::Text* m_pTimeLabel = nullptr;
    int32_t m_iEntryKind = 0;

protected:
    void OnPurchaseCredited(const RefreshInfullRes& res) override;
    void SendSuccessLogs() override {}

private:
    eng::Node* Pack(int index) const;
    void BuildPack(int index);
    void ShowPackBought(int index, bool bought);
    void SendOfferRequest();
    void OnOfferReply(const char* reply, int length, int code);
    void ShowCountdown();
    static void PostExpire();
};
