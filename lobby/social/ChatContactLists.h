#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lobby/social/CM_ChatMsgInfo.h"

class IWorldChatCallBack;

// One blocked user, stored raw in "game_chat/black/<user>/<blocked>.dat".
struct CM_BlacklistUserInfo {
    int32_t iUserID = 0;
    int32_t iReserved = 0;
    int32_t iSortValue = 0;
    char szExtra[360] = {};
};
static_assert(sizeof(CM_BlacklistUserInfo) == 372, "blacklist record layout");

// One private contact as stored raw in "game_chat/private/<user>/<contact>.dat".
struct CM_PrivateUserRecord {
    int32_t iUserID = 0;
    int32_t iHeadIndex = 0;
    int32_t iVipLevel = 0;
    int32_t iLastTime = 0;
    char szNickName[32] = {};
    char szHeadUrl[200] = {};
    int64_t lCoins = 0;
    char szReserved[120] = {};
};
static_assert(sizeof(CM_PrivateUserRecord) == 376, "private contact record layout");

// One private contact in memory.
struct CM_ChatUserInfo {
    int32_t iUserID = 0;
    int32_t iReserved = 0;
    int32_t iHeadIndex = 0;
    int32_t iVipLevel = 0;
    std::string strNickName;
    std::string strHeadUrl;
    int32_t iCount = 0;
    int32_t iLastTime = 0;
    int32_t iFlag = 0;
    int32_t iReserved2 = 0;
    int32_t iReserved3 = 0;
    int64_t lCoins = 0;
    std::vector<CM_ChatMsgInfo> vcMessages;
};

// The chat's blacklist, private contacts, block words and callback lists, with their files
// under the writable folder's "game_chat/". The user id is the logged-in user's.
class ChatContactLists {
public:
    using BlockWordSet = std::map<std::string, int>;
    static constexpr std::size_t kKeptMessages = 20;

    void ReadAllBlacklistUserInfo(int userId);
    // False for the user's own id (nothing written) and for an id already listed (its record
    // replaced and rewritten); true when appended.
    bool AddBlacklistUserInfo(int userId, const CM_BlacklistUserInfo& record);
    bool DeleteBlacklistUserInfo(int userId, int blockedId);
    bool IsBlacklisted(int senderId) const;
    const std::vector<CM_BlacklistUserInfo>& GetBlacklist() const { return m_vcBlacklist; }

    void ReadAllPrivateUserInfo(int userId);
    // Writes the sender's record (id, head index, VIP, last time, nickname, head URL, coins) of
    // a received message; false for the user's own messages. The list stays as it is.
    bool WritePrivateUserInfo(int userId, const CM_ChatUserInfo& sender);
    bool DeletePrivateUserInfo(int userId, int contactId);
    std::vector<CM_ChatUserInfo>& GetPrivateUsers() { return m_vcPrivateUsers; }
    std::vector<CM_ChatUserInfo>& GetSecondUsers() { return m_vcSecondUsers; }

    void ReadAllBlockWord(int userId);
    bool AddBlackWord(int userId, const std::string& word);
    bool DeleteBlackWord(int userId, const std::string& word);
    const BlockWordSet& GetBlockWords() const { return m_mapBlockWords; }

    void registerPrivateCallBack(IWorldChatCallBack* callBack);
    void registerSendPropBullCallBack(IWorldChatCallBack* callBack);
    void registerSendBullCallBack(IWorldChatCallBack* callBack);
    void unregisterPrivateCallBack(IWorldChatCallBack* callBack);
    void unregisterSendPropBullCallBack(IWorldChatCallBack* callBack);
    void unregisterSendBullCallBack(IWorldChatCallBack* callBack);
    const std::vector<IWorldChatCallBack*>& GetPrivateCallBacks() const { return m_vcPrivateCallBacks; }
    const std::vector<IWorldChatCallBack*>& GetSendPropBullCallBacks() const { return m_vcSendPropBullCallBacks; }
    const std::vector<IWorldChatCallBack*>& GetSendBullCallBacks() const { return m_vcSendBullCallBacks; }

    // Logout: for the same user the contacts stay with their newest 20 messages, otherwise they
    // go; the blacklist and the private callbacks go.
    void ClearForLogout(bool sameUser);

    static bool SortBlacklistUserInfo(const CM_BlacklistUserInfo& a, const CM_BlacklistUserInfo& b);
    static bool SortChatUserInfo(const CM_ChatUserInfo& a, const CM_ChatUserInfo& b);
    static bool SortFriendChatUserInfo(const CM_ChatUserInfo& a, const CM_ChatUserInfo& b);

    static std::string BlacklistFolder(int userId);
    static std::string PrivateFolder(int userId);
    static std::string BlockWordFile(int userId);

private:
    bool WriteBlockWords(int userId) const;

    std::vector<CM_BlacklistUserInfo> m_vcBlacklist;
    std::vector<CM_ChatUserInfo> m_vcPrivateUsers;
    std::vector<CM_ChatUserInfo> m_vcSecondUsers;
    BlockWordSet m_mapBlockWords;
    std::vector<IWorldChatCallBack*> m_vcPrivateCallBacks;
    std::vector<IWorldChatCallBack*> m_vcSendPropBullCallBacks;
    std::vector<IWorldChatCallBack*> m_vcSendBullCallBacks;
};
