// The shop window opened from the lobby and closed again, over and over.
#include <gtest/gtest.h>

#include "engine/layout/LayoutTags.h"
#include "lobby/shell/LobbyWeekCardGuideLayer.h"
#include "tests/lobby/shop/LobbyShopFixture.h"

namespace {

using namespace shoptest;

using LobbyShopWindowLoopTest = LobbyShopFixture;

// Each shop's layout keeps data for some of its nodes; a closed shop takes it with it.
TEST_F(LobbyShopWindowLoopTest, AThousandShopsOpenedAndClosedLeaveNoLayoutDataBehind)
{
    enterHeldLobby();
    std::vector<eng::Node*> buttons = eng::test::findAll(lobby, "btnShop");
    ASSERT_FALSE(buttons.empty());
    const eng::Rect area = eng::test::worldRect(buttons.front());
    const std::size_t before = eng::getLayoutDataCount();
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        // The lobby menu's catcher lies over the top row without swallowing: a touch, not a click.
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        host.step();
        ASSERT_TRUE(closeOffers(lobby));
        // Within the offers' interval the week-card guide may come instead, closed by its button.
        if (auto* guide = childOfType<LobbyWeekCardGuideLayer>(lobby)) {
            ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(guide, "btnClose"))));
            ASSERT_TRUE(host.runUntil([&] { return childOfType<LobbyWeekCardGuideLayer>(lobby) == nullptr; }, 60));
        }
        ASSERT_TRUE(host.runUntil([&] { return shopOn(lobby) != nullptr; }, 60));
        LobbyShopLayer* shop = shopOn(lobby);
        if (round == 0) {
            EXPECT_GT(eng::getLayoutDataCount(), before);
        }
        ASSERT_TRUE(tap(shop->getRootNode(), "imgLeftTop/imgLeftTopBg/btnBack"));
        ASSERT_TRUE(host.runUntil([&] { return shopOn(lobby) == nullptr; }, 60));
    }
    host.step(2);
    EXPECT_EQ(eng::getLayoutDataCount(), before);
}

} // namespace
