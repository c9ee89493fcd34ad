// The lobby loading's steps.
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/OsApiCommon.h"
#include "framework/QZGameBaseText.h"
#include "framework/TKGameLayer.h"
#include "scene/GameScene.h"

namespace {
// Runs the lobby loading as a chain of small steps, where LoadResource does the work of one step
// and returns the number of the next. The work goes through the function slots of SceneServices,
// many of which are tested before use, so an unset one skips its action without stopping the
// chain. Step 90 can repeat while WaitForServerList holds it; from 95 on the result is 100.
SceneServices& slots() { return SceneServices::Get(); }

void send(int msgId, long long arg = 0)
{
    if (slots().sendWebRequest)
        slots().sendWebRequest(msgId, arg);
}

void addLobbyPlist(const std::string& name)
{
    // Without a lobby the sheet is skipped and the loading step still advances.
    TKGameLayer* lobby = slots().lobbyController ? slots().lobbyController() : nullptr;
    if (lobby)
        lobby->AddPlist(name.c_str());
}

void stepBulletinsAndTexts()
{
    // An unset bulletinRequested slot counts as not yet requested, so the request is sent.
    if (!(slots().bulletinRequested && slots().bulletinRequested()))
        CallSlot(slots().sendLobbyBulletinReq);
    const int agent = BaseLogic::getInstance()->GetAgentType();
    if (agent == 10180112 || agent == 10190112)
        send(67);
    QZGameBaseText::ReadGameBaseText(BaseFunc::getInstance()->getSysLangType());
    send(72, 1001);
    send(103, 1002);
}

void stepTokenAndProps()
{
    OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(nullptr);
    // Without a bridge the token is empty, and the upload slot is still called with it.
    const std::string token = bridge ? bridge->GetFirebaseToken() : std::string();
    if (slots().uploadFirebaseToken)
        slots().uploadFirebaseToken(token);
    send(84, -1);
}

void stepSheetsAndMail()
{
    addLobbyPlist("images/lobby_main.plist");
    addLobbyPlist("images/lobby_reward.plist");
    addLobbyPlist("images/lobby_web.plist");
    addLobbyPlist(BaseFunc::GetDownloadPlist("images/lobby_avatar_frame.plist", "images/lobby_avatar_frame.png"));
    addLobbyPlist("images/lobby_common_vip_icon.plist");
    addLobbyPlist(BaseFunc::GetDownloadPlist("images/chat_bubble.plist", "images/chat_bubble.png"));
    CallSlot(slots().readAllMailInfo);
    // Asks for the last mail id only after readAllMailInfo was called; without the slot the id
    // sent is 0.
    send(39, slots().lastMailId ? slots().lastMailId() : 0);
}
} // namespace

int GameScene::LoadResource(TKGameLayer*, int, int step)
{
    switch (step) {
    case 0:
        CallSlot(slots().clearGameDownloadRecord);
        CallSlot(slots().checkAndStartSlientUpdate);
        send(53);
        if (slots().setAutoLoginStatus)
            slots().setAutoLoginStatus(1);
        return 5;
    case 5:
        stepBulletinsAndTexts();
        return 10;
    case 10:
        stepTokenAndProps();
        return 15;
    case 15:
        stepSheetsAndMail();
        return 20;
    case 20:
        addLobbyPlist("images/lobby_bull_game_icon.plist");
        addLobbyPlist("images/lobby_vip.plist");
        send(52, 1);
        send(52, 2);
        return 25;
    case 25:
        send(65);
        send(99);
        return 30;
    case 30:
        // The flag decides only whether the message is sent; the chain moves on to 35 either way.
        if (FlagOf(slots().getGameConfFlag, 7) == 1)
            send(88);
        return 35;
    case 35:
        send(38);
        CallSlot(slots().loadChatSensitiveText);
        return 40;
    case 40:
        send(57);
        return 45;
    case 50:
        send(102, slots().getUserId ? slots().getUserId() : 0);
        return 55;
    case 55:
        if (FlagOf(slots().getGameConfFlag, 8) == 1)
            send(96);
        return 60;
    case 90:
        return WaitForServerList();
    default:
        // Steps without a case just advance by 5, such as 45 to 50 and 60 through 85. The cases
        // match exact numbers, so a step must stay a multiple of 5 to reach them.
        return step >= 95 ? 100 : step + 5;
    }
}

int GameScene::WaitForServerList()
{
    // Waiting applies only when flag 0 is 1 and flag 5 is 0; other combinations go straight to 95.
    const bool tutorial = FlagOf(slots().getFlagOne, 0) == 1 && FlagOf(slots().getFlagOne, 5) == 0;
    if (!tutorial)
        return 95;
    // An unset slot counts as an empty list, so the loading keeps waiting in that case.
    const bool empty = !slots().serverListEmpty || slots().serverListEmpty();
    if (!empty)
        return 95;
    // Step 90 may be called many times while waiting, so the member flag limits the log to one
    // entry.
    if (!m_bLoadingWaitLogged) {
        m_bLoadingWaitLogged = true;
        eng::log("LoadResource waits at 90 for the server list of the game list's answer");
    }
    return 90;
}
