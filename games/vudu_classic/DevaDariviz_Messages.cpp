/*
 * Range checks for the raw bytes of the table messages. The size is tested first each time,
 * because the later reads use fixed offsets, and the first failed test answers false without
 * running the rest. The draw, result and re-login checks add tests of their own to the shared
 * field checks. Nothing here changes the table, so a refused message leaves no trace in it but a
 * log.
 */
#include "games/vudu_classic/DevaDariviz_Messages.h"

#include "framework/TKByteReader.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduMessageChecks.h"

namespace ns_vudu_classic {

using namespace ns_vudu_common;
using tablemsg::Fits;

bool CheckDealCardNotice(TKByteReader& reader)
{
    constexpr const char* kName = "VuduDealCardNotice";
    return Fits(reader, kDealCardNoticeSize, kName) && CheckDealFields(reader, kName);
}

bool CheckGetCardNotice(TKByteReader& reader, int ownServerSeat)
{
    constexpr const char* kName = "VuduGetCardNotice";
    if (!Fits(reader, kGetCardNoticeSize, kName) || !CheckDrawSeats(reader, kName))
        return false;
    // The count must be within 7 before it is used below as the number of bytes to test from
    // offset 21; those bytes end at 27, right before the count.
    const int32_t count = reader.i32(28);
    if (!IsCountWithin(count, kGetCardBytes))
        return Refuse(kName, "card count", count);
    // Card values are tested for the own seat only, so another seat's draw passes whatever its
    // card bytes hold.
    if (static_cast<int>(reader.u32(12)) == ownServerSeat && !AreCards(reader, 21, static_cast<std::size_t>(count)))
        return Refuse(kName, "own drawn cards", count);
    return true;
}

bool CheckSendCardNotice(TKByteReader& reader)
{
    constexpr const char* kName = "VuduSendCardNotice";
    return Fits(reader, kSendCardNoticeSize, kName) && CheckPlayFields(reader, kName);
}

bool CheckResultNotice(TKByteReader& reader)
{
    if (!Fits(reader, kResultNoticeSize, "VuduResultNotice"))
        return false;
    // Without an entry no result screen opens, and the lock raised for the result would stay.
    if (reader.i32(12) < 1) {
        eng::log("VuduResultNotice: %d entries, dropped", reader.i32(12));
        return false;
    }
    return FitsResultEntries(reader);
}

bool FitsResultEntries(TKByteReader& reader)
{
    if (!Fits(reader, kResultNoticeSize, "VuduResultNotice"))
        return false;
    // Both the count and the entry size come from the message, so both are tested against its real
    // length before entries are read.
    if (!ResultEntriesFit(reader, kResultNoticeSize, reader.i32(12), reader.i32(16), VuduResultItem::kSize)) {
        eng::log("VuduResultNotice: %d entries of %d bytes (or their seats) do not fit a notice of %zu bytes",
                 reader.i32(12), reader.i32(16), reader.size());
        return false;
    }
    return true;
}

bool CheckTestCardNotice(TKByteReader& reader)
{
    return Fits(reader, kTestCardNoticeSize, "VuduTestCardNotice");
}

bool CheckAgainLoginPart(TKByteReader& reader)
{
    constexpr const char* kName = "VuduAgainLoginInfo";
    if (!Fits(reader, kAgainLoginPartSize, kName) || !CheckAgainLoginFields(reader, kName))
        return false;
    // The last seat fills bytes 136 to 139, the end of the 140-byte part.
    if (!IsNextSeatField(reader.u32(136)))
        return Refuse(kName, "last seat", reader.u32(136));
    return true;
}

} // namespace ns_vudu_classic
