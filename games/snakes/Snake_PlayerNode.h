#pragma once

#include <cstdint>
#include <string>

#include "engine/2d/Node.h"

class QZIGameCallBack;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Label;
class ProgressTimer;
} // namespace eng

namespace ns_snake_chess {

class Snake_GameCallBack;

// One seat's panel of the snakes table: avatar, name, coins, coupons and piece colour, with
// the turn ring, money and coupon rises, face emotes, auto-play and end-of-game marks.
class Snake_PlayerNode : public eng::Node {
public:
    static constexpr const char* kLayout = "PlayerNode.csb";
    static constexpr int kOwnSeat = 1;
    static constexpr int kFaces = 9;
    static constexpr const char* kAutoSendKey = "autosendcard";

    static Snake_PlayerNode* create();
    bool init() override;
    void initPlayerInfo(int seat, int mode, QZIGameCallBack* cb, Snake_GameCallBack* snakeCb);
    void onEnter() override;

    void SetPlayer(QZA_PlayerNode* player);
    void UpdatePlayNode();
    void ResetPlayNode();
    void ShowHeadScale();
    void SetSendCardTime(int seconds, int total, float autoDelay);
    void SetProgressTime(float seconds, float total);
    void StopProgress();
    void CancelAutoSendCard();
    void ShowTuoGuan(int on);
    void UpdateMoney(long long money, long long change);
    void AddRpAction(long long coupons, long long change);
    void CallFuncAddMoneyAniEnd();
    eng::Vec2 GetRPPosition() const;
    void ShowLight();
    void ShowMyFaceAni(int faceId, bool, float);
    void ShowGameEndAuto(int type);
    void ShowGameTips();
    void HideGameTips();
    void ShowChat(const std::string& text);
    void ShowWatch(bool) {}
    void SetProgressVisible(bool) {}
    void ShowWord(const char*, float, float) {}

    // The skeleton name of a face id; null outside 0..8.
    static const char* FaceName(int faceId);
    static int GetSecondsFigure() { return s_iSeconds; }

    QZA_PlayerNode* GetPlayer() const { return m_pPlayer; }
    eng::Node* GetLayout() const { return m_pRoot; }
    eng::ProgressTimer* GetRing() const { return m_pRing; }
    eng::Label* GetChangeLabel() const { return m_pChangeLabel; }
    eng::Node* GetTuoGuanMark() const { return m_pTuoGuan; }
    VexaUserIcon* GetHead() const { return m_pHead; }
    int GetSeat() const { return m_iSeat; }
    eng::Node* Find(const std::string& name) const;

private:
    void MakeRing();
    void PlaceNickname();
    void RingRanOut();
    void TickSeconds();
    // A rising change label on `holder`, rising by `rise`.
    void ShowChange(eng::Node* holder, eng::Vec2 at, float rise, long long change);
    bool IsOwnPanel() const { return m_iSeat == kOwnSeat; }

    QZA_PlayerNode* m_pPlayer = nullptr;
    eng::Node* m_pRoot = nullptr;
    eng::Vec2 m_ptNameAt; // the name's place: its place in the layout as loaded, moved right by 5
    eng::ProgressTimer* m_pRing = nullptr;
    eng::Node* m_pRotate = nullptr;
    eng::Label* m_pChangeLabel = nullptr;
    int32_t m_iSeat = 0;
    int32_t m_iMode = 0;
    QZIGameCallBack* m_pGameCallBack = nullptr;
    Snake_GameCallBack* m_pSnakeCallBack = nullptr;
    eng::Node* m_pEndMark = nullptr;
    eng::Node* m_pTuoGuan = nullptr;
    VexaUserIcon* m_pHead = nullptr;

    static int s_iSeconds;
};

} // namespace ns_snake_chess
