#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/BasePopView.h"

class SkeletonAnimationExtends;

namespace eng {
class Label;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace eng

// The body of a sign-in reply as the window keeps it: the day, then kind and amount pairs
// (kind 1 coins).
struct SignInReward {
    static constexpr int kMaxPairs = 128;
    int32_t iDay = 0;
    int32_t iCount = 0;
    int32_t iKinds[kMaxPairs] = {};
    int32_t iAmounts[kMaxPairs] = {};
};

// The seven-day sign-in window: today's box is collected once a day (web message 51), its
// coins fly as a light trail into the day-7 box, then the reward pop-up shows what came.
class LobbyDailySignLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyDailySignLayer.csb";
    static constexpr int kSignInMsg = 51;
    static constexpr int kCountdownTimer = 100;
    static constexpr int kRedPointSign = 1102;
    static constexpr int kRewardZOrder = 300;

    LobbyDailySignLayer();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    void CallBackAsyncHttpRes(char* data, int length, char* url, int messageId, int errorCode) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyDailySignLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnGetClick(eng::Ref* sender, int dayIndex);

    void InitInfo();
    void ShowFlyAni(int dayIndex);
    void ShowReward();
    void ShowTommorTip(long long coins);
    void ChangeToAnotherDay();

    SkeletonAnimationExtends* m_pBoxAni = nullptr;
    std::vector<SkeletonAnimationExtends*> m_vcDayAnis;
    std::vector<eng::ui::Button*> m_vcGetButtons;
    eng::ui::TextBMFont* m_pTimeText = nullptr;
    eng::Label* m_pPotLabel = nullptr;
    eng::ui::Button* m_pCloseButton = nullptr;
    long long m_llPotCoins = 0;
    int32_t m_iLeftSeconds = 0;
    bool m_bFlying = false;
    bool m_bRewardArrived = false;
    SignInReward m_stSignInRes;

private:
    void AddPanel();
    void AddDayBox(int index);
    void AddRewardPicture(SkeletonAnimationExtends* box, int index);
    void AddAmountLabel(SkeletonAnimationExtends* box, int index);
    void SetDayState(SkeletonAnimationExtends* box, eng::ui::Button* button, int index);
    void AddStamp(eng::Node* parent, float y);
    void ShowPot();
    void ShowLeftTime();
    void OnTrailLanded(int dayIndex);
    bool ReadReply(const char* data, int length);
    void CreditReply();
    void OnRewardClosed(long long coins, bool hasCoins, bool lastDay);
    void StartNewWeek();
    eng::Node* DayNode(int index) const;
    static bool Collected(int day);
    static bool IsCoins(int day);
    static long long AmountOf(int day);
};
