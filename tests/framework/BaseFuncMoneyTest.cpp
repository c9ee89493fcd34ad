#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/BaseFunc.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

class BaseFuncMoney : public ::testing::Test {
protected:
    void TearDown() override { BaseFunc::destroyInstance(); }

    eng::test::Host host;
    BaseFunc* func = BaseFunc::getInstance();
};

struct MoneyCase {
    long long amount;
    int kind;
    bool plus;
    char separator;
    const char* expected;
};

TEST_F(BaseFuncMoney, ShortAndGroupedFormsFromZeroToTheLimits)
{
    const std::vector<MoneyCase> cases = {
        {0, 0, false, ',', "0"},
        {0, 0, true, ',', "+0"},
        {999, 0, false, ',', "999"},
        {-999, 0, false, ',', "-999"},
        {1000, 0, false, ',', "1K"},
        {1005, 0, false, ',', "1.0K"},
        {1050, 0, false, ',', "1.05K"},
        {1200, 0, false, ',', "1.2K"},
        {1234, 0, false, ',', "1.23K"},
        {1999, 0, false, ',', "1.99K"},
        {-1500, 0, false, ',', "-1.5K"},
        {2500, 0, true, ',', "+2.5K"},
        {-2500, 0, true, ',', "-2.5K"},
        {12000, 0, false, ',', "12K"},
        {999999, 0, false, ',', "999.99K"},
        {1000000, 0, false, ',', "1M"},
        {1999999, 0, false, ',', "1.99M"},
        {12345678, 0, false, ',', "12.34M"},
        {999999999, 0, false, ',', "999.99M"},
        {1000000000LL, 0, false, ',', "1B"},
        {1230000000000LL, 0, false, ',', "1.23T"},
        {4560000000000000LL, 0, false, ',', "4.56MB"},
        {1000000000000000000LL, 0, false, ',', "1BB"},
        {LLONG_MAX, 0, false, ',', "9.22BB"},
        {LLONG_MIN, 0, false, ',', "-9.22BB"},
        {LLONG_MIN, 0, true, ',', "-9.22BB"},
        // kind 2: whole units only
        {0, 2, false, ',', "0"},
        {999, 2, false, ',', "999"},
        {1999, 2, false, ',', "1K"},
        {25600000, 2, false, ',', "25M"},
        {-25600000, 2, false, ',', "-25M"},
        {LLONG_MAX, 2, false, ',', "9BB"},
        {LLONG_MIN, 2, false, ',', "-9BB"},
        // kind 1: "," between groups
        {0, 1, false, ',', "0"},
        {999, 1, false, ',', "999"},
        {123456, 1, false, ',', "123,456"},
        {1000000, 1, false, ',', "1,000,000"},
        {1234567, 1, true, '.', "+1,234,567"},
        {-1234567, 1, false, ',', "-1,234,567"},
        {LLONG_MAX, 1, false, ',', "9,223,372,036,854,775,807"},
        {LLONG_MIN, 1, false, ',', "-9,223,372,036,854,775,808"},
        // kind 4: the given separator
        {1000000, 4, false, '.', "1.000.000"},
        {-1234, 4, false, ' ', "-1 234"},
        {1234, 4, false, '\0', "1234"},
        // kind 3 and unknown kinds: all digits
        {-1234567, 3, false, ',', "-1234567"},
        {1234567, 3, true, ',', "+1234567"},
        {1234567, 9, false, ',', "1234567"},
        {LLONG_MIN, 3, false, ',', "-9223372036854775808"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(BaseFunc::GetMoneyString(c.amount, c.kind, c.plus, c.separator), c.expected)
            << "amount " << c.amount << " kind " << c.kind << " plus " << c.plus;
    }
}

TEST_F(BaseFuncMoney, DefaultArgumentsGiveTheShortForm)
{
    EXPECT_EQ(BaseFunc::GetMoneyString(1234LL), "1.23K");
    EXPECT_EQ(BaseFunc::GetMoneyString(0LL), "0");
}

TEST_F(BaseFuncMoney, ShortFormNeverExceedsThirtyTwoBytes)
{
    for (long long amount : {LLONG_MAX, LLONG_MIN, -999999999999999999LL, -1999999999999999LL}) {
        for (int kind : {0, 2}) {
            EXPECT_LT(BaseFunc::GetMoneyString(amount, kind, true).size(), 32u);
        }
    }
}

TEST_F(BaseFuncMoney, OlderShortFormOfDigitTexts)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", ""},
        {"7", "7"},
        {"123", "123"},
        {"1234", "1.23K"},
        {"1200", "1.20K"},
        {"123456", "123.45K"},
        {"120000", "120K"},
        {"1000", "1K"},
        {"25000000", "25M"},
        {"1234567", "1.23M"},
        {"9876543210", "9.87B"},
        {"1000000000000", "1T"},
        {"123456789012345678", "123.45Q"},
        {"1234560000000000000", "1,234.56Q"},
        {"1234000000000000000", "1,234Q"},
        {"123456789012345678901234", "123,456,789.01Q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(func->GetMoneyString(c.first), c.second) << c.first;
}

TEST_F(BaseFuncMoney, OlderShortFormLogsItsInputAndTakesNull)
{
    eng::test::LogRecorder log;
    EXPECT_EQ(func->GetMoneyString("1234"), "1.23K");
    EXPECT_TRUE(log.contains("[framework][BaseFunc] GetMoneyString=1234"));
    EXPECT_EQ(func->GetMoneyString(static_cast<const char*>(nullptr)), "");
}

TEST_F(BaseFuncMoney, InsertSeparatorGroupsFromTheRight)
{
    eng::test::LogRecorder log;
    EXPECT_EQ(func->InsertSeparator("123", ","), "123");
    EXPECT_EQ(func->InsertSeparator("1234", ","), "1,234");
    EXPECT_EQ(func->InsertSeparator("123456", ","), "123,456");
    EXPECT_EQ(func->InsertSeparator("1234567", ".;"), "1.234.567");
    EXPECT_TRUE(log.contains("[framework][BaseFunc] InsertSeparator 1234567/.;"));
    // Far past the old fixed buffer.
    const std::string longDigits(60, '9');
    EXPECT_EQ(func->InsertSeparator(longDigits.c_str(), ",").size(), 60u + 19u);
    // No separator character: the digits stay as they are.
    EXPECT_EQ(func->InsertSeparator("1234567", ""), "1234567");
    EXPECT_EQ(func->InsertSeparator(nullptr, ","), "");
}

TEST_F(BaseFuncMoney, GoldIconByAmount)
{
    const std::vector<std::pair<long long, int>> cases = {
        {LLONG_MIN, 0}, {-5, 0}, {0, 0}, {1000000, 0}, {1000001, 1}, {3000000, 1}, {3000001, 2},
        {10000000, 2}, {10000001, 3}, {20000000, 3}, {20000001, 4}, {50000000, 4}, {50000001, 5},
        {LLONG_MAX, 5},
    };
    for (const auto& c : cases) {
        int index = -1;
        const std::string name = BaseFunc::GetGoldIconName(c.first, index);
        EXPECT_EQ(index, c.second) << c.first;
        EXPECT_EQ(name, "images/lobby_shop/icon_gold_0" + std::to_string(c.second + 1) + ".png");
        EXPECT_EQ(BaseFunc::GetGoldIconName(c.first), name);
    }
}

TEST_F(BaseFuncMoney, HexAndBinaryDigits)
{
    EXPECT_EQ(func->DecToHex(0), "0");
    EXPECT_EQ(func->DecToHex(255), "FF");
    EXPECT_EQ(func->DecToHex(0x1A2B), "1A2B");
    EXPECT_EQ(func->DecToHex(-1), "FFFFFFFF");
    EXPECT_EQ(func->DecToHex(INT_MIN), "80000000");

    EXPECT_EQ(func->DecToBin(0), std::vector<int>({0}));
    EXPECT_EQ(func->DecToBin(6), std::vector<int>({0, 1, 1}));
    EXPECT_TRUE(func->DecToBin(-3).empty());
    EXPECT_EQ(func->DecToBin(INT_MAX).size(), 31u);

    EXPECT_EQ(func->GetDecToBinWithIndex(6, 0), 0);
    EXPECT_EQ(func->GetDecToBinWithIndex(6, 2), 1);
    EXPECT_EQ(func->GetDecToBinWithIndex(6, 3), 0);
    EXPECT_EQ(func->GetDecToBinWithIndex(6, -1), 0);
    EXPECT_EQ(func->GetDecToBinWithIndex(-6, 1), 0);
}

} // namespace
