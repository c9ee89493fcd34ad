/*
 * Puts ships on a board and checks the title the board builds for them: one miniature per ship and
 * a number that reads 1 afloat and 0 sunk. Ships go in through AddOneChip and sunk ones through
 * the fixture's info, and AddTitleStatusNode draws the title from both. A sinking recorded
 * afterwards shows once UpdateMiniChip or the title timer redraws it, so the order of these calls
 * matters in both tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "games/battle_ship/Chip_MapTitle.h"
#include "tests/games/battle_ship/ChipBoardFixture.h"

namespace chipboard {
namespace {

class ChipMapTitleTest : public ChipBoardFixture {
protected:
    eng::Node* panel() { return map->GetTitle()->GetRoot()->getChildByName("Panel_1"); }
    // Labels are numbered from 1 while GetMiniChip counts from 0, so count(2) belongs to miniature
    // 1. A missing or differently typed node gives "(none)", which matches no expectation here.
    std::string count(int n)
    {
        auto* label = dynamic_cast<eng::ui::TextBMFont*>(panel()->getChildByName("chip_num" + std::to_string(n)));
        return label ? label->getString() : "(none)";
    }
    // The frames loaded into a miniature's numbered pictures, in order.
    static std::vector<std::string> pictures(eng::Node* mini)
    {
        std::vector<std::string> frames;
        // Numbering starts at 0 and the first missing number ends the list, so a gap would shorten
        // it. The tests check the size or the whole list, since a loop over an empty one would
        // pass.
        for (int n = 0;; ++n) {
            auto* image = dynamic_cast<eng::ui::ImageView*>(mini->getChildByName("Image_" + std::to_string(n)));
            if (!image)
                return frames;
            frames.push_back(image->getTextureFile());
        }
    }
};

TEST_F(ChipMapTitleTest, ThreeShipsFillThreeMiniaturesAndASunkOneCountsZero)
{
    map->AddOneChip(0, 1, 0);
    map->AddOneChip(2, 42, 0);
    map->AddOneChip(25, 52, 0);
    // Ship 42 sinks before the title exists, so the first drawing has to pick it up; ship 1 sinks
    // later and needs the redraw.
    info->AddSinkChip(42);
    map->AddTitleStatusNode();
    Chip_MapTitle* title = map->GetTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), map);
    EXPECT_EQ(title->getPosition(), eng::Vec2(0, 565));

    for (int i = 0; i < 3; ++i) {
        eng::Node* mini = title->GetMiniChip(i);
        ASSERT_NE(mini, nullptr) << i;
        EXPECT_EQ(mini->getParent(), panel());
        EXPECT_EQ(mini->getPosition(), panel()->getChildByName("Node_" + std::to_string(i + 1))->getPosition());
    }
    EXPECT_EQ(title->GetMiniChip(3), nullptr);
    EXPECT_EQ(title->GetMiniChip(4), nullptr);
    EXPECT_EQ(count(1), "1");
    EXPECT_EQ(count(2), "0") << "ship 42 is sunk";
    EXPECT_EQ(count(3), "1");
    EXPECT_EQ(count(4), "-") << "no ship: the layout's text stays";
    EXPECT_EQ(count(5), "-");

    const std::vector<std::string> sunk = pictures(title->GetMiniChip(1));
    ASSERT_EQ(sunk.size(), 4u) << "every numbered picture of ship 42";
    for (const std::string& frame : sunk)
        EXPECT_EQ(frame, "battleship_game_enemyfleet_02.png");
    const std::vector<std::string> afloat = pictures(title->GetMiniChip(2));
    ASSERT_EQ(afloat.size(), 5u);
    for (const std::string& frame : afloat)
        EXPECT_EQ(frame, "battleship_game_enemyfleet_03.png");

    // A later sinking shows on the redraw.
    info->AddSinkChip(1);
    map->UpdateMiniChip();
    EXPECT_EQ(count(1), "0");
    EXPECT_EQ(pictures(title->GetMiniChip(0)), std::vector<std::string>{"battleship_game_enemyfleet_02.png"});
}

TEST_F(ChipMapTitleTest, ANewTitleReplacesTheOldAndAnEnemySinkingRedrawsItTwoSecondsLater)
{
    map->AddOneChip(0, 21, 0);
    map->AddTitleStatusNode();
    Chip_MapTitle* first = map->GetTitle();
    map->AddTitleStatusNode();
    int titles = 0;
    for (eng::Node* child : map->getChildren())
        titles += dynamic_cast<Chip_MapTitle*>(child) ? 1 : 0;
    EXPECT_EQ(titles, 1);
    EXPECT_NE(map->GetTitle(), first);

    info->AddSinkChip(21);
    // The third value is the ship, 21. The timer is fired by hand below, so no time has to pass.
    map->ShowSinkChip({0, 0, 21, 0}, 0);
    ASSERT_EQ(view.timers.count(Chip_GameMap::TIMER_TITLE), 1u);
    EXPECT_FLOAT_EQ(view.timers[Chip_GameMap::TIMER_TITLE], 2.0f);
    EXPECT_EQ(count(1), "1") << "not before the timer";
    map->OnTimer(Chip_GameMap::TIMER_TITLE);
    EXPECT_EQ(count(1), "0");

    map->RemoveAllChess();
    EXPECT_EQ(map->GetTitle(), nullptr) << "the title goes with the fleet";
}

} // namespace
} // namespace chipboard
