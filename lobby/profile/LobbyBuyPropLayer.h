#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/VexaPropConf.h"
#include "scene/BasePopView.h"

namespace eng::ui {
class Button;
}

// Buys or renews one decoration for one of up to three durations, in coins or lottery
// vouchers; on success the user model takes the server's expiry, count and balances.
class LobbyBuyPropLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyBuyPropLayer.csb";
    static constexpr int kBuyMsg = 85;
    static constexpr int kBuyRecordSize = 184;
    static constexpr int kBuyReplySize = 56;
    static constexpr int kZOrder = 300;
    static constexpr int kRewardZOrder = 300;
    static constexpr int kDayButtons = 3;

    LobbyBuyPropLayer();
    static LobbyBuyPropLayer* create();

    void SetPropInfo(const VexaPropInfo& info);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyBuyPropLayer"; }
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;

    void OnClickBtnDay(eng::Ref* sender, int index);
    void onBtnClickConfirm(eng::Ref* sender);
    void onBtnClickClose(eng::Ref* sender);

    int GetSelectIndex() const { return m_iSelectIndex; }
    const std::vector<int32_t>& GetPrices() const { return m_vcPrice; }
    const std::vector<int32_t>& GetSeconds() const { return m_vcSeconds; }
    const std::vector<int32_t>& GetCurrencies() const { return m_vcCurrency; }

private:
    void FindDayButtons();
    void ShowPreview();
    void ShowOption(int index, int32_t currency, int32_t price, int32_t seconds);
    void SendBuy();
    void OnBuyDone(int propId, int expiry, int count, int64_t coins, int32_t vouchers);
    void FailAndClose(int code);

    int32_t m_iSelectIndex = 0;
    std::vector<int32_t> m_vcCurrency;
    std::vector<int32_t> m_vcPrice;
    std::vector<int32_t> m_vcSeconds;
    eng::ui::Button* m_pBtnDay[kDayButtons] = {};
    VexaPropInfo m_propInfo;
};
