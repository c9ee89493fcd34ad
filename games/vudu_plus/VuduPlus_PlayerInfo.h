#pragma once

#include <vector>

#include "games/vudu_common/VuduSeatWidget.h"

namespace ns_vudu_plus {

// One seat of the Vudu plus table: avatar, name, coins, VIP badge, robot mark, the card back
// with the cards held, the turn ring and countdown, coin change, last-card hint, avatar
// effects, emotes, chat bubble and the hand shown at the end of a game.
class VuduPlus_PlayerInfo : public ns_vudu_common::VuduSeatWidget {
public:
    VuduPlus_PlayerInfo();
    ~VuduPlus_PlayerInfo() override;
    static VuduPlus_PlayerInfo* create();

    void initPlayerInfo(int clientSeat, int ownSeat, QZIGameCallBack* callback);
    void onEnter() override;
    const char* GetLogClassName() const override { return "VuduPlus_PlayerInfo"; }

    static eng::Vec2 GetPosition(int position);
    static eng::Vec2 GetPositionGaming(int seat);

    void ShowMoney(bool on);
    void UpdateMoney(long long coins, long long change);
    void UpdateCardNum(int n, bool hint) override;
    eng::Vec2 GetCardBackPosition() const;
    void SetSendCardTime(int seconds, float autoDelay);
    void ShowAllCards(std::vector<char> cards, bool report);
    void ShowChatText(const char* text);
    void PlayEffect14(bool withPicture, int count);
    void ResetPosition();
    void ResetPositionWithPlayerNum(int players);
    void ResetPlayerInfo();

    int GetScreenPosition() const { return m_iSide; }
    bool GetOwnSeatFlag() const { return m_bOwnSeat; }
    eng::Node* GetRingNode() const { return m_pRingNode; }

protected:
    bool TablePlaying() const override;
    eng::spine::SkeletonAnimation* CreateTurnGlow() override;

private:
    bool m_bOwnSeat = false;
    eng::Vec2 m_HalfWin;
};

} // namespace ns_vudu_plus
