/*
 * Checks the parsers, request builders and seat mapping of the card game's table messages against
 * bytes written out by hand. Each layout starts as a hex string, goes through its parser for a
 * field by field comparison, and is then compared with what the msg:: builders produce, so those
 * builders can stand in for the server in the range tests. The range tests spoil one field at a
 * time and expect a refusal that leaves the output struct as it was. Messages start with a 12-byte
 * head, so body offsets count from 12; the re-login part has no head and counts from 0. Multi-byte
 * numbers are little-endian.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/TKDebugSetting.h"
#include "games/vudu_plus/VuduPlus_Messages.h"
#include "support/TableMessages.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"
#include "tests/games/vudu_plus/VuduPlusMessages.h"

using namespace ns_vudu_plus;
namespace msg = vuduplus::msg;
using vuduplus::Card;
using vuduplus::kBomb;
using vuduplus::kVudu;

namespace {

using Cards = std::vector<signed char>;

// Bytes from hex pairs; blanks are ignored.
std::string Hex(const std::string& text)
{
    // A pair is kept across blanks and turned into a byte as soon as it has two digits, so "0d46"
    // and "0d 46" give the same two bytes. A single digit left at the end is dropped without an
    // error, which is why the tests assert the total size before parsing.
    std::string bytes;
    std::string pair;
    for (char c : text) {
        if (c == ' ')
            continue;
        pair += c;
        if (pair.size() == 2) {
            bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    return bytes;
}

// The copies are joined without blanks, which Hex accepts: "05" + Repeat("ff", 2) becomes "05ffff"
// and then three bytes. The tests use it to fill the unused rest of a fixed card field with ff,
// read as -1.
std::string Repeat(const char* pair, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += pair;
    return text;
}

// Builds the 12-byte head: four bytes holding 3, the two id bytes at offsets 4 and 5 with the low
// one first, then six zeros. Head("02", "a0") therefore carries the id 0xa002.
std::string Head(const char* idLow, const char* idHigh)
{
    return Hex(std::string("03 00 00 00 ") + idLow + " " + idHigh + " 00 00 00 00 00 00");
}

// The parser is a template argument, not a call argument, so each instantiation is a plain
// function of type bool(const std::string&). That lets parsers with different output structs sit
// in one table of function pointers; the parsed struct itself is thrown away.
template <typename Struct, bool (*Parser)(const char*, std::size_t, Struct&)>
bool Accepts(const std::string& bytes)
{
    Struct out;
    return Parser(bytes.data(), bytes.size(), out);
}

// Leaves the output struct with the caller, who can fill it beforehand and see afterwards whether
// a refused message has changed it.
template <typename Struct, typename Parser>
bool Parse(Parser parser, const std::string& bytes, Struct& out)
{
    return parser(bytes.data(), bytes.size(), out);
}

// ---------------------------------------------------------------- deal

TEST(VuduPlusMessages, TheDealIsReadByteForByte)
{
    // The card field always takes 56 bytes, here 4 cards and 52 fill bytes, so the count after it
    // stays at offset 72 whatever the hand size. The sum is 12 + 4 + 56 + 5 * 4 = 92.
    const std::string bytes = Head("02", "a0") + Hex("03 00 00 00") +          // 12 players
                              Hex("0d 46 54 05" + Repeat("ff", 52)) +            // 16 own cards
                              Hex("04 00 00 00") +                               // 72 own count
                              Hex("1c 00 00 00") +                               // 76 first table card
                              Hex("02 00 00 00") +                               // 80 first seat
                              Hex("2a 00 00 00") +                               // 84 pile
                              Hex("01 00 00 00");                                // 88 direction
    ASSERT_EQ(92u, bytes.size());
    VuduDealCardNotice deal;
    ASSERT_TRUE(Parse(ParseDealCardNotice, bytes, deal));
    EXPECT_EQ(3, deal.iPlayerNum);
    // The bytes 0d 46 54 05 are 13, 70, 84 and 5. The list stops both at the count of 4 and at the
    // first ff, so the fill must not show up as cards.
    EXPECT_EQ((Cards{13, 70, 84, 5}), deal.vcSelfCards);
    EXPECT_EQ(4, deal.iSelfCardNum);
    EXPECT_EQ(28, deal.cFirstCard);
    EXPECT_EQ(2u, deal.uFirstSeat);
    EXPECT_EQ(42, deal.iLeftCardNum);
    EXPECT_EQ(1, deal.iDirection);

    EXPECT_EQ(bytes, msg::deal(3, {13, 70, 84, 5}, 28, 2, 42, 1)) << "the test server sends the same bytes";
}

TEST(VuduPlusMessages, AFullDealListTakesAllFiftySixBytes)
{
    // With 56 cards there is no ff left to end the list, so only the field's size and the count
    // can stop the reading. Card i is i + 10 at offset 16 + i, which puts the last one, 65, at
    // offset 71, right before the count.
    msg::Deal fields;
    for (int i = 0; i < 56; ++i)
        fields.cards.push_back(static_cast<signed char>(i + 10));
    VuduDealCardNotice deal;
    ASSERT_TRUE(Parse(ParseDealCardNotice, msg::deal(fields), deal));
    ASSERT_EQ(56u, deal.vcSelfCards.size());
    EXPECT_EQ(10, deal.vcSelfCards.front());
    EXPECT_EQ(65, deal.vcSelfCards.back()) << "the byte at 71 still belongs to the list";
    EXPECT_EQ(56, deal.iSelfCardNum);
}

// A deal whose fields are out of range is refused whole.
TEST(VuduPlusMessages, DealsWithFieldsOutOfRangeAreRefused)
{
    struct Case {
        const char* name;
        msg::Deal fields;
    };
    // Every case starts from the builder's defaults and changes one field, so a refusal can be put
    // down to that field alone. The limits tested are 56 cards, 2 to 4 players, seats 0 to 3,
    // direction 0 or 1, and a table card that is not negative.
    std::vector<Case> cases(7);
    cases[0] = {"a count above the field", {}};
    cases[0].fields.cardCount = 57;
    cases[1] = {"a negative count", {}};
    cases[1].fields.cardCount = -1;
    cases[2] = {"one player", {}};
    cases[2].fields.players = 1;
    cases[3] = {"five players", {}};
    cases[3].fields.players = 5;
    cases[4] = {"first seat 4", {}};
    cases[4].fields.firstSeat = 4;
    cases[5] = {"direction 2", {}};
    cases[5].fields.direction = 2;
    cases[6] = {"no table card", {}};
    cases[6].fields.top = -1;
    for (Case& c : cases) {
        // All cases get the same three cards; the explicit counts of 57 and -1 still have to reach
        // the message instead of the list's own length.
        c.fields.cards = {1, 2, 3};
        VuduDealCardNotice deal;
        // 77 is no player count the parser could accept or find in these messages. A parser that
        // stored the players before checking the rest would overwrite it, so this holds the rule
        // that checks come before the first write.
        deal.iPlayerNum = 77;
        EXPECT_FALSE(Parse(ParseDealCardNotice, msg::deal(c.fields), deal)) << c.name;
        EXPECT_EQ(77, deal.iPlayerNum) << c.name << ": left untouched";
    }
}

// ---------------------------------------------------------------- draw notice

TEST(VuduPlusMessages, TheDrawNoticeIsReadByteForByte)
{
    // The drawn cards start at the odd offset 21 and take 14 bytes up to 34. The padding byte at
    // 35 brings the count to offset 36, a multiple of four, and the message to 40 bytes.
    const std::string bytes = Head("04", "a0") + Hex("02 00 00 00") + // 12 drawer
                              Hex("03 00 00 00") +                   // 16 next
                              Hex("7e") +                            // 20 unused
                              Hex("05 10 4a" + Repeat("ff", 11)) +   // 21 drawn cards
                              Hex("00") +                            // 35 padding
                              Hex("03 00 00 00");                    // 36 count
    ASSERT_EQ(40u, bytes.size());
    VuduPlusGameGetCardNotice notice;
    ASSERT_TRUE(Parse(ParseGetCardNotice, bytes, notice));
    EXPECT_EQ(2u, notice.uSeat);
    EXPECT_EQ(3u, notice.uNextSeat);
    EXPECT_EQ(0x7e, notice.cUnused);
    EXPECT_EQ(3, notice.iCardNum);
    EXPECT_EQ((Cards{5, 16, 74}), DrawnCards(notice));
    // Index 13 is the last byte of the 14-byte field. The notice keeps the raw field with its
    // fill, and DrawnCards cuts the real list out of it.
    EXPECT_EQ(-1, notice.caPlayerChangeCard[13]);
    // 28 is the 40-byte message without its 12-byte head. A member added to or resized in the
    // struct would shift the fields behind it, and this check would show it.
    EXPECT_EQ(28u, sizeof(VuduPlusGameGetCardNotice)) << "the view keeps the 28-byte copy";

    // Byte 20 is taken out of both strings before the comparison, since the hand-written 7e there
    // carries no meaning and the builder need not repeat it. Both sides are then 39 bytes long.
    EXPECT_EQ(bytes.substr(0, 20) + bytes.substr(21), [] {
        std::string built = msg::draw(2, 3, {5, 16, 74});
        return built.erase(20, 1);
    }()) << "the builder differs only in the unused byte";
}

// The stored count and the usable list are two things: iCardNum keeps the number as sent, while
// DrawnCards stops at whichever comes first, the count or the end of the list. A count of 6 with
// the cards {1, 2} is stored as 6 but yields two cards.
TEST(VuduPlusMessages, DrawCountsAreTrustedOnlyWithinTheFieldAndTheList)
{
    struct Case {
        const char* name;
        Cards cards;
        int count;
        int storedCount;
        Cards drawn;
    };
    // Fourteen cards fill the field from 21 to 34 and leave no ff behind them, so reading has to
    // stop at the field's size and not run into the padding and the count.
    const Cards fourteen(14, 3);
    const Case cases[] = {
        {"a full field", fourteen, 14, 14, fourteen},
        {"count past the list's end", {1, 2}, 6, 6, {1, 2}},
        {"count below the list", {1, 2, 3}, 2, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        msg::Draw fields;
        fields.cards = c.cards;
        fields.count = c.count;
        VuduPlusGameGetCardNotice notice;
        ASSERT_TRUE(Parse(ParseGetCardNotice, msg::draw(fields), notice)) << c.name;
        EXPECT_EQ(c.storedCount, notice.iCardNum) << c.name;
        EXPECT_EQ(c.drawn, DrawnCards(notice)) << c.name;
    }
}

// A draw whose count is beyond its field, or whose seats name nobody, is refused whole.
TEST(VuduPlusMessages, DrawsWithFieldsOutOfRangeAreRefused)
{
    // The seats are unsigned, so a seat of -1 travels as 0xFFFFFFFF. The count has to lie within 0
    // to 14: 15 is the first value the field cannot hold.
    struct Case {
        const char* name;
        uint32_t seat, next;
        int count;
    };
    const Case cases[] = {
        {"count above the field", 0, 1, 15}, {"negative count", 0, 1, -5},  {"drawer seat 7", 7, 1, 1},
        {"drawer seat -1", 0xFFFFFFFFu, 1, 1}, {"next seat 4", 0, 4, 1},     {"next seat 255", 0, 255, 1},
    };
    for (const Case& c : cases) {
        msg::Draw fields;
        fields.seat = c.seat;
        fields.next = c.next;
        fields.cards = {1, 2};
        fields.count = c.count;
        VuduPlusGameGetCardNotice notice;
        notice.iCardNum = 9;
        EXPECT_FALSE(Parse(ParseGetCardNotice, msg::draw(fields), notice)) << c.name;
        EXPECT_EQ(9, notice.iCardNum) << c.name << ": left untouched";
    }
    // The same 0xFFFFFFFF that is refused for the drawer is allowed for the next seat, where it
    // says that no turn follows. Other next seats from 4 up, such as 4 and 255, stay refused, so
    // the two seat checks cannot be merged into one.
    msg::Draw over;
    over.next = 0xFFFFFFFFu;
    VuduPlusGameGetCardNotice notice;
    EXPECT_TRUE(Parse(ParseGetCardNotice, msg::draw(over), notice)) << "nobody next: the match is over";
}


// ---------------------------------------------------------------- play notice

TEST(VuduPlusMessages, ThePlayNoticeIsReadByteForByte)
{
    // The first 48 bytes are fixed and the gold cards follow without any fill, so the length
    // depends on the gold count: 48 + 3 = 51. The received cards do have a fixed field of 5 bytes,
    // from 23 to 27.
    const std::string bytes = Head("06", "a0") + Hex("00 00 00 00") + // 12 player
                              Hex("03 00 00 00") +                   // 16 next
                              Hex("4b") +                            // 20 card (a VUDU)
                              Hex("02") +                            // 21 shape
                              Hex("00") +                            // 22 unused
                              Hex("07 15 ff ff ff") +                // 23 received
                              Hex("02 00 00 00") +                   // 28 received count
                              Hex("04 00 00 00") +                   // 32 pick two
                              Hex("01 00 00 00") +                   // 36 direction
                              Hex("01 00 00 00") +                   // 40 bomb armed
                              Hex("03 00 00 00") +                   // 44 gold count
                              Hex("22 1f 1c");                       // 48 gold cards
    ASSERT_EQ(51u, bytes.size());
    VuduSendCardNotice play;
    ASSERT_TRUE(Parse(ParseSendCardNotice, bytes, play));
    EXPECT_EQ(0u, play.uSeat);
    EXPECT_EQ(3u, play.uNextSeat);
    EXPECT_EQ(kVudu, play.cCard);
    EXPECT_EQ(2, play.cColor);
    EXPECT_EQ((Cards{7, 21}), play.vcReceivedCards);
    EXPECT_EQ(4, play.iPickTwoNum);
    EXPECT_EQ(1, play.iDirection);
    EXPECT_TRUE(play.bBombArmed);
    EXPECT_EQ((Cards{34, 31, 28}), play.vcGoldCards);

    // The seat and both list counts are not set here, yet the bytes must match: the seat defaults
    // to 0, and the builder takes the counts 2 and 3 from the lists.
    msg::Play fields;
    fields.next = 3;
    fields.card = kVudu;
    fields.shape = 2;
    fields.received = {7, 21};
    fields.pickTwo = 4;
    fields.direction = 1;
    fields.bombArmed = true;
    fields.gold = {34, 31, 28};
    EXPECT_EQ(bytes, msg::play(fields));
}

TEST(VuduPlusMessages, PlayListsKeepOnlyWhatTheirFieldsAndTheMessageHold)
{
    // Holds the lists and counts as sent next to the lists expected back. The counts are set apart
    // from the lists, so a message can state fewer cards than it carries: {1, 2, 3} with a count
    // of 1 reads as {1}.
    struct Case {
        const char* name;
        Cards received;
        int receivedCount;
        Cards gold;
        int goldCount;
        Cards expectReceived;
        Cards expectGold;
    };
    const Case cases[] = {
        {"gold list ended by a negative byte", {}, 0, {10, -1, 11}, 3, {}, {10}},
        {"received count below the list", {1, 2, 3}, 1, {}, 0, {1}, {}},
        {"a full received field", {1, 2, 3, 4, 5}, 5, {}, 0, {1, 2, 3, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        msg::Play fields;
        // A real card is needed for the play to be accepted, because a card of -1 is refused
        // before its lists matter to the caller.
        fields.card = Card(1, 14);
        fields.received = c.received;
        fields.receivedCount = c.receivedCount;
        fields.gold = c.gold;
        fields.goldCount = c.goldCount;
        VuduSendCardNotice play;
        ASSERT_TRUE(Parse(ParseSendCardNotice, msg::play(fields), play)) << c.name;
        EXPECT_EQ(c.expectReceived, play.vcReceivedCards) << c.name;
        EXPECT_EQ(c.expectGold, play.vcGoldCards) << c.name;
    }
}

// A play whose counts are beyond their fields or the message, or whose seats, card, shape or
// direction are out of range, is refused whole.
TEST(VuduPlusMessages, PlaysWithFieldsOutOfRangeAreRefused)
{
    // Each change is a lambda without captures, which converts to a plain function pointer, and
    // spoils one rule of a play that is otherwise valid.
    struct Case {
        const char* name;
        void (*change)(msg::Play&);
    };
    // Gold counts have to be held against the bytes that are really there: 40 cards would need 48
    // + 40 = 88 bytes, but two cards make a message of 50. With 0x7fffffff the sum 48 + count no
    // longer fits a signed 32-bit number, so the check must not depend on that sum in 32 bits.
    const Case cases[] = {
        {"gold count past the message's end", [](msg::Play& p) { p.gold = {10, 11}; p.goldCount = 40; }},
        {"negative gold count", [](msg::Play& p) { p.gold = {10, 11}; p.goldCount = -1000; }},
        {"huge gold count", [](msg::Play& p) { p.gold = {10}; p.goldCount = 0x7fffffff; }},
        {"received count above the field", [](msg::Play& p) { p.received = {1, 2, 3, 4, 5}; p.receivedCount = 9; }},
        {"negative received count", [](msg::Play& p) { p.received = {1, 2}; p.receivedCount = -3; }},
        {"player seat 7", [](msg::Play& p) { p.seat = 7; }},
        {"player seat -1", [](msg::Play& p) { p.seat = 0xFFFFFFFFu; }},
        {"next seat 4", [](msg::Play& p) { p.next = 4; }},
        {"no card", [](msg::Play& p) { p.card = -1; }},
        {"shape 5", [](msg::Play& p) { p.shape = 5; }},
        {"direction -1", [](msg::Play& p) { p.direction = -1; }},
        {"negative pick two", [](msg::Play& p) { p.pickTwo = -2; }},
    };
    for (const Case& c : cases) {
        msg::Play fields;
        // The card is set before the change runs; the other way round, the "no card" case would
        // get its -1 overwritten and be accepted.
        fields.card = Card(1, 14);
        c.change(fields);
        VuduSendCardNotice play;
        play.iPickTwoNum = 55;
        EXPECT_FALSE(Parse(ParseSendCardNotice, msg::play(fields), play)) << c.name;
        EXPECT_EQ(55, play.iPickTwoNum) << c.name << ": left untouched";
    }
}

// ---------------------------------------------------------------- result

TEST(VuduPlusMessages, TheResultIsReadByteForByte)
{
    // The result's own fields end at byte 25, because the flag at 20 is a single byte and the
    // amount follows it directly at the unaligned offset 21. The bytes e8 03 make 0x03e8, which is
    // 1000.
    const std::string head = Head("07", "a0") + Hex("01 00 00 00") + // 12 entries
                             Hex("4d 00 00 00") +                    // 16 entry size 77
                             Hex("01") +                             // 20 all clear
                             Hex("e8 03 00 00");                     // 21 amount 1000
    // One entry is 4 + 4 + 4 + 8 + 8 + 40 + 4 + 4 + 1 = 77 bytes without padding. The coins are
    // signed 64-bit values: a low byte of 38 with ff above it is 0x38 - 0x100 = 56 - 256 = -200.
    const std::string entry = Hex("02 00 00 00") +                   // 0 seat
                              Hex("1c 00 00 00") +                   // 4 score
                              Hex("01 00 00 00") +                   // 8 sort value
                              Hex("38 ff ff ff ff ff ff ff") +        // 12 coins won -200
                              Hex("10 27 00 00 00 00 00 00") +        // 20 coins after 10000
                              Hex("0d 54" + Repeat("ff", 38)) +       // 28 cards left
                              Hex("0a 00 00 00") +                   // 68 multiplier
                              Hex("02 00 00 00") +                   // 72 tag
                              Hex("5a");                             // 76 carried
    ASSERT_EQ(102u, head.size() + entry.size());
    VuduResultNotice result;
    ASSERT_TRUE(Parse(ParseResultNotice, head + entry, result));
    EXPECT_EQ(1, result.iEntryNum);
    EXPECT_EQ(77, result.iEntrySize);
    EXPECT_EQ(1, result.cResultFlag);
    EXPECT_EQ(1000, result.iResultAmount);
    ASSERT_EQ(1u, result.vcItems.size());
    const VuduPlusResultItem item = result.vcItems[0];
    EXPECT_EQ(2u, item.uSeat);
    EXPECT_EQ(28, item.iScore);
    EXPECT_EQ(1, item.iSortValue);
    EXPECT_EQ(-200, item.lWinCoins);
    EXPECT_EQ(10000, item.lCoins);
    EXPECT_EQ(13, item.cCards[0]);
    EXPECT_EQ(84, item.cCards[1]);
    // The entry keeps its 40-byte card field raw, so the fill shows as -1 after the last card. A
    // reader of cCards has to stop there by itself.
    EXPECT_EQ(-1, item.cCards[2]);
    EXPECT_EQ(10, item.iMultiple);
    EXPECT_EQ(2, item.iTag);
    EXPECT_EQ(0x5a, item.cExtra);

    msg::ResultEntry fields;
    fields.seat = 2;
    fields.score = 28;
    fields.sortValue = 1;
    fields.winCoins = -200;
    fields.coins = 10000;
    fields.cards = {13, 84};
    fields.multiple = 10;
    fields.tag = 2;
    fields.extra = 0x5a;
    msg::Result built;
    built.entries = {fields};
    built.allClear = 1;
    built.amount = 1000;
    EXPECT_EQ(head + entry, msg::result(built));
}

TEST(VuduPlusMessages, AZeroEntryResultIsAResult)
{
    const std::string bytes = Head("07", "a0") + Hex("00 00 00 00 00 00 00 00 00 00 00 00 00");
    ASSERT_EQ(25u, bytes.size());
    VuduResultNotice result;
    // Two old items are put in first, so a successful parse must also drop what an earlier result
    // left in the struct.
    result.vcItems.resize(2);
    // An entry size of 0 is accepted here, since no entry has to be stepped over; with one entry
    // the same size is refused.
    ASSERT_TRUE(Parse(ParseResultNotice, bytes, result));
    EXPECT_EQ(0, result.iEntryNum);
    EXPECT_TRUE(result.vcItems.empty());
    EXPECT_EQ(bytes, msg::result(msg::Result{{}, {}, 0, 0, 0}));
}

// The entry size in the message, not the 77 known bytes, is the step from one entry to the next.
// With 90, seat 1 starts at 25 + 90 = 115 and seat 3 at 295, and the 13 extra bytes of each entry
// are skipped. A fixed step of 77 would look for seat 1 at 102, still inside the first entry.
TEST(VuduPlusMessages, EntriesFollowTheirSizeAndLongerEntriesAreRead)
{
    msg::Result fields;
    for (uint32_t seat = 0; seat < 4; ++seat) {
        msg::ResultEntry entry;
        entry.seat = seat;
        entry.sortValue = static_cast<int>(seat) + 1;
        entry.winCoins = 100 * seat;
        // cExtra is the last known byte of an entry, at offset 76, so checking it shows that each
        // longer entry is read up to the end of its known part.
        entry.extra = static_cast<uint8_t>(seat);
        fields.entries.push_back(entry);
    }
    fields.entrySize = 90;
    VuduResultNotice result;
    ASSERT_TRUE(Parse(ParseResultNotice, msg::result(fields), result));
    ASSERT_EQ(4u, result.vcItems.size());
    for (uint32_t seat = 0; seat < 4; ++seat) {
        const int64_t won = result.vcItems[seat].lWinCoins;
        EXPECT_EQ(seat, result.vcItems[seat].uSeat) << "entries kept in message order";
        EXPECT_EQ(100 * static_cast<int64_t>(seat), won);
        EXPECT_EQ(seat, result.vcItems[seat].cExtra);
    }
}

TEST(VuduPlusMessages, ResultsWhoseEntriesDoNotFitAreRefused)
{
    msg::ResultEntry entry;
    // Seat 1 is in range, so no case here can be refused because of its seat.
    entry.seat = 1;
    struct Case {
        const char* name;
        int entries;
        int count;
        int entrySize;
        int cut; // bytes taken off the end
    };
    // Five entries are refused although their bytes are complete, as there are four seats at most.
    // Two entries of size 0x7fffffff give 4294967294, which as a signed 32-bit number would be -2
    // and seem to fit, so the size check has to work without that overflow.
    const Case cases[] = {
        {"five entries", 5, 5, 77, 0},
        {"negative count", 1, -1, 77, 0},
        {"entry smaller than an entry", 2, 2, 76, 0},
        {"zero entry size", 1, 1, 0, 0},
        {"negative entry size", 1, 1, -77, 0},
        {"count beyond the entries sent", 1, 2, 77, 0},
        {"last entry cut short", 2, 2, 77, 1},
        {"huge entry size", 2, 2, 0x7fffffff, 0},
        {"head cut short", 0, 0, 77, 1},
    };
    for (const Case& c : cases) {
        msg::Result fields;
        fields.entries.assign(static_cast<std::size_t>(c.entries), entry);
        fields.count = c.count;
        std::string bytes = msg::result(fields);
        // The size field at offset 16 is overwritten only after building, so the entries keep the
        // spacing the builder gave them and the stated size alone is wrong. Copying the int as it
        // lies in memory relies on a little-endian host.
        std::memcpy(&bytes[16], &c.entrySize, 4);
        bytes.resize(bytes.size() - static_cast<std::size_t>(c.cut));
        VuduResultNotice result;
        result.iEntryNum = 77;
        EXPECT_FALSE(Parse(ParseResultNotice, bytes, result)) << c.name;
        EXPECT_EQ(77, result.iEntryNum) << c.name << ": left untouched";
    }
}

TEST(VuduPlusMessages, ResultsWithAnEntryOfSeatFourAndUpAreRefused)
{
    for (uint32_t bad : {4u, 7u, 255u, 0xFFFFFFFFu}) {
        msg::Result fields;
        // The bad seat stands between two good ones, so the parser has to check each entry before
        // it keeps the first. 0xFFFFFFFF does not mean "nobody" here, unlike the next seat of a
        // draw.
        for (uint32_t seat : {0u, bad, 3u}) {
            msg::ResultEntry entry;
            entry.seat = seat;
            entry.winCoins = 7;
            fields.entries.push_back(entry);
        }
        VuduResultNotice result;
        result.iEntryNum = 77;
        EXPECT_FALSE(Parse(ParseResultNotice, msg::result(fields), result)) << bad;
        EXPECT_EQ(77, result.iEntryNum) << bad << ": left untouched";
    }
}

// ---------------------------------------------------------------- seats

class VuduPlusSeatTest : public vuduplus::VuduPlusFixture {};

// The own seat is shown at client position 1 and the others follow in turn. With the own server
// seat 2, server seat 0 becomes (0 - 2 + 1 + 4) % 4 = 3. Without a range check, seat 6 gives (6 -
// 2 + 1) % 4 = 1 and would pass for the player's own seat, so VuduPlusClientSeat returns -1 from 4
// up.
TEST_F(VuduPlusSeatTest, SeatsOfFourAndUpNameNobody)
{
    info->m_iMyServerPos = 2;
    EXPECT_EQ(1, VuduPlusClientSeat(*info, 2));
    EXPECT_EQ(2, VuduPlusClientSeat(*info, 3));
    EXPECT_EQ(3, VuduPlusClientSeat(*info, 0));
    EXPECT_EQ(1, info->GetClientPosFormMyServerPos(6)) << "the plain mapping wraps a bad seat onto the own seat";
    for (uint32_t seat : {4u, 6u, 255u, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(-1, VuduPlusClientSeat(*info, seat)) << seat;
    EXPECT_TRUE(IsServerSeat(3));
    EXPECT_FALSE(IsServerSeat(4));
}

// ---------------------------------------------------------------- test cards

class VuduPlusTestCardsTest : public ::testing::Test {
protected:
    // The debug setting is shared by the whole process. Resetting it in the destructor works even
    // when a failed ASSERT leaves the test body early, so no later test starts with it switched
    // on.
    ~VuduPlusTestCardsTest() override { TKDebugSetting::SetOn(false); }
};

TEST_F(VuduPlusTestCardsTest, TestCardsAreReadOnlyWithTheDebugSettingOn)
{
    // 40 cards fill one list completely, without an ending ff. The size below is 28 + 4 * 40 =
    // 188, and the third list covers offsets 108 to 147.
    Cards full;
    for (int i = 0; i < 40; ++i)
        full.push_back(static_cast<signed char>(i));
    const std::string bytes = msg::testCards({Cards{1, 2}, Cards{}, full, Cards{kBomb}});
    ASSERT_EQ(188u, bytes.size());
    EXPECT_EQ(Head("a0", "a0"), bytes.substr(0, 12));
    EXPECT_EQ(std::string(16, '\0'), bytes.substr(12, 16)) << "the lists start at 28";

    VuduTestCardNotice cards;
    // The same valid bytes are tried with the setting off first, so this refusal can only come
    // from the setting, and the struct is still empty for the second try.
    TKDebugSetting::SetOn(false);
    EXPECT_FALSE(Parse(ParseTestCardNotice, bytes, cards));
    EXPECT_TRUE(cards.vcCards[0].empty());

    TKDebugSetting::SetOn(true);
    ASSERT_TRUE(Parse(ParseTestCardNotice, bytes, cards));
    EXPECT_EQ((Cards{1, 2}), cards.vcCards[0]);
    EXPECT_TRUE(cards.vcCards[1].empty());
    EXPECT_EQ(full, cards.vcCards[2]) << "a full list runs to its field's end, not into the next";
    EXPECT_EQ((Cards{kBomb}), cards.vcCards[3]);
    // One byte short is refused with the setting on, so the length rule holds by itself.
    EXPECT_FALSE(Parse(ParseTestCardNotice, bytes.substr(0, 187), cards));
}

// ---------------------------------------------------------------- re-login

TEST(VuduPlusMessages, TheReloginPartIsReadByteForByte)
{
    // This part is only the body that sits inside a longer reply, so its offsets count from 0. It
    // takes 4 single bytes, three numbers, two card fields of 52 bytes from 16 and 68, and nine
    // numbers from 120: 4 + 12 + 104 + 36 = 156.
    std::string part(156, '\0');
    auto put32 = [&part](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            part[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    part[0] = static_cast<char>(kBomb);
    part[1] = 3;
    part[2] = 1;
    part[3] = 4;
    put32(4, 2);
    put32(8, 9);
    put32(12, 33);
    // The ff fill is needed because 0 counts as a card: the own list below starts with 0 and must
    // come back with all 52 entries. Left at zero, the rest of this field would read as fifty more
    // cards.
    std::memset(&part[16], 0xFF, 52);
    part[16] = 5;
    part[17] = 19;
    for (int i = 0; i < 52; ++i)
        part[68 + static_cast<std::size_t>(i)] = static_cast<char>(i); // a full own list
    put32(120, 3);
    put32(124, 52);
    put32(128, 0);
    put32(132, 7);
    put32(136, 1);
    put32(140, 6);
    put32(144, 1);
    put32(148, 0xFFFFFF2A); // only the low byte counts
    put32(152, 3);

    VuduPlusAgainLoginInfo info;
    ASSERT_TRUE(Parse(ParseAgainLoginPart, part, info));
    EXPECT_EQ(kBomb, info.cNowCard);
    EXPECT_EQ(3, info.cNowColor);
    EXPECT_EQ(1, info.cPickTwo);
    EXPECT_EQ(4, info.cPlayerNum);
    EXPECT_EQ(2u, info.uNowSeat);
    EXPECT_EQ(9, info.iLeftTime);
    EXPECT_EQ(33, info.iLeftCardNum);
    EXPECT_EQ((Cards{5, 19}), info.vcSendCards);
    ASSERT_EQ(52u, info.vcSelfCards.size());
    EXPECT_EQ(51, info.vcSelfCards.back());
    EXPECT_EQ((std::array<int32_t, 4>{3, 52, 0, 7}), info.iCardNum);
    EXPECT_EQ(1, info.iBombArmed);
    EXPECT_EQ(6, info.iPickTwoNum);
    EXPECT_EQ(1, info.iDirection);
    // The number at 148 is 0xFFFFFF2A, and its low byte 2a is 42. Taken as a whole it would be
    // negative.
    EXPECT_EQ(42, info.cBombUnderCard);
    EXPECT_EQ(3u, info.uLastSeat);

    msg::AgainLogin fields;
    fields.top = kBomb;
    fields.shape = 3;
    fields.pickTwoActive = 1;
    fields.players = 4;
    fields.nowSeat = 2;
    fields.secondsLeft = 9;
    fields.left = 33;
    fields.played = {5, 19};
    for (int i = 0; i < 52; ++i)
        fields.own.push_back(static_cast<signed char>(i));
    fields.cardCounts = {3, 52, 0, 7};
    fields.bombArmed = 1;
    fields.pickTwo = 6;
    fields.direction = 1;
    fields.underBomb = 42;
    fields.lastSeat = 3;
    const std::string built = msg::againLoginPart(fields);
    // The comparison leaves out bytes 149 to 151. The parser ignores them, and the ff written
    // there by hand is just a trap for a parser that reads the whole number.
    EXPECT_EQ(part.substr(0, 148), built.substr(0, 148));
    EXPECT_EQ(part.substr(152), built.substr(152));
    EXPECT_EQ(part[148], built[148]);

    const std::string relogin = eng::test::table::relogin(7, 3, built);
    VuduPlusAgainLoginInfo fromReply;
    // In the complete re-login reply this part begins at offset 24, and the length passed on has
    // to shrink by the same 24, or the parser would count bytes beyond the string's end.
    EXPECT_TRUE(ParseAgainLoginPart(relogin.data() + 24, relogin.size() - 24, fromReply));
    EXPECT_EQ(3u, fromReply.uLastSeat);
}

// ---------------------------------------------------------------- short messages

TEST(VuduPlusMessages, MessagesShorterThanTheirLayoutAreRefused)
{
    struct Case {
        const char* name;
        std::string bytes;
        // The shortest length the parser must accept. For plays and results it covers only the
        // fixed bytes, 48 and 25, because gold cards and entries come on top.
        std::size_t size;
        bool (*parse)(const std::string&);
    };
    const Case cases[] = {
        {"deal", msg::deal({}), 92, &Accepts<VuduDealCardNotice, ParseDealCardNotice>},
        {"draw", msg::draw({}), 40, &Accepts<VuduPlusGameGetCardNotice, ParseGetCardNotice>},
        {"play", msg::play({}), 48, &Accepts<VuduSendCardNotice, ParseSendCardNotice>},
        {"result", msg::result({}), 25, &Accepts<VuduResultNotice, ParseResultNotice>},
        {"re-login", msg::againLoginPart({}), 156, &Accepts<VuduPlusAgainLoginInfo, ParseAgainLoginPart>},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.parse(c.bytes.substr(0, c.size))) << c.name << " at its layout's length";
        // Besides one byte too few, this tries a bare head of 12 bytes and an empty message, where
        // not even the first field can be read.
        for (std::size_t cut : {c.size - 1, std::size_t(12), std::size_t(0)})
            EXPECT_FALSE(c.parse(c.bytes.substr(0, cut))) << c.name << " of " << cut << " bytes";
    }
    VuduDealCardNotice deal;
    // The stated length of 92 is right for a deal, so the null pointer has to be checked for
    // itself.
    EXPECT_FALSE(ParseDealCardNotice(nullptr, 92, deal));
}

// ---------------------------------------------------------------- requests

TEST(VuduPlusMessages, RequestsAreLaidOutExactly)
{
    const std::array<char, 12> draw = BuildGetCardReq();
    EXPECT_EQ(Head("03", "a0"), std::string(draw.begin(), draw.end()));

    // The card is at offset 12 and the shape at 13, followed by two zero bytes that bring the
    // request to 16. A card played without a shape sends ff there, not 0.
    const std::array<char, 16> play = BuildSendCardReq(kVudu, 4);
    EXPECT_EQ(Head("05", "a0") + Hex("4b 04 00 00"), std::string(play.begin(), play.end()));
    const std::array<char, 16> plain = BuildSendCardReq(Card(2, 7), kNoShape);
    EXPECT_EQ(Head("05", "a0") + Hex("22 ff 00 00"), std::string(plain.begin(), plain.end()));

    const std::array<char, 12> test = BuildTestCardReq();
    EXPECT_EQ(Head("99", "a0"), std::string(test.begin(), test.end()));
}

// The id lies at offsets 4 and 5, yet a message of 11 bytes gives 0: the whole 12-byte head has to
// be present. 0 therefore means that there is no id to act on.
TEST(VuduPlusMessages, TheIdIsReadFromTheHead)
{
    const std::string deal = msg::deal({});
    EXPECT_EQ(VUDUP_MSG_DEAL_CARD_NOTICE, VuduPlusMessageId(deal.data(), deal.size()));
    EXPECT_EQ(VUDUP_MSG_TEST_CARD_NOTICE, VuduPlusMessageId(Head("a0", "a0").data(), 12));
    EXPECT_EQ(0, VuduPlusMessageId(deal.data(), 11));
    EXPECT_EQ(0, VuduPlusMessageId(nullptr, 12));
}

} // namespace
