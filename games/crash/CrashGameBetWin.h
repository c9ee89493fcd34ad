#pragma once

#include <cstdint>
#include <string>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace eng

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

class SkeletonAnimationExtends;
namespace eng::spine {
class TrackEntry;
}

namespace ns_crash_game {

struct CrashBetSlot;

// One bet panel of the crash screen (slot 0 left, slot 1 right): amount and automatic
// cash-out choice, a tap to bet, a hold for the automatic bet, the cash-out in flight.
class CrashGameBetWin : public TKGameLayer {
public:
    enum State : int { kFree = 0, kPlaced = 1, kAutoBet = 2, kAutoRatio = 4, kFlying = 5 };
    static constexpr int kHoldTimer = 10;
    static constexpr int kHoldTicks = 13; // more ticks than this start the automatic bet
    static constexpr const char* kLayout = "csb/CrashGameBetWin.csb";
    static constexpr const char* kHoldPressName = "BetBtnYaAni";
    static constexpr const char* kHoldGlowName = "BetBtnAni";
    static constexpr const char* kPressSkeleton = "spine/eff_spine_a_Crash_btn.skel";
    static constexpr const char* kPressAtlas = "spine/eff_spine_a_Crash_btn.atlas";
    // The buttons with a press animation; the animation node is named after the button + "Ani".
    enum Press : int { kPressAddBet, kPressReduceBet, kPressAddRatio, kPressReduceRatio, kPressMaxBet, kPressBet,
                       kPressCollect, kPressCount };

    static CrashGameBetWin* create(ns_bgame_qz_game::QZBIGameCallBack* callback, int slot);
    const char* GetLogClassName() const override { return "CrashGameBetWin"; }

    void onEnter() override;
    // Drops the children's pointers and the touch in progress: the next entry builds again.
    void onExit() override;
    void OnTimer(int id) override;

    void SetBtnState(int state);
    void SetBetMoney(int64_t amount);
    void RefreshBetInfo();
    void SetAutioRatio(int ratio);
    void UpdateBetMoney(int ratio);
    void StopUpdateBetMoney(float ratio);
    void SetResultMoneyString(int64_t value);

    void onClickAddBet();
    void onClickReduceBet();
    void onClickMaxBet();
    void onClickAddRatio();
    void onClickReduceRatio();
    void onClickAutioRatio();
    void onClickAutoRun();
    void onClickStopAutioRatio();
    void onClickStopAutoBet();
    void onClickCollect();
    void onClickBtnTips();
    void onClickBetBegin();
    void onClickBetEnd();
    void HoldBetBtnCall();
    void TapBetBtnCall();
    void StartHoldEffect();
    void StopHoldEffect();

    int GetSlot() const { return m_iSlot; }
    int GetState() const { return m_iState; }
    int GetHoldTicks() const { return m_iHoldTicks; }
    bool IsHolding() const { return m_bHolding; }
    bool IsAutoRatioOn() const { return m_bAutoRatioOn; }
    int64_t GetShownValue() const { return m_llShownValue; }
    SkeletonAnimationExtends* GetPressAni(int press) const
    {
        return press >= 0 && press < kPressCount ? m_pPressAni[press] : nullptr;
    }
    int64_t m_llLastWin = 0;

private:
    CrashGameBetWin(ns_bgame_qz_game::QZBIGameCallBack* callback, int slot);
    CrashBetSlot& Slot() const;
    void RefreshAmount();
    void RefreshRatio();
    void RefreshMaxDot();
    void SetBetBtnAble(bool enabled);
    void SetRatioBtnAble(bool enabled);
    void ShowCollectValue(int64_t value);
    void MoveKnob(bool on);
    eng::ui::Button* Bind(const char* name);
    eng::ui::Button* PressButton(int press) const;
    void BuildPressAnis();
    void BuildPressAni(int press, eng::Node* face);
    // Hides the button and queues the animation on its press animation (false without one).
    // In a touch the button only turns transparent, so that it still hears the release.
    bool PlayPress(int press, const char* animation, bool loop = false, bool inTouch = false);
    void EndPress(int press);
    // A hidden press animation with nothing to play is paused until it plays again.
    static void RestPressAni(SkeletonAnimationExtends* ani);
    SkeletonAnimationExtends* WakePressAni(int press) const;
    void OnPressComplete(int press, eng::spine::TrackEntry* entry);
    void OnStepperTouch(int press, void (CrashGameBetWin::*action)(), int touchType);
    void ShowKeptState();

    ns_bgame_qz_game::QZBIGameCallBack* m_pCallBack;
    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pNodeBet = nullptr;
    eng::Node* m_pInfoNode = nullptr;
    eng::ui::Button* m_pBtnAddBet = nullptr;
    eng::ui::Button* m_pBtnReduceBet = nullptr;
    eng::ui::Button* m_pBtnAddRatio = nullptr;
    eng::ui::Button* m_pBtnReduceRatio = nullptr;
    eng::ui::Button* m_pBtnBet = nullptr;
    eng::ui::Button* m_pBtnStopAuto = nullptr;
    eng::ui::Button* m_pBtnCollect = nullptr;
    eng::ui::Button* m_pBtnAutoPlay = nullptr;
    eng::ui::Button* m_pBtnMaxBet = nullptr;
    eng::ui::Button* m_pBtnStopRatioAuto = nullptr;
    eng::ui::Button* m_pBtnAutoRatio = nullptr;
    eng::Label* m_pAmountLabel = nullptr;
    eng::Label* m_pRatioLabel = nullptr;
    eng::Label* m_pCollectLabel = nullptr;
    eng::Label* m_pPlacedLabel = nullptr;
    eng::Node* m_pMaxDot = nullptr;
    eng::Node* m_pMaxDotOnPress = nullptr;
    eng::Label* m_pCollectLabelOnPress = nullptr;
    SkeletonAnimationExtends* m_pPressAni[kPressCount] = {};
    bool m_bStepperMoved = false;
    eng::ui::Button* m_pTipArea = nullptr;
    eng::Node* m_pAutoRatioNode = nullptr;
    eng::Node* m_pRatioOff = nullptr;
    eng::Node* m_pRatioOn = nullptr;
    eng::Node* m_pKnob = nullptr;
    bool m_bAutoRatioOn = false;
    int m_iSlot;
    int m_iHoldTicks = 0;
    int64_t m_llShownValue = 0;
    bool m_bHolding = false;
    int m_iState = kFree;
};

} // namespace ns_crash_game
