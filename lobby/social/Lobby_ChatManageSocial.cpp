/*
 * Forwards the filter, contact list and callback calls of Lobby_ChatManage to the two helpers in
 * m_pImpl, and handles four further server messages. The filter reads the block words held by the
 * contact lists, a link made when Impl is constructed, so both must live equally long. System
 * notices go into the message store, the two bull messages go to the registered callbacks, and a
 * channel change updates m_iChannel.
 */
#include <cstring>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "lobby/social/IWorldChatCallBack.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_ChatManageImpl.h"

// ---------------------------------------------------------------- text filter

void Lobby_ChatManage::LoadLocalSensitiveText() { m_pImpl->filter.LoadLocalSensitiveText(); }

// Works in place, so size must be that of the whole buffer and not just the text length;
// TakeReceivedText passes its full buffer.
void Lobby_ChatManage::ReplaceSensitiveText(char* text, int size, bool ignoreSeparators)
{
    m_pImpl->filter.ReplaceSensitiveText(text, size, ignoreSeparators);
}

// A null text counts as not sensitive and never reaches the filter.
bool Lobby_ChatManage::IsTextSensitive(const char* text, bool ignoreSeparators)
{
    return text && m_pImpl->filter.IsTextSensitive(text, ignoreSeparators);
}

// A static function of the filter, so it does not depend on any loaded words.
void Lobby_ChatManage::ReplaceMoreNewline(char* text, int size) { ChatTextFilter::ReplaceMoreNewline(text, size); }

ChatTextFilter& Lobby_ChatManage::GetTextFilter() { return m_pImpl->filter; }

// ---------------------------------------------------------------- contact lists

ChatContactLists& Lobby_ChatManage::GetContactLists() { return m_pImpl->contacts; }

// Asked for each incoming chat notice through JudgeReceiveChatContentNotice, so a change to the
// blacklist affects the next message.
bool Lobby_ChatManage::IsBlacklisted(int userId) const { return m_pImpl->contacts.IsBlacklisted(userId); }

void Lobby_ChatManage::ClearContacts(bool sameUser) { m_pImpl->contacts.ClearForLogout(sameUser); }

void Lobby_ChatManage::ReadAllBlacklistUserInfo(int userId) { m_pImpl->contacts.ReadAllBlacklistUserInfo(userId); }

bool Lobby_ChatManage::AddBlacklistUserInfo(int userId, CM_BlacklistUserInfo& record)
{
    return m_pImpl->contacts.AddBlacklistUserInfo(userId, record);
}

bool Lobby_ChatManage::DeleteBlacklistUserInfo(int userId, int blockedId)
{
    return m_pImpl->contacts.DeleteBlacklistUserInfo(userId, blockedId);
}

void Lobby_ChatManage::ReadAllPrivateUserInfo(int userId) { m_pImpl->contacts.ReadAllPrivateUserInfo(userId); }

// Turns a chat message into a contact entry for its sender: the message time becomes the last
// contact time, and the head, level and money are those the message carried. userId is passed on
// separately and does not come from the message.
bool Lobby_ChatManage::WritePrivateUserInfo(int userId, CM_ChatMsgInfo& message)
{
    CM_ChatUserInfo sender;
    sender.iUserID = message.iUserID;
    sender.iHeadIndex = message.iHeadType;
    sender.iVipLevel = message.iVipLevel;
    sender.iLastTime = message.iTime;
    sender.strNickName = message.strNickName;
    sender.strHeadUrl = message.strHeadUrl;
    sender.lCoins = message.llMoney;
    return m_pImpl->contacts.WritePrivateUserInfo(userId, sender);
}

bool Lobby_ChatManage::DeletePrivateUserInfo(int userId, int contactId)
{
    return m_pImpl->contacts.DeletePrivateUserInfo(userId, contactId);
}

void Lobby_ChatManage::ReadAllBlockWord(int userId) { m_pImpl->contacts.ReadAllBlockWord(userId); }

// The filter was given the address of this word list in the Impl constructor, so the list must be
// edited in place and not swapped for another object.
bool Lobby_ChatManage::AddBlackWord(int userId, const std::string& word)
{
    return m_pImpl->contacts.AddBlackWord(userId, word);
}

bool Lobby_ChatManage::DeleteBlackWord(int userId, const std::string& word)
{
    return m_pImpl->contacts.DeleteBlackWord(userId, word);
}

// ---------------------------------------------------------------- callbacks

void Lobby_ChatManage::registerPrivateCallBack(IWorldChatCallBack* callback)
{
    m_pImpl->contacts.registerPrivateCallBack(callback);
}

void Lobby_ChatManage::unregisterPrivateCallBack(IWorldChatCallBack* callback)
{
    m_pImpl->contacts.unregisterPrivateCallBack(callback);
}

// The lists hold plain pointers that HandleFriendSendPropBull calls directly, so an object has to
// unregister before it is destroyed. The same goes for the bull callbacks below.
void Lobby_ChatManage::registerSendPropBullCallBack(IWorldChatCallBack* callback)
{
    m_pImpl->contacts.registerSendPropBullCallBack(callback);
}

void Lobby_ChatManage::unregisterSendPropBullCallBack(IWorldChatCallBack* callback)
{
    m_pImpl->contacts.unregisterSendPropBullCallBack(callback);
}

void Lobby_ChatManage::registerSendBullCallBack(IWorldChatCallBack* callback)
{
    m_pImpl->contacts.registerSendBullCallBack(callback);
}

void Lobby_ChatManage::unregisterSendBullCallBack(IWorldChatCallBack* callback)
{
    m_pImpl->contacts.unregisterSendBullCallBack(callback);
}

// ---------------------------------------------------------------- unsent messages

void Lobby_ChatManage::HandleChatSysNotice(char* message, int length)
{
    // A negative length becomes 0; cast directly, -1 would turn into the largest size and pass
    // every range check.
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, kHeadSize)) {
        eng::log("HandleChatSysNotice: message of %d bytes dropped", length);
        return;
    }
    CM_ChatMsgInfo info;
    info.iType = CM_ChatMsgInfo::kSystemKind;
    // Everything behind the head is the text. The subtraction cannot wrap, because the check above
    // ensured that the head is there.
    info.strContent = reader.text(kHeadSize, reader.size() - kHeadSize);
    // Added directly, without the limit of AddBoundedMsg and without an event.
    m_vcChatMsgDate.push_back(info);
}

void Lobby_ChatManage::HandleFriendSendPropBull(char* message, int length)
{
    // A copy: a callback may unregister itself.
    const std::vector<IWorldChatCallBack*> callbacks = m_pImpl->contacts.GetSendPropBullCallBacks();
    // The copy still names a callback that was unregistered during the loop, so that object is
    // called once more and must stay alive until the loop ends.
    for (IWorldChatCallBack* callback : callbacks)
        callback->CallBackSendPropBull(message, 0);
    (void)length;
}

void Lobby_ChatManage::HandleSendLobbyBull(char* message, int length)
{
    // Copied for the same reason as in HandleFriendSendPropBull: changing the list while walking
    // it would invalidate the iterators.
    const std::vector<IWorldChatCallBack*> callbacks = m_pImpl->contacts.GetSendBullCallBacks();
    for (IWorldChatCallBack* callback : callbacks)
        callback->CallBackSendBull(message, length, 0);
}

void Lobby_ChatManage::HandleDiscussChangeChannel(char* message, int length)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(12, 8)) {
        eng::log("HandleDiscussChangeChannel: message of %d bytes dropped", length);
        return;
    }
    // A non-zero value at +12 leaves the present channel unchanged. The check above covers both
    // integers, bytes 12 to 19.
    if (reader.i32(12) == 0)
        m_iChannel = reader.i32(16);
}
