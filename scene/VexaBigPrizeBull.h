#pragma once

#include <cstdint>

#include "scene/BaseView.h"
#include "scene/VexaBigPrizeBullInfo.h"

namespace eng {
class EventCustom;
class Label;
} // namespace eng

// The big-prize banner: the winner's avatar, name, "WIN", the prize rolling up from 0 and the
// game's icon over a glow. It slides in from the right, stays five seconds and slides out;
// notices that arrive meanwhile wait in the world chat's queue and follow one after another.
class VexaBigPrizeBull : public BaseView {
public:
    static constexpr const char* kEventName = "EVENT_RECV_NEW_BIG_PRIZE_BULL";
    static constexpr int kRollStartTimer = 100;
    static constexpr int kRollTimer = 101;
    static constexpr int kRollSteps = 100;

    VexaBigPrizeBull();
    static VexaBigPrizeBull* create();

    void onEnter() override;
    void onExit() override;
    void OnRecvNewBigBull(eng::EventCustom* event);
    void ShowBull(VexaBigPrizeBullInfo info);
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "VexaBigPrizeBull"; }

    eng::Node* GetBullNode() const { return m_pBullNode; }
    eng::Label* GetMoneyLabel() const { return m_pMoneyLabel; }
    bool IsShowing() const { return m_bShowing; }
    int GetRollCount() const { return m_iRollCount; }

private:
    void ShowNextQueued();
    void EndBull();
    void ClearBull();

    eng::Node* m_pBullNode = nullptr;
    eng::Label* m_pMoneyLabel = nullptr;
    bool m_bShowing = false;
    int64_t m_llPrizeMoney = 0;
    int32_t m_iRollCount = 0;
};
