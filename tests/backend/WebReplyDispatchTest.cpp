/*
 * Plays scripted server replies to the lobby's web manager and checks what each leaves in the user
 * model, the lobby data, the events, toasts, message boxes and the blocking overlay. A test
 * scripts the answer for a message number first; roundTrip then sends the request and has the
 * reply handled, so the checks can follow at once. Replies are built byte by byte, since field
 * order, widths and counts are part of what is tested. Most tests run several exchanges on the
 * same models, so an expected value often includes what earlier exchanges in that test left
 * behind.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/backend/WebReplyFixture.h"

namespace backendtest {
namespace {

using eng::test::WebApiBackEnd;

class WebReplyDispatchTest : public WebReplyFixture {
protected:
    // A partner entry of the user model's lists.
    static LobbySendMoneyGoldInfo partner(int userId, int time, const std::string& amount)
    {
        LobbySendMoneyGoldInfo entry;
        entry.iUserID = userId;
        entry.iTime = time;
        WebRecord::SetField(entry.szAmount, amount);
        return entry;
    }
    // A lookup reply (message 55).
    static std::string lookup(int userId, const std::string& name, int vipExp, int findType, const std::string& props)
    {
        // The record is laid out by offset: result at 0, user id at 4, name in 32 bytes from 8,
        // picture address in 256 bytes from 48, VIP experience at 332, find type at 464. The prop
        // list follows at 468 as text of free length, so it needs the closing zero byte added by
        // hand. The padTo calls fix the two later offsets whatever comes before them.
        return Bytes()
            .i32(0)
            .i32(userId)
            .text(name, 32)
            .i32(1)
            .i32(7)
            .text("http://pic/" + name, 256)
            .padTo(332)
            .i32(vipExp)
            .padTo(464)
            .i32(findType)
            .raw(props)
            .raw(std::string(1, '\0'))
            .str();
    }
};

TEST_F(WebReplyDispatchTest, CoinRepliesFillTheUserAndRefreshIt)
{
    // A start balance other than zero shows that the relief amount is added: 1000 + 500 = 1500.
    user()->m_lCoins = 1000;
    int reliefShown = 0;
    LobbyServices::Get().showLobbyReliefLayer = [&](long long amount) { reliefShown = static_cast<int>(amount); };
    backEnd.answer(10, Bytes().i32(0).i32(2).i32(500).str());
    roundTrip(10, [] { mgr()->SendGetReliefReq(); });
    EXPECT_EQ(user()->m_iReliefLeft, 2);
    EXPECT_EQ(user()->m_lCoins, 1500);
    EXPECT_EQ(reliefShown, 500);
    EXPECT_EQ(user()->GetFlagOne(4), 1);

    // The first entry of kind 1 is the balance.
    backEnd.answer(18, Bytes().i32(0).zeros(8).i32(2).i32(1).text("98765432101", 20).i32(1).text("5", 20).str());
    roundTrip(18, [] { mgr()->RefreshClientUserInfo(); });
    // The refresh replaces the 1500 held before instead of adding to it. The balance travels as
    // text and has eleven digits, so it would not fit in 32 bits.
    EXPECT_EQ(user()->m_lCoins, 98765432101LL);

    // Mail rewards add the coin entries only; a survey without coins changes nothing.
    backEnd.answer(40, Bytes().i32(0).i32(3).i32(1).i32(100).i32(2).i32(9).i32(1).i32(11).str());
    BaseFunc::getInstance()->BlockUI(10);
    roundTrip(40, [] { mgr()->GetMailReward("5"); });
    // Kind 1 entries of 100 and 11 are added to 98765432101; the 9 belongs to kind 2 and is left
    // out.
    EXPECT_EQ(user()->m_lCoins, 98765432212LL);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    backEnd.answer(23, Bytes().i32(0).i32(2).i32(2).i32(100).i32(3).i32(5).str());
    roundTrip(23, [] { mgr()->GetSurveyReward(); });
    EXPECT_EQ(user()->m_lCoins, 98765432212LL);
    // The 100 of this reply stands under kind 2. An event with that amount would mean it had been
    // taken for coins.
    EXPECT_FALSE(events.has("EVENT_GET_SURVEY_REWARD:100"));
    backEnd.answer(23, Bytes().i32(0).i32(2).i32(1).i32(100).i32(1).i32(50).str());
    roundTrip(23, [] { mgr()->GetSurveyReward(); });
    // The event carries the sum of the coin entries, 100 + 50, and the balance below grows by the
    // same 150.
    EXPECT_TRUE(events.has("EVENT_GET_SURVEY_REWARD:150"));
    EXPECT_EQ(user()->m_lCoins, 98765432362LL);
}

TEST_F(WebReplyDispatchTest, NoticesBindingsAndRankLists)
{
    // After the count, each notice is a delay, a text length and that many bytes without a closing
    // zero. A wrong length would therefore also shift the start of the next notice.
    backEnd.answer(38, Bytes().i32(0).i32(2).i32(5).i32(5).raw("hello").i32(9).i32(3).raw("bye").str());
    roundTrip(38, [] { mgr()->GetRollNotice(); });
    ASSERT_EQ(data()->m_vcRollMessages.size(), 2u);
    EXPECT_EQ(data()->m_vcRollMessages[0].strText, "hello");
    EXPECT_EQ(data()->m_vcRollMessages[1].iDelay, 9);
    EXPECT_EQ(data()->m_vcRollMessages[1].strText, "bye");
    EXPECT_TRUE(events.has("EVENT_GET_LOBBY_ROLL_NOTICE"));

    // 0x5 has bits 0 and 2 set, which is why flag 2 reads 1. The 25 letters are more than the
    // 24-byte text field of the reply can hold.
    backEnd.answer(35, Bytes().i32(0).i32(0x5).text(std::string(25, 'a'), 24).str());
    roundTrip(35, [] { mgr()->GetThirdBindInfo(); });
    EXPECT_EQ(user()->GetFlagBind(2), 1);
    // The model keeps 19 characters of the account, so overlong text is cut to what the field
    // holds.
    EXPECT_EQ(WebRecord::FieldText(user()->m_szBindAccount), std::string(19, 'a'));

    GameConfModel::getInstance()->SetGameConfFlag(1, true);
    // The number that tells the lists apart, 2 for VIP and 1 for coins, stands behind the records.
    // It can be found only by stepping over as many records as the count claims.
    backEnd.answer(52, Bytes().i32(0).i32(2).zeros(2 * LobbyRankInfo::kSize).i32(2).str());
    roundTrip(52, [] { mgr()->GetRankInfo(2); });
    EXPECT_EQ(data()->m_vcVipRank.size(), 2u);
    EXPECT_TRUE(events.has("EVENT_GET_RANK_INFO"));
    // The VIP reply has just raised an event; without clearing it, the check that the coin list
    // raises none could not hold.
    events.clear();
    backEnd.answer(52, Bytes().i32(0).i32(1).zeros(LobbyRankInfo::kSize).i32(1).str());
    roundTrip(52, [] { mgr()->GetRankInfo(1); });
    EXPECT_EQ(data()->m_vcCoinRank.size(), 1u);
    EXPECT_TRUE(events.events().empty()) << "no event for the coin list";
    // A VIP list of zero entries empties the list quietly.
    mgr()->HandleVIPRankInfo(Bytes().i32(0).i32(0).str().data(), 8);
    // The list held two entries from the first reply, so finding it empty shows that a count of
    // zero clears it. Those 8 bytes were only the result and the count.
    EXPECT_TRUE(data()->m_vcVipRank.empty());
    EXPECT_TRUE(events.events().empty());
}

// Counts and lengths that run past the reply read only what is there.
TEST_F(WebReplyDispatchTest, CountsPastTheEndOfAReplyAreNotRead)
{
    GameConfModel::getInstance()->SetGameConfFlag(1, true);
    // Each row claims more than its reply holds, and its check expects the complete records only.
    // The rank row goes further: one whole record arrives, but the list number would stand behind
    // five, so nothing is stored. A failed ASSERT in a check leaves just that lambda, and the
    // remaining rows still run.
    struct Case {
        const char* name;
        int msgType;
        std::string reply;
        std::function<void()> send;
        std::function<void()> check;
    } cases[] = {
        {"roll notice text past the end", 38,
         Bytes().i32(0).i32(3).i32(1).i32(2).raw("ok").i32(1).i32(500).raw("short").str(),
         [] { mgr()->GetRollNotice(); },
         [] {
             // Three notices are claimed. The second gives a length of 500 with five bytes behind
             // it, so it is dropped whole rather than stored as "short".
             ASSERT_EQ(data()->m_vcRollMessages.size(), 1u);
             EXPECT_EQ(data()->m_vcRollMessages[0].strText, "ok");
         }},
        {"rank records past the end", 52, Bytes().i32(0).i32(5).zeros(LobbyRankInfo::kSize).i32(1).str(),
         [] { mgr()->GetRankInfo(7); }, [] { EXPECT_TRUE(data()->m_vcCoinRank.empty()); }},
        {"rooms past the end", 53, Bytes().i32(0).i32(3).i32(1).i32(100).i32(1).zeros(RoomInfo::kSize - 8).str(),
         [] { mgr()->SendGetGameListReq(); },
         [] {
             // The header claims three rooms and one server, but a single room follows.
             ASSERT_EQ(data()->m_vcRoomInfo.size(), 1u);
             EXPECT_EQ(data()->m_vcRoomInfo[0].iGameId, 100);
             EXPECT_TRUE(data()->m_vcServerInfo.empty()) << "servers behind the missing rooms are unknown";
         }},
        {"props past the end", 84, Bytes().i32(0).i32(4).i32(7).zeros(184).i32(8).zeros(20).str(),
         [] { mgr()->GetPropInfo(-1); },
         [] {
             // A complete prop takes 188 bytes here, the id and 184 more. Prop 8 brings 24 and is
             // dropped.
             ASSERT_EQ(user()->m_vcProps.size(), 1u);
             EXPECT_EQ(user()->m_vcProps[0].iPropID, 7);
         }},
        {"daily tasks past the end", 99, Bytes().i32(0).i32(2).i32(31).zeros(296).i32(32).str(),
         [] { mgr()->SendGetDailyTask(); },
         [] {
             // Task 31 has its full 300 bytes; of task 32 only the id arrived.
             ASSERT_EQ(user()->m_vcDailyTasks.size(), 1u);
             EXPECT_EQ(user()->m_vcDailyTasks[0].iTaskID, 31);
         }},
        {"statistics past the end", 102, Bytes().i32(0).i32(0).i32(9).i32(100).i32(3).i32(1).text("50", 20).str(),
         [] { mgr()->SendGetUserGameInfo(4711, 0); },
         [] {
             // Nine entries are claimed and one is there. The size is checked first because the
             // lookup by key below would insert an entry if 100 were missing.
             ASSERT_EQ(user()->m_mapGameInfo.size(), 1u);
             EXPECT_EQ(user()->m_mapGameInfo[100].iPlayNum, 3);
         }},
        {"mails past the end", 39, Bytes().i32(0).i32(2).text("5", 20).zeros(816).text("6", 20).str(),
         [] { mgr()->SendGetMail(0, 0); },
         [] {
             ASSERT_EQ(user()->m_vcMails.size(), 1u);
             // The id 6 of the cut-off second mail was readable, yet it must not count as the
             // latest.
             EXPECT_EQ(user()->m_lLatestMailID, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backEnd.answer(c.msgType, c.reply);
        roundTrip(c.msgType, c.send);
        c.check();
    }
}

TEST_F(WebReplyDispatchTest, RoomListReplaceOnlyWhatArrivedAndStartTheChat)
{
    int chatStarts = 0;
    // Adds up the argument rather than counting calls, so the 1 expected at the end covers the
    // value passed as well.
    LobbyServices::Get().iniChatSocketAuthen = [&](int async) { chatStarts += async; };
    user()->m_iWorldChatSwitch = 1;
    // A room that no reply contains: if it is still there afterwards, the list was not touched.
    RoomInfo kept;
    kept.iGameId = 104;
    data()->setGameInfoData({kept});
    Bytes reply;
    // The header is result, room count, server count: no rooms and two servers.
    reply.i32(0).i32(0).i32(2);
    for (int id : {31, 32})
        reply.i32(100).i32(id).zeros(ServerInfoRes::kSize - 8);
    backEnd.answer(53, reply.str());
    roundTrip(53, [] { mgr()->SendGetGameListReq(); });
    ASSERT_EQ(data()->m_vcRoomInfo.size(), 1u);
    EXPECT_EQ(data()->m_vcRoomInfo[0].iGameId, 104) << "zero rooms keep the list";
    ASSERT_EQ(data()->m_vcServerInfo.size(), 2u);
    EXPECT_EQ(data()->m_vcServerInfo[1].iCenterServerId, 32);
    EXPECT_EQ(chatStarts, 1);
}

// A failing room list is asked again at most three times, each after a longer pause.
TEST_F(WebReplyDispatchTest, FailedRoomListIsRepeatedThreeTimesWithGrowingPauses)
{
    // The explicit length keeps the closing zero in the string; built from the literal alone, it
    // would end before it.
    backEnd.answerResult(53, 9, std::string("busy\0", 5));
    roundTrip(53, [] { mgr()->SendGetGameListReq(); });
    EXPECT_TRUE(logs.contains("HttpMgr CallBackAsyncHttpRes ERROR msg[busy] "));
    for (double pause : {1.0, 2.0, 4.0}) {
        // Stops 0.1 s short of the pause and then steps 0.2 s over it, for example to 0.9 s and
        // 1.1 s. This pins the moment of the repeat from both sides. Equal numbers of requests and
        // handled replies mean that no new request is under way.
        host.stepSeconds(pause - 0.1);
        EXPECT_EQ(requestsOf(53).size(), static_cast<std::size_t>(handled(53))) << "not before " << pause << " s";
        const int before = handled(53);
        host.stepSeconds(0.2);
        ASSERT_TRUE(pumpUntil([&] { return handled(53) > before; })) << pause;
    }
    // Far longer than the 8 s a further doubling would give, so a fourth repeat would show up
    // here.
    host.stepSeconds(30);
    host.step(5);
    EXPECT_EQ(requestsOf(53).size(), 4u) << "the first request and three repeats";

    // A success ends the repeats and lets a later failure repeat again.
    Bytes rooms;
    rooms.i32(0).i32(1).i32(0).i32(100).i32(1).zeros(RoomInfo::kSize - 8);
    backEnd.answer(53, rooms.str());
    roundTrip(53, [] { mgr()->SendGetGameListReq(); });
    EXPECT_EQ(mgr()->m_iGameListRetries, 0);
    backEnd.answerResult(53, 9, std::string("busy\0", 5));
    roundTrip(53, [] { mgr()->SendGetGameListReq(); });
    host.stepSeconds(1.1);
    // Four requests so far, then the success, the new failure and its first repeat make seven. The
    // 1.1 s are enough only because the pauses start again at 1 s.
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(53).size() == 7u; }));
}

TEST_F(WebReplyDispatchTest, LookupsFillTheListTheyWereAskedFor)
{
    // Frames are told from other props by this configuration. In "601,301,602" the bubble 301 is
    // passed over and 602 is the last frame.
    addPropConf(601, VEXA_PROP_AVATAR_FRAME);
    addPropConf(602, VEXA_PROP_AVATAR_FRAME);
    addPropConf(301, VEXA_PROP_CHAT_BUBBLE);
    // User 21 is in both lists, so a lookup that filled the wrong one would be noticed.
    user()->m_vcRecentPartners = {partner(21, 10, "300"), partner(22, 5, "1")};
    user()->m_vcGiftHistory = {partner(21, 10, "300")};

    backEnd.answer(55, lookup(21, "ann", 0, 1, "601,301,602"));
    roundTrip(55, [] { mgr()->SearchUserInfoById(21, 1); });
    EXPECT_EQ(WebRecord::FieldText(user()->m_vcRecentPartners[0].szNickName), "ann");
    EXPECT_EQ(user()->m_vcRecentPartners[0].iFramePropID, 602) << "the last frame counts";
    EXPECT_EQ(user()->m_vcGiftHistory[0].iFramePropID, 0) << "the other list is untouched";
    EXPECT_TRUE(events.has("EVENT_SEND_RECENT_FINISH"));

    backEnd.answer(55, lookup(21, "ann", 0, 2, "601"));
    roundTrip(55, [] { mgr()->SearchUserInfoById(21, 2); });
    EXPECT_EQ(user()->m_vcGiftHistory[0].iFramePropID, 601);
    EXPECT_TRUE(events.has("EVENT_SEND_HISTORY_FINISH"));

    backEnd.answer(55, lookup(21, "ann", 0, 0, ""));
    roundTrip(55, [] { mgr()->SearchUserInfoById(21, 0); });
    ASSERT_TRUE(events.has("EVENT_SEND_SEARCH_USER_FINISH"));
    EXPECT_EQ(events.found.iUserID, 21);
    // The lookup reply has no amount; 300 is what the entries already held for user 21 say. The
    // frame below is 0 although those entries have frames by now, because this reply lists no
    // props.
    EXPECT_EQ(WebRecord::FieldText(events.found.szAmount), "300");
    EXPECT_EQ(events.found.iFramePropID, 0);
    EXPECT_EQ(WebRecord::FieldText(events.found.szHeadUrl), "http://pic/ann");

    backEnd.answerResult(55, 4, std::string("no such user\0", 13));
    roundTrip(55, [] { mgr()->SearchUserInfoById(3, 0); });
    EXPECT_EQ(toasts.back(), "no such user");
}

TEST_F(WebReplyDispatchTest, RecentPartnersAreAskedForAndAnEmptyListIsAnnounced)
{
    Bytes recent;
    // Four texts of 20 bytes and two numbers stand between the result and the count, 88 bytes in
    // all. Each partner is then an id, an amount as text and a time.
    recent.i32(0).text("100", 20).text("1000", 20).text("0", 20).text("0", 20).i32(0).i32(200).i32(2);
    recent.i32(31).text("5", 20).i32(50).i32(32).text("6", 20).i32(60);
    backEnd.answer(68, recent.str());
    roundTrip(68, [] { mgr()->GetGoldGiftInfo(); });
    // The list request itself and one lookup for each of the two partners.
    ASSERT_TRUE(backEnd.waitForRequests(3));
    std::vector<int> asked;
    for (const auto& request : requestsOf(55)) {
        // In the request record the user id is at 148 and the find type at 152; type 1 asks on
        // behalf of the recent list.
        EXPECT_EQ(WebApiBackEnd::I32At(request.record, 152), 1);
        asked.push_back(WebApiBackEnd::I32At(request.record, 148));
    }
    // Sorted so that the check does not depend on the order in which the lookups arrived.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int>{31, 32}));

    events.clear();
    BaseFunc::getInstance()->BlockUI(10);
    backEnd.answer(68, Bytes().i32(0).zeros(88).i32(0).str());
    roundTrip(68, [] { mgr()->GetGoldGiftInfo(); });
    // With no partners there is no lookup whose reply could raise this event, so the list reply
    // has to raise it and lift the overlay itself.
    EXPECT_TRUE(events.has("EVENT_SEND_RECENT_FINISH"));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

// A gift updates the partner it went to, or adds it; the list stays at 20, latest first.
TEST_F(WebReplyDispatchTest, SentCoinsUpdateTheRecentList)
{
    // Ids 100 to 119 with rising times, which makes 100 the oldest and fills the list to its
    // limit.
    for (int i = 0; i < 20; ++i)
        user()->m_vcRecentPartners.push_back(partner(100 + i, 1000 + i, "1"));
    user()->m_iSendFee = 250; // the fee is 2 % (250 / 100, truncated)
    auto gift = [&](int receiver, const std::string& amount) {
        // The reply names the receiver but not the amount given, so the pending gift must be set
        // before sending. Its time of 0 is replaced by the server's when the entry reaches the
        // list.
        user()->m_stPendingGift = partner(receiver, 0, amount);
        backEnd.answer(69, Bytes().i32(0).i32(receiver).text("777", 20).text("3", 20).text("9", 20).str());
        roundTrip(69, [&] { mgr()->SendMoneyRq(receiver, 1); });
    };
    gift(105, "3000000000");
    // A reference, so the checks after the second gift see the changed list.
    std::vector<LobbySendMoneyGoldInfo>& recent = user()->m_vcRecentPartners;
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent[0].iUserID, 105) << "updated, moved first";
    EXPECT_EQ(recent[0].iTime, kServerNow);
    EXPECT_EQ(WebRecord::FieldText(recent[0].szAmount), "3000000000");
    EXPECT_EQ(user()->m_lCoins, 777);
    EXPECT_EQ(user()->m_lSentToday, 3);
    EXPECT_EQ(user()->m_lSendLimit, 9);
    EXPECT_TRUE(logs.contains("Send UpdatePropNum3000000000 UserId: 105 "));
    EXPECT_EQ(boxes.back().text, "The gift has been successfully sent by email.");
    EXPECT_TRUE(events.has("EVENT_SEND_RECENT_FINISH"));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    // The second gift needs a later time than the first to be sorted ahead of it.
    setServerTime(kServerNow + 10);
    gift(999, "10");
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent[0].iUserID, 999);
    for (const LobbySendMoneyGoldInfo& entry : recent)
        EXPECT_NE(entry.iUserID, 100) << "the oldest partner went out";

    // The behaviour log of each gift, with the fee computed in 64 bits.
    ASSERT_TRUE(backEnd.waitForTrackingRequests(2));
    const std::vector<WebApiBackEnd::Request> logged = backEnd.trackingRequests();
    EXPECT_EQ(logged[0].record.substr(148, 13), std::string("send_product\0", 13));
    EXPECT_EQ(WebApiBackEnd::I32At(logged[0].record, 212), 27);
    EXPECT_EQ(WebApiBackEnd::I32At(logged[0].record, 216), 999);
    EXPECT_EQ(WebApiBackEnd::I32At(logged[0].record, 220), 1);
    // 2 % of 3000000000 is 60000000. The product 6000000000 on the way there does not fit in 32
    // bits.
    EXPECT_EQ(logged[0].record.substr(228, 9), std::string("60000000\0", 9));
    // This is the first gift's record, with its receiver 105 as text. The 999 at offset 216 is
    // therefore not the receiver of the second gift.
    EXPECT_EQ(logged[0].record.substr(240, 4), std::string("105\0", 4));

    // A refused gift shows the server's text and changes nothing.
    backEnd.answerResult(69, 3, std::string("limit reached\0", 14));
    BaseFunc::getInstance()->BlockUI(10);
    roundTrip(69, [] { mgr()->SendMoneyRq(5, 1); });
    EXPECT_EQ(boxes.back().text, "limit reached");
    EXPECT_EQ(recent[0].iUserID, 999);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

// Signed records are not taken for records with a message id (their first word stays, with the
// warning), and a refresh without network is answered on a later frame rather than inside the send.
TEST_F(WebReplyDispatchTest, WebClientPathsOfTheCoinRefresh)
{
    backEnd.answer(18, Bytes().i32(0).zeros(8).i32(1).i32(1).text("12", 20).str());
    roundTrip(18, [] { mgr()->RefreshClientUserInfo(); });
    EXPECT_EQ(user()->m_lCoins, 12);
    EXPECT_GE(logs.count("reqMsg firstInt"), 1);

    bridge.setNetStatusName("NO NETWORK");
    mgr()->RefreshClientUserInfo();
    // The one handled reply is the successful refresh from above.
    EXPECT_EQ(handled(18), 1) << "not answered inside the send";
    ASSERT_TRUE(host.runUntil([&] { return handled(18) == 2; }, 5));
    EXPECT_TRUE(logs.contains("msgType[18] code[" + std::to_string(TKWebClient::CODE_NO_NETWORK) + "]"));
    EXPECT_EQ(user()->m_lCoins, 12);
}

TEST_F(WebReplyDispatchTest, RepliesOfTheTrackingAddressAreNeverRead)
{
    // The same bytes would be a valid relief reply worth 500 coins; only the address passed along
    // marks them as not to be read.
    mgr()->CallBackAsyncHttpRes(const_cast<char*>(Bytes().i32(0).i32(2).i32(500).str().data()), 12,
                                HttpMgr::s_szHttpDadianUrl, 10, 0);
    EXPECT_EQ(user()->m_lCoins, 0);
    EXPECT_EQ(handled(10), 0);
}

// A failed exchange is silent for these: no event, no model change, the overlay left to its own
// count-down.
TEST_F(WebReplyDispatchTest, TransportFailuresAreSilent)
{
    // A value set beforehand, so that a failed exchange that cleared or overwrote the rewards
    // would be seen.
    user()->m_vcSigninRewardType = {4};
    const struct {
        int msgType;
        std::function<void()> send;
    } cases[] = {
        {88, [] { mgr()->GetSigninTurntableInfo(); }},
        {96, [] { mgr()->GetRechargeTurnTableInfo(); }},
        {55, [] { mgr()->SearchUserInfoById(21, 1); }},
        {68, [] { mgr()->GetGoldGiftInfo(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msgType);
        events.clear();
        BaseFunc::getInstance()->BlockUI(10);
        backEnd.queueFailure(c.msgType);
        roundTrip(c.msgType, c.send);
        EXPECT_TRUE(events.events().empty());
        EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
        // The failure leaves the overlay up, so it is taken down by hand before the next row.
        BaseFunc::getInstance()->unBlockUI();
    }
    EXPECT_EQ(user()->m_vcSigninRewardType, std::vector<int>{4}) << "the wheel is not read";

    // A history that did not arrive is not held: the next ask goes to the server.
    for (int round = 1; round <= 2; ++round) {
        backEnd.queueFailure(70);
        roundTrip(70, [] { mgr()->GetHistoryInfo(); });
        // If the first failure had been held as an empty history, the second round would still
        // count one request.
        EXPECT_EQ(requestsOf(70).size(), static_cast<std::size_t>(round));
    }
    EXPECT_FALSE(events.has("EVENT_SEND_HISTORY_FINISH"));
}

// Only the recent-partner lookup and a refused lookup lift the overlay; a refused partner list
// and a refused pay-channel list change nothing.
TEST_F(WebReplyDispatchTest, WhatLiftsTheOverlayAndWhatAFailedResultReads)
{
    const struct {
        int findType;
        bool lifted;
    } lookups[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : lookups) {
        SCOPED_TRACE(c.findType);
        BaseFunc::getInstance()->BlockUI(10);
        backEnd.answer(55, lookup(21, "ann", 0, c.findType, ""));
        roundTrip(55, [&] { mgr()->SearchUserInfoById(21, c.findType); });
        EXPECT_EQ(BaseFunc::getInstance()->IsBlocking(), !c.lifted);
        BaseFunc::getInstance()->unBlockUI();
    }
    BaseFunc::getInstance()->BlockUI(10);
    // The request has find type 0, which leaves the overlay up when it succeeds; here the refusal
    // is what lifts it.
    backEnd.answerResult(55, 4, std::string("no such user\0", 13));
    roundTrip(55, [] { mgr()->SearchUserInfoById(3, 0); });
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    BaseFunc::getInstance()->BlockUI(10);
    backEnd.answerResult(68, 2, std::string("later\0", 6));
    roundTrip(68, [] { mgr()->GetGoldGiftInfo(); });
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    BaseFunc::getInstance()->unBlockUI();

    // A failed result whose bytes would read as one channel of pay type 3.
    backEnd.answer(67, Bytes().i32(5).i32(1).i32(77).i32(3).zeros(64).str());
    roundTrip(67, [] { mgr()->GetThirdInfullType(); });
    EXPECT_TRUE(data()->m_mapPayChannels.empty());
    // The same bytes with result 0 do yield the channel, which shows that the result alone kept
    // the first reply out.
    backEnd.answer(67, Bytes().i32(0).i32(1).i32(77).i32(3).zeros(64).str());
    roundTrip(67, [] { mgr()->GetThirdInfullType(); });
    // Asserted before the access below: a missing key would be inserted with an empty list, and
    // element 0 of that does not exist.
    ASSERT_EQ(data()->m_mapPayChannels.count(3), 1u);
    EXPECT_EQ(data()->m_mapPayChannels[3][0].iChannelID, 77);
}

TEST_F(WebReplyDispatchTest, PropFailuresAndTokens)
{
    std::vector<std::pair<std::string, std::string>> stored;
    LobbyServices::Get().setUserLocalDefaultInfoString = [&](const char* name, const std::string& value) {
        stored.emplace_back(name, value);
    };
    data()->m_strPushToken = "push-123";
    backEnd.answerResult(54, 0);
    roundTrip(54, [] { mgr()->SendFirebaseToken("push-123"); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], (std::pair<std::string, std::string>("FIREBASE_TOKEN", "push-123")));

    roundTrip(86, [] { mgr()->SendUseProp(1, 501); }); // unscripted: a transport failure
    ASSERT_FALSE(toasts.empty());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the error code open.
    EXPECT_EQ(toasts.back().rfind("Network error code[", 0), 0u) << toasts.back();
}

} // namespace
} // namespace backendtest
