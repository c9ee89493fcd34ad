#pragma once

#include <functional>
#include <string>
#include <vector>

// A game server as the app logic reads it from the server list.
struct BaseLogicServer {
    int gameId = 0;
    int serverId = 0;
    int roomId = 0;
    int openHour = 0;   // opening hour, 0 to 23
    int openHours = 24; // number of open hours; 24 = always open
};

// A room as the app logic reads it: its money range as decimal texts.
struct BaseLogicRoom {
    int gameId = 0;
    std::string minMoney;
    std::string maxMoney;
};

// The player fields sent with "onLayerToLogicFixUserInfo".
struct BaseLogicUserInfo {
    int avatarIndex = -1;
    int sex = -1;
    long long coins = 0;
    int userId = 0;
    std::string nickname;
};

// What BaseLogic asks of the platform bridge, the web API client, the models, the scene
// base and the lobby. The later layers fill the slots at start-up; every slot is empty by
// default and an empty slot gives the fallback named beside it.
struct BaseLogicServices {
    // Platform bridge: install the app's bridge as the framework's bridge. Empty: nothing.
    std::function<void()> installPlatformBridge;
    // Platform bridge: the agent id (GetAgentIDInner). Empty: "agent_id" of section
    // "agent_info" of "agent.txt", 0 when missing.
    std::function<int()> getAgentID;
    // Web API client: create it (it reads its URLs for the current environment). Empty: nothing.
    std::function<void()> createWebApiClient;
    // Scene base: load the base texts of the file. Empty: nothing.
    std::function<void(const char* file)> readBaseText;
    // Lobby toast: show the text. Empty: the text is logged.
    std::function<void(const std::string& text, int kind)> showToast;
    // Player model: the fields of the refresh event. Empty: ids 0, avatar and sex unchanged (-1).
    std::function<BaseLogicUserInfo()> getUserInfo;
    // Game list: kind of the game (0 table, 1 betting, 2 single-player; 0 when not listed).
    // Empty: 0.
    std::function<int(int gameId)> getGameKind;
    // Server list: the server of the id; false when there is none. Empty: false.
    std::function<bool(int serverId, BaseLogicServer& out)> findServer;
    // Room list: the room of the game and room id; false when there is none. Empty: false.
    std::function<bool(int gameId, int roomId, BaseLogicRoom& out)> findRoom;
    // Room list: every room of the game in list order. Empty: none.
    std::function<std::vector<BaseLogicRoom>(int gameId)> getRoomsOfGame;

    static BaseLogicServices& Get();
    // Replaces every slot.
    static void Set(const BaseLogicServices& services);
    // Empties every slot.
    static void Reset();
};
