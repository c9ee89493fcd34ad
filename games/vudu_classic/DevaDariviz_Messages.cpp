#include "games/vudu_classic/DevaDariviz_Messages.h"

#include "framework/TKByteReader.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduMessageChecks.h"

namespace ns_vudu_classic {

using namespace ns_vudu_common;
using tablemsg::Fits;

namespace {

// A requested shape: none (-1) or one of the five.
bool IsShapeField(signed char shape) { return shape >= -1 && shape <= 4; }

} // namespace

bool CheckDealCardNotice(TKByteReader& reader)
{
    constexpr const char* kName = "VuduDealCardNotice";
    if (!Fits(reader, kDealCardNoticeSize, kName))
        return false;
    if (!IsPlayerCount(reader.i32(12)))
        return Refuse(kName, "players", reader.i32(12));
    if (!IsCountWithin(reader.i32(72), kDealCardBytes))
        return Refuse(kName, "own card count", reader.i32(72));
    if (static_cast<signed char>(reader.u8(76)) < 0)
        return Refuse(kName, "table card", static_cast<signed char>(reader.u8(76)));
    if (!IsSeatField(reader.u32(80)))
        return Refuse(kName, "first seat", reader.u32(80));
    if (reader.i32(84) < 0)
        return Refuse(kName, "pile", reader.i32(84));
    return true;
}

bool CheckGetCardNotice(TKByteReader& reader, int ownServerSeat)
{
    constexpr const char* kName = "VuduGetCardNotice";
    if (!Fits(reader, kGetCardNoticeSize, kName))
        return false;
    const uint32_t drawer = reader.u32(12);
    if (!IsSeatField(drawer))
        return Refuse(kName, "seat", drawer);
    if (!IsNextSeatField(reader.u32(16)))
        return Refuse(kName, "next seat", reader.u32(16));
    const int32_t count = reader.i32(28);
    if (!IsCountWithin(count, kGetCardBytes))
        return Refuse(kName, "card count", count);
    if (static_cast<int>(drawer) == ownServerSeat && !AreCards(reader, 21, static_cast<std::size_t>(count)))
        return Refuse(kName, "own drawn cards", count);
    return true;
}

bool CheckSendCardNotice(TKByteReader& reader)
{
    constexpr const char* kName = "VuduSendCardNotice";
    if (!Fits(reader, kSendCardNoticeSize, kName))
        return false;
    if (!IsSeatField(reader.u32(12)))
        return Refuse(kName, "seat", reader.u32(12));
    if (!IsNextSeatField(reader.u32(16)))
        return Refuse(kName, "next seat", reader.u32(16));
    if (static_cast<signed char>(reader.u8(20)) < 0)
        return Refuse(kName, "card", static_cast<signed char>(reader.u8(20)));
    if (!IsShapeField(static_cast<signed char>(reader.u8(21))))
        return Refuse(kName, "shape", static_cast<signed char>(reader.u8(21)));
    const int32_t count = reader.i32(28);
    if (!IsCountWithin(count, kReceivedCardBytes) || !AreCards(reader, 23, static_cast<std::size_t>(count)))
        return Refuse(kName, "received cards", count);
    return true;
}

bool CheckResultNotice(TKByteReader& reader)
{
    constexpr const char* kName = "VuduResultNotice";
    if (!Fits(reader, kResultNoticeSize, kName))
        return false;
    const int32_t count = reader.i32(12);
    const int32_t size = reader.i32(16);
    if (!IsCountWithin(count, DevaDariviz_TableInfo::kMaxResultEntries))
        return Refuse(kName, "entries", count);
    if (count == 0)
        return true;
    const std::size_t stride = static_cast<std::size_t>(size > 0 ? size : 0);
    if (size < VuduResultItem::kSize ||
        !reader.has(kResultNoticeSize, static_cast<std::size_t>(count - 1) * stride + VuduResultItem::kSize))
        return Refuse(kName, "entry size", size);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const uint32_t seat = reader.u32(kResultNoticeSize + i * stride);
        if (!IsSeatField(seat))
            return Refuse(kName, "entry seat", seat);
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
    if (!Fits(reader, kAgainLoginPartSize, kName))
        return false;
    if (!IsShapeField(static_cast<signed char>(reader.u8(1))))
        return Refuse(kName, "shape", static_cast<signed char>(reader.u8(1)));
    if (!IsPlayerCount(static_cast<int8_t>(reader.u8(3))))
        return Refuse(kName, "players", static_cast<int8_t>(reader.u8(3)));
    if (!IsNextSeatField(reader.u32(4)))
        return Refuse(kName, "turn seat", reader.u32(4));
    if (reader.i32(8) < 0)
        return Refuse(kName, "seconds left", reader.i32(8));
    if (reader.i32(12) < 0)
        return Refuse(kName, "pile", reader.i32(12));
    for (std::size_t seat = 0; seat < kServerSeats; ++seat) {
        if (reader.u32(120 + 4 * seat) > kMaxHeldCards)
            return Refuse(kName, "card count", reader.u32(120 + 4 * seat));
    }
    if (!IsNextSeatField(reader.u32(136)))
        return Refuse(kName, "last seat", reader.u32(136));
    return true;
}

} // namespace ns_vudu_classic
