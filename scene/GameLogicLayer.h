/*
 * Declares the table of rooms and game servers that one shared instance keeps for the app. A web
 * reply is handed in as a body and its records go into two flat vectors, one for rooms and one for
 * servers. The lookups then work on those vectors by game, room or server number, so they depend
 * on the lists having been filled first. Rooms and servers are tied together through iGameID and
 * iRoomID, which both records carry.
 */
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/TKGameLayer.h"

class TKByteReader;

// One room of web message 8 (76 bytes on the wire).
struct HttpRoomTypeInfo {
    // Not the same as sizeof: the fields here add up to 56 bytes, so 20 bytes of a wire record
    // have no field and a reader has to step by kSize.
    static constexpr std::size_t kSize = 76;
    int32_t iGameID = 0;
    int32_t iRoomID = 0;
    // The limits stay text as received; a positive long long has at most 19 digits, so it fits
    // with its closing zero.
    char szMinMoney[20] = {};
    char szMaxMoney[20] = {};
    int32_t iRoomType = 0;
    int32_t iBasePoint = 0;

    long long MinMoney() const;
    long long MaxMoney() const;
};

// One game server of web message 8 (44 bytes on the wire).
struct HttpServerInfo {
    // The ten fields take 40 bytes, 4 fewer than the wire record, so the struct cannot be laid
    // over the raw bytes.
    static constexpr std::size_t kSize = 44;
    int32_t iGameID = 0;
    int32_t iServerID = 0;
    uint32_t uAddr = 0;
    int32_t iPort = 0;
    uint32_t uAddr2 = 0;
    int32_t iPort2 = 0;
    int32_t iRoomID = 0;
    int32_t iOpenHour = 0;
    int32_t iOpenHours = 24;
    int32_t iOnlineNum = 0;
};

// The room and server lists of all games (web message 8) and the game-state logs (18).
class GameLogicLayer : public TKGameLayer {
public:
    static constexpr int kReplyCapacity = 102400;
    static constexpr int kRoomInfoRecord = 156;
    static constexpr int kStateRecord = 192;

    static GameLogicLayer* shareGameLogicLayer();
    static void destroyInstance();

    void SetLogHttpUrl(const char* url);
    // Fills and signs the 148-byte head; false (record untouched past the head) when the
    // signing constant is missing or the record does not fit.
    static bool FillTXWebMsgHead(int msgId, int time, char* record, int length);

    int GetAllRoomInfo(const char* url, char* errorText, std::size_t errorSize);
    int SendHttpRoomInfoReq(const char* url, std::string& errorText);
    int HandleGameServerRoomInfo(const char* body, int length);
    int SetHttpRoomTypeInfo(TKByteReader& reader, int count);
    int SetHttpServerInfo(TKByteReader& reader, int count);

    void GetOneGameRoomInfo(int gameId, std::vector<HttpRoomTypeInfo>& rooms, std::vector<HttpServerInfo>& servers);
    bool IFGetOneGameRoomInfo(int gameId);
    int GetGameID(int serverId);
    int GetFreeRoomRoomID(int gameId);
    int GetBasePoint(int serverId);
    void SetRoomOnLineNum(int serverId, int count);
    int GetRoomOnLineNum(int serverId);
    int GetGameOnLineNum(int gameId);
    void GetAllRoomOnLineNum(std::map<int, int>& counts);
    static bool CheckRoomTime(const HttpServerInfo* server);
    int IFNowServerContinue(int serverId, long long minimum, long long coins, long long coinsForMaximum);
    // Returns a copy, which stays valid when the server list is filled again, unlike the pointers
    // from FindServer().
    HttpServerInfo FindCanPlayServerInfo(int gameId, long long coins);
    int CheckIntoGameServer(int gameId, long long coins, long long& minimum);
    void ClearAllGameState();
    bool RecordGameState(int iDataType, int iGameValue, int gameId, int enable, int iTempA, int iTempB,
                         const char* szBuff, const char* cBuffD);
    // Drops asynchronous replies; a room list comes in through HandleGameServerRoomInfo() instead.
    void CallBackAsyncHttpRes(char*, int, char*, int, int) override {}
    const char* GetLogClassName() const override { return "GameLogicLayer"; }

    // Hands out the live vector, not a copy, so iterators kept by a caller can dangle after the
    // next refill.
    const std::vector<HttpServerInfo>& GetServers() const { return m_vcServerInfo; }
    const std::vector<HttpRoomTypeInfo>& GetRooms() const { return m_vcRoomTypeInfo; }
    void SetOnlineRate(float rate) { m_fOnlineRate = rate; }

private:
    GameLogicLayer() = default;
    const HttpServerInfo* FindServer(int serverId) const;
    const HttpRoomTypeInfo* FindRoom(int roomId) const;
    std::vector<HttpRoomTypeInfo> SortedRooms(int gameId) const;
    bool HasOpenServer(int gameId, int roomId) const;
    int Rated(long long sum) const;

    int32_t m_iLogState[8] = {};
    char m_szLogHttpUrl[256] = {};
    int32_t m_tLastRoomInfo = 0;
    std::vector<HttpServerInfo> m_vcServerInfo;
    std::vector<HttpRoomTypeInfo> m_vcRoomTypeInfo;
    // Starts at the neutral factor 1; SetOnlineRate() stores any value without a range check.
    float m_fOnlineRate = 1.0f;
};

extern GameLogicLayer* g_pGameLogicLayer;
