/*
 * Checks the panel that shows a player's details and the row of props that can be thrown at that
 * player. A test fills the table records with seat(), then open() builds the panel for a client
 * seat, hands it the recording view and steps one frame, after which nodes are read by name. The
 * own player has server seat 0 and client seat 1, so the player at server seat 1 is opened as
 * client seat 2. The masking of ids is checked alone, without a table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/2d/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "games/vudu_plus/VuduPlus_PlayerDetail.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VuduPlus_PlayerDetail;

namespace {

using FaceView = vudutest::FaceThrowView<vuduplayers::VuduPlusView>;

class PlusPlayerDetailTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    PlusPlayerDetailTest()
    {
        info->SetTablePlayerMax(4);
        info->m_iMyServerPos = 0;
        // Prop ids run from 11 to 16 and prices from 500 to 3000. Item 0 is therefore reported as
        // id 11 and item 5 as id 16, and item 1 costs (1 + 1) * 500 = 1000.
        for (int i = 0; i < 6; ++i)
            info->m_vcFacePropPrice.push_back({i + 11, (i + 1) * 500, 0});
    }
    // A player at a server seat, as the table frame fills the record.
    QZA_PlayerNode& seat(int serverSeat, int userId, const char* nick)
    {
        QZA_PlayerNode& node = info->m_PlayerNode[serverSeat];
        node.iUserID = userId;
        node.iServerPos = serverSeat;
        std::strncpy(node.szNickName, nick, sizeof(node.szNickName) - 1);
        node.lCoins = 12000;
        // The panel shows this as 7: the fraction is cut off, not rounded.
        node.fLevel = 7.9f;
        node.iWinNum = 3;
        node.iPlayNum = 7;
        info->SetClientTablePlayer(serverSeat);
        return node;
    }
    VuduPlus_PlayerDetail* open(int clientSeat)
    {
        detail = VuduPlus_PlayerDetail::create(clientSeat);
        detail->initCallback(&faceView);
        host.add(detail, 22);
        host.step();
        return detail;
    }
    std::string text(const std::string& name) const { return vudutest::detailText(detail, name); }
    bool tapItem(int i) { return vudutest::tapDetailItem(host, detail, i); }

    FaceView faceView;
    VuduPlus_PlayerDetail* detail = nullptr;
};

TEST(PlusPlayerDetailId, MasksOnlyTheDigitsThatExist)
{
    // The first two digits stay, up to four after them become stars, and what follows the sixth is
    // shown again: 1234567890 keeps 12, stars 3456 and ends in 7890.
    const struct {
        int id;
        const char* shown;
    } ids[] = {{12345678, "ID:12****78"}, {123456, "ID:12****"}, {12345, "ID:12***"}, {1234, "ID:12**"},
               {123, "ID:12*"},         {12, "ID:12"},         {7, "ID:7"},         {0, "ID:0"},
               {1234567890, "ID:12****7890"}};
    for (const auto& c : ids)
        EXPECT_EQ(c.shown, VuduPlus_PlayerDetail::MaskedId(c.id)) << c.id;
}

TEST_F(PlusPlayerDetailTest, OtherPlayerWithoutVipShowsTheDefaultFrameAndThePropRow)
{
    seat(0, 5001, "Me");
    seat(1, 12345678, "Alice");
    open(2);
    EXPECT_EQ("PlayerDetail", detail->getName());
    EXPECT_EQ("Alice", text("txtName"));
    EXPECT_EQ("ID:12****78", text("txtID"));
    EXPECT_EQ("7", text("txtLevel"));
    EXPECT_EQ("42%", text("txtRate")) << "3 wins of 7 games, whole percent";
    EXPECT_EQ("7", text("txtNum"));
    EXPECT_EQ("12K", text("Text_2"));
    EXPECT_TRUE(detail->FindNode("sprFrame")->isVisible());
    EXPECT_FALSE(detail->FindNode("sprVIP")->isVisible());
    EXPECT_FLOAT_EQ(-53, detail->FindNode("imgSex")->getPositionX());
    EXPECT_TRUE(detail->FindNode("imgPropBg")->isVisible());
    for (int i = 0; i < VuduPlus_PlayerDetail::kPropCount; ++i)
        ASSERT_NE(nullptr, detail->GetCoolDown(i)) << i;
    // Reached through item_1, so the price read is the one inside this item.
    auto* price = dynamic_cast<eng::ui::Text*>(detail->FindNode("item_1")->getChildByName("imgItemMoneyBg")->getChildByName("txtCoin"));
    ASSERT_NE(nullptr, price);
    EXPECT_EQ("1K", price->getString());
}

TEST_F(PlusPlayerDetailTest, VipPlayerShowsTheBadgeAndHidesTheFrame)
{
    seat(0, 5001, "Me");
    seat(1, 12, "Vip").cVipLevel = 2;
    open(2);
    EXPECT_EQ("ID:12", text("txtID")) << "a two-digit id keeps its digits";
    EXPECT_TRUE(detail->FindNode("sprVIP")->isVisible());
    EXPECT_FALSE(detail->FindNode("sprFrame")->isVisible());
}

TEST_F(PlusPlayerDetailTest, OwnSeatWithoutGamesShowsNoPropRow)
{
    QZA_PlayerNode& me = seat(0, 7, "Me");
    // With no games played there is nothing to divide by, and the rate must still come out as 0%.
    me.iPlayNum = 0;
    me.iWinNum = 0;
    open(1);
    EXPECT_EQ("ID:7", text("txtID"));
    EXPECT_EQ("0%", text("txtRate"));
    EXPECT_FALSE(detail->FindNode("imgPropBg")->isVisible());
    auto* background = dynamic_cast<eng::ui::ImageView*>(detail->FindNode("imgBG"));
    ASSERT_NE(nullptr, background);
    EXPECT_EQ(eng::Size(426, 188), background->getContentSize());
}

TEST_F(PlusPlayerDetailTest, SecondTapWithinTheCoolDownSendsNothing)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Bob");
    open(2);
    ASSERT_TRUE(tapItem(0));
    EXPECT_EQ((std::vector<std::string>{"throw:11:2"}), faceView.take());
    // The two waits, 0.9 s and 0.2 s, bracket the end of the cool-down. The ignored tap in between
    // must not start it afresh, or the bar would not be empty after the second wait.
    host.stepSeconds(0.9);
    ASSERT_TRUE(tapItem(0));
    EXPECT_TRUE(faceView.take().empty()) << "still cooling down";
    host.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(0, detail->GetCoolDown(0)->getPercentage());
    ASSERT_TRUE(tapItem(0));
    EXPECT_EQ((std::vector<std::string>{"throw:11:2"}), faceView.take());
}

TEST_F(PlusPlayerDetailTest, RefusedThrowLeavesTheBarEmptyAndShowsTheToast)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Bob");
    // The view now turns the throw down, the case in which no cool-down may start.
    faceView.accept = false;
    open(2);
    ASSERT_TRUE(tapItem(5));
    EXPECT_FLOAT_EQ(0, detail->GetCoolDown(5)->getPercentage());
    EXPECT_EQ(1u, toasts.size());
    ASSERT_TRUE(tapItem(5));
    // Both taps reached the view, which shows that the refused one did not block the item.
    EXPECT_EQ(2, faceView.count("throw:16:2"));
}

} // namespace
