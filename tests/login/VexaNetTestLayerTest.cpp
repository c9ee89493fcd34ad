#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "login/VexaNetTestLayer.h"
#include "support/HttpTestServer.h"
#include "tests/login/LoginFixture.h"

namespace {

using eng::test::HttpReply;
using eng::test::HttpTestServer;
using logintest::LoginFixture;

// The screen against a loopback health endpoint (named by "health_url") and the loopback web
// API. The endpoint moves the engine clock by the time each answer is meant to take, while the
// screen waits for it, so the measured times are exact and nothing sleeps.
class VexaNetTestLayerTest : public LoginFixture {
protected:
    VexaNetTestLayerTest()
    {
        std::string conf = backEnd.serverConf();
        const std::string resource = "resource_url = http://127.0.0.1:9/\n";
        for (std::size_t at = conf.find(resource); at != std::string::npos; at = conf.find(resource, at + 1))
            conf.insert(at + resource.size(), "health_url = " + health.url("/") + "\n");
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile(conf, host.writableFile("server.conf"));
        health.setResponder([this](const eng::test::HttpRecordedRequest& request, HttpReply& reply) {
            if (request.path != VexaNetTestLayer::kHealthPath)
                return false;
            const std::size_t n = answered++;
            const double ms = n < delaysMs.size() ? delaysMs[n] : 0.0;
            eng::Clock& clock = eng::Clock::getInstance();
            clock.setWall(clock.nowSeconds() + ms / 1000.0);
            reply = HttpReply::text(healthStatus, "{\"status\":\"UP\"}");
            return true;
        });
        layer = new VexaNetTestLayer();
        host.add(layer);
        layer->release();
        host.step();
    }
    ~VexaNetTestLayerTest() override { health.stop(); }

    std::string text(const char* name) const
    {
        auto* widget = dynamic_cast<eng::ui::Text*>(eng::test::find(layer->getRootNode(), std::string("imgCenter/") + name));
        return widget ? widget->getString() : "<none>";
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        auto* list = dynamic_cast<eng::ui::ListView*>(eng::test::find(layer->getRootNode(), "imgCenter/lvAws"));
        if (!list)
            return out;
        for (eng::ui::Widget* row : list->getItems()) {
            auto* label = dynamic_cast<eng::Label*>(row->getChildByName("txtRow"));
            out.push_back(label ? label->getString() : "<none>");
        }
        return out;
    }
    bool tapHealthMode() { return host.tapNode("imgCenter/btnAws", layer->getRootNode()); }
    std::size_t healthChecks() const { return health.requestCount(); }

    HttpTestServer health;
    std::vector<double> delaysMs;
    std::atomic<std::size_t> answered{0};
    std::atomic<int> healthStatus{200};
    VexaNetTestLayer* layer = nullptr;
};

TEST_F(VexaNetTestLayerTest, TheFirstTickIsSentButNotMeasured)
{
    EXPECT_FALSE(eng::test::find(layer->getRootNode(), "imgCenter/btnAL")->isVisible());
    delaysMs = {12.5};
    ASSERT_TRUE(tapHealthMode());
    EXPECT_EQ("Type:AWS", text("txtType"));
    EXPECT_EQ(std::vector<std::string>{"Start request aws..."}, rows());

    host.stepSeconds(2.9);
    EXPECT_EQ(0u, healthChecks());
    host.stepSeconds(0.2);
    ASSERT_EQ(1u, healthChecks());
    EXPECT_EQ("GET", health.requests()[0].method);
    EXPECT_EQ("Send:1", text("txtSend"));
    EXPECT_EQ("Min:9999999ms", text("txtMin"));
    EXPECT_EQ("Max:0ms", text("txtMax"));
    // Not written before the first measured response: the layout's texts stay.
    EXPECT_EQ("Received:0", text("txtReceived"));
    EXPECT_EQ("Average:0ms", text("txtAverage"));
    EXPECT_EQ(1u, rows().size());
}

TEST_F(VexaNetTestLayerTest, FiguresFollowTheMeasuredTimes)
{
    delaysMs = {12.5, 40.5, 70.5, 25.5};
    ASSERT_TRUE(tapHealthMode());
    host.stepSeconds(9.05);
    ASSERT_EQ(3u, healthChecks());
    EXPECT_EQ("Send:3", text("txtSend"));
    EXPECT_EQ("Received:2", text("txtReceived"));
    EXPECT_EQ("Min:40ms", text("txtMin"));
    EXPECT_EQ("Max:70ms", text("txtMax"));
    EXPECT_EQ("Average:55ms", text("txtAverage"));
    EXPECT_EQ((std::vector<std::string>{"Start request aws...", "Receive response success  time[40]",
                                        "Receive response success  time[70]"}),
              rows());

    host.stepSeconds(3.0);
    EXPECT_EQ("Send:4", text("txtSend"));
    EXPECT_EQ("Min:25ms", text("txtMin"));
    EXPECT_EQ("Average:45ms", text("txtAverage"));
    EXPECT_EQ((std::vector<int>{40, 70, 25}), layer->GetSamples());
    EXPECT_EQ(135, layer->GetTotal());

    // Starting again clears the figures and the list.
    ASSERT_TRUE(tapHealthMode());
    EXPECT_EQ(0, layer->GetSent());
    EXPECT_EQ(VexaNetTestLayer::kNoMinimum, layer->GetMin());
    EXPECT_TRUE(layer->GetSamples().empty());
    EXPECT_EQ(std::vector<std::string>{"Start request aws..."}, rows());
}

TEST_F(VexaNetTestLayerTest, AFailedCheckIsCountedButNeverTimed)
{
    delaysMs = {10.5, 30.5, 0, 0};
    ASSERT_TRUE(tapHealthMode());
    host.stepSeconds(6.05);
    healthStatus = 503;
    host.stepSeconds(3.0);
    EXPECT_EQ("Send:3", text("txtSend"));
    EXPECT_EQ("Received:1", text("txtReceived"));
    EXPECT_EQ("Min:30ms", text("txtMin"));
    ASSERT_EQ(3u, rows().size());
    EXPECT_EQ(0u, rows()[2].find("Receive response failed"));
    EXPECT_EQ(std::vector<int>{30}, layer->GetSamples());
}

TEST_F(VexaNetTestLayerTest, TheWebModeTimesChainedRequests)
{
    backEnd.answer(VexaNetTestLayer::kMsgGameConf, logintest::ConfReply({0, 1, 2, 3, 4, 5}));
    layer->StartMode(VexaNetTestLayer::kModeWeb);
    EXPECT_EQ("Type:AL", text("txtType"));
    EXPECT_EQ(std::vector<std::string>{"Start request al..."}, rows());
    settle();
    EXPECT_TRUE(msgTypes().empty()) << "starting the mode sends nothing";
    // Each configuration reply sends the next request.
    std::string reply = logintest::ConfReply({0, 1, 2, 3, 4, 5});
    layer->CallBackAsyncHttpRes(&reply[0], static_cast<int>(reply.size()), nullptr, VexaNetTestLayer::kMsgGameConf, 0);
    ASSERT_TRUE(host.pumpUntil([this] { return layer->GetSent() >= 3; }));
    layer->Reset();
    EXPECT_GE(msgTypes().size(), 2u);
    for (int type : msgTypes())
        EXPECT_EQ(VexaNetTestLayer::kMsgGameConf, type);
    EXPECT_TRUE(rows().empty());
}

TEST_F(VexaNetTestLayerTest, AGuestLoginReplyStoresTheGuestAndSendsTheRealLogin)
{
    backEnd.answer(6, logintest::PlayerRecord());
    std::string reply = logintest::LoginReplyBytes(4, 515, "tok-515", "code-515");
    layer->CallBackAsyncHttpRes(&reply[0], static_cast<int>(reply.size()), nullptr, VexaNetTestLayer::kMsgGuestLogin, 0);
    UserInfoModel* user = UserInfoModel::getInstance();
    EXPECT_EQ(515, user->m_iUserID);
    EXPECT_STREQ("tok-515", user->m_szToken);
    EXPECT_STREQ("code-515", user->m_szAccessCode);
    EXPECT_EQ(0, user->m_iLoginType);
    EXPECT_EQ("0||code-515||515", LoginCredentials::Read("LoginAccessCode_0"));
    EXPECT_EQ("0", eng::Settings::getInstance()->getStringForKey("LastLoginType"));
    ASSERT_TRUE(backEnd.waitForRequests(1));
    ASSERT_TRUE(host.pumpUntil([this] { return layer->GetSent() >= 2; }));
    EXPECT_EQ(std::vector<int>{6}, msgTypes());

    // A reply too short for its access code is dropped.
    std::string shortReply = reply.substr(0, 60);
    user->m_iUserID = 1;
    layer->CallBackAsyncHttpRes(&shortReply[0], static_cast<int>(shortReply.size()), nullptr,
                                VexaNetTestLayer::kMsgGuestLogin, 0);
    EXPECT_EQ(1, user->m_iUserID);
}

} // namespace
