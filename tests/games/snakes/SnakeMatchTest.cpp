#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "games/snakes/Snake_ChessFace.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_GameWordTips.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_StarCard.h"
#include "games/table_frame/QZA_GameChat.h"
#include "tests/games/snakes/SnakeMatchFixture.h"
#include "engine/files/Files.h"
#include "framework/AudioMgr.h"
#include "support/FileFixtures.h"
#include "support/Recorders.h"

using namespace snakematch;
using ns_snake_chess::kMsgChessSkin;
using ns_snake_chess::kMsgContinue;
using ns_snake_chess::kMsgDiceReq;
using ns_snake_chess::kMsgMoveEnd;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

class SnakeMatchTest : public SnakeMatchFixture {
protected:
    // The own turn: waits for the dice panel, taps "btn_sezi", the server answers with `dice`;
    // the move's end is answered with `next`, the move end after it with `then`. The move ends
    // with one move end of server seat 1. Both answers are queued before the tap: the server
    // takes them in order whenever its thread gets to each move end.
    void ownMove(const std::string& dice, const std::vector<std::string>& next,
                 const std::vector<std::string>& then = {})
    {
        server.setReplies(kMsgDiceReq, {dice});
        server.queueReplies(kMsgMoveEnd, next);
        if (!then.empty())
            server.queueReplies(kMsgMoveEnd, then);
        const std::size_t throws = sent(kMsgDiceReq).size();
        const std::size_t ends = sent(kMsgMoveEnd).size();
        ASSERT_TRUE(tapDice());
        ASSERT_TRUE(until(kMsgDiceReq, throws + 1));
        EXPECT_EQ(sent(kMsgDiceReq).back().size(), 16u);
        expectMoveEnd(ends, 1);
    }
    // The next move end arrives once, from `serverSeat`.
    void expectMoveEnd(std::size_t before, int serverSeat)
    {
        ASSERT_TRUE(until(kMsgMoveEnd, before + 1));
        host.stepSeconds(0.5); // no second one follows
        const std::vector<std::string> ends = sent(kMsgMoveEnd);
        ASSERT_EQ(ends.size(), before + 1);
        EXPECT_EQ(ends.back().size(), 16u);
        EXPECT_EQ(static_cast<int>(ends.back()[12]), serverSeat);
    }
};

// A whole match: seated, the search screen meets the opponent, counts the prize (twice the base
// score) up and flies the avatars to the seat panels; the start notice draws every kind of item,
// the own throws by tapping "btn_sezi" and the opponent's dice notices play a walk from the start
// spot, a ladder, a coupon flight, a bite that ends on "qizi", a star that becomes a card and an
// icon (held, it shows its description), a turn without a throw with its word tip and an emote
// sticker, crazy mode with a single new item, a dice-prop throw and the flight to square 99 with
// its win glow, every piece ending on its square's centre; chat bubbles and a face for the seats,
// the own quick text tapped in the bar's chat; every move ends with one move end of the mover's
// server seat; the result screen shows 1.5 s after its banner and holds the lock until the player
// taps its change button.
TEST_F(SnakeMatchTest, AWholeMatchAgainstTheGameServer)
{
    const snk::Events items = {ev(0, 20, 1, 1), ev(24, 5, 22, 2), ev(3, 3, 7, 3), ev(6, 6, 0, 6), ev(50, 50, 1, 17)};
    snk::GameInfo game;
    game.baseScore = 300;
    serveTable({snk::gameStart(0, 2, items), snk::turn(1, 10, 1, 0)}, game);
    enter();
    ASSERT_TRUE(pump([] { return view()->GetSearchPlayer() != nullptr && view()->GetSnakeTop() != nullptr; }));
    ns_snake_chess::Snake_SearchPlayer* search = view()->GetSearchPlayer();
    search->retain();
    eng::RefPtr<eng::Label> prize(search->GetPrizeLabel()); // the screen's children go when it leaves
    ASSERT_TRUE(prize);
    ASSERT_TRUE(pump([] { return board() && board()->GetMapEvents().size() == 5; }));
    EXPECT_GE(sent(QZA_GameView::kReadyReq).size(), 1u);
    ASSERT_NE(view()->GetPlayerNode(0), nullptr);
    ASSERT_NE(view()->GetPlayerNode(1), nullptr);
    ns_snake_chess::Snake_MapLayer* map = board();
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(map->GetTizi().size(), 1u);
    ASSERT_EQ(map->GetSnakes().size(), 1u);
    EXPECT_EQ(map->GetSnakes()[0]->GetSnakeName(), "snake3b");
    EXPECT_EQ(map->GetRp().size(), 1u);
    EXPECT_EQ(map->GetStars().size(), 1u);
    EXPECT_FALSE(map->GetStars()[0]->IsColorful());
    EXPECT_EQ(map->GetJianCi().size(), 1u);
    EXPECT_EQ(map->GetChessNode(1)->GetChessSkin(), 2);
    // The turn waits behind the lock until the search screen has played its start to the end.
    host.stepSeconds(1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    EXPECT_EQ(view()->GetQueuedMsgCount(), 1u);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(prize->getString(), "600") << "twice the base score of 300";
    EXPECT_EQ(search->getParent(), nullptr);
    search->release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(model()->GetCurTablePlayer(), 1);
    for (int seat = 0; seat < 2; ++seat)
        EXPECT_TRUE(view()->GetPlayerNode(seat)->isVisible()) << seat;
    EXPECT_EQ(view()->GetPlayerNode(1)->GetPlayer(), model()->GetClientPlayer(1));
    EXPECT_EQ(model()->GetClientPlayer(1)->lCoins, 10000 - 300) << "the entry charge is the base score";
    auto* pot = dynamic_cast<eng::ui::TextBMFont*>(view()->GetMoneyLabel());
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getString(), "+600");

    // Move 1, own: off the start spot onto square 0; the opponent then walks off and climbs.
    ownMove(snk::dice(1, 2, {ev(-1, 1, 2, 21)}),
            {snk::turn(0, 10, 1, 0), snk::dice(0, 5, {ev(-1, 4, 5, 21), ev(0, 20, 1, 1)})},
            {table::chatMsg(0, 1, 0), table::chatMsg(0, 2, 3), snk::turn(1, 10, 1, 0)});
    EXPECT_EQ(model()->GetPlayerCurPoint(1), 0);
    // Move 2, the opponent's: the dice flies, the piece walks to 0 and climbs to 20; then its
    // quick text shows as a bubble of seat 0 and its face on its panel.
    const std::size_t faces = view()->GetPlayerNode(0)->getChildrenCount();
    expectMoveEnd(1, 0);
    EXPECT_EQ(model()->GetPlayerCurPoint(0), 20);
    expectOnSquare(0, 20);
    expectOnSquare(1, 0);
    ASSERT_TRUE(pump([] { return view()->GetSnakeTop()->getChildByName("ChatTextNode_0") != nullptr; }));
    ASSERT_TRUE(pump([&] { return view()->GetPlayerNode(0)->getChildrenCount() > faces; }));
    // The own quick text: the chat button of the frame's bar, its word page, the first line.
    QZA_GameTopLayer* bar = view()->GetTopLayer();
    ASSERT_TRUE(host.tapOn(bar->GetChatBtn()));
    eng::Node* chat = bar->getChildByName(QZA_GameChat::kName);
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(host.tapOn(eng::test::findOne(chat, "btnWord")));
    auto* words = dynamic_cast<eng::ui::ListView*>(eng::test::findOne(chat, "lvChatWord"));
    ASSERT_TRUE(words && !words->getItems().empty());
    ASSERT_TRUE(host.tapOn(words->getItem(0)));
    EXPECT_NE(view()->GetSnakeTop()->getChildByName("ChatTextNode_1"), nullptr);
    ASSERT_TRUE(until(QZA_GameView::kChat, 1));
    const std::string said = sent(QZA_GameView::kChat).back();
    EXPECT_EQ(said[13], 1) << "a quick text";
    EXPECT_STREQ(said.c_str() + 15, "Roll the dice!");

    // Move 3, own: a walk onto the coupon, whose five coins fly to the panel.
    ASSERT_TRUE(settled());
    const int64_t coupons = model()->GetClientPlayer(1)->lVouchers;
    ownMove(snk::dice(1, 3, {ev(0, 3, 3, 21), ev(3, 3, 7, 3)}),
            {snk::turn(0, 10, 1, 0), snk::dice(0, 4, {ev(20, 24, 4, 21), ev(24, 5, 22, 2)})}, {snk::turn(1, 10, 1, 0)});
    EXPECT_EQ(model()->GetPlayerCurPoint(1), 3);
    EXPECT_EQ(model()->GetClientPlayer(1)->lVouchers, coupons + 7);
    EXPECT_TRUE(map->GetRp().empty());
    // Move 4, the opponent's: the snake "3b" bites on 24 and lets the piece out on 5.
    expectMoveEnd(3, 0);
    EXPECT_EQ(model()->GetPlayerCurPoint(0), 5);
    expectOnSquare(0, 5);
    expectOnSquare(1, 3);

    // Move 5, own: a walk onto the star, which turns into the shield card and its icon.
    ASSERT_TRUE(settled());
    ownMove(snk::dice(1, 3, {ev(3, 6, 3, 21), ev(6, 6, 0, 6), ev(6, 0, 0, 12)}),
            {snk::turn(0, 10, 0, 0, {ev(5, 5, 2, 4)})},
            {snk::crazy(0, 0x20, true), snk::mapEvent(ev(40, 40, 0, 6)), snk::turn(1, 10, 1, 0)});
    EXPECT_TRUE(map->GetStars().empty());
    EXPECT_EQ(model()->GetPlayerProp(1), std::vector<int32_t>{12});
    ASSERT_EQ(map->GetPropIconNode(1)->getChildren().size(), 1u);
    eng::Node* shield = map->GetPropIconNode(1)->getChildren().front();
    EXPECT_TRUE(shield->isVisible());
    // Holding the icon shows its description 40 points towards the middle (the column stands
    // on the right half); letting go closes it.
    const eng::Vec2 icon = shield->getParent()->convertToWorldSpace(shield->getPosition());
    ASSERT_EQ(eng::test::topHit(icon), shield);
    host.press(0, icon);
    eng::Node* tips = view()->GetRootNode()->getChildByName("PropTips");
    ASSERT_NE(tips, nullptr);
    const eng::Vec2 tipsAt = view()->GetRootNode()->convertToWorldSpace(tips->getPosition());
    EXPECT_NEAR(tipsAt.x, icon.x - 40, 0.01f);
    EXPECT_NEAR(tipsAt.y, icon.y, 0.01f);
    host.release(0, icon);
    host.step();
    EXPECT_EQ(view()->GetRootNode()->getChildByName("PropTips"), nullptr);
    // Move 6, the opponent's turn without a throw: its word tip, the emote sticker, its move end.
    ASSERT_TRUE(pump([] {
        return ns_snake_chess::g_pGameWordTips && ns_snake_chess::g_pGameWordTips->getParent() == view() &&
               ns_snake_chess::g_pGameWordTips->GetBox();
    }));
    ns_snake_chess::Snake_ChessFace* sticker = map->GetChessFace(0);
    ASSERT_NE(sticker, nullptr);
    ASSERT_TRUE(pump([&] {
        SkeletonAnimationExtends* face = sticker->GetFace(false);
        eng::spine::TrackEntry* entry = face && face->isVisible() ? face->getCurrent(0) : nullptr;
        return entry && entry->getAnimationName() == "king_deyi";
    })) << "the male opponent's king sticker of emote 2 above the piece";
    expectMoveEnd(5, 0);
    expectOnSquare(1, 6);

    // Crazy mode with a new star, then the own dice-prop throw and the flight to the finish.
    ASSERT_TRUE(settled());
    ASSERT_EQ(map->GetStars().size(), 1u);
    EXPECT_TRUE(map->GetStars()[0]->IsColorful());
    EXPECT_TRUE(model()->IsCrazyGame());
    snk::Result result;
    result.own = 1;
    result.coins[0] = 9800;
    result.coins[1] = 10180;
    ownMove(snk::dice(1, 3, {ev(6, 6, 0, 22), ev(6, 6, 0, 18), ev(6, 9, 3, 21), ev(9, 9, 0, 22), ev(9, 99, 0, 20)}),
            {snk::result(result)});
    EXPECT_EQ(model()->GetPlayerCurPoint(1), 99);
    expectOnSquare(1, 99);
    EXPECT_TRUE(map->GetAniWin()->isVisible());

    // The result holds the lock and its screen shows 1.5 s later; its change button lowers the
    // lock and leaves with reason 2.
    ASSERT_TRUE(pump([] { return model()->m_iTableState == QZA_TableInfo::TABLE_RESULT; }));
    EXPECT_EQ(model()->GetClientPlayer(1)->lCoins, 10180);
    EXPECT_EQ(model()->GetClientPlayer(0)->lCoins, 9800);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    ns_snake_chess::Snake_GameResult* screen = view()->GetResultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isVisible());
    host.stepSeconds(1.6);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->GetResult(), 1);
    auto* won = dynamic_cast<eng::Label*>(eng::test::findOne(screen->GetRoot(), "coins"));
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->getString(), "+600") << "twice the base score under the own avatar";
    EXPECT_EQ(model()->GetClientPlayer(1)->lValue[Snake_TableInfo::kBiggestWinValue], 600);
    const std::size_t leaves = sent(QZA_GameView::kLeaveTableReq).size();
    ASSERT_TRUE(host.tapOn(screen->GetChangeBtn()));
    ASSERT_TRUE(until(QZA_GameView::kLeaveTableReq, leaves + 1));
    const std::string leave = sent(QZA_GameView::kLeaveTableReq).back();
    EXPECT_EQ(static_cast<int>(leave[12]), 2);
    expectLockBalanced();
}

// The own turn runs out: the seat panel throws by itself and turns auto play on with the top
// layer's banner; a touch anywhere ends it; the move still ends once.
TEST_F(SnakeMatchTest, TheOwnTurnRunsOutIntoAutoPlayAndATouchEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    server.setReplies(kMsgDiceReq, {snk::dice(1, 2, {ev(-1, 1, 2, 21)})});
    host.stepSeconds(7.5); // the ten seconds of the turn began a second before the dice panel
    EXPECT_TRUE(sent(kMsgDiceReq).empty());
    host.stepSeconds(2);
    ASSERT_TRUE(until(kMsgDiceReq, 1));
    EXPECT_EQ(model()->GetClientPlayer(1)->cTuoGuan, 1);
    ASSERT_NE(view()->GetSnakeTop()->GetBanner(), nullptr);
    ASSERT_TRUE(tapScreen());
    EXPECT_EQ(model()->GetClientPlayer(1)->cTuoGuan, 0);
    EXPECT_EQ(view()->GetSnakeTop()->GetBanner(), nullptr);
    expectMoveEnd(0, 1);
    expectLockBalanced();
}

// The own throw, then the opponent's, then the result: the lock lines of the dice and the result
// are the base's alone, and only the own throw logs the start of its move.
TEST_F(SnakeMatchTest, TheDiceAndTheResultLogOnlyTheirOwnLines)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    eng::test::LogRecorder logs;
    snk::Result result;
    ASSERT_NO_FATAL_FAILURE(ownMove(snk::dice(1, 1, {ev(-1, 1, 1, 21)}), {snk::dice(0, 2, {ev(-1, 1, 2, 21)})},
                                    {snk::result(result)}));
    expectMoveEnd(1, 0);
    ASSERT_TRUE(pump([] { return model()->m_iTableState == QZA_TableInfo::TABLE_RESULT; }));
    EXPECT_EQ(logs.count("-------SnakeChessGameView::"), 0);
    EXPECT_EQ(logs.count("m_iLockMainMsgCount++ = "), 3);
    EXPECT_EQ(logs.count("HandleGameShaiZiNumNotice33333333333333 RunTouziAni::[1]"), 1);
    EXPECT_EQ(logs.count("HandleGameShaiZiNumNotice33333333333333"), 1);
    EXPECT_EQ(logs.count("HandleGameShaiZiNumNotice222222 RunTouziAni::[2]"), 1);
}

// The match plays its own music; the music switch stops it and brings it back; the timers and
// the ready answer are logged.
TEST_F(SnakeMatchTest, TheMatchMusicFollowsTheSwitch)
{
    ASSERT_TRUE(eng::test::writeText(host.writableFile(SnakeChessGameView::kMusic), "ID3"));
    eng::Files::getInstance()->addSearchPath(host.writablePath());
    AudioMgr* audio = AudioMgr::getInstance();
    audio->SetMusicState(1);
    eng::test::AudioRecorder sounds;
    eng::test::LogRecorder logs;
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    auto musicStarts = [&] {
        int n = 0;
        for (const auto& entry : sounds.entries())
            n += entry.call == "play2d" && entry.file.find("sal_bgm.mp3") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(host.runUntil([&] { return audio->isMusicPlaying(); }, 60));
    EXPECT_GE(musicStarts(), 1);
    static_cast<QZA_GameView*>(view())->PlayerReadyOK(0); // as the frame does on a ready answer
    EXPECT_TRUE(logs.contains("SnakeChessGameView::PlayerReadyOK"));

    audio->SetMusicState(0);
    view()->CallBackChangeMusicState();
    EXPECT_FALSE(audio->isMusicPlaying());
    const int before = musicStarts();
    audio->SetMusicState(1);
    view()->CallBackChangeMusicState();
    host.stepSeconds(0.2); // the sound player's queue
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(musicStarts(), before + 1);

    view()->SetTimer(SnakeChessGameView::kFlowerTimer, 0.1f, 1);
    host.stepSeconds(0.2);
    EXPECT_TRUE(logs.contains("SnakeChessGameView::OnTimer 2001"));
}

} // namespace
