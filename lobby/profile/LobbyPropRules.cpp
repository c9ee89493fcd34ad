/*
 * Holds the shop and inventory rules for props as plain functions of their arguments, with no
 * interface or server access. Price texts are parsed into options, an option is checked against
 * the player's balance, and the result is turned into a message. ComesBefore orders owned props
 * for display, with the current time passed in by the caller.
 */
#include "lobby/profile/LobbyPropRules.h"

#include <limits>

namespace LobbyPropRules {

namespace {
// Keeps empty parts: "a||b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Zero and the forever mark -1 both count as not running.
bool running(int32_t expiry, std::time_t now) { return expiry > 0 && static_cast<std::time_t>(expiry) > now; }
} // namespace

// Accepts digits only, so signs and blanks fail, and writes value only on success.
bool ParseCount(const std::string& text, int64_t maxValue, int64_t& value)
{
    if (text.empty() || text.size() > 19)
        return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        // Tested before multiplying so that number cannot overflow. With the 32-bit limit,
        // 214748364 followed by 7 passes, while a following 8 gives (2147483647 - 8) / 10 =
        // 214748363 and is refused.
        if (number > (maxValue - digit) / 10)
            return false;
        number = number * 10 + digit;
    }
    value = number;
    return true;
}

// Reads "currency#price#seconds" groups separated by '|'. A malformed group is skipped without
// losing the rest: "1#500#3600|x#2#3" gives one option. Fields after the third are ignored, and
// only accepted groups count towards kMaxOptions.
std::vector<PropPriceOption> ParsePriceOptions(const std::string& text)
{
    std::vector<PropPriceOption> options;
    if (text.empty())
        return options;
    for (const std::string& part : split(text, '|')) {
        if (options.size() == kMaxOptions)
            break;
        const std::vector<std::string> fields = split(part, '#');
        int64_t numbers[3] = {};
        bool whole = fields.size() >= 3;
        for (std::size_t i = 0; whole && i < 3; ++i)
            whole = ParseCount(fields[i], std::numeric_limits<int32_t>::max(), numbers[i]);
        if (!whole)
            continue;
        PropPriceOption option;
        option.iCurrency = static_cast<int32_t>(numbers[0]);
        option.iPrice = static_cast<int32_t>(numbers[1]);
        option.iSeconds = static_cast<int32_t>(numbers[2]);
        options.push_back(option);
    }
    return options;
}

// Coins must cover the price and also leave reliefLimit: 1500000 coins with a limit of 1000000
// allow a price of 500000 but not 600000. Vouchers only have to cover the price.
BuyCheck CheckBalance(const PropPriceOption& option, int64_t coins, int64_t vouchers, int64_t reliefLimit)
{
    if (option.iCurrency == kVoucherCurrency)
        return vouchers < option.iPrice ? BuyCheck::FewVouchers : BuyCheck::Ok;
    if (option.iCurrency != kCoinCurrency)
        return BuyCheck::Ok;
    if (coins < option.iPrice)
        return BuyCheck::FewCoins;
    // coins >= price >= 0, so the difference cannot overflow.
    return coins - option.iPrice < reliefLimit ? BuyCheck::BelowRelief : BuyCheck::Ok;
}

const char* BuyCheckText(BuyCheck check)
{
    switch (check) {
    case BuyCheck::FewVouchers:
        return "Insufficient vouchers!";
    case BuyCheck::FewCoins:
        return "Insufficient coins!";
    case BuyCheck::BelowRelief:
        return "Not enough coins! Keep at least 1M after buy.";
    case BuyCheck::Ok:
        break;
    }
    return "";
}

// Ranks equipped props first, then permanent ones, then running ones by later expiry, then the
// rest by higher sort and higher id. Identical props give false both ways, as a sort comparator
// requires.
bool ComesBefore(const VexaPropInfo& a, bool aEquipped, const VexaPropInfo& b, bool bEquipped, std::time_t now)
{
    if (aEquipped != bEquipped)
        return aEquipped;
    const bool aForever = a.iExpireTime == -1;
    const bool bForever = b.iExpireTime == -1;
    if (aForever != bForever)
        return aForever;
    // One running prop is enough for this comparison: its expiry lies after now, so it also beats
    // an expired one. Two expired props fall through to the sort value.
    if (running(a.iExpireTime, now) || running(b.iExpireTime, now))
        return a.iExpireTime > b.iExpireTime;
    if (a.stConf.sort != b.stConf.sort)
        return a.stConf.sort > b.stConf.sort;
    return a.stConf.prop_id > b.stConf.prop_id;
}

} // namespace LobbyPropRules
