/*
 * Declares the bar that the table games talk to, together with the global pointer to the current
 * one. The parts are built on entering the screen and forgotten on leaving it, so the part getters
 * return null outside that time. Outgoing events use the callback given to initAGameTopLayer,
 * which may be set before or after the bar is entered.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "scene/BaseView.h"

class QZAGameMenu;
class QZA_NetworkStatusNode;
class QZA_VipEnterGame;
class QZIGameCallBack;
struct QZA_PlayerNode;

namespace eng {
class Event;
class Label;
class Touch;
namespace ui {
class Button;
}
} // namespace eng

class QZA_GameTopLayer;

namespace ns_agame_qz_game {
// The bar constructed last; cleared when that bar is destroyed.
extern QZA_GameTopLayer* g_pAGameTopLayer;
} // namespace ns_agame_qz_game

// The bar over every table game's screen: the menu in the top right corner, the chat button,
// the network status icon, the countdown before a match starts and the VIP entrances.
class QZA_GameTopLayer : public BaseView {
public:
    static constexpr int kCountDownTimer = 1001;
    // The cool-down animation is placed one below this, so an open chat panel covers it.
    static constexpr int kChatZOrder = 101;
    static constexpr int kAnchorZOrder = 10;
    static constexpr const char* kSheet = "images/game_common.plist";
    static constexpr const char* kBeep = "sounds/game_vudu_beep.mp3";
    static constexpr const char* kCoolDownSkeleton = "spine/eff_spine_a_expressioncd.skel";
    static constexpr const char* kCoolDownAtlas = "spine/eff_spine_a_expressioncd.atlas";

    QZA_GameTopLayer();
    ~QZA_GameTopLayer() override;
    static QZA_GameTopLayer* create();
    // The registered bar; one is created (autoreleased) and registered when there is none.
    static QZA_GameTopLayer* sharedAGameTopLayer();

    void initAGameTopLayer(QZIGameCallBack* callback);
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "QZA_GameTopLayer"; }

    void OnBtnGameChat(eng::Ref* sender);
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void ShowMenu(bool show);
    void CloseChatFaceUI();
    void OnTimer(int id) override;
    // Starts a countdown when none is running; a value below 1 cancels the current one.
    void SetGameStartTime(int seconds);
    void OneGameReset() { SetGameStartTime(0); }
    // Has an effect only while the button is on the running screen, and m_bHideChat overrides a
    // request to show it.
    void ShowChatBtn(bool show);
    void ShowMenuBtn(bool show);
    void ShowNetNode(bool show);
    void UpdateNetDelay(int ms);
    void SetChatCoolDown();
    void ShowVipEnterPop(QZA_PlayerNode* player);
    void RemoveBtnTips() {}

    eng::ui::Button* GetChatBtn() const { return m_pBtnChat; }
    QZAGameMenu* GetMenuBtn() const { return m_pMenu; }
    QZA_NetworkStatusNode* GetNetNode() const { return m_pNetNode; }
    QZA_VipEnterGame* GetVipEnter() const { return m_pVipEnter; }
    int GetCountDown() const { return m_iCountDown; }
    eng::Node* GetCountDownNode() const { return m_pCountDownNode; }
    eng::Label* GetCountDownLabel() const { return m_pCountDownLabel; }
    const eng::Vec2& GetCentre() const { return m_Centre; }

    // Changing this flag does not touch the button; the next ShowChatBtn call applies it.
    bool m_bHideChat = false;
    // Read by ShowNetNode and UpdateNetDelay. Setting it leaves an icon that is already visible as
    // it is until ShowNetNode is called.
    bool m_bHideNet = false;

private:
    eng::Node* MakeAnchor(const eng::Vec2& position);
    void BuildChatButton(const eng::Size& win);
    void ShowCountDown(int seconds);
    void RemoveCountDown();

    // Not owned, and may be null.
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Vec2 m_Centre;
    // Parent of the menu and the network icon, which are placed relative to it.
    eng::Node* m_pRightAnchor = nullptr;
    eng::Node* m_pTopAnchor = nullptr;
    QZAGameMenu* m_pMenu = nullptr;
    QZA_NetworkStatusNode* m_pNetNode = nullptr;
    QZA_VipEnterGame* m_pVipEnter = nullptr;
    // Seconds left; above zero means that a countdown is running.
    int32_t m_iCountDown = 0;
    // Null while no countdown is displayed, which includes running ones that started below 3.
    eng::Node* m_pCountDownNode = nullptr;
    eng::Label* m_pCountDownLabel = nullptr;
    eng::ui::Button* m_pBtnChat = nullptr;
};
