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

} // namespace ns_bgame_qz_game
