/*
 * Checks how the snakes configuration is read: the numbered background entries, the choice of a
 * background by hour and the chat type. A test writes its entries to a configuration file through
 * load, which then creates a new Snake_Data to read them. Both Snake_Data and the configuration
 * state outlive a test, so they are cleared around every load and every test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "games/snakes/Snake_Data.h"
#include "support/Host.h"

using ns_snake_chess::Snake_Data;
using ns_snake_chess::SnakeMapConf;

namespace {

class SnakeDataTest : public ::testing::Test {
protected:
    // The host is a member, so it exists before this body runs and still does while the
    // destructor's body runs.
    SnakeDataTest() { ResetConfState(); }
    ~SnakeDataTest() override
    {
        Snake_Data::Destory();
        ResetConfState();
    }

    // The order matters: the old instance and cached configuration go first, then the file is
    // written, then the new instance reads it. Pointers from an earlier load are no longer valid.
    Snake_Data* load(const std::string& entries)
    {
        Snake_Data::Destory();
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile("[Game_Conf]\n" + entries,
                                                     host.writableFile(Snake_Data::kConfFile));
        return Snake_Data::getInstance();
    }

    eng::test::Host host;
};

TEST_F(SnakeDataTest, ListEndsAtTheFirstEmptyKeyAndSkipsOtherShapes)
{
    struct Case {
        std::string entries;
        std::vector<int> numbers;
    } cases[] = {
        {"bg2 = 0,24,b.png\n", {}},
        {"bg1 =\nbg2 = 0,24,b.png\n", {}},
        {"bg1 = 0,12,a.png\nbg2 = 6,24\nbg3 = 12,24,c.png\n", {1, 3}},
        {"bg1 = 0,12,a.png,x\nbg2 = 0,24,b.png\n", {2}},
    };
    for (const Case& c : cases) {
        Snake_Data* data = load(c.entries);
        std::vector<int> numbers;
        for (const SnakeMapConf& conf : data->GetBgList())
            numbers.push_back(conf.iBgNum);
        EXPECT_EQ(numbers, c.numbers) << c.entries;
        // Hour 8 lies in the first listed range of every case that has one; an empty list gives
        // the built-in file.
        EXPECT_EQ(data->FindBgConfAt(8).strFile, c.numbers.empty() ? "sal_opt_game_bg_qp1.png"
                                                                  : data->GetBgList()[0].strFile);
    }
}

TEST_F(SnakeDataTest, BackgroundByHourFirstEntryWins)
{
    Snake_Data* data = load("bg1 = 0,12,A.png\nbg2 = 6,24,B.png\nbg3 = 22,6,N.png\nchat_type = 2\n");
    struct Case {
        int hour;
        std::string file;
        int number;
    } cases[] = {{0, "A.png", 1}, {7, "A.png", 1}, {11, "A.png", 1}, {12, "B.png", 2}, {23, "B.png", 2}};
    // The start hour belongs to a range and the end hour does not, so 12 goes to B. Hours 7 and 11
    // fit A and B, and A wins by coming first.
    for (const Case& c : cases) {
        const SnakeMapConf conf = data->FindBgConfAt(c.hour);
        EXPECT_EQ(conf.strFile, c.file) << c.hour;
        EXPECT_EQ(conf.iBgNum, c.number) << c.hour;
    }
    EXPECT_EQ(data->GetChatType(), 2);
    EXPECT_TRUE(data->IsACommonChat());
}

TEST_F(SnakeDataTest, WrappingEntryNeverMatchesAndTheClockPicksTheHour)
{
    Snake_Data* data = load("bg1 = 22,6,N.png\n");
    // No hour is both at least 22 and below 6, so a range across midnight matches nothing.
    for (int hour : {0, 3, 5, 6, 22, 23})
        EXPECT_EQ(data->FindBgConfAt(hour).strFile, "sal_opt_game_bg_qp1.png") << hour;
    EXPECT_EQ(data->GetChatType(), 0);

    data = load("bg1 = 0,12,A.png\nbg2 = 12,24,B.png\n");
    host.setTimeZoneOffset(0);
    host.setWall(1767225600.0 + 13 * 3600); // 2026-01-01 13:00 UTC
    EXPECT_EQ(data->FindBgConf().strFile, "B.png");
    // Two hours behind UTC the same moment is 11:00, which falls in the first range.
    host.setTimeZoneOffset(-2 * 3600);
    EXPECT_EQ(data->FindBgConf().strFile, "A.png");
}

} // namespace
