#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backend/WebViewMgr.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/shell/LobbyLayer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace lobbytest {

// Whether the layer's numbered timer is still to fire.
inline bool timerRunning(const TKGameLayer* layer, int id)
{
    for (const TKGameLayer::TimerElement& timer : layer->GetTimers())
        if (timer.id == id && !timer.done)
            return true;
    return false;
}

// A gift offer or the week-card guide: a placeholder that reports its close as the real
// window does (whether something was bought, or the guide's close callback).
class OfferPlaceholder : public WindowPlaceholder {
public:
    using WindowPlaceholder::WindowPlaceholder;
    std::function<void(bool)> m_bought;
    std::function<void()> m_closed;
};
// The lobby screen with its function buttons recorded.
class TestLobby : public LobbyLayer {
public:
    TestLobby() = default;
    void ForceShowMenu() override { calls.push_back("menu"); }
    void OnClickInvite(eng::Ref* sender) override { calls.push_back(sender ? "invite tap" : "invite"); }
    void OnClickKOL(eng::Ref* sender) override { calls.push_back(sender ? "kol tap" : "kol"); }
    void OnClickBtnTask(eng::Ref* sender) override { calls.push_back(sender ? "task tap" : "task"); }
    bool IsInviteButtonVisible() const override { return inviteVisible; }

    std::vector<std::string> calls;
    bool inviteVisible = false;
};

// A platform bridge that records the addresses opened outside the app.
class UrlBridge : public QZOsApiBase {
public:
    void OpenUrl(const char* url) override { opened.push_back(url ? url : ""); }
    std::string GetSpreaderCode() override { return spreaderCode; }
    int GetNetStatusID() override { return 2; }
    int GetScreenOrientation() override { return 0; }
    int GetScreenWidth() override { return 1280; }
    int GetScreenHeight() override { return 720; }
    std::vector<std::string> opened;
    std::string spreaderCode;
};

// The lobby windows' fixture with the offers as placeholders too, a bridge that records the
// addresses opened outside the app, the server time set, and a lobby screen the test enters.
class LobbyPopupFixture : public LobbyWindowFixture {
protected:
    static constexpr int kServerStart = 1800000000;

    LobbyPopupFixture()
    {
        OsApiCommon::shareOsApiCommon(&urls);
        setServerTime(kServerStart);
        registerPlaceholders();
        std::fill(std::begin(LobbyLayer::m_iIFLobbyEventAuto), std::end(LobbyLayer::m_iIFLobbyEventAuto), 0);
        LobbyLogic::s_iLastShowGiftTime = 0;
        LobbyLogic::s_iLastShowWeekCardTime = 0;
    }
    ~LobbyPopupFixture() override
    {
        if (lobby)
            lobby->release();
        WebViewMgr::destroyInstance();
        OsApiCommon::uninstall(&urls);
    }

    // Server time now = `seconds`, moving on with the clock.
    void setServerTime(int seconds)
    {
        BaseFunc* func = BaseFunc::getInstance();
        func->m_iServerTime = seconds;
        func->m_lServerTimeRecv = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
    }
    void advance(double seconds) { host.setWall(eng::Clock::getInstance().nowSeconds() + seconds); }

    // Builds and enters the lobby screen; its chain starts 0.8333 s later.
    TestLobby* enterLobby()
    {
        lobby = new TestLobby();
        GameSceneBase::m_pGameScene->addChild(lobby);
        return lobby;
    }

    void registerPlaceholders()
    {
        LobbyServices& s = LobbyServices::Get();
        const auto gift = [this](const char* kind) {
            return [this, kind](int value, const std::function<void(bool)>& closed) -> eng::Node* {
                return offer(kind, value, closed, nullptr);
            };
        };
        s.createLobby100GiftLayer = gift("Lobby100GiftLayer");
        s.createLobbyBankruptGiftLayer = gift("LobbyBankruptGiftLayer");
        s.createLobbyFirstRechargeLayer = gift("LobbyFirstRechargeLayer");
        s.createLobbyWeekCardGuideLayer = [this](const std::function<void()>& closed) -> eng::Node* {
            return offer("LobbyWeekCardGuideLayer", 0, nullptr, closed);
        };
    }

    // "kind:argument" of every window built so far, in building order.
    std::vector<std::string> opened() const
    {
        std::vector<std::string> kinds;
        for (const eng::RefPtr<WindowPlaceholder>& window : built)
            kinds.push_back(window->m_strKind + ":" + std::to_string(window->m_iArg));
        return kinds;
    }
    // The open placeholder of a kind among the children of `parent`; null when none.
    static WindowPlaceholder* child(eng::Node* parent, const std::string& kind)
    {
        if (!parent)
            return nullptr;
        for (eng::Node* node : parent->getChildren())
            if (auto* window = dynamic_cast<WindowPlaceholder*>(node))
                if (window->m_strKind == kind && window->isRunning())
                    return window;
        return nullptr;
    }
    // Closes a window as the real one does: an offer reports first, then the close.
    static void closeWindow(WindowPlaceholder* window, bool bought)
    {
        if (auto* offered = dynamic_cast<OfferPlaceholder*>(window)) {
            if (offered->m_bought)
                offered->m_bought(bought);
            else if (offered->m_closed)
                offered->m_closed();
        }
        window->CloseLayer(false);
    }

    UrlBridge urls;
    TestLobby* lobby = nullptr;

private:
    eng::Node* offer(const std::string& kind, int value, const std::function<void(bool)>& bought,
                     const std::function<void()>& closed)
    {
        auto* window = new OfferPlaceholder(kind, value);
        window->autorelease();
        window->m_bought = bought;
        window->m_closed = closed;
        built.push_back(window);
        return window;
    }
};

} // namespace lobbytest
