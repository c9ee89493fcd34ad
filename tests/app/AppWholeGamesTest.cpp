#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/Files.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/congklak/Mancala_GameResult.h"
#include "games/congklak/Mancala_GameView.h"
#include "games/congklak/Mancala_NewPlayerGuide.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "games/congklak/Mancala_TableLayer.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/solitaire/Klong_ChooseLayer.h"
#include "games/solitaire/Klong_LoginLayer.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MainScene.h"
#include "games/solitaire/Klong_PopLayer.h"
#include "games/solitaire/Klong_SettingLayer.h"
#include "games/solitaire/Klong_TriPopLayer.h"
#include "games/solitaire/Klong_TripeaksGame.h"
#include "games/solitaire/Klong_TripeaksSettingLayer.h"
#include "games/table_frame/QZA_GameView.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LobbyGameResourceLayer.h"
#include "scene/BaseView.h"
#include "scene/GameViewBase.h"
#include "support/BaccaMessages.h"
#include "support/BattleShipMessages.h"
#include "support/CongklakMessages.h"
#include "support/CrashMessages.h"
#include "support/GameTestServer.h"
#include "support/LuckyFootballMessages.h"
#include "support/SnakeMessages.h"
#include "support/TableMessages.h"
#include "tests/app/AppWholeFixture.h"

namespace {

using appwhole::AppWholeTest;
using eng::test::GameTestServer;
using namespace ns_klong;
namespace table = eng::test::table;

// The lobby with a room of every online game: the table games on one scripted game server, each
// betting game on a server of its own.
class AppWholeGamesTest : public AppWholeTest {
protected:
    AppWholeGamesTest()
    {
        EXPECT_TRUE(tables.start());
        std::vector<std::pair<int, uint16_t>> betting;
        for (int id : {1000, 1001, 1002}) {
            EXPECT_TRUE(bettingServers[id].start());
            betting.emplace_back(id, bettingServers[id].port());
        }
        backEnd.answer(53, appwhole::RoomListReply(tables.port(), betting));
    }
    // The table game's server seats the player, beside a robot when `opponent` (else the
    // player waits on the matching screen).
    void serveTable(int gameId, bool opponent = true, bool ready = false)
    {
        eng::test::AuthenAnswer answer;
        answer.userId = appwhole::kUserId;
        answer.gameId = gameId;
        answer.serverId = 7;
        tables.setAuthenAnswer(answer);
        table::TableInfo info;
        info.startTime = 0;
        tables.setReplies(GameTestServer::kAuthenReq, {table::tableInfo(info)});
        table::Player own;
        own.userId = appwhole::kUserId;
        own.nickname = "Ravenna";
        own.seat = 1;
        table::Player robot;
        robot.userId = 815;
        robot.nickname = "Robot";
        own.ready = robot.ready = ready ? 1 : 0;
        std::vector<std::string> seated = {table::sitDownRes(0, 0, 7), table::playerInfo(own)};
        if (opponent)
            seated.push_back(table::playerInfo(robot));
        tables.setReplies(QZA_GameView::kSitDownReq, seated);
        // No match starts unless the game's play sets its answers.
        tables.setReplies(QZA_GameView::kReadyReq, {});
    }
    // The game's button, the lobby's game list swiped until it is inside the list's frame.
    eng::Node* gameButton(int gameId)
    {
        eng::ui::ScrollView* list = lobby()->GetGameScrollView();
        eng::Node* button = lobby()->GetGameButton(gameId);
        if (!list || !button)
            return button;
        for (int swipe = 0; swipe < 6; ++swipe) {
            const eng::Rect frame = eng::test::worldRect(list);
            const eng::Rect area = eng::test::worldRect(button);
            const float past = area.getMaxX() - frame.getMaxX();
            const float before = frame.getMinX() - area.getMinX();
            if (past <= 0 && before <= 0)
                break;
            host.scrollBy(list, eng::Vec2(past > 0 ? -std::min(past + 40, 400.0f) : std::min(before + 40, 400.0f), 0));
        }
        return button;
    }
    static bool reachable(eng::Node* node)
    {
        const eng::Rect area = eng::test::worldRect(node);
        return eng::test::topHit(eng::Vec2(area.getMidX(), area.getMidY())) == node;
    }
    static GameViewBase* gameView() { return GameSceneBase::m_pGameView; }
    // A downloaded game's pack is checked on the downloader's thread first: real time between frames.
    bool tableShown()
    {
        return downloadUntil([] { return gameView() && gameView()->isRunning(); }, 600);
    }
    // Back to the lobby by the table's own way out.
    void leaveTable(const std::string& what)
    {
        eng::RefPtr<GameViewBase> view(gameView());
        // The matching screen's exit or Ludo's own when a tap reaches it, else the table menu's.
        for (const char* name : {"btn_exit", "Button_Quit", "btnExit", "btnQuit"}) {
            eng::Node* quit = shown(view.get(), name);
            if (!quit || !reachable(quit))
                continue;
            ASSERT_TRUE(tapOn(quit, what));
            ASSERT_TRUE(playUntil([&view] { return lobbyShown() && !view->isRunning(); }, 600)) << what;
            play(1.5);
            checkScreen(what + ", back in the lobby");
            return;
        }
        eng::Node* menu = shown(view.get(), "btnMenu");
        ASSERT_NE(nullptr, menu) << what;
        ASSERT_TRUE(tapOn(menu, what));
        play(0.5);
        eng::Node* exit = shown(view.get(), "btnExit");
        ASSERT_NE(nullptr, exit) << what;
        ASSERT_TRUE(tapOn(exit, what));
        ASSERT_TRUE(playUntil([&view] { return lobbyShown() && !view->isRunning(); }, 600)) << what;
        play(1.5);
        checkScreen(what + ", back in the lobby");
    }
    // The first reachable node of the names under root.
    static eng::Node* reachableOf(eng::Node* root, const std::vector<const char*>& names)
    {
        for (const char* name : names)
            for (eng::Node* node : All(root, name))
                if (eng::test::isEffectivelyVisible(node) && reachable(node))
                    return node;
        return nullptr;
    }
    // The table's rules and settings by its menu, each looked at and closed as a player would.
    void readMenuPages(eng::Node* shownView, const std::string& what)
    {
        eng::RefPtr<eng::Node> view(shownView);
        for (const char* page : {"btnRule", "btn_rule", "btnSetting", "btn_setting"}) {
            eng::Node* menu = reachableOf(view.get(), {"btnMenu", "btn_menu", "setBtn"});
            if (!menu)
                return;
            ASSERT_TRUE(tapOn(menu, what + ": its menu"));
            play(0.5);
            eng::Node* entry = shown(view.get(), page);
            if (!entry) {
                EXPECT_TRUE(tapOn(menu, what + ": its menu folded"));
                play(0.5);
                continue;
            }
            const std::string name = what + ": " + page;
            ASSERT_TRUE(tapOn(entry, name));
            play(1.5);
            checkScreen(name);
            eng::Node* close = reachableOf(view.get(), {"btnClose", "closeBtn", "btn_close", "btnRuleClose",
                                                        "Button_Close", "btnBack", "btn_back", "img_close"});
            // Snakes' rules stay beside the board until the auto play takes over.
            if (close) {
                EXPECT_TRUE(tapOn(close, name + ": close"));
                play(1);
            }
            checkScreen(name + ", closed");
        }
    }
    // The room of the name in the room list shown (Ludo's or the others').
    eng::Node* roomItem(const std::string& name)
    {
        eng::Node* scene = eng::Director::getInstance()->getRunningScene();
        for (const char* list : {"LOBBY_ROOMLIST_LAYER", "LOBBY_LODO_ROOMLIST_LAYER"})
            if (eng::Node* item = shown(shown(scene, list), name))
                return item;
        return nullptr;
    }
    // A table game from its lobby button, through its room list when it has one, to its screen.
    void enterTable(int gameId, const std::string& what, bool roomList)
    {
        ASSERT_TRUE(tapOn(gameButton(gameId), what)) << what;
        play(1);
        if (roomList) {
            checkScreen(what + ": the room list");
            const std::string room = "ROOM_" + std::to_string(gameId) + "_1";
            ASSERT_TRUE(tapOn(roomItem(room), what + ": " + room));
        }
        ASSERT_TRUE(tableShown()) << what;
        EXPECT_EQ(gameId, GameViewBase::m_GlobalInfo.m_iEnterGameID) << what;
        EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bAuthenOK) << what << ": logged in at the game server";
        play(3);
        checkScreen(what);
    }

    // A game whose pack is downloaded first: the question with its size, the confirmation, the
    // download (its files and then the marker last), and the game entered by a second tap.
    void enterDownloadedTable(int gameId, const std::string& folder, const std::string& what)
    {
        const std::string marker = host.writableFile(folder + "/game_install.bat");
        ASSERT_FALSE(eng::Files::getInstance()->isFileExist(marker));
        ASSERT_TRUE(tapOn(gameButton(gameId), what));
        QZMessageBox* box = QZMessageBox::getInstance();
        ASSERT_TRUE(downloadUntil([box] { return box->isShowing(); })) << what << ": the question";
        play(1);
        checkScreen(what + ": the download's question");
        ASSERT_TRUE(tapOn(shown(box->getRootNode(), "btnRight"), what + ": confirm"));
        ASSERT_TRUE(downloadUntil([&marker] { return eng::Files::getInstance()->isFileExist(marker); })) << what;
        ASSERT_TRUE(downloadUntil([] { return !LobbyGameResourceLayer::s_bIsDownloading; })) << what;
        play(1);
        checkScreen(what + ": its pack downloaded");
        ASSERT_NO_FATAL_FAILURE(enterTable(gameId, what, false));
    }
    // Congklak beside a robot: the match starts (the server's answer to the ready request), the
    // rules and settings by the menu, a pit tapped and the match ended by the server's answer,
    // the result window, and back to the lobby.
    void playCongklakMatch()
    {
        namespace ck = eng::test::congklak;
        const std::string what = "Congklak at the table";
        serveTable(104, true);
        tables.setReplies(QZA_GameView::kReadyReq,
                          {ck::start(1, 0, 1, 5), ck::board(ck::Board::Start()), ck::turn(1)});
        tables.setReplies(ck::kPickReq, {ck::result(ck::Result())});
        ASSERT_NO_FATAL_FAILURE(enterTable(104, what, false));
        ASSERT_TRUE(playUntil([] { return !ns_mancala::Mancala_SearchPlayer::current(); }, 600)) << what;
        play(2);
        checkScreen(what + ": the own turn");
        // A first match's guide goes at a tap.
        if (ns_mancala::Mancala_NewPlayerGuide* guide = ns_mancala::Mancala_NewPlayerGuide::GetPlayerGuideInstance()) {
            ASSERT_TRUE(tapOn(guide, what + ": its guide"));
            play(1);
            checkScreen(what + ": its guide gone");
        }
        ASSERT_NO_FATAL_FAILURE(readMenuPages(gameView(), what));
        auto* view = dynamic_cast<ns_mancala::Mancala_GameView*>(gameView());
        ASSERT_TRUE(view && view->GetTableLayer()) << what;
        ASSERT_TRUE(tapOn(view->GetTableLayer()->GetPitButton(6), what + ": a pit"));
        ASSERT_TRUE(playUntil([] { return ns_mancala::Mancala_GameResult::shareGameResult() != nullptr; }, 600))
            << what;
        play(1.5);
        checkScreen(what + ": the result");
        ASSERT_NO_FATAL_FAILURE(leaveTable(what));
    }
    // Snakes and ladders beside a robot: the match starts (the answer to the first ready), the
    // rules and settings by the menu, the dice thrown, the match ended by the server's answer to
    // the move's end, the result, and back to the lobby.
    void playSnakesMatch()
    {
        namespace snk = eng::test::snakes;
        const std::string what = "snakes and ladders at the table";
        serveTable(102, true, true);
        tables.queueReplies(QZA_GameView::kReadyReq,
                            {snk::gameStart(0, 1, {snk::Event{0, 30, 1, 1}}), snk::turn(1, 10, 1, 0)});
        tables.setReplies(ns_snake_chess::kMsgDiceReq, {snk::dice(1, 1, {snk::Event{-1, 1, 1, 21}})});
        tables.setReplies(ns_snake_chess::kMsgMoveEnd, {snk::result(snk::Result())});
        ASSERT_NO_FATAL_FAILURE(enterTable(102, what, false));
        auto* view = dynamic_cast<ns_snake_chess::SnakeChessGameView*>(gameView());
        ASSERT_NE(nullptr, view) << what;
        ASSERT_TRUE(playUntil([view] { return !view->GetSearchPlayer() && view->GetMapLayer(); }, 900)) << what;
        play(2);
        checkScreen(what + ": the own turn");
        ASSERT_NO_FATAL_FAILURE(readMenuPages(view, what));
        ns_snake_chess::Snake_MapLayer* map = view->GetMapLayer();
        ASSERT_TRUE(playUntil([map] { return map->GetSeziButton()->isVisible() && map->GetSeziBg()->isVisible() &&
                                             map->GetSeziBg()->getNumberOfRunningActions() == 0; }, 600))
            << what;
        ASSERT_TRUE(tapOn(map->GetSeziButton(), what + ": the dice"));
        const auto result = [] {
            return ns_snake_chess::Snake_TableInfo::GetInstance()->m_iTableState == QZA_TableInfo::TABLE_RESULT;
        };
        ASSERT_TRUE(playUntil(result, 900)) << what;
        play(2);
        checkScreen(what + ": the result");
        ASSERT_NO_FATAL_FAILURE(leaveTable(what));
    }
    // Battle ship beside a robot: the fleet dealt (the answer to the ready), the rules by the
    // menu, the placement confirmed, a shot at the enemy board ended by the server's result, the
    // result screen, and back to the lobby.
    void playBattleShipMatch()
    {
        namespace ship = battleship::msg;
        using ns_battle_ship::Chip_TableInfo;
        const std::string what = "battle ship at the table";
        const ship::Fleet dealt = {{0, 1, 0}, {1, 22, 0}, {3, 32, 0}, {5, 41, 0}, {17, 51, 0}};
        serveTable(103, true, true);
        tables.queueReplies(QZA_GameView::kReadyReq, {ship::gameStart(dealt, 30)});
        ship::FleetFix fixed;
        fixed.fleet = dealt;
        tables.queueReplies(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ,
                            {ship::ready(0), ship::ready(1), ship::fleetNotice(fixed), ship::turn(1, 10, 1, 0)});
        ship::Result over;
        over.win = 1;
        over.change[1] = 1800;
        over.change[0] = -1000;
        tables.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {ship::result(over)});
        ASSERT_NO_FATAL_FAILURE(enterTable(103, what, false));
        auto* view = dynamic_cast<ns_battle_ship::Chip_GameView*>(gameView());
        ASSERT_NE(nullptr, view) << what;
        const auto state = [] { return Chip_TableInfo::sharedChessTableInfo()->m_iGameState; };
        const auto placing = [&] { return state() == ns_battle_ship::CHIP_STATE_SETTING && !view->GetMatchLayer(); };
        ASSERT_TRUE(playUntil(placing, 900)) << what;
        play(2);
        checkScreen(what + ": the placement");
        ASSERT_NO_FATAL_FAILURE(readMenuPages(view, what));
        ASSERT_TRUE(tapOn(view->GetReadyButton(), what + ": ready"));
        ASSERT_TRUE(playUntil([&] { return state() == ns_battle_ship::CHIP_STATE_ATTACK; }, 900)) << what;
        play(3);
        checkScreen(what + ": the own turn");
        // The first square of the enemy board: the own board's corner marker, on the enemy panel.
        eng::Node* own = view->GetMap()->GetPanel(1);
        const eng::Vec2 square =
            view->GetMap()->GetPanel(0)->convertToWorldSpace(own->getChildByName("Node_2")->getPosition());
        ASSERT_TRUE(host.tapAt(square, own->getParent()->getChildByName("Panel"))) << what << ": a shot";
        ASSERT_TRUE(playUntil([] { return ns_battle_ship::Chip_ResultLayer::shareGameResult() != nullptr; }, 900))
            << what;
        play(2.5);
        checkScreen(what + ": the result");
        ASSERT_NO_FATAL_FAILURE(leaveTable(what));
    }
    // Frames with real time for the transfers between them, until the condition holds.
    bool downloadUntil(const std::function<bool()>& done, int frames = 1800)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            host.pumpUntil(done, std::chrono::milliseconds(10));
            host.step();
        }
        return done();
    }

    // A betting game: its id, and what its server sends after the login (the table).
    struct Betting {
        int id;
        std::string what;
        std::vector<std::string> table;
        std::vector<const char*> taps; // buttons of the table tapped in turn, each looked at
    };
    void serveBetting(const Betting& game)
    {
        eng::test::AuthenAnswer answer;
        answer.userId = appwhole::kUserId;
        answer.gameId = game.id;
        answer.serverTime = appwhole::kServerTime;
        bettingServers[game.id].setAuthenAnswer(answer);
        bettingServers[game.id].setReplies(GameTestServer::kAuthenReq, game.table);
    }
    static eng::Node* bettingView(int gameId)
    {
        for (eng::Node* window : windows())
            if (dynamic_cast<BaseView*>(window) && isBettingView(window, gameId))
                return window;
        return nullptr;
    }
    static bool isBettingView(eng::Node* node, int gameId)
    {
        const std::string type = typeName(node);
        return (gameId == 1002 && type == "ns_crash_game::CrashGameView") ||
               (gameId == 1001 && type == "ns_lucky_football::LuckyFootballGameView") ||
               (gameId == 1000 && type == "ns_bacca_vudu::BaccaVuduGameView");
    }
    // Taps the view's button, looks at what came, and closes the windows it opened in the view
    // (an offer when the coins are short) by their close buttons.
    void tapAndClose(eng::Node* view, const std::string& name, const std::string& what)
    {
        ASSERT_NE(nullptr, view) << what;
        const eng::Vector<eng::Node*> before = view->getChildren();
        ASSERT_TRUE(tapOn(shown(view, name), what));
        play(1);
        waitWhileBlocked();
        checkScreen(what);
        // A window closed may open the next (the offer, then the shop).
        for (int round = 0; round < 4; ++round) {
            eng::Node* added = nullptr;
            for (eng::Node* child : view->getChildren())
                if (dynamic_cast<TKGameLayer*>(child) && child->isVisible() && child->isRunning() &&
                    !before.contains(child))
                    added = child;
            if (!added)
                return;
            const std::string type = typeName(added);
            ASSERT_TRUE(tapOn(closeButtonOf(added), what + ": close " + type));
            play(1);
            waitWhileBlocked();
            checkScreen(what + ", " + type + " closed");
        }
        ADD_FAILURE() << what << ": windows still open";
    }
    void enterBetting(const Betting& game)
    {
        ASSERT_TRUE(tapOn(gameButton(game.id), game.what));
        ASSERT_TRUE(playUntil([&game] { return bettingView(game.id) != nullptr; }, 600)) << game.what;
        play(3);
        checkScreen(game.what);
    }
    // Back to the lobby by the betting screen's menu and its exit button.
    void leaveBetting(const std::string& what)
    {
        eng::Node* view = windows().back();
        // Lucky football's first-start tip covers the screen until it is tapped.
        if (eng::Node* tip = shown(view, "imgStartTipBtn")) {
            ASSERT_TRUE(tapOn(tip, what + ": its tip"));
            play(1);
            checkScreen(what + ", its tip gone");
        }
        ASSERT_TRUE(tapOn(shown(view, "btnMenu"), what));
        play(0.5);
        ASSERT_TRUE(tapOn(shown(view, "btnExit"), what));
        ASSERT_TRUE(playUntil([] { return lobbyShown(); }, 600)) << what;
        play(1.5);
        checkScreen(what + ", back in the lobby");
    }

    // ---- the device games
    static Klong_LoginLayer* solitaire()
    {
        return g_pKLMainSceneInstance ? g_pKLMainSceneInstance->LoginLayer() : nullptr;
    }
    // The first game's tips, page by page to the last, whose next button closes them.
    void readTips(Klong_PopLayer* tips, const std::string& what)
    {
        ASSERT_NE(nullptr, tips) << what << ": the tips of a first game";
        eng::RefPtr<Klong_PopLayer> window(tips);
        for (int page = 0; page < 6; ++page) {
            checkScreen(what + ": its tips, page " + std::to_string(page + 1));
            ASSERT_TRUE(tapOn(window->NextButton(), what + ": next tip"));
            play(0.5);
        }
        EXPECT_FALSE(window->isRunning()) << what << ": the tips close after the last page";
    }
    // Solitaire from its lobby button: the chooser, Klondike and TriPeaks each dealt and quit by
    // their settings windows, then back to the lobby by the chooser's back button.
    void playSolitaire()
    {
        ASSERT_TRUE(tapOn(gameButton(105), "solitaire"));
        ASSERT_TRUE(playUntil([] { return solitaire() && solitaire()->ChooseLayer(); }, 300)) << "solitaire";
        play(1);
        checkScreen("solitaire: the chooser");
        ASSERT_TRUE(tapOn(solitaire()->ChooseLayer()->GameButton(0), "Klondike"));
        play(4);
        checkScreen("Klondike");
        Klong_MainGame* klondike = solitaire()->MainGame();
        ASSERT_NE(nullptr, klondike);
        ASSERT_NO_FATAL_FAILURE(readTips(klondike->PopLayer(), "Klondike"));
        ASSERT_TRUE(tapOn(klondike->Button(Klong_MainGame::kBtnSetting), "Klondike: its settings"));
        play(0.5);
        checkScreen("Klondike: its settings");
        ASSERT_TRUE(tapOn(klondike->SettingLayer()->QuitButton(), "Klondike: quit"));
        play(1);
        ASSERT_TRUE(tapOn(solitaire()->ChooseLayer()->GameButton(1), "TriPeaks"));
        play(4);
        checkScreen("TriPeaks");
        Klong_TripeaksGame* tripeaks = solitaire()->TripeaksGame();
        ASSERT_NE(nullptr, tripeaks);
        ASSERT_NO_FATAL_FAILURE(readTips(tripeaks->PopLayer(), "TriPeaks"));
        ASSERT_TRUE(tapOn(GameSceneBase::m_iGameOrientation ? tripeaks->BarButton(Klong_TripeaksGame::kBtnSetting)
                                                           : tripeaks->SideButton(Klong_TripeaksGame::kBtnSetting),
                          "TriPeaks: its settings"));
        play(0.5);
        checkScreen("TriPeaks: its settings");
        ASSERT_TRUE(tapOn(tripeaks->SettingLayer()->QuitButton(), "TriPeaks: quit"));
        play(1);
        ASSERT_TRUE(tapOn(solitaire()->ChooseLayer()->BackButton(), "solitaire: back"));
        ASSERT_TRUE(playUntil([] { return lobbyShown(); }, 600)) << "solitaire";
        play(1.5);
        checkScreen("solitaire, back in the lobby");
    }
    // Vudu against the robots from its lobby button: the mode choice, its start, the table.
    void playOfflineVudu()
    {
        ASSERT_TRUE(tapOn(gameButton(106), "Vudu offline"));
        ASSERT_TRUE(tableShown()) << "Vudu offline";
        eng::RefPtr<GameViewBase> view(gameView());
        play(2);
        checkScreen("Vudu offline: the mode choice");
        ASSERT_TRUE(tapOn(shown(view.get(), "btnStart"), "Vudu offline: start"));
        play(4);
        checkScreen("Vudu offline: the table");
        ASSERT_NO_FATAL_FAILURE(leaveTable("Vudu offline"));
    }

    GameTestServer tables;
    std::map<int, GameTestServer> bettingServers;
};

// Each table game from its lobby button (through the room list for Vudu's two games; Congklak
// after its pack is downloaded) to its table or matching screen, its rules and settings by its
// menu, and back to the lobby; then Congklak, snakes and battle ship each played beside a robot
// to their result screens. Every text they show is a text, and the game text files' lines shown
// stay at least as many.
TEST_F(AppWholeGamesTest, EveryTableGameShowsItsScreen)
{
    ASSERT_TRUE(loginToLobby());
    resources.servePack("congklak", {{"game_text_104_0.conf", appwhole::Packaged("game_text_104_0.conf")},
                                     {"congklak_chess_pos.conf", appwhole::Packaged("congklak_chess_pos.conf")},
                                     {"game_install.bat", "installed\n"}});
    serveTable(104, false);
    ASSERT_NO_FATAL_FAILURE(enterDownloadedTable(104, "congklak", "Congklak"));
    ASSERT_NO_FATAL_FAILURE(leaveTable("Congklak"));
    ASSERT_NO_FATAL_FAILURE(playCongklakMatch());
    struct Table {
        int id;
        const char* what;
        bool roomList;
        bool opponent; // seated beside a robot, else waiting on the matching screen
    };
    const Table games[] = {
        {100, "Vudu classic", true, true},          {101, "Vudu plus", true, true},
        {107, "Ludo", false, true},                 {102, "snakes and ladders", false, false},
        {103, "battle ship", false, false},
    };
    for (const Table& game : games) {
        SCOPED_TRACE(game.what);
        serveTable(game.id, game.opponent);
        ASSERT_NO_FATAL_FAILURE(enterTable(game.id, game.what, game.roomList));
        ASSERT_NO_FATAL_FAILURE(readMenuPages(gameView(), game.what));
        ASSERT_NO_FATAL_FAILURE(leaveTable(game.what));
    }
    ASSERT_NO_FATAL_FAILURE(playSnakesMatch());
    ASSERT_NO_FATAL_FAILURE(playBattleShipMatch());
    expectGameTextLines(36);
    EXPECT_EQ("", problems()) << "on the screens reached";
}

// Each betting game from its lobby button to its table, with what its server sends after the
// login, a few of its buttons tapped (a bet without the coins, the auto bet), its rules by its
// menu, and back to the lobby by its menu.
TEST_F(AppWholeGamesTest, EveryBettingGameShowsItsScreen)
{
    ASSERT_TRUE(loginToLobby());
    const Betting betting[] = {
        {1002, "crash", {eng::test::crash::tableInfo(eng::test::crash::TableInfo())}, {"btnBet"}},
        {1001, "lucky football", {eng::test::football::tableNotice(eng::test::football::TableNotice())},
         {"imgStartTipBtn", "btnAutoBet"}},
        {1000, "bacca vudu",
         {eng::test::bacca::gameInfo(1000000, 500000, eng::test::bacca::standardChips()),
          eng::test::bacca::tableInfo(eng::test::bacca::TableInfo())},
         {"btnAuto", "nodeBet0/btnBet"}},
    };
    for (const Betting& game : betting) {
        SCOPED_TRACE(game.what);
        serveBetting(game);
        ASSERT_NO_FATAL_FAILURE(enterBetting(game));
        for (const char* name : game.taps)
            ASSERT_NO_FATAL_FAILURE(tapAndClose(bettingView(game.id), name, game.what + ": " + name));
        ASSERT_NO_FATAL_FAILURE(readMenuPages(bettingView(game.id), game.what));
        ASSERT_NO_FATAL_FAILURE(leaveBetting(game.what));
    }
    expectGameTextLines(4);
    EXPECT_EQ("", problems()) << "on the screens reached";
}

// The device games from their lobby buttons: solitaire's two games with their first tips and
// settings, and Vudu against the robots.
TEST_F(AppWholeGamesTest, TheDeviceGamesShowTheirScreens)
{
    ASSERT_TRUE(loginToLobby());
    ASSERT_NO_FATAL_FAILURE(playSolitaire());
    ASSERT_NO_FATAL_FAILURE(playOfflineVudu());
    expectGameTextLines(13);
    EXPECT_EQ("", problems()) << "on the screens reached";
}

} // namespace
