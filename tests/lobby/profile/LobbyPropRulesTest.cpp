#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/profile/LobbyPropRules.h"

namespace {

using LobbyPropRules::BuyCheck;

std::string describe(const std::vector<PropPriceOption>& options)
{
    std::string text;
    for (const PropPriceOption& option : options)
        text += std::to_string(option.iCurrency) + "/" + std::to_string(option.iPrice) + "/" +
                std::to_string(option.iSeconds) + ";";
    return text;
}

TEST(LobbyPropRulesTest, PriceOptionsKeepOnlyWholeOnesUpToThree)
{
    struct Case {
        std::string text;
        std::string options;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"1#5000#86400", "1/5000/86400;"},
        {"1#5000#86400|2#30#604800", "1/5000/86400;2/30/604800;"},
        {"1#1#1|1#2#2|1#3#3|1#4#4", "1/1/1;1/2/2;1/3/3;"},
        {"1#5000", ""},
        {"1#5000|2#30#604800", "2/30/604800;"},
        {"2#30#604800|#|1#9#9", "2/30/604800;1/9/9;"},
        {"1#5000#86400#7", "1/5000/86400;"},
        {"1##86400", ""},
        {"1#-5#86400", ""},
        {"1#5k#86400", ""},
        {"1# 5#86400", ""},
        {"1#2147483647#1", "1/2147483647/1;"},
        {"1#2147483648#1", ""},
        {"1#99999999999999999999999#1", ""},
        {"||", ""},
        {"3#10#3600", "3/10/3600;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.options, describe(LobbyPropRules::ParsePriceOptions(c.text)));
    }
}

TEST(LobbyPropRulesTest, BalanceChecksOfEachCurrency)
{
    const int64_t relief = 1000000;
    struct Case {
        const char* name;
        PropPriceOption option;
        int64_t coins, vouchers;
        BuyCheck check;
    };
    const std::vector<Case> cases = {
        {"vouchers equal to the price", {2, 30, 86400}, 0, 30, BuyCheck::Ok},
        {"one voucher short", {2, 30, 86400}, 5000000, 29, BuyCheck::FewVouchers},
        {"coins below the price", {1, 5000, 86400}, 4999, 100, BuyCheck::FewCoins},
        {"all coins", {1, 5000, 86400}, 5000, 0, BuyCheck::BelowRelief},
        {"one coin under the threshold left", {1, 5000, 86400}, relief + 4999, 0, BuyCheck::BelowRelief},
        {"exactly the threshold left", {1, 5000, 86400}, relief + 5000, 0, BuyCheck::Ok},
        {"coins beyond 32 bits", {1, 2147483647, 86400}, 5000000000LL, 0, BuyCheck::Ok},
        {"another currency", {3, 5000, 86400}, 0, 0, BuyCheck::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check, LobbyPropRules::CheckBalance(c.option, c.coins, c.vouchers, relief));
    }
    EXPECT_EQ(BuyCheck::Ok, LobbyPropRules::CheckBalance({1, 5000, 1}, 5000, 0, 0)) << "no threshold";
    EXPECT_STREQ("Insufficient vouchers!", LobbyPropRules::BuyCheckText(BuyCheck::FewVouchers));
    EXPECT_STREQ("Insufficient coins!", LobbyPropRules::BuyCheckText(BuyCheck::FewCoins));
    EXPECT_STREQ("Not enough coins! Keep at least 1M after buy.", LobbyPropRules::BuyCheckText(BuyCheck::BelowRelief));
}

TEST(LobbyPropRulesTest, DecorationOrder)
{
    const std::time_t now = 1800000000;
    const auto prop = [](int id, int expiry, int sort) {
        VexaPropInfo info;
        info.iPropID = id;
        info.iExpireTime = expiry;
        info.stConf.prop_id = id;
        info.stConf.sort = sort;
        return info;
    };
    const int later = static_cast<int>(now) + 7200;
    const int soon = static_cast<int>(now) + 60;
    const int past = static_cast<int>(now) - 60;
    struct Case {
        const char* name;
        VexaPropInfo a;
        bool aWorn;
        VexaPropInfo b;
        bool bWorn;
        bool before;
    };
    const std::vector<Case> cases = {
        {"worn before never expiring", prop(2, past, 0), true, prop(3, -1, 9), false, true},
        {"not worn after worn", prop(3, -1, 9), false, prop(2, past, 0), true, false},
        {"never expiring before running", prop(2, -1, 0), false, prop(3, later, 9), false, true},
        {"running after never expiring", prop(3, later, 9), false, prop(2, -1, 0), false, false},
        {"the longer running first", prop(2, later, 0), false, prop(3, soon, 9), false, true},
        {"the shorter running later", prop(3, soon, 9), false, prop(2, later, 0), false, false},
        {"running before expired", prop(2, soon, 0), false, prop(3, past, 9), false, true},
        {"expired after running", prop(3, past, 9), false, prop(2, soon, 0), false, false},
        {"running before a zero expiry", prop(2, soon, 0), false, prop(3, 0, 9), false, true},
        {"same running expiry: no order", prop(2, later, 0), false, prop(3, later, 9), false, false},
        {"same running expiry, turned: no order", prop(3, later, 9), false, prop(2, later, 0), false, false},
        {"expired: higher sort first", prop(2, past, 9), false, prop(3, 0, 1), false, true},
        {"expired: lower sort later", prop(3, 0, 1), false, prop(2, past, 9), false, false},
        {"equal sort: higher id first", prop(3, past, 5), false, prop(2, 0, 5), false, true},
        {"equal sort: lower id later", prop(2, 0, 5), false, prop(3, past, 5), false, false},
        {"expiry equal to the clock has run out", prop(2, static_cast<int>(now), 1), false, prop(3, past, 5), false,
         false},
        {"both never expiring: by sort", prop(2, -1, 7), false, prop(3, -1, 1), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.before, LobbyPropRules::ComesBefore(c.a, c.aWorn, c.b, c.bWorn, now));
    }
}

} // namespace
