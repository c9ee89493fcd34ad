/*
 * Plays the server's part in crash rounds over a GameTestServer, with the bets and the coins held
 * in memory. The test moves the round along with startBetting, fly, crash and endRound, while
 * client requests take effect only inside serve(). A bet must therefore be served before the fly()
 * that should pay it, and a cash-out is judged by the ratio in force when serve() runs.
 */
#include "CrashTestServer.h"

#include <cstring>

#include "BettingMessages.h"

namespace eng::test {

namespace {
template <typename T>
T At(const std::string& message, std::size_t offset)
{
    T value{};
    // A message too short for the field yields zero, so a bet without its amount is refused.
    if (message.size() >= offset + sizeof(T))
        std::memcpy(&value, message.data() + offset, sizeof(T));
    return value;
}
} // namespace

void CrashTestServer::feed(const std::string& message)
{
    m_server.main().feed(tcpFrame(message));
    ++m_fed;
}

std::string CrashTestServer::refreshUser() const { return betting::refreshUser(m_ledger, 0); }

int CrashTestServer::serve()
{
    const std::vector<std::string> received = m_server.mainMessages();
    int handled = 0;
    for (; m_seen < received.size(); ++m_seen) {
        const std::string& message = received[m_seen];
        const uint16_t id = gameMessageId(message);
        if (id == 0xA004) {
            const int slot = At<int32_t>(message, 12) & 1;
            const int64_t amount = At<int64_t>(message, 24);
            // A refused bet never touches the ledger: with 500 coins, a bet of 600 is answered
            // with a refund of 600 and 500 remain.
            if (m_refuse[slot] || amount <= 0 || amount > m_ledger) {
                m_refuse[slot] = false;
                feed(crash::betRes(1, slot, amount));
            } else {
                m_ledger -= amount;
                m_bets[slot] = Bet{amount, At<int32_t>(message, 16), true, false};
                feed(crash::betRes(0, slot));
            }
            ++handled;
        } else if (id == 0xA007) {
            const int slot = At<int32_t>(message, 12) & 1;
            const int ratio = At<int32_t>(message, 16);
            // Ratios are in hundredths, so 250 pays 2.5 times the bet. After crash() no bet is
            // live, and a late cash-out gets result 1.
            if (m_bets[slot].live && ratio >= 101 && ratio <= m_ratio)
                win(slot, ratio);
            else
                feed(crash::resultNotice(1, slot, 0));
            ++handled;
        } else if (id == 0xE018) {
            feed(refreshUser());
            ++handled;
        }
    }
    return handled;
}

void CrashTestServer::win(int slot, int ratio)
{
    Bet& bet = m_bets[slot];
    // Division rounds down: 150 coins at 133 pay 199.
    const int64_t payout = bet.amount * ratio / 100;
    m_ledger += payout;
    bet.live = false;
    bet.won = true;
    feed(crash::resultNotice(0, slot, payout));
    // Only the notice is repeated; the ledger is credited once.
    if (m_repeatWin)
        feed(crash::resultNotice(0, slot, payout));
    m_repeatWin = false;
}

void CrashTestServer::startBetting(int seconds)
{
    m_bets[0] = Bet();
    m_bets[1] = Bet();
    m_ratio = 100;
    feed(crash::startBet(1000, 1000 + seconds));
}

void CrashTestServer::stopBetting() { feed(crash::stopBet()); }

void CrashTestServer::fly(int ratio, int flightTime)
{
    m_ratio = ratio;
    feed(crash::gameState(ratio, flightTime));
    // An automatic cash-out pays its own ratio, not the reported one: set to 150, it pays 1.5
    // times the bet at fly(180).
    for (int slot = 0; slot < 2; ++slot)
        if (m_bets[slot].live && m_bets[slot].autoRatio >= 101 && m_bets[slot].autoRatio <= ratio)
            win(slot, m_bets[slot].autoRatio);
}

void CrashTestServer::crash(int ratio, int flightTime)
{
    m_ratio = ratio;
    for (Bet& bet : m_bets)
        bet.live = false;
    m_history.push_back(ratio);
    feed(crash::gameState(ratio, flightTime, true));
}

void CrashTestServer::endRound()
{
    feed(crash::gameResult());
    feed(crash::historyRatio(m_history.empty() ? 0 : m_history.back(), 0, m_history));
    // Lost bets keep their amount until the next startBetting, so they count in this total. The
    // ranking bypasses feed() and isn't counted by fed().
    m_server.second().feed(tcpFrame(crash::betRank(1, m_bets[0].amount + m_bets[1].amount, {})));
}

} // namespace eng::test
