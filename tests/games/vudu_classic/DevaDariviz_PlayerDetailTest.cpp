/*
 * Opens the detail panel of a table seat and checks its id mask, win rate, profile texts and prop
 * throws. The tests fill seats through seat(), call open() with a client seat, then read texts or
 * tap items on the stored panel. The player's own server seat is 0, so server seat 0 is client
 * seat 1 and server seat 1 is client seat 2. Taps that get through reach faceView, which records
 * them as "throw:prop:seat".
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/2d/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "games/vudu_classic/DevaDariviz_PlayerDetail.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"
#include "tests/games/vudu_classic/VuduSeats.h"

using ns_vudu_classic::DevaDariviz_PlayerDetail;

namespace {

using FaceView = vudutest::FaceThrowView<vudulayers::VuduView>;

class PlayerDetailTest : public vudulayers::VuduLayerFixture {
protected:
    PlayerDetailTest()
    {
        info->SetTablePlayerMax(4);
        info->m_iMyServerPos = 0;
        // Six props with ids 1 to 6 and prices 1000 to 6000, so item index i throws prop i + 1.
        for (int i = 0; i < 6; ++i)
            info->m_vcFacePropPrice.push_back({i + 1, (i + 1) * 1000, 0});
    }
    // The values are picked for their display: 1250000 reads "1.25M", level 12.6 is cut to "12",
    // and 7 wins of 9 give "77%". The reference lets a test change the record before it opens the
    // panel.
    QZA_PlayerNode& seat(int serverSeat, int userId, const char* nick)
    {
        QZA_PlayerNode& node = vudulayers::seatPlayer(info, serverSeat, userId, nick);
        node.lCoins = 1250000;
        node.fLevel = 12.6f;
        node.iWinNum = 7;
        node.iPlayNum = 9;
        return node;
    }
    DevaDariviz_PlayerDetail* open(int clientSeat)
    {
        detail = DevaDariviz_PlayerDetail::create(clientSeat);
        detail->initCallback(&faceView);
        host.add(detail, 22);
        host.step();
        return detail;
    }
    std::string text(const std::string& name) const { return vudutest::detailText(detail, name); }
    bool tapItem(int i) { return vudutest::tapDetailItem(host, detail, i); }

    FaceView faceView;
    DevaDariviz_PlayerDetail* detail = nullptr;
};

TEST_F(PlayerDetailTest, MaskedIdsAndWinRates)
{
    // The mask keeps the first two digits, puts four stars for the next four and shows the rest:
    // 1234567890 gives 12, ****, 7890. Ids of six digits or fewer still get four stars, so their
    // length stays hidden.
    const struct {
        int id;
        const char* shown;
    } ids[] = {{12345678, "ID:12****78"}, {123456, "ID:12****"}, {1234, "ID:12****"}, {12, "ID:12****"},
               {7, "ID:7****"}, {0, "ID:0****"}, {1234567890, "ID:12****7890"}};
    for (const auto& c : ids)
        EXPECT_EQ(c.shown, DevaDariviz_PlayerDetail::MaskedId(c.id)) << c.id;
    EXPECT_EQ("0%", DevaDariviz_PlayerDetail::WinRate(0, 0));
    // 700 / 9 is 77.7, cut down and not rounded.
    EXPECT_EQ("77%", DevaDariviz_PlayerDetail::WinRate(7, 9));
    EXPECT_EQ("100%", DevaDariviz_PlayerDetail::WinRate(3, 3));
    // 2000000000 * 100 does not fit in 32 bits, so the percentage needs wider arithmetic.
    EXPECT_EQ("100%", DevaDariviz_PlayerDetail::WinRate(2000000000, 2000000000)) << "no overflow";
}

TEST_F(PlayerDetailTest, AnotherSeatShowsTheProfileAndSixProps)
{
    seat(0, 5001, "Me");
    QZA_PlayerNode& other = seat(1, 12345678, "Alice");
    other.cVipLevel = 3;
    other.cSex = 1;
    open(2);
    EXPECT_EQ("PlayerDetail", detail->getName());
    EXPECT_EQ("Alice", text("txtName"));
    EXPECT_EQ("ID:12****78", text("txtID"));
    EXPECT_EQ("12", text("txtLevel"));
    EXPECT_EQ("77%", text("txtRate"));
    EXPECT_EQ("9", text("txtNum"));
    EXPECT_EQ("1.25M", text("Text_2"));
    EXPECT_TRUE(detail->FindNode("sprVIP")->isVisible());
    EXPECT_FALSE(detail->FindNode("sprFrame")->isVisible()) << "a VIP avatar draws its own frame";
    EXPECT_TRUE(detail->FindNode("imgPropBg")->isVisible());
    EXPECT_NE(nullptr, detail->FindNode("UserIcon"));
    for (int i = 0; i < DevaDariviz_PlayerDetail::kPropCount; ++i) {
        ASSERT_NE(nullptr, detail->GetCoolDown(i)) << i;
        EXPECT_FLOAT_EQ(0, detail->GetCoolDown(i)->getPercentage());
    }
    EXPECT_EQ("1K", dynamic_cast<eng::ui::Text*>(detail->FindNode("item_0")->getChildByName("imgItemMoneyBg")->getChildByName("txtCoin"))->getString());
}

TEST_F(PlayerDetailTest, OwnSeatShowsTheSelfBackgroundWithoutProps)
{
    QZA_PlayerNode& me = seat(0, 42, "Me");
    me.iPlayNum = 0;
    me.iWinNum = 0;
    open(1);
    EXPECT_FALSE(detail->FindNode("imgPropBg")->isVisible());
    auto* background = dynamic_cast<eng::ui::ImageView*>(detail->FindNode("imgBG"));
    EXPECT_EQ("Vudu_game_details_bg_self.png", background->getTextureFile());
    EXPECT_EQ(eng::Size(426, 188), background->getContentSize());
    EXPECT_EQ("0%", text("txtRate"));
    EXPECT_EQ("ID:42****", text("txtID"));
    EXPECT_TRUE(detail->FindNode("sprFrame")->isVisible());
    EXPECT_FALSE(detail->FindNode("sprVIP")->isVisible());
    EXPECT_FLOAT_EQ(-53, detail->FindNode("imgSex")->getPositionX());
    EXPECT_FLOAT_EQ(-24, detail->FindNode("txtName")->getPositionX());
}

TEST_F(PlayerDetailTest, ThrownPropCoolsDownForASecondOthersStayUsable)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Bob");
    open(2);
    ASSERT_TRUE(tapItem(0));
    EXPECT_EQ((std::vector<std::string>{"throw:1:2"}), faceView.take());
    // The timer runs from 100 down to 0; the margin allows for frames that pass during the tap.
    EXPECT_GT(detail->GetCoolDown(0)->getPercentage(), 95);
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapItem(0));
    EXPECT_TRUE(faceView.take().empty()) << "cooling down";
    ASSERT_TRUE(tapItem(3));
    EXPECT_EQ((std::vector<std::string>{"throw:4:2"}), faceView.take());
    // 0.5 s and 0.6 s add up to more than the one second of cooling.
    host.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(0, detail->GetCoolDown(0)->getPercentage());
    ASSERT_TRUE(tapItem(0));
    EXPECT_EQ((std::vector<std::string>{"throw:1:2"}), faceView.take());
}

TEST_F(PlayerDetailTest, RefusedThrowShowsTheToastAndLeavesThePropUsable)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Bob");
    faceView.accept = false;
    open(2);
    ASSERT_TRUE(tapItem(2));
    EXPECT_FLOAT_EQ(0, detail->GetCoolDown(2)->getPercentage());
    EXPECT_EQ(1u, toasts.size());
    ASSERT_TRUE(tapItem(2));
    // The view records a throw even when it refuses it. Two entries therefore prove that the first
    // refusal started no cool-down, which would have swallowed the second tap.
    EXPECT_EQ(2, faceView.count("throw:3:2"));
}

TEST_F(PlayerDetailTest, FewerPropsThanItemsAndAnEmptySeat)
{
    // With two prices only items 0 and 1 get a cool-down timer; a tap on item 4 still lands but
    // throws nothing.
    info->m_vcFacePropPrice.resize(2);
    open(3); // nobody sits there
    EXPECT_NE(nullptr, detail->GetCoolDown(1));
    EXPECT_EQ(nullptr, detail->GetCoolDown(2));
    ASSERT_TRUE(tapItem(4));
    EXPECT_TRUE(faceView.take().empty());
}

} // namespace
