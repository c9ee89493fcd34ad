/*
 * Drives one seat widget at a time through its turn timer, robot mask, placement, card count,
 * coins, final cards and emotes. A test fills a server record with player(), hands it to a widget
 * made by seat(), and advances the host's clock. The widget answers through the shared vudu
 * recorder: calls holds actions such as "autoSend", reports holds the ends of card displays, and
 * take() returns the calls and empties them. Sounds and vibrations are captured separately.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "support/Recorders.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_PlayerInfo;
using vudulayers::Card;
using vudulayers::kVudu;

namespace {

class PlayerInfoTest : public vudulayers::VuduLayerFixture {
protected:
    PlayerInfoTest()
    {
        // Starts from the current services and replaces two of them, so the others keep working.
        // The switch reads as on, and each vibration's length lands in the vibrations list.
        BaseFuncServices services = BaseFunc::getServices();
        services.getVibrationSwitch = [] { return 1; };
        services.vibrator = [this](int ms) { vibrations.push_back(ms); };
        BaseFunc::setServices(services);
        // The countdown warning needs a table in play; a test that wants silence sets another
        // state.
        info->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        provideSounds({"sounds/game_vudu_countdown.mp3"});
    }

    // Writes the record straight into the server seat's slot. It does not assign a client seat: a
    // test that needs GetClientPlayer to find the player must also call SetClientTablePlayer.
    QZA_PlayerNode& player(int serverSeat, int userId, const char* nick, int vip = 0)
    {
        QZA_PlayerNode& node = info->m_PlayerNode[serverSeat];
        node.iUserID = userId;
        node.iServerPos = serverSeat;
        std::strncpy(node.szNickName, nick, sizeof(node.szNickName) - 1);
        node.lCoins = 125000;
        node.cVipLevel = static_cast<int8_t>(vip);
        return node;
    }
    // Client seat 1 is the own seat. The record is passed separately, so its server seat may
    // differ from clientSeat; without a record the widget stays hidden.
    DevaDariviz_PlayerInfo* seat(int clientSeat, QZA_PlayerNode* record = nullptr)
    {
        auto* widget = DevaDariviz_PlayerInfo::create();
        widget->initPlayerInfo(clientSeat, clientSeat == 1, &vudu);
        host.add(widget, 4);
        widget->SetPlayerInfo(record);
        return widget;
    }
    int countdownSounds(const eng::test::AudioRecorder& audio) const
    {
        int n = 0;
        // Each match adds 1. The file name is searched for as a part of the entry, so a path in
        // front of it does not matter.
        for (const auto& entry : audio.entries())
            n += entry.call == "play2d" && entry.file.find("sounds/game_vudu_countdown.mp3") != std::string::npos;
        return n;
    }
    float cx() const { return winSize().width / 2; }
    float cy() const { return winSize().height / 2; }

    std::vector<int> vibrations;
};

TEST_F(PlayerInfoTest, AnOwnTurnCountsDownWarnsAndAutoPlaysAtZero)
{
    DevaDariviz_PlayerInfo* own = seat(1, &player(0, 5001, "Me"));
    eng::test::AudioRecorder audio;
    own->SetSendCardTime(15, 0);
    ASSERT_NE(nullptr, own->GetCountLabel());
    EXPECT_EQ("15", own->GetCountLabel()->getString());
    ASSERT_NE(nullptr, own->GetProgress());
    EXPECT_TRUE(own->GetTurnGlow()->isVisible());

    // The extra 0.01 s carries the clock just past the tick, so the label has already changed when
    // it is read.
    host.stepSeconds(1.01);
    EXPECT_EQ("14", own->GetCountLabel()->getString());
    host.stepSeconds(11);
    EXPECT_EQ("3", own->GetCountLabel()->getString());
    // 12.01 s have passed, 3 are left, and the single 300 ms vibration has been given. It is not
    // repeated at 2 and 1, as the later check shows.
    EXPECT_EQ((std::vector<int>{300}), vibrations);
    host.stepSeconds(0.1); // sounds start on the next tick of the sound queue
    EXPECT_EQ(1, countdownSounds(audio));
    EXPECT_TRUE(vudu.calls.empty());

    // This passes 15 s in total. At zero the card is played first and only then is auto-play
    // switched on, and the order of the two recorded calls is part of the check.
    host.stepSeconds(3);
    EXPECT_EQ(3, countdownSounds(audio)) << "at 3, 2 and 1";
    EXPECT_EQ((std::vector<int>{300}), vibrations);
    EXPECT_EQ((std::vector<std::string>{"autoSend", "tuoguan:1"}), vudu.take());
    EXPECT_EQ(nullptr, own->GetProgress());
    EXPECT_EQ(nullptr, own->GetCountLabel());
    EXPECT_FALSE(own->GetTurnGlow()->isVisible());
    host.stepSeconds(3);
    EXPECT_TRUE(vudu.calls.empty()) << "the timer stopped";
}

TEST_F(PlayerInfoTest, ACountdownOutsidePlayOrOnAnotherSeatStaysSilent)
{
    struct Case {
        int clientSeat;
        int tableState;
    };
    // The first case is another seat during play, the second the own seat after play. Each breaks
    // one of the two conditions for the warning while the number itself keeps running.
    for (const Case& c : {Case{2, QZA_TableInfo::TABLE_PLAYING}, Case{1, QZA_TableInfo::TABLE_RESULT}}) {
        SCOPED_TRACE(c.clientSeat);
        info->m_iTableState = c.tableState;
        vibrations.clear();
        DevaDariviz_PlayerInfo* widget = seat(c.clientSeat, &player(c.clientSeat, 6000 + c.clientSeat, "Other"));
        eng::test::AudioRecorder audio;
        widget->SetSendCardTime(5, 0);
        // 5 s less 4 leaves 1, so the moments for sounds at 3, 2 and 1 have passed by now; the
        // next wait runs past zero.
        host.stepSeconds(4.01);
        EXPECT_EQ("1", widget->GetCountLabel()->getString());
        host.stepSeconds(1.5);
        EXPECT_EQ(0, countdownSounds(audio));
        EXPECT_TRUE(vibrations.empty());
        if (c.clientSeat == 1)
            EXPECT_EQ((std::vector<std::string>{"autoSend", "tuoguan:1"}), vudu.take()) << "the time-out still plays";
        else
            EXPECT_TRUE(vudu.take().empty());
        widget->removeFromParent();
    }
}

TEST_F(PlayerInfoTest, AnAutoPlayedOwnTurnOnlyGlowsAndPlaysAfterTheDelay)
{
    DevaDariviz_PlayerInfo* own = seat(1, &player(0, 5001, "Me"));
    // A real delay as second argument replaces the countdown: the seat glows, and the card is
    // played after 1.5 s. The checks at 1.4 s and 1.6 s enclose that moment. "tuoguan:1" is absent
    // here, unlike after a normal time-out.
    own->SetSendCardTime(15, 1.5f);
    EXPECT_EQ(nullptr, own->GetProgress());
    EXPECT_EQ(nullptr, own->GetCountLabel());
    EXPECT_TRUE(own->GetTurnGlow()->isVisible());
    host.stepSeconds(1.4);
    EXPECT_TRUE(vudu.calls.empty());
    host.stepSeconds(0.2);
    EXPECT_EQ((std::vector<std::string>{"autoSend"}), vudu.take());
    EXPECT_FALSE(own->GetTurnGlow()->isVisible());
    host.stepSeconds(3);
    EXPECT_TRUE(vudu.calls.empty());

    own->SetSendCardTime(15, 0.005f);
    EXPECT_NE(nullptr, own->GetProgress()) << "a tiny delay gives the normal countdown";
    // A time of zero clears the running countdown. The 20 s wait outlasts the 15 s it had been
    // given, so a timer left behind would show up as a call.
    own->SetSendCardTime(0, 0);
    EXPECT_EQ(nullptr, own->GetProgress());
    host.stepSeconds(20);
    EXPECT_TRUE(vudu.calls.empty()) << "a cleared timer never times out";
}

TEST_F(PlayerInfoTest, TheGuideAndTheOfflineMatchOnlyGlow)
{
    // Round 0 sets only the guide flag, round 1 only the offline mode, so each has to suppress the
    // countdown by itself. Waiting 12 s on a 10 s turn shows that no automatic play follows
    // either.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        info->m_cNewbieGuide = round == 0 ? 1 : 0;
        info->m_iMode = round == 1 ? 1 : 0;
        DevaDariviz_PlayerInfo* own = seat(1, &player(0, 5001, "Me"));
        own->SetSendCardTime(10, 0);
        EXPECT_TRUE(own->GetTurnGlow()->isVisible());
        EXPECT_EQ(nullptr, own->GetProgress());
        host.stepSeconds(12);
        EXPECT_TRUE(vudu.take().empty());
        own->removeFromParent();
    }
}

TEST_F(PlayerInfoTest, ARobotShowsTheMaskAndAPersonAnAvatar)
{
    DevaDariviz_PlayerInfo* robot = seat(0, &player(0, DevaDariviz_PlayerInfo::kRobotUserId, "Bot"));
    EXPECT_EQ(nullptr, robot->GetUserIcon());
    ASSERT_NE(nullptr, robot->GetTuoGuanMask());
    EXPECT_TRUE(robot->GetTuoGuanMask()->isVisible());
    EXPECT_TRUE(robot->isVisible());

    DevaDariviz_PlayerInfo* person = seat(2, &player(2, 7777, "Alice", 3));
    EXPECT_NE(nullptr, person->GetUserIcon());
    // A person's seat may have no mask node or a hidden one; both count as not shown.
    EXPECT_TRUE(person->GetTuoGuanMask() == nullptr || !person->GetTuoGuanMask()->isVisible());
    EXPECT_EQ("Alice", person->GetNameLabel()->getString());
    // The name is centred on the seat by its own width, and the VIP mark stands 25 to the left of
    // the name's left edge. A longer name therefore moves both.
    EXPECT_FLOAT_EQ(-person->GetNameLabel()->getContentSize().width / 2, person->GetNameLabel()->getPositionX());
    EXPECT_TRUE(person->GetVipSprite()->isVisible());
    EXPECT_FLOAT_EQ(person->GetNameLabel()->getPositionX() - 25, person->GetVipSprite()->getPositionX());
    EXPECT_EQ(2, person->GetServerSeat());

    DevaDariviz_PlayerInfo* empty = seat(3);
    EXPECT_FALSE(empty->isVisible()) << "hidden until a player is shown";
    empty->SetPlayerInfo(nullptr);
    EXPECT_FALSE(empty->isVisible());

    // The mask is not only for robots: a person whose record has cTuoGuan set gets it too, until
    // ShowTuoGuan(0) hides it.
    QZA_PlayerNode& hosted = player(3, 8888, "Away");
    hosted.cTuoGuan = 1;
    empty->SetPlayerInfo(&hosted);
    EXPECT_TRUE(empty->GetTuoGuanMask()->isVisible());
    empty->ShowTuoGuan(0);
    EXPECT_FALSE(empty->GetTuoGuanMask()->isVisible());
}

TEST_F(PlayerInfoTest, TappingTheAvatarAsksForThePlayersDetails)
{
    seat(2, &player(2, 7777, "Alice"));
    host.step();
    // The widget is found as the scene's last child, so nothing may be added behind it before the
    // tap.
    ASSERT_TRUE(host.tapNode(std::string("") + "btnHead", host.scene()->getChildren().back()));
    EXPECT_EQ((std::vector<std::string>{"details:2"}), vudu.take());
}

TEST_F(PlayerInfoTest, SeatsSitByPlayerCountAndWindowWidth)
{
    // Position 0 is on the left, 1 is the own place at the lower left, 2 mirrors 0 on the right
    // and 3 is at the top. An index outside 0 to 3, such as 7 or -1, gives a point far off the
    // screen.
    EXPECT_EQ(eng::Vec2(125, cy() + 88), DevaDariviz_PlayerInfo::GetPosition(0));
    EXPECT_EQ(eng::Vec2(125, cy() - 222), DevaDariviz_PlayerInfo::GetPosition(1));
    EXPECT_EQ(eng::Vec2(winSize().width - 125, cy() + 88), DevaDariviz_PlayerInfo::GetPosition(2));
    EXPECT_EQ(eng::Vec2(cx() - 20, cy() + 283), DevaDariviz_PlayerInfo::GetPosition(3));
    EXPECT_EQ(eng::Vec2(-10000, -10000), DevaDariviz_PlayerInfo::GetPosition(7));
    EXPECT_EQ(eng::Vec2(-10000, -10000), DevaDariviz_PlayerInfo::GetPosition(-1));

    // Two players: the opponent sits at the top whatever its client seat.
    for (int clientSeat : {0, 2, 3}) {
        DevaDariviz_PlayerInfo* widget = seat(clientSeat, &player(clientSeat, 100 + clientSeat, "Opp"));
        widget->ResetPositionWithPlayerNum(2);
        EXPECT_EQ(3, widget->GetDirection()) << clientSeat;
        EXPECT_EQ(DevaDariviz_PlayerInfo::GetPosition(3), widget->getPosition()) << clientSeat;
        EXPECT_EQ(eng::Vec2(-100, 0), widget->GetCardBack()->getPosition());
        EXPECT_EQ(widget->GetCardBack()->getPosition(), widget->GetResultCardNode()->getPosition());
        widget->removeFromParent();
    }
    // GetPositionGaming takes the player count from the table info, so the count has to be set
    // first. With two players seat 0 maps to the top, while the own seat keeps its place.
    info->m_iPlayerNum = 2;
    EXPECT_EQ(DevaDariviz_PlayerInfo::GetPosition(3), DevaDariviz_PlayerInfo::GetPositionGaming(0));
    EXPECT_EQ(DevaDariviz_PlayerInfo::GetPosition(1), DevaDariviz_PlayerInfo::GetPositionGaming(1));

    // Three players: client seat 3 takes the left side when seat 2 is taken, else the right.
    info->m_iMyServerPos = 1;
    player(1, 5001, "Me");
    info->SetClientTablePlayer(1);
    DevaDariviz_PlayerInfo* third = seat(3, &player(0, 300, "Third"));
    third->ResetPositionWithPlayerNum(3);
    // Client seat 2 is still free, so the third player sits on the right with the card back at
    // -100, towards the table's middle.
    EXPECT_EQ(2, third->GetDirection());
    EXPECT_EQ(DevaDariviz_PlayerInfo::GetPosition(2), third->getPosition());
    EXPECT_EQ(eng::Vec2(-100, 0), third->GetCardBack()->getPosition());
    player(2, 400, "Right");
    // Only this call makes the new record visible as client seat 2. The widget does not move by
    // itself; the second ResetPositionWithPlayerNum sends it left, where the card back changes to
    // +100 to point inwards again.
    info->SetClientTablePlayer(2);
    ASSERT_NE(nullptr, info->GetClientPlayer(2));
    third->ResetPositionWithPlayerNum(3);
    EXPECT_EQ(0, third->GetDirection());
    EXPECT_EQ(DevaDariviz_PlayerInfo::GetPosition(0), third->getPosition());
    EXPECT_EQ(eng::Vec2(100, 0), third->GetCardBack()->getPosition());
}

TEST_F(PlayerInfoTest, TheCardCountShowsOnOtherSeatsWithTheLastCardHint)
{
    DevaDariviz_PlayerInfo* other = seat(0, &player(0, 100, "Opp"));
    other->UpdateCardNum(7, false);
    EXPECT_TRUE(other->GetCardBack()->isVisible());
    EXPECT_EQ("7", other->GetCardNumLabel()->getString());
    // 7 - 6 leaves one card, which brings up the hint. Going back to 2 must remove it, and 2 - 5
    // stops at 0, where the card back disappears as well.
    other->AddCards(-6);
    EXPECT_EQ(1, other->GetCardNum());
    ASSERT_NE(nullptr, other->GetLastCardHint());
    EXPECT_EQ("lastcard", other->GetLastCardHint()->getCurrent(0)->getAnimationName());
    EXPECT_FLOAT_EQ(27, other->GetCardNumLabel()->getPositionX());
    other->AddCards(1);
    EXPECT_EQ(nullptr, other->GetLastCardHint());
    EXPECT_EQ("2", other->GetCardNumLabel()->getString());
    other->AddCards(-5);
    EXPECT_EQ(0, other->GetCardNum()) << "a count never goes below zero";
    EXPECT_FALSE(other->GetCardBack()->isVisible());

    DevaDariviz_PlayerInfo* own = seat(1, &player(1, 5001, "Me"));
    own->UpdateCardNum(1, true);
    EXPECT_NE(nullptr, own->GetLastCardHint());
    EXPECT_FALSE(own->GetCardBack()->isVisible()) << "the own seat shows no card back";
}

TEST_F(PlayerInfoTest, CoinsRefreshAndTheChangeFliesAway)
{
    DevaDariviz_PlayerInfo* widget = seat(0, &player(0, 100, "Opp"));
    EXPECT_EQ(BaseGlobal::GetMonyString(125000, 0, false), widget->GetMoneyLabel()->getString());
    // The first argument is the new total, the second the change. A negative total is shown as 0,
    // and a change of 0 creates no flying label.
    widget->UpdateMoney(-40, 0);
    EXPECT_EQ("0", widget->GetMoneyLabel()->getString());
    EXPECT_EQ(nullptr, widget->GetAddMoneyLabel());

    widget->UpdateMoney(2500, 900);
    ASSERT_NE(nullptr, widget->GetAddMoneyLabel());
    EXPECT_EQ("+" + BaseGlobal::GetMonyString(900, 0, false), widget->GetAddMoneyLabel()->getString());
    // Arrives while +900 is still flying and replaces it. Only a gain gets a "+" put in front; a
    // loss brings its sign from GetMonyString.
    widget->UpdateMoney(1000, -1500);
    EXPECT_EQ(BaseGlobal::GetMonyString(-1500, 0, false), widget->GetAddMoneyLabel()->getString());
    host.stepSeconds(1.6);
    EXPECT_EQ(nullptr, widget->GetAddMoneyLabel());
    EXPECT_EQ(nullptr, widget->getChildByName("txtAddMoney")) << "one flying change at a time, removed at the end";
}

TEST_F(PlayerInfoTest, TheRemainingCardsShowInRowsOfTenAndReportOnce)
{
    DevaDariviz_PlayerInfo* left = seat(0, &player(0, 100, "Opp"));
    left->ResetPositionWithPlayerNum(4);
    std::vector<char> cards;
    for (int i = 0; i < 13; ++i)
        cards.push_back(static_cast<char>(i));
    cards.push_back(static_cast<char>(kVudu));
    // The display stops at -1: 13 cards and the vudu card make 14 sprites, and the 5 behind the
    // mark is dropped.
    cards.push_back(-1); // the list ends here
    cards.push_back(static_cast<char>(5));
    left->ShowAllCards(cards, true);
    host.stepSeconds(0.3);
    const auto& sprites = left->GetResultCardNode()->getChildren();
    ASSERT_EQ(14u, sprites.size());
    EXPECT_EQ(eng::Vec2(0, 0), sprites.at(0)->getPosition());
    EXPECT_EQ(eng::Vec2(31 * 9, 0), sprites.at(9)->getPosition());
    // Cards are 31 apart, ten to a row. Index 9 ends the first row at 279; index 13 is the fourth
    // card of the second row, at 93 and 73 lower.
    EXPECT_EQ(eng::Vec2(31 * 3, -73), sprites.at(13)->getPosition());
    EXPECT_FALSE(left->GetCardBack()->isVisible());
    ASSERT_NE(nullptr, left->getChildByName("txtScore"));
    EXPECT_TRUE(vudu.reports.empty());
    ASSERT_TRUE(host.runUntil([&] { return !vudu.reports.empty(); }, 200));
    // Waits on after the first report so that a second one would be caught.
    host.stepSeconds(1);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{13, 0}}), vudu.reports);

    vudu.reports.clear();
    DevaDariviz_PlayerInfo* right = seat(2, &player(2, 200, "Opp2"));
    right->ShowAllCards({static_cast<char>(Card(1, 3)), static_cast<char>(Card(4, 1))}, false);
    host.stepSeconds(0.3);
    // The seat at the right edge lays its row to the left, which keeps the cards on the screen.
    EXPECT_EQ(eng::Vec2(-31, 0), right->GetResultCardNode()->getChildren().at(1)->getPosition()) << "grows left";
    right->ShowAllCards({}, true);
    host.stepSeconds(2);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 0}}), vudu.reports) << "no cards: the end at once";

    vudu.reports.clear();
    // The report is requested here as well, yet the own seat neither shows the cards nor sends
    // one.
    seat(1, &player(1, 5001, "Me"))->ShowAllCards({static_cast<char>(3)}, true);
    host.stepSeconds(2);
    EXPECT_TRUE(vudu.reports.empty()) << "the own seat shows nothing";
}

TEST_F(PlayerInfoTest, EmotesAndBubblesLeaveByThemselves)
{
    DevaDariviz_PlayerInfo* widget = seat(0, &player(0, 100, "Opp"));
    const std::size_t before = widget->getChildrenCount();
    // 9 and -1 lie outside the known emotes and must add no node, while 8 is still accepted.
    widget->ShowFaceAni(9);
    widget->ShowFaceAni(-1);
    EXPECT_EQ(before, widget->getChildrenCount());
    widget->ShowFaceAni(8);
    EXPECT_NE(nullptr, widget->getChildByName("eff_spine_a_ex_time"));
    widget->ShowChatText("hello table");
    ASSERT_NE(nullptr, widget->getChildByName("imgWordBg"));
    host.stepSeconds(3.5);
    EXPECT_EQ(nullptr, widget->getChildByName("imgWordBg"));
    EXPECT_EQ(nullptr, widget->getChildByName("eff_spine_a_ex_time"));
    // Equal counts show that the emote and the bubble took along whatever nodes they had added to
    // the seat.
    EXPECT_EQ(before, widget->getChildrenCount());
}

} // namespace
