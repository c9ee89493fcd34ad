#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/BaseGlobal.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "scene/VexaUserIcon.h"
#include "tests/games/congklak/CongklakLayerFixture.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::Mancala_SearchPlayer;

class CongklakMatchingTest : public CongklakMatchTest {
protected:
    // A start countdown on the table: the frame itself sends no ready at the sit-down.
    CongklakMatchingTest()
    {
        table::TableInfo info;
        info.startTime = 5;
        server.setReplies(GameTestServer::kAuthenReq, {ck::tableInfo(info, kStake)});
    }
    static Mancala_SearchPlayer* screen() { return Mancala_SearchPlayer::current(); }
    void leaves(int userId) { ASSERT_TRUE(deliver(table::leaveNotice(0, userId))); }
    void arrives(const table::Player& player) { ASSERT_TRUE(deliver(table::playerInfo(player))); }
    // A finger on the bag, drawn at (-565, 305) from the screen middle.
    bool tapBag()
    {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        const eng::Vec2 middle(window.width / 2, window.height / 2);
        return host.tapAt(middle + eng::Vec2(-565, 305), game()->GetBagButton());
    }
};

// Both seated from the sit-down: ready once; the opponent leaving brings the reel back and a
// new arrival reports ready again; the start rolls the pot up, flies both avatars to their
// seats and the lock goes down 0.15 s after the screen has gone.
TEST_F(CongklakMatchingTest, FromTheSitDownToTheAvatarsFlight)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getParent(), game());
    EXPECT_EQ(screen()->getLocalZOrder(), Mancala_SearchPlayer::kZOrder);
    ASSERT_TRUE(sentCount(QZA_GameView::kReadyReq, 1));
    EXPECT_EQ(sent(QZA_GameView::kReadyReq).size(), 1u);
    EXPECT_FALSE(screen()->GetExitButton()->isVisible());
    EXPECT_EQ(screen()->GetExitButton()->getPosition(), eng::Vec2(1280 - 52, 680)) << "a window narrower than 1680";
    EXPECT_TRUE(screen()->GetMatchedTitle()->isVisible());
    EXPECT_FALSE(screen()->GetMatchingTitle()->isVisible());
    EXPECT_EQ(screen()->GetReel(), nullptr);
    ASSERT_NE(screen()->GetAvatar(0), nullptr);
    ASSERT_NE(screen()->GetAvatar(1), nullptr);

    ASSERT_NO_FATAL_FAILURE(leaves(tablesession::kOtherId));
    EXPECT_EQ(screen()->GetAvatar(0), nullptr);
    ASSERT_NE(screen()->GetReel(), nullptr);
    EXPECT_EQ(screen()->GetReel()->getName(), Mancala_SearchPlayer::kReelName);
    EXPECT_TRUE(screen()->GetExitButton()->isVisible());
    EXPECT_EQ(screen()->GetOpponentNode()->getChildByName(Mancala_SearchPlayer::kCircleName) != nullptr, true);
    ASSERT_NO_FATAL_FAILURE(arrives(tablesession::Other(1)));
    ASSERT_TRUE(sentCount(QZA_GameView::kReadyReq, 2));
    EXPECT_EQ(screen()->GetReel(), nullptr);
    EXPECT_NE(screen()->GetAvatar(0), nullptr);
    EXPECT_NE(screen()->GetOpponentNode()->getChildByName("txtWinRate0"), nullptr);

    // The start: the lock stays up through the screen's animation.
    model()->GetClientPlayer(1)->cReady = 1;
    ASSERT_TRUE(deliver(ck::start(0, 1, 0)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    EXPECT_EQ(screen()->GetPot(), 2 * kStake);
    host.stepSeconds(2.0);
    // Colours (1, 0): blue for server seat 0, the own one on the left.
    EXPECT_EQ(screen()->getChildByName("Root")->getChildByName("badgeBlue") != nullptr, true);
    EXPECT_EQ(screen()->GetOpponentNode()->getChildByName("badgeRed") != nullptr, true);
    server.main().feed(eng::test::tcpFrame(ck::board(board)));
    ASSERT_TRUE(host.pumpUntil([] { return game()->GetQueuedMsgCount() == 1; })) << "the board waits behind the lock";
    host.stepSeconds(1.8);
    const int early = std::stoi("0" + screen()->GetPotLabel()->getString());
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 2 * kStake);
    VexaUserIcon* own = screen()->GetAvatar(1);
    eng::RefPtr<VexaUserIcon> keep(own);
    double gone = -1;
    for (int i = 0; i < 60 * 6 && gone < 0; ++i) {
        host.step(1);
        if (!screen())
            gone = 0;
    }
    ASSERT_EQ(gone, 0) << "the screen removed itself";
    EXPECT_EQ(own->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(-520, -277));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    EXPECT_TRUE(game()->GetPlayerInfo(1)->isVisible());
    ASSERT_NE(game()->GetTipsNode(), nullptr);
    EXPECT_TRUE(game()->GetTipsNode()->isVisible()) << "the bag's tip after the flight";
    // The tip lies on the table background, 350 from its left and 60 below its top.
    ASSERT_EQ(game()->GetTipsNode()->getParent(), game()->GetBackground());
    EXPECT_EQ(game()->GetTipsNode()->getLocalZOrder(), 100);
    EXPECT_EQ(game()->GetTipsNode()->getPosition(),
              eng::Vec2(350, game()->GetBackground()->getContentSize().height - 60));
    host.stepSeconds(0.2);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    ASSERT_TRUE(host.pumpUntil([] { return game()->GetQueuedMsgCount() == 0; }));
    EXPECT_EQ(held().counts(0), board.counts(0));

    // The prize is twice the stake; the bag toggles its tip, which hides by itself after 3 s.
    EXPECT_EQ(game()->GetPrizeLabel()->getString(), BaseGlobal::GetMonyString(2 * kStake, 0, false));
    host.stepSeconds(3.0);
    EXPECT_FALSE(game()->GetTipsNode()->isVisible());
    ASSERT_TRUE(tapBag());
    EXPECT_TRUE(game()->GetTipsNode()->isVisible());
    ASSERT_TRUE(tapBag());
    EXPECT_FALSE(game()->GetTipsNode()->isVisible());
    ASSERT_TRUE(tapBag());
    host.stepSeconds(3.1);
    EXPECT_FALSE(game()->GetTipsNode()->isVisible());
}

// The pot rolls 1/80 of itself per step and ends on the pot.
TEST_F(CongklakMatchingTest, PotRollsUpToTwiceTheStake)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_TRUE(deliver(ck::start(0)));
    Mancala_SearchPlayer* matching = screen();
    ASSERT_NE(matching, nullptr);
    eng::RefPtr<Mancala_SearchPlayer> keep(matching);
    matching->RollNum(0);
    EXPECT_EQ(matching->GetPotLabel()->getString(), std::to_string(2 * kStake / 80));
    matching->RollNum(0);
    EXPECT_EQ(matching->GetPotLabel()->getString(), std::to_string(2 * kStake * 2 / 80));
    for (int i = 0; i < 100; ++i)
        matching->RollNum(0);
    EXPECT_EQ(matching->GetPotLabel()->getString(), std::to_string(2 * kStake));
}

// The own player first: the reel spins for the opponent and the dots run both, neither, the
// second, both; the opponent's arrival reports ready once and takes the reel away.
TEST(CongklakMatchingScreen, OwnPlayerFirstThenTheOpponent)
{
    eng::test::Host host;
    ResetConfState();
    GameSceneBase::m_ptSceneMid = eng::Vec2(640, 360);
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iMyServerPos = 0;
    table->GetServerPlayer(0)->iServerPos = 0;
    table->GetServerPlayer(0)->iUserID = tablesession::kOwnId;
    table->SetClientTablePlayer(0);
    CongklakRecorder recorder;
    Mancala_SearchPlayer* matching = Mancala_SearchPlayer::create();
    matching->initGameResult(&recorder);
    host.add(matching);
    matching->AddPlayer(1);
    ASSERT_NE(matching->GetReel(), nullptr);
    EXPECT_TRUE(matching->GetExitButton()->isVisible());
    const struct {
        bool second, third;
    } dots[] = {{false, false}, {true, false}, {true, true}, {false, false}};
    for (const auto& d : dots) {
        host.stepSeconds(0.5);
        EXPECT_TRUE(matching->GetDot(0)->isVisible());
        EXPECT_EQ(matching->GetDot(1)->isVisible(), d.second);
        EXPECT_EQ(matching->GetDot(2)->isVisible(), d.third);
    }
    // While the opponent is sought the exit button leaves.
    ASSERT_TRUE(host.tapOn(matching->GetExitButton()));
    EXPECT_EQ(recorder.count("leave"), 1);
    table->GetServerPlayer(1)->iServerPos = 1;
    table->GetServerPlayer(1)->iUserID = tablesession::kOtherId;
    table->SetClientTablePlayer(1);
    matching->AddPlayer(0);
    EXPECT_EQ(recorder.count("start"), 1);
    EXPECT_EQ(recorder.count("kickout"), 0);
    EXPECT_EQ(matching->GetReel(), nullptr);
    EXPECT_FALSE(matching->GetExitButton()->isVisible());
    EXPECT_FALSE(matching->GetDot(0)->isVisible());
    EXPECT_FALSE(host.tapOn(matching->GetExitButton())) << "the hidden exit takes no tap";
    EXPECT_EQ(recorder.count("leave"), 1);
    table->Reset();
    ResetConfState();
}

// The opponent seated without the own player breaks the match: reported, no ready.
TEST(CongklakMatchingScreen, OpponentWithoutTheOwnPlayerReportsAndSendsNoReady)
{
    eng::test::Host host;
    ResetConfState();
    GameSceneBase::m_ptSceneMid = eng::Vec2(640, 360);
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iMyServerPos = 0;
    table->GetServerPlayer(1)->iServerPos = 1;
    table->GetServerPlayer(1)->iUserID = tablesession::kOtherId;
    table->SetClientTablePlayer(1);
    ASSERT_NE(table->GetClientPlayer(0), nullptr);
    ASSERT_EQ(table->GetClientPlayer(1), nullptr);
    CongklakRecorder recorder;
    Mancala_SearchPlayer* matching = Mancala_SearchPlayer::create();
    matching->initGameResult(&recorder);
    host.add(matching);
    matching->AddPlayer(0);
    EXPECT_EQ(recorder.count("aniError"), 1);
    EXPECT_EQ(recorder.count("start"), 0);
    matching->AddPlayer(0);
    EXPECT_EQ(recorder.count("aniError"), 1) << "a seat is shown once";
    table->Reset();
    ResetConfState();
}

// A watcher: sit-down buttons on the empty seats, badges where a player sits; a start does not
// leave the lock up behind a screen that shows nothing.
TEST_F(CongklakMatchingTest, WatcherSeesSitDownButtonsAndTheLockStaysBalanced)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    model()->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    ASSERT_NO_FATAL_FAILURE(leaves(tablesession::kOtherId));
    ns_mancala::Mancala_GameTopLayer* bar = game()->GetGameTopLayer();
    ns_mancala::Mancala_GameInfoLayer* badges = game()->GetGameInfoLayer();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(badges, nullptr);
    EXPECT_NE(bar->GetSitDownButton(0), nullptr);
    EXPECT_EQ(bar->GetSitDownButton(1), nullptr);
    EXPECT_EQ(badges->GetSeatIcon(0), nullptr);
    EXPECT_NE(badges->GetSeatIcon(1), nullptr);

    ASSERT_TRUE(deliver(ck::start(1)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    ASSERT_TRUE(deliver(ck::board(board)));

    if (screen())
        screen()->removeFromParent();
    CountingMancalaView::calls.clear();
    ASSERT_TRUE(host.click(bar->GetSitDownButton(0)));
    ASSERT_FALSE(CountingMancalaView::calls.empty());
    EXPECT_EQ(CountingMancalaView::calls[0], "changeTable:1");

    // Seated again: a seat shows its badge exactly when it has no panel, and no button.
    model()->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    ASSERT_NO_FATAL_FAILURE(arrives(tablesession::Other(1)));
    EXPECT_EQ(bar->GetSitDownButton(0), nullptr);
    EXPECT_EQ(badges->GetSeatIcon(0), nullptr);
    EXPECT_EQ(badges->GetSeatIcon(1), nullptr);
}

} // namespace
