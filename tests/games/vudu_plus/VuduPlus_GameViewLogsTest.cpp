#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_GameView;

namespace {

// The match view on a table with the loopback back end, for what it sends there and what it opens.
class VuduPlusGameViewLogsTest : public vuduplus::VuduPlusFixture {
protected:
    VuduPlusGameViewLogsTest()
    {
        UserInfoModel::getInstance()->m_iAllGameNum = 12;
        view = new VuduPlus_GameView(nullptr, nullptr);
        view->init();
        view->autorelease();
        host.add(view);
        host.step();
    }

    // A task-progress record of the frame: event, task id and long-task id.
    static std::vector<char> taskMessage(int8_t event, int32_t task, int32_t longTask)
    {
        std::vector<char> message(384, 0);
        message[0] = 3;
        message[12] = static_cast<char>(event);
        std::memcpy(&message[16], &task, 4);
        std::memcpy(&message[236], &longTask, 4);
        return message;
    }

    VuduPlus_GameView* view = nullptr;
};

// The match and task logs of Vudu plus carry their numbers only: no text beside them.
TEST_F(VuduPlusGameViewLogsTest, TheMatchAndTaskLogsCarryNoText)
{
    view->PlayerTuoGuan(1, 1);
    std::vector<char> start = taskMessage(0, 7, 9);
    view->HandleOneTaskMsg(start.data(), static_cast<int>(start.size()));
    std::vector<char> done = taskMessage(2, 7, 9);
    view->HandleOneTaskMsg(done.data(), static_cast<int>(done.size()));

    std::vector<std::string> seen;
    for (const tablewidgets::TrackedLog& log : logsBeforeMarker()) {
        seen.push_back(log.event + " " + std::to_string(log.type) + " " + std::to_string(log.gameId) + " " +
                       std::to_string(log.value1) + " " + std::to_string(log.value2));
        EXPECT_EQ("", log.text2) << log.event;
    }
    EXPECT_EQ((std::vector<std::string>{"match_autoplay 201 101 0 0", "mission_start 204 101 7 9",
                                        "mission_complete 204 101 7 0"}),
              seen);
}

// The settings pop-up of the match is the Vudu plus one, at z 130.
TEST_F(VuduPlusGameViewLogsTest, TheSettingsPopUpIsTheVuduPlusOne)
{
    view->CallBackShowSetLayer();
    eng::Node* setting = view->getChildByName("SettingLayer");
    ASSERT_NE(nullptr, setting);
    EXPECT_NE(nullptr, dynamic_cast<VuduPlus_SettingLayer*>(setting));
    EXPECT_EQ(130, setting->getLocalZOrder());
}

} // namespace
