/*
 * Drives a seat panel and the shared player details panel inside a test host and checks what they
 * show and which callbacks they make. A recorder stands in for the game view and notes the calls
 * in order, while the fixture prepares sprite sheets, scene middle and table state before a panel
 * is made. Time moves by whole frames, so a test arms a countdown or animation, steps the host,
 * then reads labels, marks and recorded calls. Table info, details panel and game texts are shared
 * state that outlives a test, so the fixtures put them back when they go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameBaseText.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_PlayerDetailsInfo.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "support/HostFixture.h"
#include "support/SheetFrames.h"

using ns_mancala::Mancala_PlayerDetailsInfo;
using ns_mancala::Mancala_PlayerInfo;

namespace {

// The game view as a seat panel sees it.
class SeatRecorder : public QZIGameCallBack, public ns_mancala::Mancala_GameCallBack {
public:
    // The first four callbacks leave a text in calls. The rest have empty bodies, so a panel
    // calling one of those goes unnoticed by these tests.
    void CallBackAutoSendCard() override { calls.push_back("autoPick"); }
    // to_string takes the char as a number, so a value of 1 is recorded as "tuoGuan:1" and not as
    // a control character.
    void CallBackSetTuoGuan(char on) override { calls.push_back("tuoGuan:" + std::to_string(on)); }
    void CallBackShowPlayerDetails(int seat) override { calls.push_back("details:" + std::to_string(seat)); }
    void CallBackDisableBtn() override { calls.push_back("disable"); }
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
    void CallBackParentPtrToNull(int) override {}
    void CallBackMatchSuccessful() override {}
    void CallBackGameStart() override {}
    void CallBackLeaveGame() override {}
    void CallBackNewPlayerGuideEnd() override {}
    void CallBackHideHead() override {}
    void CallBackHeadMoveEnd() override {}
    void CallBackCatchCard(int) override {}
    void CallBackForceEndGame() override {}
    void CallBackPlayerNewStep() override {}
    void CallBackSendStepReq() override {}
    void CallBackGameAniError() override {}
    void CallBackKickout() override {}
    void CallBackRfreshCardNum(char, char) override {}
    void CallBackRfFlyCardNum(char, char) override {}
    void CallBackAddToCatchLayer(int, char) override {}
    void CallBackAddChessToCatchLayer(int, char, char, char) override {}

    // Kept in order of arrival, so comparing the whole vector checks order and count as well as
    // content.
    std::vector<std::string> calls;
};

// Builds a player whose name, coins and vouchers are fixed; the tests vary the id and the win
// numbers. The server position is 1 whatever client seat the panel has.
QZA_PlayerNode Player(int userId, int wins, int played)
{
    QZA_PlayerNode player;
    player.iUserID = userId;
    std::snprintf(player.szNickName, sizeof(player.szNickName), "%s", "Sari");
    player.lCoins = 12500;
    player.lVouchers = 37;
    player.iWinNum = wins;
    player.iPlayNum = played;
    player.iServerPos = 1;
    player.cSex = 1;
    return player;
}

class Mancala_PlayerInfoTest : public eng::test::HostFixture {
protected:
    Mancala_PlayerInfoTest()
    {
        eng::test::addSheets({"CKK_baseui.plist", "CKK_game_userinfo_res.plist"});
        // The literal points in the tests belong to this middle; for example seat 1 in mode 1 at
        // (120, 83) lies 520 left of it and 277 below.
        GameSceneBase::m_ptSceneMid = eng::Vec2(640, 360);
        // The state is set after Reset, so it holds whatever Reset leaves behind. Playing is the
        // state in which client seat 1 counts as the local player's own.
        table()->Reset();
        table()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    }
    ~Mancala_PlayerInfoTest() override
    {
        // The details panel is one shared instance. Without this, the next test would start with
        // the last player shown, while ShowsMaskedIdAndWinRate expects a user id of 0. The body
        // runs before the members and the base are torn down, so the recorder still exists here.
        Mancala_PlayerDetailsInfo::destroyInstance();
        table()->Reset();
    }

    static ns_mancala::Mancala_TableInfo* table() { return ns_mancala::Mancala_TableInfo::sharedMancalaTableInfo(); }

    // Adds a panel to the host and returns it. Client seat 1 gets mode 1, other seats mode 0, and
    // the one recorder serves as both callback interfaces.
    Mancala_PlayerInfo* seat(int clientSeat)
    {
        Mancala_PlayerInfo* panel = Mancala_PlayerInfo::create();
        panel->initPlayerInfo(clientSeat, clientSeat == 1 ? 1 : 0, &recorder, &recorder);
        host.add(panel, 5);
        return panel;
    }

    // Turns seconds into frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame; without it a product such as 32.99 would run 32 frames and miss the event under test.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
    // Checks fall 0.1 s after a whole second, past the layer timers' ticks.
    void offBeat() { seconds(0.1f); }

    // Shared by the panels of a test, so with two panels the seat number inside the text tells who
    // called.
    SeatRecorder recorder;
};

TEST_F(Mancala_PlayerInfoTest, SeatPointsByClientSeatAndMode)
{
    struct Case {
        int seat, mode;
        eng::Vec2 point;
    };
    // Mode 2 shifts a seat by 76 sideways and 20 down: seat 0 goes from (1070, 642) to (1146,
    // 622), while seat 3 shifts left instead, from 640 to 564. Seats outside 0 to 3 get a point
    // far off the screen.
    const Case cases[] = {{0, 0, {1070, 642}},     {1, 1, {120, 83}},        {2, 0, {1080, 580}},
                          {3, 0, {640, 640}},      {4, 0, {-10000, -10000}}, {-1, 1, {-10000, -10000}},
                          {0, 2, {1146, 622}},     {1, 2, {196, 63}},        {3, 2, {564, 620}}};
    for (const Case& c : cases)
        EXPECT_EQ(Mancala_PlayerInfo::GetPosition(c.seat, c.mode), c.point) << c.seat << " " << c.mode;
}

TEST_F(Mancala_PlayerInfoTest, PlayerShownByTheSeatsLayout)
{
    Mancala_PlayerInfo* other = seat(0);
    Mancala_PlayerInfo* own = seat(1);
    EXPECT_EQ(other->getPosition(), eng::Vec2(1070, 642));
    EXPECT_FALSE(other->GetYBPlate()->isVisible());
    EXPECT_EQ(other->GetMoneyPlate()->getPosition(), eng::Vec2(-140, -15));
    QZA_PlayerNode player = Player(51234567, 7, 9);
    other->SetPlayerInfo(&player);
    own->SetPlayerInfo(&player);
    // The server seat comes from the player's iServerPos, here 1, and not from the panel's client
    // seat 0.
    EXPECT_EQ(other->GetServerSeat(), 1);
    EXPECT_EQ(other->GetNameLabel()->getString(), "Sari");
    EXPECT_EQ(other->GetNameLabel()->getPosition(), eng::Vec2(-140, 20));
    // With the YB plate showing, the name sits at height 40; without it the name drops to 20, as
    // the watching case below shows.
    EXPECT_EQ(own->GetNameLabel()->getPosition(), eng::Vec2(140, 40));
    EXPECT_TRUE(own->GetYBPlate()->isVisible());
    EXPECT_EQ(own->GetYBLabel()->getString(), "37");
    ASSERT_NE(own->GetUserIcon(), nullptr);

    // While the local player only watches, seat 1 is another player's: no YB plate.
    table()->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    // The layout is picked when the player is set, from the table state at that moment, so the
    // state has to change before this call.
    own->SetPlayerInfo(&player);
    EXPECT_EQ(own->GetNameLabel()->getPosition(), eng::Vec2(140, 20));
    EXPECT_FALSE(own->GetYBPlate()->isVisible());
    own->ResetUserIco();
    EXPECT_EQ(own->GetUserIcon(), nullptr);
    // A null player is accepted and must not bring the icon back.
    own->SetPlayerInfo(nullptr);
    EXPECT_EQ(own->GetUserIcon(), nullptr);
}

// The own seat's countdown: buttons off at 20, the time-out sound at 4..1, then the automatic
// pick and auto play; the opponent's seat runs out without either.
TEST_F(Mancala_PlayerInfoTest, TurnCountdownRunsOutIntoAutoPlayOnTheOwnSeatOnly)
{
    for (int clientSeat : {1, 0}) {
        // Both passes write to the same recorder, so the calls of the first pass must go before
        // the second starts.
        recorder.calls.clear();
        Mancala_PlayerInfo* panel = seat(clientSeat);
        panel->SetSendCardTime(22, 0);
        ASSERT_NE(panel->GetTimeRing(), nullptr);
        EXPECT_EQ(panel->GetTimeLabel()->getString(), "22");
        offBeat();
        // At 2.1 s two ticks have passed, so 22 has become 20, the value at which the buttons go
        // off. This call comes on both seats.
        seconds(2);
        EXPECT_EQ(panel->GetTimeLabel()->getString(), "20");
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"disable"});
        seconds(19);
        EXPECT_EQ(panel->GetTimeLabel()->getString(), "1");
        // The ticks from 19 down to 1 must not report "disable" again.
        EXPECT_EQ(recorder.calls.size(), 1u);
        seconds(1);
        // At zero the ring goes but the label stays, enlarged and reading 0, until the time is set
        // anew.
        EXPECT_EQ(panel->GetTimeRing(), nullptr);
        EXPECT_EQ(panel->GetTimeLabel()->getString(), "0");
        EXPECT_FLOAT_EQ(panel->GetTimeLabel()->getScale(), 1.5f);
        // The order matters: the automatic pick comes before the switch to auto play.
        const std::vector<std::string> expected =
            clientSeat == 1 ? std::vector<std::string>{"disable", "autoPick", "tuoGuan:1"}
                            : std::vector<std::string>{"disable"};
        EXPECT_EQ(recorder.calls, expected) << clientSeat;
        // The first pass's panel stays in the host, so a countdown that kept running would also
        // spill calls into the second pass.
        seconds(3);
        EXPECT_EQ(recorder.calls, expected) << "the countdown stopped";
        panel->SetSendCardTime(0, 0);
        EXPECT_EQ(panel->GetTimeLabel(), nullptr);
    }
}

TEST_F(Mancala_PlayerInfoTest, AutoPlayDelayPicksOnceWithoutARing)
{
    Mancala_PlayerInfo* own = seat(1);
    own->SetSendCardTime(10, 0);
    // The second argument is a delay in seconds. A delay above zero takes away the ring and label
    // of the call before and picks once it has passed.
    own->SetSendCardTime(10, 0.5f);
    EXPECT_EQ(own->GetTimeRing(), nullptr);
    EXPECT_EQ(own->GetTimeLabel(), nullptr);
    // 33 frames, three past the half second. The delayed pick comes alone, without the switch to
    // auto play that a run-out countdown makes.
    seconds(0.55f);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"autoPick"});
    // The countdown armed before keeps counting, unseen, to its own pick.
    seconds(9.6f);
    // 0.55 + 9.6 = 10.15 s have passed since the first call, just beyond the tenth tick of its
    // countdown.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"autoPick", "autoPick", "tuoGuan:1"}));

    own->ShowTuoGuan(1);
    eng::Node* cover = own->GetTuoGuanNode();
    ASSERT_NE(cover, nullptr);
    // Showing the cover twice must keep the same node, not stack a second one on it.
    own->ShowTuoGuan(1);
    EXPECT_EQ(own->GetTuoGuanNode(), cover);
    own->ShowTuoGuan(0);
    EXPECT_EQ(own->GetTuoGuanNode(), nullptr);
}

TEST_F(Mancala_PlayerInfoTest, SecondCountdownIsNotInterruptedByANewValue)
{
    Mancala_PlayerInfo* panel = seat(0);
    panel->SetResNextTime(3);
    offBeat();
    seconds(1);
    // A value that arrives while the countdown runs is dropped: one tick has taken 3 to 2, and 2
    // it stays.
    panel->SetResNextTime(9);
    EXPECT_EQ(panel->GetNextSeconds(), 2);
    EXPECT_EQ(panel->GetNextTimeLabel()->getString(), "2");
    seconds(2);
    EXPECT_EQ(panel->GetNextSeconds(), 0);
    EXPECT_EQ(panel->GetNextTimeLabel(), nullptr);
    // Once the countdown has reached 0 a new value is taken again.
    panel->SetResNextTime(9);
    EXPECT_EQ(panel->GetNextTimeLabel()->getString(), "9");
    // Zero is the exception to the rule above: it ends a running countdown at once and removes its
    // label.
    panel->SetResNextTime(0);
    EXPECT_EQ(panel->GetNextTimeLabel(), nullptr);
}

// Stand up (3) first raises the pending flag; any other call clears it.
TEST_F(Mancala_PlayerInfoTest, EndActionMarkFollowsThePendingFlag)
{
    Mancala_PlayerInfo* own = seat(1);
    struct Case {
        int action;
        bool pending;
        const char* picture; // null: no mark
    };
    // The rows run in order on one panel and depend on each other. The second 3 finds the flag
    // raised and clears it but keeps the mark; the last 3 raises it again after 1 and 2 left it
    // down, and 0 then clears both flag and mark.
    const Case cases[] = {{3, true, "CKK_game_icon_zt_zq.png"}, {3, false, "CKK_game_icon_zt_zq.png"},
                          {1, false, "CKK_game_icon_zt_lk.png"}, {2, false, "CKK_game_icon_zt_hz.png"},
                          {3, true, "CKK_game_icon_zt_zq.png"},  {0, false, nullptr}};
    for (const Case& c : cases) {
        own->ShowGameEndAuto(c.action);
        // The flag lives in the shared table info, not in the panel.
        EXPECT_EQ(table()->m_bEndActionPending, c.pending) << c.action;
        eng::Sprite* mark = own->GetEndActionMark();
        if (!c.picture) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        // Compares frame pointers from the cache, so the sheets loaded by the fixture must contain
        // these names.
        EXPECT_EQ(mark->getSpriteFrame(), eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.picture)) << c.action;
        EXPECT_EQ(mark->getPosition(), eng::Vec2(50, -50));
    }
    own->ShowGameEndAuto(2);
    own->ShowTuoGuan(1);
    // Resetting the panel has to take away the end action mark and the auto play cover together.
    own->ResetPlayerInfo();
    EXPECT_EQ(own->GetEndActionMark(), nullptr);
    EXPECT_EQ(own->GetTuoGuanNode(), nullptr);
}

TEST_F(Mancala_PlayerInfoTest, EmoteOutsideTheTableShowsNothing)
{
    Mancala_PlayerInfo* panel = seat(0);
    for (int emote : {-1, 9, 100}) {
        panel->ShowMyFaceAni(emote, true, 0);
        EXPECT_EQ(panel->getChildByName(Mancala_PlayerInfo::kFaceAniName), nullptr) << emote;
    }
    panel->ShowMyFaceAni(3, true, 0);
    eng::Node* hello = panel->getChildByName(Mancala_PlayerInfo::kFaceAniName);
    ASSERT_NE(hello, nullptr);
    // A new face must replace the one still showing. The count below finds a leftover that a
    // lookup by name, which returns a single child, would hide.
    panel->ShowMyFaceAni(8, true, 0);
    int faces = 0;
    for (eng::Node* child : panel->getChildren())
        faces += child->getName() == Mancala_PlayerInfo::kFaceAniName ? 1 : 0;
    EXPECT_EQ(faces, 1);
    // A number outside the table still clears the face on show, so the removal cannot depend on
    // the new number being valid.
    panel->ShowMyFaceAni(10, true, 0);
    EXPECT_EQ(panel->getChildByName(Mancala_PlayerInfo::kFaceAniName), nullptr);
}

TEST_F(Mancala_PlayerInfoTest, TapOnTheAvatarAsksForDetails)
{
    seat(0);
    seat(1);
    host.tap(eng::Vec2(1070, 642));
    // 40 right and 40 below the own seat's point still hits its avatar; the tap after it, in the
    // screen middle, must hit neither panel.
    host.tap(eng::Vec2(120 + 40, 83 - 40));
    host.tap(eng::Vec2(640, 360));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"details:0", "details:1"}));
}

// Adds a running parent layer for the details panel and replaces the global game texts with known
// words for the length of a test.
class Mancala_PlayerDetailsTest : public Mancala_PlayerInfoTest {
protected:
    Mancala_PlayerDetailsTest()
    {
        parent = TKGameLayer::create();
        host.add(parent, 1);
        // The global list is saved first and put back in the destructor, because the new entries
        // point into this fixture's arrays and would dangle once it is gone.
        texts = QZGameBaseText::g_szGameText;
        // Fifteen entries make index 14 the last valid one. It gets its own word, so the win rate
        // caption can be told from the others.
        QZGameBaseText::g_szGameText.assign(15, played);
        QZGameBaseText::g_szGameText[14] = rate;
    }
    ~Mancala_PlayerDetailsTest() override { QZGameBaseText::g_szGameText = texts; }

    // Searches the panel's tree with a stack and stops at the first node of that name. Returns
    // null when no node has the name or the one found is not a label.
    eng::Label* label(const char* name)
    {
        eng::Node* found = nullptr;
        std::vector<eng::Node*> open{Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo()};
        while (!open.empty() && !found) {
            eng::Node* node = open.back();
            open.pop_back();
            if (node->getName() == name)
                found = node;
            for (eng::Node* child : node->getChildren())
                open.push_back(child);
        }
        return dynamic_cast<eng::Label*>(found);
    }
    // Collects the text of every label in the panel's tree, hidden ones included, since visibility
    // is not looked at.
    std::vector<std::string> strings()
    {
        std::vector<std::string> out;
        std::vector<eng::Node*> open{Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo()};
        while (!open.empty()) {
            eng::Node* node = open.back();
            open.pop_back();
            if (auto* l = dynamic_cast<eng::Label*>(node))
                out.push_back(l->getString());
            for (eng::Node* child : node->getChildren())
                open.push_back(child);
        }
        return out;
    }
    // Matches whole strings, so "9" is found only if some label reads exactly that, not as a digit
    // inside an id.
    bool shows(const std::string& text)
    {
        for (const std::string& s : strings())
            if (s == text)
                return true;
        return false;
    }

    TKGameLayer* parent = nullptr;
    std::vector<char*> texts;
    // Writable arrays, because the text list holds char pointers, to which a string literal does
    // not convert.
    char played[8] = "Played";
    char rate[8] = "Rate";
};

TEST_F(Mancala_PlayerDetailsTest, ShowsMaskedIdAndWinRate)
{
    Mancala_PlayerDetailsInfo* details = Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo();
    EXPECT_EQ(Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo(), details);
    EXPECT_EQ(details->GetUserID(), 0);
    QZA_PlayerNode player = Player(51234567, 7, 9);
    details->ShowPlayerDetailsInfo(&player, parent, &recorder, 0, eng::Vec2::ZERO, false, 15);
    ASSERT_EQ(details->getParent(), parent);
    EXPECT_EQ(details->getLocalZOrder(), 15);
    EXPECT_EQ(details->getPosition(), eng::Vec2(1030, 472));
    EXPECT_EQ(details->GetUserID(), 51234567);
    EXPECT_EQ(label("txtID")->getString(), "ID:" + BaseFunc::HideUserID(51234567));
    // The line above would still pass if HideUserID masked nothing, so this one pins the form:
    // "ID:", two digits, then four stars make nine characters.
    EXPECT_EQ(label("txtID")->getString().substr(0, 9), "ID:51****");
    EXPECT_EQ(label("txtName")->getString(), "Sari");
    // 7 wins of 9 are 77.8 percent, and the fraction is dropped, not rounded.
    EXPECT_TRUE(shows("77%"));
    EXPECT_TRUE(shows("9"));
    EXPECT_TRUE(shows("Played"));
    EXPECT_EQ(details->GetBackground()->getContentSize(), eng::Size(420, 160));

    struct Case {
        int wins, played, rate;
    };
    // No games played must give 0 and not divide by zero.
    for (const Case& c : {Case{7, 9, 77}, Case{0, 0, 0}, Case{3, 3, 100}, Case{1, 3, 33}})
        EXPECT_EQ(Mancala_PlayerDetailsInfo::WinRate(c.wins, c.played), c.rate) << c.wins << "/" << c.played;
}

TEST_F(Mancala_PlayerDetailsTest, OwnIdIsShownWholeAndAnotherSeatMovesThePanel)
{
    // Makes the shown player the local one, whose id is not masked.
    UserInfoModel::getInstance()->m_iUserID = 51234567;
    Mancala_PlayerDetailsInfo* details = Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo();
    QZA_PlayerNode own = Player(51234567, 0, 0);
    details->ShowPlayerDetailsInfo(&own, parent, &recorder, 1, eng::Vec2::ZERO, false, 15);
    EXPECT_EQ(label("txtID")->getString(), "ID:51234567");
    EXPECT_TRUE(shows("0%"));
    EXPECT_EQ(details->getPosition(), eng::Vec2(220, 233));
    // The same seat again changes nothing; another seat moves it.
    QZA_PlayerNode other = Player(70000001, 1, 2);
    // The seat decides, not the player: for seat 1 again the new player is ignored and the old id
    // stays.
    details->ShowPlayerDetailsInfo(&other, parent, &recorder, 1, eng::Vec2::ZERO, false, 15);
    EXPECT_EQ(details->GetUserID(), 51234567);
    details->ShowPlayerDetailsInfo(&other, parent, &recorder, 0, eng::Vec2::ZERO, false, 15);
    EXPECT_EQ(details->GetUserID(), 70000001);
    EXPECT_EQ(details->getPosition(), eng::Vec2(1030, 472));
    // The model outlives the test. Keep the checks above as EXPECT, since a failing ASSERT returns
    // at once and would leave the id set for later tests.
    UserInfoModel::getInstance()->m_iUserID = 0;
}

// Closing only takes the panel off the view; it is the same object the next time.
TEST_F(Mancala_PlayerDetailsTest, TouchClosesAndTheHeldPanelOutlivesItsParents)
{
    Mancala_PlayerDetailsInfo* details = Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo();
    QZA_PlayerNode player = Player(51234567, 7, 9);
    details->ShowPlayerDetailsInfo(&player, parent, &recorder, 0, eng::Vec2::ZERO, false, 15);
    // The touch lies well away from the panel, which shows that a tap elsewhere closes it.
    host.tap(eng::Vec2(100, 100));
    EXPECT_EQ(details->getParent(), nullptr);
    // The same seat as before opens again, so the rule that ignores a repeated seat must not hold
    // for a closed panel.
    details->ShowPlayerDetailsInfo(&player, parent, &recorder, 0, eng::Vec2::ZERO, false, 15);
    ASSERT_EQ(details->getParent(), parent);
    // Takes the parent away with the panel still on it. The shared instance must survive this and
    // just stop running.
    parent->removeFromParent();
    step(2);
    EXPECT_EQ(Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo(), details);
    EXPECT_FALSE(details->isRunning());
    // A parent off the screen is remembered but the panel stays closed.
    details->ClosePlayerDetailsInfo(false);
    details->removeFromParent();
    // Created with new and not added to the host, so it is not running, and the test holds a
    // reference that it releases below.
    TKGameLayer* off = new TKGameLayer();
    off->init();
    details->ShowPlayerDetailsInfo(&player, off, &recorder, 1, eng::Vec2::ZERO, false, 15);
    EXPECT_EQ(details->getParent(), nullptr);
    off->release();
    TKGameLayer* next = TKGameLayer::create();
    host.add(next, 1);
    // Seat 1 was already asked for with the parent off the screen. As the panel stayed closed
    // then, this call must open it.
    details->ShowPlayerDetailsInfo(&player, next, &recorder, 1, eng::Vec2::ZERO, false, 15);
    EXPECT_EQ(details->getParent(), next);
    EXPECT_TRUE(shows("77%"));
}

} // namespace

namespace {

// The four-seat operations: banker mark by seat, bankrupt mark popping in, the YB change float,
// and the move through the seat points between at 2000 points a second.
TEST_F(Mancala_PlayerInfoTest, BankerBankruptYBAndSeatMove)
{
    Mancala_PlayerInfo* panel = seat(0);
    panel->ShowTableBank();
    ASSERT_NE(panel->GetBankMark(), nullptr);
    EXPECT_EQ(panel->GetBankMark()->getPosition(), eng::Vec2(78, 40));
    eng::Sprite* bank = panel->GetBankMark();
    panel->ShowTableBank();
    EXPECT_EQ(panel->GetBankMark(), bank) << "shown once";

    panel->ShowBankrupt(true);
    eng::Sprite* bankrupt = panel->GetBankruptMark();
    ASSERT_NE(bankrupt, nullptr);
    EXPECT_EQ(bankrupt->getOpacity(), 0);
    // The mark starts clear and at three times its size, then fades in and shrinks to 1.2 within
    // 0.3 s.
    EXPECT_FLOAT_EQ(bankrupt->getScale(), 3);
    seconds(0.3f);
    EXPECT_EQ(bankrupt->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bankrupt->getScale(), 1.2f);

    panel->UpdateYB(77, 5);
    // Seat 0 keeps its YB plate hidden, yet the label must carry the new total.
    EXPECT_EQ(panel->GetYBLabel()->getString(), "77");
    eng::Label* change = panel->GetYBChange();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getString(), "+5");
    EXPECT_EQ(change->getPosition(), eng::Vec2(132, -120));
    EXPECT_FLOAT_EQ(change->getScale(), 0.7f);
    seconds(1.1f);
    EXPECT_EQ(panel->GetYBChange(), nullptr) << "gone after 1 s";

    // From seat 0 down to seat 2 passes seat 3.
    const eng::Vec2 at3 = Mancala_PlayerInfo::GetPosition(3, 0);
    const eng::Vec2 at2 = Mancala_PlayerInfo::GetPosition(2, 0);
    panel->PlayMoveAni(2, true);
    EXPECT_FALSE(panel->GetNameLabel()->isVisible());
    EXPECT_FALSE(panel->GetMoneyPlate()->isVisible());
    // 0.0005 s per point is 2000 points a second. Seats 0 and 3 lie about 430 points apart, so
    // this leg takes about 0.215 s, or 13 frames.
    const float first = Mancala_PlayerInfo::GetPosition(0, 0).distance(at3) * 0.0005f;
    seconds(first);
    // Frames rarely end exactly on the seat point, so one frame's way, 2000 / 60 or about 33
    // points, is allowed, plus 1 for rounding.
    EXPECT_LT(panel->getPosition().distance(at3), 2000.0f / 60 + 1) << "through seat 3, within a frame's way";
    // The second leg is about 444 points, or 0.222 s; the extra 0.05 s covers the rounding to
    // frames.
    seconds(at3.distance(at2) * 0.0005f + 0.05f);
    EXPECT_EQ(panel->getPosition(), at2);
    EXPECT_EQ(panel->GetClientSeat(), 2);
    // On arrival the panel takes on the new seat's layout, and the banker mark moves to the other
    // side, from 78 to -78.
    EXPECT_EQ(panel->GetBankMark()->getPosition(), eng::Vec2(-78, 40));
    EXPECT_TRUE(panel->GetNameLabel()->isVisible());
    EXPECT_TRUE(panel->GetMoneyPlate()->isVisible());

    panel->ResetPlayerInfo();
    EXPECT_EQ(panel->GetBankMark(), nullptr);
    EXPECT_EQ(panel->GetBankruptMark(), nullptr);
}

} // namespace
