#pragma once

#include <cstdint>
#include <deque>

#include "games/betting_frame/BGameRecords.h"

namespace ns_bgame_qz_game {

// The own player's record in the room model.
class QZB_PlayerNode {
public:
    QZB_PlayerNode() { ResetNode(); }
    virtual ~QZB_PlayerNode() = default;
    virtual QZB_PlayerNode* operator->() { return this; }
    void ResetNode();

    int32_t m_iUserID;
    char m_szSpare[32];
    char m_szNickName[32];
    char m_szText[200];
    int64_t m_llMoney;
    int64_t m_llYB;
    int32_t m_iLevel;
    int32_t m_iValueV;
    int32_t m_iSpare[2];
    int32_t m_iSpareNeg; // -1 after a reset
    uint8_t m_cFlagA;
    uint8_t m_cSpare;
    int64_t m_llValueH;
    int32_t m_iValueI;
    int64_t m_llAmountJ;
    int64_t m_llAmountK;
    uint8_t m_cFlagB;
    int32_t m_iSpareValues[4];
    int32_t m_iValues[5];
    int64_t m_llAmounts[4];
};

// The in-game task of message 0xE01E.
struct QZB_TaskStrip {
    int32_t iTaskID;
    char szText[128];
    int32_t iValueA;
    int32_t iValueB;
    int64_t llAmountM;
    int32_t iValueD;
    int64_t llAmountN;
    int32_t iKind;
    int32_t iValueF;
    int32_t iValueG;
};

// Room model of a betting game, one per process; each game derives and installs its own.
class QZB_RoomInfo {
public:
    static constexpr int kPlayerRecordSize = 384; // the 0xE002 bytes a player record needs
    static constexpr std::size_t kChatQueueLimit = 500;
    static constexpr int kGameInfoSize = 104;

    QZB_RoomInfo();
    virtual ~QZB_RoomInfo();
    QZB_RoomInfo(const QZB_RoomInfo&) = delete;
    QZB_RoomInfo& operator=(const QZB_RoomInfo&) = delete;

    virtual void Reset();
    virtual void OneGameReset() { m_iLeaveAfterRound = 0; }
    virtual void RemoveTablePlayer() {}
    // Copies a player record of 0xE002 (`len` bytes) into the own player when `own`.
    virtual void AddPlayerNodeToTable(const char* msg, int len, bool own);
    virtual void SubPlayerNodeToTable(int) {}

    void SetState(int state) { m_iState = state; }
    int GetState() const { return m_iState; }
    // A received chat line goes to the back; refused (false) while 500 or more wait.
    bool PushChat(const UserChatInfo& line);
    // The player's own line goes to the front.
    void PushOwnChat(const UserChatInfo& line) { m_dqChat.push_front(line); }
    std::deque<UserChatInfo>& GetChatQueue() { return m_dqChat; }

    static QZB_RoomInfo* sharedRoomInfo();
    static QZB_RoomInfo* g_pRoomInfo;

    QZB_PlayerNode m_stSelf;
    int32_t m_iAwardLevel = 0;
    int32_t m_iLeaveAfterRound = 0;
    char m_szGameInfo[kGameInfoSize] = {};
    int32_t m_iSelectIndex = -1;
    int32_t m_iGameInfoValue = 0;
    QZB_TaskStrip m_stTask{};

protected:
    // The common rows of a player record (all but value I, amount J and amount K).
    void CopyPlayerRecord(const char* msg);
    // A whole record of the own player copied; false (logged when short) otherwise.
    bool AddOwnPlayerRecord(const char* msg, int len, bool own);
    // Value I and amounts J and K of a whole player record, which the games' own records carry.
    void CopyPlayerAmounts(const char* msg);

private:
    int32_t m_iState = 0;
    std::deque<UserChatInfo> m_dqChat;
};

} // namespace ns_bgame_qz_game
