/*
 * Checks the widget that shows one seat of the table: its countdown and automatic play, avatar,
 * coins, card count, shown hand, place on the screen and passing effects. seat() builds a widget,
 * links it to the recorder vudu and, when given a user id, fills it from the table record. Tests
 * then call the widget, let time pass through the host, and compare its nodes with what vudu
 * collected: view calls in calls, finished animations in reports. Table state and player count
 * live in the shared info, so tests change them there to switch the widget's behaviour.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "backend/QZOsApiBase.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "support/PlatformRecorders.h"
#include "support/Recorders.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_PlayerInfo;
using vuduplus::Card;
using vuduplus::kBomb;
using vuduplus::kVudu;

namespace {

using Reports = std::vector<std::pair<int, int>>;

class VuduPlusPlayerInfoTest : public vuduplus::VuduPlusFixture {
protected:
    VuduPlusPlayerInfoTest()
    {
        info->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        // With the own player at server seat 1, which is also the own client seat, both numberings
        // agree. seat() relies on this when it uses the client seat as index into the server
        // records.
        info->m_iMyServerPos = 1;
        provideSounds({"sounds/game_vudu_countdown.mp3"});
    }

    // A seat widget for a client seat, filled from the record of the same server seat.
    VuduPlus_PlayerInfo* seat(int clientSeat, int userId = 0, const char* nick = "player", int vip = 0)
    {
        auto* widget = VuduPlus_PlayerInfo::create();
        widget->initPlayerInfo(clientSeat, clientSeat == 1, &vudu);
        host.add(widget, 4);
        // Without a user id the widget stays unfilled, which is how a test gets an empty seat.
        if (userId != 0) {
            seatPlayer(clientSeat, userId, nick);
            QZA_PlayerNode& record = info->m_PlayerNode[clientSeat];
            record.lCoins = 125000;
            record.cVipLevel = static_cast<int8_t>(vip);
            widget->SetPlayerInfo(&record);
        }
        return widget;
    }
    static int countdownSounds(const eng::test::AudioRecorder& audio)
    {
        // Counts plays of the countdown sound alone, so other sounds of the widget do not disturb
        // the result.
        int n = 0;
        for (const auto& entry : audio.entries())
            n += entry.call == "play2d" && entry.file.find("sounds/game_vudu_countdown.mp3") != std::string::npos;
        return n;
    }
    static std::vector<char> bytes(const std::vector<int>& cards) { return std::vector<char>(cards.begin(), cards.end()); }
};

TEST_F(VuduPlusPlayerInfoTest, AnOwnCountdownWarnsVibratesOnceAndPlaysForThePlayerAtZero)
{
    // The device bridge of the app, so the vibration reaches the stand-in Java side.
    OsApiCommon::shareOsApiCommon(QZOsApiBase::shareOsApi());
    // Vibration is a player setting; it is switched on here because the test expects one.
    AudioMgr::getInstance()->m_iVibrationFlag = 1;
    VuduPlus_PlayerInfo* own = seat(1, 5001, "Me");
    eng::test::AudioRecorder audio;
    eng::test::JavaCallRecorder java;
    // A zero second argument asks for the visible countdown with ring and number; a positive one
    // asks for a silent delay, as a later test shows.
    own->SetSendCardTime(5, 0);
    ASSERT_NE(nullptr, own->GetCountLabel());
    ASSERT_NE(nullptr, own->GetProgress());
    EXPECT_TRUE(own->GetTurnGlow()->isVisible());
    EXPECT_EQ("5", own->GetCountLabel()->getString());
    // What changes, frame by frame, until the countdown is over.
    std::vector<std::string> events;
    // Starts at the number already on show, so the first event logged is the change to 4.
    std::string label = "5";
    int sounds = 0, vibrations = 0;
    // 330 steps are the five seconds plus half a second, which leaves room for the calls made at
    // zero.
    for (int frame = 0; frame < 60 * 5 + 30; ++frame) {
        host.step();
        // The label is gone once the countdown ends; reading that as an empty text turns its
        // removal into the event "label ".
        const std::string now = own->GetCountLabel() ? own->GetCountLabel()->getString() : "";
        if (now != label)
            events.push_back("label " + now);
        label = now;
        // Adds one event for each new play, so two sounds within one frame would show up as two
        // entries and fail the comparison.
        for (; sounds < countdownSounds(audio); ++sounds)
            events.push_back("sound");
        for (; vibrations < java.count("Vibrator"); ++vibrations)
            events.push_back("vibrate");
        for (const std::string& call : vudu.take())
            events.push_back(call);
    }
    // Within a frame the loop looks for sounds before vibrations. "vibrate" ahead of the first
    // "sound" therefore means that the vibration came in an earlier frame. At zero the card is
    // played first, then automatic play is switched on.
    EXPECT_EQ((std::vector<std::string>{"label 4", "label 3", "vibrate", "sound", "label 2", "sound", "label 1",
                                        "sound", "label ", "autoSend", "tuoguan:1"}),
              events);
    ASSERT_EQ(1, java.count("Vibrator"));
    EXPECT_EQ("300", java.calls("Vibrator")[0].args.at(0).asString());
    EXPECT_EQ(nullptr, own->GetProgress());
    EXPECT_EQ(nullptr, own->GetCountLabel());
    EXPECT_FALSE(own->GetTurnGlow()->isVisible());
    // Three more seconds would reveal a countdown that starts over or a second vibration.
    host.stepSeconds(3);
    EXPECT_TRUE(vudu.calls.empty()) << "the countdown stopped";
    EXPECT_EQ(1, java.count("Vibrator"));
}

TEST_F(VuduPlusPlayerInfoTest, ACountdownOnAnotherSeatOrOutsidePlayStaysSilent)
{
    struct Case {
        int clientSeat;
        int tableState;
        std::vector<std::string> calls;
    };
    // Another seat neither sounds nor plays a card. The own seat outside play loses just the
    // sound: at zero it still plays and turns automatic play on.
    for (const Case& c : {Case{2, QZA_TableInfo::TABLE_PLAYING, {}},
                          Case{1, QZA_TableInfo::TABLE_RESULT, {"autoSend", "tuoguan:1"}}}) {
        SCOPED_TRACE(c.clientSeat);
        info->m_iTableState = c.tableState;
        VuduPlus_PlayerInfo* widget = seat(c.clientSeat, 6000 + c.clientSeat);
        // A new recorder for each case starts the sound count at zero.
        eng::test::AudioRecorder audio;
        widget->SetSendCardTime(5, 0);
        host.stepSeconds(5.5);
        EXPECT_EQ(0, countdownSounds(audio));
        EXPECT_EQ(c.calls, vudu.take());
        // Taken out so that the first case's widget is not still running during the second.
        widget->removeFromParent();
    }
}

TEST_F(VuduPlusPlayerInfoTest, AnAutoPlayDelayOnlyGlowsThenPlaysOnce)
{
    VuduPlus_PlayerInfo* own = seat(1, 5001);
    // With a delay of 2 s the 10 s are not displayed: the seat glows, then plays once and, unlike
    // a countdown that ran out, does not switch automatic play on.
    own->SetSendCardTime(10, 2.0f);
    EXPECT_TRUE(own->GetTurnGlow()->isVisible());
    EXPECT_EQ(nullptr, own->GetProgress());
    EXPECT_EQ(nullptr, own->GetCountLabel());
    // 1.9 s and then 0.2 s bracket the delay of 2 s: nothing before it, one play after it.
    host.stepSeconds(1.9);
    EXPECT_TRUE(vudu.calls.empty());
    host.stepSeconds(0.2);
    EXPECT_EQ((std::vector<std::string>{"autoSend"}), vudu.take());
    EXPECT_FALSE(own->GetTurnGlow()->isVisible());
    host.stepSeconds(5);
    EXPECT_TRUE(vudu.calls.empty());

    own->SetSendCardTime(10, 2.0f);
    // The pending delay keeps running from the call before, so the play is still due 2 s after
    // that one.
    own->SetSendCardTime(0, 0); // clears the display and the countdown only
    EXPECT_FALSE(own->GetTurnGlow()->isVisible());
    EXPECT_EQ(0, own->GetLeftTime());
    EXPECT_EQ(0u, own->GetRingNode()->getChildrenCount());
    host.stepSeconds(1.9);
    EXPECT_TRUE(vudu.calls.empty());
    host.stepSeconds(0.2);
    EXPECT_EQ((std::vector<std::string>{"autoSend"}), vudu.take()) << "the automatic play still comes once";
    host.stepSeconds(10);
    EXPECT_TRUE(vudu.calls.empty());

    // With the guide flag set, a countdown for the own seat neither shows a ring nor ends in a
    // play, even after 5 s of a 3 s turn.
    info->m_cNewbieGuide = 1;
    own->SetSendCardTime(3, 0);
    EXPECT_TRUE(own->GetTurnGlow()->isVisible());
    EXPECT_EQ(nullptr, own->GetProgress()) << "the guide only glows";
    host.stepSeconds(5);
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(VuduPlusPlayerInfoTest, ARobotShowsItsMarkAndAPersonAnAvatar)
{
    // This user id marks a robot: it gets the automatic-play mask in place of an avatar.
    VuduPlus_PlayerInfo* robot = seat(0, VuduPlus_PlayerInfo::kRobotUserId, "Bot");
    EXPECT_EQ(nullptr, robot->GetUserIcon());
    ASSERT_NE(nullptr, robot->GetTuoGuanMask());
    EXPECT_TRUE(robot->GetTuoGuanMask()->isVisible());
    EXPECT_TRUE(robot->isVisible());

    VuduPlus_PlayerInfo* top = seat(3, 7777, "Alice", 3);
    EXPECT_NE(nullptr, top->GetUserIcon());
    EXPECT_EQ("Alice", top->GetNameLabel()->getString());
    EXPECT_FLOAT_EQ(108, top->GetNameLabel()->getPositionX());
    EXPECT_FLOAT_EQ(83, top->GetVipSprite()->getPositionX());
    EXPECT_FLOAT_EQ(26, top->GetVipSprite()->getPositionY());
    // The expected text comes from the shared formatter, so the test checks which amount is shown
    // and not how it is written.
    EXPECT_EQ(BaseGlobal::GetMonyString(125000, 0, false), top->GetMoneyLabel()->getString());
    EXPECT_EQ(3, top->GetServerSeat());

    VuduPlus_PlayerInfo* empty = seat(2);
    EXPECT_FALSE(empty->isVisible()) << "hidden until a player is shown";
    empty->SetPlayerInfo(nullptr);
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(VuduPlusPlayerInfoTest, TappingTheAvatarAsksForThePlayersDetails)
{
    VuduPlus_PlayerInfo* widget = seat(2, 7777);
    host.step();
    ASSERT_TRUE(host.tapNode("btnHead", widget));
    EXPECT_EQ((std::vector<std::string>{"details:2"}), vudu.take());
}

TEST_F(VuduPlusPlayerInfoTest, CoinsAndCardsHeld)
{
    VuduPlus_PlayerInfo* widget = seat(2, 7777);
    // A change of zero shows no floating amount.
    widget->UpdateMoney(500, 0);
    EXPECT_EQ("500", widget->GetMoneyLabel()->getString());
    EXPECT_EQ(nullptr, widget->GetAddMoneyLabel());
    // A negative total is shown as 0, while the change beside it keeps its sign.
    widget->UpdateMoney(-20, -40);
    EXPECT_EQ("0", widget->GetMoneyLabel()->getString());
    ASSERT_NE(nullptr, widget->GetAddMoneyLabel());
    EXPECT_EQ("-40", widget->GetAddMoneyLabel()->getString());
    host.stepSeconds(1.6);
    EXPECT_EQ(nullptr, widget->GetAddMoneyLabel());

    widget->UpdateCardNum(1, true);
    EXPECT_NE(nullptr, widget->GetLastCardHint());
    EXPECT_TRUE(widget->GetCardBack()->isVisible());
    EXPECT_FLOAT_EQ(27, widget->GetCardNumLabel()->getPositionX());
    widget->UpdateCardNum(1, false);
    EXPECT_NE(nullptr, widget->GetLastCardHint()) << "a shown hint stays";
    // 1 + 11 = 12 cards; with more than one card held, the last-card hint has to go.
    widget->AddCards(11);
    EXPECT_EQ("12", widget->GetCardNumLabel()->getString());
    EXPECT_EQ(nullptr, widget->GetLastCardHint());
    widget->UpdateCardNum(0, true);
    EXPECT_FALSE(widget->GetCardBack()->isVisible());
}

TEST_F(VuduPlusPlayerInfoTest, AShownHandFansTowardsTheTableAndReportsOnce)
{
    VuduPlus_PlayerInfo* right = seat(2, 200);
    std::vector<int> cards;
    // Twelve cards are two more than a row holds, so the layout has to start a second row.
    for (int i = 0; i < 12; ++i)
        cards.push_back(Card(i % 5, i + 1));
    right->ShowAllCards(bytes(cards), true);
    host.stepSeconds(0.3);
    const auto& sprites = right->GetResultCardNode()->getChildren();
    ASSERT_EQ(12u, sprites.size());
    EXPECT_EQ(eng::Vec2(0, 0), right->GetResultCardNode()->getChildByName("card_0")->getPosition());
    // The seat on the right side lays its cards to the left in steps of 31. Cards 0 to 9 fill the
    // first row; card 11 is the second of the next row, at -31 across and 73 lower.
    EXPECT_EQ(eng::Vec2(-31 * 9, 0), right->GetResultCardNode()->getChildByName("card_9")->getPosition());
    EXPECT_EQ(eng::Vec2(-31, -73), right->GetResultCardNode()->getChildByName("card_11")->getPosition());
    EXPECT_EQ(89, right->GetResultCardNode()->getChildByName("card_11")->getLocalZOrder());
    EXPECT_FALSE(right->GetCardBack()->isVisible());
    // The cards are laid out already, but the report waits for the end of the animation.
    EXPECT_TRUE(vudu.reports.empty());
    ASSERT_TRUE(host.runUntil([&] { return !vudu.reports.empty(); }, 200));
    // The extra two seconds would catch a second report.
    host.stepSeconds(2);
    EXPECT_EQ((Reports{{15, 0}}), vudu.reports);

    vudu.reports.clear();
    VuduPlus_PlayerInfo* left = seat(0, 100);
    // The score is 20 + 2 * 14 = 48, shown as a loss. The entries -1 and 5 add neither a sprite
    // nor points, which leaves two cards.
    left->ShowAllCards(bytes({kBomb, Card(0, 14), -1, 5}), false);
    auto* score = dynamic_cast<eng::Label*>(left->getChildByName("txtScore"));
    ASSERT_NE(nullptr, score);
    EXPECT_EQ("-48", score->getString()) << "bomb 20 and a doubled star 14";
    EXPECT_EQ(2u, left->GetResultCardNode()->getChildrenCount());
    host.stepSeconds(2);
    EXPECT_TRUE(vudu.reports.empty()) << "no report asked";

    // No time passes between the call and the check, so the report must come from within the call.
    // A caller waiting for each seat would otherwise hang on an empty hand.
    left->ShowAllCards({}, true);
    EXPECT_EQ((Reports{{14, 0}}), vudu.reports) << "nothing to show: at once";
    vudu.reports.clear();
    seat(1, 5001)->ShowAllCards(bytes({3}), true);
    EXPECT_EQ((Reports{{14, 0}}), vudu.reports) << "the own seat shows nothing and still reports";
}

TEST_F(VuduPlusPlayerInfoTest, SeatsSitByPlayerCount)
{
    const eng::Size win = winSize();
    const float cx = win.width / 2, cy = win.height / 2;
    VuduPlus_PlayerInfo* top = seat(3, 300);
    EXPECT_EQ(VuduPlus_PlayerInfo::GetPosition(3), top->getPosition());
    EXPECT_EQ(eng::Vec2(cx - 20, cy + 283), VuduPlus_PlayerInfo::GetPosition(3));
    EXPECT_EQ(eng::Vec2(125, cy - 222), VuduPlus_PlayerInfo::GetPosition(1));
    EXPECT_EQ(eng::Vec2(win.width - 125, cy + 88), VuduPlus_PlayerInfo::GetPosition(2));
    // A seat outside 0 to 3 is placed far off the screen.
    EXPECT_EQ(eng::Vec2(-10000, -10000), VuduPlus_PlayerInfo::GetPosition(4));

    // The screen position is separate from the client seat: client seat 3 moves to place 2, and
    // its card back and shown hand move to that side with it.
    top->ResetPositionWithPlayerNum(3); // client seat 2 empty: the right side
    EXPECT_EQ(2, top->GetScreenPosition());
    EXPECT_EQ(VuduPlus_PlayerInfo::GetPosition(2), top->getPosition());
    EXPECT_EQ(eng::Vec2(-100, 0), top->GetCardBack()->getPosition());
    EXPECT_EQ(top->GetCardBack()->getPosition(), top->GetResultCardNode()->getPosition());
    // The lookup depends on the player count and on who sits. While seat 0 is empty, client seat 3
    // gets the place of seat 0; once seat 0 is taken, it gets that of seat 2.
    info->m_iPlayerNum = 3;
    EXPECT_EQ(VuduPlus_PlayerInfo::GetPosition(0), VuduPlus_PlayerInfo::GetPositionGaming(3));

    VuduPlus_PlayerInfo* left = seat(0, 100);
    EXPECT_EQ(VuduPlus_PlayerInfo::GetPosition(2), VuduPlus_PlayerInfo::GetPositionGaming(3)) << "seat 0 sits";
    // With two players, client seat 0 moves to place 3, and its name and coins take that place's
    // layout. Four players bring it back to place 0.
    left->ResetPositionWithPlayerNum(2);
    EXPECT_EQ(3, left->GetScreenPosition());
    EXPECT_EQ(eng::Vec2(70, 26), left->GetNameLabel()->getPosition());
    EXPECT_EQ(eng::Vec2(138, -8), left->GetMoneyBg()->getPosition());
    left->ResetPositionWithPlayerNum(4);
    EXPECT_EQ(0, left->GetScreenPosition());
    EXPECT_EQ(eng::Vec2(100, 0), left->GetCardBack()->getPosition());
    EXPECT_EQ(eng::Vec2(0, -107), left->GetMoneyBg()->getPosition());
}

TEST_F(VuduPlusPlayerInfoTest, EffectsBubblesAndResetLeaveNothingBehind)
{
    VuduPlus_PlayerInfo* widget = seat(0, 100);
    // The baseline lets the next check notice any child added, whatever its name.
    const std::size_t before = widget->getChildrenCount();
    widget->PlayEffect14(true, 2);
    EXPECT_EQ(before, widget->getChildrenCount()) << "a count of 2 shows nothing";
    widget->PlayEffect14(true, 1);
    EXPECT_NE(nullptr, widget->getChildByName("sprCardAdd"));
    widget->ShowFaceAni(9);
    widget->ShowFaceAni(3);
    EXPECT_NE(nullptr, widget->getChildByName("eff_spine_a_ex_hello"));
    widget->ShowChatText("hello");
    auto* bubble = widget->getChildByName("imgWordBg");
    ASSERT_NE(nullptr, bubble);
    EXPECT_EQ(eng::Vec2(5, 70), bubble->getPosition());
    // The first bubble appears at 0 s and the second at 1 s. At 3.5 s the first has ended and one
    // is left; at 5 s the second, due to end at 4 s, is gone too.
    host.stepSeconds(1);
    widget->ShowChatText("again");
    EXPECT_EQ(2u, eng::test::findAll(widget, "imgWordBg").size()) << "each bubble lives its own 3 s";
    host.stepSeconds(2.5);
    EXPECT_EQ(1u, eng::test::findAll(widget, "imgWordBg").size());
    host.stepSeconds(1.5);
    EXPECT_EQ(nullptr, widget->getChildByName("imgWordBg"));
    EXPECT_EQ(nullptr, widget->getChildByName("sprCardAdd"));

    // Moves the widget away from its resting state first, so that each check after the reset has
    // something to undo.
    widget->UpdateCardNum(1, true);
    widget->ShowTuoGuan(1);
    widget->ShowMoney(false);
    widget->ResetPlayerInfo();
    EXPECT_EQ(0, widget->GetCardNum());
    EXPECT_EQ(nullptr, widget->GetLastCardHint());
    EXPECT_FALSE(widget->GetTuoGuanMask()->isVisible());
    EXPECT_TRUE(widget->GetNameLabel()->isVisible());
    EXPECT_TRUE(widget->GetMoneyBg()->isVisible());
}

} // namespace
