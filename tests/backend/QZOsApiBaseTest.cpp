/*
 * Tests the bridge's base classes without a device: their default answers, the agent id, the
 * handing on of results to delegates and the choice of the current bridge. A small subclass gives
 * access to the network name, and small windows record what they receive. A window that is
 * destroyed must disappear from the bridges that refer to it, so several tests delete one and then
 * send another result.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiBase.h"
#include "engine/files/Settings.h"
#include "support/Host.h"

namespace {

// A bridge without a device side, with a settable network name.
class PlainBridge : public QZOsApiBase {
public:
    void setNetStatusName(const char* name)
    {
        // Names longer than the field are cut, and the text always ends in a zero byte.
        std::snprintf(m_szNetStatusName, sizeof(m_szNetStatusName), "%s", name);
    }
};

// A window that receives purchase and web-view results.
class PurchaseWindow : public IVacView, public IWebView {
public:
    void CallbackVacRt(int result, const char* info, const char*, int code) override
    {
        calls.push_back(std::to_string(result) + ":" + info + ":" + std::to_string(code));
    }
    void CallbackWebReturnParam(const char* text) override { calls.push_back(std::string("web:") + text); }
    std::vector<std::string> calls;
};

class ShareWindow : public IGameShare, public IQZOsApiDelegate {
public:
    void SendShareLogReq(int platform, int result, const char*) override
    {
        // Packs both numbers into one: platform 3 with result 1 is recorded as 31.
        calls.push_back(platform * 10 + result);
    }
    void CallbackGetAFOneLinkUrl(std::string link, int) override { links.push_back(link); }
    std::vector<int> calls;
    std::vector<std::string> links;
};

class QZOsApiBaseTest : public ::testing::Test {
protected:
    // The id is static and outlives each bridge. Zero makes the next test start without a known
    // id.
    ~QZOsApiBaseTest() override { OsApiCommon::m_iAgentID = 0; }
    eng::test::Host host;
};

TEST_F(QZOsApiBaseTest, NetworkStateFromTheStatusName)
{
    PlainBridge bridge;
    struct Case {
        const char* name;
        // An empty name counts as no network, the same as "NO NETWORK".
        int id;
    } cases[] = {{"WIFI", 2}, {"4G", 1}, {"NO NETWORK", 0}, {"", 0}};
    for (const Case& c : cases) {
        bridge.setNetStatusName(c.name);
        EXPECT_EQ(bridge.GetNetStatusID(), c.id) << c.name;
    }
}

TEST_F(QZOsApiBaseTest, AgentIdIsReadUntilAPositiveOneIsKnown)
{
    PlainBridge bridge;
    // Zero stands for not yet known: the first query reads 10180112 and stores it in the static,
    // where other bridges find it too.
    OsApiCommon::m_iAgentID = 0;
    EXPECT_EQ(bridge.GetAgentIDInner(), 10180112);
    EXPECT_EQ(OsApiCommon::m_iAgentID, 10180112);
    OsApiCommon::m_iAgentID = 77;
    EXPECT_EQ(bridge.GetAgentIDInner(), 77) << "a known id is not read again";
}

TEST_F(QZOsApiBaseTest, DefaultsOfABuildWithoutDevice)
{
    // Stored before the bridge is built, as the device id comes from the settings here.
    eng::Settings::getInstance()->setStringForKey("Vexa_android_id", "android-7");
    PlainBridge bridge;
    EXPECT_STREQ(bridge.GetDeviceModel(), "null");
    EXPECT_STREQ(bridge.GetOsVersion(), "1.14.1");
    EXPECT_STREQ(bridge.GetNetStatusName(), "WIFI");
    EXPECT_EQ(bridge.GetBatteryPower(), 100);
    EXPECT_EQ(bridge.GetDeviceId(), "android-7");
    // With both ids stored the gaid wins. It is checked on a new bridge, so the test does not say
    // whether an existing one would notice the change.
    eng::Settings::getInstance()->setStringForKey("Vexa_gaid", "gaid-1");
    PlainBridge second;
    EXPECT_EQ(second.GetDeviceId(), "gaid-1");
}

// The common bridge's answers, and where the app's bridge answers otherwise.
TEST_F(QZOsApiBaseTest, CommonAndBaseBodiesWithoutDevice)
{
    OsApiCommon common;
    PlainBridge base;
    // Goes through the common type, so that the calls show which answers the derived bridge
    // overrides. Compare GetScreenOrientation: 1 from the common body, 0 from the app's.
    OsApiCommon& asCommon = base;
    EXPECT_EQ(common.GetAgentIDInner(), 0);
    EXPECT_EQ(asCommon.GetAgentIDInner(), 10180112) << "read from agent.txt";
    EXPECT_EQ(common.GetScreenOrientation(), 1);
    EXPECT_EQ(asCommon.GetScreenOrientation(), 0);
    EXPECT_EQ(common.GetScreenWidth(), 0);
    EXPECT_EQ(common.GetScreenHeight(), 0);
    EXPECT_STREQ(common.GetMacAddr(), "win32");
    EXPECT_STREQ(asCommon.GetMacAddr(), "") << "the MAC address member";
    EXPECT_STREQ(common.GetNetStatusName(), "");
    EXPECT_STREQ(asCommon.GetNetStatusName(), "WIFI");
    EXPECT_STREQ(common.GetOsVersion(), "");
    EXPECT_STREQ(asCommon.GetOsVersion(), "1.14.1");
    EXPECT_EQ(common.GetNetStatusID(), 2);
    for (OsApiCommon* bridge : {&common, &asCommon}) {
        // Starts as "x" in each round, so a body that returned true without writing a version
        // would fail.
        char version[32] = "x";
        EXPECT_TRUE(bridge->GetSelfVersion(version));
        EXPECT_STREQ(version, "1.06");
        EXPECT_EQ(bridge->GetNetWorkOperator(), 0);
        EXPECT_STREQ(bridge->GetIMSI(), "null");
        EXPECT_STREQ(bridge->GetWifiMac(), "null");
        EXPECT_STREQ(bridge->GetDeviceToken(), "null");
        EXPECT_STREQ(bridge->GetIMEI(), "");
        EXPECT_STREQ(bridge->GetOsTypeName(true), "android");
        EXPECT_EQ(bridge->GetOsTypeID(true), 6);
        EXPECT_EQ(bridge->GetDevicePower(), 100);
        EXPECT_EQ(bridge->GetKeybordHeight(), 0);
        EXPECT_EQ(bridge->OpenApp("", "", "", "", ""), 0);
        EXPECT_EQ(bridge->MakeOOOPment(0, "", ""), 1);
        EXPECT_FLOAT_EQ(bridge->GetSystemVersion(), 1.0f);
    }

    struct HttpsWindow : IOsApiHttpsDelegate {
        void CallBackHttpsRes(int first, int second, const char* text) override
        {
            seen = std::to_string(first) + ":" + std::to_string(second) + ":" + text;
        }
        std::string seen;
    } window;
    // No delegate is set yet, so this answer has nowhere to go and must be dropped quietly.
    common.CallBackHttpsRes(1, 2, "none");
    common.m_pHttpsDelegate = &window;
    common.CallBackHttpsRes(3, 4, "answer");
    EXPECT_EQ(window.seen, "3:4:answer");
}

TEST_F(QZOsApiBaseTest, ResultsReachOnlyLiveDelegates)
{
    PlainBridge bridge;
    // Results may arrive before any window is registered; they are dropped and not kept for a
    // later one, as the list checked below shows.
    bridge.CallBackVacResult(1, "no one", "", 0);
    bridge.CallbackWebReturnParam("no one");

    auto window = std::make_unique<PurchaseWindow>();
    // One object is registered in two roles, and each role is a separate entry that has to be
    // cleared.
    bridge.SetVacView(window.get());
    bridge.SetWebViewDeleget(window.get());
    bridge.CallBackVacResult(1, "ok", "", 5);
    bridge.CallbackWebReturnParam("back");
    EXPECT_EQ(window->calls, (std::vector<std::string>{"1:ok:5", "web:back"}));

    window.reset();
    // Nobody unregistered the window: its destruction alone must clear both entries. Otherwise the
    // two late results would be sent to a deleted object.
    EXPECT_EQ(bridge.GetVacView(), nullptr);
    EXPECT_EQ(bridge.GetWebViewDeleget(), nullptr);
    bridge.CallBackVacResult(2, "late", "", 0);
    bridge.CallbackWebReturnParam("late");
}

TEST_F(QZOsApiBaseTest, DestroyedDelegateIsForgottenByEveryBridge)
{
    PlainBridge first;
    PlainBridge second;
    auto window = std::make_unique<ShareWindow>();
    // The window is known to two bridges, in a different role on each, so clearing just the bridge
    // or role that was set last would not be enough.
    first.SetGameShareDeleget(window.get());
    second.SetOsDelegate(window.get());
    first.SendShareLogByPlatformType(3, 1, "x");
    second.CallbackGetAFOneLinkInviteUrl("https://invite", 0);
    EXPECT_EQ(window->calls, std::vector<int>{31});
    EXPECT_EQ(window->links, std::vector<std::string>{"https://invite"});

    auto other = std::make_unique<ShareWindow>();
    // Takes the same role on the first bridge that the dying window holds on the second.
    // Forgetting must go by object and not empty the role everywhere.
    first.SetOsDelegate(other.get());
    window.reset();
    EXPECT_EQ(first.GetGameShareDeleget(), nullptr);
    EXPECT_EQ(second.GetOsDelegate(), nullptr);
    EXPECT_EQ(first.GetOsDelegate(), other.get()) << "another receiver stays";
    // With the receiver gone this must do nothing.
    first.SendShareLogByPlatformType(3, 1, "x");
}

TEST_F(QZOsApiBaseTest, ShareOsApiIsTheAndroidBridge)
{
    QZOsApiBase* bridge = QZOsApiBase::shareOsApi();
    EXPECT_EQ(QZOsApiBase::shareOsApi(), bridge);
    EXPECT_EQ(QZOsApiBase::peekOsApi(), bridge);
    // Without an installed bridge the shared Android one is the current one; an installed bridge
    // takes precedence, as the next lines show.
    EXPECT_EQ(QZOsApiBase::current(), bridge) << "nothing installed";
    PlainBridge installed;
    OsApiCommon::shareOsApiCommon(&installed);
    EXPECT_EQ(QZOsApiBase::current(), &installed);
    QZOsApiBase::destroyInstance();
    // Peeking returns null after the destruction and does not create a new bridge.
    EXPECT_EQ(QZOsApiBase::peekOsApi(), nullptr);
    // Destroying the shared bridge uninstalls only itself, so the plain one is still found.
    EXPECT_EQ(OsApiCommon::shareOsApiCommon(nullptr), &installed) << "another bridge stays installed";
}

} // namespace
