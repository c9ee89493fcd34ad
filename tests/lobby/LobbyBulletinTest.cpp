/*
 * Tests the lobby's bulletin list, the push token upload, the update address and the exchange
 * page, using a test back end for the web requests. Helpers build a bulletin reply byte by byte: a
 * 12-byte head with result, count and stride, then the record slots. A test either queues a reply
 * with backEnd.answer() and sends the request, or hands the bytes straight to the handler, and
 * then checks what DataModel stores. Asynchronous requests are handled later, so settle() has to
 * run before their effects are checked.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/JavaBridge.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::LobbyWindowFixture;

// A result reply with an empty text is just the four bytes of its number, so it serves to encode
// every 32-bit field here.
std::string le32(int32_t value) { return WebApiBackEnd::ResultReply(value, ""); }

// A text in a zero-filled field of `width` bytes.
std::string field(const std::string& text, std::size_t width)
{
    // A longer text is cut at `width` and then has no zero at its end; "101" in 64 bytes becomes 3
    // characters and 61 zeros.
    std::string out = text.substr(0, width);
    out.resize(width, '\0');
    return out;
}

// One 632-byte bulletin record in a slot of `stride` bytes (the rest of the slot is 'x').
std::string bulletin(int id, const std::string& title, int action, std::size_t stride = 632)
{
    // The fields start at these offsets: id 0, eight zero bytes 4, title 12, notice address 76,
    // picture address 204, action 332, action parameter 336, click area 464, pop type 560, game id
    // 564, content kind 628. The last one ends at 632. The cases with a narrow stride depend on
    // this layout.
    std::string record = le32(id) + std::string(8, '\0') + field(title, 64) + field("https://n.example/" + title, 128) +
                         field("https://p.example/" + title + ".png", 128) + le32(action) + field("param", 128) +
                         field("1,2,30,40", 96) + le32(1) + field("101", 64) + le32(2);
    record.resize(stride, 'x');
    return record;
}

std::string bulletinReply(int32_t count, int32_t stride, const std::string& records)
{
    // Count and stride are written as given and not checked against `records`, so a test can make
    // a head that contradicts its data.
    return le32(0) + le32(count) + le32(stride) + records;
}

// Adds to the lobby window fixture the ways to fetch, preset and read back the bulletin list.
class LobbyBulletinTest : public LobbyWindowFixture {
protected:
    LobbyBulletinTest()
    {
        // Puts a counter in place of the window's reload hook, so a test can tell whether and how
        // often the window was told.
        LobbyServices::Get().loadBullInfoListByCondition = [this] { ++reloads; };
    }
    static const std::vector<LobbyBulletinItem>& stored() { return DataModel::getInstance()->getBulletinList(); }
    static std::vector<int> storedIds()
    {
        std::vector<int> ids;
        for (const LobbyBulletinItem& item : stored())
            ids.push_back(item.iBulletinID);
        return ids;
    }
    // Two default items, both with id 0. No record built here uses that id, so {0, 0} in a check
    // means the old list is still there.
    static void storeOld() { DataModel::getInstance()->setBulletinList(std::vector<LobbyBulletinItem>(2)); }
    // The asynchronous fetch against the back end, until its answer was handled.
    void fetchAsync(const std::string& reply)
    {
        // The answer is queued before the request goes out, and the request count is taken before
        // sending, so the wait below is for this request and not an earlier one.
        backEnd.answer(37, reply);
        const std::size_t before = backEnd.requests().size();
        EXPECT_EQ(0, logic()->SendGetAsyncLobbyBulletinReq());
        ASSERT_TRUE(backEnd.waitForRequests(before + 1));
        settle();
    }
    // Lets every queued request be answered and its answer handled.
    void settle() { settleWeb(); }

    int reloads = 0;
};

TEST_F(LobbyBulletinTest, TheAsynchronousListIsStoredWholeAndTheWindowTold)
{
    EXPECT_FALSE(SceneServices::Get().bulletinRequested());
    fetchAsync(bulletinReply(2, 632, bulletin(11, "Sale!@today", 13) + bulletin(12, "Bingo", 98)));
    const WebApiBackEnd::Request request = backEnd.requests().back();
    EXPECT_EQ(37, request.msgType);
    // The request's own part starts at byte 148 and is 180 - 148 = 32 bytes long, all zero here.
    EXPECT_EQ(180u, request.record.size());
    EXPECT_EQ(std::string(32, '\0'), request.record.substr(148));
    EXPECT_TRUE(SceneServices::Get().bulletinRequested());

    // An ASSERT, because the checks below index the first two items.
    ASSERT_EQ((std::vector<int>{11, 12}), storedIds());
    const LobbyBulletinItem& first = stored()[0];
    EXPECT_STREQ("Sale!@today", first.szTitle);
    EXPECT_STREQ("https://n.example/Sale!@today", first.szNoticeUrl);
    EXPECT_STREQ("https://p.example/Sale!@today.png", first.szPictureUrl);
    EXPECT_EQ(13, first.iAction);
    EXPECT_STREQ("param", first.szActionParam);
    EXPECT_STREQ("1,2,30,40", first.szClickArea);
    EXPECT_EQ(1, first.iPopType);
    EXPECT_STREQ("101", first.szGameID);
    EXPECT_EQ(2, first.iContentKind);
    EXPECT_EQ(98, stored()[1].iAction);
    EXPECT_TRUE(LobbyServices::Get().bLoadBullListInfo);
    // Exactly one reload for the whole list, not one for each bulletin.
    EXPECT_EQ(1, reloads);
}

TEST_F(LobbyBulletinTest, CountsAndStridesOfTheReply)
{
    // Ids 1 to 80 go in and only 1 to 50 may come out, in their order.
    std::string eighty;
    for (int i = 0; i < 80; ++i)
        eighty += bulletin(i + 1, "t", 0);
    std::vector<int> fifty;
    for (int i = 0; i < 50; ++i)
        fifty.push_back(i + 1);

    struct Case {
        const char* label;
        std::string reply;
        std::vector<int> ids;
    };
    // Slot n starts at 12 + n * stride and is read only if a whole record lies inside the reply.
    // With 632 + 600 bytes the second record lacks 32, so only id 7 is stored. With stride 100 the
    // second one starts at record byte 100; the first notice address has 19 characters and ends at
    // 95, so the id read there is 0. With stride -632 the second slot would begin before the
    // reply, so reading stops after the first.
    const Case cases[] = {
        {"at most 50", bulletinReply(80, 632, eighty), fifty},
        {"a wider slot is skipped past", bulletinReply(2, 700, bulletin(5, "a", 0, 700) + bulletin(6, "b", 0, 700)),
         {5, 6}},
        {"count 0 empties the list", bulletinReply(0, 632, ""), {}},
        {"a negative count empties the list", bulletinReply(-4, 0, ""), {}},
        {"only whole records are read", bulletinReply(3, 632, bulletin(7, "a", 0) + bulletin(8, "b", 0).substr(0, 600)),
         {7}},
        {"a stride past the reply reads what fits", bulletinReply(3, 1 << 30, bulletin(9, "a", 0) + bulletin(10, "b", 0)),
         {9}},
        // The second record starts 100 bytes into the first, inside its zero-padded notice address.
        {"a stride below the record reads from each slot's start",
         bulletinReply(2, 100, bulletin(1, "a", 0) + bulletin(2, "b", 0)), {1, 0}},
        {"stride 0 reads the first record each time", bulletinReply(2, 0, bulletin(3, "a", 0)), {3, 3}},
        {"a negative stride reads nothing before the reply", bulletinReply(2, -632, bulletin(4, "a", 0)), {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case with two old items, so an expected empty list shows that the reply
        // cleared it and not that it was empty before.
        storeOld();
        // The handler takes a plain char pointer, hence the cast. It returns 0 in all these cases,
        // also for a negative count.
        EXPECT_EQ(0, logic()->HandleSendGetLobbyBulletinReq(const_cast<char*>(c.reply.data()),
                                                             static_cast<int>(c.reply.size()), 0));
        EXPECT_EQ(c.ids, storedIds());
    }
}

TEST_F(LobbyBulletinTest, RepliesThatCannotBeReadChangeNothing)
{
    struct Case {
        const char* label;
        std::string reply;
        int error;
    };
    // The first two replies are at fault themselves and come with error 0. The third is well
    // formed, so only its error code can be the reason to reject it.
    const Case cases[] = {
        {"a head cut short", le32(0) + le32(1), 0},
        {"a failed result", le32(5) + le32(1) + le32(632) + bulletin(1, "a", 0), 0},
        {"a transport error", bulletinReply(1, 632, bulletin(1, "a", 0)), -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        storeOld();
        // The handler returns 1 whatever the cause, and not the result 5 or the error -2.
        EXPECT_EQ(1, logic()->HandleSendGetLobbyBulletinReq(const_cast<char*>(c.reply.data()),
                                                             static_cast<int>(c.reply.size()), c.error));
        EXPECT_EQ((std::vector<int>{0, 0}), storedIds());
    }
    // Checked after the loop, so not one of the three replies may have set the flag or told the
    // window.
    EXPECT_FALSE(LobbyServices::Get().bLoadBullListInfo);
    EXPECT_EQ(0, reloads);
}

TEST_F(LobbyBulletinTest, AnUnansweredAsynchronousRequestLeavesTheList)
{
    // No answer is queued for the request in this test, so only the sending itself can have an
    // effect.
    storeOld();
    const std::size_t before = backEnd.requests().size();
    EXPECT_EQ(0, logic()->SendGetAsyncLobbyBulletinReq());
    ASSERT_TRUE(backEnd.waitForRequests(before + 1));
    settle();
    EXPECT_EQ((std::vector<int>{0, 0}), storedIds());
    EXPECT_FALSE(LobbyServices::Get().bLoadBullListInfo);
    // The request counts as sent although no list was loaded; the two flags are separate.
    EXPECT_TRUE(LobbyServices::Get().bSendBullListReq);
}

TEST_F(LobbyBulletinTest, TheSynchronousFetchStoresTheListOrReturnsTheFailure)
{
    backEnd.answer(37, bulletinReply(1, 632, bulletin(21, "sync", 5)));
    EXPECT_EQ(0, logic()->SendGetLobbyBulletinReq(nullptr));
    EXPECT_EQ(std::vector<int>{21}, storedIds());
    // Checked after success and failure alike: the synchronous fetch must not leave the blocking
    // state on when it returns.
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_EQ(0, reloads) << "only the asynchronous answer tells the window";

    // The length 5 keeps the zero after "busy" in the string; built from the literal alone it
    // would end after four characters.
    backEnd.answerResult(37, 9, std::string("busy\0", 5));
    // The synchronous call passes on the back end's own result, 9, unlike the handler's plain 1.
    // The list from the fetch before stays.
    EXPECT_EQ(9, logic()->SendGetLobbyBulletinReq(nullptr));
    EXPECT_EQ(std::vector<int>{21}, storedIds());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    // A narrow stride is read as it is: the second record starts inside the first one's title.
    backEnd.answer(37, bulletinReply(2, 64, bulletin(22, "a", 0) + bulletin(23, "b", 0)));
    EXPECT_EQ(0, logic()->SendGetLobbyBulletinReq(nullptr));
    // Slot 1 starts at byte 64, and the title field covers 12 to 75 with its single letter at 12.
    // The four id bytes at 64 are therefore padding and read as 0.
    EXPECT_EQ((std::vector<int>{22, 0}), storedIds());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

// ---------------------------------------------------------------- push token

TEST_F(LobbyBulletinTest, ThePushTokenIsSentOnlyWhenItChanges)
{
    // Collects the tokens of all uploads since the test began, so the expected lists below grow
    // from step to step. An upload is 404 bytes long, and its token runs from byte 148 to the next
    // zero.
    auto tokensSent = [this] {
        std::vector<std::string> tokens;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == 54 && request.record.size() == 404)
                tokens.push_back(request.record.substr(148, request.record.find('\0', 148) - 148));
        return tokens;
    };
    // Every upload is accepted until the result is changed to 3 further down.
    backEnd.answerResult(54, 0);

    SceneServices::Get().uploadFirebaseToken("");
    settle();
    EXPECT_TRUE(tokensSent().empty()) << "an empty token is never sent";

    SceneServices::Get().uploadFirebaseToken("token-A");
    settle();
    EXPECT_EQ(std::vector<std::string>{"token-A"}, tokensSent());
    EXPECT_EQ("token-A", DataModel::getInstance()->m_strPushToken);
    EXPECT_EQ("token-A", logic()->GetUserLocalDefaultInfoString("FIREBASE_TOKEN"));

    // Goes through LobbyServices instead of SceneServices; the check for an unchanged token has to
    // hold on both ways.
    LobbyServices::Get().uploadFirebaseToken("token-A");
    settle();
    EXPECT_EQ(1u, tokensSent().size()) << "the same token again sends nothing";

    // What was sent is remembered for each player, so the same token goes out once more under the
    // new id.
    UserInfoModel::getInstance()->m_iUserID = 99;
    logic()->UploadFirebaseToken("token-A");
    settle();
    EXPECT_EQ(2u, tokensSent().size()) << "another player has not sent it yet";

    // From here uploads are refused, so token-B is not remembered as sent and the second call
    // sends it again.
    backEnd.answerResult(54, 3);
    logic()->UploadFirebaseToken("token-B");
    settle();
    logic()->UploadFirebaseToken("token-B");
    settle();
    EXPECT_EQ((std::vector<std::string>{"token-A", "token-A", "token-B", "token-B"}), tokensSent())
        << "a token the back end refused is sent again";
    // The saved value changes only with an accepted upload and stays at token-A, while the model's
    // copy takes the new token even when the back end refuses it.
    EXPECT_EQ("token-A", logic()->GetUserLocalDefaultInfoString("FIREBASE_TOKEN"));
    EXPECT_EQ("token-B", DataModel::getInstance()->m_strPushToken);
}

// ---------------------------------------------------------------- update address, exchange page

TEST_F(LobbyBulletinTest, TheUpdateAddressOpensUnlessItReadsOrRunsSomethingOnThePhone)
{
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    eng::test::LogRecorder logs;
    auto withUrl = [](const std::string& url) {
        VerCheckInfo info;
        info.strUpdateUrl = url;
        DataModel::getInstance()->setVerCheckData(info);
    };
    // 23 characters of address and 200 letters make 223, well past the 99 that are passed on.
    const std::string longUrl = "https://update.example/" + std::string(200, 'a');
    // The empty address is logged as missing, the javascript: and file: ones are refused, and the
    // last three are opened in this order. longUrl has to outlive the array, which only points
    // into it.
    const char* const addresses[] = {"", "javascript:alert(1)", "file:///data/app.apk", "https://update.example/app",
                                     "market://details?id=com.ravenmoor.app", longUrl.c_str()};
    // Drops calls recorded earlier, so the count of three below covers only this loop.
    java->clearCalls();
    for (const char* address : addresses) {
        withUrl(address);
        logic()->gotoUpdate();
    }
    const auto opened = java->calls("openUrl");
    ASSERT_EQ(3u, opened.size());
    EXPECT_EQ("https://update.example/app", opened[0].args[0].asString());
    EXPECT_EQ("market://details?id=com.ravenmoor.app", opened[1].args[0].asString());
    // The long address is cut to 99 characters, the 23 of its start and 76 letters, and is still
    // opened.
    EXPECT_EQ(longUrl.substr(0, 99), opened[2].args[0].asString());
    EXPECT_EQ(2, logs.count("OpenOutsideUrl: address refused"));
    EXPECT_EQ(1, logs.count("url is none:"));
}

TEST_F(LobbyBulletinTest, TheExchangePageNeedsTheLobbyScreen)
{
    // Called before the lobby is open, so this must leave no entry. The two calls together are
    // expected to log exactly one.
    logic()->ShowExchangeWebview();
    openLobby();
    logic()->ShowExchangeWebview();
    EXPECT_EQ(std::vector<std::string>{"exchange_pop 25 999 1 0"}, behaviourLogs(1));
}

} // namespace
