/*
 * Feeds delays in milliseconds to one QZA_NetworkStatusNode and checks the icon set, bar colours
 * and label it shows, and the log it sends. The device bridge supplies the network name, which a
 * test changes before the next UpdateDelayTime call, since the expected changes are checked after
 * that call. Samples collect in the node until the fifth, which sends one log and empties the
 * list, so the number of earlier updates matters in each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "games/table_frame/QZA_NetworkStatusNode.h"
#include "tests/games/table_frame/SignalBars.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

using namespace signalbars;

class NetworkStatusTest : public TableWidgetFixture {
protected:
    NetworkStatusTest()
    {
        bridge.setNetStatusName("WIFI");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/game_common.plist");
        node = QZA_NetworkStatusNode::create();
        host.add(node);
    }

    QZA_NetworkStatusNode* node = nullptr;
};

TEST_F(NetworkStatusTest, DelayLevelsAtTheirBoundaries)
{
    for (const DelayCase& c : delayCases()) {
        node->UpdateDelayTime(c.ms);
        EXPECT_EQ(bars(node->GetWifiNode()), c.colours) << c.ms;
        EXPECT_EQ(node->GetDelayLabel()->getString(), c.label) << c.ms;
        EXPECT_TRUE(node->GetWifiNode()->isVisible());
        EXPECT_FALSE(node->GetMobileNode()->isVisible());
    }
    // The table has six delays: the fifth empties the samples, so 1500 is the first of a new group
    // and is stored as 999. With exactly five cases the list would be empty here and back() would
    // have no element.
    EXPECT_EQ(node->GetSamples().back(), 999) << "a long delay is counted as 999";
}

TEST_F(NetworkStatusTest, IconSetFollowsTheNetworkAndLosingItGreysTheSetShownLast)
{
    // The fixture named the network WIFI, yet the kind stays mobile until the first
    // UpdateDelayTime.
    EXPECT_EQ(node->GetKind(), QZA_NetworkStatusNode::KIND_MOBILE);
    bridge.setNetStatusName("4G");
    node->UpdateDelayTime(120);
    EXPECT_TRUE(node->GetMobileNode()->isVisible());
    EXPECT_FALSE(node->GetWifiNode()->isVisible());
    EXPECT_EQ(bars(node->GetMobileNode()), (std::vector<eng::Color3B>{kGreen, kGreen, kGreen}));

    bridge.setNetStatusName("NO NETWORK");
    node->UpdateDelayTime(120);
    EXPECT_EQ(node->GetKind(), QZA_NetworkStatusNode::KIND_MOBILE);
    EXPECT_TRUE(node->GetMobileNode()->isVisible()) << "the set does not switch";
    EXPECT_FALSE(node->GetWifiNode()->isVisible());
    EXPECT_EQ(bars(node->GetMobileNode()), (std::vector<eng::Color3B>{kGrey, kGrey, kGrey}));
    // Only the bars turn grey without a network; the label still shows the delay passed in.
    EXPECT_EQ(node->GetDelayLabel()->getString(), "120MS");

    bridge.setNetStatusName("WIFI");
    node->UpdateDelayTime(300);
    EXPECT_EQ(node->GetKind(), QZA_NetworkStatusNode::KIND_WIFI);
    EXPECT_TRUE(node->GetWifiNode()->isVisible());
    EXPECT_FALSE(node->GetMobileNode()->isVisible());
    EXPECT_EQ(bars(node->GetWifiNode()), (std::vector<eng::Color3B>{kOrange, kOrange, kGrey}));
}

TEST_F(NetworkStatusTest, EveryFifthDelaySendsOneLogToTheTrackingAddress)
{
    struct Case {
        int gameId;
        // Game 100 reports the 37 games set below as text, game 101 an empty text.
        const char* played;
    } cases[] = {{100, "37"}, {101, ""}};
    UserInfoModel::getInstance()->m_iAllGameNum = 37;
    std::size_t sent = 0;
    for (const Case& c : cases) {
        GameViewBase::m_GlobalInfo.m_iEnterGameID = c.gameId;
        for (int ms : {120, 480, 1500, 60})
            node->UpdateDelayTime(ms);
        EXPECT_EQ(logsBeforeMarker().size(), sent) << "four delays send nothing";
        node->UpdateDelayTime(300);
        EXPECT_TRUE(node->GetSamples().empty());
        const std::vector<TrackedLog> logs = logsBeforeMarker();
        // The back end keeps the logs of earlier rounds, so the expected total grows by one per
        // game.
        ASSERT_EQ(logs.size(), ++sent) << c.gameId;
        const TrackedLog& log = logs.back();
        EXPECT_EQ(log.event, "match_network");
        EXPECT_EQ(log.type, 201);
        EXPECT_EQ(log.gameId, c.gameId);
        EXPECT_EQ(log.value1, 999) << "the largest, capped";
        // Integer division: 1959 / 5 = 391. With the uncapped 1500 it would be 2460 / 5 = 492.
        EXPECT_EQ(log.value2, (120 + 480 + 999 + 60 + 300) / 5) << "the average";
        EXPECT_EQ(log.text2, c.played);
    }
    node->UpdateDelayTime(10);
    EXPECT_EQ(node->GetSamples(), std::vector<int32_t>{10}) << "the sixth delay starts a new group";
}

} // namespace
} // namespace tablewidgets
