#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/base/Ref.h"
#include "lobby/profile/LobbyProfileRegistration.h"
#include "support/Host.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace profiletest {

// The lobby screen with the profile windows registered, a player with a nickname and a head,
// and the chat's update slot counted.
class ProfileFixture : public lobbytest::LobbyWindowFixture {
protected:
    static constexpr const char* kNickName = "Raven";
    static constexpr int kHead = 3;

    ProfileFixture()
    {
        RegisterProfileServices();
        UserInfoModel* user = UserInfoModel::getInstance();
        std::snprintf(user->m_szNickName, sizeof user->m_szNickName, "%s", kNickName);
        user->m_iSex = 0;
        user->m_iHeadIndex = kHead;
        LobbyServices::Get().sendToChatUpdateUser = [this] { ++chatUpdates; };
        screen = openLobby();
        GameSceneBase::m_pLobbyView = screen;
    }
    ~ProfileFixture() override { GameSceneBase::m_pLobbyView = nullptr; }

    // Taps a named node under the window's root.
    bool tap(eng::Node* window, const std::string& path)
    {
        auto* view = dynamic_cast<BaseView*>(window);
        return host.tapNode(path, view ? view->getRootNode() : window);
    }
    static bool onScreen(eng::Node* window) { return window && window->getParent() && window->isRunning(); }
    // Runs frames until the window has left the tree.
    bool closes(eng::Node* window)
    {
        eng::RefPtr<eng::Node> held(window); // it is freed as it leaves
        return host.runUntil([&held] { return !held->getParent(); }, 120);
    }
    // A field of a request record: `width` bytes at `offset`.
    static std::string field(const std::string& record, std::size_t offset, std::size_t width)
    {
        return record.size() >= offset + width ? record.substr(offset, width) : std::string("<short>");
    }
    // A text padded with zeros to `width` bytes.
    static std::string padded(const std::string& text, std::size_t width)
    {
        std::string bytes = text;
        bytes.resize(width, '\0');
        return bytes;
    }

    // The open window of a class on the lobby screen; null when none.
    template <typename T>
    T* shownOnScreen() const
    {
        for (eng::Node* child : screen->getChildren())
            if (auto* window = dynamic_cast<T*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }

    // Times the behaviour log line arrived, waiting for up to `atLeast` of them.
    int logCount(const std::string& line, int atLeast)
    {
        while (true) {
            const std::vector<std::string> logs = trackedLogs(false);
            const auto count = static_cast<int>(std::count(logs.begin(), logs.end(), line));
            if (count >= atLeast || !backEnd.waitForTrackingRequests(backEnd.trackingRequests().size() + 1))
                return count;
        }
    }

    LobbyLayer* screen = nullptr;
    int chatUpdates = 0;
};

} // namespace profiletest
