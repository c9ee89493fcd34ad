/*
 * Drives the player details card, the top layer, the match info panel and the stickers above the
 * pieces through a simulated host. A typical test seats players through the fixture, calls the
 * widget directly, taps the screen or steps time, and then reads the node tree back by child name.
 * Requests that a widget sends to the game are read from the call list of the game double, as
 * strings such as "sit:0:1". The details card and the top layer are reached through shared
 * accessors, so what a test leaves in them can outlast it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/QZGameBaseText.h"
#include "games/snakes/Snake_ChessFace.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_MathLayer.h"
#include "games/snakes/Snake_PlayerDetailsInfo.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeScreenFixture.h"

using namespace ns_snake_chess;

namespace {

// The parent layer joins the host before a test body runs, so the details card has a live node to
// attach to.
class SnakePanelsTest : public snaketest::SnakeScreenFixture {
protected:
    SnakePanelsTest()
    {
        parent = TKGameLayer::create();
        host.add(parent, 5);
    }
    // The card is a shared object, not a member, so it is closed here in case a test ends or fails
    // with it open. Otherwise the next test could start with the old seat still showing.
    ~SnakePanelsTest() override { Snake_PlayerDetailsInfo::sharePlayerDetailsInfo()->ClosePlayerDetailsInfo(false); }
    // Gives "?" when the name is missing or belongs to a node that is not a label, so the
    // comparison fails with a readable value and no null pointer is used.
    static std::string label(eng::Node* root, const std::string& name)
    {
        auto* found = dynamic_cast<eng::Label*>(eng::test::findOne(root, name));
        return found ? found->getString() : "?";
    }
    TKGameLayer* parent = nullptr;
};

TEST_F(SnakePanelsTest, TheDetailsCardShowsTheOwnIdInFullAndMasksOthers)
{
    QZA_PlayerNode* me = seatOwn();
    me->iPlayNum = 4;
    me->iWinNum = 3;
    me->lCoins = 1500;
    QZA_PlayerNode* other = seatOther(true);
    Snake_PlayerDetailsInfo* card = Snake_PlayerDetailsInfo::sharePlayerDetailsInfo();
    // The arguments are wins, then games: 3 of 4 is 75 percent. Zero games must give 0, since the
    // division has no result there.
    EXPECT_EQ(Snake_PlayerDetailsInfo::WinRate(3, 4), 75);
    EXPECT_EQ(Snake_PlayerDetailsInfo::WinRate(5, 0), 0);

    card->ShowPlayerDetailsInfo(me, parent, &game, 1, eng::Vec2(300, 200), false, 50);
    ASSERT_EQ(card->getParent(), parent);
    EXPECT_EQ(card->getPosition(), eng::Vec2(300, 200));
    EXPECT_EQ(card->GetBackground()->getContentSize(), eng::Size(468, 191));
    EXPECT_EQ(label(card, "id"), "ID:" + std::to_string(kOwnId));
    EXPECT_EQ(label(card, "name"), "Me");
    EXPECT_EQ(label(card, "coins"), "1.5K");
    EXPECT_EQ(label(card, "games"), "4");
    EXPECT_EQ(label(card, "rate"), "75%");
    EXPECT_EQ(label(card, "games_caption"), QZGameBaseText::GetText(13));
    EXPECT_NE(eng::test::findOne(card, "male"), nullptr);

    // The player record is a different one, but the fourth argument is still 1. The card compares
    // that seat number, so it keeps the first player's id and place until the call with seat 0
    // below.
    card->ShowPlayerDetailsInfo(other, parent, &game, 1, eng::Vec2(900, 200), false, 50);
    EXPECT_EQ(card->getPosition(), eng::Vec2(300, 200)) << "the same seat twice changes nothing";
    EXPECT_EQ(card->GetUserId(), kOwnId);
    card->ShowPlayerDetailsInfo(other, parent, &game, 0, eng::Vec2(900, 200), false, 50);
    EXPECT_EQ(card->getPosition(), eng::Vec2(900, 200));
    EXPECT_EQ(label(card, "id"), "ID:" + BaseFunc::HideUserID(kOtherId));
    // The test sets no game counts for this player, so the card goes through the zero games case
    // of the rate.
    EXPECT_EQ(label(card, "games"), "0");
    EXPECT_EQ(label(card, "rate"), "0%");
    EXPECT_NE(eng::test::findOne(card, "female"), nullptr);

    host.tap(eng::Vec2(50, 50));
    EXPECT_EQ(card->getParent(), nullptr) << "any touch closes it";
}

TEST_F(SnakePanelsTest, TheTopLayerSeatsButtonsAndChatBubbles)
{
    Snake_GameTopLayer* top = Snake_GameTopLayer::create();
    top->initGameTopLayer(&game);
    host.add(top, 100);
    EXPECT_EQ(Snake_GameTopLayer::sharedGameTopLayer(), top);
    // Seat 2 does not exist. Looking at seat 0 afterwards shows that the bad number was not turned
    // into a valid seat.
    top->ShowWaitIntoIcon(2, true);
    EXPECT_EQ(top->GetSitButton(0), nullptr);
    top->ShowWaitIntoIcon(0, true);
    eng::ui::Button* sit = top->GetSitButton(0);
    ASSERT_NE(sit, nullptr);
    top->ShowWaitIntoIcon(0, true);
    EXPECT_EQ(top->GetSitButton(0), sit) << "one button";
    EXPECT_EQ(sit->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(432, 60));
    ASSERT_TRUE(host.click(sit));
    // The last number in the record is the seat: 0 for this button and 1 for the next one.
    EXPECT_EQ(game.count("sit:0:0"), 1);
    top->ShowWaitIntoIcon(1, true);
    ASSERT_TRUE(host.click(top->GetSitButton(1)));
    EXPECT_EQ(game.count("sit:0:1"), 1);
    top->ShowWaitIntoIcon(0, false);
    EXPECT_EQ(top->GetSitButton(0), nullptr);

    top->ShowChatText(0, "hi", 0, 3, true);
    eng::Node* left = top->getChildByName("ChatTextNode_0");
    ASSERT_NE(left, nullptr);
    auto* bubble = dynamic_cast<eng::Scale9Sprite*>(left->getChildByName("bubble"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->getContentSize().width, 100) << "a short line gets a bubble 100 wide";
    // A scale of -1 mirrors the bubble picture, while seat 1 below keeps it at 1. Code that
    // measures the bubble must use the content size, which stays positive.
    EXPECT_FLOAT_EQ(bubble->getScaleX(), -1) << "seat 0 draws to the left";
    EXPECT_EQ(left->getPosition(), Snake_GameTopLayer::SeatPoint(0) + eng::Vec2(-85, 20));
    const std::string longLine(60, 'w');
    top->ShowChatText(1, longLine, 0, 3, false);
    eng::Node* right = top->getChildByName("ChatTextNode_1");
    auto* text = dynamic_cast<eng::Label*>(right->getChildByName("text"));
    auto* wide = dynamic_cast<eng::Scale9Sprite*>(right->getChildByName("bubble"));
    EXPECT_FLOAT_EQ(text->getDimensions().width, 300) << "wraps at 300";
    EXPECT_FLOAT_EQ(wide->getScaleX(), 1);
    EXPECT_GT(wide->getContentSize().height, bubble->getContentSize().height) << "a wrapped bubble grows in height";
    // The first bubble of seat 0 is still up, because no time has been stepped. The new text must
    // replace it, or two nodes would share one name and lookups by name would become ambiguous.
    top->ShowChatText(0, "again", 0, 3, true);
    EXPECT_EQ(eng::test::findAll(top, "ChatTextNode_0").size(), 1u);
    // Just past the 3 given as the fourth argument, counted from the second text.
    host.stepSeconds(3.1);
    EXPECT_EQ(top->getChildByName("ChatTextNode_0"), nullptr);

    // Switching off while nothing is on must leave the order at 100. Switching on raises the layer
    // to 200, and switching off again has to bring it back.
    top->ShowMyselfTuoGuan(false);
    EXPECT_EQ(top->getLocalZOrder(), 100);
    top->ShowMyselfTuoGuan(true);
    ASSERT_NE(top->GetBanner(), nullptr);
    EXPECT_EQ(top->getLocalZOrder(), 200);
    // Empties the record so that the count below covers nothing but the tap.
    game.calls.clear();
    host.tap(eng::Vec2(640, 100));
    EXPECT_EQ(game.count("tuoguan:0"), 1) << "a touch ends the own auto play";
    top->ShowMyselfTuoGuan(false);
    EXPECT_EQ(top->GetBanner(), nullptr);
    EXPECT_EQ(top->getLocalZOrder(), 100);
}

TEST_F(SnakePanelsTest, TheMatchInfoPanelFillsTheBlockOfThePlayersSeat)
{
    QZA_PlayerNode* me = seatOwn();
    me->iPlayNum = 4;
    me->iWinNum = 3;
    QZA_PlayerNode* other = seatOther();
    Snake_MathLayer* panel = Snake_MathLayer::create();
    host.add(panel);
    // Stands for a child that the layout itself put into the head node. Updating twice must leave
    // two children, the ring and one avatar: clearing the whole node would lose the ring, and
    // never clearing would give three.
    eng::Node* ring = eng::Node::create();
    panel->GetBlock(1)->getChildByName("Node_Head")->addChild(ring);
    panel->UpdatePlayerInfo(me);
    panel->UpdatePlayerInfo(me);
    EXPECT_EQ(ring->getParent(), panel->GetBlock(1)->getChildByName("Node_Head")) << "the layout's own child stays";
    EXPECT_EQ(panel->GetBlock(1)->getChildByName("Node_Head")->getChildrenCount(), 2u) << "one avatar";
    panel->UpdatePlayerInfo(other);
    auto text = [&](int seat, const char* name) {
        return dynamic_cast<eng::ui::Text*>(panel->GetBlock(seat)->getChildByName(name))->getString();
    };
    EXPECT_EQ(text(1, "Text_Nickname"), "Me");
    EXPECT_EQ(text(1, "Text_ID"), "ID:" + std::to_string(kOwnId));
    EXPECT_EQ(text(1, "Text_jushu"), "Jumlah ronde 4");
    EXPECT_EQ(text(1, "Text_winreat"), "Kemenangan: 75%");
    EXPECT_EQ(text(0, "Text_Nickname"), "Rival");
    EXPECT_EQ(text(0, "Text_winreat"), "Kemenangan: 0%");
    EXPECT_NE(panel->GetBlock(1)->getChildByName("Node_Head")->getChildByName("pHead"), nullptr);
    eng::test::LogRecorder log;
    QZA_PlayerNode stranger;
    // Server position 5 maps to play position -1, which has no block. The panel must log that and
    // return before it looks a block up.
    stranger.iServerPos = 5;
    panel->UpdatePlayerInfo(&stranger);
    EXPECT_TRUE(log.contains("ERROR::UpdatePlayerInfo iPlayPos = [-1]"));
}

TEST_F(SnakePanelsTest, StickersShowAKingOrAQueenAboveOrBelowThePiece)
{
    provideSounds({"sound/sal_capture_1_nan.mp3", "sound/sal_capture_5_nv.mp3"});
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameui/GameUI.plist");
    seatOwn();
    seatOther(true);
    Snake_ChessFace* faces[2];
    for (int seat = 0; seat < 2; ++seat) {
        faces[seat] = Snake_ChessFace::create();
        faces[seat]->m_iSeat = seat;
        host.add(faces[seat], 31);
    }
    ASSERT_NE(faces[1]->GetFace(false), nullptr);
    auto* cache = eng::SpriteFrameCache::getInstance();
    // The frame picture follows m_iSeat: seat 1 takes the one ending in _r, seat 0 the one ending
    // in _b.
    EXPECT_TRUE(faces[1]->GetFrameSprite(false)->isFrameDisplayed(cache->getSpriteFrameByName("gameui/sal_game_bqqp_r.png")));
    EXPECT_TRUE(faces[0]->GetFrameSprite(false)->isFrameDisplayed(cache->getSpriteFrameByName("gameui/sal_game_bqqp_b.png")));
    // The flag true picks the set below the piece. Its negative vertical scale flips the same
    // picture upside down.
    EXPECT_FLOAT_EQ(faces[1]->GetFrameSprite(true)->getScaleY(), -5.8f) << "the down sticker is mirrored";
    EXPECT_FALSE(faces[1]->GetFace(false)->isVisible());

    eng::test::AudioRecorder audio;
    // The second argument picks the set: 0 shows the nodes that GetFace(false) returns, 1 those of
    // GetFace(true).
    faces[1]->ShowFace(1, 0);
    EXPECT_TRUE(faces[1]->GetFace(false)->isVisible());
    EXPECT_EQ(playing(faces[1]->GetFace(false)), "king_cry");
    EXPECT_TRUE(faces[1]->GetFrame(false)->isVisible());
    EXPECT_EQ(playing(faces[1]->GetFrame(false)), "kuang1");
    faces[0]->ShowFace(3, 1);
    EXPECT_EQ(playing(faces[0]->GetFace(true)), "queen_jusang_win") << "a female player, below the piece";
    EXPECT_EQ(playing(faces[0]->GetBubble(true)), "kuang2_win");
    host.stepSeconds(0.2);
    const std::vector<std::string> played = sounds(audio);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NE(played[0].find("sal_capture_1_nan.mp3"), std::string::npos);
    // Face number and file number differ, so a sound file cannot be found by putting the face
    // number into its name.
    EXPECT_NE(played[1].find("sal_capture_5_nv.mp3"), std::string::npos) << "face 3 speaks file 5";

    eng::test::LogRecorder log;
    // Both 6 and 0 are outside the accepted faces. They must leave the running animation alone,
    // which is why king_cry from the first call is still expected.
    faces[1]->ShowFace(6, 0);
    faces[1]->ShowFace(0, 0);
    EXPECT_TRUE(log.contains("ShowFace face [6]"));
    EXPECT_EQ(playing(faces[1]->GetFace(false)), "king_cry");

    // With the record gone from the table there is no sex to read, so the choice between king and
    // queen needs a default.
    table->SubPlayerNodeToTable(0);
    faces[0]->ShowFace(2, 0);
    EXPECT_EQ(playing(faces[0]->GetFace(false)), "queen_deyi") << "no player record: the queen";
}

} // namespace
