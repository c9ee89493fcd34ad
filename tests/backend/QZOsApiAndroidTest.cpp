/*
 * Checks that the installed Android bridge takes its answers from a simulated device, and that the
 * web client fills its slot in the scene services. Both tests work on process-wide singletons,
 * which the fixture takes down after each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "backend/HttpMgr.h"
#include "backend/QZOsApiAndroid.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogicServices.h"
#include "net/NetWebServices.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/SceneServices.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

class QZOsApiAndroidTest : public ::testing::Test {
protected:
    ~QZOsApiAndroidTest() override
    {
        // Nothing may carry over in the singletons and service slots: the cancel slot test below
        // starts by expecting an empty slot.
        QZOsApiBase::destroyInstance();
        HttpMgr::destroyInstance();
        SceneServices::Reset();
        BaseLogicServices::Reset();
        NetWebServices::Reset();
        BaseFunc::setServices(BaseFuncServices());
        TKWebClient::destroyInstance();
    }
    eng::test::Host host;
};

TEST_F(QZOsApiAndroidTest, InstalledBridgeAnswersFromTheDevice)
{
    platform::SimulatedDevice* device = platform::SimulatedDevice::getInstance();
    device->setScreenSize(720, 1280);
    OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(QZOsApiBase::shareOsApi());
    EXPECT_EQ(QZOsApiBase::shareOsApi(), bridge);
    EXPECT_EQ(10180112, OsApiCommon::m_iAgentID);
    EXPECT_EQ(1, bridge->GetScreenOrientation());
    EXPECT_EQ(720, bridge->GetScreenWidth());
    // Width follows the orientation: the 720 by 1280 screen is 720 wide in orientation 1 and 1280
    // wide in orientation 0.
    bridge->SetScreenOrientation(0);
    EXPECT_EQ(1280, bridge->GetScreenWidth());
    EXPECT_NE(1, bridge->GetScreenOrientation());

    struct Case {
        const char* name;
        int id;
    } cases[] = {{"WIFI", 2}, {"4G", 1}, {"NO NETWORK", 0}, {"", 0}};
    for (const Case& c : cases) {
        device->setNetworkName(c.name);
        EXPECT_EQ(c.id, bridge->GetNetStatusID()) << c.name;
    }
    bridge->GameExit();
    EXPECT_TRUE(device->exitRequested());
    QZOsApiBase::destroyInstance();
    // Passing null asks for the installed bridge without installing one. Destroying the shared
    // bridge must also have uninstalled it.
    EXPECT_EQ(nullptr, OsApiCommon::shareOsApiCommon(nullptr));
}

TEST_F(QZOsApiAndroidTest, WebClientFillsTheSceneCancelSlot)
{
    EXPECT_FALSE(SceneServices::Get().cancelAllAsyncRequest);
    HttpMgr::RegisterSceneServices();
    ASSERT_TRUE(SceneServices::Get().cancelAllAsyncRequest);
    SceneServices::Get().cancelAllAsyncRequest(nullptr);
}

} // namespace
