#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameTestServer.h"
#include "LuckyFootballMessages.h"

namespace eng::test::football {

// The lucky-football side of a GameTestServer: keeps the player's coin ledger and the running
// series, sends the table notice after each authentication and answers the shots and the
// collect that a test scripts, computed from the ledger.
class LuckyFootballServer {
public:
    LuckyFootballServer(GameTestServer& server, int userId, int64_t coins);

    void setTables(const ModeTable& standard, const ModeTable& challenge, const ModeTable& hard);
    // The player's coins on the ledger; a notice set up afterwards sends them in the player record.
    void setCoins(int64_t coins) { m_coins = coins; }
    // The own player record (the ledger's coins) and the notice sent after every
    // authentication: its stake and mode, the ledger's step.
    void noticeOnEntry(int64_t stake, int mode);
    // A series already running: the notice carries this step (winnings follow the tables).
    void resumeSeries(int64_t stake, int mode, int step);

    // Answers to the next shots, in order: goal or miss. The stake and mode are those the
    // client will send; the ledger takes the stake at step 0 and pays at step 5.
    void scriptShots(const std::vector<bool>& goals, int64_t stake, int mode);
    // The answer to the next collect: the winnings of the series so far.
    void scriptCollect();

    int64_t coins() const { return m_coins; }
    int step() const { return m_step; }
    int64_t winnings() const { return m_win; }
    // The shots the client sent, in order.
    std::vector<ShotRequest> shots() const;

private:
    int64_t Winnings(int64_t stake, int mode, int step) const;

    GameTestServer& m_server;
    int m_userId;
    ModeTable m_tables[3];
    int64_t m_coins;
    int m_step = 0;
    int64_t m_stake = 0;
    int m_mode = 0;
    int64_t m_win = 0;
};

} // namespace eng::test::football
