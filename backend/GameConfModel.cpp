#include "backend/GameConfModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKConf.h"

namespace {

GameConfModel* s_pGameConfModel = nullptr;

constexpr int kGameSections = 200;
constexpr int kCoinShopLast = 98;
constexpr int kGiftShopFirst = 100;
constexpr int kGiftShopLast = 149;
constexpr int kFirstCoinItem = 1007;
constexpr int kPropSections = 1000;
constexpr int kMaxVip = 5;

// The "version" of section "Base Info", 0 when the file or the key is missing.
int confVersion(const std::string& file, bool external)
{
    int code = 0;
    std::unique_ptr<ConfFileInfo> info = ReadConfFile(file, external, &code);
    if (!info)
        return 0;
    for (const ConfSecInfo& section : info->sections) {
        if (section.name != "Base Info")
            continue;
        for (const ConfNameInfo& entry : section.entries) {
            if (entry.name == "version")
                return std::atoi(entry.value.c_str());
        }
    }
    return 0;
}

std::string writableCopy(const std::string& name)
{
    return eng::Files::getInstance()->getWritablePath() + name;
}

bool fileExists(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The downloaded copy when its version is higher, else the packaged file.
std::string confPath(const std::string& name)
{
    const std::string downloaded = writableCopy(name);
    eng::Files* files = eng::Files::getInstance();
    // A file that only comes with a download is not packaged: no missing-file report for it.
    const std::string packaged = files->isFileExist(name) ? files->fullPathForFilename(name) : std::string();
    if (fileExists(downloaded) && confVersion(downloaded, true) > (packaged.empty() ? 0 : confVersion(packaged, true)))
        return downloaded;
    return packaged.empty() ? name : packaged;
}

int readInt(const std::string& file, const char* section, const char* key, const char* defaultText = "0")
{
    int value = 0;
    GetConfValue(&value, key, file.c_str(), section, defaultText);
    return value;
}

void readText(char* out, int size, const std::string& file, const char* section, const char* key)
{
    GetConfValue(out, size, key, file.c_str(), section, "");
}

std::string readString(const std::string& file, const char* section, const char* key, const char* defaultText = "")
{
    std::string value;
    GetConfValue(value, key, file.c_str(), section, defaultText);
    return value;
}

ShopItemConf readShopItem(const std::string& file, const char* section, int itemId)
{
    ShopItemConf item;
    item.iItemID = itemId;
    readText(item.szChargeID, sizeof(item.szChargeID), file, section, "charge_id");
    item.iPrice = readInt(file, section, "price");
    item.iNowPrice = readInt(file, section, "now_price");
    readText(item.szGetCoin, sizeof(item.szGetCoin), file, section, "get_coin");
    readText(item.szFirstChargeGetCoin, sizeof(item.szFirstChargeGetCoin), file, section, "first_charge_get_coin");
    item.iTipsIcon = readInt(file, section, "tips_icon");
    item.iPriceUSD = readInt(file, section, "price_usd");
    item.iVipExp = readInt(file, section, "vip_exp");
    return item;
}

// Numbers of a text separated by ","; missing ones are 0.
std::vector<int> numbers(const std::string& text, std::size_t count)
{
    std::vector<int> values = BaseFunc::ConvertStringToVecInt(text, ",");
    values.resize(count, 0);
    return values;
}

} // namespace

GameConfModel* GameConfModel::getInstance()
{
    if (!s_pGameConfModel)
        s_pGameConfModel = new GameConfModel();
    return s_pGameConfModel;
}

void GameConfModel::destroyInstance()
{
    delete s_pGameConfModel;
    s_pGameConfModel = nullptr;
}

bool GameConfModel::hasInstance() { return s_pGameConfModel != nullptr; }

GameConfModel::GameConfModel()
{
    GetConfValue(m_strDownloadUrl, "download_url", "server.conf", "download", "");
}

void GameConfModel::initInfo()
{
    ReadShopConf();
    ReadGameConf();
    ReadPropConf();
}

std::string GameConfModel::ShopConfName()
{
    char name[64];
    std::snprintf(name, sizeof(name), "lobby_shop_%d.conf", BaseFunc::getInstance()->getSysLangType());
    return name;
}

std::string GameConfModel::PropConfName()
{
    char name[64];
    std::snprintf(name, sizeof(name), "game_prop_%d.conf", BaseFunc::getInstance()->getSysLangType());
    return name;
}

void GameConfModel::ReadGameConf()
{
    m_vcGameInfo.clear();
    const std::string file = confPath("game_info.conf");
    // The game list comes with the lobby's pack: before its first download there is none.
    if (!fileExists(file) && !eng::Files::getInstance()->isFileExist(file))
        return;
    for (int index = 0; index < kGameSections; ++index) {
        const std::string section = std::to_string(index);
        const char* sec = section.c_str();
        GameInfoClient game;
        game.iGameID = readInt(file, sec, "game_id");
        if (game.iGameID == 0) {
            eng::log("Read game_info  index[%d]   game_id[%d", index, game.iGameID);
            break;
        }
        readText(game.szGameName, sizeof(game.szGameName), file, sec, "game_name");
        game.iDownloadRes = readInt(file, sec, "download_res");
        readText(game.szDownloadDir, sizeof(game.szDownloadDir), file, sec, "download_dir");
        readText(game.szDownloadSize, sizeof(game.szDownloadSize), file, sec, "download_size");
        game.iGameType = readInt(file, sec, "game_type");
        game.iSortWeight = readInt(file, sec, "sort_weight");
        game.iCornerMark = readInt(file, sec, "corner_mark");
        game.iOpenState = readInt(file, sec, "open_state", "1");
        game.iRegDayLimit = readInt(file, sec, "reg_day_limit");
        game.iLevelLimit = readInt(file, sec, "level_limit", "99");
        game.iShowRoomList = readInt(file, sec, "show_room_list");
        m_vcGameInfo.push_back(game);
    }
    std::sort(m_vcGameInfo.begin(), m_vcGameInfo.end(), [](const GameInfoClient& a, const GameInfoClient& b) {
        if (a.iOpenState != b.iOpenState)
            return a.iOpenState > b.iOpenState;
        return a.iSortWeight > b.iSortWeight;
    });
}

void GameConfModel::ReadShopConf()
{
    const std::string file = confPath(ShopConfName());
    m_vcCoinShopItems.clear();
    for (int index = 0; index <= kCoinShopLast; ++index) {
        const std::string section = std::to_string(index);
        const int itemId = readInt(file, section.c_str(), "item_id");
        if (itemId == 0)
            break;
        if (itemId < kFirstCoinItem)
            continue;
        m_vcCoinShopItems.push_back(readShopItem(file, section.c_str(), itemId));
    }
    m_vcGiftShopItems.clear();
    for (int index = kGiftShopFirst; index <= kGiftShopLast; ++index) {
        const std::string section = std::to_string(index);
        const int itemId = readInt(file, section.c_str(), "item_id");
        if (itemId == 0)
            break;
        m_vcGiftShopItems.push_back(readShopItem(file, section.c_str(), itemId));
    }
}

void GameConfModel::ReadPropConf()
{
    m_vcProps.clear();
    std::string file = confPath(PropConfName());
    const std::string downloaded = writableCopy(PropConfName());
    if (fileExists(downloaded))
        file = downloaded;
    for (int index = 0; index < kPropSections; ++index) {
        const std::string section = std::to_string(index);
        const char* sec = section.c_str();
        VexaPropConf prop;
        prop.prop_id = readInt(file, sec, "prop_id");
        if (prop.prop_id == 0) {
            eng::log("Read prop_info  index[%d]   prop_id[%d", index, prop.prop_id);
            break;
        }
        prop.prop_type = readInt(file, sec, "prop_type");
        prop.name = readString(file, sec, "name");
        prop.desc = readString(file, sec, "desc");
        prop.sort = readInt(file, sec, "sort");
        for (int corner = 0; corner < 4; ++corner) {
            const std::string key = "corner_offset_" + std::to_string(corner);
            const std::vector<int> point = numbers(readString(file, sec, key.c_str(), "0,0"), 2);
            prop.corner_offset[corner] = eng::Vec2(static_cast<float>(point[0]), static_cast<float>(point[1]));
        }
        const std::vector<int> color = numbers(readString(file, sec, "text_color", "255,255,255"), 3);
        prop.text_color = eng::Color4B(static_cast<uint8_t>(color[0]), static_cast<uint8_t>(color[1]),
                                       static_cast<uint8_t>(color[2]), 255);
        prop.prop_id_ori = readInt(file, sec, "prop_id_ori");
        prop.card_time = readInt(file, sec, "card_time");
        prop.if_flippedX = readInt(file, sec, "if_flippedX", "0");
        m_vcProps.push_back(prop);
    }
}

int GameConfModel::GetGameConfFlag(int bit) const
{
    if (bit < 0 || bit > 31)
        return 0;
    return (m_uConfFlag >> bit) & 1u;
}

void GameConfModel::SetGameConfFlag(int bit, bool on)
{
    if (bit < 0 || bit > 31)
        return;
    if (on)
        m_uConfFlag |= 1u << bit;
    else
        m_uConfFlag &= ~(1u << bit);
}

int GameConfModel::HaveGame(int gameId) const
{
    for (const GameInfoClient& game : m_vcGameInfo) {
        if (game.iGameID == gameId)
            return 1;
    }
    return 0;
}

GameInfoClient GameConfModel::GetGameInfo(int gameId) const
{
    for (const GameInfoClient& game : m_vcGameInfo) {
        if (game.iGameID == gameId)
            return game;
    }
    GameInfoClient none;
    none.iLevelLimit = 1;
    return none;
}

ShopItemConf GameConfModel::GetShopItem(int itemId) const
{
    for (const ShopItemConf& item : m_vcGiftShopItems) {
        if (item.iItemID == itemId)
            return item;
    }
    return ShopItemConf();
}

int GameConfModel::GetVip(int experience) const
{
    for (auto it = m_vcVipLevels.rbegin(); it != m_vcVipLevels.rend(); ++it) {
        if (it->iNeedExp <= experience)
            return std::min(it->iLevel, kMaxVip);
    }
    return 0;
}

VipLevelConf GameConfModel::GetVipConf(int level) const
{
    for (const VipLevelConf& conf : m_vcVipLevels) {
        if (conf.iLevel == level)
            return conf;
    }
    return VipLevelConf();
}

std::vector<VexaPropConf> GameConfModel::GetPropsByType(int type) const
{
    std::vector<VexaPropConf> props;
    for (const VexaPropConf& prop : m_vcProps) {
        if (prop.prop_type == type)
            props.push_back(prop);
    }
    return props;
}

VexaPropConf GameConfModel::GetPropInfoByID(int propId) const
{
    for (const VexaPropConf& prop : m_vcProps) {
        if (prop.prop_id == propId)
            return prop;
    }
    return VexaPropConf();
}
