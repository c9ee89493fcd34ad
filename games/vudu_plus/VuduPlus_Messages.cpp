/*
 * Turns raw game messages into typed notices and builds the byte arrays of the requests sent back.
 * A parser checks the length with Fits before it reads any field, applies the value checks that
 * exist for its message, then copies fields from fixed offsets into a local object. That object
 * reaches the caller's out only at the end, so a false return leaves out as it was. The checks and
 * the parsers repeat the same offsets as plain numbers, so a layout change has to be made in both.
 * No state is kept between calls.
 */
#include "games/vudu_plus/VuduPlus_Messages.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "framework/TKDebugSetting.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_common/VuduMessageChecks.h"

namespace ns_vudu_plus {

namespace {

// A count field trusted only within [0, limit].
std::size_t Bounded(int32_t count, std::size_t limit)
{
    // The sign test has to come before the cast: -1 as size_t would be huge, and min would then
    // return the full limit instead of 0. With a limit of 10, a count of 12 gives 10 and -3 gives
    // 0.
    return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), limit);
}

using tablemsg::Fits;
using ns_vudu_common::CardsOfField;
using ns_vudu_common::CheckAgainLoginFields;
using ns_vudu_common::CheckDealFields;
using ns_vudu_common::CheckDrawSeats;
using ns_vudu_common::CheckPlayFields;
using ns_vudu_common::IsCountWithin;
using ns_vudu_common::IsNextSeatField;
using ns_vudu_common::Refuse;

// The order of the turns: descending or ascending client seats.
bool IsDirectionField(int32_t direction) { return direction == 0 || direction == 1; }

// Runs the checks shared with the common code first, then the direction, which this layout holds
// at offset 88. It reads without a length test of its own, so Fits has to come first, as in
// ParseDealCardNotice.
bool CheckDeal(TKByteReader& reader)
{
    constexpr const char* kName = "VuduDealCardNotice";
    if (!CheckDealFields(reader, kName))
        return false;
    if (!IsDirectionField(reader.i32(88)))
        return Refuse(kName, "direction", reader.i32(88));
    return true;
}

bool CheckDraw(TKByteReader& reader)
{
    constexpr const char* kName = "VuduPlusGameGetCardNotice";
    if (!CheckDrawSeats(reader, kName))
        return false;
    if (!IsCountWithin(reader.i32(36), kGetCardBytes))
        return Refuse(kName, "card count", reader.i32(36));
    return true;
}

bool CheckPlay(TKByteReader& reader)
{
    constexpr const char* kName = "VuduSendCardNotice";
    if (!CheckPlayFields(reader, kName))
        return false;
    if (reader.i32(32) < 0)
        return Refuse(kName, "pick-two count", reader.i32(32));
    if (!IsDirectionField(reader.i32(36)))
        return Refuse(kName, "direction", reader.i32(36));
    // Gold cards trail the fixed part, so their limit is whatever the message holds beyond it:
    // five extra bytes allow at most five cards. The subtraction is unsigned and would wrap for a
    // shorter message, so this relies on Fits having run before.
    if (!IsCountWithin(reader.i32(44), reader.size() - kSendCardNoticeSize))
        return Refuse(kName, "gold count", reader.i32(44));
    return true;
}

// Offsets count from the start of the login part itself, whose first byte is already a field,
// unlike the notices, whose fields start at 12.
bool CheckAgainLogin(TKByteReader& reader)
{
    constexpr const char* kName = "VuduPlusAgainLoginInfo";
    if (!CheckAgainLoginFields(reader, kName))
        return false;
    if (reader.i32(140) < 0)
        return Refuse(kName, "pick-two count", reader.i32(140));
    if (!IsDirectionField(reader.i32(144)))
        return Refuse(kName, "direction", reader.i32(144));
    if (!IsNextSeatField(reader.u32(152)))
        return Refuse(kName, "last seat", reader.u32(152));
    return true;
}

// Value-initialisation zeroes the bytes that are not set here or by the caller. The id goes in low
// byte first at offset 4, the place VuduPlusMessageId reads: 0x0102 is stored as 02 01. N must be
// at least 6.
template <std::size_t N>
std::array<char, N> Request(uint16_t id)
{
    std::array<char, N> bytes{};
    bytes[0] = 3;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes;
}

} // namespace

// An out-of-range seat gives -1 without asking the table, so test the result before using it as an
// index.
int VuduPlusClientSeat(QZA_TableInfo& table, uint32_t serverSeat)
{
    return IsServerSeat(serverSeat) ? table.GetClientPosFormMyServerPos(static_cast<int>(serverSeat)) : -1;
}

// A message shorter than the head gives 0, which callers can't tell from a real id of 0.
uint16_t VuduPlusMessageId(const char* data, std::size_t size)
{
    TKByteReader reader(data, size);
    return reader.has(0, kVuduMsgHeadSize) ? reader.u16(4) : 0;
}

// Two limits apply: the bounded count and the first negative byte, whichever comes first. A count
// of 3 over the bytes 5, -1, 7 yields only 5. The count is bounded again here, so a notice filled
// in by other code can't run past the array.
std::vector<signed char> DrawnCards(const VuduPlusGameGetCardNotice& notice)
{
    std::vector<signed char> cards;
    const std::size_t count = Bounded(notice.iCardNum, kGetCardBytes);
    for (std::size_t i = 0; i < count && notice.caPlayerChangeCard[i] >= 0; ++i)
        cards.push_back(notice.caPlayerChangeCard[i]);
    return cards;
}

bool ParseDealCardNotice(const char* data, std::size_t size, VuduDealCardNotice& out)
{
    TKByteReader reader(data, size);
    // The order matters: || skips CheckDeal when the length is wrong, so the check does not read
    // fields of a short message.
    if (!Fits(reader, kDealCardNoticeSize, "VuduDealCardNotice") || !CheckDeal(reader))
        return false;
    VuduDealCardNotice notice;
    notice.iPlayerNum = reader.i32(12);
    notice.vcSelfCards = CardsOfField(reader, 16, kDealCardBytes);
    notice.iSelfCardNum = reader.i32(72);
    notice.cFirstCard = static_cast<signed char>(reader.u8(76));
    notice.uFirstSeat = reader.u32(80);
    notice.iLeftCardNum = reader.i32(84);
    notice.iDirection = reader.i32(88);
    out = std::move(notice);
    return true;
}

bool ParseGetCardNotice(const char* data, std::size_t size, VuduPlusGameGetCardNotice& out)
{
    TKByteReader reader(data, size);
    if (!Fits(reader, kGetCardNoticeSize, "VuduPlusGameGetCardNotice") || !CheckDraw(reader))
        return false;
    VuduPlusGameGetCardNotice notice;
    notice.uSeat = reader.u32(12);
    notice.uNextSeat = reader.u32(16);
    notice.cUnused = reader.u8(20);
    // The whole array is copied whatever iCardNum says; DrawnCards later picks out the part that
    // counts.
    for (std::size_t i = 0; i < kGetCardBytes; ++i)
        notice.caPlayerChangeCard[i] = static_cast<signed char>(reader.u8(21 + i));
    notice.cPad = reader.u8(35);
    notice.iCardNum = reader.i32(36);
    out = notice;
    return true;
}

bool ParseSendCardNotice(const char* data, std::size_t size, VuduSendCardNotice& out)
{
    TKByteReader reader(data, size);
    if (!Fits(reader, kSendCardNoticeSize, "VuduSendCardNotice") || !CheckPlay(reader))
        return false;
    VuduSendCardNotice notice;
    notice.uSeat = reader.u32(12);
    notice.uNextSeat = reader.u32(16);
    notice.cCard = static_cast<signed char>(reader.u8(20));
    notice.cColor = reader.u8(21);
    notice.vcReceivedCards = CardsOfField(reader, 23, static_cast<std::size_t>(reader.i32(28)));
    notice.iPickTwoNum = reader.i32(32);
    notice.iDirection = reader.i32(36);
    notice.bBombArmed = reader.u8(40) != 0;
    // These cards begin right after the fixed part. CheckPlay has already refused a count beyond
    // the remaining bytes, which the cast to size_t depends on.
    notice.vcGoldCards = CardsOfField(reader, kSendCardNoticeSize, static_cast<std::size_t>(reader.i32(44)));
    out = std::move(notice);
    return true;
}

// The offset at is absolute, and the reads reach at + 76 with no bounds test, so ResultEntriesFit
// must have accepted the message first.
VuduPlusResultItem ReadResultItem(TKByteReader& reader, std::size_t at)
{
    VuduPlusResultItem item;
    item.uSeat = reader.u32(at);
    item.iScore = reader.i32(at + 4);
    item.iSortValue = reader.i32(at + 8);
    item.lWinCoins = reader.i64(at + 12);
    item.lCoins = reader.i64(at + 20);
    for (std::size_t c = 0; c < static_cast<std::size_t>(VuduPlusResultItem::kCardBytes); ++c)
        item.cCards[c] = static_cast<signed char>(reader.u8(at + 28 + c));
    item.iMultiple = reader.i32(at + 68);
    item.iTag = reader.i32(at + 72);
    item.cExtra = reader.u8(at + 76);
    return item;
}

bool ResultEntriesFit(const TKByteReader& reader, int32_t count, int32_t entrySize)
{
    // The shared check works on a copy, which lets this function take a const reader and leaves
    // the caller's untouched.
    TKByteReader copy = reader;
    return ns_vudu_common::ResultEntriesFit(copy, kResultNoticeSize, count, entrySize, VuduPlusResultItem::kSize);
}

bool ParseResultNotice(const char* data, std::size_t size, VuduResultNotice& out)
{
    TKByteReader reader(data, size);
    if (!Fits(reader, kResultNoticeSize, "VuduResultNotice"))
        return false;
    const int32_t count = reader.i32(12);
    const int32_t entrySize = reader.i32(16);
    // Entries are stepped by the size the message states, not by kSize: with 100 bytes each, the
    // third starts 200 bytes after the fixed part. A zero or negative size becomes 0 rather than a
    // huge unsigned stride.
    const std::size_t stride = entrySize > 0 ? static_cast<std::size_t>(entrySize) : 0;
    const bool fits = ResultEntriesFit(reader, count, entrySize);
    if (!fits) {
        eng::log("VuduResultNotice: %d entries of %d bytes (or their seats) do not fit a message of %zu bytes", count,
                 entrySize, size);
        return false;
    }
    VuduResultNotice notice;
    notice.iEntryNum = count;
    notice.iEntrySize = entrySize;
    notice.cResultFlag = reader.u8(20);
    // Read at 21, directly after the one-byte flag, so this field is unaligned and a plain struct
    // overlay would not match.
    notice.iResultAmount = reader.i32(21);
    // Must stay behind the fit check, because a negative count cast to size_t would make the loop
    // all but endless.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        notice.vcItems.push_back(ReadResultItem(reader, kResultNoticeSize + i * stride));
    out = std::move(notice);
    return true;
}

bool ParseTestCardNotice(const char* data, std::size_t size, VuduTestCardNotice& out)
{
    // With the debug setting off the message is refused before any byte is read, and the caller
    // sees the same false as for a bad length.
    if (!TKDebugSetting::IsOn())
        return false;
    TKByteReader reader(data, size);
    if (!Fits(reader, kTestCardNoticeSize, "VuduTestCardNotice"))
        return false;
    VuduTestCardNotice notice;
    // Each seat owns a block of kTestCardBytes, back to back from 28, so seat 2 starts at 28 + 2 *
    // kTestCardBytes.
    for (std::size_t seat = 0; seat < notice.vcCards.size(); ++seat)
        notice.vcCards[seat] = CardsOfField(reader, 28 + kTestCardBytes * seat, kTestCardBytes);
    out = std::move(notice);
    return true;
}

bool ParseAgainLoginPart(const char* data, std::size_t size, VuduPlusAgainLoginInfo& out)
{
    TKByteReader reader(data, size);
    if (!Fits(reader, kAgainLoginPartSize, "VuduPlusAgainLoginInfo") || !CheckAgainLogin(reader))
        return false;
    VuduPlusAgainLoginInfo info;
    info.cNowCard = static_cast<signed char>(reader.u8(0));
    info.cNowColor = reader.u8(1);
    info.cPickTwo = reader.u8(2);
    info.cPlayerNum = static_cast<int8_t>(reader.u8(3));
    info.uNowSeat = reader.u32(4);
    info.iLeftTime = reader.i32(8);
    info.iLeftCardNum = reader.i32(12);
    info.vcSendCards = CardsOfField(reader, 16, kAgainLoginCardBytes);
    info.vcSelfCards = CardsOfField(reader, 68, kAgainLoginCardBytes);
    // One four-byte count per seat: seat 1 is at 124 and seat 3 at 132. A fifth seat would run
    // into iBombArmed at 136.
    for (std::size_t seat = 0; seat < info.iCardNum.size(); ++seat)
        info.iCardNum[seat] = reader.i32(120 + 4 * seat);
    info.iBombArmed = reader.i32(136);
    info.iPickTwoNum = reader.i32(140);
    info.iDirection = reader.i32(144);
    info.cBombUnderCard = static_cast<signed char>(reader.u8(148));
    // Bytes 149 to 151 are skipped, which puts this field on a four-byte boundary.
    info.uLastSeat = reader.u32(152);
    out = std::move(info);
    return true;
}

std::array<char, kGetCardReqSize> BuildGetCardReq() { return Request<kGetCardReqSize>(VUDUP_MSG_GET_CARD_REQ); }

// Card and colour are written as given, without a range check. A negative card keeps its bit
// pattern, so -1 goes out as 0xFF.
std::array<char, kSendCardReqSize> BuildSendCardReq(signed char card, uint8_t color)
{
    std::array<char, kSendCardReqSize> bytes = Request<kSendCardReqSize>(VUDUP_MSG_SEND_CARD_REQ);
    bytes[12] = static_cast<char>(card);
    bytes[13] = static_cast<char>(color);
    return bytes;
}

std::array<char, kTestCardReqSize> BuildTestCardReq() { return Request<kTestCardReqSize>(VUDUP_MSG_TEST_CARD_REQ); }

} // namespace ns_vudu_plus
