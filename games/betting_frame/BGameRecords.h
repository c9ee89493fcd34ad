#pragma once

#include <cstdint>

namespace ns_bgame_qz_game {

// Ids of the betting games.
enum BGameId : int { kBaccaVudu = 1000, kLuckyFootball = 1001, kCrash = 1002 };

// The start record the lobby hands to a betting game; zeroed before it is filled.
struct B_GlobalInfo {
    int32_t m_iUserID;
    char m_szUserToken[20];
    char m_szVersion[20];
    int32_t m_iSelfImageIndex;
    int32_t m_iLockServerID;
    int32_t m_iServerID;
    int64_t m_llSelfMoney;
    int64_t m_llSelfYB;
    int32_t m_iVipType;
    int32_t m_iServerTime;
    int32_t m_iLocalAuthenTime;
    float m_fMusicVolume;
    float m_fSoundVolume;
    uint8_t m_bSoundSet;
    uint8_t m_bMusicOn;
    uint8_t m_bSoundOn;
    int32_t m_iSoundType;
    uint8_t m_bDebugLableShow;
    int32_t m_iEnterGameID;
    uint8_t m_bIOSReviewControl;
    char cUsection[32];
    char szUserName[32];
};

// One chat line; message 0xE015 carries it from its offset 12 on.
struct UserChatInfo {
    static constexpr int kWireSize = 506;
    int32_t iUserID;
    int32_t iValueV;
    int32_t iValue;
    int32_t iFlag;
    char szNickName[32];
    char szText[200];
    uint8_t cKind; // 1: a quick text
    uint8_t cSecond;
    char szChat[256];
    uint8_t cSpare[2];
};

// One quick text.
struct B_ChatTextInfo {
    char szText[256];
    int32_t iUrgeType;
    int32_t iSoundIndex;
};

} // namespace ns_bgame_qz_game
