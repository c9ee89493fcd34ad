#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace vuduplus {

// An ordinary card by shape (0 star .. 4 triangle) and number (1..14).
inline signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }
constexpr signed char kVudu = 75;
constexpr signed char kBomb = 84;

// The game view as the seat and the pop-ups see it: reports and requests in order.
class ReportingView : public tablewidgets::RecordingView {
public:
    void CallBackGameAni(int id, int state) override
    {
        reports.emplace_back(id, state);
        calls.push_back("ani:" + std::to_string(id) + ":" + std::to_string(state));
    }
    void CallBackAutoSendCard() override { calls.push_back("autoSend"); }
    void CallBackShowPlayerDetails(int seat) override { calls.push_back("details:" + std::to_string(seat)); }

    std::vector<std::pair<int, int>> reports;
};

// A headless landscape table with the Vudu plus sheets loaded and a fresh table model.
class VuduPlusFixture : public tablewidgets::TableWidgetFixture {
protected:
    VuduPlusFixture()
    {
        for (const char* sheet : {"images/vudu_main.plist", "images/vudu_card.plist", "images/vudu_result_card.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        info = ns_vudu_plus::VuduPlus_TableInfo::sharedVuduPTableInfo();
    }
    ~VuduPlusFixture() override { QZSpineCache::destroyInstance(); }

    // Seats a player at a server seat (the own server seat must be set first); its client seat.
    int seatPlayer(int serverSeat, int userId, const char* nick = "player")
    {
        QZA_PlayerNode& node = info->m_PlayerNode[serverSeat];
        node.iUserID = userId;
        node.iServerPos = serverSeat;
        std::strncpy(node.szNickName, nick, sizeof(node.szNickName) - 1);
        return info->SetClientTablePlayer(serverSeat);
    }

    ns_vudu_plus::VuduPlus_TableInfo* info = nullptr;
    ReportingView vudu;
};

} // namespace vuduplus
