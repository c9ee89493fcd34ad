#pragma once

#include "games/betting_frame/QZB_GameLogic.h"

namespace ns_bacca_vudu {

class BaccaVuduGameView;

// Bacca vudu's logic: routes the game's messages to its view, each inside one hold.
class BaccaVuduGameLogic : public ns_bgame_qz_game::QZB_GameLogic {
public:
    enum : uint16_t {
        kStartBet = 0xA001,
        kStopBet = 0xA002,
        kGameResult = 0xA003,
        kOtherBet = 0xA004,
        kBetReq = 0xA005,
        kBetRes = 0xA006,
        kTableInfo = 0xA007,
    };
    static constexpr uint8_t kGameVersion = 2;

    explicit BaccaVuduGameLogic(BaccaVuduGameView* view);
    const char* GetLogClassName() const override { return "BaccaVuduGameLogic"; }

    void CallBackHandleMainSocketNetMsg(char* msg, int len) override;
    void CallBackHandleAllSocketNetMsg(char* msg, int len) override;

private:
    BaccaVuduGameView* m_pGameView;
};

} // namespace ns_bacca_vudu
