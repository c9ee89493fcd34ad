#include "lobby/shell/LobbyRegistration.h"

#include "framework/BaseLogicServices.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/SceneServices.h"

namespace {
// A box callback for a scene action; an empty action stays empty.
QZMessageBox::Callback boxCallback(const MsgBoxAction& action)
{
    if (!action)
        return QZMessageBox::Callback();
    return [action](eng::Ref*) { action(); };
}
} // namespace

void RegisterLobbyServices()
{
    SceneServices& scene = SceneServices::Get();
    scene.showMessage = [](int type, const std::string& text, eng::Node* parent, const MsgBoxAction& first,
                           const MsgBoxAction& second, const std::string& title, const std::string& leftText,
                           const std::string& rightText, int zOrder, const MsgBoxAction& third,
                           const std::string& wideText) {
        if (QZMessageBox* box = QZMessageBox::getInstance())
            box->showMessage(type, text, parent, boxCallback(first), boxCallback(second), title, leftText,
                             rightText, zOrder, boxCallback(third), wideText);
    };
    scene.lobbyEvent = [](int event) { LobbyLogic::getInstance()->CallBackLobbyEvent(event, nullptr, nullptr, 0); };
    scene.lobbyController = []() -> TKGameLayer* { return LobbyLogic::getInstance(); };
    scene.enterAGame = [](int gameId, int roomId, int centerId, int lockServerId, bool newbie, bool offline,
                          bool allowDownload) {
        LobbyLogic::getInstance()->EnterAGame(gameId, roomId, centerId, lockServerId, newbie, offline, allowDownload);
        return 1;
    };
    scene.enterGame = [](int gameId, int roomId, int centerId, int lockServerId, bool newbie, bool offline,
                         bool allowDownload) {
        return LobbyLogic::getInstance()->EnterGame(gameId, roomId, centerId, lockServerId, newbie, offline,
                                                    allowDownload)
                   ? 1
                   : 0;
    };
    scene.checkGameVuduNewbieGuide = [] { return LobbyLogic::getInstance()->checkGameVuduNewbieGuide(); };
    scene.setUserLocalDefaultInfoInt = [](const char* key, int value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(key, value);
    };

    BaseLogicServices::Get().showToast = [](const std::string& text, int kind) {
        if (LobbyToast* toast = LobbyToast::getInstance())
            toast->show(text, kind);
    };

    LobbyServices::Get().onLogout = [] { LobbyLogic::getInstance()->onLogout(); };
    LobbyServices::Get().setUserLocalDefaultInfoInt = [](const char* name, int value) {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(name, value);
    };
}
