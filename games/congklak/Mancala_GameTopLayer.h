#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_mancala {

// The bar above the table: the auto-play cover (a touch ends auto play), the sit-down buttons
// of empty seats while watching, the seats' chat bubbles and the seat anchor points.
class Mancala_GameTopLayer : public TKGameLayer {
public:
    static constexpr int kStartZOrder = 12;
    static constexpr int kCoverZOrder = 200;
    static constexpr int kRestZOrder = 100;
    static constexpr int kClockTimer = 101;
    static constexpr const char* kCoverName = "TuoGuanCover";
    static constexpr const char* kChatName = "ChatTextNode_%d";

    static Mancala_GameTopLayer* create();
    // The registered bar; a bare one (on no scene) when none exists.
    static Mancala_GameTopLayer* sharedGameTopLayer();
    // The anchor point of a seat kind (0 opponent, 1 own, 2 and 3 larger tables).
    static eng::Vec2 GetPosition(int kind, int variant = 0);

    Mancala_GameTopLayer();
    ~Mancala_GameTopLayer() override;

    void initGameTopLayer(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Mancala_GameTopLayer"; }

    void ShowMyselfTuoGuan(bool show);
    void ShowWaitIntoIcon(int seat, bool show);
    void OnBtnSitDown(eng::Ref* sender);
    void ShowChatText(int seat, const std::string& text, int, float seconds, bool pop);
    void OneGameReset();
    void SetNetTime(int) {}
    void ShowWaitNextStartTips(bool show);
    void ShowPass(int seat, int);
    void initInfo() {}
    void SetNowTime();

    eng::Node* GetCover() const { return m_pCover; }
    eng::ui::Button* GetSitDownButton(int seat) const;

private:
    void ForgetChildren();

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pCover = nullptr;
    eng::ui::Button* m_pSitDown[2] = {};
    eng::Label* m_pClock = nullptr;
    eng::Sprite* m_pWaitTips = nullptr;
    eng::Node* m_pPass = nullptr;
};

// The avatar backgrounds of both seats, shown where no seat panel stands.
class Mancala_GameInfoLayer : public TKGameLayer {
public:
    static constexpr const char* kBadgeName = "SeatBadge_%d";

    static Mancala_GameInfoLayer* create();
    // The registered layer; a bare one (on no scene) when none exists.
    static Mancala_GameInfoLayer* sharedGameInfoLayer();

    Mancala_GameInfoLayer();
    ~Mancala_GameInfoLayer() override;

    void initGameInfoLayer(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void OnTimer(int) override {}
    const char* GetLogClassName() const override { return "Mancala_GameInfoLayer"; }

    void ShowSeatIcon(int seat, bool show);
    void OneGameReset() {}
    eng::Sprite* GetSeatIcon(int seat) const { return seat == 0 || seat == 1 ? m_pBadge[seat] : nullptr; }

private:
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Sprite* m_pBadge[2] = {};
};

} // namespace ns_mancala
