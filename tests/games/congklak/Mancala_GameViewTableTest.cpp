/*
 * Drives a match through server messages and checks what the table view draws: the two turn
 * markers on the background picture and the number that rises when seeds are captured. Messages
 * name server seats while the getters take client seats, and here server seat 0 is client seat 1,
 * the own one. Timed effects are advanced by stepping the host, so the order of deliveries and
 * steps matters.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "scene/QZSpineCache.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;

// The running animation of a marker and whether it loops: "" when none runs.
std::string playing(eng::spine::SkeletonAnimation* marker)
{
    // A null marker and an idle track 0 both give "", so callers need no null check of their own.
    eng::spine::TrackEntry* entry = marker ? marker->getCurrent(0) : nullptr;
    if (!entry)
        return "";
    // The suffix makes one comparison cover name and looping: "1_huang loop" while the turn lasts,
    // plain "stop" for an animation that plays once.
    return entry->getAnimationName() + (entry->getLoop() ? " loop" : "");
}

// The table picture at the back; the markers stand on it and show whose turn it is.
TEST_F(CongklakMatchTest, TurnMarkersFollowTheTurnOnTheTablePicture)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    eng::Sprite* background = game()->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), -100);
    EXPECT_EQ(background->getContentSize(), eng::Size(1280, 720)) << "the shipped table picture";
    for (const char* spine : {"Ckk_eff_spine_kelvo_txtx", "Ckk_eff_spine_bsq_cz", "Ckk_eff_spine_bsq_zq"})
        EXPECT_TRUE(QZSpineCache::GetInstance()->HasKey(spine)) << spine;
    eng::spine::SkeletonAnimation* own = game()->GetTurnMarker(1);
    eng::spine::SkeletonAnimation* other = game()->GetTurnMarker(0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(own->getParent(), background);
    EXPECT_EQ(own->getPosition(), eng::Vec2(403, 85));
    EXPECT_EQ(other->getPosition(), eng::Vec2(1186, 646));
    EXPECT_FALSE(own->isVisible());
    EXPECT_FALSE(other->isVisible());

    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(deliver(ck::turn(0)));
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(playing(own), "1_huang loop");
    EXPECT_FALSE(other->isVisible());
    // The turn banner holds the message lock for a second; stepping past it lets the next turn
    // message be handled.
    host.stepSeconds(1.1);
    ASSERT_TRUE(deliver(ck::turn(1)));
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(playing(other), "1_lan loop");
    EXPECT_EQ(playing(own), "stop");
    host.stepSeconds(1.1);

    // The opponent's marker was the last one running, so the own loop after this re-login must
    // come from the message itself.
    ck::Board now;
    now.at(0, 2, 0) = 4;
    now.at(1, 3, 1) = 4;
    ASSERT_TRUE(deliver(ck::relogin(3, 3, 0, 2, now)));
    EXPECT_EQ(playing(own), "1_huang loop");

    ASSERT_TRUE(deliver(ck::result(ck::Result())));
    EXPECT_EQ(playing(own), "stop");
    EXPECT_EQ(playing(other), "stop");
}

// A capture of more than one seed rises as "+N" over the own store; the store's count is shown
// once the number has faded in.
TEST_F(CongklakMatchTest, CaptureCountRisesOverTheOwnStore)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    // Two seeds from pit 0 end in empty pit 2, opposite the other side's pit 4: its 4 seeds plus
    // the last one sown make 5.
    board = ck::Board();
    board.at(0, 0, 0) = 2;
    board.at(0, 5, 0) = 1;
    board.at(1, 4, 1) = 4;
    ASSERT_NO_FATAL_FAILURE(startMatch());
    eng::Label* own = game()->GetFlyCountLabel(1);
    eng::Label* other = game()->GetFlyCountLabel(0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    EXPECT_EQ(own->getPosition(), mid + eng::Vec2(-530, -120));
    EXPECT_EQ(other->getPosition(), mid + eng::Vec2(530, -120));
    EXPECT_EQ(own->getOpacity(), 0);

    ASSERT_TRUE(deliver(ck::step({0, 0, 1, 0, 0}, board)));
    // The step message carries the board before the move, so the expected board is sown only after
    // that message is built.
    const ck::Board::Sowing sowing = board.sow(0, 0, 0);
    ASSERT_TRUE(sowing.capture);
    // Stops at the very step that sets the text, at most 600 steps on, so the times below count
    // from there.
    for (int i = 0; i < 60 * 10 && own->getString() != "+5"; ++i)
        host.step(1);
    ASSERT_EQ(own->getString(), "+5");
    // The number is set while the store still shows 0; 0.15 s later it is opaque and the store
    // shows 5.
    EXPECT_EQ(game()->GetTableLayer()->GetCount(1, 7), 0);
    host.stepSeconds(0.15);
    EXPECT_EQ(own->getOpacity(), 255);
    EXPECT_EQ(game()->GetTableLayer()->GetCount(1, 7), 5);
    // One second in, the label has climbed 25 units, from -120 to -95 off the middle, with x
    // unchanged.
    host.stepSeconds(0.85);
    EXPECT_NEAR(own->getPosition().y, mid.y - 95, 0.5);
    EXPECT_EQ(own->getPosition().x, mid.x - 530);
    host.stepSeconds(0.7);
    EXPECT_EQ(own->getOpacity(), 0);
    EXPECT_EQ(other->getString(), "0");
    ASSERT_TRUE(stepEnds(1));
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

} // namespace
