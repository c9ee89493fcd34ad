#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapLayer.h"
#include "tests/games/snakes/SnakeMatchFixture.h"

using namespace snakematch;
using ns_snake_chess::Snake_ChessNode;
using ns_snake_chess::Snake_MapLayer;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

// What the board shows, read off its nodes.
struct Shown {
    int ladders = 0;
    int snakes = 0;
    int coupons = 0;
    int stars = 0;
    int spikes = 0;
    int skins[2] = {-1, -1};
    bool atStart[2] = {false, false};
};

class SnakeStartBoardTest : public SnakeMatchFixture {
protected:
    static eng::Node* panel() { return view()->GetRootNode()->getChildByName("Panel_Map"); }

    static Shown shown()
    {
        Shown s;
        eng::Node* base = panel()->getChildByName(Snake_MapLayer::kBaseName);
        if (!base)
            return s;
        for (eng::Node* child : base->getChildren()) {
            s.ladders += dynamic_cast<ns_snake_chess::Snake_ItemTizi*>(child) != nullptr;
            s.snakes += dynamic_cast<ns_snake_chess::Snake_ItemSnake*>(child) != nullptr;
            s.coupons += dynamic_cast<ns_snake_chess::Snake_ItemRp*>(child) != nullptr;
            s.stars += dynamic_cast<ns_snake_chess::Snake_ItemStar*>(child) != nullptr;
            s.spikes += dynamic_cast<ns_snake_chess::Snake_ItemJianCi*>(child) != nullptr;
            if (auto* piece = dynamic_cast<Snake_ChessNode*>(child)) {
                const int seat = piece->GetPlayerPos();
                s.skins[seat] = piece->GetChessSkin();
                const eng::Vec2 spot = panel()->getChildByName("start_" + std::to_string(seat))->getPosition();
                s.atStart[seat] = piece->getPosition().distance(spot) < 0.01f;
            }
        }
        return s;
    }

    // Seated, `messages` answering the ready; frames until all are taken and the lock is down.
    void play(const std::vector<std::string>& messages)
    {
        serveTable(messages);
        enter();
        ASSERT_TRUE(pump([] {
            return model()->m_iTableState == QZA_TableInfo::TABLE_PLAYING && view()->GetSearchPlayer() == nullptr &&
                   view()->GetQueuedMsgCount() == 0 && GameViewBase::m_iLockMainMsgCount == 0;
        }));
    }

    static void expectShown(const Shown& s, int ladders, int snakes, int coupons, int stars, int skin0, int skin1)
    {
        EXPECT_EQ(s.ladders, ladders);
        EXPECT_EQ(s.snakes, snakes);
        EXPECT_EQ(s.coupons, coupons);
        EXPECT_EQ(s.stars, stars);
        EXPECT_EQ(s.spikes, 0);
        EXPECT_EQ(s.skins[0], skin0);
        EXPECT_EQ(s.skins[1], skin1);
        EXPECT_TRUE(s.atStart[0]);
        EXPECT_TRUE(s.atStart[1]);
    }
};

const snk::Events kCrowded = {ev(3, 30, 1, 1), ev(60, 20, 1, 2), ev(7, 0, 2, 3), ev(12, 0, 0, 6), ev(15, 0, 0, 17)};

// What came before the last start (a start with one ladder and one snake, skins 0 and 2).
struct Before {
    const char* name;
    std::vector<std::string> messages;
};

std::vector<Before> startsOnly()
{
    return {
        {"FirstStart", {}},
        {"AfterAStart", {snk::gameStart(1, 1, {ev(5, 40, 1, 1)})}},
        {"AfterACrowdedStart", {snk::gameStart(2, 1, kCrowded)}},
        {"AfterTwoStarts", {snk::gameStart(2, 2, kCrowded), snk::gameStart(1, 0, {ev(50, 10, 2, 2)})}},
        // A game message that no handler takes leaves the board to the start.
        {"AfterAMessageNoneTakes", {snk::gameStart(2, 1, kCrowded), eng::test::table::Message(0xA01C, 16).bytes()}},
    };
}

std::vector<Before> boardReached()
{
    return {
        {"AfterAThrow", {snk::gameStart(1, 1, kCrowded), snk::dice(1, 2, {ev(-1, 1, 1, 21)})}},
        {"AfterATurn", {snk::gameStart(1, 1, kCrowded), snk::turn(1, 10, 1, 0)}},
        {"AfterAMapEvent", {snk::gameStart(1, 1, kCrowded), snk::mapEvent(ev(33, 0, 1, 3))}},
    };
}

class SnakeStartAfterTest : public SnakeStartBoardTest, public ::testing::WithParamInterface<Before> {};

std::string nameOf(const ::testing::TestParamInfo<Before>& info) { return info.param.name; }

} // namespace

// Whatever the board held, a start shows its own items and skins on pieces at their starts and
// no dice panel: a board that only starts drew on is put back, any other is built anew.
TEST_P(SnakeStartAfterTest, AStartShowsOnlyItsOwnItemsAndSkins)
{
    std::vector<std::string> messages = GetParam().messages;
    messages.push_back(snk::gameStart(0, 2, {ev(5, 40, 1, 1), ev(70, 22, 3, 2)}));
    ASSERT_NO_FATAL_FAILURE(play(messages));
    host.stepSeconds(1);
    expectShown(shown(), 1, 1, 0, 0, 0, 2);
    EXPECT_FALSE(panel()->getChildByName("img_sezibg")->isVisible());
}

// A start's skin outside 0 to 2 keeps the piece's skin: after any board, the first skin.
TEST_P(SnakeStartAfterTest, AStartWithUnknownSkinsShowsTheFirstSkins)
{
    std::vector<std::string> messages = GetParam().messages;
    messages.push_back(snk::gameStart(1, 2, {ev(5, 40, 1, 1)}));
    messages.push_back(snk::gameStart(3, 59, {ev(5, 40, 1, 1)}));
    ASSERT_NO_FATAL_FAILURE(play(messages));
    host.stepSeconds(1);
    expectShown(shown(), 1, 0, 0, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(StartsOnly, SnakeStartAfterTest, ::testing::ValuesIn(startsOnly()), nameOf);
INSTANTIATE_TEST_SUITE_P(BoardReached, SnakeStartAfterTest, ::testing::ValuesIn(boardReached()), nameOf);

// The reset of a table whose board only a start drew on leaves the board as built.
TEST_F(SnakeStartBoardTest, AResetAfterAStartLeavesTheBoardAsBuilt)
{
    ASSERT_NO_FATAL_FAILURE(play({snk::gameStart(2, 1, kCrowded)}));
    eng::test::LogRecorder logs;
    view()->ResetAllGameInfo();
    EXPECT_TRUE(logs.contains("----------------ClearMap----------------")) << "a clear builds a new board";
    expectShown(shown(), 0, 0, 0, 0, 0, 0);
}
