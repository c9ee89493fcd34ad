#pragma once

// The battle-ship table of the fuzz targets: the own player on server seat 0.
#include "framework/TKResourceManage.h"
#include "fuzz/support/TableFuzz.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_TableInfo.h"

namespace tablefuzz {

struct ChipGame {
    using View = ns_battle_ship::Chip_GameView;
    using Model = ns_battle_ship::Chip_TableInfo;
    static constexpr int kOwnServerSeat = 0;
    static constexpr float kStep = kFrame;
    static constexpr int kMaxFrames = 80;
    static constexpr int kResultFrames = 8; // the result's transition starts after 0.5 s
    static constexpr uint16_t kResultId = ns_battle_ship::SHIP_MSG_RESULT_NOTICE;
    // The result's transition (the match's end takes it off too).
    static constexpr const char* kLeftovers[] = {"result_mask", "result_spine_ani"};
    // The reset's frame is not drawn: the input's own draw comes before it, and a walk of the
    // boards' nodes took a twentieth of the time.
    static constexpr bool kDrawReset = false;
    static Model* model() { return Model::sharedChessTableInfo(); }
    static void registerView() { View::RegisterGameView(); }
    static void prepare(Model* model) { model->m_iRuleValue1 = 100; }
    static void sitDown(View*) {}
    // The match's end closes the result screen: a full reset with it up leaves the table. The
    // boards stay up through the resets: taken off and put back, their thousands of nodes would
    // leave the scene and enter it again on every input.
    static void endMatch(View* view)
    {
        view->KeepBoardsUp(true);
        keptMap() = view->GetMap();
        view->OneGameResetGameInfo();
    }
    // The boards back as built where they stand, as the view puts them up (boards that were
    // down, put up again by the reset, went up as built).
    static void resetInPlace(View* view)
    {
        view->KeepBoardsUp(false);
        ns_battle_ship::Chip_GameMap* map = view->GetMap();
        if (map && map == keptMap()) {
            map->ResetBoards();
            view->reorderChild(map, View::kMapZOrder);
        }
        keptMap() = nullptr;
    }
    static ns_battle_ship::Chip_GameMap*& keptMap()
    {
        static ns_battle_ship::Chip_GameMap* map = nullptr;
        return map;
    }
    // A view that left the table (a quit) gives its boards to the next: built again, they took
    // more than half of that view's building.
    static void handOver(View* done, View* next) { done->HandBoardsTo(next); }
    // The view's sheets, read again for every view after a quit (a tenth of the time) otherwise.
    static void holdSheets()
    {
        for (const char* sheet : View::kSheets)
            TKResourceManage::sharedResourceManage()->AddPlist(sheet);
    }
};

} // namespace tablefuzz

namespace chipfuzz {
using ns_battle_ship::Chip_GameView;
using ns_battle_ship::Chip_TableInfo;
using tablefuzz::kFrame;
using tablefuzz::releaseSingletons;
using tablefuzz::setGlobals;
using Fuzz = tablefuzz::FuzzTable<tablefuzz::ChipGame>;
using Table = Fuzz::Table;
inline Table& table() { return Fuzz::table(); }
inline void reset(Table& t) { Fuzz::reset(t); }
inline bool resettable(const Table& t) { return Fuzz::resettable(t); }
inline bool deliver(const Table& t, std::string& bytes) { return Fuzz::deliver(t, bytes); }
} // namespace chipfuzz

