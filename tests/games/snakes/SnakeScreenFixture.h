/*
 * Gives tests of single snakes screens a prepared two-seat table and two recorders to hand to
 * those screens as their callbacks. Each recorder turns a call into a short string, with arguments
 * appended after colons, so a test acts on a screen and then compares strings. The fixture's
 * constructor writes to process-wide singletons, and tests then fill seats through the seat
 * helpers.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "framework/QZGameText.h"
#include "games/snakes/Snake_GameCallBack.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_ScreenHost.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeWidgetFixture.h"

namespace snaketest {

// The snakes view as its screens see it: every call is written down.
class RecordingSnake : public ns_snake_chess::Snake_GameCallBack, public ns_snake_chess::Snake_ScreenHost {
public:
    void CallBackMatchSuccessful() override { calls.push_back("matchSuccessful"); }
    void CallBackGameStart() override { calls.push_back("ready"); }
    void CallBackLeaveGame() override { calls.push_back("leaveGame"); }
    void CallBackHideHead() override { calls.push_back("hideHead"); }
    // The one override that leaves no entry in `calls`. It gives null for a seat outside 0 and 1,
    // and also for a seat whose panel the test has not set.
    ns_snake_chess::Snake_PlayerNode* GetPlayerNode(int seat) override
    {
        return seat == 0 || seat == 1 ? panels[seat] : nullptr;
    }
    void SendContinue() override { calls.push_back("continue"); }

    // Compares whole strings, so a prefix of a recorded call does not count.
    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    // Set by the test and not deleted here; the panels must outlive their use by a screen.
    ns_snake_chess::Snake_PlayerNode* panels[2] = {nullptr, nullptr};
};

// The frame's callback with what the snakes screens call of it.
class SnakeGameView : public tablewidgets::RecordingView {
public:
    void CallBackAutoSendCard() override { calls.push_back("autoSend"); }
    void CallBackShowPlayerDetails(int seat) override { calls.push_back("details:" + std::to_string(seat)); }
    void CallBackChangeTable(int kind) override { calls.push_back("change:" + std::to_string(kind)); }
    void CallBackStandUp() override { calls.push_back("standUp"); }
    // Table first, then seat: table 3, seat 1 is written as "sit:3:1".
    void CallBackSitDown(int table, int seat) override
    {
        calls.push_back("sit:" + std::to_string(table) + ":" + std::to_string(seat));
    }
};

// A snakes table of two seats: the logged-in player at server seat 0 (client seat 1), the
// game's texts read.
class SnakeScreenFixture : public SnakeWidgetFixture {
protected:
    static constexpr int kOwnId = 12345678;
    static constexpr int kOtherId = 87654321;

    SnakeScreenFixture()
    {
        table = ns_snake_chess::Snake_TableInfo::GetInstance();
        // The singleton outlives a single test, so it is reset first and the values below are set
        // on top.
        table->Reset();
        table->SetTablePlayerMax(2);
        table->m_iGameID = 102;
        table->m_iMyServerPos = 0;
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        QZGameText::getInstance()->ReadGameText(102, 0);
        GameSceneBase::m_ptSceneMid = eng::Vec2(winSize().width / 2, winSize().height / 2);
    }

    // Seats a player at a server seat; returns the record.
    QZA_PlayerNode* seat(int serverSeat, int userId, const std::string& name, bool female = false)
    {
        QZA_PlayerNode* player = table->GetServerPlayer(serverSeat);
        // The record belongs to the table and is reused, so old values are cleared before the new
        // ones go in.
        player->ResetNode();
        player->iUserID = userId;
        player->iServerPos = serverSeat;
        player->cSex = female ? 1 : 0;
        // A name too long for the array is cut, leaving its last byte unwritten.
        std::strncpy(player->szNickName, name.c_str(), sizeof(player->szNickName) - 1);
        player->lCoins = 5000;
        // Comes last, once the record is filled, and takes the server seat, not the client seat.
        table->SetClientTablePlayer(serverSeat);
        return player;
    }
    // Seat and id match the `m_iMyServerPos` and `m_iUserID` set in the constructor.
    QZA_PlayerNode* seatOwn() { return seat(0, kOwnId, "Me"); }
    QZA_PlayerNode* seatOther(bool female = false) { return seat(1, kOtherId, "Rival", female); }

    // Keeps the recorded order and repeats, so a sound played twice is listed twice.
    static std::vector<std::string> sounds(const eng::test::AudioRecorder& audio)
    {
        std::vector<std::string> files;
        for (const auto& entry : audio.entries())
            if (entry.call == "play2d")
                files.push_back(entry.file);
        return files;
    }

    ns_snake_chess::Snake_TableInfo* table = nullptr;
    RecordingSnake snake;
    SnakeGameView game;
};

} // namespace snaketest
