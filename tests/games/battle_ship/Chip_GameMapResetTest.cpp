#include <cmath>
#include <sstream>
#include <string>

#include "engine/ui/Text.h"
#include "tests/games/battle_ship/ChipBoardFixture.h"

namespace chipboard {
namespace {

// The boards as a person and the frames see them: every node's name, tag, place, look, running
// actions and pending square steps, and the texts.
void describe(eng::Node* node, std::ostringstream& out, int depth)
{
    out << std::string(2 * depth, ' ') << node->getName() << " #" << node->getTag() << " z" << node->getLocalZOrder()
        << (node->isVisible() ? " shown" : " hidden") << " a" << int(node->getOpacity()) << " s"
        << std::lround(node->getScale() * 100) << " @" << std::lround(node->getPositionX()) << ","
        << std::lround(node->getPositionY()) << " actions " << node->getNumberOfRunningActions()
        << (node->isScheduled("ShowZero") ? " zero-pending" : "");
    if (auto* text = dynamic_cast<eng::ui::Text*>(node))
        out << " '" << text->getString() << "'";
    out << "\n";
    for (eng::Node* child : node->getChildren())
        describe(child, out, depth + 1);
}

std::string describe(eng::Node* node)
{
    std::ostringstream out;
    describe(node, out, 0);
    return out.str();
}

class ChipBoardResetTest : public ChipBoardFixture {
protected:
    Chip_GameMap* freshMap()
    {
        Chip_GameMap* fresh = Chip_GameMap::create();
        fresh->SetTarget(&view);
        fresh->setPosition(GameSceneBase::m_ptSceneMid);
        host.scene()->addChild(fresh);
        host.step();
        return fresh;
    }
    float boom(int weapon, int index, std::vector<int> results, const std::vector<ChipInfo>& sunk = {}, int walker = 1)
    {
        results.resize(9, 0);
        info->setWalkPlayer(walker);
        return map->ShowBoomEnemy(weapon, index, results.data(), sunk);
    }
    // A match on the boards: a fleet placed and dragged, the lit board, weapons counted and
    // selected, an aim, shots of every weapon on both boards, a sunk ship, a found prop, the
    // title, the pot, the guides and the bottom bar hidden; some of it still playing.
    void play()
    {
        placing();
        map->AddOneChip(0, 1, 0);
        map->AddOneChip(22, 22, 0);
        map->AddOneChip(41, 31, 1);
        map->ShowSelfGuide(-1);
        drag({at(1, 22), at(1, 24), at(1, 25)}, 400);
        attacking(2, 1);
        map->UpdatePropNum();
        map->AddTitleStatusNode();
        map->SetBaseNum("12,345");
        map->ShowNowPlayerMap(1);
        map->SelectProp(11);
        const int aim[9] = {44, 45, 54, 55, -1, -1, -1, -1, -1};
        map->ShowMiaoZhun(aim, 0);
        map->AddOneProp({1, 60, 12});
        boom(10, 33, {0});
        boom(10, 34, {2});
        boom(12, 13, {0, 12, 2, 0});
        boom(11, 56, {0, 2, 0, 0, 2, 0, 0, 11, 0});
        boom(10, 23, {2}, {ChipInfo{0, 3, 21, 0}});
        boom(10, 60, {12}, {}, 0);
        boom(10, 5, {0}, {}, 0);
        map->ShowBoomGuide(-1);
        map->ShowBottomBtn(false);
        host.stepSeconds(1.2);
    }
};

TEST_F(ChipBoardResetTest, PlayedBoardsResetLookLikeNewOnesAndStayThatWay)
{
    const std::string built = describe(map);
    play();
    ASSERT_NE(built, describe(map));
    map->ResetBoards();
    EXPECT_EQ(built, describe(map));
    EXPECT_TRUE(map->GetSelfChess().empty());
    EXPECT_TRUE(map->GetOtherChess().empty());
    EXPECT_EQ(nullptr, map->GetTitle());
    EXPECT_EQ(-1, map->GetSelectBoomType());
    EXPECT_EQ(-1, map->GetSelectIndex());
    // What was still to play when the boards were reset never comes.
    host.stepSeconds(6);
    EXPECT_EQ(built, describe(map));
}

TEST_F(ChipBoardResetTest, ResetBoardsPlayAsNewOnes)
{
    play();
    map->ResetBoards();
    // The same short match on the reset boards and on new ones, each on a new table.
    std::string looks[2][2];
    Chip_GameMap* reset = map;
    for (int i = 0; i < 2; ++i) {
        info->Reset();
        info->SetTablePlayerMax(2);
        map = i == 0 ? reset : freshMap();
        placing();
        map->AddOneChip(3, 21, 0);
        attacking(1, 0);
        map->UpdatePropNum();
        boom(10, 23, {2});
        boom(11, 45, {0, 0, 0, 0, 2, 0, 0, 0, 0});
        boom(10, 7, {0}, {}, 0);
        host.stepSeconds(0.7);
        looks[i][0] = describe(map);
        host.stepSeconds(5);
        looks[i][1] = describe(map);
        map->setVisible(false);
    }
    EXPECT_EQ(looks[1][0], looks[0][0]);
    EXPECT_EQ(looks[1][1], looks[0][1]);
}

} // namespace
} // namespace chipboard
