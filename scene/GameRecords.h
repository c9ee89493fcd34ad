#pragma once

#include <cstddef>
#include <cstdint>

// Player, server and entry record of the current game entry.
struct GlobalInfo {
    int32_t m_iUserID;
    char m_szServerIP[20];
    uint16_t m_iServerPort;
    char m_szServerIP2[20];
    uint16_t m_iServerPort2;
    char m_szUserToken[33]; // 32 characters and the end
    char m_szVersion[20];
    uint32_t m_iGameType;
    int32_t m_iSelfImageIndex;
    int32_t m_iLockServerID;
    int32_t m_iServerID;
    int32_t m_iTableNumExtra;
    int32_t m_iRoomAttr;
    int32_t m_iServerListID;
    bool m_bUseProxy;
    int32_t m_iProxyType;
    char m_strProxyServer[64];
    int32_t m_iProxyPort;
    char m_strProxyAuthUser[64];
    char m_strProxyAuthPwd[64];
    int32_t m_iUseProxyTime;
    int32_t m_iSelfMoney;
    int32_t m_iSelfYB;
    int32_t m_iVipType;
    int32_t m_iServerTime;
    float m_fOpenMusic;
    float m_fOpenSound;
    bool m_bOpenEffect;
    bool m_bOpenMusic;
    bool m_bOpenSound;
    int32_t m_iSoundType;
    int32_t m_iShowType;
    bool m_bAuthenOK;
    char m_szNickName[32];
    int32_t m_iTableMoney;
    bool m_bDebugLableShow;
    int32_t m_iEnterGameID;
    bool m_bIOSReviewControl;
    int32_t m_iAllWinNum;
    char cUsection[32];
    char szUserName[32];
    bool m_bIfFirstIntoGame;
    bool m_bNewbieGuide;
};

// The 124-byte login record from which a game entry starts (little-endian, packed).
#pragma pack(push, 1)
struct UserLoginData {
    int32_t iEnterGameID;
    int32_t iImageIndex;
    int32_t iUserID;
    char szUserName[16];
    char szNickName[24];
    char szPasswd[20];
    char szUserToken[20];
    int32_t iMoney;
    int32_t iYBNum;
    int32_t iBankYBNum;
    int32_t iPokerMoney;
    int32_t iOnlineTime;
    int32_t iClientVersionNum;
    int32_t iCpTicket;
    int32_t iCpTicketOut;
};
#pragma pack(pop)
static_assert(sizeof(UserLoginData) == 124, "login record of 124 bytes");
static_assert(offsetof(UserLoginData, szUserToken) == 72, "token at 72");
static_assert(offsetof(UserLoginData, iCpTicketOut) == 120, "last field at 120");

// Device-wide values of the authentication and the web heads.
struct GlobalGameInfo {
    int32_t iReserved0 = 0;
    int32_t iLanguage = 0;
    int8_t cClientKind = 6;
    int32_t iCountry = 0;
    int32_t iAuthenExtra = 0;
    int32_t iReserved1 = 0;
    int32_t iPlatform = 0;
    int32_t iOsVersion = 0;
};

// Copies at most `fieldSize` - 1 bytes of a text that may lack its zero inside `sourceSize`
// bytes, and zero-pads the rest of the field.
void CopyTextField(char* field, std::size_t fieldSize, const char* source, std::size_t sourceSize);
// The token field of a web head or an authentication: the token up to its zero or the field's
// end (a token that fills the field has no zero), zero padding.
void CopyTokenField(char* field, std::size_t fieldSize, const char* token, std::size_t tokenSize);
