/*
 * Declares the panel of one seat, which mixes three kinds of state: the seat and callbacks set
 * once by initPlayerInfo, the seconds left in two independent countdowns, and raw pointers to
 * child nodes. The child pointers are null before the layer enters and after it exits, so the
 * getters for them can return null, and several are set only while their mark or label is shown.
 * Data comes in through the setters, and taps and expired turns go out through the callback
 * interfaces.
 */
#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "games/table_frame/CountdownPulse.h"

class QZIGameCallBack;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Label;
class Node;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace eng

namespace ns_mancala {

class Mancala_GameCallBack;

// One seat of the Congklak table: avatar, name, coins and YB plates, the turn countdown ring
// with its number, a second countdown, the auto-play animation, the end-action mark and emotes.
// A tap on the avatar asks the view for the player's details.
class Mancala_PlayerInfo : public TKGameLayer {
public:
    // Identifiers given to SetTimer and told apart in OnTimer; they must stay distinct, or one
    // countdown would drive another.
    static constexpr int kTurnTimer = 101;
    static constexpr int kAutoPickTimer = 102;
    static constexpr int kNextTimer = 103;
    static constexpr int kEmoteCount = 9;
    // ShowMyFaceAni finds the emote to replace by this node name, so no other child may use it.
    static constexpr const char* kFaceAniName = "faceAni";

    static Mancala_PlayerInfo* create();
    ~Mancala_PlayerInfo() override;

    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Mancala_PlayerInfo"; }

    // Call this before adding the panel to its parent. The callbacks are stored as raw pointers,
    // so they have to outlive their use here.
    void initPlayerInfo(int clientSeat, int mode, QZIGameCallBack* game, Mancala_GameCallBack* mancala);
    static eng::Vec2 GetPosition(int clientSeat, int mode);
    // The emote's skeleton name, or null outside 0..8.
    static const char* EmoteName(int emote);

    void SetPlayerInfo(QZA_PlayerNode* player);
    void ResetUserIco();
    void UpdateMoney(long long money, long long change);
    // An autoDelay above 0.005 seconds replaces the visible countdown with a single automatic pick
    // after that delay.
    void SetSendCardTime(int seconds, float autoDelay);
    void SetResNextTime(int seconds);
    void ShowTuoGuan(int on);
    void ShowGameEndAuto(int action);
    // The unnamed float is ignored.
    void ShowMyFaceAni(int emote, bool show, float);
    void ResetPlayerInfo();
    // Not used by the two-seat table: YB change, banker and bankrupt marks, moving to another seat.
    void UpdateYB(long long yb, long long change);
    void ShowTableBank();
    void ShowBankrupt(bool on);
    void PlayMoveAni(int newSeat, bool down);
    void ShowWatch(bool) {}
    void AddPassCardVal(char) {}
    // Only nulls the child pointers and removes no node.
    void initSprite();

    int GetClientSeat() const { return m_iClientSeat; }
    int GetServerSeat() const { return m_iServerSeat; }
    int GetTurnSeconds() const { return m_iSendCardTime; }
    int GetNextSeconds() const { return m_iNextTime; }
    eng::Sprite* GetHeadFrame() const { return m_pHeadFrame; }
    VexaUserIcon* GetUserIcon() const { return m_pUserIcon; }
    eng::Label* GetNameLabel() const { return m_pNameLabel; }
    eng::Label* GetMoneyLabel() const { return m_pMoneyLabel; }
    eng::Label* GetYBLabel() const { return m_pYBLabel; }
    eng::Scale9Sprite* GetMoneyPlate() const { return m_pMoneyPlate; }
    eng::Scale9Sprite* GetYBPlate() const { return m_pYBPlate; }
    eng::Node* GetTuoGuanNode() const { return m_pTuoGuanNode; }
    eng::ProgressTimer* GetTimeRing() const { return m_pTimeRing; }
    eng::Label* GetTimeLabel() const { return m_pTimeLabel; }
    eng::Label* GetNextTimeLabel() const { return m_pNextTimeLabel; }
    eng::Sprite* GetEndActionMark() const { return m_pEndAction; }
    eng::Sprite* GetBankMark() const { return m_pBankMark; }
    eng::Sprite* GetBankruptMark() const { return m_pBankrupt; }
    eng::Label* GetYBChange() const { return m_pYBChange; }

private:
    // Private, so that create is the way to get a panel, with init and autorelease done.
    Mancala_PlayerInfo() = default;
    void RemoveTurnTime();
    void PopTimeLabel(eng::Label* label, float from, CountdownPulse& pulse);
    void ShakeTimeLabel();
    void OnTurnTick();
    void OnNextTick();
    bool OwnSeatCanAutoPick() const;
    void PlaceBankMark();

    // Seat as seen on this screen: 1 is the own seat, which alone plays the warning sound and
    // picks automatically.
    int32_t m_iClientSeat = 0;
    // Only the value 2 makes a difference, shifting the position in GetPosition.
    int32_t m_iMode = 0;
    // Stays -1 until SetPlayerInfo copies the player's server position.
    int32_t m_iServerSeat = -1;
    eng::Vec2 m_ptSceneMid;
    // Both callbacks may be null; they are checked before each use.
    QZIGameCallBack* m_pGameCallBack = nullptr;
    Mancala_GameCallBack* m_pMancalaCallBack = nullptr;
    eng::Sprite* m_pHeadFrame = nullptr;
    VexaUserIcon* m_pUserIcon = nullptr;
    eng::Scale9Sprite* m_pMoneyPlate = nullptr;
    eng::Label* m_pNameLabel = nullptr;
    eng::Label* m_pMoneyLabel = nullptr;
    eng::Scale9Sprite* m_pYBPlate = nullptr;
    eng::Label* m_pYBLabel = nullptr;
    eng::Sprite* m_pBankMark = nullptr;
    eng::Node* m_pTuoGuanNode = nullptr;
    // Seconds left in the turn, lowered by each tick of kTurnTimer.
    int32_t m_iSendCardTime = 0;
    eng::ProgressTimer* m_pTimeRing = nullptr;
    eng::Label* m_pTimeLabel = nullptr;
    CountdownPulse m_turnPulse{1.48f, 1.4f};
    eng::Label* m_pMoneyChange = nullptr;
    eng::Sprite* m_pEndAction = nullptr;
    // A value above 0 means the second countdown is running, which makes SetResNextTime ignore a
    // new positive time.
    int32_t m_iNextTime = 0;
    eng::Label* m_pNextTimeLabel = nullptr;
    CountdownPulse m_nextPulse{1.18f, 1.1f};
    eng::Sprite* m_pBankrupt = nullptr;
    eng::Label* m_pYBChange = nullptr;
};

} // namespace ns_mancala
