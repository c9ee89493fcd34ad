#pragma once

#include "games/congklak/MancalaSpriteCardManage.h"

class QZIGameCallBack;

namespace ns_mancala {

class Mancala_GameCallBack;

enum SelfHandCardState { SELF_STATE_NONE = 0, SELF_STATE_OWN_TURN = 1, SELF_STATE_OTHER_TURN = 2 };

// The seeds of the own row (pits and store); it also keeps whose turn it is.
class Mancala_SelfCard : public MancalaSpriteCardManage {
public:
    static Mancala_SelfCard* create();
    void initSelfHandCard(QZIGameCallBack* frame, Mancala_GameCallBack* game);
    void Reset();
    virtual SelfHandCardState getState() const { return m_eState; }
    virtual void setState(SelfHandCardState state) { m_eState = state; }
    void onEnter() override;
    // The seeds take no touches: pits are picked with the table layer's buttons.
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return false; }
    void onTouchMoved(eng::Touch*, eng::Event*) override {}
    void onTouchEnded(eng::Touch*, eng::Event*) override {}
    void onTouchCancelled(eng::Touch*, eng::Event*) override {}
    bool JudgeSendCard() const { return false; }
    bool AutoSendCard() const { return true; }
    void ShakeAllCard() {}

protected:
    void setUpPos(MancalaSpriteCard* card, eng::Vec2 pos) override;

private:
    QZIGameCallBack* m_pFrameCallBack = nullptr;
    Mancala_GameCallBack* m_pGameCallBack = nullptr;
    SelfHandCardState m_eState = SELF_STATE_NONE;
};

// The seeds of the opponent's row.
class Mancala_OtherCard : public MancalaSpriteCardManage {
public:
    static Mancala_OtherCard* create();
    void Reset();

protected:
    void setUpPos(MancalaSpriteCard* card, eng::Vec2 pos) override;
};

// The hand of the sowing layer; it keeps no slots.
class Mancala_CatchCard : public MancalaSpriteCardManage {
public:
    static Mancala_CatchCard* create();
    void Reset();

protected:
    void setUpPos(MancalaSpriteCard* card, eng::Vec2 pos) override;
};

} // namespace ns_mancala
