#pragma once

#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
namespace spine {
class SkeletonAnimation;
}
} // namespace eng

namespace ns_mancala {

// The window closing a match for a seated player: both players, the result figures, the
// duration and the coins won, with "Change", "Next" (counting down to leaving the game) and exit.
// Touches reach only the window while it is up.
class Mancala_GameResult : public TKGameLayer {
public:
    static constexpr const char* kChangeName = "btnChange";
    static constexpr const char* kNextName = "btnNext";
    static constexpr const char* kQuitName = "btnQuit";
    static constexpr const char* kLeftCoinsName = "txtCoinsLeft";
    static constexpr const char* kRightCoinsName = "txtCoinsRight";
    static constexpr const char* kDurationName = "txtDuration";

    static Mancala_GameResult* create();
    // The window on screen, or null; never creates one.
    static Mancala_GameResult* shareGameResult();
    ~Mancala_GameResult() override;

    void initGameResult(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Mancala_GameResult"; }

    void CreateSpineAni(int kind);
    void PlayAni(float);
    static eng::Sprite* CreateCardType(char colour);
    void OnBtnChange(eng::Ref*);
    void OnBtnNext(eng::Ref*);
    void OnBtnQuitGame(eng::Ref*);
    void NextTimer(float);
    void CloseGameResult();

    int GetResultKind() const { return m_iResultKind; }
    eng::ui::Button* GetChangeButton() const { return m_pBtnChange; }
    eng::ui::Button* GetNextButton() const { return m_pBtnNext; }
    eng::Label* GetCountdownLabel() const { return m_pNextLabel; }

private:
    Mancala_GameResult();
    void AddPlayers();
    void AddCoins();
    void AddCoinsAt(float x, long long amount, const char* name);
    void AddDuration();
    void AddButtons();
    // Stand up when it was chosen before, else look for a new table; then close.
    void LeaveForNext();

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ui::Button* m_pBtnChange = nullptr;
    eng::ui::Button* m_pBtnNext = nullptr;
    eng::Label* m_pNextLabel = nullptr;
    int32_t m_iResultKind = -1;
    eng::spine::SkeletonAnimation* m_pOpenAni = nullptr;
};

} // namespace ns_mancala
