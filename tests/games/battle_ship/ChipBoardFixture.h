/*
 * Sets up both boards of a match in a scene and replaces the game view with a recorder. The boards
 * report requests, flights, timers and tips through the view's interface, and the recorder keeps
 * them for the test to compare. Tests put the shared table model into the placement or attack
 * phase, then send touches through the host, which runs frame by frame. The model and the caches
 * are shared instances, so the fixture resets the model at the start and clears them at the end.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "games/battle_ship/Chip_Chess.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_MapCell.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "support/Recorders.h"
#include "tests/scene/SceneFixture.h"

namespace chipboard {

using namespace ns_battle_ship;

// The game view as the boards see it: requests and timers written down, flights of a set time.
class RecordingBoardView : public Chip_GameMapCallBack {
public:
    void SendBoomChip(int cell, int weapon) override { calls.push_back("boom:" + std::to_string(cell) + ":" + std::to_string(weapon)); }
    void SendMoveChip(int id, int cell, int rotation) override
    {
        calls.push_back("move:" + std::to_string(id) + ":" + std::to_string(cell) + ":" + std::to_string(rotation));
    }
    void SendAllChip() override { calls.push_back("all"); }
    // Returns the duration the test has set in flight, so a test can choose how long the boards
    // take a weapon to be in the air.
    float ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float) override
    {
        flights.push_back({from, to});
        calls.push_back("fly:" + std::to_string(weapon));
        return flight;
    }
    // Nothing fires by itself: the timer is just noted under its id, and setting it again replaces
    // the seconds.
    void SetTimer(int id, float seconds, int) override { timers[id] = seconds; }
    void KillTimer(int id) override { timers.erase(id); }
    eng::Vec2 GetSeatPosition(int seat) override { return seat == 1 ? eng::Vec2(100, 100) : eng::Vec2(100, 1200); }
    void ActionHead(int seat) override { calls.push_back("head:" + std::to_string(seat)); }
    eng::Node* CreateBoardTip(int line, int kind, int weapon) override
    {
        calls.push_back("tip:" + std::to_string(line) + ":" + std::to_string(kind) + ":" + std::to_string(weapon));
        return eng::Node::create();
    }
    // Hands over the log and empties it, so the next check sees later calls alone; requests()
    // leaves the log as it is.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    std::vector<std::string> requests() const
    {
        std::vector<std::string> sent;
        // Keeps what would go to the server and drops flights, head actions and tips, so a test of
        // requests does not depend on the effects shown.
        for (const std::string& call : calls)
            if (call.rfind("boom:", 0) == 0 || call.rfind("move:", 0) == 0 || call == "all")
                sent.push_back(call);
        return sent;
    }

    std::vector<std::string> calls;
    std::vector<std::pair<eng::Vec2, eng::Vec2>> flights;
    std::map<int, float> timers;
    float flight = 0.5f;
};

// Both boards of a match on a portrait screen, driven through the view's interface.
class ChipBoardFixture : public scenetest::SceneFixture {
protected:
    ChipBoardFixture() : SceneFixture(eng::Size(720, 1280))
    {
        GameSceneBase::m_ptSceneMid = eng::Vec2(360, 640);
        // The model is reset before the boards are created, so they never see what an earlier test
        // left in it.
        info = Chip_TableInfo::sharedChessTableInfo();
        info->Reset();
        info->SetTablePlayerMax(2);
        map = Chip_GameMap::create();
        map->SetTarget(&view);
        map->setPosition(GameSceneBase::m_ptSceneMid);
        host.scene()->addChild(map);
        host.step();
    }
    ~ChipBoardFixture() override
    {
        // The boards hold a pointer to view, which is destroyed before the host in the base class.
        // They are removed here, and a frame is run, while view and the table model still exist.
        host.scene()->removeAllChildren();
        host.step();
        QZA_TableInfo::DestroyInstance();
        Chip_GameMap::ForgetMarkers();
        QZSpineCache::destroyInstance();
    }

    // The order of the arguments is turned round: board first here, cell first in the map's
    // method.
    eng::Vec2 at(int board, int cell) { return map->getChessGlobalPos(cell, board); }
    Chip_MapCellInfo& cellInfo(int board, int cell) { return *info->Cell(board, cell); }
    void placing()
    {
        info->m_iGameState = CHIP_STATE_SETTING;
        info->m_iTurnPos = 1;
    }
    void attacking(int radars = 0, int missiles = 0)
    {
        info->m_iGameState = CHIP_STATE_ATTACK;
        info->m_iTurnPos = 1;
        // Weapon stocks are indexed by weapon number, 11 for radars and 12 for missiles. Both
        // default to none, so a test has to ask for the ones it uses.
        info->m_iPropNum[11] = radars;
        info->m_iPropNum[12] = missiles;
    }
    // Cells covered by a fleet entry.
    std::vector<int> cellsOf(int id)
    {
        std::vector<int> cells;
        // An id that is not in the fleet gives an empty list and no failure.
        if (BattleChip* chip = info->FindSelfChip(id))
            for (int part = 1; part <= chip->GetBodyNum(); ++part)
                cells.push_back(chip->GetMapPosByIndex(part));
        return cells;
    }
    // A press held for `ms` milliseconds along `path` (touch id 0 unless given).
    void drag(const std::vector<eng::Vec2>& path, int ms, int id = 0)
    {
        host.press(id, path.front());
        // Counts 60 frames to the second, so 300 ms are 18 frames. The path must hold at least one
        // point.
        const int frames = ms * 60 / 1000;
        for (std::size_t i = 1; i < path.size(); ++i) {
            host.move(id, path[i]);
            host.step();
        }
        // The moves have used one frame for each point after the first, and the rest is spent
        // waiting on the last: 18 frames with three points leave 16. A path longer than the time
        // gives a negative rest, so there is no wait and the press lasts longer than asked.
        const int left = frames - static_cast<int>(path.size()) + 1;
        for (int i = 0; i < left; ++i)
            host.step();
        host.release(id, path.back());
        host.step();
    }
    int64_t nowMs() const { return CardRule::GetNowTime_MilliSecond_Phone(); }

    RecordingBoardView view;
    Chip_TableInfo* info = nullptr;
    Chip_GameMap* map = nullptr;
};

} // namespace chipboard
