#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// The pay-method picker: one tab per pay type that the back end offers, one button per
// channel of the selected type; a tapped channel goes to the callback and closes the picker.
class LobbyThirdPayLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyThirdPayLayer.csb";
    static constexpr const char* kTabPicture = "images/null.png";
    static constexpr const char* kTabSelectFrame = "common_tab_select.png";
    static constexpr const char* kChannelFrame = "vexa_charge_bg_2.png";
    static constexpr const char* kFont = "images/arialbd.ttf";
    static constexpr int kEWalletType = 2;
    static constexpr int kBankTransferType = 3;
    static constexpr int kCardType = 4;
    // The card tab and its channels need a price of at least this.
    static constexpr int kCardMinAmount = 800;

    LobbyThirdPayLayer();
    ~LobbyThirdPayLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyThirdPayLayer"; }
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;

    void onClickBtnType(eng::Ref* sender, int payType);
    void onClickBtnRecharge(eng::Ref* sender, int channelId);
    void onBtnCloseClick(eng::Ref* sender);

    // The caption of a pay type's tab.
    static std::string TypeCaption(int payType);
    // The pay types that get a tab, ascending.
    std::vector<int> TabTypes() const;
    int GetCurType() const { return m_iCurType; }

    eng::Node* m_pNodeRight = nullptr;
    std::map<int, eng::ui::Button*> m_pTypeBtn;
    std::function<void(int)> m_payTypeCallback;
    // Runs when the player closes the picker without a channel.
    std::function<void()> m_closeCallback;
    int m_iCurType = -1;
    int m_iPayAmount = 0;

private:
    eng::Node* center() const;
    void BuildTab(eng::Node* column, int payType, int index);
    void HighlightTab(int payType, bool on);
    void BuildChannels(int payType);
};
