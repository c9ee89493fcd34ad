#pragma once

#include "framework/TKGameLayer.h"

class LabelAsciiEx;

namespace eng {
class Ref;
class Sprite;
} // namespace eng

namespace ns_mancala {

class Mancala_GameCallBack;

// A modal question: give up (type 0), offer a draw (1), accept the opponent's offer (2), or
// nothing but a close button (3). A yes or the 10 s countdown selects through the callback; every
// answer then tells the callback and closes the box.
class Mancala_GameTip : public TKGameLayer {
public:
    enum Type { GIVE_UP = 0, OFFER_DRAW = 1, ACCEPT_DRAW = 2, NO_QUESTION = 3 };
    static constexpr int kCountdownTimer = 100;
    static constexpr int kCountdownSeconds = 10;
    static constexpr int kFirstQuestionText = 39;

    static Mancala_GameTip* create();
    // The box on screen, or null.
    static Mancala_GameTip* shareGameTip();
    ~Mancala_GameTip() override;

    void initGameResult(Mancala_GameCallBack* callBack, int type);
    virtual int getType() const { return m_iType; }
    virtual void setType(int type) { m_iType = type; }

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Mancala_GameTip"; }

    int SecondsLeft() const { return m_iSecondsLeft; }
    LabelAsciiEx* GetCountdown() const { return m_pCountdown; }

private:
    Mancala_GameTip();
    void Build();
    void AddAnswers(eng::Sprite* panel);
    void OnButton(eng::Ref* sender);
    void Finish(int selection);

    Mancala_GameCallBack* m_pCallBack = nullptr;
    int m_iType = GIVE_UP;
    int m_iSecondsLeft = kCountdownSeconds;
    LabelAsciiEx* m_pCountdown = nullptr;
    bool m_bFinished = false;
};

} // namespace ns_mancala
