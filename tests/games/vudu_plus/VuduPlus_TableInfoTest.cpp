/*
 * Tests the table model of one game: seat order, the own hand, the result notice, the task record
 * and the two resets. The fixture supplies the shared model as info, and the tests write its
 * public fields directly before checking what its methods return or store. The seat and screen
 * position tests run several cases on one model, so they reset it and empty the seats between
 * cases. Result notices are built byte by byte with resultNotice and entry, and a refused one must
 * leave the stored result and money as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "support/Recorders.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_TableInfo;
using ns_vudu_plus::VuduPlusResultItem;

namespace {

class VuduPlusTableInfoTest : public vuduplus::VuduPlusFixture {
protected:
    // The own server seat and the client seats occupied (client seat c holds server seat c).
    void seatClients(const std::vector<int>& clientSeats)
    {
        // The own player sits at client seat 1, so own server seat 1 makes the two numberings
        // agree. Otherwise they shift: with own server seat 2, server seat 0 becomes client seat
        // 3.
        info->m_iMyServerPos = 1;
        for (int seat : clientSeats)
            seatPlayer(seat, 1000 + seat);
    }
};

TEST_F(VuduPlusTableInfoTest, TheSharedModelIsTheFramesCurrentTable)
{
    EXPECT_EQ(static_cast<QZA_TableInfo*>(info), QZA_TableInfo::sharedTableInfo());
    EXPECT_EQ(info, VuduPlus_TableInfo::sharedVuduPTableInfo());
    EXPECT_EQ(4, info->m_iTablePlayerMax);
    // Destroying through the base class must also clear the derived global pointer, or the next
    // sharedVuduPTableInfo call would hand out a freed model.
    QZA_TableInfo::DestroyInstance();
    EXPECT_EQ(nullptr, ns_vudu_plus::g_VuduPTableInfo) << "the destroyed model unregisters";
    // The fixture's pointer dangles after the destroy, so it is replaced by the new model before
    // anything uses it again.
    info = VuduPlus_TableInfo::sharedVuduPTableInfo();
    EXPECT_EQ(static_cast<QZA_TableInfo*>(info), QZA_TableInfo::sharedTableInfo());
}

TEST_F(VuduPlusTableInfoTest, TheNextSeatFollowsTheDirectionAndWrapsBelowZero)
{
    struct Case {
        std::vector<int> seated;
        int direction;
        int from;
        int next;
    };
    // Direction 1 counts seats upwards and 0 downwards, passing over empty ones: with only 1 and 3
    // taken, both ways lead from 1 to 3. Downwards from 0 comes 3, or 2 when 3 is empty. A lone
    // player follows himself; an empty table or a direction of 2 or -1 gives -1.
    const Case cases[] = {
        {{1, 3}, 1, 1, 3}, {{1, 3}, 0, 1, 3}, {{0, 1, 2, 3}, 0, 0, 3}, {{0, 1, 2, 3}, 1, 3, 0},
        {{0, 1, 2}, 0, 0, 2}, {{0, 1, 2}, 1, 2, 0}, {{2}, 0, 2, 2}, {{}, 1, 1, -1},
        {{0, 1, 2, 3}, 2, 1, -1}, {{0, 1, 2, 3}, -1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " from " << c.from);
        info->OneGameReset();
        // The cases share one model, so a player left over from the case before would change the
        // next answer.
        for (auto& player : info->m_pClientPlayer)
            player = nullptr;
        seatClients(c.seated);
        info->m_iDirection = c.direction;
        EXPECT_EQ(c.next, info->GetNextPos(c.from));
    }
}

TEST_F(VuduPlusTableInfoTest, AfterTheOwnPlayTheTurnStaysGoesOnOrEnds)
{
    seatClients({0, 1, 2});
    info->m_iDirection = 1;
    struct Case {
        std::vector<signed char> left;
        int card;
        int next;
    };
    // The own seat is 1, so an ordinary card passes the turn to 2, while a card that keeps the
    // turn gives 1. The empty hand outranks the card's effect: Card(2, 1) gives -1 with nothing
    // left and 1 with one card left.
    const Case cases[] = {
        {{}, vuduplus::kVudu, -1},          // the own last card, a VUDU: game over
        {{}, vuduplus::Card(2, 1), -1},     // even a hold on ends it
        {{5}, vuduplus::Card(2, 1), 1},     // hold on
        {{5}, vuduplus::Card(4, 14), 1},    // general market
        {{5}, vuduplus::Card(3, 7), 2},     // the next seat in the direction
        {{5}, vuduplus::kVudu, 2},
        {{5}, vuduplus::kBomb, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // This is the hand after the play, without the played card, so an empty list means that
        // card was the last one.
        info->m_vcSelfCards = c.left;
        EXPECT_EQ(c.next, info->GetSelfNextPos(static_cast<char>(c.card)));
    }
    // With the direction turned round, the same ordinary card leads from seat 1 down to 0 instead
    // of up to 2.
    info->m_iDirection = 0;
    info->m_vcSelfCards = {5};
    EXPECT_EQ(0, info->GetSelfNextPos(static_cast<char>(vuduplus::Card(3, 7))));
}

TEST_F(VuduPlusTableInfoTest, ScreenPositionsFollowThePlayerCount)
{
    struct Case {
        int players;
        std::vector<int> seated;
        int directions[4];
    };
    // The own seat is shown at 1 in each case. With two players the opponent is shown at 3. With
    // three, a player at seat 3 moves into the gap: to 2 when seat 2 is empty, to 0 when seat 0 is
    // empty. Four players keep their seat numbers. Empty seats get an answer too, so callers can't
    // use it to tell whether a seat is taken.
    const Case cases[] = {
        {2, {1, 3}, {3, 1, 3, 3}},
        {3, {0, 1, 3}, {0, 1, 2, 2}},
        {3, {1, 2, 3}, {0, 1, 2, 0}},
        {4, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        info->OneGameReset();
        for (auto& player : info->m_pClientPlayer)
            player = nullptr;
        seatClients(c.seated);
        info->m_iPlayerNum = c.players;
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(c.directions[seat], info->GetDirection(seat)) << "seat " << seat;
    }
}

TEST_F(VuduPlusTableInfoTest, OwnCardsStopAtTheFirstNegativeByteAndSortLargestFirst)
{
    // The length covers all five bytes, but -1 ends the list, so the 3 behind it never reaches the
    // hand.
    const char list[] = {5, 84, 70, -1, 3};
    info->SetSelfCards(list, sizeof list);
    EXPECT_EQ((std::vector<signed char>{84, 70, 5}), info->m_vcSelfCards);
    // A second call adds to the hand instead of replacing it, and the joined hand is sorted again,
    // which puts 100 in front of 84.
    const char more[] = {100, 12};
    info->SetSelfCards(more, 1); // only as far as the length says
    EXPECT_EQ((std::vector<signed char>{100, 84, 70, 5}), info->m_vcSelfCards);
    // A null list with a positive length must leave the four cards untouched.
    info->SetSelfCards(nullptr, 4);
    EXPECT_EQ(4u, info->m_vcSelfCards.size());
}

// A result notice 0xA007 with the entries given.
std::string resultNotice(const std::vector<VuduPlusResultItem>& items, uint8_t flag, int32_t amount,
                         int entrySize = VuduPlusResultItem::kSize)
{
    const std::size_t stride = static_cast<std::size_t>(entrySize);
    // Room for whole entries while writing; cut to the stated size at the end.
    std::string msg(25 + items.size() * stride + VuduPlusResultItem::kSize, '\0');
    // Copying bytes avoids unaligned access: the amount starts at 21 and the first entry at 25.
    auto put = [&msg](std::size_t at, const void* value, std::size_t n) { std::memcpy(&msg[at], value, n); };
    // Bytes 0 to 11 stay zero. Count and entry size come before the entries because the reader
    // needs them to find each one: with entries of 80 bytes the second starts at 25 + 80 = 105.
    const int32_t count = static_cast<int32_t>(items.size());
    put(12, &count, 4);
    put(16, &entrySize, 4);
    put(20, &flag, 1);
    put(21, &amount, 4);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The fields of an entry reach 77 bytes from here. With an entry size of 60 the last one
        // therefore runs 17 bytes past its slot, into the spare room.
        const std::size_t at = 25 + i * stride;
        const VuduPlusResultItem& item = items[i];
        put(at, &item.uSeat, 4);
        put(at + 4, &item.iScore, 4);
        put(at + 8, &item.iSortValue, 4);
        put(at + 12, &item.lWinCoins, 8);
        put(at + 20, &item.lCoins, 8);
        put(at + 28, item.cCards, 40);
        put(at + 68, &item.iMultiple, 4);
        put(at + 72, &item.iTag, 4);
        put(at + 76, &item.cExtra, 1);
    }
    // The length now equals 25 + count * entrySize exactly, so a notice is only too short when a
    // test cuts it.
    msg.resize(25 + items.size() * stride);
    return msg;
}

// A sort value of exactly 1 gives a win of 900; others, such as 0 or 5, give -300. The remaining
// fields get fixed numbers that the result test looks for again after parsing.
VuduPlusResultItem entry(uint32_t seat, int32_t sort, int64_t coins)
{
    VuduPlusResultItem item;
    item.uSeat = seat;
    item.iSortValue = sort;
    item.lWinCoins = sort == 1 ? 900 : -300;
    item.lCoins = coins;
    item.cCards[0] = 13;
    item.cCards[1] = -1;
    item.iMultiple = 3;
    item.iTag = 2;
    item.cExtra = 7;
    return item;
}

TEST_F(VuduPlusTableInfoTest, TheResultIsSortedAndSetsTheMoneyOfSeatedPlayers)
{
    // Own server seat 2 is client seat 1, which puts server seat 0 at client seat 3; the money is
    // checked there.
    info->m_iMyServerPos = 2;
    seatPlayer(0, 10);
    seatPlayer(2, 12);
    // Sort values arrive as 0, 1, 5, so an unsorted list would fail. Seat 3 is a valid seat
    // without a player: its entry is kept in the list, but its 123 coins go to nobody.
    const std::string msg = resultNotice({entry(0, 0, 4000), entry(2, 1, 9000), entry(3, 5, 123)}, 3, -123456);
    ASSERT_TRUE(info->SetLocalGameResult(msg.data(), static_cast<int>(msg.size())));
    ASSERT_EQ(3u, info->m_vcResult.size());
    EXPECT_EQ(3u, info->m_vcResult[0].uSeat) << "largest sort value first";
    EXPECT_EQ(2u, info->m_vcResult[1].uSeat);
    EXPECT_EQ(0u, info->m_vcResult[2].uSeat);
    EXPECT_EQ(900, info->m_vcResult[1].lWinCoins);
    EXPECT_EQ(13, info->m_vcResult[1].cCards[0]);
    EXPECT_EQ(3, info->m_vcResult[1].iMultiple);
    EXPECT_EQ(2, info->m_vcResult[1].iTag);
    EXPECT_EQ(7, info->m_vcResult[1].cExtra);
    EXPECT_EQ(9000, info->GetClientPlayer(1)->lCoins) << "the own record";
    EXPECT_EQ(4000, info->GetClientPlayer(3)->lCoins);
    // The flag byte was 3, so the model does not keep the raw byte; a flag of 0 stays 0 further
    // down.
    EXPECT_EQ(1, info->m_cResultFlag);
    EXPECT_EQ(-123456, info->m_iResultAmount) << "read unaligned at +21";
    for (const QZA_PlayerNode& node : info->m_PlayerNode)
        EXPECT_NE(123, node.lCoins) << "an empty seat takes no money";
    // Seat 0 is valid here, yet the whole notice is refused because of the other entry, so the
    // seats must be checked before anything is stored.
    const std::string beyond = resultNotice({entry(0, 0, 1), entry(7, 5, 123)}, 3, 0);
    EXPECT_FALSE(info->SetLocalGameResult(beyond.data(), static_cast<int>(beyond.size())))
        << "an entry of seat 7 names nobody: the result is refused";
    EXPECT_EQ(3u, info->m_vcResult.size()) << "the stored result stays";

    // Entries of 80 bytes make the notice 25 + 80 = 105 bytes long. Extra bytes behind the known
    // fields are allowed, fewer are not.
    const std::string wide = resultNotice({entry(2, 1, 5)}, 0, 0, 80);
    ASSERT_TRUE(info->SetLocalGameResult(wide.data(), static_cast<int>(wide.size())));
    EXPECT_EQ(0, info->m_cResultFlag);
    EXPECT_EQ(5, info->GetClientPlayer(1)->lCoins) << "larger entries are stepped over";
}

TEST_F(VuduPlusTableInfoTest, AResultThatDoesNotFitIsDropped)
{
    info->m_iMyServerPos = 0;
    seatPlayer(0, 10);
    // A good notice comes first so that there is something to lose: two entries, and 4000 coins at
    // client seat 1.
    const std::string good = resultNotice({entry(0, 1, 4000), entry(1, 0, 50)}, 1, 10);
    ASSERT_TRUE(info->SetLocalGameResult(good.data(), static_cast<int>(good.size())));
    eng::test::LogRecorder logs;
    // One byte is missing from the last entry; an entry size of 60 is too small for the fields
    // although the total length agrees with it; 20 bytes end before the flag; five entries are
    // more than the four seats.
    for (const std::string& bad : {good.substr(0, good.size() - 1), resultNotice({entry(0, 1, 1)}, 1, 1, 60),
                                   good.substr(0, 20), resultNotice(std::vector<VuduPlusResultItem>(5), 0, 0)}) {
        EXPECT_FALSE(info->SetLocalGameResult(bad.data(), static_cast<int>(bad.size())));
        EXPECT_EQ(2u, info->m_vcResult.size()) << "the stored result stays";
    }
    EXPECT_FALSE(info->SetLocalGameResult(nullptr, 100));
    EXPECT_EQ(4000, info->GetClientPlayer(1)->lCoins) << "nothing written from a dropped notice";
    EXPECT_TRUE(logs.contains("SetLocalGameResult"));
}

TEST_F(VuduPlusTableInfoTest, TheTaskRecordIsCopiedWholeOrNotAtAll)
{
    std::string record(VuduPlus_TableInfo::kTaskResultSize, '\0');
    // Marks at bytes 12 and 383 show that the copy keeps offsets and reaches far into the record.
    record[12] = 2;
    record[383] = 9;
    ASSERT_TRUE(info->SetLocalTaskResult(record.data(), static_cast<int>(record.size())));
    EXPECT_EQ(2, info->m_TaskResult[12]);
    EXPECT_EQ(9, info->m_TaskResult[383]);
    EXPECT_FALSE(info->SetLocalTaskResult(record.data(), 100));
    EXPECT_EQ(9, info->m_TaskResult[383]);
}

TEST_F(VuduPlusTableInfoTest, AGameResetClearsTheRoundAndAFullResetTheTestFlag)
{
    // The fields get values that differ from their reset values, so one that the reset forgets
    // shows up below.
    info->m_cTestCard = 1;
    info->m_cNowCard = 12;
    info->m_cBombUnderCard = 3;
    info->m_cNowColor = 2;
    info->m_cPickTwo = 1;
    info->m_iPlayerNum = 4;
    info->m_iNowPos = 2;
    info->m_iDirection = 1;
    info->m_cBombArmed = 1;
    info->m_iGameState = ns_vudu_plus::VUDUP_STATE_MY_TURN;
    info->m_vcSelfCards = {1, 2};
    info->m_vcSendCards = {3};
    info->m_TaskResult[5] = 1;
    info->OneGameReset();
    EXPECT_EQ(1, info->m_cTestCard);
    EXPECT_EQ(-1, info->m_cNowCard);
    EXPECT_EQ(-1, info->m_cBombUnderCard);
    EXPECT_EQ(255, info->m_cNowColor);
    EXPECT_EQ(0, info->m_cPickTwo);
    EXPECT_EQ(0, info->m_iPlayerNum);
    // No turn is -1 and not 0, because 0 is a real seat.
    EXPECT_EQ(-1, info->m_iNowPos);
    EXPECT_EQ(0, info->m_iDirection);
    EXPECT_EQ(0, info->m_cBombArmed);
    EXPECT_EQ(0, info->m_iGameState);
    EXPECT_TRUE(info->m_vcSelfCards.empty());
    EXPECT_TRUE(info->m_vcSendCards.empty());
    EXPECT_EQ(0, info->m_TaskResult[5]);
    info->Reset();
    EXPECT_EQ(0, info->m_cTestCard);

    info->m_cNowCard = vuduplus::kBomb;
    info->m_cBombUnderCard = 30;
    info->m_cBombArmed = 1;
    // The state turns the byte flags into bools. The pick two flag is still 0 from the reset, so
    // only the bomb is reported as armed.
    const ns_vudu_plus::VuduPlusTableState state = info->GetTableState();
    EXPECT_EQ(30, state.cCardUnderBomb);
    EXPECT_TRUE(state.bBombArmed);
    EXPECT_FALSE(state.bPickTwo);
}

} // namespace
