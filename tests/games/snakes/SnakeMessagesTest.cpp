/*
 * Checks the byte-level contract of the snakes messages in both directions. The helpers in msg
 * build server records, the snk readers turn them into structs, and the tests compare the fields;
 * outgoing requests are compared as whole byte strings. A reader takes a pointer and an int length
 * and returns false when the record is too short, so most reads are asserted before their output
 * is used. The last tests cover pure helpers that interpret event lists, prop bit masks and
 * stakes. Nothing here needs a server or a view, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "games/snakes/SnakeMessages.h"
#include "support/SnakeMessages.h"

namespace snk = ns_snake_chess;
namespace msg = eng::test::snakes;

namespace {

// The readers take the length as a signed int, so the cast is kept in one place.
int Len(const std::string& bytes) { return static_cast<int>(bytes.size()); }

// Uses EXPECT rather than ASSERT so that one wrong field still lets the other three be reported,
// which helps to spot swapped bytes.
void ExpectEvent(const snk::SnakeMapEvent& e, int start, int end, int id, int type)
{
    EXPECT_EQ(e.iStart, start);
    EXPECT_EQ(e.iEnd, end);
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.cType, type);
}

// Pins the packing from the lowest byte up: start, end, id, type. In 0x15FD0A05 that is 0x05 = 5,
// 0x0A = 10, 0xFD = -3 as a signed byte, and 0x15 = 21. ToWord must give back the same word,
// negative id included.
TEST(SnakeMessagesTest, MapEventIsOneWordWithByteZeroLowest)
{
    const snk::SnakeMapEvent e = snk::SnakeMapEvent::FromWord(0x15FD0A05u);
    ExpectEvent(e, 5, 10, -3, 21);
    EXPECT_EQ(e.ToWord(), 0x15FD0A05u);
    snk::SnakeMapEvent other = e;
    // The id takes no part in the comparison: 7 against -3 is still the same item, while an end of
    // 11 against 10 makes it another one.
    other.id = 7;
    EXPECT_TRUE(e.SameItem(other));
    other.iEnd = 11;
    EXPECT_FALSE(e.SameItem(other));
}

TEST(SnakeMessagesTest, RecordsShorterThanTheirLayoutAreDropped)
{
    // Lambdas without captures convert to a plain function pointer, and each one declares its own
    // output struct, so a single table can drive readers with different output types.
    struct Case {
        std::string bytes;
        bool (*read)(const char*, int);
    } cases[] = {
        {msg::gameStart(1, 2, {}).substr(0, 15), [](const char* m, int l) { snk::SnakeGameStart o; return snk::ReadGameStart(m, l, o); }},
        {msg::turn(0, 10, 1, 0).substr(0, 35), [](const char* m, int l) { snk::SnakeTurn o; return snk::ReadTurn(m, l, o); }},
        {msg::dice(0, 3, {}).substr(0, 16), [](const char* m, int l) { snk::SnakeDice o; return snk::ReadDice(m, l, o); }},
        {msg::continueNotice(0, true, false).substr(0, 14), [](const char* m, int l) { snk::SnakeContinue o; return snk::ReadContinue(m, l, o); }},
        {msg::mapEvent({3, 20, 1, 1}).substr(0, 15), [](const char* m, int l) { snk::SnakeMapEvent o; return snk::ReadMapEvent(m, l, o); }},
        {msg::crazy(0, 0, true).substr(0, 23), [](const char* m, int l) { snk::SnakeCrazy o; return snk::ReadCrazy(m, l, o); }},
        {msg::result({}).substr(0, 48), [](const char* m, int l) { char o[snk::kResultCopySize]; return snk::ReadResult(m, l, o); }},
        {msg::rejoinPart({}).substr(0, 23), [](const char* m, int l) { snk::SnakeRejoin o; return snk::ReadRejoin(m, l, o); }},
        {std::string(43, '\0'), [](const char* m, int l) { snk::SnakeGameInfo o; return snk::ReadGameInfo(m, l, o); }},
    };
    for (const Case& c : cases) {
        // The size printed on failure tells which record was accepted although it was cut short.
        EXPECT_FALSE(c.read(c.bytes.data(), Len(c.bytes))) << c.bytes.size();
        // A null pointer with length -1 must be refused by the length check before any byte is
        // read; a length compared as unsigned would look huge and pass.
        EXPECT_FALSE(c.read(nullptr, -1));
    }
}

TEST(SnakeMessagesTest, StartNoticeReadsSkinsAndItems)
{
    snk::SnakeGameStart start;
    const std::string bytes = msg::gameStart(2, 3, {{3, 40, 1, 1}, {55, 12, 22, 2}});
    ASSERT_TRUE(snk::ReadGameStart(bytes.data(), Len(bytes), start));
    EXPECT_EQ(start.skin[0], 2);
    EXPECT_EQ(start.skin[1], 3);
    // Stops the test here if an event is missing, because the next line indexes the vector
    // directly.
    ASSERT_EQ(start.events.size(), 2u);
    ExpectEvent(start.events[1], 55, 12, 22, 2);
}

// A count claiming more events than the message holds reads those it holds; 0 or less none.
TEST(SnakeMessagesTest, EventCountsAreClampedToTheEventsHeld)
{
    // Both events are really in every message below; only the claimed count varies. A claim of 1
    // must therefore leave the second event unread, and a claim of 100 must stop after two.
    const msg::Events two = {{3, 40, 1, 1}, {55, 12, 22, 2}};
    struct Case {
        int claimed;
        std::size_t read;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {100, 2}};
    for (const Case& c : cases) {
        const int count = c.claimed;
        // The output structs are created anew for each case, so events left from the previous
        // count cannot affect the sizes.
        snk::SnakeGameStart start;
        std::string bytes = msg::gameStart(0, 0, two, count);
        ASSERT_TRUE(snk::ReadGameStart(bytes.data(), Len(bytes), start));
        EXPECT_EQ(start.events.size(), c.read) << c.claimed;

        snk::SnakeTurn turn;
        bytes = msg::turn(1, 9, 0, 0, two, count);
        ASSERT_TRUE(snk::ReadTurn(bytes.data(), Len(bytes), turn));
        EXPECT_EQ(turn.events.size(), c.read) << c.claimed;

        snk::SnakeDice dice;
        bytes = msg::dice(1, 4, two, false, count);
        ASSERT_TRUE(snk::ReadDice(bytes.data(), Len(bytes), dice));
        EXPECT_EQ(dice.events.size(), c.read) << c.claimed;

        msg::Rejoin rejoin;
        rejoin.items = two;
        rejoin.count = count;
        snk::SnakeRejoin back;
        bytes = msg::rejoinPart(rejoin);
        ASSERT_TRUE(snk::ReadRejoin(bytes.data(), Len(bytes), back));
        EXPECT_EQ(back.events.size(), c.read) << c.claimed;
    }
    // Negative counts of the signed fields read nothing.
    snk::SnakeGameStart start;
    // Turned into an unsigned value, -3 would be a huge count and clamp to the two events held, so
    // it has to be tested while still signed.
    std::string bytes = msg::gameStart(0, 0, two, -3);
    ASSERT_TRUE(snk::ReadGameStart(bytes.data(), Len(bytes), start));
    EXPECT_TRUE(start.events.empty());
    snk::SnakeTurn turn;
    bytes = msg::turn(0, 9, 0, 0, two, -3);
    ASSERT_TRUE(snk::ReadTurn(bytes.data(), Len(bytes), turn));
    EXPECT_TRUE(turn.events.empty());
}

TEST(SnakeMessagesTest, TurnDiceContinueCrazyAndSingleEventFields)
{
    snk::SnakeTurn turn;
    std::string bytes = msg::turn(1, 15, 3, 6, {{4, 0, 2, 21}});
    ASSERT_TRUE(snk::ReadTurn(bytes.data(), Len(bytes), turn));
    EXPECT_EQ(turn.serverSeat, 1);
    EXPECT_EQ(turn.seconds, 15);
    EXPECT_EQ(turn.canRun, 3);
    EXPECT_EQ(turn.seZiNum, 6);
    // at() throws when the event is missing, which fails the test instead of reading outside the
    // vector.
    ExpectEvent(turn.events.at(0), 4, 0, 2, 21);

    snk::SnakeDice dice;
    // The first event starts at byte 17 and the second at 17 + 4 = 21, so a reader must not assume
    // that event words are aligned to four bytes.
    bytes = msg::dice(0, 5, {{10, 0, 5, 21}, {15, 60, 1, 1}}, true);
    ASSERT_TRUE(snk::ReadDice(bytes.data(), Len(bytes), dice));
    EXPECT_EQ(dice.serverSeat, 0);
    EXPECT_EQ(dice.value, 5);
    EXPECT_TRUE(dice.fast);
    ExpectEvent(dice.events.at(1), 15, 60, 1, 1); // unaligned at +21

    snk::SnakeContinue again;
    bytes = msg::continueNotice(1, false, true);
    ASSERT_TRUE(snk::ReadContinue(bytes.data(), Len(bytes), again));
    EXPECT_EQ(again.serverSeat, 1);
    // One flag of the two is not enough for Both().
    EXPECT_FALSE(again.Both());
    bytes = msg::continueNotice(1, true, true);
    ASSERT_TRUE(snk::ReadContinue(bytes.data(), Len(bytes), again));
    EXPECT_TRUE(again.Both());

    snk::SnakeCrazy crazy;
    bytes = msg::crazy(0x10, 0x60, false);
    ASSERT_TRUE(snk::ReadCrazy(bytes.data(), Len(bytes), crazy));
    EXPECT_EQ(crazy.props[0], 0x10);
    EXPECT_EQ(crazy.props[1], 0x60);
    EXPECT_FALSE(crazy.crazy);

    snk::SnakeMapEvent item;
    bytes = msg::mapEvent({70, 30, 5, 2});
    ASSERT_TRUE(snk::ReadMapEvent(bytes.data(), Len(bytes), item));
    ExpectEvent(item, 70, 30, 5, 2);
}

TEST(SnakeMessagesTest, ResultCopyTakesWhatTheMessageHoldsZeroFilled)
{
    msg::Result r;
    r.own = 1;
    r.seconds = 125;
    r.coins[1] = 123456789012LL;
    const std::string whole = msg::result(r);
    ASSERT_EQ(whole.size(), 96u);
    char copy[snk::kResultCopySize];
    // The 0x5A fill makes bytes the reader leaves untouched show up in the comparison.
    std::memset(copy, 0x5A, sizeof copy);
    ASSERT_TRUE(snk::ReadResult(whole.data(), Len(whole), copy));
    EXPECT_EQ(std::memcmp(copy, whole.data(), 96), 0);

    const std::string longer = whole + std::string(20, '\x7F');
    ASSERT_TRUE(snk::ReadResult(longer.data(), Len(longer), copy));
    EXPECT_EQ(std::memcmp(copy, whole.data(), 96), 0);

    const std::string shorter = whole.substr(0, 60);
    // Filled again because the copy still holds the full record; the zeros expected from byte 60
    // to 95 must come from the reader.
    std::memset(copy, 0x5A, sizeof copy);
    ASSERT_TRUE(snk::ReadResult(shorter.data(), Len(shorter), copy));
    EXPECT_EQ(std::memcmp(copy, shorter.data(), 60), 0);
    for (std::size_t i = 60; i < 96; ++i)
        EXPECT_EQ(copy[i], 0) << i;
}

TEST(SnakeMessagesTest, GameInfoAndRejoinFields)
{
    msg::GameInfo game;
    game.resType = 1;
    game.baseScore = 500;
    game.secondCharge = 20;
    game.autoDelay = 1.5f;
    game.maxPropNum = 3;
    game.inviteGame = 1;
    const std::string info = msg::tableInfo(eng::test::table::TableInfo(), game);
    snk::SnakeGameInfo read;
    ASSERT_TRUE(snk::ReadGameInfo(info.data(), Len(info), read));
    EXPECT_EQ(read.resType, 1);
    EXPECT_EQ(read.baseScore, 500);
    EXPECT_EQ(read.secondCharge, 20);
    EXPECT_FLOAT_EQ(read.autoDelay, 1.5f);
    EXPECT_EQ(read.maxPropNum, 3);
    EXPECT_EQ(read.inviteGame, 1);

    msg::Rejoin rejoin;
    rejoin.serverSeat = 1;
    // -1 has to come back signed; read as an unsigned byte it would be 255.
    rejoin.square[0] = -1;
    rejoin.square[1] = 57;
    rejoin.step = 9;
    rejoin.secondsLeft = 12;
    rejoin.crazy = 1;
    rejoin.props[0] = 0x03;
    rejoin.props[1] = 0x70;
    rejoin.skin[0] = 4;
    rejoin.skin[1] = 2;
    rejoin.items = {{8, 31, 1, 1}};
    const std::string part = msg::rejoinPart(rejoin);
    // 24 fixed bytes plus one event word of 4.
    ASSERT_EQ(part.size(), 28u);
    snk::SnakeRejoin back;
    ASSERT_TRUE(snk::ReadRejoin(part.data(), Len(part), back));
    EXPECT_EQ(back.serverSeat, 1);
    EXPECT_EQ(back.square[0], -1);
    EXPECT_EQ(back.square[1], 57);
    // The record is built with the literal 9, which ties the constant to the value in the message.
    EXPECT_EQ(back.step, snk::kRejoinStepThrow);
    EXPECT_EQ(back.secondsLeft, 12);
    EXPECT_TRUE(back.crazy);
    EXPECT_EQ(back.props[0], 0x03);
    EXPECT_EQ(back.props[1], 0x70);
    EXPECT_EQ(back.skin[0], 4);
    EXPECT_EQ(back.skin[1], 2);
    ExpectEvent(back.events.at(0), 8, 31, 1, 1);
}

// A trigger and a dice restriction followed by at least one event; two events alone are none.
TEST(SnakeMessagesTest, DicePropThrowNeedsThreeEvents)
{
    // The type is the top byte of the word, so the shift by 24 gives an event with start, end and
    // id 0.
    const auto ev = [](int type) { return snk::SnakeMapEvent::FromWord(static_cast<uint32_t>(type) << 24); };
    struct Case {
        std::vector<int> types;
        bool prop;
    } cases[] = {
        {{22, 18}, false}, {{22, 18, 21}, true}, {{22, 19, 21}, true}, {{22, 8, 21}, false},
        {{21, 18, 21}, false}, {{}, false},
    };
    // Type 22 must come first and 18 or 19 second, as the rows with 21 in front and 8 in second
    // place show; the third event's type is not restricted by these rows.
    for (const Case& c : cases) {
        std::vector<snk::SnakeMapEvent> events;
        for (int type : c.types)
            events.push_back(ev(type));
        EXPECT_EQ(snk::IsDicePropThrow(events), c.prop) << c.types.size();
    }
}

// Every outgoing record at full size with only its fields set.
TEST(SnakeMessagesTest, OutgoingRecordLayouts)
{
    // Builds a zeroed record with one byte set. Comparing whole strings checks the length and
    // every zero byte as well as the field.
    const auto withByte = [](std::size_t size, std::size_t offset, char value) {
        std::string bytes(size, '\0');
        bytes[offset] = value;
        return bytes;
    };
    // The one-byte fields sit at offset 12. The prop choice fills four bytes there, lowest first,
    // so 0x0102 becomes 02 01 00 00. Its expected string needs the explicit length 4, since the
    // literal contains zero bytes.
    struct Case {
        std::string built;
        std::string expected;
    } cases[] = {
        {snk::DiceRequest(), std::string(16, '\0')},
        {snk::DiceTestRequest(5), withByte(16, 12, 5)},
        {snk::MoveEndRequest(1), withByte(16, 12, 1)},
        {snk::ChessSkinRequest(3), withByte(16, 12, 3)},
        {snk::ContinueRequest(), std::string(16, '\0')},
        {snk::PropChoiceRequest(-1), std::string(12, '\0') + std::string(4, '\xFF')},
        {snk::PropChoiceRequest(0x0102), std::string(12, '\0') + std::string("\x02\x01\0\0", 4)},
        {snk::ChatRecord("hi"), std::string(15, '\0') + "hi" + std::string(255, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

// Chat text is cut to 255 bytes without splitting a character; the record stays 272 bytes.
TEST(SnakeMessagesTest, ChatTextCutOnACharacterBoundary)
{
    // With 254 letters before it, one byte of the character would fit below 255, so the whole
    // character goes and 254 bytes stay. After 252 letters it ends exactly at 255 and is kept, and
    // the "b" is dropped.
    const std::string euro = "\xE2\x82\xAC"; // 3 bytes
    struct Case {
        std::string text;
        std::size_t kept;
    } cases[] = {
        {std::string(255, 'a'), 255},
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + euro, 254},
        {std::string(252, 'a') + euro + "b", 255},
        {std::string(253, 'a') + euro + euro, 253},
        {"", 0},
    };
    for (const Case& c : cases) {
        const std::string record = snk::ChatRecord(c.text);
        ASSERT_EQ(record.size(), snk::kChatSize);
        EXPECT_EQ(record.substr(15, c.kept), c.text.substr(0, c.kept));
        // Even 255 bytes of text end at 15 + 255 = 270, which leaves two zero bytes, so the text
        // can be read as a C string.
        EXPECT_EQ(record.substr(15 + c.kept), std::string(snk::kChatSize - 15 - c.kept, '\0')) << c.text.size();
        EXPECT_EQ(record[13], 0);
        EXPECT_EQ(record[14], 0);
    }
}

// RejoinProps lists the props whose bits are set, ClearedDiceProps those of 16, 19 and 18 whose
// bits are not. The order is the icons', not the bits': 0x20 stands for 18 and 0x40 for 19, yet 19
// comes first. For 0x21 the props are 7 and 18, and 16 and 19 are cleared. Bits above 0x40 are
// ignored, so -1 acts like 0x7F and 0x80 like 0.
TEST(SnakeMessagesTest, PropBitsInIconOrder)
{
    struct Case {
        int bits;
        std::vector<int> rejoin;
        std::vector<int> cleared;
    } cases[] = {
        {0, {}, {16, 19, 18}},
        {0x7F, {7, 12, 13, 15, 16, 19, 18}, {}},
        {0x60, {19, 18}, {16}},
        {0x21, {7, 18}, {16, 19}},
        {-1, {7, 12, 13, 15, 16, 19, 18}, {}},
        {0x80, {}, {16, 19, 18}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snk::RejoinProps(c.bits), c.rejoin) << c.bits;
        EXPECT_EQ(snk::ClearedDiceProps(c.bits), c.cleared) << c.bits;
    }
}

TEST(SnakeMessagesTest, PotIsTwiceTheStakeIn64Bits)
{
    EXPECT_EQ(snk::PotOf(100), 200);
    // Twice 2000000000 exceeds the 32-bit maximum of 2147483647, so the stake must be widened
    // before it is doubled, not after.
    EXPECT_EQ(snk::PotOf(2000000000), 4000000000LL);
    // A negative stake is doubled like any other, without clamping to 0.
    EXPECT_EQ(snk::PotOf(-5), -10);
}

} // namespace
