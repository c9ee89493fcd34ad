/*
 * Declares a pop-up window whose methods fall into two callback shapes: those taking an eng::Ref
 * match widget clicks, and those taking an EventCustom match data that arrives later as an event.
 * Between the two, the window's state lives in its members: the page nodes, the widgets, the
 * chosen amount with its fee, and the receiver. Those members are public, so code outside the
 * class can change them without passing through a method.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/UserInfoRecords.h"
#include "scene/BasePopView.h"

namespace eng {
// Forward declarations are enough here because the header uses these types only through pointers;
// a source file that calls into them has to include their own headers.
class EventCustom;
class Ref;
class Sprite;
namespace ui {
class EditBox;
class ImageView;
class ListView;
class Slider;
class Text;
} // namespace ui
} // namespace eng

// The send-coins window: the main page (allowance, id search, recent partners), the send form
// (amount in steps, fee, confirmation, web message 69) and the history page (web message 70).
class LobbySendMainWin : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbySendLayer.csb";
    static constexpr int kRowTag = 100;
    static constexpr int kBoxZOrder = 10086;
    static constexpr float kBlockSeconds = 10;
    static constexpr int kMaxIdCharacters = 10;
    static constexpr std::size_t kMinIdCharacters = 7;

    LobbySendMainWin();
    ~LobbySendMainWin() override;

    using BasePopView::onEnter;
    // The using line keeps the other onEnter overloads of BasePopView callable on this class,
    // since declaring this one would otherwise hide them. FormatLog is handled the same way.
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbySendMainWin"; }

    void InitUI();
    void GetSendInfo(eng::EventCustom* event);
    void GetSearchInfo(eng::EventCustom* event);
    void GetHistoryInfo(eng::EventCustom* event);
    void GetRecentInfo(eng::EventCustom* event);
    void LoadSendUi(const LobbySendMoneyGoldInfo& info);
    void onReduceClick(eng::Ref* sender);
    void onAddClick(eng::Ref* sender);
    void SetSliderText();
    void onSendMoneyClick(eng::Ref* sender);
    void SetSendUiText();
    void onBtnSearchClick(eng::Ref* sender);
    void onRefreshClick(eng::Ref* sender);
    void onRecordClick(eng::Ref* sender);
    void onBtnCloseClick(eng::Ref* sender);
    void LoadRecentList();
    void onUpdateRecent();
    void InitHistoryUI();

    long long GetAmount() const { return m_lAmount; }
    long long GetFee() const { return m_lFee; }
    bool IsOnSubPage() const { return m_bSubPage; }

    // The widget pointers start as null, so they can be tested before the layout has been built.
    eng::ui::ImageView* m_pMainWin = nullptr;
    eng::ui::ImageView* m_pHistoryWin = nullptr;
    eng::ui::ImageView* m_pSendWin = nullptr;
    eng::Sprite* m_pTitleImg = nullptr;
    eng::ui::EditBox* m_pIdBox = nullptr;
    eng::ui::ListView* m_pSendList = nullptr;
    eng::ui::Text* m_pSendMoneyText = nullptr;
    eng::ui::Text* m_pRateMoneyText = nullptr;
    eng::ui::Slider* m_pSlider = nullptr;
    long long m_lAmount = 0;
    long long m_lFee = 0;
    int32_t m_iReceiverID = 0;
    bool m_bSubPage = false;
    // Held by value, which is why the record's full definition is included above.
    LobbySendMoneyGoldInfo m_stReceiver;

private:
    void CreateIdBox(eng::Node* background);
    void ShowPage(eng::Node* page);
    void ShowIdRefusal();
    void FillPlayers(eng::Node* form, const LobbySendMoneyGoldInfo& info);
    void FillRates(eng::Node* form);
    void SetUpSlider(eng::Node* form);
    void SetAmountSteps(long long steps);
    void ConfirmSend();
    eng::Node* MainChild(const char* name) const;
};
