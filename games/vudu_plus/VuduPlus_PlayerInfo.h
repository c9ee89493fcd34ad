#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Label;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class Button;
}
} // namespace eng

namespace ns_vudu_plus {

// One seat of the Vudu plus table: avatar, name, coins, VIP badge, robot mark, the card back
// with the cards held, the turn ring and countdown, coin change, last-card hint, avatar
// effects, emotes, chat bubble and the hand shown at the end of a game.
class VuduPlus_PlayerInfo : public TKGameLayer {
public:
    static constexpr int kCountdownTimer = 101;
    static constexpr int kAutoPlayTimer = 102;
    static constexpr int kRobotUserId = 101;
    static constexpr int kEmoteCount = 9;
    static constexpr int kMaxShownCards = 40;

    VuduPlus_PlayerInfo();
    ~VuduPlus_PlayerInfo() override;
    static VuduPlus_PlayerInfo* create();

    void initSprite();
    void initPlayerInfo(int clientSeat, int ownSeat, QZIGameCallBack* callback);
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    virtual void OnClickUserIcon(eng::Ref* sender);
    const char* GetLogClassName() const override { return "VuduPlus_PlayerInfo"; }

    static eng::Vec2 GetPosition(int position);
    static eng::Vec2 GetPositionGaming(int seat);

    void SetPlayerInfo(QZA_PlayerNode* player);
    void ShowMoney(bool on);
    void UpdateMoney(long long coins, long long change);
    void CallFuncAddMoneyAniEnd();
    void UpdateCardNum(int n, bool hint);
    void AddCards(int n);
    void ShowLastCardEffect(bool on);
    eng::Vec2 GetCardBackPosition() const;
    void SetSendCardTime(int seconds, float autoDelay);
    void ShowTuoGuan(int on);
    void ShowAllCards(std::vector<char> cards, bool report);
    void ShowTastCards(std::vector<char> cards);
    void ShowFaceAni(int index);
    void ShowChatText(const char* text);
    void PlayEffect1();
    void PlayEffect8();
    void PlayEffect14(bool withPicture, int count);
    void ResetPosition();
    void ResetPositionWithPlayerNum(int players);
    void ResetPlayerInfo();
    void SetResNextTime(int) {}
    void ShowBankrupt(bool) {}
    void ShowGameEndAuto(int) {}

    int GetScreenPosition() const { return m_iPosition; }
    bool GetOwnSeatFlag() const { return m_bOwnSeat; }
    int GetClientSeat() const { return m_iClientSeat; }
    int GetServerSeat() const { return m_iServerSeat; }
    int GetCardNum() const { return m_iCardNum; }
    int GetLeftTime() const { return m_iLeftTime; }
    VexaUserIcon* GetUserIcon() const { return m_pUserIcon; }
    eng::ui::Button* GetHeadButton() const { return m_pHeadBtn; }
    eng::Label* GetNameLabel() const { return m_pNameLabel; }
    eng::Label* GetMoneyLabel() const { return m_pMoneyLabel; }
    eng::Scale9Sprite* GetMoneyBg() const { return m_pMoneyBg; }
    eng::Sprite* GetVipSprite() const { return m_pVipSprite; }
    eng::Sprite* GetTuoGuanMask() const { return m_pTuoGuanMask; }
    eng::Sprite* GetCardBack() const { return m_pCardBack; }
    eng::Label* GetCardNumLabel() const { return m_pCardNumLabel; }
    eng::Node* GetResultCardNode() const { return m_pResultCardNode; }
    eng::Node* GetTestCardNode() const { return m_pTestCardNode; }
    eng::spine::SkeletonAnimation* GetTurnGlow() const { return m_pTurnGlow; }
    eng::spine::SkeletonAnimation* GetLastCardHint() const { return m_pLastCardHint; }
    eng::ProgressTimer* GetProgress() const { return m_pProgress; }
    eng::Label* GetCountLabel() const { return m_pCountLabel; }
    eng::Node* GetRingNode() const { return m_pRingNode; }
    eng::Label* GetAddMoneyLabel() const { return m_pAddMoneyLabel; }

private:
    bool IsOwnSeat() const { return m_iClientSeat == 1; }
    void ReportAni(int id, int state);
    // Whether the node exists and is on the running scene.
    static bool Live(eng::Node* node);
    void PlaceTopSeat();
    void PlaceSideSeat(int position);
    void FollowCardBack();
    void ClearCountdown();
    void PulseCountLabel();
    void PlayHeadEffect(const char* name, const char* sound);
    void PlaceCardSprites(eng::Node* holder, const std::vector<char>& cards, bool animate, eng::Vec2 offset);

    int m_iPosition = 1;
    int m_iClientSeat = 0;
    bool m_bOwnSeat = false;
    int m_iServerSeat = -1;
    int m_iCardNum = 0;
    eng::Vec2 m_HalfWin;
    QZIGameCallBack* m_pCallBack = nullptr;
    VexaUserIcon* m_pUserIcon = nullptr;
    eng::ui::Button* m_pHeadBtn = nullptr;
    eng::Scale9Sprite* m_pMoneyBg = nullptr;
    eng::Label* m_pNameLabel = nullptr;
    eng::Label* m_pMoneyLabel = nullptr;
    eng::Sprite* m_pVipSprite = nullptr;
    eng::Sprite* m_pTuoGuanMask = nullptr;
    eng::Sprite* m_pCardBack = nullptr;
    eng::Node* m_pResultCardNode = nullptr;
    eng::Node* m_pTestCardNode = nullptr;
    eng::Label* m_pCardNumLabel = nullptr;
    int m_iLeftTime = 0;
    eng::spine::SkeletonAnimation* m_pTurnGlow = nullptr;
    eng::spine::SkeletonAnimation* m_pLastCardHint = nullptr;
    eng::ProgressTimer* m_pProgress = nullptr;
    eng::Label* m_pCountLabel = nullptr;
    eng::Node* m_pRingNode = nullptr;
    eng::Label* m_pAddMoneyLabel = nullptr;
};

} // namespace ns_vudu_plus
