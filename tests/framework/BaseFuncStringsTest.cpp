#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/BaseFunc.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(BaseFuncStrings, StringSplitDropsEmptyPiecesAndUsesTheFirstCharacter)
{
    EXPECT_EQ(BaseFunc::stringSplit("a,,b", ","), Pieces({"a", "b"}));
    EXPECT_EQ(BaseFunc::stringSplit(",a,", ","), Pieces({"a"}));
    EXPECT_EQ(BaseFunc::stringSplit("a;b,c", ";,"), Pieces({"a", "b,c"}));
    EXPECT_TRUE(BaseFunc::stringSplit("", ",").empty());
    EXPECT_TRUE(BaseFunc::stringSplit(",,,", ",").empty());
    EXPECT_EQ(BaseFunc::stringSplit("a,b", ""), Pieces({"a,b"}));
    EXPECT_EQ(BaseFunc::stringSplit("a,b", nullptr), Pieces({"a,b"}));
}

TEST(BaseFuncStrings, CutStringKeepsEmptyPiecesAndAppends)
{
    Pieces out = {"old"};
    BaseFunc::CutString(out, "a||b", "||");
    EXPECT_EQ(out, Pieces({"old", "a", "b"}));

    const std::vector<std::pair<std::string, Pieces>> cases = {
        {"a|", {"a", ""}},
        {"|a", {"", "a"}},
        {"a,b,", {"a,b,"}},
        {"||", {"", "", ""}},
        {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        Pieces pieces;
        BaseFunc::CutString(pieces, c.first, "|");
        EXPECT_EQ(pieces, c.second) << c.first;
    }
    Pieces commas;
    BaseFunc::CutString(commas, "a,b,", ",");
    EXPECT_EQ(commas, Pieces({"a", "b", ""}));

    Pieces none;
    BaseFunc::CutString(none, "", ",");
    EXPECT_TRUE(none.empty());
    // An empty delimiter keeps the text whole instead of looping.
    BaseFunc::CutString(none, "abc", "");
    EXPECT_EQ(none, Pieces({"abc"}));
}

TEST(BaseFuncStrings, ReplaceStrRestartsAtTheReplacement)
{
    struct Case {
        std::string text;
        std::string search;
        std::string replacement;
        std::string result;
        int count;
    };
    const std::vector<Case> cases = {
        {"abb", "ab", "a", "a", 2},
        {"a-b-c", "-", "+", "a+b+c", 2},
        {"hello", "xyz", "q", "hello", 0},
        {"aaaa", "aa", "", "", 2},
        {"|!|ab|!|cd", "|!|", "", "abcd", 2},
        // A replacement that holds the search text is not searched again.
        {"a.b", ".", "..", "a..b", 1},
        {"xx", "x", "yxy", "yxyyxy", 2},
        // An empty search text changes nothing.
        {"abc", "", "z", "abc", 0},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(BaseFunc::ReplaceStr(text, c.search, c.replacement), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(BaseFuncStrings, StartsAndEndsWith)
{
    EXPECT_TRUE(BaseFunc::Startswith("images/a.png", "images/"));
    EXPECT_FALSE(BaseFunc::Startswith("img", "images/"));
    EXPECT_FALSE(BaseFunc::Startswith("abc", ""));
    EXPECT_FALSE(BaseFunc::Startswith("", ""));
    EXPECT_TRUE(BaseFunc::Startswith("abc", "abc"));
    EXPECT_TRUE(BaseFunc::Endswith("a.png", ".png"));
    EXPECT_FALSE(BaseFunc::Endswith("png", ".png"));
    EXPECT_FALSE(BaseFunc::Endswith("abc", ""));
    EXPECT_FALSE(BaseFunc::Endswith("", ""));
    EXPECT_FALSE(BaseFunc::Endswith("a.pngx", ".png"));
}

TEST(BaseFuncStrings, StringToIntSet)
{
    std::set<int> out = {99};
    EXPECT_EQ(BaseFunc::StringToIntSet("3,1,,3,x", out, ","), 3);
    EXPECT_EQ(out, std::set<int>({0, 1, 3}));
    EXPECT_EQ(BaseFunc::StringToIntSet(",,5;7,,", out, ",;"), 2);
    EXPECT_EQ(out, std::set<int>({5, 7}));
    EXPECT_EQ(BaseFunc::StringToIntSet("-4,12abc, 8", out, ","), 3);
    EXPECT_EQ(out, std::set<int>({-4, 8, 12}));
    EXPECT_EQ(BaseFunc::StringToIntSet("99999999999,1", out, ","), 2);
    EXPECT_EQ(out, std::set<int>({1, 2147483647}));
    EXPECT_EQ(BaseFunc::StringToIntSet("", out, ","), 0);
    EXPECT_TRUE(out.empty());
    out = {1};
    EXPECT_EQ(BaseFunc::StringToIntSet(nullptr, out, ","), 0);
    EXPECT_TRUE(out.empty());
    // Longer than the old 255-character limit: every number is read.
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += std::to_string(i) + ",";
    EXPECT_EQ(BaseFunc::StringToIntSet(many.c_str(), out, ","), 200);
}

TEST(BaseFuncStrings, JoinIntArray)
{
    EXPECT_EQ(BaseFunc::JoinIntArray(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(BaseFunc::JoinIntArray(std::vector<int>{-7}, ","), "-7");
    EXPECT_EQ(BaseFunc::JoinIntArray(std::vector<int>{}, ","), "");
    EXPECT_EQ(BaseFunc::JoinIntArray(std::set<int>{3, 1, 2}, "#"), "1#2#3");
    EXPECT_EQ(BaseFunc::JoinIntArray(std::set<int>{}, "#"), "");
}

TEST(BaseFuncStrings, NumberListsSkipPiecesWithoutANumber)
{
    EXPECT_EQ(BaseFunc::ConvertStringToVecInt("1,22,,-3", ","), std::vector<int>({1, 22, -3}));
    EXPECT_EQ(BaseFunc::ConvertStringToVecInt("4,x,5y", ","), std::vector<int>({4, 5}));
    EXPECT_TRUE(BaseFunc::ConvertStringToVecInt("", ",").empty());
}

TEST(BaseFuncStrings, RewardLists)
{
    const std::vector<QZPropInfo> items = BaseFunc::ConvertRewardStringToVec("1#5000;1002#1", ";", "#");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_iPropId, 1);
    EXPECT_EQ(items[0].m_lPropNum, 5000);
    EXPECT_EQ(items[0].m_iExtValue, 0);
    EXPECT_EQ(items[1].m_iPropId, 1002);
    EXPECT_EQ(items[1].m_lPropNum, 1);

    // Pieces with one field or without numbers are skipped; extra fields are ignored.
    const std::vector<QZPropInfo> mixed =
        BaseFunc::ConvertRewardStringToVec("7;x#1;3#y;;9#2#5;4#3000000000", ";", "#");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0].m_iPropId, 9);
    EXPECT_EQ(mixed[0].m_lPropNum, 2);
    // The amount is read as a 32-bit number.
    EXPECT_EQ(mixed[1].m_iPropId, 4);
    EXPECT_EQ(mixed[1].m_lPropNum, 2147483647);
    EXPECT_TRUE(BaseFunc::ConvertRewardStringToVec("", ";", "#").empty());
}

TEST(BaseFuncStrings, RemoveCharacters)
{
    EXPECT_EQ(BaseFunc::remove_non_alpha_num("ab-c_1", 0), "abc1");
    EXPECT_EQ(BaseFunc::remove_non_alpha_num("ab-c_1", 3), "ab-c1");
    EXPECT_EQ(BaseFunc::remove_non_alpha_num("ab-c_1", 30), "ab-c_1");
    EXPECT_EQ(BaseFunc::remove_non_alpha_num("", 0), "");
    EXPECT_EQ(BaseFunc::remove_non_alpha_num("a\xE4\xBD\xA0z", 0), "az");
    EXPECT_EQ(BaseFunc::remove_non_alpha_num("-a-", -2), "a");
    EXPECT_EQ(BaseFunc::remove_all_space(" a b\tc  "), "ab\tc");
    EXPECT_EQ(BaseFunc::remove_all_space(""), "");
}

} // namespace
