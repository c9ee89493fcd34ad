/*
 * Surrounds a backend test with a simulated host, a local web API server and recorders for what
 * the app would show or open. The fixture points the app at that server through "server.conf",
 * installs the bridge and replaces the message box and toast slots with functions that append to
 * its vectors. A test then triggers a request, pumps the host until a condition holds and looks at
 * the records. Since the app keeps its state in singletons and static slots, the destructor takes
 * them down while the host and bridge are still alive.
 */
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/BaseLogicServices.h"
#include "framework/TKConf.h"
#include "framework/TKGameLayer.h"
#include "framework/TKKeys.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "net/TKWebClient.h"
#include "scene/SceneServices.h"
#include "support/Host.h"
#include "support/WebApiBackEnd.h"

namespace backendtest {

// A device bridge whose facts the test sets.
class TestBridge : public QZOsApiBase {
public:
    template <std::size_t N>
    static void set(char (&field)[N], const std::string& text)
    {
        std::memset(field, 0, N);
        std::memcpy(field, text.data(), std::min(text.size(), N - 1));
    }
    void setMac(const std::string& text) { set(m_szMacAddr, text); }
    void setApkVersion(const std::string& text) { set(m_szAPKVersion, text); }
    void setOsVersion(const std::string& text) { set(m_szOsVersion, text); }
    void setNetStatusName(const std::string& text) { set(m_szNetStatusName, text); }
    // Gives the device fields fixed, recognizable values in one call; texts too long for their
    // field are cut by set.
    void setDeviceFacts()
    {
        set(m_szSysLanguageName, "en_US_with_a_very_long_language_name");
        set(m_szDeviceBrand, "Brandy");
        set(m_szDeviceModel, "Model-X");
        set(m_szDeviceName, "dev-name");
        set(m_szProductName, "product");
        set(m_szCpuAbi, "arm64-v8a");
        set(m_szAFUid, "af-1234567890");
        m_iBatteryCapacity = 4000;
        m_iDeviceMemory = 8192;
        m_iDeviceStorage = 65536;
        m_strDeviceId = "device-0123456789-0123456789-0123456789";
    }
    // Addresses opened outside the app.
    std::vector<std::string> openedUrls;
    // A null address is recorded as an empty string, so the number of entries still equals the
    // number of calls.
    void OpenUrl(const char* url) override { openedUrls.push_back(url ? url : ""); }
    // The version text is held in 8 bytes; a longer one comes from the device side.
    std::string longVersion;
    // The returned pointer belongs to longVersion and is valid only until that string is changed.
    const char* GetAPKVersion() override { return longVersion.empty() ? QZOsApiBase::GetAPKVersion() : longVersion.c_str(); }
};

// Records the replies of queued requests.
class ReplyLayer : public TKGameLayer {
public:
    struct Reply {
        std::string bytes;
        std::string url;
        int msgType = 0;
        int code = 0;
    };
    // Hands back a plain new object; nothing in this class releases it.
    static ReplyLayer* make()
    {
        auto* layer = new ReplyLayer();
        return layer;
    }
    // Copies the bytes and the address into strings, so a reply stays readable after the callback.
    // The length is used instead of a terminator, which keeps zero bytes inside binary replies. A
    // null or empty result is still recorded, with empty bytes.
    void CallBackAsyncHttpRes(char* res, int len, char* url, int msgType, int code) override
    {
        Reply reply;
        if (res && len > 0)
            reply.bytes.assign(res, static_cast<std::size_t>(len));
        reply.url = url ? url : "";
        reply.msgType = msgType;
        reply.code = code;
        replies.push_back(reply);
    }
    std::vector<Reply> replies;
};

// One engine host, the loopback back end named by "server.conf", a test bridge and the
// web API client's registration around every test; message boxes and toasts are recorded.
class BackendFixture : public ::testing::Test {
protected:
    // Keeps the box's text and its first action, so a test can read the message and run that
    // action itself. The other actions are dropped.
    struct Box {
        std::string text;
        MsgBoxAction action;
    };

    // keys() is static, so it can run while the fixture is still being built; by then host and
    // bridge exist, as they are declared before backEnd.
    BackendFixture() : backEnd(keys())
    {
        TKHttpClient::ResetNameResolution();
        NetWebKeys::ResetOverrides();
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(), host.writableFile("server.conf"));
        OsApiCommon::shareOsApiCommon(&bridge);
        HttpMgr::RegisterSceneServices();
        // Set after RegisterSceneServices, so that the recorder is the function that stays in the
        // slot.
        SceneServices::Get().showMessage = [this](int, const std::string& text, eng::Node*, const MsgBoxAction& first,
                                                  const MsgBoxAction&, const std::string&, const std::string&,
                                                  const std::string&, int, const MsgBoxAction&, const std::string&) {
            boxes.push_back({text, first});
        };
        BaseLogicServices::Get().showToast = [this](const std::string& text, int) { toasts.push_back(text); };
    }

    // The slots hold lambdas that capture this fixture, so they must be reset before it is gone.
    // The bridge is uninstalled here for the same reason: it is a member and dies right after this
    // body.
    ~BackendFixture() override
    {
        HttpMgr::destroyInstance();
        UserInfoModel::destroyInstance();
        DataModel::destroyInstance();
        GameConfModel::destroyInstance();
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKWebClient::SetHttpsBlockMethodType(0);
        TKHttpClient::ResetNameResolution();
        OsApiCommon::uninstall(&bridge);
        QZOsApiBase::destroyInstance();
        SceneServices::Reset();
        BaseLogicServices::Reset();
        NetWebServices::Reset();
        NetWebKeys::ResetOverrides();
        BaseFunc::setServices(BaseFuncServices());
        BaseFunc::destroyInstance();
        BaseLogic::destroyInstance();
        // A static member, which destroying the DataModel instance does not touch.
        DataModel::s_iSendLoginTime = 0;
        ResetConfState();
        TKKeys::destroyInstance();
    }

    // Takes the keys from the same sources as the app's code, so the server and the client agree
    // without a second copy in the tests.
    static eng::test::WebApiBackEnd::Keys keys()
    {
        eng::test::WebApiBackEnd::Keys keys;
        keys.signSecret = BaseFunc::getSecretKey();
        NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
        return keys;
    }

    // Steps frames (no simulated time) until the predicate holds.
    bool pumpUntil(const std::function<bool()>& predicate) { return host.pumpUntil(predicate); }

    // Declared first, so it is built before the other members and destroyed after them.
    eng::test::Host host;
    TestBridge bridge;
    eng::test::WebApiBackEnd backEnd;
    std::vector<Box> boxes;
    std::vector<std::string> toasts;
};

} // namespace backendtest
