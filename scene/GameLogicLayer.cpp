/*
 * Keeps the room and server lists fetched over HTTP, answers questions on them, and sends
 * game-state values to a log address. Both requests take the same path: a zeroed binary record
 * gets its own fields from byte 148 on, then FillTXWebMsgHead fills and signs the first 148 bytes,
 * so it must come last. GetAllRoomInfo blocks while it loads the lists that the finders share. A
 * pointer from FindServer or FindRoom holds until the next load and no longer.
 */
#include "scene/GameLogicLayer.h"

#include <algorithm>
#include <climits>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/BaseLogic.h"
#include "framework/OsApiCommon.h"
#include "framework/SaturatingNumbers.h"
#include "framework/TKByteReader.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKKeys.h"
#include "framework/TKLocalData.h"
#include "net/TKWebClient.h"
#include "scene/GameSceneBase.h"

// Null until the first shareGameLogicLayer and again after destroyInstance, so a later request
// builds a fresh layer.
GameLogicLayer* g_pGameLogicLayer = nullptr;

namespace {
// 32 bytes of digest plus 116 bytes of fields; the last field, at 144, ends exactly here. The
// request's own data starts at this offset.
constexpr int kHeadSize = 148;
constexpr std::size_t kSecretLength = 18;
constexpr int kSignBuffer = 1024;

int nowSeconds() { return static_cast<int>(eng::Clock::getInstance().nowSeconds()); }

// Writes the lowest byte first whatever the host's byte order: 148 becomes 94 00 00 00 in hex. The
// cast to unsigned keeps the shifts well defined for negative values.
void putI32(char* record, int offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Clears the whole field first, so a short or null text leaves zeros behind it. A text of width
// bytes or more fills the field with no terminator, so readers must go by the width.
void putText(char* record, int offset, int width, const char* text)
{
    std::memset(record + offset, 0, static_cast<std::size_t>(width));
    if (text)
        std::memcpy(record + offset, text, strnlen(text, static_cast<std::size_t>(width)));
}

// The head-signing constant of the keys file; never logged.
bool signingSecret(std::string& secret)
{
    // The exact length matters: FillTXWebMsgHead copies kSecretLength bytes from this string
    // without looking at its size again.
    return TKKeys::getInstance()->getText("web_sign", "secret_key", secret) && secret.size() == kSecretLength;
}

const std::string& baseText3() { return GameSceneBase::GetBaseText(3); }

// The 20 characters may lack a terminator, so a bounded copy is made before strtoll. An empty
// field gives 0.
long long moneyOf(const char (&text)[20]) { return std::strtoll(std::string(text, strnlen(text, 20)).c_str(), nullptr, 10); }
} // namespace

long long HttpRoomTypeInfo::MinMoney() const { return moneyOf(szMinMoney); }

long long HttpRoomTypeInfo::MaxMoney() const { return moneyOf(szMaxMoney); }

GameLogicLayer* GameLogicLayer::shareGameLogicLayer()
{
    if (!g_pGameLogicLayer) {
        g_pGameLogicLayer = new GameLogicLayer();
        // init runs after the pointer is set, so code inside it that asks for the shared layer
        // gets this one and does not create a second.
        g_pGameLogicLayer->init();
    }
    return g_pGameLogicLayer;
}

void GameLogicLayer::destroyInstance()
{
    if (!g_pGameLogicLayer)
        return;
    GameLogicLayer* layer = g_pGameLogicLayer;
    // Cleared before the release, so code that runs during destruction cannot pick up the dying
    // layer through the global.
    g_pGameLogicLayer = nullptr;
    layer->release();
}

// Keeps at most 255 bytes; null empties the address.
void GameLogicLayer::SetLogHttpUrl(const char* url) { putText(m_szLogHttpUrl, 0, 255, url); }

// The digest covers everything after its own 32 bytes, the caller's data included, so a field
// changed after this call no longer matches it. Both refusals return before the first write and
// leave the record untouched.
bool GameLogicLayer::FillTXWebMsgHead(int msgId, int time, char* record, int length)
{
    std::string secret;
    // The signed part and the constant must fit signBuffer together: length - 32 + 18 may reach
    // 1024, so the longest record is 1038 bytes.
    if (!record || length < kHeadSize || length - 32 + static_cast<int>(kSecretLength) > kSignBuffer) {
        eng::log("[framework][GameLogicLayer] FillTXWebMsgHead: record of %d bytes refused", length);
        return false;
    }
    if (!signingSecret(secret)) {
        eng::log("[framework][GameLogicLayer] FillTXWebMsgHead: no signing constant");
        return false;
    }
    const GlobalGameInfo& device = GameSceneBase::m_GlobalGameInfo;
    OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(nullptr);
    // Starts at byte 32 because bytes 0 .. 31 are kept for the digest.
    putI32(record, 32, kHeadSize);
    putI32(record, 36, msgId);
    putI32(record, 40, time);
    putText(record, 44, 40, bridge ? bridge->GetMacAddr() : "");
    putI32(record, 84, device.iPlatform);
    putI32(record, 88, OsApiCommon::m_iAgentID);
    char version[32] = {};
    // Without a version the field keeps what the caller put there, which is zeros in both callers
    // of this file.
    if (bridge && bridge->GetSelfVersion(version))
        putText(record, 92, 8, version);
    putI32(record, 100, device.iOsVersion);
    putI32(record, 104, device.iCountry);
    // Stands in when no scene runs: the request then carries user id 0 and an empty token.
    UserLoginData empty{};
    const UserLoginData& login = GameSceneBase::m_pGameScene ? GameSceneBase::m_pGameScene->GetUserLoginData() : empty;
    putI32(record, 108, login.iUserID);
    CopyTokenField(record + 112, 32, login.szUserToken, sizeof(login.szUserToken));
    putI32(record, 144, device.iLanguage);

    char signBuffer[kSignBuffer];
    const int signedLength = length - 32;
    // The digest input is the record from byte 32 to its end, followed directly by the signing
    // constant.
    std::memcpy(signBuffer, record + 32, static_cast<std::size_t>(signedLength));
    std::memcpy(signBuffer + signedLength, secret.data(), kSecretLength);
    char md5[33] = {};
    MakeMD5(signBuffer, signedLength + static_cast<int>(kSecretLength), md5);
    // Copies the 32 digits without their terminator; a 33rd byte would overwrite the start of the
    // head size at byte 32.
    std::memcpy(record, md5, 32);
    return true;
}

// ---------------------------------------------------------------- room information

int GameLogicLayer::GetAllRoomInfo(const char* url, char* errorText, std::size_t errorSize)
{
    const int now = nowSeconds();
    // For 10 seconds after a successful load the call answers 0 without a request, and the lists
    // stay as they are. A failure does not set the time, so the next call tries again at once.
    if (m_tLastRoomInfo != 0 && now - m_tLastRoomInfo < 10)
        return 0;
    std::string text;
    OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(nullptr);
    int result = 0;
    if (bridge && bridge->GetNetStatusID() == 0) {
        text = baseText3();
        result = 1;
    } else {
        result = SendHttpRoomInfoReq(url, text);
        // Result 5 already carries the server's own text. The others get their number appended: 99
        // shows the base text followed by " 99".
        if (result != 0 && result != 5)
            text += " " + std::to_string(result);
    }
    if (result != 0) {
        if (errorText && errorSize > 0)
            std::snprintf(errorText, errorSize, "%s", text.c_str());
        eng::log("GetHttpInfo() m_szHttpUrl: %s", url ? url : "");
        return result;
    }
    m_tLastRoomInfo = now;
    eng::log("RoomListLayer::GetHttpInfo() %d", now);
    return 0;
}

// Returns 0 when the lists were loaded, 4 when the head could not be filled or the web client
// reported an error, 5 when the server refused with a text, 6 when the lists could not be read,
// and 99 when the reply length is out of range or too short for a result.
int GameLogicLayer::SendHttpRoomInfoReq(const char* url, std::string& errorText)
{
    // The default message is set first, so every early return below has one; the server's refusal
    // alone replaces it.
    errorText = baseText3();
    char record[kRoomInfoRecord] = {};
    putI32(record, 148, 0);
    putI32(record, 152, 1);
    if (!FillTXWebMsgHead(8, nowSeconds(), record, kRoomInfoRecord))
        return 4;
    std::vector<char> reply(kReplyCapacity);
    int length = 0;
    std::string address = url ? url : "";
    const int code = TKWebClient::shareWebClient()->BlockGetWebsiteContent(&address[0], reply.data(), kReplyCapacity,
                                                                           length, record, kRoomInfoRecord);
    // Tested before the code, so a failed request that brought no bytes returns 99 and not 4.
    if (length < 1 || length > kReplyCapacity)
        return 99;
    if (code != 0)
        return 4;
    TKByteReader reader(reply.data(), static_cast<std::size_t>(length));
    if (!reader.has(0, 4))
        return 99;
    // The reply opens with a 4-byte result. With 0 the lists follow at byte 4; with another value
    // the rest of the reply is the error text.
    const int32_t result = reader.i32(0);
    if (result != 0) {
        errorText = reader.text(4, reader.size() - 4);
        eng::log("rt[%d],szErrorMsg[%s]", result, errorText.c_str());
        return 5;
    }
    return HandleGameServerRoomInfo(reply.data() + 4, length - 4) == 0 ? 6 : 0;
}

// Returns the bytes used, or 0 on failure. The body holds two counts, then 76 bytes for each room,
// then 44 for each server: 2 rooms and 3 servers need 152 + 132 = 284 bytes, and the result is
// 292.
int GameLogicLayer::HandleGameServerRoomInfo(const char* body, int length)
{
    TKByteReader reader(body, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 8)) {
        eng::log("HandleGameServerRoomInfo error:iResLen[%d]<size[%d]", length, 8);
        return 0;
    }
    const int32_t rooms = reader.i32(0);
    const int32_t servers = reader.i32(4);
    // Computed in 64 bits, since a large count from the reply times 76 would overflow an int.
    // Extra bytes after the lists are accepted; missing ones are not.
    const long long allLength = 76LL * rooms + 44LL * servers;
    if (rooms < 0 || servers < 0 || static_cast<long long>(reader.size()) - 8 < allLength) {
        eng::log("HandleGameServerRoomInfo error:iResLen[%d],iServerNum[%d],iRoomNum[%d]],iAllLen[%lld]", length,
                 servers, rooms, allLength);
        return 0;
    }
    // Cleared only after the size check, so a truncated reply leaves the previous lists in place.
    // A count of zero rooms or zero servers passes that check, but ends in a 0 result further
    // down.
    m_vcRoomTypeInfo.clear();
    m_vcServerInfo.clear();
    TKByteReader roomBytes = reader.sub(8, HttpRoomTypeInfo::kSize * static_cast<std::size_t>(rooms));
    const int roomRead = SetHttpRoomTypeInfo(roomBytes, rooms);
    if (roomRead == 0) {
        eng::log("HandleGameServerRoomInfo error:SetHttpRoomTypeInfo iReadLen[%d]", roomRead);
        return 0;
    }
    TKByteReader serverBytes = reader.sub(8 + static_cast<std::size_t>(roomRead),
                                          HttpServerInfo::kSize * static_cast<std::size_t>(servers));
    const int serverRead = SetHttpServerInfo(serverBytes, servers);
    if (serverRead == 0) {
        eng::log("HandleGameServerRoomInfo error:SetHttpServerInfo iReadLen[%d]", serverRead);
        return 0;
    }
    return 8 + roomRead + serverRead;
}

// Reads bytes 0 .. 55 of each record and steps by kSize, so the remaining bytes are passed over.
// Rooms are appended, which is why the caller clears the list first.
int GameLogicLayer::SetHttpRoomTypeInfo(TKByteReader& reader, int count)
{
    if (count <= 0 || !reader.has(0, HttpRoomTypeInfo::kSize * static_cast<std::size_t>(count)))
        return 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = HttpRoomTypeInfo::kSize * static_cast<std::size_t>(i);
        HttpRoomTypeInfo room;
        room.iGameID = reader.i32(at);
        room.iRoomID = reader.i32(at + 4);
        // Money limits stay text here; MinMoney and MaxMoney parse them at each call.
        CopyTextField(room.szMinMoney, sizeof room.szMinMoney, reader.text(at + 8, 20).c_str(), 20);
        CopyTextField(room.szMaxMoney, sizeof room.szMaxMoney, reader.text(at + 28, 20).c_str(), 20);
        room.iRoomType = reader.i32(at + 48);
        room.iBasePoint = reader.i32(at + 52);
        m_vcRoomTypeInfo.push_back(room);
    }
    return static_cast<int>(HttpRoomTypeInfo::kSize) * count;
}

int GameLogicLayer::SetHttpServerInfo(TKByteReader& reader, int count)
{
    if (count <= 0 || !reader.has(0, HttpServerInfo::kSize * static_cast<std::size_t>(count)))
        return 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = HttpServerInfo::kSize * static_cast<std::size_t>(i);
        HttpServerInfo server;
        server.iGameID = reader.i32(at);
        server.iServerID = reader.i32(at + 4);
        server.uAddr = reader.u32(at + 8);
        server.iPort = reader.i32(at + 12);
        server.uAddr2 = reader.u32(at + 16);
        server.iPort2 = reader.i32(at + 20);
        server.iRoomID = reader.i32(at + 24);
        server.iOpenHour = reader.i32(at + 28);
        server.iOpenHours = reader.i32(at + 32);
        // The field before this one ends at byte 35, so bytes 36 .. 39 are skipped on purpose of
        // the layout and the offsets cannot be closed up.
        server.iOnlineNum = reader.i32(at + 40);
        m_vcServerInfo.push_back(server);
    }
    return static_cast<int>(HttpServerInfo::kSize) * count;
}

// ---------------------------------------------------------------- questions on the lists

void GameLogicLayer::GetOneGameRoomInfo(int gameId, std::vector<HttpRoomTypeInfo>& rooms,
                                        std::vector<HttpServerInfo>& servers)
{
    // With either list empty nothing is added. Matches are appended to the caller's vectors, which
    // are not cleared here.
    if (m_vcRoomTypeInfo.empty() || m_vcServerInfo.empty())
        return;
    for (const HttpRoomTypeInfo& room : m_vcRoomTypeInfo)
        if (room.iGameID == gameId)
            rooms.push_back(room);
    for (const HttpServerInfo& server : m_vcServerInfo)
        if (server.iGameID == gameId)
            servers.push_back(server);
}

// Asks for at least one room and one server of the game; it does not check that the server belongs
// to one of those rooms.
bool GameLogicLayer::IFGetOneGameRoomInfo(int gameId)
{
    std::vector<HttpRoomTypeInfo> rooms;
    std::vector<HttpServerInfo> servers;
    GetOneGameRoomInfo(gameId, rooms, servers);
    return !rooms.empty() && !servers.empty();
}

// On duplicate ids the first entry in list order wins, here and in FindRoom.
const HttpServerInfo* GameLogicLayer::FindServer(int serverId) const
{
    for (const HttpServerInfo& server : m_vcServerInfo)
        if (server.iServerID == serverId)
            return &server;
    return nullptr;
}

const HttpRoomTypeInfo* GameLogicLayer::FindRoom(int roomId) const
{
    for (const HttpRoomTypeInfo& room : m_vcRoomTypeInfo)
        if (room.iRoomID == roomId)
            return &room;
    return nullptr;
}

int GameLogicLayer::GetGameID(int serverId)
{
    const HttpServerInfo* server = FindServer(serverId);
    return server ? server->iGameID : 0;
}

// Takes the first type 3 room in list order. A gameId of 0 matches any game, and 0 is also the
// answer when no room fits.
int GameLogicLayer::GetFreeRoomRoomID(int gameId)
{
    for (const HttpRoomTypeInfo& room : m_vcRoomTypeInfo)
        if (room.iRoomType == 3 && (gameId == 0 || room.iGameID == gameId))
            return room.iRoomID;
    return 0;
}

// Goes from the server to its room by iRoomID; -1 means that one of the two is not in the lists.
int GameLogicLayer::GetBasePoint(int serverId)
{
    const HttpServerInfo* server = FindServer(serverId);
    const HttpRoomTypeInfo* room = server ? FindRoom(server->iRoomID) : nullptr;
    return room ? room->iBasePoint : -1;
}

void GameLogicLayer::SetRoomOnLineNum(int serverId, int count)
{
    for (HttpServerInfo& server : m_vcServerInfo)
        if (server.iServerID == serverId) {
            // Changes the stored entry, so the sums below use the new count until the next load
            // replaces the list.
            server.iOnlineNum = count;
            return;
        }
}

// The shown count, held within the int range.
int GameLogicLayer::Rated(long long sum) const
{
    const double rated = static_cast<double>(sum) * m_fOnlineRate;
    // Written as a negated comparison so that NaN enters this branch too, where it becomes 0. The
    // limits are tested before the cast because converting a double outside the int range is
    // undefined. Fractions are cut: 3 at a rate of 1.5 gives 4.
    if (!(rated > INT_MIN))
        return rated != rated ? 0 : INT_MIN;
    return rated < INT_MAX ? static_cast<int>(rated) : INT_MAX;
}

// Takes a server id but counts its whole room: with servers of 10 and 20 players in one room,
// either id sums to 30 before the rate is applied. An unknown id falls back to room id 0.
int GameLogicLayer::GetRoomOnLineNum(int serverId)
{
    const HttpServerInfo* first = FindServer(serverId);
    const int roomId = first ? first->iRoomID : 0;
    long long sum = 0;
    for (const HttpServerInfo& server : m_vcServerInfo)
        if (server.iRoomID == roomId)
            sum += server.iOnlineNum;
    return Rated(sum);
}

int GameLogicLayer::GetGameOnLineNum(int gameId)
{
    long long sum = 0;
    for (const HttpServerInfo& server : m_vcServerInfo)
        if (server.iGameID == gameId)
            sum += server.iOnlineNum;
    return Rated(sum);
}

// Gives the counts as stored, without the rate that Rated applies. It adds to what the map already
// holds, so a caller who wants plain totals passes an empty one.
void GameLogicLayer::GetAllRoomOnLineNum(std::map<int, int>& counts)
{
    for (const HttpServerInfo& server : m_vcServerInfo) {
        int& count = counts[server.iRoomID];
        // A new key starts at 0, and the saturating sum stops at the int limit where a plain
        // addition would overflow.
        count = SaturatingAdd<int>(count, server.iOnlineNum);
    }
}

bool GameLogicLayer::CheckRoomTime(const HttpServerInfo* server)
{
    if (!server)
        return false;
    // The opening hours are compared with the device's local hour, so the answer depends on its
    // clock and time zone.
    return BaseLogic::CheckRoomTime(server->iOpenHour, server->iOpenHours, eng::Clock::getInstance().localNow().tm_hour);
}

// Returns -2 for an unknown server or room, -1 below the minimum, 1 at or above the maximum and 0
// between. A minimum of 0 means the room's own, and -1 for coinsForMaximum means coins. In a room
// of 100 to 1000, 99 gives -1, 999 gives 0 and 1000 gives 1.
int GameLogicLayer::IFNowServerContinue(int serverId, long long minimum, long long coins, long long coinsForMaximum)
{
    const HttpServerInfo* server = FindServer(serverId);
    const HttpRoomTypeInfo* room = server ? FindRoom(server->iRoomID) : nullptr;
    if (!room)
        return -2;
    if (coins < (minimum == 0 ? room->MinMoney() : minimum))
        return -1;
    const long long c = coinsForMaximum == -1 ? coins : coinsForMaximum;
    return c >= room->MaxMoney() ? 1 : 0;
}

// Sorts copies by rising base point, so the order received from the server is kept in
// m_vcRoomTypeInfo. Rooms with equal base points have no fixed order.
std::vector<HttpRoomTypeInfo> GameLogicLayer::SortedRooms(int gameId) const
{
    std::vector<HttpRoomTypeInfo> rooms;
    for (const HttpRoomTypeInfo& room : m_vcRoomTypeInfo)
        if (room.iGameID == gameId)
            rooms.push_back(room);
    std::sort(rooms.begin(), rooms.end(),
              [](const HttpRoomTypeInfo& a, const HttpRoomTypeInfo& b) { return a.iBasePoint < b.iBasePoint; });
    return rooms;
}

// A negative roomId asks about the whole game instead of one room.
bool GameLogicLayer::HasOpenServer(int gameId, int roomId) const
{
    for (const HttpServerInfo& server : m_vcServerInfo)
        if (server.iGameID == gameId && (roomId < 0 || server.iRoomID == roomId) && CheckRoomTime(&server))
            return true;
    return false;
}

// Gathers the open servers of every room whose range holds the coins, minimum included and maximum
// excluded, then draws one at random. A room with more open servers is therefore drawn more often.
// When nothing fits, the result is all zeros.
HttpServerInfo GameLogicLayer::FindCanPlayServerInfo(int gameId, long long coins)
{
    std::vector<HttpServerInfo> candidates;
    if (IFGetOneGameRoomInfo(gameId))
        for (const HttpRoomTypeInfo& room : SortedRooms(gameId)) {
            if (coins < room.MinMoney() || coins >= room.MaxMoney())
                continue;
            for (const HttpServerInfo& server : m_vcServerInfo)
                if (server.iGameID == gameId && server.iRoomID == room.iRoomID && CheckRoomTime(&server))
                    candidates.push_back(server);
        }
    if (candidates.empty())
        return HttpServerInfo{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The empty check above keeps the modulus from being zero.
    return candidates[static_cast<std::size_t>(std::rand()) % candidates.size()];
}

// Returns 1 without room data for the game, 2 when nothing is open, 3 for too few coins, 4 for too
// many and 0 for a fit. The first open room by base point decides, as each path past the open
// check returns. With a range of 100 to 1000, 50 coins give 3 and set minimum to 100; the other
// results leave minimum alone.
int GameLogicLayer::CheckIntoGameServer(int gameId, long long coins, long long& minimum)
{
    if (!IFGetOneGameRoomInfo(gameId))
        return 1;
    if (!HasOpenServer(gameId, -1))
        return 2;
    for (const HttpRoomTypeInfo& room : SortedRooms(gameId)) {
        if (!HasOpenServer(gameId, room.iRoomID))
            continue;
        if (coins >= room.MaxMoney())
            return 4;
        if (coins >= room.MinMoney())
            return 0;
        minimum = room.MinMoney();
        return 3;
    }
    // Reached when the game has an open server but none in a listed room.
    return 2;
}

// ---------------------------------------------------------------- game-state logs

void GameLogicLayer::ClearAllGameState() { std::memset(m_iLogState, 0, sizeof m_iLogState); }

// Types 0 .. 7 are highest values, remembered per type and sent only when they rise. Types above 7
// are sent at each call, with two more numbers and two short texts, and are not remembered.
bool GameLogicLayer::RecordGameState(int iDataType, int iGameValue, int gameId, int enable, int iTempA, int iTempB,
                                     const char* szBuff, const char* cBuffD)
{
    // A negative type must stop here because the type is used as an index into m_iLogState further
    // down.
    if (iDataType < 0 || enable == 0)
        return false;
    char record[kStateRecord] = {};
    putI32(record, 148, iGameValue);
    putI32(record, 152, iDataType);
    putI32(record, 156, gameId);
    std::string key;
    if (iDataType > 7) {
        putI32(record, 160, iTempA);
        putI32(record, 164, iTempB);
        // Copies at most 12 bytes, so the text ends where cBuffD begins at 180. A full 12-byte
        // text has no terminator; a shorter one is followed by the zeros of the record.
        if (szBuff)
            std::memcpy(record + 168, szBuff, strnlen(szBuff, 12));
        if (cBuffD)
            std::memcpy(record + 180, cBuffD, strnlen(cBuffD, 12));
    } else {
        const int userId = GameSceneBase::m_pGameScene ? GameSceneBase::m_pGameScene->GetUserLoginData().iUserID : 0;
        // The stored value belongs to one user, game and type: user 5, game 1001 and type 2 give
        // "key_5_1001_logstate_2".
        key = "key_" + std::to_string(userId) + "_" + std::to_string(gameId) + "_logstate_" + std::to_string(iDataType);
        // A 0 in the array means not read yet, so the stored value is fetched. The array is
        // indexed by type alone, so after a change of user or game ClearAllGameState is what makes
        // the next call read the new key.
        if (m_iLogState[iDataType] == 0)
            m_iLogState[iDataType] = TKLocalData::sharedLocalData()->getIntegerForKey(key.c_str(), 0);
        // With 5 remembered, 5 is refused and 6 goes out. Values below 1 are refused even when
        // nothing is remembered.
        if (iGameValue < 1 || iGameValue <= m_iLogState[iDataType])
            return false;
    }
    // Comes after the fields at 148 and up, because the digest covers them.
    if (!FillTXWebMsgHead(18, nowSeconds(), record, kStateRecord))
        return false;
    TKWebClient::shareWebClient()->AsyncGetWebsiteContent(m_szLogHttpUrl, this, 18, record, kStateRecord);
    // The key is empty for types above 7. For the others the new value is remembered once the
    // request is handed over, without waiting for an answer, while a failed signature returns
    // earlier and leaves the old value.
    if (!key.empty()) {
        m_iLogState[iDataType] = iGameValue;
        TKLocalData::sharedLocalData()->setIntegerForKey(key.c_str(), iGameValue);
        TKLocalData::sharedLocalData()->flush();
    }
    return true;
}
