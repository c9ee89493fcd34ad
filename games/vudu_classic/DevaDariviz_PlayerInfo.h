#pragma once

#include <vector>

#include "games/vudu_common/VuduSeatWidget.h"

namespace ns_vudu_classic {

// One seat of the table: avatar, name, coins, VIP badge, cards held, auto-play mark, turn timer,
// head effects, emotes, coin change and the cards left at the end of a match.
class DevaDariviz_PlayerInfo : public ns_vudu_common::VuduSeatWidget {
public:
    DevaDariviz_PlayerInfo();
    ~DevaDariviz_PlayerInfo() override;
    static DevaDariviz_PlayerInfo* create();

    void initSprite();
    void initPlayerInfo(int clientSeat, int ownFlag, QZIGameCallBack* callback);
    void onEnter() override;
    const char* GetLogClassName() const override { return "DevaDariviz_PlayerInfo"; }

    static eng::Vec2 GetPosition(int side);
    static eng::Vec2 GetPositionGaming(int seat);

    void UpdateMoney(long long money, long long change);
    void UpdateCardNum(int count, bool hint) override;
    eng::Vec2 GetCardBackPosition() const;
    void ShowMoney(bool on);
    void ResetPositionWithPlayerNum(int playerCount);
    void ResetPosition();
    void SetSendCardTime(int seconds, float autoDelay);
    void PlayEffect14(bool plusOne);
    void ShowAllCards(std::vector<char> cards, bool last);
    void ShowChatText(const char* text);
    void ResetPlayerInfo();

    int GetDirection() const { return m_iSide; }
    // Offline: the cards this seat holds (the robots play from it, the result counts it).
    std::vector<signed char> m_vcHandCards;
    eng::Node* GetTimerDecor() const { return m_pRingNode; }

protected:
    std::string ShownName(const QZA_PlayerNode& player) const override;
    bool TablePlaying() const override;
    eng::spine::SkeletonAnimation* CreateTurnGlow() override;

private:
    int m_iOwnFlag = 0;
};

} // namespace ns_vudu_classic
