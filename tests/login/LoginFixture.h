#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModelRecords.h"
#include "engine/files/Settings.h"
#include "framework/BaseLogicServices.h"
#include "framework/TKConf.h"
#include "framework/TKLoadingBase.h"
#include "login/LoginCredentials.h"
#include "login/LoginLayer.h"
#include "login/LoginLogic.h"
#include "login/LoginRegistration.h"
#include "login/SilentGetResource.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "platform/CredentialStore.h"
#include "support/WebApiBackEnd.h"
#include "support/WebFrames.h"
#include "tests/lobby/LobbyFixture.h"

namespace logintest {

using eng::test::WebApiBackEnd;

// A device bridge that records what the login screen asks of the phone.
class LoginBridge : public QZOsApiBase {
public:
    int GetScreenWidth() override { return 1280; }
    int GetScreenHeight() override { return 720; }
    void facebookLogin() override { ++facebookLogins; }
    void AFTrackEvent(const char* event, const char*, const char*, const char*, const char*) override
    {
        tracked.push_back(event ? event : "");
    }
    void OpenUrl(const char* url) override { opened.push_back(url ? url : ""); }
    void setNetwork(const char* name) { std::strncpy(m_szNetStatusName, name, sizeof m_szNetStatusName - 1); }

    int facebookLogins = 0;
    std::vector<std::string> tracked;
    std::vector<std::string> opened;
};

// One behaviour-log record as the tracking address received it.
struct Behaviour {
    std::string name;
    int type = 0;
    int game = 0;
    int value = 0;
    int value2 = 0;
};

// Little-endian helpers for scripted replies.
inline void putI32(std::string& bytes, std::size_t offset, int32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4, '\0');
    std::memcpy(&bytes[offset], &value, 4);
}
inline void putText(std::string& bytes, std::size_t offset, const std::string& text)
{
    if (bytes.size() < offset + text.size())
        bytes.resize(offset + text.size(), '\0');
    std::memcpy(&bytes[offset], text.data(), text.size());
}

// A configuration reply (web message 1) with VIP records of the given levels.
inline std::string ConfReply(const std::vector<int>& vipLevels, int announced = -1)
{
    std::string bytes(788 + 80 * vipLevels.size(), '\0');
    putI32(bytes, 0, 0);
    putI32(bytes, 4, 1 << 9);
    putText(bytes, 8, "http://pp.example/privacy");
    putText(bytes, 108, "http://ua.example/terms");
    putText(bytes, 416, "1500,2500");
    putI32(bytes, 448, 3000);
    putText(bytes, 456, "http://cs.example/help");
    putText(bytes, 692, "250");
    putI32(bytes, 776, announced >= 0 ? announced : static_cast<int>(vipLevels.size()));
    for (std::size_t i = 0; i < vipLevels.size(); ++i) {
        putI32(bytes, 780 + 80 * i, vipLevels[i]);
        putI32(bytes, 780 + 80 * i + 72, vipLevels[i] * 100);
    }
    putI32(bytes, 780 + 80 * vipLevels.size(), 3);
    putI32(bytes, 784 + 80 * vipLevels.size(), 777);
    return bytes;
}

// A version reply (web message 3).
inline std::string VersionReply(int level, const std::string& message = "", const std::string& url = "",
                                const std::string& current = "1.0.0")
{
    std::string bytes(40, '\0');
    putText(bytes, 4, current);
    putText(bytes, 16, current);
    putI32(bytes, 28, level);
    putI32(bytes, 32, static_cast<int>(message.size()));
    putI32(bytes, 36, static_cast<int>(url.size()));
    return bytes + message + url;
}

// A login reply (web messages 4, 5, 32, 48): user id, token, and the access code or phone token.
inline std::string LoginReplyBytes(int msgType, int userId, const std::string& token, const std::string& code = "")
{
    std::string bytes(msgType == 5 ? 108 : 104, '\0');
    putI32(bytes, 4, userId);
    putText(bytes, 8, token);
    putText(bytes, msgType == 5 ? 44 : 40, code);
    return bytes;
}

// A player record (web message 6).
inline std::string PlayerRecord(int flagOne = 0, int accountState = 0)
{
    std::string bytes(1100, '\0');
    putText(bytes, 4, "Ravenna");
    putI32(bytes, 36, 1);
    putI32(bytes, 40, 7);
    putText(bytes, 244, "123456789012");
    putText(bytes, 264, "12.5");
    putI32(bytes, 272, 1800000000);
    putI32(bytes, 288, 0);
    putI32(bytes, 308, 1700000000);
    putI32(bytes, 312, flagOne);
    putI32(bytes, 320, accountState);
    putText(bytes, 328, "http://img.example/me.png");
    putI32(bytes, 532, 1800000500);
    putText(bytes, 712, "42");
    return bytes;
}

// The app's scene with the lobby, the web API client and the login screen registered, against
// the loopback back end; behaviour logs and message boxes are recorded.
class LoginFixture : public lobbytest::LobbyFixture {
protected:
    LoginFixture() : backEnd(backEndKeys())
    {
        TKHttpClient::ResetNameResolution();
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(), host.writableFile("server.conf"));
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&loginBridge); };
        HttpMgr::RegisterSceneServices();
        RegisterLoginServices();
        SceneServices::Get().showMessage = [this](int, const std::string& text, eng::Node*, const MsgBoxAction&,
                                                  const MsgBoxAction&, const std::string&, const std::string&,
                                                  const std::string&, int, const MsgBoxAction&,
                                                  const std::string&) { boxes.push_back(text); };
        SceneServices::Get().createLoading = [this](int gameId) -> TKLoadingBase* {
            loadings.push_back(gameId);
            return new TKLoadingBase();
        };
        eng::Settings::getInstance()->setInMemory(true);
        LoginLayer::s_bFirstInit = false;
    }
    ~LoginFixture() override
    {
        LoginLogic::destroyInstance();
        SilentGetResource::destroyInstance();
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebServices::Reset();
        OsApiCommon::uninstall(&loginBridge);
        ResetConfState();
        DataModel::s_iSendLoginTime = 0;
    }

    static WebApiBackEnd::Keys backEndKeys()
    {
        WebApiBackEnd::Keys keys;
        keys.signSecret = BaseFunc::getSecretKey();
        NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
        return keys;
    }

    // The usual answers of the start-up chain: configuration, activation, no update.
    void answerStartUp()
    {
        backEnd.answer(LoginLayer::kGameConfMsg, ConfReply({0, 1, 2, 3, 4, 5}));
        backEnd.answerResult(LoginLayer::kDeviceActiveMsg, 0);
        backEnd.answer(LoginLayer::kVerCheckMsg, VersionReply(0));
    }

    // Starts the scene, which shows the login screen.
    void startLogin()
    {
        startScene();
        host.step(2);
    }
    static LoginLayer* login() { return dynamic_cast<LoginLayer*>(GameSceneBase::m_pLoginLayer); }

    std::vector<int> msgTypes() const
    {
        std::vector<int> types;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            types.push_back(request.msgType);
        return types;
    }
    std::vector<WebApiBackEnd::Request> requestsOf(int msgType) const
    {
        std::vector<WebApiBackEnd::Request> out;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                out.push_back(request);
        return out;
    }
    // Steps frames until the back end saw `count` requests and their replies were handled.
    bool until(std::size_t count)
    {
        return host.pumpUntil([&] { return backEnd.requests().size() >= count; }) && settle();
    }
    // Lets queued replies arrive and be handled.
    bool settle()
    {
        for (int i = 0; i < 5; ++i) {
            const std::size_t before = backEnd.requests().size();
            host.pumpUntil([] { return webIdle(); });
            host.step(3, 0);
            if (backEnd.requests().size() == before)
                return true;
        }
        return true;
    }

    static bool webIdle() { return eng::test::webIdle(); }

    std::vector<Behaviour> behaviours() const
    {
        std::vector<Behaviour> out;
        for (const WebApiBackEnd::Request& request : backEnd.trackingRequests()) {
            if (request.record.size() < 228)
                continue;
            Behaviour item;
            item.name = std::string(request.record.c_str() + 148, strnlen(request.record.c_str() + 148, 64));
            item.type = WebApiBackEnd::I32At(request.record, 212);
            item.game = WebApiBackEnd::I32At(request.record, 216);
            item.value = WebApiBackEnd::I32At(request.record, 220);
            item.value2 = WebApiBackEnd::I32At(request.record, 224);
            out.push_back(item);
        }
        return out;
    }
    std::vector<Behaviour> behaviours(const std::string& name) const
    {
        std::vector<Behaviour> out;
        for (const Behaviour& item : behaviours())
            if (item.name == name)
                out.push_back(item);
        return out;
    }
    static std::string stored(const std::string& key) { return eng::Settings::getInstance()->getStringForKey(key); }
    static void store(const std::string& key, const std::string& value)
    {
        eng::Settings::getInstance()->setStringForKey(key, value);
    }
    static bool blocking() { return BaseFunc::getInstance()->IsBlocking(); }

    LoginBridge loginBridge;
    WebApiBackEnd backEnd;
    std::vector<std::string> boxes;
    std::vector<int> loadings;
};

} // namespace logintest
