#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "framework/VexaPropConf.h"

// One way to buy a decoration: currency (1 coins, 2 lottery vouchers), price and the seconds
// it buys.
struct PropPriceOption {
    int32_t iCurrency = 0;
    int32_t iPrice = 0;
    int32_t iSeconds = 0;
};

namespace LobbyPropRules {

constexpr int kCoinCurrency = 1;
constexpr int kVoucherCurrency = 2;
constexpr std::size_t kMaxOptions = 3;

// The options of a price text: up to three "currency#price#seconds" joined by "|". An option
// without three non-negative 32-bit decimal numbers is skipped; the rest keep their order.
std::vector<PropPriceOption> ParsePriceOptions(const std::string& text);

// A non-negative decimal number of at most `maxValue`; false for anything else.
bool ParseCount(const std::string& text, int64_t maxValue, int64_t& value);

// Why a purchase may not be sent from these balances.
enum class BuyCheck { Ok, FewVouchers, FewCoins, BelowRelief };
BuyCheck CheckBalance(const PropPriceOption& option, int64_t coins, int64_t vouchers, int64_t reliefLimit);
// The toast of a refused check; empty for Ok.
const char* BuyCheckText(BuyCheck check);

// Whether `a` is listed before `b`, with the device clock `now` (wall-clock seconds).
bool ComesBefore(const VexaPropInfo& a, bool aEquipped, const VexaPropInfo& b, bool bEquipped, std::time_t now);

} // namespace LobbyPropRules
