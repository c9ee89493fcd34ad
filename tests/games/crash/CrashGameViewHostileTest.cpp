// The hostile round against the crash screen: bad variants of the crash messages and bad frames
// mid-round, with a bet riding.
#include <sstream>

#include "support/BettingHostileClient.h"
#include "tests/games/crash/CrashViewFixture.h"

namespace crashview {
namespace {

using eng::test::HostileMessage;
using eng::test::HostileRound;

class CrashHostileTest : public CrashViewTest {
protected:
    // An ASSERT in here leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. It ends with slot 0's bet live on the server and the hold count at
    // 0; the tests' closing checks for 0 rely on that start.
    void enterRunningRound()
    {
        server.setEchoNetTest(false);
        server.setReplies(eng::test::GameTestServer::kAuthenReq, {bettingview::betting::gameInfo(3)}); // each login
        ASSERT_NO_FATAL_FAILURE(enterCrash());
        crashServer.startBetting(5);
        ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
        tapBet(0);
        ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
        settle();
        ASSERT_TRUE(allFedWritten());
        round = std::make_unique<HostileRound>(server, Client());
        ASSERT_EQ(0, lock());
    }

    eng::test::HostileClient Client()
    {
        eng::test::HostileClient client =
            eng::test::bettingHostileClientOf<CrashGameView>(host, [this] { return crashView; });
        client.state = [this] { return State(); };
        client.reconnect = [this] {
            later.boxAction();
            host.stepSeconds(0.2);
        };
        client.ready = [this] {
            // Authenticated again: the loss box's hold is released by the answer.
            return host.pumpUntil([&] { return crashView->GetLogic()->IsAllSocketConnect() && crashView->GetNetworkLost() == 0 && lock() == 0;
            });
        };
        return client;
    }

    // Writes the room's values and both panels' states into one string, so two moments can be
    // compared as text. A field left out of it can change unnoticed.
    std::string State()
    {
        std::ostringstream out;
        const CrashGameRoomInfo* r = room();
        out << "state " << r->GetState() << " coins " << r->m_stSelf.m_llMoney << " waiting " << r->m_llWaitingMoney
            << " target " << r->m_iTargetRatio << " high " << r->m_iHighRatio1 << ' ' << r->m_iHighRatio2 << " list";
        for (int64_t amount : r->m_vcBetList)
            out << ' ' << amount;
        out << " history";
        for (int32_t value : r->m_vcHistory)
            out << ' ' << value;
        for (int i = 0; i < 2; ++i) {
            const auto& s = r->m_vcSlots[i];
            // The five flags print without gaps, in the order auto cash-out, auto bet, cashed,
            // placed, queued: a plain placed bet reads 00010.
            out << "\nslot " << s.llAmount << ' ' << s.iIndex << ' ' << s.iAutoRatio << ' ' << s.bAutoCashOut << s.bAutoBet
                << s.bCashed << s.bPlaced << s.bQueued << " panel " << panel(i)->GetState();
        }
        return out.str();
    }

    std::unique_ptr<HostileRound> round;
};

// The test also sends each message in its valid form, so the table has to fit the round in
// progress: state 1 and a bet of 5000 in slot 0, the slot the closing win is for.
std::vector<HostileMessage> CrashMessagesOfARound()
{
    crash::TableInfo table;
    table.state = 1;
    table.time = 4;
    table.coins = 9000;
    table.hasBet[0] = 1;
    table.amount[0] = 5000;
    table.history = {150, 320};
    return {
        HostileMessage("bet answer", crash::betRes(0, 0)).index(16, 4, 2),
        HostileMessage("refused cash-out", crash::resultNotice(1, 0, 0)).index(16, 4, 2),
        HostileMessage("history", crash::historyRatio(250, 300, {150, 250})),
        HostileMessage("table info", crash::tableInfo(table)),
        HostileMessage("flight", crash::gameState(150, 100)),
    };
}

// Nothing is applied from a bad message, the hold stays balanced and the round goes on.
TEST_F(CrashHostileTest, BadMessagesMidRoundChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningRound());
    for (const HostileMessage& message : CrashMessagesOfARound()) {
        // The valid form goes first and has to succeed; otherwise a dropped variant would prove
        // little, since the good form might be dropped as well.
        ASSERT_TRUE(round->sendWhole(message.valid)) << message.name;
        round->sendBadVariants(message);
    }
    EXPECT_EQ(0, lock());
    EXPECT_TRUE(crashView->GetLogic()->IsMainSocketConnect());
    // The round goes on: a win of the riding bet arrives.
    ASSERT_TRUE(round->sendWhole(crash::resultNotice(0, 0, 8000)));
    EXPECT_TRUE(room()->m_vcSlots[0].bCashed);
    EXPECT_EQ(8000, panel(0)->m_llLastWin);
}

TEST_F(CrashHostileTest, BadFramesEndInTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningRound());
    // No other message in this test carries 777, so finding it as the high ratio would mean that a
    // bad frame was applied. The 888 sent afterwards can likewise only come from the whole
    // message.
    const std::string message = crash::historyRatio(777, 0, {777});
    round->sendFrameAboveLimit(message);
    round->send64KiBFrame(message);
    round->disconnectMidFrame(message);
    EXPECT_NE(777, room()->m_iHighRatio1);
    ASSERT_TRUE(round->sendWhole(crash::historyRatio(888, 0, {888})));
    EXPECT_EQ(888, room()->m_iHighRatio1);
    EXPECT_EQ(0, lock());
}

} // namespace
} // namespace crashview
