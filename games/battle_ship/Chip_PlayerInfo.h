#pragma once

#include <cstdint>
#include <vector>

#include "framework/TKGameLayer.h"

class QZIGameCallBack;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace ns_battle_ship {

class Chip_GameCallBack;

// The seat panel of a client seat (1 the own player at the bottom, 0 the opponent at the top):
// avatar and name, money changes, face emotes, the auto-play, ready and end-of-game marks, the
// head pulse and the silent turn countdown that ends the own turn with auto play.
class Chip_PlayerInfo : public TKGameLayer {
public:
    static constexpr int kFaceIds = 11; // sticker faces 0..10; those without an animation show nothing
    static constexpr int kTimerCount = 101;
    static constexpr int kTimerAuto = 102;
    static constexpr int kHeadActionTag = 10010;

    static Chip_PlayerInfo* create();
    const char* GetLogClassName() const override { return "Chip_PlayerInfo"; }

    void initPlayerInfo(int seat, int mode, QZIGameCallBack* callback, Chip_GameCallBack* chipCallback);
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;

    static eng::Vec2 GetPosition(int seat, int = 0);
    void SetPlayerInfo(QZA_PlayerNode* player);
    void ResetPlayerInfo();
    void ShowTuoGuan(int on);
    void UpdateMoney(long long money, long long change);
    void CallFuncAddMoneyAniEnd();
    void ShowGameEndAuto(int type);
    void ActionHead();
    void SetSendCardTime(int seconds, int total, float autoDelay);
    void ShowMyFaceAni(int faceId, bool show, float = 0);
    void ShowMoveReady(int state);
    void NextTimer(float dt);
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) override {}
    eng::Vec2 GetRPPosition() const { return eng::Vec2(0, 0); }
    void ShowWatch(bool) {}

    // Template operations the game does not use.
    void ShowTableBank() {}
    void SetRoundTime(int) {}
    void AddPassCardVal(char) {}
    void AddRpAction(long long, long long) {}
    void ShowFlag() {}
    void ShowChessNum(int) {}
    void ShowChessColor(int) {}
    void ShowLight();
    void initSprite();
    void pauseTime();
    void resumeTime();
    void PlayMoveAni(int targetSeat, bool reverse);
    void CallFuncMoveAniEnd();
    void ResetPosition();

    int GetSeat() const { return m_iSeat; }
    int GetMode() const { return m_iMode; }
    int GetServerSeat() const { return m_iServerSeat; }
    int GetCountdown() const { return m_iCountdown; }
    eng::Node* GetContainer() const { return m_pContainer; }
    VexaUserIcon* GetAvatar() const { return m_pAvatar; }
    eng::Label* GetNameLabel() const { return m_pName; }
    eng::Sprite* GetHead() const { return m_pHead; }
    eng::Sprite* GetReadyMark() const { return m_pReady; }
    eng::Node* GetTuoGuanMark() const { return m_pTuoGuan; }
    eng::Label* GetMoneyLabel() const { return m_pMoney; }
    eng::Sprite* GetEndMark() const { return m_pEndMark; }
    // The table's end-mark toggle, shared by both panels.
    static bool GetEndMarkToggle() { return s_bEndMarkToggle; }
    static void SetEndMarkToggle(bool on) { s_bEndMarkToggle = on; }

private:
    void RemoveReady();
    void RemoveTuoGuan();
    void AddFace(int faceId, const char* skeleton, const char* animation);

    int32_t m_iSeat = 0;
    int32_t m_iMode = 0;
    int32_t m_iServerSeat = -1;
    QZIGameCallBack* m_pCallBack = nullptr;
    Chip_GameCallBack* m_pChipCallBack = nullptr;
    eng::Node* m_pContainer = nullptr;
    VexaUserIcon* m_pAvatar = nullptr;
    eng::Label* m_pName = nullptr;
    eng::Sprite* m_pHead = nullptr;
    eng::Sprite* m_pReady = nullptr;
    eng::Node* m_pTuoGuan = nullptr;
    eng::Label* m_pMoney = nullptr;
    eng::Sprite* m_pEndMark = nullptr;
    int32_t m_iCountdown = 0;
    static bool s_bEndMarkToggle;
};

} // namespace ns_battle_ship
