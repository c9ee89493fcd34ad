#pragma once

#include "framework/BaseFunc.h"
#include "backend/HttpMgr.h"
#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "net/TKWebClient.h"
#include "support/Host.h"
#include "support/WebApiBackEnd.h"

namespace lobbytest {

// The loopback back end behind the web API, for a fixture that is not a lobby window fixture:
// its address goes into the writable "server.conf" and the web replies reach the models.
class LobbyWebApi {
public:
    explicit LobbyWebApi(eng::test::Host& host) : backEnd(keys())
    {
        TKHttpClient::ResetNameResolution();
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(), host.writableFile("server.conf"));
        HttpMgr::RegisterSceneServices();
    }
    ~LobbyWebApi()
    {
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebServices::Reset();
        ResetConfState();
    }
    LobbyWebApi(const LobbyWebApi&) = delete;
    LobbyWebApi& operator=(const LobbyWebApi&) = delete;

    static eng::test::WebApiBackEnd::Keys keys()
    {
        eng::test::WebApiBackEnd::Keys k;
        k.signSecret = BaseFunc::getSecretKey();
        NetWebKeys::Text("web_client", "sign_constant", k.packetConstant);
        return k;
    }

    eng::test::WebApiBackEnd backEnd;
};

} // namespace lobbytest
