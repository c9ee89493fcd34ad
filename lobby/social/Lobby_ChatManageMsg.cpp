/*
 * Builds outgoing chat requests in fixed byte layouts and decodes incoming ones into
 * CM_ChatMsgInfo records and prize entries. A received message passes a size check, is read at
 * fixed offsets, has its text cleaned if it is of the world kind, and ends in the store
 * m_vcChatMsgDate, in a custom event, or both. SendMass and SendToChatServerMyselfOnline share
 * m_szSendBuffer, and received texts share m_szTextBuffer, so each call overwrites what the last
 * one left there. The cool-down, the store bound and the chat user id come in through
 * HandleChatPlayerInfo and are reset by ClearChatData.
 */
#include <algorithm>
#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "framework/BaseGlobal.h"
#include "framework/TKByteReader.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_ChatManageImpl.h"

namespace {
constexpr int kIgnoredKind = 246;
// One byte short of the buffer, so the zeroed last byte still ends a text of the greatest accepted
// length.
constexpr int kMaxReceivedText = Lobby_ChatManage::kBufferSize - 1;
// 0xC004: the fixed fields end after the bubble at +300.
constexpr std::size_t kContentFixed = 304;
// 0xC029: count at +12, records from +16; a record's fixed fields end after its text length.
constexpr std::size_t kHistoryFirst = 16;
constexpr std::size_t kHistoryFixedMin = 288;
// The sizes here are where the last field read ends: 320 is the bound at +316 plus four bytes, 60
// the cool-down at +56 plus four, 536 the money at +528 plus eight.
constexpr std::size_t kPlayerInfoSize = 320;
constexpr std::size_t kRefreshResSize = 60;
constexpr std::size_t kBullSize = 536;
// The logged text starts at +60, so 256 bytes end it at +316, where the winner's head picture
// begins.
constexpr std::size_t kBullLogText = 256;
constexpr int kBullShownType = 100;
constexpr int kCutNameWidth = 200;
constexpr int kUpdateNameChars = 30;

int NowSeconds() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

UserInfoModel* User() { return UserInfoModel::getInstance(); }

// Writes the lowest byte first whatever the host's byte order, and needs no alignment: 0x01020304
// becomes 04 03 02 01. The shifts run on the unsigned value so that negative numbers keep their
// bit pattern.
void PutI32(char* at, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutI64(char* at, int64_t value)
{
    PutI32(at, static_cast<int32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
    PutI32(at + 4, static_cast<int32_t>(static_cast<uint64_t>(value) >> 32));
}

// The level travels as its raw bytes in an integer field. A cast would convert the number instead,
// and the receiving side would read a different value.
int32_t LevelBits()
{
    int32_t bits = 0;
    std::memcpy(&bits, &User()->m_fLevel, sizeof(bits));
    return bits;
}

// The field may be filled to its last byte without a closing zero, so the search for the end stops
// at the array size.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// The pointer goes to the listeners as it is. The message handlers pass the address of a local
// record, so a listener must copy whatever it wants to keep after they return.
void Post(const char* name, void* data)
{
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}
} // namespace

// ---------------------------------------------------------------- sends

void Lobby_ChatManage::SendMass(int face, int value, const char* text, int length)
{
    char* buffer = m_szSendBuffer.get();
    std::memset(buffer, 0, kBufferSize);
    PutI32(buffer + 12, m_iLastLocationGameID);
    PutI32(buffer + 16, face);
    PutI32(buffer + 20, value);
    if (length > 0) {
        std::memcpy(buffer + kMassHeadSize, text, static_cast<std::size_t>(length));
        ReplaceMoreNewline(buffer + kMassHeadSize, kBufferSize - kMassHeadSize);
        // Measured again because the newline clean-up may have changed the text. The length field
        // and the number of bytes sent must both match what is in the buffer now.
        length = static_cast<int>(strnlen(buffer + kMassHeadSize, static_cast<std::size_t>(length)));
    }
    PutI32(buffer + 40, length);
    SendOn(m_pMainSocket.get(), buffer, kChatMass, kMassHeadSize + length);
}

void Lobby_ChatManage::SendChatContentMassReq(char* text, int length, int value)
{
    // This bound is what keeps the copy in SendMass inside the send buffer. A rejected text leaves
    // no echo and does not restart the cool-down.
    if (!text || length < 0 || length > kMaxSentText)
        return;
    SendMass(-1, value, text, length);
    CM_ChatMsgInfo echo;
    echo.setMyselfInfo();
    echo.iFaceID = -1;
    echo.strContent = std::string(text, strnlen(text, static_cast<std::size_t>(length)));
    // Marks the record as added by this client at sending time. HandleChatContentNotice relies on
    // this echo when it drops the user's own world messages.
    echo.bLocalEcho = 1;
    m_vcChatMsgDate.push_back(echo);
    m_iLastSendTime = NowSeconds();
    PostNewMessage(echo);
}

// A face is sent as the bare head with a text length of 0. Like a text, it is echoed at once and
// restarts the cool-down.
void Lobby_ChatManage::SendChatFaceMassReq(int face, int value)
{
    SendMass(face, value, nullptr, 0);
    CM_ChatMsgInfo echo;
    echo.setMyselfInfo();
    echo.iFaceID = face;
    echo.bLocalEcho = 1;
    m_vcChatMsgDate.push_back(echo);
    m_iLastSendTime = NowSeconds();
    PostNewMessage(echo);
}

void Lobby_ChatManage::SendToChatServerMyselfOnline(int gameId, int value, bool force)
{
    const int now = NowSeconds();
    // Repeats for the same location are held back until kLocationRepeatSeconds have passed. A call
    // that differs in value alone counts as a repeat; a new game id or force goes through at once.
    if (!force && gameId == m_iLastLocationGameID && now - m_iLastLocationTime < kLocationRepeatSeconds)
        return;
    // Remembered for the repeat check above and also for SendMass, which writes this id into its
    // messages.
    m_iLastLocationGameID = gameId;
    m_iLastLocationTime = now;
    char* buffer = m_szSendBuffer.get();
    std::memset(buffer, 0, kMyselfOnlineSize);
    PutI32(buffer + 12, User()->m_iUserID);
    PutI32(buffer + 16, gameId);
    PutI32(buffer + 20, value);
    SendOn(m_pMainSocket.get(), buffer, kMyselfOnline, kMyselfOnlineSize);
}

void Lobby_ChatManage::SendRefreshUserInfo(int reason)
{
    char request[kRefreshReqSize] = {};
    PutI32(request + 12, reason);
    PutI64(request + 16, User()->m_lCoins);
    PutI32(request + 24, User()->m_iVipExp);
    PutI32(request + 28, LevelBits());
    PutI32(request + 32, User()->m_iUserID);
    SendOn(m_pMainSocket.get(), request, kRefreshUserInfo, kRefreshReqSize);
}

// The 0 at +12 selects the name, sex and head form of this request; SendToChatUpdateUserShowPropID
// writes 1 there for the frame and bubble form. Clearing the cut name first makes GetCutNickName
// build it anew from the changed nickname.
void Lobby_ChatManage::SendToChatUpdateUser()
{
    m_strCutNickName.clear();
    char request[kUpdateUserSize] = {};
    PutI32(request + 12, 0);
    const std::string name = FieldText(User()->m_szNickName, sizeof(User()->m_szNickName));
    // The name has the 32 bytes from +40 to the sex at +72. Copying at most 30 leaves zeros behind
    // it as the end mark.
    std::memcpy(request + 40, name.data(), std::min<std::size_t>(name.size(), kUpdateNameChars));
    PutI32(request + 72, User()->m_iSex);
    PutI32(request + 76, User()->m_iHeadIndex);
    SendOn(m_pMainSocket.get(), request, kUpdateUser, kUpdateUserSize);
}

void Lobby_ChatManage::SendToChatUpdateUserShowPropID(int frameId, int bubbleId)
{
    char request[kUpdateUserSize] = {};
    PutI32(request + 12, 1);
    PutI32(request + 16, frameId);
    PutI32(request + 20, bubbleId);
    SendOn(m_pMainSocket.get(), request, kUpdateUser, kUpdateUserSize);
}

// The shortened name is built on first use and kept until SendToChatUpdateUser or
// HandleChatPlayerInfo clears it, since measuring needs a label. If cutting leaves nothing, the
// full name serves instead. The result refers to the member, so it changes with it.
const std::string& Lobby_ChatManage::GetCutNickName()
{
    const std::string name = FieldText(User()->m_szNickName, sizeof(User()->m_szNickName));
    if (m_strCutNickName.empty() && !name.empty()) {
        eng::Label* label = eng::Label::createWithSystemFont(name, "arial", 22);
        BaseGlobal::CutTTFWidth(label, kCutNameWidth);
        m_strCutNickName = label->getString();
    }
    if (m_strCutNickName.empty())
        m_strCutNickName = name;
    return m_strCutNickName;
}

// Seconds until the next send is allowed: with a cool-down of 30 and a last send at 1000, a call
// at 1012 gives 18 and one at 1030 gives 0. The wide type keeps the difference from overflowing,
// and a cool-down of 0 or less means no wait.
int Lobby_ChatManage::GetCoolDownLeft(int now) const
{
    const long long since = static_cast<long long>(now) - m_iLastSendTime;
    if (m_iCoolDown <= 0 || since >= m_iCoolDown)
        return 0;
    return static_cast<int>(m_iCoolDown - since);

}

// ---------------------------------------------------------------- store

void Lobby_ChatManage::PostNewMessage(CM_ChatMsgInfo& info) { Post(kAddNewChatMessageEvent, &info); }

void Lobby_ChatManage::AddBoundedMsg(const CM_ChatMsgInfo& info)
{
    // At most one old entry leaves per call, so a store that direct additions pushed past the
    // bound keeps its size and does not shrink. A bound of 0 leaves just the newest entry; a
    // negative one turns into a huge unsigned number and nothing is removed.
    if (!m_vcChatMsgDate.empty() && m_vcChatMsgDate.size() >= static_cast<uint32_t>(m_iMsgBound))
        m_vcChatMsgDate.erase(m_vcChatMsgDate.begin());
    m_vcChatMsgDate.push_back(info);
}

bool Lobby_ChatManage::JudgeReceiveChatContentNotice(int userId) const
{
    return !IsBlacklisted(userId);
}

void Lobby_ChatManage::DeleteChatMsgData(int kind)
{
    m_vcChatMsgDate.erase(std::remove_if(m_vcChatMsgDate.begin(), m_vcChatMsgDate.end(),
                                         [kind](const CM_ChatMsgInfo& info) { return info.iType == kind; }),
                          m_vcChatMsgDate.end());
}

void Lobby_ChatManage::ClearChatData()
{
    // Must run before m_iChatUserID is reset below, because the comparison tells the contact lists
    // whether the same user is still logged in.
    ClearContacts(m_iChatUserID == User()->m_iUserID);
    m_vcChatMsgDate.clear();
    m_iChatUserID = 0;
    m_iCoolDown = 0;
    m_iLastSendTime = 0;
    m_iMsgBound = kDefaultMsgBound;
    m_iLastLocationGameID = kLobbyLocation;
    m_iLastLocationTime = 0;
}

// Callers must have checked that the length fits both the message and kMaxReceivedText. A length
// below 1 returns before the offset is used, and a zero byte inside the text ends it early.
std::string Lobby_ChatManage::TakeReceivedText(TKByteReader& reader, std::size_t offset, int length, bool worldKind)
{
    if (length < 1)
        return std::string();
    char* buffer = m_szTextBuffer.get();
    std::memset(buffer, 0, kBufferSize);
    for (int i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(reader.u8(offset + static_cast<std::size_t>(i)));
    if (worldKind) {
        ReplaceSensitiveText(buffer, kBufferSize, true);
        ReplaceMoreNewline(buffer, kBufferSize);
    }
    return std::string(buffer, strnlen(buffer, kBufferSize));
}

// ---------------------------------------------------------------- received

void Lobby_ChatManage::HandleChatPlayerInfo(TKByteReader& reader)
{
    if (!reader.has(0, kPlayerInfoSize)) {
        eng::log("HandleChatPlayerInfo: message of %zu bytes dropped", reader.size());
        return;
    }
    m_iChatUserID = reader.i32(12);
    m_iCoolDown = reader.i32(284);
    m_iMsgBound = reader.i32(316);
    m_strCutNickName.clear();
}

void Lobby_ChatManage::HandleRefreshUserInfoRes(TKByteReader& reader)
{
    if (!reader.has(0, kRefreshResSize)) {
        eng::log("HandleRefreshUserInfoRes: message of %zu bytes dropped", reader.size());
        return;
    }
    const int32_t coolDown = reader.i32(56);
    if (coolDown == m_iCoolDown)
        return;
    // A changed cool-down counts from now, even if the last send was long ago: going from 10 to 30
    // makes the user wait the full 30 seconds. An unchanged value returned above and leaves the
    // running wait alone.
    m_iCoolDown = coolDown;
    m_iLastSendTime = NowSeconds();
}

void Lobby_ChatManage::HandleChatContentNotice(TKByteReader& reader)
{
    if (!reader.has(0, kContentFixed)) {
        eng::log("HandleChatContentNotice: message of %zu bytes dropped", reader.size());
        return;
    }
    const int kind = static_cast<int8_t>(reader.u8(12));
    const int32_t sender = reader.i32(16);
    const int32_t textOffset = reader.i32(68);
    const int32_t textLength = reader.i32(296);
    // Compared as an unsigned byte because kind is sign-extended: the byte 246 would be -10 there
    // and never match.
    if (reader.u8(12) == kIgnoredKind || textLength > kMaxReceivedText)
        return;
    // The text may sit anywhere in the message, as long as all of it is inside.
    if (textLength >= 1 && (textOffset < 0 || !reader.has(static_cast<std::size_t>(textOffset),
                                                          static_cast<std::size_t>(textLength)))) {
        eng::log("HandleChatContentNotice: text of %d bytes at %d outside %zu bytes, dropped", textLength, textOffset,
                 reader.size());
        return;
    }
    // The send methods have already stored and posted an echo of the user's own message, so taking
    // it in again would show it twice.
    if (kind == CM_ChatMsgInfo::kWorldKind && sender == User()->m_iUserID)
        return;
    if (!JudgeReceiveChatContentNotice(sender))
        return;
    CM_ChatMsgInfo info;
    info.iUserID = sender;
    info.strNickName = reader.text(20, 32);
    info.iLevel = reader.i32(52);
    info.iHeadType = reader.i32(56);
    info.iVipLevel = reader.i32(60);
    info.iSex = reader.i32(72);
    info.llMoney = reader.i64(80);
    info.iFrameID = reader.i32(88);
    info.strHeadUrl = reader.text(92, 200);
    info.iFaceID = reader.i32(292);
    info.iBubbleID = reader.i32(300);
    info.iType = kind;
    info.iTime = NowSeconds();
    // The offset may be negative here if the text is empty; TakeReceivedText then returns without
    // using it.
    info.strContent = TakeReceivedText(reader, static_cast<std::size_t>(textOffset), textLength,
                                       kind == CM_ChatMsgInfo::kWorldKind);
    if (kind == CM_ChatMsgInfo::kWorldKind)
        AddBoundedMsg(info);
    PostNewMessage(info);
}

// Reads one record and sets next to the byte after its text. The record states the size of its own
// fixed part: at start 16 with a fixed part of 288 and a text of 5 bytes, the text begins at 304
// and the next record at 309. On false, next is not set.
bool Lobby_ChatManage::ReadHistoryRecord(TKByteReader& reader, std::size_t start, CM_ChatMsgInfo& info,
                                         std::size_t& next)
{
    if (!reader.has(start, kHistoryFixedMin))
        return false;
    const int32_t fixed = reader.i32(start + 280);
    const int32_t textLength = reader.i32(start + 284);
    if (fixed < static_cast<int32_t>(kHistoryFixedMin) || textLength < 0 || textLength > kMaxReceivedText)
        return false;
    const std::size_t textStart = start + static_cast<std::size_t>(fixed);
    if (!reader.has(textStart, static_cast<std::size_t>(textLength)))
        return false;
    const UserInfoModel* user = User();
    info.iType = static_cast<int8_t>(reader.u8(start));
    info.iUserID = reader.i32(start + 4);
    info.iTime = reader.i32(start + 52);
    info.iFaceID = reader.i32(start + 272);
    info.bMyself = info.iUserID == user->m_iUserID ? 1 : 0;
    info.llMoney = 0;
    // The user's own records show the present profile from the model, not the one stored with the
    // message.
    if (info.bMyself) {
        info.iLevel = LevelBits();
        info.iHeadType = user->m_iHeadIndex;
        info.iSex = user->m_iSex;
        info.llMoney = user->m_lCoins;
        info.strNickName = FieldText(user->m_szNickName, sizeof(user->m_szNickName));
        info.strHeadUrl = FieldText(user->m_szHeadUrl, sizeof(user->m_szHeadUrl));
        info.iVipLevel = user->m_iVipLevel;
        info.iFrameID = user->m_iEquippedFrame;
        info.iBubbleID = user->m_iEquippedBubble;
    } else {
        info.strNickName = reader.text(start + 8, 32);
        info.iLevel = reader.i32(start + 40);
        info.iHeadType = reader.i32(start + 44);
        info.iVipLevel = reader.i32(start + 48);
        info.iSex = reader.i32(start + 56);
        info.iFrameID = reader.i32(start + 68);
        info.strHeadUrl = reader.text(start + 72, 200);
        info.iBubbleID = reader.i32(start + 276);
    }
    info.strContent = TakeReceivedText(reader, textStart, textLength, info.iType == CM_ChatMsgInfo::kWorldKind);
    next = textStart + static_cast<std::size_t>(textLength);
    return true;
}

void Lobby_ChatManage::HandleHistoryMsg(TKByteReader& reader)
{
    eng::log("HandleHistoryMsg   m_vcChatMsgDate[%d]", static_cast<int>(m_vcChatMsgDate.size()));
    if (!reader.has(12, 4)) {
        eng::log("HandleHistoryMsg: message of %zu bytes dropped", reader.size());
        return;
    }
    const int32_t count = reader.i32(12);
    // History is taken only into an empty store; otherwise messages already held would appear
    // again.
    if (!m_vcChatMsgDate.empty() || count < 1)
        return;
    std::size_t start = kHistoryFirst;
    for (int32_t i = 0; i < count; ++i) {
        CM_ChatMsgInfo info;
        std::size_t next = 0;
        // The next record's start is known only from this one, so a misfit ends the reading.
        // Records before it stay stored and posted, and a count that is too high ends here as
        // well.
        if (!ReadHistoryRecord(reader, start, info, next)) {
            eng::log("HandleHistoryMsg: record %d of %d at %zu does not fit %zu bytes, reading stops", i, count, start,
                     reader.size());
            return;
        }
        if (info.iType == CM_ChatMsgInfo::kWorldKind)
            AddBoundedMsg(info);
        PostNewMessage(info);
        start = next;
    }
}

void Lobby_ChatManage::HandleServerBullMsg(TKByteReader& reader)
{
    if (!reader.has(0, kBullSize)) {
        eng::log("HandleServerBullMsg: message of %zu bytes dropped", reader.size());
        return;
    }
    const std::string text = reader.text(60, kBullLogText);
    eng::log("Send AllBull iGameID[%d],[%d],[%d],[%d],[%d],[%d],[%s]", reader.i32(12), reader.u8(20), reader.i32(16),
             reader.u8(21), reader.u8(22), reader.u8(23), text.c_str());
    // Other types are logged above but not queued.
    if (reader.u8(21) != kBullShownType)
        return;
    VexaBigPrizeBullInfo bull{};
    bull.iWinGameID = reader.i32(12);
    bull.iWinnerVip = static_cast<int8_t>(reader.u8(24));
    const std::string name = reader.text(28, sizeof(bull.szWinnerName));
    // The record was zeroed, so leaving the last byte alone keeps the name terminated even when it
    // is cut.
    std::memcpy(bull.szWinnerName, name.data(), std::min(name.size(), sizeof(bull.szWinnerName) - 1));
    const std::string head = reader.text(316, sizeof(bull.szWinnerHead));
    std::memcpy(bull.szWinnerHead, head.data(), std::min(head.size(), sizeof(bull.szWinnerHead) - 1));
    bull.iWinnerID = reader.i32(516);
    bull.iWinnerHeadIndex = reader.i32(520);
    bull.iWinnerFrameID = reader.i32(524);
    bull.llWinMoney = reader.i64(528);
    // Queued before the event, which carries no data: a listener has to fetch the entry from the
    // queue.
    m_dqBigPrizeBull.push_back(bull);
    Post(kRecvNewBigPrizeBullEvent, nullptr);
}
