/*
 * Plays battle-ship matches through the view against a scripted server, then checks the model, the
 * screen and the requests that were sent. Replies are queued under the request that sets them off,
 * so they have to be in place before the tap or countdown that sends it. One request can bring
 * back a whole batch of notices, which the view works through behind the main message lock while
 * the test pumps until a state is reached. Seats are mirrored between the two sides: server seat 0
 * is the player and becomes client seat 1, and on the client board 0 is the enemy's and board 1
 * the player's.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_MapTitle.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "framework/QZGameText.h"
#include "games/table_frame/QZChatData.h"
#include "scene/QZSpineCache.h"
#include "support/BattleShipMessages.h"
#include "support/GameTestServer.h"
#include "support/Recorders.h"
#include "support/TableMessages.h"
#include "support/TableScene.h"
#include "tests/scene/SceneFixture.h"

#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

// Builds an attack notice with exactly one target, which fits the plain shot (weapon 10). The
// radar and missile notices fill their target lists themselves. The seat is the server's, so 0 is
// the player's own shot, and a ship is passed only along with sunk.
msg::Attack shot(int seat, int weapon, int cell, bool hit, bool sunk = false, msg::Ship ship = {})
{
    msg::Attack a;
    a.seat = seat;
    a.weapon = weapon;
    a.cell = cell;
    msg::Target t;
    t.hit = hit;
    t.sunk = sunk;
    t.ship = ship;
    a.targets = {t};
    return a;
}

class ChipGameViewMatchTest : public ChipMatchFixture {
protected:
    // Seated with the opponent, then the re-login reply with the game's part arrives.
    void rejoin(const msg::Rejoin& record)
    {
        // A fatal failure inside a helper returns from that helper alone, so each nested call is
        // wrapped here, and callers wrap rejoin in the same way.
        ASSERT_NO_FATAL_FAILURE(serveTable(kDealt, msg::rejoin(record)));
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
        // The two held replies are let go in order: the opponent has to be seated in the model
        // before the re-login record, which speaks of both seats, is released.
        server.main().release("opponent");
        ASSERT_TRUE(pump([] { return model()->GetClientPlayer(0) != nullptr; }));
        server.main().release("relogin");
        // The match screen going away is the sign that the re-login reply has been handled; before
        // that the boards checked next may not be up.
        ASSERT_TRUE(pump([] { return view()->GetMatchLayer() == nullptr; }));
        ASSERT_NE(view()->GetMap(), nullptr);
        host.step();
    }
};

// A re-login record for a match in the attack phase. The turn is given as a server seat, so 0
// gives the player the turn (client seat 1) and 1 gives it to the opponent (client seat 0).
msg::Rejoin attackPhase(int turnSeat)
{
    msg::Rejoin record;
    record.turnSeat = turnSeat;
    record.seconds = 8;
    record.own = kDealt;
    // Ships are written as square, ship number, rotation: ship 1 of the enemy sunk at square 5,
    // and the player's own ship 1 sunk at square 0, where kDealt places it.
    record.otherSunk = {{5, 1, 0}};
    record.ownSunk = {{0, 1, 0}};
    record.boards[1][5] = 2;  // server seat 1: the opponent's board
    record.boards[1][6] = 0;
    record.boards[0][9] = 11; // a radar lying on the own board
    record.radars = 1;
    return record;
}

// Seated with the match screen rolling until the opponent joins; ready a second later; the start
// and the prize roll hold the lock until the screen ends; a ship turned by a tap, the random
// layout and the ready are sent; the ready notices, the fleet notice (2 s); own and opponent's
// shots, a ship sunk on each side, the enemy fleet (3.6 s), the result with its stand-up and the
// result screen's continue. Each notice waits behind the lock.
TEST_F(ChipGameViewMatchTest, AWholeMatchAgainstTheScriptedServer)
{
    shipValue = 4321;
    ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
    EXPECT_EQ(model()->m_iRuleValue1, 1000);
    EXPECT_EQ(model()->m_iShipValue, 4321) << "the table information's battle-ship value is kept";
    // The ready request is due about a second after the opponent joins. Stepping that long with
    // the seat still empty shows that the delay does not count from the player's own seating.
    host.stepSeconds(1.0);
    EXPECT_TRUE(sent(QZA_GameView::kReadyReq).empty()) << "no ready while the opponent is sought";

    server.main().release("opponent");
    ASSERT_TRUE(pump([] { return model()->GetClientPlayer(0) != nullptr; }));
    ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kReadyReq).empty(); }, 200));
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_SETTING; }, 600));
    EXPECT_EQ(view()->GetMatchLayer(), nullptr) << "the match screen ends with the prize roll";
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    ASSERT_NE(view()->GetMap(), nullptr);
    EXPECT_EQ(model()->m_vcSelfChip.size(), 5u);
    EXPECT_TRUE(view()->GetReadyButton()->isVisible());
    EXPECT_TRUE(view()->GetRandomButton()->isVisible());

    msg::FleetFix fixed;
    fixed.fleet = kDealt;
    // A prop is written as square, then kind: kind 11, a radar, on square 9.
    fixed.props = {{9, 11}};
    fixed.radars = 1;
    // Nothing is queued in answer to a layout request, so the turned ship and the random layout
    // are checked from the requests alone.
    server.queueReplies(ns_battle_ship::SHIP_MSG_LAYOUT_REQ, {});
    // All four notices answer the single ready request. The last one gives server seat 0 a turn of
    // 10 seconds with one radar and no missile.
    server.queueReplies(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ,
                        {{msg::ready(0), msg::ready(1), msg::fleetNotice(fixed), msg::turn(0, 10, 1, 0)}});
    // A tap on ship 22 (squares 1, 11, 12) turns it: turned in place it would lie on ship 1, so
    // it turns around its second part, which puts its first square on 12.
    eng::test::LogRecorder log;
    ASSERT_TRUE(tapSquare(1, 1));
    ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_LAYOUT_REQ).empty(); }, 60));
    const std::string turned = sent(ns_battle_ship::SHIP_MSG_LAYOUT_REQ).front();
    // Index 27 is the highest byte read below, so a shorter request has to stop the test here.
    ASSERT_GE(turned.size(), 28u);
    // The numbers in the first list are byte offsets, not squares or ships: byte 12 holds the new
    // first square, 12, and byte 17 holds the ship, 22. The log line checked next prints the same
    // two values.
    EXPECT_EQ(std::vector<int>({turned[12], turned[17], turned[22], turned[27]}), std::vector<int>({12, 22, 1, 1}));
    EXPECT_TRUE(log.contains("发送移动船:iChipID:22, iMapPos:12, iRotate:1"));
    EXPECT_TRUE(host.tapOn(view()->GetRandomButton()));
    // The recorded requests add up over the whole test, so the random layout is the second one
    // after the turned ship.
    ASSERT_TRUE(pump([this] { return sent(ns_battle_ship::SHIP_MSG_LAYOUT_REQ).size() == 2; }, 60));
    EXPECT_TRUE(host.tapOn(view()->GetReadyButton()));
    ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ).empty(); }, 60));
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_WAIT; }));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "the fleet notice holds the lock";
    // The three lists run in parallel: the second entry of each reads ship 22, square 1, rotation
    // 0. That is the dealt place, although the ship was turned to square 12 and the layout
    // shuffled, because the fleet in the notice is what counts from here on.
    EXPECT_TRUE(log.contains("chip[1][22][32][41][51]"));
    EXPECT_TRUE(log.contains("cMapIndex[0][1][3][5][17]"));
    EXPECT_TRUE(log.contains("cRotate[0][0][0][0][0]"));
    ns_battle_ship::Chip_MapTitle* title = view()->GetMap()->GetTitle();
    ASSERT_NE(title, nullptr) << "the fleet title over the boards";
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(title->GetMiniChip(i), nullptr) << i;
    // With the fleet notice holding the lock for 2 s, the turn must still be waiting after 1.5 s
    // and then arrive within the next pump.
    host.stepSeconds(1.5);
    EXPECT_NE(model()->m_iGameState, ns_battle_ship::CHIP_STATE_ATTACK) << "the turn waits 2 s";
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK; }, 60));
    // The notice named server seat 0, which the model stores as client seat 1.
    EXPECT_EQ(model()->m_iTurnPos, 1);
    EXPECT_TRUE(heldBehindLock);

    const msg::Ship theirs = {5, 1, 0};
    const msg::Ship mine = {0, 1, 0};
    // One attack request brings a full exchange: the player's shot sinks enemy ship 1 at square 5,
    // the turn passes, the opponent's shot sinks the player's ship 1 at square 0, and the turn
    // comes back.
    server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ,
                        {{msg::attack(shot(0, 10, 5, true, true, theirs)), msg::turn(1, 10),
                          msg::attack(shot(1, 10, 0, true, true, mine)), msg::turn(0, 10, 1, 0)}});
    ASSERT_TRUE(tapSquare(0, 5));
    ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).empty(); }, 60));
    EXPECT_EQ(sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).front()[12], 5) << "the square under the finger";
    // The turn moving to client seat 0 comes from the second notice of the batch, so the first
    // one, the player's own shot, has been handled by now.
    ASSERT_TRUE(pump([] { return model()->m_iTurnPos == 0; }));
    EXPECT_TRUE(model()->HasSinkChip(1)) << "the enemy ship sunk by the own shot";
    EXPECT_FALSE(model()->HasSinkChip(22));
    // The turn position alone would not do: the attack state, a free lock and an empty queue
    // together show that the whole batch has played out before the next replies are queued.
    ASSERT_TRUE(pump([] { return model()->m_iTurnPos == 1 && model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK &&
                                 GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0; }));
    // The fleet title shows a sunk ship only after its redraw, so the counter is read once that
    // time has passed.
    host.stepSeconds(2.1);
    // The cast gives null both when chip_num1 is missing and when it is of another type, and the
    // next line catches either. A missing Panel_1 would not be caught, since it is used straight
    // away.
    auto* first = dynamic_cast<eng::ui::TextBMFont*>(
        view()->GetMap()->GetTitle()->GetRoot()->getChildByName("Panel_1")->getChildByName("chip_num1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "0") << "ship 1 of the fleet shown sunk after the redraw";

    msg::Result over;
    over.win = 1;
    // The changes are indexed by server seat, so the player gains 1800 and the opponent loses
    // 1000.
    over.change[0] = 1800;
    over.change[1] = -1000;
    // The closing batch: a miss on square 15, the enemy fleet with ship 1 at square 5 and ship 22
    // at square 30, and the result.
    server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ,
                        {{msg::attack(shot(0, 10, 15, false)), msg::enemyFleet({{5, 1, 0}, {30, 22, 0}}),
                          msg::result(over)}});
    ASSERT_TRUE(tapSquare(0, 15));
    ASSERT_TRUE(pump([this] { return sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).size() == 2; }, 60));
    EXPECT_EQ(sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).back()[12], 15);
    ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kLeaveTableReq).empty(); }));
    EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kLeaveTableReq).back()[12]), 99) << "stand up";
    // The result still holds one lock at this point; it is given back by the continue button, and
    // the count is checked again as 0 at the end.
    expectLockBalanced(1);
    // Continue on the result screen once its buttons have shown releases the lock.
    ASSERT_TRUE(pump([] { return ns_battle_ship::Chip_ResultLayer::shareGameResult() != nullptr; }, 600));
    host.stepSeconds(2.2);
    ASSERT_TRUE(host.tapOn(ns_battle_ship::Chip_ResultLayer::shareGameResult()->GetNextButton()));
    host.step();
    // The shared screen is gone after the tap, so it is looked up each time and no pointer to it
    // is kept across the step.
    EXPECT_EQ(ns_battle_ship::Chip_ResultLayer::shareGameResult(), nullptr);
    expectLockBalanced(0);
}

// The record says the fleets are still being placed, so the view has to return to the placement
// with its buttons, the dealt fleet and the remaining time, instead of going on to the attack
// phase.
TEST_F(ChipGameViewMatchTest, ReloginInThePlacementPhaseResumesThePlacement)
{
    msg::Rejoin record;
    record.placing = true;
    record.seconds = 20;
    // Indexed by server seat: entry 1 is the opponent, whose mark is looked up below on the panel
    // of client seat 0.
    record.ready[1] = 1; // the opponent is done, the player is not
    record.own = kDealt;
    ASSERT_NO_FATAL_FAILURE(rejoin(record));
    EXPECT_EQ(model()->m_iGameState, ns_battle_ship::CHIP_STATE_SETTING);
    EXPECT_EQ(view()->GetSettingCountdown(), 20);
    EXPECT_EQ(model()->m_vcSelfChip.size(), 5u);
    EXPECT_TRUE(view()->GetReadyButton()->isVisible());
    ASSERT_NE(view()->GetPlayerInfo(0), nullptr);
    EXPECT_NE(view()->GetPlayerInfo(0)->GetReadyMark(), nullptr) << "the opponent's ready mark";
    host.stepSeconds(3);
    // The restored countdown keeps running: 20 seconds less the 3 stepped leaves 17.
    EXPECT_EQ(view()->GetSettingCountdown(), 17);
}

// The own turn runs out: the seat panel's countdown plays an automatic plain shot on an unopened
// square of the enemy board and switches auto play on.
TEST_F(ChipGameViewMatchTest, ATurnRunningOutShootsAutomaticallyAndTurnsAutoPlayOn)
{
    ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
    msg::FleetFix fixed;
    fixed.fleet = kDealt;
    // The turn lasts just 3 seconds, against 10 in the other tests, so that it runs out soon
    // without a tap.
    server.queueReplies(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ,
                        {{msg::ready(0), msg::ready(1), msg::fleetNotice(fixed), msg::turn(0, 3)}});
    server.main().release("opponent");
    // Timed from the frame that read the opponent's arrival, however long the server took to send it.
    ASSERT_TRUE(pump([] { return model()->GetClientPlayer(0) != nullptr; }));
    const double joined = eng::Clock::getInstance().getEngineTime();
    ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kReadyReq).empty(); }, 200));
    EXPECT_NEAR(eng::Clock::getInstance().getEngineTime() - joined, 1.0, 0.2) << "ready a second after the opponent";
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_SETTING; }));
    EXPECT_TRUE(host.tapOn(view()->GetReadyButton()));
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK && idle(); }));
    // Nothing has been sent when the turn begins and no square is tapped afterwards, so the
    // request awaited next can only come from the countdown.
    EXPECT_TRUE(sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).empty());
    ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).empty(); }, 60 * 5));
    // This local hides the helper function shot for the rest of the test.
    const std::string shot = sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).front();
    // Byte 16, the weapon, is the highest one read, which takes at least 17 bytes.
    ASSERT_GE(shot.size(), 17u);
    EXPECT_EQ(shot[16], ns_battle_ship::E_PROP_BOOM1);
    // The square is picked by the automatic shot and is not known beforehand, so only its range is
    // checked.
    EXPECT_GE(shot[12], 0);
    EXPECT_LT(shot[12], ns_battle_ship::kMapCells);
    ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kAutoPlay).empty(); }, 60));
}

// The radar and the missile chosen on their buttons and aimed on the enemy board, each sent with
// its squares; each notice holds the next message for the length the boards return; the purse
// button shows its tip for 5 s.
TEST_F(ChipGameViewMatchTest, RadarAndMissileShotsWaitForTheirAnimations)
{
    msg::FleetFix fixed;
    // One radar and one missile, the same counts that the turn notice below carries.
    fixed.radars = 1;
    fixed.missiles = 1;
    ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase(fixed, msg::turn(0, 10, 1, 1)));

    msg::Attack radar;
    radar.seat = 0;
    radar.weapon = 11;
    radar.cell = 44;
    radar.openMap = {0, 2, 0, 0, 0, 0, 0, 0, 0};
    // A single default target: the log then reports one entry read and zeros in all four places of
    // each list.
    radar.targets = std::vector<msg::Target>(1);
    // The turn after the radar stays with the player, with the radar count down to 0 and the
    // missile still there.
    server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {{msg::attack(radar), msg::turn(0, 10, 0, 1)}});
    EXPECT_TRUE(host.tapOn(view()->GetMap()->GetWeaponButton(ns_battle_ship::E_PROP_LEIDA9)));
    EXPECT_TRUE(weaponMarked(ns_battle_ship::E_PROP_LEIDA9));
    eng::test::LogRecorder log;
    ASSERT_TRUE(tapSquare(0, 44));
    ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).empty(); }, 60));
    EXPECT_TRUE(log.contains("发送轰炸对面:iPropID:11, iMapPos:44"));
    // Waits for the line giving the hold time, so that the notice has been handled before its
    // other log lines are looked for.
    ASSERT_TRUE(pump([&log] { return log.contains("fDelTime = "); }, 120));
    EXPECT_TRUE(log.contains("iReadNum=======1 cJiZhong[0][0][0][0]"));
    EXPECT_TRUE(log.contains("cKillProp[0][0][0][0]"));
    EXPECT_TRUE(log.contains("cJiChen[0][0][0][0]"));
    EXPECT_TRUE(log.contains("cJiChenIndex[0][0][0][0]"));
    EXPECT_TRUE(log.contains("pNotice::cOpenMap[0][2][0][0][0][0][0][0][0]"));
    const std::string radarShot = sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).back();
    EXPECT_EQ(radarShot[12], 44);
    EXPECT_EQ(radarShot[16], ns_battle_ship::E_PROP_LEIDA9);
    ASSERT_TRUE(pump([] { return GameViewBase::m_iLockMainMsgCount == 1; }, 120));
    // Timing starts when the radar notice is seen to hold the lock and ends when the queued turn
    // has been handled, which makes the difference the length of the hold.
    const double held = eng::Clock::getInstance().getEngineTime();
    // The turn position cannot show that the new turn arrived, because the player has both the old
    // and the new one. The walk player returning to -1 shows it instead.
    ASSERT_TRUE(pump([] { return model()->getWalkPlayer() == -1 && idle(); }));
    EXPECT_GT(eng::Clock::getInstance().getEngineTime() - held, 0.5) << "the turn waited for the radar";
    EXPECT_EQ(model()->GetPropNum(ns_battle_ship::E_PROP_LEIDA9), 0);

    msg::Attack missile;
    missile.seat = 0;
    missile.weapon = 12;
    missile.cell = 24;
    // One target for each of the missile's four squares, in the order 24, 25, 34, 35, so index 3
    // stands for square 35.
    missile.targets = std::vector<msg::Target>(4);
    missile.targets[3].prop = 11; // a radar found on the last square
    server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {{msg::attack(missile), msg::turn(1, 10)}});
    EXPECT_TRUE(host.tapOn(view()->GetMap()->GetWeaponButton(ns_battle_ship::E_PROP_DAODAN4)));
    // The tapped square becomes the last of the two-by-two block. With ten squares to a row, a tap
    // on 35 gives 24, 25, 34 and 35, and the first of these is the cell of the notice queued
    // above.
    ASSERT_TRUE(tapSquare(0, 35));
    ASSERT_TRUE(pump([this] { return sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).size() >= 2; }, 60));
    // The pump accepts two or more requests, so that a tap sent twice fails here with its count
    // and not as a timeout.
    EXPECT_EQ(sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).size(), 2u);
    const std::string missileShot = sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).back();
    // Bytes 12 to 15 carry the four squares and byte 16 the weapon.
    EXPECT_EQ(std::vector<int>({missileShot[12], missileShot[13], missileShot[14], missileShot[15], missileShot[16]}),
              std::vector<int>({24, 25, 34, 35, ns_battle_ship::E_PROP_DAODAN4}));
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_WAIT && idle(); }));
    expectLockBalanced();

    // On the opponent's turn (no own countdown): the purse button.
    auto* purse = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(view()->GetMap(), "qiandai"));
    ASSERT_NE(purse, nullptr);
    ASSERT_NE(view()->GetPurseTip(), nullptr);
    // Together with the 5.1 s below, more than 10 s go by here, long enough for a 10-second turn
    // of the player to run out and fire an automatic shot.
    host.stepSeconds(5.5); // the tip of the fleet notice has gone
    EXPECT_FALSE(view()->GetPurseTip()->isVisible());
    EXPECT_TRUE(host.tapOn(purse));
    EXPECT_TRUE(view()->GetPurseTip()->isVisible());
    host.stepSeconds(5.1);
    EXPECT_FALSE(view()->GetPurseTip()->isVisible()) << "hidden again after 5 s";

    EXPECT_TRUE(host.tapOn(purse));
    EXPECT_TRUE(view()->GetPurseTip()->isVisible());
    EXPECT_TRUE(host.tapOn(purse));
    EXPECT_FALSE(view()->GetPurseTip()->isVisible()) << "a second touch within 5 s hides it";
}

// The label of a tip bubble (its background's only label).
eng::Label* tipLabel(eng::Node* tip)
{
    // A missing tip and a tip without a background both end in null, so callers need just one
    // check on the returned label.
    eng::Node* bg = tip ? tip->getChildByName("bg") : nullptr;
    if (!bg)
        return nullptr;
    for (eng::Node* child : bg->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child))
            return label;
    return nullptr;
}

// A turn that fits nowhere shows text 33 on the prompt picture above the boards; a weapon with
// no count left shows its text above its button, the radar's bubble wider than the missile's.
TEST_F(ChipGameViewMatchTest, RefusedTurnsAndWeaponsShowTheirTips)
{
    eng::Node* turnTip = nullptr;
    // The block works on the fleet while its ships can still be turned. An assertion in it leaves
    // only the block, so the wrapper around the call is what stops the test. The turn notice
    // brings no radar and no missile, which the second half relies on.
    ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase({}, msg::turn(0, 10, 0, 0), [&] {
        ns_battle_ship::Chip_GameMap* map = view()->GetMap();
        // Each of the 70 squares of the player's board that is still empty gets a radar, leaving
        // free only the squares ships already lie on.
        for (int cell = 0; cell < 70; ++cell)
            if (model()->Cell(1, cell)->cType == 0)
                map->AddOneProp({1, cell, 11});
        ASSERT_TRUE(tapSquare(1, 17)); // ship 51: every other square is taken
        // This tip is found by its background child and its place at (0, 140), whereas the weapon
        // tips further down are found by name.
        for (eng::Node* child : map->getChildren())
            if (child->getChildByName("bg") && child->getPosition() == eng::Vec2(0, 140))
                turnTip = child;
        ASSERT_NE(turnTip, nullptr);
        eng::Label* label = tipLabel(turnTip);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), QZGameText::getInstance()->GetTextString(103, 33));
        EXPECT_FLOAT_EQ(label->getSystemFontSize(), 32);
        EXPECT_EQ(label->getColor(), eng::Color3B(243, 248, 255));
    }));
    // One refused weapon: its number, the line of its text in group 103, the x position of the
    // bubble's arrow and the greatest width of the text.
    struct Case {
        int weapon;
        int line;
        float arrowX;
        float maxWidth;
    };
    for (const Case& c : {Case{ns_battle_ship::E_PROP_LEIDA9, 27, 115, 200}, Case{ns_battle_ship::E_PROP_DAODAN4, 29, 60, 90}}) {
        SCOPED_TRACE(c.weapon);
        EXPECT_TRUE(host.tapOn(view()->GetMap()->GetWeaponButton(c.weapon)));
        // Both weapons use the same node name, so the tip is looked up after each tap, and the
        // text check tells a new bubble from one left by the weapon before.
        eng::Node* tip = view()->GetMap()->getChildByName("m_pNodeTip");
        ASSERT_NE(tip, nullptr);
        eng::Label* label = tipLabel(tip);
        ASSERT_NE(label, nullptr);
        const std::string text = QZGameText::getInstance()->GetTextString(103, c.line);
        EXPECT_EQ(label->getString(), text);
        EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
        EXPECT_EQ(label->getColor(), eng::Color3B(165, 50, 47));
        // A throwaway label in the same font and size measures the text unwrapped. The tip must be
        // that wide or stop at its limit: a text 150 wide would stay at 150 for the radar and be
        // cut to 90 for the missile.
        const float natural = eng::Label::createWithSystemFont(text, "Arial", 20)->getContentSize().width;
        EXPECT_FLOAT_EQ(label->getDimensions().width, std::min(natural, c.maxWidth));
        eng::Node* arrow = tip->getChildByName("bg")->getChildByName("arrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->getPositionX(), c.arrowX);
        // A refused weapon must not replace the plain shot that was selected.
        EXPECT_EQ(view()->GetMap()->GetSelectBoomType(), ns_battle_ship::E_PROP_BOOM1) << "the weapon stays";
    }
}

// The boards, the sunk ships and the turn come back; own turn: weapon 10 selected.
TEST_F(ChipGameViewMatchTest, ReloginOnTheOwnTurnSelectsThePlainShot)
{
    ASSERT_NO_FATAL_FAILURE(rejoin(attackPhase(0)));
    EXPECT_TRUE(model()->m_bAgainInBattle);
    EXPECT_EQ(model()->m_iGameState, ns_battle_ship::CHIP_STATE_ATTACK);
    EXPECT_EQ(model()->m_iTurnPos, 1);
    EXPECT_EQ(view()->GetMap()->GetSelectBoomType(), ns_battle_ship::E_PROP_BOOM1);
    EXPECT_TRUE(model()->HasSinkChip(1));
    ASSERT_NE(model()->Cell(0, 5), nullptr);
    // The record's value 2 on square 5 of server board 1 arrives on client board 0 as an opened
    // square of type 2.
    EXPECT_EQ(model()->Cell(0, 5)->cOpen, 1);
    EXPECT_EQ(model()->Cell(0, 5)->cType, 2);
    EXPECT_FALSE(view()->GetReadyButton()->isVisible());
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    ns_battle_ship::Chip_MapTitle* title = view()->GetMap()->GetTitle();
    ASSERT_NE(title, nullptr) << "the fleet title of the restored match";
    host.stepSeconds(2.1);
    // The counters of all five ships are added up, so exactly one may read 0: a second one would
    // mean that the player's own sunk ship was counted too. A counter that is not found is
    // skipped.
    int sunk = 0;
    for (int n = 1; n <= 5; ++n)
        if (auto* count = dynamic_cast<eng::ui::TextBMFont*>(title->GetRoot()->getChildByName("Panel_1")->getChildByName(
                "chip_num" + std::to_string(n))))
            sunk += count->getString() == "0" ? 1 : 0;
    EXPECT_EQ(sunk, 1) << "the record's sunk enemy ship";
}

// The opponent's turn: state 3 and no weapon.
TEST_F(ChipGameViewMatchTest, ReloginOnTheOpponentsTurnSelectsNoWeapon)
{
    // The same record with the turn on server seat 1, which the model stores as client seat 0. The
    // sunk enemy ship must come back just as on the player's own turn.
    ASSERT_NO_FATAL_FAILURE(rejoin(attackPhase(1)));
    EXPECT_EQ(model()->m_iGameState, ns_battle_ship::CHIP_STATE_WAIT);
    EXPECT_EQ(model()->m_iTurnPos, 0);
    EXPECT_EQ(view()->GetMap()->GetSelectBoomType(), -1);
    EXPECT_TRUE(model()->HasSinkChip(1));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

} // namespace
} // namespace chipmatch
