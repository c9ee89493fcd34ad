/*
 * Feeds the match view malformed server messages and checks that the table, seats and message lock
 * stay as they were. Two ways are used: a fixed list of single bad messages, each run as its own
 * test, and a HostileRound that derives bad variants from well-formed messages whose counts, seats
 * and indexes are marked by offset. The tests first bring the game to a settled state with seat 0
 * to move, then send the bad data, then prove by a good play or a later message that the game
 * still answers. Truncated, oversized and interrupted frames are the exception: they end the
 * connection, and the re-login reply must restore the game.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/games/vudu_common/VuduHostileRound.h"
#include "VuduPlusMatchFixture.h"

using namespace vuduplusmatch;

namespace {

// What a dropped message must leave as it was.
std::string Snapshot()
{
    // The table and the view are looked up on each call, so two snapshots can be compared as plain
    // text. Without a view the other seat's card count reads -1. Coins are left out because the
    // tests change lCoins to 4242 as their sign that the bad message has been passed.
    VuduPlus_TableInfo* t = VuduPlus_TableInfo::sharedVuduPTableInfo();
    auto* view = dynamic_cast<VuduPlus_GameView*>(GameSceneBase::m_pGameView);
    ns_vudu_plus::VuduPlus_PlayerInfo* other = view ? view->GetPlayerInfo(0) : nullptr;
    std::string text = "top " + std::to_string(t->m_cNowCard) + " color " + std::to_string(t->m_cNowColor) +
                       " pick " + std::to_string(t->m_cPickTwo) + " now " + std::to_string(t->m_iNowPos) +
                       " last " + std::to_string(t->m_iLastPos) + " state " + std::to_string(t->m_iGameState) +
                       " table " + std::to_string(t->m_iTableState) + " pile " + std::to_string(t->m_iLeftCardNum) +
                       " direction " + std::to_string(t->m_iDirection) + " bomb " + std::to_string(t->m_cBombArmed) +
                       " lock " + std::to_string(GameViewBase::m_iLockMainMsgCount) + " other " +
                       std::to_string(other ? other->GetCardNum() : -1) + " results " +
                       std::to_string(t->m_vcResult.size()) + " received " + std::to_string(t->m_vcGetCards.size());
    // Cards are written in their stored order, so a reordered hand differs from the earlier
    // snapshot just as a lost or added card does.
    for (const auto* cards : {&t->m_vcSelfCards, &t->m_vcSendCards}) {
        text += " |";
        for (signed char card : *cards)
            text += " " + std::to_string(card);
    }
    return text;
}

// Only the last byte goes, so the fields before it still hold good values and the length alone is
// wrong. An empty message comes back empty, since size() - 1 wraps to the largest length.
std::string Cut(const std::string& message) { return message.substr(0, message.size() - 1); }

struct HostileCase {
    const char* name;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase. Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Gives seat 1, the player's own, the sort value 1 and any other seat 0, so Entry(7) differs from
// Entry(0) in its seat alone.
msg::ResultEntry Entry(uint32_t seat)
{
    msg::ResultEntry entry;
    entry.seat = seat;
    entry.sortValue = seat == 1 ? 1 : 0;
    return entry;
}

// The count fields are set apart from the lists they describe, which lets a message claim more
// than it carries: one received card announced as 6, one gold card as 2, two result entries as 5.
std::vector<HostileCase> HostileMessages()
{
    msg::Draw drawAboveField;
    drawAboveField.count = 15;
    msg::Play receivedAboveField;
    receivedAboveField.card = Card(kCross, 14);
    receivedAboveField.received = {Card(kStar, 3)};
    receivedAboveField.receivedCount = 6;
    msg::Play goldBeyondFrame;
    goldBeyondFrame.card = kOtherVudu;
    goldBeyondFrame.shape = kCross;
    goldBeyondFrame.gold = {Card(kCross, 4)};
    goldBeyondFrame.goldCount = 2;
    msg::Play farDirection;
    farDirection.card = Card(kCross, 9);
    farDirection.next = 1;
    farDirection.direction = 3;
    // The valid entry of seat 1 comes first, so a result applied entry by entry before seat 7 is
    // met would not go unnoticed.
    msg::Result seatSeven;
    seatSeven.entries = {Entry(1), Entry(7)};
    msg::Result fiveOfTwo;
    fiveOfTwo.entries = {Entry(1), Entry(0)};
    fiveOfTwo.count = 5;
    msg::Result shortEntries;
    shortEntries.entries = {Entry(1), Entry(0)};
    // In a well-formed result the seats of the two entries lie at bytes 25 and 102, 77 bytes
    // apart, so an entry size of 40 cannot hold one.
    shortEntries.entrySize = 40;
    return {
        {"a draw for server seat 7", msg::drawHidden(7, 1, 2)},
        {"a draw for seat -1", msg::drawHidden(kNobody, 1, 2)},
        {"a draw naming seat 4 next", msg::drawHidden(0, 4, 1)},
        {"a draw of more cards than its field", msg::draw(drawAboveField)},
        {"a draw one byte short", Cut(msg::drawHidden(0, 1, 1))},
        {"a play from server seat 7", msg::play(7, 1, Card(kCross, 9))},
        {"a play naming seat 9 next", msg::play(0, 9, Card(kCross, 9))},
        {"a play of no card", msg::play(0, 1, -1)},
        {"a play asking for shape 7", msg::play(0, 1, kOtherVudu, 7)},
        {"a play turning in direction 3", msg::play(farDirection)},
        {"a play receiving more cards than its field", msg::play(receivedAboveField)},
        {"a play of more gold cards than the frame", msg::play(goldBeyondFrame)},
        {"a play one byte short", Cut(msg::play(0, 1, Card(kCross, 9)))},
        {"a result entry of server seat 7", msg::result(seatSeven)},
        {"a result of five entries in a frame of two", msg::result(fiveOfTwo)},
        {"a result of entries shorter than an entry", msg::result(shortEntries)},
        {"a deal of nine players", msg::deal(9, {Card(kStar, 2)}, Card(kCross, 3), 1, 40)},
        {"a deal starting at seat 6", msg::deal(2, {Card(kStar, 2)}, Card(kCross, 3), 6, 40)},
        {"a deal one byte short", Cut(msg::deal(2, {Card(kStar, 2)}, Card(kCross, 3), 1, 40))},
    };
}

class VuduPlusHostileMessageTest : public VuduPlusMatchFixture, public ::testing::WithParamInterface<HostileCase> {};

} // namespace

// In the middle of a game, while the other seat is to move, a bad message is dropped whole: the
// table, the seats and the message lock stay as they were, and the game goes on.
TEST_P(VuduPlusHostileMessageTest, IsDroppedWholeAndTheGameGoesOn)
{
    const msg::Cards own = {Card(kCross, 5), Card(kStar, 2), Card(kCircle, 9)};
    // The coin refresh travels right behind the bad message and is the marker that the bad one has
    // been dealt with; without it the comparison could run before anything arrived and pass for
    // nothing. The second gate holds the good play back until that comparison is done.
    server.main().setScriptFor(
        0, {TcpScriptStep::waitGate("bad"),
            GameTestServer::sendMessages({GetParam().message, table::refreshUser(kOwnId, 4242, 0)}),
            TcpScriptStep::waitGate("good"), GameTestServer::sendMessages({msg::play(0, 1, Card(kCross, 9))})});
    ASSERT_NO_FATAL_FAILURE(serveTable({0}, msg::deal(2, own, Card(kCross, 3), 0, 40, 0)));
    enter();
    ASSERT_TRUE(settledOn(0));
    // Taken only once the deal has settled, because the snapshot includes the lock count and the
    // pile, which must not still be moving. The tally is reset here so that the balance check
    // covers what follows, not the deal.
    const std::string before = Snapshot();
    GameViewBase::ResetLockTally();

    server.main().release("bad");
    ASSERT_TRUE(pump([] { return model()->GetClientPlayer(1)->lCoins == 4242; }))
        << "the message after it is handled; " << Snapshot();
    EXPECT_EQ(before, Snapshot());
    expectLockBalanced();
    EXPECT_EQ(resultScreens, 0);

    server.main().release("good");
    // The same play that the list sends one byte short is accepted when whole: cross 9 goes on the
    // table and the turn passes from seat 0 to seat 1.
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(model()->m_cNowCard, Card(kCross, 9));
    EXPECT_EQ(model()->m_iLastPos, 0);
    expectLockBalanced();
}

// GoogleTest calls HostileMessages() while it registers the tests, before any fixture exists, so
// the message builders used there must not depend on a running server or view.
INSTANTIATE_TEST_SUITE_P(Messages, VuduPlusHostileMessageTest, ::testing::ValuesIn(HostileMessages()),
                         vudutest::caseName<HostileCase>);

// A table info one byte short of its layout is dropped by the frame, and the stake text stays.
TEST_F(VuduPlusMatchFixture, AShortTableInfoLeavesTheStake)
{
    table::TableInfo fields;
    fields.stake = 900;
    std::string info = table::tableInfo(fields);
    const int32_t stake = 900;
    std::memcpy(&info[16], &stake, sizeof stake);
    // The cut copy carries its own stake of 7000 at byte 16, still complete after the last byte is
    // removed. If it were applied the text would read BET:7000, so an unchanged BET:900 shows that
    // it was dropped.
    std::string cut = info;
    const int32_t other = 7000;
    std::memcpy(&cut[16], &other, sizeof other);
    cut.pop_back();
    server.main().setScriptFor(
        0, {TcpScriptStep::waitGate("info"), GameTestServer::sendMessages({info}), TcpScriptStep::waitGate("cut"),
            GameTestServer::sendMessages({cut, table::refreshUser(kOwnId, 4242, 0)})});
    ASSERT_NO_FATAL_FAILURE(serveTable({0}, msg::deal(2, {Card(kCross, 5)}, Card(kCross, 3), 0, 40, 0)));
    enter();
    ASSERT_TRUE(settledOn(0));
    server.main().release("info");
    // The whole message has to reach the text first; this proves that a table info does change the
    // stake before the cut one is released.
    ASSERT_TRUE(pump([] { return view()->GetBasePointText()->getString() == "BET:900"; }));
    server.main().release("cut");
    ASSERT_TRUE(pump([] { return model()->GetClientPlayer(1)->lCoins == 4242; }));
    EXPECT_EQ(view()->GetBasePointText()->getString(), "BET:900");
}

// ---------------------------------------------------------------- the hostile round

namespace {

using eng::test::HostileMessage;
using eng::test::HostileRound;

// The re-login reply for table `tableNumber`: the cross 7 on the table, the player to move
// with a star 3 and a cross 9.
std::string Relogin(int tableNumber)
{
    // The parts have to agree with each other: seat 1 has a count of 2 and two own cards, and it
    // is to move. Cross 9 matches the shape of the cross 7 on top, which the reconnect test relies
    // on when it taps that card.
    msg::AgainLogin part;
    part.top = Card(kCross, 7);
    part.nowSeat = 1;
    part.played = {Card(kCross, 7)};
    part.own = {Card(kStar, 3), Card(kCross, 9)};
    part.cardCounts = {5, 2, 0, 0};
    return table::relogin(tableNumber, QZA_TableInfo::TABLE_PLAYING, msg::againLoginPart(part));
}

// Every match message, with where its counts, seats and indexes sit (the re-login part
// starts at 24 of its reply).
std::vector<HostileMessage> MatchMessages()
{
    // These base messages are well-formed, unlike those of HostileMessages(). The marks are byte
    // offsets into the built message, so a change of layout in a builder has to be carried over to
    // them.
    msg::Play gold;
    gold.seat = 0;
    gold.next = 1;
    gold.card = kOtherVudu;
    gold.shape = kCross;
    gold.gold = {Card(kCross, 4), Card(kCross, 6)};
    msg::Play market;
    market.seat = 0;
    market.next = 1;
    market.card = Card(kCross, 14);
    market.received = {Card(kStar, 3)};
    msg::Result result;
    result.entries = {Entry(1), Entry(0)};
    return {
        vuduhostile::deal(msg::deal(2, {Card(kStar, 2)}, Card(kCross, 3), 1, 40)).index(88, 4, 2),
        vuduhostile::draw("the other's draw", msg::drawHidden(0, 1, 2)).count(36, 4, 14, 21, 1),
        vuduhostile::draw("an own draw", msg::draw(1, 0, {Card(kStar, 4)})).count(36, 4, 14, 21, 1),
        vuduhostile::play("a play", msg::play(0, 1, Card(kCross, 9))).index(36, 4, 2),
        vuduhostile::play("a general market", msg::play(market)).index(36, 4, 2),
        vuduhostile::play("a gold VUDU", msg::play(gold)).index(36, 4, 2).count(44, 4, 0, 48, 1),
        HostileMessage("result", msg::result(result)).count(12, 4, 4, 25, 77).seat(25, 4).seat(102, 4),
        HostileMessage("test cards", msg::testCards({msg::Cards{Card(kStar, 5)}, {}, {}, {}})),
        // Another table's number: a bad game part must not bring it in either.
        HostileMessage("relogin", Relogin(8))
            .index(25, 1, 5, {-1})
            .count(27, 1, 4)
            .seat(28, 4, {-1})
            .count(144, 4, 108)
            .count(148, 4, 108)
            .index(168, 4, 2)
            .seat(176, 4, {-1}),
    };
}

class VuduPlusHostileRoundTest : public VuduPlusMatchFixture {
protected:
    // Must be called first in a test, wrapped in ASSERT_NO_FATAL_FAILURE: a failed ASSERT here
    // only leaves this helper, and round would still be null when the test uses it.
    void enterOthersTurn()
    {
        const msg::Cards own = {Card(kCross, 5), Card(kStar, 2), Card(kCircle, 9)};
        ASSERT_NO_FATAL_FAILURE(serveTable({0}, msg::deal(2, own, Card(kCross, 3), 0, 40, 0)));
        // Replaces a fixed list of replies with a feed, so that messages go out when the test
        // sends them. It has to be in place before enter().
        server.main().setScript({TcpScriptStep::feed()});
        enter();
        ASSERT_TRUE(settledOn(0));
        GameViewBase::ResetLockTally();
        round = std::make_unique<HostileRound>(server, client());
    }

    eng::test::HostileClient client()
    {
        // The view and the model are passed as functions and not as pointers, so each use finds
        // the current ones, also after a reconnect.
        return vuduhostile::matchClient<VuduPlus_GameView, VuduPlus_TableInfo>(
            host, later, server, [] { return view(); }, [] { return model(); },
            [] {
                // Adds the fields of this game to the compared state. A new table field that a bad
                // message must not touch has to be listed here to be watched.
                const VuduPlus_TableInfo* t = model();
                return "state " + std::to_string(t->m_iGameState) + " pick " + std::to_string(t->m_cPickTwo) + ' ' +
                       std::to_string(t->m_iPickTwoNum) + " direction " + std::to_string(t->m_iDirection) +
                       " bomb " + std::to_string(t->m_cBombArmed) + ' ' + std::to_string(t->m_cBombUnderCard) +
                       " result " + std::to_string(t->m_cResultFlag) + ' ' + std::to_string(t->m_iResultAmount) +
                       '\n';
            },
            [](int tableNumber) {
                return std::vector<std::string>{table::playerInfo(player(1)), table::playerInfo(player(0)),
                                                Relogin(tableNumber)};
            });
    }

    // Null until enterOthersTurn() has settled the table. Being a member of the derived class, it
    // is destroyed before the server and the other fixture parts it was given.
    std::unique_ptr<HostileRound> round;
};

} // namespace

// While the other seat is to move, every bad variant of every match message is dropped whole:
// the table, the seats and the screen stay, the lock stays down; a play afterwards is applied.
TEST_F(VuduPlusHostileRoundTest, BadMatchMessagesChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterOthersTurn());
    for (const HostileMessage& message : MatchMessages())
        round->sendBadVariants(message);
    for (const HostileMessage& message : vuduhostile::frameMessages(player(0)))
        round->sendBadVariants(message);
    // Bad content inside a complete frame must not cost the connection, in contrast to the broken
    // frames of the next test.
    EXPECT_TRUE(view()->IsMainSocketConnect());
    expectLockBalanced();
    EXPECT_EQ(resultScreens, 0);

    ASSERT_TRUE(round->sendWhole(msg::play(0, 1, Card(kCross, 9))));
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(model()->m_cNowCard, Card(kCross, 9));
    EXPECT_EQ(model()->m_iLastPos, 0);
    expectLockBalanced();
}

// A play sent one byte a read is applied once; a frame above the limit, one of 64 KiB and one
// cut by a disconnect each end the connection with nothing applied, and the re-login brings
// the game back.
TEST_F(VuduPlusHostileRoundTest, BadFramesEndInTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(enterOthersTurn());
    // The two plays use different cards, so the table card tells which was applied: cross 9 is
    // expected from the byte-by-byte play, while cross 10 should never appear.
    vuduhostile::sendBadFrames(
        *round, server, msg::play(0, 1, Card(kCross, 9)), [] { return model()->m_cNowCard == Card(kCross, 9); },
        [this] { return settledOn(1); }, msg::play(0, 1, Card(kCross, 10)));
    // Cross 7 can only come from Relogin(): the deal put cross 3 on the table and the plays carry
    // cross 9 and 10.
    EXPECT_EQ(model()->m_cNowCard, Card(kCross, 7)) << "the re-login's table card";
    EXPECT_EQ(hand(), (std::vector<signed char>{Card(kStar, 3), Card(kCross, 9)}));

    // Play goes on over the last connection.
    ASSERT_TRUE(settledOn(1));
    ASSERT_TRUE(tapCard(Card(kCross, 9)));
    // Calling back() on an empty list is undefined, hence the ASSERT before it. The card is byte
    // 12 of the request, cast because the signedness of char depends on the platform.
    ASSERT_FALSE(sent(VUDUP_MSG_SEND_CARD_REQ).empty());
    EXPECT_EQ(static_cast<signed char>(sent(VUDUP_MSG_SEND_CARD_REQ).back()[12]), Card(kCross, 9));
}
