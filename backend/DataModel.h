#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/DataModelRecords.h"
#include "backend/LobbyBulletinItem.h"

// What the web API says about rooms and servers, and a few lobby lists: room and server
// lists, the server choice, online counts, leaderboards, notices, bulletins, pay channels,
// the version check, the push token and the login flags. No networking of its own.
class DataModel {
public:
    static DataModel* getInstance();
    static void destroyInstance();
    static bool hasInstance();

    virtual void onEnter();
    virtual void onExit();
    virtual void FormatLog(const std::string& text);
    virtual ~DataModel() = default;

    void initBaseInfo();

    void setDeviceActiveStatus(int status) { m_iDeviceActiveStatus = status; }
    int getDeviceActiveStatus() const { return m_iDeviceActiveStatus; }
    void setAutoLoginStatus(int status) { m_iAutoLoginStatus = status; }
    int getAutoLoginStatus() const { return m_iAutoLoginStatus; }
    void setReplaceSceneStatus(bool status);
    bool getReplaceSceneStatus();

    void setVerCheckData(const VerCheckInfo& info);
    VerCheckInfo getVerCheckData() const { return m_stVerCheck; }
    void clearVerCheckData() { m_stVerCheck = VerCheckInfo(); }

    void setGameInfoData(const std::vector<RoomInfo>& rooms);
    void setServerInfoData(const std::vector<ServerInfoRes>& servers);
    std::vector<RoomInfo> getRoomInfoData();
    std::vector<ServerInfoRes> getServerInfoData();
    std::vector<RoomInfo> getRoomInfoDataWithGameID(int gameId);
    std::vector<ServerInfoRes> getServerInfoDataWithGameID(int gameId);
    RoomInfo* getRoomInfo(int gameId, int roomId);
    ServerInfoRes* getServerInfo(int gameId, int roomId);
    RoomInfo* getBGameGameInfo(int gameId);
    ServerInfoRes* getBGameServerInfo(int gameId);

    ServerInfoRes FindCanPlayServerInfo(int gameId, long long money);
    ServerInfoRes FindServerInfoWithLowestBasepoint(int gameId, long long money);
    int CheckRoomTime(const ServerInfoRes* server);

    int GetGameOnLineDisplayNum(int roomId, bool refresh);

    void setBulletinList(const std::vector<LobbyBulletinItem>& bulletins) { m_vcBulletins = bulletins; }
    const std::vector<LobbyBulletinItem>& getBulletinList() const { return m_vcBulletins; }

    void RefreshRankInfo();
    void RefreshCoinRankInfo();
    void RefreshVipRankInfo();
    static bool SortCoinRankInfo(const LobbyRankInfo& a, const LobbyRankInfo& b);
    static bool SortVipRankInfo(const LobbyRankInfo& a, const LobbyRankInfo& b) { return SortCoinRankInfo(a, b); }

    // Rebuilds the pay channels from a reply of web message 67; false (channels unchanged)
    // when the reply is shorter than its count says.
    bool SetThirdInfullConfig(const char* res, int len);

public:
    std::vector<LobbyRankInfo> m_vcCoinRank;
    std::vector<LobbyRankInfo> m_vcVipRank;
    int32_t m_iCoinRankTime = 0;
    int32_t m_iVipRankTime = 0;
    std::string m_strPushToken;
    std::map<int, std::vector<ThirdPayChannel>> m_mapPayChannels;
    std::vector<LobbyRollMessage> m_vcRollMessages;
    int32_t m_iDeviceActiveStatus = 0;
    VerCheckInfo m_stVerCheck;
    int32_t m_iAutoLoginStatus = 0;
    bool m_bReplaceScene = false;
    std::vector<RoomInfo> m_vcRoomInfo;
    std::vector<ServerInfoRes> m_vcServerInfo;
    std::map<int, int> m_mapOnlineCount;
    std::map<int, int> m_mapOnlineRedrawTime;
    std::vector<LobbyBulletinItem> m_vcBulletins;

    static int32_t s_iSendLoginTime;

protected:
    DataModel() = default;

private:
    ServerInfoRes ChooseServer(int gameId, long long money, bool largestFirst);
    // Shared by the two leaderboards; vip selects the VIP value as the ranking value.
    void RefreshRank(std::vector<LobbyRankInfo>& list, bool vip);
};
