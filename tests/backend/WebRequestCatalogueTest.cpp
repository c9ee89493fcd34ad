/*
 * Checks the requests themselves: the bytes of each record, and when HttpMgr holds a request back
 * instead of sending it. The catalogue test sends one request after another and compares
 * everything from offset 148 on with an expected body. The tests after it move the host clock or a
 * configuration flag and count what reached the back end. Requests travel asynchronously, so each
 * check first waits for the expected number of them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/backend/WebReplyFixture.h"

namespace backendtest {
namespace {

using eng::test::WebApiBackEnd;

class WebRequestCatalogueTest : public WebReplyFixture {
protected:
    // The only request that reached the back end.
    WebApiBackEnd::Request single()
    {
        EXPECT_TRUE(backEnd.waitForRequests(1));
        const std::vector<WebApiBackEnd::Request> seen = backEnd.requests();
        EXPECT_EQ(seen.size(), 1u);
        return seen.empty() ? WebApiBackEnd::Request() : seen[0];
    }
};

// Every record the client builds: its id, its size, its body and a valid signature.
TEST_F(WebRequestCatalogueTest, RecordsOfTheCatalogue)
{
    // The fields lie where the finished record has them: 7 at offset 148 and the text at 164,
    // which is 148 + 4 + 12. This matches the expected body of a number, 12 zeros and a text of
    // 20.
    char buyRecord[184] = {};
    buyRecord[148] = 7;
    buyRecord[164] = '9';
    // The size is that of the whole record: the mail request has 148 + 20 + 4 = 172 bytes. Texts
    // that are too long are cut so that an ending zero remains: 300 characters become 255 in a
    // field of 256, and 25 become 19 in a field of 20.
    struct Case {
        const char* name;
        std::function<int()> send;
        int msgType;
        std::size_t size;
        std::string body; // bytes from offset 148 (the rest must be zero)
    } cases[] = {
        {"relief", [] { return mgr()->SendGetReliefReq(); }, 10, 148, ""},
        {"bindings", [] { return mgr()->GetThirdBindInfo(); }, 35, 148, ""},
        {"mail, 13 digits", [] { return mgr()->SendGetMail(1234567890123LL, 3); }, 39, 172,
         Bytes().text("1234567890123", 20).i32(3).str()},
        {"mail reward", [] { return mgr()->GetMailReward("77"); }, 40, 168, Bytes().text("77", 20).str()},
        {"game list", [] { return mgr()->SendGetGameListReq(); }, 53, 156, Bytes().i32(0).i32(0).str()},
        {"push token", [] { return mgr()->SendFirebaseToken(std::string(300, 't').c_str()); }, 54, 404,
         Bytes().text(std::string(255, 't'), 256).str()},
        {"lookup", [] { return mgr()->SearchUserInfoById(99, 2); }, 55, 156, Bytes().i32(99).i32(2).str()},
        {"week card", [] { return mgr()->SendCollectWeekCard(9003); }, 64, 152, Bytes().i32(9003).str()},
        {"send coins", [] { return mgr()->SendMoneyRq(42, 5000000000LL); }, 69, 172,
         Bytes().i32(42).text("5000000000", 20).str()},
        {"invite", [] { return mgr()->GetInvitationActInfo(); }, 72, 152, Bytes().i32(1001).str()},
        {"props at login", [] { return mgr()->GetPropInfo(-1); }, 84, 184, Bytes().i32(-1).zeros(32).str()},
        {"buy prop", [&] { return mgr()->SendBuyProp(buyRecord); }, 85, 184,
         Bytes().i32(7).zeros(12).text("9", 20).str()},
        {"use prop", [] { return mgr()->SendUseProp(2, 501); }, 86, 156, Bytes().i32(2).i32(501).str()},
        {"referrer, 25 characters", [] { return mgr()->SendBindSpreaderID("ABCDEFGHIJKLMNOPQRSTUVWXY"); }, 98, 168,
         Bytes().text("ABCDEFGHIJKLMNOPQRS", 20).str()},
        {"task reward", [] { return mgr()->SendGetDailyTaskReward(12); }, 100, 152, Bytes().i32(12).str()},
        {"statistics", [] { return mgr()->SendGetUserGameInfo(4711, 0); }, 102, 156, Bytes().i32(4711).i32(0).str()},
        {"double recharge", [] { return mgr()->SendGetDobleRechargeInfo(); }, 103, 152, Bytes().i32(1002).str()},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.send(), 0) << c.name;
        ++sent;
        // Waiting after each send keeps one request on its way at a time, so the last one in the
        // list belongs to this case.
        ASSERT_TRUE(backEnd.waitForRequests(sent)) << c.name;
        const WebApiBackEnd::Request request = backEnd.requests().back();
        EXPECT_EQ(request.msgType, c.msgType) << c.name;
        EXPECT_TRUE(request.headOk && request.signatureOk && request.packetOk) << c.name;
        // Must stop the test on a mismatch, because substr(148) throws on a record shorter than
        // that.
        ASSERT_EQ(request.record.size(), c.size) << c.name;
        std::string expected = c.body;
        // Fills the rest with zeros up to the record size, so stray bytes behind a short body fail
        // the comparison too.
        expected.resize(c.size - 148, '\0');
        EXPECT_EQ(request.record.substr(148), expected) << c.name;
        EXPECT_EQ(WebApiBackEnd::I32At(request.record, 108), 4711) << c.name << ": the logged-in user";
    }
}

TEST_F(WebRequestCatalogueTest, SurveyCodeOfEachEnvironment)
{
    // The records are compared by position below, so environment 1 has to be asked first.
    for (int env : {1, 0}) {
        BaseLogic::getInstance()->setEnv(env);
        mgr()->GetSurveyReward();
    }
    ASSERT_TRUE(backEnd.waitForRequests(2));
    const std::vector<WebApiBackEnd::Request> seen = backEnd.requests();
    for (const auto& request : seen)
        ASSERT_EQ(request.record.size(), 180u);
    EXPECT_EQ(seen[0].record.substr(148), Bytes().text("a91c07be", 32).str());
    EXPECT_EQ(seen[1].record.substr(148), Bytes().text("qenbutso", 32).str());
}

TEST_F(WebRequestCatalogueTest, RankListsAreAskedOnlyWhenOldOrUnthrottled)
{
    // With flag 1 off the call for list 3 must send nothing; a stray request would show as an
    // additional type at the end.
    GameConfModel::getInstance()->SetGameConfFlag(1, false);
    mgr()->GetRankInfo(3);
    GameConfModel::getInstance()->SetGameConfFlag(1, true);
    // A coin list arrives and is stored: for 1,800 seconds no new coin list is asked.
    backEnd.answer(52, Bytes().i32(0).i32(1).zeros(LobbyRankInfo::kSize).i32(1).str());
    roundTrip(52, [] { mgr()->GetRankInfo(1); });
    EXPECT_EQ(data()->m_vcCoinRank.size(), 1u);
    // Held back, because the coin list stored just before is still fresh.
    mgr()->GetRankInfo(1);
    mgr()->GetRankInfo(2); // the VIP list has its own time
    mgr()->GetRankInfo(5); // other types are always sent
    ASSERT_TRUE(backEnd.waitForRequests(3));
    // One second past the hold, so the coin list counts as old and is asked for again.
    host.setWall(kWall + HttpMgr::kRankHoldSeconds + 1);
    mgr()->GetRankInfo(1);
    ASSERT_TRUE(backEnd.waitForRequests(4));
    std::vector<int> types;
    for (const auto& request : backEnd.requests())
        types.push_back(WebApiBackEnd::I32At(request.record, 148));
    EXPECT_EQ(types.size(), 4u) << "nothing while the flag is off, nothing for the fresh coin list";
    // The requests for lists 2 and 5 go out without a wait between them and may arrive in either
    // order, so these two are sorted. The first and the last are fixed by the waits around them.
    std::sort(types.begin() + 1, types.begin() + 3);
    EXPECT_EQ(types, (std::vector<int>{1, 2, 5, 1}));
}

TEST_F(WebRequestCatalogueTest, HistoryIsHeldForTenMinutesUnlessTheRecentListIsAsked)
{
    backEnd.answer(70, Bytes().i32(0).i32(0).str());
    roundTrip(70, [] { mgr()->GetHistoryInfo(); });
    events.clear();
    mgr()->GetHistoryInfo();
    // No pumping happens between the call and this check, so the event has to be posted inside
    // GetHistoryInfo itself.
    EXPECT_EQ(events.events(), std::vector<std::string>{"EVENT_SEND_HISTORY_FINISH"}) << "answered at once";
    // Asking for the recent list lifts the hold, and the history call after it is sent although no
    // time has passed. That makes three requests: history, recent list, history.
    mgr()->GetGoldGiftInfo();
    mgr()->GetHistoryInfo();
    ASSERT_TRUE(backEnd.waitForRequests(3));
    EXPECT_EQ(requestsOf(70).size(), 2u);
    EXPECT_EQ(requestsOf(68).size(), 1u);

    mgr()->GetHistoryInfo();
    // Of the two calls around this step just one is sent, which raises the history count from 2 to
    // 3.
    host.stepSeconds(HttpMgr::kHistoryHoldSeconds + 1);
    mgr()->GetHistoryInfo();
    ASSERT_TRUE(backEnd.waitForRequests(4));
    EXPECT_EQ(requestsOf(70).size(), 3u);
}

TEST_F(WebRequestCatalogueTest, SendingCoinsBlocksTheScreenUntilTheReply)
{
    mgr()->SendMoneyRq(42, 100);
    // Checked before any pumping: the overlay must stand as soon as the call returns, not when the
    // request has gone out.
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_TRUE(logs.contains("SendMoneyRq UserId: 42 MoneyNum: 100"));
    // Unscripted: a transport failure, which still removes the overlay.
    ASSERT_TRUE(pumpUntil([&] { return handled(69) == 1; }));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

} // namespace
} // namespace backendtest
