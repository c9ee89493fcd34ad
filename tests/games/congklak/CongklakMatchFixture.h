#pragma once

// A Congklak match against the scripted game server: the own player on server seat 0, the
// opponent on seat 1, the server's messages fed whenever the test likes.
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "framework/TKConf.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_CatchLayer.h"
#include "games/congklak/Mancala_GameView.h"
#include "games/congklak/Mancala_GameWordTips.h"
#include "games/congklak/Mancala_NewPlayerGuide.h"
#include "games/congklak/Mancala_PlayerDetailsInfo.h"
#include "games/congklak/Mancala_RowCards.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/congklak/Mancala_TableLayer.h"
#include "support/CongklakMessages.h"
#include "support/SheetFrames.h"
#include "support/TcpTestServer.h"
#include "tests/games/congklak/CongklakBoardPoints.h"
#include "tests/games/table_frame/TableSessionFixture.h"

namespace congklaktest {

namespace ck = eng::test::congklak;
using ns_mancala::Mancala_GameView;
using ns_mancala::Mancala_TableInfo;

// The game view counting the main socket's messages it handled.
class CountingMancalaView : public Mancala_GameView {
public:
    explicit CountingMancalaView(GameSceneBase* scene) : Mancala_GameView(scene, nullptr) { init(); }
    void CallBackHandleMainSocketNetMsg(char* message, int length) override
    {
        ++handled;
        Mancala_GameView::CallBackHandleMainSocketNetMsg(message, length);
    }
    void CallBackStandUp() override
    {
        calls.push_back("standUp");
        Mancala_GameView::CallBackStandUp();
    }
    void CallBackChangeTable(int kind) override
    {
        calls.push_back("changeTable:" + std::to_string(kind));
        Mancala_GameView::CallBackChangeTable(kind);
    }
    inline static std::size_t handled = 0;
    inline static std::vector<std::string> calls;
};

class CongklakMatchTest : public tablesession::TableSessionTest {
protected:
    static constexpr int kStake = 100;
    static constexpr int kRejoinTable = 7;

    CongklakMatchTest()
    {
        ResetConfState();
        CountingMancalaView::handled = 0;
        CountingMancalaView::calls.clear();
        GameViewBase::ResetLockTally();
        GameViewFactory::Register(Mancala_GameView::kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
            return new CountingMancalaView(scene);
        });
        eng::test::addSheets({"CKK_baseui.plist"});
        ns_mancala::MancalaPT::SeedRandom(5);
        // This device has seen the first-game guide, unless a test says otherwise.
        eng::Settings::getInstance()->setBoolForKey(ns_mancala::Mancala_NewPlayerGuide::kSettingKey, false);
        eng::test::AuthenAnswer answer;
        answer.userId = tablesession::kOwnId;
        answer.serverId = tablesession::kServerId;
        server.setAuthenAnswer(answer);
        server.setReplies(GameTestServer::kAuthenReq, {ck::tableInfo(table::TableInfo(), kStake)});
        server.setReplies(QZA_GameView::kSitDownReq, {table::sitDownRes(0, 0, 3), table::playerInfo(tablesession::Own(0)),
                                                      table::playerInfo(tablesession::Other(1))});
        server.main().setScript({TcpScriptStep::feed()});
    }
    ~CongklakMatchTest() override
    {
        ns_mancala::MancalaPT::resetPositonInfo();
        ns_mancala::Mancala_PlayerDetailsInfo::destroyInstance();
        ns_mancala::Mancala_GameWordTips::destroyInstance();
        ResetConfState();
    }

    static Mancala_GameView* game() { return static_cast<Mancala_GameView*>(GameSceneBase::m_pGameView); }
    static Mancala_TableInfo* model() { return Mancala_TableInfo::sharedMancalaTableInfo(); }

    // The view on screen, seated with both players; `before` runs on the scene first (another
    // table of the same run).
    void sitDown(const std::function<void(GameScene*)>& before = {})
    {
        ASSERT_TRUE(server.start());
        GameScene* scene = eng::test::startTableScene(host, Mancala_GameView::kGameId, tablesession::kOwnId,
                                                      server.port());
        if (before) {
            ASSERT_NO_FATAL_FAILURE(before(scene));
        }
        later.calls.clear();
        scene->CreateGameView(Mancala_GameView::kGameId);
        game()->ClearDataBeforeEnter();
        game()->IniMainSocketAuthen();
        ASSERT_TRUE(host.pumpUntil([] {
            return model()->GetClientPlayer(0) && model()->GetClientPlayer(0)->iUserID == tablesession::kOtherId &&
                   game()->GetQueuedMsgCount() == 0;
        }));
        ASSERT_EQ(model()->m_iMyServerPos, 0);
        ASSERT_NE(game()->GetSelfCard(), nullptr);
    }

    // The player takes the offer to reconnect: the login answer brings the running table, both
    // players and the re-login record with `now`, whose turn is the server seat `turnSeat`.
    void reconnectInto(const ck::Board& now, int turnSeat, int interval = 5)
    {
        table::TableInfo running;
        running.running = 1;
        table::Player own = tablesession::Own(0);
        table::Player other = tablesession::Other(1);
        own.ready = other.ready = 1;
        server.setReplies(GameTestServer::kAuthenReq,
                          {ck::tableInfo(running, kStake), table::playerInfo(own), table::playerInfo(other),
                           ck::relogin(kRejoinTable, QZA_TableInfo::TABLE_PLAYING, turnSeat, interval, now)});
        const std::size_t logins = sent(GameTestServer::kAuthenReq).size();
        ASSERT_TRUE(host.pumpUntil([&] { return later.boxAction != nullptr; })) << "the reconnect offer";
        later.boxAction();
        host.stepSeconds(0.2);
        ASSERT_TRUE(host.pumpUntil([&] {
            return sent(GameTestServer::kAuthenReq).size() == logins + 1 && model()->m_iTableNum == kRejoinTable &&
                   game()->GetQueuedMsgCount() == 0;
        })) << "logged in again, the table on the screen";
        host.step();
    }

    // A finger on an own pit where it is drawn; false when its button does not take the touch.
    bool tapPit(int pit)
    {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        return host.tapAt(OwnPitPoint(eng::Vec2(window.width / 2, window.height / 2), pit),
                          game()->GetTableLayer()->GetPitButton(pit));
    }

    // Feeds one message and waits until the view has taken it.
    bool deliver(const std::string& message)
    {
        const std::size_t before = handled();
        server.main().feed(eng::test::tcpFrame(message));
        return host.pumpUntil([&] { return handled() > before && game()->GetQueuedMsgCount() == 0; });
    }
    // Messages the view took from the main socket.
    static std::size_t handled() { return CountingMancalaView::handled; }

    std::vector<std::string> sentWith(uint16_t id) { return sent(id); }
    bool sentCount(uint16_t id, std::size_t count)
    {
        return host.pumpUntil([&] { return sent(id).size() >= count; });
    }

    // The board as the view's layers hold it, in server rows (the own row is server row 0).
    ck::Board held()
    {
        ck::Board board;
        int8_t own[8][2] = {};
        int8_t other[8][2] = {};
        game()->GetSelfCard()->GetCardsArr(own);
        game()->GetOtherCard()->GetCardsArr(other);
        for (int p = 0; p < 8; ++p)
            for (int c = 0; c < 2; ++c) {
                board.at(0, p, c) = own[p][c];
                board.at(1, p, c) = other[p][c];
            }
        return board;
    }

    // Steps time until the matching screen has flown the avatars and the lock is down again.
    bool finishMatching(double seconds = 10)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (!ns_mancala::Mancala_SearchPlayer::current() && GameViewBase::m_iLockMainMsgCount == 0)
                return true;
            host.step(1);
        }
        return false;
    }

    void startMatch(int interval = 5)
    {
        ASSERT_TRUE(deliver(ck::start(0, 0, 1, interval)));
        ASSERT_TRUE(finishMatching());
        ASSERT_TRUE(deliver(ck::board(board)));
        ASSERT_EQ(held().counts(0), board.counts(0));
        ASSERT_EQ(held().counts(1), board.counts(1));
    }

    // Steps engine time until the step's end request has come `count` times in all.
    bool stepEnds(std::size_t count)
    {
        for (int i = 0; i < 60 * 30; ++i) {
            if (sent(ck::kStepEndReq).size() >= count)
                return true;
            host.step(1);
        }
        return sentCount(ck::kStepEndReq, count);
    }

    ck::Board board = ck::Board::Start();
};

} // namespace congklaktest
