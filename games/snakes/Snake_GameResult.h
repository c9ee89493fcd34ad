/*
 * Declares the layer that presents a finished match and the entry points other code drives it
 * through. A caller passes a callback and optionally a host to `initGameResult`, while seat-based
 * calls such as `ShowChatText` and `PlayerLeave` take client seats. Nodes, buttons and labels are
 * kept as raw pointers that start null and are handed out by the getters. One static pointer gives
 * access to the current instance without passing it around.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "games/table_frame/QZA_TableInfo.h"

// Forward declarations are enough for types used here through pointers, which keeps their headers
// out of everything that includes this one.
class QZIGameCallBack;
class VexaUserIcon;

namespace eng {
class EventListenerTouchOneByOne;
class Label;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_snake_chess {

class Snake_ScreenHost;

// The full-screen result of a snakes match: both players, the title animation, the coins
// won, three rows of counts, the duration, and exit, change and next with a countdown.
class Snake_GameResult : public TKGameLayer {
public:
    static constexpr const char* kName = "pGameResult";
    static constexpr const char* kAgainTipsKey = "snk_resut_again_tips1";
    static constexpr int kResultOffset = 48;
    static constexpr int kCountOffset = 49;
    static constexpr int kDurationOffset = 56;
    static constexpr int kCountdownOffset = 69;
    static constexpr int kGameId = 102;

    Snake_GameResult();
    ~Snake_GameResult() override;
    static Snake_GameResult* create();
    // Returns the stored pointer as it is and creates nothing, so callers must be ready for null.
    static Snake_GameResult* shareGameResult() { return s_pInstance; }

    // `host` may be omitted, in which case it is null; code that uses `m_pHost` has to allow for
    // that.
    void initGameResult(QZIGameCallBack* callback, Snake_ScreenHost* host = nullptr);
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Snake_GameResult"; }

    void CreateSpineAni(int result);
    void PlayAni(float);
    void ScaleBtn(float);
    void OnBtnChange(eng::Ref* sender);
    void OnBtnNext(eng::Ref* sender);
    void OnBtnQuitGame(eng::Ref* sender);
    void NextTimer(float);
    void ShowChatText(int clientSeat, const std::string& text, float seconds, bool pop);
    void PlayerLeave(int clientSeat);
    void PlayerContinue(int clientSeat, int lock);
    void CloseGameResult();
    void update(float dt) override;

    // "%02d:%02d" of whole minutes and seconds, minutes uncapped.
    static std::string DurationText(int seconds);
    // The count of a server seat's byte as shown for a client seat (0 when no seat maps).
    static int SeatCount(int offsetOfServerSeat0, int clientSeat);

    // Reads -1 until a result has been stored.
    int GetResult() const { return m_iResult; }
    eng::Node* GetRoot() const { return m_pRoot; }
    eng::ui::Button* GetChangeBtn() const { return m_pBtnChange; }
    eng::ui::Button* GetNextBtn() const { return m_pBtnNext; }
    eng::ui::Button* GetExitBtn() const { return m_pBtnExit; }
    eng::Label* GetNextLabel() const { return m_pNextLabel; }
    eng::Label* GetCountdownLabel() const { return m_pCountdown; }
    eng::Node* GetIntro() const { return m_pIntro; }
    eng::Node* GetLoop() const { return m_pLoop; }
    eng::Node* GetAgainTip() const { return m_pAgainTip; }
    bool IsHeld() const { return m_bHeld; }

private:
    void AddAvatars();
    void AddCoins();
    void AddPanels();
    void AddNamesAndIds();
    void AddButtons();
    void AddAgainTip();
    void AddTouchListener();
    eng::Node* AddTitleAnimation(const char* name, bool loop);
    eng::Vec2 Mid(float x, float y) const;
    uint8_t Countdown() const;
    void LeaveTable();

    QZIGameCallBack* m_pCallBack = nullptr;
    Snake_ScreenHost* m_pHost = nullptr;
    // Held by value, so the complete type must be visible here; a forward declaration would not
    // compile.
    QZA_PlayerNode m_Player[2];
    bool m_bSeated[2] = {false, false};
    eng::Node* m_pRoot = nullptr;
    VexaUserIcon* m_pOwnHead = nullptr;
    VexaUserIcon* m_pOtherHead = nullptr;
    int32_t m_iResult = -1;
    eng::Node* m_pIntro = nullptr;
    eng::Node* m_pLoop = nullptr;
    eng::ui::Button* m_pBtnChange = nullptr;
    eng::ui::Button* m_pBtnNext = nullptr;
    eng::ui::Button* m_pBtnExit = nullptr;
    eng::Label* m_pNextLabel = nullptr;
    eng::Label* m_pCountdown = nullptr;
    eng::Node* m_pAgainTip = nullptr;
    eng::EventListenerTouchOneByOne* m_pTouch = nullptr;
    bool m_bHeld = false;
    bool m_bSeeThrough = false;

    // Shared by all instances, and needs exactly one definition in a source file.
    static Snake_GameResult* s_pInstance;
};

} // namespace ns_snake_chess
