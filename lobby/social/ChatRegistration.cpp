/*
 * Connects the slots of the scene and the lobby to the shared chat client, so that their callers
 * need not include it. The lambdas capture nothing and fetch the client when a slot is called, not
 * when it is filled. The big-prize queue is offered as a count, a look at its front and a pop, so
 * a caller reads the front entry first and then removes it.
 */
#include "lobby/social/ChatRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "scene/SceneServices.h"
#include "scene/VexaBigPrizeBullInfo.h"

namespace {
Lobby_ChatManage* chat() { return Lobby_ChatManage::shared(); }

void RegisterSceneSlots()
{
    SceneServices& scene = SceneServices::Get();
    scene.chatReadMsgUpdate = [] { chat()->ReadMsgUpdate(); };
    scene.loadChatSensitiveText = [] { chat()->LoadLocalSensitiveText(); };
    scene.bigPrizeBullCount = [] { return chat()->m_dqBigPrizeBull.size(); };
    // The pointer leads into the queue itself and is null when the queue is empty. It ends with
    // the entry, so copy what is needed before calling popBigPrizeBull.
    scene.frontBigPrizeBull = []() -> const VexaBigPrizeBullInfo* {
        const auto& queue = chat()->m_dqBigPrizeBull;
        return queue.empty() ? nullptr : &queue.front();
    };
    scene.popBigPrizeBull = [] {
        auto& queue = chat()->m_dqBigPrizeBull;
        if (!queue.empty())
            queue.pop_front();
    };
}
} // namespace

void RegisterWorldChatServices()
{
    RegisterSceneSlots();
    LobbyServices& lobby = LobbyServices::Get();
    lobby.iniChatSocketAuthen = [](int async) { chat()->IniMainSocketAuthen(async != 0); };
    // The callers hand the bubble first.
    lobby.sendToChatUpdateUserShowPropID = [](int bubbleId, int frameId) {
        chat()->SendToChatUpdateUserShowPropID(frameId, bubbleId);
    };
    lobby.isChatMainSocketConnect = [] { return chat()->IsMainSocketConnect(); };
    lobby.hasChatLogined = [] { return chat()->HasLogined(); };
    lobby.closeAllChatSockets = [](bool notify) { chat()->CloseAllSocketConnect(notify); };
    lobby.clearChatData = [] { chat()->ClearChatData(); };
    lobby.sendChatRefreshUserInfo = [](int reason) { chat()->SendRefreshUserInfo(reason); };
    lobby.sendToChatUpdateUser = [] { chat()->SendToChatUpdateUser(); };
    lobby.sendChatMyselfOnline = [](int gameId, int value, bool force) {
        chat()->SendToChatServerMyselfOnline(gameId, value, force);
    };
    lobby.isTextSensitive = [](const std::string& text, bool strict) {
        return chat()->IsTextSensitive(text.c_str(), strict);
    };
}
