/*
 * Plays the server side of a betting round and keeps the coin ledger that goes with it. startRound
 * clears the bets, answerBets and othersBet add to them, stop stores the dealt hands, and settle
 * pays out from those stored bets and hands. Bet answers leave on the second socket, the other
 * messages on the main one.
 */
#include "BaccaServer.h"

#include <cstring>

#include "TcpTestServer.h"

namespace eng::test {

int BaccaServer::answerBets()
{
    // The full list is fetched on every call and m_seen marks where to resume: with 3 answered and
    // 5 received, this call answers 2.
    const std::vector<std::string> requests = GameTestServer::withId(m_server.mainMessages(), 0xA005);
    int answered = 0;
    for (; m_seen < requests.size(); ++m_seen, ++answered) {
        const std::string& request = requests[m_seen];
        int32_t area = 0;
        int64_t amount = 0;
        // A shorter request keeps amount 0 and is therefore refused below.
        if (request.size() >= 24) {
            std::memcpy(&area, request.data() + 12, 4);
            std::memcpy(&amount, request.data() + 16, 8);
        }
        int result = 0;
        // One queued result is used up per request, even a 0, which still has to pass the checks
        // below.
        if (!m_refusals.empty()) {
            result = m_refusals.front();
            m_refusals.pop_front();
        }
        // A scripted refusal keeps its own code, otherwise a bad bet gets 4. This also keeps the
        // area within the arrays indexed below.
        if (area < 0 || area > 3 || amount <= 0 || amount > m_coins)
            result = result ? result : 4;
        if (result == 0) {
            m_coins -= amount;
            m_own[static_cast<std::size_t>(area)] += amount;
            m_totals[static_cast<std::size_t>(area)] += amount;
        }
        m_server.second().feed(tcpFrame(bacca::betRes(result, area, amount)));
    }
    return answered;
}

void BaccaServer::feed(const std::string& message) { m_server.main().feed(tcpFrame(message)); }

void BaccaServer::startRound(int endTime)
{
    m_own = {};
    m_totals = {};
    feed(bacca::startBet(endTime));
}

void BaccaServer::othersBet(const bacca::Areas& added, int online)
{
    for (std::size_t a = 0; a < 4; ++a)
        m_totals[a] += added[a];
    // Sends the running totals, own bets included, not just the added amounts.
    feed(bacca::otherBet(m_totals, online));
}

void BaccaServer::stop(const bacca::Hand& banker, const std::array<bacca::Hand, 4>& areas, int online)
{
    m_banker = banker;
    m_hands = areas;
    feed(bacca::stopBet(banker, areas, online));
}

int BaccaServer::cardPoint(int card)
{
    if (card > 69)
        return 20;
    if (card < 0)
        return 0;
    // Cards 0 to 13 give 2 to 28 in steps of two; from 14 on the points run 1 to 14 and repeat, so
    // 14 gives 1 and 27 gives 14.
    return card <= 13 ? 2 * card + 2 : card % 14 + 1;
}

int BaccaServer::handPoint(const bacca::Hand& hand)
{
    int points = 0;
    for (int card : hand)
        points += cardPoint(card);
    return points;
}

// The winner's points set the size, the sign tells who won: 55 against 40 gives 2, 40 against 55
// gives -2.
int BaccaServer::times(int area, int banker)
{
    if (area == banker)
        return 0;
    if (area > banker)
        return area <= 50 ? 1 : area <= 60 ? 2 : 3;
    return banker <= 50 ? -1 : banker <= 60 ? -2 : -3;
}

bacca::Result BaccaServer::settle(int nextTime)
{
    bacca::Result result;
    const int banker = handPoint(m_banker);
    for (std::size_t a = 0; a < 4; ++a) {
        const int64_t bet = m_own[a];
        const int m = times(handPoint(m_hands[a]), banker);
        // The stake already left m_coins when the bet was accepted. A bet of 100 at 2 pays back
        // 300, a tie returns 100, and at -3 another 200 is taken.
        if (m > 0)
            result.payouts[a] = bet + bet * m;
        else if (m == 0)
            result.payouts[a] = bet;
        else
            m_coins -= bet * (-m - 1); // a loss of two or three times takes the rest of it
        m_coins += result.payouts[a];
        result.winnings += result.payouts[a];
        // Net leaves out returned stakes, unlike winnings: 100 won at 2 and 100 lost at 3 give
        // winnings 300 and net -100.
        result.net -= m < 0 ? bet * -m : 0;
        result.net += m > 0 ? bet * m : 0;
    }
    result.coins = m_coins;
    result.nextTime = nextTime;
    result.totals = m_totals;
    feed(bacca::gameResult(result));
    return result;
}

} // namespace eng::test
