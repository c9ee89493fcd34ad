#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Event;
class Touch;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_snake_chess {

// The head-up layer of the snakes table: chat bubbles, the waiting seats' sit-down buttons
// and the full-screen auto-play banner; any touch ends the own auto play.
class Snake_GameTopLayer : public TKGameLayer {
public:
    static constexpr int kTimer = 101;
    static constexpr float kChatWidth = 300;

    Snake_GameTopLayer();
    ~Snake_GameTopLayer() override;
    static Snake_GameTopLayer* create();
    static Snake_GameTopLayer* sharedGameTopLayer();

    void initGameTopLayer(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    const char* GetLogClassName() const override { return "Snake_GameTopLayer"; }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    void ShowChatText(int seat, const std::string& text, int, float seconds, bool pop);
    void ShowMyselfTuoGuan(bool show);
    void ShowWaitIntoIcon(int seat, bool show);
    void OneGameReset() {}
    void SetNetTime(int) {}
    void ShowTips(eng::Vec2, const std::string&, bool) {}
    void OnTimer(int) override {}

    eng::Node* GetBanner() const { return m_pBanner; }
    eng::ui::Button* GetSitButton(int seat) const { return seat == 0 || seat == 1 ? m_pSitBtn[seat] : nullptr; }
    // The base point of a seat's bubble and button.
    static eng::Vec2 SeatPoint(int seat);

private:
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pBanner = nullptr;
    eng::ui::Button* m_pSitBtn[2] = {nullptr, nullptr};
};

} // namespace ns_snake_chess
