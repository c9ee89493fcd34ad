#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"
#include "games/snakes/SnakeMessages.h"

namespace ns_snake_chess {

// What the board asks of the game view: its requests, the seat places, the coupon flight and the
// prop bubble. The game view implements it; the board keeps it as a plain pointer.
class Snake_BoardHost {
public:
    virtual ~Snake_BoardHost() = default;

    // The node the prop card is added to.
    virtual eng::Node* GetHostNode() = 0;
    // Sends one record on the main socket.
    virtual void SendBoardMsg(const std::string& record, unsigned short id) = 0;
    virtual void SendRandSezi() = 0;
    virtual void SendRandSezi(int value) = 0;
    // World positions: a seat panel's place and the current player's dice start.
    virtual eng::Vec2 GetPlayerPosition(int seat) = 0;
    virtual eng::Vec2 GetRPPosition() = 0;
    virtual void FlyRpAction(const SnakeMapEvent& e, const eng::Vec2& from, const std::function<void()>& done) = 0;
    virtual void ShowPropTips(const eng::Vec2& world, const std::string& text) = 0;
    virtual void ClosePropTips() = 0;
    virtual void Test() {}
};

} // namespace ns_snake_chess
