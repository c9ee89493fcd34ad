#pragma once

#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/QZOsApiAndroid.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "framework/QZGameBaseText.h"
#include "lobby/profile/LobbyProfileRegistration.h"
#include "lobby/social/LobbyInviteActLayer.h"
#include "lobby/social/LobbyKOLInviteLayer.h"
#include "lobby/social/SocialInviteRegistration.h"
#include "platform/CommonSdkFake.h"
#include "platform/SimulatedDevice.h"
#include "support/InviteReplies.h"
#include "support/PlatformRecorders.h"
#include "support/Recorders.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// The real lobby screen with the real invitation and KOL windows behind its buttons, the
// Android bridge answering from the simulated device (clipboard, invite link, share result,
// install invite code, spreader code, Facebook login), and the loopback back end.
class InviteFixture : public LobbyPopupFixture {
protected:
    static constexpr int kUserId = 4242;
    static constexpr int kEnd = kServerStart + 3 * 86400 + 5;

    InviteFixture()
    {
        QZGameBaseText::ReadGameBaseText(0);
        OsApiCommon::shareOsApiCommon(&bridge);
        android()->StartEngineScheduler();
        platform::FakeFacebookLogin::instance().reset();
        device()->setNetworkName("WIFI");
        device()->setFact("GetInstallInviteCode", "");
        device()->setFact("GetSpreaderCode", "");
        RegisterProfileServices();
        RegisterInviteWindows();
        LobbyInviteActLayer::s_iOpenTimes = 0;
        LobbyInviteActLayer::s_iGetInfoTime = 0;
        user()->m_iUserID = kUserId;
        user()->m_iInviteSwitch = 1;
        user()->m_iInviteValues[1] = kEnd;
        user()->m_iInviteValues[3] = kEnd;
        user()->m_iReferrerTaskState = 0;
        GameConfModel::getInstance()->SetGameConfFlag(10, true);
    }
    ~InviteFixture() override
    {
        GameSceneBase::m_pLobbyView = nullptr;
        if (screen)
            screen->removeFromParent();
        platform::FakeFacebookLogin::instance().reset();
    }

    static QZOsApiAndroid* android() { return static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi()); }
    static platform::SimulatedDevice* device() { return platform::SimulatedDevice::getInstance(); }
    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    static platform::FakeFacebookLogin& facebook() { return platform::FakeFacebookLogin::instance(); }
    static std::string text(int n) { return QZGameBaseText::GetText(n); }

    // A new lobby screen on the scene, its pop-up chain held.
    LobbyLayer* enter()
    {
        screen = new LobbyLayer();
        scene()->addChild(screen);
        screen->release();
        GameSceneBase::m_pLobbyView = screen;
        host.step();
        screen->KillTimer(LobbyLayer::kChainTimer);
        screen->ShowMaskLayout(false);
        return screen;
    }
    // A touch on the middle of a shown button of the lobby screen.
    bool tapLobby(const std::string& name)
    {
        const std::vector<eng::Node*> all = eng::test::findAll(screen, name);
        auto* button = all.empty() ? nullptr : dynamic_cast<eng::ui::Widget*>(all.front());
        if (!button || !button->isVisible())
            return false;
        const eng::Rect area = eng::test::worldRect(button);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        return true;
    }
    // The running window of a class on the lobby screen; null when none.
    template <typename T>
    T* find() const
    {
        if (screen)
            for (eng::Node* node : screen->getChildren())
                if (auto* found = dynamic_cast<T*>(node))
                    if (found->isRunning())
                        return found;
        return nullptr;
    }
    // Taps a node of a window by its path from the window's root.
    bool tap(BaseView* window, const std::string& path) { return host.tapNode(path, window->getRootNode()); }
    static eng::ui::Text* textAt(BaseView* window, const std::string& path)
    {
        return dynamic_cast<eng::ui::Text*>(eng::test::find(window->getRootNode(), path));
    }
    void typeInto(eng::ui::EditBox* box, const std::string& typed)
    {
        ASSERT_NE(box, nullptr);
        box->setText("");
        host.type(box, typed);
        host.pressReturn(box);
        host.step();
    }
    // Frames until the Android bridge has handed on every queued native result.
    void deliverNative() { host.step(3); }

    // The behaviour logs of a name, as "name n1 n2 n3 n4".
    std::vector<std::string> logsNamed(const std::string& name, std::size_t atLeast)
    {
        std::vector<std::string> named;
        for (const std::string& line : behaviourLogs(atLeast))
            if (line.compare(0, name.size() + 1, name + " ") == 0)
                named.push_back(line);
        return named;
    }
    // The first text of the behaviour logs of an event, in order.
    std::vector<std::string> firstTextsOf(const std::string& event)
    {
        std::vector<std::string> texts;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.trackingRequests())
            if (request.record.size() >= 240 &&
                request.record.compare(148, event.size() + 1, event + '\0') == 0)
                texts.push_back(request.record.substr(228, 12).c_str());
        return texts;
    }

    LobbyLayer* screen = nullptr;
    eng::test::LogRecorder logs;
};

} // namespace lobbytest
