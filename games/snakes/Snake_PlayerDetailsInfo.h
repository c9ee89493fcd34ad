#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;
struct QZA_PlayerNode;

namespace eng {
class Scale9Sprite;
class Touch;
class Event;
} // namespace eng

namespace ns_snake_chess {

// The snakes player card: avatar, ID, gender, name, coins, games and win rate; any touch
// closes it. One per process.
class Snake_PlayerDetailsInfo : public TKGameLayer {
public:
    static constexpr const char* kSheet = "userinfo/sal_game_userinfo_res.plist";

    static Snake_PlayerDetailsInfo* sharePlayerDetailsInfo();

    void ShowPlayerDetailsInfo(QZA_PlayerNode* player, TKGameLayer* parent, QZIGameCallBack* cb, int seat,
                               eng::Vec2 pos, bool, int z);
    void ClosePlayerDetailsInfo(bool);
    void CallFuncClose() { ClosePlayerDetailsInfo(false); }
    void onEnter() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    const char* GetLogClassName() const override { return "Snake_PlayerDetailsInfo"; }

    // Games won in percent of games played, whole; 0 without games.
    static int WinRate(int won, int played);

    eng::Scale9Sprite* GetBackground() const { return m_pBackground; }
    int GetSeat() const { return m_iSeat; }
    int GetUserId() const { return m_iUserId; }

private:
    Snake_PlayerDetailsInfo();
    void Build(const QZA_PlayerNode& player);

    eng::Scale9Sprite* m_pBackground = nullptr;
    TKGameLayer* m_pParent = nullptr;
    QZIGameCallBack* m_pCallBack = nullptr;
    int32_t m_iSeat = -1;
    int32_t m_iUserId = 0;
};

extern Snake_PlayerDetailsInfo* g_pPlayerDetailsInfo;

} // namespace ns_snake_chess
