/*
 * Builds web replies by joining fields in wire order. A field's place follows from the widths
 * before it, so changing one width shifts the rest. A negative count stands for the number of
 * rows; another value is written as given, while the same rows are sent.
 */
#include "support/SocialReplies.h"

#include "support/ReplyBytes.h"

namespace eng::test {

namespace {
std::string rankRow(const RankRow& row)
{
    std::string bytes = i32(row.userId) + field(row.nickName, 32) + i32(row.place) + field(row.value, 20);
    bytes += i32(0) + i32(row.headType) + std::string(128, '\0') + field(row.vipValue, 20) + i32(0);
    bytes += field(row.props, 128) + field(row.headUrl, 256);
    return bytes;
}

std::string giftRows(const std::vector<GiftRow>& rows, int32_t count)
{
    std::string bytes = i32(count < 0 ? static_cast<int32_t>(rows.size()) : count);
    for (const GiftRow& row : rows)
        bytes += i32(row.userId) + field(row.amount, 20) + i32(row.time);
    return bytes;
}
} // namespace

std::string RankReply(const std::vector<RankRow>& rows, int32_t listType, int32_t count)
{
    std::string bytes = i32(0) + i32(count < 0 ? static_cast<int32_t>(rows.size()) : count);
    for (const RankRow& row : rows)
        bytes += rankRow(row);
    // The list type comes after the rows, so its offset depends on them: 8 + 604 * 2 = 1216 for
    // two rows.
    return bytes + i32(listType);
}

std::vector<RankRow> RankRows(int n, int32_t firstId, long long top)
{
    std::vector<RankRow> rows;
    for (int i = 0; i < n; ++i) {
        RankRow row;
        row.userId = firstId + i;
        row.nickName = "player" + std::to_string(i + 1);
        row.place = i + 1;
        // With top 1000 and n 3 the values are 1000, 999 and 998, in step with the places.
        row.value = std::to_string(top - i);
        row.vipValue = "0";
        row.headUrl = "";
        rows.push_back(row);
    }
    return rows;
}

std::string GoldGiftReply(const Allowance& allowance, const std::vector<GiftRow>& rows, int32_t count)
{
    std::string bytes = i32(0) + field(allowance.sentToday, 20) + field(allowance.dailyLimit, 20);
    bytes += field(allowance.step, 20) + field(allowance.keepMin, 20) + i32(allowance.feeOrigin) + i32(allowance.fee);
    return bytes + giftRows(rows, count);
}

std::string GiftHistoryReply(const std::vector<GiftRow>& rows, int32_t count) { return i32(0) + giftRows(rows, count); }

std::string LookupReply(const LookupPlayer& player)
{
    std::string bytes = i32(0) + i32(player.userId) + field(player.name, 32) + i32(player.sex) + i32(player.headType);
    bytes += field(player.headUrl, 256);
    // The fields so far end at 304; zeros carry the reply on to 332, where vipExp belongs. The
    // next resize does the same from 336 to 464.
    bytes.resize(332, '\0');
    bytes += i32(player.vipExp);
    bytes.resize(464, '\0');
    // The length of props varies, so it comes last, closed by a zero byte.
    bytes += i32(player.findType) + player.props + std::string(1, '\0');
    return bytes;
}

std::string SendMoneyReply(int32_t receiver, const std::string& coins, const std::string& sentToday,
                           const std::string& dailyLimit)
{
    return i32(0) + i32(receiver) + field(coins, 20) + field(sentToday, 20) + field(dailyLimit, 20);
}

} // namespace eng::test
