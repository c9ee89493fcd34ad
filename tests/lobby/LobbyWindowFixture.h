#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/TKConf.h"
#include "lobby/shell/LobbyLayer.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "scene/BasePopView.h"
#include "support/Host.h"
#include "support/WebApiBackEnd.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {

// Stands for a window of a later folder: what kind it is and the argument it was built with.
class WindowPlaceholder : public BasePopView {
public:
    WindowPlaceholder(const std::string& kind, int arg) : m_strKind(kind), m_iArg(arg) { init(); }
    const char* GetLogClassName() const override { return "WindowPlaceholder"; }

    std::string m_strKind;
    int m_iArg = 0;
};

// One reward pop-up asked for through the activities' slot.
struct RewardAsked {
    eng::Node* parent = nullptr;
    LobbyServices::RewardPopUp reward;
};

// The lobby on the app's scene with its screen, the loopback back end behind the web API and
// placeholders in every window slot of the later folders.
class LobbyWindowFixture : public LobbyFixture {
protected:
    static eng::test::WebApiBackEnd::Keys backEndKeys()
    {
        eng::test::WebApiBackEnd::Keys keys;
        keys.signSecret = BaseFunc::getSecretKey();
        NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
        return keys;
    }

    LobbyWindowFixture() : backEnd(backEndKeys())
    {
        TKHttpClient::ResetNameResolution();
        ResetConfState();
        eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(), host.writableFile("server.conf"));
        HttpMgr::RegisterSceneServices();
        startScene();
        installPlaceholders();
        LobbyServices::Get().showReward = [this](eng::Node* parent, const LobbyServices::RewardPopUp& reward) {
            rewards.push_back({parent, reward});
        };
    }
    ~LobbyWindowFixture() override
    {
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebServices::Reset();
        ResetConfState();
    }

    LobbyLogic* logic() { return LobbyLogic::getInstance(); }
    static eng::Node* scene() { return GameSceneBase::m_pGameScene; }

    // The lobby screen as the scene shows it; it registers itself with the controller.
    LobbyLayer* openLobby()
    {
        auto* lobby = new LobbyLayer();
        scene()->addChild(lobby);
        lobby->release();
        return lobby;
    }

    void installPlaceholders()
    {
        LobbyServices& s = LobbyServices::Get();
        s.createLobbyShopLayer = [this](bool weekCard) { return make("LobbyShopLayer", weekCard ? 1 : 0); };
        s.createLobbyCDKeyLayer = [this] { return make("LobbyCDKeyLayer"); };
        s.createQZ_BullListLayer = [this] { return make("QZ_BullListLayer"); };
        s.createLobbyMailLayer = [this] { return make("LobbyMailLayer"); };
        s.createLobbyTaskGuide = [this] { return make("LobbyTaskGuide"); };
        s.createLobbyBingoLayer = [this] { return make("LobbyBingoLayer"); };
        s.createLobbyTurnTableMainWin = [this] { return make("LobbyTurnTableMainWin"); };
        s.createLobbyDailySignLayer = [this] { return make("LobbyDailySignLayer"); };
        s.createLobbyPersonFixConfirm = [this] { return make("LobbyPersonFixConfirm"); };
        s.createLobbyAccMgr = [this] { return make("LobbyAccMgr"); };
        s.createLobbyAccSetPwd = [this](bool mode) { return make("LobbyAccSetPwd", mode ? 1 : 0); };
        s.createLobbyRanklayer = [this](int type) { return make("LobbyRanklayer", type); };
        s.createLobbySendMainWin = [this] { return make("LobbySendMainWin"); };
        s.createLobbyMoreFun = [this] { return make("LobbyMoreFun"); };
        s.createLobbyGameHelp = [this](int book) { return make("LobbyGameHelp", book); };
        s.createLobbyRoomList = [this](int game) { return make("LobbyRoomList", game); };
        s.createLobbyLudoRoomList = [this](int game) { return make("LobbyLudoRoomList", game); };
        s.createLobbySetting = [this] { return make("LobbySetting"); };
    }

    // Every placeholder built so far that is still in the tree, in building order.
    std::vector<WindowPlaceholder*> openWindows() const
    {
        std::vector<WindowPlaceholder*> open;
        for (const eng::RefPtr<WindowPlaceholder>& window : built)
            if (window->getParent())
                open.push_back(window.get());
        return open;
    }

    // Behaviour logs that reached the tracking address: event name and the four numbers. The
    // lobby screen's own entry log ("lobby_in") is left out unless `withLobbyEntry`.
    std::vector<std::string> behaviourLogs(std::size_t atLeast, bool withLobbyEntry = false)
    {
        std::vector<std::string> logs;
        std::size_t waitFor = atLeast;
        while (true) {
            const bool arrived = backEnd.waitForTrackingRequests(waitFor);
            logs = trackedLogs(withLobbyEntry);
            if (logs.size() >= atLeast || !arrived)
                break;
            waitFor = backEnd.trackingRequests().size() + (atLeast - logs.size());
        }
        return logs;
    }
    std::vector<std::string> trackedLogs(bool withLobbyEntry)
    {
        std::vector<std::string> logs;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.trackingRequests()) {
            if (request.msgType != 18 || request.record.size() < 148 + 80)
                continue;
            const std::string body = request.record.substr(148);
            std::string line = body.substr(0, body.find('\0'));
            if (!withLobbyEntry && line == "lobby_in")
                continue;
            for (int i = 0; i < 4; ++i)
                line += " " + std::to_string(eng::test::WebApiBackEnd::I32At(body, 64 + 4 * i));
            logs.push_back(line);
        }
        return logs;
    }

    // Lets every queued web request be answered and its answer handled.
    void settleWeb()
    {
        ASSERT_TRUE(host.pumpUntil([] {
            TKWebClient* web = TKWebClient::shareWebClient();
            return web->GetAsyncRequestCount() == 0 && web->GetAsyncResultCount() == 0 && !web->IsWorkerBusy();
        }));
        host.step(2);
    }

    std::vector<eng::test::WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<eng::test::WebApiBackEnd::Request> list;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                list.push_back(request);
        return list;
    }
    // The text of the message box on the screen; empty when none is shown.
    static std::string boxText()
    {
        QZMessageBox* box = QZMessageBox::s_pMessageBox;
        if (!box || !box->isShowing())
            return std::string();
        auto* text = dynamic_cast<eng::ui::Text*>(eng::test::findOne(box, "txtContent"));
        return text ? text->getString() : "<no text>";
    }

    std::size_t requestsOf(int msgType) const
    {
        std::size_t n = 0;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.requests())
            n += request.msgType == msgType ? 1 : 0;
        return n;
    }

    eng::test::WebApiBackEnd backEnd;
    // Held so that a closed window can still be asked where it was.
    std::vector<eng::RefPtr<WindowPlaceholder>> built;
    std::vector<RewardAsked> rewards;
    // A kind listed here fails its init: its slot returns null.
    std::vector<std::string> failing;

private:
    eng::Node* make(const std::string& kind, int arg = 0)
    {
        for (const std::string& bad : failing)
            if (bad == kind)
                return nullptr;
        auto* window = new WindowPlaceholder(kind, arg);
        window->autorelease();
        built.push_back(window);
        return window;
    }
};

} // namespace lobbytest
