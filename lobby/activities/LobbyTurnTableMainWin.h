#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/shop/BaseRechargeLayer.h"

class LobbyTurnTableFreeItem;
class LobbyTurnTableRechargeItem;

namespace eng {
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

enum TurnTableType : int { TURNTABLE_FREE = 0, TURNTABLE_RECHARGE = 1 };

// The prize of the last spin reply.
struct TurnTableAwardInfo {
    int32_t iPosition = -1;
    int32_t iPropID = 0;
    int64_t llNum = 0;
    bool bResetTable = false;
};

// The lobby pop-up of the prize wheels: the free sign-in wheel while today's free spin is
// unused, else the recharge wheel, whose spins are bought as shop item 9017. It sends the spin
// requests, credits the prize, lets the wheel land on it and shows it in the reward pop-up.
class LobbyTurnTableMainWin : public BaseRechargeLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyTurnTableMainWin.csb";
    static constexpr int kSpinItem = 9017;
    static constexpr int kFreeSpinMsg = 89;
    static constexpr int kRechargeSpinMsg = 97;
    static constexpr int kSpinRecordSize = 152;
    // Result code, two numbers and the prize item id before the amount's text.
    static constexpr int kSpinReplyFixed = 16;
    static constexpr int kSigninClosedCode = 276;
    static constexpr int kCountDownTimer = 10;
    static constexpr int kWaitDataTimer = 20;
    static constexpr int kReplyTimer = 30;
    static constexpr float kReplySeconds = 10;
    static constexpr int kRedPoint = 1108;
    static constexpr const char* kClosedText = "This activity is closed.";

    LobbyTurnTableMainWin();
    const char* GetLogClassName() const override { return "LobbyTurnTableMainWin"; }

    // The landed slot counted from the first shown slot `last` (-1: the list is in server order).
    static int RelativeSlot(int slot, int last);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode) override;
    void OnTimer(int id) override;
    using BaseRechargeLayer::FormatLog;
    void FormatLog(const std::string& text) override;
    bool CallbackRechargeSuccess(RefreshInfullRes* res, bool totalChanged) override;
    void FinishRecharge(int code) override;

    void InitTableInfo();
    void SetTurnTableItem(TurnTableType type);
    void SendFreeSpinRq();
    void SendRechargeSpinRq();
    void GetRewardAni();
    void GetRewardUpdateInfo();
    void HandleVectorInfo();

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnHelpClick(eng::Ref* sender);
    void onBtnBtnHelpCloseClick(eng::Ref* sender);
    void onBtnRechargeTipClick(eng::Ref* sender);
    void onUpdateTableInfo();

    LobbyTurnTableFreeItem* GetFreeItem() const { return m_pFreeItem; }
    LobbyTurnTableRechargeItem* GetRechargeItem() const { return m_pRechargeItem; }
    eng::ui::Button* GetHelpCloseButton() const { return m_pBtnHelpClose; }

    std::vector<int> m_vcRewardType;
    std::vector<int64_t> m_vcRewardNum;
    TurnTableAwardInfo m_ReqAwardInfo;
    bool m_bFreeSpinDone = false;
    bool m_bSpinRequesting = false;
    bool m_bPlayResetAni = false;
    bool m_bRefreshAfterRecharge = false;

private:
    void CopySpinItem();
    void SlideIn(eng::Node* panel);
    void ShowJackpotTip();
    void ShowCountDown(int remaining);
    void PopHelp(float delay);
    void SendSpin(int msgType, int wheelId);
    // Closes without letting the lobby's pop-up chain go on.
    void CloseOnFailure();
    void ShowClosedBox();
    void OnSpinReply(const char* reply, int length, int msgType, int code);
    void OnSpinRefused(const std::string& text, int code);
    void ApplyFreeSpin(int slot, int propId, int64_t amount);
    void ApplyRechargeSpin(int slot, bool reset, int propId, int64_t amount);
    void Credit(int propId, int64_t amount);
    void PostRedPoint();
    void RemoveShownItem();

    eng::ui::Button* m_pBtnHelp = nullptr;
    eng::ui::Button* m_pBtnClose = nullptr;
    eng::Node* m_pSprHelpTip = nullptr;
    eng::Node* m_pImgDailyTip = nullptr;
    eng::Node* m_pImgJackpotTip = nullptr;
    eng::ui::Text* m_pTxtCountDown = nullptr;
    eng::ui::Button* m_pBtnHelpClose = nullptr;
    eng::Node* m_pImgRechargeTipLock = nullptr;
    LobbyTurnTableFreeItem* m_pFreeItem = nullptr;
    LobbyTurnTableRechargeItem* m_pRechargeItem = nullptr;
    eng::Vec2 m_dailyTipStart;
    eng::Vec2 m_jackpotTipStart;
};

// Fills the lobby's slot of the prize-wheel window.
void RegisterLobbyTurnTableWindows();
