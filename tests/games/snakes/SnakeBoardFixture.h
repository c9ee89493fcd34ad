#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_BoardHost.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeWidgetFixture.h"

namespace snaketest {

// Each value is narrowed to a signed byte, so -1 survives as -1 but anything above 127 does not
// fit.
inline ns_snake_chess::SnakeMapEvent Ev(int start, int end, int id, int type)
{
    ns_snake_chess::SnakeMapEvent e;
    e.iStart = static_cast<int8_t>(start);
    e.iEnd = static_cast<int8_t>(end);
    e.id = static_cast<int8_t>(id);
    e.cType = static_cast<int8_t>(type);
    return e;
}

// The game view as the board sees it: records every request and keeps the coupon flights.
class RecordingBoardHost : public ns_snake_chess::Snake_BoardHost {
public:
    struct Sent {
        std::string record;
        unsigned short id;
    };
    struct Flight {
        ns_snake_chess::SnakeMapEvent event;
        eng::Vec2 from;
        // Only stored, never run by this host: a test has to call it itself to tell the board that
        // the flight is over.
        std::function<void()> done;
    };

    eng::Node* GetHostNode() override { return node; }
    void SendBoardMsg(const std::string& record, unsigned short id) override { sent.push_back({record, id}); }
    void SendRandSezi() override { calls.push_back("throw"); }
    // The value is part of the entry, so a throw of 4 reads "throw:4" and can't be mistaken for
    // the plain "throw".
    void SendRandSezi(int value) override { calls.push_back("throw:" + std::to_string(value)); }
    eng::Vec2 GetPlayerPosition(int seat) override { return seat == 0 ? eng::Vec2(100, 600) : eng::Vec2(1180, 600); }
    eng::Vec2 GetRPPosition() override { return eng::Vec2(640, 700); }
    void FlyRpAction(const ns_snake_chess::SnakeMapEvent& e, const eng::Vec2& from,
                     const std::function<void()>& done) override
    {
        flights.push_back({e, from, done});
    }
    void ShowPropTips(const eng::Vec2& world, const std::string& text) override
    {
        // Only x is kept, cut to a whole number: 640.7 gives "tips:640:" and then the text.
        calls.push_back("tips:" + std::to_string(static_cast<int>(world.x)) + ":" + text);
    }
    void ClosePropTips() override { calls.push_back("closeTips"); }
    void Test() override { calls.push_back("test"); }

    int moveEnds() const
    {
        int n = 0;
        for (const Sent& s : sent)
            n += s.id == ns_snake_chess::kMsgMoveEnd;
        return n;
    }

    eng::Node* node = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> calls;
    std::vector<Flight> flights;
};

// A board over the game layout's "Panel_Map" (squares 60 points apart from (230, 60)), with its
// host, two seated players (server seats 0 and 1 on client seats 0 and 1) and the lock at 0.
class SnakeBoardFixture : public SnakeWidgetFixture {
protected:
    SnakeBoardFixture()
    {
        // The lock count is static and outlives a test, so it is zeroed here and again in the
        // destructor.
        GameViewBase::m_iLockMainMsgCount = 0;
        GameSceneBase::m_ptSceneMid = eng::Vec2(640, 360);
        // The table is one instance shared by all tests; it is cleared before the seats are
        // filled.
        table->Reset();
        table->SetTablePlayerMax(2);
        for (int seat : {0, 1}) {
            table->m_PlayerNode[seat].iUserID = 100 + seat;
            table->m_PlayerNode[seat].iServerPos = seat;
            // Points into the table's own array, so both views of a seat show the same player.
            table->m_pClientPlayer[seat] = &table->m_PlayerNode[seat];
        }
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    }
    ~SnakeBoardFixture() override { GameViewBase::m_iLockMainMsgCount = 0; }

    ns_snake_chess::Snake_MapLayer* board(bool withHost = true)
    {
        eng::Node* layout = eng::LayoutLoader::createNode("csb/GameViewLayer_new.csb");
        EXPECT_NE(layout, nullptr);
        hostNode = eng::Node::create();
        host.add(hostNode, 5);
        host.add(layout);
        panel = layout->getChildByName("Panel_Map");
        ns_snake_chess::Snake_MapLayer* map = ns_snake_chess::Snake_MapLayer::create(panel);
        // Set before SetData, so that GetHostNode() already has an answer if the board asks during
        // that call.
        view.node = hostNode;
        map->SetData(withHost ? &view : nullptr, 1);
        layout->addChild(map);
        return map;
    }

    // Steps until the board has sent a move end (or the time is up); the seconds it took.
    double untilMoveEnd(double limit = 20)
    {
        const double start = now();
        // Move ends sent earlier don't count: with two already recorded, the loop waits for a
        // third.
        const std::size_t before = view.moveEnds();
        while (now() - start < limit && static_cast<std::size_t>(view.moveEnds()) == before)
            host.step();
        // A result below the limit means that a move end was sent.
        return now() - start;
    }

    static int sounds(const eng::test::AudioRecorder& audio, const std::string& file)
    {
        int n = 0;
        for (const auto& entry : audio.entries())
            n += entry.call == "play2d" && entry.file.find(file) != std::string::npos;
        // Matches any part of the file name, and only "play2d" entries add to the count.
        return n;
    }

    ns_snake_chess::Snake_TableInfo* table = ns_snake_chess::Snake_TableInfo::GetInstance();
    RecordingBoardHost view;
    eng::Node* hostNode = nullptr;
    eng::Node* panel = nullptr;
};

} // namespace snaketest
