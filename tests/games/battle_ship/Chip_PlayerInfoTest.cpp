/*
 * Exercises the panel that shows one player: its place and name, avatar, countdown, money change,
 * state marks, emotes and head effects. open() connects a panel to the fixture's frame, which
 * records what the panel asks for, such as details, an automatic shot or automatic play; take()
 * hands over those calls for comparison. Client seat 1 is the player's own panel and 0 the
 * opponent's, and several features work on one of the two only. Timed effects are checked by
 * stepping the host's clock. The end mark toggle is static and so shared by all panels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "framework/BaseGlobal.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "engine/spine/SkeletonAnimation.h"
#include "scene/VexaUserIcon.h"
#include "support/Recorders.h"
#include "support/SheetFrames.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using ns_battle_ship::Chip_PlayerInfo;

class ChipPlayerInfoTest : public ChipScreenFixture {
protected:
    ChipPlayerInfoTest()
    {
        provideSounds({"sound/time_out.mp3"});
        addGameSheets();
        // Being static, the toggle would otherwise keep the value the previous test left, and the
        // checks on it would depend on the test order.
        Chip_PlayerInfo::SetEndMarkToggle(false);
    }
    // Initialises the panel with its seat, frame and game before it joins the scene. The host's
    // scene holds the panel, so tests just keep the plain pointer.
    Chip_PlayerInfo* open(int clientSeat)
    {
        Chip_PlayerInfo* panel = Chip_PlayerInfo::create();
        panel->initPlayerInfo(clientSeat, 1, &frame, &chip);
        host.add(panel, 10);
        return panel;
    }
    // Counts direct children named "face"; emotes remove themselves, so the number falls back to 0
    // without a call.
    int faces(Chip_PlayerInfo* panel) const
    {
        int n = 0;
        for (eng::Node* child : panel->GetContainer()->getChildren())
            n += child->getName() == "face" ? 1 : 0;
        return n;
    }
    // Needs a ready mark to be present. A mark without dots, such as the one for a player who is
    // ready, counts as 0.
    int visibleWaitingDots(Chip_PlayerInfo* panel) const
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            eng::Node* dot = panel->GetReadyMark()->getChildByName("pSp_" + std::to_string(i));
            n += dot && dot->isVisible() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ChipPlayerInfoTest, PanelsStandAtTheirSeatsShowThePlayerAndOpenDetailsFromTheHead)
{
    // Seats other than 0 and 1 have no place on the table and are put far off the screen at
    // -10000.
    struct Case {
        int seat;
        eng::Vec2 place;
    } cases[] = {{0, {72, 1216}}, {1, {72, 85}}, {2, {-10000, -10000}}, {-1, {-10000, -10000}}};
    for (const Case& c : cases)
        EXPECT_EQ(Chip_PlayerInfo::GetPosition(c.seat, 7), c.place) << c.seat;

    Chip_PlayerInfo* own = open(1);
    Chip_PlayerInfo* other = open(0);
    EXPECT_EQ(own->getPosition(), eng::Vec2(72, 85));
    EXPECT_EQ(own->GetNameLabel()->getColor(), eng::Color3B(170, 48, 0));
    EXPECT_EQ(other->GetNameLabel()->getColor(), eng::Color3B(5, 66, 176));
    EXPECT_EQ(own->GetHead()->getOpacity(), 0) << "only the touch target";

    // Null player data must be accepted and must not create an avatar.
    own->SetPlayerInfo(nullptr);
    EXPECT_EQ(own->GetAvatar(), nullptr);
    // Server and client seats differ: server seat 0 sits on client seat 1 here, and server seat 1
    // on client seat 0.
    own->SetPlayerInfo(seat(0, 11, "Me"));
    other->SetPlayerInfo(seat(1, 12, "Opponent"));
    VexaUserIcon* first = own->GetAvatar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(own->GetNameLabel()->getString(), "Me");
    EXPECT_EQ(other->GetServerSeat(), 1);
    // A second player on the same panel changes the name but not the avatar node.
    own->SetPlayerInfo(seat(0, 13, "Again"));
    EXPECT_EQ(own->GetAvatar(), first) << "the first avatar stays";
    EXPECT_EQ(own->GetNameLabel()->getString(), "Again");

    host.tap(eng::Vec2(72, 85));
    host.tap(eng::Vec2(72, 1216 + 10));
    host.tap(eng::Vec2(300, 85)); // beside the head
    // The calls carry the client seat, in the order of the taps; the third tap, at x = 300, adds
    // none.
    EXPECT_EQ(frame.take(), (std::vector<std::string>{"details:1", "details:0"}));
}

TEST_F(ChipPlayerInfoTest, OwnCountdownTicksItsLastSecondsThenPlaysAutomatically)
{
    table->m_iTableState = 3;
    Chip_PlayerInfo* own = open(1);
    Chip_PlayerInfo* other = open(0);
    own->SetSendCardTime(6, 15, 0);
    // Both panels count down alike, so the four ticks and the single automatic shot below also
    // prove that the opponent's panel makes no sound and sends nothing.
    other->SetSendCardTime(6, 15, 0);
    eng::test::AudioRecorder audio;
    host.stepSeconds(5.5);
    EXPECT_EQ(own->GetCountdown(), 1);
    EXPECT_EQ(countOf(sounds(audio), "time_out.mp3"), 4) << "at 4, 3, 2 and 1";
    EXPECT_TRUE(frame.calls.empty());
    // 6.5 s in total, past the 6 s of the countdown. The shot is sent first, then automatic play
    // is switched on.
    host.stepSeconds(1.0);
    EXPECT_EQ(frame.take(), (std::vector<std::string>{"autoSend", "tuoguan:1"})) << "only the own seat acts";
    host.stepSeconds(3.0);
    EXPECT_TRUE(frame.calls.empty()) << "the countdown ended";

    // The third argument is a delay for an automatic shot that does not wait for the countdown: it
    // comes after 0.5 s of the 10 s, and without switching automatic play on again.
    own->SetSendCardTime(10, 15, 0.5f);
    host.stepSeconds(0.6);
    EXPECT_EQ(frame.take(), (std::vector<std::string>{"autoSend"})) << "the automatic shot after its delay";
    // A time of 0 stops the countdown. The 12 s that follow are longer than the 10 s that were
    // set, so a timer still running would show.
    own->SetSendCardTime(0, 15, 0);
    host.stepSeconds(12);
    EXPECT_TRUE(frame.calls.empty()) << "stopped";
}

TEST_F(ChipPlayerInfoTest, MoneyChangeRisesAndGoes)
{
    Chip_PlayerInfo* panel = open(1);
    // A change of 0 shows no label.
    panel->UpdateMoney(100, 0);
    EXPECT_EQ(panel->GetMoneyLabel(), nullptr);
    panel->UpdateMoney(100, 1500);
    ASSERT_NE(panel->GetMoneyLabel(), nullptr);
    // The panel adds the plus sign itself for a gain; a loss is shown just as GetMonyString writes
    // it.
    EXPECT_EQ(panel->GetMoneyLabel()->getString(), "+" + BaseGlobal::GetMonyString(1500, 0, false));
    panel->UpdateMoney(100, -300);
    ASSERT_NE(panel->GetMoneyLabel(), nullptr);
    EXPECT_EQ(panel->GetMoneyLabel()->getString(), BaseGlobal::GetMonyString(-300, 0, false));
    // If the label for +1500 had stayed beside the one for -300, the count would be 3.
    int labels = 0;
    for (eng::Node* child : panel->GetContainer()->getChildren())
        labels += child == panel->GetMoneyLabel() || dynamic_cast<eng::Label*>(child) ? 1 : 0;
    EXPECT_EQ(labels, 2) << "the name and one change";
    host.stepSeconds(0.8);
    EXPECT_GT(panel->GetMoneyLabel()->getPositionY(), -60.0f);
    // After 1.6 s in total the label has removed itself, and the getter must return null rather
    // than an old pointer.
    host.stepSeconds(0.8);
    EXPECT_EQ(panel->GetMoneyLabel(), nullptr);
}

TEST_F(ChipPlayerInfoTest, MarksComeAndGoOnTheirSeats)
{
    Chip_PlayerInfo* own = open(1);
    Chip_PlayerInfo* other = open(0);
    own->ShowTuoGuan(1);
    eng::Node* robot = own->GetTuoGuanMark();
    ASSERT_NE(robot, nullptr);
    // 1 and 2 both mean shown, and the second call keeps the same node; 0 removes it.
    own->ShowTuoGuan(2);
    EXPECT_EQ(own->GetTuoGuanMark(), robot) << "shown once";
    other->ShowTuoGuan(1);
    EXPECT_EQ(other->GetTuoGuanMark(), nullptr);
    own->ShowTuoGuan(0);
    EXPECT_EQ(own->GetTuoGuanMark(), nullptr);

    own->ShowMoveReady(1);
    EXPECT_EQ(own->GetReadyMark(), nullptr) << "the opponent's panel only";
    // 0 shows the waiting mark with its dots, 1 the ready mark, and -1 removes either.
    other->ShowMoveReady(0);
    ASSERT_NE(other->GetReadyMark(), nullptr);
    EXPECT_EQ(other->GetReadyMark()->getPosition(), eng::Vec2(37, 30));
    std::vector<int> dots;
    // The dots are read before each step of 0.5 s: all three at the start, then 1, 2, 3 and again
    // 1.
    for (int i = 0; i < 5; ++i) {
        dots.push_back(visibleWaitingDots(other));
        host.stepSeconds(0.5);
    }
    EXPECT_EQ(dots, (std::vector<int>{3, 1, 2, 3, 1}));
    other->ShowMoveReady(1);
    ASSERT_NE(other->GetReadyMark(), nullptr);
    EXPECT_EQ(other->GetReadyMark()->getChildrenCount(), 0u) << "the ready mark";
    other->ShowMoveReady(-1);
    EXPECT_EQ(other->GetReadyMark(), nullptr);

    // Each call with 3 flips the shared toggle, so the first gives true and the second false.
    own->ShowGameEndAuto(3);
    EXPECT_TRUE(Chip_PlayerInfo::GetEndMarkToggle());
    ASSERT_NE(own->GetEndMark(), nullptr);
    EXPECT_EQ(own->GetEndMark()->getPosition(), eng::Vec2(51, 44));
    own->ShowGameEndAuto(3);
    EXPECT_FALSE(Chip_PlayerInfo::GetEndMarkToggle()) << "a second stand-up turns the toggle back";
    own->ShowGameEndAuto(0);
    EXPECT_EQ(own->GetEndMark(), nullptr);

    // Puts the marks and the money label back, so that ResetPlayerInfo has something to remove on
    // both panels.
    own->ShowTuoGuan(1);
    own->ShowGameEndAuto(1);
    own->UpdateMoney(0, 10);
    other->ShowMoveReady(0);
    own->ResetPlayerInfo();
    other->ResetPlayerInfo();
    EXPECT_EQ(own->GetTuoGuanMark(), nullptr);
    EXPECT_EQ(own->GetEndMark(), nullptr);
    EXPECT_EQ(own->GetMoneyLabel(), nullptr);
    EXPECT_EQ(other->GetReadyMark(), nullptr);
}

TEST_F(ChipPlayerInfoTest, FaceEmotesOfTheTableFlyAwayAndRemoveThemselves)
{
    Chip_PlayerInfo* panel = open(1);
    // Ids 1, 6, 8 and 10 show a face; 0, 5, 7, 11 and -1 are ignored, and show = false gives no
    // face.
    struct Case {
        int id;
        bool show;
        int faces;
    } cases[] = {{1, true, 1}, {6, true, 1}, {8, true, 1}, {10, true, 1}, {0, true, 0}, {5, true, 0},
                 {7, true, 0},  {11, true, 0}, {-1, true, 0}, {2, false, 0}};
    for (const Case& c : cases) {
        panel->ShowMyFaceAni(c.id, c.show, 0);
        EXPECT_EQ(faces(panel), c.faces) << c.id;
        // Also keeps the cases apart: a face left from one would be counted in the next.
        host.stepSeconds(2.0);
        EXPECT_EQ(faces(panel), 0) << c.id << " removes itself";
    }
}

TEST_F(ChipPlayerInfoTest, HeadPulsesAndRestartsFromFullSize)
{
    Chip_PlayerInfo* panel = open(0);
    panel->ActionHead();
    // Close to the peak of the pulse, where the scale is about 1.2.
    host.stepSeconds(0.15);
    EXPECT_NEAR(panel->GetContainer()->getScale(), 1.2f, 0.02f);
    // Restarting here without the reset to 1.0 would build the new pulse on the enlarged head.
    panel->ActionHead();
    EXPECT_FLOAT_EQ(panel->GetContainer()->getScale(), 1.0f) << "the running pulse stops";
    host.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->GetContainer()->getScale(), 1.0f);
}

TEST_F(ChipPlayerInfoTest, TheHeadLightPlaysOnceOverTheAvatarAndGoesAfterIt)
{
    Chip_PlayerInfo* panel = open(1);
    eng::test::LogRecorder log;
    panel->ShowLight();
    EXPECT_TRUE(log.contains("ShowLight"));
    auto* light = dynamic_cast<eng::spine::SkeletonAnimation*>(panel->GetContainer()->getChildByName("light"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 100);
    ASSERT_NE(light->getCurrent(0), nullptr);
    EXPECT_EQ(light->getCurrent(0)->getAnimationName(), "fanqi_txguangxiao");
    EXPECT_FALSE(light->getCurrent(0)->getLoop());
    // The light goes at about 0.9 s: it is still there at 0.85 s and gone at 0.95 s.
    host.stepSeconds(0.85); // the animation lasts 0.8 s
    EXPECT_NE(panel->GetContainer()->getChildByName("light"), nullptr) << "kept 0.1 s past its animation";
    host.stepSeconds(0.1);
    EXPECT_EQ(panel->GetContainer()->getChildByName("light"), nullptr);
}

} // namespace
} // namespace chipscreens
