#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CrashMessages.h"
#include "GameTestServer.h"

namespace eng::test {

// The crash game's scripted server on a GameTestServer: keeps the player's coin ledger, answers
// bets (0xA004) with 0xA005, cash-outs (0xA007) with 0xA008 and coin requests (0xE018) from the
// ledger, and runs the rounds the test asks for. serve() handles what arrived since its last call.
class CrashTestServer {
public:
    struct Bet {
        int64_t amount = 0;
        int autoRatio = 0;
        bool live = false;
        bool won = false;
    };

    CrashTestServer(GameTestServer& server, int64_t coins) : m_server(server), m_ledger(coins) {}

    // Handles the requests received since the last call; returns how many.
    int serve();
    // The next bet on the slot is refused (refund = its amount).
    void refuseNextBet(int slot) { m_refuse[slot & 1] = true; }
    // The next win notice (0xA008) goes out twice, as a repeating server sends it.
    void repeatNextWin() { m_repeatWin = true; }

    void startBetting(int seconds = 5);
    void stopBetting();
    // A flight report at the multiplier; live bets with an automatic cash-out at or below it win.
    void fly(int ratio, int flightTime);
    // The crash at the multiplier: live bets are lost.
    void crash(int ratio, int flightTime);
    // Round over, with the history and a ranking on the second socket.
    void endRound();

    int64_t ledger() const { return m_ledger; }
    const Bet& bet(int slot) const { return m_bets[slot & 1]; }
    const std::vector<int>& history() const { return m_history; }
    int ratio() const { return m_ratio; }
    // Pieces this server fed on the main socket.
    std::size_t fed() const { return m_fed; }
    // The coins the player ends with: the ledger in a 0xE018 answer.
    std::string refreshUser() const;

private:
    void feed(const std::string& message);
    void win(int slot, int ratio);

    GameTestServer& m_server;
    int64_t m_ledger;
    std::size_t m_seen = 0;
    std::size_t m_fed = 0;
    Bet m_bets[2];
    bool m_refuse[2] = {false, false};
    bool m_repeatWin = false;
    int m_ratio = 100;
    std::vector<int> m_history;
};

} // namespace eng::test
