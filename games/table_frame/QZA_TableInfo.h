#pragma once

#include <cstdint>
#include <vector>

// One seated player of a table (message 0xE002).
struct QZA_PlayerNode {
    static constexpr int kBiggestWin = 0;

    int32_t iUserID = 0;
    char szUserName[32] = {};
    char szNickName[32] = {};
    char szHeadUrl[200] = {};
    char szExtra[20] = {};
    int64_t lCoins = 0;
    int64_t lVouchers = 0;
    float fLevel = 0.0f; // whole part the level, fraction the progress to the next one
    int32_t iHeadType = 0;
    int32_t iExtra = 0;
    int32_t iWinNum = 0;
    int32_t iPlayNum = 0;
    int32_t iServerPos = -1;
    uint8_t cSex = 0; // 1 female
    uint8_t cReady = 0;
    uint8_t cOffline = 0;
    uint8_t cTuoGuan = 0; // the server plays for the player
    int8_t cReadyWait = 0;
    int8_t cVipLevel = 0;
    int64_t lValue[3] = {}; // lValue[kBiggestWin]: the player's biggest win
    int32_t iValue[5] = {};
    int64_t lValue2[4] = {};
    int32_t iAvatarFrame = 0; // prop of type 1, 0 none
    int32_t iChatBubble = 0;  // prop of type 2, 0 none

    void ResetNode() { *this = QZA_PlayerNode(); }
};

// A face prop's price (message 0xE020), by prop number.
struct QZA_FacePropPrice {
    int32_t iPropID = 0;
    int32_t iPrice = 0;
    int32_t iValue = 0;
};

// The table of the game on screen: its state, the room rules, the players by server seat and
// the mapping to screen seats, where the own seat is always client seat 1. Every client-seat
// operation answers -1 for none; seats outside the table never index anything.
class QZA_TableInfo {
public:
    static constexpr int kMaxSeats = 9;
    static constexpr int kNotSeated = 255;
    static constexpr int kEveryone = 99;
    enum TableState { TABLE_SEATED = 0, TABLE_WATCHING = 1, TABLE_MATCHED = 2, TABLE_PLAYING = 3, TABLE_RESULT = 4 };
    enum EndAction { END_NOTHING = 0, END_QUIT = 1, END_CHANGE_TABLE = 2, END_STAND_UP = 3 };

    QZA_TableInfo();
    virtual ~QZA_TableInfo();
    QZA_TableInfo(const QZA_TableInfo&) = delete;
    QZA_TableInfo& operator=(const QZA_TableInfo&) = delete;

    // The model of the game on screen (set by each game's getter); null before one exists.
    static QZA_TableInfo* sharedTableInfo() { return g_pTableInfo; }
    static void DestroyInstance();

    virtual void Reset();
    virtual void OneGameReset();
    virtual void RemoveTablePlayer();
    // Fills the record of the message's server seat; its client seat or -1.
    virtual int AddPlayerNodeToTable(char* msg, int length);
    virtual int SubPlayerNodeToTable(int clientSeat);
    virtual int SetClientTablePlayer(int serverSeat);
    virtual int GetClientTablePos(int serverSeat);
    virtual int FindUserClientTablePos(int userId);
    virtual int GetServerTablePos(int clientSeat);
    virtual int GetClientPosFormMyServerPos(int serverSeat);

    void SetTablePlayerMax(int count);
    void SetPlayerReady(int clientSeat, char value);
    void SetPlayerDisconnect(int clientSeat, char value);
    void SetPlayerTuoGuan(int clientSeat, char value);

    // The record of a server seat or the player of a client seat; null outside the table.
    QZA_PlayerNode* GetServerPlayer(int serverSeat);
    QZA_PlayerNode* GetClientPlayer(int clientSeat);
    bool IsServerSeat(int seat) const { return seat >= 0 && seat < m_iTablePlayerMax; }

    int32_t m_iTableNum = 0;
    int32_t m_iTableState = TABLE_SEATED;
    int32_t m_iMode = 0;
    int32_t m_iMinPlayer = 0;
    int32_t m_iRuleValue1 = 0;
    int32_t m_iRuleValue2 = 0;
    int32_t m_iStartTime = 0;
    int32_t m_iTurnTime = 10;
    float m_fTuoGuanTurnTime = 0.5f;
    int32_t m_iMyServerPos = -1;
    int32_t m_iTablePlayerMax = kMaxSeats; // kept by Reset
    QZA_PlayerNode m_PlayerNode[kMaxSeats];
    QZA_PlayerNode* m_pClientPlayer[kMaxSeats] = {};
    int32_t m_iEndAction = END_NOTHING;
    int64_t m_lRoomStake = 0;
    int64_t m_lCarryCoins = 0;
    int32_t m_iAutoReady = 0;
    int32_t m_iLevelUpAward = 0;
    int32_t m_iGameID = 0;        // kept by Reset
    uint8_t m_cGameSound = 0;     // kept by Reset
    int32_t m_iExtraRoomValue = 0; // kept by Reset
    uint8_t m_cFacePropsOn = 1;   // kept by Reset
    int32_t m_iSitDownTime = 0;
    uint8_t m_cNewbieGuide = 0;
    std::vector<QZA_FacePropPrice> m_vcFacePropPrice;

protected:
    // Each game's getter makes its model the current one.
    static QZA_TableInfo* g_pTableInfo;

private:
    bool IsClientSeat(int seat) const { return seat >= 0 && seat < m_iTablePlayerMax; }
    void ResetBase();
};
