#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "games/battle_ship/Chip_GameCallBack.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "platform/SimulatedDevice.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "support/SheetFrames.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace chipscreens {

// The battle-ship game view as its layers see it: every report is written down.
class RecordingChip : public ns_battle_ship::Chip_GameCallBack {
public:
    void CallBackMatchSuccessful() override { calls.push_back("matchSuccessful"); }
    void CallBackGameStart() override { calls.push_back("gameStart"); }
    void CallBackLeaveGame() override { calls.push_back("leave"); }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
};

// The frame's game callback with what the battle-ship layers call of it.
class ChipFrameView : public tablewidgets::RecordingView {
public:
    void CallBackShowPlayerDetails(int seat) override { calls.push_back("details:" + std::to_string(seat)); }
    void CallBackAutoSendCard() override { calls.push_back("autoSend"); }
};

// A portrait host 720 x 1280 with a fresh battle-ship table of two seats, the own player at
// server seat 0 (client seat 1), the opponent at server seat 1 (client seat 0).
class ChipScreenFixture : public tablewidgets::TableWidgetFixture {
protected:
    ChipScreenFixture()
    {
        GameSceneBase::m_iGameOrientation = 1;
        host.turnTo(platform::SimulatedDevice::kPortrait);
        eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FIXED_WIDTH);
        BaseView::s_designSize = eng::Size(720, 1280);
        BaseView::s_maxSize = eng::Size(720, 1680);
        GameSceneBase::m_ptSceneMid = eng::Vec2(360, 640);
        table = ns_battle_ship::Chip_TableInfo::sharedChessTableInfo();
        table->Reset();
        table->SetTablePlayerMax(2);
        table->m_iGameID = 103;
        table->m_iMyServerPos = 0;
    }
    ~ChipScreenFixture() override
    {
        QZSpineCache::destroyInstance();
        BaseView::s_maxSize = eng::Size(1680, 720);
        GameSceneBase::m_iGameOrientation = 0;
    }

    // Seats a player at a server seat; returns the record.
    QZA_PlayerNode* seat(int serverSeat, int userId, const std::string& name, int played = 0, int won = 0)
    {
        QZA_PlayerNode* player = table->GetServerPlayer(serverSeat);
        player->ResetNode();
        player->iUserID = userId;
        player->iServerPos = serverSeat;
        std::strncpy(player->szNickName, name.c_str(), sizeof(player->szNickName) - 1);
        std::strncpy(player->szUserName, name.c_str(), sizeof(player->szUserName) - 1);
        player->iPlayNum = played;
        player->iWinNum = won;
        table->SetClientTablePlayer(serverSeat);
        return player;
    }
    void unseat(int clientSeat) { table->SubPlayerNodeToTable(clientSeat); }
    // The sheets the game view adds before its widgets, for a widget built on its own.
    static void addGameSheets()
    {
        eng::test::addSheets({"battle_game_ui.plist", "battle_game_ui2.plist", "battle_chip.plist",
                              "battle_game_match.plist", "battlechip_word.plist", "battle_game_setting.plist",
                              "battle_game_playinfo.plist", "battle_game_guide.plist", "battle_game_result.plist"});
    }

    // The sounds played since the recorder started, in order.
    static std::vector<std::string> sounds(const eng::test::AudioRecorder& audio)
    {
        std::vector<std::string> files;
        for (const auto& entry : audio.entries())
            if (entry.call == "play2d")
                files.push_back(entry.file);
        return files;
    }
    static int countOf(const std::vector<std::string>& files, const std::string& name)
    {
        int n = 0;
        for (const std::string& f : files)
            n += f.find(name) != std::string::npos ? 1 : 0;
        return n;
    }

    ns_battle_ship::Chip_TableInfo* table = nullptr;
    RecordingChip chip;
    ChipFrameView frame;
};

} // namespace chipscreens
