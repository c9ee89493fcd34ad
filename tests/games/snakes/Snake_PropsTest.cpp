/*
 * Follows the props of the snakes board from the star that gives one, through the card that
 * presents it, to the icon in the seat's column and its use. The board keeps two records side by
 * side, the icons in the column and the prop list of the table, and many tests check that both
 * agree. Effects wait for the end of the card or the fade, so the tests step the clock by the
 * times that maprules gives. Moves also hold a message lock, which has to be back at 0 once the
 * event queue has run dry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/QZGameText.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapRules.h"
#include "games/snakes/Snake_StarCard.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeBoardFixture.h"

using namespace ns_snake_chess;
using snaketest::Ev;
using snaketest::now;

namespace {

class SnakePropsTest : public snaketest::SnakeBoardFixture {
protected:
    // The texts of game 102 are loaded before any map or card is built, because tips and cards
    // read them. The destructor clears them again so they do not stay behind for other tests.
    SnakePropsTest() { QZGameText::getInstance()->ReadGameText(102, 0); }
    ~SnakePropsTest() override { QZGameText::getInstance()->ClearTextByGameID(102); }

    // An icon's tag is its prop number, so this list shows both which icons are present and their
    // order down the column.
    static std::vector<int> tags(eng::Node* column)
    {
        std::vector<int> out;
        for (eng::Node* child : column->getChildren())
            out.push_back(child->getTag());
        return out;
    }
    // Searches by prop number. A used icon gets the tag kRemovedIconTag and is no longer found
    // here, even while it is still fading out.
    static eng::Node* icon(Snake_MapLayer* map, int seat, int prop)
    {
        for (eng::Node* child : map->GetPropIconNode(seat)->getChildren()) {
            if (child->getTag() == prop)
                return child;
        }
        return nullptr;
    }
    // Each comparison adds 1 or 0, so the sum is the number of lights still in flight.
    int flyLights(Snake_MapLayer* map) const
    {
        int n = 0;
        for (eng::Node* child : map->GetBaseNode()->getChildren())
            n += child->getName() == "fly_light";
        return n;
    }
    // Cards are children of the view's node and not of the map, so the search goes there.
    Snake_StarCard* card() const
    {
        for (eng::Node* child : hostNode->getChildren()) {
            if (auto* c = dynamic_cast<Snake_StarCard*>(child))
                return c;
        }
        return nullptr;
    }
};

TEST_F(SnakePropsTest, IconsStackDownTheColumnAndCloseTheGapOfAUsedOne)
{
    Snake_MapLayer* map = board();
    map->AddOnePropIcon(1, 12);
    map->AddOnePropIcon(1, 13);
    map->AddOnePropIcon(1, 9); // no icon: the table keeps it anyway
    EXPECT_EQ(tags(map->GetPropIconNode(1)), (std::vector<int>{12, 13}));
    EXPECT_EQ(table->GetPlayerProp(1), (std::vector<int32_t>{12, 13, 9}));
    eng::Node* second = icon(map, 1, 13);
    const float h = second->getContentSize().height;
    // Mid-sort the icon reports the slot it moves to.
    const eng::Vec2 column = map->GetPropIconNode(1)->convertToWorldSpace(eng::Vec2());
    EXPECT_EQ(map->GetPropIconPos(1, 13), column + eng::Vec2(0, -h));
    EXPECT_NE(second->getActionByTag(Snake_MapLayer::kSortTag), nullptr);
    host.stepSeconds(0.25);
    EXPECT_EQ(second->getPosition(), eng::Vec2(0, -h));
    // A prop without an icon gives the zero vector, so a caller cannot tell it from a real place
    // at the origin.
    EXPECT_EQ(map->GetPropIconPos(1, 40), eng::Vec2());

    table->SetCurTablePlayer(1);
    table->SetPlayerPos(1, 10);
    map->UseStarProp(1, 13); // lazy sleeps only: the icon and the list stay
    EXPECT_EQ(table->GetPlayerProp(1).size(), 3u);
    // The used icon stays in the column under another tag until its fade is over. Then 13 moves up
    // from -h to 0 and closes the gap.
    map->SubPlayerPropIcon(1, 12, true, true);
    EXPECT_EQ(tags(map->GetPropIconNode(1))[0], Snake_MapLayer::kRemovedIconTag);
    EXPECT_EQ(flyLights(map), 1);
    table->SubPlayerProp(1, 12);
    host.stepSeconds(0.9);
    EXPECT_EQ(tags(map->GetPropIconNode(1)), std::vector<int>{13});
    EXPECT_EQ(second->getPosition(), eng::Vec2(0, 0));

    eng::test::LogRecorder logs;
    // Prop 13 is already in the column, so this call must be refused with a log line.
    map->AddOnePropIcon(1, 13);
    EXPECT_TRUE(logs.contains("已经拥有了道具 iProp[13]"));
    map->AddOnePropIcon(2, 13); // no such seat
    EXPECT_TRUE(map->GetPropIconNode(0)->getChildren().empty());
}

TEST_F(SnakePropsTest, TheOddAndEvenDicePropsExcludeEachOther)
{
    Snake_MapLayer* map = board();
    map->AddOnePropIcon(0, 19);
    host.stepSeconds(0.3);
    // Prop 18 pushes 19 out without a light flying. The wait afterwards lets the old icon finish
    // fading before the column is read.
    map->AddOnePropIcon(0, 18);
    EXPECT_EQ(flyLights(map), 0);
    host.stepSeconds(1);
    EXPECT_EQ(tags(map->GetPropIconNode(0)), std::vector<int>{18});
}

TEST_F(SnakePropsTest, ThePropListLimitFadesTheOldestIconAway)
{
    // Four props meet a limit of three. The column is compared with the table's own list, so a
    // prop dropped from one but kept in the other fails the test.
    table->m_iMaxPropNum = 3;
    Snake_MapLayer* map = board();
    for (int prop : {12, 13, 15, 16})
        map->AddOnePropIcon(1, prop);
    host.stepSeconds(0.5);
    const std::vector<int32_t> kept = table->GetPlayerProp(1);
    std::vector<int> shown = tags(map->GetPropIconNode(1));
    EXPECT_EQ(std::vector<int>(kept.begin(), kept.end()), shown);
}

TEST_F(SnakePropsTest, TouchingAShownIconOpensItsDescriptionTowardsTheMiddle)
{
    Snake_MapLayer* map = board();
    map->AddOnePropIcon(0, 12);
    host.stepSeconds(0.3);
    auto* shield = dynamic_cast<eng::ui::ImageView*>(icon(map, 0, 12));
    ASSERT_NE(shield, nullptr);
    const eng::Vec2 at = shield->convertToWorldSpaceAR(eng::Vec2());
    // The expected place is 40 to the right of the icon, which holds only on the left half of the
    // screen. The assertion stops the test if the layout ever moves the column across.
    ASSERT_LT(at.x, 640);
    host.press(1, at);
    host.release(1, at);
    // The text numbers used in these tests fit 14 + 2 * prop: 7 gives 28 and 12 gives 38. The card
    // titles follow the same rule, 14 giving 42 and 20 giving 54, with the description one number
    // later.
    const std::string text = QZGameText::getInstance()->GetTextString(102, 38);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"tips:" + std::to_string(static_cast<int>(at.x + 40)) + ":" + text,
                                                     "closeTips"}));
    view.calls.clear();
    // A hidden icon must ignore touches, because a new icon sits in the column unseen while its
    // card is still on screen.
    shield->setVisible(false);
    host.press(1, at);
    host.release(1, at);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(Snake_MapLayer::GetPorpContent(7), QZGameText::getInstance()->GetTextString(102, 28));
    EXPECT_EQ(Snake_MapLayer::GetPorpContent(21), "");
}

// A walk onto a star that gives the shield: the card, its end, the icon and one move end.
TEST_F(SnakePropsTest, AStarOfTheShieldTurnsIntoACardAnIconAndTheShield)
{
    Snake_MapLayer* map = board();
    map->AddMapEventAndDrawMap(Ev(19, 19, 0, 6));
    map->test3(); // seat 1 walks from 18 onto the star at 19, which gives the shield
    // Set by hand as if a message had started the move. The move's end must bring it down to 0
    // exactly once.
    GameViewBase::m_iLockMainMsgCount = 1;
    const double start = now();
    const double T = maprules::StarCardEnd(0.7);
    // The limit of three seconds makes a missing card fail at the assertion below and not loop
    // forever.
    while (!card() && now() - start < 3)
        host.step();
    Snake_StarCard* c = card();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetEventType(), 12);
    // The star and its event leave the board as soon as the card appears. The icon exists by then
    // too but stays hidden, so the lights have a place to fly to.
    EXPECT_TRUE(map->GetStars().empty());
    EXPECT_TRUE(map->GetMapEvents().empty());
    ASSERT_NE(icon(map, 1, 12), nullptr);
    EXPECT_FALSE(icon(map, 1, 12)->isVisible());
    EXPECT_EQ(flyLights(map), 2);
    const double cardAt = now();
    while (card() && now() - cardAt < T + 1)
        host.step();
    EXPECT_NEAR(now() - cardAt, T, 0.05);
    EXPECT_TRUE(icon(map, 1, 12)->isVisible());
    EXPECT_NE(map->GetChessNode(1)->GetAniDun(), nullptr);
    const double moveEnd = untilMoveEnd(3);
    EXPECT_NEAR(moveEnd, 0.3 + 0.15, 0.05); // and the frames of the timer and its next step
    // Runs on for two more seconds to catch a second move end, which would also take the lock
    // below 0.
    host.stepSeconds(2);
    EXPECT_EQ(view.moveEnds(), 1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

TEST_F(SnakePropsTest, ASpikeStarPutsSpikesOnItsSquaresAtTheCardsEnd)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(0);
    table->SetPlayerPos(0, 30);
    // The first two values are squares, 31 and 32, and -1 fills the unused third place. That makes
    // two lights now and two spikes at the card's end.
    map->RunStarToProp(Ev(31, 32, -1, 17), map->GetPositionByPos(30));
    EXPECT_EQ(flyLights(map), 2);
    host.stepSeconds(maprules::StarCardEnd(0.7) + 0.05);
    ASSERT_EQ(map->GetJianCi().size(), 2u);
    EXPECT_EQ(map->GetJianCi()[0]->GetEventInfo().iStart, 31);
    EXPECT_EQ(map->GetJianCi()[1]->GetEventInfo().iStart, 32);
}

// A square off the board from the server gets neither a light nor a spike.
TEST_F(SnakePropsTest, ASpikeStarIgnoresSquaresOffTheBoard)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(0);
    table->SetPlayerPos(0, 30);
    // Of the three squares only 31 is on the board, so one light and one spike remain of three.
    map->RunStarToProp(Ev(31, 100, 120, 17), map->GetPositionByPos(30));
    EXPECT_EQ(flyLights(map), 1);
    host.stepSeconds(maprules::StarCardEnd(0.7) + 0.05);
    ASSERT_EQ(map->GetJianCi().size(), 1u);
    EXPECT_EQ(map->GetJianCi()[0]->GetEventInfo().iStart, 31);
    // The event list is checked as well as the spikes, since a bad square kept there could be used
    // as a board index later.
    for (const SnakeMapEvent& e : map->GetMapEvents())
        EXPECT_TRUE(IsSquare(e.iStart)) << int(e.iStart);
}

// The card hangs on the view's node, which outlives the map: a map that leaves mid-card takes
// its card down with it, so the card's end never runs on a map that is gone.
TEST_F(SnakePropsTest, AMapThatLeavesMidCardTakesItsCardDown)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(0);
    table->SetPlayerPos(0, 30);
    map->RunStarToProp(Ev(31, 32, -1, 17), map->GetPositionByPos(30));
    host.stepSeconds(1);
    ASSERT_NE(card(), nullptr);
    map->removeFromParent();
    EXPECT_EQ(card(), nullptr);
    // A timer or callback left over from the card would fire in this stretch and touch the freed
    // map.
    host.stepSeconds(maprules::StarCardEnd(0.7) + 0.5); // past the card's end
}

// The card's timing comes from the star skeleton, which ships in the skeletons' folder: it is
// found there, nothing is reported missing.
TEST_F(SnakePropsTest, AStarCardFindsTheStarSkeletonInItsFolder)
{
    eng::test::LogRecorder logs;
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(1);
    map->RunStarToProp(Ev(5, 5, 0, 16), map->GetPositionByPos(5));
    for (const std::string& line : logs.lines())
        EXPECT_EQ(std::string::npos, line.find("sal_eff_game_snake_yxn")) << line;
}

TEST_F(SnakePropsTest, TheSprintStarGivesBothSeatsTheIcon)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(1);
    // The current player is seat 1, yet prop 16 goes to both columns. Both icons stay hidden until
    // the card ends.
    map->RunStarToProp(Ev(5, 5, 0, 16), map->GetPositionByPos(5));
    ASSERT_NE(icon(map, 0, 16), nullptr);
    ASSERT_NE(icon(map, 1, 16), nullptr);
    EXPECT_FALSE(icon(map, 0, 16)->isVisible());
    host.stepSeconds(maprules::StarCardEnd(0.7) + 0.05);
    EXPECT_TRUE(icon(map, 0, 16)->isVisible());
    EXPECT_TRUE(icon(map, 1, 16)->isVisible());
    // Used: the +3 sign shows and the icon stays.
    map->UseStarProp(1, 16);
    host.stepSeconds(1);
    EXPECT_NE(icon(map, 1, 16), nullptr);
}

TEST_F(SnakePropsTest, TheShieldInUseFadesAndEndsTheStepAtOnce)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(1);
    table->SetPlayerPos(1, 8);
    map->AddOnePropIcon(1, 12);
    GameViewBase::m_iLockMainMsgCount = 1;
    map->AddWaitEvent(Ev(8, 8, 0, 22));
    map->AddWaitEvent(Ev(8, 8, 0, 12));
    // Starts the queue, which works through the event of type 22 and then the shield. The prop is
    // already off the table's list when the call returns, before any time is stepped.
    map->NextEvent();
    EXPECT_TRUE(table->GetPlayerProp(1).empty());
    EXPECT_NEAR(untilMoveEnd(), 0.01 + 0.1, 0.05);
}

// A prop for a seat without a piece does nothing but lets the queue go on, so the lock of
// the move still comes down.
TEST_F(SnakePropsTest, APropOfNoSeatStillLetsTheQueueGoOn)
{
    Snake_MapLayer* map = board();
    table->AddPlayerProp(1, 12);
    GameViewBase::m_iLockMainMsgCount = 1;
    // The shield belongs to seat 1 and the call names seat -1. The list must stay as it is, while
    // the queue still moves on and releases the lock.
    map->UseStarProp(-1, 12);
    host.stepSeconds(0.5);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(table->GetPlayerProp(1), std::vector<int32_t>{12});
}

// One row of the card table: the prop, its expected picture and card face, and the number of its
// title text. A title of 0 marks a type without texts of its own.
struct CardCase {
    int type;
    const char* picture;
    const char* face;
    int title;
};

TEST_F(SnakePropsTest, TheCardShowsItsGroupPictureAndTexts)
{
    const CardCase cases[] = {
        {14, "sal_game_pic_kong.png", "sal_game_cardface_yellow.png", 42},
        {18, "sal_game_pic_oddnumber.png", "sal_game_cardface_purple.png", 50},
        {20, "sal_game_pic_cb.png", "sal_game_cardface_colorful.png", 54},
        {5, "", "", 0},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.type);
        Snake_StarCard* card = Snake_StarCard::create();
        card->InitSnakeCard(c.type);
        host.add(card);
        EXPECT_EQ(card->GetImgInfoPng(), c.picture);
        EXPECT_EQ(card->GetImgBg(), c.face);
        ASSERT_NE(card->GetCardLayout(), nullptr);
        eng::Node* holder = card->GetCardLayout()->getChildByName("Node_1");
        auto* title = dynamic_cast<eng::ui::Text*>(holder->getChildByName("Txt_title"));
        auto* line1 = dynamic_cast<eng::ui::Text*>(holder->getChildByName("Text_1"));
        auto* line2 = dynamic_cast<eng::ui::Text*>(holder->getChildByName("Text_2"));
        if (c.title) {
            EXPECT_EQ(title->getString(), QZGameText::getInstance()->GetTextString(102, c.title));
            std::vector<std::string> parts;
            const std::string description = QZGameText::getInstance()->GetTextString(102, c.title + 1);
            // The description holds both lines in one string with "!@" between them. For "ab!@cd"
            // the cut is at 2, so the first line is "ab" and the second starts at 4, after the two
            // characters of the mark.
            const std::size_t cut = description.find("!@");
            ASSERT_NE(cut, std::string::npos);
            EXPECT_EQ(line1->getString(), description.substr(0, cut));
            EXPECT_EQ(line2->getString(), description.substr(cut + 2));
        } else {
            EXPECT_EQ(title->getString(), "12312213");
            EXPECT_EQ(card->GetCardBack(), "");
        }
        eng::Node* corner = holder->getChildByName("img_top_jiao");
        EXPECT_EQ(corner->getChildByName("crazy_paimian") != nullptr, c.type == 20);
        // The back covers the face until 0.5667 s into the turn-over.
        EXPECT_TRUE(card->GetCardBackImage()->isVisible());
        EXPECT_FALSE(card->GetCardLayout()->isVisible());
        card->ShowAni();
        // The steps stop at 0.5 and 0.6 seconds, one on each side of the change at 0.5667, so a
        // shift of a tenth of a second either way shows up.
        host.stepSeconds(0.5);
        EXPECT_TRUE(card->GetCardBackImage()->isVisible());
        host.stepSeconds(0.1);
        EXPECT_FALSE(card->GetCardBackImage()->isVisible());
        EXPECT_TRUE(card->GetCardLayout()->isVisible());
        EXPECT_EQ(Snake_StarCard::getSpineSlotsName(card->GetCardAni()).back(), "sal_game_eff_kapai_pb");
        card->removeFromParent();
    }
}

// A card skeleton without the card's slot: the face and the back stay on the card animation and
// outlive the frame; the turn-over still ends on the face.
TEST_F(SnakePropsTest, ACardWithoutItsSlotKeepsItsFaceAndBack)
{
    // Replaces the star skeleton with one that has both card animations but a slot of another
    // name. It must be in place before the card is created, because the card looks its slot up
    // while it is being set up.
    overrideSkeleton("spine/sal_eff_game_snake_yxn", eng::test::SkeletonBuilder()
                                                         .slot(eng::test::SkeletonSlot("glow", "root"))
                                                         .animation(eng::test::SkeletonAnim("kapai_light", 0.5f))
                                                         .animation(eng::test::SkeletonAnim("kapai_light_chacao", 0.5f)));
    Snake_StarCard* card = Snake_StarCard::create();
    card->InitSnakeCard(14);
    host.add(card);
    dropSkeletons();
    ASSERT_NE(card->GetCardAni(), nullptr);
    EXPECT_EQ(card->GetCardAni()->GetSlotSubNodes().count("sal_game_eff_kapai_pb"), 0u);
    eng::Node* base = card->GetCardAni()->getChildByName("pBaseNode");
    ASSERT_NE(base, nullptr) << "a base on no node is freed with the frame";
    EXPECT_EQ(base->getLocalZOrder(), -2);
    ASSERT_NE(card->GetCardBackImage()->getParent(), nullptr);
    EXPECT_EQ(card->GetCardBackImage()->getParent(), card->GetCardAni());
    EXPECT_EQ(card->GetCardLayout()->getParent(), base);
    // A node without a parent would be released during these frames, and ShowAni would then work
    // on freed memory.
    host.step(3);
    card->ShowAni();
    host.stepSeconds(0.6);
    EXPECT_FALSE(card->GetCardBackImage()->isVisible());
    EXPECT_TRUE(card->GetCardLayout()->isVisible());
}

} // namespace
