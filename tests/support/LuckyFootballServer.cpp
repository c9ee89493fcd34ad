#include "LuckyFootballServer.h"

#include <cstdlib>

#include "BettingMessages.h"

namespace eng::test::football {

LuckyFootballServer::LuckyFootballServer(GameTestServer& server, int userId, int64_t coins)
    : m_server(server), m_userId(userId), m_coins(coins)
{
}

void LuckyFootballServer::setTables(const ModeTable& standard, const ModeTable& challenge, const ModeTable& hard)
{
    m_tables[0] = standard;
    m_tables[1] = challenge;
    m_tables[2] = hard;
}

void LuckyFootballServer::noticeOnEntry(int64_t stake, int mode)
{
    resumeSeries(stake, mode, m_step);
}

void LuckyFootballServer::resumeSeries(int64_t stake, int mode, int step)
{
    TableNotice notice;
    notice.stake = stake;
    notice.mode = mode;
    notice.step = step;
    for (int i = 0; i < 3; ++i)
        notice.tables[i] = m_tables[i];
    m_step = step;
    m_stake = stake;
    m_mode = mode;
    m_win = Winnings(stake, mode, step);
    betting::PlayerRecord own;
    own.userId = m_userId;
    own.coins = m_coins;
    m_server.setReplies(GameTestServer::kAuthenReq, {betting::playerInfo(own), tableNotice(notice)});
}

int64_t LuckyFootballServer::Winnings(int64_t stake, int mode, int step) const
{
    if (step < 1 || mode < 0 || mode > 2)
        return 0;
    std::string text = m_tables[mode].mags;
    for (int i = 1; i < step; ++i) {
        const std::size_t next = text.find(';');
        if (next == std::string::npos)
            return 0;
        text = text.substr(next + 1);
    }
    return stake * std::atoll(text.c_str()) / 10;
}

void LuckyFootballServer::scriptShots(const std::vector<bool>& goals, int64_t stake, int mode)
{
    for (bool goal : goals) {
        if (m_step == 0) {
            m_coins -= stake;
            m_stake = stake;
            m_mode = mode;
        }
        BetResult result;
        result.goal = goal ? 1 : 0;
        m_step = goal ? m_step + 1 : 0;
        result.step = m_step;
        m_win = goal ? Winnings(m_stake, m_mode, m_step) : 0;
        result.winnings = m_win;
        if (m_step >= 5) {
            result.finished = 1;
            m_coins += m_win;
            m_step = 0;
            m_win = 0;
        }
        m_server.queueReplies(kShotReq, {betResult(result)});
    }
}

void LuckyFootballServer::scriptCollect()
{
    BetResult result;
    result.collected = 1;
    result.winnings = m_win;
    m_coins += m_win;
    m_step = 0;
    m_win = 0;
    m_server.queueReplies(kCollectReq, {betResult(result)});
}

std::vector<ShotRequest> LuckyFootballServer::shots() const
{
    std::vector<ShotRequest> out;
    for (const std::string& bytes : GameTestServer::withId(m_server.mainMessages(), kShotReq)) {
        ShotRequest shot;
        if (readShot(bytes, shot))
            out.push_back(shot);
    }
    return out;
}

} // namespace eng::test::football
