#pragma once

#include "games/betting_frame/QZB_GameLogic.h"

namespace ns_lucky_football {

class LuckyFootballGameView;

// The lucky-football logic: the frame's logic and network manager, routing the game's three
// server messages to its view with a hold around each.
class LuckyFootballGameLogic : public ns_bgame_qz_game::QZB_GameLogic {
public:
    enum : uint16_t { kGameStart = 0xA001, kShotReq = 0xA002, kBetRes = 0xA003, kCollectReq = 0xA004, kTableNotice = 0xA005 };
    static constexpr uint8_t kGameVersion = 2;

    explicit LuckyFootballGameLogic(LuckyFootballGameView* view);
    const char* GetLogClassName() const override { return "LuckyFootballGameLogic"; }

    void CallBackHandleMainSocketNetMsg(char* msg, int len) override;
    void CallBackHandleAllSocketNetMsg(char* msg, int len) override;

private:
    LuckyFootballGameView* m_pGameView;
};

} // namespace ns_lucky_football
