#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>

#include "backend/WebViewMgr.h"
#include "engine/files/Files.h"
#include "lobby/shell/LobbyLayer.h"
#include "tests/login/LoginFixture.h"

namespace apptest {

// The login screen of a start of the app with the real lobby behind it: its loading screen,
// message box and windows registered, its marks as at the start, one game listed.
class LobbyAfterLoginFixture : public logintest::LoginFixture {
protected:
    LobbyAfterLoginFixture()
    {
        RegisterLobbyServices();
        std::fill(std::begin(LobbyLayer::m_iIFLobbyEventAuto), std::end(LobbyLayer::m_iIFLobbyEventAuto), 0);
        eng::Files::getInstance()->writeStringToFile(
            "[Base Info]\nversion = 1\n[0]\ngame_id = 100\ngame_name = Vudu\ngame_type = 0\n",
            host.writableFile("game_info.conf"));
    }
    ~LobbyAfterLoginFixture() override { WebViewMgr::destroyInstance(); }

    static LobbyLayer* lobby() { return dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView); }

    // Steps frames, letting the web replies of each arrive, until the condition holds.
    bool playUntil(const std::function<bool()>& done, int frames = 1200)
    {
        return eng::test::playWebFrames(host, done, frames, std::chrono::milliseconds(200));
    }
};

} // namespace apptest
