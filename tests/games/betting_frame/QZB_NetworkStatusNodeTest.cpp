#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "games/betting_frame/QZB_NetworkStatusNode.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace {

using ns_bgame_qz_game::QZB_NetworkStatusNode;
using tablewidgets::TrackedLog;

const eng::Color3B kGreen(38, 255, 125);
const eng::Color3B kOrange(255, 134, 0);
const eng::Color3B kRed(255, 13, 53);
const eng::Color3B kGrey(163, 163, 163);

class BettingNetworkStatusTest : public tablewidgets::TableWidgetFixture {
protected:
    BettingNetworkStatusTest()
    {
        bridge.setNetStatusName("WIFI");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/game_common.plist");
        node = QZB_NetworkStatusNode::create();
        host.add(node);
    }

    static std::vector<eng::Color3B> bars(eng::Node* group)
    {
        std::vector<eng::Color3B> colours;
        for (const char* name : {"signal1", "signal2", "signal3"}) {
            eng::Node* bar = group->getChildByName(name);
            EXPECT_NE(bar, nullptr) << name;
            if (bar)
                colours.push_back(bar->getColor());
        }
        return colours;
    }

    QZB_NetworkStatusNode* node = nullptr;
};

TEST_F(BettingNetworkStatusTest, DelayLevels)
{
    struct Case {
        int ms;
        std::vector<eng::Color3B> colours;
        const char* label;
    } cases[] = {
        {0, {kGreen, kGreen, kGreen}, "0MS"},      {199, {kGreen, kGreen, kGreen}, "199MS"},
        {200, {kOrange, kOrange, kGrey}, "200MS"}, {499, {kOrange, kOrange, kGrey}, "499MS"},
        {500, {kRed, kGrey, kGrey}, "500MS"},      {1500, {kRed, kGrey, kGrey}, "999MS"},
    };
    for (const Case& c : cases) {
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
    for (int ms : {100, 150, 600, 250})
        node->UpdateDelayTime(ms);
    EXPECT_TRUE(logsBeforeMarker().empty());
    node->UpdateDelayTime(90);
    const std::vector<TrackedLog> logs = logsBeforeMarker();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].event, "match_network");
    EXPECT_EQ(logs[0].type, 201);
    EXPECT_EQ(logs[0].gameId, 1002);
    EXPECT_EQ(logs[0].value1, 600);
    EXPECT_EQ(logs[0].value2, 238);
    EXPECT_TRUE(node->GetSamples().empty());
    node->UpdateDelayTime(1500);
    EXPECT_EQ(node->GetSamples(), std::vector<int32_t>{999});
}

} // namespace
