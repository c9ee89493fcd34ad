/*
 * Checks the signal display of the betting games: how a delay and the reported network kind become
 * bar colours, a label and a visible set of bars. Each test sets the network name on the bridge
 * and then calls UpdateDelayTime, which reads the name anew and also collects the delay for a log
 * sent with every fifth one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "games/betting_frame/QZB_NetworkStatusNode.h"
#include "tests/games/table_frame/SignalBars.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace {

using ns_bgame_qz_game::QZB_NetworkStatusNode;
using tablewidgets::TrackedLog;

using namespace signalbars;

// Puts one node on the host, with WIFI reported and the sprite frames loaded before the node is
// created.
class BettingNetworkStatusTest : public tablewidgets::TableWidgetFixture {
protected:
    BettingNetworkStatusTest()
    {
        bridge.setNetStatusName("WIFI");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/game_common.plist");
        node = QZB_NetworkStatusNode::create();
        host.add(node);
    }

    QZB_NetworkStatusNode* node = nullptr;
};

TEST_F(BettingNetworkStatusTest, DelayLevels)
{
    // The same node takes the cases in turn, so each one must also overwrite the colours left by
    // the one before.
    for (const DelayCase& c : delayCases()) {
        node->UpdateDelayTime(c.ms);
        EXPECT_EQ(bars(node->GetWifiBars()), c.colours) << c.ms;
        EXPECT_EQ(node->GetDelayLabel()->getString(), c.label) << c.ms;
        EXPECT_TRUE(node->GetWifiBars()->isVisible());
        EXPECT_FALSE(node->GetMobileBars()->isVisible());
        EXPECT_EQ(node->GetKind(), QZB_NetworkStatusNode::kWifi);
    }
}

TEST_F(BettingNetworkStatusTest, LosingTheNetworkGreysTheBarsOfTheKindSeenLast)
{
    node->UpdateDelayTime(100);
    bridge.setNetStatusName("NO NETWORK");
    node->UpdateDelayTime(100);
    // Without a network there is no kind to show, so the Wi-Fi bars stay visible and turn grey
    // whatever the delay is.
    EXPECT_EQ(bars(node->GetWifiBars()), (std::vector<eng::Color3B>{kGrey, kGrey, kGrey}));
    EXPECT_TRUE(node->GetWifiBars()->isVisible());
    bridge.setNetStatusName("4G");
    node->UpdateDelayTime(300);
    EXPECT_EQ(node->GetKind(), QZB_NetworkStatusNode::kMobile);
    EXPECT_TRUE(node->GetMobileBars()->isVisible());
    EXPECT_FALSE(node->GetWifiBars()->isVisible());
    EXPECT_EQ(bars(node->GetMobileBars()), (std::vector<eng::Color3B>{kOrange, kOrange, kGrey}));
}

TEST_F(BettingNetworkStatusTest, EveryFifthDelaySendsMatchNetwork)
{
    GameViewBase::m_GlobalInfo.m_iEnterGameID = 1002;
    // Four delays are only collected; the fifth, 90, triggers the log.
    for (int ms : {100, 150, 600, 250})
        node->UpdateDelayTime(ms);
    EXPECT_TRUE(logsBeforeMarker().empty());
    node->UpdateDelayTime(90);
    const std::vector<TrackedLog> logs = logsBeforeMarker();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].event, "match_network");
    EXPECT_EQ(logs[0].type, 201);
    EXPECT_EQ(logs[0].gameId, 1002);
    // The first value is the largest of the five delays, the second their mean: (100 + 150 + 600 +
    // 250 + 90) / 5 = 238.
    EXPECT_EQ(logs[0].value1, 600);
    EXPECT_EQ(logs[0].value2, 238);
    EXPECT_TRUE(node->GetSamples().empty());
    node->UpdateDelayTime(1500);
    // The log emptied the samples, so this is the first of a new five, and 1500 is stored as 999,
    // the upper limit.
    EXPECT_EQ(node->GetSamples(), std::vector<int32_t>{999});
}

} // namespace
