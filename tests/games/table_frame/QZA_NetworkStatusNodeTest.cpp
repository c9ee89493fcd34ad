#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "games/table_frame/QZA_NetworkStatusNode.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

const eng::Color3B kGreen(38, 255, 125);
const eng::Color3B kOrange(255, 134, 0);
const eng::Color3B kRed(255, 13, 53);
const eng::Color3B kGrey(163, 163, 163);

class NetworkStatusTest : public TableWidgetFixture {
protected:
    NetworkStatusTest()
    {
        bridge.setNetStatusName("WIFI");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/game_common.plist");
        node = QZA_NetworkStatusNode::create();
        host.add(node);
    }

    std::vector<eng::Color3B> bars(eng::Node* icons) const
    {
        std::vector<eng::Color3B> colours;
        for (const char* name : {"signal1", "signal2", "signal3"}) {
            eng::Node* bar = icons->getChildByName(name);
            EXPECT_NE(bar, nullptr) << name;
            if (bar)
                colours.push_back(bar->getColor());
        }
        return colours;
    }

    QZA_NetworkStatusNode* node = nullptr;
};

TEST_F(NetworkStatusTest, DelayLevelsAtTheirBoundaries)
{
    struct Case {
        int ms;
        std::vector<eng::Color3B> colours;
        const char* label;
    } cases[] = {
        {0, {kGreen, kGreen, kGreen}, "0MS"},       {199, {kGreen, kGreen, kGreen}, "199MS"},
        {200, {kOrange, kOrange, kGrey}, "200MS"}, {499, {kOrange, kOrange, kGrey}, "499MS"},
        {500, {kRed, kGrey, kGrey}, "500MS"},      {1500, {kRed, kGrey, kGrey}, "999MS"},
    };
    for (const Case& c : cases) {
        node->UpdateDelayTime(c.ms);
        EXPECT_EQ(bars(node->GetWifiNode()), c.colours) << c.ms;
        EXPECT_EQ(node->GetDelayLabel()->getString(), c.label) << c.ms;
        EXPECT_TRUE(node->GetWifiNode()->isVisible());
        EXPECT_FALSE(node->GetMobileNode()->isVisible());
    }
    EXPECT_EQ(node->GetSamples().back(), 999) << "a long delay is counted as 999";
}

TEST_F(NetworkStatusTest, IconSetFollowsTheNetworkAndLosingItGreysTheSetShownLast)
{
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
        ASSERT_EQ(logs.size(), ++sent) << c.gameId;
        const TrackedLog& log = logs.back();
        EXPECT_EQ(log.event, "match_network");
        EXPECT_EQ(log.type, 201);
        EXPECT_EQ(log.gameId, c.gameId);
        EXPECT_EQ(log.value1, 999) << "the largest, capped";
        EXPECT_EQ(log.value2, (120 + 480 + 999 + 60 + 300) / 5) << "the average";
        EXPECT_EQ(log.text2, c.played);
    }
    node->UpdateDelayTime(10);
    EXPECT_EQ(node->GetSamples(), std::vector<int32_t>{10}) << "the sixth delay starts a new group";
}

} // namespace
} // namespace tablewidgets
