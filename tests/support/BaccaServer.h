#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "BaccaMessages.h"
#include "GameTestServer.h"

namespace eng::test {

// Bacca vudu's scripted server on the game test server: keeps the player's coin ledger, answers
// every bet request (0xA005) on the second socket (0xA006, accepted or refused), plays the other
// players' bets (0xA004), deals scripted hands (0xA002) and settles (0xA003).
class BaccaServer {
public:
    explicit BaccaServer(GameTestServer& server) : m_server(server) {}

    void setCoins(int64_t coins) { m_coins = coins; }
    int64_t coins() const { return m_coins; }
    const bacca::Areas& ownBets() const { return m_own; }
    const bacca::Areas& totals() const { return m_totals; }
    std::size_t betRequests() const { return m_seen; }

    // The next bet requests are refused with these results (0 accepts), one each.
    void refuseNext(int result) { m_refusals.push_back(result); }
    // Answers the bet requests received since the last call; the number answered.
    int answerBets();

    void feed(const std::string& message);
    void startRound(int endTime);
    void othersBet(const bacca::Areas& added, int online);
    void stop(const bacca::Hand& banker, const std::array<bacca::Hand, 4>& areas, int online = 12);
    // Settles the dealt round by the hands' points; the result sent.
    bacca::Result settle(int nextTime);

    // The points of a card byte and of a hand, and an area's multiplier against the banker.
    static int cardPoint(int card);
    static int handPoint(const bacca::Hand& hand);
    static int times(int area, int banker);

private:
    GameTestServer& m_server;
    std::size_t m_seen = 0;
    int64_t m_coins = 0;
    bacca::Areas m_own{};
    bacca::Areas m_totals{};
    std::deque<int> m_refusals;
    bacca::Hand m_banker{};
    std::array<bacca::Hand, 4> m_hands{};
};

} // namespace eng::test
