#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "games/table_frame/CountdownPulse.h"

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

namespace ns_vudu_common {

// The parts every Vudu table seat shares: avatar, name, coins, VIP badge, robot mark, the card
// back with the cards held, the turn glow and countdown ring, coin change, last-card hint, head
// effects, emotes and the cards laid out at the end of a game. The games place and word them.
class VuduSeatWidget : public TKGameLayer {
public:
    static constexpr int kCountdownTimer = 101;
    static constexpr int kAutoPlayTimer = 102;
    static constexpr int kRobotUserId = 101;
    static constexpr int kEmoteCount = 9;
    static constexpr int kMaxShownCards = 40;

    VuduSeatWidget();
    ~VuduSeatWidget() override;

    void initSprite();
    void onExit() override;
    void OnTimer(int id) override;
    virtual void OnClickUserIcon(eng::Ref* sender);

    // A seat's place on the table by side (0 left, 1 bottom, 2 right, 3 top).
    static eng::Vec2 SeatPosition(int side);

    void SetPlayerInfo(QZA_PlayerNode* player);
    void CallFuncAddMoneyAniEnd();
    void AddCards(int n);
    void ShowLastCardEffect(bool on);
    void ShowTuoGuan(int on);
    void ShowTastCards(std::vector<char> cards);
    void ShowFaceAni(int index);
    void PlayEffect1();
    void PlayEffect8();
    void SetResNextTime(int) {}
    void ShowBankrupt(bool) {}
    void ShowGameEndAuto(int) {}

    // Implemented by each game with its own wording.
    virtual void UpdateCardNum(int n, bool hint) = 0;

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
    eng::Label* GetAddMoneyLabel() const { return m_pAddMoneyLabel; }

protected:
    // The name shown for a player.
    virtual std::string ShownName(const QZA_PlayerNode& player) const;
    // Whether the table is in a running match (the last seconds of the own turn warn).
    virtual bool TablePlaying() const = 0;
    // The glow under the seat while it is on turn.
    virtual eng::spine::SkeletonAnimation* CreateTurnGlow() = 0;

    bool IsOwnSeat() const { return m_iClientSeat == 1; }
    void ReportAni(int id, int state);
    // Whether the node exists and is on the running scene.
    static bool Live(eng::Node* node);
    // Builds the seat's widgets once; ringName names the node that turns with the countdown.
    void BuildSeat(const char* ringName);
    // Starts a turn's glow and flash; false when the turn has no time (nothing more to show).
    bool BeginTurn(int seconds);
    void StartAutoPlay(float delay);
    // The countdown ring, number and spark for seconds; spark may be null.
    void StartCountdown(int seconds, eng::spine::SkeletonAnimation* spark);
    // The seat moved to the top, or to a side (the name centred under the avatar or beside it).
    void PlaceTopSeat();
    void PlaceSideSeat(int side, bool nameCentred);
    void ClearCountdown();
    void PulseCountLabel();
    void ShowMoneyChange(long long change);
    void PlayHeadEffect(const char* name, const char* sound);
    void PopCardAddPicture(const std::string& frame, const char* name);
    void PlaceCardSprites(eng::Node* holder, const std::vector<char>& cards, bool animate, eng::Vec2 offset);
    // The score of the shown cards floats up; done runs when it has faded.
    void FloatScore(const std::string& text, std::function<void()> done);
    void FollowCardBack();
    // Clears what a game left on the seat (cards, coin change, hint, bubble, robot mark).
    void ClearSeat();

    int m_iSide = 1;
    int m_iClientSeat = 0;
    int m_iServerSeat = -1;
    int m_iCardNum = 0;
    int m_iLeftTime = 0;
    int m_iVipLevel = 0;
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
    eng::spine::SkeletonAnimation* m_pTurnGlow = nullptr;
    eng::spine::SkeletonAnimation* m_pLastCardHint = nullptr;
    eng::ProgressTimer* m_pProgress = nullptr;
    eng::Label* m_pCountLabel = nullptr;
    eng::Node* m_pRingNode = nullptr;
    eng::Label* m_pAddMoneyLabel = nullptr;

private:
    CountdownPulse m_countPulse{1.1f, 1.0f};
};

} // namespace ns_vudu_common
