#pragma once

#include <cstdint>

#include "scene/BaseView.h"

namespace eng {
class Label;
}

// The lobby's scrolling notice bar: the roll-notice texts of the data model cross the bar
// from right to left one after the other; after each the bar hides for the notice's pause.
class LobbyRollNotice : public BaseView {
public:
    static constexpr const char* kRollNoticeEvent = "EVENT_GET_LOBBY_ROLL_NOTICE";
    static constexpr float kViewWidth = 520;
    static constexpr float kSpeed = 100;
    static constexpr float kExtraSeconds = 4;

    LobbyRollNotice();

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "LobbyRollNotice"; }

    // Shows the next notice when the bar is idle.
    void StartRolling();

    bool IsRolling() const { return m_bRolling; }
    int GetNextIndex() const { return m_iNextIndex; }
    eng::Label* GetLabel() const { return m_pLabel; }

private:
    void BuildBar();

    bool m_bRolling = false;
    eng::Label* m_pLabel = nullptr;
    int32_t m_iNextIndex = 0;
};
