#pragma once

namespace ns_snake_chess {

class Snake_PlayerNode;

// What the snakes screens reach in the view beyond the two callback interfaces.
class Snake_ScreenHost {
public:
    // The seat panel of a client seat; null when the view has none.
    virtual Snake_PlayerNode* GetPlayerNode(int clientSeat) = 0;
    // Sends the continue request of a play-again table (0xA016).
    virtual void SendContinue() = 0;

protected:
    ~Snake_ScreenHost() = default;
};

} // namespace ns_snake_chess
