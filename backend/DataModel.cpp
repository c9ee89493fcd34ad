/*
 * Holds what the lobby shares about rooms, servers, ranks and payment channels in one instance
 * made on first use. Records are decoded from byte buffers at fixed offsets, with the length
 * checked before any field is read. Rooms and servers are separate lists joined by game id and
 * room id: choosing a server first finds a room by the player's money, then an open server of that
 * room. Rank lists are patched with the current values of UserInfoModel, and the online figures
 * shown are random numbers held for a while.
 */
#include "backend/DataModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "framework/TKCommonFunc.h"

int32_t DataModel::s_iSendLoginTime = 0;

namespace {

DataModel* s_pDataModel = nullptr;

constexpr int kOnlineMin = 100;
constexpr int kOnlineMax = 500;
constexpr int kRedrawMinSeconds = 30;
constexpr int kRedrawMaxSeconds = 60;
constexpr int kAppendedPlace = 100;

// Reads the amounts kept as text. Null or text without a leading number gives 0, parsing stops at
// the first non-digit ("12a" gives 12), and values out of range are clamped by strtoll.
long long number(const char* text) { return text ? std::strtoll(text, nullptr, 10) : 0; }

// The array size N also sets how many bytes are read, so resizing a field in the record changes
// what is taken from the reply.
template <std::size_t N>
void copyField(char (&field)[N], TKByteReader& reader, std::size_t offset)
{
    WebRecord::SetField(field, reader.text(offset, N));
}

// The records of a game, in list order.
template <typename Record>
std::vector<Record> ofGame(const std::vector<Record>& list, int gameId)
{
    std::vector<Record> found;
    for (const Record& record : list) {
        if (record.iGameId == gameId)
            found.push_back(record);
    }
    return found;
}

// The clock value is in milliseconds, hence the factor: at 100000 with 45 drawn, the next redraw
// is due at 145000.
int redrawTime() { return static_cast<int>(GetTime()) + eng::random(kRedrawMinSeconds, kRedrawMaxSeconds) * 1000; }

} // namespace

// The two amounts are texts in slots 20 bytes apart (8 and 28), between the ids and the numbers
// from 48 on. A record that does not fit returns false with out untouched.
bool RoomInfo::Read(TKByteReader& reader, std::size_t offset, RoomInfo& out)
{
    if (!reader.has(offset, kSize))
        return false;
    out.iGameId = reader.i32(offset);
    out.iRoomId = reader.i32(offset + 4);
    copyField(out.szMinMoney, reader, offset + 8);
    copyField(out.szMaxMoney, reader, offset + 28);
    out.iReserved = reader.i32(offset + 48);
    out.iBasePoint = reader.i32(offset + 52);
    for (std::size_t i = 0; i < sizeof(out.reserved); ++i)
        out.reserved[i] = static_cast<char>(reader.u8(offset + 56 + i));
    return true;
}

// Eleven four-byte values back to back, the two addresses read as unsigned. As with rooms, a
// record cut short leaves out as it was.
bool ServerInfoRes::Read(TKByteReader& reader, std::size_t offset, ServerInfoRes& out)
{
    if (!reader.has(offset, kSize))
        return false;
    out.iGameId = reader.i32(offset);
    out.iCenterServerId = reader.i32(offset + 4);
    out.iServerIP = reader.u32(offset + 8);
    out.iServerPort = reader.i32(offset + 12);
    out.iServerIP2 = reader.u32(offset + 16);
    out.iServerPort2 = reader.i32(offset + 20);
    out.iRoomId = reader.i32(offset + 24);
    out.iOpenHour = reader.i32(offset + 28);
    out.iOpenHours = reader.i32(offset + 32);
    out.reserved[0] = reader.i32(offset + 36);
    out.reserved[1] = reader.i32(offset + 40);
    return true;
}

DataModel* DataModel::getInstance()
{
    if (!s_pDataModel) {
        // The pointer is set before onEnter runs, so a getInstance call made from there gets this
        // object and does not build a second one.
        s_pDataModel = new DataModel();
        s_pDataModel->onEnter();
    }
    return s_pDataModel;
}

void DataModel::destroyInstance()
{
    if (!s_pDataModel)
        return;
    // onExit runs while the instance can still be reached; the pointer is cleared last. A
    // getInstance call after this builds a new, empty model.
    s_pDataModel->onExit();
    delete s_pDataModel;
    s_pDataModel = nullptr;
}

bool DataModel::hasInstance() { return s_pDataModel != nullptr; }

void DataModel::onEnter()
{
    FormatLog("onEnter");
    initBaseInfo();
}

void DataModel::onExit()
{
    FormatLog("onExit");
    initBaseInfo();
}

void DataModel::FormatLog(const std::string& text) { eng::log("[%s][%s] %s", "framework", "DataModel", text.c_str()); }

// Runs on entering and on leaving. The room list, server list and version data are not among the
// things it resets.
void DataModel::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_iDeviceActiveStatus = 0;
    m_iAutoLoginStatus = 0;
    m_bReplaceScene = false;
    m_mapOnlineCount.clear();
    m_mapOnlineRedrawTime.clear();
    m_vcCoinRank.clear();
    m_vcVipRank.clear();
    m_iCoinRankTime = 0;
    m_iVipRankTime = 0;
    m_strPushToken.clear();
    m_mapPayChannels.clear();
}

void DataModel::setReplaceSceneStatus(bool status)
{
    FormatLog("setReplaceSceneStatus = " + std::to_string(status ? 1 : 0));
    m_bReplaceScene = status;
}

bool DataModel::getReplaceSceneStatus()
{
    FormatLog("getReplaceSceneStatus = " + std::to_string(m_bReplaceScene ? 1 : 0));
    return m_bReplaceScene;
}

void DataModel::setVerCheckData(const VerCheckInfo& info)
{
    m_stVerCheck.strCurVersion = info.strCurVersion;
    m_stVerCheck.strLastVersion = info.strLastVersion;
    m_stVerCheck.strUpdateMsg = info.strUpdateMsg;
    m_stVerCheck.strUpdateUrl = info.strUpdateUrl;
    m_stVerCheck.iUpdateLevel = info.iUpdateLevel;
    m_stVerCheck.iMsgLen = info.iMsgLen;
    m_stVerCheck.iUrlLen = info.iUrlLen;
}

void DataModel::setGameInfoData(const std::vector<RoomInfo>& rooms)
{
    FormatLog("setGameInfoData");
    m_vcRoomInfo = rooms;
}

void DataModel::setServerInfoData(const std::vector<ServerInfoRes>& servers)
{
    FormatLog("setServerInfoData");
    m_vcServerInfo = servers;
}

std::vector<RoomInfo> DataModel::getRoomInfoData()
{
    FormatLog("getRoomInfoData");
    return m_vcRoomInfo;
}

std::vector<ServerInfoRes> DataModel::getServerInfoData()
{
    FormatLog("getServerInfoData");
    return m_vcServerInfo;
}

std::vector<RoomInfo> DataModel::getRoomInfoDataWithGameID(int gameId)
{
    FormatLog("getRoomInfoDataWithGameID=" + std::to_string(gameId));
    std::vector<RoomInfo> rooms = ofGame(m_vcRoomInfo, gameId);
    FormatLog("Find RoomInfo Num = " + std::to_string(rooms.size()));
    return rooms;
}

std::vector<ServerInfoRes> DataModel::getServerInfoDataWithGameID(int gameId)
{
    FormatLog("getServerInfoDataWithGameID=" + std::to_string(gameId));
    std::vector<ServerInfoRes> servers = ofGame(m_vcServerInfo, gameId);
    FormatLog("Find SvrInfo Num = " + std::to_string(servers.size()));
    return servers;
}

// Points into the stored list, so the result is good only until setGameInfoData replaces that
// list; changes made through it alter the model. Null when no room has both ids. The server
// lookups work the same way on their own list.
RoomInfo* DataModel::getRoomInfo(int gameId, int roomId)
{
    for (RoomInfo& room : m_vcRoomInfo) {
        if (room.iGameId == gameId && room.iRoomId == roomId)
            return &room;
    }
    return nullptr;
}

ServerInfoRes* DataModel::getServerInfo(int gameId, int roomId)
{
    for (ServerInfoRes& server : m_vcServerInfo) {
        if (server.iGameId == gameId && server.iRoomId == roomId)
            return &server;
    }
    return nullptr;
}

// With several rooms for a game, the first in list order is taken.
RoomInfo* DataModel::getBGameGameInfo(int gameId)
{
    for (RoomInfo& room : m_vcRoomInfo) {
        if (room.iGameId == gameId)
            return &room;
    }
    return nullptr;
}

ServerInfoRes* DataModel::getBGameServerInfo(int gameId)
{
    for (ServerInfoRes& server : m_vcServerInfo) {
        if (server.iGameId == gameId)
            return &server;
    }
    return nullptr;
}

// Compares the server's opening hours with the local hour of the engine clock. A null server
// counts as closed.
int DataModel::CheckRoomTime(const ServerInfoRes* server)
{
    if (!server)
        return 0;
    const std::tm now = eng::Clock::getInstance().localNow();
    return BaseLogic::CheckRoomTime(server->iOpenHour, server->iOpenHours, now.tm_hour) ? 1 : 0;
}

// Picks one room by money, then one of its open servers at random. If that room has no open
// server, the next fitting room is not tried and a default record comes back, as it does when no
// room fits.
ServerInfoRes DataModel::ChooseServer(int gameId, long long money, bool largestFirst)
{
    ServerInfoRes result;
    std::vector<RoomInfo> rooms = ofGame(m_vcRoomInfo, gameId);
    // Sorts a copy, so the stored list keeps its order. The direction decides which room wins when
    // the ranges of several fit.
    std::sort(rooms.begin(), rooms.end(), [largestFirst](const RoomInfo& a, const RoomInfo& b) {
        return largestFirst ? a.iBasePoint > b.iBasePoint : a.iBasePoint < b.iBasePoint;
    });
    const RoomInfo* fitting = nullptr;
    for (const RoomInfo& room : rooms) {
        // The minimum is included and the maximum is not: for 1000 to 5000, money of 1000 fits and
        // 5000 does not.
        if (number(room.szMinMoney) <= money && money < number(room.szMaxMoney)) {
            fitting = &room;
            break;
        }
    }
    if (!fitting)
        return result;
    std::vector<const ServerInfoRes*> open;
    for (const ServerInfoRes& server : m_vcServerInfo) {
        if (server.iGameId == gameId && server.iRoomId == fitting->iRoomId && CheckRoomTime(&server))
            open.push_back(&server);
    }
    // The remainder keeps the index in range: a draw of 7 with 3 open servers takes index 1. The
    // check for an empty list also prevents a division by zero.
    if (!open.empty())
        result = *open[static_cast<std::size_t>(eng::crand()) % open.size()];
    return result;
}

ServerInfoRes DataModel::FindCanPlayServerInfo(int gameId, long long money) { return ChooseServer(gameId, money, true); }

ServerInfoRes DataModel::FindServerInfoWithLowestBasepoint(int gameId, long long money)
{
    return ChooseServer(gameId, money, false);
}

// Gives a made-up player count per room, kept until its redraw time so that the figure does not
// jump on every call. Without refresh it returns 0 and leaves the stored values alone.
int DataModel::GetGameOnLineDisplayNum(int roomId, bool refresh)
{
    if (!refresh)
        return 0;
    auto count = m_mapOnlineCount.find(roomId);
    auto redraw = m_mapOnlineRedrawTime.find(roomId);
    if (count != m_mapOnlineCount.end() && redraw != m_mapOnlineRedrawTime.end() &&
        static_cast<int>(GetTime()) < redraw->second)
        return count->second;
    if (count == m_mapOnlineCount.end()) {
        const int drawn = eng::random(kOnlineMin, kOnlineMax);
        m_mapOnlineCount[roomId] = drawn;
        // A redraw time that is already there is kept, even if it has run out; the next call then
        // draws again.
        if (redraw == m_mapOnlineRedrawTime.end())
            m_mapOnlineRedrawTime[roomId] = redrawTime();
        return drawn;
    }
    // A count without a redraw time takes its time first; an expired one its count first.
    if (redraw == m_mapOnlineRedrawTime.end()) {
        // Both lines draw from eng::random, so swapping them would change which draw becomes the
        // time and which the count.
        m_mapOnlineRedrawTime[roomId] = redrawTime();
        const int drawn = eng::random(kOnlineMin, kOnlineMax);
        m_mapOnlineCount[roomId] = drawn;
        return drawn;
    }
    const int drawn = eng::random(kOnlineMin, kOnlineMax);
    m_mapOnlineCount[roomId] = drawn;
    m_mapOnlineRedrawTime[roomId] = redrawTime();
    return drawn;
}

// Orders by value, largest first, comparing numbers because as text "9" would come before "10". On
// equal values the larger place goes first, which puts a newly appended entry ahead of lower
// places it ties with.
bool DataModel::SortCoinRankInfo(const LobbyRankInfo& a, const LobbyRankInfo& b)
{
    const long long first = number(a.szRankValue);
    const long long second = number(b.szRankValue);
    if (first != second)
        return first > second;
    return a.iPlace > b.iPlace;
}

void DataModel::RefreshRankInfo()
{
    RefreshCoinRankInfo();
    RefreshVipRankInfo();
}

void DataModel::RefreshCoinRankInfo() { RefreshRank(m_vcCoinRank, false); }

void DataModel::RefreshVipRankInfo() { RefreshRank(m_vcVipRank, true); }

// Brings the user's own entry up to date, or adds one, then sorts and renumbers. Both lists keep
// their ranking value in szRankValue, so one comparison serves coins and VIP experience. An empty
// list stays empty.
void DataModel::RefreshRank(std::vector<LobbyRankInfo>& list, bool vip)
{
    if (list.empty())
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    const long long ownValue = vip ? user->m_iVipExp : user->m_lCoins;
    auto fill = [user, vip](LobbyRankInfo& entry) {
        entry.iSex = user->m_iSex;
        entry.iHeadIndex = user->m_iHeadIndex;
        entry.iLevel = SaturatingWhole<int32_t>(user->m_fLevel);

        WebRecord::SetField(entry.szNickName, WebRecord::FieldText(user->m_szNickName));
        WebRecord::SetField(entry.szRankValue, vip ? std::to_string(user->m_iVipExp) : std::to_string(user->m_lCoins));
        WebRecord::SetField(entry.szHeadUrl, WebRecord::FieldText(user->m_szHeadUrl));
        WebRecord::SetField(entry.szVipValue, std::to_string(user->m_iVipExp));
    };
    auto own = std::find_if(list.begin(), list.end(),
                            [user](const LobbyRankInfo& entry) { return entry.iUserID == user->m_iUserID; });
    if (own != list.end()) {
        fill(*own);
    } else {
        // A user not listed must beat the last entry: against a last value of 500, 500 is left out
        // and 501 gets in. This relies on the list being sorted with the smallest value last.
        // Nothing is cut off, so the list grows by one.
        if (number(list.back().szRankValue) >= ownValue)
            return;
        LobbyRankInfo added;
        added.iUserID = user->m_iUserID;
        // A provisional place that only matters for ties in the sort; the loop after it overwrites
        // it.
        added.iPlace = kAppendedPlace;
        fill(added);
        list.push_back(added);
    }
    std::sort(list.begin(), list.end(), SortCoinRankInfo);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].iPlace = static_cast<int32_t>(i + 1);
}

// Reads a count at byte 4 and the channel records from byte 8. The size of the whole reply is
// checked before the old channels are cleared, so a short reply returns false and leaves them in
// place.
bool DataModel::SetThirdInfullConfig(const char* res, int len)
{
    TKByteReader reader(res, len > 0 ? static_cast<std::size_t>(len) : 0);
    if (!reader.has(0, 8))
        return false;
    // A negative count is taken as 0, which clears the channels and still returns true.
    const int count = std::max(0, reader.i32(4));
    if (!reader.has(8, static_cast<std::size_t>(count) * ThirdPayChannel::kSize)) {
        FormatLog("SetThirdInfullConfig: reply too short for " + std::to_string(count) + " channels");
        return false;
    }
    m_mapPayChannels.clear();
    for (int i = 0; i < count; ++i) {
        // Record 0 starts at byte 8 and each further one kSize later; its data follows the two
        // four-byte numbers, hence the 8 added again below.
        const std::size_t at = 8 + static_cast<std::size_t>(i) * ThirdPayChannel::kSize;
        ThirdPayChannel channel;
        channel.iChannelID = reader.i32(at);
        channel.iPayType = reader.i32(at + 4);
        for (std::size_t b = 0; b < sizeof(channel.data); ++b)
            channel.data[b] = reader.u8(at + 8 + b);
        // Channels are grouped by pay type, and within a type they keep the order of the reply.
        m_mapPayChannels[channel.iPayType].push_back(channel);
    }
    return true;
}
