#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/GameConfRecords.h"
#include "framework/VexaPropConf.h"

// What the app is configured with: the game list, the shop items and the prop catalogue of
// the packaged (or downloaded) configuration files, and the values of the game-configuration
// reply. One instance for the life of the process.
class GameConfModel {
public:
    static GameConfModel* getInstance();
    static void destroyInstance();
    static bool hasInstance();

    void initInfo();
    void ReadShopConf();
    void ReadGameConf();
    void ReadPropConf();

    int GetGameConfFlag(int bit) const;
    void SetGameConfFlag(int bit, bool on);
    int HaveGame(int gameId) const;
    GameInfoClient GetGameInfo(int gameId) const;
    ShopItemConf GetShopItem(int itemId) const;
    int GetVip(int experience) const;
    VipLevelConf GetVipConf(int level) const;
    std::vector<VexaPropConf> GetPropsByType(int type) const;
    VexaPropConf GetPropInfoByID(int propId) const;

    // The name that the shop and game lists are read from, and the prop catalogue's.
    static std::string ShopConfName();
    static std::string PropConfName();

public:
    int32_t m_iConfigTime = 0;
    int32_t m_iCoinBurstMarker = 0;
    std::vector<ShopItemConf> m_vcCoinShopItems;
    std::vector<ShopItemConf> m_vcGiftShopItems;
    std::vector<GameInfoClient> m_vcGameInfo;
    uint32_t m_uConfFlag = 0;
    std::string m_strPrivacyUrl;
    std::string m_strAgentUrl;
    std::string m_strThirdUrl;
    std::string FBPageUrl;
    int32_t m_iResScreenValue = 0;
    int32_t m_iValue2 = 0;
    int64_t m_lBindRewards[2] = {};
    int32_t m_iReliefLimit = 0;
    int32_t m_iValue3 = 0;
    std::string m_strServiceUrl;
    int32_t m_iFeedbackGames = 0;
    int32_t m_iFeedbackTimeOffset = 0;
    std::string m_strExchangeUrl;
    int32_t m_iVoucherThreshold = 0;
    std::string m_strDownloadUrl;
    std::vector<VipLevelConf> m_vcVipLevels;
    std::vector<VexaPropConf> m_vcProps;
    int32_t m_iUnlockDays = 0;
    int32_t m_iGuideValue = 0;
    int32_t m_iDoubleRechargeValue = 0;
    int32_t m_iDoubleRechargeActive = 0;
    int32_t m_iDoubleRechargeStart = 0;
    int32_t m_iDoubleRechargeEnd = 0;

private:
    GameConfModel();
};
