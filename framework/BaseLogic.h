#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/BaseLogicServices.h"

// Payload of the custom event "onLayerToLogicFixUserInfo", passed by address.
struct LogicFixUserInfo {
    int32_t iAvatarIndex;  // -1: unchanged
    int32_t iSex;          // -1: unchanged
    int64_t llCoins;
    int32_t iUserID;
    char szNickName[32];
};
static_assert(offsetof(LogicFixUserInfo, iSex) == 4, "sex at 4");
static_assert(offsetof(LogicFixUserInfo, llCoins) == 8, "coins at 8");
static_assert(offsetof(LogicFixUserInfo, iUserID) == 16, "user id at 16");
static_assert(offsetof(LogicFixUserInfo, szNickName) == 20, "nickname at 20");
static_assert(sizeof(LogicFixUserInfo) == 56, "record of 56 bytes");

// The app-wide logic object: environment, agent type, game kinds, opening hours, the money
// check of the current server, toasts, and the framework side of the app's start-up.
class BaseLogic {
public:
    static constexpr const char* kFixUserInfoEvent = "onLayerToLogicFixUserInfo";
    static constexpr int kDefaultAgentType = 20000000;

    static BaseLogic* getInstance();
    static void destroyInstance();

    virtual void onEnter();
    virtual void onExit();
    // Writes "[framework][BaseLogic] <text>" to the engine log.
    virtual void FormatLog(const std::string& text);

    void initBaseInfo();
    void addResourcePath();
    void setEnv(int env);
    // 1 release, 0 test.
    int getEnv() const { return m_iEnv; }

    int GetAgentType();
    void ShowToast(const std::string& text);
    void DispatchRefreshUserinfoEvent();

    // Open at the current local hour.
    bool CheckRoomTime(const BaseLogicServer* server);
    static bool CheckRoomTime(int openHour, int openHours, int hour);

    bool IsAGame(int gameId);
    bool IsBGame(int gameId);
    bool IsSingleGame(int gameId);

    // -2 no fitting room (or unknown server), -1 another room fits, 0 stay, 1 too rich.
    int IFNowServerContinue(int serverId, long long minimum, long long coins, long long maxCoins);

    virtual ~BaseLogic() = default;
    BaseLogic(const BaseLogic&) = delete;
    BaseLogic& operator=(const BaseLogic&) = delete;

    static BaseLogic* m_sharedBaseLogic;
    static const char s_cNowVerType;

protected:
    BaseLogic() = default;

private:
    int GameKind(int gameId);

    int32_t m_iEnv = 0;
};
