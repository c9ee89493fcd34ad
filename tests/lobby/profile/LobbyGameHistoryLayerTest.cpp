/*
 * Checks the game-record tab, which turns the matches reported to the user model into one row per
 * game with games played, win rate and money won. Matches have to be reported before enter(), as
 * the tests read the list built on entering. The three cases cover no matches, several games, and
 * a game that has no icon.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "lobby/profile/LobbyGameHistoryLayer.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

// The game-record tab entered over the lobby screen after the matches a test reports.
class LobbyGameHistoryLayerTest : public profiletest::ProfileFixture {
protected:
    void enter()
    {
        tab = LobbyGameHistoryLayer::create();
        screen->addChild(tab.get());
        host.step();
    }
    eng::ui::ListView* list() const
    {
        return dynamic_cast<eng::ui::ListView*>(tab->getRootNode()->getChildByName("lvGame"));
    }
    bool emptyShown() const { return tab->getRootNode()->getChildByName("sprEmpty")->isVisible(); }
    // "played rate won" of each row, top to bottom.
    std::vector<std::string> rows() const
    {
        // A "?" stands for a text that is missing or of another type, so a broken row fails the
        // comparison instead of crashing.
        std::vector<std::string> texts;
        for (eng::ui::Widget* row : list()->getItems()) {
            std::string line;
            for (const char* name : {"txtNum", "txtRate", "txtWinMoney"}) {
                auto* text = dynamic_cast<eng::ui::Text*>(row->getChildByName(name));
                line += (line.empty() ? "" : " ") + (text ? text->getString() : std::string("?"));
            }
            texts.push_back(line);
        }
        return texts;
    }

    eng::RefPtr<LobbyGameHistoryLayer> tab;
};

TEST_F(LobbyGameHistoryLayerTest, AFreshLoginShowsTheEmptyPicture)
{
    enter();
    EXPECT_FALSE(list()->isVisible());
    EXPECT_TRUE(emptyShown());
    EXPECT_FALSE(tab->getRootNode()->getChildByName("nodeItem")->isVisible());
}

// The matches are reported out of order on purpose, so the ascending rows must come from sorting.
TEST_F(LobbyGameHistoryLayerTest, ReportedMatchesGiveOneRowPerGameInAscendingOrder)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->AddGameHistory(1002, true, 250);
    user->AddGameHistory(100, true, 5000);
    user->AddGameHistory(100, false, 9000);
    user->AddGameHistory(100, true, 7000);
    user->AddGameHistory(108, true, 1500000);
    user->AddGameHistory(107, false, 300);
    user->AddGameHistory(101, false, 100);
    user->AddGameHistory(999, true, 100); // a game without an icon gets no row
    enter();
    EXPECT_TRUE(list()->isVisible());
    EXPECT_FALSE(emptyShown());
    // Game 100 has 3 matches and 2 wins: 66% is rounded down, and 12K is 5000 + 7000 without
    // subtracting the lost 9000. 107 and 108 share one row, with 1 win in 2 and 1.5M won.
    EXPECT_EQ((std::vector<std::string>{"3 66% 12K", "1 0% 0", "2 50% 1.5M", "1 100% 250"}), rows());
}

TEST_F(LobbyGameHistoryLayerTest, AGameWithoutIconAloneLeavesAnEmptyList)
{
    UserInfoModel::getInstance()->AddGameHistory(999, true, 100);
    enter();
    // A recorded match makes the list visible even though it yields no row, so the list and the
    // empty picture show together.
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(list()->getItems().empty());
    EXPECT_TRUE(emptyShown());
}

} // namespace
