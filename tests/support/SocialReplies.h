#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replies of the web API's leaderboard and send-coins messages, as the loopback back end
// answers them: numbers little-endian, texts in their fixed-width fields.
namespace eng::test {

// One leaderboard entry (604 bytes).
struct RankRow {
    int32_t userId = 0;
    std::string nickName;
    int32_t place = 0;
    std::string value;    // coins, or the recharge amount of the VIP list
    int32_t headType = 100;
    std::string vipValue; // decimal VIP value
    std::string props;    // shown prop ids, "601,302"
    std::string headUrl;
};
// Web message 52: result, count, the entries, the list type (1 coin, 2 VIP). `count` -1: the
// number of rows.
std::string RankReply(const std::vector<RankRow>& rows, int32_t listType, int32_t count = -1);
// `n` entries, places 1 to n, values falling from `top`, user ids from `firstId`.
std::vector<RankRow> RankRows(int n, int32_t firstId, long long top);

// One gift row of 68 and 70 (28 bytes).
struct GiftRow {
    int32_t userId = 0;
    std::string amount;
    int32_t time = 0;
};
// The allowance numbers of 68.
struct Allowance {
    std::string sentToday = "0";
    std::string dailyLimit = "0";
    std::string step = "0";
    std::string keepMin = "0";
    int32_t feeOrigin = 0;
    int32_t fee = 0;
};
// Web message 68: result 0, the allowance, the row count and the rows. `count` -1: the rows.
std::string GoldGiftReply(const Allowance& allowance, const std::vector<GiftRow>& rows, int32_t count = -1);
// Web message 70: result 0, the row count and the rows.
std::string GiftHistoryReply(const std::vector<GiftRow>& rows, int32_t count = -1);

// One player of the lookup reply of web message 55.
struct LookupPlayer {
    int32_t userId = 0;
    std::string name;
    int32_t sex = 0;
    int32_t headType = 100;
    std::string headUrl;
    int32_t vipExp = 0;
    int32_t findType = 0;
    std::string props;
};
std::string LookupReply(const LookupPlayer& player);
// Web message 69: result 0, the receiver, the sender's coins, sent today and the daily limit.
std::string SendMoneyReply(int32_t receiver, const std::string& coins, const std::string& sentToday,
                           const std::string& dailyLimit);

} // namespace eng::test
