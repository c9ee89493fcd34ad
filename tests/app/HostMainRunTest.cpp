#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "lobby/shop/LobbyBankruptGiftLayer.h"
#include "net/NetWebServices.h"
#include "net/TKFileDowndloader.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/TableMessages.h"
#include "support/TempDir.h"
#include "support/VuduMessages.h"
#include "support/WebApiBackEnd.h"
#include "tests/login/LoginFixture.h"

namespace {

using eng::test::GameTestServer;
using eng::test::WebApiBackEnd;
using ns_vudu_classic::DevaDariviz_GameView;
namespace table = eng::test::table;
namespace vudu = eng::test::vudu;

constexpr int kUserId = 321;

// The host program's main run, as ./scripts/run.sh starts it, in a fresh writable folder.
class HostMainRunTest : public ::testing::Test {
protected:
    ~HostMainRunTest() override
    {
        // The run left no downloader behind on its (gone) director's scheduler.
        TKFileDowndloader::destroyInstance();
        eng::Settings::destroyInstance();
        eng::Files::destroyInstance();
    }
    int run(std::vector<std::string> args)
    {
        if (resArgs.empty())
            resArgs = {"--res", eng::test::Host::resDir()};
        args.insert(args.end(), resArgs.begin(), resArgs.end());
        args.insert(args.end(), {"--writable", temp.file("w")});
        EXPECT_EQ(options.parse(args, [](const char*) -> const char* { return nullptr; }), HostOptions::Result::Run);
        runner = std::make_unique<HostRunner>(options);
        return runner->run();
    }
    static WebApiBackEnd::Keys backEndKeys()
    {
        WebApiBackEnd::Keys keys;
        keys.signSecret = BaseFunc::getSecretKey();
        NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
        return keys;
    }
    // Configuration, activation, no update.
    static void answerStartUp(WebApiBackEnd& backEnd)
    {
        backEnd.answer(1, logintest::ConfReply({0, 1, 2, 3, 4, 5}));
        backEnd.answerResult(2, 0);
        backEnd.answer(3, logintest::VersionReply(0));
    }
    // The start-up, the guest login of user 321 and its player record with flag word one.
    static void answerGuestLogin(WebApiBackEnd& backEnd, int flagOne)
    {
        answerGuestLogin(backEnd, logintest::PlayerRecord(flagOne));
    }
    static void answerGuestLogin(WebApiBackEnd& backEnd, const std::string& playerRecord)
    {
        answerStartUp(backEnd);
        backEnd.answer(4, logintest::LoginReplyBytes(4, kUserId, "tok-321", "acc-321"));
        backEnd.answer(6, playerRecord);
    }
    // What the game server and the room list make of the first table.
    struct FirstTable {
        long long roomMinimum = 0;
        bool deals = true;       // false: the player is seated and no match ever starts
        bool playerWins = true;  // false: the robot's star 5 is its last card
    };
    // The room list names one room of Vudu classic on the scripted game server, which seats
    // the player (server seat 1) beside a robot (seat 0) and deals two cards each: the
    // player's cross 5 is the one card that fits the cross 3 on the table, the robot answers
    // with a star 5, and the player's last card, a star 9, ends the match won (or the robot's
    // star 5 ends it lost). Each result entry's coins are 10000 and the change of 900.
    bool serveFirstTable(WebApiBackEnd& backEnd) { return serveFirstTable(backEnd, FirstTable()); }
    bool serveFirstTable(WebApiBackEnd& backEnd, const FirstTable& first)
    {
        eng::test::AuthenAnswer answer;
        answer.userId = kUserId;
        answer.gameId = DevaDariviz_GameView::kGameId;
        answer.serverId = 7;
        server.setAuthenAnswer(answer);
        table::TableInfo info;
        info.startTime = 0;
        server.setReplies(GameTestServer::kAuthenReq, {table::tableInfo(info)});
        table::Player own;
        own.userId = kUserId;
        own.seat = 1;
        table::Player robot;
        robot.userId = 815;
        robot.nickname = "Robot";
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(own), table::playerInfo(robot)});
        if (first.deals)
            server.setReplies(QZA_GameView::kReadyReq,
                              {vudu::deal(2, {kCross5, kStar9}, vudu::card(1, 3), 1, 40)});
        if (first.playerWins) {
            server.queueReplies(DevaDariviz_GameView::kSendCardReq,
                                {vudu::play(1, 0, kCross5), vudu::play(0, 1, kStar5)});
            server.queueReplies(DevaDariviz_GameView::kSendCardReq,
                                {vudu::play(1, -1, kStar9), vudu::result({{1, {}}, {0, {vudu::card(0, 2)}}})});
        } else {
            server.queueReplies(DevaDariviz_GameView::kSendCardReq,
                                {vudu::play(1, 0, kCross5), vudu::play(0, -1, kStar5),
                                 vudu::result({{0, {}}, {1, {kStar9}}})});
        }
        if (!server.start())
            return false;
        backEnd.answer(53, lobbytest::RoomListReply({lobbytest::Room(100, 1, first.roomMinimum, 999999999999LL, 10)},
                                                    {lobbytest::Server(100, 1, server.port(), 7)}));
        return true;
    }
    // A new account's player record with its coins (decimal text at offset 244).
    static std::string NewAccountRecord(int flagOne, const std::string& coins)
    {
        std::string record = logintest::PlayerRecord(flagOne);
        std::fill_n(record.begin() + 244, 20, '\0');
        record.replace(244, coins.size(), coins);
        return record;
    }
    // The cards the player sent to the game server, in order.
    std::vector<int> cardsSent() const
    {
        std::vector<int> cards;
        for (const std::string& message : GameTestServer::withId(server.mainMessages(), DevaDariviz_GameView::kSendCardReq))
            cards.push_back(message.size() > 12 ? static_cast<signed char>(message[12]) : -100);
        return cards;
    }
    int backEndRun(const WebApiBackEnd& backEnd)
    {
        return run({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()});
    }
    const std::vector<std::string>& screens() const { return runner->play().screens(); }
    static bool has(const std::vector<std::string>& list, const std::string& item)
    {
        for (const std::string& entry : list)
            if (entry == item)
                return true;
        return false;
    }
    // Index of the first log line holding the fragment at or after `from` (-1 when none).
    long lineOf(const std::string& fragment, long from = 0) const
    {
        const std::vector<std::string> lines = log.lines();
        for (std::size_t i = static_cast<std::size_t>(from < 0 ? 0 : from); i < lines.size(); ++i)
            if (lines[i].find(fragment) != std::string::npos)
                return static_cast<long>(i);
        return -1;
    }

    // Each fragment is found in a line after the one before it (the first from `from`).
    void expectInOrder(const std::vector<std::string>& fragments, long from = 0) const
    {
        long at = from - 1;
        for (const std::string& fragment : fragments) {
            const long next = lineOf(fragment, at + 1);
            ASSERT_GT(next, at) << "\"" << fragment << "\" after line " << at;
            at = next;
        }
    }

    eng::test::TempDir temp;
    eng::test::LogRecorder log;
    HostOptions options;
    std::vector<std::string> resArgs;
    std::unique_ptr<HostRunner> runner;
    GameTestServer server;

    static inline const signed char kCross5 = vudu::card(1, 5);
    static inline const signed char kStar5 = vudu::card(0, 5);
    static inline const signed char kStar9 = vudu::card(0, 9);
};

TEST_F(HostMainRunTest, AFirstStartPlaysAnOfflineMatchToItsResultScreen)
{
    ASSERT_EQ(run({}), 0);
    const HostPlay& play = runner->play();
    EXPECT_EQ(play.outcome(), "the offline match ended on its result screen");
    EXPECT_TRUE(has(screens(), "LoginLayer"));
    EXPECT_TRUE(has(screens(), "DevaDariviz_SingleGameLayer"));
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(screens().back(), HostPlay::kResultLayerName);
    EXPECT_GT(play.moves(), 0);
    EXPECT_GE(play.playerRank(), 1) << "the player is ranked";
    EXPECT_TRUE(log.contains("host: tap btnStartGame (offline play)"));
    EXPECT_TRUE(log.contains("host: result seat"));
    EXPECT_TRUE(log.contains("host: screens shown: "));
    EXPECT_LT(runner->framesRun(), HostOptions::kMainRunFrames);
}

// The host only taps: each tap is answered by the app's own handling, and the robots' turns and
// the result come from the game.
TEST_F(HostMainRunTest, TheRunTapsAndTheGamePlays)
{
    ASSERT_EQ(run({}), 0);
    const long offline = lineOf("host: tap btnStartGame (offline play)");
    ASSERT_GE(offline, 0);
    EXPECT_GT(lineOf("EnterGame=gameID[100]", offline), offline) << "the login screen's button entered the game";
    const long start = lineOf("host: tap btnStart (start the match)", offline);
    ASSERT_GT(start, offline);
    EXPECT_GT(lineOf("SetVuduMode PlayNum:2, Mode:1", start), start) << "the mode choice started the match";
    EXPECT_GT(lineOf("TurnToCurrentPlayer  iNowPos = [0]", start), start) << "the robot took turns";
    const long result = lineOf("host: screen " + std::string(HostPlay::kResultLayerName), start);
    EXPECT_GT(result, start);
    EXPECT_EQ(log.count("host: result seat"), 2) << "one line per seat of the two-player match";
    EXPECT_EQ(log.count("(the player) rank"), 1);
}

// A resource folder given relative to the working folder plays the same run.
TEST_F(HostMainRunTest, ARelativeResourceFolderPlaysTheSameRun)
{
    const std::string relative = std::filesystem::relative(eng::test::Host::resDir()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative.front(), '/');
    resArgs = {"--res", relative};
    ASSERT_EQ(run({}), 0);
    EXPECT_EQ(runner->play().outcome(), "the offline match ended on its result screen");
    EXPECT_TRUE(log.contains("host: started (res " + std::filesystem::absolute(relative).lexically_normal().string()));
}

TEST_F(HostMainRunTest, ARunCanStopAtTheLoginScreen)
{
    ASSERT_EQ(run({"--stop-at-login"}), 0);
    EXPECT_EQ(runner->play().outcome(), "stopped at the login screen");
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(screens().back(), "LoginLayer");
    EXPECT_FALSE(log.contains("host: tap btnStartGame"));
    EXPECT_TRUE(log.contains("host: screen LoginLayer"));
    EXPECT_TRUE(log.contains("host: stopped at the login screen"));
}

TEST_F(HostMainRunTest, ARunLogsInAsAGuestAgainstTheBackEndGiven)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerStartUp(backEnd);
    backEnd.answer(4, logintest::LoginReplyBytes(4, 321, "tok-321", "acc-321"));
    backEnd.answer(6, logintest::PlayerRecord());
    ASSERT_EQ(run({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()}), 0);
    EXPECT_EQ(runner->play().outcome(), "logged in; the lobby is shown");
    EXPECT_EQ(screens(), (std::vector<std::string>{"LoginLayer", HostPlay::kLobbyLayerName})) << "no match first";
    const long lobby = lineOf("host: screen LobbyLayer");
    ASSERT_GT(lobby, lineOf("host: logged in as 'Ravenna'"));
    EXPECT_GE(lineOf("host: logged in; the lobby is shown", lobby), lobby);
    std::vector<int> types;
    for (const WebApiBackEnd::Request& request : backEnd.requests())
        types.push_back(request.msgType);
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 5), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(log.contains("host: web API " + backEnd.apiUrl()));
    EXPECT_TRUE(log.contains("host: tap btnGuest0 (guest login)"));
    EXPECT_TRUE(log.contains("host: logged in as 'Ravenna' (user 321"));
    EXPECT_FALSE(log.contains("acc-321")) << "the access code is never logged";
    EXPECT_FALSE(backEnd.trackingRequests().empty());
}

// A new account's first login goes straight into its first Vudu classic match: with bit 5 of
// flag word one into the newbie guide, which the host plays as a person (the one card that
// fits at each step, the pile when none does) and after which the table joins the game server;
// without it to the game server's table at once. The host plays the table's match to its
// result screen and leaves by its exit button: the run ends at the lobby.
struct FirstMatchCase {
    const char* name;
    int flagOne;
    std::vector<std::string> screens;
    int moves; // the guide's six cards and its draw, then the own cross 5 at the table
};
void PrintTo(const FirstMatchCase& c, std::ostream* os) { *os << c.name; }

class HostFirstMatchTest : public HostMainRunTest, public ::testing::WithParamInterface<FirstMatchCase> {};

TEST_P(HostFirstMatchTest, ANewAccountsFirstLoginPlaysItsFirstMatchAndEndsAtTheLobby)
{
    const FirstMatchCase& c = GetParam();
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd, c.flagOne);
    ASSERT_TRUE(serveFirstTable(backEnd));
    ASSERT_EQ(backEndRun(backEnd), 0);
    const HostPlay& play = runner->play();
    EXPECT_EQ(play.outcome(), "the first match ended; the lobby is shown");
    EXPECT_EQ(screens(), c.screens);
    EXPECT_EQ(play.moves(), c.moves);
    EXPECT_EQ(cardsSent(), (std::vector<int>{kCross5, kStar9})) << "only the table's plays reach the server";
    EXPECT_EQ(play.playerRank(), 1);
    const std::vector<std::string> authen = GameTestServer::withId(server.mainMessages(), GameTestServer::kAuthenReq);
    ASSERT_EQ(authen.size(), 1u);
    ASSERT_GE(authen.front().size(), 24u);
    EXPECT_EQ(WebApiBackEnd::I32At(authen.front(), 12), kUserId) << "the table logs in as the new player";
    EXPECT_EQ(std::string(authen.front().c_str() + 20), "tok-321");
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey("GameVuduNewbieGuide_321"), 1) << "the guide is not due again";

    const long login = lineOf("host: logged in as 'Ravenna' (user 321");
    ASSERT_GE(login, 0);
    long table = login;
    for (long next = table; (next = lineOf("host: screen DevaDariviz_GameView", next + 1)) >= 0;)
        table = next;
    EXPECT_GT(table, login);
    expectInOrder({"host: screen DevaDariviz_ResultLayer", "host: result seat 1 (the player) rank 1",
                   "host: tap btnExit (leave the table)", "host: screen LobbyLayer",
                   "host: the first match ended; the lobby is shown"},
                  table);
}

INSTANTIATE_TEST_SUITE_P(
    NewAccounts, HostFirstMatchTest,
    ::testing::Values(FirstMatchCase{"TheGuideThenTheTable",
                                     (1 << 0) | (1 << 5),
                                     {"LoginLayer", "DevaDariviz_GameView", "DevaDariviz_NewbieGuideLayer",
                                      "DevaDariviz_GameView", "DevaDariviz_ResultLayer", "LobbyLayer"},
                                     8},
                      FirstMatchCase{"StraightToTheTable",
                                     1 << 0,
                                     {"LoginLayer", "DevaDariviz_GameView", "DevaDariviz_ResultLayer", "LobbyLayer"},
                                     1}),
    [](const ::testing::TestParamInfo<FirstMatchCase>& info) { return std::string(info.param.name); });

// A new account with fewer coins than the room asks for once its first match is over. What the
// app puts up is closed as a person would, each window printed, until the lobby is on screen.
// After the guide the table looks for a room that the 12,345 coins reach and finds none: the
// money check's box, whose button opens the one-coin gift; its close button leads to the shop,
// whose back button finds no server either and puts up the box whose button leaves for the lobby.
// A run on the folder of a refused guest login is a new account the same way.
class HostShortOfCoinsTest : public HostMainRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HostShortOfCoinsTest, ANewAccountShortOfTheRoomsMinimumAfterTheGuideEndsAtTheLobby)
{
    if (GetParam()) {
        WebApiBackEnd refusing(backEndKeys());
        answerStartUp(refusing);
        refusing.answerResult(4, 17, std::string("no guests today\0", 16));
        ASSERT_EQ(backEndRun(refusing), 3);
        runner.reset();
        log.clear();
    }
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd, NewAccountRecord((1 << 0) | (1 << 5), "12345"));
    FirstTable first;
    first.roomMinimum = 13000;
    ASSERT_TRUE(serveFirstTable(backEnd, first));
    ASSERT_EQ(backEndRun(backEnd), 0);
    EXPECT_EQ(runner->play().outcome(), "the first match ended; the lobby is shown");
    EXPECT_TRUE(log.contains("host: logged in as 'Ravenna' (user 321, 12345 coins)"));

    const std::string tooPoor = "QZMessageBox \"You do not have enough coins for this room. Recharge to keep playing.\"";
    const std::vector<std::string> expected = {"LoginLayer", HostPlay::kGameViewName, HostPlay::kGuideLayerName,
                                               HostPlay::kGameViewName, tooPoor, "Lobby100GiftLayer",
                                               "LobbyShopLayer", "QZMessageBox \"You do not have enough coins.\"",
                                               HostPlay::kLobbyLayerName};
    EXPECT_EQ(screens(), expected);
    EXPECT_TRUE(server.mainMessages().empty()) << "no room fits: the table never joins the game server";

    // Each tap is answered by the control it was aimed at.
    expectInOrder({"host: screen " + tooPoor, "host: tap the message box's button", "LobbyLogic::showGiftRechargeLayer",
                   "host: tap btnClose (close Lobby100GiftLayer)", "[Lobby100GiftLayer] onBtnCloseClick",
                   "host: tap btnBack (close LobbyShopLayer)", "host: screen LobbyLayer",
                   "host: the first match ended; the lobby is shown"});
}

INSTANTIATE_TEST_SUITE_P(NewAccounts, HostShortOfCoinsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterARefusedLogin" : "InAFreshFolder");
                         });

// The first table match is lost and leaves 9,100 coins in a room of 12,000 at least: its result
// screen is left by its exit, and the bankrupt gift that the lobby's chain puts up is closed by
// its close button; the lobby shows again.
TEST_F(HostMainRunTest, AFirstMatchLostBelowTheRoomsMinimumEndsAtTheLobby)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd, NewAccountRecord(1 << 0, "12345"));
    // The time-sale offer runs: the bankrupt gift stays until it is closed.
    std::string offer(20, '\0');
    logintest::putI32(offer, 4, 1);
    logintest::putI32(offer, 8, 1800000500);
    logintest::putI32(offer, 12, 1800000000);
    backEnd.answer(LobbyBankruptGiftLayer::kOfferMsg, offer);
    FirstTable first;
    first.roomMinimum = 12000;
    first.playerWins = false;
    ASSERT_TRUE(serveFirstTable(backEnd, first));
    ASSERT_EQ(backEndRun(backEnd), 0);
    EXPECT_EQ(runner->play().outcome(), "the first match ended; the lobby is shown");
    EXPECT_EQ(runner->play().playerRank(), 2);
    EXPECT_EQ(cardsSent(), (std::vector<int>{kCross5}));
    EXPECT_TRUE(log.contains("UpdateLobbyUserInfo  money[9100]")) << "the coins the result left";
    EXPECT_EQ(screens(), (std::vector<std::string>{"LoginLayer", HostPlay::kGameViewName, HostPlay::kResultLayerName,
                                                   HostPlay::kLobbyLayerName, "LobbyBankruptGiftLayer",
                                                   HostPlay::kLobbyLayerName}));
    const long gift = lineOf("host: tap btnClose (close LobbyBankruptGiftLayer)", lineOf("host: screen LobbyLayer"));
    ASSERT_GT(gift, 0);
    EXPECT_GT(lineOf("[LobbyBankruptGiftLayer] onBtnCloseClick", gift), gift) << "the close button took the tap";
}

// A new account without the guide flag goes from the login to a table at once. When its coins fit
// no room, the table's view is made for the all-zero server, cannot reach it and says so in a box;
// the box's button leads to the lobby in place of the login screen.
TEST_F(HostMainRunTest, ANewAccountWhoseCoinsFitNoRoomEndsAtTheLobby)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd, NewAccountRecord(1 << 0, "12345"));
    FirstTable first;
    first.roomMinimum = 13000;
    ASSERT_TRUE(serveFirstTable(backEnd, first));
    ASSERT_EQ(backEndRun(backEnd), 0);
    EXPECT_EQ(runner->play().outcome(), "logged in; the lobby is shown");
    const std::string noServer =
        "QZMessageBox \"[0.0.0.0:0]Cannot connect to the game server. Please check your network and try again.\"";
    EXPECT_EQ(screens(), (std::vector<std::string>{"LoginLayer", noServer, HostPlay::kLobbyLayerName}));
    EXPECT_TRUE(server.mainMessages().empty()) << "no room fits: the room's server is never asked";
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey("GameVuduNewbieGuide_321"), 1);

    // The table's view is made for the zero server, and the box's button leads to the lobby.
    expectInOrder({"host: logged in as 'Ravenna' (user 321, 12345 coins)", "EnterGameServer [100]  [0]",
                   "GameScene::CreateInstanceGameView 100", "host: screen " + noServer,
                   "host: tap the message box's button", "host: screen LobbyLayer",
                   "host: logged in; the lobby is shown"});
}

// A table where no match comes (the game server seats the player and never deals) is left by the
// table's menu and its exit after half a minute of frames.
TEST_F(HostMainRunTest, ATableWithoutAMatchIsLeftByItsMenu)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd, (1 << 0) | (1 << 5));
    FirstTable first;
    first.deals = false;
    ASSERT_TRUE(serveFirstTable(backEnd, first));
    ASSERT_EQ(backEndRun(backEnd), 0);
    EXPECT_EQ(runner->play().outcome(), "the first match ended; the lobby is shown");
    EXPECT_EQ(screens(), (std::vector<std::string>{"LoginLayer", HostPlay::kGameViewName, HostPlay::kGuideLayerName,
                                                   HostPlay::kGameViewName, HostPlay::kLobbyLayerName}));
    EXPECT_EQ(GameTestServer::withId(server.mainMessages(), QZA_GameView::kSitDownReq).size(), 1u) << "seated";
    expectInOrder({"host: no match at the table for " + std::to_string(HostPlay::kIdleTableFrames) + " frames",
                   "host: tap btnMenu (the table's menu)", "host: tap btnExit (leave the table)",
                   "host: screen LobbyLayer"});
}

// A window whose only ways out are choices (the pending account deletion: keep it and log out, or
// cancel it) has no close button on screen: the host leaves it open rather than choose, and the
// run ends at the lobby behind it.
TEST_F(HostMainRunTest, AWindowWithoutACloseButtonIsLeftOpen)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd, logintest::PlayerRecord(0, 3));
    ASSERT_EQ(backEndRun(backEnd), 0);
    EXPECT_EQ(runner->play().outcome(), "logged in; the lobby is shown");
    EXPECT_EQ(screens(), (std::vector<std::string>{"LoginLayer", HostPlay::kLobbyLayerName, "LobbyDelAccConfirm"}));
    EXPECT_TRUE(log.contains("host: 'LobbyDelAccConfirm' shows no control that closes it"));
    EXPECT_FALSE(log.contains("onBtnClickConfirm")) << "the host never chooses for the player";
    EXPECT_FALSE(log.contains("onBtnClickCancel"));
}

// A guest login the back end refuses ends the run short of its goal, and says so.
TEST_F(HostMainRunTest, ARefusedLoginEndsTheRunWithoutReachingItsGoal)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerStartUp(backEnd);
    backEnd.answerResult(4, 17, std::string("no guests today\0", 16));
    EXPECT_EQ(run({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()}), 3);
    EXPECT_EQ(runner->play().outcome(), "the login did not succeed; the login screen is idle");
    EXPECT_FALSE(runner->play().reachedGoal());
    EXPECT_TRUE(log.contains("host: the login did not succeed"));
    EXPECT_FALSE(log.contains("host: logged in as"));
}

// A person running the host reads its "host: ..." lines on standard output; the app's log goes
// to standard error.
TEST_F(HostMainRunTest, HostLinesGoToStandardOutputAndTheLogToStandardError)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = run({"--stop-at-login"});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0);

    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(line.rfind("host: ", 0), 0u) << "only host lines on standard output: " << line;
    EXPECT_GE(count, 3);
    EXPECT_NE(out.find("host: started (res "), std::string::npos);
    EXPECT_NE(out.find("host: stopped at the login screen\n"), std::string::npos);
    EXPECT_NE(err.find("[LOGIN][views][LoginLayer]"), std::string::npos) << "the app's log";
    EXPECT_EQ(err.find("\nhost: "), std::string::npos) << "no bare host line in the log";
}

// ./scripts/run.sh builds first and then starts the host: the build's lines go to standard
// error, so standard output holds the host's lines only. The script runs here in a copy of the
// tree whose build step and host program stand in for the real ones and print as they do.
TEST(RunScriptTest, StandardOutputHoldsOnlyTheHostsLines)
{
    namespace fs = std::filesystem;
    eng::test::TempDir tree;
    fs::create_directories(tree.file("scripts"));
    fs::create_directories(tree.file("build/app"));
    fs::copy_file(eng::test::Host::sourceDir() + "/scripts/run.sh", tree.file("scripts/run.sh"));
    const auto script = [](const std::string& path, const std::string& body) {
        std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    };
    script(tree.file("scripts/setup.sh"), "echo '-- Configuring done'\necho '[1/2] Building CXX object app/main.cpp.o'\n"
                                          "echo 'ninja: no work to do.' >&2\n");
    script(tree.file("build/app/ravenmoor"), "echo \"host: started $*\"\necho 'main: the app log' >&2\n"
                                             "echo 'host: stopped at the login screen'\nexit 0\n");

    const std::string command = "BUILD_DIR=build bash '" + tree.file("scripts/run.sh") + "' --stop-at-login 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "host: started --stop-at-login\nhost: stopped at the login screen\n");
}

} // namespace
