#pragma once

#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "login/LoginLogic.h"
#include "platform/JavaBridge.h"
#include "tests/lobby/LobbyFixture.h"

namespace logintest {

// The app's scene with the lobby registered, the app's own platform bridge answering through
// the fake Java side, and a settable package version.
class LoginWindowsFixture : public lobbytest::LobbyFixture {
protected:
    LoginWindowsFixture()
    {
        BaseFuncServices services = BaseFunc::getServices();
        services.getAPKVersion = [this] { return appVersion; };
        BaseFunc::setServices(services);
        scene = startScene();
        // The scene's bridge is no app bridge: addresses opened outside the app go through the
        // Android bridge to the Java side.
        platform::JavaBridge::getInstance()->clearCalls();
    }
    ~LoginWindowsFixture() override { LoginLogic::destroyInstance(); }

    static void setVersionRecord(const std::string& current, int level, const std::string& url = "",
                                 const std::string& message = "A new version is ready.")
    {
        VerCheckInfo record;
        record.strCurVersion = current;
        record.iUpdateLevel = level;
        record.strUpdateUrl = url;
        record.strUpdateMsg = message;
        record.iMsgLen = static_cast<int>(message.size());
        record.iUrlLen = static_cast<int>(url.size());
        DataModel::getInstance()->setVerCheckData(record);
    }
    static std::vector<std::string> openedUrls()
    {
        std::vector<std::string> urls;
        for (const platform::JavaCall& call : platform::JavaBridge::getInstance()->calls("openUrl"))
            urls.push_back(call.args.empty() ? std::string() : call.args[0].asString());
        return urls;
    }
    // True while the node is a child of the scene.
    bool onScene(const eng::Node* node) const
    {
        for (eng::Node* child : scene->getChildren())
            if (child == node)
                return true;
        return false;
    }
    static long long now() { return static_cast<long long>(eng::Clock::getInstance().nowSeconds()); }

    std::string appVersion = "1.0.5";
    GameScene* scene = nullptr;
};

} // namespace logintest
