// Whole Ludo matches with the real widgets against the scripted game server, entered from the
// lobby's Ludo room list: the sit-down and the matching screen, the start, rolls and moves by
// taps, a capture holding the queue, the countdown running out into auto play, the finish, the
// result board and sitting down again.
#include <algorithm>
#include <limits>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/files/Settings.h"

#include "framework/BaseGlobal.h"
#include "framework/AudioMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "games/ludo/Ludo_Dice.h"
#include "games/ludo/Ludo_Map.h"
#include "games/ludo/Ludo_Match.h"
#include "games/ludo/Ludo_Piece.h"
#include "games/ludo/Ludo_PlayerInfo.h"
#include "games/ludo/Ludo_Result.h"
#include "games/ludo/Ludo_Setting.h"
#include "lobby/shell/LobbyLudoHelp.h"
#include "support/Recorders.h"
#include "lobby/shell/LobbyLudoRoomList.h"
#include "lobby/shell/LobbyShellWindows.h"
#include "LudoViewFixture.h"

using namespace ludoview;
namespace ludo = eng::test::ludo;

namespace {

class LudoMatchPlayTest : public LudoViewTest {
protected:
    LudoMatchPlayTest() { ns_ludo::LudoViewParts::FillDefaults(); }

    // The lobby's Ludo room list on the scene; a tap on the room enters the game.
    void enterFromRoomList(int gameId, const std::vector<int>& seats)
    {
        ASSERT_NO_FATAL_FAILURE(serveTable(gameId, seats));
        GameScene* scene = vudutest::startTableScene(host, gameId, kOwnId, server.port());
        later.calls.clear();
        eng::Settings::getInstance()->setIntegerForKey(LobbyLudoRoomList::kModeKey, gameId == 108 ? 4 : 2);
        eng::RefPtr<LobbyLudoRoomList> rooms(new LobbyLudoRoomList(gameId));
        rooms->release();
        scene->addChild(rooms.get());
        host.step();
        eng::Node* row = nullptr;
        for (eng::Node* item : rooms->GetRoomList()->getItems())
            if (item->getName() == "ROOM_" + std::to_string(gameId) + "_1")
                row = item;
        ASSERT_NE(row, nullptr) << "the room is listed";
        ASSERT_TRUE(host.tapOn(row));
        ASSERT_TRUE(pump([this] { return view() && view()->GetMatch() && seatsMade() == players; })) << Log();
        // The lobby, which holds the list, leaves the scene once the game is up.
        rooms->removeFromParent();
    }
    static ns_ludo::Ludo_Map* map() { return dynamic_cast<ns_ludo::Ludo_Map*>(view()->GetBoard()); }
    static ns_ludo::Ludo_Dice* dice() { return dynamic_cast<ns_ludo::Ludo_Dice*>(view()->GetDice()); }
    // Frames (time running) until nothing holds or waits.
    bool settled()
    {
        return host.runUntil(
            [] { return GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0; }, 1800);
    }
    // A tap on an own piece where the board draws it: the middle of the board picture plus the
    // board point the piece stands on (its bottom centre), plus half the 44-point piece. False
    // when another node takes the touch there.
    bool tapPiece(int piece, eng::Vec2 boardPoint)
    {
        eng::Node* picture = eng::test::find(map()->getRootNode(), "imgCenter");
        if (!picture)
            return false;
        const eng::Rect rect = eng::test::worldRect(picture);
        const eng::Vec2 middle(rect.getMidX(), rect.getMidY());
        return host.tapAt(middle + boardPoint + eng::Vec2(0, 22), map()->GetPiece(1, piece));
    }
    // The own turn by taps: the roll button, the server's dice, then the piece at its board point.
    void rollAndMove(int piece, eng::Vec2 boardPoint, const ludo::Move& reply, std::size_t sentBefore)
    {
        server.setReplies(ludo::kRollReq, {ludo::dice(1, 6)});
        ASSERT_TRUE(feed(ludo::turn(1)));
        ASSERT_TRUE(settled());
        ASSERT_NE(dice(), nullptr);
        ASSERT_TRUE(host.tapOn(dice()->GetRollButton()));
        ASSERT_TRUE(pump([] { return model()->m_iDiceNum == 6; }));
        ASSERT_TRUE(settled()) << "the roll animation ends";
        server.setReplies(ludo::kMoveReq, {ludo::move(reply)});
        ASSERT_TRUE(tapPiece(piece, boardPoint));
        ASSERT_TRUE(received(ludo::kMoveReq, sentBefore + 1));
        EXPECT_EQ(sent(ludo::kMoveReq)[sentBefore].substr(12), ludo::moveReq(piece).substr(12));
        EXPECT_EQ(view()->getChildByName(Ludo_GameView::kDetailName), nullptr) << "no player details opened";
        ASSERT_TRUE(pump([&] {
            return GameViewBase::m_iLockMainMsgCount > 0 || map()->GetPiece(1, piece)->GetStep() == reply.target;
        })) << "the move starts";
        ASSERT_TRUE(settled()) << "the move ends";
        EXPECT_EQ(map()->GetPiece(1, piece)->GetStep(), reply.target);
    }
    // The frame's menu as a person opens it. The button stands at (-58, -50) from the top right
    // anchor, which is the window's top right corner up to 1680 points; its drop-down, the
    // 150 x 280 panel, hangs from 40 below the button's middle and slides down in 1/3 s, with
    // the entries at (38, y) on it from its lower left corner: y 228 settings, 145 rules, 55 exit.
    static constexpr float kSettingEntry = 228;
    static constexpr float kRuleEntry = 145;
    static constexpr float kExitEntry = 55;
    bool tapMenuEntry(float entryY, const char* entry)
    {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        const eng::Vec2 corner(window.width / 2 + std::min(window.width, 1680.0f) / 2,
                               std::min(window.height, 1680.0f) / 2 + window.height / 2);
        const eng::Vec2 button = corner + eng::Vec2(-58, -50);
        if (!host.tapAt(button, eng::test::findOne(view(), "btnMenu")))
            return false;
        host.stepSeconds(0.4);
        return host.tapAt(button + eng::Vec2(-150.0f / 2 + 38, -40 - 280 + entryY), eng::test::findOne(view(), entry));
    }
    // Steps until the named pop-up has closed (with its animation).
    bool closed(const char* name)
    {
        return host.runUntil([&] { return view()->getChildByName(name) == nullptr; }, 120);
    }
    static ns_ludo::Ludo_PlayerInfo* badge(int seat)
    {
        return dynamic_cast<ns_ludo::Ludo_PlayerInfo*>(view()->GetSeat(seat));
    }
};

TEST_F(LudoMatchPlayTest, ThePotOfTheLargestStakeShowsTheLargestNumber)
{
    roomStake = std::numeric_limits<long long>::max();
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList(Ludo_GameView::kTwoPlayers, {0}));
    auto* match = dynamic_cast<ns_ludo::Ludo_Match*>(view()->GetMatch());
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(feed(ludo::start()));
    auto* pot = dynamic_cast<eng::Label*>(eng::test::findOne(match, "PotNum"));
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getString(), BaseGlobal::GetMonyString(std::numeric_limits<long long>::max(), 0, false));
    ASSERT_TRUE(settled()) << "the start animation ends";
}

TEST_F(LudoMatchPlayTest, TwoSeatMatchFromTheRoomListToTheResultBoard)
{
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList(Ludo_GameView::kTwoPlayers, {0}));
    ASSERT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);
    auto* match = dynamic_cast<ns_ludo::Ludo_Match*>(view()->GetMatch());
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->getLocalZOrder(), Ludo_GameView::kMatchZ);
    EXPECT_NE(match->GetHolder(1), nullptr);
    EXPECT_NE(match->GetHolder(3), nullptr);

    // The start: the pot of twice the stake, the avatars fly on its "hit", then the board.
    ASSERT_TRUE(feed(ludo::start()));
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    auto* pot = dynamic_cast<eng::Label*>(eng::test::findOne(match, "PotNum"));
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getString(), BaseGlobal::GetMonyString(2 * kStake, 0, false));
    ASSERT_TRUE(settled()) << "the start animation ends";
    EXPECT_EQ(view()->GetMatch(), nullptr);
    EXPECT_TRUE(view()->GetSeat(1)->AsNode()->isVisible());
    EXPECT_TRUE(view()->GetTop()->AsNode()->isVisible());
    EXPECT_EQ(model()->GetClientPlayer(1)->lCoins, 5000 - kStake);

    // The own turn: the roll button sends 0xA002, a tap on a highlighted piece 0xA004; the
    // server's echo comes back over the socket and the piece moves.
    ludo::Move out;
    out.seat = 1;
    out.piece = 2;
    out.target = 0;
    ASSERT_NO_FATAL_FAILURE(rollAndMove(2, {189, -298 + 2}, out, 0)) << "its base spot, 2 higher";
    ASSERT_EQ(sent(ludo::kRollReq).size(), 1u);
    EXPECT_EQ(sent(ludo::kRollReq)[0], ludo::rollReq().substr(0, 4) + sent(ludo::kRollReq)[0].substr(4));

    // The opponent captures it: the next turn waits until the piece is back in its base.
    ludo::Move capture;
    capture.seat = 0;
    capture.piece = 0;
    capture.target = 13;
    capture.capturedPiece = 2;
    capture.capturedSeat = 1;
    ASSERT_TRUE(feed(ludo::turn(0)));
    ASSERT_TRUE(feed(ludo::dice(0, 6)));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(feed(ludo::move(capture)));
    ASSERT_TRUE(feed(ludo::turn(1)));
    EXPECT_EQ(view()->GetQueuedMsgCount(), 1u) << "the turn waits behind the capture";
    ASSERT_TRUE(settled());
    EXPECT_EQ(map()->GetPiece(1, 2)->GetStep(), -1) << "back in its base";
    EXPECT_EQ(model()->m_iCurrPos, 1);

    // The countdown runs out: the roll goes out by itself and auto play turns on; the move
    // follows after the shorter auto-play move time, the piece chosen by the rule.
    host.stepSeconds(kRollTime + 1);
    ASSERT_TRUE(received(ludo::kRollReq, 2));
    ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kAutoPlay).empty(); }));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[0][13], 1);
    ASSERT_TRUE(pump([] { return model()->m_iDiceNum == 6; }));
    ASSERT_TRUE(settled());
    ludo::Move autoMove;
    autoMove.seat = 1;
    autoMove.piece = 0;
    server.setReplies(ludo::kMoveReq, {ludo::move(autoMove)});
    host.stepSeconds(kAutoMoveTime + 0.5);
    ASSERT_TRUE(received(ludo::kMoveReq, 2));
    EXPECT_EQ(sent(ludo::kMoveReq)[1].substr(12), ludo::moveReq(0).substr(12)) << "all in the base: the first";
    ASSERT_TRUE(pump([] { return GameViewBase::m_iLockMainMsgCount > 0 || map()->GetPiece(1, 0)->GetStep() == 0; }));
    ASSERT_TRUE(settled());
    eng::Node* bar = view()->getChildByName(Ludo_GameView::kAutoName);
    ASSERT_NE(bar, nullptr);
    auto* mask = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(bar, "Panel_Mask"));
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(host.tapOn(mask));
    ASSERT_TRUE(received(QZA_GameView::kAutoPlay, 2));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[1][13], 0);
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kAutoName), nullptr);

    // Finishing first: the win banner, state 2; then the result board.
    const int played = UserInfoModel::getInstance()->m_mapGameInfo[107].iPlayNum;
    ASSERT_TRUE(feed(ludo::finish(1, 1, 5100)));
    ASSERT_TRUE(settled());
    EXPECT_NE(view()->getChildByName(Ludo_GameView::kWinName), nullptr);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_MATCHED);
    ludo::ResultItems items;
    items[0] = {1, 1, 0, "", "Me", kOwnId, 0, 0, 100, 5100};
    items[1] = {0, 2, 0, "", "Other0", kOtherIds[0], 0, 0, -100, 4900};
    ASSERT_TRUE(feed(ludo::result(items)));
    ASSERT_TRUE(settled());
    auto* board = dynamic_cast<ns_ludo::Ludo_Result*>(view()->getChildByName(Ludo_GameView::kResultName));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsShowingVictory());
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kWinName), nullptr);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    EXPECT_EQ(UserInfoModel::getInstance()->m_mapGameInfo[107].iPlayNum, played + 1) << "one entry for the match";

    // Continue sits down again.
    ASSERT_TRUE(host.tapOn(eng::test::findOne(board, "Button_Again")));
    ASSERT_TRUE(received(QZA_GameView::kSitDownReq, 2));
    ASSERT_TRUE(pump([this] { return view()->GetMatch() != nullptr && seatsMade() == players; }));
    expectSettled();
}

TEST_F(LudoMatchPlayTest, FourSeatMatchWithALeaveADropAndTheQuitConfirmation)
{
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList(Ludo_GameView::kFourPlayers, {0, 2, 3}));
    ASSERT_TRUE(feed(ludo::start()));
    ASSERT_TRUE(settled()) << "the start animation ends";
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(view()->GetSeat(c)->AsNode()->isVisible()) << c;

    // Two own moves by taps: out of the base (its base spot 2 higher), then on from the start
    // square (22 lower), with the other seats' badges all around the board.
    ludo::Move out;
    out.seat = 1;
    out.piece = 3;
    out.target = 0;
    ASSERT_NO_FATAL_FAILURE(rollAndMove(3, {189, -214 + 2}, out, 0));
    ludo::Move on = out;
    on.target = 6;
    ASSERT_NO_FATAL_FAILURE(rollAndMove(3, {275, -52 - 22}, on, 1));

    // A player leaves: the leave mark at his corner, the place in the score records.
    ASSERT_TRUE(feed(ludo::leave(3, -1)));
    ASSERT_NE(map()->GetLeaveMark(3), nullptr);
    EXPECT_TRUE(map()->GetLeaveMark(3)->isVisible());
    EXPECT_EQ(model()->GetPlayerInfo(3)->cFinishPlace, -1);

    // A drop restored: the own turn, not rolled; then another seat's turn, rolled.
    ludo::Rejoin own;
    own.current = 1;
    own.diceValue = -1;
    own.steps = {{{-1, -1, -1, -1}, {0, 12, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
    own.scores[0] = {3, -1, "Gone", 0, 0, 0};
    ASSERT_TRUE(feed(ludo::relogin(7, 3, own)));
    ASSERT_TRUE(settled());
    EXPECT_EQ(map()->GetPiece(1, 1)->GetStep(), 12);
    EXPECT_EQ(model()->m_iCurrPos, 1);
    EXPECT_GT(dice()->GetDice()->getNumberOfRunningActions(), 0u) << "the roll prompt";
    EXPECT_EQ(badge(1)->GetSecondsLeft(), kRollTime) << "the roll time, never the auto-play one";
    ludo::Rejoin other = own;
    other.current = 2;
    other.diceValue = 4;
    ASSERT_TRUE(feed(ludo::relogin(7, 3, other)));
    ASSERT_TRUE(settled());
    EXPECT_EQ(model()->m_iCurrPos, 2);
    EXPECT_EQ(model()->m_iDiceNum, 4);
    EXPECT_EQ(badge(2)->GetSecondsLeft(), kMoveTime);

    // The menu's exit while playing asks first: the confirmation counts 10 to 0 and leaves the
    // table; cancelled at 3 it sends nothing.
    ASSERT_TRUE(tapMenuEntry(kExitEntry, "btnExit"));
    eng::Node* quit = view()->getChildByName("LDUO_QUIT");
    ASSERT_NE(quit, nullptr);
    host.stepSeconds(10.5);
    ASSERT_TRUE(received(ludo::kLeaveReq, 1));
    EXPECT_EQ(sent(ludo::kLeaveReq)[0], ludo::leaveReq(0).substr(0, 4) + sent(ludo::kLeaveReq)[0].substr(4, 8) +
                                            ludo::leaveReq(0).substr(12));
    ASSERT_TRUE(host.tapOn(eng::test::findOne(quit, "Button_Close")));
    ASSERT_TRUE(closed("LDUO_QUIT"));
    ASSERT_TRUE(tapMenuEntry(kExitEntry, "btnExit"));
    quit = view()->getChildByName("LDUO_QUIT");
    ASSERT_NE(quit, nullptr);
    host.stepSeconds(7.2);
    ASSERT_TRUE(host.tapOn(eng::test::findOne(quit, "Button_Cancel")));
    ASSERT_TRUE(closed("LDUO_QUIT"));
    host.stepSeconds(5);
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sent(ludo::kLeaveReq).size(), 1u) << "cancelled at 3";

    // The result board in rank order, the own row marked.
    ludo::ResultItems items;
    items[0] = {0, 1, 0, "", "First", kOtherIds[0], 0, 0, 300, 5300};
    items[1] = {1, 2, 0, "", "Me", kOwnId, 0, 0, 100, 5100};
    items[2] = {2, 3, 0, "", "Third", kOtherIds[2], 0, 0, -200, 4800};
    items[3] = {3, -1, 0, "", "Gone", kOtherIds[3], 0, 0, -200, 4800};
    ASSERT_TRUE(feed(ludo::result(items)));
    ASSERT_TRUE(settled());
    eng::Node* board = view()->getChildByName(Ludo_GameView::kResultName);
    ASSERT_NE(board, nullptr);
    const char* order[] = {"First", "Me", "Third", "Gone"};
    for (int row = 1; row <= 4; ++row) {
        eng::Node* panel = eng::test::findOne(board, "Panel_Player_" + std::to_string(row));
        ASSERT_NE(panel, nullptr) << row;
        auto* name = dynamic_cast<eng::ui::Text*>(eng::test::findOne(panel, "Text_Player_Name"));
        ASSERT_NE(name, nullptr) << row;
        EXPECT_EQ(name->getString(), order[row - 1]) << row;
        EXPECT_EQ(vudutest::shows(eng::test::findOne(panel, "Image_Di"), "ludo_victory_di05.png"), row == 2) << row;
    }
    expectSettled();
}

// The settings pop-up from the match's menu: a switch is stored as "GameVoiceSetting" at once and
// read back when the app starts again. Until the match starts the matching screen lies over the
// menu.
TEST_F(LudoMatchPlayTest, SettingsAreStoredAndReadBackAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList(Ludo_GameView::kTwoPlayers, {0}));
    EXPECT_FALSE(tapMenuEntry(kSettingEntry, "btnSetting")) << "the matching screen covers the menu";
    ASSERT_TRUE(feed(ludo::start()));
    ASSERT_TRUE(settled()) << "the start animation ends";
    ASSERT_TRUE(tapMenuEntry(kSettingEntry, "btnSetting"));
    eng::Node* setting = view()->getChildByName(Ludo_GameView::kSettingName);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getLocalZOrder(), Ludo_GameView::kSettingZ);
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapOn(eng::test::findOne(setting, "item_1")));
    EXPECT_EQ(eng::Settings::getInstance()->getStringForKey("GameVoiceSetting", ""), "1||0||1||1");
    EXPECT_FALSE(AudioMgr::getInstance()->getMusicStatus());
    EXPECT_FALSE(AudioMgr::getInstance()->isMusicPlaying());
    ASSERT_TRUE(host.tapOn(eng::test::findOne(setting, "btnClose")));
    EXPECT_EQ(view()->getChildByName(Ludo_GameView::kSettingName), nullptr);

    AudioMgr::destroyInstance(); // the app starts again and reads the stored setting
    EXPECT_FALSE(AudioMgr::getInstance()->getMusicStatus());
    ASSERT_TRUE(tapMenuEntry(kSettingEntry, "btnSetting"));
    setting = view()->getChildByName(Ludo_GameView::kSettingName);
    ASSERT_NE(setting, nullptr);
    host.stepSeconds(0.5);
    EXPECT_TRUE(vudutest::shows(eng::test::find(eng::test::findOne(setting, "item_1"), "imgItemOnOff/Image_bg"),
                                "ludo_setting_di02.png"))
        << "the music switch shows off";
    eng::test::AudioRecorder audio;
    ASSERT_TRUE(host.tapOn(eng::test::findOne(setting, "item_1")));
    EXPECT_EQ(eng::Settings::getInstance()->getStringForKey("GameVoiceSetting", ""), "1||1||1||1");
    EXPECT_TRUE(AudioMgr::getInstance()->getMusicStatus());
    host.stepSeconds(0.2); // the sound player's queue
    int music = 0;
    for (const auto& entry : audio.entries())
        music += entry.call == "play2d" && entry.file.find(Ludo_GameView::kMusic) != std::string::npos;
    EXPECT_EQ(music, 1) << "turned on, the match music starts";
}

// The rules book of the match is the lobby's Ludo rules, through the slot the lobby fills.
TEST_F(LudoMatchPlayTest, TheRulesAreTheLobbysLudoRules)
{
    RegisterLobbyShellWindows();
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList(Ludo_GameView::kTwoPlayers, {0}));
    ASSERT_TRUE(feed(ludo::start()));
    ASSERT_TRUE(settled()) << "the start animation ends";
    ASSERT_TRUE(tapMenuEntry(kRuleEntry, "btnRule"));
    auto* rules = dynamic_cast<LobbyLudoHelp*>(view()->getChildByName(Ludo_GameView::kRuleName));
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getLocalZOrder(), Ludo_GameView::kRuleZ);
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapOn(eng::test::findOne(rules, "Button_Close")));
    ASSERT_TRUE(closed(Ludo_GameView::kRuleName));
}

} // namespace
