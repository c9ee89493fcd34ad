/*
 * Prepares a portrait host and an empty Ludo table for tests of single screens, with two recorders
 * to hand to them: ludo takes the reports meant for the Ludo view, game those meant for the table
 * frame. A test sets the table with setSeats, fills players with seat and scores with record, then
 * looks at the recorded calls or at the sounds. The table, the orientation and the view sizes are
 * shared by the whole process, so the constructor sets them anew for each test.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "platform/SimulatedDevice.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace ludoscreens {

// The Ludo game view as the widgets see it: every report is written down.
class RecordingLudo : public ns_ludo::Ludo_CallBack {
public:
    // Reports become short strings with their arguments behind colons: seat 2 and piece 3 give
    // "moveAnimEnd:2:3".
    void CallBackGameStartAnimEnd() override { calls.push_back("startAnimEnd"); }
    void CallBackSelectPiece(int piece) override { calls.push_back("select:" + std::to_string(piece)); }
    void CallBackPlayRollAnimEnd() override { calls.push_back("rollAnimEnd"); }
    void CallBackPlayMoveAnimEnd(int seat, int piece) override
    {
        calls.push_back("moveAnimEnd:" + std::to_string(seat) + ":" + std::to_string(piece));
    }
    void CallBackPlayDieAnimEnd() override { calls.push_back("dieAnimEnd"); }
    void CallBackLeaveTable() override { calls.push_back("leave"); }
    void CallBackPlayAgain() override { calls.push_back("playAgain"); }
    void CallBackRoll() override { calls.push_back("roll"); }

    // Matches whole strings, so "select" does not count "select:1".
    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    // In the order of arrival; nothing here empties it.
    std::vector<std::string> calls;
};

// The frame's game callback with what the Ludo widgets call of it.
class LudoGameView : public tablewidgets::RecordingView {
public:
    void CallBackContinue() override { calls.push_back("continue"); }
    void CallBackShowPlayerDetails(int seat) override { calls.push_back("details:" + std::to_string(seat)); }
    void CallBackAutoSendCard() override { calls.push_back("autoSend"); }
    bool CallBackSendFaceAni(int prop, int seat) override
    {
        // Written down before the answer, so a refused request is listed too.
        calls.push_back("face:" + std::to_string(prop) + ":" + std::to_string(seat));
        return faceAccepted;
    }

    // Set to false to let the widget see its request refused.
    bool faceAccepted = true;
};

// A portrait host with a Ludo table of two or four seats, the local player at server seat 0
// (client seat 1).
class LudoScreenFixture : public tablewidgets::TableWidgetFixture {
protected:
    LudoScreenFixture()
    {
        GameSceneBase::m_iGameOrientation = 1;
        host.turnTo(platform::SimulatedDevice::kPortrait);
        eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FIXED_WIDTH);
        BaseView::s_designSize = eng::Size(720, 1280);
        BaseView::s_maxSize = eng::Size(720, 1680);
        // The table is a shared object, so Reset is needed to clear what an earlier test left in
        // it.
        table = ns_ludo::Ludo_TableInfo::sharedLudoTableInfo();
        table->Reset();
    }
    ~LudoScreenFixture() override
    {
        // Puts back a landscape maximum size and orientation 0 for the tests that follow.
        BaseView::s_maxSize = eng::Size(1680, 720);
        GameSceneBase::m_iGameOrientation = 0;
    }

    void setSeats(int seats, int gameId)
    {
        table->SetTablePlayerMax(seats);
        table->m_iGameID = gameId;
        table->m_iMyServerPos = 0;
    }
    // Seats a player at a server seat; returns the record.
    QZA_PlayerNode* seat(int serverSeat, int userId, const std::string& name)
    {
        // Takes a server seat, whereas record below takes a client seat; with the local player at
        // server seat 0 the two numbers differ.
        QZA_PlayerNode* player = table->GetServerPlayer(serverSeat);
        // Clears what was there before. The copies below stop one byte short of each buffer and
        // never write its last byte, so a name that fills the field relies on this reset for its
        // end.
        player->ResetNode();
        player->iUserID = userId;
        player->iServerPos = serverSeat;
        std::strncpy(player->szNickName, name.c_str(), sizeof(player->szNickName) - 1);
        std::strncpy(player->szUserName, name.c_str(), sizeof(player->szUserName) - 1);
        player->lCoins = 5000;
        // Comes last, when the record is complete, to bring the player to the client side of the
        // table.
        table->SetClientTablePlayer(serverSeat);
        return player;
    }
    // Fills the score record of a client seat.
    ns_ludo::LudoPlayerInfo& record(int clientSeat, const std::string& name, int place, int kills, int sixes,
                                    long long amount)
    {
        // The seat is an index without a check. The reference points into the shared table, so a
        // test can change further fields through it.
        ns_ludo::LudoPlayerInfo& info = table->m_PlayerInfo[clientSeat];
        info.Clear();
        info.cClientPos = static_cast<int8_t>(clientSeat);
        std::strncpy(info.szName, name.c_str(), sizeof(info.szName) - 1);
        info.cFinishPlace = static_cast<int8_t>(place);
        info.iKills = kills;
        info.iSixes = sixes;
        info.lWinAmount = amount;
        // Derived from the seat, so client seat 2 has user 1002; a test that compares ids with
        // those given to seat() must choose them to match.
        info.iUserID = 1000 + clientSeat;
        return info;
    }

    // The sounds played since the recorder started, in order.
    static std::vector<std::string> sounds(const eng::test::AudioRecorder& audio)
    {
        // Other recorded audio calls are passed over, and a sound played twice is listed twice.
        std::vector<std::string> files;
        for (const auto& entry : audio.entries())
            if (entry.call == "play2d")
                files.push_back(entry.file);
        return files;
    }

    // Shared and not owned by the fixture.
    ns_ludo::Ludo_TableInfo* table = nullptr;
    RecordingLudo ludo;
    LudoGameView game;
};

} // namespace ludoscreens
