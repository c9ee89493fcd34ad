// The Ludo game view against the scripted game server, with recorders in place of its widgets:
// the messages, the requests, the message lock and the game record.
#include <cstring>
#include <limits>

#include "backend/UserInfoModel.h"
#include "games/table_frame/GameLobbyServices.h"
#include "LudoViewFixture.h"

using namespace ludoview;
using ludorec::Called;
using ludorec::Calls;
using ludorec::CountOf;

namespace {

// Four-seat matches are counted under 107 too, so these two helpers serve both table sizes.
int PlayedGames() { return UserInfoModel::getInstance()->m_mapGameInfo[107].iPlayNum; }
int WonGames() { return UserInfoModel::getInstance()->m_mapGameInfo[107].iWinNum; }

// Follows one whole turn. Start, dice and move each raise the message lock when their animation
// begins, and the matching end callback lowers it. A message that arrives in between stays in the
// queue. The widgets are recorders and never end an animation themselves, so the test calls the
// end callbacks.
TEST_F(LudoViewTest, TwoSeatTurnRollAndMoveHoldTheQueueUntilEachAnimationEnds)
{
    ASSERT_NO_FATAL_FAILURE(enterSeated(Ludo_GameView::kTwoPlayers, {0}));
    EXPECT_EQ(model()->m_iTablePlayerMax, 2);
    EXPECT_EQ(model()->m_iRollTime, kRollTime);
    EXPECT_EQ(model()->m_iAutoMoveTime, kAutoMoveTime);
    EXPECT_TRUE(Called("match.Init(107)")) << Log();
    EXPECT_TRUE(Called("match.PlayerEnter(0)"));
    EXPECT_TRUE(Called("seat1.InitPlayerInfo(1,1)"));
    EXPECT_TRUE(Called("seat0.InitPlayerInfo(0,0)"));
    EXPECT_TRUE(Called("board.CreatePlayerPiece(0)"));
    EXPECT_FALSE(view()->GetSeat(0)->AsNode()->isVisible()) << "badges wait for the start";

    // The start holds the queue until the matching screen's animation ends.
    ASSERT_TRUE(feedHandled(msg::start()));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_TRUE(Called("match.GameStart()"));
    EXPECT_TRUE(Called("seat1.UpdateMoney(4900,0)")) << "the stake is taken";
    EXPECT_STREQ(model()->GetPlayerInfo(0)->szName, "Other0");
    // Plain feed is used here, as the turn must stay queued behind the start.
    ASSERT_TRUE(feed(msg::turn(1)));
    EXPECT_EQ(view()->GetQueuedMsgCount(), 1u);
    view()->CallBackGameStartAnimEnd();
    EXPECT_EQ(view()->GetMatch(), nullptr);
    EXPECT_TRUE(view()->GetSeat(0)->AsNode()->isVisible());
    EXPECT_TRUE(view()->GetTop()->AsNode()->isVisible());
    EXPECT_TRUE(Called("seat1.PlaySelectAnim(1)"));
    EXPECT_TRUE(Called("board.PlayStartAnim()"));

    // The own turn: the dice prompts, the roll goes out on a tap.
    ASSERT_TRUE(pump([] { return view()->GetQueuedMsgCount() == 0 && model()->m_iCurrPos == 1; }));
    EXPECT_TRUE(Called("dice.PlayDiceAnim(0)"));
    EXPECT_TRUE(Called("board.PlayCurrAnim(1,1)"));
    EXPECT_TRUE(Called("seat1.SetSendCardTime(15)"));
    // A tap on a piece before the dice is known must send nothing; only the roll that follows goes
    // out.
    view()->CallBackSelectPiece(0);
    view()->CallBackRoll();
    ASSERT_TRUE(received(ns_ludo::kLudoRollReq, 1));
    // A roll request is the 12-byte header alone. A move request adds four bytes for the piece.
    EXPECT_EQ(sent(ns_ludo::kLudoRollReq)[0].size(), 12u);
    EXPECT_TRUE(sent(ns_ludo::kLudoMoveReq).empty()) << "no move before the dice";

    // The dice holds the move behind it.
    ASSERT_TRUE(feedHandled(msg::dice(1, 6)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    EXPECT_TRUE(Called("dice.PlayRollAnim(6)"));
    // The countdown stops when the dice arrives. It starts again with the move's time of 12 once
    // the roll animation has ended.
    EXPECT_TRUE(Called("seat1.SetSendCardTime(0)"));
    ASSERT_TRUE(feed(msg::move(1, 2, 0)));
    EXPECT_EQ(view()->GetQueuedMsgCount(), 1u);
    view()->CallBackPlayRollAnimEnd();
    EXPECT_TRUE(Called("board.PlayPieceIdleAnim(1)"));
    EXPECT_TRUE(Called("seat1.SetSendCardTime(12)"));
    // With the dice set the two taps change roles: the roll is ignored and the piece is sent.
    view()->CallBackRoll();
    view()->CallBackSelectPiece(2);
    ASSERT_TRUE(received(ns_ludo::kLudoMoveReq, 1));
    const std::string moveReq = sent(ns_ludo::kLudoMoveReq)[0];
    ASSERT_EQ(moveReq.size(), 16u);
    // The piece index follows the header with its low byte first, so piece 2 is 02 00 00 00.
    EXPECT_EQ(moveReq.substr(12), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(sent(ns_ludo::kLudoRollReq).size(), 1u) << "no roll with the dice set";

    // The move runs once the roll is over, and holds the queue in turn.
    ASSERT_TRUE(pump([] { return view()->GetQueuedMsgCount() == 0; }));
    EXPECT_TRUE(Called("board.PlayMoveAction(1,2,0,-1,-1,-1)")) << Log();
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    // Two times -1 means that no piece was captured, so the end of the move releases the queue
    // itself.
    view()->CallBackPlayMoveAnimEnd(-1, -1);
    expectSettled();
}

// With a capture, the lock passes from the move to the captured piece's way home, and only the end
// of that lowers it. If the captured piece or its seat is missing or not at the table, the end of
// the move must lower the lock alone.
TEST_F(LudoViewTest, ACaptureHoldsTheQueueUntilThePieceIsHome)
{
    struct Case {
        const char* what;
        int capturedPiece;
        int capturedSeat;
        const char* die; // the capture the board plays, empty: none
    };
    const Case cases[] = {
        {"a capture", 3, 0, "board.PlayDieAction(0,3)"},
        {"no captured seat", 3, -1, ""},
        {"no captured piece", -1, 0, ""},
        {"a seat that is not at this table", 3, 3, ""},
    };
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    for (const Case& c : cases) {
        // The call log is emptied for each case, or the capture of the first case would still be
        // found in the later ones.
        Calls().clear();
        ASSERT_TRUE(feedHandled(msg::move(1, 0, 9, c.capturedPiece, c.capturedSeat))) << c.what;
        ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << c.what;
        // This turn is the probe: it stays queued for as long as the lock is held.
        ASSERT_TRUE(feed(msg::turn(0))) << c.what;
        // The board reports the end of the move with what the view gave it.
        view()->CallBackPlayMoveAnimEnd(board()->lastCapture[0], board()->lastCapture[1]);
        if (*c.die) {
            EXPECT_TRUE(Called(c.die)) << c.what << "\n" << Log();
            EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << c.what;
            // A few frames pass to show that the turn is really held and not just slow to be
            // handled.
            host.step(3);
            EXPECT_EQ(view()->GetQueuedMsgCount(), 1u) << c.what << ": the turn waits for the capture";
            view()->CallBackPlayDieAnimEnd();
        } else {
            EXPECT_EQ(CountOf("board.PlayDieAction(0,3)") + CountOf("board.PlayDieAction(1,3)"), 0) << c.what;
        }
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << c.what << ": lowered once";
        ASSERT_TRUE(pump([] { return view()->GetQueuedMsgCount() == 0; })) << c.what;
        EXPECT_EQ(model()->m_iCurrPos, 0) << c.what;
    }
}

// The stake is taken from the coins at the start; coins and stake are the server's, and the
// difference holds at the end of its range instead of wrapping.
TEST_F(LudoViewTest, TheStakeTakenAtTheStartDoesNotWrap)
{
    // -100 less the largest stake would be 99 below the smallest long long, so both seats must
    // stop exactly at that minimum.
    roomStake = std::numeric_limits<long long>::max();
    playerCoins = -100;
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    EXPECT_EQ(model()->GetClientPlayer(1)->lCoins, std::numeric_limits<long long>::min());
    EXPECT_EQ(model()->GetClientPlayer(0)->lCoins, std::numeric_limits<long long>::min());
    // The finish now carries the largest coin value against the smallest one in the model.
    // Together with a result without rows it must still add just one game.
    ASSERT_TRUE(feedHandled(msg::finish(1, 1, std::numeric_limits<long long>::max())));
    ASSERT_TRUE(feedHandled(msg::result({})));
    EXPECT_EQ(PlayedGames(), 1);
}

// Without a matching screen (a table already running) the start shows the board at once.
TEST_F(LudoViewTest, AStartWithoutMatchingScreenRunsTheStartEndAtOnce)
{
    // The part is taken away before the view is entered, so the view comes up without a matching
    // screen.
    ns_ludo::LudoViewParts::Get().match = nullptr;
    ASSERT_NO_FATAL_FAILURE(serveTable(Ludo_GameView::kFourPlayers, {0, 2, 3}));
    ASSERT_NO_FATAL_FAILURE(enter(Ludo_GameView::kFourPlayers));
    ASSERT_TRUE(pump([this] { return seatsMade() == 4; }));
    ASSERT_TRUE(feedHandled(msg::start()));
    // The turn is handled with no end callback in between, which shows that the start left no lock
    // behind.
    ASSERT_TRUE(feedHandled(msg::turn(2)));
    expectSettled();
    EXPECT_TRUE(view()->GetTop()->AsNode()->isVisible());
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(view()->GetSeat(c)->AsNode()->isVisible()) << c;
    EXPECT_EQ(model()->m_iCurrPos, 2);
}

TEST_F(LudoViewTest, MalformedMessagesAreDroppedWithTheLockBalanced)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    // The turn gives the model known values, current seat 1 and dice -1, so a bad message that is
    // applied even in part shows below.
    ASSERT_TRUE(feedHandled(msg::turn(1)));
    // One byte less than the smallest result notice is enough for the message to be dropped.
    const std::string shortResult = msg::result({{1, 1, 200, 5100}}).substr(0, ns_ludo::kResultNoticeSize - 1);
    struct Case {
        const char* what;
        std::string message;
    };
    // The limits at two seats are seats 0 and 1, pieces 0 to 3 and steps -1 to 56. Most cases sit
    // just outside one of them.
    const Case cases[] = {
        {"dice of seat 2 at two seats", msg::dice(2, 3)},
        {"dice of seat -1", msg::dice(-1, 3)},
        {"dice value 9", msg::dice(1, 9)},
        {"move of piece 4", msg::move(1, 4, 10)},
        {"move to step 57", msg::move(1, 0, 57)},
        {"move to step -2", msg::move(1, 0, -2)},
        {"move capturing piece 5", msg::move(1, 0, 9, 5, 0)},
        {"turn of seat 5", msg::turn(5)},
        {"finish of seat 2", msg::finish(2, 1, 100)},
        {"short result", shortResult},
        {"short dice", msg::dice(1, 3).substr(0, 19)},
        {"leave of seat 7", msg::leave(7, -1)},
    };
    for (const Case& c : cases) {
        Calls().clear();
        ASSERT_TRUE(feedHandled(c.message)) << c.what;
        // No widget may be called at all: the checks have to come before the first effect, and a
        // dropped message must not leave the lock raised.
        EXPECT_TRUE(Calls().empty()) << c.what << "\n" << Log();
        expectSettled();
        EXPECT_EQ(model()->m_iCurrPos, 1) << c.what;
        EXPECT_EQ(model()->m_iDiceNum, -1) << c.what;
        EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING) << c.what;
    }
    // The match goes on.
    ASSERT_TRUE(feedHandled(msg::dice(1, 5)));
    EXPECT_EQ(model()->m_iDiceNum, 5);
    view()->CallBackPlayRollAnimEnd();
    expectSettled();
}

// One way for the local player, seat 1, to end a match. The others are the seats taken besides the
// own one, and winCoins is the recorded text, empty when the game is not won.
struct RecordCase {
    const char* name;
    int gameId;
    std::vector<int> others;
    int ownPlace;
    long long win;
    bool atFinish; // first of four: the entry is made at the own finish
    bool won;
    const char* winCoins;
};

class LudoRecordTest : public LudoViewTest, public ::testing::WithParamInterface<RecordCase> {};

// Coins 5000, less the stake of 100 at the start. The finish entry counts the coins gained at the
// finish; the result entry is won for a positive win amount and counts the win amount less the stake.
TEST_P(LudoRecordTest, TheMatchAddsOneEntryToTheGameRecord)
{
    const RecordCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterPlaying(c.gameId, c.others));
    ASSERT_TRUE(feedHandled(msg::finish(1, c.ownPlace, 5000 + c.win)));
    // Only first place brings up the banner and the matched state. With any other place the table
    // goes on playing until the result.
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kWinName) != nullptr, c.ownPlace == 1);
    EXPECT_EQ(model()->m_iTableState, c.ownPlace == 1 ? QZA_TableInfo::TABLE_MATCHED : QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(c.ownPlace == 1, Called("board.PlayWinAnim(1)"));
    EXPECT_EQ(PlayedGames(), c.atFinish ? 1 : 0) << "only first of four is recorded at the finish";
    std::vector<msg::ResultRow> rows = {{1, c.ownPlace, c.win, 5000 + c.win}};
    // Seat 0 takes second place if the local player won and first place otherwise; further seats
    // get place 3.
    for (int seat : c.others)
        rows.push_back({seat, seat == 0 ? (c.ownPlace == 1 ? 2 : 1) : 3, -100, 4900});
    ASSERT_TRUE(feedHandled(msg::result(rows)));
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    EXPECT_NE(view()->getChildByName(Ludo_GameView::kResultName), nullptr);
    // The result replaces the winner's banner, and the seat badges go as well.
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kWinName), nullptr);
    EXPECT_EQ(seatsMade(), 0);
    EXPECT_EQ(model()->GetPlayerInfo(1)->lWinAmount, c.win);
    EXPECT_EQ(PlayedGames(), 1);
    EXPECT_EQ(WonGames(), c.won ? 1 : 0);
    EXPECT_EQ(std::string(UserInfoModel::getInstance()->m_mapGameInfo[107].szWinCoins), c.winCoins);
    expectSettled();
    // A second result of the same match adds nothing.
    ASSERT_TRUE(feedHandled(msg::result(rows)));
    EXPECT_EQ(PlayedGames(), 1);
}

// First of four goes from 4900 after the stake to 5250 at the finish, a gain of 350. The other
// wins are counted from the result: 300 - 100 = 200 and 150 - 100 = 50. Second place without gain
// is no win, although it is a victory on the result board.
INSTANTIATE_TEST_SUITE_P(
    Places, LudoRecordTest,
    ::testing::Values(RecordCase{"TwoSeatsFirst", Ludo_GameView::kTwoPlayers, {0}, 1, 300, false, true, "200"},
                      RecordCase{"TwoSeatsSecond", Ludo_GameView::kTwoPlayers, {0}, 2, -100, false, false, ""},
                      RecordCase{"FourSeatsFirst", Ludo_GameView::kFourPlayers, {0, 2, 3}, 1, 250, true, true, "350"},
                      RecordCase{"FourSeatsSecond", Ludo_GameView::kFourPlayers, {0, 2, 3}, 2, 150, false, true, "50"},
                      RecordCase{"FourSeatsSecondWithoutGain", Ludo_GameView::kFourPlayers, {0, 2, 3}, 2, 0, false,
                                 false, ""},
                      RecordCase{"FourSeatsThird", Ludo_GameView::kFourPlayers, {0, 2, 3}, 3, -100, false, false, ""}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// A piece may move if its step plus the dice is at most 56, and a piece at -1 only with a six.
// Among those the greatest step is taken, and the first piece on a tie.
TEST_F(LudoViewTest, AutoPlayMovesTheFirstPieceWithTheGreatestStep)
{
    struct Case {
        int dice;
        int steps[4];
        int piece; // -1: nothing sent
    };
    // With a six, 53 would reach 59 and is out, and of the two pieces at 10 the first is taken.
    // With a four, 53, 54 and 56 all pass 56 and -1 needs a six, so nothing is sent.
    const Case cases[] = {
        {6, {-1, 10, 10, 53}, 1},
        {4, {53, 54, 56, -1}, -1},
        {6, {-1, -1, -1, -1}, 0},
        {3, {-1, 56, 20, 52}, 3},
        {5, {-1, 56, 20, 52}, 2}, // 52 + 5 passes home
    };
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    std::size_t moves = 0;
    for (const Case& c : cases) {
        // A new turn clears the dice of the case before, so the next end of the countdown rolls
        // again.
        ASSERT_TRUE(feedHandled(msg::turn(1)));
        for (int p = 0; p < 4; ++p)
            board()->steps[1][p] = c.steps[p];
        // Before the roll the countdown's end rolls.
        const std::size_t rolls = sent(ns_ludo::kLudoRollReq).size();
        view()->CallBackAutoSendCard();
        ASSERT_TRUE(received(ns_ludo::kLudoRollReq, rolls + 1));
        ASSERT_TRUE(feedHandled(msg::dice(1, c.dice)));
        view()->CallBackPlayRollAnimEnd();
        // The same callback now sends a move, since the dice is known.
        view()->CallBackAutoSendCard();
        if (c.piece >= 0) {
            ASSERT_TRUE(received(ns_ludo::kLudoMoveReq, ++moves));
            // Byte 12 is the first after the header, the low byte of the piece index.
            EXPECT_EQ(sent(ns_ludo::kLudoMoveReq).back()[12], c.piece) << "dice " << c.dice;
        } else {
            // The frames and the flush give a wrongly sent move time to reach the server before
            // the requests are counted.
            host.step(5);
            ASSERT_TRUE(sentAll());
            EXPECT_EQ(sent(ns_ludo::kLudoMoveReq).size(), moves) << "dice " << c.dice;
        }
    }
}

TEST_F(LudoViewTest, LeaveNoticesAndScoresAreHandledAtArrival)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kFourPlayers, {0, 2, 3}));
    // Held behind a dice, the leave and the scores still apply.
    ASSERT_TRUE(feedHandled(msg::dice(2, 4)));
    ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    // The leave arrives while the dice holds the lock, and its effect is checked before the roll
    // animation is ended.
    ASSERT_TRUE(feed(msg::leave(3, -1)));
    EXPECT_TRUE(Called("board.ShowLeave(3,-1)")) << Log();
    EXPECT_EQ(model()->GetPlayerInfo(3)->cFinishPlace, -1);
    table::Message scores(ns_ludo::kLudoGameInfoNotice, ns_ludo::kGameInfoNoticeSize);
    // Score records start at byte 12 and are 48 bytes apart, each with its seat first: 12, 60, 108
    // and 156. The records for seats -1 and 9 must be skipped without stopping the read, so seat 2
    // at 156 still gets its kills from byte 196.
    scores.i8(12, 0).text(14, "Zed").i32(48, 2).i32(52, 3).i8(60, -1).i8(108, 9).i8(156, 2).i32(196, 4);
    ASSERT_TRUE(feed(scores));
    EXPECT_STREQ(model()->GetPlayerInfo(0)->szName, "Zed");
    EXPECT_EQ(model()->GetPlayerInfo(0)->iKills, 3);
    EXPECT_EQ(model()->GetPlayerInfo(2)->iKills, 4);
    EXPECT_EQ(view()->GetQueuedMsgCount(), 0u) << "neither is queued";
    // The own leave of kind 1 does nothing.
    Calls().clear();
    ASSERT_TRUE(feed(msg::leave(1, 0, 1)));
    EXPECT_TRUE(Calls().empty()) << Log();
    view()->CallBackPlayRollAnimEnd();
    expectSettled();

    // The own leave of kind 2 changes table; of kind 0 it goes back to the lobby on the next frame.
    ASSERT_TRUE(feed(msg::leave(1, 0, 2)));
    ASSERT_TRUE(received(QZA_GameView::kLeaveTableReq, 1));
    EXPECT_EQ(sent(QZA_GameView::kLeaveTableReq)[0].substr(12), std::string("\x02\0\0\0", 4));
    // Earlier deferred calls are dropped, so a lobby call found below can only come from this
    // leave.
    later.calls.clear();
    ASSERT_TRUE(feed(msg::leave(1, 0, 0)));
    ASSERT_TRUE(host.runUntil([this] {
        for (const std::string& call : later.calls)
            if (call.rfind("lobby:", 0) == 0)
                return true;
        return false;
    }, 120)) << "back to the lobby";
}

// During play, quitting opens a question and sends nothing. After the win the same callback sends
// the leave at once with kind 0, while playing again sends kind 2, the kind that changes table.
TEST_F(LudoViewTest, QuitAsksWhilePlayingAndLeavesAtOnceAfterWinning)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    view()->CallBackQuitGame();
    EXPECT_NE(view()->getChildByName("LDUO_QUIT"), nullptr);
    EXPECT_TRUE(sent(ns_ludo::kLudoLeaveReq).empty());
    view()->CloseShowLayer();
    EXPECT_EQ(view()->getChildByName("LDUO_QUIT"), nullptr);
    ASSERT_TRUE(feedHandled(msg::finish(1, 1, 5100)));
    view()->CallBackQuitGame();
    ASSERT_TRUE(received(ns_ludo::kLudoLeaveReq, 1));
    EXPECT_EQ(sent(ns_ludo::kLudoLeaveReq)[0].substr(12), std::string(4, '\0'));
    view()->CallBackPlayAgain();
    ASSERT_TRUE(received(ns_ludo::kLudoLeaveReq, 2));
    EXPECT_EQ(sent(ns_ludo::kLudoLeaveReq)[1].substr(12), std::string("\x02\0\0\0", 4));
}

TEST_F(LudoViewTest, PlayerDetailsOpenForOtherSeatsOutsideTheResult)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    // These are the own seat, two seats beyond a two-seat table and a negative one; none of them
    // may open the details.
    for (int seat : {1, 2, 5, -1}) {
        view()->CallBackShowPlayerDetails(seat);
        EXPECT_EQ(view()->getChildByName(Ludo_GameView::kDetailName), nullptr) << seat;
    }
    // The settings are opened first so that the details have another pop-up to close.
    view()->CallBackShowSetLayer();
    ASSERT_NE(view()->getChildByName(Ludo_GameView::kSettingName), nullptr);
    view()->CallBackShowPlayerDetails(0);
    eng::Node* detail = view()->getChildByName(Ludo_GameView::kDetailName);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), Ludo_GameView::kDetailZ);
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kSettingName), nullptr) << "the other pop-ups close first";
    EXPECT_TRUE(Called("top.HideScore()"));
    view()->CloseShowLayer();
    model()->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    view()->CallBackShowPlayerDetails(0);
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kDetailName), nullptr) << "not during the result";
}

TEST_F(LudoViewTest, TheRulesOpenThroughTheLobbySlot)
{
    std::vector<std::string> opened;
    // The slot is set before the view is entered. It notes the name, the layer order and whether
    // the view itself was passed as the parent.
    GameLobbyServices::Get().showLudoHelp = [&](TKGameLayer* on, const std::string& name, int z) {
        opened.push_back(name + "@" + std::to_string(z) + (on == view() ? " on the view" : ""));
    };
    ASSERT_NO_FATAL_FAILURE(enterSeated(Ludo_GameView::kTwoPlayers, {0}));
    view()->CallBackShowRule();
    EXPECT_EQ(opened, std::vector<std::string>{"LUDO_RULE@130 on the view"});
}

// One state of the table at the moment of the rejoin. The expected calls are listed both ways,
// because showing the wrong seat's dice or prompt is as much a failure as showing none.
struct RejoinCase {
    const char* name;
    int current;  // server seat to act
    int dice;
    std::vector<std::string> shown;   // calls the restore makes
    std::vector<std::string> absent;  // calls it must not make
    int state;
};

class LudoRejoinTest : public LudoViewTest, public ::testing::WithParamInterface<RejoinCase> {};

// A drop restored from the rejoin part of the relogin answer, at four seats.
TEST_P(LudoRejoinTest, TheRejoinPartRestoresTheBoardAndTheTurn)
{
    const RejoinCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kFourPlayers, {0, 2, 3}));
    Calls().clear();
    eng::test::ludo::Rejoin rejoin;
    rejoin.current = c.current;
    rejoin.diceValue = c.dice;
    // Steps are listed by server seat, four pieces each. Those of seat 2 hold one value past 56.
    rejoin.steps = {{{0, 5, -1, 56}, {10, -1, -1, 51}, {57, 0, 0, 0}, {-1, -1, -1, -1}}};
    // A score record holds seat, place, name, dies, kills and sixes, in this order. Place -1 marks
    // a player who has left, and it brings the ShowLeave call for seat 3.
    rejoin.scores[0] = {0, 0, "Zero", 1, 2, 3};
    rejoin.scores[1] = {1, c.state == QZA_TableInfo::TABLE_MATCHED ? 1 : 0, "Me", 0, 1, 0};
    rejoin.scores[2] = {3, -1, "Gone", 0, 0, 0};
    ASSERT_TRUE(feedHandled(eng::test::ludo::relogin(7, 3, rejoin)));
    for (const std::string& call : c.shown)
        EXPECT_TRUE(Called(call)) << call << "\n" << Log();
    for (const std::string& call : c.absent)
        EXPECT_FALSE(Called(call)) << call;
    // Server seat 2 has a step of 57: its pieces stay where they were.
    EXPECT_FALSE(Called("board.SetPiecePosition(2,0,57)"));
    // The zeros of seat 2 would be valid steps by themselves. One bad step drops all four pieces
    // of that seat, while the other seats are still restored.
    EXPECT_EQ(CountOf("board.SetPiecePosition(2,1,0)"), 0);
    EXPECT_TRUE(Called("board.SetPiecePosition(1,0,10)"));
    EXPECT_TRUE(Called("board.SetPiecePosition(0,3,56)"));
    EXPECT_TRUE(Called("board.ShowLeave(3,-1)"));
    EXPECT_STREQ(model()->GetPlayerInfo(0)->szName, "Zero");
    EXPECT_EQ(model()->GetPlayerInfo(0)->iSixes, 3);
    EXPECT_EQ(model()->m_iDiceNum, c.dice);
    EXPECT_EQ(model()->m_iTableState, c.state);
    expectSettled();
}

// Without a dice the own seat gets the prompt and the roll time of 15. With a dice the move time
// of 12 applies, and another player's dice is shown at that seat and not on the own dice. The last
// case has already won, so its state is matched.
INSTANTIATE_TEST_SUITE_P(
    Drops, LudoRejoinTest,
    ::testing::Values(
        RejoinCase{"OwnTurnNotRolled", 1, -1,
                   {"dice.PlayDiceAnim(0)", "seat1.SetSendCardTime(15)", "board.PlayCurrAnim(1,1)"},
                   {"board.PlayPieceIdleAnim(1)"}, QZA_TableInfo::TABLE_PLAYING},
        RejoinCase{"OtherRolledFour", 0, 4,
                   {"seat0.ShowDice(4)", "seat0.SetSendCardTime(12)", "board.PlayPieceIdleAnim(0)"},
                   {"dice.PlayDiceAnim(0)", "dice.SetDiceNum(4)"}, QZA_TableInfo::TABLE_PLAYING},
        RejoinCase{"OwnRolledAfterWinning", 1, 6, {"dice.SetDiceNum(6)", "board.PlayWinAnim(1)"}, {},
                   QZA_TableInfo::TABLE_MATCHED}),
    [](const ::testing::TestParamInfo<RejoinCase>& info) { return std::string(info.param.name); });

// At two seats the rejoin part's last two score records are zero-filled; a zero record reads as
// server seat 0 and must not overwrite that seat's scores.
TEST_F(LudoViewTest, ATwoSeatRejoinReadsOnlyTheFirstTwoScoreRecords)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    Calls().clear();
    eng::test::ludo::Rejoin rejoin;
    rejoin.current = 1;
    rejoin.diceValue = -1;
    rejoin.steps = {{{10, -1, -1, 56}, {0, -1, -1, -1}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
    rejoin.scores[0] = {1, 0, "Me", 0, 1, 0};
    // The records are not in seat order: seat 0 comes second, and the empty records after it carry
    // seat 0 again. Reading those would clear its name and counts.
    rejoin.scores[1] = {0, 1, "Zero", 2, 3, 4};
    rejoin.scores[2] = {0, 0, "", 0, 0, 0};
    rejoin.scores[3] = {0, 0, "", 0, 0, 0};
    ASSERT_TRUE(feedHandled(eng::test::ludo::relogin(7, 3, rejoin)));
    const ns_ludo::LudoPlayerInfo* zero = model()->GetPlayerInfo(0);
    EXPECT_STREQ(zero->szName, "Zero");
    EXPECT_EQ(zero->cFinishPlace, 1);
    EXPECT_EQ(zero->iDies, 2);
    EXPECT_EQ(zero->iKills, 3);
    EXPECT_EQ(zero->iSixes, 4);
    EXPECT_STREQ(model()->GetPlayerInfo(1)->szName, "Me");
    EXPECT_TRUE(Called("board.PlayWinAnim(0)")) << Log();
    EXPECT_TRUE(Called("board.SetPiecePosition(0,3,56)"));
    // Piece 0 of seat 0 stands at 10, so a call with step 0 could only come from the zero-filled
    // steps of the third and fourth seat.
    EXPECT_EQ(CountOf("board.SetPiecePosition(0,0,0)"), 0) << "no steps past the two seats";
    expectSettled();
}

TEST_F(LudoViewTest, ABadRejoinPartDropsTheWholeRelogin)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kTwoPlayers, {0}));
    // Seat 1 to act and no dice is the state that each refused relogin must leave untouched; the
    // valid one below changes both.
    ASSERT_TRUE(feedHandled(msg::turn(1)));
    eng::test::ludo::Rejoin rejoin;
    rejoin.current = 0;
    rejoin.diceValue = 3;
    const std::string whole = eng::test::ludo::relogin(7, 3, rejoin);
    struct Case {
        const char* what;
        std::string message;
    };
    eng::test::ludo::Rejoin badSeat = rejoin;
    badSeat.current = 2;
    eng::test::ludo::Rejoin badDice = rejoin;
    badDice.diceValue = 9;
    // Bytes 12 and 13 hold the offset of the rejoin part, low byte first. It is set to one more
    // than the length of the message, so the part would begin past the end.
    std::string pastEnd = whole;
    const std::size_t past = whole.size() + 1;
    pastEnd[12] = static_cast<char>(past & 0xFF);
    pastEnd[13] = static_cast<char>(past >> 8);
    const Case cases[] = {
        {"offset past the end", pastEnd},
        {"part cut short", whole.substr(0, whole.size() - 1)},
        {"seat above the table", eng::test::ludo::relogin(7, 3, badSeat)},
        {"dice 9", eng::test::ludo::relogin(7, 3, badDice)},
    };
    for (const Case& c : cases) {
        Calls().clear();
        ASSERT_TRUE(feedHandled(c.message)) << c.what;
        EXPECT_TRUE(Calls().empty()) << c.what << "\n" << Log();
        EXPECT_EQ(model()->m_iCurrPos, 1) << c.what;
        EXPECT_EQ(model()->m_iDiceNum, -1) << c.what;
        expectSettled();
    }
    // The unchanged message is accepted last, which shows that each refusal above came from its
    // one altered value.
    ASSERT_TRUE(feedHandled(whole));
    EXPECT_EQ(model()->m_iCurrPos, 0);
    EXPECT_EQ(model()->m_iDiceNum, 3);
}

} // namespace
