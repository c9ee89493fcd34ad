/*
 * Builds a snakes-and-ladders board in a test host and checks where its squares, pieces and items
 * are drawn and how the items animate. The tests feed map events to a Snake_MapLayer, read the
 * resulting item nodes back through its lists, and step the host's clock to watch stars, bites and
 * slides reach their ends. Piece squares and the crazy-game flag live in the Snake_TableInfo
 * singleton, so a test sets them there before the map acts on them. Most expected positions come
 * from the map's own GetPositionByPos, whose grid the first test pins to literal coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_MapRules.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeWidgetFixture.h"

using namespace ns_snake_chess;
using snaketest::now;

namespace {

// The fields are int8_t, so squares and ids must stay within -128 to 127. The largest values built
// here are square 100 and id 83, and -1 survives the cast as -1.
SnakeMapEvent Event(int start, int end, int id, int type)
{
    SnakeMapEvent e;
    e.iStart = static_cast<int8_t>(start);
    e.iEnd = static_cast<int8_t>(end);
    e.id = static_cast<int8_t>(id);
    e.cType = static_cast<int8_t>(type);
    return e;
}

class SnakeBoardItemsTest : public snaketest::SnakeWidgetFixture {
protected:
    // A board over a root with both start spots and the grid markers (60 points a square).
    Snake_MapLayer* board(const std::vector<std::string>& skip = {})
    {
        eng::Node* root = eng::Node::create();
        // map_1 gives the place of square 0, map_2 the step to the right (160 - 100 = 60) and
        // map_3 the step upwards (110 - 50 = 60). The start spots lie left of the grid, one above
        // the other.
        const std::pair<const char*, eng::Vec2> nodes[] = {{"start_0", {20, 40}},   {"start_1", {20, 80}},
                                                           {"map_1", {100, 50}},    {"map_2", {160, 50}},
                                                           {"map_3", {100, 110}}};
        for (const auto& n : nodes) {
            // A name in skip is left out of the layout, which lets a test see how the map copes
            // without that node.
            if (std::find(skip.begin(), skip.end(), n.first) != skip.end())
                continue;
            eng::Node* node = eng::Node::create();
            node->setName(n.first);
            node->setPosition(n.second);
            root->addChild(node);
        }
        // The root joins the host before the map is created over it, so the map is added to a root
        // that already hangs in the scene.
        host.add(root);
        Snake_MapLayer* map = Snake_MapLayer::create(root);
        root->addChild(map);
        return map;
    }
    static float length(eng::spine::SkeletonAnimation* ani, const char* name)
    {
        // Clip lengths are read from the skeleton, so the timings below follow the animation data
        // and not a copied number.
        return QZSpineCache::getSpineAniDuration(ani, name);
    }
    // Shared by the whole process: a value written through it stays until something overwrites it.
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
};

TEST_F(SnakeBoardItemsTest, SquaresRunBackAndForthFromTheMarkers)
{
    Snake_MapLayer* map = board();
    // A row holds ten squares and the direction flips with each row. Square 9 is at x = 100 + 9 *
    // 60 = 640, square 10 sits directly above it at y = 110, and the second row then runs back to
    // x = 100 at square 19.
    EXPECT_EQ(map->GetPositionByPos(0), eng::Vec2(100, 50));
    EXPECT_EQ(map->GetPositionByPos(9), eng::Vec2(640, 50));
    EXPECT_EQ(map->GetPositionByPos(10), eng::Vec2(640, 110)); // above 9
    EXPECT_EQ(map->GetPositionByPos(19), eng::Vec2(100, 110)); // above 0
    EXPECT_EQ(map->GetMapPosNode(99)->getPosition(), map->GetPositionByPos(99));
    // The win animation hangs on the last square's node and stays hidden until it is needed.
    EXPECT_EQ(map->GetAniWin()->getParent(), map->GetMapPosNode(99));
    EXPECT_FALSE(map->GetAniWin()->isVisible());
    for (int seat : {0, 1}) {
        // On a piece, GetPlayerPos returns the seat. The square it stands on is kept in the table.
        EXPECT_EQ(map->GetChessNode(seat)->GetPlayerPos(), seat);
        EXPECT_EQ(map->GetChessNode(seat)->getLocalZOrder(), 3);
    }
    EXPECT_EQ(map->GetChessNode(1)->getPosition(), eng::Vec2(20, 80));
    eng::test::LogRecorder logs;
    // Squares outside 0 to 99 fall back to the position of square 0 and leave a log line, so a bad
    // square from a message still yields a usable point.
    EXPECT_EQ(map->GetPositionByPos(100), eng::Vec2(100, 50));
    EXPECT_EQ(map->GetPositionByPos(-1), eng::Vec2(100, 50));
    EXPECT_TRUE(logs.contains("GetPositionByPos square [100] off the board"));
}

TEST_F(SnakeBoardItemsTest, AMissingLayoutNodeIsLoggedAndItsStepSkipped)
{
    eng::test::LogRecorder logs;
    // One start spot and the upward marker are missing together, which takes both failure paths in
    // one build.
    Snake_MapLayer* map = board({"start_1", "map_3"});
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logs.contains("layout node [start_1] missing"));
    EXPECT_TRUE(logs.contains("layout node [map_3] missing"));
    // Without its start spot the piece still exists, but it stays at the origin.
    EXPECT_EQ(map->GetChessNode(1)->getPosition(), eng::Vec2());
    // The grid needs all three markers. With map_3 gone no square node is made, not even for
    // square 0, whose own marker is present.
    EXPECT_EQ(map->GetMapPosNode(0), nullptr);
    // An item can still be added to a board without square nodes: the spike is listed as usual.
    map->AddMapEventAndDrawMap(Event(3, 0, 1, 17));
    EXPECT_EQ(map->GetJianCi().size(), 1u);
}

TEST_F(SnakeBoardItemsTest, PiecesSharingASquareAreSpreadAndScaled)
{
    Snake_MapLayer* map = board();
    // Both squares are written before either piece is placed, so the map can see that they share
    // square 23 when it lays them out.
    table->SetPlayerPos(0, 23);
    table->SetPlayerPos(1, 23);
    map->SetChessPos(0);
    map->SetChessPos(1);
    // Square 23 is in the third row, which runs to the right again: x = 100 + 3 * 60 = 280, y = 50
    // + 2 * 60 = 170. The pieces therefore stand at x 265 and 295.
    const eng::Vec2 centre = map->GetPositionByPos(23);
    EXPECT_EQ(map->GetChessNode(0)->getPosition(), centre + eng::Vec2(-15, 0));
    EXPECT_EQ(map->GetChessNode(1)->getPosition(), centre + eng::Vec2(15, 0));
    EXPECT_FLOAT_EQ(map->GetChessNode(1)->getScale(), 0.6f);
    // On square 23 the order is 23 + 3 = 26, while a piece on its start spot has plain 3.
    EXPECT_EQ(map->GetChessNode(1)->getLocalZOrder(), 26);
    // Square -1 stands for the start spot, so the piece goes back to the start_1 marker.
    table->SetPlayerPos(1, -1);
    map->SetChessPos(1);
    EXPECT_EQ(map->GetChessNode(1)->getPosition(), eng::Vec2(20, 80));
    EXPECT_EQ(map->GetChessZOrder(0, true), 27);
    EXPECT_EQ(map->GetChessZOrder(1, false), 30);
}

// One event with the number of items expected in each of the map's lists afterwards. z is the draw
// order of the new item, and -1 means that no node may be added at all.
struct DrawCase {
    const char* name;
    SnakeMapEvent event;
    bool crazy;
    int tizi, snakes, rp, stars, spikes;
    int z;
};

TEST_F(SnakeBoardItemsTest, EachDrawableEventGetsItsItemOnce)
{
    // The draw orders stack the kinds: ladders at 2 lie over snakes at 1, and coupons, stars and
    // spikes are at 0. An end square of -1 drops a ladder or a snake but leaves the single-square
    // items alone.
    const DrawCase cases[] = {
        {"ladder", Event(2, 40, 1, 1), false, 1, 0, 0, 0, 0, 2},
        {"snake", Event(40, 2, 3, 2), false, 0, 1, 0, 0, 0, 1},
        {"coupon", Event(12, 0, 0, 3), false, 0, 0, 1, 0, 0, 0},
        {"star", Event(14, 0, 0, 6), false, 0, 0, 0, 1, 0, 0},
        {"crazy star", Event(14, 0, 0, 6), true, 0, 0, 0, 1, 0, 0},
        {"spike", Event(15, 0, 0, 17), false, 0, 0, 0, 0, 1, 0},
        {"emote: no item", Event(15, 0, 0, 4), false, 0, 0, 0, 0, 0, -1},
        {"ladder off the board", Event(2, 100, 1, 1), false, 0, 0, 0, 0, 0, -1},
        {"star off the board", Event(-1, 0, 0, 6), false, 0, 0, 0, 0, 0, -1},
        // Only ladders and snakes have an end square.
        {"coupon without an end", Event(12, -1, 2, 3), false, 0, 0, 1, 0, 0, 0},
        {"star without an end", Event(14, -1, 0, 6), false, 0, 0, 0, 1, 0, 0},
        {"spike without an end", Event(15, -1, 0, 17), false, 0, 0, 0, 0, 1, 0},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, since the flag would otherwise carry over from the crazy star to the
        // rows after it.
        table->SetCrazyGame(c.crazy);
        Snake_MapLayer* map = board();
        // The base node already has children of its own, so the test compares against this count
        // and not against zero.
        const std::size_t before = map->GetBaseNode()->getChildren().size();
        eng::test::LogRecorder logs;
        map->AddMapEvent(c.event);
        if (std::string(c.name) == "ladder") {
            EXPECT_TRUE(logs.contains("----------------------Snake_MapLayer::AddMapEvent type = [1][走梯子]id[1]pos[2][40]"));
        }
        SnakeMapEvent again = c.event;
        // Changing the id alone must not make a new item: duplicates are recognised by the rest of
        // the event.
        again.id = static_cast<int8_t>(again.id + 5);
        map->AddMapEvent(again); // the same item under another id
        // The event is now drawn by the separate call and then offered a third time through the
        // combined one. One entry and one node must remain after both.
        map->DrawMap();
        map->AddMapEventAndDrawMap(again);
        // The emote draws nothing yet keeps its entry in the event list, unlike an item off the
        // board, which is not even stored.
        const bool offBoard = std::string(c.name).find("off the board") != std::string::npos;
        EXPECT_EQ(map->GetMapEvents().size(), offBoard ? 0u : 1u); // an item off the board is dropped
        EXPECT_EQ(static_cast<int>(map->GetTizi().size()), c.tizi);
        EXPECT_EQ(static_cast<int>(map->GetSnakes().size()), c.snakes);
        EXPECT_EQ(static_cast<int>(map->GetRp().size()), c.rp);
        EXPECT_EQ(static_cast<int>(map->GetStars().size()), c.stars);
        EXPECT_EQ(static_cast<int>(map->GetJianCi().size()), c.spikes);
        if (c.z < 0) {
            EXPECT_EQ(map->GetBaseNode()->getChildren().size(), before);
            continue;
        }
        ASSERT_EQ(map->GetBaseNode()->getChildren().size(), before + 1);
        auto* item = dynamic_cast<Snake_MapItem*>(map->GetBaseNode()->getChildren().back());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getLocalZOrder(), c.z);
        // Matches although the id differs by 5, which is the comparison that keeps duplicates out.
        EXPECT_TRUE(item->CheckPoint(again));
        if (c.stars) {
            EXPECT_EQ(map->GetStars()[0]->IsColorful(), c.crazy);
        }
    }
}

TEST_F(SnakeBoardItemsTest, AStarPopsInAndFliesUpInItsColour)
{
    for (bool crazy : {false, true}) {
        SCOPED_TRACE(crazy);
        // The flag has to be set before the event is drawn, because it decides the star's colour.
        table->SetCrazyGame(crazy);
        Snake_MapLayer* map = board();
        map->AddMapEventAndDrawMap(Event(14, 0, 0, 6));
        Snake_ItemStar* star = map->GetStars()[0];
        auto* ani = star->getChildByName<eng::spine::SkeletonAnimation*>("pSpineAni");
        ASSERT_NE(ani, nullptr);
        EXPECT_EQ(ani->getPosition(), map->GetPositionByPos(14) + eng::Vec2(3, 0));
        EXPECT_EQ(playing(ani), crazy ? "star_caise" : "star_yellow");
        // The pop overshoots: about 1.01 after a quarter of a second, then settled at 0.8 by 0.65
        // s.
        host.stepSeconds(0.25);
        EXPECT_NEAR(ani->getScale(), 1.01f, 0.02f);
        host.stepSeconds(0.4);
        EXPECT_FLOAT_EQ(ani->getScale(), 0.8f);
        star->ShowStarUp();
        EXPECT_EQ(playing(ani), crazy ? "star_caise2" : "star_yellow2");
        EXPECT_EQ(queued(ani), "star_light");
        // The yellow clip's length serves for both colours, so the coloured clip has to end within
        // 0.05 s of it.
        const float d = length(ani, "star_yellow2");
        host.stepSeconds(d - 0.05);
        EXPECT_NE(star->getParent(), nullptr);
        host.stepSeconds(0.1);
        EXPECT_EQ(map->GetBaseNode()->getChildByName("pSpineAni"), nullptr);
        bool stillThere = false;
        // The star may already be freed here, so its pointer is compared and not followed.
        for (eng::Node* child : map->GetBaseNode()->getChildren())
            stillThere = stillThere || child == star;
        EXPECT_FALSE(stillThere);
    }
}

struct LadderCase {
    const char* name;
    int from, to;
};

TEST_F(SnakeBoardItemsTest, ALadderStretchesItsBodyBetweenItsSquares)
{
    // Square 60 is six rows above square 0, a distance of 6 * 60 = 360. Squares 0 and 1 are only
    // 60 apart and lie side by side, which gives the shortest ladder and a rotation of 90.
    const LadderCase cases[] = {{"straight up 360", 0, 60}, {"one square: shorter than its parts", 0, 1},
                                {"slanted", 3, 45}};
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Snake_MapLayer* map = board();
        map->AddMapEventAndDrawMap(Event(c.from, c.to, 1, 1));
        Snake_ItemTizi* ladder = map->GetTizi()[0];
        eng::Node* parts = ladder->GetPartNode();
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(parts->isVisible());
        const eng::Vec2 from = map->GetPositionByPos(c.from);
        const eng::Vec2 to = map->GetPositionByPos(c.to);
        // The expected count comes from the same rule the ladder uses; the literal check after the
        // loop keeps that rule itself honest.
        const int n = maprules::LadderSegments(from.distance(to), 16, 21, 10);
        // Three children are fixed and n - 1 body pieces are added. For 360 points n is 16, which
        // makes 18 children and puts the head at 20 * 16 + 9 = 329.
        EXPECT_EQ(static_cast<int>(parts->getChildren().size()), 3 + n - 1);
        EXPECT_FLOAT_EQ(parts->getChildByName("img_head")->getPositionY(), 20.0f * n + 9);
        EXPECT_FLOAT_EQ(parts->getChildByName("img_wei")->getPositionY(), 11);
        eng::Node* layout = parts->getParent();
        EXPECT_EQ(layout->getPosition(), from);
        // atan2 measures from the right, while the layout's rotation is 0 for straight up and
        // grows clockwise, hence 90 - a. From square 3 to 45 the step is (120, 240), so a is about
        // 63.4 and the rotation about 26.6.
        const float a = std::atan2(to.y - from.y, to.x - from.x) * 180 / 3.14159265f;
        EXPECT_NEAR(layout->getRotation(), 90 - a, 0.01);
    }
    EXPECT_EQ(maprules::LadderSegments(360, 16, 21, 10), 16);
}

struct SnakeCase {
    const char* name;
    int head, tail, id;
    bool mirrored;
    float rotation;
    const char* snakeName;
};

TEST_F(SnakeBoardItemsTest, ASnakeIsDrawnFromItsHeadToItsTailWhenItEnters)
{
    // Square 21 lies one column right of and two rows above square 0, a step of (60, 120), so this
    // is about 26.6 degrees.
    const float upperRight = 90 - std::atan2(120.0f, 60.0f) * 180 / 3.14159265f;
    // A head to the right of the tail mirrors and turns the snake. Snake 1 is mirrored even when
    // straight above, and snake 2 is mirrored but stays upright where another would be turned. Ids
    // 22 and 82 select the b variants of snakes 3 and 9.
    const SnakeCase cases[] = {
        {"straight above: plain", 20, 0, 3, false, 0, "snake3"},
        {"upper right: mirrored", 21, 0, 5, true, upperRight, "snake5"},
        {"snake 1 always mirrored", 20, 0, 1, true, 0, "snake1"},
        {"snake 2 never rotated", 21, 0, 2, true, 0, "snake2"},
        {"id 22 is 3b", 20, 0, 22, false, 0, "snake3b"},
        {"id 82 is 9b", 20, 0, 82, false, 0, "snake9b"},
    };
    for (const SnakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Snake_MapLayer* map = board();
        map->AddMapEventAndDrawMap(Event(c.head, c.tail, c.id, 2));
        Snake_ItemSnake* snake = map->GetSnakes()[0];
        eng::Node* base = snake->getChildByName("base_node");
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(snake->GetSnakeName(), c.snakeName);
        EXPECT_EQ(base->getScaleX(), c.mirrored ? -1 : 1);
        EXPECT_NEAR(base->getRotation(), c.rotation, 0.01);
        const eng::Vec2 s = map->GetPositionByPos(c.head);
        const eng::Vec2 o = Snake_ItemSnake::GetSubPos(c.id);
        // Mirroring flips the horizontal offset only; the vertical one is subtracted in both
        // forms.
        EXPECT_EQ(base->getPosition(), c.mirrored ? s - o : eng::Vec2(s.x + o.x, s.y - o.y));
        EXPECT_EQ(playing(snake->GetHeadAni()), std::string(c.snakeName) + "_head_dj");
        EXPECT_EQ(playing(snake->GetBodyAni()), std::string(c.snakeName) + "_st_dj");
        EXPECT_EQ(snake->GetHeadAni()->getLocalZOrder(), 2);
        // A snake is recognised by its squares and the event type. Another id still matches,
        // another type does not.
        EXPECT_TRUE(snake->CheckSnakeNode(Event(c.head, c.tail, c.id + 1, 2)));
        EXPECT_FALSE(snake->CheckSnakeNode(Event(c.head, c.tail, c.id, 1)));
    }
}

TEST_F(SnakeBoardItemsTest, ABiteSwallowsThePieceAndLetsItOutAtTheTailOnQizi)
{
    // Opened before the bite so that it also catches the line logged when the animation event
    // fires.
    eng::test::LogRecorder logs;
    Snake_MapLayer* map = board();
    map->AddMapEventAndDrawMap(Event(47, 5, 22, 2));
    Snake_ItemSnake* snake = map->GetSnakes()[0];
    Snake_ChessNode* piece = map->GetChessNode(1);
    int eaten = 0;
    const double start = now();
    double at = -1;
    // The callback notes its own time, so the test can check when it ran as well as how often.
    snake->RunEat(piece, [&] {
        ++eaten;
        at = now() - start;
    });
    EXPECT_EQ(playing(snake->GetHeadAni()), "snake3b_head");
    EXPECT_EQ(playing(snake->GetBodyAni()), "snake3b_st");
    host.stepSeconds(0.25);
    EXPECT_FALSE(piece->isVisible());
    // While swallowed, the piece is invisible and parked 30 points below the centre of the head's
    // square.
    EXPECT_EQ(piece->getPosition(), map->GetPositionByPos(47) + eng::Vec2(0, -30));
    host.stepSeconds(1.0);
    EXPECT_EQ(eaten, 1);
    EXPECT_NEAR(at, 0.7 + 0.2, 0.05); // "qizi" at 0.7 s, then the 0.2 s scale
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getPosition(), map->GetPositionByPos(5));
    EXPECT_FLOAT_EQ(piece->getScale(), 1);
    // Plays the body clip once more, past its "qizi" moment. The event arrives again but must find
    // no callback left to run.
    snake->GetBodyAni()->setAnimation(0, "snake3b_st", false);
    host.stepSeconds(1.2);
    EXPECT_EQ(eaten, 1); // the callback runs once

    // Without a piece the call logs an error and does not crash.
    snake->RunEat(nullptr, [&] { ++eaten; });
    EXPECT_TRUE(logs.contains("_ERROR Snake_ItemSnake::RunEat pChess = null"));
    EXPECT_TRUE(logs.contains("strName  = [qizi]"));
}

TEST_F(SnakeBoardItemsTest, TheSnakeLadderCallsBackAfterItsAnimationAndDelay)
{
    Snake_MapLayer* map = board();
    map->AddMapEventAndDrawMap(Event(47, 5, 22, 2));
    Snake_ItemSnake* snake = map->GetSnakes()[0];
    int calls = 0;
    const double start = now();
    double at = -1;
    // The last argument is the delay in seconds before the slide animation shows.
    snake->RunSheTi(map->GetChessNode(0), [&] {
        ++calls;
        at = now() - start;
    }, 0.85f);
    eng::Node* base = snake->getChildByName("base_node");
    // The slide animation is the newest child of the base node, so it is found at the end of the
    // list.
    auto* ani = dynamic_cast<SkeletonAnimationExtends*>(base->getChildren().back());
    ASSERT_NE(ani, nullptr);
    EXPECT_FALSE(ani->isVisible());
    EXPECT_EQ(playing(ani), "snake3b_st_ydx");
    // The piece's own skeleton is hung into a slot of the snake's, which lets it move with the
    // slide.
    EXPECT_EQ(ani->GetSlotSubNodes().count("sal_game_eff_chess_qz3b"), 1u);
    // Just past the 0.85 s delay, so the animation has become visible.
    host.stepSeconds(0.9);
    EXPECT_TRUE(ani->isVisible());
    host.stepSeconds(1.5);
    EXPECT_EQ(calls, 1);
    // The total is 2.15 s: the delay of 0.85, the 1.2 s animation and 0.1 s more.
    EXPECT_NEAR(at, 1.2 + 0.85 + 0.1, 0.05);
    // The slide animation has removed itself, so only its address is compared.
    EXPECT_NE(base->getChildren().back(), ani);

    Snake_ItemSnake* loose = Snake_ItemSnake::create(); // never entered: no base node
    eng::test::LogRecorder logs;
    loose->RunSheTi(map->GetChessNode(0), [&] { ++calls; }, 0);
    EXPECT_TRUE(logs.contains("ERROR::Snake_ItemSnake::RunSheTi pBaseNode == null"));
}

TEST_F(SnakeBoardItemsTest, ACouponAndASpikeSitOnTheirSquare)
{
    Snake_MapLayer* map = board();
    map->AddMapEventAndDrawMap(Event(12, 0, 0, 3));
    map->AddMapEventAndDrawMap(Event(33, 0, 0, 17));
    auto* rp = dynamic_cast<eng::spine::SkeletonAnimation*>(map->GetRp()[0]->getChildren().front());
    ASSERT_NE(rp, nullptr);
    EXPECT_EQ(playing(rp), "rp");
    // The coupon stands 3 points right of the centre, like the star, while the spike sits exactly
    // on it. Square 12 is in a row running left: x = 640 - 2 * 60 = 520, so the coupon is at (523,
    // 110).
    EXPECT_EQ(rp->getPosition(), map->GetPositionByPos(12) + eng::Vec2(3, 0));
    ASSERT_EQ(map->GetJianCi()[0]->getChildren().size(), 1u);
    EXPECT_EQ(map->GetJianCi()[0]->getChildren().front()->getPosition(), map->GetPositionByPos(33));
}

} // namespace
