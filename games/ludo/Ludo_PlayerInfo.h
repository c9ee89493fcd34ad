#pragma once

#include <cstdint>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "games/table_frame/CountdownPulse.h"

class QZIGameCallBack;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Text;
}
} // namespace eng

class SkeletonAnimationExtends;

namespace ns_ludo {

class Ludo_CallBack;

// The seat badge of a player around the board: avatar, name, coins, the small dice, the turn
// countdown ring, the robot mark of auto play, chat bubbles, emotes and the combo effect.
class Ludo_PlayerInfo : public TKGameLayer {
public:
    static constexpr const char* kLayout = "csb/Ludo_Player_Node.csb";
    static constexpr int kTimerCountDown = 101;
    static constexpr int kDiceHideTag = 1000;
    static constexpr int kEmotes = 9;
    static constexpr float kCompactHeight = 1450;

    Ludo_PlayerInfo();
    ~Ludo_PlayerInfo() override;
    static Ludo_PlayerInfo* create();

    // The board corner of a client seat at the table's seat count; -1 for no seat.
    static int GetUIPos(int seat);
    // The badge position of a seat (relative to the seat holder); the zero point for no seat.
    static eng::Vec2 GetPosition(int seat);
    static eng::Vec2 GetDetailPosition(int seat);
    // The badge position of a board corner; the zero point outside 0-3.
    static eng::Vec2 GetUIPosition(int uiPos);
    // The emote animation of an index, null outside 0-8.
    static const char* EmoteName(int emote);

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Ludo_PlayerInfo"; }

    void InitPlayerInfo(int seat, int self, QZIGameCallBack* gameCallBack, Ludo_CallBack* callback);
    void UpdateUIPos();
    void SetPlayerInfo(QZA_PlayerNode* player);
    void ShowTuoGuan(char on);
    void UpdateMoney(long long coins, long long change);
    void SetSendCardTime(int seconds);
    void PlayShowAction();
    void PlaySelectAnim(bool on);
    void PlayRollAnim(int value);
    void ShowDice(int value);
    void HideDice();
    void ShowFaceAni(int emote);
    void ShowChatText(const char* text, int vipLevel, int bubbleId);
    void ShowCommbo(int count);

    int GetSeat() const { return m_iSeat; }
    int GetSecondsLeft() const { return m_iTimeLeft; }
    eng::Node* GetRoot() const { return m_pRootNode; }
    VexaUserIcon* GetUserIcon() const { return m_pUserIcon; }
    eng::Sprite* GetRobotMask() const { return m_pRobotMask; }
    eng::Node* GetTimeHolder() const { return m_pTimeHolder; }
    eng::Label* GetTimeLabel() const { return m_pTimeLabel; }
    eng::ProgressTimer* GetTimeBar() const { return m_pTimeBar; }
    SkeletonAnimationExtends* GetTimeRing() const { return m_pTimeRing; }

private:
    void BindLayout();
    // The bar, the spark holder and, unless kept, the number label.
    void ClearCountDown(bool keepLabel = false);
    void PulseTimeLabel();
    void PlaceBubble(eng::Node* bubble, eng::Node* tail, eng::Size size);

    QZIGameCallBack* m_pGameCallBack = nullptr;
    Ludo_CallBack* m_pCallBack = nullptr;
    VexaUserIcon* m_pUserIcon = nullptr;
    int32_t m_iSeat = -1;
    int32_t m_iSelf = 0;
    int32_t m_iTimeLeft = 0;
    eng::Node* m_pRootNode = nullptr;
    eng::ui::Text* m_pTextName = nullptr;
    eng::ui::Text* m_pTextMoney = nullptr;
    eng::Label* m_pMoneyChange = nullptr;
    eng::ProgressTimer* m_pTimeBar = nullptr;
    eng::Label* m_pTimeLabel = nullptr;
    CountdownPulse m_timePulse{1.1f, 1.0f};
    eng::Node* m_pTimeHolder = nullptr;
    SkeletonAnimationExtends* m_pTimeRing = nullptr;
    eng::Sprite* m_pDice = nullptr;
    eng::Node* m_pDiceNode = nullptr;
    eng::Sprite* m_pRobotMask = nullptr;
};

} // namespace ns_ludo
