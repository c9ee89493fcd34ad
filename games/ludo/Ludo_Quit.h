#pragma once

#include <cstdint>

#include "scene/BasePopView.h"

namespace eng::ui {
class Text;
}

namespace ns_ludo {

class Ludo_CallBack;

// The leave confirmation of a running match: shows the stake and leaves the table by itself
// when its 10-second countdown runs out, unless it was closed first.
class Ludo_Quit : public BasePopView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Quit.csb";
    static constexpr const char* kName = "LDUO_QUIT";
    static constexpr int kZOrder = 190;
    static constexpr int kTimerCountDown = 100;
    static constexpr int kSeconds = 10;

    Ludo_Quit();
    ~Ludo_Quit() override;
    static Ludo_Quit* create();

    void Init(Ludo_CallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Ludo_Quit"; }

    void OnClickClose(eng::Ref* sender);
    void OnClickQuit(eng::Ref* sender);

    int GetSecondsLeft() const { return m_iSeconds; }

private:
    Ludo_CallBack* m_pCallBack = nullptr;
    eng::ui::Text* m_pTextTime = nullptr;
    int32_t m_iSeconds = kSeconds;
};

} // namespace ns_ludo
