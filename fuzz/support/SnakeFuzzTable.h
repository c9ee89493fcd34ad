#pragma once

// The snakes-and-ladders table of the fuzz targets: the own player on server seat 1.
#include "fuzz/support/TableFuzz.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/snakes/Snake_GameWordTips.h"
#include "games/snakes/Snake_TableInfo.h"

namespace tablefuzz {

struct SnakeGame {
    using View = ns_snake_chess::SnakeChessGameView;
    using Model = ns_snake_chess::Snake_TableInfo;
    static constexpr int kOwnServerSeat = 1;
    // Frames of 0.2 s: the moves' animations need no finer steps, and each frame steps every
    // skeleton on the table.
    static constexpr float kStep = 2 * kFrame;
    static constexpr int kMaxFrames = 60;
    static constexpr int kResultFrames = 10; // the result screen shows 1.5 s after the notice
    static constexpr uint16_t kResultId = ns_snake_chess::kMsgResult;
    // Each result notice puts up a screen of its own, and a banner that leaves after 1.2 s.
    static constexpr const char* kLeftovers[] = {View::kResultName, "result_banner"};
    // The table put back is drawn: the lists a draw keeps for the nodes the reset built come
    // with the reset, not with the next input's draw, which would then have allocated more than
    // it freed (a board a start only drew on stays) and run again for the leak check.
    static constexpr bool kDrawReset = true;
    static Model* model() { return Model::GetInstance(); }
    static void registerView() { View::RegisterGameView(); }
    static void prepare(Model* model)
    {
        model->SetTablePlayerMax(2);
        model->m_lRoomStake = 100;
    }
    // The matching screen, as a taken seat brings it: the game start plays its match on it and
    // lets the lock go when it ends.
    static void sitDown(View* view) { view->PlayerSitDownOK(0); }
    // The full reset clears the board itself; the result screens are leftovers.
    static void endMatch(View*) {}
    // The resets hide the bubble over the own panel; its rise and fall would run on into the
    // next input. So would a word tip's count-down and the network test that a table
    // information started (the view's exit ends both).
    static void resetInPlace(View* view)
    {
        view->StopNetTest();
        if (ns_snake_chess::g_pGameWordTips)
            ns_snake_chess::g_pGameWordTips->CloseGameWordTips(false);
        eng::Node* tips = view->GetHereTips();
        if (!tips)
            return;
        tips->stopAllActions();
        tips->setScale(1);
        if (eng::Node* pos = view->GetRootNode()->getChildByName("Node_pos1"))
            tips->setPosition(pos->getPosition() + eng::Vec2(0, 100));
    }
    static void handOver(View*, View*) {}
    static void holdSheets() {}
};

} // namespace tablefuzz

namespace snakefuzz {
using ns_snake_chess::SnakeChessGameView;
using ns_snake_chess::Snake_TableInfo;
using tablefuzz::kFrame;
using tablefuzz::releaseSingletons;
using tablefuzz::setGlobals;
using Fuzz = tablefuzz::FuzzTable<tablefuzz::SnakeGame>;
using Table = Fuzz::Table;
inline Table& table() { return Fuzz::table(); }
inline void reset(Table& t) { Fuzz::reset(t); }
inline bool resettable(const Table& t) { return Fuzz::resettable(t); }
inline void settle(const Table& t) { Fuzz::settle(t); }
inline void hand(const Table& t, std::string& bytes) { Fuzz::hand(t, bytes); }
inline void deliver(const Table& t, std::string& bytes)
{
    const bool blocked = Fuzz::blocked();
    Fuzz::hand(t, bytes);
    if (blocked)
        Fuzz::drawLater();
    else
        Fuzz::settle(t);
}
} // namespace snakefuzz
